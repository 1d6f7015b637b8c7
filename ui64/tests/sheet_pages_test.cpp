// The pages of the sheets and the services around them, on a machine whose model description adds
// rules of ours: one that removes the print-quality page, and one that hides the overlay button
// of page 1003 while the print direction is reversed. The pages are created from the placeholder
// language library.
#include <compstui.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <commctrl.h>

#include "core/settings_store.h"
#include "sheets/sheet_pages.h"
#include "sheets/ui_rules.h"
#include "store/display_texts.h"
#include "store/paths.h"
#include "ui_test_support.h"
#include "uires.h"
#include "winplat/user_host.h"

namespace {

// Appended to the project's model description.
constexpr char kOurRules[] = R"(
*% Rules of the page tests: the print-quality page is always removed; the overlay button is
*% hidden while the print direction is reversed.
*OpenUI *WXD_IDD_PRINTQUALITY: Boolean
*WXD_IDD_PRINTQUALITY True: "ON"
*WXD_IDD_PRINTQUALITY False: "OFF"
*DefaultWXD_IDD_PRINTQUALITY: False
*CloseUI: *WXD_IDD_PRINTQUALITY
*OpenUI *WXD_IDC_EDIT_BUTTON_OVERLAY: Boolean
*WXD_IDC_EDIT_BUTTON_OVERLAY True: "ON"
*WXD_IDC_EDIT_BUTTON_OVERLAY False: "OFF"
*DefaultWXD_IDC_EDIT_BUTTON_OVERLAY: False
*CloseUI: *WXD_IDC_EDIT_BUTTON_OVERLAY
*Judge 41=PageTestAlways: 1 == 1
*Judge 42=PageTestReversed: WXD_IDC_OTHERS_CHOICE_DIRECTION == 1
*Exclusive: {
  {WXD_IDD_PRINTQUALITY PageTestAlways NULL NULL NULL NULL NULL NULL}
  {WXD_IDC_EDIT_BUTTON_OVERLAY PageTestReversed NULL NULL NULL NULL NULL NULL}
}
)";

// Pages handed to the test's compstui, or refused.
struct PageSink {
  // The pages never go into a real property sheet, so TearDown has to destroy each handle
  // collected here.
  std::vector<HPROPSHEETPAGE> pages;
  bool refuse = false;
};
// SinkComPropSheet reads this without a null check, so it may run only between the assignment at
// the end of SetUp and the reset in TearDown.
PageSink* g_sink = nullptr;

// Stands in for compstui's callback, where a result of 0 means failure. A stored page is answered
// with the new size of the list, so the first gets 1, the second 2, and no success can look like a
// refusal.
LONG_PTR CALLBACK SinkComPropSheet(HANDLE, UINT function, LPARAM page, LPARAM) {
  if (function != CPSFUNC_ADD_HPROPSHEETPAGE || g_sink->refuse) return 0;
  g_sink->pages.push_back(reinterpret_cast<HPROPSHEETPAGE>(page));
  return LONG_PTR(g_sink->pages.size());
}

// Leaves every control as the template made it, so a text that changes later was changed by the
// call under test.
INT_PTR CALLBACK QuietPage(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

std::u16string Text(HWND window) {
  // Larger than the 1025 characters that String() reads, so a long control text is not cut short
  // before the two are compared.
  WCHAR text[1100] = {};
  GetWindowTextW(window, text, 1100);
  return text;
}

class UiSheetPagesTest : public ::testing::Test {
 protected:
  // Each step needs the one before: the extended model is written, the machine is set up from it,
  // its printer is opened, the context is created on that printer, and the context then gives the
  // path for the placeholder library. CreatePage and String() both read that library.
  void SetUp() override {
    std::ifstream base(std::string(WENX_SOURCE_DIR) + "/common/tests/data/" + kUiModelFile, std::ios::binary);
    std::stringstream model;
    model << base.rdbuf() << kOurRules;
    const std::string folder = machine_.root() + "/model-source";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/" + kUiModelFile, std::ios::binary) << model.str();
    std::string error;
    wenxsetup::DriverDefinition driver{kUiDriverName, winplat_testing::BuildLibDir(), folder + "/" + kUiModelFile, {}};
    ASSERT_EQ(wenxsetup::SetupMachine(machine_.root(), driver,
                                      {u"Desk", u"LPT1:", u"", PRINTER_ATTRIBUTE_QUEUED}, &error),
              1)
        << error;
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &printer_, nullptr));
    CfgSweepContextCaches(TRUE);
    context_ = BaseCreateContextWithFlags(printer_, printer_, nullptr, 0, kKindPropertySheets, nullptr, nullptr);
    ASSERT_NE(context_, nullptr);
    ASSERT_NE(context_->model, nullptr);
    ASSERT_EQ(WritePlaceholderLanguageLibrary(StoGetResourceDllPath(context_), u"us"), 1);
    g_sink = &sink_;
    InitCommonControls();
  }
  // Pages go first, while the context they were created from still exists, and the printer is
  // closed last because the context was created on its handle. GoogleTest also runs this after a
  // fatal failure in SetUp, hence the null check on the printer.
  void TearDown() override {
    for (HPROPSHEETPAGE page : sink_.pages) DestroyPropertySheetPage(page);
    g_sink = nullptr;
    WinplatUserReset();
    CfgDestroyContext(context_, kReleaseDestroy);
    CfgSweepContextCaches(TRUE);
    if (printer_ != nullptr) ClosePrinter(printer_);
  }

  void AttachSheet() {
    ContextWorkArea* work = CfgGetWorkArea(context_);
    work->sheetCallback = SinkComPropSheet;
    // An arbitrary value that only has to be non-null: SinkComPropSheet ignores its handle
    // argument.
    work->sheetHandle = reinterpret_cast<HANDLE>(0x5EE70000);
  }
  // The page's dialog from the language library, kept as the page's window.
  HWND CreatePage(WORD pageId) {
    // ASSERT macros cannot be used in a function that returns a value, so failures are recorded
    // with EXPECT and callers must test the result for null.
    PageRecord* page = CfgFindPageById(context_, pageId);
    EXPECT_NE(page, nullptr);
    if (page == nullptr) return nullptr;
    HWND window = CreateDialogParamW(StoLoadResourceDll(context_), MAKEINTRESOURCEW(pageId), nullptr, QuietPage, 0);
    EXPECT_NE(window, nullptr);
    // ShtSetPageInitTexts is given a page record and no window, so the dialog has to be reachable
    // through the record.
    page->runtime[0] = reinterpret_cast<ULONG_PTR>(window);
    return window;
  }
  // Expected texts come from the library the dialogs are loaded from, so the tests compare by
  // string number and do not depend on the placeholder wording.
  std::u16string String(DWORD id) {
    WCHAR text[1025];
    StoLoadResourceString(context_, id, text, 1025, FALSE);
    return text;
  }
  // Looks the setting up by the name used in Judge 42 of the added rules. Writing 1 makes
  // PageTestReversed true and hides the overlay button; writing 0 makes it false again.
  void SetReversed(ULONG_PTR on) {
    const NameEntry* name = CfgFindControlNameByName("WXD_IDC_OTHERS_CHOICE_DIRECTION");
    ASSERT_NE(name, nullptr);
    ContextSettingItem* item = CfgFindSettingItemByElement(context_, name->nameNumber);
    ASSERT_NE(item, nullptr);
    CfgWriteSettingValue(context_, item, on);
  }

  winplat_testing::TempMachine machine_;
  HANDLE printer_ = nullptr;
  DriverContext* context_ = nullptr;
  PageSink sink_;
};

TEST_F(UiSheetPagesTest, AModelThatDisablesAPageRemovesItFromTheSheet) {
  AttachSheet();
  // Set beforehand so that the 0 expected below proves a reset and not just an initial value.
  CfgGetWorkArea(context_)->dialogConfirmed = 1;
  EXPECT_EQ(ShtAddPropertySheetPages(context_, kSheetDocumentPages), 8);
  EXPECT_EQ(CfgGetWorkArea(context_)->dialogConfirmed, 0);  // a new sheet starts unconfirmed
  EXPECT_EQ(ShtAddPropertySheetPages(context_, kSheetDevicePages), 4);
  // The sink keeps the pages of both calls, 8 + 4 = 12, so each page that was counted also reached
  // the callback.
  EXPECT_EQ(sink_.pages.size(), 12u);
}

TEST_F(UiSheetPagesTest, WithoutCompstuisCallbackOrHandleNoPageIsAdded) {
  ContextWorkArea* work = CfgGetWorkArea(context_);
  struct Case {
    bool callback;
    // The missing fourth combination, callback and handle both present, is what AttachSheet sets
    // up further down.
    bool handle;
  } cases[] = {{false, false}, {true, false}, {false, true}};
  for (const Case& c : cases) {
    work->sheetCallback = c.callback ? SinkComPropSheet : nullptr;
    work->sheetHandle = c.handle ? reinterpret_cast<HANDLE>(0x5EE70000) : nullptr;
    EXPECT_EQ(ShtAddPropertySheetPages(context_, kSheetDocumentPages), 0);
  }
  EXPECT_EQ(ShtAddPropertySheetPages(nullptr, kSheetDocumentPages), 0);
  // With callback and handle both in place, the refusal is the only reason left for a count of 0.
  AttachSheet();
  sink_.refuse = true;
  EXPECT_EQ(ShtAddPropertySheetPages(context_, kSheetDocumentPages), 0);  // refused pages do not count
  EXPECT_TRUE(sink_.pages.empty());
}

TEST_F(UiSheetPagesTest, EditPageNamesTheStampChoiceWhileTheOverlayButtonIsShown) {
  HWND page = CreatePage(1003);
  ASSERT_NE(page, nullptr);
  HWND stamp = GetDlgItem(page, 2088);
  ASSERT_NE(stamp, nullptr);
  const std::u16string original = Text(stamp);
  // If the template already carried string 563, the checks for an unchanged text and for a changed
  // one could not be told apart.
  ASSERT_NE(original, String(563));
  PageRecord* record = CfgFindPageById(context_, 1003);
  SetReversed(1);  // the model hides the overlay button: nothing changes
  EXPECT_EQ(ShtSetPageInitTexts(context_, record, nullptr, WM_INITDIALOG), 0);
  EXPECT_EQ(Text(stamp), original);
  // The button is shown again, so the next two calls fail on one condition each: first a control
  // record is passed, then the message is not WM_INITDIALOG.
  SetReversed(0);
  // Only the page's own WM_INITDIALOG sets it.
  ControlRecord* control = &record->controls[0];
  EXPECT_EQ(ShtSetPageInitTexts(context_, record, control, WM_INITDIALOG), 0);
  EXPECT_EQ(ShtSetPageInitTexts(context_, record, nullptr, WM_COMMAND), 0);
  EXPECT_EQ(Text(stamp), original);
  // All conditions hold now. The result is 0 here too, as in the calls that changed nothing, so
  // only the control's text shows the difference.
  EXPECT_EQ(ShtSetPageInitTexts(context_, record, nullptr, WM_INITDIALOG), 0);
  EXPECT_EQ(Text(stamp), String(563));
}

TEST_F(UiSheetPagesTest, OptionPageLabelsTheMachineTypeButtonsByTheFeedType) {
  HWND page = CreatePage(1011);
  ASSERT_NE(page, nullptr);
  PageRecord* record = CfgFindPageById(context_, 1011);
  struct Case {
    ULONG_PTR feed;
    // The strings expected on buttons 2173 and 2175. Feed 0 gives 13725 and 13724, feed 1 swaps
    // them. Both cases use the same window, so the second also shows that texts already set are
    // replaced.
    DWORD first, second;
  } cases[] = {{0, 13725, 13724}, {1, 13724, 13725}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feed);
    CfgSetSettingValue(context_, 235, c.feed);
    EXPECT_EQ(ShtSetPageInitTexts(context_, record, nullptr, WM_INITDIALOG), 0);
    EXPECT_EQ(Text(GetDlgItem(page, 2173)), String(c.first));
    EXPECT_EQ(Text(GetDlgItem(page, 2175)), String(c.second));
  }
}

TEST_F(UiSheetPagesTest, OtherPagesKeepTheirTexts) {
  HWND page = CreatePage(1001);
  ASSERT_NE(page, nullptr);
  std::vector<std::u16string> before;
  // Walks the direct children in z-order. The second walk below visits them in the same order, so
  // the two lists can be compared entry by entry.
  for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) before.push_back(Text(child));
  EXPECT_EQ(ShtSetPageInitTexts(context_, CfgFindPageById(context_, 1001), nullptr, WM_INITDIALOG), 0);
  std::vector<std::u16string> after;
  for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) after.push_back(Text(child));
  EXPECT_EQ(after, before);
  // A null page record is accepted and also answers 0.
  EXPECT_EQ(ShtSetPageInitTexts(context_, nullptr, nullptr, WM_INITDIALOG), 0);
}

TEST_F(UiSheetPagesTest, Windows2000ServicePackTests) {
  struct Case {
    const char* version;
    const char* servicePack;
    // The two answers are not opposites. Service pack 5 on 5.0 is neither before 4 nor exactly 4,
    // and 6.1 with service pack 4 fails both because the version has to be 5.0 as well.
    BOOL beforeSp4, sp4;
  } cases[] = {{"5.0.2195", "0", TRUE, FALSE}, {"5.0.2195", "3", TRUE, FALSE}, {"5.0.2195", "4", FALSE, TRUE},
               {"5.0.2195", "5", FALSE, FALSE}, {"5.1.2600", "1", FALSE, FALSE}, {"6.1.7601", "4", FALSE, FALSE},
               {"10.0.19045", "0", FALSE, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " sp " + c.servicePack);
    // Fatal, because a setting that did not take would leave the previous case's values to be
    // tested under this case's name.
    ASSERT_TRUE(WinplatSetMachineSetting("os_version", c.version));
    ASSERT_TRUE(WinplatSetMachineSetting("service_pack", c.servicePack));
    EXPECT_EQ(ShtIsWindows2000BeforeSp4(), c.beforeSp4);
    EXPECT_EQ(ShtIsWindows2000Sp4(), c.sp4);
  }
}

TEST_F(UiSheetPagesTest, TheShellIsKnownByItsImageName) {
  struct Case {
    const char16_t* image;
    // The whole file name has to match, ignoring case: myexplorer.exe only ends with the name and
    // explorer.exe.bak only begins with it, so both are refused.
    BOOL shell;
  } cases[] = {{u"C:\\Windows\\explorer.exe", TRUE},
               {u"C:\\Windows\\EXPLORER.EXE", TRUE},
               {u"C:\\Program Files\\Office\\winword.exe", FALSE},
               {u"C:\\Tools\\myexplorer.exe", FALSE},
               {u"C:\\Windows\\explorer.exe.bak", FALSE}};
  for (const Case& c : cases) {
    WinplatSetProcessImagePath(c.image);
    // The message narrows the path one character at a time, which is enough only while the paths
    // in the table are plain ASCII.
    EXPECT_EQ(ShtIsExplorerProcess(), c.shell) << std::string(c.image, c.image + std::char_traits<char16_t>::length(c.image));
  }
  WinplatSetProcessImagePath(nullptr);
}

}  // namespace
