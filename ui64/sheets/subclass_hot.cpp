// The subclass procedure's part for hot areas: the hand cursor over what a click acts on, and
// the tip anchor.
#include "base/ui_work_area.h"
#include "sheets/subclass_proc-private.h"

namespace control_subclass {

// --- Hot areas -----------------------------------------------------------------------------------

// The input spot under the point while the paper-source combo is usable, else the output spot
// while the output combo is.
Spot FindTraySpot(const Target& t, POINT relative) {
  const BOOL fromRight = t.control->controlId == kPrinterPictureRight;
  Spot spot;
  const ControlRecord* source = CfgFindControlById(t.context, t.page, kSourceCombo);
  if (source != nullptr && source->window != nullptr && !Greyed(source))
    spot.row = ShtFindHotSpotAtPoint(t.context, &spot.rect, relative, BaseGetTrayHotSpotTable(t.context, fromRight));
  if (spot.row != nullptr) {
    spot.combo = kSourceCombo;
    return spot;
  }
  const ControlRecord* output = CfgFindControlById(t.context, t.page, kOutputCombo);
  if (output != nullptr && output->window != nullptr && !Greyed(output))
    spot.row = ShtFindHotSpotAtPoint(t.context, &spot.rect, relative, BaseGetOutputHotSpotTable(t.context, fromRight));
  if (spot.row != nullptr) spot.combo = kOutputCombo;
  return spot;
}

// The point relative to the control's top-left corner (the right-edge picture: top-right).
POINT RelativePoint(const Target& t, POINT screen) {
  RECT r{};
  GetWindowRect(t.window, &r);
  return POINT{screen.x - (t.control->controlId == kPrinterPictureRight ? r.right : r.left), screen.y - r.top};
}

// A picture with a partner: whether one of its offered values has a layout row holding the point.
bool PictureValueUnder(const Target& t, POINT relative) {
  const auto* node = static_cast<const DescriptionItemNode*>(t.control->modelNode);
  for (const void* entry = MdlNextPickOption(node, nullptr); entry != nullptr; entry = MdlNextPickOption(node, entry)) {
    const DWORD code = MdlGetValueCode(entry);
    if (code == 0 || MdlIsValueDisabled(node, code, t.context) != 0 || MdlIsValueRestricted(node, code, t.context) != 0)
      continue;
    const PreviewLayoutRow* row = CfgFindPreviewLayoutRow(code, nullptr);
    if (row == nullptr) continue;
    if (relative.x >= row->x && relative.x < row->x + row->width && relative.y >= row->y &&
        relative.y < row->y + row->height)
      return true;
  }
  return false;
}

// Whether the partner of a control can be used: the control with the partner's id when there is
// one, else any control whose element number is the partner. The partner may sit on a page the
// user does not look at, whose windows are never visible: only its hidden and grey state count.
bool PartnerUsable(DriverContext* context, const ControlRecord* control) {
  auto usable = [](const ControlRecord* c) { return (c->state & 3) != 1 && (c->state & 0xC) == 0; };
  const DWORD partner = DWORD(WORD(control->partner));
  if (const ControlRecord* byId = CfgFindControlById(context, nullptr, partner)) return usable(byId);
  for (ULONG_PTR p = 0; context->pages != nullptr && p < context->pages->count; ++p) {
    const PageRecord& page = context->pages->rows[p];
    for (WORD i = 0; i < page.controlCount; ++i)
      if (page.controls[i].nameNumber == partner && usable(&page.controls[i])) return true;
  }
  return false;
}

// Whether the point lies over something else: a child of the page that is no bound control, or
// a later visible control of the page (not a tab control).
bool CoveredByOther(const Target& t, POINT screen) {
  HWND pageWindow = ShtPageWindow(t.page);
  RECT own{};
  GetWindowRect(t.window, &own);
  for (HWND child = GetWindow(pageWindow, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (child == t.window || !IsWindowVisible(child)) continue;
    RECT r{};
    GetWindowRect(child, &r);
    // A frame drawn around the control does not cover it.
    if (r.left <= own.left && r.top <= own.top && r.right >= own.right && r.bottom >= own.bottom) continue;
    if (PtInRect(&r, screen) && ShtFindControlByWindow(t.context, t.page, child) == nullptr) return true;
  }
  const ControlRecord* end = t.page->controls + t.page->controlCount;
  for (const ControlRecord* later = t.control + 1; later >= t.page->controls && later < end; ++later) {
    if (later->window == nullptr || later->window == t.window || later->kind == kKindTab) continue;
    if (!IsWindowVisible(later->window)) continue;
    RECT r{};
    GetWindowRect(later->window, &r);
    if (PtInRect(&r, screen)) return true;
  }
  return false;
}

LRESULT HitTest(const Target& t, WPARAM wParam, LPARAM lParam) {
  const POINT screen{SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam))};
  if (CoveredByOther(t, screen)) return PassOn(t, WM_NCHITTEST, wParam, lParam);
  ControlRecord* c = t.control;
  bool hot = false;
  bool spotAnchor = false;
  POINT anchor{};
  RECT own{};
  GetWindowRect(t.window, &own);
  const bool candidate = c->kind == kKindPicture || c->kind == kKindValuePicture || c->kind == kKindIconList ||
                         (c->kind == kKindOwnerDrawList && c->controlId != kUnhotOwnerDrawList);
  if (candidate && !Hidden(c) && !Greyed(c)) {
    const POINT relative = RelativePoint(t, screen);
    if (c->kind == kKindIconList || c->kind == kKindOwnerDrawList) {
      hot = true;
    } else if (IsPrinterPicture(c)) {
      c->tipTextId = 0;
      const Spot spot = FindTraySpot(t, relative);
      if (spot.row != nullptr) {
        hot = true;
        c->tipTextId = spot.row->key;
        spotAnchor = true;
        anchor = c->controlId == kPrinterPictureRight ? POINT{own.right + spot.rect.left, own.top + spot.rect.top}
                                                      : POINT{own.left + spot.rect.right, own.top + spot.rect.top};
      }
    } else if (c->modelNode != nullptr && c->partner != 0 && c->controlId != kPreviewPicture) {
      hot = PictureValueUnder(t, relative);
    }
    if (hot && c->partner != 0 && !PartnerUsable(t.context, c)) hot = false;
  }

  PageEngineState* engine = Engine(t.context);
  if (hot && !HandShown(t.context) && engine->handCursor != nullptr) {
    engine->savedCursor = SetCursor(engine->handCursor);
  } else if (!hot && engine->savedCursor != nullptr) {
    SetCursor(engine->savedCursor);
    engine->savedCursor = nullptr;
  }

  if (!spotAnchor) {
    if (c->kind == kKindIconList) {
      anchor = screen;
      const ControlSizeRow* cell = ShtFindControlItemSize(c->controlId);
      if (cell != nullptr && cell->width > 0 && screen.y - own.top < cell->height) {
        const LONG column = (screen.x - own.left) / cell->width;
        anchor.x = own.left + column * cell->width + cell->width / 2;
      }
    } else {
      anchor = POINT{own.left, own.bottom + 4};
    }
  }
  HWND pageWindow = ShtPageWindow(t.page);
  ScreenToClient(pageWindow, &anchor);
  ShtUpdateControlTip(t.context, c, pageWindow, anchor.x, anchor.y);

  if (c->kind >= 1 && c->kind <= 4) return HTCLIENT;
  if (c->kind == kKindFlatSlider) {
    POINT at = screen;
    ScreenToClient(t.window, &at);
    if (OnSpentArrow(t, at.x)) return HTERROR;
  }
  return PassOn(t, WM_NCHITTEST, wParam, lParam);
}

}  // namespace control_subclass
