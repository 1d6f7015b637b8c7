// The once-per-printer refresh of the user's preset list against the model's default presets: it
// may ask first, and at the document sheet it opens the installed-options dialog.
#pragma once

#include <windows.h>

struct DriverContext;

// Kinds of ShtRunPresetRefresh.
enum ShtPresetRefreshKind : DWORD {
  kPresetRefreshDocumentSheet = 0,  // asks with 7004 and the installed-options dialog
  kPresetRefreshSilent = 1,         // device sheet closed with OK
  kPresetRefreshDeviceSheet = 2,    // device sheet opening: 7004 only
};
// Refreshes the preset list once per printer ("PresetRefresh" in the settings INI and printer
// data). 1, or 0 when the refresh could not run.
DWORD ShtRunPresetRefresh(DriverContext* context, DWORD kind);
// Drops the user's presets that no longer fit the printer and adds the missing defaults. With `ask`
// set, warning 10017 (OK/Cancel) is asked before anything is dropped; Cancel changes nothing and
// gives 0. 0 without a complete default list; else the default-preset installation's result.
DWORD ShtRefreshPresetList(DriverContext* context, BOOL ask);
