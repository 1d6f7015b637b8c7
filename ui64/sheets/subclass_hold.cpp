// The subclass procedure's part for press-and-hold: the repeat loop of the repeat buttons.
#include "sheets/subclass_proc-private.h"

namespace control_subclass {

// --- Press and hold ------------------------------------------------------------------------------

// The hold in progress: the button, and whether something other than the release ended it.
struct Hold {
  HWND window;
  bool ended;
};
Hold* g_hold = nullptr;

// Sent messages that end a hold: the button goes away or loses the focus or the capture. The
// loop may be waiting, so a message wakes it.
void EndHoldOn(HWND window, UINT message) {
  if (g_hold == nullptr || g_hold->window != window || g_hold->ended) return;
  if (message != WM_DESTROY && message != WM_KILLFOCUS && message != WM_CAPTURECHANGED) return;
  g_hold->ended = true;
  if (HWND parent = GetParent(window)) PostMessageW(parent, WM_NULL, 0, 0);
}

// Repeats the button's step while it is held: the first repetition with the fourth tick of its
// timer, then one a tick while the pointer stays on the button. The loop waits for messages and
// ends with the release, and also when the thread is asked to quit, the button goes away, or it
// loses the focus or (for a mouse press) the capture, so that it can always end. Only the button's
// own timer counts as a tick.
LRESULT PressAndHold(const Target& t, WPARAM start) {
  if (start == 0) return 0;
  ShtApplyRepeatStep(t.context, t.page, t.control);
  PostPaint(t.page);
  SetTimer(t.window, kRepeatTimer, kRepeatPeriodMs, nullptr);
  const bool keyboard = start == WM_KEYDOWN;
  Hold hold{t.window, false};
  Hold* outer = g_hold;
  g_hold = &hold;
  int delay = kRepeatDelayTicks;
  bool inside = true;
  MSG msg{};
  while (!hold.ended) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(int(msg.wParam));  // the outer loop must see it too
      break;
    }
    if (got == -1) break;
    if (msg.hwnd == t.window && msg.message == kMsgRepeatButton) {
      if (msg.wParam == 0) break;
      continue;  // a second start while held (key repeat) changes nothing
    }
    if (!hold.ended && msg.message == WM_MOUSEMOVE && !keyboard) {
      POINT at{SHORT(LOWORD(msg.lParam)), SHORT(HIWORD(msg.lParam))};
      if (msg.hwnd != nullptr && msg.hwnd != t.window) MapWindowPoints(msg.hwnd, t.window, &at, 1);
      inside = ChildWindowFromPoint(t.window, at) == t.window;
    } else if (!hold.ended && msg.message == WM_TIMER && msg.hwnd == t.window && msg.wParam == kRepeatTimer) {
      if (delay > 0) {
        --delay;
      } else if (inside) {
        ShtApplyRepeatStep(t.context, t.page, t.control);
        PostPaint(t.page);
      }
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  g_hold = outer;
  if (IsWindow(t.window)) KillTimer(t.window, kRepeatTimer);
  ShowHandAgain(t.context);
  return 0;
}

}  // namespace control_subclass
