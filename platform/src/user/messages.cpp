// Message delivery: sending, the per-thread queue, WM_PAINT and WM_TIMER synthesis on virtual
// time, idle points with their exhaustion steps, focus, activation, capture and key state, and the
// log of what was delivered.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "core.h"
#include "gdi/gdi_window.h"
#include "user/paint.h"
#include "user/user_internal.h"
#include "winplat/host.h"
#include "winplat/sync.h"
#include "winplat/time.h"
#include "winplat/user_host.h"

namespace wp::user {

namespace {

// Deeper nesting than any real dialog needs; a runaway recursion stops here instead of on the
// stack guard page.
constexpr int kMaxSendDepth = 200;
// Exhaustion moves the clock to the next timer at most this often in a row, so that a periodic
// timer cannot keep a wait for a user alive for ever.
constexpr int kMaxTimerAdvances = 1000;
// A window that keeps answering WM_PAINT without validating is validated after this many rounds.
constexpr int kMaxPaintRepeats = 1000;
// The log keeps the newest entries; a long run does not grow it without bound.
constexpr size_t kMaxLogEntries = 20000;

// `due` is an absolute time on the virtual clock, in milliseconds. With a null proc the WM_TIMER
// goes to the window; with a null hwnd the timer belongs to the thread, under an id made by
// SetTimer.
struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT elapse;
  uint64_t due;
  TIMERPROC proc;
};

// The lock is needed because other threads append to `posted` through the registry. Quitting is a
// flag and not an entry, so it can wait until posted messages and input have been taken.
struct Queue {
  std::mutex lock;
  std::deque<MSG> posted;
  bool quitPosted = false;
  int quitCode = 0;
};

// Finds the queue of another thread by its id, for posting. The pointers are borrowed from each
// thread's ThreadData, which enters its queue when built and removes it when destroyed.
struct Registry {
  std::mutex lock;
  std::map<DWORD, Queue*> queues;
};
Registry& Reg() {
  // Kept for the life of the process, so that a ThreadData destroyed late at exit can still remove
  // its entry.
  static auto* r = new Registry();
  return *r;
}

struct ThreadData {
  ThreadState state;
  Queue queue;
  std::vector<Timer> timers;
  DWORD tid = 0;
  // Clock steps made by ExhaustStep since the last progress. An idle hook that gives input and the
  // cancelling of a dialog set it back to 0.
  int timerAdvances = 0;
  // Window of the last WM_PAINT handed out, with the count of repeats in a row; a message of
  // another kind in between ends the row.
  HWND lastPaint = nullptr;
  int paintRepeats = 0;
  std::vector<HWND> cancelled;  // modal dialogs already sent IDCANCEL by exhaustion
  ThreadData() {
    tid = GetCurrentThreadId();
    std::lock_guard<std::mutex> g(Reg().lock);
    Reg().queues[tid] = &queue;
  }
  ~ThreadData() {
    std::lock_guard<std::mutex> g(Reg().lock);
    Reg().queues.erase(tid);
  }
};
// The first call on a thread builds its data and registers its queue; until then messages posted
// to that thread fail.
ThreadData& TD() {
  thread_local ThreadData d;
  return d;
}

// The lock guards the log, the hooks and the timer id counter. It is not recursive, so no hook or
// window procedure may be called while it is held.
struct Globals {
  std::mutex lock;
  std::deque<WINPLAT_USER_LOG_ENTRY> log;
  WINPLAT_IDLE_HOOK hook = nullptr;  // the host's or test's own
  void* hookContext = nullptr;
  WINPLAT_IDLE_HOOK scriptHook = nullptr;  // the scripted user's
  void* scriptContext = nullptr;
  BYTE keys[256] = {};
  POINT cursor{};
  // Incremented before use, so the first timer without a window gets 0x7FFF0001.
  UINT_PTR nextTimerId = 0x7FFF0000;
};
Globals& G() {
  static auto* g = new Globals();
  return *g;
}

// A minimum and maximum of 0 mean no filter, as in GetMessageW and PeekMessageW.
bool InRange(UINT msg, UINT min, UINT max) { return (min == 0 && max == 0) || (msg >= min && msg <= max); }

bool MatchesWindow(HWND target, HWND filter) {
  if (!filter) return true;
  // A filter of -1 accepts only messages without a window, such as those from PostThreadMessageW.
  if (filter == reinterpret_cast<HWND>(static_cast<intptr_t>(-1))) return target == nullptr;
  return target == filter || IsChild(filter, target);
}

// Sent and dispatched messages both come through here, so both are logged and count towards the
// nesting limit. The entry is logged before the call, which puts an outer message ahead of those
// its handler sends. A refused message answers 0 and is logged only as a note.
LRESULT CallProc(Window& w, UINT msg, WPARAM wp, LPARAM lp, const char* how) {
  ThreadState& t = TD().state;
  if (t.sendDepth >= kMaxSendDepth) {
    char note[96];
    std::snprintf(note, sizeof note, "message 0x%04x refused: nesting deeper than %d", msg, kMaxSendDepth);
    LogText(note);
    SetLastError(ERROR_STACK_OVERFLOW);
    return 0;
  }
  Log(how, w.handle, msg, wp, lp);
  ++t.sendDepth;
  WNDPROC p = w.proc;
  LRESULT r = p ? p(w.handle, msg, wp, lp) : DefWindowProcW(w.handle, msg, wp, lp);
  // The count belongs to the thread and not to the window, so it is still there if the handler
  // destroyed the window.
  --t.sendDepth;
  return r;
}

}  // namespace

ThreadState& Thread() { return TD().state; }
BYTE* KeyStates() { return G().keys; }
POINT& CursorPos() { return G().cursor; }

void EnsureVirtualClock() { wp::FreezeClock(); }
// Cut to 32 bits, so it wraps after about 49.7 days of virtual time; the timers compare the full
// 64-bit clock instead.
DWORD Now() { return static_cast<DWORD>(wp::TickMs()); }

void Log(const char* kind, HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  WINPLAT_USER_LOG_ENTRY e{};
  // A kind other than these three strings is logged as a dispatch.
  e.kind = std::strcmp(kind, "create") == 0    ? WINPLAT_LOG_CREATE
           : std::strcmp(kind, "destroy") == 0 ? WINPLAT_LOG_DESTROY
           : std::strcmp(kind, "send") == 0    ? WINPLAT_LOG_SEND
                                               : WINPLAT_LOG_DISPATCH;
  e.hwnd = h;
  e.message = msg;
  e.wParam = wp;
  e.lParam = lp;
  // The class name is fetched before the lock is taken; if the window is not found, the name stays
  // empty.
  if (WindowPtr w = GetQuiet(h)) CopyOut(ClassName(*w), e.className, static_cast<int>(std::size(e.className)));
  std::lock_guard<std::mutex> g(G().lock);
  if (G().log.size() >= kMaxLogEntries) G().log.pop_front();
  G().log.push_back(e);
}

void LogText(const std::string& line) {
  WINPLAT_USER_LOG_ENTRY e{};
  e.kind = WINPLAT_LOG_NOTE;
  // Text longer than the note field is cut off, still with its closing NUL.
  std::snprintf(e.note, sizeof e.note, "%s", line.c_str());
  std::lock_guard<std::mutex> g(G().lock);
  if (G().log.size() >= kMaxLogEntries) G().log.pop_front();
  G().log.push_back(e);
}

// Runs the window procedure at once, on the caller's stack. A window of another thread is refused
// with 0, because nothing here hands a call over to that thread and waits for it.
LRESULT Send(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  WindowPtr w = Get(h);
  if (!w) return 0;
  if (w->thread != std::this_thread::get_id()) {
    char note[96];
    std::snprintf(note, sizeof note, "message 0x%04x to a window of another thread refused", msg);
    LogText(note);
    SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
    return 0;
  }
  return CallProc(*w, msg, wp, lp, "send");
}

// The parent's handler has run by the time this returns and may have destroyed the control, so
// callers check the window before using it again.
void NotifyParent(const Window& w, WORD code) {
  HWND parent = w.parent;
  if (!parent) return;
  Send(parent, WM_COMMAND, MAKEWPARAM(w.id, code), reinterpret_cast<LPARAM>(w.handle));
}

// Fills the header in place, so a caller can pass the NMHDR at the start of a larger structure and
// read back what the parent wrote there. Without a parent the answer is 0.
LRESULT NotifyParentHdr(const Window& w, NMHDR* hdr, UINT code) {
  hdr->hwndFrom = w.handle;
  hdr->idFrom = w.id;
  hdr->code = code;
  if (!w.parent) return 0;
  return Send(w.parent, WM_NOTIFY, w.id, reinterpret_cast<LPARAM>(hdr));
}

// Uses the current paint DC, so it belongs between BeginPaint and EndPaint. If the parent answers
// 0 or there is none, edit and list boxes get the window colour and other controls the button
// face.
HBRUSH CtlColor(const Window& w, UINT msg) {
  HDC dc = PaintDC();
  if (w.parent) {
    LRESULT r = Send(w.parent, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(w.handle));
    if (r) return reinterpret_cast<HBRUSH>(r);
  }
  return GetSysColorBrush(msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX ? COLOR_WINDOW : COLOR_BTNFACE);
}


void InvalidateWhole(Window& w, bool erase) {
  RECT c = ClientRectOf(w);
  if (IsRectEmpty(&c)) return;
  if (w.hasUpdate) {
    UnionRect(&w.update, &w.update, &c);
  } else {
    w.update = c;
    w.hasUpdate = true;
  }
  // The flag is only ever raised here: a later call without erase must not cancel an erase asked
  // for earlier.
  if (erase) w.eraseNeeded = true;
}

// Removes the handle from the calling thread's focus, activation, capture, timers and both queues,
// so none of these can reach a dead window. It looks only at this thread's data and sends no
// messages.
void DropWindowState(HWND h) {
  ThreadData& d = TD();
  ThreadState& t = d.state;
  if (t.focus == h) t.focus = nullptr;
  if (t.active == h) t.active = nullptr;
  if (t.capture == h) t.capture = nullptr;
  d.timers.erase(std::remove_if(d.timers.begin(), d.timers.end(), [&](const Timer& x) { return x.hwnd == h; }),
                 d.timers.end());
  t.input.erase(std::remove_if(t.input.begin(), t.input.end(), [&](const MSG& m) { return m.hwnd == h; }),
                t.input.end());
  std::lock_guard<std::mutex> g(d.queue.lock);
  auto& p = d.queue.posted;
  p.erase(std::remove_if(p.begin(), p.end(), [&](const MSG& m) { return m.hwnd == h; }), p.end());
}

namespace {

void ApplyKeyState(const MSG& m) {
  BYTE* k = G().keys;
  // Bit 7 says the key is held and bit 0 flips at each press: from 0x00 a press gives 0x81 and the
  // release 0x01, then the next press gives 0x80 and its release 0x00.
  auto down = [&](int vk) { k[vk] = static_cast<BYTE>(0x80 | ((k[vk] & 1) ^ 1)); };
  switch (m.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: down(VK_LBUTTON); break;
    case WM_LBUTTONUP: k[VK_LBUTTON] &= 1; break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: down(VK_RBUTTON); break;
    case WM_RBUTTONUP: k[VK_RBUTTON] &= 1; break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: down(static_cast<int>(m.wParam & 0xFF)); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: k[m.wParam & 0xFF] &= 1; break;
    default: break;
  }
}

// The first visible window under `screen` among the siblings that follow `window` in its
// parent's z-order, else the parent.
HWND SiblingBelowAt(HWND window, HWND parent, POINT screen) {
  WindowPtr p = GetQuiet(parent);
  if (!p) return parent;
  bool below = false;
  for (HWND c : p->children) {
    if (c == window) {
      below = true;
      continue;
    }
    if (!below) continue;
    WindowPtr w = GetQuiet(c);
    if (!w || !(w->style & WS_VISIBLE)) continue;
    RECT r = ScreenRectOf(*w);
    if (!PtInRect(&r, screen)) continue;
    // The sibling may be disabled or let the mouse through as well; RouteMouse tests it on its
    // next round.
    return c;
  }
  return parent;
}

// The window a mouse message at a screen point goes to: the capture window, else the deepest
// visible window there that is enabled and does not let the mouse through (WM_NCHITTEST answers
// HTTRANSPARENT). Input to a window that a modal dialog disabled is lost. *hit is the hit-test
// code, 0 when the capture window takes the message unasked.
HWND RouteMouse(POINT screen, UINT msg, LRESULT* hit) {
  *hit = 0;
  // The capture window takes the mouse even when the point lies outside it, and *hit stays 0, so
  // it is not asked to set the cursor.
  if (HWND c = TD().state.capture) return c;
  HWND h = WindowFromPoint(screen);
  while (h) {
    WindowPtr w = GetQuiet(h);
    if (!w) return nullptr;
    if (w->style & WS_DISABLED) {
      // A disabled child passes the point on to its parent. A disabled top-level window loses it,
      // with a beep for a press but not for a move or a release.
      if (!w->parent) {
        if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN) MessageBeep(0);
        return nullptr;
      }
      h = w->parent;
      continue;
    }
    *hit = Send(h, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    if (*hit == HTTRANSPARENT && w->parent) {
      // A window that lets the mouse through (a group box over its members) hands the point to
      // the visible sibling below it there, else to its parent.
      h = SiblingBelowAt(h, w->parent, screen);
      continue;
    }
    // Answering WM_NCHITTEST runs the window's own code, which may have destroyed it.
    return IsWindow(h) ? h : nullptr;
  }
  return nullptr;
}

// Marks a resolved mouse message whose window must be asked for its cursor when it is taken.
constexpr DWORD kAskCursor = 0x10000;

// Takes the oldest message that passes the filter and leaves those it skips in their order. Unlike
// with input, a message that does not match does not block the ones behind it.
bool TakePosted(MSG* out, HWND filter, UINT min, UINT max, bool remove) {
  Queue& q = TD().queue;
  std::lock_guard<std::mutex> g(q.lock);
  for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
    if (!MatchesWindow(it->hwnd, filter) || !InRange(it->message, min, max)) continue;
    *out = *it;
    if (remove) q.posted.erase(it);
    return true;
  }
  return false;
}

// The hardware's input is addressed when it is taken, as the system does: a mouse message goes to
// the capture window or the window under the point, a key to the focus window. Input is strictly
// ordered: only the oldest entry is looked at.
bool TakeInput(MSG* out, HWND filter, UINT min, UINT max, bool remove) {
  auto& in = TD().state.input;
  while (!in.empty()) {
    MSG m = in.front();
    bool mouse = m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST;
    // An entry that already has a window, such as a character from TranslateMessage or a release
    // from ExhaustStep, keeps it and is not routed again.
    if (!m.hwnd) {
      LRESULT hit = 0;
      m.hwnd = mouse ? RouteMouse(m.pt, m.message, &hit) : (TD().state.focus ? TD().state.focus : TD().state.active);
      if (mouse && hit) m.lPrivate = kAskCursor | static_cast<WORD>(hit);
      if (!m.hwnd) {
        in.pop_front();  // nobody takes it, as input over nothing or without a focus
        // Even lost input changes the key state; otherwise a button released over nothing would
        // seem held for ever.
        ApplyKeyState(m);
        continue;
      }
      if (mouse) {
        POINT c = m.pt;
        ScreenToClient(m.hwnd, &c);
        m.lParam = MAKELPARAM(c.x, c.y);
        WindowPtr tw = GetQuiet(m.hwnd);
        // Without CS_DBLCLKS the window class gets the second press as an ordinary one.
        if (m.message == WM_LBUTTONDBLCLK && tw && !(tw->cls->style & CS_DBLCLKS)) m.message = WM_LBUTTONDOWN;
        if (m.message == WM_RBUTTONDBLCLK && tw && !(tw->cls->style & CS_DBLCLKS)) m.message = WM_RBUTTONDOWN;
      }
      // Stores the resolved window and client coordinates, so a message that is peeked at and
      // taken later is routed only once.
      in.front() = m;
    }
    // Input that fails the filter stays at the front and holds back everything behind it, which
    // keeps keys and clicks in order.
    if (!MatchesWindow(m.hwnd, filter) || !InRange(m.message, min, max)) return false;
    if (remove) {
      in.pop_front();
      // The state changes only when the message is taken, so GetKeyState agrees with the message
      // being handled and not with input still waiting.
      ApplyKeyState(m);
      if (mouse) {
        G().cursor = m.pt;
        // The window under the mouse sets the cursor before it gets the message.
        if (m.lPrivate & kAskCursor)
          Send(m.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(m.hwnd), MAKELPARAM(m.lPrivate & 0xFFFF, m.message));
        m.lPrivate = 0;
        // The cursor handler may destroy the window; its message is then dropped and the next
        // input tried. The same goes for activation below.
        if (!IsWindow(m.hwnd)) continue;
        bool press = m.message == WM_LBUTTONDOWN || m.message == WM_RBUTTONDOWN || m.message == WM_LBUTTONDBLCLK;
        HWND root = GetAncestor(m.hwnd, GA_ROOT);
        // A press activates the top-level window before the message is delivered, so the handler
        // already finds it active.
        if (press && root && root != TD().state.active && IsWindowEnabled(root)) SetActiveWindow(root);
        if (!IsWindow(m.hwnd)) continue;
      }
    }
    // Removes the cursor marker so that callers do not see it. The low word survives, because
    // TranslateMessage reads a scripted key's character from it.
    m.lPrivate &= 0xFFFF;
    *out = m;
    return true;
  }
  return false;
}

// Takes no filter: WM_QUIT gets through whatever message range or window the caller asked for.
bool TakeQuit(MSG* out, bool remove) {
  Queue& q = TD().queue;
  std::lock_guard<std::mutex> g(q.lock);
  if (!q.quitPosted) return false;
  *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, Now(), CursorPos(), 0};
  if (remove) q.quitPosted = false;
  return true;
}

// WM_PAINT is made from the window's hasUpdate flag and has nothing to remove. It comes again
// until BeginPaint or ValidateRect clears the flag.
bool TakePaint(MSG* out, HWND filter, UINT min, UINT max) {
  if (!InRange(WM_PAINT, min, max)) return false;
  auto me = std::this_thread::get_id();
  for (const WindowPtr& w : AllWindows()) {
    if (w->thread != me || !w->hasUpdate || !MatchesWindow(w->handle, filter) || !IsVisibleChain(*w)) continue;
    ThreadData& d = TD();
    if (d.lastPaint == w->handle) {
      // The first message starts the count at 0, so with the limit of 1000 a window gets 1001 in a
      // row; the next attempt validates it and looks for another window.
      if (++d.paintRepeats > kMaxPaintRepeats) {
        LogText("a window kept its update region through repeated WM_PAINT; validated");
        w->hasUpdate = false;
        d.paintRepeats = 0;
        continue;
      }
    } else {
      d.lastPaint = w->handle;
      d.paintRepeats = 0;
    }
    *out = MSG{w->handle, WM_PAINT, 0, 0, Now(), CursorPos(), 0};
    return true;
  }
  return false;
}

bool TakeTimer(MSG* out, HWND filter, UINT min, UINT max, bool remove) {
  if (!InRange(WM_TIMER, min, max)) return false;
  auto& timers = TD().timers;
  uint64_t now = wp::TickMs();
  Timer* best = nullptr;
  for (Timer& t : timers)
    if (t.due <= now && MatchesWindow(t.hwnd, filter) && (!best || t.due < best->due)) best = &t;
  if (!best) return false;
  *out = MSG{best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), Now(), CursorPos(), 0};
  // Counts from now and not from the old due time, so missed periods are not made up: a 100 ms
  // timer due at 100 but taken at 350 fires once and is next due at 450.
  if (remove) best->due = now + best->elapse;
  return true;
}

bool Take(MSG* out, HWND filter, UINT min, UINT max, bool remove) {
  // The order of the calls is the priority: posted messages, input, quit, painting, timers. A
  // later source is asked only when the earlier ones have nothing that matches, so WM_PAINT and
  // WM_TIMER wait until the queues are drained.
  if (TakePosted(out, filter, min, max, remove) || TakeInput(out, filter, min, max, remove) ||
      TakeQuit(out, remove) || TakePaint(out, filter, min, max) || TakeTimer(out, filter, min, max, remove)) {
    if (out->message != WM_PAINT) TD().lastPaint = nullptr;
    return true;
  }
  return false;
}

bool RunIdleHook() {
  // The scripted user is asked first, then the host's own hook: both queue their input into the
  // same hardware queue, so a test may mix script lines with calls of its own.
  WINPLAT_IDLE_HOOK hooks[2];
  void* contexts[2];
  {
    // The hooks are copied under the lock and called after it is released, since a hook may send
    // messages that write to the log or may replace the hooks, and both take this lock.
    std::lock_guard<std::mutex> g(G().lock);
    hooks[0] = G().scriptHook, contexts[0] = G().scriptContext;
    hooks[1] = G().hook, contexts[1] = G().hookContext;
  }
  ThreadState& t = TD().state;
  for (int i = 0; i < 2; ++i) {
    if (!hooks[i]) continue;
    ++t.idleDepth;
    BOOL more = hooks[i](contexts[i]);
    --t.idleDepth;
    // True means new input may be waiting: the second hook is not asked, and the timers get their
    // full allowance again.
    if (more) {
      TD().timerAdvances = 0;
      return true;
    }
  }
  return false;
}

}  // namespace

// Takes one step per call and leaves it to the caller to look for messages again before the next.
// The order runs from mildest to final: a program gets its timers before its dialogs are
// cancelled, and its dialogs close before the loop ends.
bool ExhaustStep() {
  ThreadData& d = TD();
  ThreadState& t = d.state;
  // 1. The clock moves to the next timer.
  if (!d.timers.empty() && d.timerAdvances < kMaxTimerAdvances) {
    uint64_t next = UINT64_MAX;
    for (const Timer& x : d.timers) next = std::min(next, x.due);
    uint64_t now = wp::TickMs();
    // With the clock at 320 and the next timer due at 500 it moves by 180. A timer already due,
    // perhaps one the caller's filter keeps out, moves nothing but still uses up one step, so the
    // loop cannot stall on it.
    if (next > now) WinplatAdvanceClock(next - now);
    ++d.timerAdvances;
    return true;
  }
  // 2. Held buttons come up, capture goes.
  static constexpr struct {
    int vk;
    UINT up;
  } kButtons[] = {{VK_LBUTTON, WM_LBUTTONUP}, {VK_RBUTTON, WM_RBUTTONUP}, {VK_MBUTTON, WM_MBUTTONUP}};
  for (const auto& b : kButtons) {
    if (!(G().keys[b.vk] & 0x80)) continue;
    // The state is cleared now and not when the message is taken; if a filter holds the message
    // back, the next call still moves on to another button.
    G().keys[b.vk] = 0;
    HWND target = t.capture ? t.capture : WindowFromPoint(G().cursor);
    LogText("no more input: a held mouse button is released");
    if (target) {
      POINT pt = G().cursor;
      ScreenToClient(target, &pt);
      t.input.push_back(MSG{target, b.up, 0, MAKELPARAM(pt.x, pt.y), Now(), G().cursor, 0});
    }
    return true;
  }
  // Reached once the three buttons are up: a window that did not let go of the capture on the
  // button-up loses it here.
  if (t.capture) {
    LogText("no more input: capture is released");
    ReleaseCapture();
    return true;
  }
  // 3. Open modal dialogs are cancelled from the innermost out.
  while (!t.modals.empty()) {
    HWND dlg = t.modals.back();
    WindowPtr w = GetQuiet(dlg);
    // Dialogs that have closed or are already ending are dropped without counting as a step.
    if (!w || w->dlgEnded) {
      t.modals.pop_back();
      continue;
    }
    // A dialog gets IDCANCEL once. If it is still open when the steps come round again, EndDialog
    // closes it without asking.
    if (std::find(d.cancelled.begin(), d.cancelled.end(), dlg) == d.cancelled.end()) {
      d.cancelled.push_back(dlg);
      LogText("no more input: the innermost modal dialog is cancelled (IDCANCEL)");
      PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    } else {
      LogText("no more input: a modal dialog ignored IDCANCEL and is ended");
      EndDialog(dlg, IDCANCEL);
    }
    // Closing a dialog may let the code behind it go on, so its timers may drive the clock again.
    d.timerAdvances = 0;
    return true;
  }
  // 4. The thread's message loop ends.
  LogText("no more input: WM_QUIT");
  // The flag can be set again after it was taken, so nested loops that each come back here are
  // ended one by one.
  PostQuitMessage(0);
  return true;
}

// Does not wait or run the idle hooks. WM_QUIT counts as a message here, so the caller has to look
// for it.
bool TakeQueuedMessage(MSG* msg) {
  EnsureVirtualClock();
  if (!Take(msg, nullptr, 0, 0, true)) return false;
  // GetMessageTime and GetMessagePos read this copy.
  TD().state.current = *msg;
  return true;
}

// Does not block the thread: when nothing matches, it asks the idle hooks and then takes
// exhaustion steps until a message appears. Answers false for WM_QUIT, with *msg filled in.
bool WaitForMessage(MSG* msg, HWND filter, UINT min, UINT max) {
  EnsureVirtualClock();
  // Counts over the whole wait. After 1000 claims of input without a matching message the hooks
  // are no longer asked and ExhaustStep takes over.
  int idleWithoutInput = 0;
  for (;;) {
    if (Take(msg, filter, min, max, true)) {
      TD().state.current = *msg;
      return msg->message != WM_QUIT;
    }
    // An idle point. A hook that claims input but gives none is asked again only so often.
    if (idleWithoutInput < 1000 && RunIdleHook()) {
      ++idleWithoutInput;
      continue;
    }
    ExhaustStep();
  }
}

// Handles hardware input only; posted messages, painting, timers and WM_QUIT stay pending for the
// real message loop.
void PumpInput() {
  ThreadState& t = TD().state;
  MSG m;
  while (TakeInput(&m, nullptr, 0, 0, true)) {
    HWND root = m.hwnd ? GetAncestor(m.hwnd, GA_ROOT) : nullptr;
    WindowPtr rw = GetQuiet(root);
    // A dialog gets the first look, so that Tab, Enter and the like move about in it; what it uses
    // must not be dispatched a second time.
    if (rw && rw->isDialog && IsDialogMessageW(root, &m)) continue;
    TranslateMessage(&m);
    DispatchMessageW(&m);
    (void)t;
  }
}

}  // namespace wp::user

using namespace wp::user;

WINPLAT_API LRESULT WINAPI SendMessageW(HWND h, UINT msg, WPARAM wp, LPARAM lp) { return Send(h, msg, wp, lp); }

namespace {
// Appends to the queue of a thread (any thread may post); false when the thread has no queue.
bool PostTo(DWORD tid, HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // Held until the message is appended, because a thread that ends removes its queue under this
  // same lock; otherwise the pointer could outlive the queue. The registry lock is taken before
  // the queue lock.
  std::lock_guard<std::mutex> g(Reg().lock);
  auto it = Reg().queues.find(tid);
  if (it == Reg().queues.end()) return false;
  std::lock_guard<std::mutex> q(it->second->lock);
  it->second->posted.push_back(MSG{h, msg, wp, lp, Now(), CursorPos(), 0});
  return true;
}
}  // namespace

WINPLAT_API BOOL WINAPI PostThreadMessageW(DWORD tid, UINT msg, WPARAM wp, LPARAM lp) {
  // This thread's queue may not exist yet; building it here makes a post to oneself succeed.
  // Another thread must have built its own.
  if (tid == GetCurrentThreadId()) TD();  // the caller's own queue exists from its first use
  if (!PostTo(tid, nullptr, msg, wp, lp)) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  return TRUE;
}

WINPLAT_API BOOL WINAPI PostMessageW(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // A post without a window becomes a message to the calling thread itself.
  if (!h) return PostThreadMessageW(GetCurrentThreadId(), msg, wp, lp);
  WindowPtr w = Get(h);
  if (!w) return FALSE;
  // Posting crosses threads: the message waits in the queue of the window's thread.
  if (!PostTo(w->threadId, h, msg, wp, lp)) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  return TRUE;
}

WINPLAT_API void WINAPI PostQuitMessage(int code) {
  Queue& q = TD().queue;
  std::lock_guard<std::mutex> g(q.lock);
  // Only sets the flag, so messages already queued are still delivered first; a second call before
  // it is taken replaces the exit code.
  q.quitPosted = true;
  q.quitCode = code;
}

// Does not run the idle hooks or the exhaustion steps. Time passes by 1 ms for each call that
// finds nothing, so a 10 ms timer falls due after ten empty calls.
WINPLAT_API BOOL WINAPI PeekMessageW(LPMSG msg, HWND h, UINT min, UINT max, UINT remove) {
  EnsureVirtualClock();
  MSG m;
  if (Take(&m, h, min, max, (remove & PM_REMOVE) != 0)) {
    if (msg) *msg = m;
    TD().state.current = m;
    return TRUE;
  }
  // A polling loop still sees its timers fall due.
  WinplatAdvanceClock(1);
  return FALSE;
}

WINPLAT_API BOOL WINAPI GetMessageW(LPMSG msg, HWND h, UINT min, UINT max) {
  MSG m;
  bool more = WaitForMessage(&m, h, min, max);
  if (msg) *msg = m;
  return more ? TRUE : FALSE;
}

WINPLAT_API BOOL WINAPI WaitMessage(void) {
  MSG m;
  for (;;) {
    // Only looks: the message stays where it is for the GetMessageW or PeekMessageW that follows.
    if (Take(&m, nullptr, 0, 0, false)) return TRUE;
    if (!RunIdleHook()) ExhaustStep();
  }
}

WINPLAT_API LONG WINAPI GetMessageTime(void) { return static_cast<LONG>(TD().state.current.time); }

WINPLAT_API DWORD WINAPI GetMessagePos(void) {
  const POINT& p = TD().state.current.pt;
  return static_cast<DWORD>(MAKELONG(static_cast<SHORT>(p.x), static_cast<SHORT>(p.y)));
}

// Sends between threads are refused, so no window procedure ever runs on behalf of another thread.
WINPLAT_API BOOL WINAPI InSendMessage(void) { return FALSE; }

namespace {
constexpr UINT kKeyF1 = 0x004D;  // the system's own notice of the help key

WCHAR CharOfKey(UINT vk, bool shift) {
  // The key codes of letters are their capitals' character codes: 'A' is 65, and 65 + 32 = 97 is
  // 'a'. Caps Lock is not looked at, and Shift has no effect on digits.
  if (vk >= 'A' && vk <= 'Z') return static_cast<WCHAR>(shift ? vk : vk + 32);
  if (vk >= '0' && vk <= '9') return static_cast<WCHAR>(vk);
  switch (vk) {
    case VK_SPACE: return u' ';
    case VK_RETURN: return u'\r';
    case VK_BACK: return 8;
    case VK_TAB: return u'\t';
    case VK_ESCAPE: return 27;
    default: return 0;
  }
}
}  // namespace

WINPLAT_API BOOL WINAPI TranslateMessage(const MSG* m) {
  if (!m || (m->message != WM_KEYDOWN && m->message != WM_SYSKEYDOWN)) return FALSE;
  if (m->message == WM_KEYDOWN && m->wParam == VK_F1) {
    // F1 asks for help: the default procedure turns this into WM_HELP.
    Thread().input.push_front(MSG{m->hwnd, kKeyF1, 0, 0, m->time, m->pt, 0});
    return TRUE;
  }
  // Scripted typing carries the exact character in the message's private word.
  WCHAR ch = m->lPrivate ? static_cast<WCHAR>(m->lPrivate)
                         : CharOfKey(static_cast<UINT>(m->wParam), (KeyStates()[VK_SHIFT] & 0x80) != 0);
  // With Ctrl held a letter gives its control character (Ctrl+V is 0x16) and nothing else does.
  if (!m->lPrivate && (KeyStates()[VK_CONTROL] & 0x80))
    ch = (m->wParam >= 'A' && m->wParam <= 'Z') ? static_cast<WCHAR>(m->wParam - 'A' + 1) : 0;
  // Keys without a character, such as the arrows, queue nothing and are only dispatched as key
  // messages.
  if (!ch) return FALSE;
  // Carries the key's own window, so the character goes there even if the focus moves before it is
  // taken.
  MSG c{m->hwnd, m->message == WM_KEYDOWN ? static_cast<UINT>(WM_CHAR) : static_cast<UINT>(WM_SYSCHAR), ch,
        m->lParam, m->time, m->pt, 0};
  // The character comes next, before other queued input.
  Thread().input.push_front(c);
  return TRUE;
}

WINPLAT_API LRESULT WINAPI DispatchMessageW(const MSG* m) {
  if (!m) return 0;
  // Comes before the window test, because a timer without a window has only its callback to go to.
  // The callback bypasses the window procedure and the log.
  if (m->message == WM_TIMER && m->lParam) {
    reinterpret_cast<TIMERPROC>(m->lParam)(m->hwnd, WM_TIMER, m->wParam, Now());
    return 0;
  }
  if (!m->hwnd) return 0;
  WindowPtr w = Get(m->hwnd);
  if (!w) return 0;
  if (w->thread != std::this_thread::get_id()) {
    SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
    return 0;
  }
  return CallProc(*w, m->message, m->wParam, m->lParam, "dispatch");
}

// Calls the procedure directly, without a log entry or a nesting count, so a message passed down a
// chain of subclassed procedures is logged once.
WINPLAT_API LRESULT WINAPI CallWindowProcW(WNDPROC proc, HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (!proc) return 0;
  return proc(h, msg, wp, lp);
}

// ---- Painting ----

WINPLAT_API BOOL WINAPI InvalidateRect(HWND h, const RECT* r, BOOL erase) {
  if (!h) {
    // A null handle marks the calling thread's top-level windows only; their children are left as
    // they are.
    for (const WindowPtr& w : AllWindows())
      if (!w->parent && w->thread == std::this_thread::get_id()) InvalidateWhole(*w, erase);
    return TRUE;
  }
  WindowPtr w = Get(h);
  if (!w) return FALSE;
  if (!r) {
    InvalidateWhole(*w, erase);
    return TRUE;
  }
  RECT c = ClientRectOf(*w), part;
  // A rectangle wholly outside the client area adds nothing, not even the erase flag, and still
  // counts as success.
  if (!IntersectRect(&part, r, &c)) return TRUE;
  if (w->hasUpdate)
    UnionRect(&w->update, &w->update, &part);
  else
    w->update = part, w->hasUpdate = true;
  if (erase) w->eraseNeeded = true;
  return TRUE;
}

WINPLAT_API BOOL WINAPI ValidateRect(HWND h, const RECT* r) {
  WindowPtr w = Get(h);
  if (!w) return FALSE;
  if (!w->hasUpdate) return TRUE;
  RECT& u = w->update;
  // The update region is kept as its bounding rectangle: a validated band that spans it shrinks it.
  if (!r || (r->left <= u.left && r->right >= u.right && r->top <= u.top && r->bottom >= u.bottom)) {
    w->hasUpdate = false;
    w->eraseNeeded = false;
    u = RECT{};
  } else if (r->left <= u.left && r->right >= u.right) {
    // With the update at 0 to 100 both ways, validating the full-width band from 0 to 40 leaves 40
    // to 100. A band from 30 to 60 leaves it all, since what remains would not be one rectangle.
    if (r->top <= u.top && r->bottom > u.top) u.top = r->bottom;
    else if (r->bottom >= u.bottom && r->top < u.bottom) u.bottom = r->top;
  } else if (r->top <= u.top && r->bottom >= u.bottom) {
    if (r->left <= u.left && r->right > u.left) u.left = r->right;
    else if (r->right >= u.right && r->left < u.right) u.right = r->left;
  }
  if (w->hasUpdate && IsRectEmpty(&u)) w->hasUpdate = false;
  return TRUE;
}

WINPLAT_API BOOL WINAPI RedrawWindow(HWND h, const RECT* r, HANDLE, UINT flags) {
  WindowPtr w = Get(h);
  if (!w) return FALSE;
  if (flags & RDW_INVALIDATE) InvalidateRect(h, r, (flags & RDW_ERASE) != 0);
  if (flags & RDW_VALIDATE) ValidateRect(h, r);
  if (flags & RDW_ALLCHILDREN) {
    std::vector<HWND> kids = w->children;
    // Children are marked whole, as r is in this window's coordinates. Without RDW_UPDATENOW they
    // are painted later from the message loop, and only this window is painted at once.
    for (HWND c : kids) RedrawWindow(c, nullptr, nullptr, flags & ~RDW_UPDATENOW);
  }
  if (flags & RDW_UPDATENOW) UpdateWindow(h);
  return TRUE;
}

WINPLAT_API BOOL WINAPI GetUpdateRect(HWND h, LPRECT r, BOOL erase) {
  WindowPtr w = Get(h);
  if (!w) return FALSE;
  if (r) *r = w->hasUpdate ? w->update : RECT{};
  if (w->hasUpdate && erase && w->eraseNeeded) {
    HDC dc = WindowDc(*w, false, &w->update);
    // If the handler answers 0 the flag stays set, and BeginPaint asks for the erase again.
    if (Send(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0)) w->eraseNeeded = false;
    FreeDc(dc);
  }
  return w->hasUpdate ? TRUE : FALSE;
}

WINPLAT_API BOOL WINAPI UpdateWindow(HWND h) {
  WindowPtr w = Get(h);
  if (!w) return FALSE;
  // Goes straight to the window procedure, ahead of everything queued; a hidden window or one with
  // nothing to update gets no message.
  if (w->hasUpdate && IsVisibleChain(*w)) Send(h, WM_PAINT, 0, 0);
  return TRUE;
}

WINPLAT_API HDC WINAPI BeginPaint(HWND h, LPPAINTSTRUCT ps) {
  WindowPtr w = Get(h);
  if (!w || !ps) return nullptr;
  *ps = PAINTSTRUCT{};
  ps->rcPaint = w->hasUpdate ? w->update : RECT{};
  // The DC draws only inside the update rectangle, on the window's part of its bitmap.
  ps->hdc = WindowDc(*w, false, &ps->rcPaint);
  // Makes this the DC that CtlColor hands to the parent until EndPaint takes it off again.
  PushPaintDc(ps->hdc);
  bool erase = w->eraseNeeded;
  // The region is emptied before any drawing, so what a handler invalidates from here on starts a
  // new region and brings another WM_PAINT.
  w->hasUpdate = false;
  w->eraseNeeded = false;
  w->update = RECT{};
  // fErase stays TRUE when the window did not erase its background, which leaves that to the code
  // that paints.
  if (erase) ps->fErase = Send(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ps->hdc), 0) ? FALSE : TRUE;
  return ps->hdc;
}

WINPLAT_API BOOL WINAPI EndPaint(HWND h, const PAINTSTRUCT* ps) {
  if (ps && ps->hdc) {
    // Takes the DC off only if it is the current one, so ending a paint out of turn does not drop
    // another window's DC.
    if (PaintDC() == ps->hdc) PopPaintDc();
    FreeDc(ps->hdc);
  }
  return IsWindow(h);
}

WINPLAT_API HDC WINAPI GetDC(HWND h) {
  if (!h) return wp::gdi::NewScreenDc();
  WindowPtr w = Get(h);
  return w ? WindowDc(*w, false, nullptr) : nullptr;
}

WINPLAT_API HDC WINAPI GetWindowDC(HWND h) {
  if (!h) return wp::gdi::NewScreenDc();
  WindowPtr w = Get(h);
  return w ? WindowDc(*w, true, nullptr) : nullptr;
}

WINPLAT_API int WINAPI ReleaseDC(HWND, HDC dc) { return FreeDc(dc) ? 1 : 0; }

// ---- Timers ----

WINPLAT_API UINT_PTR WINAPI SetTimer(HWND h, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  EnsureVirtualClock();
  if (h) {
    WindowPtr w = Get(h);
    if (!w) return 0;
    if (w->thread != std::this_thread::get_id()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return 0;
    }
  }
  // An interval of 0 or 1 becomes 10 ms, so a timer is never due again at the moment it fires.
  elapse = std::clamp<UINT>(elapse, 10u, 0x7FFFFFFFu);
  auto& timers = TD().timers;
  if (!h) {
    // Without a window the caller's id is ignored and a new one made, so each such call adds a
    // timer; KillTimer needs the id answered here.
    std::lock_guard<std::mutex> g(G().lock);
    id = ++G().nextTimerId;
  }
  for (Timer& t : timers) {
    // Setting a timer again under the same window and id restarts it from now instead of adding a
    // second one.
    if (t.hwnd == h && t.id == id) {
      t.elapse = elapse;
      t.due = wp::TickMs() + elapse;
      t.proc = proc;
      return id ? id : 1;
    }
  }
  timers.push_back(Timer{h, id, elapse, wp::TickMs() + elapse, proc});
  // Id 0 is answered as 1, because 0 would mean failure; the timer itself is still stored under 0.
  return id ? id : 1;
}

WINPLAT_API BOOL WINAPI KillTimer(HWND h, UINT_PTR id) {
  auto& timers = TD().timers;
  // Searches the calling thread's timers only, so a timer has to be stopped on the thread that set
  // it.
  auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == h && t.id == id; });
  if (it == timers.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  timers.erase(it);
  // A WM_TIMER already posted for it is not delivered any more.
  Queue& q = TD().queue;
  std::lock_guard<std::mutex> g(q.lock);
  auto& p = q.posted;
  p.erase(std::remove_if(p.begin(), p.end(),
                         [&](const MSG& m) { return m.message == WM_TIMER && m.hwnd == h && m.wParam == id; }),
          p.end());
  return TRUE;
}

// ---- Focus, activation, capture ----

WINPLAT_API HWND WINAPI SetFocus(HWND h) {
  ThreadState& t = Thread();
  if (h) {
    WindowPtr w = Get(h);
    if (!w) return nullptr;
    if (w->thread != std::this_thread::get_id()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return nullptr;
    }
    HWND root = GetAncestor(h, GA_ROOT);
    if (t.active != root) {
      // Activating the root gives it the focus first; then it moves on to h.
      t.active = nullptr;
      SetActiveWindow(root);
      // The handlers of the activation messages may have destroyed the window that was to get the
      // focus.
      if (!IsWindow(h)) return nullptr;
    }
  }
  // Read only after the activation above, which may itself have moved the focus.
  HWND old = t.focus;
  if (old == h) return old;
  // The old window is told while it still has the focus; the new one is recorded before its
  // WM_SETFOCUS, so GetFocus in that handler already names it.
  if (old && IsWindow(old)) Send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(h), 0);
  if (h && !IsWindow(h)) return old;
  t.focus = h;
  if (h) Send(h, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

WINPLAT_API HWND WINAPI GetFocus(void) { return Thread().focus; }
WINPLAT_API HWND WINAPI GetActiveWindow(void) { return Thread().active; }
WINPLAT_API HWND WINAPI GetForegroundWindow(void) { return Thread().active; }

WINPLAT_API HWND WINAPI SetActiveWindow(HWND h) {
  ThreadState& t = Thread();
  if (h) {
    WindowPtr w = Get(h);
    if (!w) return nullptr;
    // Only top-level windows become active, so a child stands for its root.
    h = GetAncestor(h, GA_ROOT);
  }
  HWND old = t.active;
  if (old == h) return old;
  // Recorded before any message goes out, so a handler that activates the same window again
  // returns at the test above and does not recurse.
  t.active = h;
  if (old && IsWindow(old)) {
    Send(old, WM_NCACTIVATE, FALSE, 0);
    Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(h));
  }
  if (h && IsWindow(h)) {
    Send(h, WM_NCACTIVATE, TRUE, 0);
    Send(h, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(old));
  } else if (t.focus) {
    SetFocus(nullptr);
  }
  return old;
}

WINPLAT_API BOOL WINAPI SetForegroundWindow(HWND h) {
  if (!Get(h)) return FALSE;
  SetActiveWindow(h);
  return TRUE;
}

WINPLAT_API HWND WINAPI SetCapture(HWND h) {
  ThreadState& t = Thread();
  if (h && !Get(h)) return nullptr;
  HWND old = t.capture;
  // Stored before the notice, so the window that loses the capture already sees the new owner in
  // GetCapture.
  t.capture = h;
  if (old && old != h && IsWindow(old)) Send(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(h));
  return old;
}

WINPLAT_API BOOL WINAPI ReleaseCapture(void) {
  ThreadState& t = Thread();
  HWND old = t.capture;
  // Cleared first, so a WM_CAPTURECHANGED handler that calls ReleaseCapture again sends nothing
  // further.
  t.capture = nullptr;
  if (old && IsWindow(old)) Send(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

WINPLAT_API HWND WINAPI GetCapture(void) { return Thread().capture; }

WINPLAT_API SHORT WINAPI GetKeyState(int vk) {
  BYTE s = KeyStates()[vk & 0xFF];
  // A stored 0x81 gives 0x8001, held and toggled on; as a SHORT it is negative exactly while the
  // key is held.
  return static_cast<SHORT>(((s & 0x80) ? 0x8000 : 0) | (s & 1));
}

WINPLAT_API SHORT WINAPI GetAsyncKeyState(int vk) {
  return static_cast<SHORT>((KeyStates()[vk & 0xFF] & 0x80) ? 0x8000 : 0);
}

WINPLAT_API BOOL WINAPI GetCursorPos(LPPOINT p) {
  if (!p) return FALSE;
  *p = CursorPos();
  return TRUE;
}

WINPLAT_API BOOL WINAPI SetCursorPos(int x, int y) {
  // Only stores the position; no mouse message or WM_SETCURSOR follows.
  CursorPos() = POINT{x, y};
  return TRUE;
}

// ---- Host controls ----

WINPLAT_API void WinplatSetIdleHook(WINPLAT_IDLE_HOOK hook, void* context) {
  std::lock_guard<std::mutex> g(G().lock);
  G().hook = hook;
  G().hookContext = context;
}

namespace wp::user {
// Kept apart from the hook of WinplatSetIdleHook, so setting one does not replace the other. A
// null hook switches it off.
void SetScriptIdleHook(WINPLAT_IDLE_HOOK hook, void* context) {
  std::lock_guard<std::mutex> g(G().lock);
  G().scriptHook = hook;
  G().scriptContext = context;
}
}  // namespace wp::user

WINPLAT_API void WinplatUserAdvanceClock(DWORD ms) {
  EnsureVirtualClock();
  WinplatAdvanceClock(ms);
}

// Answers how many entries match, even beyond `capacity`, so a first call with a null buffer tells
// the size needed. Entries come oldest first; a zero kind, a null window or a 0 to 0 range filters
// nothing.
WINPLAT_API DWORD WinplatUserLogRead(DWORD kind, HWND h, UINT min, UINT max, WINPLAT_USER_LOG_ENTRY* out,
                                     DWORD capacity) {
  std::lock_guard<std::mutex> g(G().lock);
  DWORD n = 0;
  for (const auto& e : G().log) {
    if (kind && e.kind != kind) continue;
    if (h && e.hwnd != h) continue;
    // Notes carry text and no message number, so the message range does not apply to them.
    if (e.kind != WINPLAT_LOG_NOTE && !InRange(e.message, min, max)) continue;
    if (out && n < capacity) out[n] = e;
    ++n;
  }
  return n;
}

WINPLAT_API void WinplatUserLogClear(void) {
  std::lock_guard<std::mutex> g(G().lock);
  G().log.clear();
}

WINPLAT_API void WinplatUserReset(void) {
  auto me = std::this_thread::get_id();
  // The windows go first, because their WM_DESTROY handlers may still post messages, set timers or
  // write to the log; all of that is cleared below.
  for (const WindowPtr& w : AllWindows())
    if (!w->parent && w->thread == me && IsWindow(w->handle)) DestroyWindow(w->handle);
  ThreadData& d = TD();
  d.timers.clear();
  d.state.input.clear();
  d.state.modals.clear();
  // Set directly, without focus or activation messages. The virtual clock, the cursor position and
  // the timer id counter keep their values.
  d.state.focus = d.state.active = d.state.capture = nullptr;
  d.cancelled.clear();
  d.timerAdvances = 0;
  {
    std::lock_guard<std::mutex> g(d.queue.lock);
    d.queue.posted.clear();
    d.queue.quitPosted = false;
  }
  std::lock_guard<std::mutex> g(G().lock);
  std::fill(std::begin(G().keys), std::end(G().keys), 0);
  G().hook = nullptr;
  G().hookContext = nullptr;
  G().scriptHook = nullptr;
  G().scriptContext = nullptr;
  G().log.clear();
}
