// The stand-in's own controls around GDI32 for host code and tests: printer DCs whose escapes
// reach the host, images of DCs and bitmaps, pixel reads, live-object counts, the drawing-call
// log and the machine's font list. No name here is a platform name.
#pragma once

#ifndef WINPLAT_HOST_SIDE
#error "winplat/gdi_host.h holds the stand-in's own controls for host programs, tests and benchmarks; driver code must not include it"
#endif

#include "winplat/gdi.h"

// A printer DC. ExtEscape on it calls escape(context, ...) with the caller's exact arguments and
// answers what it answers; drawing on it changes nothing the host sees. Freed by DeleteDC.
typedef struct WinplatPrinterDcDesc {
  int (*escape)(void* context, int iEscape, int cjInput, const void* input, int cjOutput, void* output);
  void* context;
  int dpi;  // GetDeviceCaps LOGPIXELSX/Y
  LONG pageWidth, pageHeight;  // pixels: HORZRES/VERTRES and PHYSICALWIDTH/HEIGHT
} WinplatPrinterDcDesc;
WINPLAT_API HDC WinplatCreatePrinterDC(const WinplatPrinterDcDesc* desc);

// Live GDI objects of one OBJ_ kind (OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP, OBJ_PAL,
// OBJ_REGION, OBJ_DC, OBJ_MEMDC), stock objects left out.
WINPLAT_API ULONG WinplatGdiLiveObjects(DWORD objType);

// Saves what a DC's surface shows (a window DC: its window's part) or a bitmap as an image file
// at a host path: PNG when the name ends in ".png", else a 24-bit BMP. Images are written
// top-down as the pixels are seen.
WINPLAT_API BOOL WinplatSaveDCImage(HDC hdc, const char* hostPath);
WINPLAT_API BOOL WinplatSaveBitmapImage(HBITMAP hbm, const char* hostPath);
// Reads an image written by the calls above: its size, and (pixels not null, room for
// width x height values) its pixels as COLORREFs, rows top-down. Without pixels only the file's
// header is read.
WINPLAT_API BOOL WinplatReadImage(const char* hostPath, LONG* width, LONG* height, COLORREF* pixels, ULONG room);
// The colour of a pixel of a DC at device coordinates, whatever its clip; CLR_INVALID outside
// its surface.
WINPLAT_API COLORREF WinplatGetDCPixel(HDC hdc, int x, int y);

// Paints a window and its children into its top-level window's bitmap (frame, WM_ERASEBKGND and
// WM_PAINT, or WM_PRINTCLIENT for a window that paints nothing; children on top, clipped to their
// parents) and saves the window's part as an image file of the window's size. A hidden window
// is refused (FALSE, ERROR_NOT_READY): nothing of it would show.
WINPLAT_API BOOL WinplatSaveWindowImage(HWND hwnd, const char* hostPath);
// The colour of a pixel of a window's client area as last painted; CLR_INVALID outside it.
WINPLAT_API COLORREF WinplatGetWindowPixel(HWND hwnd, int x, int y);

// The drawing-call log: one line per GDI drawing call with its arguments (device coordinates),
// text calls with the selected font ("font=<face>,<height>,<escapement>"). Off until switched on.
WINPLAT_API void WinplatGdiLogCalls(BOOL on);
// Copies at most size bytes (NUL-terminated) and answers the log's full length.
WINPLAT_API ULONG WinplatGdiCallLog(char* buffer, ULONG size);
WINPLAT_API void WinplatGdiClearCallLog(void);

// The machine's font list, which EnumFontFamiliesExW walks (kept under the machine root, in the
// file "fonts.list": one face a line, "<face>\t<character sets, comma-separated>\t<flags>", the
// flags "truetype" and "vertical" (the face also has an "@" face)). Without a list the machine
// has the stand-in font alone.
typedef struct WinplatFontFace {
  const WCHAR* face;
  const BYTE* charsets;
  ULONG charsetCount;
  BOOL trueType;
  BOOL vertical;
} WinplatFontFace;
WINPLAT_API BOOL WinplatSetFontList(const WinplatFontFace* faces, ULONG count);
// Installs a TrueType face as the system installs its own: the host file is linked (else copied)
// into C:\Windows\Fonts under its own name and registered as "<face> (TrueType)" in the machine's
// list of fonts ("DejaVu Sans Bold" is the bold face of "DejaVu Sans"). Text and engine fonts of
// that family then draw with it, and EnumFontFamiliesExW reports it. FALSE when the file is not
// a face FreeType reads or cannot be placed.
WINPLAT_API BOOL WinplatInstallFont(const WCHAR* face, const char* hostFile);
// Whether text of the family draws with a face of its own: -1 when the machine has no such family
// (the engine draws it in the stand-in's dot face), 1 when the face has a glyph for the character,
// 0 when it draws the face's default glyph instead. The dot face codes every character: 1.
WINPLAT_API int WinplatFaceHasCharacter(const WCHAR* family, UINT code);
// The families of the installed TrueType faces, each ended by a NUL, into `buffer` (`size`
// characters, always terminated by one more NUL when it fits); answers the characters needed.
WINPLAT_API ULONG WinplatListFaces(WCHAR* buffer, ULONG size);
