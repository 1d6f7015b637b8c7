// Stand-in Win32 area: GDI bitmap objects. Only what loading a picture from a module's resources
// needs: LoadBitmap makes a bitmap object holding its own copy of the pixels, GetObject describes
// it and DeleteObject frees it. There is no display: a bitmap keeps the colour depth of its
// resource instead of being converted to a screen format.
#pragma once

#include "winplat/errors.h"
#include "winplat/types.h"

#ifndef WINPLAT_HAVE_BITMAP
#define WINPLAT_HAVE_BITMAP
typedef struct tagBITMAP {
  LONG bmType;        // 0
  LONG bmWidth;
  LONG bmHeight;      // always positive
  LONG bmWidthBytes;  // bytes per row, rows padded to an even size
  WORD bmPlanes;      // 1
  WORD bmBitsPixel;
  LPVOID bmBits;      // NULL: the pixels of a loaded bitmap are not exposed
} BITMAP, *PBITMAP, *LPBITMAP;
static_assert(sizeof(BITMAP) == 32);
#endif

#ifndef ERROR_INVALID_DATA
#define ERROR_INVALID_DATA 13L
#endif

// Loads the RT_BITMAP resource `lpBitmapName` (a name or MAKEINTRESOURCE id) of `hInstance`. The
// packed DIB is checked against the resource size before anything is read from it (a header,
// colour table or pixel rows that do not fit give ERROR_INVALID_DATA). NULL with the resource
// error when the module has no such bitmap. The caller frees the result with DeleteObject.
WINPLAT_API HBITMAP WINAPI LoadBitmapW(HINSTANCE hInstance, LPCWSTR lpBitmapName);
WINPLAT_API HBITMAP WINAPI LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName);
// Frees a bitmap made by LoadBitmap; FALSE for a handle that is not a live bitmap.
WINPLAT_API BOOL WINAPI DeleteObject(HGDIOBJ ho);
// Fills a BITMAP for a bitmap handle and returns its size; with a NULL buffer returns the size
// needed. 0 for an unknown handle (ERROR_INVALID_HANDLE) or a buffer smaller than a BITMAP.
WINPLAT_API int WINAPI GetObjectW(HANDLE h, int c, LPVOID pv);
WINPLAT_API int WINAPI GetObjectA(HANDLE h, int c, LPVOID pv);
