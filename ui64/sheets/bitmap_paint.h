// The bitmap painter of the property pages: one picture into a DC with its key colour transparent
// over the background, the theme's tab pane or the layers below, colour-adjusted when asked, and
// composed off screen into one copy; the paint-DC pair every control paints through; and the
// checked reader of BMP files (image stamps the user picks).
#pragma once

#include <windows.h>

#include "db/db.h"

// Picture flags: the callers' placement and combination, merged with a layout row's flags.
enum ShtPictureFlag : DWORD {
  kPictureLayer = 0x1,          // transparent pixels show what is already drawn
  kPictureAdjustedBase = 0x2,   // drawn at its own size at the origin, palette adjusted; fixes the base size
  kPictureOpaque = 0x4,         // copied, no transparency
  kPictureCentreX = 0x10,       // x is the picture's horizontal centre
  kPictureRightX = 0x20,        // x is its right edge
  kPictureCentreY = 0x40,       // y is its vertical centre
  kPictureBottomY = 0x80,       // y is its bottom edge
  kPictureBaseAnd = 0x1000,     // (layered step) the base picture is combined with AND
  kPictureAnd = 0x2000,         // combined with SRCAND
  kPictureMergePaint = 0x4000,  // combined with MERGEPAINT
};

// What a painter draws: the overlay slot's bitmap, a picture id of the resource libraries, a BMP
// file, or a bitmap named in the common bitmap library.
enum ShtPictureKind : DWORD { kPictureOverlay = 0, kPictureResource = 1, kPictureFile = 2, kPictureLibraryName = 3 };
struct ShtPicture {
  ShtPictureKind kind;
  DWORD id;          // kPictureResource
  const WCHAR* name; // kPictureFile, kPictureLibraryName
};
// Id 0 is the overlay slot.
ShtPicture ShtPictureById(DWORD id);
// A name whose second character is ':' is a file path ("C:\x.bmp"); any other a library name.
ShtPicture ShtPictureByName(const WCHAR* name);

// The windows a picture is painted for, needed only for the themed background: the page, the
// control, and whether the page is open as a modal sub-dialog (which shows no tab pane).
struct ShtPictureHost {
  HWND page;
  HWND control;
  BOOL modalSubDialog;
};

// The DC a control paints into: the work area's paint DC while one is set, else the window's DC
// clipped to its client rectangle (null window: null). ShtReleasePaintDC releases the latter only.
HDC ShtGetPaintDC(DriverContext* context, HWND window);
void ShtReleasePaintDC(DriverContext* context, HWND window, HDC dc);
// Sets (or, with null, clears) the work area's paint DC.
void ShtSetPaintDC(DriverContext* context, HDC dc);

// Paints `picture` into `dc` within `rect` at (x, y) by `flags`; the picture is deleted after
// painting. Nothing without a DC or a loadable picture. `host` may be null (no theme).
void ShtPaintBitmap(DriverContext* context, const ShtPictureHost* host, HDC dc, const RECT* rect, int x, int y,
                   const ShtPicture& picture, DWORD flags, BOOL noTheme);
// Paints picture `pictureId` at its own size with its key colour transparent over what is drawn
// and, with kPictureAdjustedBase, its palette adjusted; it becomes the composition's base. Flags 0
// draw nothing.
void ShtPaintAdjustedTransparentBitmap(DriverContext* context, HDC dc, const RECT* rect, int x, int y,
                                      DWORD pictureId, DWORD flags);

// Arms the composition: later paints go into an off-screen buffer made on first use.
void ShtBeginPictureComposition(DriverContext* context);
// Copies the composition to `rect` (or the window's client rectangle), stretched from the base
// picture's size when one was painted, and frees the buffer. Nothing when not armed or when both
// targets are null.
void ShtEndPictureComposition(DriverContext* context, HWND window, const RECT* rect);

// The six colour adjustments of preview pictures (lightness, contrast, saturation, red, green and
// blue balance), each 0-100 with 50 neutral; outside a painting all are 50.
void ShtSetPreviewAdjustment(DriverContext* context, const LONG values[6]);
void ShtResetPreviewAdjustment(DriverContext* context);
// A colour through the adjustment; with `grey`, as its lightness only.
COLORREF ShtAdjustPreviewColour(DriverContext* context, COLORREF colour, BOOL grey);
// What transparent pixels show when no theme is drawn: the button face until set.
COLORREF ShtGetPictureBackground(DriverContext* context);
void ShtSetPictureBackground(DriverContext* context, COLORREF colour);
// Hands a bitmap to the overlay slot (picture 0), deleting one left there.
void ShtSetOverlayBitmap(DriverContext* context, HBITMAP bitmap);

// True when the display is a palette display (decided once per process).
BOOL ShtIsPaletteDisplay();
// On a palette display: index >= 0 sets that entry of the process-wide 256-entry palette (null
// answer); index -1 makes a palette of it, selects it into `dc` as foreground palette, realizes it
// and answers the palette it replaced. Otherwise, or without a DC, nothing and null.
HPALETTE ShtSetPreviewPaletteEntry(HDC dc, int index, COLORREF colour);

// A BMP file (uncompressed, bottom-up, 1-32 bits, at most 16,384 pixels each way) as a bitmap of
// the display, or null. Width and height are 0 until the information header was read, and then
// hold its values even when no bitmap results.
HBITMAP ShtLoadDibFile(const WCHAR* path, LONG* width, LONG* height);
// Reads `count` bytes from the file's position into the movable block; 1 when all were read, 0 on
// a short read, a failed read or a block smaller than `count`.
DWORD ShtReadFileIntoMemory(HANDLE file, HGLOBAL block, DWORD count);
