// The custom paper size dialogs: the unit dialog's conversions, the commands of the module, the
// default user sizes from the driver INI, and the user-size list dialog driven by the scripted user.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/context_services.h"
#include "settings/custom_size.h"
#include "core/driver_context.h"
#include "core/languages.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "dialogs/custom_sizes.h"
#include "sheets/dialog_services.h"
#include "dialogs/module_table.h"
#include "lists/user_sizes.h"
#include "sheets/page_binding.h"
#include "sheets/subdialogs.h"
#include "store/paths.h"
#include "store/user_sizes.h"
#include "ui_test_support.h"
#include "winplat/gdi_host.h"
#include "winplat/host.h"

namespace {

// How many digits follow the last point of a shown figure ("148.0 - 600.0 mm" has 1).
size_t DecimalsAfterLastPoint(const std::u16string& text) {
  size_t at = text.rfind(u'.') + 1, digits = 0;
  while (at + digits < text.size() && text[at + digits] >= u'0' && text[at + digits] <= u'9') ++digits;
  return digits;
}

constexpr WORD kPageUnit = 1013, kPageList = 1017, kPageInput = 1041;

class CustomSizeDialogTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    if (HasFatalFailure()) return;
    CfgSetExtensionModuleTable(&DlgGetModuleTable());
    context_ = Create();
    ASSERT_NE(context_, nullptr);
    ASSERT_NO_FATAL_FAILURE(WriteLanguageLibraryFor(context_));
    ShtBindPageControls(context_, nullptr);
  }
  void TearDown() override {
    WinplatSetIdleHook(nullptr, nullptr);
    if (context_ != nullptr) CfgDestroyContext(context_, kReleaseDestroy);
    context_ = nullptr;
    CfgSetExtensionModuleTable(nullptr);
    UiMachineTest::TearDown();
  }

  LONG Value(DWORD id) { return LONG(CfgGetOptionValue(context_, id)); }
  void Set(DWORD id, LONG value) { CfgSetSettingValue(context_, id, ULONG_PTR(DWORD(value))); }
  void SetLength(DWORD id, LONG value) { CfgSetOptionValue(context_, id, ULONG_PTR(DWORD(value))); }
  ControlRecord* Control(WORD pageId, WORD controlId) {
    return const_cast<ControlRecord*>(CfgFindControlById(context_, CfgFindPageById(context_, pageId), controlId));
  }
  // The unit dialog's OK with the unit changed from `from` to `to`.
  void ChangeUnit(LONG from, LONG to) {
    Set(kSetWDspUnit, from);
    Set(kSetDspUnit, to);
    EXPECT_EQ(DlgUnitPageProc(context_, CfgFindPageById(context_, kPageUnit), nullptr, WM_COMMAND, IDOK, 0), 0u);
    EXPECT_EQ(Value(kSetWDspUnit), to);
  }
  std::u16string DriverIni() { return StoGetDriverIniPath(context_); }
  std::u16string Language() { return CfgCopyLanguageCode(context_); }

  DriverContext* context_ = nullptr;
};

// Millimetres to inches: a size at the model's default converts directly (rounded up), any other
// through 0.1 mm (truncated); back to millimetres the stored size is derived from the inches,
// except a size still at its default, which keeps its exact dots.
TEST_F(CustomSizeDialogTest, TheUnitDialogKeepsTheSizeAsEnteredAcrossUnits) {
  Set(kSetPaperSize, 256);
  Set(kSetInputFreeSizeType, 1);
  struct Case {
    const char* what;
    bool firstEditUsable;  // edit 2682 (default length 14031) is the first enabled one
    LONG length;
    LONG inches;
  } cases[] = {
      {"at the default: direct, rounded up", true, 14031, 1170},
      {"not the default (2683's default 13200 rules): through 0.1 mm", false, 14031, 1169},
      {"another length", true, 12000, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Control(kPageInput, 2682)->state = c.firstEditUsable ? 0 : 1;
    Control(kPageInput, 2689)->state = c.firstEditUsable ? 0 : 1;
    SetLength(kSetPaperFreeSizeLength, c.length);
    SetLength(kSetPaperFreeSizeWidth, 9921);
    ChangeUnit(0, 1);
    EXPECT_EQ(Value(kSetPaperINCHLength), c.inches);
    // The same unit again changes nothing.
    Set(kSetPaperINCHLength, 1);
    ChangeUnit(1, 1);
    EXPECT_EQ(Value(kSetPaperINCHLength), 1);
    Set(kSetPaperINCHLength, c.inches);
    // Back to millimetres.
    ChangeUnit(1, 0);
    if (c.firstEditUsable && c.length == 14031) {
      EXPECT_EQ(Value(kSetPaperFreeSizeLength), 14031);
    } else {
      EXPECT_EQ(StoTenthMmToInch(CfgDotsToLength(kUnitTenthMm, Value(kSetPaperFreeSizeLength), 1200)), c.inches);
    }
  }
  // The print size (input type 2) is not converted.
  Set(kSetInputFreeSizeType, 2);
  Set(kSetPaperINCHLength, 7);
  ChangeUnit(0, 1);
  EXPECT_EQ(Value(kSetPaperINCHLength), 7);
}

// Command 202 puts the longer side into the length and stores a changed editor into its slot;
// equal sides stay. Commands 200 and 201 re-point the input dialog's controls.
TEST_F(CustomSizeDialogTest, CommandsExchangeSidesAndRebindTheInputDialog) {
  context_->workArea->userSizeIndex = 3;
  struct Case {
    LONG length, width, wantLength, wantWidth;
    bool stored;
  } cases[] = {{100, 200, 200, 100, true}, {300, 300, 300, 300, false}, {500, 200, 500, 200, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    CustomSizeSlot* slot = StoGetCustomSizeSlot(context_, 3);
    slot->length = slot->width = 1;
    SetLength(kSetFreeSizeLength, c.length);
    SetLength(kSetFreeSizeWidth, c.width);
    EXPECT_EQ(CfgSendModuleCommand(context_, 202), DWORD(kModuleCustomSizes));
    EXPECT_EQ(Value(kSetFreeSizeLength), c.wantLength);
    EXPECT_EQ(Value(kSetFreeSizeWidth), c.wantWidth);
    EXPECT_EQ(slot->length, c.stored ? c.wantLength : 1);
  }
  struct Binding {
    WORD command;
    WORD control;
    DWORD setting;
  } bindings[] = {{201, 2683, 345}, {201, 2693, 344}, {201, 2697, 346}, {201, 3074, 1165},
                  {200, 2683, 341}, {200, 2693, 340}, {200, 2697, 342}, {200, 3074, 1163}};
  for (const Binding& b : bindings) {
    SCOPED_TRACE(b.control);
    EXPECT_EQ(CfgSendModuleCommand(context_, b.command), DWORD(kModuleCustomSizes));
    ASSERT_NE(Control(kPageInput, b.control)->setting, nullptr);
    EXPECT_EQ(Control(kPageInput, b.control)->setting->id, b.setting);
  }
  EXPECT_EQ(DlgCustomSizeCommand(context_, 206, nullptr), 0u);
}

// On dialog 1041 with the paper size in inches, a change of tray, orientation or the default button
// derives the inch values from the stored size again (1/100 inch, rounded up); in millimetres, or
// while the dialog edits the print size, the change is applied alone. The dialog takes each such
// change itself, so that its range texts follow the new limits.
TEST_F(CustomSizeDialogTest, InchPaperFollowsTrayOrientationAndTheDefaultButton) {
  PageRecord* page = CfgFindPageById(context_, kPageInput);
  ASSERT_NE(page, nullptr);
  Control(kPageInput, 2682)->state = 0;
  Control(kPageInput, 2689)->state = 0;
  context_->currentPage = kPageInput;  // the dialog is open
  Set(kSetPaperSize, 256);
  struct Case {
    const char* what;
    WORD control;
    LONG unit, inputType, length, width;
    DWORD consumed;
    LONG inchLength, inchWidth;  // 594 and 595 afterwards
  } cases[] = {
      {"tray", 2697, 1, 1, 12000, 7200, 1, 1000, 600},
      {"orientation, A4 rounded up", 2701, 1, 1, 14031, 9921, 1, 1170, 827},
      {"default button", 2704, 1, 1, 12000, 7200, 1, 1000, 600},
      {"millimetres", 2697, 0, 1, 12000, 7200, 1, 1, 1},
      {"the print size", 2702, 1, 2, 12000, 7200, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Set(kSetDspUnit, c.unit);
    Set(kSetInputFreeSizeType, c.inputType);
    SetLength(kSetPaperFreeSizeLength, c.length);
    SetLength(kSetPaperFreeSizeWidth, c.width);
    Set(kSetPaperINCHLength, 1);
    Set(kSetPaperINCHWidth, 1);
    EXPECT_EQ(DlgFreeSizeInputPageProc(context_, page, Control(kPageInput, c.control), WM_COMMAND,
                                       MAKEWPARAM(c.control, BN_CLICKED), 0),
              c.consumed);
    EXPECT_EQ(Value(kSetPaperINCHLength), c.inchLength);
    EXPECT_EQ(Value(kSetPaperINCHWidth), c.inchWidth);
  }
}

// "FreeSizeCount" of the driver INI counts only when it is exactly 10; the count written goes to
// the printer's settings INI.
TEST_F(CustomSizeDialogTest, TheDefaultCountIsTenOrNothing) {
  for (const auto& [text, want] : {std::pair{u"9", 0u}, {u"10", 10u}, {u"11", 0u}, {u"x", 0u}}) {
    WritePrivateProfileStringW(Language().c_str(), u"FreeSizeCount", text, DriverIni().c_str());
    EXPECT_EQ(LstReadDefaultCustomSizeCount(context_), want);
  }
  LstWriteCustomSizeCount(context_, 7);
  EXPECT_EQ(GetPrivateProfileIntW(Language().c_str(), u"FreeSizeCount", 0, StoGetSettingsIniPath(context_)), 7u);
}

// The default sizes come from the driver INI, with 9921 x 14031, manual feed and orientation 1
// for a section without keys; their names are the UI strings.
TEST_F(CustomSizeDialogTest, DefaultSizesFillTheCacheFromTheDriverIni) {
  WCHAR section[64];
  ASSERT_TRUE(StoFormatFreeSizeSection(section, 64, 1, context_));
  WritePrivateProfileStringW(section, u"wdmFreeSizeWidth", u"5000", DriverIni().c_str());
  WritePrivateProfileStringW(section, u"wdmFreeSizeLength", u"8000", DriverIni().c_str());
  WritePrivateProfileStringW(section, u"wdmFreeSizeTray", u"1", DriverIni().c_str());
  WritePrivateProfileStringW(section, u"wdmFreeSizeOrient", u"2", DriverIni().c_str());
  EXPECT_EQ(LstLoadDefaultCustomSizeCache(context_), 1u);
  const CustomSizeSlot* empty = StoGetCustomSizeSlot(context_, 0);
  EXPECT_EQ(empty->width, 9921);
  EXPECT_EQ(empty->length, 14031);
  EXPECT_EQ(empty->tray, 4);
  EXPECT_EQ(empty->orientation, 1);
  EXPECT_STREQ(empty->firstName, "IDS_FREESIZE1");
  EXPECT_STREQ(empty->userName, "IDS_FREESIZE1");
  const CustomSizeSlot* given = StoGetCustomSizeSlot(context_, 1);
  EXPECT_EQ(given->width, 5000);
  EXPECT_EQ(given->length, 8000);
  EXPECT_EQ(given->tray, 1);
  EXPECT_EQ(given->orientation, 2);
  // One default size into the editor: name, width and length emptied first, then read.
  CfgSetSettingText(context_, CfgFindSettingItem(context_, kSetFreeSizeName), u"old");
  SetLength(kSetFreeSizeWidth, 1234);
  LstLoadDefaultCustomSizeList(context_, section);
  EXPECT_EQ(Value(kSetFreeSizeWidth), 5000);
  EXPECT_EQ(Value(kSetFreeSizeLength), 8000);
  EXPECT_EQ(std::u16string(StoGetSettingsSectionCached(context_)), u"Desk");
}

// A name longer than the 63-byte field is cut at a character and terminated.
TEST_F(CustomSizeDialogTest, NamesAreCutToTheirField) {
  char field[64];
  std::u16string longName(100, u'a');
  LstCopyAnsiCut(field, sizeof field, longName.c_str());
  EXPECT_EQ(std::string(field), std::string(63, 'a'));
  // Under code page 932 a double-byte character is cut whole: 31 of them fill 62 bytes.
  ASSERT_TRUE(WinplatSetMachineSetting("acp", "932"));
  const std::u16string wide(40, u'\u3042');
  LstCopyAnsiCut(field, sizeof field, wide.c_str());
  WinplatSetMachineSetting("acp", "1252");
  EXPECT_EQ(std::strlen(field), 62u);
  EXPECT_EQ(BYTE(field[60]), 0x82);
}

// Dialog 1017: the editor and the list work on the cache only; OK writes all ten sections and
// leaves the job's settings as they were, Cancel reads the sections again.
class FreeSizeListDialogTest : public CustomSizeDialogTest {
 protected:
  void SetUp() override {
    CustomSizeDialogTest::SetUp();
    if (HasFatalFailure()) return;
    StartStrictScriptedUser();
    // The user types millimetres (the initialised printer takes its unit from the locale).
    CfgSetSettingValue(context_, kSetDspUnit, 0);
    // As on first use: the driver's default sizes, stored.
    LstLoadDefaultCustomSizeCache(context_);
    LstSaveAllUserSizes(context_);
  }
  void TearDown() override {
    ExpectScriptedUserDone();
    CustomSizeDialogTest::TearDown();
  }
  UINT Stored(DWORD n, const char16_t* key) {
    WCHAR section[64];
    StoFormatFreeSizeSection(section, 64, n, context_);
    return GetPrivateProfileIntW(section, key, 0, StoGetSettingsIniPath(context_));
  }
  INT_PTR Open(const std::string& script) {
    IdleSteps steps;
    steps.script = script;
    INT_PTR result = 0;
    RunWithIdleSteps(steps, [&] { result = ShtOpenSubDialog(context_, kSubDialogKindModal, kPageList, nullptr); });
    return result;
  }
};

TEST_F(FreeSizeListDialogTest, OkWritesEverySizeAndCancelReadsThemAgain) {
  const ULONG_PTR paper = CfgGetSettingValue(context_, kSetPaperSize);
  // The user picks the third size, types a width and a length (millimetres), and confirms.
  EXPECT_EQ(Open("select 2364 #2\ntype 2224 \"150.0\"\ntype 2220 \"250.0\"\nclick 1\n"), IDOK);
  EXPECT_EQ(context_->workArea->userSizeIndex, 2);
  const CustomSizeSlot* slot = StoGetCustomSizeSlot(context_, 2);
  EXPECT_EQ(CfgDotsToLength(kUnitTenthMm, slot->width, 1200), 1500);
  EXPECT_EQ(CfgDotsToLength(kUnitTenthMm, slot->length, 1200), 2500);
  for (DWORD n = 0; n < 10; ++n) EXPECT_EQ(Stored(n, u"wdmFreeSizeWidth"), n == 2 ? 0u + slot->width : 9921u) << n;
  EXPECT_EQ(LONG(Stored(2, u"wdmFreeSizeLength")), slot->length);
  EXPECT_EQ(CfgGetSettingValue(context_, kSetPaperSize), paper);

  // Typed and cancelled: the cache is read again from the sections.
  EXPECT_EQ(Open("select 2364 #2\ntype 2224 \"180.0\"\nclick 2\n"), IDCANCEL);
  EXPECT_EQ(StoGetCustomSizeSlot(context_, 2)->width, LONG(Stored(2, u"wdmFreeSizeWidth")));
  EXPECT_EQ(CfgDotsToLength(kUnitTenthMm, StoGetCustomSizeSlot(context_, 2)->width, 1200), 1500);
}

// Saving all sizes goes through the editor settings and gives them back.
TEST_F(FreeSizeListDialogTest, SavingAllSizesLeavesTheSettingsAsTheyWere) {
  SetLength(kSetFreeSizeWidth, 4321);
  Set(kSetFreeSizeTray, 1);
  StoGetCustomSizeSlot(context_, 5)->width = 10000;
  ShtSaveAllCustomSizes(context_);
  EXPECT_EQ(Value(kSetFreeSizeWidth), 4321);
  EXPECT_EQ(CfgGetSettingValue(context_, kSetFreeSizeTray), 1u);
  EXPECT_EQ(Stored(5, u"wdmFreeSizeWidth"), 10000u);
}

// The default button resets all ten sizes, not only the one shown, and shows the first one.
TEST_F(FreeSizeListDialogTest, TheDefaultButtonResetsEverySize) {
  for (DWORD n = 0; n < 10; ++n) StoGetCustomSizeSlot(context_, n)->width = 7777;
  EXPECT_EQ(Open("select 2364 #4\nclick 2227\nclick 1\n"), IDOK);
  EXPECT_EQ(context_->workArea->userSizeIndex, 0);
  for (DWORD n = 0; n < 10; ++n) {
    EXPECT_EQ(StoGetCustomSizeSlot(context_, n)->width, 9921) << n;
    EXPECT_EQ(Stored(n, u"wdmFreeSizeWidth"), 9921u) << n;
  }
}

// Beside the editor every field shows something: the range texts their limits in the unit shown,
// the tray list the size's tray, the orientation box one ticked radio (the size's landscape; the
// roll radios beside it hold nothing of a size); the size edits of the display unit show, usable,
// and their twins of the other units, which lie on them, hide. So it is when the dialog opens, and
// after the user picks another unit with the dialog's Unit button.
TEST_F(FreeSizeListDialogTest, EveryFieldShowsAValueInTheUnitShown) {
  constexpr WORD kUnitButton = 20985, kMillimetres = 2182, kInches = 2183;
  const struct {
    const char* what;
    LONG opened;   // the display unit as the dialog opens: 0 mm, 1 inch
    WORD picked;   // the unit radio the user picks with the Unit button, 0 none
    LONG shown;    // the unit the dialog shows then
  } cases[] = {
      {"opened in millimetres", 0, 0, 0},
      {"opened in inches", 1, 0, 1},
      {"inches, then millimetres picked", 1, kMillimetres, 0},
      {"millimetres, then inches picked", 0, kInches, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Set(kSetDspUnit, c.opened);
    struct {
      std::u16string lengthRange, widthRange;
      LRESULT trays = 0, tray = -1;
      std::vector<int> checked;
      bool editShown = false, editUsable = false, twinShown = true;
    } seen;
    IdleSteps steps;
    if (c.picked != 0) {
      // The Unit button runs the unit dialog, where the next step picks the unit and presses OK.
      steps.steps.push_back([] { SendMessageW(GetDlgItem(GetActiveWindow(), kUnitButton), BM_CLICK, 0, 0); });
      steps.steps.push_back([&] {
        HWND unit = GetActiveWindow();
        SendMessageW(GetDlgItem(unit, c.picked), BM_CLICK, 0, 0);
        SendMessageW(GetDlgItem(unit, IDOK), BM_CLICK, 0, 0);
      });
    }
    steps.steps.push_back([&] {
      HWND dialog = GetActiveWindow();
      WCHAR text[128] = {};
      GetWindowTextW(GetDlgItem(dialog, 20997), text, 128);
      seen.lengthRange = text;
      GetWindowTextW(GetDlgItem(dialog, 20998), text, 128);
      seen.widthRange = text;
      seen.trays = SendDlgItemMessageW(dialog, 2217, CB_GETCOUNT, 0, 0);
      seen.tray = SendDlgItemMessageW(dialog, 2217, CB_GETCURSEL, 0, 0);
      for (int id : {2679, 2680, 3069, 3070, 3071, 3072})
        if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) seen.checked.push_back(id);
      const int shown = c.shown == 0 ? 2220 : 2392, twin = c.shown == 0 ? 2392 : 2220;
      seen.editShown = IsWindowVisible(GetDlgItem(dialog, shown)) != 0;
      seen.editUsable = IsWindowEnabled(GetDlgItem(dialog, shown)) != 0;
      seen.twinShown = IsWindowVisible(GetDlgItem(dialog, twin)) != 0 || IsWindowVisible(GetDlgItem(dialog, 2400)) != 0;
    });
    steps.script = "click 2\n";
    RunWithIdleSteps(steps, [&] { ShtOpenSubDialog(context_, kSubDialogKindModal, kPageList, nullptr); });
    // A range reads its label and then figures in the unit shown: "Length range:  148.0 - 600.0 mm",
    // millimetres with one decimal, inches with two ("5.83 - 23.62 in").
    const size_t decimals = c.shown == 0 ? 1 : 2;
    for (const std::u16string& range : {seen.lengthRange, seen.widthRange}) {
      const std::string shown(range.begin(), range.end());
      ASSERT_NE(range.rfind(u'.'), std::u16string::npos) << shown;
      EXPECT_EQ(DecimalsAfterLastPoint(range), decimals) << shown;
    }
    EXPECT_GT(seen.trays, 0);
    EXPECT_GE(seen.tray, 0);
    EXPECT_EQ(seen.checked, std::vector<int>{2680});
    EXPECT_TRUE(seen.editShown);
    EXPECT_TRUE(seen.editUsable);
    EXPECT_FALSE(seen.twinShown);
  }
}

// Dialog 1041 asked for the paper's size ("Input" on the sheet), on a size never set: one length
// and one width edit show, holding a bare figure (no unit word after it); the range texts give the
// limits of the size's tray and orientation in brackets, in the unit shown; the source list offers
// the trays and shows the size's tray, and one orientation is ticked.
TEST_F(FreeSizeListDialogTest, TheInputDialogShowsOneSetOfEditsTheRangesAndTheSource) {
  Set(kSetPaperSize, 256);
  Set(kSetInputFreeSizeType, 1);
  ASSERT_EQ(DlgCustomSizeCommand(context_, 200, nullptr), 1u);
  for (LONG unit : {0, 1}) {
    SCOPED_TRACE(unit == 0 ? "millimetres" : "inches");
    Set(kSetDspUnit, unit);
    Set(kSetPaperFreeSizeTray, 0);
    Set(kSetPaperFreeSizeOrient, 0);
    struct {
      std::vector<std::u16string> lengths, widths;  // the texts of the edits shown
      std::u16string lengthRange, widthRange;
      LRESULT trays = 0, tray = -1, trayCode = 0;
      std::vector<int> checked;
    } seen;
    IdleSteps steps;
    steps.steps = {[&] {
      HWND dialog = GetActiveWindow();
      WCHAR text[128] = {};
      const auto shown = [&](std::initializer_list<int> ids, std::vector<std::u16string>* texts) {
        for (int id : ids) {
          HWND edit = GetDlgItem(dialog, id);
          if (edit == nullptr || !IsWindowVisible(edit)) continue;
          GetWindowTextW(edit, text, 128);
          texts->push_back(text);
        }
      };
      shown({2682, 2683, 2684}, &seen.lengths);
      shown({2689, 2690, 2691}, &seen.widths);
      GetWindowTextW(GetDlgItem(dialog, 21377), text, 128);
      seen.lengthRange = text;
      GetWindowTextW(GetDlgItem(dialog, 21378), text, 128);
      seen.widthRange = text;
      seen.trays = SendDlgItemMessageW(dialog, 2697, CB_GETCOUNT, 0, 0);
      seen.tray = SendDlgItemMessageW(dialog, 2697, CB_GETCURSEL, 0, 0);
      seen.trayCode = SendDlgItemMessageW(dialog, 2697, CB_GETITEMDATA, WPARAM(seen.tray), 0);
      for (int id : {2701, 2702, 3073, 3074, 3075, 3076})
        if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) seen.checked.push_back(id);
    }};
    steps.script = "click 2\n";
    RunWithIdleSteps(steps, [&] { ShtOpenSubDialog(context_, kSubDialogKindModal, kPageInput, nullptr); });
    ASSERT_EQ(seen.lengths.size(), 1u);
    ASSERT_EQ(seen.widths.size(), 1u);
    for (const std::u16string& figure : {seen.lengths[0], seen.widths[0]}) {
      EXPECT_FALSE(figure.empty());
      EXPECT_EQ(figure.find_first_not_of(u"0123456789.,"), std::u16string::npos) << std::string(figure.begin(), figure.end());
    }
    // "Length range:  (148.0 - 600.0 mm)": millimetres with one decimal, inches with two.
    const size_t decimals = unit == 0 ? 1 : 2;
    for (const std::u16string& range : {seen.lengthRange, seen.widthRange}) {
      const std::string shown(range.begin(), range.end());
      ASSERT_NE(range.find(u'('), std::u16string::npos) << shown;
      ASSERT_NE(range.rfind(u'.'), std::u16string::npos) << shown;
      EXPECT_EQ(range.back(), u')') << shown;
      EXPECT_EQ(DecimalsAfterLastPoint(range), decimals) << shown;
    }
    EXPECT_EQ(seen.trays, 5);
    EXPECT_GE(seen.tray, 0);
    EXPECT_EQ(seen.trayCode, 4);  // manual feed, as a user size starts (Cancel puts the setting back)
    EXPECT_EQ(seen.checked, std::vector<int>{2702});
  }
}

// The dialog as a person sees it.
TEST_F(FreeSizeListDialogTest, Image) {
  ASSERT_TRUE(WinplatInstallFont(u"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  const std::string image = ImagePath("free-size-list.png");
  EXPECT_EQ(Open("select 2364 #1\nsnapshot \"" + image + "\"\nclick 2\n"), IDCANCEL);
  LONG width = 0, height = 0;
  EXPECT_TRUE(WinplatReadImage(image.c_str(), &width, &height, nullptr, 0));
  EXPECT_GT(width, 0);
}

}  // namespace
