// Sliders, the driver-painted flat slider and the track bar.
#include "sheets/kinds_edits.h"
#include "sheets/kinds_edits-private.h"

using namespace edit_kinds;

namespace {

// The structure starts zeroed, so a failed query gives the range 0 to 0, which ShtPaintFlatSlider
// treats as nothing to paint.
void GetRange(HWND window, LONG* minimum, LONG* maximum) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE;
  GetScrollInfo(window, SB_CTL, &info);
  *minimum = info.nMin;
  *maximum = info.nMax;
}

// The module is asked afresh on each call and nothing is kept. Showing, pressing and scrolling
// must all get the same answer, or the stored value and the thumb would disagree.
bool IsMirrored(DriverContext* context, ControlRecord* control) {
  return SendControlEvent(context, kEventSliderMirrored, control).fields[1] != 0;
}

// FillRect leaves out the right and bottom edges. The brush belongs to the system and must not be
// deleted.
void DrawBar(HDC dc, LONG left, LONG top, LONG right, LONG bottom) {
  RECT bar{left, top, right, bottom};
  FillRect(dc, &bar, GetSysColorBrush(COLOR_BTNTEXT));
}

// An arrow button of the flat slider: a 3-D face with a minus, or a plus.
void DrawArrowButton(DriverContext* context, PageRecord* page, ControlRecord* control, HDC dc, const RECT& r,
                     bool plus, BOOL pressed) {
  ShtDrawOwnerButton(context, page, control, nullptr, dc, &r, 2, pressed, FALSE);
  const LONG cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  // Both strokes are two pixels thick. On a 17 by 17 button at the origin the centre is 8, so the
  // minus covers rows 7 and 8 from x 3 to 13, and the upright of the plus covers columns 7 and 8
  // from y 4 to 12.
  DrawBar(dc, r.left + 3, cy - 1, r.right - 3, cy + 1);
  if (plus) DrawBar(dc, cx - 1, r.top + 4, cx + 1, r.bottom - 4);
}

}  // namespace

// --- Sliders -----------------------------------------------------------------------------------
LONG_PTR ShtInitSlider(DriverContext* context, PageRecord*, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr || ShtGetControlSettingItem(context, control) == nullptr) return 0;
  const NumericView record = NumericOf(control);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE;
  info.nMin = record.present ? record.minimum : 0;
  // Without a numeric record the slider runs from 0 to 200.
  info.nMax = record.present ? record.maximum : 200;
  SetScrollInfo(control->window, SB_CTL, &info, FALSE);
  EnableScrollBar(control->window, SB_CTL, ESB_ENABLE_BOTH);
  if (control->kind == kKindFlatSlider) {
    // The driver paints this slider itself: the visual style would paint over it. Without the
    // theme library there is no style to remove.
    if (HMODULE theme = LoadLibraryW(u"uxtheme.dll")) {
      using SetThemeProc = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);
      // The function is looked up at run time; if the library does not export it, the slider just
      // keeps its style. The library is freed only after the call.
      if (auto set = reinterpret_cast<SetThemeProc>(GetProcAddress(theme, "SetWindowTheme")))
        set(control->window, u" ", u" ");
      FreeLibrary(theme);
    }
  }
  return 1;
}

DWORD ShtShowSliderValue(DriverContext* context, PageRecord*, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr || ShtGetControlSettingItem(context, control) == nullptr) return 0;
  SendMessageW(control->window, SBM_SETPOS, WPARAM(LONG(ShtGetControlSettingValue(context, control))), TRUE);
  if (IsGrey(control)) EnableWindow(control->window, FALSE);
  return 1;
}

// Sets the scroll bar's position first and paints afterwards, because ShtPaintFlatSlider reads the
// position back from the window.
DWORD ShtShowFlatSliderValue(DriverContext* context, PageRecord* page, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr || ShtGetControlSettingItem(context, control) == nullptr) return 0;
  LONG position = LONG(ShtGetControlSettingValue(context, control));
  const bool mirrored = IsMirrored(context, control);
  if (mirrored) {
    LONG minimum = 0, maximum = 0;
    GetRange(control->window, &minimum, &maximum);
    // A mirrored slider counts from its right end: in a range of 0 to 200 a value of 30 is put at
    // position 170. The clamp keeps a stored value outside the range on the track.
    position = Clamp(maximum - position, minimum, maximum);
  }
  SendMessageW(control->window, SBM_SETPOS, WPARAM(position), TRUE);
  if (IsGrey(control)) EnableWindow(control->window, FALSE);
  ShtPaintFlatSlider(context, page, control, mirrored ? TRUE : FALSE);
  return 1;
}

namespace {

// A press on a flat slider's arrow: the pressed button over that arrow, in a popup of its own.
HWND ShowPressedArrow(DriverContext* context, PageRecord* page, ControlRecord* control, LPARAM point) {
  RECT client{};
  GetClientRect(control->window, &client);
  const LONG arrow = GetSystemMetrics(SM_CXHSCROLL);
  const LONG x = SHORT(LOWORD(point));
  // With a client width of 200 and arrows 17 wide, x from 0 to 16 is the left arrow and x from 183
  // on the right one. A press between them gives no popup.
  const bool left = x < arrow, right = x >= client.right - arrow;
  if (!left && !right) return nullptr;
  POINT origin{left ? 0 : client.right - arrow, 0};
  ClientToScreen(control->window, &origin);
  HWND popup = CreateWindowExW(WS_EX_TOOLWINDOW, u"STATIC", u"", WS_POPUP, origin.x, origin.y,
                               arrow, client.bottom, ShtPageWindow(page), nullptr, nullptr, nullptr);
  if (popup == nullptr) return nullptr;
  // The popup is shown without being activated, so the focus stays where it was. It has to be
  // visible before the button is drawn, since drawing into a hidden window leaves nothing on the
  // screen.
  ShowWindow(popup, SW_SHOWNOACTIVATE);
  const bool mirrored = IsMirrored(context, control);
  // Normally the right arrow raises the value; on a mirrored slider the left one does.
  // ShtPaintFlatSlider places its plus by the same rule, so the pressed face matches the one
  // beneath it.
  const bool plus = left == mirrored;  // the arrow that increases the value
  if (HDC dc = GetDC(popup)) {
    DrawArrowButton(context, page, control, dc, RECT{0, 0, arrow, client.bottom}, plus, TRUE);
    ReleaseDC(popup, dc);
  }
  return popup;
}

}  // namespace

// The parameters change meaning with the message: lParam is the scroll bar's window for the colour
// and scroll messages but the mouse point for a press, where wParam is the address of a window
// handle or 0.
DWORD ShtOnSliderMessage(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM wParam,
                        LPARAM lParam) {
  if (control == nullptr || control->window == nullptr) return 0;
  if (message == WM_CTLCOLORSCROLLBAR) {
    if (control->kind != kKindFlatSlider || reinterpret_cast<HWND>(lParam) != control->window ||
        ScrollBlock(control) == nullptr)
      return 0;
    // The hollow brush leaves the background unfilled, so the system does not paint over the track
    // picture. It is a stock object and needs no freeing.
    if (HWND window = ShtPageWindow(page))
      SetWindowLongPtrW(window, DWLP_MSGRESULT, reinterpret_cast<LONG_PTR>(GetStockObject(NULL_BRUSH)));
    return 1;
  }
  if (message == WM_LBUTTONDOWN) {
    if (control->kind != kKindFlatSlider) return 0;
    HWND popup = ShowPressedArrow(context, page, control, lParam);
    // The caller that passes a slot takes over the popup and has to destroy it; the slot is set to
    // null when no arrow was hit. Without a slot nobody could remove the popup, so it is destroyed
    // at once.
    if (auto* slot = reinterpret_cast<HWND*>(wParam))
      *slot = popup;
    else if (popup != nullptr)
      DestroyWindow(popup);
    return popup != nullptr ? 1 : 0;
  }
  if (message != WM_HSCROLL || reinterpret_cast<HWND>(lParam) != control->window || IsGrey(control)) return 0;
  if (ShtGetControlSettingItem(context, control) == nullptr) return 0;
  const ControlScrollBlock* block = ScrollBlock(control);
  // Without a scroll block an arrow moves the slider by 1 and a click on the track by 10.
  const LONG lineStep = block != nullptr ? block->lineStep : 1, pageStep = block != nullptr ? block->pageStep : 10;
  LONG minimum = 0, maximum = 0;
  GetRange(control->window, &minimum, &maximum);
  LONG position = LONG(SendMessageW(control->window, SBM_GETPOS, 0, 0));
  switch (LOWORD(wParam)) {
    case SB_LINELEFT: position -= lineStep; break;
    case SB_LINERIGHT: position += lineStep; break;
    case SB_PAGELEFT: position -= pageStep; break;
    case SB_PAGERIGHT: position += pageStep; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: position = SHORT(HIWORD(wParam)); break;
    // SB_LEFT and SB_RIGHT move by a single step here, not to the ends of the range.
    case SB_LEFT: position -= 1; break;
    case SB_RIGHT: position += 1; break;
    default: break;
  }
  position = Clamp(position, minimum, maximum);
  SendMessageW(control->window, SBM_SETPOS, WPARAM(position), TRUE);
  // This undoes the mirroring of ShtShowFlatSliderValue: position 170 in a range of 0 to 200 is
  // stored as 30.
  const LONG value = IsMirrored(context, control) ? maximum - position : position;
  // Each scroll message stores and commits the value, dragging included, whereas a spinner leaves
  // the commit to its buddy. The page is refreshed afterwards so that controls depending on the
  // value follow.
  ShtStoreAndCommitControlValue(context, page, control, ULONG_PTR(LONG_PTR(value)));
  ShtRefreshPage(context, page, 0);
  return 1;
}

LONG ShtGetFlatSliderThumbLeft(LONG clientWidth, LONG arrowWidth, LONG position, LONG minimum, LONG maximum) {
  const LONG track = clientWidth - 2 * arrowWidth;
  // An empty range puts the thumb against the left arrow and avoids a division by zero.
  if (maximum <= minimum) return arrowWidth;
  // The thumb is as wide as an arrow, so it travels the track less one arrow width. With a client
  // width of 234 and arrows of 17, the travel is 183: position 50 of 0 to 100 gives 17 + 91 = 108,
  // and the maximum gives 200, flush with the right arrow. The product is taken in 64 bits so that
  // a wide range cannot overflow it.
  return arrowWidth + LONG((long long)(track - arrowWidth) * (position - minimum) / (maximum - minimum));
}

void ShtPaintFlatSlider(DriverContext* context, PageRecord* page, ControlRecord* control, BOOL mirrored) {
  if (control == nullptr || control->window == nullptr) return;
  LONG minimum = 0, maximum = 0;
  GetRange(control->window, &minimum, &maximum);
  if (maximum <= minimum) return;
  // From here on each path must reach ShtReleasePaintDC; the early returns come before the context
  // is held.
  HDC dc = ShtGetPaintDC(context, control->window);
  if (dc == nullptr) return;
  RECT client{};
  GetClientRect(control->window, &client);
  const LONG arrow = GetSystemMetrics(SM_CXHSCROLL);
  const LONG position = Clamp(LONG(SendMessageW(control->window, SBM_GETPOS, 0, 0)), minimum, maximum);
  // Without a scroll block, or on a palette display, the track picture is left out, but the arrows
  // and the thumb are still drawn.
  if (const ControlScrollBlock* block = ScrollBlock(control); block != nullptr && !ShtIsPaletteDisplay()) {
    RECT track{arrow, 0, client.right - arrow, client.bottom};
    ShtPaintBitmap(context, nullptr, dc, &track, 0, 0, ShtPictureById(block->trackPictureId), kPictureOpaque, TRUE);
  }
  DrawArrowButton(context, page, control, dc, RECT{0, 0, arrow, client.bottom}, mirrored != FALSE, FALSE);
  DrawArrowButton(context, page, control, dc, RECT{client.right - arrow, 0, client.right, client.bottom},
                  mirrored == FALSE, FALSE);
  // The thumb is drawn last because it lies on top of the track picture.
  const LONG thumb = ShtGetFlatSliderThumbLeft(client.right, arrow, position, minimum, maximum);
  const RECT face{thumb, 0, thumb + arrow, client.bottom};
  ShtDrawOwnerButton(context, page, control, nullptr, dc, &face, 2, FALSE, GetFocus() == control->window);
  ShtReleasePaintDC(context, control->window, dc);
}

// --- Track bar ---------------------------------------------------------------------------------

LONG_PTR ShtInitTrackBar(DriverContext* context, PageRecord* page, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr || ShtGetControlSettingItem(context, control) == nullptr) return 0;
  const NumericView record = NumericOf(control);
  const WORD minimum = record.present ? WORD(record.minimum) : 0;
  const WORD maximum = record.present ? WORD(record.maximum) : 200;
  // The range goes in one parameter, minimum in the low word and maximum in the high word, so both
  // ends are cut to 16 bits. No redraw is asked for, as setting the position next does that.
  SendMessageW(control->window, TBM_SETRANGE, FALSE, MAKELONG(minimum, maximum));
  ShtShowTrackBarValue(context, page, control);
  return 1;
}

DWORD ShtShowTrackBarValue(DriverContext* context, PageRecord*, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr) return 0;
  SendMessageW(control->window, TBM_SETPOS, TRUE, LPARAM(LONG(ShtGetControlSettingValue(context, control))));
  return 1;
}

DWORD ShtOnTrackBarScroll(DriverContext* context, PageRecord*, ControlRecord* control, UINT message, WPARAM,
                         LPARAM lParam) {
  if (control == nullptr || control->window == nullptr || message != WM_HSCROLL) return 0;
  if (reinterpret_cast<HWND>(lParam) != control->window) return 0;
  ContextSettingItem* item = ShtGetControlSettingItem(context, control);
  if (item == nullptr) return 0;
  // The position is read from the bar itself, so the scroll code does not matter. The value is
  // only written here, with no commit and no page refresh.
  CfgWriteOptionValue(context, item, ULONG_PTR(LONG_PTR(LONG(SendMessageW(control->window, TBM_GETPOS, 0, 0)))));
  return 1;
}
