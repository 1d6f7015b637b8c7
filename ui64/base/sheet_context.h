// What the sheet entries, the conversion and the sheets' commit share about a context: its DEVMODE,
// setting access by id, the sheet kinds of the work area and the caller's output modes.
#pragma once

#include <windows.h>

#include "core/driver_context.h"
#include "core/settings_store.h"

namespace uisheet {

// The work area's sheetKind.
constexpr DWORD kSheetDocument = 1;
constexpr DWORD kSheetDevice = 2;
// The caller's fMode bits that ask for its DEVMODE to be written.
constexpr DWORD kOutputModes = DM_UPDATE | DM_OUT_BUFFER;

// The context's current DEVMODE (the start of its settings block), or null without a context or
// block.
inline DEVMODEW* ContextDevmode(DriverContext* context) {
  return context != nullptr && context->settingsBlock != nullptr
             ? reinterpret_cast<DEVMODEW*>(context->settingsBlock->bytes)
             : nullptr;
}

inline ULONG_PTR Get(DriverContext* context, DWORD id) { return CfgGetSettingValue(context, id); }
inline void Set(DriverContext* context, DWORD id, ULONG_PTR value) { CfgSetSettingValue(context, id, value); }

}  // namespace uisheet
