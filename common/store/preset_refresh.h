// The preset-list refresh with a question before anything is dropped: the settings API refreshes
// without asking (StoRefreshDefaultPresets in store/presets.h), the interface asks its user.
#pragma once

#include <windows.h>

struct DriverContext;

// Asked once, after the entries to drop are known and before the list changes, when at least one
// entry is to be dropped: TRUE goes on, FALSE leaves the list as it is.
typedef BOOL (*PresetDropQuestion)(DriverContext* context, void* arg);
// StoRefreshDefaultPresets with `ask` (may be null: no question). A refusal answers 0.
DWORD StoRefreshDefaultPresetsAsking(DriverContext* context, PresetDropQuestion ask, void* arg);
