// The subclass procedure's part for clicks: pictures step their setting or their partner, the
// printer picture selects a tray.
#include "core/build_switches.h"
#include "sheets/subclass_proc-private.h"
#include "core/lock_bits.h"

namespace control_subclass {

// --- Clicks --------------------------------------------------------------------------------------

// The locked paper source while the tray lock is on, else 0.
ULONG_PTR LockedTray(DriverContext* context) {
  if (!CfgIsFeatureKindAvailable(context, kFeatureLocks, 0) || !CfgIsTrayLocked(context)) return 0;
  ContextSettingItem* source = nullptr;
  // Called for the setting item it hands back; the value of the setting itself is not used.
  CfgGetSettingValue(context, kSetDefaultSource, &source);
  // The lock holds a raw value, while tray rows carry option values. The mapping makes the two
  // comparable in ClickPrinterPicture; without an item the raw value is taken as it is.
  return source != nullptr ? CfgMapRawToOptionValue(context, source, CfgGetSettingValue(context, kSetLock001Info))
                           : CfgGetSettingValue(context, kSetLock001Info);
}

LRESULT ClickPrinterPicture(const Target& t, LPARAM lParam) {
  // The SHORT casts keep the sign: a low word of 0xFFFF is -1, not 65535.
  POINT screen{SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam))};
  ClientToScreen(t.window, &screen);
  const Spot spot = FindTraySpot(t, RelativePoint(t, screen));
  if (spot.row == nullptr) return 0;
  // The lock concerns paper sources only: a click on another input tray selects nothing and goes
  // to the previous procedure, while output spots stay selectable.
  if (spot.combo == kSourceCombo && CfgIsTrayLocked(t.context) &&
      CfgIsFeatureKindAvailable(t.context, kFeatureLocks, 0) && spot.row->key != LockedTray(t.context))
    return PassOn(t, WM_LBUTTONUP, 0, lParam);
  ShtSelectComboItemByData(t.context, t.page, spot.combo, LPARAM(spot.row->key));
  PostPaint(t.page);
  // PSM_CHANGED tells the property sheet that this page has unsaved changes, which enables Apply.
  if (HWND pageWindow = ShtPageWindow(t.page))
    SendMessageW(GetParent(pageWindow), PSM_CHANGED, reinterpret_cast<WPARAM>(pageWindow), 0);
  return 0;
}

// The control a click on a picture with a partner acts on, and its page: the control with the
// partner's id, else the next usable radio button of the partner's group after the selected one.
ControlRecord* PartnerTarget(const Target& t, PageRecord** targetPage) {
  const DWORD partner = DWORD(WORD(t.control->partner));
  // A control with the partner's id settles the search: when it is not usable there is no fallback
  // to the group.
  if (const ControlRecord* byId = CfgFindControlById(t.context, nullptr, partner))
    return Usable(byId) ? const_cast<ControlRecord*>(byId) : nullptr;
  for (ULONG_PTR p = 0; t.context->pages != nullptr && p < t.context->pages->count; ++p) {
    PageRecord& page = t.context->pages->rows[p];
    ControlRecord* selected = nullptr;
    for (WORD i = 0; i < page.controlCount && selected == nullptr; ++i) {
      ControlRecord& c = page.controls[i];
      // The value of a radio group is the id of its selected button.
      if (c.nameNumber == partner && ULONG_PTR(c.controlId) == ShtGetControlSettingValue(t.context, &c)) selected = &c;
    }
    ControlRecord* found = nullptr;
    if (selected != nullptr)
      for (ControlRecord* c = selected + 1; c < page.controls + page.controlCount && found == nullptr; ++c)
        if (c->nameNumber == partner && Usable(c)) found = c;
    // Wraps round to the start of the page. In a group 10, 11, 12 with 12 selected, this finds 10;
    // with nothing selected it takes the first usable button.
    for (WORD i = 0; i < page.controlCount && found == nullptr; ++i) {
      ControlRecord& c = page.controls[i];
      if (c.nameNumber == partner && &c != selected && Usable(&c)) found = &c;
    }
    if (found != nullptr) {
      *targetPage = &page;
      return found;
    }
  }
  return nullptr;
}

LRESULT ButtonUp(const Target& t, UINT message, WPARAM wParam, LPARAM lParam) {
  // Posted rather than sent, because the loop in PressAndHold sees only what GetMessageW returns;
  // a wParam of 0 ends the hold.
  if (IsRepeatButton(t.control)) PostMessageW(t.window, kMsgRepeatButton, 0, 0);
  const bool underHand = HandShown(t.context);
  ShowHandAgain(t.context);
  if (message != WM_LBUTTONUP) return PassOn(t, message, wParam, lParam);
  if (t.control->kind == kKindCheckList) {
    ShtDispatchControlMessage(t.context, t.page, t.control, message, wParam, lParam);
    return PassOn(t, message, wParam, lParam);
  }
  if (t.control->kind == kKindFlatSlider && (Hidden(t.control) || Greyed(t.control))) return 0;
  const bool picture = t.control->kind == kKindPicture || t.control->kind == kKindValuePicture;
  // Controls other than pictures act on a click only when it came under the hand cursor, which
  // marks a hot area.
  if (!picture && !underHand) return PassOn(t, message, wParam, lParam);
  RECT client{};
  GetClientRect(t.window, &client);
  const LONG x = SHORT(LOWORD(lParam)), y = SHORT(HIWORD(lParam));
  // Dragging off the control before the release cancels the click.
  if (x < 0 || y < 0 || x > client.right || y > client.bottom) return PassOn(t, message, wParam, lParam);
  if (IsPrinterPicture(t.control)) return ClickPrinterPicture(t, lParam);
  ControlRecord* target = t.control;
  PageRecord* targetPage = t.page;
  if (t.control->partner != 0) {
    target = PartnerTarget(t, &targetPage);
    if (target == nullptr) return PassOn(t, message, wParam, lParam);
  }
  // The step belongs to the target's kind, which with a partner can differ from that of the
  // clicked picture. An answer of 0 means nothing was stepped, so focus and painting stay
  // untouched.
  const ControlKind* kind = ShtFindControlKind(target->kind);
  if (kind == nullptr || kind->step == nullptr ||
      kind->step(t.context, targetPage, target, message, wParam, lParam) == 0)
    return PassOn(t, message, wParam, lParam);
  if (target->window != nullptr) SetFocus(target->window);
  PostPaint(t.page);
  return 0;
}

}  // namespace control_subclass
