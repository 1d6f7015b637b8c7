// Library entry points that describe the driver to GDI: its version, its hook table, and the
// user-mode answer.
#include <windows.h>
#include <winddi.h>

#include "hooks.h"
#include "winplat/export.h"

namespace {

// Hook pointers travel as PFN; each conversion keeps the hook's own signature on the table row.
template <typename F>
PFN Hook(F* function) {
  return reinterpret_cast<PFN>(function);
}

}  // namespace

const DRVFN g_GrHookTable[kHookCount] = {
    {INDEX_DrvEnablePDEV, Hook(DrvEnablePDEV)},
    {INDEX_DrvDisablePDEV, Hook(DrvDisablePDEV)},
    {INDEX_DrvCompletePDEV, Hook(DrvCompletePDEV)},
    {INDEX_DrvResetPDEV, Hook(DrvResetPDEV)},
    {INDEX_DrvEnableSurface, Hook(DrvEnableSurface)},
    {INDEX_DrvDisableSurface, Hook(DrvDisableSurface)},
    {INDEX_DrvStartPage, Hook(DrvStartPage)},
    {INDEX_DrvSendPage, Hook(DrvSendPage)},
    {INDEX_DrvStartDoc, Hook(DrvStartDoc)},
    {INDEX_DrvEndDoc, Hook(DrvEndDoc)},
    {INDEX_DrvStartBanding, Hook(DrvStartBanding)},
    {INDEX_DrvNextBand, Hook(DrvNextBand)},
    {INDEX_DrvBitBlt, Hook(DrvBitBlt)},
    {INDEX_DrvStretchBlt, Hook(DrvStretchBlt)},
    {INDEX_DrvStrokePath, Hook(DrvStrokePath)},
    {INDEX_DrvFillPath, Hook(DrvFillPath)},
    {INDEX_DrvStrokeAndFillPath, Hook(DrvStrokeAndFillPath)},
    {INDEX_DrvRealizeBrush, Hook(DrvRealizeBrush)},
    {INDEX_DrvEscape, Hook(DrvEscape)},
    {INDEX_DrvGetGlyphMode, Hook(DrvGetGlyphMode)},
    {INDEX_DrvDitherColor, Hook(DrvDitherColor)},
    {INDEX_DrvCopyBits, Hook(DrvCopyBits)},
    {INDEX_DrvQueryFont, Hook(DrvQueryFont)},
    {INDEX_DrvQueryFontData, Hook(DrvQueryFontData)},
    {INDEX_DrvQueryFontTree, Hook(DrvQueryFontTree)},
    {INDEX_DrvIcmCreateColorTransform, Hook(DrvIcmCreateColorTransform)},
    {INDEX_DrvIcmDeleteColorTransform, Hook(DrvIcmDeleteColorTransform)},
    {INDEX_DrvStretchBltROP, Hook(DrvStretchBltROP)},
    {INDEX_DrvQueryAdvanceWidths, Hook(DrvQueryAdvanceWidths)},
    {INDEX_DrvTextOut, Hook(DrvTextOut)},
};

WENX_EXPORT BOOL WINAPI DrvQueryDriverInfo(DWORD query, PVOID buffer, DWORD size, PDWORD needed) {
  if (query != DRVQUERY_USERMODE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (needed != nullptr) *needed = sizeof(DWORD);
  if (buffer == nullptr || size < sizeof(DWORD)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  *static_cast<DWORD*>(buffer) = TRUE;
  return TRUE;
}

WENX_EXPORT BOOL WINAPI DrvEnableDriver(ULONG engineVersion, ULONG size, DRVENABLEDATA* data) {
  if (engineVersion < DDI_DRIVER_VERSION_NT5) {
    SetLastError(ERROR_BAD_DRIVER_LEVEL);
    return FALSE;
  }
  if (size < sizeof(DRVENABLEDATA) || data == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  data->iDriverVersion = kDriverVersion;
  data->c = kHookCount;
  // GDI only reads the table; the cast gives it the platform's non-const record type.
  data->pdrvfn = const_cast<DRVFN*>(g_GrHookTable);
  return TRUE;
}

// The library's start-up ran at process attach; there is nothing to undo per enable.
WENX_EXPORT VOID WINAPI DrvDisableDriver() {}
