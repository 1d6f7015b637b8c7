// The interface's side of the bidirectional device query: the query binding under the interface's
// names, the refresh of the installed options when a sheet opens, the device-information action with
// its progress window and warning, and the three flags that say where the answers live ("BidiFlag",
// "BidiExFlag", "BidiFunc") and whether the queried tray defaults were already applied.
//
// Where a flag lives: when the printer is not a print-server connection and the printer's section
// of the status INI holds the key, there; otherwise in the printer data.
#pragma once

#include <windows.h>

#include "db/db.h"
#include "store/device_query.h"

// --- The query binding ---------------------------------------------------------------------------

// Binds the device-query library, checks the model and runs the version-only (flag 2) or the full
// query. The printer handle is not looked at. 1 when the query ran and succeeded.
DWORD PrnQueryBidiDevice(HANDLE printer, DWORD flags, DriverContext* context);

// --- Sheet and job-type module -------------------------------------------------------------------

// When a document sheet opens: takes the stored answers, or asks the modules to query (event 17).
// 1 when nothing is to be done.
DWORD PrnRefreshDeviceOptions(DriverContext* context, HWND window);
// Queries the device again (the device query with mode flags 4); non-zero on success.
DWORD PrnRequeryDeviceOptions(DriverContext* context);
// The device-information action: the version-only query under the progress window. The two
// version settings are emptied when it fails. 1 on success or when no query is due.
DWORD PrnQueryDeviceWithProgress(DriverContext* context, HWND dialog);
HWND PrnShowQueryProgress(DriverContext* context, HWND dialog);
void PrnCloseQueryProgress(HWND dialog, HWND window);
// The warning a failed query from the job-type module shows (message 7002).
void PrnShowDeviceQueryWarning(DriverContext* context, HWND window);
// Event 17 with the window; the answer of the module that handles it (0 when none does).
DWORD PrnSendDeviceQueryEvent(DriverContext* context, HWND window);
// Event 65's answer; non-zero forces a fresh query.
DWORD PrnAskModulesForRequery(DriverContext* context);

// --- Flags ---------------------------------------------------------------------------------------

BOOL PrnHasStatusIniBidiExFlag(DriverContext* context);    // the status INI has "BidiExFlag"
BOOL PrnIsStatusIniBidiExFlagSet(DriverContext* context);  // ... and it is not 0
DWORD PrnReadBidiFuncData(DriverContext* context, BYTE* func);  // printer data, 1 byte; 1 when read

// The extended flag where it lives; 1 also when printer data "BidiFlag" cannot be read and written
// back (a user who cannot write printer data never gets the queried trays).
DWORD PrnGetBidiExFlag(DriverContext* context);
// Sets the extended flag where it lives. 1 when written.
DWORD PrnSetBidiExFlag(DriverContext* context);
// Unless the extended flag is set or batch-installed settings keep their own trays: the document
// trays take the low 16 bits of the queried default trays, and the chapter tray its default, which
// is also written into the printer's section of the settings INI. 1.
DWORD PrnApplyQueriedTrays(DriverContext* context);
// `settingId` takes `value` unless the extended flag is set where it lives. 1 when taken.
DWORD PrnApplyQueriedValue(DWORD settingId, ULONG_PTR value, DriverContext* context);
