// Spooler forms: reading the printer's form list, finding the form a DEVMODE asks for, and whether
// the model has a paper that can carry a form.
#pragma once

#include <windows.h>
#include <winspool.h>

#include "db/db.h"

// A form as the lookup answers it: the spooler's record and its own copy of the name, to which
// info.pName always points.
constexpr DWORD kUiFormNameChars = 256;
struct ShtFormRecord {
  FORM_INFO_1W info;
  WCHAR name[kUiFormNameChars];
};

// Results of ShtMatchDevmodeForm.
enum ShtFormMatch : DWORD {
  kFormMatched = 0,    // a spooler form; written back into the DEVMODE
  kFormCustom = 1,     // a size no form has; the record describes it, the DEVMODE is unchanged
  kFormUnknown = 2,    // no form could be identified, or the list could not be read
};

// The printer's FORM_INFO_1W list in a new block (GlobalFree) and its count, or null. A list whose
// records or names do not lie inside the size the spooler reported counts as none.
FORM_INFO_1W* ShtEnumSpoolerForms(HANDLE printer, DWORD* count);
// Finds the form of `devmode` (its public part) among the printer's forms. A matched form is
// written back into the DEVMODE: its sizes, its position + 1 as dmPaperSize and its name (cut to
// 31 characters, always terminated) with DM_FORMNAME. `record` (may be null) gets the form.
DWORD ShtMatchDevmodeForm(HANDLE printer, DEVMODEW* devmode, ShtFormRecord* record);
// 1 when the model can print the form: any form that is not built in, or a built-in one that a
// paper size of the model matches within 1 or exceeds in both directions; else 0.
DWORD ShtIsFormPrintable(const ShtFormRecord* record, DriverContext* context);
