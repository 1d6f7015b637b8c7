// Message boxes, the progress window and the context help, as the user sees them: the scripted
// user's log (owner, caption, text, style and answer of each box; WinHelp's file, command, ids and
// window) is the oracle. Strict mode is on in every test, so a box shown without a scripted answer
// fails it. The strings come from a language library of our own texts written beside the driver.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/message_boxes.h"
#include "base/resource_format.h"
#include "live_allocations.h"
#include "sheets/control_access.h"
#include "sheets/page_proc.h"
#include "store/display_texts.h"
#include "store/paths.h"
#include "ui_test_support.h"
#include "uires.h"
#include "winplat/gdi_host.h"
#include "winplat/script_host.h"
#include "winplat/user_host.h"

namespace {

// Our texts, by string id.
constexpr WORD kPlain = 100, kCopyText = 101, kThreeTrays = 102, kOurCaption = 103, kLong = 104, kPercent = 105,
               kWide = 106, kAsking = 7001, kMissing = 199;
constexpr DWORD kLongChars = 1100;

std::map<WORD, std::u16string> OurTexts() {
  return {{kPlain, u"[plain message]"},
          {kCopyText, u"[copy %s to the printer]"},
          {kThreeTrays, u"[trays %d, %d and %d]"},
          {kOurCaption, u"[caption of ours]"},
          {kLong, std::u16string(kLongChars, u'M')},
          {kPercent, u"[rate %d%%]"},
          {kWide, u"%4000d"},
          {kAsking, u"[asking the printer]"}};
}

std::string Narrow(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? char(c) : '?';
  return out;
}

std::string Visible(std::u16string_view text) {
  std::string out = Narrow(text);
  for (char& c : out) c = c == '\r' ? 'R' : c == '\n' ? 'N' : c;
  return out;
}

std::vector<std::string> UiLog() {
  std::vector<std::string> lines;
  for (DWORD i = 0; i < WinplatUiLogCount(); ++i) {
    char line[2048];
    WinplatUiLogLine(i, line, sizeof line);
    if (std::strncmp(line, "script line", 11) != 0) lines.emplace_back(line);  // the actions themselves
  }
  return lines;
}

void Answer(int id) {
  WINPLAT_SCRIPT_ACTION a{WINPLAT_ACT_ANSWER, id, -1, 0, nullptr, FALSE, {}, {}};
  ASSERT_TRUE(WinplatScriptPush(&a));
}

std::string AnswerName(int answer) {
  switch (answer) {
    case IDOK: return "IDOK";
    case IDCANCEL: return "IDCANCEL";
    case IDYES: return "IDYES";
    case IDNO: return "IDNO";
    default: return std::to_string(answer);
  }
}

std::string BoxLine(const std::string& owner, const std::string& caption, const std::string& text,
                    const char* style) {
  return "message box: owner " + owner + ", caption \"" + caption + "\", text \"" + text + "\", style " + style;
}

// Reads the text of the message box up at the moment a posted WM_APP arrives at its window.
std::u16string g_boxText;
LRESULT CALLBACK ReaderProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_APP) {
    WCHAR text[4096] = {};
    for (HWND c = GetWindow(GetActiveWindow(), GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
      WCHAR cls[16] = {};
      GetClassNameW(c, cls, 16);
      if (std::u16string(cls) == u"Static") {
        GetWindowTextW(c, text, 4096);
        break;
      }
    }
    g_boxText = text;
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

class MessageBoxTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    StartStrictScriptedUser();
    WNDCLASSW wc{};
    wc.lpfnWndProc = ReaderProc;
    wc.lpszClassName = u"MessageBoxTestWindow";
    RegisterClassW(&wc);
    context_ = Create();
    ASSERT_NE(context_, nullptr);
    ASSERT_TRUE(WriteLanguageLibrary(true));
    WinplatUiLogClear();
  }
  void TearDown() override {
    ExpectScriptedUserDone();
    CfgDestroyContext(context_, kReleaseDestroy);
    UiMachineTest::TearDown();
  }

  // Our texts, and the templates of the progress window and of page 1001 when `templates` is set,
  // as the context's language library.
  bool WriteLanguageLibrary(bool templates) {
    const WCHAR* path = StoGetResourceDllPath(context_);
    if (path == nullptr || path[0] == 0) return false;
    const std::u16string target = path;
    std::vector<UiresResource> resources = UiresStringTable(OurTexts());
    for (WORD id : {4006, 1001}) {
      const PageRecord* page = CfgFindPageById(context_, id);
      if (page == nullptr) return false;
      if (templates) resources.push_back({RT_DIALOG_ID, id, 0, BuildPageTemplate(*page)});
    }
    return UiresWriteResourceImage(target.c_str(), resources) == 1;
  }

  HWND Window(const char16_t* title) {
    HWND h = CreateWindowExW(0, u"MessageBoxTestWindow", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 480, 320,
                             nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(h, nullptr);
    return h;
  }

  DriverContext* context_ = nullptr;
};

// ---- The checked formatter ----

TEST(ResourceFormat, FillsOnlyWhatItKnowsFromWhatItWasGiven) {
  struct Case {
    const char16_t* format;
    DWORD kind;
    const char16_t* text;
    std::vector<LONG> numbers;
    DWORD capacity;
    const char16_t* expected;
  } cases[] = {
      {u"[%s]", kUiInsertText, u"A4", {}, 64, u"[A4]"},
      {u"[%s]", kUiInsertText, nullptr, {}, 64, u"[%s]"},              // no text: copied
      {u"%s and %s", kUiInsertText, u"A4", {}, 64, u"A4 and %s"},      // one text, one fill
      {u"[%.2s|%5s]", kUiInsertText, u"abc", {}, 64, u"[ab|%5s]"},
      {u"[%5s]", kUiInsertText, u"ab", {}, 64, u"[   ab]"},
      {u"[%-4s]", kUiInsertText, u"ab", {}, 64, u"[ab  ]"},
      {u"%d %d", kUiInsertNumbers, nullptr, {1}, 64, u"1 %d"},         // a missing number: copied
      {u"[%5.2d]", kUiInsertNumbers, nullptr, {1}, 64, u"[   01]"},
      {u"%x %X %#x %#x", kUiInsertNumbers, nullptr, {255, 255, 255, 0}, 64, u"ff FF 0xff 0"},
      {u"%-4d|%04d|%+d|% d|%i", kUiInsertNumbers, nullptr, {7, 7, 7, 7, -7}, 64, u"7   |0007|+7| 7|-7"},
      {u"%u %d %.0d.", kUiInsertNumbers, nullptr, {-1, -12, 0}, 64, u"4294967295 -12 ."},
      {u"100%%", kUiInsertNumbers, nullptr, {}, 64, u"100%"},
      {u"%n%p%f%*d%.*d%ld %d", kUiInsertNumbers, nullptr, {5, 6}, 64, u"%n%p%f%*d%.*d5 6"},
      // Length modifiers "h" and "l" before a number: read, the number stays the 32-bit value.
      {u"%ld %lu %lx %hd %hX %-3li|", kUiInsertNumbers, nullptr, {-5, 7, 255, 12, 171, 1}, 64, u"-5 7 ff 12 AB 1  |"},
      {u"%lld %ls %hs", kUiInsertNumbers, nullptr, {1}, 64, u"%lld %ls %hs"},  // nothing else: copied
      {u"[%ls]", kUiInsertText, u"A4", {}, 64, u"[%ls]"},
      {u"%s %d", kUiInsertNumbers, nullptr, {3}, 64, u"%s 3"},         // the wrong kind: copied
      {u"%d %s", kUiInsertText, u"x", {}, 64, u"%d x"},
      {u"50%", kUiInsertNumbers, nullptr, {1}, 64, u"50%"},            // a "%" at the end
      {u"abcdef", kUiInsertNone, nullptr, {}, 4, u"abc"},              // cut and terminated
      {u"%5d", kUiInsertNumbers, nullptr, {1}, 3, u"  "},
      {u"%99999999d", kUiInsertNumbers, nullptr, {1}, 8, u"       "},  // a huge width stays in bounds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.format));
    std::vector<WCHAR> out(c.capacity + 1, u'#');  // one guard character past the capacity
    const DWORD length = BaseFormatResourceString(c.format, c.kind, c.text, c.numbers.empty() ? nullptr : c.numbers.data(),
                                                DWORD(c.numbers.size()), out.data(), c.capacity);
    EXPECT_EQ(Narrow(out.data()), Narrow(c.expected));
    EXPECT_EQ(length, std::u16string_view(c.expected).size());
    EXPECT_EQ(out[c.capacity], u'#');
  }
  WCHAR none[4] = {u'#', u'#', u'#', u'#'};
  EXPECT_EQ(BaseFormatResourceString(u"x", kUiInsertNone, nullptr, nullptr, 0, none, 0), 0u);
  EXPECT_EQ(none[0], u'#');  // no room: nothing written
  EXPECT_EQ(BaseFormatResourceString(nullptr, kUiInsertNone, nullptr, nullptr, 0, none, 4), 0u);
  EXPECT_EQ(none[0], 0);
}

// ---- The builder ----

TEST_F(MessageBoxTest, RequestsShowTheirTextsCaptionsAndStyles) {
  const WORD three[] = {1, 2, 3};
  const WORD nine[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  struct Case {
    const char* what;
    MessageRequest request;
    int answer;
    std::string caption, text, style;
  } cases[] = {
      {"caption 0 is the queue name", {kPlain, 0, MB_ICONEXCLAMATION, MB_OK, nullptr, 0, 0, nullptr, nullptr}, IDOK,
       "Desk", "[plain message]", "0x30"},
      {"a caption string", {kPlain, kOurCaption, MB_ICONINFORMATION, MB_YESNO, nullptr, 0, 0, nullptr, nullptr}, IDNO,
       "[caption of ours]", "[plain message]", "0x44"},
      {"three numbers", {kThreeTrays, 0, 0, MB_OK, nullptr, kUiInsertNumbers, 3, three, nullptr}, IDOK, "Desk",
       "[trays 1, 2 and 3]", "0x0"},
      {"a count of 9 passes the first number", {kThreeTrays, 0, 0, MB_OK, nullptr, kUiInsertNumbers, 9, nine, nullptr},
       IDOK, "Desk", "[trays 1, %d and %d]", "0x0"},
      {"one text", {kCopyText, 0, 0, MB_OK, nullptr, kUiInsertText, 0, u"Q.WXD", nullptr}, IDOK, "Desk",
       "[copy Q.WXD to the printer]", "0x0"},
      {"no insert: the string as it stands", {kPercent, 0, 0, MB_OK, nullptr, kUiInsertText, 0, nullptr, nullptr},
       IDOK, "Desk", "[rate %d%%]", "0x0"},
      {"prefix and suffix", {kPlain, 0, 0, MB_OKCANCEL, u"Before", 0, 0, nullptr, u"After"}, IDCANCEL, "Desk",
       "Before\\n\\n[plain message]\\n\\nAfter\\n\\n", "0x1"},
      {"a missing string is an empty message", {kMissing, 0, 0, MB_OK, nullptr, 0, 0, nullptr, nullptr}, IDOK, "Desk",
       "", "0x0"},
      {"a missing caption string is an empty caption", {kPlain, kMissing, 0, MB_OK, nullptr, 0, 0, nullptr, nullptr},
       IDOK, "", "[plain message]", "0x0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WinplatUiLogClear();
    Answer(c.answer);
    EXPECT_EQ(BaseShowMessageRequest(context_, &c.request, nullptr), c.answer);
    const std::vector<std::string> log = UiLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], BoxLine("none", c.caption, c.text, c.style.c_str()));
    EXPECT_EQ(log[1], "message box answer: " + AnswerName(c.answer));
  }
}

TEST_F(MessageBoxTest, UnreadableInsertsAndExhaustedMemoryShowNothing) {
  const WORD one[] = {1};
  const MessageRequest refused[] = {
      {kPlain, 0, 0, MB_OK, nullptr, kUiInsertNone, 1, one, nullptr},     // insert data of kind 0
      {kPlain, 0, 0, MB_OK, nullptr, kUiInsertNumbers, 0, one, nullptr},  // kind 2 without numbers
      {kPlain, 0, 0, MB_OK, nullptr, 3, 1, one, nullptr},                 // a kind nobody reads
  };
  for (const MessageRequest& r : refused) EXPECT_EQ(BaseShowMessageRequest(context_, &r, nullptr), 0);
  EXPECT_EQ(BaseShowMessageRequest(context_, nullptr, nullptr), 0);
  EXPECT_TRUE(UiLog().empty());

  // Each allocation of the request failing in turn, of whatever family: no box, answer 0,
  // nothing left allocated. The first failure that lets the box show falls past the request's own
  // blocks, in the box's window, which copes with it.
  const MessageRequest plain{kPlain, 0, 0, MB_OK, u"Before", 0, 0, nullptr, u"After"};
  Answer(IDOK);
  ASSERT_EQ(BaseShowMessageRequest(context_, &plain, nullptr), IDOK);  // the library and queue name are kept now
  WinplatUiLogClear();
  Answer(IDOK);  // for the first request that shows its box
  ULONGLONG n = 1;
  for (;; ++n) {
    const winplat_testing::LiveAllocations live;
    WinplatFailAllocationAt(n);
    const int answer = BaseShowMessageRequest(context_, &plain, nullptr);
    const bool pending = WinplatAllocationFailurePending() != FALSE;
    WinplatFailAllocationAt(0);
    EXPECT_EQ(winplat_testing::LiveAllocations(), live) << n;
    if (answer != 0 || pending) {
      EXPECT_EQ(answer, IDOK) << n;
      break;
    }
    EXPECT_TRUE(UiLog().empty()) << n;
    if (n > 1000) break;
  }
  EXPECT_GT(n, 3u) << "the three blocks of the request were each refused once";
  EXPECT_LE(n, 1000u);
}

TEST_F(MessageBoxTest, LongTextsStayInsideTheirBlocks) {
  HWND reader = Window(u"reader");
  const WORD seven[] = {7};
  struct Case {
    const char* what;
    MessageRequest request;
    std::u16string expected;
  } cases[] = {
      // The message is read with at most 1,024 characters, its terminator included.
      {"a long message with prefix and suffix",
       {kLong, 0, 0, MB_OK, u"Before", 0, 0, nullptr, u"After"},
       u"Before\r\n\r\n" + std::u16string(1023, u'M') + u"\r\n\r\nAfter\r\n\r\n"},
      // A wide field fills the formatted block (1,040 characters with one number) and is cut there:
      // the digit falls past the end; with a suffix the text block is full before the suffix.
      {"a field wider than the block", {kWide, 0, 0, MB_OK, nullptr, kUiInsertNumbers, 1, seven, nullptr},
       std::u16string(1039, u' ')},
      {"a field wider than the block, with a suffix",
       {kWide, 0, 0, MB_OK, nullptr, kUiInsertNumbers, 1, seven, u"After"},
       std::u16string(1039 + 6 + 8, u' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_boxText.clear();
    ASSERT_TRUE(PostMessageW(reader, WM_APP, 0, 0));  // read while the box is up
    Answer(IDOK);
    EXPECT_EQ(BaseShowMessageRequest(context_, &c.request, nullptr), IDOK);
    EXPECT_EQ(g_boxText.size(), c.expected.size());
    EXPECT_TRUE(g_boxText == c.expected) << Visible(g_boxText.substr(0, 20)) << "..." << Visible(g_boxText.substr(g_boxText.size() - 20));
  }
}

// ---- The wrappers ----

TEST_F(MessageBoxTest, WrappersTakeTheActiveWindowAsOwner) {
  HWND explicitOwner = Window(u"Explicit owner");
  HWND active = Window(u"Active window");
  SetActiveWindow(active);
  ASSERT_EQ(GetActiveWindow(), active);
  struct Case {
    const char* what;
    int (*show)(DriverContext*, HWND);
    bool ownerGiven;
    int answer;
    std::string text, style;
  } cases[] = {
      {"ok/cancel, cancelled", [](DriverContext* c, HWND o) { return BaseAskOkCancelWarning(c, o, kPlain); }, false,
       IDCANCEL, "[plain message]", "0x31"},
      {"ok/cancel, confirmed", [](DriverContext* c, HWND o) { return BaseAskOkCancelWarning(c, o, kPlain); }, false, IDOK,
       "[plain message]", "0x31"},
      {"ok/cancel with an owner", [](DriverContext* c, HWND o) { return BaseAskOkCancelWarning(c, o, kPlain); }, true,
       IDOK, "[plain message]", "0x31"},
      {"warning ok", [](DriverContext* c, HWND o) { return BaseShowWarningOk(c, o, kPlain); }, false, IDOK,
       "[plain message]", "0x30"},
      {"warning with buttons", [](DriverContext* c, HWND o) { return BaseShowWarningMessage(c, o, kPlain, MB_YESNO); },
       false, IDYES, "[plain message]", "0x34"},
      {"warning with a text",
       [](DriverContext* c, HWND o) { return BaseShowWarningMessageWithText(c, o, kCopyText, u"Q.WXD"); }, false, IDOK,
       "[copy Q.WXD to the printer]", "0x30"},
      {"a style of the caller",
       [](DriverContext* c, HWND o) { return BaseShowMessageWithStyle(c, o, kPercent, MB_ICONINFORMATION, MB_OKCANCEL); },
       true, IDCANCEL, "[rate %d%%]", "0x41"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetActiveWindow(active);  // a box gives the activation back to its owner when it closes
    WinplatUiLogClear();
    Answer(c.answer);
    EXPECT_EQ(c.show(context_, c.ownerGiven ? explicitOwner : nullptr), c.answer);
    const std::vector<std::string> log = UiLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], BoxLine(c.ownerGiven ? "\"Explicit owner\"" : "\"Active window\"", "Desk", c.text,
                              c.style.c_str()));
    EXPECT_EQ(log[1], "message box answer: " + AnswerName(c.answer));
  }
}

// The box as drawn over its owner, saved by the scripted user while it is up.
TEST_F(MessageBoxTest, ABoxIsDrawnOverItsOwner) {
  HWND owner = Window(u"Printing preferences");
  SetActiveWindow(owner);
  const std::string image = machine_.root() + "/box.png";
  WINPLAT_SCRIPT_ACTION snapshot{WINPLAT_ACT_SNAPSHOT, 0, -1, 0, image.c_str(), FALSE, {}, {}};
  ASSERT_TRUE(WinplatScriptPush(&snapshot));
  Answer(IDCANCEL);
  const MessageRequest request{kCopyText, 0, MB_ICONEXCLAMATION, MB_OKCANCEL, u"Before", kUiInsertText, 0, u"Q.WXD",
                               u"After"};
  EXPECT_EQ(BaseShowMessageRequest(context_, &request, owner), IDCANCEL);
  EXPECT_TRUE(std::filesystem::file_size(image) > 0);
  if (const char* keep = std::getenv("WENX_KEEP_IMAGES")) {
    std::filesystem::copy_file(image, std::string(keep) + "/message-box.png",
                               std::filesystem::copy_options::overwrite_existing);
  }
}

// ---- The system-error box ----

TEST_F(MessageBoxTest, SystemErrorsShowTheSystemTextOnce) {
  HWND owner = Window(u"Owner");
  // The queue name and the text of a known code, with the warning icon; the text is freed.
  ASSERT_NE(StoGetSettingsSectionCached(context_), nullptr);  // kept from now on
  const ULONGLONG live = WinplatGlobalBlocksLive();
  Answer(IDOK);
  EXPECT_EQ(BaseShowSystemErrorMessage(context_, ERROR_ACCESS_DENIED, owner), 1u);
  EXPECT_EQ(WinplatGlobalBlocksLive(), live);
  // A code the system has no text for shows nothing and still answers 1.
  EXPECT_EQ(BaseShowSystemErrorMessage(context_, 0x2BADC0DE, nullptr), 1u);
  EXPECT_EQ(WinplatGlobalBlocksLive(), live);
  EXPECT_EQ(UiLog(), (std::vector<std::string>{BoxLine("\"Owner\"", "Desk", "Access is denied.\\n", "0x30"),
                                               "message box answer: IDOK"}));
}

// ---- The progress window ----

TEST_F(MessageBoxTest, ProgressWindowIsModelessVisibleAndClosedByItsCaller) {
  HWND owner = Window(u"Installer");
  SetActiveWindow(owner);
  HWND progress = BaseShowProgressWindow(context_, kAsking);
  ASSERT_NE(progress, nullptr);
  // The call returned with the window up: visible, owned by the active window, which stays usable.
  EXPECT_TRUE(IsWindowVisible(progress));
  EXPECT_EQ(GetWindow(progress, GW_OWNER), owner);
  EXPECT_TRUE(IsWindowEnabled(owner));
  WCHAR text[128] = {};
  GetWindowTextW(progress, text, 128);
  EXPECT_EQ(Narrow(text), "Desk");
  GetDlgItemTextW(progress, 5005, text, 128);
  EXPECT_EQ(Narrow(text), "[asking the printer]");
  EXPECT_TRUE(UiLog().empty());  // no box: nothing waits for the user
  // It draws (a hidden window would be refused).
  const std::string image = machine_.root() + "/progress.png";
  EXPECT_TRUE(WinplatSaveWindowImage(progress, image.c_str()));
  if (const char* keep = std::getenv("WENX_KEEP_IMAGES")) {
    std::filesystem::copy_file(image, std::string(keep) + "/progress-window.png",
                               std::filesystem::copy_options::overwrite_existing);
  }

  EXPECT_TRUE(BaseCloseProgressWindow(progress));
  EXPECT_FALSE(IsWindow(progress));
  // A second close, and the close of a window never made, fail without effect.
  SetLastError(0);
  EXPECT_FALSE(BaseCloseProgressWindow(progress));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_FALSE(BaseCloseProgressWindow(nullptr));
  EXPECT_TRUE(IsWindow(owner));
}

TEST_F(MessageBoxTest, ProgressWindowWithoutItsTemplateIsNull) {
  ASSERT_TRUE(WriteLanguageLibrary(false));  // our strings, no templates
  HWND progress = BaseShowProgressWindow(context_, kAsking);
  EXPECT_EQ(progress, nullptr);
  EXPECT_FALSE(BaseCloseProgressWindow(progress));
  // Without a language library at all.
  EXPECT_EQ(BaseShowProgressWindow(nullptr, kAsking), nullptr);
}

// ---- Context help ----

class ControlHelpTest : public MessageBoxTest {
 protected:
  void SetUp() override {
    MessageBoxTest::SetUp();
    SetPrinterText(u"HelpFileName", u"TV52HELP.HLP");
    // The page as the page engine binds it: the context in the dialog's user data, the page's
    // window and each control's window in their records.
    page_ = CreateDialogParamW(StoLoadResourceDll(context_), MAKEINTRESOURCEW(1001), nullptr, nullptr, 0);
    ASSERT_NE(page_, nullptr);
    SetWindowLongPtrW(page_, DWLP_USER, reinterpret_cast<LONG_PTR>(context_));
    record_ = CfgFindPageById(context_, 1001);
    ASSERT_NE(record_, nullptr);
    record_->runtime[kPageRuntimeWindow] = reinterpret_cast<ULONG_PTR>(page_);
    for (WORD i = 0; i < record_->controlCount; ++i) {
      record_->controls[i].window = GetDlgItem(page_, record_->controls[i].controlId);
    }
    WinplatUiLogClear();
  }
  ControlRecord* Control(WORD id) {
    HWND window = GetDlgItem(page_, id);
    ControlRecord* found = ShtFindControlByWindow(context_, nullptr, window);
    EXPECT_NE(found, nullptr) << id;
    return found;
  }
  static std::string TextOf(HWND window) {
    WCHAR text[128] = {};
    GetWindowTextW(window, text, 128);
    return Narrow(text);
  }

  HWND page_ = nullptr;
  PageRecord* record_ = nullptr;
};

TEST_F(ControlHelpTest, LookupsFindThePageAndControlOfAWindow) {
  EXPECT_EQ(ShtFindPageByWindow(context_, page_), record_);
  EXPECT_EQ(ShtFindPageByWindow(context_, GetDlgItem(page_, 2001)), nullptr);
  EXPECT_EQ(ShtFindPageByWindow(nullptr, page_), nullptr);
  ControlRecord* control = ShtFindControlByWindow(context_, record_, GetDlgItem(page_, 2003));
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->controlId, 2003);
  EXPECT_EQ(ShtFindControlByWindow(context_, nullptr, GetDlgItem(page_, 2003)), control);
  EXPECT_EQ(ShtFindControlByWindow(context_, record_, page_), nullptr);
  EXPECT_EQ(ShtFindControlByWindow(context_, record_, nullptr), nullptr);
  // Another page's rows do not hold the window.
  EXPECT_EQ(ShtFindControlByWindow(context_, CfgFindPageById(context_, 4006), GetDlgItem(page_, 2003)), nullptr);
}

TEST_F(ControlHelpTest, HelpGoesToTheControlOrForAStaticTextToThePage) {
  const std::string file = "C:\\Windows\\System32\\spool\\drivers\\x64\\3\\TV52HELP.HLP";
  Control(2001)->helpId = 4711;  // the tables carry no help ids yet: one of ours shows the pair
  Control(2007)->state = 0x4;    // greyed, not hidden
  Control(2011)->state = 0x1;    // hidden
  const std::string pageName = "window \"" + TextOf(page_) + "\"";
  struct Case {
    WORD control;
    UINT message;
    std::string expected;  // empty: nothing
  } cases[] = {
      {2001, WM_HELP, "command HELP_WM_HELP, ids [2001:4711], window \"" + TextOf(GetDlgItem(page_, 2001)) + "\""},
      {2003, WM_CONTEXTMENU, "command HELP_CONTEXTMENU, ids [2003:0], window \"" + TextOf(GetDlgItem(page_, 2003)) + "\""},
      {20558, WM_CONTEXTMENU, "command HELP_CONTEXTMENU, ids [20558:0], " + pageName},  // kind 4: on the page
      {20558, WM_HELP, "command HELP_WM_HELP, ids [20558:0], window \"" + TextOf(GetDlgItem(page_, 20558)) + "\""},
      {2007, WM_HELP, "command HELP_WM_HELP, ids [2007:0], window \"" + TextOf(GetDlgItem(page_, 2007)) + "\""},
      {2011, WM_HELP, ""},
      {2011, WM_CONTEXTMENU, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    WinplatUiLogClear();
    ShtShowControlHelp(page_, GetDlgItem(page_, c.control), c.message);
    const std::vector<std::string> log = UiLog();
    if (c.expected.empty()) {
      EXPECT_TRUE(log.empty());
    } else {
      EXPECT_EQ(log, std::vector<std::string>{"WinHelp file \"" + file + "\", " + c.expected});
    }
  }
}

TEST_F(ControlHelpTest, NoContextOrNoControlShowsNothing) {
  HWND stranger = Window(u"Not a control");
  ShtShowControlHelp(page_, stranger, WM_HELP);  // no control of the page
  ShtShowControlHelp(page_, page_, WM_CONTEXTMENU);
  ShtShowControlHelp(nullptr, GetDlgItem(page_, 2001), WM_HELP);
  ShtShowControlHelp(page_, nullptr, WM_HELP);
  // A page window whose user data holds no context.
  HWND bare = CreateDialogParamW(StoLoadResourceDll(context_), MAKEINTRESOURCEW(1001), nullptr, nullptr, 0);
  ASSERT_NE(bare, nullptr);
  ShtShowControlHelp(bare, GetDlgItem(bare, 2001), WM_HELP);
  // A page window the context does not know.
  SetWindowLongPtrW(bare, DWLP_USER, reinterpret_cast<LONG_PTR>(context_));
  ShtShowControlHelp(bare, GetDlgItem(bare, 2001), WM_HELP);
  EXPECT_TRUE(UiLog().empty());
}

}  // namespace
