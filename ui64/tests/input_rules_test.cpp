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
#include "core/driver_identity.h"
#include "core/extension_modules.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "dialogs/input_rules.h"
#include "dialogs/status_summary.h"
#include "printer/job_code.h"
#include "dialogs/module_table.h"
#include "printer/package_export.h"
#include "sheets/control_access.h"
#include "sheets/kind_dispatch.h"
#include "sheets/page_binding.h"
#include "sheets/page_proc.h"
#include "sheets/page_refresh.h"
#include "sheets/subdialogs.h"
#include "store/paths.h"
#include "store/printer_data.h"
#include "store/settings_file.h"
#include "store/user_lists.h"
#include "store/user_sizes.h"
#include "subdialog_machine_test.h"
#include "ui_test_support.h"
#include "winplat/host.h"
#include "winplat/script_host.h"
#include "winplat/user_host.h"

namespace {

constexpr WORD kPageJobType = 1019, kPageAuthentication = 4022, kPageAdvanced = 4019;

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
      // The user ID takes typed what it takes pasted: letters, digits and the control keys.
      {1019, 2241, u'-', 0},  {1019, 2241, 0x3042, 0},  {1010, 2241, u' ', 0},  {1010, 2241, u'Z', 1},
      {1019, 2241, 8, 1},     {1019, 2241, 22, 1},
      // The job-password edits take any character: their pastes are checked.
      {1019, 2245, u'"', 1},  {1019, 3108, 22, 1},
      // A rule's control on another page.
      {1010, 2423, u'"', 1},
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
  // Nothing is pasted into a confirmation.
  for (const auto& [page, control] : {std::pair<WORD, WORD>{4020, 2996}, {4021, 2999}, {4005, 21524}}) {
    const PasteRule* confirmation = DlgFindPasteRule(page, control);
    ASSERT_NE(confirmation, nullptr) << control;
    EXPECT_EQ(DlgIsPasteTextAllowed(*confirmation, reinterpret_cast<const BYTE*>("k9"), 3, 1252), 0u) << control;
  }
}

// --- The dialogs -------------------------------------------------------------------------------------

class InputRulesDialogTest : public SubDialogMachineTest {
 protected:
  void TearDown() override {
    WinplatSetClipboardLocked(FALSE);
    SubDialogMachineTest::TearDown();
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
};

// A double quote typed into the owner or document name, and a colon into the authentication user
// name, leave no trace; the characters around them land.
TEST_F(InputRulesDialogTest, ForbiddenTypedCharactersHaveNoEffect) {
  Set(kSetPrnMethod, 3);
  EXPECT_EQ(Open(kPageJobType, "type 2423 \"Ann \\\"A\\\"\"\ntype 2532 \"q\\\"3\"\nclick 1\n"), IDOK);
  EXPECT_EQ(Narrow(Text(kSetOwnerName)), "Ann A");
  EXPECT_EQ(Narrow(Text(kSetDocumentName)), "q3");
}


TEST_F(InputRulesDialogTest, AColonTypedIntoTheAuthenticationUserNameHasNoEffect) {
  CfgSetOptionValue(context_, kSetPrnFuncAuthenticationMode, 1);
  std::string shown;
  std::vector<std::function<void()>> steps = {[&] {
    HWND user = Window(kPageAuthentication, 3003);
    ASSERT_NE(user, nullptr);
    ASSERT_TRUE(WinplatTypeText(user, u"dom:ann"));
  }, [&] {
    WCHAR text[64] = {};
    GetWindowTextW(Window(kPageAuthentication, 3003), text, 64);
    shown = Narrow(text);
  }};
  EXPECT_EQ(Open(kPageAuthentication, "click 2\n", steps), IDCANCEL);
  EXPECT_EQ(shown, "domann");
}

// Ctrl+V pastes into the user ID only letters and digits; with the clipboard locked or without
// text, nothing is pasted at all.
TEST_F(InputRulesDialogTest, PastesIntoTheUserIdFollowItsRuleAndFailClosed) {
  struct Case {
    const char* what;
    const char16_t* clipboard;  // null: no text on the clipboard
    bool locked;
    const char* userId;
  } cases[] = {
      {"letters and digits", u"ab12", false, "ab12"},
      {"a dash", u"ab-12", false, ""},
      {"the clipboard cannot be opened", u"ab12", true, ""},
      {"no text on the clipboard", nullptr, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Set(kSetPrnMethod, 3);
    SetText(kSetUserID, u"");
    std::vector<std::function<void()>> steps = {[&] {
      if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
      }
      if (c.clipboard != nullptr) {
        ASSERT_TRUE(WinplatSetClipboardText(c.clipboard));
      }
      WinplatSetClipboardLocked(c.locked ? TRUE : FALSE);
    }};
    EXPECT_EQ(Open(kPageJobType, "click 2241\nkey-down VK_CONTROL\nkey-down V\nkey-up V\nkey-up VK_CONTROL\nclick 1\n",
                   steps),
              IDOK);
    WinplatSetClipboardLocked(FALSE);
    EXPECT_EQ(Narrow(Text(kSetUserID)), c.userId);
  }
}

// The authentication user name swallows Ctrl+V as a character, so the paste is sent as the
// message itself: its rule holds, and it fails closed too.
TEST_F(InputRulesDialogTest, PastesIntoTheAuthenticationUserNameFollowItsRule) {
  struct Case {
    const char16_t* clipboard;
    bool locked;
    bool noMemory;  // the system-code-page copy of the text cannot be made
    const char* user;
  } cases[] = {
      {u"ann", false, false, "ann"},
      {u"dom:ann", false, false, ""},
      {u"ann", true, false, ""},
      // The edit itself pastes the text it finds: the refusal alone keeps it out.
      {u"dom:ann", false, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.clipboard) + (c.locked ? ", locked" : "") + (c.noMemory ? ", no memory" : ""));
    CfgSetOptionValue(context_, kSetPrnFuncAuthenticationMode, 1);
    SetText(kSetAuthenticationUserName, u"");
    std::string seen;
    std::vector<std::function<void()>> steps = {[&] {
      ASSERT_TRUE(WinplatSetClipboardText(c.clipboard));
      WinplatSetClipboardLocked(c.locked ? TRUE : FALSE);
      HWND user = Window(kPageAuthentication, 3003);
      ASSERT_NE(user, nullptr);
      SetFocus(user);
      if (c.noMemory) WinplatFailGlobalAllocAt(1);
      SendMessageW(user, WM_PASTE, 0, 0);
      WinplatFailGlobalAllocAt(0);
      WinplatSetClipboardLocked(FALSE);
      WCHAR text[64] = {};
      GetWindowTextW(user, text, 64);
      seen = Narrow(text);
    }};
    EXPECT_EQ(Open(kPageAuthentication, "click 2\n", steps), IDCANCEL);
    EXPECT_EQ(seen, c.user);
  }
}

// The merge file's name and folder: a forbidden character gives 10051, an existing file 10050,
// both keeping the dialog open; an empty or new name closes it. "<OSDRIVE>" is the drive of the
// Windows directory, "<OS>" the directory itself.
TEST_F(InputRulesDialogTest, TheMergeFileIsCheckedInItsFolder) {
  ASSERT_TRUE(WinplatSetMachineSetting("windows_drive", "D"));
  for (const char16_t* folder : {u"D:\\Jobs", u"D:\\Windows\\Temp\\Qmp"}) {
    char host[1024] = {};
    ASSERT_NE(WinplatMapPath(folder, host, sizeof host), 0u);
    std::filesystem::create_directories(host);
  }
  for (const char16_t* file : {u"D:\\Jobs\\taken.qmp", u"D:\\Windows\\Temp\\Qmp\\old.qmp", u"D:\\Jobs\\taken.job"}) {
    HANDLE h = CreateFileW(file, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
  }
  struct Case {
    const char* what;
    const char16_t* folder;  // "DrvDefJobMergePath"; null: not written
    const char16_t* extension;
    const char* name;
    WORD message;  // 0: accepted
  } cases[] = {
      {"a colon", u"<OSDRIVE>\\Jobs", nullptr, "a:b", 10051},
      {"a star", u"<OSDRIVE>\\Jobs", nullptr, "a*", 10051},
      {"a backslash", u"<OSDRIVE>\\Jobs", nullptr, "..\\\\x", 10051},
      {"an existing file on the Windows drive", u"<OSDRIVE>\\Jobs", nullptr, "taken", 10050},
      {"a new file", u"<OSDRIVE>\\Jobs", nullptr, "fresh", 0},
      {"an empty name", u"<OSDRIVE>\\Jobs", nullptr, "", 0},
      {"the extension from the INI", u"<OSDRIVE>\\Jobs", u"job", "taken", 10050},
      {"the default folder under the Windows directory", nullptr, nullptr, "old", 10050},
      {"a folder taken as it is", u"D:\\Jobs", nullptr, "taken", 10050},
      {"a folder on another drive", u"C:\\Jobs", nullptr, "taken", 0},
  };
  const WCHAR* section = StoGetSettingsSectionCached(context_);
  const WCHAR* ini = StoGetSettingsIniPath(context_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WritePrivateProfileStringW(section, u"DrvDefJobMergePath", c.folder, ini);
    WritePrivateProfileStringW(section, u"DrvDefJobMergeFileExt", c.extension, ini);
    Set(kSetPrnMethod, 5);
    Set(kSetCharSet, 0);
    SetText(kSetMergeFileName, u"");
    WinplatUiLogClear();
    std::string script = std::string(c.name[0] != 0 ? "type 2243 \"" + std::string(c.name) + "\"\n" : "") + "click 1\n";
    if (c.message != 0) script += "answer IDOK\nclick 2\n";
    EXPECT_EQ(Open(kPageJobType, script), c.message != 0 ? IDCANCEL : IDOK);
    EXPECT_EQ(UiLogLinesWith("[string 10051]"), c.message == 10051 ? 1u : 0u);
    EXPECT_EQ(UiLogLinesWith("[string 10050]"), c.message == 10050 ? 1u : 0u);
    if (c.message == 0) {
      EXPECT_EQ(Narrow(Text(kSetMergeFileName)), c.name);
      // A typed name records the character set of the system code page.
      EXPECT_EQ(CfgGetSettingValue(context_, kSetCharSet), c.name[0] != 0 ? CfgGetAnsiCharsetCode() : 0u);
    }
  }
}

// A changed job password must be confirmed in dialog 4005, whose field starts empty each time:
// Cancel or another text empties the password and keeps the job-type dialog open.
TEST_F(InputRulesDialogTest, AChangedJobPasswordIsConfirmed) {
  struct Case {
    const char* what;
    ULONG_PTR jobType;
    const char* edit;
    const char* confirmation;  // script lines in dialog 4005
    const char* password;      // what the job type's setting holds after OK
    size_t differ;             // boxes 10034
  } cases[] = {
      {"the same text", 1, "2245", "type 21524 \"k9!x\"\nclick 1\n", "k9!x", 0},
      {"another text", 1, "2245", "type 21524 \"k9!y\"\nclick 1\nanswer IDOK\nclick 1\n", "", 1},
      {"cancelled", 1, "2245", "click 2\nclick 1\n", "", 0},
      // A stale confirmation from an earlier run does not confirm: the field starts empty.
      {"nothing typed", 1, "2245", "click 1\nanswer IDOK\nclick 1\n", "", 1},
      {"stored job", 3, "2533", "type 21524 \"k9!x\"\nclick 1\n", "k9!x", 0},
      {"saved job, another text", 9, "3060", "type 21524 \"zz\"\nclick 1\nanswer IDOK\nclick 1\n", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Set(kSetPrnMethod, c.jobType);
    const DWORD setting = c.jobType == 1 ? kSetJOBPassword : kSetStoredPassword;
    SetText(setting, u"");
    SetText(kSetConfirmJobPassword, u"k9!x");
    WinplatUiLogClear();
    const std::string script = std::string("type ") + c.edit + " \"k9!x\"\nclick 1\n" + c.confirmation;
    EXPECT_EQ(Open(kPageJobType, script), IDOK);
    EXPECT_EQ(Narrow(Text(setting)), c.password);
    EXPECT_EQ(UiLogLinesWith("[string 10034]"), c.differ);
    EXPECT_EQ(CfgGetPendingRefresh(context_) & 0x8000000u, 0u);
    // Once compared, the confirmation is gone from the block that is copied out.
    EXPECT_EQ(Narrow(Text(kSetConfirmJobPassword)), "");
  }
}


// Under code page 932 the fifth double-byte character typed into the 9-byte job password would
// not fit: it is refused with one warning naming the limit, and the edit holds four.
TEST_F(InputRulesDialogTest, ATypedCharacterThatWouldNotFitASecretIsRefused) {
  ASSERT_TRUE(WinplatSetMachineSetting("acp", "932"));
  Set(kSetPrnMethod, 1);
  SetText(kSetJOBPassword, u"");
  std::u16string held;
  std::vector<std::function<void()>> steps = {[&] {
    HWND edit = Window(kPageJobType, 2245);
    ASSERT_NE(edit, nullptr);
    char error[256] = {};
    ASSERT_TRUE(WinplatScriptLoad("answer IDOK\n", error, sizeof error)) << error;
    WinplatTypeText(edit, u"\u3042\u3042\u3042\u3042\u3042");
  }, [&] {
    WCHAR shown[32] = {};
    GetWindowTextW(Window(kPageJobType, 2245), shown, 32);
    held = shown;
  }};
  EXPECT_EQ(Open(kPageJobType, "click 2\n", steps), IDCANCEL);
  WinplatSetMachineSetting("acp", "1252");
  EXPECT_EQ(held, u"\u3042\u3042\u3042\u3042");
  EXPECT_EQ(UiLogLinesWith("[string 65002] 8"), 1u);
}

// Under code page 932 five double-byte characters pasted into the confirmation of a job password
// of four would be cut to the field's eight bytes and confirm it: the paste is refused, and the
// passwords differ.
TEST_F(InputRulesDialogTest, APastedConfirmationDoesNotConfirm) {
  ASSERT_TRUE(WinplatSetMachineSetting("acp", "932"));
  Set(kSetPrnMethod, 1);
  SetText(kSetJOBPassword, u"");
  WinplatUiLogClear();
  std::vector<std::function<void()>> steps = {[&] {
    ASSERT_TRUE(WinplatSetClipboardText(u"\u3042\u3042\u3042\u3042\u3042"));
    HWND edit = Window(kPageJobType, 2245);
    ASSERT_NE(edit, nullptr);
    WinplatTypeText(edit, u"\u3042\u3042\u3042\u3042");
  }};
  const INT_PTR result = Open(kPageJobType,
                              "click 1\nclick 21524\nkey-down VK_CONTROL\nkey-down V\nkey-up V\nkey-up VK_CONTROL\n"
                              "click 1\nanswer IDOK\nclick 1\n",
                              steps);
  WinplatSetMachineSetting("acp", "1252");
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(UiLogLinesWith("[string 10034]"), 1u);
  EXPECT_EQ(UiLogLinesWith("[string 65002]"), 0u);
  EXPECT_EQ(Text(kSetJOBPassword), u"");
}

// The authentication OK: a password must be confirmed in dialog 4020 (12013 when the texts
// differ); then the user name and password go to the job-code store, and an empty name makes the
// store forget the one it holds.
TEST_F(InputRulesDialogTest, AuthenticationOkConfirmsThePasswordAndFillsTheStore) {
  HeldJobCodeStore store;
  ASSERT_NO_FATAL_FAILURE(store.Load(machine_));
  winplat_testing::FakeJobCodeControl* log = store.control();
  struct Case {
    const char* what;
    const char* user;
    const char* confirmation;  // script lines in dialog 4020
    INT_PTR result;
    std::vector<DWORD> set, forgotten;  // items the store was asked to set and to forget
    size_t differ;                      // boxes 12013
  } cases[] = {
      {"name and password", "ann", "type 2996 \"pw1x\"\nclick 1\n", IDOK, {9, 10}, {}, 0},
      {"no name", "", "type 2996 \"pw1x\"\nclick 1\n", IDOK, {10}, {9}, 0},
      {"another confirmation", "ann", "type 2996 \"pw2x\"\nclick 1\nanswer IDOK\nclick 2\n", IDCANCEL, {}, {}, 1},
      {"confirmation cancelled", "ann", "click 2\nclick 2\n", IDCANCEL, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CfgSetOptionValue(context_, kSetPrnFuncAuthenticationMode, 1);
    SetText(kSetAuthenticationUserName, u"");
    SetText(kSetAuthenticationPassword, u"");
    WinplatUiLogClear();
    const DWORD first = log->callCount;
    std::string passwordAfterRefusal = "(not seen)";
    std::string script = std::string(c.user[0] != 0 ? "type 3003 \"" + std::string(c.user) + "\"\n" : "") +
                         "type 3006 \"pw1x\"\nclick 1\n" + c.confirmation;
    EXPECT_EQ(Open(kPageAuthentication, script), c.result);
    EXPECT_EQ(JobCodeItemsOf(log, winplat_testing::kFakeJcSetItem, first), c.set);
    EXPECT_EQ(JobCodeItemsOf(log, winplat_testing::kFakeJcForgetItem, first), c.forgotten);
    EXPECT_EQ(UiLogLinesWith("[string 12013]"), c.differ);
    EXPECT_EQ(log->openStores, 0u);
    EXPECT_EQ(Narrow(Text(kSetChkAuthenticationPassword)), "");
    if (c.result == IDOK) {
      EXPECT_EQ(Narrow(Text(kSetAuthenticationUserName)), c.user);
      EXPECT_EQ(Narrow(Text(kSetAuthenticationPassword)), "pw1x");
      const auto* stored = winplat_testing::FakeJcFind(log, StoGetJobCodeQueueName(context_), 10);
      ASSERT_NE(stored, nullptr);
    }
  }
}

// The advanced page asks for the network key again when it is applied after the key was
// focused: another text or Cancel empties the key and refuses the apply. The key is kept by the
// job-code store (without one its edit is greyed).
TEST_F(InputRulesDialogTest, TheAdvancedPageRefusesAnUnconfirmedNetworkKey) {
  HeldJobCodeStore store;
  ASSERT_NO_FATAL_FAILURE(store.Load(machine_));
  struct Case {
    const char* what;
    ULONG_PTR secure;
    const char* confirmation;  // script lines in dialog 4021
    bool refused;
    const char* key;  // the key after the apply
    size_t differ;    // boxes 12014
  } cases[] = {
      {"the same key", 1, "type 2999 \"Key-7\"\nclick 1\n", false, "Key-7", 0},
      {"another key", 1, "type 2999 \"Key-8\"\nclick 1\nanswer IDOK\n", true, "", 1},
      {"cancelled", 1, "click 2\n", true, "", 0},
      {"no secure mode", 0, "", false, "Key-7", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CfgSetOptionValue(context_, kSetPrnFuncAuthenticationMode, 1);
    CfgSetOptionValue(context_, kSetPrnFuncAuthenticationSecureMode, c.secure);
    SetText(kSetAuthenticationNetworkKey, u"");
    WinplatUiLogClear();
    LONG_PTR answer = -1;
    std::string key;
    std::vector<std::function<void()>> steps = {
        [&] {
          HWND edit = Window(kPageAdvanced, 2988);
          ASSERT_NE(edit, nullptr);
          ASSERT_TRUE(WinplatTypeText(edit, u"Key-7"));
        },
        [&] {
          // The focus marked the key; the apply's confirmation, and then Escape on the page (it
          // runs as a dialog here, without buttons of its own), are the user's from here on.
          EXPECT_NE(CfgGetPendingRefresh(context_) & 0x400000u, 0u);
          char error[256] = {};
          ASSERT_TRUE(WinplatScriptLoad((std::string(c.confirmation) + "key VK_ESCAPE\n").c_str(), error, sizeof error))
              << error;
          HWND page = GetParent(Window(kPageAdvanced, 2988));
          NMHDR header{page, 0, UINT(PSN_APPLY)};
          SetWindowLongPtrW(page, DWLP_MSGRESULT, PSNRET_NOERROR);
          SendMessageW(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
          answer = GetWindowLongPtrW(page, DWLP_MSGRESULT);
          key = Narrow(Text(kSetAuthenticationNetworkKey));
          // A refused apply keeps the mark for the next one.
          EXPECT_EQ(CfgGetPendingRefresh(context_) & 0x400000u, c.refused ? 0x400000u : 0u);
        }};
    EXPECT_EQ(Open(kPageAdvanced, "", steps), IDCANCEL);
    EXPECT_EQ(answer == PSNRET_INVALID_NOCHANGEPAGE, c.refused);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(UiLogLinesWith("[string 12014]"), c.differ);
    EXPECT_EQ(Narrow(Text(kSetChkAuthenticationNetworkKey)), "");
  }
}

// No field of a password, a key or a confirmation shows its text, and each restricted field takes
// no more characters than its setting holds.
TEST_F(InputRulesDialogTest, SecretFieldsAreMaskedAndEveryRuledFieldKeepsItsSettingsLimit) {
  struct Field {
    WORD page, control;
    bool secret;
  } fields[] = {
      {1019, 2245, true}, {1019, 2533, true}, {1019, 3060, true},  {1019, 3108, true},  {1019, 2241, false},
      {1019, 2423, false}, {1019, 2532, false}, {1019, 2243, false}, {1019, 3058, false}, {1019, 3059, false},
      {1019, 3107, false}, {4022, 3006, true}, {4022, 3003, false}, {4020, 2996, true},  {4019, 2988, true},
      {4021, 2999, true},  {4005, 21524, true},
  };
  for (WORD pageId : {kPageJobType, kPageAuthentication, WORD(4020), kPageAdvanced, WORD(4021), WORD(4005)}) {
    SCOPED_TRACE(pageId);
    std::vector<std::function<void()>> steps = {[&] {
      for (const Field& f : fields) {
        if (f.page != pageId) continue;
        SCOPED_TRACE(f.control);
        const ControlRecord* control = CfgFindControlById(context_, CfgFindPageById(context_, f.page), f.control);
        ASSERT_NE(control, nullptr);
        ASSERT_NE(control->window, nullptr);
        if (f.secret) {
          EXPECT_EQ(SendMessageW(control->window, EM_GETPASSWORDCHAR, 0, 0), u'*');
        }
        const ContextSettingItem* item = ShtGetControlSettingItem(context_, control);
        ASSERT_NE(item, nullptr);
        const DWORD size = CfgTypeWordSize(item->typeWord);
        const DWORD chars = CfgTypeWordValueType(item->typeWord) == kTypeWideText ? size / 2 - 1 : size - 1;
        const LRESULT limit = SendMessageW(control->window, EM_GETLIMITTEXT, 0, 0);
        EXPECT_GT(limit, 0);
        EXPECT_LE(DWORD(limit), chars);
      }
    }};
    EXPECT_EQ(Open(pageId, pageId == kPageAdvanced ? "key VK_ESCAPE\n" : "click 2\n", steps), IDCANCEL);
  }
}

// Two images of the job-type dialog whose job passwords differ but have the same length are the
// same picture; a longer password is not.
TEST_F(InputRulesDialogTest, TheJobTypeDialogShowsNothingOfTheJobPassword) {
  Set(kSetPrnMethod, 1);
  auto snapshot = [&](const char* password, const char* name) {
    const std::string path = ImagePath(name);
    EXPECT_EQ(Open(kPageJobType, std::string("type 2245 \"") + password + "\"\nsnapshot \"" + path + "\"\nclick 2\n"),
              IDCANCEL);
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  const std::string first = snapshot("abcd", "job-type-password-abcd.png");
  const std::string second = snapshot("wxyz", "job-type-password-wxyz.png");
  const std::string longer = snapshot("abcde", "job-type-password-abcde.png");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  EXPECT_NE(first, longer);
}

}  // namespace

namespace {

// Every secret, each holding a marker of its own, reaches nothing a plain user of the machine
// reads: no printer-data value (the lock defaults, the job-code copies), no settings file of any
// flag word or the settings INI's default section, no summary. The network key keeps the one
// copy it is given on purpose.
class SecretMarkerTest : public InputRulesDialogTest {
 protected:
  // The device sheet's context: the printer opened with full rights.
  DriverContext* CreateContext() override {
    PRINTER_DEFAULTSW rights{nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (!OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &admin_, &rights)) return nullptr;
    return BaseCreateContextWithFlags(admin_, admin_, nullptr, 0, kKindPropertySheets, nullptr, nullptr);
  }
  void AfterContextReleased() override {
    if (admin_ != nullptr) ClosePrinter(admin_);
    admin_ = nullptr;
  }
  HANDLE admin_ = nullptr;
  // The secrets, written out here rather than read from the writers' own list, so that a setting
  // dropped from that list is caught: the passwords, the authentication texts and the three
  // confirmations typed beside them.
  static constexpr DWORD kSecrets[] = {207, 208, 610, 682, 1113, 1114, 1115, 1116, 1552};
  static std::string Marker(DWORD id) { return "Qz" + std::to_string(id); }
  // The secrets whose marker `bytes` holds, as ANSI or as UTF-16 text.
  static std::vector<DWORD> MarkersIn(const std::string& bytes) {
    std::vector<DWORD> found;
    for (DWORD id : kSecrets) {
      const std::string ansi = Marker(id);
      std::string wide;
      for (char c : ansi) wide += std::string{c, '\0'};
      if (bytes.find(ansi) != std::string::npos || bytes.find(wide) != std::string::npos) found.push_back(id);
    }
    return found;
  }
};

TEST_F(SecretMarkerTest, NoSecretReachesWhatAPlainUserReads) {
  // Each confirmation, typed and confirmed as the user does, is gone from the block at once.
  {
    Set(kSetPrnMethod, 1);
    SetText(kSetJOBPassword, u"");
    EXPECT_EQ(Open(kPageJobType, "type 2245 \"Qz1552\"\nclick 1\ntype 21524 \"Qz1552\"\nclick 1\n"), IDOK);
    EXPECT_EQ(Narrow(Text(kSetJOBPassword)), "Qz1552");
    EXPECT_EQ(Narrow(Text(kSetConfirmJobPassword)), "");
    HeldJobCodeStore store;
    ASSERT_NO_FATAL_FAILURE(store.Load(machine_));
    CfgSetOptionValue(context_, kSetPrnFuncAuthenticationMode, 1);
    SetText(kSetAuthenticationPassword, u"");
    EXPECT_EQ(Open(kPageAuthentication, "type 3006 \"Qz1115\"\nclick 1\ntype 2996 \"Qz1115\"\nclick 1\n"), IDOK);
    EXPECT_EQ(Narrow(Text(kSetAuthenticationPassword)), "Qz1115");
    EXPECT_EQ(Narrow(Text(kSetChkAuthenticationPassword)), "");
    CfgSetOptionValue(context_, kSetPrnFuncAuthenticationSecureMode, 1);
    SetText(kSetAuthenticationNetworkKey, u"");
    std::string key = "(not applied)", confirmation = "(not applied)";
    std::vector<std::function<void()>> steps = {
        [&] { ASSERT_TRUE(WinplatTypeText(Window(kPageAdvanced, 2988), u"Qz1116")); },
        [&] {
          char error[256] = {};
          ASSERT_TRUE(WinplatScriptLoad("type 2999 \"Qz1116\"\nclick 1\nkey VK_ESCAPE\n", error, sizeof error)) << error;
          HWND page = GetParent(Window(kPageAdvanced, 2988));
          NMHDR header{page, 0, UINT(PSN_APPLY)};
          SendMessageW(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
          key = Narrow(Text(kSetAuthenticationNetworkKey));
          confirmation = Narrow(Text(kSetChkAuthenticationNetworkKey));
        }};
    EXPECT_EQ(Open(kPageAdvanced, "", steps), IDCANCEL);
    EXPECT_EQ(key, "Qz1116");
    EXPECT_EQ(confirmation, "");
  }
  // Then every secret holds its marker, in the context and in the lock defaults.
  SettingsBlock* lockDefaults = CfgGetBlockOfKind(context_, kBlockLockDefaults);
  ASSERT_NE(lockDefaults, nullptr);
  for (DWORD id : kSecrets) {
    const std::string marker = Marker(id);
    SetText(id, std::u16string(marker.begin(), marker.end()));
    ASSERT_EQ(Narrow(Text(id)), marker);
    const ContextSettingItem* item = CfgFindSettingItem(context_, id);
    BYTE* field = CfgGetBlockSettingAddress(lockDefaults, item);
    ASSERT_NE(field, nullptr);
    std::memcpy(field, marker.c_str(), marker.size() + 1);
  }
  // The lock defaults and the default section, as the device sheet keeps them.
  EXPECT_EQ(StoSaveLockDefaultData(admin_, context_), 1u);
  CfgSaveDefaultSection(context_);
  // Every kind of the job-code store's printer-data copies.
  PrnStoreJobCodeSettingsAlt(context_, 0x3FFF);
  // A settings file of each flag word, in the work folder.
  std::u16string folder = StoGetSettingsIniPath(context_);
  folder.resize(folder.rfind(u'\\'));
  const DWORD flagWords[] = {0, 2, 0x8000, 0x8002, 0x10000, 0x2 | 0x4 | 0x2000, 0x2 | 0x10, 0x2 | 0x20, 0x2 | 0x800,
                             0x2 | 0x1000, 0x2 | 0x8, 0x2 | 0x100};
  char16_t letter = u'a';
  for (DWORD flags : flagWords) {
    const std::u16string path = folder + u"\\secret" + letter++ + u".qst";
    StoSaveSettingsFile(admin_, path.c_str(), flags, context_);
  }
  // The package a user exports of the first, for another machine, with the user sizes it copies.
  {
    for (DWORD n = 0; n < kUserSizeCount; ++n) ASSERT_NE(StoSaveUserSizeByIndex(context_, n), 0u) << n;
    StoSetStampCount(context_, 0);
    const std::u16string settings = folder + u"\\secreta.qst";
    WCHAR package[MAX_PATH] = {};
    ASSERT_NE(PrnMakePackagePath(settings.c_str(), package, context_), 0u);
    EXPECT_EQ(PrnExportSettingsPackage(settings.c_str(), package, context_), 1u);
  }
  // The four summaries.
  const std::pair<WORD, WORD> summaries[] = {{1020, 2248}, {1007, 2148}, {4032, 3164}, {4027, 3086}};
  for (const auto& [pageId, controlId] : summaries) {
    SCOPED_TRACE(controlId);
    const ControlRecord* record = CfgFindControlById(context_, CfgFindPageById(context_, pageId), controlId);
    ASSERT_NE(record, nullptr);
    const auto* block = static_cast<const ControlSummaryBlock*>(ShtGetControlExtraBlock(record, kBlockListOrSummary));
    ASSERT_NE(block, nullptr);
    std::vector<WCHAR> text(kSummaryTextChars, 0);
    DlgFormatSummary(context_, block->entries, block->count, text.data(), DWORD(text.size()));
    const std::string bytes(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(WCHAR));
    EXPECT_EQ(MarkersIn(bytes), std::vector<DWORD>{});
  }

  // What a plain user reads: each printer-data value through the user's own handle ...
  HANDLE user = WinplatCreateClientToken(FALSE);
  ASSERT_TRUE(SetThreadToken(nullptr, user));
  HANDLE printer = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &printer, nullptr));
  std::vector<DWORD> inPrinterData;
  std::vector<std::u16string> networkKeyCopies;
  for (DWORD index = 0;; ++index) {
    WCHAR name[256] = {};
    std::vector<BYTE> data(64 * 1024);
    DWORD nameBytes = 0, type = 0, dataBytes = 0;
    if (EnumPrinterDataW(printer, index, name, sizeof name, &nameBytes, &type, data.data(), DWORD(data.size()),
                         &dataBytes) != ERROR_SUCCESS)
      break;
    for (DWORD id : MarkersIn(std::string(reinterpret_cast<const char*>(data.data()), dataBytes))) {
      if (id == 1114) networkKeyCopies.push_back(name);
      else inPrinterData.push_back(id);
    }
  }
  ClosePrinter(printer);
  ASSERT_TRUE(RevertToSelf());
  CloseHandle(user);
  EXPECT_EQ(inPrinterData, std::vector<DWORD>{});
  EXPECT_EQ(networkKeyCopies, std::vector<std::u16string>{u"wdmAuthenticationNetworkKey"});
  // ... and every file of the machine but the registry's own store.
  size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(machine_.root())) {
    if (!entry.is_regular_file() || entry.path().string().find("/.registry") != std::string::npos) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(MarkersIn(bytes), std::vector<DWORD>{}) << entry.path();
    ++files;
  }
  EXPECT_GT(files, std::size(flagWords));
}

}  // namespace
