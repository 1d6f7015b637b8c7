// The DDI hooks of the graphics library (handed to GDI through DrvEnableDriver's table) and the
// library-internal steps they call across areas.
#pragma once

#include <windows.h>
#include <winddi.h>

struct Pdev;
struct ClipCache;

constexpr ULONG kHookCount = 30;
constexpr ULONG kDriverVersion = 0x30101;

// The hook table in the order GDI receives it.
extern const DRVFN g_GrHookTable[kHookCount];

// The library's exports besides DllMain.
extern "C" BOOL WINAPI DrvEnableDriver(ULONG engineVersion, ULONG size, DRVENABLEDATA* data);
extern "C" VOID WINAPI DrvDisableDriver();
extern "C" BOOL WINAPI DrvQueryDriverInfo(DWORD query, PVOID buffer, DWORD size, PDWORD needed);

// Device and surface.
DHPDEV WINAPI DrvEnablePDEV(DEVMODEW* devmode, LPWSTR logAddress, ULONG patternCount, HSURF* patterns,
                            ULONG gdiInfoSize, GDIINFO* gdiInfo, ULONG devInfoSize, DEVINFO* devInfo,
                            HDEV engineDevice, LPWSTR deviceName, HANDLE printer);
VOID WINAPI DrvCompletePDEV(DHPDEV dhpdev, HDEV engineDevice);
VOID WINAPI DrvDisablePDEV(DHPDEV dhpdev);
BOOL WINAPI DrvResetPDEV(DHPDEV oldPdev, DHPDEV newPdev);
HSURF WINAPI DrvEnableSurface(DHPDEV dhpdev);
VOID WINAPI DrvDisableSurface(DHPDEV dhpdev);
BOOL WINAPI DrvStartBanding(SURFOBJ* surface, POINTL* origin);
BOOL WINAPI DrvNextBand(SURFOBJ* surface, POINTL* origin);

// Document and pages.
BOOL WINAPI DrvStartDoc(SURFOBJ* surface, LPWSTR documentName, DWORD jobId);
BOOL WINAPI DrvEndDoc(SURFOBJ* surface, FLONG flags);
BOOL WINAPI DrvStartPage(SURFOBJ* surface);
BOOL WINAPI DrvSendPage(SURFOBJ* surface);
ULONG WINAPI DrvEscape(SURFOBJ* surface, ULONG escape, ULONG inSize, PVOID in, ULONG outSize, PVOID out);

// Drawing.
BOOL WINAPI DrvBitBlt(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                      RECTL* targetRect, POINTL* sourcePoint, POINTL* maskPoint, BRUSHOBJ* brush,
                      POINTL* brushOrigin, ROP4 rop4);
BOOL WINAPI DrvStretchBlt(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                          COLORADJUSTMENT* colorAdjustment, POINTL* halftoneOrigin, RECTL* targetRect,
                          RECTL* sourceRect, POINTL* maskPoint, ULONG mode);
BOOL WINAPI DrvStretchBltROP(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                             COLORADJUSTMENT* colorAdjustment, POINTL* halftoneOrigin, RECTL* targetRect,
                             RECTL* sourceRect, POINTL* maskPoint, ULONG mode, BRUSHOBJ* brush, ROP4 rop4);
BOOL WINAPI DrvCopyBits(SURFOBJ* target, SURFOBJ* source, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* targetRect,
                        POINTL* sourcePoint);
BOOL WINAPI DrvStrokePath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform, BRUSHOBJ* brush,
                          POINTL* brushOrigin, LINEATTRS* lineAttrs, MIX mix);
BOOL WINAPI DrvFillPath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, BRUSHOBJ* brush, POINTL* brushOrigin,
                        MIX mix, FLONG options);
BOOL WINAPI DrvStrokeAndFillPath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform,
                                 BRUSHOBJ* strokeBrush, LINEATTRS* lineAttrs, BRUSHOBJ* fillBrush,
                                 POINTL* brushOrigin, MIX fillMix, FLONG options);
BOOL WINAPI DrvTextOut(SURFOBJ* surface, STROBJ* string, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra,
                       RECTL* opaque, BRUSHOBJ* foreground, BRUSHOBJ* opaqueBrush, POINTL* brushOrigin, MIX mix);
BOOL WINAPI DrvRealizeBrush(BRUSHOBJ* brush, SURFOBJ* target, SURFOBJ* pattern, SURFOBJ* mask, XLATEOBJ* xlate,
                            ULONG hatch);
ULONG WINAPI DrvDitherColor(DHPDEV dhpdev, ULONG mode, ULONG rgb, ULONG* dither);
HANDLE WINAPI DrvIcmCreateColorTransform(DHPDEV dhpdev, LPLOGCOLORSPACEW colorSpace, PVOID sourceProfile,
                                         ULONG sourceProfileSize, PVOID targetProfile, ULONG targetProfileSize,
                                         PVOID proofProfile, ULONG proofProfileSize, DWORD reserved);
BOOL WINAPI DrvIcmDeleteColorTransform(DHPDEV dhpdev, HANDLE transform);

// Fonts: the device offers none.
PIFIMETRICS WINAPI DrvQueryFont(DHPDEV dhpdev, ULONG_PTR file, ULONG face, ULONG_PTR* id);
PVOID WINAPI DrvQueryFontTree(DHPDEV dhpdev, ULONG_PTR file, ULONG face, ULONG mode, ULONG_PTR* id);
LONG WINAPI DrvQueryFontData(DHPDEV dhpdev, FONTOBJ* font, ULONG mode, HGLYPH glyph, GLYPHDATA* glyphData,
                             PVOID buffer, ULONG size);
BOOL WINAPI DrvQueryAdvanceWidths(DHPDEV dhpdev, FONTOBJ* font, ULONG mode, HGLYPH* glyphs, PVOID widths,
                                  ULONG count);
ULONG WINAPI DrvGetGlyphMode(DHPDEV dhpdev, FONTOBJ* font);

// Steps of later areas that this area calls by name.
// Makes `clip` the clip in force: -1 on failure, 0 when no clip is in force afterwards, else a
// non-zero token.
LONG_PTR GrSetClip(Pdev* pdev, CLIPOBJ* clip);
// Selects a raster operation: 1, or 0 when the command could not be written.
DWORD GrSetRop(Pdev* pdev, BYTE rop3);
// Sends the `sourcePoint` part of `source` as an image into `targetRect`.
BOOL GrSendCopiedImage(Pdev* pdev, XLATEOBJ* xlate, SURFOBJ* source, POINTL* sourcePoint, RECTL* targetRect);
// Frees the device-font list (always empty here).
void GrFreeDeviceFontList(Pdev* pdev);
