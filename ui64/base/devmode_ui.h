// DEVMODE in the printer interface: the names under which its exports, sheets and dialogs call the
// settings library's DEVMODE steps (this library links their interface build), and the copy steps
// of the exports.
#pragma once

#include <windows.h>

#include "db/db.h"

// The source paper geometry of `paperCode`; with `landscapeSwap` a custom size is turned for a
// landscape DEVMODE. The new dmFields.
DWORD BaseComputeSourcePaperMetrics(DWORD paperCode, DWORD settingId, DriverContext* context, DEVMODEW* devmode,
                                  BOOL landscapeSwap);

// Copies the context's DEVMODE `source` into the caller's `target`, shaped by the caller's
// `shape` (its pdmIn, may be null); the target's size fields are written first and nothing beyond
// the size they give is written. `capacity` is how many bytes `target` holds. 1; 0 when the copy
// was refused with nothing written (last error ERROR_INSUFFICIENT_BUFFER when the record does not
// fit `capacity`, ERROR_INVALID_PARAMETER when the shape's sizes name no DEVMODE version or the
// copy failed); -1 without a target.
LONG BaseCopyDevmodeToCaller(const DEVMODEW* source, const DEVMODEW* shape, DEVMODEW* target, SIZE_T capacity,
                           DriverContext* context);
// Copies `source` into a caller's buffer of `capacity` bytes whose own header (dmSize,
// dmDriverExtra) gives its shape. 1 when copied; 0 when that header claims more than the capacity
// or the copy failed (nothing is written then).
DWORD BaseCopyDevmodeIntoBuffer(const DEVMODEW* source, DEVMODEW* target, SIZE_T capacity);
// The first step of a DEVMODE conversion request: 0 failure (last error set), 1 done, 2 go on.
DWORD BaseCheckConvertDevmodeRequest(const WCHAR* printerName, const DEVMODEW* in, DEVMODEW* out, DWORD* needed,
                                   DWORD mode);
// The tray of a user paper code's custom slot: action 0 answers it, 1 stores it into setting 13
// and answers 1; 0 for other codes and actions.
DWORD BaseGetCustomPaperTray(DriverContext* context, DWORD paperCode, DWORD action);
