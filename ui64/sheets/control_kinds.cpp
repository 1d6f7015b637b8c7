// Hit test of the controls of a page. Later records lie over earlier ones, so the search runs
// from the last record back.
#include "sheets/control_kinds.h"

ControlRecord* ShtFindControlAtPoint(DriverContext* /*context*/, PageRecord* page, POINT screenPoint) {
  if (page == nullptr || page->controls == nullptr) return nullptr;
  for (DWORD i = page->controlCount; i-- > 0;) {
    ControlRecord* control = &page->controls[i];
    if (control->window == nullptr || (control->state & 3) == 1) continue;
    if ((GetWindowLongPtrW(control->window, GWL_STYLE) & WS_VISIBLE) == 0) continue;
    RECT rect{};
    if (!GetWindowRect(control->window, &rect)) continue;
    if (screenPoint.x >= rect.left && screenPoint.x < rect.right && screenPoint.y >= rect.top &&
        screenPoint.y < rect.bottom)
      return control;
  }
  return nullptr;
}
