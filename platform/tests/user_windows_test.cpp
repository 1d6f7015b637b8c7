// Windows, messages, the queue, paint and timers on virtual time, focus, capture and idle points.
#include <thread>

#include "user_support.h"

using namespace user_testing;

namespace {

using UserWindows = Desk;

// Checks what creating a child window sends to the child itself and to its parent, in order.
TEST_F(UserWindows, CreationSendsNcCreateCreateThenTellsTheParent) {
  HWND top = TopLevel();
  // Cleared once the parent exists, so the journal holds just the traffic caused by creating the
  // child.
  Journal().clear();
  // For a WS_CHILD window the menu argument carries the control id. That is why 77 comes back from
  // GetDlgCtrlID and sits in the high word of the WM_PARENTNOTIFY wParam, above WM_CREATE.
  HWND child = CreateWindowExW(0, u"Recorder", u"kid", WS_CHILD, 1, 2, 30, 40, top,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(77)), nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  std::vector<UINT> childMsgs = Messages(child);
  // An ASSERT, because the next lines index the vector and must not run when it is too short.
  ASSERT_GE(childMsgs.size(), 2u);
  EXPECT_EQ(childMsgs[0], static_cast<UINT>(WM_NCCREATE));
  EXPECT_EQ(childMsgs[1], static_cast<UINT>(WM_CREATE));
  std::vector<Seen> parentSaw;
  for (const Seen& s : Journal())
    if (s.hwnd == top) parentSaw.push_back(s);
  ASSERT_EQ(parentSaw.size(), 1u);
  EXPECT_EQ(parentSaw[0].msg, static_cast<UINT>(WM_PARENTNOTIFY));
  EXPECT_EQ(parentSaw[0].wp, MAKEWPARAM(WM_CREATE, 77));
  EXPECT_EQ(parentSaw[0].lp, reinterpret_cast<LPARAM>(child));
  WCHAR text[8];
  EXPECT_EQ(GetWindowTextW(child, text, 8), 3);
  EXPECT_EQ(std::u16string(text), u"kid");
  EXPECT_EQ(GetDlgCtrlID(child), 77);
  EXPECT_EQ(GetParent(child), top);
}

// The windows form a chain, top over a over b. WM_DESTROY travels down it and WM_NCDESTROY travels
// back up, so a window gets its last message only after its descendants have had theirs.
TEST_F(UserWindows, DestroyReachesTheParentBeforeChildrenAndNcDestroyComesLast) {
  HWND top = TopLevel();
  HWND a = Child(top, u"Recorder", 0, 1);
  HWND b = Child(a, u"Recorder", 0, 2);
  Journal().clear();
  ASSERT_TRUE(DestroyWindow(top));
  std::vector<Seen> order;
  for (const Seen& s : Journal())
    if (s.msg == WM_DESTROY || s.msg == WM_NCDESTROY) order.push_back(s);
  std::vector<Seen> want = {{top, WM_DESTROY, 0, 0},  {a, WM_DESTROY, 0, 0},  {b, WM_DESTROY, 0, 0},
                            {b, WM_NCDESTROY, 0, 0}, {a, WM_NCDESTROY, 0, 0}, {top, WM_NCDESTROY, 0, 0}};
  EXPECT_EQ(order, want);
  for (HWND h : {top, a, b}) {
    EXPECT_FALSE(IsWindow(h));
    // Zero is also a legitimate style value, so the last error is what tells a dead handle from a
    // real answer. It is cleared first so that an older error cannot pass for this one.
    SetLastError(0);
    EXPECT_EQ(GetWindowLongPtrW(h, GWL_STYLE), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  }
  // Handles are never handed out again.
  for (int i = 0; i < 8; ++i) {
    HWND again = TopLevel(0);
    EXPECT_NE(again, top);
    EXPECT_NE(again, a);
    EXPECT_NE(again, b);
  }
}

// Loses its window in two ways. WM_USER destroys it directly and still returns 42 afterwards;
// WM_USER + 1 sends WM_COMMAND to the parent, whose procedure may destroy both, and then answers 2
// if this handle is dead or 1 if it is still alive.
LRESULT CALLBACK SelfDestroying(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_USER) {
    DestroyWindow(h);
    // The record is still there for the rest of this call.
    WCHAR buf[4];
    // The result is not used; the call is here to touch the window's record after its destruction
    // but before the procedure returns.
    GetWindowTextW(h, buf, 4);
    return 42;
  }
  if (m == WM_USER + 1) {
    // A child whose notice makes the parent go away.
    SendMessageW(GetParent(h), WM_COMMAND, 0, reinterpret_cast<LPARAM>(h));
    return IsWindow(h) ? 1 : 2;
  }
  return RecordingProc(h, m, wp, lp);
}

// Destroys the window on any WM_COMMAND and then still hands the message to the default procedure,
// which therefore has to cope with a handle that has just died.
LRESULT CALLBACK DestroyOnCommand(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_COMMAND) DestroyWindow(h);
  return DefWindowProcW(h, m, wp, lp);
}

TEST_F(UserWindows, AWindowDestroyedInsideItsOwnMessageLeavesNothingDangling) {
  HWND top = TopLevel();
  HWND self = Child(top, u"Recorder", 0, 5);
  SetWindowLongPtrW(self, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SelfDestroying));
  // Getting 42 back shows that the procedure ran to its end and that its result survived the loss
  // of the window.
  EXPECT_EQ(SendMessageW(self, WM_USER, 0, 0), 42);
  EXPECT_FALSE(IsWindow(self));
  EXPECT_TRUE(IsWindow(top));

  HWND kid = Child(top, u"Recorder", 0, 6);
  SetWindowLongPtrW(kid, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SelfDestroying));
  // The parent gets its destroying procedure only now, since the first half of the test needs it
  // to stay alive.
  SetWindowLongPtrW(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DestroyOnCommand));
  // Two procedures are on the stack when the parent goes: the child's, waiting in SendMessageW,
  // and the parent's own. The 2 says the child's handle was already dead when control came back to
  // it.
  EXPECT_EQ(SendMessageW(kid, WM_USER + 1, 0, 0), 2);
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(kid));
}

// The procedure that CountingSubclass passes messages on to; the test fills it from the return
// value of SetWindowLongPtrW.
WNDPROC g_prev = nullptr;
int g_subclassed = 0;
// Counts the characters and forwards each message unchanged. Without the forwarding the edit
// control would never see the characters and its text would stay empty.
LRESULT CALLBACK CountingSubclass(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_CHAR) ++g_subclassed;
  return CallWindowProcW(g_prev, h, m, wp, lp);
}

TEST_F(UserWindows, SubclassChainAnswersThePreviousProcedureAndReachesTheClassProcedure) {
  HWND top = TopLevel();
  HWND edit = Child(top, u"Edit", 0, 9);
  WNDCLASSEXW wc{};
  // The structure size must be set before the call, as the Windows API uses it to recognise the
  // structure.
  wc.cbSize = sizeof wc;
  ASSERT_TRUE(GetClassInfoExW(nullptr, u"Edit", &wc));
  g_prev = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingSubclass)));
  EXPECT_EQ(g_prev, wc.lpfnWndProc);  // the system class reports its own procedure
  g_subclassed = 0;
  // Two typed characters give two WM_CHAR messages, so the counter must be 2. The text read back
  // below proves that both also reached the control's own procedure.
  WinplatTypeText(edit, u"ab");
  EXPECT_EQ(g_subclassed, 2);
  WCHAR text[8];
  GetWindowTextW(edit, text, 8);
  EXPECT_EQ(std::u16string(text), u"ab");
  // Putting the old procedure back answers the one being replaced, which shows that the subclass
  // was still in place.
  EXPECT_EQ(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_prev)),
            reinterpret_cast<LONG_PTR>(CountingSubclass));
}

TEST_F(UserWindows, WindowDataHonoursItsBounds) {
  HWND top = TopLevel();
  // The setter returns the previous value, so a first store into fresh window data answers 0.
  EXPECT_EQ(SetWindowLongPtrW(top, GWLP_USERDATA, 1234), 0);
  EXPECT_EQ(GetWindowLongPtrW(top, GWLP_USERDATA), 1234);
  // The value is 8 bytes wide, so offset 8 fills bytes 8 to 15, the last that fit. Offset 12,
  // tried below, would end at byte 20.
  EXPECT_EQ(SetWindowLongPtrW(top, 8, 99), 0);  // 16 extra bytes
  EXPECT_EQ(GetWindowLongPtrW(top, 8), 99);
  // A refused store and a store over an old value of 0 both return 0; only the last error
  // separates them.
  SetLastError(0);
  EXPECT_EQ(SetWindowLongPtrW(top, 12, 1), 0);  // would run past the extra bytes
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
  // Text copies stop at the caller's count.
  SetWindowTextW(top, u"abcdef");
  // Filled with x so that a missing terminator cannot go unnoticed in the comparison.
  WCHAR buf[4] = {u'x', u'x', u'x', u'x'};
  // The count of 4 includes the terminator, which leaves room for three of the six characters. The
  // stored text is not shortened: its length is still 6 at the end of the test.
  EXPECT_EQ(SendMessageW(top, WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buf)), 3);
  EXPECT_EQ(std::u16string(buf), u"abc");
  EXPECT_EQ(GetWindowTextW(top, buf, 0), 0);
  EXPECT_EQ(GetWindowTextLengthW(top), 6);
}

TEST_F(UserWindows, PostedMessagesComeFirstInOrderThenPaint) {
  HWND top = TopLevel();
  ValidateRect(top, nullptr);
  // Invalidated before anything is posted, so that a queue ordered purely by time would deliver
  // the paint first. WM_PAINT has to wait until the posted messages are gone.
  InvalidateRect(top, nullptr, TRUE);
  PostMessageW(top, WM_APP + 1, 1, 0);
  PostMessageW(top, WM_APP + 2, 2, 0);
  MSG m;
  ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_APP + 1));
  ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_APP + 1));  // PM_NOREMOVE left it
  // A filter picks a later message out of order.
  ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_PAINT));
  ASSERT_TRUE(GetMessageW(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_APP + 2));
  ASSERT_TRUE(GetMessageW(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_PAINT));
  // Had the window not been validated here, its WM_PAINT would come back for as long as the update
  // region stayed non-empty.
  DispatchMessageW(&m);  // the default procedure validates
  RECT r;
  EXPECT_FALSE(GetUpdateRect(top, &r, FALSE));
  PostQuitMessage(7);
  // GetMessageW answers zero for WM_QUIT, which ends the usual message loop, yet it still fills in
  // the message, with the exit code in wParam.
  EXPECT_FALSE(GetMessageW(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(m.wParam, 7u);
}

// Follows an update region from empty, through two invalidations, to empty again after painting.
TEST_F(UserWindows, UpdateRegionsFollowInvalidationAndPainting) {
  HWND top = TopLevel();
  ValidateRect(top, nullptr);
  RECT a{10, 10, 20, 20}, b{30, 5, 40, 15}, r;
  EXPECT_FALSE(GetUpdateRect(top, &r, FALSE));
  InvalidateRect(top, &a, FALSE);
  InvalidateRect(top, &b, FALSE);
  ASSERT_TRUE(GetUpdateRect(top, &r, FALSE));
  // The box around both rectangles: left min(10, 30) = 10, top min(10, 5) = 5, right max(20, 40) =
  // 40, bottom max(20, 15) = 20.
  RECT want{10, 5, 40, 20};
  EXPECT_TRUE(EqualRect(&r, &want));
  PAINTSTRUCT ps;
  // BeginPaint reports the pending area in rcPaint and validates it, so the query after EndPaint
  // finds nothing left.
  HDC dc = BeginPaint(top, &ps);
  EXPECT_NE(dc, nullptr);
  EXPECT_TRUE(EqualRect(&ps.rcPaint, &want));
  EndPaint(top, &ps);
  EXPECT_FALSE(GetUpdateRect(top, &r, FALSE));
  // A hidden window is not painted.
  HWND hidden = TopLevel(WS_OVERLAPPEDWINDOW);
  InvalidateRect(hidden, nullptr, TRUE);
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    EXPECT_NE(m.hwnd, hidden);
    // Dispatching lets a window that does need painting validate itself; otherwise the loop could
    // meet the same WM_PAINT again and again.
    DispatchMessageW(&m);
  }
}

TEST_F(UserWindows, TimersFireOnlyOnVirtualTimeInDueOrder) {
  HWND top = TopLevel();
  // Paint and leftover messages are cleared away first, so that they do not mix with the timers
  // under test.
  ValidateRect(top, nullptr);
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
  SetTimer(top, 1, 300, nullptr);
  SetTimer(top, 2, 100, nullptr);
  SetTimer(top, 3, 5000, nullptr);
  // The timers exist, but the clock has not yet reached even the shortest period of 100 ms.
  EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  WinplatUserAdvanceClock(400);
  std::vector<WPARAM> fired;
  while (PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) fired.push_back(m.wParam);
  // Timer 2 was due at 100 and again at 200 (only once: a timer does not pile up), timer 1 at 300.
  ASSERT_GE(fired.size(), 2u);
  // Timer 2 comes first although it was set second: the due time decides, not the id or the order
  // of creation.
  EXPECT_EQ(fired[0], 2u);
  EXPECT_EQ(fired[1], 1u);
  EXPECT_TRUE(KillTimer(top, 2));
  // KillTimer answers whether there was a timer to remove, so the second call for the same id
  // fails.
  EXPECT_FALSE(KillTimer(top, 2));
  // Brings the total to about 750 ms. Timer 1, with its period of 300, falls due once more; timer
  // 2 is gone and timer 3 waits for 5000.
  WinplatUserAdvanceClock(350);
  fired.clear();
  while (PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) fired.push_back(m.wParam);
  EXPECT_EQ(fired, std::vector<WPARAM>{1});
  // An empty poll moves the clock by a millisecond, so a polling loop still sees timers fall due.
  DWORD before = GetTickCount();
  EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_USER, WM_USER, PM_REMOVE));
  EXPECT_EQ(GetTickCount(), before + 1);
}

// A timer that was set and then killed must not count as something to wait for. With no source of
// messages left, GetMessageW has to end the loop instead of blocking the test.
TEST_F(UserWindows, GetMessageWithNothingToWaitForEndsWithQuit) {
  HWND top = TopLevel();
  SetTimer(top, 1, 1000, nullptr);
  KillTimer(top, 1);
  MSG m;
  int loops = 0;
  while (GetMessageW(&m, nullptr, 0, 0)) {
    DispatchMessageW(&m);
    // A guard: if the quit did not come, the test would fail after 1000 rounds instead of spinning
    // on.
    ASSERT_LT(++loops, 1000);
  }
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
  WINPLAT_USER_LOG_ENTRY notes[8];
  DWORD n = WinplatUserLogRead(WINPLAT_LOG_NOTE, nullptr, 0, 0, notes, 8);
  ASSERT_GE(n, 1u);
  // Nothing in this test posts WM_QUIT, so the log must hold a note that names it.
  EXPECT_NE(std::string(notes[n - 1].note).find("WM_QUIT"), std::string::npos);
}

TEST_F(UserWindows, FocusMovesWithKillFocusBeforeSetFocus) {
  HWND top = TopLevel();
  HWND a = Child(top, u"Recorder", 0, 1);
  HWND b = Child(top, u"Recorder", 0, 2);
  // Done before the journal is cleared, so that activation and the first focus messages stay out
  // of the comparison.
  SetFocus(a);
  Journal().clear();
  EXPECT_EQ(SetFocus(b), a);
  // Each message names the other window in wParam: the loser learns who gets the focus, the winner
  // who had it. The whole journal is compared, so a move between siblings may record nothing else.
  std::vector<Seen> want = {{a, WM_KILLFOCUS, reinterpret_cast<WPARAM>(b), 0},
                            {b, WM_SETFOCUS, reinterpret_cast<WPARAM>(a), 0}};
  EXPECT_EQ(Journal(), want);
  EXPECT_EQ(GetFocus(), b);
  EXPECT_EQ(GetActiveWindow(), top);
  // Edits, list boxes and combo boxes tell their parent.
  struct Case {
    LPCWSTR cls;
    DWORD style;
    // Notification codes expected when the focus arrives and when it leaves.
    int setCode, killCode;
  } cases[] = {{u"Edit", 0, EN_SETFOCUS, EN_KILLFOCUS},
               {u"ListBox", 0, LBN_SETFOCUS, LBN_KILLFOCUS},
               {u"ComboBox", CBS_DROPDOWNLIST, CBN_SETFOCUS, CBN_KILLFOCUS},
               {u"ComboBox", CBS_DROPDOWN, CBN_SETFOCUS, CBN_KILLFOCUS}};
  // Both combo box styles are tried because a CBS_DROPDOWN box contains an edit field. The parent
  // must still hear one pair of codes, under the id of the combo box.
  for (const Case& c : cases) {
    HWND ctl = Child(top, c.cls, c.style, 50, 10, 100, 100, 24);
    Journal().clear();
    SetFocus(ctl);
    // Moving the focus to the neighbour is what draws the second code of the pair.
    SetFocus(a);
    std::vector<std::pair<int, int>> want2 = {{50, c.setCode}, {50, c.killCode}};
    EXPECT_EQ(Commands(top), want2) << std::string(c.cls, c.cls + 4).size();
    // Removed so that the next case can use id 50 and the same place again.
    DestroyWindow(ctl);
  }
}

TEST_F(UserWindows, CaptureTakesTheMouseAndHearsWhenItIsTaken) {
  HWND top = TopLevel();
  HWND a = Child(top, u"Recorder", 0, 1, 0, 0, 50, 50);
  HWND b = Child(top, u"Recorder", 0, 2, 100, 0, 50, 50);
  SetCapture(a);
  Journal().clear();
  // The click is aimed at b, which does not overlap a, so only the capture can bring the button
  // message to a.
  WinplatClick(b, nullptr);
  std::vector<UINT> toA = Messages(a), toB = Messages(b);
  EXPECT_NE(std::find(toA.begin(), toA.end(), static_cast<UINT>(WM_LBUTTONDOWN)), toA.end());
  EXPECT_EQ(std::find(toB.begin(), toB.end(), static_cast<UINT>(WM_LBUTTONDOWN)), toB.end());
  Journal().clear();
  EXPECT_EQ(SetCapture(b), a);
  // The window that loses the capture is told who takes it in lParam; after a plain release,
  // further down, that is 0.
  std::vector<Seen> want = {{a, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(b)}};
  EXPECT_EQ(Journal(), want);
  Journal().clear();
  ReleaseCapture();
  want = {{b, WM_CAPTURECHANGED, 0, 0}};
  EXPECT_EQ(Journal(), want);
  EXPECT_EQ(GetCapture(), nullptr);
}

// Adds 1 for each level that returns, so the final result counts the nested calls. If the third
// nested send were refused with 0, the outermost call would answer 3.
LRESULT CALLBACK Recursing(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_USER) return 1 + SendMessageW(h, WM_USER, wp, lp);
  return DefWindowProcW(h, m, wp, lp);
}

TEST_F(UserWindows, RunawayRecursionStopsAndIsLogged) {
  HWND top = TopLevel();
  SetWindowLongPtrW(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Recursing));
  LRESULT depth = SendMessageW(top, WM_USER, 0, 0);
  // The bounds leave the exact depth limit open: deep enough for ordinary nesting, but stopped
  // long before the stack runs out.
  EXPECT_GT(depth, 10);
  EXPECT_LT(depth, 1000);
  EXPECT_GE(WinplatUserLogRead(WINPLAT_LOG_NOTE, nullptr, 0, 0, nullptr, 0), 1u);
}

TEST_F(UserWindows, SendingToAnotherThreadsWindowIsRefused) {
  HWND top = TopLevel();
  // Starts at 1 so that the 0 expected below must have come from the refused send.
  LRESULT r = 1;
  DWORD err = 0;
  std::thread t([&] {
    r = SendMessageW(top, WM_USER, 0, 0);
    // Read inside the worker because the last error belongs to the thread that made the call.
    err = GetLastError();
  });
  // The window's thread waits here and handles no messages, so a send that waited for it would
  // hang the test; the refusal has to come at once.
  t.join();
  EXPECT_EQ(r, 0);
  EXPECT_EQ(err, static_cast<DWORD>(ERROR_WINDOW_OF_OTHER_THREAD));
}

TEST_F(UserWindows, PostsReachTheQueueOfTheWindowsThread) {
  HWND top = TopLevel();
  ValidateRect(top, nullptr);
  std::thread worker([&] {
    EXPECT_TRUE(PostMessageW(top, WM_APP + 3, 33, 0));  // a worker tells the UI thread
    EXPECT_FALSE(PostThreadMessageW(0xFFFFFFF0u, WM_APP, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_THREAD_ID));
  });
  // Joining first fixes the order of the two posts: 33 is in the queue before 44 is added.
  worker.join();
  EXPECT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_APP + 4, 44, 0));
  MSG m;
  // The filter keeps out other messages that may be waiting, so just the two posts are seen.
  ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_APP, WM_APP + 10, PM_REMOVE));
  EXPECT_EQ(m.hwnd, top);
  EXPECT_EQ(m.wParam, 33u);
  ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_APP, WM_APP + 10, PM_REMOVE));
  // A message posted to a thread belongs to no window, unlike the one before it.
  EXPECT_EQ(m.hwnd, nullptr);
  EXPECT_EQ(m.wParam, 44u);
  EXPECT_EQ(GetWindowThreadProcessId(top, nullptr), GetCurrentThreadId());
}

// A press-and-hold button: the procedure runs its own loop until the release and counts its timer.
int g_ticks = 0;
LRESULT CALLBACK PressAndHold(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_LBUTTONDOWN) {
    // With the capture, the release reaches this window's loop wherever the pointer is by then.
    SetCapture(h);
    SetTimer(h, 9, 100, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) {
      if (msg.message == WM_TIMER && msg.hwnd == h) ++g_ticks;
      // Leaves before dispatching the release. The timer and the capture are given back below,
      // whether the loop ended here or by WM_QUIT.
      if (msg.message == WM_LBUTTONUP) break;
      DispatchMessageW(&msg);
    }
    KillTimer(h, 9);
    ReleaseCapture();
    return 0;
  }
  return DefWindowProcW(h, m, wp, lp);
}

// What HoldHook remembers between calls: the button to release and how often it has been called.
struct HoldScript {
  HWND button;
  int step = 0;
};
// Calls one to three each advance the clock by 100 ms, the period of the button's timer. The
// fourth raises step to 4 and releases the mouse button; later calls do nothing and return FALSE.
BOOL HoldHook(void* ctx) {
  auto* s = static_cast<HoldScript*>(ctx);
  if (s->step++ < 3) {
    WinplatUserAdvanceClock(100);
    return TRUE;
  }
  if (s->step == 4) {
    WinplatMouseButton(s->button, nullptr, FALSE);
    return TRUE;
  }
  return FALSE;
}

TEST_F(UserWindows, ANestedLoopGetsTimersAndScriptedInput) {
  HWND top = TopLevel();
  HWND btn = Child(top, u"Recorder", 0, 3);
  SetWindowLongPtrW(btn, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PressAndHold));
  HoldScript script{btn};
  WinplatSetIdleHook(HoldHook, &script);
  g_ticks = 0;
  // The procedure loops inside this call, so it returns only after the hook has released the
  // button. Three advances of 100 ms give the three ticks expected below.
  WinplatMouseButton(btn, nullptr, TRUE);
  EXPECT_EQ(g_ticks, 3);
  EXPECT_EQ(GetCapture(), nullptr);
  // GetKeyState sets the top bit while a key is down, which makes the signed result negative.
  EXPECT_FALSE(GetKeyState(VK_LBUTTON) < 0);
}

TEST_F(UserWindows, ExhaustionReleasesAHeldButtonInsideANestedLoop) {
  HWND top = TopLevel();
  HWND btn = Child(top, u"Recorder", 0, 3);
  SetWindowLongPtrW(btn, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PressAndHold));
  g_ticks = 0;
  WinplatMouseButton(btn, nullptr, TRUE);  // no hook: timers run out their budget, then the button comes up
  // How many ticks fit is left open. What counts is that the timer ran and that the procedure
  // reached its ReleaseCapture.
  EXPECT_GT(g_ticks, 0);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(UserWindows, ScriptedKeysSetTheKeyboardState) {
  HWND top = TopLevel();
  SetFocus(top);
  // No window is named, so the key goes to the focus window; the WM_KEYDOWN found in top's
  // messages at the end confirms it.
  WinplatKeyDown(nullptr, VK_CONTROL);
  EXPECT_LT(GetKeyState(VK_CONTROL), 0);
  EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
  EXPECT_FALSE(GetKeyState(VK_SHIFT) < 0);
  WinplatKeyUp(nullptr, VK_CONTROL);
  EXPECT_FALSE(GetKeyState(VK_CONTROL) < 0);
  std::vector<UINT> got = Messages(top);
  EXPECT_NE(std::find(got.begin(), got.end(), static_cast<UINT>(WM_KEYDOWN)), got.end());
}

// A badge that shows a hand: it takes the mouse when the hit test finds the point inside it.
std::vector<UINT> g_badgeSaw;
LRESULT CALLBACK Badge(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_NCHITTEST || m == WM_SETCURSOR || m == WM_MOUSEMOVE || m == WM_LBUTTONDOWN) g_badgeSaw.push_back(m);
  // Takes the capture while the hit test is still being answered, before the mouse message itself
  // arrives. The check avoids capturing again when the badge already holds it.
  if (m == WM_NCHITTEST && GetCapture() != h) SetCapture(h);
  // TRUE says the cursor has been dealt with and stops further processing.
  if (m == WM_SETCURSOR) return TRUE;
  return DefWindowProcW(h, m, wp, lp);
}

TEST_F(UserWindows, TheMouseAsksHitTestAndCursorBeforeItsMessage) {
  HWND top = TopLevel();
  HWND badge = Child(top, u"Recorder", 0, 8, 10, 10, 40, 40);
  SetWindowLongPtrW(badge, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Badge));
  g_badgeSaw.clear();
  WinplatMouseMove(badge, nullptr);
  std::vector<UINT> want = {WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE};
  EXPECT_EQ(g_badgeSaw, want);
  EXPECT_EQ(GetCapture(), badge);
  // With the capture the mouse goes there without asking.
  g_badgeSaw.clear();
  // Far outside the badge, which covers 10 to 50 in both directions, and aimed at top. Only the
  // capture can send the press to the badge, and neither WM_NCHITTEST nor WM_SETCURSOR may come
  // before it.
  POINT far{300, 200};
  WinplatMouseButton(top, &far, TRUE);
  want = {WM_MOUSEMOVE, WM_LBUTTONDOWN};
  EXPECT_EQ(g_badgeSaw, want);
  ReleaseCapture();
}

// A group box drawn around its members lets the mouse through to the member under the point, not
// to the dialog behind both.
TEST_F(UserWindows, AGroupBoxHandsTheMouseToTheMemberBelowIt) {
  HWND top = TopLevel();
  Child(top, u"BUTTON", BS_GROUPBOX, 20, 10, 10, 200, 100, u"Orientation");
  // Lies wholly inside the group box, which spans 10 to 210 by 10 to 110. Being created later puts
  // it below the box in the window order, so the box is asked about the point first.
  HWND member = Child(top, u"Recorder", 0, 21, 20, 40, 80, 20);
  Journal().clear();
  WinplatClick(member, nullptr);
  const std::vector<UINT> got = Messages(member), toTop = Messages(top);
  EXPECT_NE(std::find(got.begin(), got.end(), static_cast<UINT>(WM_LBUTTONDOWN)), got.end());
  EXPECT_EQ(std::find(toTop.begin(), toTop.end(), static_cast<UINT>(WM_LBUTTONDOWN)), toTop.end());
}

HWND g_helpItem = nullptr;
LRESULT CALLBACK HelpRecorder(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  // The handle is copied out during the message, as the structure behind lParam belongs to the
  // sender.
  if (m == WM_HELP) g_helpItem = static_cast<HWND>(reinterpret_cast<HELPINFO*>(lp)->hItemHandle);
  return RecordingProc(h, m, wp, lp);
}

TEST_F(UserWindows, RightClickAsksForTheContextMenuAndF1ForHelp) {
  HWND top = TopLevel();
  SetWindowLongPtrW(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HelpRecorder));
  HWND kid = Child(top, u"Recorder", 0, 4, 20, 20, 50, 50);
  Journal().clear();
  WinplatRightClick(kid, nullptr);
  std::vector<Seen> menus;
  for (const Seen& s : Journal())
    if (s.msg == WM_CONTEXTMENU) menus.push_back(s);
  // The child asks first and hands the question on to its parent, naming itself.
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_EQ(menus[0].hwnd, kid);
  EXPECT_EQ(menus[1].hwnd, top);
  EXPECT_EQ(menus[1].wp, reinterpret_cast<WPARAM>(kid));
  // The middle of the 50 by 50 child, where a right click without a point lands. WM_CONTEXTMENU
  // carries screen coordinates, hence the conversion.
  POINT centre{25, 25};
  ClientToScreen(kid, &centre);
  EXPECT_EQ(menus[1].lp, MAKELPARAM(centre.x, centre.y));
  g_helpItem = nullptr;
  // Only top has the HelpRecorder procedure, so the item is recorded only if WM_HELP climbs from
  // the child to its parent while still naming the child.
  WinplatPressKey(kid, VK_F1);
  EXPECT_EQ(g_helpItem, kid);
}

// A right click while the left button is held down carries MK_LBUTTON in both of its messages;
// once the left button is up it carries no left button.
TEST_F(UserWindows, ARightClickDuringALeftPressCarriesTheHeldButton) {
  HWND top = TopLevel();
  HWND kid = Child(top, u"Recorder", 0, 4, 20, 20, 50, 50);
  WinplatMouseButton(kid, nullptr, TRUE);
  // Cleared after the left press, so that the list below starts with the first right click.
  Journal().clear();
  WinplatRightClick(kid, nullptr);
  WinplatMouseButton(kid, nullptr, FALSE);
  WinplatRightClick(kid, nullptr);
  std::vector<WPARAM> keys;
  for (const Seen& s : Journal())
    if (s.hwnd == kid && (s.msg == WM_RBUTTONDOWN || s.msg == WM_RBUTTONUP)) keys.push_back(s.wp);
  // Two messages for each right click. The release no longer counts the right button, so the first
  // click gives both flags and then the left one, and the second gives the right flag and then 0.
  EXPECT_EQ(keys, (std::vector<WPARAM>{MK_RBUTTON | MK_LBUTTON, MK_LBUTTON, MK_RBUTTON, 0}));
}

TEST_F(UserWindows, RelationsAndCoordinates) {
  // A popup without border or caption, so its client area starts at its window corner, (100, 50);
  // the sums below rely on that.
  HWND top = CreateWindowExW(0, u"Recorder", u"top", WS_POPUP | WS_VISIBLE, 100, 50, 300, 200, nullptr, nullptr,
                             nullptr, nullptr);
  HWND a = Child(top, u"Recorder", 0, 1, 10, 20, 50, 50);
  HWND b = Child(top, u"Button", 0, 2, 70, 20, 50, 50, u"OK");
  // Siblings are listed in order of creation: a comes first and b follows it.
  EXPECT_EQ(GetWindow(top, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), nullptr);
  EXPECT_EQ(FindWindowW(u"Recorder", u"top"), top);
  // The class name matches regardless of case, and a null title accepts any text.
  EXPECT_EQ(FindWindowExW(top, nullptr, u"button", nullptr), b);
  WCHAR cls[16];
  EXPECT_EQ(GetClassNameW(b, cls, 16), 6);
  EXPECT_EQ(std::u16string(cls), u"Button");
  int count = 0;
  // The callback raises the count to 1 and answers 1 < 1, which is false. A count of 2 would mean
  // that the stop was ignored.
  EnumChildWindows(top, [](HWND, LPARAM lp) -> BOOL { return ++*reinterpret_cast<int*>(lp) < 1; },
                   reinterpret_cast<LPARAM>(&count));
  EXPECT_EQ(count, 1);  // stops when the callback says so
  POINT p{5, 5};
  ClientToScreen(a, &p);
  // Screen x is 100 + 10 + 5 = 115 and y is 50 + 20 + 5 = 75. Seen from b, whose left edge is at
  // 100 + 70 = 170, x becomes 115 - 170 = -55.
  EXPECT_EQ(p.x, 115);
  EXPECT_EQ(p.y, 75);
  MapWindowPoints(nullptr, b, &p, 1);
  EXPECT_EQ(p.x, -55);
  RECT r;
  GetWindowRect(b, &r);
  EXPECT_EQ(r.left, 170);
  EXPECT_TRUE(MoveWindow(b, 0, 0, 10, 10, TRUE));
  GetClientRect(b, &r);
  EXPECT_EQ(r.right, 10);
  EXPECT_TRUE(IsWindowVisible(b));
  ShowWindow(top, SW_HIDE);
  // Visibility depends on the ancestors too: b itself was not hidden, only its parent.
  EXPECT_FALSE(IsWindowVisible(b));
  EXPECT_FALSE(EnableWindow(b, FALSE));
  EXPECT_FALSE(IsWindowEnabled(b));
  EXPECT_TRUE(EnableWindow(b, TRUE));  // answers that it was disabled
}

}  // namespace
