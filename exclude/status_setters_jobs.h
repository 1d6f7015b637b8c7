// Status items of the job identity and of authentication: the print method with its user id,
// passwords and file names (10), the authentication user (59) and mode (60), and the getter of the
// items that report an on/off pair as one three-state value (54, 59, 60, 62).
#pragma once

#include "api_items.h"

// Print method (10): checks the method and the fields its flags name, then stores them and writes
// the user id, owner and document names and passwords to the job-code store. Last error 11 for a
// bad user id, document name or stored password of methods 8-10.
LONG ApiSetPrintMethod(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
// Authentication user (59): user name and password within the model's lengths, stored and written
// to the job-code store. Last error 11 for a character a name or password may not hold.
LONG ApiSetAuthenticationUser(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
// Authentication mode (60): administrators only (last error 14); the two mode settings go to
// printer data, and a refused write puts both back. Mode 2 also stores the network key (last
// error 11 for a character outside 32-126).
LONG ApiSetAuthenticationMode(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
// The two mode settings are off/off, on/off or on/on for modes 0, 1, 2.
LONG ApiVerifyAuthenticationMode(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);

// Getter of status ids 54, 59, 60 and 62: +4 is 0 while the first setting is 0, 1 when only the
// first is set, 2 when both are. Answers the record size (32, 524, 44, 32), also with a null
// record; -1 for another id, or for 54 while capability 82 answers -1 or 0.
LONG ApiGetThreeStateStatus(DriverContext* context, DWORD id, void* record, LONG recordVersion);
