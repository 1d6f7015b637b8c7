// The lock module of the interface: the administrator's lock dialog 4031 and its status view 4032
// driven by the scripted user (alone and from the printer properties, whose Apply carries the
// locks into the files), the lock commands, the stamps' lock copies, the lock keys taken out of an
// exported package, and who may rewrite the lock files. The preset, quality and settings files and
// the user-interface log are the oracles.
#include <commctrl.h>
#include <prsht.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/devmode_ui.h"
#include "base/ui_work_area.h"
#include "core/context_services.h"
#include "settings/devmode_merge.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/languages.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/setting_ids.h"
#include "dialogs/locks.h"
#include "printer/package_export.h"
#include "security_checks.h"
#include "dialogs/module_table.h"
#include "sheet_entries.h"
#include "sheets/page_binding.h"
#include "sheets/subdialogs.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/settings_file.h"
#include "store/user_lists.h"
#include "store/user_sizes.h"
#include "subdialog_machine_test.h"
#include "ui_test_support.h"
#include "winplat/gdi_host.h"
#include "winplat/host.h"
#include "winplat/script_host.h"
#include "winplat/spooler_host.h"
#include "winplat/user_host.h"

namespace {

using Text = std::u16string;

constexpr WORD kPageLocks = 4031, kPageLockStatus = 4032;
constexpr char kDejaVuSans[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

HWND CurrentSheetPage() {
  return reinterpret_cast<HWND>(SendMessageW(GetActiveWindow(), PSM_GETCURRENTPAGEHWND, 0, 0));
}
DriverContext* PageContext(HWND page) { return reinterpret_cast<DriverContext*>(GetWindowLongPtrW(page, DWLP_USER)); }
Text DialogText(HWND dialog, int id) {
  WCHAR text[2048] = {};
  GetDlgItemTextW(dialog, id, text, 2048);
  return text;
}
Text Wide(const std::string& s) { return Text(s.begin(), s.end()); }
std::string Narrow(const Text& s) { return std::string(s.begin(), s.end()); }

class LockDialogsTest : public SubDialogMachineTest {
 protected:
  void PrepareContext() override {
    section_ = StoGetSettingsSectionCached(context_);
    ini_ = StoGetSettingsIniPath(context_);
    language_ = CfgCopyLanguageCode(context_);
    WCHAR folder[MAX_PATH] = {};
    ASSERT_NE(StoGetMachineWorkFolder(folder, MAX_PATH, context_), 0u);
    work_ = folder;
    if (work_.back() != u'\\') work_ += u'\\';
    CfgClearPresetList(context_);
  }

  Text Name(DWORD id) { return CfgGetSettingName(context_, id); }
  // A preset file of the work folder holding `keys` ({setting, own value} and {setting, value
  // with a lock key}), listed as the next preset.
  Text AddPreset(const char16_t* file, const std::map<DWORD, std::pair<LONG, LONG>>& locked,
                 const std::map<DWORD, LONG>& plain = {}) {
    const Text path = work_ + file;
    for (const auto& [id, values] : locked) {
      WritePrivateProfileStringW(section_.c_str(), Name(id).c_str(), Number(values.first).c_str(), path.c_str());
      WritePrivateProfileStringW(section_.c_str(), (Name(id) + u"Lock").c_str(), Number(values.second).c_str(),
                                 path.c_str());
    }
    for (const auto& [id, value] : plain)
      WritePrivateProfileStringW(section_.c_str(), Name(id).c_str(), Number(value).c_str(), path.c_str());
    EXPECT_EQ(CfgAppendPresetListEntry(context_, path.c_str(), file, u"about it"), 1u);
    return path;
  }
  static Text Number(LONG n) { return Wide(std::to_string(n)); }
  Text Read(const Text& file, const Text& key, const Text& section = {}) {
    WCHAR text[1100] = {};
    GetPrivateProfileStringW((section.empty() ? section_ : section).c_str(), key.c_str(), u"<none>", text, 1100,
                             file.c_str());
    return text;
  }
  static std::string Bytes(const Text& file) {
    std::string out;
    HANDLE h = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "<missing>";
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(h, buffer, sizeof buffer, &read, nullptr) && read != 0) out.append(buffer, read);
    CloseHandle(h);
    return out;
  }
  // The printer's packed lock bits, written as an administrator's lock dialog leaves them.
  void SetLockBits(BYTE bits) {
    PRINTER_DEFAULTSW admin{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE writer = nullptr;
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &writer, &admin));
    ASSERT_EQ(SetPrinterDataW(writer, const_cast<LPWSTR>(u"xdmLock000InfoBit"), REG_BINARY, &bits, 1),
              DWORD(ERROR_SUCCESS));
    ClosePrinter(writer);
  }
  // The printer properties opened on `printer`; at the first idle point the lock dialog opens from
  // the sheet's page (as its button would) and `script` drives it and then the sheet.
  void RunSheetWithLockDialog(HANDLE printer, const std::string& script) {
    IdleSteps idle;
    idle.steps.push_back([&] {
      HWND page = CurrentSheetPage();
      DriverContext* context = PageContext(page);
      ASSERT_NE(context, nullptr);
      char error[256] = {};
      ASSERT_TRUE(WinplatScriptLoad(script.c_str(), error, sizeof error)) << error;
      // Owned by the sheet, as the system makes a page's dialog owned by its top-level window.
      ShtOpenSubDialog(context, kSubDialogKindModal, kPageLocks, GetParent(page));
    });
    idle.script = "";
    // Opening the printer properties may show the device query's notice before the first idle
    // point; the script answers only what the test drives.
    WinplatScriptSetStrict(FALSE);
    RunWithIdleSteps(idle, [&] { UiPrinterProperties(nullptr, printer); });
    WinplatScriptSetStrict(TRUE);
  }
  // The file of the stamps' lock copies, in the machine work folder.
  Text LockFile() {
    WCHAR folder[MAX_PATH] = {};
    EXPECT_NE(StoGetMachineWorkFolder(folder, MAX_PATH, context_), 0u);
    Text path = folder;
    if (path.back() != u'\\') path += u'\\';
    return path + u"StampLocks.ini";
  }
  Text StampLockSection(DWORD n) {
    WCHAR section[64] = {};
    StoFormatStampSection(section, 64, n, context_);
    return Text(section) + u"Lock";
  }
  void SaveStamps(DWORD count) {
    StoSetStampCount(context_, 0);
    CfgSetOptionValue(context_, 117, 1);
    for (DWORD i = 0; i < count; ++i) {
      CfgSetSettingText(context_, CfgFindSettingItem(context_, kSetWmCharName), (u"S" + Number(LONG(i))).c_str());
      ASSERT_NE(StoSaveStamp(context_, i), 0u);
    }
  }
  Text StampName() {
    WCHAR text[64] = {};
    CfgGetSettingText(context_, CfgFindSettingItem(context_, kSetWmCharName), text, 64);
    return text;
  }

  Text section_, ini_, language_, work_;
};

// --- Dialog 4031 -----------------------------------------------------------------------------------

// OK asks 12034; Cancel keeps the dialog open. An accepted OK takes the locked resolution into
// wdmLock007Info and marks the locks changed for the sheet's Apply, unless the user may not change
// the printer's settings.
TEST_F(LockDialogsTest, OkAsksFirstAndMarksTheLocksOnlyForAUserWhoMayChangeThePrinter) {
  struct Case {
    const char* what;
    const char* script;
    ULONG_PTR noPermission;
    INT_PTR result;
    bool taken;
    DWORD marked;
  } const cases[] = {
      {"cancelled warning", "click 1\nanswer IDCANCEL\nclick 2\n", 0, IDCANCEL, false, 0},
      {"accepted", "click 1\nanswer IDOK\n", 0, IDOK, true, 1},
      {"accepted without permission", "click 1\nanswer IDOK\n", 1, IDOK, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WinplatUiLogClear();
    BaseGetWorkArea(context_)->pageEngine.lockChanged = 0;
    CfgSetSettingValue(context_, kSetNoPermission, c.noPermission);
    CfgSetSettingValue(context_, kSetLockDstResolutionBoth, 4);
    CfgSetSettingValue(context_, kSetLock007Info, 9);
    EXPECT_EQ(Open(kPageLocks, c.script), c.result);
    EXPECT_EQ(UiLogLinesWith("[string 12034]"), 1u);
    EXPECT_EQ(CfgGetSettingValue(context_, kSetLock007Info), c.taken ? 4u : 9u);
    EXPECT_EQ(BaseGetWorkArea(context_)->pageEngine.lockChanged, c.marked);
  }
}

// The read-only texts show the locked values as the strings of their option codes; with the N-up
// lock for every kind the N-up text lists every kind the model offers, one a line, and a click on
// that check box switches between the two. The dialog as the user sees it is saved as an image.
TEST_F(LockDialogsTest, TheReadOnlyTextsShowTheLockedValues) {
  ASSERT_TRUE(WinplatInstallFont(u"DejaVu Sans", kDejaVuSans));
  // Stored values, which differ from their option codes (the placeholder library names the codes).
  CfgSetSettingValue(context_, kSetLock001Info, 3);   // tray 2
  CfgSetSettingValue(context_, kSetLock002Info, 1);  // plain paper
  CfgSetSettingValue(context_, kSetLock006Info, 5);   // merge
  CfgSetSettingValue(context_, kSetLock008Info, 1);  // monochrome
  CfgSetSettingValue(context_, kSetLock003Info, 2);    // 4 in 1
  CfgSetSettingValue(context_, kSetLock000InfoBitNupKindAll, 0);
  const std::string image = ImagePath("locks-dialog-4031.png");
  std::map<int, Text> first;
  Text nupAll;
  const INT_PTR result = Open(
      kPageLocks, "snapshot \"" + image + "\"\nclick 2\n",
      {[&] {
         HWND dialog = GetActiveWindow();
         for (int id : {3142, 3146, 3144, 3154, 3150}) first[id] = DialogText(dialog, id);
       },
       [&] { WinplatClick(GetDlgItem(GetActiveWindow(), 3151), nullptr); },
       [&] { nupAll = DialogText(GetActiveWindow(), 3150); }});
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(first[3142], u"IDS_SOURCE_TRAY2");
  EXPECT_EQ(first[3146], u"IDS_MEDIATYPE_NORMAL");
  EXPECT_EQ(first[3144], u"IDS_PRINTTYPE_MARGE");
  EXPECT_EQ(first[3154], u"IDS_MONO");
  EXPECT_EQ(first[3150], u"IDS_NUP_4IN1");
  EXPECT_EQ(nupAll, u"IDS_NUP_2IN1\r\nIDS_NUP_4IN1");
  LONG width = 0, height = 0;
  EXPECT_TRUE(WinplatReadImage(image.c_str(), &width, &height, nullptr, 0));
  EXPECT_GT(width, 0);
}

// With no user preset selected the dialog empties the preset name and comment; with one selected
// it reads them from the preset list.
TEST_F(LockDialogsTest, TheDialogReloadsThePresetNameAndComment) {
  AddPreset(u"base.qst", {}, {{kSetXMediaType, 1}});
  AddPreset(u"mine.qst", {}, {{kSetXMediaType, 2}});
  const struct {
    ULONG_PTR preset;
    const char16_t* name;
    const char16_t* comment;
  } cases[] = {{118, u"", u""}, {120, u"mine.qst", u"about it"}};
  for (const auto& c : cases) {
    CfgSetSettingText(context_, CfgFindSettingItem(context_, 925), u"stale");
    CfgSetOptionValue(context_, 37, c.preset);
    EXPECT_EQ(Open(kPageLocks, "click 1\nanswer IDOK\n"), IDOK);
    WCHAR name[64] = {}, comment[600] = {};
    CfgGetSettingText(context_, CfgFindSettingItem(context_, 925), name, 64);
    CfgGetSettingText(context_, CfgFindSettingItem(context_, 926), comment, 600);
    EXPECT_EQ(Text(name), c.name) << c.preset;
    EXPECT_EQ(Text(comment), c.comment) << c.preset;
  }
}

// The status view fills its edit with the limitation summary, which begins with the tray's label.
TEST_F(LockDialogsTest, TheStatusViewShowsTheLimitationSummary) {
  Text shown;
  EXPECT_EQ(Open(kPageLockStatus, "click 1\n", {[&] { shown = DialogText(GetActiveWindow(), 3164); }}), IDOK);
  EXPECT_NE(shown.find(u"[string 1001]"), Text::npos) << Narrow(shown);
}

// --- The printer properties ------------------------------------------------------------------------

// The N-up lock lifted in the dialog and applied in the sheet: every preset file loses its N-up
// lock keys and gets its own values back; a preset without them is not touched.
TEST_F(LockDialogsTest, LiftingTheNupLockRestoresEveryPresetsOwnValues) {
  SetLockBits(0x08);
  const Text a = AddPreset(u"a.qst", {{kSetFuncSelectNup, {1, 0}}, {kSetNUPPOSTKind, {2, 1}}, {kSetNUPType, {3, 1}}});
  const Text b = AddPreset(u"b.qst", {{kSetFuncSelectNup, {1, 1}}, {kSetNUPPOSTKind, {2, 4}}}, {{kSetXMediaType, 3}});
  const Text c = AddPreset(u"c.qst", {}, {{kSetXMediaType, 3}});
  const std::string untouched = Bytes(c);
  PRINTER_DEFAULTSW adminAccess{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE admin = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &admin, &adminAccess));
  RunSheetWithLockDialog(admin, "uncheck 3149\nclick 1\nanswer IDOK\npress OK\n");
  ClosePrinter(admin);
  const struct {
    Text file;
    DWORD id;
    const char16_t* value;
  } expected[] = {{a, kSetFuncSelectNup, u"0"}, {a, kSetNUPPOSTKind, u"1"}, {a, kSetNUPType, u"1"},
                  {b, kSetFuncSelectNup, u"1"}, {b, kSetNUPPOSTKind, u"4"}};
  for (const auto& e : expected) {
    EXPECT_EQ(Read(e.file, Name(e.id)), e.value) << Narrow(e.file) << " " << Narrow(Name(e.id));
    EXPECT_EQ(Read(e.file, Name(e.id) + u"Lock"), u"<none>") << Narrow(e.file) << " " << Narrow(Name(e.id));
  }
  EXPECT_EQ(Read(b, Name(kSetXMediaType)), u"3");
  EXPECT_EQ(Bytes(c), untouched);
}

// Locking the tray in the dialog and applying: an administrator's presets keep their own tray under
// the lock key, and the stamps' lock sections are deleted (defaults free) or copied from the stamps
// (defaults locked); a user who may not change the printer changes no file at all.
TEST_F(LockDialogsTest, OnlyAUserWithWriteAccessRewritesTheLockFiles) {
  struct Case {
    const char* what;
    bool administrator;
    const char* script;
    const char16_t* stampLock;  // the stamp name in stamp 0's lock section afterwards
  } const cases[] = {
      {"administrator", true, "check 3141\nclick 1\nanswer IDOK\npress OK\n", u"<none>"},
      {"administrator, defaults locked", true, "check 3141\ncheck 3156\nclick 1\nanswer IDOK\npress OK\n", u"S0"},
      {"user without write access", false, "check 3141\ncheck 3156\nclick 1\nanswer IDOK\npress OK\n", u"kept"},
  };
  SaveStamps(1);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WinplatSetMachineSetting("administrator", "1");
    SetLockBits(0x00);
    CfgClearPresetList(context_);
    const Text preset = AddPreset((u"p" + Number(n++) + u".qst").c_str(), {}, {{kSetDefaultSource, 258}});
    WritePrivateProfileStringW(StampLockSection(0).c_str(), Name(kSetWmCharName).c_str(), u"kept", LockFile().c_str());
    const std::string before = Bytes(preset);
    HANDLE printer = nullptr;
    if (c.administrator) {
      PRINTER_DEFAULTSW adminAccess{nullptr, nullptr, PRINTER_ALL_ACCESS};
      ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &printer, &adminAccess));
    } else {
      WinplatSetMachineSetting("administrator", "0");
      ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &printer, nullptr));
    }
    StartStrictScriptedUser();
    RunSheetWithLockDialog(printer, c.script);
    ClosePrinter(printer);
    if (c.administrator)
      EXPECT_EQ(Read(preset, Name(kSetDefaultSource) + u"Lock"), u"258");
    else
      EXPECT_EQ(Bytes(preset), before);
    EXPECT_EQ(Read(LockFile(), Name(kSetWmCharName), StampLockSection(0)), c.stampLock);
  }
  WinplatSetMachineSetting("administrator", "1");
}

// --- Who may rewrite the lock files ----------------------------------------------------------------

// Lets every user change a file, as a preset a user saved may be theirs to change.
void OpenToUsers(const Text& path) {
  SID_IDENTIFIER_AUTHORITY nt{{0, 0, 0, 0, 0, 5}};
  PSID users = nullptr;
  ASSERT_TRUE(AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_USERS, 0, 0, 0, 0, 0, 0,
                                       &users));
  BYTE acl[128];
  auto* list = reinterpret_cast<PACL>(acl);
  EXPECT_TRUE(InitializeAcl(list, sizeof acl, ACL_REVISION));
  EXPECT_TRUE(AddAccessAllowedAce(list, ACL_REVISION, FILE_ALL_ACCESS, users));
  SECURITY_DESCRIPTOR sd;
  EXPECT_TRUE(InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION));
  EXPECT_TRUE(SetSecurityDescriptorDacl(&sd, TRUE, list, FALSE));
  EXPECT_TRUE(SetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, &sd));
  FreeSid(users);
}

// The passes the lock dialog marks need write access; the unmarked passes of a DEVMODE merge carry
// the locks into the presets for every user, where the preset's access list lets that user write.
TEST_F(LockDialogsTest, MarkedLockPassesNeedWriteAccess) {
  struct Case {
    const char* what;
    const char* administrator;
    DWORD marked;
    bool usersMayWrite;  // the preset's list
    bool written;
  } const cases[] = {
      {"marked, administrator", "1", 1, false, true},
      {"marked, no write access", "0", 1, true, false},
      {"unmarked merge pass, no write access", "0", 0, true, true},
      {"unmarked merge pass, an administrator's preset", "0", 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WinplatSetMachineSetting("administrator", "1");
    CfgClearPresetList(context_);
    DeleteFileW((work_ + u"p.qst").c_str());
    const Text preset = AddPreset(u"p.qst", {}, {{kSetDefaultSource, 258}});
    if (c.usersMayWrite) OpenToUsers(preset);
    WritePrivateProfileStringW(StampLockSection(0).c_str(), Name(kSetWmCharName).c_str(), u"kept", LockFile().c_str());
    SaveStamps(1);
    CfgSetSettingValue(context_, kSetDefaultSource, 7);
    CfgSetSettingValue(context_, kSetLock000InfoBitTray, 1);
    WinplatSetMachineSetting("administrator", c.administrator);
    BaseGetWorkArea(context_)->pageEngine.lockChanged = c.marked;
    for (DWORD event : {60u, 59u, 62u}) {
      ULONG_PTR args[3] = {};
      EXPECT_EQ(CfgSendModuleEvent(context_, event, args), DWORD(kModuleLocks)) << event;
    }
    EXPECT_EQ(Read(preset, Name(kSetDefaultSource)), c.written ? u"7" : u"258");
    EXPECT_EQ(Read(preset, Name(kSetDefaultSource) + u"Lock"), c.written ? u"258" : u"<none>");
    // The stamp sections follow only the dialog's passes.
    EXPECT_EQ(Read(LockFile(), Name(kSetWmCharName), StampLockSection(0)), c.written && c.marked ? u"<none>" : u"kept");
    BaseGetWorkArea(context_)->pageEngine.lockChanged = 0;
  }
  WinplatSetMachineSetting("administrator", "1");
}

// A user who is no administrator opens a print server's printer: the merge applies the server's
// locks and carries them into that user's own presets.
TEST_F(LockDialogsTest, AServerConnectionsMergeCarriesTheLocksIntoAUsersPresets) {
  ASSERT_TRUE(WinplatAddPrinterConnection(u"\\\\srv\\Desk", kUiDriverName, nullptr));
  WinplatSetMachineSetting("administrator", "0");
  HANDLE connection = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"\\\\srv\\Desk"), &connection, nullptr));
  DriverContext* client = BaseCreateContextWithFlags(connection, connection, nullptr, 0, kKindPropertySheets, nullptr,
                                                   nullptr);
  ASSERT_NE(client, nullptr);
  ASSERT_TRUE(CfgIsServerPrinter(client));
  ASSERT_FALSE(CfgHasWriteAccess(client));
  WCHAR work[MAX_PATH] = {};
  ASSERT_NE(StoGetMachineWorkFolder(work, MAX_PATH, client), 0u);
  const Text path = Text(work) + u"\\client.qst";
  const Text section = StoGetSettingsSectionCached(client);
  CreateDirectoryW(work, nullptr);
  ASSERT_TRUE(WritePrivateProfileStringW(section.c_str(), Name(kSetDefaultSource).c_str(), u"258", path.c_str()));
  ASSERT_EQ(CfgAppendPresetListEntry(client, path.c_str(), u"Client", u""), 1u);
  CfgSetSettingValue(client, kSetLock000InfoBitTray, 1);
  CfgSetSettingValue(client, kSetDefaultSource, 7);
  EXPECT_EQ(CfgMergeDevmode(client, nullptr, 0x0408000C), 1u);
  const Text tray = Wide(std::to_string(CfgGetSettingValue(client, kSetDefaultSource)));
  CfgDestroyContext(client, kReleaseDestroy);
  ClosePrinter(connection);
  WinplatSetMachineSetting("administrator", "1");
  EXPECT_EQ(Read(path, Name(kSetDefaultSource) + u"Lock", section), u"258");
  EXPECT_EQ(Read(path, Name(kSetDefaultSource), section), tray);
}

// --- Commands -------------------------------------------------------------------------------------

// While the defaults are free the stamp commands and the built-in function commands are left to
// later modules; while they are locked this row answers them.
TEST_F(LockDialogsTest, StampAndBuiltInCommandsWaitForTheDefaultsLock) {
  for (ULONG_PTR locked : {0u, 1u}) {
    CfgSetSettingValue(context_, kSetLock000InfoBitDefault, locked);
    for (DWORD command : {318u, 320u, 322u, 10000u, 10005u}) {
      EXPECT_EQ(CfgSendModuleCommand(context_, command), locked != 0 ? DWORD(kModuleLocks) : 0u)
          << command << " locked " << locked;
    }
  }
}

// Print types 2, 5 and 7 never become the locked print type; the others do.
TEST_F(LockDialogsTest, OnlyLockablePrintTypesAreCopied) {
  for (LONG type = 0; type <= 8; ++type) {
    CfgSetSettingValue(context_, kSetLockPrnMethod, 99);
    CfgSetSettingValue(context_, kSetPrnMethod, ULONG_PTR(type));
    EXPECT_EQ(CfgSendModuleCommand(context_, 326), DWORD(kModuleLocks));
    const bool kept = type == 2 || type == 5 || type == 7;
    EXPECT_EQ(CfgGetSettingValue(context_, kSetLockPrnMethod), kept ? 99u : ULONG_PTR(type)) << type;
  }
}

// Command 323 takes the printer's stored settings again but keeps the bidirectional flag.
TEST_F(LockDialogsTest, ReloadingThePrinterKeepsTheBidirectionalFlag) {
  const ULONG_PTR stored = CfgGetSettingValue(context_, kSetColor);
  CfgSetSettingValue(context_, kSetColor, stored == 1 ? 2 : 1);
  CfgSetSettingValue(context_, kSetBiDirect, 1);
  EXPECT_EQ(CfgSendModuleCommand(context_, 323), DWORD(kModuleLocks));
  EXPECT_EQ(CfgGetSettingValue(context_, kSetColor), stored);
  EXPECT_EQ(CfgGetSettingValue(context_, kSetBiDirect), 1u);
}

// --- Stamp lock copies ------------------------------------------------------------------------------

// Event 61 copies stamps 0-4 into their lock sections without changing the current settings;
// commands 318-322 under the defaults lock bring each back; event 62 deletes the sections.
TEST_F(LockDialogsTest, StampLockCopiesAreMadeRestoredAndDeleted) {
  SaveStamps(5);
  CfgSetSettingText(context_, CfgFindSettingItem(context_, kSetWmCharName), u"current");
  CfgSetSettingValue(context_, kSetWmID, 9);
  BaseGetWorkArea(context_)->pageEngine.lockChanged = 1;
  EXPECT_EQ(CfgSendModuleEvent(context_, 61, nullptr), DWORD(kModuleLocks));
  EXPECT_EQ(StampName(), u"current");
  EXPECT_EQ(CfgGetSettingValue(context_, kSetWmID), 9u);
  for (DWORD n = 0; n < 5; ++n) EXPECT_EQ(Read(LockFile(), Name(kSetWmCharName), StampLockSection(n)), u"S" + Number(LONG(n))) << n;

  // The stamps change afterwards; the lock copies bring the locked ones back.
  for (DWORD n = 0; n < 5; ++n) {
    CfgSetSettingText(context_, CfgFindSettingItem(context_, kSetWmCharName), u"changed");
    ASSERT_NE(StoSaveStamp(context_, n), 0u);
  }
  CfgSetSettingValue(context_, kSetLock000InfoBitDefault, 1);
  for (DWORD n = 0; n < 5; ++n) {
    EXPECT_EQ(CfgSendModuleCommand(context_, 318 + n), DWORD(kModuleLocks));
    EXPECT_EQ(StampName(), u"S" + Number(LONG(n))) << n;
    EXPECT_EQ(CfgGetSettingValue(context_, kSetWmID), n);
  }

  EXPECT_EQ(CfgSendModuleEvent(context_, 62, nullptr), DWORD(kModuleLocks));
  for (DWORD n = 0; n < 5; ++n) EXPECT_EQ(Read(LockFile(), Name(kSetWmCharName), StampLockSection(n)), u"<none>") << n;
  BaseGetWorkArea(context_)->pageEngine.lockChanged = 0;
}

// The lock copies are the administrators' own file: a plain user reads it but cannot write it, and
// neither a lock section that user writes into the settings INI nor a copy file that user made is
// what command 318 restores. A stamp that cannot be read gets no copy.
TEST_F(LockDialogsTest, OnlyTheAdministratorsLockCopiesAreRestored) {
  SaveStamps(3);
  WCHAR stamp1[64] = {};
  ASSERT_NE(StoFormatStampSection(stamp1, 64, 1, context_), 0u);
  WritePrivateProfileStringW(stamp1, nullptr, nullptr, ini_.c_str());
  BaseGetWorkArea(context_)->pageEngine.lockChanged = 1;
  EXPECT_EQ(CfgSendModuleEvent(context_, 61, nullptr), DWORD(kModuleLocks));
  BaseGetWorkArea(context_)->pageEngine.lockChanged = 0;
  const Text file = LockFile();
  EXPECT_EQ(Read(file, Name(kSetWmCharName), StampLockSection(0)), u"S0");
  EXPECT_EQ(Read(file, Name(kSetWmCharName), StampLockSection(1)), u"<none>");
  EXPECT_EQ(Read(file, Name(kSetWmCharName), StampLockSection(2)), u"S2");

  HANDLE user = WinplatCreateClientToken(FALSE);
  ASSERT_NE(user, nullptr);
  EXPECT_TRUE(winplat_testing::TokenMayAccessFile(file.c_str(), user, FILE_GENERIC_READ));
  EXPECT_FALSE(winplat_testing::TokenMayAccessFile(file.c_str(), user, FILE_WRITE_DATA));
  EXPECT_FALSE(winplat_testing::TokenMayAccessFile(file.c_str(), user, WRITE_DAC));
  // The user's own lock section in the settings INI, which the user may write.
  ASSERT_TRUE(SetThreadToken(nullptr, user));
  WritePrivateProfileStringW(StampLockSection(0).c_str(), Name(kSetWmCharName).c_str(), u"forged", ini_.c_str());
  HANDLE open = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  const DWORD error = GetLastError();
  if (open != INVALID_HANDLE_VALUE) CloseHandle(open);
  ASSERT_TRUE(RevertToSelf());
  EXPECT_EQ(open, INVALID_HANDLE_VALUE);
  EXPECT_EQ(error, DWORD(ERROR_ACCESS_DENIED));
  CfgSetSettingValue(context_, kSetLock000InfoBitDefault, 1);
  EXPECT_EQ(CfgSendModuleCommand(context_, 318), DWORD(kModuleLocks));
  EXPECT_EQ(StampName(), u"S0");

  // A copy file the user made in place of the administrators' one is not read.
  ASSERT_TRUE(DeleteFileW(file.c_str()));
  ASSERT_TRUE(SetThreadToken(nullptr, user));
  const BOOL made =
      WritePrivateProfileStringW(StampLockSection(0).c_str(), Name(kSetWmCharName).c_str(), u"forged", file.c_str());
  ASSERT_TRUE(RevertToSelf());
  ASSERT_TRUE(made);
  CfgSetSettingText(context_, CfgFindSettingItem(context_, kSetWmCharName), u"current");
  EXPECT_EQ(CfgSendModuleCommand(context_, 318), DWORD(kModuleLocks));
  EXPECT_EQ(StampName(), u"current");
  CfgSetSettingValue(context_, kSetLock000InfoBitDefault, 0);
  CloseHandle(user);
}

// --- Exported packages ------------------------------------------------------------------------------

// Twelve presets exported with the tray locked: the tray's lock key is gone from every package
// preset file (index characters 0-9, A and B); the key of a lock not in force stays.
TEST_F(LockDialogsTest, AnExportedPackageLosesTheLockKeysInForce) {
  const SYSTEMTIME set{2026, 12, 0, 13, 1, 2, 3, 0};
  ASSERT_TRUE(WinplatSetLocalDateTime(&set));
  ASSERT_TRUE(CreateDirectoryW(u"C:\\u", nullptr));
  // The package carries the user sizes and stamps as well.
  for (DWORD n = 0; n < kUserSizeCount; ++n) ASSERT_NE(StoSaveUserSizeByIndex(context_, n), 0u) << n;
  SaveStamps(1);
  for (DWORD i = 0; i < 12; ++i) {
    const Text path = u"C:\\u\\p" + Text(1, WCHAR(u'a' + i)) + u".qsd";
    ASSERT_EQ(StoSaveSettingsFile(printer_, path.c_str(), 4, context_), 1u);
    WritePrivateProfileStringW(section_.c_str(), (Name(kSetDefaultSource) + u"Lock").c_str(), u"7", path.c_str());
    WritePrivateProfileStringW(section_.c_str(), (Name(kSetXMediaType) + u"Lock").c_str(), u"3", path.c_str());
    ASSERT_EQ(CfgAppendPresetListEntry(context_, path.c_str(), path.c_str(), u""), 1u);
  }
  CfgSetSettingValue(context_, kSetLock000InfoBitTray, 1);
  WCHAR package[MAX_PATH] = {};
  ASSERT_NE(PrnMakePackagePath(u"C:\\u\\mine.qst", package, context_), 0u);
  ASSERT_EQ(StoSaveSettingsFile(printer_, package, 0x10000, context_), 1u);
  EXPECT_EQ(PrnExportSettingsPackage(u"C:\\u\\mine.qst", package, context_), 1u);
  WinplatReleaseClock();
  const Text folder = Text(package).substr(0, Text(package).rfind(u'\\') + 1);
  const char16_t indexes[] = u"0123456789AB";
  for (int i = 0; i < 12; ++i) {
    const Text file = folder + u"QU9RK7F" + Text(1, indexes[i]) + u".qsd";
    EXPECT_EQ(Read(file, Name(kSetDefaultSource) + u"Lock", language_), u"<none>") << Narrow(file);
    EXPECT_EQ(Read(file, Name(kSetXMediaType) + u"Lock", language_), u"3") << Narrow(file);
  }
}

// Only a package file of a package folder of the machine work folder has its keys dropped: a path
// elsewhere, or one that climbs out of the folder, deletes nothing.
TEST_F(LockDialogsTest, APathOutsideThePackagesDeletesNothing) {
  CfgSetSettingValue(context_, kSetLock000InfoBitTray, 1);
  AddPreset(u"one.qst", {}, {{kSetXMediaType, 1}});
  WCHAR work[MAX_PATH] = {};
  ASSERT_NE(StoGetMachineWorkFolder(work, MAX_PATH, context_), 0u);
  const Text package = Text(work) + u"\\wenx\\20261213010203mine\\";
  CreateDirectoryW((Text(work) + u"\\wenx").c_str(), nullptr);
  ASSERT_TRUE(CreateDirectoryW(package.c_str(), nullptr));
  const struct {
    Text path;    // the path the event names
    Text target;  // the preset file that path would reach
    bool dropped;
  } cases[] = {
      {u"C:\\u\\QU9RK7F1.qsb", u"C:\\u\\QU9RK7F0.qsd", false},
      {package + u"..\\..\\..\\u\\QU9RK7F1.qsb", u"C:\\u\\QU9RK7F0.qsd", false},
      {package + u"notpackage.qsb", package + u"notpackage.qsd", false},
      {package + u"QU9RK7F1.qsb", package + u"QU9RK7F0.qsd", true},
  };
  CreateDirectoryW(u"C:\\u", nullptr);
  for (const auto& c : cases) {
    WritePrivateProfileStringW(language_.c_str(), (Name(kSetDefaultSource) + u"Lock").c_str(), u"7", c.target.c_str());
    ULONG_PTR args[3] = {reinterpret_cast<ULONG_PTR>(c.path.c_str()), 0, 0};
    EXPECT_EQ(CfgSendModuleEvent(context_, 63, args), DWORD(kModuleLocks));
    EXPECT_EQ(Read(c.target, Name(kSetDefaultSource) + u"Lock", language_), c.dropped ? u"<none>" : u"7") << Narrow(c.path);
  }
}

}  // namespace
