// The stand-in's own controls for host code (the print host, tests) around the graphics
// interface: builders for every object GDI hands to a driver hook, the device object that routes
// engine calls to a driver, failure hooks. No name here is a platform name, so driver code
// cannot reach them by accident. Objects built here are freed with WinplatDdiFree (paths also
// with EngDeletePath); whatever is still alive shows in WinplatDdiLiveObjects.
#pragma once

#ifndef WINPLAT_HOST_SIDE
#error "winplat/ddi_host.h holds the stand-in's own controls for host programs, tests and benchmarks; driver code must not include it"
#endif

#include "winplat/ddi.h"

// ---- paths (coordinates in 28.4 fixed point) ----
// A new empty path. pointsPerRecord caps the segment points of one PATHDATA record (0: no cap;
// Bézier records are cut at multiples of 3), so one figure can span several records.
WINPLAT_API PATHOBJ* WinplatDdiNewPath(ULONG pointsPerRecord);
// Empties a path the host built, as new from WinplatDdiNewPath with its record cap, keeping its
// buffers: a host that draws many paths builds one path object. FALSE (ERROR_INVALID_PARAMETER)
// for a record that is not a live path of the host's.
WINPLAT_API BOOL WinplatDdiResetPath(PATHOBJ* ppo);
// Starts a figure. cCurves counts as GDI does: one per line, one per Bézier, and one for a
// figure that holds only its start point.
WINPLAT_API BOOL WinplatDdiPathMoveTo(PATHOBJ* ppo, FIX x, FIX y);
// A line (or a Bézier with two control points and an end point) from the current point;
// FALSE without a current figure.
WINPLAT_API BOOL WinplatDdiPathLineTo(PATHOBJ* ppo, FIX x, FIX y);
WINPLAT_API BOOL WinplatDdiPathBezierTo(PATHOBJ* ppo, const POINTFIX* three);
// Closes the current figure (PD_CLOSEFIGURE on its last record); the next step needs a MoveTo.
WINPLAT_API BOOL WinplatDdiPathClose(PATHOBJ* ppo);

// ---- clips ----
// A clip of complexity DC_TRIVIAL, DC_RECT (exactly one rectangle) or DC_COMPLEX (one or more
// rectangles, enumerated in the order given for CD_ANY). Rectangles must be well ordered and not
// empty; rclBounds is their union (for DC_TRIVIAL the one rectangle given, or empty).
WINPLAT_API CLIPOBJ* WinplatDdiNewClip(BYTE iDComplexity, const RECTL* rects, ULONG count, ULONG iUniq);

// ---- strings ----
typedef struct WinplatDdiStringDesc {
  const WCHAR* codes;    // pwszOrg, count characters (copied)
  ULONG count;           // cGlyphs
  const HGLYPH* glyphs;  // glyph handles; null: each character code is its glyph handle
  const POINTL* positions;  // one position per glyph (device pixels), required
  BOOL positionsInPgp;   // TRUE: pgp points at the positions; FALSE: only STROBJ_bEnum gives them
  ULONG batch;           // glyphs per STROBJ_bEnum call (0: all in one)
  FLONG flAccel;
  ULONG ulCharInc;
  RECTL rclBkGround;
  FONTOBJ* font;         // optional: glyph bits of this font are attached to each GLYPHPOS (pgdf)
} WinplatDdiStringDesc;
WINPLAT_API STROBJ* WinplatDdiNewString(const WinplatDdiStringDesc* desc);
// Fills a live string object again from `desc`, as WinplatDdiNewString builds one, keeping its
// buffers: a host that draws many text runs builds one string object. FALSE (ERROR_INVALID_PARAMETER)
// for a bad description or a record that is not a live string.
WINPLAT_API BOOL WinplatDdiResetString(STROBJ* pstro, const WinplatDdiStringDesc* desc);

// ---- fonts ----
// The family name (else the face name) chooses the glyphs: a family the machine has installed as
// a TrueType face draws with that face (its bold face for a "Bold" style), rendered 1 bit a pixel
// and turned by the transform; "Winplat Stand-in Dots", and any family not installed, draws with
// the stand-in's dot font (WinplatDdiStandInGlyph). Glyphs are drawn at the em height that the
// transform gives to fwdUnitsPerEm (2048 for the dot font and the DejaVu faces). metrics, when
// given, is copied whole (its name offsets are replaced by the names below); otherwise the face's
// own metrics are used. A glyph handle is a character code; one the face lacks draws the face's
// default glyph (the dots' '?').
typedef struct WinplatDdiFontDesc {
  ULONG iUniq;
  FLONG flFontType;
  XFORML xform;  // font units to device pixels
  const WCHAR* familyName;
  const WCHAR* styleName;
  const WCHAR* faceName;
  const WCHAR* uniqueName;
  const IFIMETRICS* metrics;
  SIZE sizLogResPpi;
} WinplatDdiFontDesc;
WINPLAT_API FONTOBJ* WinplatDdiNewFont(const WinplatDdiFontDesc* desc);
// The stand-in font's design of one character: rows of 5 dots (bit 4 the leftmost), 8 rows top
// down, the baseline under row 6. FALSE for a character the stand-in font does not carry.
WINPLAT_API BOOL WinplatDdiStandInGlyph(WCHAR ch, BYTE rows[8]);

// ---- brushes, translations, transforms, line attributes ----
WINPLAT_API BRUSHOBJ* WinplatDdiNewSolidBrush(ULONG color, FLONG flColorType);
// Hatch (iHatch < HS_DDI_MAX) and pattern brushes have iSolidColor 0xFFFFFFFF and are realized
// by the driver of target's device on the first BRUSHOBJ_pvGetRbrush. pxlo gives the colours
// (entry 0 background, entry 1 foreground for a hatch); the pattern surface must outlive the brush.
WINPLAT_API BRUSHOBJ* WinplatDdiNewHatchBrush(SURFOBJ* target, ULONG iHatch, XLATEOBJ* pxlo, FLONG flColorType);
WINPLAT_API BRUSHOBJ* WinplatDdiNewPatternBrush(SURFOBJ* target, HSURF pattern, XLATEOBJ* pxlo,
                                                FLONG flColorType);
// How many times the driver was asked to realize this brush.
WINPLAT_API ULONG WinplatDdiBrushRealizeCalls(BRUSHOBJ* pbo);
// A translation: table (copied) of cEntries colours; XO_TABLE is set when a table is given.
// srcPalette/dstPalette (optional) answer XLATEOBJ_cGetPalette.
WINPLAT_API XLATEOBJ* WinplatDdiNewXlate(FLONG flXlate, USHORT iSrcType, USHORT iDstType, const ULONG* table,
                                         ULONG cEntries, HPALETTE srcPalette, HPALETTE dstPalette);
WINPLAT_API XFORMOBJ* WinplatDdiNewXform(const XFORML* m);
// Line attributes owning a copy of the style array.
WINPLAT_API LINEATTRS* WinplatDdiNewLineAttrs(FLONG fl, ULONG iJoin, ULONG iEndCap, FLOAT_LONG elWidth,
                                              FLOATL eMiterLimit, const FLOAT_LONG* pstyle, ULONG cstyle,
                                              FLOAT_LONG elStyleState);

// Frees any object built above; FALSE for a pointer that is not a live object.
WINPLAT_API BOOL WinplatDdiFree(void* obj);
// Engine objects alive: surfaces, palettes, built objects, engine paths and devices.
WINPLAT_API ULONG WinplatDdiLiveObjects(void);

// ---- the device object ----
// A device for a driver's hook table (copied). Engine calls on surfaces associated with it
// (EngAssociateSurface) reach these hooks.
WINPLAT_API HDEV WinplatDdiCreateDevice(const DRVENABLEDATA* ded);
WINPLAT_API PFN WinplatDdiGetHook(HDEV hdev, ULONG index);
// The driver's PDEV for this device, when the host called DrvEnablePDEV itself.
WINPLAT_API BOOL WinplatDdiSetPdev(HDEV hdev, DHPDEV dhpdev);
WINPLAT_API DHPDEV WinplatDdiGetPdev(HDEV hdev);
// The GDIINFO the driver's DrvEnablePDEV gave, as GDI keeps it for the device: the engine draws
// the cosmetic styled lines of the device's surfaces in its style steps (a unit of denStyleStep /
// xStyleStep pixels across, denStyleStep / yStyleStep down). Without it a unit is one pixel.
// FALSE for a device that is not live or steps that are not positive.
WINPLAT_API BOOL WinplatDdiSetDeviceInfo(HDEV hdev, const GDIINFO* gdiInfo);
// Plays GDI: DrvEnablePDEV (with HS_DDI_MAX pattern slots) and DrvCompletePDEV, keeping the
// GDIINFO as WinplatDdiSetDeviceInfo does. FALSE when the driver has no such hook or answers no PDEV.
WINPLAT_API BOOL WinplatDdiEnablePdev(HDEV hdev, struct _devicemodeW* pdm, LPWSTR deviceName, HANDLE hPrinter,
                                      GDIINFO* gdiInfo, DEVINFO* devInfo);
// DrvEnableSurface; the device remembers the surface.
WINPLAT_API HSURF WinplatDdiEnableSurface(HDEV hdev);
// DrvDisableSurface and DrvDisablePDEV as far as they were enabled, then frees the device.
WINPLAT_API BOOL WinplatDdiDestroyDevice(HDEV hdev);
// The hooks recorded by EngAssociateSurface for a surface (0 when none or unknown).
WINPLAT_API FLONG WinplatDdiSurfaceHooks(HSURF hsurf);
WINPLAT_API BOOL WinplatDdiIsBandingSurface(HSURF hsurf);

// ---- failure hooks (tests) ----
// Makes the n-th EngCreateBitmap from now fail (1: the next one; 0: off).
WINPLAT_API void WinplatDdiFailBitmapAt(ULONG n);
// Makes every EngCreateBitmap fail while set.
WINPLAT_API void WinplatDdiFailEveryBitmap(BOOL on);
// Makes EngCreateBitmap fail for bitmaps of more than this many bytes (0: off).
WINPLAT_API void WinplatDdiFailBitmapsAbove(ULONGLONG bytes);

// The engine's drawing-call log: one line per Eng* drawing call ("EngBitBlt device 0,0,10,10 ...").
// Copies at most size bytes (NUL-terminated) and answers the log's full length. The log is kept
// from the first call of either function on (clear it before the calls to be seen).
WINPLAT_API ULONG WinplatDdiCallLog(char* buffer, ULONG size);
WINPLAT_API void WinplatDdiClearCallLog(void);
// Pixel positions the engine's drawing calls have stepped through since the process started,
// whether drawn or cut away by a clip: tests bound the cost of a call by it.
WINPLAT_API ULONGLONG WinplatDdiPixelWork(void);

// Live profile and transform handles of the colour-management stand-in.
WINPLAT_API ULONG WinplatColorHandlesLive(void);
