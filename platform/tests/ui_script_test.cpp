// The scripted user's text format, message boxes, pop-up menus, WinHelp and the system message
// texts: what a script answers, what is logged, and how a script that does not fit fails.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "dialog_template.h"
#include "ui_script_support.h"
#include "commctrl.h"
#include "winplat/gdi_host.h"

using namespace user_testing;

namespace {

class Script : public Scripted {};

TEST_F(Script, MalformedScriptsAreRefusedWithTheirLine) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"click\n", "line 1: click takes a control id and an optional point"},
      {"hover 5 7\n", "line 1: hover takes a control id and an optional point"},
      {"drag 5 1 2 3\n", "line 1: drag takes 5 arguments"},
      {"drag 5 1 2 x 4\n", "line 1: 'x 4' is not a point"},
      {"key-down VK_NOPE\n", "line 1: unknown key 'VK_NOPE'"},
      {"clipboard abc\n", "line 1: clipboard wants quoted text"},
      {"# a comment\n\nclick 1001\ntype 1001 abc\n", "line 4: type wants quoted text"},
      {"frobnicate 1\n",
       "line 1: unknown action 'frobnicate' (the actions are page, click, check, uncheck, type, select, scroll, key, "
       "answer, file, cancel-file, menu, dismiss-menu, press, wait, snapshot, double-click, right-click, "
       "right-double-click, button-down, button-up, hover, drag, key-down, key-up, clipboard, drop, snapshot-pages)"},
      {"type 1 \"open\n", "line 1: unterminated quoted text"},
      {"answer IDMAYBE\n",
       "line 1: unknown answer 'IDMAYBE'; the answers are IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO, "
       "IDCLOSE, IDHELP, IDTRYAGAIN or IDCONTINUE, or a button's number"},
      {"answer OK\n",
       "line 1: unknown answer 'OK' (did you mean IDOK?); the answers are IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, "
       "IDYES, IDNO, IDCLOSE, IDHELP, IDTRYAGAIN or IDCONTINUE, or a button's number"},
      // Control bytes are shown as such: a message stays one readable line.
      {"cl\x1bk 1\n", "line 1: unknown action 'cl\\x1Bk' (the actions are page, click, check, uncheck, type, select, "
       "scroll, key, answer, file, cancel-file, menu, dismiss-menu, press, wait, snapshot, double-click, right-click, "
       "right-double-click, button-down, button-up, hover, drag, key-down, key-up, clipboard, drop, snapshot-pages)"},
      {"press Finish\n", "line 1: unknown sheet button 'Finish'"},
      {"select 5 #x\n", "line 1: '#x' is not an index"},
      {"wait -5\n", "line 1: a wait cannot be negative"},
      {"click 99999999999\n", "line 1: '99999999999' is not a number"},
  };
  for (const Case& c : cases) {
    char err[512];
    EXPECT_FALSE(WinplatScriptLoad(c.script, err, sizeof err)) << c.script;
    EXPECT_STREQ(err, c.error) << c.script;
  }
  std::string longLine = "type 1 \"" + std::string(2000, 'x') + "\"\n";
  char err[200];
  EXPECT_FALSE(WinplatScriptLoad(longLine.c_str(), err, sizeof err));
  EXPECT_STREQ(err, "line 1: line longer than the limit");
  // A NUL fails the script at its line (a reader of a C string would drop the lines after it
  // unsaid); a text saved as UTF-16 is named as such.
  const char withNul[] = "click 1\n\0click 2\n";
  EXPECT_FALSE(WinplatScriptLoadText(withNul, sizeof withNul - 1, err, sizeof err));
  EXPECT_STREQ(err, "line 2: a NUL byte (\\x00) at column 1: a script is text; save it as UTF-8");
  const char utf16[] = "\xFF\xFE" "c\0l\0i\0c\0k\0";
  EXPECT_FALSE(WinplatScriptLoadText(utf16, sizeof utf16 - 1, err, sizeof err));
  EXPECT_STREQ(err, "line 1: the text is UTF-16: save it as UTF-8 (it starts with the bytes FF FE)");
  // A refused script leaves nothing queued.
  EXPECT_EQ(WinplatScriptRemaining(), 0u);
}

TEST_F(Script, EveryActionOfTheFormatIsRead) {
  Load(
      "# every verb once\n"
      "page 4001\npage #2\nclick 1\ncheck 2\nuncheck 3   # trailing comment\ntype 1152 \"a \\\"quoted\\\" name\"\n"
      "select 1136 \"All files\"\nselect 1120 #0\nscroll 7 SB_LINEDOWN\nkey VK_RETURN\nanswer IDYES\n"
      "file \"C:\\\\x.qst\"\ncancel-file\nmenu 20002\ndismiss-menu\npress Apply\nwait 250\nsnapshot \"s.png\"\n"
      "click 1 5 6\ndouble-click 1\nright-click 1 2 3\nright-double-click 1\nbutton-down 1 0 0\nbutton-up 1 9 9\n"
      "hover 1\ndrag 1 0 0 20 5\nkey-down VK_CONTROL\nkey-down v\nkey-up V\nkey-up VK_CONTROL\n"
      "clipboard \"pasted\"\ndrop 1137\n");
  EXPECT_EQ(WinplatScriptRemaining(), 32u);
  WINPLAT_SCRIPT_ACTION bad{99, 0, -1, 0, nullptr, FALSE, {}, {}};
  EXPECT_FALSE(WinplatScriptPush(&bad));
  WINPLAT_SCRIPT_ACTION click{WINPLAT_ACT_CLICK, 1, -1, 0, nullptr, TRUE, {3, 4}, {}};
  EXPECT_TRUE(WinplatScriptPush(&click));
  EXPECT_EQ(WinplatScriptRemaining(), 33u);
}

TEST_F(Script, AMessageBoxTakesTheScriptedAnswer) {
  HWND owner = TopLevel();
  SetWindowTextW(owner, u"Owner");
  Load("answer IDNO\n");
  EXPECT_EQ(MessageBoxW(owner, u"Replace the file?\nIt exists.", u"Presets", MB_YESNO | MB_ICONWARNING), IDNO);
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "message box: owner \"Owner\", caption \"Presets\", text \"Replace the file?\\nIt exists.\", "
                       "style 0x34",
                       "script line 1: answer IDNO", "message box answer: IDNO"}));
}

TEST_F(Script, AnUnscriptedBoxTakesItsDefaultButton) {
  struct Case {
    UINT style;
    int answer;
  } cases[] = {{MB_OK, IDOK},
               {MB_YESNO, IDYES},
               {MB_YESNO | MB_DEFBUTTON2, IDNO},
               {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
               {MB_OKCANCEL | MB_DEFBUTTON4, IDOK},
               {MB_CANCELTRYCONTINUE | MB_DEFBUTTON2, IDTRYAGAIN}};
  for (const Case& c : cases) {
    WinplatUiLogClear();
    EXPECT_EQ(MessageBoxW(nullptr, u"text", u"caption", c.style), c.answer) << c.style;
    EXPECT_EQ(LogOf("message box answer").size(), 1u);
    EXPECT_NE(LogOf("message box answer")[0].find("(unscripted)"), std::string::npos);
  }
  // A script whose next action is not an answer leaves it queued.
  Load("click 5\n");
  EXPECT_EQ(MessageBoxW(nullptr, u"text", nullptr, MB_OKCANCEL), IDOK);
  EXPECT_EQ(WinplatScriptRemaining(), 1u);
}

TEST_F(Script, StrictModeFailsAnUnscriptedBox) {
  Load("");
  WinplatScriptSetStrict(TRUE);
  EXPECT_EQ(MessageBoxW(nullptr, u"Delete?", u"caption", MB_YESNO), 0);
  EXPECT_EQ(Failure(), "a message box was shown with no scripted answer: message box: owner none, caption "
                       "\"caption\", text \"Delete?\", style 0x4");
}

// A window that posts itself a message for each one it handles keeps the queue from ever running
// dry: the box fails clearly instead of waiting for ever for its scripted answer.
TEST_F(Script, ABoxBehindMessagesThatNeverStopFailsInsteadOfWaiting) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = [](HWND h, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg == WM_USER) PostMessageW(h, WM_USER, 0, 0);
    return DefWindowProcW(h, msg, wp, lp);
  };
  wc.lpszClassName = u"Echo";
  RegisterClassW(&wc);
  HWND echo = CreateWindowExW(0, u"Echo", u"echo", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(echo, nullptr);
  PostMessageW(echo, WM_USER, 0, 0);
  Load("answer IDYES\n");
  EXPECT_EQ(MessageBoxW(nullptr, u"Go on?", u"caption", MB_YESNO), 0);
  EXPECT_NE(Failure().find("a message box got no answer: the windows behind it posted 10000 messages in a row "
                           "without end: message box: owner none, caption \"caption\""),
            std::string::npos)
      << Failure();
  EXPECT_EQ(LogOf("message box answer"), std::vector<std::string>{"message box answer: none (the queue never emptied)"});
  DestroyWindow(echo);
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
  }
}

TEST_F(Script, AnAnswerTheBoxDoesNotOfferFailsTheScript) {
  Load("click 1\nanswer IDYES\nclick 2\n");
  // The box is shown while the first action is still queued: it is unscripted.
  EXPECT_EQ(MessageBoxW(nullptr, u"t", u"c", MB_OKCANCEL), IDOK);
  WINPLAT_SCRIPT_ACTION a{WINPLAT_ACT_ANSWER, IDYES, -1, 0, nullptr, FALSE, {}, {}};
  WinplatScriptClear();
  WinplatScriptPush(&a);
  EXPECT_EQ(MessageBoxW(nullptr, u"t", u"c", MB_OKCANCEL), IDOK);
  EXPECT_NE(Failure().find("answer IDYES is not a button of the box shown"), std::string::npos) << Failure();
}

TEST_F(Script, BadBoxStylesAndOwnersFail) {
  SetLastError(0);
  EXPECT_EQ(MessageBoxW(nullptr, u"t", u"c", 7), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MSGBOX_STYLE));
  EXPECT_EQ(MessageBoxW(reinterpret_cast<HWND>(0x4242), u"t", u"c", MB_OK), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

// A dialog that asks questions while it handles a click and a posted message, as the driver's
// pages and sub-dialogs do.
std::vector<int> g_answers;
INT_PTR CALLBACK AskingDialog(HWND h, UINT m, WPARAM wp, LPARAM) {
  if (m == WM_COMMAND && LOWORD(wp) == 100) {
    g_answers.push_back(MessageBoxW(h, u"First?", u"Ask", MB_YESNO));
    PostMessageW(h, WM_APP + 1, 0, 0);
    return TRUE;
  }
  if (m == WM_APP + 1) {
    g_answers.push_back(MessageBoxW(h, u"Second?", u"Ask", MB_OKCANCEL));
    return TRUE;
  }
  if (m == WM_COMMAND && LOWORD(wp) == IDCANCEL) {
    EndDialog(h, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

TEST_F(Script, BoxesInsideDialogsAndPostedMessagesTakeAnswersInOrder) {
  DialogTemplate t(WS_POPUP | WS_CAPTION, 100, 60, u"Asking");
  t.Item(0x80, u"", u"Ask", 100, BS_PUSHBUTTON, 5, 5, 40, 14);
  g_answers.clear();
  Load("click 100\nanswer IDNO\nanswer IDCANCEL\nclick 100\n");
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, t.Get(), nullptr, AskingDialog, 0), IDCANCEL);
  // The second click finds no answers queued: its boxes take their defaults.
  EXPECT_EQ(g_answers, (std::vector<int>{IDNO, IDCANCEL, IDYES, IDOK}));
  EXPECT_EQ(LogOf("message box answer"),
            (std::vector<std::string>{"message box answer: IDNO", "message box answer: IDCANCEL",
                                      "message box answer: IDYES (unscripted)", "message box answer: IDOK (unscripted)"}));
  EXPECT_TRUE(Logged("script exhausted"));
  EXPECT_EQ(Failure(), "");
  EXPECT_EQ(LogOf("window shown"), std::vector<std::string>{"window shown: \"Asking\", class #32770"});
}

// A box left unanswered names the line of the action that brought it, also when it comes from a
// message the click posted after an answered box.
TEST_F(Script, AnUnscriptedBoxNamesTheLineOfTheActionThatBroughtIt) {
  DialogTemplate t(WS_POPUP | WS_CAPTION, 100, 60, u"Asking");
  t.Item(0x80, u"", u"Ask", 100, BS_PUSHBUTTON, 5, 5, 40, 14);
  const struct {
    const char* script;
    const char* failure;
  } cases[] = {
      {"wait 5\nclick 100\n", "line 2: a message box was shown with no scripted answer: message box: owner "},
      {"click 100\nanswer IDYES\n", "line 1: a message box was shown with no scripted answer: message box: owner "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    Load(c.script);
    WinplatScriptSetStrict(TRUE);
    DialogBoxIndirectParamW(nullptr, t.Get(), nullptr, AskingDialog, 0);
    EXPECT_EQ(Failure().rfind(c.failure, 0), 0u) << Failure();
  }
}

TEST_F(Script, AnActionThatDoesNotFitFailsWithItsLineAndNothingHangs) {
  DialogTemplate t(WS_POPUP | WS_CAPTION, 100, 60, u"Asking");
  t.Item(0x80, u"", u"Ask", 100, BS_PUSHBUTTON | WS_DISABLED, 5, 5, 40, 14);
  struct Case {
    const char* script;
    const char* failure;
  } cases[] = {
      {"wait 10\nclick 999\n", "line 2: click 999: control 999 is not in the window shown"},
      {"click 100\n", "line 1: click 100: control 100 is disabled"},
      {"answer IDOK\n", "line 1: answer IDOK: no message box is shown"},
      {"menu 5\n", "line 1: menu 5: no menu is shown"},
      {"press OK\n", "line 1: press OK: the window shown is not a property sheet"},
      {"file \"a.txt\"\n", "line 1: file \"a.txt\": the window shown is not a file dialog"},
  };
  for (const Case& c : cases) {
    Load(c.script);
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, t.Get(), nullptr, AskingDialog, 0), IDCANCEL);
    EXPECT_EQ(Failure(), c.failure);
  }
}

TEST_F(Script, ASnapshotSavesTheWindowShownAsAnImage) {
  winplat_testing::TempMachine machine;
  DialogTemplate t(WS_POPUP | WS_CAPTION, 100, 60, u"Asking");
  t.Item(0x80, u"", u"Ask", 100, BS_PUSHBUTTON, 5, 5, 40, 14);
  std::string path = machine.root() + "/shot.png";
  std::string script = "snapshot \"" + path + "\"\n";
  Load(script.c_str());
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, t.Get(), nullptr, AskingDialog, 0), IDCANCEL);
  EXPECT_EQ(Failure(), "");
  LONG w = 0, h = 0;
  ASSERT_TRUE(WinplatReadImage(path.c_str(), &w, &h, nullptr, 0));
  EXPECT_GT(w, 100);
  EXPECT_GT(h, 60);
  EXPECT_TRUE(Logged("snapshot \"" + path + "\""));
}

// A box of an icon kind draws its icon beside its text: a red disc for an error, a yellow triangle
// for a warning, a blue disc for information and questions; a box without one draws none.
TEST_F(Script, ABoxDrawsTheIconOfItsKind) {
  winplat_testing::TempMachine machine;
  struct Case {
    UINT style;
    COLORREF colour;
    bool drawn;
  } cases[] = {{MB_ICONERROR, RGB(200, 30, 30), true},      {MB_ICONWARNING, RGB(240, 200, 0), true},
               {MB_ICONINFORMATION, RGB(30, 90, 200), true}, {MB_ICONQUESTION, RGB(30, 90, 200), true},
               {0, RGB(200, 30, 30), false}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    HWND owner = TopLevel();
    const std::string path = machine.root() + "/box" + std::to_string(n++) + ".png";
    Load(("snapshot \"" + path + "\"\nanswer IDOK\n").c_str());
    EXPECT_EQ(MessageBoxW(owner, u"The file is in use.", u"Presets", MB_OK | c.style), IDOK);
    LONG w = 0, h = 0;
    ASSERT_TRUE(WinplatReadImage(path.c_str(), &w, &h, nullptr, 0));
    std::vector<COLORREF> pixels(size_t(w) * size_t(h));
    ASSERT_TRUE(WinplatReadImage(path.c_str(), &w, &h, pixels.data(), ULONG(pixels.size())));
    const auto count = std::count(pixels.begin(), pixels.end(), c.colour);
    if (c.drawn) {
      EXPECT_GT(count, 50);
    } else {
      EXPECT_EQ(count, 0);
    }
    DestroyWindow(owner);
  }
}

// A box is a modal window with a loop of its own: posted messages and timers run while it is up,
// and a snapshot taken meanwhile shows it over its owner.
struct BoxWhileBusy {
  std::vector<std::string> events;
};
BoxWhileBusy g_busy;
INT_PTR CALLBACK BusyDialog(HWND h, UINT m, WPARAM wp, LPARAM) {
  if (m == WM_COMMAND && LOWORD(wp) == 100) {
    PostMessageW(h, WM_APP + 2, 0, 0);
    SetTimer(h, 7, 40, nullptr);
    g_busy.events.push_back("box " + std::to_string(MessageBoxW(h, u"Replace the preset?", u"Presets", MB_YESNO)));
    return TRUE;
  }
  if (m == WM_APP + 2) {
    g_busy.events.push_back("posted");
    return TRUE;
  }
  if (m == WM_TIMER && wp == 7) {
    KillTimer(h, 7);
    g_busy.events.push_back("timer");
    return TRUE;
  }
  if (m == WM_COMMAND && LOWORD(wp) == IDCANCEL) {
    EndDialog(h, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

TEST_F(Script, ABoxIsAWindowWhoseLoopRunsPostedMessagesTimersAndSnapshots) {
  winplat_testing::TempMachine machine;
  DialogTemplate t(WS_POPUP | WS_CAPTION, 260, 160, u"Busy");
  t.Item(0x80, u"", u"Ask", 100, BS_PUSHBUTTON, 5, 5, 40, 14);
  const std::string before = machine.root() + "/before.png", during = machine.root() + "/during.png";
  const std::string script = "snapshot \"" + before + "\"\nclick 100\nwait 50\nsnapshot \"" + during +
                             "\"\nanswer IDNO\n";
  g_busy.events.clear();
  Load(script.c_str());
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, t.Get(), nullptr, BusyDialog, 0), IDCANCEL);
  EXPECT_EQ(Failure(), "");
  EXPECT_EQ(g_busy.events, (std::vector<std::string>{"posted", "timer", "box 7"}));
  // The box shows in the second image: a region of the owner's face changed, the sizes agree.
  LONG w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  ASSERT_TRUE(WinplatReadImage(before.c_str(), &w1, &h1, nullptr, 0));
  ASSERT_TRUE(WinplatReadImage(during.c_str(), &w2, &h2, nullptr, 0));
  ASSERT_EQ(w1, w2);
  ASSERT_EQ(h1, h2);
  std::vector<COLORREF> a(size_t(w1) * h1), b(size_t(w2) * h2);
  ASSERT_TRUE(WinplatReadImage(before.c_str(), &w1, &h1, a.data(), ULONG(a.size())));
  ASSERT_TRUE(WinplatReadImage(during.c_str(), &w2, &h2, b.data(), ULONG(b.size())));
  // What changed is the box: a frame centred over the owner, well inside it.
  RECT changed{w1, h1, -1, -1};
  for (LONG y = 0; y < h1; ++y) {
    for (LONG x = 0; x < w1; ++x) {
      if (a[size_t(y) * w1 + x] == b[size_t(y) * w1 + x]) continue;
      changed.left = std::min(changed.left, x), changed.top = std::min(changed.top, y);
      changed.right = std::max(changed.right, x + 1), changed.bottom = std::max(changed.bottom, y + 1);
    }
  }
  ASSERT_LT(changed.left, changed.right);
  EXPECT_GT(changed.right - changed.left, w1 / 3);
  EXPECT_LT(changed.right - changed.left, w1);
  EXPECT_GT(changed.bottom - changed.top, 40);
  EXPECT_NEAR((changed.left + changed.right) / 2, w1 / 2, 4);
  EXPECT_NEAR((changed.top + changed.bottom) / 2, h1 / 2, 4);
}

TEST_F(Script, AHiddenWindowIsNotSavedBlank) {
  winplat_testing::TempMachine machine;
  HWND hidden = TopLevel(WS_OVERLAPPEDWINDOW);
  const std::string path = machine.root() + "/hidden.png";
  SetLastError(0);
  EXPECT_FALSE(WinplatSaveWindowImage(hidden, path.c_str()));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_READY));
  LONG w = 0, h = 0;
  EXPECT_FALSE(WinplatReadImage(path.c_str(), &w, &h, nullptr, 0));
  ShowWindow(hidden, SW_SHOW);
  EXPECT_TRUE(WinplatSaveWindowImage(hidden, path.c_str()));
}

// Mouse, key and clipboard verbs reach a control as the hardware's messages, at the points given;
// a test's own idle hook feeds the same input queue as the script.
std::u16string g_pasted;
INT_PTR CALLBACK PasteDialog(HWND h, UINT m, WPARAM wp, LPARAM) {
  if (m == WM_COMMAND && LOWORD(wp) == 301 && HIWORD(wp) == EN_CHANGE) {
    WCHAR text[64] = {};
    GetDlgItemTextW(h, 301, text, 64);
    g_pasted = text;
  }
  if (m == WM_COMMAND && LOWORD(wp) == IDCANCEL) {
    EndDialog(h, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

int g_hookCalls = 0;
HWND g_hookTarget = nullptr;
BOOL CALLBACK TestHook(void*) {
  if (g_hookCalls++ > 0 || !g_hookTarget) return FALSE;
  POINT p{1, 2};
  return WinplatMouseMove(g_hookTarget, &p);
}

TEST_F(Script, MouseKeyAndClipboardVerbsAndATestsOwnHookShareTheInput) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = RecordingProc;
  wc.lpszClassName = u"DblRecorder";
  RegisterClassExW(&wc);
  DialogTemplate t(WS_POPUP | WS_CAPTION, 200, 100, u"Verbs");
  t.Item(0, u"DblRecorder", u"", 300, 0, 5, 5, 80, 40);
  t.Item(0x81, u"", u"", 301, ES_AUTOHSCROLL | WS_TABSTOP, 5, 60, 80, 14);
  Load("double-click 300 5 6\nright-double-click 300 7 8\nhover 300 9 10\nbutton-down 300 11 12\n"
       "button-up 300 13 14\nright-click 300\nclipboard \"pasted\"\nclick 301\nkey-down VK_CONTROL\n"
       "key-down V\nkey-up V\nkey-up VK_CONTROL\n");
  g_pasted.clear();
  g_hookCalls = 0;
  g_hookTarget = nullptr;
  WinplatSetIdleHook(TestHook, nullptr);
  struct Finder {
    static INT_PTR CALLBACK Proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
      if (m == WM_INITDIALOG) g_hookTarget = GetDlgItem(h, 300);
      return PasteDialog(h, m, wp, lp);
    }
  };
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, t.Get(), nullptr, Finder::Proc, 0), IDCANCEL);
  WinplatSetIdleHook(nullptr, nullptr);
  EXPECT_EQ(Failure(), "");
  EXPECT_EQ(g_pasted, u"pasted");
  struct Want {
    UINT msg;
    int x, y;
  } want[] = {{WM_LBUTTONDOWN, 5, 6},   {WM_LBUTTONUP, 5, 6},    {WM_LBUTTONDBLCLK, 5, 6}, {WM_LBUTTONUP, 5, 6},
              {WM_RBUTTONDOWN, 7, 8},   {WM_RBUTTONUP, 7, 8},    {WM_RBUTTONDBLCLK, 7, 8}, {WM_RBUTTONUP, 7, 8},
              {WM_MOUSEMOVE, 9, 10},    {WM_LBUTTONDOWN, 11, 12}, {WM_MOUSEMOVE, 13, 14},  {WM_LBUTTONUP, 13, 14},
              {WM_RBUTTONDOWN, -1, -1}, {WM_RBUTTONUP, -1, -1},  {WM_MOUSEMOVE, 1, 2}};
  std::vector<Seen> mouse;
  for (const Seen& s : Journal())
    if (s.hwnd == g_hookTarget && s.msg >= WM_MOUSEFIRST && s.msg <= WM_MOUSELAST) mouse.push_back(s);
  // The moves to a new point before a press are the hardware's own; only the points asked are checked.
  size_t at = 0;
  for (const Want& w : want) {
    while (at < mouse.size() && !(mouse[at].msg == w.msg && (w.x < 0 || (GET_X_LPARAM(mouse[at].lp) == w.x &&
                                                                         GET_Y_LPARAM(mouse[at].lp) == w.y))))
      ++at;
    EXPECT_LT(at, mouse.size()) << "message " << w.msg << " at " << w.x << "," << w.y;
  }
  EXPECT_GE(g_hookCalls, 1);
}

// drop opens a combo box's list and leaves it down until the next action picks from it.
std::vector<std::string> g_combo;
INT_PTR CALLBACK ComboDialog(HWND h, UINT m, WPARAM wp, LPARAM) {
  if (m == WM_INITDIALOG) {
    for (const char16_t* s : {u"A4", u"A3", u"Letter"}) SendDlgItemMessageW(h, 400, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SendDlgItemMessageW(h, 400, CB_SETCURSEL, 0, 0);
    SetTimer(h, 9, 15, nullptr);
    return TRUE;
  }
  if (m == WM_TIMER) {
    KillTimer(h, 9);
    g_combo.push_back(SendDlgItemMessageW(h, 400, CB_GETDROPPEDSTATE, 0, 0) ? "timer: dropped" : "timer: closed");
    return TRUE;
  }
  if (m == WM_COMMAND && LOWORD(wp) == 400) {
    if (HIWORD(wp) == CBN_DROPDOWN) g_combo.push_back("drop down");
    if (HIWORD(wp) == CBN_SELCHANGE)
      g_combo.push_back("pick " + std::to_string(SendDlgItemMessageW(h, 400, CB_GETCURSEL, 0, 0)));
  }
  if (m == WM_COMMAND && LOWORD(wp) == IDCANCEL) {
    EndDialog(h, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

TEST_F(Script, DropLeavesTheComboListDownUntilTheNextActionPicks) {
  DialogTemplate t(WS_POPUP | WS_CAPTION, 200, 120, u"Paper");
  t.Item(0x85, u"", u"", 400, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 5, 5, 100, 80);
  g_combo.clear();
  Load("drop 400\nwait 20\nselect 400 #2\n");
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, t.Get(), nullptr, ComboDialog, 0), IDCANCEL);
  EXPECT_EQ(Failure(), "");
  EXPECT_EQ(g_combo, (std::vector<std::string>{"drop down", "timer: dropped", "pick 2"}));
  // drop on a control without a list fails the script.
  DialogTemplate plain(WS_POPUP | WS_CAPTION, 100, 60, u"Asking");
  plain.Item(0x80, u"", u"Ask", 100, BS_PUSHBUTTON, 5, 5, 40, 14);
  Load("drop 100\n");
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, plain.Get(), nullptr, AskingDialog, 0), IDCANCEL);
  EXPECT_EQ(Failure(), "line 1: drop 100: control 100 has no list to drop");
}

// A select that finds no entry names the entries there are, so the script can be put right.
TEST_F(Script, ASelectThatFindsNoEntryListsTheEntries) {
  DialogTemplate t(WS_POPUP | WS_CAPTION, 200, 120, u"Paper");
  t.Item(0x85, u"", u"", 400, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 5, 5, 100, 80);
  g_combo.clear();
  Load("select 400 \"B5\"\n");
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, t.Get(), nullptr, ComboDialog, 0), IDCANCEL);
  EXPECT_EQ(Failure(), "line 1: select 400 \"B5\": control 400 has no entry \"B5\"; its entries: #0 \"A4\", #1 \"A3\", "
                       "#2 \"Letter\"");
}

// A list without strings holds item data, here a part's code: what a user reads is the name its
// owner draws after the part's picture. select finds an entry by that name and a failing select
// lists those names, never the item data read as characters (nor the strings a list may keep for
// itself); check and uncheck, which would click the list's middle and pick whatever entry lies
// there, are refused on it.
std::vector<int> g_picked;
INT_PTR CALLBACK PictureListDialog(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  struct Part {
    LPARAM code;
    const char16_t* name;
  };
  static constexpr Part kParts[] = {{0x341E, u"Paper feeder"}, {0x0348, u"Pembra finisher"}, {0x7701, u"Two on the left"}};
  if (m == WM_INITDIALOG) {
    // With strings the list keeps a key of its own for each part, which is not what it shows.
    const bool strings = (GetWindowLongPtrW(GetDlgItem(h, 500), GWL_STYLE) & LBS_HASSTRINGS) != 0;
    for (const Part& p : kParts) {
      if (!strings) {
        SendDlgItemMessageW(h, 500, LB_ADDSTRING, 0, p.code);
        continue;
      }
      const LRESULT at = SendDlgItemMessageW(h, 500, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"PartKey"));
      SendDlgItemMessageW(h, 500, LB_SETITEMDATA, WPARAM(at), p.code);
    }
    return TRUE;
  }
  if (m == WM_DRAWITEM && wp == 500) {
    const auto* di = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
    const RECT& r = di->rcItem;
    Rectangle(di->hDC, r.left + 1, r.top + 1, r.left + 12, r.bottom - 1);
    for (const Part& p : kParts) {
      if (LPARAM(di->itemData) != p.code) continue;
      RECT words{r.left + 16, r.top, r.right, r.bottom};
      ExtTextOutW(di->hDC, words.left, words.top, ETO_CLIPPED | ETO_OPAQUE, &words, p.name,
                  UINT(std::char_traits<char16_t>::length(p.name)), nullptr);
    }
    return TRUE;
  }
  if (m == WM_COMMAND && LOWORD(wp) == 500 && HIWORD(wp) == LBN_SELCHANGE)
    g_picked.push_back(int(SendDlgItemMessageW(h, 500, LB_GETCURSEL, 0, 0)));
  if (m == WM_COMMAND && LOWORD(wp) == IDCANCEL) {
    EndDialog(h, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

TEST_F(Script, APictureListIsReadByTheTextItsOwnerDraws) {
  const struct {
    const char* script;
    std::vector<int> picked;
    const char* failure;
  } cases[] = {
      {"select 500 \"Pembra finisher\"\n", {1}, ""},
      {"select 500 \"two ON the left\"\n", {2}, ""},
      {"select 500 \"Finisher\"\n", {},
       "line 1: select 500 \"Finisher\": control 500 has no entry \"Finisher\"; its entries: #0 \"Paper feeder\", "
       "#1 \"Pembra finisher\", #2 \"Two on the left\""},
      {"select 500 #0\ncheck 500\n", {0}, "line 2: check 500: control 500 is a list: use select"},
      {"uncheck 500\n", {}, "line 1: uncheck 500: control 500 is a list: use select"},
  };
  // The same list keeping strings of its own (keys) is read by what it draws too.
  for (DWORD strings : {DWORD(0), DWORD(LBS_HASSTRINGS)}) {
    DialogTemplate t(WS_POPUP | WS_CAPTION, 200, 120, u"Options");
    t.Item(0x83, u"", u"", 500, LBS_OWNERDRAWFIXED | LBS_NOTIFY | WS_BORDER | WS_TABSTOP | strings, 5, 5, 120, 60);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.script) + (strings != 0 ? " (with strings)" : ""));
      g_picked.clear();
      Load(c.script);
      EXPECT_EQ(DialogBoxIndirectParamW(nullptr, t.Get(), nullptr, PictureListDialog, 0), IDCANCEL);
      EXPECT_EQ(Failure(), c.failure);
      EXPECT_EQ(g_picked, c.picked);
      WinplatScriptClear();
    }
  }
}

// A leading byte-order mark is no action; with the host's resolver, pages and controls go by name,
// and a name it does not know fails the script at its line before anything runs.
int ResolveTestNames(const char* name, BOOL page, int* id) {
  if (page && std::strcmp(name, "PAGE_PAPER") == 0) return *id = 4001, TRUE;
  if (!page && std::strcmp(name, "IDC_ASK") == 0) return *id = 100, TRUE;
  return FALSE;
}

TEST_F(Script, AByteOrderMarkIsSkippedAndTheHostMayNameIds) {
  char err[200];
  EXPECT_TRUE(WinplatScriptLoad("\xEF\xBB\xBF" "click 1\n", err, sizeof err)) << err;
  EXPECT_EQ(WinplatScriptRemaining(), 1u);
  EXPECT_FALSE(WinplatScriptLoad("page PAGE_PAPER\n", err, sizeof err));
  EXPECT_STREQ(err, "line 1: 'PAGE_PAPER' is not a number");
  WinplatScriptSetNameResolver(ResolveTestNames);
  EXPECT_TRUE(WinplatScriptLoad("page PAGE_PAPER\nclick IDC_ASK 2 3\nwait 5\n", err, sizeof err)) << err;
  EXPECT_EQ(WinplatScriptRemaining(), 3u);
  EXPECT_FALSE(WinplatScriptLoad("wait 5\ncheck IDC_NOPE\n", err, sizeof err));
  EXPECT_STREQ(err, "line 2: 'IDC_NOPE' is not a number or a control name");
  EXPECT_FALSE(WinplatScriptLoad("page IDC_ASK\n", err, sizeof err));
  EXPECT_STREQ(err, "line 1: 'IDC_ASK' is not a number or a page name");
  WinplatScriptSetNameResolver(nullptr);
  WinplatScriptClear();
}

// While a combo box's list is down it is a window of its own below the field: the mouse moving
// over an item highlights it, and an image taken meanwhile shows the list over the dialog, plain
// rows and owner-drawn ones alike.
struct DroppedView {
  RECT combo{};           // the combo box in the dialog window's image
  LONG field = 0, row = 0;  // the field's height and a row's
  LRESULT hovered = -1;
  int drawnRows = 0;      // owner-drawn rows drawn while the list was down
};
DroppedView g_dropped;
INT_PTR CALLBACK HoverComboDialog(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_TIMER) {
    KillTimer(h, 9);
    HWND combo = GetDlgItem(h, 400);
    RECT dr, cr;
    GetWindowRect(h, &dr);
    GetWindowRect(combo, &cr);
    g_dropped.combo = {cr.left - dr.left, cr.top - dr.top, cr.right - dr.left, cr.bottom - dr.top};
    g_dropped.field = cr.bottom - cr.top;
    g_dropped.row = static_cast<LONG>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
    POINT over{10, g_dropped.field + 2 * g_dropped.row + g_dropped.row / 2};  // the third row
    WinplatMouseMove(combo, &over);
    g_dropped.hovered = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    g_dropped.drawnRows = 0;
    g_combo.push_back(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) ? "timer: dropped" : "timer: closed");
    return TRUE;
  }
  if (m == WM_DRAWITEM) {
    auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
    if (di->itemState & ODS_COMBOBOXEDIT) return FALSE;
    ++g_dropped.drawnRows;
    FillRect(di->hDC, &di->rcItem, GetSysColorBrush((di->itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    return TRUE;
  }
  return ComboDialog(h, m, wp, lp);
}

TEST_F(Script, ADroppedListIsAWindowBelowTheFieldThatFollowsTheMouseAndShowsInImages) {
  winplat_testing::TempMachine machine;
  // Readable rows where the machine has the DejaVu face (the checks read no text).
  WinplatInstallFont(u"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  for (DWORD style : {DWORD{CBS_DROPDOWNLIST}, DWORD{CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS}}) {
    DialogTemplate t(WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 120, u"Paper");
    t.Item(0x85, u"", u"", 400, style | WS_VSCROLL | WS_TABSTOP, 5, 5, 100, 80);
    g_combo.clear();
    g_dropped = {};
    const bool owner = (style & CBS_OWNERDRAWFIXED) != 0;
    const char* dir = std::getenv("WINPLAT_TEST_IMAGE_DIR");  // where a person looks at it
    const std::string image =
        (dir ? std::string(dir) : machine.root()) + (owner ? "/issue-90-combo-owner.png" : "/issue-90-combo-drop.png");
    Load(("drop 400\nwait 20\nsnapshot \"" + image + "\"\nselect 400 #2\n").c_str());
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, t.Get(), nullptr, HoverComboDialog, 0), IDCANCEL);
    EXPECT_EQ(Failure(), "");
    EXPECT_EQ(g_dropped.hovered, 2) << owner;
    EXPECT_EQ(g_combo, (std::vector<std::string>{"drop down", "timer: dropped", "pick 2"})) << owner;
    if (owner) {
      EXPECT_GT(g_dropped.drawnRows, 0);
    }
    LONG w = 0, h = 0;
    ASSERT_TRUE(WinplatReadImage(image.c_str(), &w, &h, nullptr, 0));
    std::vector<COLORREF> px(static_cast<size_t>(w) * h);
    ASSERT_TRUE(WinplatReadImage(image.c_str(), &w, &h, px.data(), static_cast<ULONG>(px.size())));
    auto at = [&](LONG x, LONG y) { return px[static_cast<size_t>(y) * w + x]; };
    // Below the field, inside the list (right of the rows' texts): the hovered third row
    // highlighted, the first not.
    const LONG x = g_dropped.combo.right - 10, listTop = g_dropped.combo.bottom + 1;
    ASSERT_LT(listTop + 3 * g_dropped.row, h);
    EXPECT_EQ(at(x, listTop + 2 * g_dropped.row + g_dropped.row / 2), GetSysColor(COLOR_HIGHLIGHT)) << owner;
    EXPECT_EQ(at(x, listTop + g_dropped.row / 2), GetSysColor(COLOR_WINDOW)) << owner;
  }
}

// A dialog as a feature dialog shows it: tabs, an owner-drawn list view of trays, a number with an
// up-down control beside it, and a question asked over it.
int g_rowsDrawn = 0;
INT_PTR CALLBACK SourcesDialog(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_INITDIALOG: {
      HWND tab = GetDlgItem(h, 500);
      const char16_t* tabs[] = {u"Options", u"Paper sources", u"Summary"};
      for (int i = 0; i < 3; ++i) {
        TCITEMW it{};
        it.mask = TCIF_TEXT;
        it.pszText = const_cast<LPWSTR>(tabs[i]);
        SendMessageW(tab, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
      }
      SendMessageW(tab, TCM_SETCURSEL, 1, 0);
      HWND lv = GetDlgItem(h, 2166);
      const char16_t* columns[] = {u"Tray", u"Size", u"Media", u"Lock"};
      for (int c = 0; c < 4; ++c) {
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        col.pszText = const_cast<LPWSTR>(columns[c]);
        col.cx = 80;
        SendMessageW(lv, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
      }
      const char16_t* trays[] = {u"Tray 1", u"Tray 2", u"Bypass"};
      for (int i = 0; i < 3; ++i) {
        LVITEMW it{};
        it.mask = LVIF_TEXT | LVIF_PARAM;
        it.iItem = i;
        it.pszText = const_cast<LPWSTR>(trays[i]);
        it.lParam = i + 1;
        SendMessageW(lv, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&it));
      }
      LVITEMW sel{};
      sel.state = sel.stateMask = LVIS_SELECTED;
      SendMessageW(lv, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&sel));
      SendDlgItemMessageW(h, 601, UDM_SETRANGE32, 1, 999);
      SendDlgItemMessageW(h, 601, UDM_SETPOS32, 0, 25);
      return TRUE;
    }
    case WM_DRAWITEM: {
      auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
      if (di->CtlType != ODT_LISTVIEW) return FALSE;
      ++g_rowsDrawn;
      const bool selected = (di->itemState & ODS_SELECTED) != 0;
      FillRect(di->hDC, &di->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
      SetTextColor(di->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
      SetBkMode(di->hDC, TRANSPARENT);
      const char16_t* cells[3][4] = {{u"Tray 1", u"A4", u"Plain", u"off"},
                                     {u"Tray 2", u"A3", u"Recycled", u"on"},
                                     {u"Bypass", u"Letter", u"Thick", u"off"}};
      for (int c = 0; c < 4 && di->itemID < 3; ++c) {
        RECT cell{di->rcItem.left + c * 80 + 4, di->rcItem.top, di->rcItem.left + (c + 1) * 80, di->rcItem.bottom};
        DrawTextW(di->hDC, cells[di->itemID][c], -1, &cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      }
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wp) == 700) {
        MessageBoxW(h, u"Apply the tray settings to every user?", u"Paper sources", MB_YESNO | MB_ICONQUESTION);
        return TRUE;
      }
      if (LOWORD(wp) == IDCANCEL) {
        EndDialog(h, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

TEST_F(Script, AFeatureDialogWithAQuestionUpIsSavedWhole) {
  winplat_testing::TempMachine machine;
  InitCommonControls();
  DialogTemplate t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 360, 220, u"Installed options");
  t.Item(0, u"SysListView32", u"", 2166, LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SINGLESEL | WS_BORDER, 12, 24, 336, 110);
  t.Item(0x82, u"", u"Copies", 602, SS_LEFT, 12, 146, 40, 10);
  t.Item(0x81, u"", u"", 600, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 56, 144, 50, 14);
  t.Item(0, u"msctls_updown32", u"", 601, UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS, 0, 0, 10, 14);
  t.Item(0x80, u"", u"Apply to all", 700, BS_PUSHBUTTON | WS_TABSTOP, 270, 190, 70, 14);
  // Last, so that it lies below the controls on it, as in a resource script.
  t.Item(0, u"SysTabControl32", u"", 500, WS_TABSTOP, 4, 4, 352, 212);
  const std::string image = machine.root() + "/sources.png";
  g_rowsDrawn = 0;
  Load(("click 700\nsnapshot \"" + image + "\"\nanswer IDNO\n").c_str());
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, t.Get(), nullptr, SourcesDialog, 0), IDCANCEL);
  EXPECT_EQ(Failure(), "");
  EXPECT_GE(g_rowsDrawn, 3);
  EXPECT_TRUE(Logged("message box answer: IDNO"));
  LONG w = 0, h = 0;
  ASSERT_TRUE(WinplatReadImage(image.c_str(), &w, &h, nullptr, 0));
  std::vector<COLORREF> px(size_t(w) * h);
  ASSERT_TRUE(WinplatReadImage(image.c_str(), &w, &h, px.data(), ULONG(px.size())));
  // The selected row's highlight and the box's caption bar both show.
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT), caption = GetSysColor(COLOR_ACTIVECAPTION);
  size_t highlighted = 0, captions = 0;
  for (LONG y = h / 4; y < h; ++y)
    for (LONG x = 0; x < w; ++x) {
      highlighted += px[size_t(y) * w + x] == highlight;
      captions += px[size_t(y) * w + x] == caption;
    }
  EXPECT_GT(highlighted, 1000u);
  EXPECT_GT(captions, 1000u);  // the box's caption, below the dialog's own
}

// A dialog opened over a smaller window reaches past it: the snapshot holds both whole, the
// dialog's bottom row included, with the desktop where neither lies.
RECT g_dialogRect{};
INT_PTR CALLBACK PlacedDialog(HWND h, UINT m, WPARAM wp, LPARAM) {
  if (m == WM_INITDIALOG) GetWindowRect(h, &g_dialogRect);
  if (m == WM_COMMAND && LOWORD(wp) == IDCANCEL) EndDialog(h, IDCANCEL);
  return m == WM_INITDIALOG || m == WM_COMMAND;
}

TEST_F(Script, ADialogReachingPastItsOwnerIsSavedWhole) {
  winplat_testing::TempMachine machine;
  HWND owner = CreateWindowExW(0, u"STATIC", u"small", WS_POPUP | WS_VISIBLE, 10, 10, 60, 40, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  DialogTemplate t(WS_POPUP | WS_CAPTION, 100, 60, u"Asking");
  t.Item(0x80, u"", u"Ask", 100, BS_PUSHBUTTON, 5, 40, 40, 14);
  const std::string path = machine.root() + "/over.png";
  Load(("snapshot \"" + path + "\"\n").c_str());
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, t.Get(), owner, PlacedDialog, 0), IDCANCEL);
  EXPECT_EQ(Failure(), "");
  const RECT dialog = g_dialogRect;
  RECT small{};
  GetWindowRect(owner, &small);
  RECT all{};
  UnionRect(&all, &small, &dialog);
  ASSERT_GT(dialog.bottom, small.bottom);  // the fixture: the dialog reaches below its owner
  LONG w = 0, h = 0;
  ASSERT_TRUE(WinplatReadImage(path.c_str(), &w, &h, nullptr, 0));
  EXPECT_EQ(w, all.right - all.left);
  EXPECT_EQ(h, all.bottom - all.top);
  DestroyWindow(owner);
}

// ---- Menus ----

HMENU MakeMenu() {
  HMENU m = CreatePopupMenu();
  AppendMenuW(m, MF_STRING, 20002, u"Copy");
  AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(m, MF_STRING | MF_GRAYED, 20003, u"Delete");
  HMENU sub = CreatePopupMenu();
  AppendMenuW(sub, MF_STRING, 20010, u"Inner");
  AppendMenuW(m, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"More");
  return m;
}

TEST_F(Script, APopupMenuTakesTheScriptedPick) {
  HWND owner = TopLevel();
  struct Case {
    const char* script;
    UINT flags;
    BOOL answer;
    int posted;  // WM_COMMAND id posted to the owner, 0 for none
  } cases[] = {
      {"menu 20002\n", TPM_RETURNCMD, 20002, 0},
      {"menu 20010\n", TPM_RETURNCMD, 20010, 0},
      {"dismiss-menu\n", TPM_RETURNCMD, 0, 0},
      {"menu 20002\n", TPM_LEFTBUTTON, TRUE, 20002},
      {"dismiss-menu\n", TPM_LEFTBUTTON, 0, 0},
      {"", TPM_RETURNCMD, 0, 0},
  };
  for (const Case& c : cases) {
    Load(c.script);
    HMENU m = MakeMenu();
    EXPECT_EQ(TrackPopupMenu(m, c.flags, 10, 20, 0, owner, nullptr), c.answer) << c.script;
    MSG msg;
    bool posted = PeekMessageW(&msg, owner, WM_COMMAND, WM_COMMAND, PM_REMOVE);
    EXPECT_EQ(posted ? static_cast<int>(LOWORD(msg.wParam)) : 0, c.posted) << c.script;
    EXPECT_TRUE(DestroyMenu(m));
    EXPECT_EQ(Failure(), "");
  }
  EXPECT_TRUE(Logged("menu shown at 10,20: 20002 \"Copy\", ---, 20003 \"Delete\" (disabled), \"More\" [20010 \"Inner\"]"));
  EXPECT_TRUE(Logged("menu dismissed (unscripted)"));
}

TEST_F(Script, AShownMenuIsAWindowInTheSnapshot) {
  winplat_testing::TempMachine machine;
  HWND owner = TopLevel();
  SetWindowPos(owner, nullptr, 0, 0, 400, 300, SWP_NOZORDER);
  const std::string before = machine.root() + "/before.png", during = machine.root() + "/during.png";
  ASSERT_TRUE(WinplatSaveWindowImage(owner, before.c_str()));
  Load(("snapshot \"" + during + "\"\nmenu 20002\n").c_str());
  HMENU m = MakeMenu();
  RECT r;
  GetWindowRect(owner, &r);
  EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD, r.left + 50, r.top + 60, 0, owner, nullptr), 20002);
  DestroyMenu(m);
  EXPECT_EQ(Failure(), "");
  LONG w = 0, h = 0;
  ASSERT_TRUE(WinplatReadImage(during.c_str(), &w, &h, nullptr, 0));
  std::vector<COLORREF> a(size_t(w) * h), b(size_t(w) * h);
  ASSERT_TRUE(WinplatReadImage(before.c_str(), &w, &h, a.data(), ULONG(a.size())));
  ASSERT_TRUE(WinplatReadImage(during.c_str(), &w, &h, b.data(), ULONG(b.size())));
  // The menu's rows cover the point below and right of where it was tracked; the corner does not.
  size_t inside = 0;
  for (LONG y = 62; y < 100; ++y)
    for (LONG x = 52; x < 200; ++x) inside += a[size_t(y) * w + x] != b[size_t(y) * w + x];
  EXPECT_GT(inside, 500u);
  EXPECT_EQ(a[size_t(h - 5) * w + (w - 5)], b[size_t(h - 5) * w + (w - 5)]);
}

TEST_F(Script, PickingADisabledItemFailsTheScript) {
  HWND owner = TopLevel();
  HMENU m = MakeMenu();
  Load("menu 20003\n");
  EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 0);
  EXPECT_EQ(Failure(), "line 1: menu 20003: the menu shown has no enabled item 20003");
  // Enabling it, as the owner would before tracking, makes the pick good.
  EXPECT_EQ(EnableMenuItem(m, 20003, MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(CheckMenuItem(m, 20003, MF_CHECKED), 0u);
  EXPECT_EQ(GetMenuState(m, 20003, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
  Load("menu 20003\n");
  EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 20003);
  EXPECT_EQ(EnableMenuItem(m, 4242, MF_GRAYED), -1);
  DestroyMenu(m);
  EXPECT_FALSE(IsMenu(m));
}

TEST_F(Script, MenusLoadFromTheModulesTemplate) {
  winplat_testing::TempMachine machine;
  // POPUP "Preset" { MENUITEM "Copy", 20002; MENUITEM SEPARATOR; MENUITEM "Delete", 20003 }
  std::vector<BYTE> bytes;
  auto word = [&](WORD w) { bytes.push_back(static_cast<BYTE>(w)), bytes.push_back(static_cast<BYTE>(w >> 8)); };
  auto str = [&](const std::u16string& s) {
    for (char16_t c : s) word(c);
    word(0);
  };
  word(0), word(0);
  word(MF_POPUP | MF_END), str(u"Preset");
  word(0), word(20002), str(u"Copy");
  word(0), word(0), str(u"");
  word(MF_END), word(20003), str(u"Delete");
  HMODULE res = LoadResourceImage(machine, "C/Res/ui.dll", u"C:\\Res\\ui.dll", {{RT_MENU_ID, 20001, bytes}});
  ASSERT_NE(res, nullptr);
  HMENU bar = LoadMenuW(res, MAKEINTRESOURCEW(20001));
  ASSERT_NE(bar, nullptr);
  HMENU popup = GetSubMenu(bar, 0);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(GetMenuItemCount(popup), 3);
  EXPECT_EQ(GetMenuItemID(popup, 0), 20002u);
  EXPECT_EQ(GetMenuItemID(popup, 2), 20003u);
  MENUITEMINFOW mii{};
  WCHAR text[16];
  mii.cbSize = sizeof mii;
  mii.fMask = MIIM_STRING | MIIM_ID;
  mii.dwTypeData = text;
  mii.cch = 16;
  ASSERT_TRUE(GetMenuItemInfoW(popup, 2, TRUE, &mii));
  EXPECT_EQ(std::u16string(text), u"Delete");
  mii.cbSize = 20;
  EXPECT_FALSE(GetMenuItemInfoW(popup, 2, TRUE, &mii));
  EXPECT_TRUE(DestroyMenu(bar));
  EXPECT_FALSE(IsMenu(popup));

  // A template cut short is refused.
  bytes.erase(bytes.end() - 6, bytes.end());
  HMODULE cut = LoadResourceImage(machine, "C/Res/cut.dll", u"C:\\Res\\cut.dll", {{RT_MENU_ID, 20001, bytes}});
  EXPECT_EQ(LoadMenuW(cut, MAKEINTRESOURCEW(20001)), nullptr);
}

// ---- WinHelp and system texts ----

TEST_F(Script, WinHelpIsLoggedWithItsIds) {
  DWORD ids[] = {2988, 1234, 5001, 77, 0, 0};
  EXPECT_TRUE(WinHelpW(nullptr, u"C:\\Help\\drv.hlp", HELP_WM_HELP, reinterpret_cast<ULONG_PTR>(ids)));
  EXPECT_TRUE(WinHelpW(nullptr, u"C:\\Help\\drv.hlp", HELP_CONTEXT, 4019));
  // A help menu names the window it comes up on.
  EXPECT_TRUE(WinHelpW(TopLevel(), u"C:\\Help\\drv.hlp", HELP_CONTEXTMENU, reinterpret_cast<ULONG_PTR>(ids + 2)));
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "WinHelp file \"C:\\Help\\drv.hlp\", command HELP_WM_HELP, ids [2988:1234, 5001:77]",
                       "WinHelp file \"C:\\Help\\drv.hlp\", command HELP_CONTEXT, data 4019",
                       "WinHelp file \"C:\\Help\\drv.hlp\", command HELP_CONTEXTMENU, ids [5001:77], window \"top\""}));
}

TEST_F(Script, FormatMessageAnswersFromTheSystemTable) {
  const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  LPWSTR text = nullptr;
  DWORD n = FormatMessageW(flags | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr, ERROR_ACCESS_DENIED, 0,
                           reinterpret_cast<LPWSTR>(&text), 0, nullptr);
  ASSERT_GT(n, 2u);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(text).size(), n);
  EXPECT_EQ(std::u16string(text).substr(n - 2), u"\r\n");
  EXPECT_EQ(LocalFree(text), nullptr);

  WCHAR small[4];
  EXPECT_EQ(FormatMessageW(flags, nullptr, ERROR_ACCESS_DENIED, 0, small, 4, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  WCHAR room[256];
  EXPECT_EQ(FormatMessageW(flags, nullptr, 0x7123, 0, room, 256, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MR_MID_NOT_FOUND));
}

}  // namespace
