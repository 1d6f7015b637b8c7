// Settings that are consequences of others: the synchronised resolutions, the public dmDuplex and
// dmMediaType, the paper-code tests and the environment flags of the private DEVMODE part.
#pragma once

#include <windows.h>

#include "core/context_services.h"
#include "db/db.h"

// Paper codes of special meaning: see also core/context_services.h.
// Largest custom source side (1200-dpi dots) before the size counts as oversize (3,276 mm).
constexpr LONG kOversizeDots = 154771;

// --- Resolution ----------------------------------------------------------------------------------

DWORD CfgGetPrintQuality(DriverContext* context);
DWORD CfgGetOutputResolutionX(DriverContext* context);
DWORD CfgGetOutputResolutionY(DriverContext* context);
void CfgSetPrintQuality(DWORD value, DriverContext* context);
void CfgSetYResolution(DWORD value, DriverContext* context);
void CfgSetOutputResolutionX(DWORD value, DriverContext* context);
void CfgSetOutputResolutionY(DWORD value, DriverContext* context);
DWORD CfgGetForcedResolution(DriverContext* context);              // always 0: nothing is forced
void CfgOnResolutionChanged(DWORD resolution, DriverContext* context);  // nothing to do

// --- Source geometry ------------------------------------------------------------------------------


// Source geometry (40-45) of a paper code for setting `settingId` (8 or 46): the printable-area
// row's physical size and rectangle, the model's dimensions into dmPaperLength/dmPaperWidth with
// DM_PAPERLENGTH/DM_PAPERWIDTH cleared, DM_PAPERSIZE set. 0 when the description does not allow
// the code (CfgIsPaperSizeAllowed) or gives no row (dmFields then untouched). The custom size 256 is the DEVMODE's own size,
// clamped into the custom-size range, flagged in setting 85 when it is oversize (its DEVMODE
// fields then cleared); the oriented form measures it turned in landscape.
DWORD CfgUpdateSourcePaperGeometry(DWORD code, DWORD settingId, DriverContext* context, DEVMODEW* devmode);
DWORD CfgUpdateSourcePaperGeometryOriented(DWORD code, DWORD settingId, DriverContext* context, DEVMODEW* devmode);
// Output geometry (47-52, 596, 597); 1024 is the source paper (a custom source copies 40-45).
DWORD CfgUpdateOutputPaperGeometry(DWORD code, DWORD settingId, DriverContext* context, DEVMODEW* devmode);
// Kind 1 after defaults, 2 after a merge, 3 and 4 from the programming interfaces: resolutions,
// source and output geometry, the UI-mode, bidi and server flags, the identification text (1, 3,
// 4), event 53 and the EMF-spool flag.
void CfgRefreshDerivedSettings(DEVMODEW* devmode, DriverContext* context, DWORD kind);
// CfgRefreshDerivedSettings, then dmDuplex and dmMediaType.
void CfgUpdateDerivedDevmodeFields(DEVMODEW* devmode, DriverContext* context, DWORD kind);

// --- Public fields from settings -----------------------------------------------------------------

// dmDuplex from the duplex function (58), its binding (94) and the orientation; a null DEVMODE
// means the context's own.
void CfgUpdateDevmodeDuplex(DEVMODEW* devmode, DriverContext* context);
// dmMediaType := setting 54.
void CfgUpdateDevmodeMediaType(DEVMODEW* devmode, DriverContext* context);
// dmColor := monochrome on a black-and-white machine (setting 234 is 0); else unchanged.
void CfgUpdateDevmodeColor(DEVMODEW* devmode, DriverContext* context);

// --- Paper codes ---------------------------------------------------------------------------------

BOOL CfgIsSameAsSourcePaper(DWORD code, DriverContext* context);  // 1024
// User-size slot (0-9) of setting 8 / 46 when it holds 384-393, else -1.
LONG CfgGetPaperCustomSlot(DriverContext* context);
LONG CfgGetOutputPaperCustomSlot(DriverContext* context);
// Setting 118 while the watermark function (60) is on, else -1.
LONG CfgGetWatermarkId(DriverContext* context);
// Option value of 179 minus 135 while setting 176 is 1, else -1.
LONG CfgGetUserMacroNumber(DriverContext* context);

// --- Environment flags (one byte each of the current block's private part) -----------------------

// Each row: setter name, setting id, the value it stores.
#define WENX_ENV_FLAG_SETTERS(X)          \
  X(CfgSetCallSrcOne, 706, 1)             \
  X(CfgSetOsKindWin95, 707, 0)            \
  X(CfgSetOsKindNt4, 707, 1)              \
  X(CfgSetOsKindNt5, 707, 2)              \
  X(CfgSetOsKindWin98, 707, 3)            \
  X(CfgSetBatchInstOn, 708, 1)            \
  X(CfgClearPrintLog, 709, 0)             \
  X(CfgClearBiDirect, 710, 0)             \
  X(CfgSetBiDirect, 710, 1)               \
  X(CfgClearNoPermission, 711, 0)         \
  X(CfgClearPresentUIMode, 712, 0)        \
  X(CfgSetPresentUIMode, 712, 1)          \
  X(CfgClearBidiSupport, 713, 0)          \
  X(CfgSetBidiSupport, 713, 1)            \
  X(CfgClearServerClientMode, 714, 0)     \
  X(CfgSetServerClientMode, 714, 1)       \
  X(CfgClearUserCodeFix, 715, 0)          \
  X(CfgSetUserCodeFixOn, 715, 1)          \
  X(CfgClearUserCodeGet, 716, 0)          \
  X(CfgClearZbInstalled, 717, 0)          \
  X(CfgSetZbInstalled, 717, 1)            \
  X(CfgClearQvInstalled, 705, 0)          \
  X(CfgSetQvInstalled, 705, 1)            \
  X(CfgClearPropertyType, 718, 0)         \
  X(CfgClearUserCodeDll, 719, 0)

// Each setter stores its value into its setting of the current block; no context: nothing.
#define WENX_DECLARE_ENV_FLAG_SETTER(name, id, value) void name(DriverContext* context);
WENX_ENV_FLAG_SETTERS(WENX_DECLARE_ENV_FLAG_SETTER)
#undef WENX_DECLARE_ENV_FLAG_SETTER
