// The setting-lock module of the interface (row 8 of the module table): the administrator's lock
// dialog 4031 and its status view 4032, the lock copies of the stamps, the removal of lock keys
// from exported settings packages, and the lock commands of the model's rules and the page engine.
// The row's three handlers (DlgLockCommand, DlgLockDialogHook, DlgLockEvent) are declared with the
// table in dialogs/module_table.h; what they hand on goes to CfgHandleLockCommand and
// CfgHandleLockEvent (settings/module_locks.h), whose steps carry the locks into the preset and quality
// files.
#pragma once

#include <windows.h>

#include "db/db.h"

// Dialog 4031: the resolution and N-up-for-every-kind check boxes, the default button, the page's
// WM_INITDIALOG (read-only texts, preset name and comment) and its OK, which asks message 12034 and
// keeps the dialog open on Cancel. OK marks the locks changed for the sheet's Apply only when the
// user may change the printer's settings. 1 when the message was taken over, else 0.
DWORD DlgLockDialogHandler(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                           WPARAM wParam, LPARAM lParam);

// The read-only texts of dialog 4031 (page window needed): the locked tray, print type, media type
// and colour as the strings of their option codes, then the N-up text.
void DlgShowLockedValues(DriverContext* context, PageRecord* page);
// Text 3150: with the N-up lock for every kind, the strings of every N-up kind the model offers and
// does not disable, one a line (CR LF); otherwise the string of the locked N-up kind.
void DlgShowNupLockText(DriverContext* context, PageRecord* page);
// The selected user preset's name and comment (preset list of the settings INI) into
// wdmPresetName and wdmPresetComment; both empty when no user preset (119-134) is selected.
void DlgReloadPresetNameAndComment(DriverContext* context);

// Command 323: the printer's stored DEVMODE and class settings again (the bidirectional settings
// kept), merged as a device sheet merges them. 1.
DWORD DlgReloadPrinterSettings(DriverContext* context);
// Command 326: xdmLockPrnMethod := the stored print type, unless it is 2, 5 or 7. 1.
DWORD DlgCopyPrintMethodToLock(DriverContext* context);

// Event 63: deletes, in the language section of each preset file of an exported package, the lock
// keys of every lock in force. `path` names a file of the package (any index and extension) in a
// package folder of the machine work folder; any other path (or null) deletes nothing. The
// caller's text is never changed. 1 when the path was a package path, else 0.
DWORD DlgDropLockKeysFromPresetFiles(DriverContext* context, const WCHAR* path);
// Event 64: the same for the package's quality files (the stem one up) and the resolution lock.
DWORD DlgDropLockKeysFromQualityFiles(DriverContext* context, const WCHAR* path);
// Deletes the key of the setting's name followed by "Lock" from `section` of `file`. 1 when the
// setting has a name and the write was made (an absent key counts as deleted), else 0.
DWORD DlgDeleteLockKey(DriverContext* context, const WCHAR* file, const WCHAR* section, DWORD settingId);

// Event 61: every stamp copied into its lock section ("Stamp<n><language>Lock" of the settings INI),
// inside an undo bracket so that the current settings are unchanged. 1, or 0 when the bracket
// could not be opened (nothing copied).
DWORD DlgCopyStampsToLockSections(DriverContext* context);
// Event 62: every stamp's lock section deleted. 1.
DWORD DlgDeleteStampLockSections(DriverContext* context);
// Commands 318-322: stamp `n` loaded from its lock section, then xdmWmID := n. The loader's answer.
DWORD DlgRestoreStampFromLockSection(DriverContext* context, DWORD n);
