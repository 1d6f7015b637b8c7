// Dialogs from templates: controls, WM_INITDIALOG, the dialog procedure's return rules, keyboard
// navigation, modal loops and their end when the script runs dry.
#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "dialog_template.h"
#include "temp_machine.h"
#include "user_support.h"

using namespace user_testing;

namespace {

// Creates dialogs from in-memory templates and from module resources, and checks how the dialog
// manager treats them. A test keeps a DlgLog on its stack, points g_dlg at it and passes
// TestDlgProc, which records messages there and takes its answers from the same struct. A modal
// call blocks until its dialog ends, so scripted input comes from inside its loop: the idle hook
// RunScript runs one Script step at a time. The log and the script must therefore be in place
// before the dialog is created, and must outlive it.
class UserDialogs : public Desk {};

// Both the record of what the dialog procedure saw and the settings for how it answers. With the
// defaults, OK and Cancel end the dialog and WM_INITDIALOG returns TRUE, which lets the dialog
// manager set the focus itself.
struct DlgLog {
  std::vector<Seen> seen;
  LPARAM initParam = 0;
  HWND initFocus = nullptr;
  INT_PTR initAnswer = TRUE;
  INT_PTR notifyResult = 0;
  HBRUSH listBrush = nullptr;
  bool endOnOk = true;
  bool endOnCancel = true;
  bool disabledWhileStarting = false;  // disabled at WM_INITDIALOG, enabled by a posted WM_APP
};
// TestDlgProc dereferences this without a null check, so it must point at a live DlgLog before a
// dialog using that procedure is created.
DlgLog* g_dlg = nullptr;

INT_PTR CALLBACK TestDlgProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  // Messages that Noise filters out are missing from the log but still reach the switch below.
  // WM_CTLCOLORLISTBOX is one of them: answered, yet not recorded.
  if (!Noise(m)) g_dlg->seen.push_back(Seen{h, m, wp, lp});
  switch (m) {
    case WM_INITDIALOG:
      g_dlg->initParam = lp;
      g_dlg->initFocus = reinterpret_cast<HWND>(wp);
      if (g_dlg->disabledWhileStarting) {
        EnableWindow(h, FALSE);
        // Posted rather than sent, so the dialog stays disabled until a message loop fetches
        // WM_APP. A sent message would enable it again before WM_INITDIALOG returned.
        PostMessageW(h, WM_APP, 0, 0);
      }
      return g_dlg->initAnswer;
    case WM_APP:
      EnableWindow(h, TRUE);
      return TRUE;
    case WM_COMMAND:
      if ((LOWORD(wp) == IDOK && g_dlg->endOnOk) || (LOWORD(wp) == IDCANCEL && g_dlg->endOnCancel)) {
        // 1000 differs from IDOK, so a test can tell that the value came through EndDialog here
        // and is not just the button's id. EndDialog only marks the dialog as finished; the modal
        // loop closes it after this procedure has returned.
        EndDialog(h, LOWORD(wp) == IDOK ? 1000 : IDCANCEL);
        return TRUE;
      }
      return FALSE;
    case WM_NOTIFY:
      // For WM_NOTIFY the return value only says that the message was handled. The result the
      // sender gets has to be stored in DWLP_MSGRESULT before TRUE is returned.
      SetWindowLongPtrW(h, DWLP_MSGRESULT, g_dlg->notifyResult);
      return TRUE;
    case WM_CTLCOLORLISTBOX:
      // The color messages are an exception to the TRUE/FALSE rule: the brush itself is the return
      // value. A null brush is 0, the same as FALSE, and so asks for the default handling.
      return reinterpret_cast<INT_PTR>(g_dlg->listBrush);
    default:
      return FALSE;
  }
}

// Keeps the full WM_COMMAND wParam, with the control id in the low word and the notice code in the
// high word, so entries compare directly with MAKEWPARAM(id, code). The order of arrival is kept.
std::vector<UINT> DlgCommands(const DlgLog& log) {
  std::vector<UINT> out;
  for (const Seen& s : log.seen)
    if (s.msg == WM_COMMAND) out.push_back(static_cast<UINT>(s.wp));
  return out;
}

// The bytes a resource compiler would lay down, for both forms: font record, DWORD-aligned items,
// an item by class atom and one by class name. Stored templates and the host tools rely on them.
TEST(DialogTemplateBytes, BothFormsLayOutAsAResourceCompilerDoes) {
  const std::vector<BYTE> plain = {
      0x40, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x28, 0x00,
      0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 0x54, 0x00, 0x00, 0x00, 0x08, 0x00, 0x4D, 0x00, 0x53, 0x00,
      0x20, 0x00, 0x53, 0x00, 0x68, 0x00, 0x65, 0x00, 0x6C, 0x00, 0x6C, 0x00, 0x20, 0x00, 0x44, 0x00,
      0x6C, 0x00, 0x67, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x50, 0x00, 0x00, 0x00, 0x00,
      0x01, 0x00, 0x02, 0x00, 0x1E, 0x00, 0x0A, 0x00, 0x07, 0x00, 0xFF, 0xFF, 0x80, 0x00, 0x4F, 0x00,
      0x4B, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x50, 0x00, 0x00, 0x00, 0x00,
      0x01, 0x00, 0x0C, 0x00, 0x1E, 0x00, 0x06, 0x00, 0x08, 0x00, 0x4C, 0x00, 0x69, 0x00, 0x73, 0x00,
      0x74, 0x00, 0x42, 0x00, 0x6F, 0x00, 0x78, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  const std::vector<BYTE> extended = {
      0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x80,
      0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x28, 0x00, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 0x54, 0x00,
      0x00, 0x00, 0x08, 0x00, 0x90, 0x01, 0x00, 0x01, 0x4D, 0x00, 0x53, 0x00, 0x20, 0x00, 0x53, 0x00,
      0x68, 0x00, 0x65, 0x00, 0x6C, 0x00, 0x6C, 0x00, 0x20, 0x00, 0x44, 0x00, 0x6C, 0x00, 0x67, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x50,
      0x01, 0x00, 0x02, 0x00, 0x1E, 0x00, 0x0A, 0x00, 0x07, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x80, 0x00,
      0x4F, 0x00, 0x4B, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x50, 0x01, 0x00, 0x0C, 0x00, 0x1E, 0x00, 0x06, 0x00, 0x08, 0x00, 0x00, 0x00,
      0x4C, 0x00, 0x69, 0x00, 0x73, 0x00, 0x74, 0x00, 0x42, 0x00, 0x6F, 0x00, 0x78, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00};
  for (bool ex : {false, true}) {
    DialogTemplate t(DS_SETFONT | WS_POPUP, 40, 20, u"T", ex);
    t.Item(0x80, u"", u"OK", 7, BS_PUSHBUTTON, 1, 2, 30, 10).Item(0, u"ListBox", u"", 8, 0, 1, 12, 30, 6);
    // The vectors are compared whole, so a change in length, alignment padding or field order
    // fails the test. The streamed flag tells which form differed.
    EXPECT_EQ(t.Bytes(), ex ? extended : plain) << ex;
  }
}

TEST_F(UserDialogs, TemplatesOfBothFormsCreateTheirControls) {
  // The log lives for one pass only, so the dialog is destroyed at the end of the pass, while
  // g_dlg still points at a live object.
  for (bool ex : {false, true}) {
    DlgLog log;
    g_dlg = &log;
    DialogTemplate t = StandardDialog(ex);
    HWND dlg = CreateDialogIndirectParamW(nullptr, t.Get(), nullptr, TestDlgProc, 0x5A5A);
    ASSERT_NE(dlg, nullptr) << ex;
    struct Want {
      int id;
      const char16_t* cls;
      DWORD style;
    } want[] = {{IDOK, u"Button", BS_DEFPUSHBUTTON | WS_TABSTOP},
                {10, u"Edit", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
                {IDCANCEL, u"Button", WS_TABSTOP},
                {11, u"Button", BS_AUTOCHECKBOX | WS_TABSTOP},
                {12, u"ListBox", LBS_NOTIFY | WS_VSCROLL}};
    // Walks the children in sibling order and expects it to match the order of the want table. The
    // null check after the loop proves that no sixth control was created.
    HWND c = GetWindow(dlg, GW_CHILD);
    for (const Want& w : want) {
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(GetDlgCtrlID(c), w.id);
      WCHAR cls[32];
      GetClassNameW(c, cls, 32);
      EXPECT_EQ(std::u16string(cls), w.cls);
      DWORD style = static_cast<DWORD>(GetWindowLongPtrW(c, GWL_STYLE));
      // Only the wanted bits are tested, so other bits, such as WS_VISIBLE, may be set as well.
      EXPECT_EQ(style & w.style, w.style);
      EXPECT_TRUE(style & WS_CHILD);
      EXPECT_NE(SendMessageW(c, WM_GETFONT, 0, 0), 0);  // DS_SETFONT reached every control
      c = GetWindow(c, GW_HWNDNEXT);
    }
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(log.initParam, 0x5A5A);
    EXPECT_EQ(log.initFocus, GetDlgItem(dlg, IDOK));  // the first WS_TABSTOP control
    WCHAR title[16];
    GetWindowTextW(dlg, title, 16);
    EXPECT_EQ(std::u16string(title), u"Settings");
    // Dialog units follow the font: 8 points give 6 x 13 base units.
    RECT r{0, 0, 4, 8};
    // Dialog units are quarters of the base width and eighths of the base height. A 4 x 8
    // rectangle therefore maps to exactly one base unit each way.
    MapDialogRect(dlg, &r);
    EXPECT_EQ(r.right, 6);
    EXPECT_EQ(r.bottom, 13);
    // The template's font is one the controls can draw in: 8 points are 11 pixels at 96 dpi, and
    // a DeleteObject of the handle WM_GETFONT gave leaves it to the dialogs that share it.
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(dlg, WM_GETFONT, 0, 0));
    LOGFONTW logFont{};
    ASSERT_EQ(GetObjectW(font, sizeof logFont, &logFont), int(sizeof logFont));
    // A negative height asks for character height rather than cell height: 8 points * 96 / 72 =
    // 10.67, rounded to 11.
    EXPECT_EQ(logFont.lfHeight, -11);
    EXPECT_EQ(logFont.lfWeight, FW_NORMAL);
    DeleteObject(font);
    EXPECT_EQ(GetObjectW(font, sizeof logFont, &logFont), int(sizeof logFont));
    RECT client;
    GetClientRect(dlg, &client);
    // At 6 x 13 base units this client area equals 200 x 120 dialog units: 200 * 6 / 4 = 300 and
    // 120 * 13 / 8 = 195. The client area is measured, so borders and caption do not count.
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 195);
    DestroyWindow(dlg);
  }
}

TEST_F(UserDialogs, ReturnRulesOfTheDialogProcedure) {
  DlgLog log;
  log.notifyResult = 0x1234;
  // Not a real brush, just a recognizable number that has to come back unchanged through the
  // dialog manager.
  log.listBrush = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(0xBEEF));
  g_dlg = &log;
  DialogTemplate t = StandardDialog(false);
  HWND dlg = CreateDialogIndirectParamW(nullptr, t.Get(), nullptr, TestDlgProc, 0);
  NMHDR hdr{GetDlgItem(dlg, 12), 12, 0};
  // WM_NOTIFY answers DWLP_MSGRESULT; WM_CTLCOLORLISTBOX answers the procedure's own value.
  EXPECT_EQ(SendMessageW(dlg, WM_NOTIFY, 12, reinterpret_cast<LPARAM>(&hdr)), 0x1234);
  EXPECT_EQ(SendMessageW(dlg, WM_CTLCOLORLISTBOX, 0, reinterpret_cast<LPARAM>(GetDlgItem(dlg, 12))), 0xBEEF);
  // FALSE gives the default handling.
  log.listBrush = nullptr;
  // The procedure now returns the null brush, which reads as FALSE, so the answer comes from the
  // default handling: the system's window color brush.
  EXPECT_EQ(SendMessageW(dlg, WM_CTLCOLORLISTBOX, 0, 0), reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW)));
  // TestDlgProc has no case for this message and returns FALSE, so the dialog manager itself
  // reports the default button.
  EXPECT_EQ(SendMessageW(dlg, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
  // The control helpers.
  EXPECT_TRUE(SetDlgItemInt(dlg, 10, static_cast<UINT>(-42), TRUE));
  BOOL ok = FALSE;
  EXPECT_EQ(static_cast<int>(GetDlgItemInt(dlg, 10, &ok, TRUE)), -42);
  EXPECT_TRUE(ok);
  SetDlgItemTextW(dlg, 10, u"12x");
  // The letter after the digits makes the conversion fail. ok was TRUE from the call before, so
  // the check below also proves that the failure is written to it.
  GetDlgItemInt(dlg, 10, &ok, FALSE);
  EXPECT_FALSE(ok);
  CheckDlgButton(dlg, 11, BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 11), static_cast<UINT>(BST_CHECKED));
  // LB_ADDSTRING answers the index of the new entry, so 0 also shows that the list box started out
  // empty.
  EXPECT_EQ(SendDlgItemMessageW(dlg, 12, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"x")), 0);
  SetLastError(0);
  EXPECT_EQ(GetDlgItem(dlg, 999), nullptr);
  // A null dialog procedure is allowed.
  HWND bare = CreateDialogIndirectParamW(nullptr, t.Get(), nullptr, nullptr, 0);
  EXPECT_NE(bare, nullptr);
  DestroyWindow(bare);
  DestroyWindow(dlg);
}

// The script of a modal dialog test: each idle point runs the next step.
struct Script {
  std::vector<std::function<void()>> steps;
  size_t next = 0;
};
// Returns TRUE after running a step and FALSE once the script has run dry, which lets the modal
// loop wind up the dialog. The index moves on before the step is called, so a step that itself
// reaches an idle point continues with the next step instead of repeating itself.
BOOL RunScript(void* ctx) {
  auto* s = static_cast<Script*>(ctx);
  if (s->next >= s->steps.size()) return FALSE;
  s->steps[s->next++]();
  return TRUE;
}

// A modal call hands out no window handle before it returns, so the steps look the dialog up at
// the moment they run.
HWND ActiveDialog() { return GetActiveWindow(); }

TEST_F(UserDialogs, AModalDialogRunsUnderScriptedInputAndAnswersTheEndDialogValue) {
  HWND owner = TopLevel();
  DlgLog log;
  g_dlg = &log;
  Script script;
  bool ownerDisabled = false;
  // The owner's state is captured from inside the loop because the owner is enabled again by the
  // time the call returns. The last step clicks OK, which ends the dialog with 1000.
  script.steps = {
      [&] { ownerDisabled = !IsWindowEnabled(owner); },
      [&] { WinplatTypeText(GetDlgItem(ActiveDialog(), 10), u"42"); },
      [&] { WinplatClick(GetDlgItem(ActiveDialog(), 11), nullptr); },
      [&] { WinplatClick(GetDlgItem(ActiveDialog(), IDOK), nullptr); },
  };
  WinplatSetIdleHook(RunScript, &script);
  DialogTemplate t = StandardDialog(false);
  INT_PTR r = DialogBoxIndirectParamW(nullptr, t.Get(), owner, TestDlgProc, 7);
  EXPECT_EQ(r, 1000);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(log.initParam, 7);
  // One EN_UPDATE and EN_CHANGE pair per typed character, so "42" gives two pairs, followed by the
  // check box and OK.
  std::vector<UINT> want = {MAKEWPARAM(10, EN_UPDATE), MAKEWPARAM(10, EN_CHANGE), MAKEWPARAM(10, EN_UPDATE),
                            MAKEWPARAM(10, EN_CHANGE), MAKEWPARAM(11, BN_CLICKED), MAKEWPARAM(IDOK, BN_CLICKED)};
  std::vector<UINT> got = DlgCommands(log);
  // Focus notices of the edit come in between; the changes and clicks come in this order.
  got.erase(std::remove_if(got.begin(), got.end(),
                           [](UINT c) { return HIWORD(c) == EN_SETFOCUS || HIWORD(c) == EN_KILLFOCUS; }),
            got.end());
  EXPECT_EQ(got, want);
}

TEST_F(UserDialogs, KeyboardNavigationOfIsDialogMessage) {
  // In the Tab case the focus starts on OK, the first tab stop. Two Tabs take it over the edit to
  // Cancel, and Enter then presses the focused button rather than the default one, so the result
  // is IDCANCEL and not 1000.
  struct Case {
    const char* name;
    std::vector<UINT> keys;
    INT_PTR result;
  } cases[] = {
      {"Escape cancels", {VK_ESCAPE}, IDCANCEL},
      {"Enter presses the default button", {VK_RETURN}, 1000},
      {"Tab moves on, Enter on Cancel presses Cancel", {VK_TAB, VK_TAB, VK_RETURN}, IDCANCEL},
  };
  for (const Case& c : cases) {
    DlgLog log;
    g_dlg = &log;
    Script script;
    // The key is captured by value because the loop variable is gone when the step runs. One key
    // per idle point lets the dialog deal with it before the next one comes.
    for (UINT k : c.keys) script.steps.push_back([k] { WinplatPressKey(nullptr, k); });
    WinplatSetIdleHook(RunScript, &script);
    DialogTemplate t = StandardDialog(false);
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, t.Get(), nullptr, TestDlgProc, 0), c.result) << c.name;
  }
}

// A dialog that keeps itself disabled until its first posted message (as a property page does
// while it lays itself out) is still the window shown over its owner: the click on OK and the
// Escape key reach it, not the owner's window under it. Escape in a multi-line edit, which wants
// every key, closes the dialog all the same.
TEST_F(UserDialogs, ADialogDisabledWhileItStartsTakesTheClickAndTheKeys) {
  struct Case {
    const char* name;
    std::function<void()> act;
    INT_PTR result;
  } cases[] = {
      {"click on OK", [] { WinplatClick(GetDlgItem(ActiveDialog(), IDOK), nullptr); }, 1000},
      {"Escape", [] { WinplatPressKey(nullptr, VK_ESCAPE); }, IDCANCEL},
      {"Escape in a multi-line edit",
       [] {
         HWND notes = CreateWindowExW(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 10, 40, 100, 30,
                                      ActiveDialog(), reinterpret_cast<HMENU>(13), nullptr, nullptr);
         // The edit has to hold the focus when Escape is pressed, or this case would only repeat
         // the plain Escape case.
         SetFocus(notes);
         WinplatPressKey(nullptr, VK_ESCAPE);
       },
       IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND owner = TopLevel();
    // If the click went to the owner's window, this button would take it and the dialog would not
    // end with 1000.
    Child(owner, u"BUTTON", BS_PUSHBUTTON, 77, 0, 0, 400, 300);  // covers the whole owner
    DlgLog log;
    log.disabledWhileStarting = true;
    g_dlg = &log;
    HWND shown = nullptr;
    bool stillOpen = false;  // an idle point of the dialog's loop came after the action
    Script script;
    // The third step runs only if the dialog is still open after the action. This matters for
    // Escape, because a dialog ended by a dry script answers IDCANCEL too; stillOpen tells the two
    // apart.
    script.steps = {[&] { shown = GetActiveWindow(); }, c.act, [&] { stillOpen = true; }};
    WinplatSetIdleHook(RunScript, &script);
    DialogTemplate t = StandardDialog(false);
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, t.Get(), owner, TestDlgProc, 0), c.result);
    // The script goes out of scope at the end of this pass, so the hook is taken off before its
    // context pointer goes stale.
    WinplatSetIdleHook(nullptr, nullptr);
    EXPECT_NE(shown, owner);
    EXPECT_FALSE(stillOpen);
    DestroyWindow(owner);
  }
}

TEST_F(UserDialogs, CloseBecomesCancel) {
  DlgLog log;
  g_dlg = &log;
  Script script;
  // TestDlgProc does not handle WM_CLOSE, so the default handling turns it into a Cancel command.
  // The log must hold exactly that one command.
  script.steps = {[] { PostMessageW(ActiveDialog(), WM_CLOSE, 0, 0); }};
  WinplatSetIdleHook(RunScript, &script);
  DialogTemplate t = StandardDialog(false);
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, t.Get(), nullptr, TestDlgProc, 0), IDCANCEL);
  EXPECT_EQ(DlgCommands(log), std::vector<UINT>{MAKEWPARAM(IDCANCEL, BN_CLICKED)});
}

LRESULT CALLBACK HoldingButton(HWND h, UINT m, WPARAM wp, LPARAM lp);
WNDPROC g_buttonProc = nullptr;
bool g_released = false;
// Notes the release and passes everything on to the button's former procedure. Without that call
// the button would not turn the release into a click, and OK would never be reported.
LRESULT CALLBACK HoldingButton(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_LBUTTONUP) g_released = true;
  return CallWindowProcW(g_buttonProc, h, m, wp, lp);
}

TEST_F(UserDialogs, ExhaustionReleasesHeldButtonsThenCancelsTheModalDialog) {
  DlgLog log;
  g_dlg = &log;
  Script script;
  script.steps = {[] {
    HWND ok = GetDlgItem(ActiveDialog(), IDOK);
    // g_buttonProc must hold the old procedure before the press on the next line sends messages
    // through HoldingButton.
    g_buttonProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(ok, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HoldingButton)));
    WinplatMouseButton(ok, nullptr, TRUE);  // pressed and never released by the script
  }};
  WinplatSetIdleHook(RunScript, &script);
  g_released = false;
  DialogTemplate t = StandardDialog(false);
  // The result shows the order: the held button is let go first, which clicks OK and gives 1000.
  // Canceling first would have given IDCANCEL.
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, t.Get(), nullptr, TestDlgProc, 0), 1000 /* released over OK */);
  EXPECT_TRUE(g_released);

  // A dialog that ignores Cancel is ended all the same, with IDCANCEL.
  log = DlgLog{};
  log.endOnCancel = false;
  WinplatSetIdleHook(nullptr, nullptr);
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, t.Get(), nullptr, TestDlgProc, 0), IDCANCEL);
  WINPLAT_USER_LOG_ENTRY notes[32];
  // Capped at the size of the array, so the loop below stays inside notes even if a larger count
  // is returned.
  DWORD n = std::min<DWORD>(WinplatUserLogRead(WINPLAT_LOG_NOTE, nullptr, 0, 0, notes, 32), 32);
  bool cancelled = false;
  for (DWORD i = 0; i < n; ++i) cancelled |= std::string(notes[i].note).find("modal dialog") != std::string::npos;
  EXPECT_TRUE(cancelled);
}

TEST_F(UserDialogs, TemplatesFromAModuleAndAMissingOrBrokenTemplate) {
  winplat_testing::TempMachine machine;
  std::ifstream in(winplat_testing::BuildLibDir() + "/fake_dialog_module.so", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  ASSERT_FALSE(bytes.str().empty());
  // The module is copied into the temporary machine's system directory under a DLL name, so that
  // LoadLibraryA can find it by its bare file name.
  machine.WriteFile("C/Windows/System32/FakeDlg.dll", bytes.str());
  HMODULE mod = LoadLibraryA("FakeDlg.dll");
  ASSERT_NE(mod, nullptr);
  for (WORD id : {100, 101}) {
    DlgLog log;
    g_dlg = &log;
    Script script;
    script.steps = {[] { WinplatPressKey(nullptr, VK_RETURN); }};
    WinplatSetIdleHook(RunScript, &script);
    // Enter presses the default button, so 1000 shows that the template was found and its dialog
    // really ran.
    EXPECT_EQ(DialogBoxParamW(mod, MAKEINTRESOURCEW(id), nullptr, TestDlgProc, 0), 1000) << id;
  }
  // The logs of the loop above are gone, so g_dlg needs a live one again in case a dialog
  // procedure gets called.
  DlgLog log;
  g_dlg = &log;
  // Failure to create a modal dialog answers -1, which differs from the values TestDlgProc passes
  // to EndDialog. The modeless call reports it as a null window instead.
  EXPECT_EQ(DialogBoxParamW(mod, MAKEINTRESOURCEW(555), nullptr, TestDlgProc, 0), -1);
  EXPECT_EQ(DialogBoxParamW(mod, MAKEINTRESOURCEW(102), nullptr, TestDlgProc, 0), -1);
  EXPECT_EQ(CreateDialogParamW(mod, MAKEINTRESOURCEW(102), nullptr, TestDlgProc, 0), nullptr);
  EXPECT_NE(LoadCursorW(mod, MAKEINTRESOURCEW(200)), nullptr);
  EXPECT_EQ(LoadCursorW(mod, MAKEINTRESOURCEW(201)), nullptr);
  EXPECT_NE(LoadCursorW(nullptr, IDC_ARROW), nullptr);
  // Comes after the last use of the module's resources and before machine, declared first, is
  // destroyed.
  FreeLibrary(mod);
}

}  // namespace
