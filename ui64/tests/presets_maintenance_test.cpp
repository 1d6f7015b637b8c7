// The preset maintenance dialog 1007 on a printer whose model description binds its list and gives
// its delete button an OK/Cancel question and its read button the multi-select open dialog:
// moving, deleting, renaming, reading presets from files, the duplicate-name message and the
// refresh with its device snapshot, driven by the scripted user.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../../common/tests/process_test_support.h"
#include "core/context_services.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "sheets/dialog_services.h"
#include "dialogs/module_table.h"
#include "lists/preset_files.h"
#include "dialogs/presets_maintenance.h"
#include "sheets/control_access.h"
#include "sheets/page_binding.h"
#include "sheets/subdialogs.h"
#include "sheets/ui_rules.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/settings_file.h"
#include "store/settings_section.h"
#include "store/user_lists.h"
#include "subdialog_machine_test.h"
#include "ui_test_support.h"
#include "winplat/gdi_host.h"

namespace {

constexpr char kRules[] = R"(
*% The maintenance list offers the sixteen entries; delete asks OK/Cancel; read opens the
*% multi-select open dialog.
*OpenUI *WXD_IDC_MAINTENANCE_ICONLIST: PickOne
*WXD_IDC_MAINTENANCE_ICONLIST: IDList { IDS_PRESET_KEY1 IDS_PRESET_KEY2 IDS_PRESET_KEY3 IDS_PRESET_KEY4 IDS_PRESET_KEY5 IDS_PRESET_KEY6 IDS_PRESET_KEY7 IDS_PRESET_KEY8 IDS_PRESET_KEY9 IDS_PRESET_KEY10 IDS_PRESET_KEY11 IDS_PRESET_KEY12 IDS_PRESET_KEY13 IDS_PRESET_KEY14 IDS_PRESET_KEY15 IDS_PRESET_KEY16 }
*DefaultWXD_IDC_MAINTENANCE_ICONLIST: IDS_PRESET_KEY1
*CloseUI: *WXD_IDC_MAINTENANCE_ICONLIST
*OpenUI *WXD_IDC_MAINTENANCE_BUTTON_PRESET_DELETE: PickOne
*WXD_IDC_MAINTENANCE_BUTTON_PRESET_DELETE IDB_E_MS_SEK: "SEK"
*DefaultWXD_IDC_MAINTENANCE_BUTTON_PRESET_DELETE: IDB_E_MS_SEK
*CloseUI: *WXD_IDC_MAINTENANCE_BUTTON_PRESET_DELETE
*OpenUI *WXD_IDC_MAINTENANCE_BUTTON_PRESET_LOAD: PickOne
*WXD_IDC_MAINTENANCE_BUTTON_PRESET_LOAD IDB_E_MS_SEK: "SEK"
*DefaultWXD_IDC_MAINTENANCE_BUTTON_PRESET_LOAD: IDB_E_MS_SEK
*CloseUI: *WXD_IDC_MAINTENANCE_BUTTON_PRESET_LOAD
*Judge 91=PresetTestAlways: 1 == 1
*Action 91=PresetTestOpenFiles: { {WXD_FILEOPEN 1} }
*Transact 91=PresetTestReadFiles: { {PresetTestAlways PresetTestOpenFiles} }
*Alert 91=PresetTestDeleteAsks: { {PresetTestAlways WXD_DuplexOnMessage MB_ICONQUESTION MB_OKCANCEL AlertAtOnce NULL} }
*Exclusive: {
  {WXD_IDC_MAINTENANCE_BUTTON_PRESET_DELETE NULL NULL NULL PresetTestDeleteAsks NULL NULL NULL}
  {WXD_IDC_MAINTENANCE_BUTTON_PRESET_LOAD NULL NULL NULL NULL PresetTestReadFiles NULL NULL}
}
)";

constexpr WORD kPage = 1007, kList = 2139;

class PresetMaintenanceTest : public SubDialogMachineTest {
 protected:
  const char* ModelRules() const override { return kRules; }
  DriverContext* CreateContext() override {
    ShtInstallRuleHooks();
    return Create();
  }
  void PrepareContext() override {
    section_ = StoGetSettingsSectionCached(context_);
    ini_ = StoGetSettingsIniPath(context_);
    WCHAR folder[MAX_PATH] = {};
    ASSERT_NE(StoGetMachineWorkFolder(folder, MAX_PATH, context_), 0u);
    work_ = folder;
    if (work_.back() != u'\\') work_ += u'\\';
    std::filesystem::create_directories(machine_.root() + "/C/presets");
    CfgClearPresetList(context_);
  }
  void AfterContextReleased() override { ShtRemoveRuleHooks(); }

  // A preset file saved from the current settings with the media type `media` and the name `name` in it
  // (none when empty), listed as the next entry under `listed`.
  void AddPreset(const std::u16string& path, const char16_t* name, DWORD media, const char16_t* listed = nullptr) {
    SaveFile(path, name, media);
    ASSERT_EQ(CfgAppendPresetListEntry(context_, path.c_str(), listed != nullptr ? listed : name, u"about it"), 1u);
  }
  void SaveFile(const std::u16string& path, const char16_t* name, DWORD media) {
    CfgSetOptionValue(context_, kSetXMediaType, media);
    CfgSetSettingText(context_, CfgFindSettingItem(context_, 925), name);
    ASSERT_NE(StoSaveSettingsFile(context_->printer, path.c_str(), kXferPresetGroup, context_), 0u);
    if (name[0] == 0) WritePrivateProfileStringW(section_, u"wdmPresetName", nullptr, path.c_str());
    CfgSetOptionValue(context_, kSetXMediaType, 1);
  }
  std::u16string Listed(int index, const char16_t* part = u"") {
    WCHAR text[1100] = {};
    StoReadIniString(section_, (u"PresetList" + Number(index) + part).c_str(), u"", text, 1100, ini_);
    return text;
  }
  static std::u16string Number(int n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
  }
  std::vector<std::u16string> Names() {
    std::vector<std::u16string> names;
    for (DWORD i = 0; i < StoGetPresetCount(context_); ++i) names.push_back(Listed(int(i), u"Name"));
    return names;
  }
  PageRecord* Page() { return CfgFindPageById(context_, kPage); }
  ControlRecord* Control(WORD id) { return const_cast<ControlRecord*>(CfgFindControlById(context_, Page(), id)); }
  void SelectEntry(LONG index) { ShtSetControlSettingValue(context_, Control(kList), ULONG_PTR(index) + kPresetCodeFirst); }
  LONG SelectedEntry() { return LONG(ShtGetControlSettingValue(context_, Control(kList))) - LONG(kPresetCodeFirst); }
  INT_PTR Run(const std::string& script, std::vector<std::function<void()>> steps = {}) {
    return Open(kPage, script, std::move(steps));
  }
  static void LoadScript(const char* script) {
    char error[256] = {};
    ASSERT_TRUE(WinplatScriptLoad(script, error, sizeof error)) << error;
  }
  DWORD Command(WORD id, WORD code = BN_CLICKED) {
    return DlgPresetMaintenanceHook(context_, Page(), Control(id), WM_COMMAND, MAKEWPARAM(id, code), 0, nullptr);
  }
  // Four entries Base, A, B, C in files of the work folder.
  void FourEntries() {
    AddPreset(work_ + u"base.qst", u"Base", 1);
    AddPreset(work_ + u"a.qst", u"A", 2);
    AddPreset(work_ + u"b.qst", u"B", 3);
    AddPreset(work_ + u"c.qst", u"C", 4);
  }

  const WCHAR* section_ = nullptr;
  const WCHAR* ini_ = nullptr;
  std::u16string work_;
};

// Moving back and on by the selection and the count: entry 0 stays first, nothing moves into its
// place, and a stale selection past the list moves nothing.
TEST_F(PresetMaintenanceTest, MovingKeepsEntryZeroFirst) {
  struct Case {
    const char* what;
    LONG selection;
    WORD button;
    std::vector<std::u16string> names;
    LONG selected;
  } const cases[] = {
      {"entry 2 back", 2, 2143, {u"Base", u"B", u"A", u"C"}, 1},
      {"entry 1 back: nothing moves into position 0", 1, 2143, {u"Base", u"A", u"B", u"C"}, 1},
      {"entry 0 on", 0, 2144, {u"Base", u"A", u"B", u"C"}, 0},
      {"entry 1 on", 1, 2144, {u"Base", u"B", u"A", u"C"}, 2},
      {"the last entry on", 3, 2144, {u"Base", u"A", u"B", u"C"}, 3},
      {"a selection past the list", 6, 2143, {u"Base", u"A", u"B", u"C"}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CfgClearPresetList(context_);
    FourEntries();
    SelectEntry(c.selection);
    EXPECT_EQ(Command(c.button), 1u);
    EXPECT_EQ(Names(), c.names);
    EXPECT_EQ(SelectedEntry(), c.selected);
  }
}

// In the dialog: move entry 2 on, then delete it after the question; deleting the last entry
// selects the one before it and applies it; its file stays. Entry 0 cannot be deleted.
TEST_F(PresetMaintenanceTest, DeletingAsksAndTheLastEntryHandsTheSelectionBack) {
  FourEntries();
  SelectEntry(2);
  EXPECT_EQ(Run("click 2144\nclick 2140\nanswer IDOK\nclick 2140\nanswer IDCANCEL\nclick 8\n"), IDCLOSE);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Base", u"A", u"C"}));
  EXPECT_EQ(SelectedEntry(), 2);
  EXPECT_EQ(CfgGetOptionValue(context_, kSetXMediaType), 4u) << "entry C was applied";
  EXPECT_TRUE(StoFileExists((work_ + u"b.qst").c_str()));
  EXPECT_EQ(Listed(3), u"");
  // With entry 0 selected the delete command is left to the page.
  SelectEntry(0);
  EXPECT_EQ(Command(2140), 0u);
  EXPECT_EQ(StoGetPresetCount(context_), 3u);
}

// Reading presets from files through the open dialog: two files at once, listed in order, the one
// without a name under its file name; each new last entry is applied.
TEST_F(PresetMaintenanceTest, ReadingSeveralFilesListsEachInOrder) {
  AddPreset(work_ + u"base.qst", u"Base", 1);
  SaveFile(u"C:\\presets\\first.qst", u"First", 5);
  SaveFile(u"C:\\presets\\noname.qst", u"", 6);
  ASSERT_TRUE(StoWriteIniString(section_, u"OpenFilePath", u"C:\\presets", ini_));
  EXPECT_EQ(Run("click 2142\nfile \"first.qst noname.qst\"\nclick 8\n"), IDCLOSE);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Base", u"First", u"noname"}));
  EXPECT_EQ(Listed(1), u"C:\\presets\\first.qst");
  EXPECT_EQ(Listed(2), u"C:\\presets\\noname.qst");
  EXPECT_EQ(SelectedEntry(), 2);
  EXPECT_EQ(CfgGetOptionValue(context_, kSetXMediaType), 6u);
}

// With fifteen entries three chosen files add one; the list never grows past sixteen. The open
// dialog itself refuses such a selection first, so the selection is given as it leaves it.
TEST_F(PresetMaintenanceTest, AFullListTakesNoMoreFiles) {
  for (int i = 0; i < 15; ++i) AddPreset(work_ + u"p" + Number(i) + u".qst", (u"P" + Number(i)).c_str(), 1);
  for (const char16_t* name : {u"x", u"y", u"z"})
    SaveFile(u"C:\\presets\\" + std::u16string(name) + u".qst", name, 2);
  const std::u16string selection = u"C:\\presets x.qst y.qst z.qst";
  EXPECT_EQ(DlgAddPresetFiles(context_, nullptr, nullptr, selection.c_str(), 11), 1);
  EXPECT_EQ(StoGetPresetCount(context_), 16u);
  EXPECT_EQ(Listed(15), u"C:\\presets\\x.qst");
  EXPECT_EQ(DlgAddPresetFiles(context_, nullptr, nullptr, u"C:\\presets\\y.qst", 11), 0);
  EXPECT_EQ(StoGetPresetCount(context_), 16u);
}

// Renaming: an empty name is refused with 10031 and not saved; a preset read from another folder
// and renamed gets a file of this driver's, and the chosen file stays byte for byte.
TEST_F(PresetMaintenanceTest, RenamingSavesIntoAFileOfItsOwn) {
  AddPreset(work_ + u"base.qst", u"Base", 1);
  SaveFile(u"C:\\presets\\shared.qst", u"Shared", 7);
  ASSERT_EQ(CfgAppendPresetListEntry(context_, u"C:\\presets\\shared.qst", u"Shared", u""), 1u);
  const std::string shared = machine_.root() + "/C/presets/shared.qst";
  const auto before = std::filesystem::file_size(shared);
  std::ifstream in(shared, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SelectEntry(1);
  LstApplyPresetByIndex(context_, 1);
  // The user empties the name field, then leaves it.
  auto empty = [&] {
    HWND name = GetDlgItem(reinterpret_cast<HWND>(Page()->runtime[kPageRuntimeWindow]), 2145);
    SetFocus(name);
    SetWindowTextW(name, u"");
  };
  EXPECT_EQ(Run("click 2146\nanswer IDOK\ntype 2145 \"Mine\"\nclick 2146\nclick 8\n", {empty}), IDCLOSE);
  EXPECT_EQ(UiLogLinesWith("[string 10031]"), 1u);
  EXPECT_EQ(Listed(1, u"Name"), u"Mine");
  EXPECT_EQ(Listed(1), work_ + u"user0000.qst");
  WCHAR saved[64] = {};
  StoReadIniString(section_, u"wdmPresetName", u"", saved, 64, (work_ + u"user0000.qst").c_str());
  EXPECT_EQ(std::u16string(saved), u"Mine");
  std::ifstream again(shared, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), bytes);
  EXPECT_EQ(std::filesystem::file_size(shared), before);
}

// WM_APP+4 carries a list index: one of the list shows 10052 and selects and applies that entry;
// any other index is ignored.
TEST_F(PresetMaintenanceTest, TheDuplicateNameMessageTakesOnlyAnEntryOfTheList) {
  FourEntries();
  for (WPARAM index : {WPARAM(4), WPARAM(16), WPARAM(-1), WPARAM(0x100000002)}) {
    EXPECT_EQ(DlgPresetMaintenanceHook(context_, Page(), nullptr, WM_APP + 4, index, 0, nullptr), 0u) << index;
  }
  EXPECT_EQ(UiLogLinesWith("[string 10052]"), 0u);
  LoadScript("answer IDOK\n");
  EXPECT_EQ(DlgPresetMaintenanceHook(context_, Page(), nullptr, WM_APP + 4, 2, 0, nullptr), 1u);
  EXPECT_EQ(UiLogLinesWith("[string 10052]"), 1u);
  EXPECT_EQ(SelectedEntry(), 2);
  EXPECT_EQ(CfgGetOptionValue(context_, kSetXMediaType), 3u);
}

// The refresh takes the device snapshot, which is written back once the dialog has closed; two
// entries sharing a name are reported with 10052 and the user renames the duplicate.
TEST_F(PresetMaintenanceTest, TheRefreshKeepsTheDeviceSettingsAndReportsADuplicate) {
  AddPreset(work_ + u"base.qst", u"Base", 1);
  AddPreset(work_ + u"a.qst", u"A", 2);
  AddPreset(work_ + u"twin.qst", u"A", 3);
  // A device setting of the printer.
  ContextSettingItem* device = nullptr;
  for (DWORD i = 0; i < context_->items->count && device == nullptr; ++i)
    if (StoIsDeviceItem(DWORD(context_->items->rows[i].id))) device = &context_->items->rows[i];
  ASSERT_NE(device, nullptr);
  const DWORD id = DWORD(device->id);
  CfgSetOptionValue(context_, id, 1);
  const ULONG_PTR snapped = CfgGetOptionValue(context_, id);
  // The printer of the test machine does not answer: its warning comes first.
  EXPECT_EQ(Run("click 2141\nanswer IDOK\nanswer IDOK\ntype 2145 \"Other\"\nclick 2146\nclick 8\n"), IDCLOSE);
  EXPECT_EQ(UiLogLinesWith("[string 10052]"), 1u);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Base", u"A", u"Other"}));
  CfgSetOptionValue(context_, id, snapped == 0 ? 2 : 0);
  EXPECT_TRUE(DlgRestoreDeviceSnapshot(context_));
  EXPECT_EQ(CfgGetOptionValue(context_, id), snapped);
  EXPECT_FALSE(DlgRestoreDeviceSnapshot(context_)) << "the snapshot is used once";
}

// While another process holds the settings mutex the entry cannot be read: 10023 is shown and the
// entry keeps its file; once the mutex is free the same entry loads.
TEST_F(PresetMaintenanceTest, AHeldSettingsMutexKeepsTheEntrysFile) {
  AddPreset(work_ + u"base.qst", u"Base", 1);
  AddPreset(work_ + u"a.qst", u"A", 8);
  LoadScript("answer IDOK\n");
  {
    MutexHeldElsewhere held;
    LstApplyPresetByIndex(context_, 1);
  }
  EXPECT_EQ(UiLogLinesWith("[string 10023]"), 1u);
  EXPECT_EQ(Listed(1), work_ + u"a.qst");
  EXPECT_NE(CfgGetOptionValue(context_, kSetXMediaType), 8u);
  // Nothing of entry 0 was cached under the entry: the next pick reads its own file.
  LstApplyPresetByIndex(context_, 1);
  EXPECT_EQ(CfgGetOptionValue(context_, kSetXMediaType), 8u);
  EXPECT_EQ(UiLogLinesWith("[string 10023]"), 1u);
}

// The dialog as a person sees it: the list, the selected entry's name and comment, the buttons
// and the settings summary.
TEST_F(PresetMaintenanceTest, Image) {
  ASSERT_TRUE(WinplatInstallFont(u"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  FourEntries();
  SelectEntry(2);
  LstApplyPresetByIndex(context_, 2);
  const std::string image = ImagePath("preset-maintenance.png");
  EXPECT_EQ(Run("snapshot \"" + image + "\"\nclick 8\n"), IDCLOSE);
  LONG width = 0, height = 0;
  EXPECT_TRUE(WinplatReadImage(image.c_str(), &width, &height, nullptr, 0));
  EXPECT_GT(width, 0);
}

}  // namespace

namespace {

// A save as new on an empty list, recorded as the sheet records it (a new file, then a new entry,
// then the save of that entry): the base entry comes first, so the new preset is entry 1 and
// reads back; a save that cannot write leaves no claimed file behind.
TEST_F(PresetMaintenanceTest, ASaveAsNewOnAnEmptyListIsNeverEntryZero) {
  ASSERT_EQ(StoGetPresetCount(context_), 0u);
  auto recordAsNew = [&](const char16_t* name) {
    WCHAR path[MAX_PATH] = {};
    EXPECT_TRUE(LstMakeNewPresetFilePath(context_, path, MAX_PATH));
    EXPECT_EQ(CfgAppendPresetListEntry(context_, path, name, u""), 1u);
    return std::u16string(path);
  };
  CfgSetOptionValue(context_, kSetXMediaType, 8);
  const std::u16string mine = recordAsNew(u"Mine");
  const LONG index = LONG(StoGetPresetCount(context_)) - 1;
  EXPECT_EQ(index, 1);
  EXPECT_NE(Listed(0), u"");
  EXPECT_NE(Listed(0), mine);
  ASSERT_TRUE(LstSavePresetByIndex(context_, index));
  CfgSetOptionValue(context_, kSetXMediaType, 1);
  StoCachePresetValues(context_, nullptr, kPresetCacheFree);
  LstApplyPresetByIndex(context_, index);
  EXPECT_EQ(CfgGetOptionValue(context_, kSetXMediaType), 8u);

  // The next save as new cannot write (another process holds the settings mutex): its claimed
  // file goes again, and so does the entry's path.
  const std::u16string lost = recordAsNew(u"Lost");
  {
    MutexHeldElsewhere held;
    EXPECT_FALSE(LstSavePresetByIndex(context_, 2));
  }
  EXPECT_EQ(GetFileAttributesW(lost.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(Listed(2), u"");
}

}  // namespace
