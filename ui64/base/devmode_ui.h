// DEVMODE in the printer interface: the names under which its exports, sheets and dialogs call the
// settings library's DEVMODE steps (this library links their interface build), and the copy steps
// of the exports.
#pragma once

#include <windows.h>

#include "db/db.h"

// The merge of `devmode` (null: none) into the context's settings; 1, or 0 when out of memory.
DWORD UiMergeDevmodeIntoSettings(DriverContext* context, const DEVMODEW* devmode, DWORD flags);
void UiWritePrivateDevmodeHeader(DriverContext* context);
void UiApplyEnvironmentDefaults(DriverContext* context);
void UiResetSettingsToDefaults(DriverContext* context);
// The repair walk: the last id reached, or 600.
DWORD UiFixInvalidDevmodeItems(const DEVMODEW* devmode, DriverContext* context, DWORD flag);
// The state of a value: 0 refused, 1 allowed, 4 disabled, 5 restricted.
DWORD UiCheckSettingValueAllowed(ContextSettingItem* item, DWORD settingId, ULONG_PTR value, DriverContext* context,
                                 BOOL hasNode);
// Loads the quality set the user macro selects (setting 179: 32-39 or 160).
DWORD UiReloadSelectedQualitySet(DriverContext* context);
// The source paper geometry of `paperCode`; with `landscapeSwap` a custom size is turned for a
// landscape DEVMODE. The new dmFields.
DWORD UiComputeSourcePaperMetrics(DWORD paperCode, DWORD settingId, DriverContext* context, DEVMODEW* devmode,
                                  BOOL landscapeSwap);

// Copies the context's DEVMODE `source` into the caller's `target`, shaped by the caller's
// `shape` (its pdmIn, may be null); the target's size fields are written first and nothing beyond
// the size they give is written. `capacity` is how many bytes `target` holds. 1; 0 when the copy
// was refused with nothing written (last error ERROR_INSUFFICIENT_BUFFER when the record does not
// fit `capacity`, ERROR_INVALID_PARAMETER when the shape's sizes name no DEVMODE version or the
// copy failed); -1 without a target.
LONG UiCopyDevmodeToCaller(const DEVMODEW* source, const DEVMODEW* shape, DEVMODEW* target, SIZE_T capacity,
                           DriverContext* context);
// Copies `source` into a caller's buffer of `capacity` bytes whose own header (dmSize,
// dmDriverExtra) gives its shape. 1 when copied; 0 when that header claims more than the capacity
// or the copy failed (nothing is written then).
DWORD UiCopyDevmodeIntoBuffer(const DEVMODEW* source, DEVMODEW* target, SIZE_T capacity);
// The first step of a DEVMODE conversion request: 0 failure (last error set), 1 done, 2 go on.
DWORD UiCheckConvertDevmodeRequest(const WCHAR* printerName, const DEVMODEW* in, DEVMODEW* out, DWORD* needed,
                                   DWORD mode);
// The tray of a user paper code's custom slot: action 0 answers it, 1 stores it into setting 13
// and answers 1; 0 for other codes and actions.
DWORD UiGetCustomPaperTray(DriverContext* context, DWORD paperCode, DWORD action);
