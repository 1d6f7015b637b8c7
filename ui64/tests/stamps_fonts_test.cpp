// The stamp module and the font dialogs: the stamp list of the edit page driven through its page
// procedure and the scripted user, deleting and re-saving stamps (also when an allocation fails
// half-way), the default-stamp loaders, the button states, the font combos over a fixture font list,
// the margin dialog's collapse and the TrueType substitution lists.
#include <commctrl.h>
#include <prsht.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/context_services.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/languages.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "dialogs/font_substitution.h"
#include "dialogs/fonts.h"
#include "dialogs/module_table.h"
#include "dialogs/stamps.h"
#include "lists/stamp_list.h"
#include "printer/work_paths.h"
#include "sheets/control_access.h"
#include "sheets/page_binding.h"
#include "sheets/page_proc.h"
#include "sheets/page_refresh.h"
#include "sheets/printer_fonts.h"
#include "sheets/subdialogs.h"
#include "store/display_texts.h"
#include "store/paths.h"
#include "store/user_lists.h"
#include "ui_test_support.h"
#include "winplat/gdi_host.h"
#include "winplat/host.h"
#include "winplat/script_host.h"
#include "winplat/user_host.h"

namespace {

// The machine's fonts: TrueType faces, one face that is not TrueType, one with an "@" form, and a
// face of exactly 31 characters.
const BYTE kWestern[] = {ANSI_CHARSET};
const WinplatFontFace kFonts[] = {
    {u"Arial", kWestern, 1, TRUE, FALSE},
    {u"Courier Plain", kWestern, 1, TRUE, FALSE},
    {u"Dots Raster", kWestern, 1, FALSE, FALSE},
    {u"Mincho Upright", kWestern, 1, TRUE, TRUE},
    {u"Thirty One Characters Face Name", kWestern, 1, TRUE, FALSE},
};

std::u16string Text(HWND list, LRESULT i, bool combo) {
  WCHAR buffer[128] = {};
  SendMessageW(list, combo ? CB_GETLBTEXT : LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(buffer));
  return buffer;
}
std::vector<std::u16string> Entries(HWND window, bool combo) {
  std::vector<std::u16string> out;
  const LRESULT count = SendMessageW(window, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) out.push_back(Text(window, i, combo));
  return out;
}
size_t CountContaining(const std::vector<std::string>& lines, const char* text) {
  return size_t(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

class StampModuleTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    if (HasFatalFailure()) return;
    // The interface's own module table, as the library installs it when it is loaded.
    DlgInstallModuleTable();
    ASSERT_TRUE(WinplatSetFontList(kFonts, DWORD(std::size(kFonts))));
    context_ = Create();
    ASSERT_NE(context_, nullptr);
    ASSERT_NO_FATAL_FAILURE(WriteLanguageLibraryFor(context_));
    ShtBindPageControls(context_, nullptr);
    StartStrictScriptedUser();
    WinplatUiLogClear();
    InitCommonControls();
  }
  void TearDown() override {
    WinplatSetIdleHook(nullptr, nullptr);
    WinplatFailGlobalAllocAt(0);
    ExpectScriptedUserDone();
    if (page_ != nullptr) DestroyWindow(page_);
    if (context_ != nullptr) CfgDestroyContext(context_, kReleaseDestroy);
    DlgRemoveModuleTable();
    UiMachineTest::TearDown();
  }

  void SetName(const std::u16string& name) {
    CfgSetSettingText(context_, CfgFindSettingItem(context_, kSetWmCharName), name.c_str());
  }
  std::u16string SettingText(DWORD id) {
    WCHAR buffer[64] = {};
    CfgGetSettingText(context_, CfgFindSettingItem(context_, id), buffer, 64);
    return buffer;
  }
  // Text stamps "S0" .. "S<count-1>".
  // Adds a sixth text stamp to five through page 1003's "new text stamp" dialog, answered by
  // `script`, and loads it.
  void AddTextStamp(const char* script) {
    WriteStamps(5);
    ASSERT_NE(OpenPage(1003), nullptr);
    Script(script);
    Click(2091);
    ASSERT_EQ(StoGetStampCount(context_), 6u);
    StoLoadStamp(context_, 5);
  }
  void WriteStamps(DWORD count) {
    StoSetStampCount(context_, 0);
    CfgSetOptionValue(context_, kSetWmKind, 1);
    for (DWORD i = 0; i < count; ++i) {
      SetName(u"S" + std::u16string(1, char16_t(u'0' + i % 10)) + (i >= 10 ? std::u16string(1, char16_t(u'a' + i / 10)) : u""));
      ASSERT_NE(StoSaveStamp(context_, i), 0u);
    }
  }
  std::vector<std::u16string> StampNames() {
    std::vector<std::u16string> names;
    const DWORD count = StoGetStampCount(context_);
    for (DWORD i = 0; i < count; ++i) {
      StoLoadStamp(context_, i);
      names.push_back(SettingText(kSetWmCharName));
    }
    return names;
  }
  // Page `pageId` created modeless with the page procedure, as a sheet creates it.
  HWND OpenPage(WORD pageId, HWND parent = nullptr) {
    context_->currentPage = pageId;
    page_ = CreateDialogParamW(StoLoadResourceDll(context_), MAKEINTRESOURCEW(pageId), parent, ShtPageDialogProc,
                               reinterpret_cast<LPARAM>(context_));
    if (page_ == nullptr) return nullptr;
    // As the sheet shows it: visible and refreshed when it becomes the active page.
    ShowWindow(page_, SW_SHOW);
    ShtRefreshPage(context_, CfgFindPageById(context_, pageId), 1);
    PumpMessages();
    return page_;
  }
  void Click(WORD id) {
    HWND button = GetDlgItem(page_, id);
    ASSERT_NE(button, nullptr) << id;
    SendMessageW(page_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  }
  void Script(const char* text) {
    char error[256] = {};
    ASSERT_TRUE(WinplatScriptLoad(text, error, sizeof error)) << error;
  }

  // Replaces the device fonts with `names`.
  void SetDeviceFonts(const std::vector<std::u16string>& names) {
    CfgFreeIfSet(reinterpret_cast<void*>(CfgGetSettingValue(context_, kSetDeviceFont)));
    auto* array = static_cast<DeviceFontRecord*>(CfgAllocZeroed(names.size() * sizeof(DeviceFontRecord)));
    for (size_t i = 0; i < names.size(); ++i) {
      array[i].number = LONG(i + 1);
      std::memcpy(array[i].name, names[i].c_str(), (names[i].size() + 1) * sizeof(WCHAR));
    }
    CfgSetSettingValue(context_, kSetDeviceFont, reinterpret_cast<ULONG_PTR>(array));
    CfgSetSettingValue(context_, kSetDeviceFontNum, names.size());
    CfgFreeIfSet(reinterpret_cast<void*>(CfgGetSettingValue(context_, kSetOptionFont)));
    CfgSetSettingValue(context_, kSetOptionFont, 0);
    CfgSetSettingValue(context_, kSetOptionFontNum, 0);
  }
  // The substitution table the settings hold, as {face, printer font} pairs.
  std::vector<std::pair<std::u16string, std::u16string>> Table() {
    std::vector<std::pair<std::u16string, std::u16string>> pairs;
    const auto* table = reinterpret_cast<const FontTableRecord*>(CfgGetSettingValue(context_, kSetFontTable));
    const ULONG_PTR count = CfgGetSettingValue(context_, kSetFontTableNum);
    for (ULONG_PTR i = 0; table != nullptr && i < count; ++i)
      pairs.emplace_back(table[i].trueTypeName, table[i].deviceName);
    return pairs;
  }
  // The user picks line `line` of list `id` of the page.
  void Pick(WORD id, LRESULT line) {
    HWND list = GetDlgItem(page_, id);
    SendMessageW(list, LB_SETCURSEL, WPARAM(line), 0);
    SendMessageW(page_, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  }

  DriverContext* context_ = nullptr;
  HWND page_ = nullptr;
};

// With stamps 0-5, deleting the last one leaves five and switches stamp printing off; a fixed
// stamp is refused with 10041; the confirmation is 10029 (10063 when the overlay button is marked
// unavailable), and a cancelled confirmation changes nothing.
TEST_F(StampModuleTest, TheEditPageDeletesOnlyStampsAfterTheFixedOnes) {
  WriteStamps(6);
  CfgSetOptionValue(context_, kSetFuncSelectWaterMark, 1);
  CfgSetOptionValue(context_, kSetWmID, 5);
  ASSERT_NE(OpenPage(1003), nullptr);
  HWND combo = GetDlgItem(page_, 2089);
  ASSERT_EQ(Entries(combo, true), (std::vector<std::u16string>{u"S0", u"S1", u"S2", u"S3", u"S4", u"S5"}));
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 5);

  SendMessageW(combo, CB_SETCURSEL, 3, 0);
  Script("answer IDOK\n");
  Click(2406);
  EXPECT_EQ(CountContaining(UiLogLines(), "[string 10041]"), 1u);
  EXPECT_EQ(StoGetStampCount(context_), 6u);

  SendMessageW(combo, CB_SETCURSEL, 5, 0);
  Script("answer IDCANCEL\n");
  Click(2406);
  EXPECT_EQ(StoGetStampCount(context_), 6u);
  EXPECT_EQ(CountContaining(UiLogLines(), "[string 10029]"), 1u);

  CfgFindPageById(context_, 1003);
  auto* overlay = const_cast<ControlRecord*>(CfgFindControlById(context_, CfgFindPageById(context_, 1003), 2407));
  ASSERT_NE(overlay, nullptr);
  overlay->state = WORD((overlay->state & ~3u) | 1u);
  Script("answer IDOK\n");
  Click(2406);
  EXPECT_EQ(CountContaining(UiLogLines(), "[string 10063]"), 1u);
  EXPECT_EQ(StoGetStampCount(context_), 5u);
  EXPECT_EQ(Entries(combo, true).size(), 5u);
  EXPECT_EQ(CfgGetOptionValue(context_, kSetFuncSelectWaterMark), 0u);
}

// A new text stamp: OK in dialog 1022 adds its name to the combo and stores it as the next stamp;
// Cancel changes nothing. The dialog opens with its defaults and the default stamp font.
TEST_F(StampModuleTest, ANewTextStampIsAddedOnlyWhenItsDialogEndsWithOk) {
  WriteStamps(5);
  ASSERT_NE(OpenPage(1003), nullptr);
  HWND combo = GetDlgItem(page_, 2089);
  ASSERT_EQ(Entries(combo, true).size(), 5u);
  Script("click 2\n");
  Click(2091);
  EXPECT_EQ(Entries(combo, true).size(), 5u);
  EXPECT_EQ(StoGetStampCount(context_), 5u);

  Script("type 2310 \"Draft\"\nclick 1\n");
  Click(2091);
  const auto names = Entries(combo, true);
  ASSERT_EQ(names.size(), 6u);
  EXPECT_EQ(names.back(), u"Draft");
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 5);
  EXPECT_EQ(StoGetStampCount(context_), 6u);
  EXPECT_EQ(StampNames().back(), u"Draft");
}

// A new text stamp takes the face the dialog itself draws in, a face the machine has, not the
// name the dialog's template asks for.
TEST_F(StampModuleTest, ANewTextStampTakesTheFaceTheDialogDrawsIn) {
  ASSERT_TRUE(WinplatInstallFont(u"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  ASSERT_NO_FATAL_FAILURE(AddTextStamp("type 2310 \"Face\"\ntype 2312 \"Face\"\nclick 1\n"));
  EXPECT_EQ(SettingText(945), u"DejaVu Sans");
}

// The colour list of the text stamp dialog offers its colours (black, then red ...), and the one
// chosen is the stamp's.
TEST_F(StampModuleTest, TheTextStampColourChosenInTheDialogIsTheStamps) {
  ASSERT_NO_FATAL_FAILURE(AddTextStamp("type 2310 \"Red\"\ntype 2312 \"Red\"\nselect 21172 #1\nclick 1\n"));
  EXPECT_EQ(CfgGetSettingValue(context_, 947), 1u);  // the colour code of red
}

// Editing a stamp whose kind has no dialog opens nothing and changes nothing.
TEST_F(StampModuleTest, EditingAStampOfUnknownKindOpensNoDialog) {
  WriteStamps(6);
  ASSERT_NE(OpenPage(1003), nullptr);
  CfgSetOptionValue(context_, kSetWmKind, 7);
  const auto before = StampNames();
  CfgSetOptionValue(context_, kSetWmKind, 7);
  Click(2090);
  EXPECT_EQ(StampNames(), before);
  EXPECT_EQ(Entries(GetDlgItem(page_, 2089), true).size(), 6u);
}

// Event 3: the delete button is grey on a fixed stamp and back on a later one; the add buttons are
// grey at 32 stamps while the edit button is not the module's.
TEST_F(StampModuleTest, ButtonStatesFollowTheSelectionAndTheListSize) {
  WriteStamps(kMaxStamps);
  ASSERT_NE(OpenPage(1003), nullptr);
  PageRecord* page = CfgFindPageById(context_, 1003);
  HWND combo = GetDlgItem(page_, 2089);
  ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), LRESULT(kMaxStamps));
  auto grey = [&](WORD id, LRESULT selection) {
    SendMessageW(combo, CB_SETCURSEL, WPARAM(selection), 0);
    auto* control = const_cast<ControlRecord*>(CfgFindControlById(context_, page, id));
    ULONG_PTR args[3] = {reinterpret_cast<ULONG_PTR>(control), reinterpret_cast<ULONG_PTR>(page), 0};
    const DWORD answered = DlgStampEvent(context_, 3, args, nullptr);
    return std::make_pair(answered, (control->state >> 2) & 3);
  };
  EXPECT_EQ(grey(2406, 4), std::make_pair(1u, 1));
  EXPECT_EQ(grey(2406, 5), std::make_pair(1u, 0));
  for (WORD id : {2091, 2092, 2407}) EXPECT_EQ(grey(id, 6), std::make_pair(1u, 1)) << id;
  EXPECT_EQ(grey(2090, 6).first, 0u);
}

// A delete whose allocations fail at any point either completes or leaves the count and every
// stamp in place: the list is never shortened before the last move.
TEST_F(StampModuleTest, ADeleteThatFailsHalfWayLosesNoStamp) {
  const std::vector<std::u16string> all{u"S0", u"S1", u"S2", u"S3", u"S4", u"S5", u"S6", u"S7"};
  bool sawFailure = false;
  for (ULONGLONG n = 1; n < 400; ++n) {
    WriteStamps(8);
    WinplatFailGlobalAllocAt(n);
    const DWORD done = LstDeleteStamp(context_, 5);
    const bool fell = !WinplatGlobalAllocFailurePending();
    WinplatFailGlobalAllocAt(0);
    const auto names = StampNames();
    if (done) {
      EXPECT_EQ(names, (std::vector<std::u16string>{u"S0", u"S1", u"S2", u"S3", u"S4", u"S6", u"S7"})) << n;
    } else {
      sawFailure = true;
      EXPECT_EQ(StoGetStampCount(context_), 8u) << n;
      // Every stamp but the one being deleted is still there.
      for (const std::u16string& name : all) {
        if (name == u"S5") continue;
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << n;
      }
    }
    if (!fell) break;
  }
  EXPECT_TRUE(sawFailure);
}

// Re-saving rewrites every stamp section and leaves the job's stamp settings as they were.
TEST_F(StampModuleTest, ResavingAllStampsKeepsTheJobsSettings) {
  WriteStamps(3);
  const std::u16string ini = StoGetSettingsIniPath(context_);
  const std::u16string section = u"Stamp1" + std::u16string(CfgGetLanguageCode(context_));
  WritePrivateProfileStringW(section.c_str(), nullptr, nullptr, ini.c_str());
  SetName(u"job");
  CfgSetOptionValue(context_, kSetWmID, 2);
  EXPECT_EQ(LstResaveAllStamps(context_), 1u);
  EXPECT_EQ(SettingText(kSetWmCharName), u"job");
  EXPECT_EQ(CfgGetOptionValue(context_, kSetWmID), 2u);
  // The stamp that could not be read is not made up from the one before it.
  WCHAR keys[64] = {};
  EXPECT_EQ(GetPrivateProfileStringW(section.c_str(), nullptr, u"", keys, 64, ini.c_str()), 0u);
}

// The list holds 32 stamps whatever the file's count says: the upgrade's re-save stops there.
TEST_F(StampModuleTest, ResavingStopsAtTheListsRoomWhateverTheCount) {
  WriteStamps(33);
  const std::u16string ini = StoGetSettingsIniPath(context_);
  const std::u16string language = CfgGetLanguageCode(context_);
  // Stamps 31 and 32 each name another stamp: a re-save writes the section's own number again.
  for (const char16_t* n : {u"31", u"32"}) {
    const std::u16string section = u"Stamp" + std::u16string(n) + language;
    ASSERT_TRUE(WritePrivateProfileStringW(section.c_str(), u"xdmWmID", u"7", ini.c_str()));
  }
  ASSERT_TRUE(WritePrivateProfileStringW(language.c_str(), u"StampCount", u"2147483647", ini.c_str()));
  // Walked as read, the count would run the re-save through two billion sections: the run ends
  // with a message rather than waiting for the suite's time limit.
  std::atomic<bool> done{false};
  std::thread watchdog([&] {
    for (int i = 0; i < 1200 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (done) return;
    std::fprintf(stderr, "LstResaveAllStamps is still walking the stamp list after a minute\n");
    std::_Exit(1);
  });
  const DWORD answer = LstResaveAllStamps(context_);
  done = true;
  watchdog.join();
  EXPECT_EQ(answer, 1u);
  auto number = [&](const char16_t* n) {
    return GetPrivateProfileIntW((u"Stamp" + std::u16string(n) + language).c_str(), u"xdmWmID", -1, ini.c_str());
  };
  EXPECT_EQ(number(u"31"), 31u) << "stamp 31 is re-saved";
  EXPECT_EQ(number(u"32"), 7u) << "stamp 32 lies past the list";
}

// The default stamps come from the driver INI's language section and stamp sections; a settings
// file's stamp sections load the same way, and the printer's section name comes back.
TEST_F(StampModuleTest, DefaultAndFileStampLoadersReadTheirSections) {
  const std::u16string language = CfgCopyLanguageCode(context_);
  const std::u16string driverIni = PrnGetDriverIniPathFromInfo(context_, nullptr);
  ASSERT_FALSE(driverIni.empty());
  WritePrivateProfileStringW(language.c_str(), u"StampCount", u"2", driverIni.c_str());
  // A stamp as a settings file holds it: written here through the store's own save.
  SetName(u"Confidential");
  ASSERT_NE(StoSaveStamp(context_, 1), 0u);
  const std::u16string settingsIni = StoGetSettingsIniPath(context_);
  const std::u16string section = u"Stamp1" + std::u16string(CfgGetLanguageCode(context_));
  std::vector<WCHAR> text(32768);
  const DWORD length = GetPrivateProfileSectionW(section.c_str(), text.data(), DWORD(text.size()), settingsIni.c_str());
  ASSERT_GT(length, 0u);
  WritePrivateProfileSectionW(section.c_str(), text.data(), driverIni.c_str());
  const std::u16string printerSection = StoGetSettingsSectionCached(context_);

  EXPECT_EQ(LstReadDefaultStampCount(context_), 2u);
  SetName(u"other");
  EXPECT_NE(LstLoadDefaultStamp(context_, 1), 0u);
  EXPECT_EQ(SettingText(kSetWmCharName), u"Confidential");
  SetName(u"other");
  EXPECT_NE(LstLoadStampEntryFromFile(settingsIni.c_str(), 0, 1, context_), 0u);
  EXPECT_EQ(SettingText(kSetWmCharName), u"Confidential");
  EXPECT_EQ(LstReadStampCount(settingsIni.c_str(), language.c_str(), context_), 2u);
  EXPECT_EQ(LstReadStampCount(settingsIni.c_str(), u"Nothing", context_), 0u);
  EXPECT_EQ(std::u16string(StoGetSettingsSectionCached(context_)), printerSection);
}

// The font combo of the text-stamp dialog lists the TrueType faces only once each, without the
// raster face and the "@" face; a header/footer font no longer installed becomes the default
// stamp font and the setting is rewritten.
TEST_F(StampModuleTest, FontCombosListTheScreensTrueTypeFaces) {
  CfgSetSettingText(context_, CfgFindSettingItem(context_, kSetHFFontName), u"Gone Face");
  ASSERT_NE(OpenPage(1024), nullptr);
  // The fixture's faces come first; the machine's registered faces follow them.
  auto faces = Entries(GetDlgItem(page_, 2647), true);
  ASSERT_GE(faces.size(), 4u);
  EXPECT_EQ(std::vector<std::u16string>(faces.begin(), faces.begin() + 4),
            (std::vector<std::u16string>{u"Arial", u"Courier Plain", u"Mincho Upright",
                                         u"Thirty One Characters Face Name"}));
  for (const std::u16string& face : faces) EXPECT_TRUE(face != u"Dots Raster" && face[0] != u'@') << face.size();
  EXPECT_EQ(SettingText(kSetHFFontName), u"Arial");
  EXPECT_EQ(SendMessageW(GetDlgItem(page_, 2647), CB_GETCURSEL, 0, 0), 0);
  EXPECT_TRUE(WinplatSaveWindowImage(page_, ImagePath("stamps-margin-dialog-1024.png").c_str()));
}

// The layout of dialog 1024 as its template gives it, from a dialog that nothing rearranges.
INT_PTR CALLBACK LayoutOnlyProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Dialog 1024 without the edge, crop and creep controls: they shrink to one pixel at the anchor,
// and OK, Cancel, Help and the default button, which the generated template sets side by side in
// one row below the anchor, move up to the anchor's top; the dialog loses the height between the
// anchor's bottom and the OK button's old top, and the buttons still cover no other control.
TEST_F(StampModuleTest, TheMarginDialogCollapsesTheControlsThisBuildLacks) {
  HWND plain = CreateDialogParamW(StoLoadResourceDll(context_), MAKEINTRESOURCEW(1024), nullptr, LayoutOnlyProc, 0);
  ASSERT_NE(plain, nullptr);
  RECT plainFrame{}, plainAnchor{}, plainOk{};
  GetWindowRect(plain, &plainFrame);
  GetWindowRect(GetDlgItem(plain, 3199), &plainAnchor);
  GetWindowRect(GetDlgItem(plain, IDOK), &plainOk);
  DestroyWindow(plain);
  ASSERT_GE(plainOk.top, plainAnchor.bottom);

  ASSERT_NE(OpenPage(1024), nullptr);
  RECT frame{};
  GetWindowRect(page_, &frame);
  EXPECT_EQ(frame.right - frame.left, plainFrame.right - plainFrame.left);
  EXPECT_EQ(frame.bottom - frame.top, plainFrame.bottom - plainFrame.top - (plainOk.top - plainAnchor.bottom));
  auto rectOf = [&](WORD id) {
    RECT rect{};
    GetWindowRect(GetDlgItem(page_, id), &rect);
    MapWindowPoints(nullptr, page_, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  };
  const RECT anchor = rectOf(3199);
  for (WORD id : {3181, 3187, 3195, 3198, 3209}) {
    const RECT rect = rectOf(id);
    EXPECT_EQ(rect.left, anchor.left) << id;
    EXPECT_EQ(rect.top, anchor.top) << id;
    EXPECT_EQ(rect.right - rect.left, 1) << id;
    EXPECT_EQ(rect.bottom - rect.top, 1) << id;
  }
  for (WORD id : {1, 2, 9, 2357}) EXPECT_EQ(rectOf(id).top, anchor.top) << id;
  EXPECT_EQ(rectOf(2505).top, rectOf(2664).top);
  // The moved buttons lie side by side and below every control that is not collapsed.
  const WORD buttons[] = {2357, 1, 2, 9};
  for (size_t i = 1; i < std::size(buttons); ++i)
    EXPECT_LE(rectOf(buttons[i - 1]).right, rectOf(buttons[i]).left) << buttons[i];
  for (HWND child = GetWindow(page_, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    const WORD id = WORD(GetDlgCtrlID(child));
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, page_, reinterpret_cast<POINT*>(&rect), 2);
    if (id == 3199 || rect.right - rect.left <= 1 || std::find(std::begin(buttons), std::end(buttons), id) != std::end(buttons))
      continue;
    EXPECT_LE(rect.bottom, anchor.top) << id;
  }
  RECT client{};
  GetClientRect(page_, &client);
  EXPECT_LE(rectOf(IDOK).bottom, client.bottom);
}

// With the OK button below the anchor, as a dialog drawn by hand has it, the collapse takes the
// height between the anchor's bottom and the OK button's old top off the dialog, keeps its width,
// and puts it at its owner's left edge, the OK button's height below the owner's top (without an
// owner, its own place stands in for the owner's).
TEST_F(StampModuleTest, TheMarginDialogLosesTheHeightBetweenTheAnchorAndTheOkButton) {
  PageRecord* page = CfgFindPageById(context_, 1024);
  ASSERT_NE(page, nullptr);
  page_ = CreateDialogParamW(StoLoadResourceDll(context_), MAKEINTRESOURCEW(1024), nullptr, LayoutOnlyProc, 0);
  ASSERT_NE(page_, nullptr);
  auto rectOf = [&](WORD id) {
    RECT rect{};
    GetWindowRect(GetDlgItem(page_, id), &rect);
    MapWindowPoints(nullptr, page_, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  };
  constexpr LONG kGap = 40;
  const RECT anchor = rectOf(3199);
  const RECT okBefore = rectOf(IDOK);
  MoveWindow(GetDlgItem(page_, IDOK), okBefore.left, anchor.bottom + kGap, okBefore.right - okBefore.left,
             okBefore.bottom - okBefore.top, FALSE);
  RECT before{};
  GetWindowRect(page_, &before);
  const ULONG_PTR saved = page->runtime[kPageRuntimeWindow];
  page->runtime[kPageRuntimeWindow] = reinterpret_cast<ULONG_PTR>(page_);
  EXPECT_EQ(DlgHeaderFooterFontHook(context_, page, nullptr, WM_INITDIALOG, 0, 0), 0u);
  page->runtime[kPageRuntimeWindow] = saved;
  RECT after{};
  GetWindowRect(page_, &after);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top - kGap);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top + (okBefore.bottom - okBefore.top));
  EXPECT_EQ(rectOf(IDOK).top, anchor.top);
  EXPECT_EQ(rectOf(3181).bottom - rectOf(3181).top, 1);
}

// A header/footer font that is no longer installed becomes the default stamp font, or the first
// screen font when that one is missing too; the setting is rewritten either way.
TEST_F(StampModuleTest, AMissingFontFallsBackToTheDefaultThenToTheFirstFace) {
  struct Case {
    const char* what;
    std::vector<WinplatFontFace> fonts;
    const char16_t* chosen;
  } cases[] = {
      {"default stamp font installed", {kFonts[1], kFonts[0]}, u"Arial"},
      {"default stamp font missing", {kFonts[1], kFonts[3]}, u"Courier Plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WinplatSetFontList(c.fonts.data(), ULONG(c.fonts.size())));
    CfgSetSettingText(context_, CfgFindSettingItem(context_, kSetHFFontName), u"Gone Face");
    ASSERT_NE(OpenPage(1024), nullptr);
    EXPECT_EQ(SettingText(kSetHFFontName), c.chosen);
    HWND combo = GetDlgItem(page_, 2647);
    EXPECT_EQ(Text(combo, SendMessageW(combo, CB_GETCURSEL, 0, 0), true), c.chosen);
    DestroyWindow(page_);
    page_ = nullptr;
  }
}

// The default button of the margin dialog takes the default stamp font, unless the defaults are
// locked: then the current header/footer font stays.
TEST_F(StampModuleTest, TheFontDefaultButtonFollowsTheLock) {
  struct Case {
    ULONG_PTR locked;
    const char16_t* after;
  } cases[] = {{0, u"Arial"}, {1, u"Courier Plain"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locked);
    CfgSetSettingText(context_, CfgFindSettingItem(context_, kSetHFFontName), u"Courier Plain");
    ASSERT_NE(OpenPage(1024), nullptr);
    CfgSetSettingValue(context_, 10418, c.locked);
    Click(2357);
    EXPECT_EQ(SettingText(kSetHFFontName), c.after);
    HWND combo = GetDlgItem(page_, 2647);
    EXPECT_EQ(Text(combo, SendMessageW(combo, CB_GETCURSEL, 0, 0), true), c.after);
    CfgSetSettingValue(context_, 10418, 0);
    DestroyWindow(page_);
    page_ = nullptr;
  }
}

// Where a person meets the stamps: page 1003 with its check box, combo and buttons, and the text
// stamp dialog 1022 with its font combo, as the scripted user's snapshot shows it.
TEST_F(StampModuleTest, TheEditPageAndTheTextStampDialogAsTheUserSeesThem) {
  ASSERT_TRUE(WinplatInstallFont(u"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  WriteStamps(6);
  CfgSetOptionValue(context_, kSetFuncSelectWaterMark, 1);
  CfgSetOptionValue(context_, kSetWmID, 5);
  ASSERT_NE(OpenPage(1003), nullptr);
  EXPECT_TRUE(WinplatSaveWindowImage(page_, ImagePath("stamps-edit-page-1003.png").c_str()));
  const std::string dialog = ImagePath("stamps-text-stamp-dialog-1022.png");
  Script(("type 2310 \"Draft\"\nsnapshot \"" + dialog + "\"\nclick 2\n").c_str());
  Click(2091);
  LONG width = 0, height = 0;
  EXPECT_TRUE(WinplatReadImage(dialog.c_str(), &width, &height, nullptr, 0));
  EXPECT_GT(width, 0);
}

// A face of 31 characters is followed directly by " > "; shorter ones are padded to 31.
TEST_F(StampModuleTest, SubstitutionLinesKeepTheFaceFieldWidth) {
  WCHAR line[80];
  DlgFormatSubstitutionLine(u"Thirty One Characters Face Name", u"Courier", line, 80);
  EXPECT_EQ(std::u16string(line), u"Thirty One Characters Face Name > Courier");
  DlgFormatSubstitutionLine(u"Arial", u"Helvetica", line, 80);
  EXPECT_EQ(std::u16string(line), u"Arial" + std::u16string(26, u' ') + u" > Helvetica");
  DlgFormatSubstitutionLine(u"Arial", u"Helvetica", line, 10);
  EXPECT_EQ(std::u16string(line), u"Arial    ");
}

// The substitution dialog: list 2385 has a line per TrueType face (none for the raster face or an
// "@" face) with its printer font, list 2384 the printer fonts without the "@" one. Choosing a
// printer font rewrites the line and the table; the first printer font takes the face out of it.
TEST_F(StampModuleTest, TheSubstitutionListsEditTheTable) {
  ASSERT_TRUE(WinplatInstallFont(u"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  SetDeviceFonts({u"Courier", u"Letter Gothic", u"@Vertical Gothic"});
  CfgSetCallSrc(context_, 0);
  auto* table = static_cast<FontTableRecord*>(CfgAllocZeroed(sizeof(FontTableRecord)));
  std::memcpy(table[0].trueTypeName, u"Courier Plain", sizeof(u"Courier Plain"));
  std::memcpy(table[0].deviceName, u"Letter Gothic", sizeof(u"Letter Gothic"));
  ShtSetFontSubstitutionTable(context_, 1, table);
  ASSERT_NE(OpenPage(1009), nullptr);
  HWND faces = GetDlgItem(page_, 2385), fonts = GetDlgItem(page_, 2384);
  EXPECT_EQ(Entries(fonts, false), (std::vector<std::u16string>{u"Courier", u"Letter Gothic"}));
  const auto lines = Entries(faces, false);
  ASSERT_GE(lines.size(), 4u);
  const std::u16string pad = std::u16string(31 - 13, u' ');
  EXPECT_EQ(lines[0], u"Arial" + std::u16string(26, u' ') + u" > Courier");
  EXPECT_EQ(lines[1], u"Courier Plain" + pad + u" > Letter Gothic");
  EXPECT_EQ(lines[3], u"Thirty One Characters Face Name > Courier");
  for (const auto& line : lines) EXPECT_TRUE(line[0] != u'@' && line.rfind(u"Dots Raster", 0) != 0);
  // Without a caller the printer fonts only show the choice. The chosen line's face shows above
  // the lists.
  EXPECT_FALSE(IsWindowEnabled(fonts));
  EXPECT_EQ(Entries(GetDlgItem(page_, 2383), false), std::vector<std::u16string>{u"Arial"});
  Pick(2385, 1);
  EXPECT_EQ(SendMessageW(fonts, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Entries(GetDlgItem(page_, 2383), false), std::vector<std::u16string>{u"Courier Plain"});

  Pick(2385, 0);
  Pick(2384, 1);
  EXPECT_EQ(Text(faces, 0, false), u"Arial" + std::u16string(26, u' ') + u" > Letter Gothic");
  EXPECT_EQ(SendMessageW(faces, LB_GETCURSEL, 0, 0), 0);
  using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;
  EXPECT_EQ(Table(), (Pairs{{u"Arial", u"Letter Gothic"}, {u"Courier Plain", u"Letter Gothic"}}));
  Pick(2385, 1);
  Pick(2384, 0);
  EXPECT_EQ(Table(), (Pairs{{u"Arial", u"Letter Gothic"}}));
  EXPECT_TRUE(WinplatSaveWindowImage(page_, ImagePath("stamps-substitution-dialog-1009.png").c_str()));
}

// A table whose records cannot be allocated is not half built: whichever allocation fails, the
// settings hold either the new table or the stored one (the printer's, which the page opens
// with), reloaded; never the table they held before the choice.
TEST_F(StampModuleTest, ASubstitutionTableThatCannotBeMadeReloadsTheStoredOne) {
  SetDeviceFonts({u"Courier", u"Letter Gothic"});
  ASSERT_NE(OpenPage(1009), nullptr);
  using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;
  const Pairs stored = Table();
  ASSERT_NE(stored, (Pairs{{u"Arial", u"Letter Gothic"}}));
  bool sawReload = false;
  for (ULONGLONG n = 1; n < 200; ++n) {
    auto* before = static_cast<FontTableRecord*>(CfgAllocZeroed(sizeof(FontTableRecord)));
    ASSERT_NE(before, nullptr);
    std::memcpy(before[0].trueTypeName, u"Courier Plain", sizeof(u"Courier Plain"));
    std::memcpy(before[0].deviceName, u"Letter Gothic", sizeof(u"Letter Gothic"));
    ShtSetFontSubstitutionTable(context_, 1, before);
    ASSERT_EQ(Table(), (Pairs{{u"Courier Plain", u"Letter Gothic"}}));
    Pick(2385, 0);
    WinplatFailGlobalAllocAt(n);
    Pick(2384, 1);
    const bool fell = !WinplatGlobalAllocFailurePending();
    WinplatFailGlobalAllocAt(0);
    const Pairs table = Table();
    if (table == stored) {
      sawReload = true;
    } else {
      EXPECT_EQ(table, (Pairs{{u"Arial", u"Letter Gothic"}})) << n;
    }
    if (!fell) break;
  }
  EXPECT_TRUE(sawReload);
}

// A face of 31 characters, the most a 32-byte font setting holds, is stored whole and ends inside
// the setting.
TEST_F(StampModuleTest, AThirtyOneCharacterFaceFillsTheFontSetting) {
  ASSERT_NE(OpenPage(1024), nullptr);
  HWND combo = GetDlgItem(page_, 2647);
  const LRESULT at = SendMessageW(combo, CB_FINDSTRINGEXACT, WPARAM(-1),
                                  reinterpret_cast<LPARAM>(u"Thirty One Characters Face Name"));
  ASSERT_GE(at, 0);
  SendMessageW(combo, CB_SETCURSEL, WPARAM(at), 0);
  SendMessageW(page_, WM_COMMAND, MAKEWPARAM(2647, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  EXPECT_EQ(SettingText(kSetHFFontName), u"Thirty One Characters Face Name");
  ContextSettingItem* item = CfgFindSettingItem(context_, kSetHFFontName);
  ASSERT_NE(item, nullptr);
  const BYTE* field = CfgGetSettingAddress(context_, item);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field[31], 0);
}

// Under code page 932 a face of 18 double-byte characters (36 bytes) cannot be kept in the 32-byte
// font setting: it is not listed. One of 15 (30 bytes) is, and is still chosen when the dialog
// opens again.
TEST_F(StampModuleTest, OnlyFacesWhoseSystemFormFitsTheSettingAreListed) {
  const std::u16string tooLong(18, u'\u3042'), fits(15, u'\u3044');
  const WinplatFontFace faces[] = {
      {u"Arial", kWestern, 1, TRUE, FALSE},
      {tooLong.c_str(), kWestern, 1, TRUE, FALSE},
      {fits.c_str(), kWestern, 1, TRUE, FALSE},
  };
  ASSERT_TRUE(WinplatSetFontList(faces, DWORD(std::size(faces))));
  ASSERT_TRUE(WinplatSetMachineSetting("acp", "932"));
  ASSERT_NE(OpenPage(1024), nullptr);
  HWND combo = GetDlgItem(page_, 2647);
  const std::vector<std::u16string> listed = Entries(combo, true);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), tooLong), 0);
  const LRESULT at = SendMessageW(combo, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(fits.c_str()));
  ASSERT_GE(at, 0);
  SendMessageW(combo, CB_SETCURSEL, WPARAM(at), 0);
  SendMessageW(page_, WM_COMMAND, MAKEWPARAM(2647, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  DestroyWindow(page_);
  page_ = nullptr;
  ASSERT_NE(OpenPage(1024), nullptr);
  combo = GetDlgItem(page_, 2647);
  EXPECT_EQ(Text(combo, SendMessageW(combo, CB_GETCURSEL, 0, 0), true), fits);
  EXPECT_EQ(SettingText(kSetHFFontName), fits);
  WinplatSetMachineSetting("acp", "1252");
}

// The restore button reloads the table from printer data, lists the faces again and tells the
// sheet that the page changed.
TEST_F(StampModuleTest, TheRestoreButtonReloadsTheStoredTable) {
  SetDeviceFonts({u"Courier", u"Letter Gothic"});
  HWND sheet = CreateWindowExW(0, u"STATIC", u"sheet", WS_POPUP, 0, 0, 600, 600, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(sheet, nullptr);
  ASSERT_NE(OpenPage(1009, sheet), nullptr);
  // The initialised printer stores the model's table; the page opens with it.
  const auto stored = Table();
  const std::u16string storedLine = Text(GetDlgItem(page_, 2385), 0, false);
  Pick(2385, 0);
  Pick(2384, 1);
  ASSERT_NE(Table(), stored);
  WINPLAT_USER_LOG_ENTRY entries[8];
  WinplatUserLogClear();
  Click(2386);
  EXPECT_EQ(Table(), stored);
  EXPECT_EQ(Text(GetDlgItem(page_, 2385), 0, false), storedLine);
  EXPECT_EQ(WinplatUserLogRead(WINPLAT_LOG_SEND, sheet, PSM_CHANGED, PSM_CHANGED, entries, 8), 1u);
  DestroyWindow(page_);
  page_ = nullptr;
  DestroyWindow(sheet);
}

// List 2384 follows the caller on page 1009 and stays disabled on page 4004 whatever it holds.
TEST_F(StampModuleTest, ThePrinterFontListFollowsTheCallerOnlyOnTheSubstitutionPage) {
  SetDeviceFonts({u"Courier"});
  CfgSetCallSrc(context_, 1);
  ASSERT_NE(OpenPage(1009), nullptr);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page_, 2384)));
  DestroyWindow(page_);
  page_ = nullptr;
  ASSERT_NE(OpenPage(4004), nullptr);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page_, 2384)));
}

// --- Event 7: the stamp over the page preview, by the stamp module of the installed table -------

// The basic page's preview offers the first stamp-preview picture.
constexpr char kPreviewRules[] = R"(
*% Rules of the stamp preview test: the basic page's preview shows the stamp-preview picture.
*OpenUI *WXD_IDC_BASIC_STATIC_PREVIEW: PickMany
*WXD_IDC_BASIC_STATIC_PREVIEW IDB_I_1_C_P: "P"
*DefaultWXD_IDC_BASIC_STATIC_PREVIEW: IDB_I_1_C_P
*CloseUI: *WXD_IDC_BASIC_STATIC_PREVIEW
)";

class StampPreviewTest : public StampModuleTest {
 protected:
  const char* ModelRules() const override { return kPreviewRules; }
};

// Page 1002 as the user sees it: with stamp printing on, the stamp's red text lies on the preview
// 2039 of the saved page image; with it off, nothing red does.
TEST_F(StampPreviewTest, ThePagePreviewShowsTheStampWhileStampPrintingIsOn) {
  constexpr COLORREF kRed = RGB(255, 0, 0);
  CfgSetOptionValue(context_, kSetWmKind, 1);
  CfgSetSettingText(context_, CfgFindSettingItem(context_, kSetWmChar), u"AB");
  CfgSetSettingValue(context_, kSetWmFontPoint, 400);
  CfgSetSettingValue(context_, kSetWmDensity, 100);
  CfgSetSettingValue(context_, kSetWmColor, 1);
  CfgSetSettingValue(context_, kSetFuncSelectCopyProtect, 0);
  for (ULONG_PTR on : {1, 0}) {
    SCOPED_TRACE(on);
    CfgSetSettingValue(context_, kSetFuncSelectWaterMark, on);
    ASSERT_NE(OpenPage(1002), nullptr);
    const std::string path = ImagePath(on != 0 ? "stamps-preview-page-1002.png" : "stamps-preview-page-1002-off.png");
    ASSERT_TRUE(WinplatSaveWindowImage(page_, path.c_str()));
    LONG width = 0, height = 0;
    ASSERT_TRUE(WinplatReadImage(path.c_str(), &width, &height, nullptr, 0));
    std::vector<COLORREF> pixels(size_t(width) * size_t(height));
    ASSERT_TRUE(WinplatReadImage(path.c_str(), &width, &height, pixels.data(), ULONG(pixels.size())));
    RECT preview{};
    GetWindowRect(GetDlgItem(page_, 2039), &preview);
    RECT frame{};
    GetWindowRect(page_, &frame);
    OffsetRect(&preview, -frame.left, -frame.top);
    size_t red = 0;
    for (LONG y = std::max<LONG>(preview.top, 0); y < std::min(preview.bottom, height); ++y)
      for (LONG x = std::max<LONG>(preview.left, 0); x < std::min(preview.right, width); ++x)
        red += pixels[size_t(y) * size_t(width) + size_t(x)] == kRed ? 1 : 0;
    if (on != 0) {
      EXPECT_GT(red, 0u);
    } else {
      EXPECT_EQ(red, 0u);
    }
    DestroyWindow(page_);
    page_ = nullptr;
  }
}

}  // namespace
