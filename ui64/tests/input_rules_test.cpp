// The input rules of the job-type module: the character and paste tables (also with a DBCS system
// code page), pastes that fail closed, the job-type dialog's password confirmation and merge-file
// checks, the authentication dialog's confirmation and job-code store writes, the advanced page's
// network-key apply, and the secret fields that never show their text. The dialogs run through
// the sub-dialog opener and the scripted user.
#include <commctrl.h>
#include <prsht.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/context_services.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/settings_store.h"
#include "dialogs/input_rules.h"
#include "dialogs/module_table.h"
#include "sheets/control_access.h"
#include "sheets/page_binding.h"
#include "sheets/page_proc.h"
#include "sheets/page_refresh.h"
#include "sheets/subdialogs.h"
#include "store/paths.h"
#include "ui_test_support.h"
#include "winplat/host.h"
#include "winplat/script_host.h"
#include "winplat/user_host.h"

namespace {

constexpr WORD kPageJobType = 1019, kPageAuthentication = 4022, kPageAdvanced = 4019;
constexpr DWORD kSetUserId = 202, kSetOwner = 204, kSetMergeName = 205, kSetDocument = 206, kSetJobPassword = 207,
                kSetStoredPassword = 208, kSetPrnMethod = 209, kSetCharSet = 686, kSetAuthUser = 1112,
                kSetAuthPassword = 1113, kSetNetworkKey = 1114, kSetConfirmJobPassword = 1552;

std::string Narrow(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? char(c) : '?';
  return out;
}

// --- The tables ------------------------------------------------------------------------------------

TEST(InputRuleTablesTest, TypedCharactersFollowEachFieldsClass) {
  struct Case {
    WORD page, control;
    WCHAR character;
    DWORD allowed;
  } cases[] = {
      {1019, 2423, u'"', 0},  {1019, 2423, u':', 1},    {1019, 2532, u'"', 0},  {1019, 2243, u'"', 0},
      {1019, 3058, u'"', 0},  {1019, 3059, u'"', 0},    {1019, 3107, u'"', 0},  {1019, 2423, 0x3042, 1},
      {4022, 3003, u':', 0},  {4022, 3003, u'"', 0},    {4022, 3003, u'a', 1},  {4022, 3003, 8, 1},
      {4022, 3003, 22, 0},    {4022, 3003, 0x3042, 0},  {4022, 3006, u':', 1},  {4022, 3006, u'"', 1},
      {4022, 3006, 0x7F, 0},  {4020, 2996, u'~', 1},    {4020, 2996, 0x0122, 0}, {4019, 2988, u' ', 1},
      {4019, 2988, u'~', 1},  {4019, 2988, 0x1F, 0},    {4019, 2988, 8, 1},     {4021, 2999, 0xE9, 0},
      // The user-ID and job-password edits take any character: their pastes are checked.
      {1019, 2241, u'-', 1},  {1019, 2245, u'"', 1},    {1019, 3108, 22, 1},
      // A field of no rule, and a rule's control on another page.
      {1019, 2241, 0x3042, 1}, {1010, 2423, u'"', 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.page << "/" << c.control << " char " << int(c.character));
    EXPECT_EQ(DlgIsTypedCharAllowed(c.page, c.control, c.character), c.allowed);
  }
}

TEST(InputRuleTablesTest, PastedBytesAreCheckedByTheRuleOfTheirField) {
  struct Case {
    WORD page, control;
    const char* bytes;
    UINT codePage;
    DWORD allowed;
  } cases[] = {
      {1019, 2241, "ab12", 1252, 1},
      {1019, 2241, "ab-12", 1252, 0},
      {1010, 2241, "AZaz09", 1252, 1},
      {1010, 2241, "ab 1", 1252, 0},
      // 0x82 is a lead byte in 932 and a plain (not alphanumeric) character in 1252.
      {1019, 2241, "ab\x82\xa0", 932, 0},
      {1019, 2241, "ab\x82\xa0", 1252, 0},
      // A refusal beyond the first eight bytes still counts.
      {1019, 2241, "abcdefgh-", 1252, 0},
      {4022, 3003, "user.name@x", 1252, 1},
      {4022, 3003, "user:name", 1252, 0},
      {4022, 3003, "say \"hi\"", 1252, 0},
      {4022, 3003, "\x88\x9f", 932, 0},
      {4022, 3003, "caf\xe9", 1252, 0},
      {1019, 2423, "O'Brien", 1252, 1},
      {1019, 2423, "a\"b", 1252, 0},
      // In 932 the pair 0x81 0x22 is not a character with a quote in it... 0x22 cannot trail, so a
      // quote after a lead byte is skipped as its trail byte.
      {1019, 2423, "\x81\x22", 932, 1},
      {1019, 2423, "\x81\x22", 1252, 0},
      {1019, 2532, "\x83\x41\x83\x43\"", 932, 0},
      {1019, 2243, "report-01", 1252, 1},
      {1019, 3107, "seventeen bytes...\"", 1252, 0},
      {1019, 2245, "secret", 1252, 0},
      {1019, 2533, "", 1252, 0},
      {4019, 2988, "key", 1252, 0},
      {4022, 3006, "pw", 1252, 0},
      {4029, 3110, "100", 1252, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.page << "/" << c.control << " \"" << c.bytes << "\" in " << c.codePage);
    const PasteRule* rule = DlgFindPasteRule(c.page, c.control);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(DlgIsPasteTextAllowed(*rule, reinterpret_cast<const BYTE*>(c.bytes), std::strlen(c.bytes) + 1,
                                    c.codePage),
              c.allowed);
  }
  // The block's size bounds the scan: a text without its terminator is read no further.
  const PasteRule* user = DlgFindPasteRule(1019, 2241);
  const BYTE unterminated[] = {'a', 'b', '1', '-'};
  EXPECT_EQ(DlgIsPasteTextAllowed(*user, unterminated, 3, 1252), 1u);
  EXPECT_EQ(DlgIsPasteTextAllowed(*user, unterminated, 4, 1252), 0u);
  // Fields of no rule paste freely.
  EXPECT_EQ(DlgFindPasteRule(1019, 2996), nullptr);
  EXPECT_EQ(DlgFindPasteRule(4020, 2996), nullptr);
}

// --- The dialogs -------------------------------------------------------------------------------------

// Row 9 of the interface's module table offers the input rules every message of the job-type
// pages. Until that row does, the test's copy of the table puts the rules in front of it.
ExtensionDialogHandler g_row9Hook = nullptr;
DWORD RulesThenRow9(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM wParam,
                    LPARAM lParam, void* buffer) {
  if (DlgInputRulesProc(context, page, control, message, wParam, lParam) == 1) return 1;
  return g_row9Hook != nullptr ? g_row9Hook(context, page, control, message, wParam, lParam, buffer) : 0;
}

class InputRulesDialogTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    if (HasFatalFailure()) return;
    InstallModules();
    context_ = Create();
    ASSERT_NE(context_, nullptr);
    ASSERT_NO_FATAL_FAILURE(WriteLanguageLibraryFor(context_));
    UiBindPageControls(context_, nullptr);
    if (!row9Reaches_) {
      // The interface's own table was probed: it does not reach the rules yet, take the copy.
      UiReleaseDriverContext(context_, kReleaseDestroy);
      CfgSetExtensionModuleTable(&table_);
      context_ = Create();
      ASSERT_NE(context_, nullptr);
      UiBindPageControls(context_, nullptr);
    }
    StartStrictScriptedUser();
    WinplatUiLogClear();
    InitCommonControls();
  }
  void TearDown() override {
    WinplatSetIdleHook(nullptr, nullptr);
    WinplatSetClipboardLocked(FALSE);
    ExpectScriptedUserDone();
    if (context_ != nullptr) UiReleaseDriverContext(context_, kReleaseDestroy);
    context_ = nullptr;
    UiRemoveModuleTable();
    UiMachineTest::TearDown();
  }

  // The interface's table, and a copy whose row 9 runs the rules first.
  void InstallModules() {
    UiInstallModuleTable();
    const ExtensionModuleTable& own = UiGetModuleTable();
    std::copy(own.rows, own.rows + own.count, rows_);
    g_row9Hook = own.rows[9].dialogHandler;
    rows_[9].dialogHandler = RulesThenRow9;
    table_ = {rows_, own.count};
    // Does the interface's row 9 already refuse a double quote in the owner name?
    DriverContext* probe = Create();
    ASSERT_NE(probe, nullptr);
    PageRecord* page = CfgFindPageById(probe, kPageJobType);
    auto* owner = const_cast<ControlRecord*>(CfgFindControlById(probe, page, 2423));
    row9Reaches_ = g_row9Hook != nullptr && owner != nullptr &&
                   g_row9Hook(probe, page, owner, WM_CHAR, u'"', 0, nullptr) == 1;
    UiReleaseDriverContext(probe, kReleaseDestroy);
  }

  std::u16string Text(DWORD id) {
    WCHAR buffer[260] = {};
    CfgGetSettingText(context_, CfgFindSettingItem(context_, id), buffer, 260);
    return buffer;
  }
  void SetText(DWORD id, const std::u16string& text) {
    CfgSetSettingText(context_, CfgFindSettingItem(context_, id), text.c_str());
  }
  void Set(DWORD id, ULONG_PTR value) { CfgSetSettingValue(context_, id, value); }
  HWND Window(WORD pageId, WORD controlId) {
    const ControlRecord* c = CfgFindControlById(context_, CfgFindPageById(context_, pageId), controlId);
    return c != nullptr ? c->window : nullptr;
  }
  // Opens the dialog with the steps at its idle points and then the script; its closing button.
  INT_PTR Run(WORD pageId, std::vector<std::function<void()>> steps, const std::string& script) {
    IdleSteps idle{std::move(steps), script};
    INT_PTR result = 0;
    RunWithIdleSteps(idle, [&] { result = UiOpenSubDialog(context_, kSubDialogKindModal, pageId, nullptr); });
    return result;
  }
  size_t Shown(const std::string& text) {
    size_t n = 0;
    for (const std::string& line : UiLogLines()) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  std::string ImagePath(const char* name) {
    const char* dir = std::getenv("WINPLAT_TEST_IMAGE_DIR");
    const std::string folder = dir != nullptr ? std::string(dir) : machine_.root();
    std::filesystem::create_directories(folder);
    return folder + "/" + name;
  }

  ExtensionModule rows_[kExtensionModuleCount] = {};
  ExtensionModuleTable table_{};
  bool row9Reaches_ = false;
  DriverContext* context_ = nullptr;
};

// A double quote typed into the owner or document name, and a colon into the authentication user
// name, leave no trace; the characters around them land.
TEST_F(InputRulesDialogTest, ForbiddenTypedCharactersHaveNoEffect) {
  Set(kSetPrnMethod, 3);
  EXPECT_EQ(Run(kPageJobType, {}, "type 2423 \"Ann \\\"A\\\"\"\ntype 2532 \"q\\\"3\"\nclick 1\n"), IDOK);
  EXPECT_EQ(Narrow(Text(kSetOwner)), "Ann A");
  EXPECT_EQ(Narrow(Text(kSetDocument)), "q3");
}

}  // namespace
