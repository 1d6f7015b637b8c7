// The subclass procedure's part for the flat slider's arrows and for painting.
#include "sheets/subclass_proc-private.h"

namespace control_subclass {

// --- Flat slider ---------------------------------------------------------------------------------

// The slider's value as its arrows see it (mirrored when a module asks), and its range.
bool SliderState(const Target& t, LONG* value, LONG* minimum, LONG* maximum) {
  if (ShtGetControlSettingItem(t.context, t.control) == nullptr ||
      ShtGetControlNumericRange(t.control, minimum, maximum) == 0)
    return false;
  *value = LONG(ShtGetControlSettingValue(t.context, t.control));
  // The event goes out with value 0, so a nonzero answer means a module changed it to ask for
  // mirroring.
  if (ControlEvent(t.context, kEventSliderMirrored, t.control, 0) != 0) {
    int low = 0, high = 0;
    // With a range of 0 to 10, a value of 3 is seen as 7, and a value of 10 as 0, which makes the
    // left arrow the spent one. The inner max keeps the clamp bounds in order, as std::clamp
    // requires.
    GetScrollRange(t.window, SB_CTL, &low, &high);
    *value = std::clamp(*maximum - *value, LONG(low), LONG(std::max(low, high)));
  }
  return true;
}

// Whether a point (client x) lies on an arrow that cannot move the value further.
bool OnSpentArrow(const Target& t, LONG x) {
  LONG value = 0, minimum = 0, maximum = 0;
  if (!SliderState(t, &value, &minimum, &maximum)) return false;
  RECT client{};
  GetClientRect(t.window, &client);
  const LONG arrow = GetSystemMetrics(SM_CXHSCROLL);
  // With a client width of 200 and arrows 17 wide, x from 0 to 16 is the left arrow and x from 183
  // on the right one.
  return (x < arrow && value <= minimum) || (x >= client.right - arrow && value >= maximum);
}

LRESULT PressFlatSlider(const Target& t, UINT message, WPARAM wParam, LPARAM lParam) {
  if (Hidden(t.control) || Greyed(t.control)) return 0;
  const LONG x = SHORT(LOWORD(lParam)), y = SHORT(HIWORD(lParam));
  RECT client{};
  GetClientRect(t.window, &client);
  LONG value = 0, minimum = 0, maximum = 0;
  if (!SliderState(t, &value, &minimum, &maximum) || x < 0 || y < 0 || x >= client.right || y >= client.bottom)
    return PassOn(t, message, wParam, lParam);
  // The press is swallowed, so the previous procedure never starts scrolling on an arrow that has
  // nowhere to go.
  if (OnSpentArrow(t, x)) return 0;
  ShtRemoveHoverTip(t.context, t.page);
  HWND overlay = nullptr;
  // The kind's handler receives the address of `overlay` in wParam and may store a window there.
  // That window stays up while the previous procedure handles the press and is destroyed right
  // after it.
  if (const ControlKind* kind = ShtFindControlKind(t.control->kind); kind != nullptr && kind->message != nullptr)
    kind->message(t.context, t.page, t.control, WM_LBUTTONDOWN, reinterpret_cast<WPARAM>(&overlay), lParam);
  const LRESULT result = PassOn(t, message, wParam, lParam);
  if (overlay != nullptr) DestroyWindow(overlay);
  return result;
}

// --- Painting ------------------------------------------------------------------------------------

LRESULT Paint(const Target& t) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(t.window, &paint);
  if (dc == nullptr) return 0;
  // Siblings above the control keep their pixels; one that covers it wholly is a frame around it.
  RECT own{};
  GetWindowRect(t.window, &own);
  for (HWND above = GetWindow(t.window, GW_HWNDPREV); above != nullptr; above = GetWindow(above, GW_HWNDPREV)) {
    if (!IsWindowVisible(above)) continue;
    RECT r{};
    GetWindowRect(above, &r);
    // Without this test a surrounding frame would be cut out of the clip region and the control
    // would paint nothing.
    if (r.left <= own.left && r.top <= own.top && r.right >= own.right && r.bottom >= own.bottom) continue;
    // Window rectangles are in screen coordinates, but the clip call needs the client coordinates
    // of this window.
    MapWindowPoints(nullptr, t.window, reinterpret_cast<POINT*>(&r), 2);
    ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
  }
  ShtSetPaintDC(t.context, dc);
  if (t.control->kind == kKindPicture) {
    ShtPaintIllustration(t.context, t.page, t.control, nullptr, nullptr);
  } else {
    // The flat slider is painted without the shared paint DC; only the illustration branch runs
    // with it set.
    ShtSetPaintDC(t.context, nullptr);
    // This is the same event SliderState sends, so the drawn arrows agree with the ones a press is
    // tested against.
    const bool mirrored = ControlEvent(t.context, kEventSliderMirrored, t.control, 0) != 0;
    ShtPaintFlatSlider(t.context, t.page, t.control, mirrored ? TRUE : FALSE);
  }
  // Cleared before EndPaint, which releases the DC, so that the context does not keep a dead
  // handle.
  ShtSetPaintDC(t.context, nullptr);
  EndPaint(t.window, &paint);
  return 0;
}

LRESULT EraseBackground(const Target& t, WPARAM wParam) {
  ContextWorkArea* work = CfgGetWorkArea(t.context);
  // Grey is tested first, so a greyed owner-draw list gets the button face instead of white.
  HGDIOBJ brush = Greyed(t.control) ? work->uiBrushes[kUiBrushButtonFace]
                  : t.control->kind == kKindOwnerDrawList ? GetStockObject(WHITE_BRUSH)
                                                          : work->uiBrushes[kUiBrushWhite];
  RECT client{};
  GetClientRect(t.window, &client);
  if (brush != nullptr) FillRect(reinterpret_cast<HDC>(wParam), &client, static_cast<HBRUSH>(brush));
  // TRUE marks the background as erased even when there was no brush to fill with.
  return TRUE;
}

}  // namespace control_subclass
