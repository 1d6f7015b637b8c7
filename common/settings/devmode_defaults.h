// A complete settings block from the printer's stored DEVMODE or from the defaults: the model
// description's defaults, the driver's fixed defaults and ranges, the environment, and the
// printer's own default DEVMODE when it is this driver's. Secret settings never travel from a
// printer's DEVMODE into a user's block.
#pragma once

#include <windows.h>

#include "core/devmode_layout.h"
#include "core/driver_context.h"

// Copies a stored DEVMODE over the DEVMODE part of `block` only when it has this driver's sizes and
// is of this model and driver type, and answers whether it did. A refused one is never copied, so
// the block keeps what it held.
BOOL CfgTakeStoredDevmode(DriverContext* context, SettingsBlock* block, const DEVMODEW* stored,
                          SIZE_T bufferBytes);
// Reads "DriverID" of the model's section of the driver INI into setting 684 (0 when unreadable).
void CfgLoadDriverId(DriverContext* context);

// Settings that hold secrets (job password, authentication texts); cleared after every copy of a
// DEVMODE that came from the printer.
inline constexpr DWORD kSecretSettings[] = {207, 208, 610, 682};

// Whether `bufferBytes` bytes at `devmode` hold its public header and the dmSize + dmDriverExtra
// bytes it claims. Reads only the two size fields, and only after checking they are inside.
BOOL CfgCheckDevmodeExtent(const DEVMODEW* devmode, SIZE_T bufferBytes);

// A new settings block for a full context, filled in the context's creation mode; null without
// memory. The caller owns the block.
SettingsBlock* CfgCreateDefaultSettingsBlock(DriverContext* context);
// A new zeroed block filled for creation mode `mode` (0-3); null without memory. The context's
// current block is the same before and after. The caller owns the block.
SettingsBlock* CfgCreateDefaultSettingsBlockEx(DriverContext* context, DWORD mode);
// The defaults steps, on the context's current block.
void CfgFillDefaultSettings(DriverContext* context);
void CfgLoadModelDefaults(DriverContext* context);
void CfgLoadWorkItemDefaults(DriverContext* context);
void CfgSetDriverVersionText(DriverContext* context);
// Takes the printer's default DEVMODE (fetched from the spooler) when it is this driver's own.
// Returns 1 when it was taken.
DWORD CfgLoadPrinterDefaultDevmode(DriverContext* context);
// The same with a given record of `bufferBytes` bytes.
DWORD CfgApplyPrinterDefaultDevmode(DriverContext* context, const DEVMODEW* devmode, SIZE_T bufferBytes);
// Kind 1 runs CfgValidatePublicFields; other kinds do nothing.
void CfgApplyPublicDefaults(const DEVMODEW* devmode, DWORD kind, DriverContext* context);
void CfgValidatePublicFields(DWORD kind, DriverContext* context);
void CfgFinishDefaultSettings(const DEVMODEW* devmode, DriverContext* context);
void CfgWritePrivateHeaderNames(DriverContext* context);
// The environment flags 705-721 (722 is left alone).
void CfgSetEnvironmentFlags(DriverContext* context);
// Clears the secret settings of the context's current block.
void CfgClearSecretSettings(DriverContext* context);
