// The interface's two resource libraries: the language library (dialogs, strings, icons and the
// pictures of one language) and the common bitmap library (the pictures every language shares),
// both loaded as data on first use and freed with the context; the loaders of pictures and icons,
// the common-controls version and the completion of resource strings.
#pragma once

#include <windows.h>

#include "db/db.h"

// The common bitmap library of the context, loaded as data on the first call and kept in the
// context until StoFreeResourceDlls. Null when its name is not a bare 8.3-shaped file name or the
// file cannot be loaded; the next call tries again.
HMODULE ShtLoadCommonBitmapDll(DriverContext* context);
// Picture `id` from the library the range table names (loading it when needed), or null. The
// caller deletes the bitmap.
HBITMAP ShtLoadBitmapById(DriverContext* context, DWORD id);
// The raw RT_BITMAP resource of picture `id` (a packed DIB) from the library the range table names,
// and its size in bytes in *size; null (size 0) when the id is in no range or either is missing.
const BYTE* ShtFindBitmapResource(DriverContext* context, DWORD id, DWORD* size);
// A bitmap by name ("#6229" is the id 6229) from the common bitmap library only, or null.
HBITMAP ShtLoadCommonBitmapByName(DriverContext* context, const WCHAR* name);
// Draws icon `iconId` (its low 16 bits) of the language library at (x, y). Nothing without a DC,
// the library or the icon.
void ShtDrawResourceIcon(DriverContext* context, HDC dc, int x, int y, DWORD iconId);
// The same at (0, 0) of the window's DC. A null window does nothing.
void ShtDrawIconToWindow(DriverContext* context, HWND window, DWORD iconId);
// major * 100 + minor of "comctl32.dll" (600 for 6.0), or 0 when it or its DllGetVersion fails.
DWORD ShtGetCommonControlsVersion();
// FreeLibrary when `library` is not null.
void ShtFreeLibraryIfLoaded(HMODULE library);
