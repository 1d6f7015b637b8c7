// The values of the print method (setting 209, xdmPrnMethod): what the printer does with a job
// besides printing it. One name each; the value names of the setting's value map carry the same
// numbers.
#pragma once

#include <windows.h>

enum PrintMethod : DWORD {
  kPrintMethodNormal = 0,         // printed at once
  kPrintMethodSecure = 1,         // held until its password is typed at the printer
  kPrintMethodProof = 2,          // one copy printed, the rest held until released
  kPrintMethodStored = 3,         // stored on the printer under an owner and a document name
  kPrintMethodMerge = 5,          // stored as a merge file for later jobs; images sent whole
  kPrintMethodOverlay = 7,        // stored as an overlay; images sent whole
  kPrintMethodHold = 8,           // held under a user id and a document name until released
  kPrintMethodSave = 9,           // saved on the printer, not printed
  kPrintMethodPrintAndSave = 10,  // printed and saved
};
