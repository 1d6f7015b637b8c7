// The printer interface's side of the job-code store: the wrappers of the store requests, the
// store's forget and message entries, the printer-data copies of the job-code items, the
// preparation of a fresh store, the log-in item asked for at the start of a document, and the user
// code taken from printer data. The binding itself is the settings library's (store/jobcode.h).
//
// Item kinds are the store's item numbers (1-11, 256-258). The job-code switch is compiled in and
// on: the "IfOn" forms run their request, and would answer 0 without it.
#pragma once

#include <windows.h>

#include "store/jobcode.h"

struct DriverContext;

// --- Requests: each is one call of the store's dispatcher; 1 when it answered 0 ------------------

// 0x30001: clears the user-code source flags (items 716 and 719); the store is not touched.
DWORD PrnClearJobCodeDevmodeFlags(DriverContext* context);
DWORD PrnClearJobCodeDevmodeFlagsIfOn(DriverContext* context);
// 0x10004: binds the store library and opens the context's queue.
DWORD PrnOpenAndLoadJobCodeStore(DriverContext* context);
DWORD PrnOpenJobCodeStore(DriverContext* context);
// 0x20008: closes the queue and releases the binding.
DWORD PrnCloseJobCodeStoreCommand(DriverContext* context);
DWORD PrnCloseJobCodeStore(DriverContext* context);
// 0x100, 0x200, 0x400: reads, writes or resets the items of `mask` (request bits) of the open store.
DWORD PrnLoadJobCodeItems(DriverContext* context, DWORD mask);
DWORD PrnSaveJobCodeItems(DriverContext* context, DWORD mask);
DWORD PrnResetJobCodeItems(DriverContext* context, DWORD mask);

// --- The store's own entries ------------------------------------------------------------------------

// Asks the open store to forget its value of item `kind`. The store's answer; 0 when no store is
// open (nothing called); 0x20000001 for a kind that is no store item.
DWORD PrnClearJobCodeItem(DriverContext* context, DWORD kind);
// Passes message `code` with the language record of setting 169 to the open store. The store's
// answer; 0 when no store is open.
DWORD PrnSendJobCodeMessage(DriverContext* context, DWORD code);
// Message 1 (the display language), behind the job-code switch.
DWORD PrnSendJobCodeLanguage(DriverContext* context);
// The store's mode entry (set `setBits`, clear `clearBits`) and property read (into *value): the
// store's answer, only with an open store of interface version above 516; else 0, nothing called.
DWORD PrnJobCodeModeBracket(DriverContext* context, DWORD setBits, DWORD clearBits);
DWORD PrnGetJobCodeItemProperty(DriverContext* context, DWORD propertyId, DWORD* value);

// --- Printer-data copies of the items ---------------------------------------------------------------

// Reads the setting of item `kind` from printer data under the setting's own name ("xdmUserCode"
// for kind 1). 0 when read; ERROR_FILE_NOT_FOUND when the printer has no such value;
// 0x20000001 for a kind without a copy: kinds outside 1-11, and the passwords (kinds 3, 8 and 10),
// which printer data, readable by every user of the printer, never holds.
DWORD PrnLoadJobCodeSetting(DriverContext* context, DWORD kind);
// PrnLoadJobCodeSetting for each kind of `mask` in the item table's order. 0.
DWORD PrnLoadJobCodePrinterData(DriverContext* context, DWORD mask);
// Writes the printer-data copy of one kind (results as PrnLoadJobCodeSetting, a failed write
// ERROR_WRITE_FAULT), or of each kind of `mask` (0).
DWORD PrnStoreJobCodeSettingAlt(DriverContext* context, DWORD kind);
DWORD PrnStoreJobCodeSettingsAlt(DriverContext* context, DWORD mask);
// Empties the settings of each kind of `mask` (InstClearJobCodeSetting of store/jobcode.h). 0.
DWORD PrnClearJobCodeSettings(DriverContext* context, DWORD mask);

// --- A fresh store and the log-in item ---------------------------------------------------------------

// 1 when the store binds and its queue is open or can be opened (a handle opened here is closed
// again, a library loaded here freed again); 0 when it cannot be bound or opened.
DWORD PrnCanOpenJobCodeStore(DriverContext* context);
// When a user code came from the server or the user-code memory and xdmLogCodeUse (10002) is on,
// copies xdmLogCode (10003) into xdmUserCode (203) and writes item 1 into the store. 1.
DWORD PrnCopyUserCodeToUserId(DriverContext* context);
// Prepares the store of a printer: a store that cannot be opened gets the source flags cleared and
// the user code copied; then the driver items 256-258 are written (one-shot). The status of that
// write (0 when written).
DWORD PrnInitJobCodeStore(DriverContext* context);
// True when the store reports the log-in property (bit 0x100 of property 9). A store the context
// already had open stays open; one opened here is closed again.
BOOL PrnGetLoginNameItemFlag(DriverContext* context);
// At the start of a document: lets the printer's store ask for the log-in item (get item 9 with
// no buffer) when its property 9 has bit 0x100. Loads and frees the store itself. 1 when the store
// was asked, 0 when nothing was done.
DWORD PrnRequestLoginItemAtStart(HANDLE printer);

// --- User code ---------------------------------------------------------------------------------------

// Takes the user code: nothing for a connection to a print server (0); with printer data
// "ServerUse" non-zero, "UserCodeUse" into 10002 and "UserCode" into 10003 (1); otherwise the
// user-code memory's result.
DWORD PrnLoadUserCodeFromPrinterData(DriverContext* context);
// The user-code provider is switched off in this build: both answer 0 at once.
DWORD PrnRefreshUserCodeProvider(DriverContext* context);
DWORD PrnSaveUserCodeWithProvider(DriverContext* context);
// The user-code page shows the printer's code (10003) in the job's user-code field (203), which
// its edit is bound to, as the job-code store's copy does.
void PrnShowUserCode(DriverContext* context);
