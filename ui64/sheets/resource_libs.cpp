// The interface's resource libraries and the loaders of pictures and icons.
#include "sheets/resource_libs.h"

#include <commctrl.h>

#include "db/pictures.h"
#include "printer/work_paths.h"
#include "store/display_texts.h"

namespace {

// Both libraries come from the model description's names: their resources are read, their code
// never runs.
constexpr DWORD kAsData = LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE;

// An id in no range gives null, which both callers turn into their own null result; a row naming
// anything but the common library falls to the language library.
HMODULE LibraryOf(DriverContext* context, DWORD id) {
  const BitmapRangeRow* row = CfgFindBitmapRange(id);
  if (row == nullptr) return nullptr;
  return row->library == kBitmapCommonLibrary ? ShtLoadCommonBitmapDll(context) : StoLoadResourceDll(context);
}

}  // namespace

HMODULE ShtLoadCommonBitmapDll(DriverContext* context) {
  if (context == nullptr) return nullptr;
  // The context owns this handle and hands the same one to later callers, so a caller that freed
  // it would leave a stale handle here.
  if (context->secondLibrary != nullptr) return context->secondLibrary;
  const WCHAR* path = PrnGetCommonResourceDllPath(context);
  if (path == nullptr || path[0] == 0) return nullptr;
  context->secondLibrary = LoadLibraryExW(path, nullptr, kAsData);
  return context->secondLibrary;
}

HBITMAP ShtLoadBitmapById(DriverContext* context, DWORD id) {
  HMODULE library = LibraryOf(context, id);
  // The range lookup uses the full id, while MAKEINTRESOURCEW keeps only its low 16 bits.
  return library != nullptr ? LoadBitmapW(library, MAKEINTRESOURCEW(id)) : nullptr;
}

const BYTE* ShtFindBitmapResource(DriverContext* context, DWORD id, DWORD* size) {
  // Cleared first, so that each early return below leaves a size of 0.
  if (size != nullptr) *size = 0;
  HMODULE library = LibraryOf(context, id);
  if (library == nullptr) return nullptr;
  HRSRC found = FindResourceW(library, MAKEINTRESOURCEW(id), RT_BITMAP);
  if (found == nullptr) return nullptr;
  // The bytes lie inside the mapped library: nobody frees them, and they stay valid only while
  // that library is loaded.
  HGLOBAL loaded = LoadResource(library, found);
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) return nullptr;
  if (size != nullptr) *size = SizeofResource(library, found);
  return static_cast<const BYTE*>(bytes);
}

HBITMAP ShtLoadCommonBitmapByName(DriverContext* context, const WCHAR* name) {
  if (name == nullptr) return nullptr;
  HMODULE library = ShtLoadCommonBitmapDll(context);
  return library != nullptr ? LoadBitmapW(library, name) : nullptr;
}

void ShtDrawResourceIcon(DriverContext* context, HDC dc, int x, int y, DWORD iconId) {
  if (dc == nullptr) return;
  HMODULE library = StoLoadResourceDll(context);
  if (library == nullptr) return;
  // LoadIconW returns a shared icon, so it must not be destroyed after drawing.
  HICON icon = LoadIconW(library, MAKEINTRESOURCEW(iconId & 0xFFFF));
  if (icon != nullptr) DrawIcon(dc, x, y, icon);
}

void ShtDrawIconToWindow(DriverContext* context, HWND window, DWORD iconId) {
  if (window == nullptr) return;
  HDC dc = GetDC(window);
  if (dc == nullptr) return;
  ShtDrawResourceIcon(context, dc, 0, 0, iconId);
  ReleaseDC(window, dc);
}

DWORD ShtGetCommonControlsVersion() {
  HMODULE library = LoadLibraryW(u"comctl32.dll");
  if (library == nullptr) return 0;
  DWORD version = 0;
  auto get = reinterpret_cast<DLLGETVERSIONPROC>(GetProcAddress(library, "DllGetVersion"));
  if (get != nullptr) {
    DLLVERSIONINFO info{};
    // DllGetVersion reads cbSize to tell which structure it was given, so it is set before the
    // call.
    info.cbSize = sizeof info;
    // Version 5.82 gives 5 * 100 + 82 = 582; a failed HRESULT is negative and leaves 0.
    if (get(&info) >= 0) version = info.dwMajorVersion * 100 + info.dwMinorVersion;
  }
  // Drops only the reference taken above, and only after the last call through `get`, whose code
  // lives in the library.
  FreeLibrary(library);
  return version;
}

void ShtFreeLibraryIfLoaded(HMODULE library) {
  if (library != nullptr) FreeLibrary(library);
}

