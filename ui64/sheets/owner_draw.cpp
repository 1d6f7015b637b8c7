// Owner-drawn faces (minimal version: see the header).
#include "sheets/owner_draw.h"

#include "sheets/kind_dispatch.h"

DWORD UiDrawOwnerButton(DriverContext*, PageRecord*, ControlRecord*, HWND, HDC dc, const RECT* rect, DWORD, BOOL,
                        BOOL) {
  if (dc != nullptr && rect != nullptr) UiFillSolidRect(dc, rect, GetSysColor(COLOR_BTNFACE));
  return 0;
}
