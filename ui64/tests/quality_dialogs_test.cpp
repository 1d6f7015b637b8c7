// Quality sets and colour profiles: the header check of a profile file, the profile open dialog's
// hook under the scripted file dialog, the profile buttons of the colour-matching dialog, the
// re-binding of the colour-adjustment controls, the print-quality page's list of user sets and
// the quality-list operations.
#include <commdlg.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "settings/color_profiles.h"
#include "core/context_services.h"
#include "core/interface_calls.h"
#include "settings/module_handlers.h"
#include "core/driver_context.h"
#include "core/languages.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "dialogs/color_profiles.h"
#include "sheets/dialog_services.h"
#include "dialogs/quality.h"
#include "lists/quality_list.h"
#include "dialogs/module_table.h"
#include "sheets/control_access.h"
#include "sheets/kind_dispatch.h"
#include "sheets/page_binding.h"
#include "sheets/bitmap_paint.h"
#include "sheets/illustration.h"
#include "sheets/page_proc.h"
#include "sheets/subdialogs.h"
#include "sheets/ui_rules.h"
#include "store/display_texts.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/user_lists.h"
#include "ui_test_support.h"
#include "winplat/gdi_host.h"

namespace {

constexpr ULONG_PTR kGrayAutoPhoto = 402;  // IDS_GRAY_AUTO_PHOTO
constexpr WORD kPageQuality = 1006, kPageAdjust = 1021, kPageBalance = 1038, kPageSelector = 4010,
               kPageAddProfile = 4011;

// The test model gives the profile selector of dialog 4010 two modes and four profiles, and the
// profile buttons of dialog 4010 their rules: add (command 123) and delete (112). The save button
// of the print-quality page opens the save-user dialog 1033, which offers two target sets; the
// standard-quality radio of DTP printing switches the colour mode to its photo setting.
constexpr char kRules[] = R"(
*OpenUI *WXD_IDC_EDIT_BUTTON_ICMMODE_ADD: PickOne
*WXD_IDC_EDIT_BUTTON_ICMMODE_ADD IDB_E_MS_SEK: "SEK"
*DefaultWXD_IDC_EDIT_BUTTON_ICMMODE_ADD: IDB_E_MS_SEK
*CloseUI: *WXD_IDC_EDIT_BUTTON_ICMMODE_ADD
*OpenUI *WXD_IDC_EDIT_BUTTON_ICMMODE_DELL: PickOne
*WXD_IDC_EDIT_BUTTON_ICMMODE_DELL IDB_E_MS_SEK: "SEK"
*DefaultWXD_IDC_EDIT_BUTTON_ICMMODE_DELL: IDB_E_MS_SEK
*CloseUI: *WXD_IDC_EDIT_BUTTON_ICMMODE_DELL
*OpenUI *WXD_IDC_USER_QUALITY_CHOICE_ICMMODE2: PickOne
*WXD_IDC_USER_QUALITY_CHOICE_ICMMODE2: IDList { IDS_MATCHING_NONE IDS_MATCHING_TEXT IDS_CMM_KEY1 IDS_CMM_KEY2 IDS_CMM_KEY3 IDS_CMM_KEY4 }
*DefaultWXD_IDC_USER_QUALITY_CHOICE_ICMMODE2: IDS_MATCHING_TEXT
*CloseUI: *WXD_IDC_USER_QUALITY_CHOICE_ICMMODE2
*Judge 91=QualityTestAlways: 1 == 1
*Action 91=QualityTestAdd: { {WXD_BuiltInFunc 123} }
*Action 92=QualityTestDelete: { {WXD_BuiltInFunc 112} }
*Transact 91=QualityTestAddRun: { {QualityTestAlways QualityTestAdd} }
*Transact 92=QualityTestDeleteRun: { {QualityTestAlways QualityTestDelete} }
*OpenUI *WXD_IDC_PRINTQUALITY_BUTTON_USER: PickOne
*WXD_IDC_PRINTQUALITY_BUTTON_USER IDB_E_MS_SEK: "SEK"
*DefaultWXD_IDC_PRINTQUALITY_BUTTON_USER: IDB_E_MS_SEK
*CloseUI: *WXD_IDC_PRINTQUALITY_BUTTON_USER
*OpenUI *WXD_IDC_SAVE_USER_CHOICE_USER_TYPE: PickOne
*WXD_IDC_SAVE_USER_CHOICE_USER_TYPE: IDList { IDB_Q_E_CUS_1 IDB_Q_E_CUS_2 }
*DefaultWXD_IDC_SAVE_USER_CHOICE_USER_TYPE: IDB_Q_E_CUS_1
*CloseUI: *WXD_IDC_SAVE_USER_CHOICE_USER_TYPE
*OpenUI *WXD_RADIOLIST_3: PickOne
*WXD_RADIOLIST_3: IDList { IDC_PRINTQUALITY_RADIO_STANDARD IDC_PRINTQUALITY_RADIO_PHOTO IDC_PRINTQUALITY_RADIO_DTP IDC_PRINTQUALITY_RADIO_CAD }
*DefaultWXD_RADIOLIST_3: IDC_PRINTQUALITY_RADIO_STANDARD
*CloseUI: *WXD_RADIOLIST_3
*Judge 92=QualityTestDtp: WXD_RADIOLIST_3 == IDC_PRINTQUALITY_RADIO_DTP
*Action 93=QualityTestShowSaveUser: { {WXD_IDD_DIALOG_SAVE_USER 1} }
*Action 94=QualityTestDtpGray: { {WXD_IDC_USER_QUALITY_CHOICE_GLAYMODE IDS_GRAY_AUTO_PHOTO} }
*Transact 93=QualityTestSaveUserRun: { {QualityTestAlways QualityTestShowSaveUser} }
*Transact 94=QualityTestDtpRun: { {QualityTestDtp QualityTestDtpGray} }
*Exclusive: {
  {WXD_IDC_EDIT_BUTTON_ICMMODE_ADD NULL NULL NULL NULL QualityTestAddRun NULL NULL}
  {WXD_IDC_EDIT_BUTTON_ICMMODE_DELL NULL NULL NULL NULL QualityTestDeleteRun NULL NULL}
  {WXD_IDC_PRINTQUALITY_BUTTON_USER NULL NULL NULL NULL QualityTestSaveUserRun NULL NULL}
  {WXD_RADIOLIST_3 NULL NULL NULL NULL QualityTestDtpRun NULL NULL}
}
)";

// A profile header of `size` bytes with the driver's signatures, then `patch` written at `at`.
std::string ProfileBytes(size_t size, size_t at = 0, const std::string& patch = {}) {
  std::string bytes(size, '\0');
  auto put = [&](size_t offset, const char* text) {
    for (size_t i = 0; i < 4 && offset + i < size; ++i) bytes[offset + i] = text[i];
  };
  put(4, std::string(kOwnProfileCmmSignature, 4).c_str());
  put(12, "prtr");
  put(20, "RGB ");
  put(36, "acsp");
  put(48, std::string(kOwnProfileMakerSignature, 4).c_str());
  for (size_t i = 0; i < patch.size() && at + i < size; ++i) bytes[at + i] = patch[i];
  return bytes;
}

class QualityDialogTest : public UiMachineTest {
 protected:
  const char* ModelRules() const override { return kRules; }
  void SetUp() override {
    UiMachineTest::SetUp();
    if (HasFatalFailure()) return;
    DlgInstallModuleTable();
    // The model's rules run interface commands, as in the interface library.
    ShtInstallRuleHooks();
    context_ = Create();
    ASSERT_NE(context_, nullptr);
    ASSERT_NO_FATAL_FAILURE(WriteLanguageLibraryFor(context_));
    ShtBindPageControls(context_, nullptr);
    std::filesystem::create_directories(machine_.root() + "/C/icc");
    StartStrictScriptedUser();
    WinplatUiLogClear();
  }
  void TearDown() override {
    WinplatSetIdleHook(nullptr, nullptr);
    ExpectScriptedUserDone();
    ShtSetServices(nullptr);
    ShtRemoveRuleHooks();
    if (context_ != nullptr) CfgDestroyContext(context_, kReleaseDestroy);
    context_ = nullptr;
    DlgRemoveModuleTable();
    UiMachineTest::TearDown();
  }

  // A file under C:\icc of the machine; its Windows path.
  std::u16string WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(machine_.root() + "/C/icc/" + name, std::ios::binary) << bytes;
    std::u16string path = u"C:\\icc\\";
    for (char c : name) path += char16_t(c);
    return path;
  }
  const WCHAR* Language() { return CfgCopyLanguageCode(context_); }
  const WCHAR* Ini() { return StoGetSettingsIniPath(context_); }
  void WriteLanguageKey(const char16_t* key, const char16_t* value) {
    WritePrivateProfileStringW(Language(), key, value, Ini());
  }
  // `count` stored profiles named P0, P1 ...
  void StoreProfiles(int count, const char16_t* max) {
    WriteLanguageKey(u"CmmMax", max);
    for (int n = 0; n < count; ++n) {
      WCHAR section[48];
      CfgFormatColorProfileSection(context_, section, 48, n);
      const std::u16string name = u"P" + std::u16string(1, char16_t(u'A' + n));
      WritePrivateProfileStringW(section, u"xdmColorMatchingMode", name.c_str(), Ini());
      WritePrivateProfileStringW(section, u"wdmColorProfilePath", u"C:\\icc\\p.qcm", Ini());
    }
    const std::string text = std::to_string(count);
    WriteLanguageKey(u"CmmCount", std::u16string(text.begin(), text.end()).c_str());
  }
  std::u16string ProfileName(int n) {
    WCHAR section[48], text[64] = {};
    CfgFormatColorProfileSection(context_, section, 48, n);
    GetPrivateProfileStringW(section, u"xdmColorMatchingMode", u"", text, 64, Ini());
    return text;
  }
  template <typename Open>
  INT_PTR Run(const std::string& script, Open open, std::vector<std::function<void()>> steps = {}) {
    IdleSteps idle;
    idle.steps = std::move(steps);
    idle.script = script;
    INT_PTR result = 0;
    RunWithIdleSteps(idle, [&] { result = open(); });
    return result;
  }
  // The profile file page as the browse button of dialogs 4011 and 4012 opens it: offering
  // profiles, with the profile hook.
  INT_PTR OpenProfileFileDialog() {
    PageRecord* files = CfgFindPageById(context_, 4003);
    files->kindBits = 0x4400;
    const INT_PTR result = ShtOpenSubDialog(context_, kSubDialogKindModal, 4003, nullptr);
    files->kindBits = 0x400;
    return result;
  }
  INT_PTR OpenUserSheet(WORD pageId) {
    return ShtOpenSubDialog(context_, kSubDialogKindUserSheet, pageId, nullptr);
  }
  ControlRecord* Control(WORD pageId, WORD controlId) {
    return const_cast<ControlRecord*>(CfgFindControlById(context_, CfgFindPageById(context_, pageId), controlId));
  }

  DriverContext* context_ = nullptr;
};

// --- The header check ------------------------------------------------------------------------------

TEST_F(QualityDialogTest, TheHeaderCheckWantsEveryByteOfTheTable) {
  struct Case {
    const char* what;
    std::string bytes;
    DWORD valid;
  } cases[] = {
      {"a profile of the driver", ProfileBytes(128), 1},
      {"the header alone", ProfileBytes(52), 1},
      {"40 bytes: the maker signature reads as zeros", ProfileBytes(40), 0},
      {"another colour module", ProfileBytes(128, 5, "?"), 0},
      {"not a printer profile", ProfileBytes(128, 12, "mntr"), 0},
      {"another colour space", ProfileBytes(128, 20, "CMYK"), 0},
      {"no profile signature", ProfileBytes(128, 39, "q"), 0},
      {"another maker", ProfileBytes(128, 51, "?"), 0},
      {"empty", std::string(), 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DlgValidateColorProfileFile(WriteFile("case" + std::to_string(n++) + ".qcm", c.bytes).c_str()), c.valid);
  }
  EXPECT_EQ(DlgValidateColorProfileFile(u"C:\\icc\\missing.qcm"), 0u);
  EXPECT_EQ(DlgValidateColorProfileFile(nullptr), 0u);
}

// --- The profile open dialog -------------------------------------------------------------------------

// The profile file dialog runs the hook: a pattern lets the dialog filter, a file that is not one
// of the driver's profiles is refused with 10077 and the dialog stays open, a profile ends it and
// becomes the profile path.
TEST_F(QualityDialogTest, TheOpenHookRefusesFilesThatAreNoProfileOfTheDriver) {
  const std::u16string good = WriteFile("good.qcm", ProfileBytes(128));
  WriteFile("text.qcm", "just text, no profile");
  context_->currentPage = kPageAddProfile;
  const INT_PTR result = Run(
      R"(file "C:\\icc\\*.*"
file "C:\\icc\\text.qcm"
answer IDOK
file "C:\\icc\\good.qcm"
)",
      [&] { return OpenProfileFileDialog(); });
  EXPECT_NE(result, 0);
  EXPECT_EQ(UiLogLinesWith("[string 10077]"), 1u);
  WCHAR path[MAX_PATH] = {};
  ShtGetControlSettingText(context_, 2825, path, MAX_PATH);
  EXPECT_EQ(std::u16string(path), good);
  EXPECT_EQ(context_->workArea->dialogConfirmed, 1);
}

// The path the file dialog returns is checked again before it is kept: with a hook that lets
// every file through, a file that is no profile is refused with 10077 and not stored.
UINT_PTR CALLBACK PassingHook(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

TEST_F(QualityDialogTest, APathTheDialogReturnsIsCheckedBeforeItIsStored) {
  WriteFile("text.qcm", "just text, no profile");
  DialogServices services{};
  services.colorProfileOpenHook = PassingHook;
  ShtSetServices(&services);
  ShtSetControlSettingText(context_, 2825, u"C:\\icc\\before.qcm");
  context_->currentPage = kPageAddProfile;
  const INT_PTR result = Run(R"(file "C:\\icc\\text.qcm"
answer IDOK
)", [&] { return OpenProfileFileDialog(); });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(UiLogLinesWith("[string 10077]"), 1u);
  WCHAR path[MAX_PATH] = {};
  ShtGetControlSettingText(context_, 2825, path, MAX_PATH);
  EXPECT_EQ(std::u16string(path), u"C:\\icc\\before.qcm");
}

// A change of the file type puts the pattern the profile page offers into the name field (so that
// the dialog lists it); other notices of the type combo are taken without action.
TEST_F(QualityDialogTest, ATypeChangePutsThePagesPatternIntoTheNameField) {
  PageRecord* files = CfgFindPageById(context_, 4003);
  ASSERT_NE(files, nullptr);
  files->kindBits = 0x4400;
  context_->currentPage = 4003;
  HWND dialog = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND edit = CreateWindowExW(0, u"EDIT", u"", WS_CHILD, 0, 0, 90, 20, dialog, reinterpret_cast<HMENU>(1152), nullptr,
                              nullptr);
  HWND combo = CreateWindowExW(0, u"COMBOBOX", u"", WS_CHILD | CBS_DROPDOWNLIST, 0, 30, 90, 20, dialog,
                               reinterpret_cast<HMENU>(1136), nullptr, nullptr);
  ASSERT_NE(combo, nullptr);
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"profiles"));
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"all"));
  files->runtime[kPageRuntimeWindow] = reinterpret_cast<ULONG_PTR>(dialog);
  OPENFILENAMEW open{};
  open.lStructSize = sizeof open;
  open.lCustData = reinterpret_cast<LPARAM>(context_);
  EXPECT_EQ(ShtColorProfileOpenHookProc(dialog, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&open)), UINT_PTR(TRUE));
  struct Case {
    int selection;
    WORD notice;
    const char16_t* field;
  } cases[] = {{0, CBN_SELCHANGE, u"*.qcm"}, {1, CBN_SELCHANGE, u"*.*"}, {0, CBN_DROPDOWN, u"typed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection * 1000 + c.notice);
    SetWindowTextW(edit, u"typed");
    SendMessageW(combo, CB_SETCURSEL, WPARAM(c.selection), 0);
    EXPECT_EQ(ShtColorProfileOpenHookProc(dialog, WM_COMMAND, MAKEWPARAM(1136, c.notice), reinterpret_cast<LPARAM>(combo)),
              UINT_PTR(TRUE));
    WCHAR text[32] = {};
    GetWindowTextW(edit, text, 32);
    EXPECT_EQ(std::u16string(text), c.field);
  }
  files->runtime[kPageRuntimeWindow] = 0;
  files->kindBits = 0x400;
  DestroyWindow(dialog);
}

// --- The profile buttons ---------------------------------------------------------------------------

// A full list refuses another profile with 10079, also when "CmmMax" asks for more than the
// sixteen profiles the settings can name. The add button is greyed while the list is full, so the
// refusal is met when the add dialog's OK runs command 123.
TEST_F(QualityDialogTest, AFullProfileListRefusesAnotherProfile) {
  for (const char16_t* max : {u"16", u"40"}) {
    SCOPED_TRACE(std::string(max, max + 2));
    StoreProfiles(16, max);
    WinplatUiLogClear();
    // The box takes its answer from the script when it shows.
    EXPECT_EQ(Run("click 2\n", [&] { return ShtOpenSubDialog(context_, kSubDialogKindModal, kPageAddProfile, nullptr); },
                  {[&] {
                    char error[128] = {};
                    EXPECT_TRUE(WinplatScriptLoad("answer IDOK\n", error, sizeof error)) << error;
                    ShtRunCommand(context_, 123);
                  }}),
              IDCANCEL);
    EXPECT_EQ(UiLogLinesWith("[string 10079]"), 1u);
    EXPECT_EQ(CfgReadColorProfileCount(context_), 16);
  }
  // Below the maximum the add button adds the profile as the new last one.
  StoreProfiles(3, u"16");
  Run("click 21101\npress Cancel\n", [&] { return OpenUserSheet(kPageSelector); },
      {[&] { ShtSetControlSettingText(context_, 2823, u"Added"); }});
  EXPECT_EQ(CfgReadColorProfileCount(context_), 4);
  EXPECT_EQ(ProfileName(3), u"Added");
}

// Deleting the selected profile moves the later ones down; deleting the last one selects the
// selector's first entry.
TEST_F(QualityDialogTest, DeletingAProfileMovesTheLaterOnesDown) {
  StoreProfiles(3, u"16");
  Run("click 21102\npress Cancel\n", [&] { return OpenUserSheet(kPageSelector); },
      {[&] { CfgSetSettingValue(context_, kSetColorMatchingMode, 201); }});
  EXPECT_EQ(CfgReadColorProfileCount(context_), 2);
  EXPECT_EQ(ProfileName(0), u"PA");
  EXPECT_EQ(ProfileName(1), u"PC");
  Run("click 21102\npress OK\n", [&] { return OpenUserSheet(kPageSelector); },
      {[&] { CfgSetSettingValue(context_, kSetColorMatchingMode, 201); }});
  EXPECT_EQ(CfgReadColorProfileCount(context_), 1);
  EXPECT_LT(CfgGetSettingValue(context_, kSetColorMatchingMode), 200u);  // the first entry is no stored profile
}

// --- Binding --------------------------------------------------------------------------------------

// Command 102 points the adjustment controls at the line-art settings: brightness on dialog 1038
// then shows 971, not 138, and the sample picture shows the line-art values.
TEST_F(QualityDialogTest, TheAdjustmentControlsFollowTheObjectBeingAdjusted) {
  ASSERT_EQ(CfgSendModuleCommand(context_, 102), DWORD(kModuleColorProfiles));
  EXPECT_EQ(Control(kPageBalance, 2264)->setting->id, 971u);
  EXPECT_EQ(Control(kPageAdjust, 2256)->setting->id, 962u);
  ContextSettingItem* line = CfgFindSettingItem(context_, 971);
  EXPECT_EQ(line->stateBits & 3, 1u);
  const auto* block = static_cast<const WORD*>(Control(kPageBalance, 2249)->extraBlock);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block[0], 1);  // still a sample block
  const std::vector<WORD> shown(block + 3, block + 9);
  EXPECT_EQ(shown, (std::vector<WORD>{971, 974, 977, 980, 983, 986}));
  ShtSetControlSettingValue(context_, Control(kPageBalance, 2264), 7);
  EXPECT_EQ(CfgGetOptionValue(context_, 971), 7u);
  EXPECT_NE(CfgGetOptionValue(context_, 138), 7u);
  ASSERT_EQ(CfgSendModuleCommand(context_, 107), DWORD(kModuleColorProfiles));
  EXPECT_EQ(Control(kPageBalance, 2264)->setting->id, 138u);
  EXPECT_EQ(static_cast<const WORD*>(Control(kPageBalance, 2249)->extraBlock)[3], 138);
}

// Two contexts adjusting different objects keep their own sample blocks.
TEST_F(QualityDialogTest, TwoContextsKeepTheirOwnSampleBlocks) {
  DriverContext* other = Create();
  ASSERT_NE(other, nullptr);
  ShtBindPageControls(other, nullptr);
  CfgSendModuleCommand(context_, 101);
  CfgSendModuleCommand(other, 103);
  auto shownBy = [](DriverContext* c) {
    const auto* control = CfgFindControlById(c, CfgFindPageById(c, kPageBalance), 2249);
    return static_cast<const WORD*>(control->extraBlock)[3];
  };
  EXPECT_EQ(shownBy(context_), 970);
  EXPECT_EQ(shownBy(other), 972);
  CfgDestroyContext(other, kReleaseDestroy);
}

// Command 110 binds the rendering intent by the colour-matching type when objects are adjusted
// one by one.
TEST_F(QualityDialogTest, TheRenderingIntentFollowsTheMatchingType) {
  struct Case {
    ULONG_PTR mode, type, object;
    DWORD bound;
  } cases[] = {{1, 0, 1, 132}, {1, 1, 0, 958}, {1, 2, 2, 960}, {1, 1, 1, 959}, {0, 1, 2, 959}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type * 10 + c.object);
    CfgSetSettingValue(context_, kSetAdjustMode, c.mode);
    CfgSetSettingValue(context_, kSetICMType, c.type);
    CfgSetSettingValue(context_, kSetAdjustObject, c.object);
    CfgSendModuleCommand(context_, 110);
    EXPECT_EQ(Control(kPageSelector, 2574)->setting->id, c.bound);
  }
}

// --- The quality list -------------------------------------------------------------------------------

class QualityListTest : public QualityDialogTest {
 protected:
  // `count` listed quality sets in the work folder, saved from the current settings and named.
  void ListSets(DWORD count) {
    LstResetQualityCount(context_);
    for (DWORD n = 0; n < count; ++n) {
      WCHAR path[MAX_PATH];
      const std::u16string name = u"q" + std::u16string(1, char16_t(u'0' + n)) + u".qst";
      ASSERT_NE(StoBuildWorkFolderPath(path, MAX_PATH, name.c_str(), context_)[0], 0);
      ASSERT_EQ(LstAppendQualityListEntry(context_, path, (u"Set " + std::u16string(1, char16_t(u'0' + n))).c_str()), 1u);
      ASSERT_NE(StoSaveQualitySetByIndex(context_, n), 0u);
    }
  }
  std::u16string Listed(const char16_t* key) {
    WCHAR text[MAX_PATH] = {};
    GetPrivateProfileStringW(StoGetSettingsSectionCached(context_), key, u"", text, MAX_PATH, Ini());
    return text;
  }
  void SetName(const char16_t* name) { CfgSetSettingText(context_, CfgFindSettingItem(context_, kSetUserSetName), name); }
};

TEST_F(QualityListTest, TheListOperationsWriteKeysNamesAndCounts) {
  WCHAR key[32];
  EXPECT_EQ(LstFormatQualityListKey(key, 32, 3, 0), 1u);
  EXPECT_EQ(std::u16string(key), u"QualityList3");
  EXPECT_EQ(LstFormatQualityListKey(key, 32, 3, 1), 1u);
  EXPECT_EQ(std::u16string(key), u"QualityList3Name");
  EXPECT_EQ(LstFormatQualityListKey(key, 14, 3, 1), 0u);
  // An installed set without a name is listed as "NoName"; a path outside the work folders is
  // not listed.
  LstResetQualityCount(context_);
  WCHAR path[MAX_PATH];
  StoBuildWorkFolderPath(path, MAX_PATH, u"inst.qst", context_);
  EXPECT_EQ(LstAddInstalledQualitySet(Ini(), path, nullptr, 0, context_), 1u);
  EXPECT_EQ(Listed(u"QualityList0Name"), u"NoName");
  EXPECT_EQ(Listed(u"QualityList0"), std::u16string(path));
  EXPECT_EQ(LstAppendQualityListEntry(context_, u"C:\\Windows\\win.ini", u"x"), 0u);
  EXPECT_EQ(Listed(u"QualityCount"), u"1");
  // "qualityname" of a quality file.
  WritePrivateProfileStringW(u"ENG", u"qualityname", u"Fine", path);
  WCHAR name[300];
  EXPECT_EQ(LstReadQualityFileName(path, u"ENG", name, 300), 0u);
  EXPECT_EQ(std::u16string(name), u"Fine");
}

// In this library every save of a user set records its name; the save without a name does not.
TEST_F(QualityListTest, SavingAUserSetRecordsItsName) {
  ListSets(2);
  SetName(u"Photo");
  ASSERT_NE(StoSaveQualitySetByIndex(context_, 1), 0u);
  EXPECT_EQ(Listed(u"QualityList1Name"), u"Photo");
  SetName(u"Other");
  ASSERT_NE(LstSaveQualityItemsByKey(context_, u"QualityList1"), 0u);
  EXPECT_EQ(Listed(u"QualityList1Name"), u"Photo");
  // A listed path outside the work folders is neither written nor named.
  WritePrivateProfileStringW(StoGetSettingsSectionCached(context_), u"QualityList0", u"C:\\Windows\\x.qst", Ini());
  WritePrivateProfileStringW(StoGetSettingsSectionCached(context_), u"QualityList0Name", u"Kept", Ini());
  EXPECT_EQ(LstSaveQualitySetByKey(context_, u"QualityList0"), 0u);
  EXPECT_EQ(Listed(u"QualityList0Name"), u"Kept");
}

// The re-save after an upgrade writes a set only from what it holds itself: a set whose file is
// gone is not made up from the set before it.
TEST_F(QualityListTest, ResavingAllSetsWritesNoSetThatCouldNotBeRead) {
  ListSets(3);
  WCHAR gone[MAX_PATH];
  ASSERT_NE(StoBuildWorkFolderPath(gone, MAX_PATH, u"q1.qst", context_)[0], 0);
  ASSERT_TRUE(DeleteFileW(gone));
  LstResaveAllQualitySets(context_);
  EXPECT_EQ(GetFileAttributesW(gone), INVALID_FILE_ATTRIBUTES);
}

// The quality-key strings of the placeholder library are the list keys; an id with a symbolic
// name and a "[string N]" placeholder keeps its name.
TEST_F(QualityListTest, TheQualityKeyStringsAreTheListKeys) {
  WCHAR text[64];
  for (DWORD n = 0; n < 8; ++n) {
    StoLoadResourceString(context_, 135 + n, text, 64, FALSE);
    EXPECT_EQ(std::u16string(text), u"QualityList" + std::u16string(1, char16_t(u'0' + n)));
  }
  StoLoadResourceString(context_, 10079, text, 64, FALSE);
  EXPECT_EQ(std::u16string(text), u"[string 10079]");
}

// --- The print-quality page -------------------------------------------------------------------------

class QualityPageTest : public QualityListTest {
 protected:
  void SetUp() override {
    QualityListTest::SetUp();
    if (HasFatalFailure()) return;
    ListSets(2);
  }
  void TearDown() override {
    if (page_ != nullptr) DestroyWindow(page_);
    QualityListTest::TearDown();
  }
  void OpenPage() {
    context_->currentPage = kPageQuality;
    page_ = CreateDialogParamW(StoLoadResourceDll(context_), MAKEINTRESOURCEW(kPageQuality), nullptr, ShtPageDialogProc,
                               reinterpret_cast<LPARAM>(context_));
    ASSERT_NE(page_, nullptr);
    Pump();
    list_ = GetDlgItem(page_, 2134);
    ASSERT_NE(list_, nullptr);
  }
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  void Choose(int position) {
    SendMessageW(list_, LB_SETCURSEL, WPARAM(position), 0);
    SendMessageW(page_, WM_COMMAND, MAKEWPARAM(2134, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list_));
    Pump();
  }
  HWND page_ = nullptr;
  HWND list_ = nullptr;
};

// The list's items are twice as high; choosing one loads that set and stores its list value.
TEST_F(QualityPageTest, ChoosingAUserSetLoadsIt) {
  // Set 1 is saved with a brightness of its own.
  CfgSetSettingValue(context_, 138, 9);
  ASSERT_NE(StoSaveQualitySetByIndex(context_, 1), 0u);
  CfgSetSettingValue(context_, 138, 0);
  MEASUREITEMSTRUCT measure{ODT_LISTBOX, 2134, 0, 0, 16, 0};
  EXPECT_EQ(DlgQualityDialogHook(context_, nullptr, nullptr, WM_MEASUREITEM, 2134, reinterpret_cast<LPARAM>(&measure),
                                 nullptr),
            1u);
  EXPECT_EQ(measure.itemHeight, 32u);
  ASSERT_NO_FATAL_FAILURE(OpenPage());
  // The list measured its items while the page was created, before the page had its context; the
  // running page shows them at twice the height the size table gives.
  ASSERT_NE(ShtFindControlItemSize(2134), nullptr);
  EXPECT_EQ(SendMessageW(list_, LB_GETITEMHEIGHT, 0, 0), 2 * ShtFindControlItemSize(2134)->height);
  ASSERT_EQ(SendMessageW(list_, LB_GETCOUNT, 0, 0), 2);
  Choose(1);
  EXPECT_EQ(CfgGetSettingValue(context_, 138), 9u);
  EXPECT_EQ(CfgGetSettingValue(context_, kSetUserPrintMacro), 33u);
}

// Unticking the user set applies the standard quality chosen on the page again: the follow-up
// rules of the current xdmPrintMacro's radio run (DTP's switch the colour mode to photo, the
// standard one's change nothing).
TEST_F(QualityPageTest, UntickingTheUserSetRestoresTheStandardQuality) {
  ASSERT_NO_FATAL_FAILURE(OpenPage());
  HWND check = GetDlgItem(page_, 2133);
  ASSERT_NE(check, nullptr);
  const ULONG_PTR document = CfgGetOptionValue(context_, kSetColorMode);
  ASSERT_NE(document, kGrayAutoPhoto);
  for (const auto& [macro, mode] : {std::pair{ULONG_PTR(2127), kGrayAutoPhoto}, {ULONG_PTR(2122), document}}) {
    SCOPED_TRACE(macro);
    CfgSetOptionValue(context_, kSetPrintMacro, macro);
    CfgSetOptionValue(context_, kSetColorMode, document);
    CfgSetSettingValue(context_, kSetUseUserMacro, 1);
    SendMessageW(check, BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageW(page_, WM_COMMAND, MAKEWPARAM(2133, BN_CLICKED), reinterpret_cast<LPARAM>(check));
    Pump();
    EXPECT_EQ(CfgGetSettingValue(context_, kSetUseUserMacro), 0u);
    EXPECT_EQ(CfgGetOptionValue(context_, kSetColorMode), mode);
  }
}

// The save button saves the set chosen in dialog 1033 under its list key and records the name
// typed there; a cancelled dialog saves nothing.
TEST_F(QualityPageTest, TheSaveButtonSavesTheChosenSetWithItsName) {
  ASSERT_NO_FATAL_FAILURE(OpenPage());
  Choose(0);
  HWND button = GetDlgItem(page_, 2136);
  ASSERT_NE(button, nullptr);
  auto save = [&](const std::string& script) {
    IdleSteps idle;
    idle.script = script;
    RunWithIdleSteps(idle, [&] {
      SendMessageW(page_, WM_COMMAND, MAKEWPARAM(2136, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    });
    Pump();
  };
  save("type 2455 \"Portrait\"\nselect 2457 #1\nclick 2\n");
  EXPECT_EQ(Listed(u"QualityList1Name"), u"");
  save("type 2455 \"Portrait\"\nselect 2457 #1\nclick 1\n");
  EXPECT_EQ(Listed(u"QualityList1Name"), u"Portrait");
  EXPECT_EQ(Listed(u"QualityList0Name"), u"");
  EXPECT_EQ(CfgGetSettingValue(context_, kSetUserPrintMacro), 33u);
  // The set reads back under its new name.
  CfgSetSettingText(context_, CfgFindSettingItem(context_, kSetUserSetName), u"");
  ASSERT_NE(StoLoadQualitySetByIndex(context_, 1), 0u);
  WCHAR name[64] = {};
  CfgGetSettingText(context_, CfgFindSettingItem(context_, kSetUserSetName), name, 64);
  EXPECT_EQ(std::u16string(name), u"Portrait");
}

// The engine's focus request in the save dialog (1033) and in the adjustment dialog (1021) puts the
// focus on the dialog's name field and answers that it did.
TEST_F(QualityPageTest, TheFocusRequestAnswersThatItSetTheFocus) {
  ASSERT_NO_FATAL_FAILURE(OpenPage());
  Choose(0);
  HWND button = GetDlgItem(page_, 2136);
  ASSERT_NE(button, nullptr);
  struct Row {
    WORD pageId, nameId;
    std::function<void()> open;
  } rows[] = {
      {1033, 2455,
       [&] { SendMessageW(page_, WM_COMMAND, MAKEWPARAM(2136, BN_CLICKED), reinterpret_cast<LPARAM>(button)); }},
      {kPageAdjust, 2281, [&] { ShtOpenSubDialog(context_, kSubDialogKindModal, kPageAdjust, page_); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pageId);
    DWORD answer = 0;
    HWND focused = nullptr, name = nullptr;
    IdleSteps idle;
    idle.steps.push_back([&] {
      PageRecord* page = CfgFindPageById(context_, row.pageId);
      ASSERT_NE(page, nullptr);
      const ControlRecord* edit = CfgFindControlById(context_, page, row.nameId);
      ASSERT_NE(edit, nullptr);
      name = edit->window;
      answer = DlgQualityDialogHook(context_, page, nullptr, WM_APP + 7, 0, 0, nullptr);
      focused = GetFocus();
    });
    idle.script = "click 2\n";
    RunWithIdleSteps(idle, row.open);
    Pump();
    EXPECT_EQ(answer, 1u);
    EXPECT_NE(name, nullptr);
    EXPECT_EQ(focused, name);
  }
}

// A set with no listed file saves nothing: the user is told, and the list stays where it was.
TEST_F(QualityPageTest, ASaveThatWritesNothingSaysSo) {
  ASSERT_NO_FATAL_FAILURE(OpenPage());
  Choose(0);
  const ULONG_PTR before = CfgGetSettingValue(context_, kSetUserPrintMacro);
  WritePrivateProfileStringW(StoGetSettingsSectionCached(context_), u"QualityList1", nullptr, Ini());
  HWND button = GetDlgItem(page_, 2136);
  ASSERT_NE(button, nullptr);
  WinplatUiLogClear();
  IdleSteps idle;
  idle.script = "type 2455 \"Portrait\"\nselect 2457 #1\nclick 1\nanswer IDOK\n";
  RunWithIdleSteps(idle, [&] {
    SendMessageW(page_, WM_COMMAND, MAKEWPARAM(2136, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  });
  Pump();
  EXPECT_EQ(UiLogLinesWith("[string 65001]"), 1u);
  EXPECT_EQ(CfgGetSettingValue(context_, kSetUserPrintMacro), before);
  EXPECT_EQ(Listed(u"QualityList1Name"), u"");
}

// Each user set is drawn with its own picture in a square as wide as the item is high plus 10:
// picture 6137 + n, or 6152 + n while the list is disabled, on the item's background.
TEST_F(QualityPageTest, EachSetShowsItsPictureAndTheDisabledOneWhileTheListIsDisabled) {
  ASSERT_NO_FATAL_FAILURE(OpenPage());
  PageRecord* page = CfgFindPageById(context_, kPageQuality);
  auto* control = const_cast<ControlRecord*>(CfgFindControlById(context_, page, 2134));
  ASSERT_NE(control, nullptr);
  constexpr LONG kWidth = 120, kHeight = 24, kSquare = kHeight + 10;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  auto square = [&] {
    std::vector<COLORREF> pixels;
    for (LONG y = 0; y < kHeight; ++y)
      for (LONG x = 0; x < kSquare; ++x) pixels.push_back(GetPixel(dc, x, y));
    return pixels;
  };
  auto item = [&](UINT n, bool enabled) {
    EnableWindow(list_, enabled ? TRUE : FALSE);
    DRAWITEMSTRUCT draw{ODT_LISTBOX, 2134, n, ODA_DRAWENTIRE, 0, list_, dc, RECT{0, 0, kWidth, kHeight}, 135 + n};
    EXPECT_EQ(DlgQualityPageHook(context_, page, control, WM_DRAWITEM, 2134, reinterpret_cast<LPARAM>(&draw)), 1u);
    return square();
  };
  auto picture = [&](DWORD id, int background) {
    const RECT all{0, 0, kWidth, kHeight};
    FillRect(dc, &all, GetSysColorBrush(background));
    const RECT at{0, 0, kSquare, kHeight};
    ShtSetPaintDC(context_, dc);
    const ShtPictureHost host{nullptr, list_, FALSE};
    ShtDrawLayeredPicture(context_, &host, nullptr, &at, id, 0, TRUE);
    ShtSetPaintDC(context_, nullptr);
    return square();
  };
  struct Case {
    UINT n;
    bool enabled;
    DWORD id;
    int background;
  } cases[] = {{0, true, 6137, COLOR_WINDOW}, {1, true, 6138, COLOR_WINDOW}, {1, false, 6153, COLOR_BTNFACE}};
  std::vector<std::vector<COLORREF>> shown;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    shown.push_back(item(c.n, c.enabled));
    EXPECT_EQ(shown.back(), picture(c.id, c.background));
  }
  // The three pictures differ, so each comparison tells its picture apart.
  EXPECT_NE(shown[0], shown[1]);
  EXPECT_NE(shown[1], shown[2]);
  EnableWindow(list_, TRUE);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// The page as a person sees it: the two user sets with their pictures and names.
TEST_F(QualityPageTest, Image) {
  ASSERT_TRUE(WinplatInstallFont(u"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  WritePrivateProfileStringW(StoGetSettingsSectionCached(context_), u"QualityList0Name", u"Fine text", Ini());
  WritePrivateProfileStringW(StoGetSettingsSectionCached(context_), u"QualityList1Name", u"Photo", Ini());
  ASSERT_NO_FATAL_FAILURE(OpenPage());
  const std::string image = ImagePath("print-quality-user-sets.png");
  ShowWindow(page_, SW_SHOW);
  InvalidateRect(page_, nullptr, TRUE);
  UpdateWindow(page_);
  Pump();
  EXPECT_TRUE(WinplatSaveWindowImage(page_, image.c_str()));
  LONG width = 0, height = 0;
  EXPECT_TRUE(WinplatReadImage(image.c_str(), &width, &height, nullptr, 0));
  EXPECT_GT(width, 0);
}

}  // namespace
