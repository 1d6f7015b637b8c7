// The hover tip of the property pages: armed by the subclass procedure when the pointer comes to
// rest over a control, shown by the page's timer 1 a second later, removed by the page's own
// messages and by every commit.
#include <algorithm>

#include "base/ui_work_area.h"
#include "core/driver_context.h"
#include "core/module_undo.h"
#include "sheets/control_access.h"
#include "sheets/control_subclass.h"
#include "sheets/dialog_services.h"
#include "sheets/kind_dispatch.h"
#include "sheets/kinds_lists.h"
#include "store/display_texts.h"

namespace {

// Keeps at most one tip per work area, with its window, owner and timer in HoverTipState.
// ShtSetHoverTip drops the old tip, chooses and measures the text, creates a hidden popup and
// starts the page's timer. When that fires, ShtShowPendingHoverTip shows the popup if pointer and
// focus still fit, and ShtPaintHoverTip draws it, as it does for later WM_PAINT messages. A
// request without a control is ignored while a timer runs, so ShtRemoveHoverTip stops the timer
// before asking.
constexpr UINT_PTR kTipTimer = 1;
constexpr UINT kTipDelayMs = 1000;
constexpr WORD kKindCombo = 43, kKindDropList = 45, kKindOwnerDrawCombo = 48, kKindIconList = 50;
constexpr WORD kPrinterPicture = 2067, kPrinterPictureRight = 3203;
constexpr DWORD kPresetComment = 2;
constexpr DWORD kTipChars = 1025;
constexpr COLORREF kTipBackground = 0xD8FFFF;
constexpr LONG kEdgeGapX = 16, kEdgeGapY = 12;

bool IsCombo(const ControlRecord* control) {
  return control->kind == kKindCombo || control->kind == kKindOwnerDrawCombo;
}

HoverTipState* TipOf(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr ? &BaseGetWorkArea(work)->hoverTip : nullptr;
}

// Splits at `separator` and measures each line: the widest line and the line height times the
// line count.
SIZE MeasureLines(HDC dc, const WCHAR* text, WCHAR separator) {
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SIZE total{0, 0};
  LONG lines = 0;
  const WCHAR* start = text;
  for (const WCHAR* at = text;; ++at) {
    // With a separator of 0 only the terminator matches, so the whole text is measured as one
    // line.
    if (*at != separator && *at != 0) continue;
    // Text split at LF can leave a CR at the line's end; it is taken off so that it adds no width.
    int length = int(at - start);
    while (length > 0 && (start[length - 1] == u'\r' || start[length - 1] == u'\n')) --length;
    SIZE line{0, 0};
    if (length > 0) GetTextExtentPoint32W(dc, start, length, &line);
    total.cx = std::max(total.cx, line.cx);
    ++lines;
    if (*at == 0) break;
    start = at + 1;
  }
  // Empty lines count as well: "a", LF, "b", LF gives three lines, so a tmHeight of 16 makes 48.
  total.cy = metrics.tmHeight * lines;
  return total;
}

// A preset comment keeps its line breaks as backslash-n pairs; the tip shows them as CR LF.
void ExpandLineBreaks(const WCHAR* from, WCHAR* to, DWORD capacity) {
  DWORD n = 0;
  // Leaves room for a pair and the terminator: with 1025 the last pass can start at n = 1022, fill
  // 1022 and 1023, and end the text at 1024.
  for (; *from != 0 && n + 2 < capacity; ++from) {
    if (from[0] == u'\\' && from[1] == u'n') {
      to[n++] = u'\r';
      to[n++] = u'\n';
      // Steps over the backslash; the loop's own step then passes the n.
      ++from;
    } else {
      to[n++] = *from;
    }
  }
  to[n] = 0;
}

// The preset comment of the icon-list cell under (x, y) (page client coordinates), with the
// anchor moved to the cell's centre. False when the point is on no preset. The preset's settings
// are read inside a snapshot of the settings, which puts everything back afterwards.
bool IconListText(DriverContext* context, ControlRecord* control, HWND pageWindow, LONG* x, LONG* y, WCHAR* text) {
  const ControlSizeRow* cell = ShtFindControlItemSize(control->controlId);
  if (cell == nullptr || cell->width <= 0 || cell->height <= 0 || control->window == nullptr) return false;
  POINT at{*x, *y};
  MapWindowPoints(pageWindow, control->window, &at, 1);
  // The list is treated as a single row of cells, so a point below the first cell's height is on
  // no preset.
  if (at.x < 0 || at.y < 0 || at.y >= cell->height) return false;
  const LONG column = at.x / cell->width;
  // Adds the cells scrolled out on the left. With cells 40 wide, x = 95 is column 2; a top index
  // of 3 makes it entry 5.
  const LONG index = column + LONG(SendMessageW(control->window, LB_GETTOPINDEX, 0, 0));
  if (index >= LONG(SendMessageW(control->window, LB_GETCOUNT, 0, 0))) return false;
  WCHAR comment[kTipChars] = {};
  SettingsSnapshot* snapshot = CfgSaveSettingsSnapshot(context);
  ShtReadPresetListEntry(context, control, index, kPresetComment, comment, kTipChars);
  // Restored before the empty-comment test, so both ways out leave the settings as they were.
  CfgRestoreSettingsSnapshot(context, snapshot);
  if (comment[0] == 0) return false;
  ExpandLineBreaks(comment, text, kTipChars);
  // The centre uses the visible column, not the list index: column 2 of 40-wide cells gives 100,
  // wherever the list is scrolled.
  POINT centre{column * cell->width + cell->width / 2, cell->height / 2};
  MapWindowPoints(control->window, pageWindow, &centre, 1);
  *x = centre.x;
  *y = centre.y;
  return true;
}

// The limits of the usable screen: the whole screen less the taskbar on whichever side it sits.
RECT UsableScreen() {
  RECT limits{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  HWND bar = FindWindowW(u"Shell_TrayWnd", nullptr);
  RECT r{};
  if (bar == nullptr || !GetWindowRect(bar, &r)) return limits;
  // The bar's side is told by which half of the screen it lies in. On 1920 x 1080, a bar from (0,
  // 1040) to (1920, 1080) passes only the last test, and the bottom limit becomes 1040.
  const LONG midX = limits.right / 2, midY = limits.bottom / 2;
  if (r.left > midX) limits.right = r.left;
  else if (r.right < midX) limits.left = r.right;
  if (r.bottom < midY) limits.top = r.bottom;
  else if (r.top > midY) limits.bottom = r.top;
  return limits;
}

// The tip paints itself whenever it is uncovered; the class would paint its title instead.
WNDPROC g_tipClassProc = nullptr;
LRESULT CALLBACK TipWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    auto* context = reinterpret_cast<DriverContext*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    const HoverTipState* tip = TipOf(context);
    // Only the tip recorded in the state is painted here; any other window falls through to the
    // class procedure.
    if (tip != nullptr && tip->window == window) {
      // No BeginPaint is used, so the ValidateRect at the end of this call is what stops WM_PAINT
      // from coming again.
      ShtPaintHoverTip(context);
      return 0;
    }
  }
  if (g_tipClassProc == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return CallWindowProcW(g_tipClassProc, window, message, wParam, lParam);
}

// A timer value of 0 means nothing is pending. The timer belongs to the remembered page, so this
// has to run before pageWindow is replaced.
void KillPending(HoverTipState* tip) {
  if (tip->timer != 0 && tip->pageWindow != nullptr) KillTimer(tip->pageWindow, tip->timer);
  tip->timer = 0;
}

}  // namespace

// Measuring and painting both pass the font height through here, which keeps the window's size in
// step with the drawn text.
LONG ShtScaleTipFontHeight(HDC, LONG height) { return height; }

// Passing -1 as the entry makes a combo use its current selection.
void ShtUpdateControlTip(DriverContext* context, ControlRecord* control, HWND pageWindow, LONG x, LONG y) {
  ShtSetHoverTip(context, control, pageWindow, x, y, -1);
}

void ShtSetHoverTip(DriverContext* context, ControlRecord* control, HWND pageWindow, LONG x, LONG y, LONG entry) {
  HoverTipState* tip = TipOf(context);
  if (tip == nullptr) return;
  // The key tells places within one control apart: y for the two printer pictures, x elsewhere, or
  // the entry number when a combo is given one.
  DWORD key = DWORD(control != nullptr && (control->controlId == kPrinterPicture ||
                                           control->controlId == kPrinterPictureRight)
                        ? y
                        : x);
  if (control != nullptr && IsCombo(control)) {
    if (entry >= 0) key = DWORD(entry);
    else if (control->window != nullptr) entry = LONG(SendMessageW(control->window, CB_GETCURSEL, 0, 0));
  }
  // The same place with a tip already made or pending changes nothing; otherwise each repeated
  // call would restart the delay.
  if (control != nullptr && tip->ownerId == control->controlId && tip->controlWindow == control->window &&
      tip->key == key && (tip->window != nullptr || tip->timer != 0))
    return;
  if (control == nullptr && tip->timer != 0) return;

  KillPending(tip);
  if (tip->window != nullptr) {
    // Visibility has to be read before the window is destroyed; the page gets its paint message
    // only if the tip was on screen.
    const bool showing = IsWindowVisible(tip->window) != FALSE;
    DestroyWindow(tip->window);
    if (showing && tip->pageWindow != nullptr) PostMessageW(tip->pageWindow, WM_PAINT, 0, 0);
  }
  // The state is emptied before the new tip is built, so each early return below leaves no tip
  // recorded.
  tip->window = nullptr;
  tip->ownerId = 0;
  tip->key = 0;
  tip->controlWindow = nullptr;
  if (control == nullptr || pageWindow == nullptr) return;
  const bool iconList = control->kind == kKindIconList;
  // A control qualifies through its own text, a combo through an entry (no selection gives -1 and
  // fails), and an icon list through the preset under the point.
  if (control->tipTextId == 0 && !(IsCombo(control) && entry >= 0) && !iconList) return;

  WCHAR text[kTipChars] = {};
  WCHAR separator = u'\n';
  if (control->tipTextId != 0) {
    StoLoadResourceString(context, control->tipTextId, text, kTipChars, TRUE);
  } else if (IsCombo(control)) {
    if (control->window == nullptr) return;
    const DWORD value = DWORD(SendMessageW(control->window, CB_GETITEMDATA, WPARAM(entry), 0));
    const DWORD tipId = ShtGetListEntryTipId(control, value);
    // An entry without a tip text of its own shows its list text instead.
    if (tipId == 0 || StoLoadResourceString(context, tipId, text, kTipChars, TRUE) == 0 || text[0] == 0) {
      // CB_GETLBTEXT takes no buffer size, so the length is checked first: 1024 characters still
      // fit with the terminator, 1025 give no tip.
      if (SendMessageW(control->window, CB_GETLBTEXTLEN, WPARAM(entry), 0) >= LRESULT(kTipChars)) return;
      SendMessageW(control->window, CB_GETLBTEXT, WPARAM(entry), reinterpret_cast<LPARAM>(text));
    }
    separator = 0;
  } else {
    // Moves x and y to the cell's centre, where the tip will be anchored; the key above was
    // already taken from the pointer's position.
    if (!IconListText(context, control, pageWindow, &x, &y, text)) return;
    separator = u'\r';
  }
  if (text[0] == 0) return;

  HFONT font = reinterpret_cast<HFONT>(SendMessageW(pageWindow, WM_GETFONT, 0, 0));
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  HFONT measureFont = nullptr;
  if (font != nullptr) {
    LOGFONTW logFont{};
    GetObjectW(font, sizeof logFont, &logFont);
    logFont.lfHeight = ShtScaleTipFontHeight(dc, logFont.lfHeight);
    measureFont = CreateFontIndirectW(&logFont);
  }
  HGDIOBJ oldFont = measureFont != nullptr ? SelectObject(dc, measureFont) : nullptr;
  const SIZE size = MeasureLines(dc, text, separator);
  // The font must be out of the DC before it can be deleted.
  if (oldFont != nullptr) SelectObject(dc, oldFont);
  if (measureFont != nullptr) DeleteObject(measureFont);
  DeleteDC(dc);

  const RECT limits = UsableScreen();
  POINT at{x, y};
  ClientToScreen(pageWindow, &at);
  // A tip that would cross the right limit is moved left: with a limit of 1920, x = 1800 and a
  // width of 200 become 1920 - 200 - 16 = 1704. The left limit plus the gap is the floor; the
  // vertical test works alike.
  if (at.x + size.cx + kEdgeGapX > limits.right)
    at.x = std::max(limits.right - size.cx - kEdgeGapX, limits.left + kEdgeGapX);
  if (at.y + size.cy + kEdgeGapY > limits.bottom)
    at.y = std::max(limits.bottom - size.cy - kEdgeGapY, limits.top + kEdgeGapY);

  // Without WS_VISIBLE the popup stays hidden until the timer shows it. The added 8 and 6 make
  // room for the border and the 2-pixel inset on each side used in painting.
  HWND window = CreateWindowExW(0, u"STATIC", text, WS_POPUP | WS_BORDER, at.x, at.y, size.cx + 8, size.cy + 6,
                                pageWindow, nullptr, StoLoadResourceDll(context), nullptr);
  if (window == nullptr) return;
  // The window gets the page's unscaled font; ShtPaintHoverTip reads it back and scales its own
  // copy.
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(context));
  const LONG_PTR classProc = SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TipWindowProc));
  // TipWindowProc is never stored as the class procedure, since it would then call itself without
  // end.
  if (classProc != 0 && reinterpret_cast<WNDPROC>(classProc) != TipWindowProc)
    g_tipClassProc = reinterpret_cast<WNDPROC>(classProc);
  tip->window = window;
  tip->ownerId = control->controlId;
  tip->key = key;
  tip->controlWindow = control->window;
  tip->pageWindow = pageWindow;
  // If the timer cannot be set, 0 is stored and ShtShowPendingHoverTip leaves the window hidden.
  tip->timer = SetTimer(pageWindow, kTipTimer, kTipDelayMs, nullptr) != 0 ? kTipTimer : 0;
}

void ShtRemoveHoverTip(DriverContext* context, PageRecord* page) {
  HWND pageWindow = page != nullptr ? reinterpret_cast<HWND>(page->runtime[kPageRuntimeWindow]) : nullptr;
  // A pending tip goes too: after the click, commit or drag that asks for the removal it would
  // otherwise come up a second later over the control.
  if (HoverTipState* tip = TipOf(context)) KillPending(tip);
  ShtSetHoverTip(context, nullptr, pageWindow, 0, 0, -1);
}

void ShtShowPendingHoverTip(DriverContext* context, PageRecord*, WPARAM timerId) {
  HoverTipState* tip = TipOf(context);
  if (tip == nullptr || timerId != kTipTimer || tip->timer == 0) return;
  // Window timers repeat, so it is stopped at its first tick.
  KillPending(tip);
  if (tip->window == nullptr || tip->controlWindow == nullptr) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  RECT area{};
  GetWindowRect(tip->controlWindow, &area);
  const ControlRecord* control = ShtGetHoverTipControl(context);
  // For combos the area includes the dropped list, so a pointer over an entry still counts as
  // inside.
  if (control != nullptr &&
      (control->kind == kKindCombo || control->kind == kKindDropList || control->kind == kKindOwnerDrawCombo))
    SendMessageW(tip->controlWindow, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&area));
  const bool inside = cursor.x >= area.left && cursor.x <= area.right && cursor.y >= area.top && cursor.y <= area.bottom;
  HWND focusParent = GetParent(GetFocus());
  HWND parent = GetParent(tip->controlWindow);
  // The focus must share the control's parent or sit one level higher. The null test matters
  // because without a focus window, a null parent could equal a missing grandparent.
  const bool sibling = GetFocus() != nullptr && (focusParent == parent || focusParent == GetParent(parent));
  // The tip stays hidden but recorded, so the same place does not arm it again until the key or
  // control changes.
  if (!inside || !sibling) return;
  // Shown without activation, so the focus stays on the control.
  ShowWindow(tip->window, SW_SHOWNOACTIVATE);
  ShtPaintHoverTip(context);
}

void ShtPaintHoverTip(DriverContext* context) {
  HoverTipState* tip = TipOf(context);
  if (tip == nullptr || tip->window == nullptr) return;
  HDC dc = GetDC(tip->window);
  if (dc == nullptr) return;
  WCHAR text[kTipChars] = {};
  // The text was given to the window as its title at creation, so no separate copy has to be kept
  // for painting.
  GetWindowTextW(tip->window, text, kTipChars);
  HFONT font = nullptr;
  if (HFONT base = reinterpret_cast<HFONT>(SendMessageW(tip->window, WM_GETFONT, 0, 0))) {
    LOGFONTW logFont{};
    GetObjectW(base, sizeof logFont, &logFont);
    logFont.lfHeight = ShtScaleTipFontHeight(dc, logFont.lfHeight);
    font = CreateFontIndirectW(&logFont);
  }
  HGDIOBJ oldFont = font != nullptr ? SelectObject(dc, font) : nullptr;
  RECT client{};
  GetClientRect(tip->window, &client);
  HBRUSH brush = CreateSolidBrush(kTipBackground);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  const COLORREF oldColour = SetTextColor(dc, RGB(0, 0, 0));
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  InflateRect(&client, -2, -2);
  DrawTextW(dc, text, -1, &client, DT_NOPREFIX | DT_NOCLIP | DT_EXPANDTABS);
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldColour);
  if (oldFont != nullptr) SelectObject(dc, oldFont);
  if (font != nullptr) DeleteObject(font);
  ReleaseDC(tip->window, dc);
  ValidateRect(tip->window, nullptr);
}

// Finds the control anew from the remembered window; null when no tip is recorded.
ControlRecord* ShtGetHoverTipControl(DriverContext* context) {
  HoverTipState* tip = TipOf(context);
  if (tip == nullptr || tip->controlWindow == nullptr) return nullptr;
  return ShtFindControlByWindow(context, nullptr, tip->controlWindow);
}
