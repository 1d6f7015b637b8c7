// The installed-options dialog (page 1011): the option check list 2164, whose rows switch the
// printer's optional units on and off by the installed-option table, and the paper-source list
// view 2166 with the editors of the selected tray (paper size 2168, media 2170, orientation
// radios 2173/2175, lock 2551) and the default button 2176.
#pragma once

#include <windows.h>

#include "db/db.h"
#include "db/installed_options.h"

// Flags of DlgApplyDependentOptions.
constexpr DWORD kOptionRebuildTrayList = 1;
constexpr DWORD kOptionRepaintOptionList = 2;

// The row of the dialog's module: messages of page 1011 go to DlgOptionPageProc; others 0.
DWORD DlgOptionDialogHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                          WPARAM wParam, LPARAM lParam, void* privateBuffer);
// The messages of the page's controls; 1 when one was consumed. Without a control, 0.
DWORD DlgOptionPageProc(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                        WPARAM wParam, LPARAM lParam);
// The table row whose key is `key`, or null.
const InstalledOptionRow* DlgFindOptionRow(DWORD key);
// 1 when the row's option is on by the current settings.
BOOL DlgIsOptionOn(DriverContext* context, const InstalledOptionRow* row);
// Switches on, for every row with a dependency list that is on while none of its listed options
// is, the first listed option (the second when the first is `changed` or not in the table).
// The collected flags (kOptionRebuildTrayList, kOptionRepaintOptionList) of the rows switched on.
DWORD DlgApplyDependentOptions(DriverContext* context, const InstalledOptionRow* changed);
// The chapter tray number of a tray option code when it names one of the 32 per-tray settings,
// else -1.
LONG DlgTrayIndexOf(DWORD trayCode);
// TRUE when the installed options' tray list offers tray `trayIndex` (its unit is installed).
BOOL DlgIsTrayListed(DriverContext* context, LONG trayIndex);
