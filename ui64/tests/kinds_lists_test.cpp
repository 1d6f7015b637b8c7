// The list kinds on pages of the engine: list boxes, combo boxes, owner-drawn lists and combos, the
// check list and the preset icon list, driven by the scripted user with real messages.
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "base/ui_work_area.h"
#include "core/module_undo.h"
#include "db/pictures.h"
#include "db/setting_ids.h"
#include "sheets/dialog_services.h"
#include "picture_fixtures.h"
#include "printer/work_paths.h"
#include "sheets/page_refresh.h"
#include "kinds_test_support.h"
#include "store/paths.h"
#include "store/user_lists.h"
#include "winplat/gdi_host.h"
#include "winplat/host.h"
#include "winplat/script_host.h"

namespace {

constexpr char kFixtureItems[] = R"(
*% The items the project's description leaves out: the preset icon list offers four presets and
*% the hidden-functions check list three rows.
*OpenUI *WXD_IDC_PRESET_ICONLIST: PickOne
*WXD_IDC_PRESET_ICONLIST: IDList { IDS_PRESET_KEY1 IDS_PRESET_KEY2 IDS_PRESET_KEY3 IDS_PRESET_KEY4 }
*DefaultWXD_IDC_PRESET_ICONLIST: IDS_PRESET_KEY1
*CloseUI: *WXD_IDC_PRESET_ICONLIST
*OpenUI *WXD_IDC_HIDDEN_FUNC: PickOne
*WXD_IDC_HIDDEN_FUNC: IDList { IDS_HIDDEN_FUNC_00 IDS_HIDDEN_FUNC_01 IDS_HIDDEN_FUNC_02 }
*DefaultWXD_IDC_HIDDEN_FUNC: IDS_HIDDEN_FUNC_00
*CloseUI: *WXD_IDC_HIDDEN_FUNC
*% Choosing the second preset asks OK/Cancel; the fourth preset's rules name the edit page.
*Judge 62=KindsSecondPreset: WXD_IDC_PRESET_ICONLIST == IDS_PRESET_KEY2
*Judge 63=KindsFourthPreset: WXD_IDC_PRESET_ICONLIST == IDS_PRESET_KEY4
*Transact 62=KindsPresetOpensPage: { {KindsFourthPreset ShowEditPage} }
*Alert 62=KindsPresetAlerts: { {KindsSecondPreset WXD_DuplexOnMessage MB_ICONQUESTION MB_OKCANCEL AlertAtOnce NULL} }
*Exclusive: {
  {WXD_IDC_PRESET_ICONLIST NULL NULL NULL KindsPresetAlerts KindsPresetOpensPage NULL NULL}
}
)";

constexpr WORD kPresetPage = 1001, kIconList = 2001, kTrayCombo = 2007, kMediaCombo = 20561;
constexpr WORD kHiddenPage = 1065, kCheckList = 21479;
constexpr WORD kCopyGuardPage = 4017, kCopyGuardColour = 2937;
// The pictures of the common bitmap library these kinds draw, each a plain colour of its own.
constexpr COLORREF kMarker = RGB(255, 0, 255), kCheckOff = RGB(0, 128, 0), kCheckOn = RGB(0, 0, 255),
                   kCheckOffGrey = RGB(96, 96, 96), kCheckOnGrey = RGB(64, 64, 160), kSwatch = RGB(0, 200, 200);

// The recording preset service: a preset sets the copies to 10 + its list position (counted from 1).
std::vector<std::u16string>* g_appliedKeys = nullptr;
void RecordApplyPreset(DriverContext* context, const WCHAR* key) {
  if (g_appliedKeys != nullptr) g_appliedKeys->push_back(key);
  const std::u16string k = key;
  const DWORD digit = k.empty() ? 0 : DWORD(k.back() - u'0') + 1;
  CfgSetOptionValue(context, kSetCopies, 10 + digit);
  CfgSetOptionValue(context, kSetPresetNo, 118 + digit);  // a preset file carries its own number
}

class ListKindsTest : public KindsPageTest {
 protected:
  const char* ModelRules() const override { return kFixtureItems; }
  void SetUp() override {
    KindsPageTest::SetUp();
    if (HasFatalFailure()) return;
    using picture_fixtures::Bitmap;
    using picture_fixtures::Plain;
    std::vector<UiresResource> common = {
        Bitmap(7005, Plain(kMarker, 12, 12)),     Bitmap(7001, Plain(kCheckOff, 12, 12)),
        Bitmap(7003, Plain(kCheckOn, 12, 12)),    Bitmap(7002, Plain(kCheckOffGrey, 12, 12)),
        Bitmap(7004, Plain(kCheckOnGrey, 12, 12)), Bitmap(7447, Plain(kSwatch, 12, 12)),
    };
    ASSERT_EQ(UiresWriteResourceImage(PrnGetCommonResourceDllPath(context_), common), 1);
    CfgSetSettingValue(context_, kSetMachineTypeColor, 1);
    g_appliedKeys = &applied_;
    services_.applyPreset = RecordApplyPreset;
    // By list position, as the preset page's own rule applies the selected preset again.
    services_.applyPresetByIndex = [](DriverContext* context, LONG index) {
      if (index < 0 || index > 15) return;
      const std::string key = "PresetList" + std::to_string(index);
      const std::u16string wide(key.begin(), key.end());
      RecordApplyPreset(context, wide.c_str());
    };
    ShtSetServices(&services_);
  }
  void TearDown() override {
    ShtSetServices(nullptr);
    g_appliedKeys = nullptr;
    KindsPageTest::TearDown();
  }
  // The entry of a list or combo whose text is `text`, or -1.
  LRESULT EntryOf(HWND window, bool combo, const char16_t* text) {
    return SendMessageW(window, combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT, WPARAM(-1),
                        reinterpret_cast<LPARAM>(text));
  }
  std::vector<std::string> BoxLines() {
    std::vector<std::string> boxes;
    for (const std::string& line : UiLogLines())
      if (line.find("message box:") != std::string::npos) boxes.push_back(line);
    return boxes;
  }
  DWORD Beeps() {
    WINPLAT_USER_LOG_ENTRY entries[16];
    const DWORD n = WinplatUserLogRead(WINPLAT_LOG_NOTE, nullptr, 0, 0, entries, 16);
    DWORD beeps = 0;
    for (DWORD i = 0; i < n && i < 16; ++i) beeps += std::strstr(entries[i].note, "MessageBeep") != nullptr ? 1 : 0;
    return beeps;
  }
  // Writes `count` presets into the settings INI under their list keys.
  void WritePresets(DWORD count) {
    const WCHAR* ini = StoGetSettingsIniPath(context_);
    const WCHAR* section = StoGetSettingsSectionCached(context_);
    ASSERT_NE(ini, nullptr);
    ASSERT_NE(section, nullptr);
    WritePrivateProfileStringW(section, u"Count", std::u16string(1, char16_t(u'0' + count)).c_str(), ini);
    for (DWORD i = 1; i <= 4; ++i) {
      const std::u16string key = u"PresetList" + std::u16string(1, char16_t(u'0' + i - 1));
      WritePrivateProfileStringW(section, (key + u"Name").c_str(), (u"Preset " + std::u16string(1, char16_t(u'0' + i))).c_str(), ini);
    }
  }

  DialogServices services_{};
  std::vector<std::u16string> applied_;
};

// --- Combos and lists of the preset page ---------------------------------------------------------

// The media combo: values the rules restrict are listed; choosing one shows the control's message
// ("Information", owned by the combo) and selects the old value again; another value is stored,
// followed by event 67. The tray combo leaves out the values the rules disable.
TEST_F(ListKindsTest, RestrictedEntriesAreListedButRefusedAndDisabledOnesAreLeftOut) {
  CfgSetOptionValue(context_, kSetFuncSelectDuplex, 1);  // thick paper and transparencies are restricted
  ASSERT_NE(OpenPage(kPresetPage), nullptr);
  ControlRecord* media = Control(kPresetPage, kMediaCombo);
  ControlRecord* tray = Control(kPresetPage, kTrayCombo);
  ASSERT_NE(media, nullptr);
  ASSERT_NE(tray, nullptr);
  EXPECT_EQ(SendMessageW(media->window, CB_GETCOUNT, 0, 0), 8);
  ASSERT_GE(EntryOf(media->window, true, u"IDS_MEDIATYPE_THICK1_HALF"), 0);
  EXPECT_LT(EntryOf(tray->window, true, u"IDS_SOURCE_LCT"), 0);  // no large-capacity tray fitted
  EXPECT_GE(EntryOf(tray->window, true, u"IDS_SOURCE_AUTO"), 0);

  const ULONG_PTR before = CfgGetOptionValue(context_, kSetXMediaType);
  const LRESULT selected = SendMessageW(media->window, CB_GETCURSEL, 0, 0);
  WinplatScriptClear();
  WinplatScriptSetStrict(TRUE);
  ASSERT_TRUE(WinplatScriptLoad("answer IDOK\n", nullptr, 0));
  WinplatUiLogClear();
  WinplatSelectItem(media->window, -1, u"IDS_MEDIATYPE_THICK1_HALF");
  PumpMessages();
  char why[256] = {};
  EXPECT_FALSE(WinplatScriptFailed(why, sizeof why)) << why;
  EXPECT_EQ(WinplatScriptRemaining(), 0u);
  WinplatScriptSetStrict(FALSE);
  const std::vector<std::string> boxes = BoxLines();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("caption \"Information\", text \"[restricted entry]\""), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("style 0x40"), std::string::npos) << boxes[0];
  EXPECT_EQ(CfgGetOptionValue(context_, kSetXMediaType), before);
  EXPECT_EQ(SendMessageW(media->window, CB_GETCURSEL, 0, 0), selected);
  EXPECT_EQ(module_.Count(67), 0u);

  WinplatSelectItem(media->window, -1, u"IDS_MEDIATYPE_RECYCLED");
  PumpMessages();
  EXPECT_EQ(CfgGetOptionValue(context_, kSetXMediaType),
            ULONG_PTR(SendMessageW(media->window, CB_GETITEMDATA,
                                   WPARAM(EntryOf(media->window, true, u"IDS_MEDIATYPE_RECYCLED")), 0)));
  EXPECT_EQ(module_.Count(67), 1u);
  // The same entry again: the check runs without a store (no event 67).
  SendMessageW(page_, WM_COMMAND, MAKEWPARAM(kMediaCombo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(media->window));
  EXPECT_EQ(module_.Count(67), 1u);
}

// How each kind shows a value: a combo box (43) and a list box clear their selection for a value
// without an entry, an owner-drawn combo (48) keeps its own; 16-bit settings match their low word
// in a combo.
TEST_F(ListKindsTest, ValuesWithoutAnEntryAndSixteenBitValues) {
  winplat::DialogTemplateBuilder t(WS_POPUP | WS_VISIBLE, 200, 120, u"");
  t.Item(0x85, u"", u"", kTrayCombo, CBS_DROPDOWNLIST | WS_VSCROLL, 0, 0, 150, 80);
  t.Item(0x83, u"", u"", kMediaCombo, LBS_NOTIFY | WS_VSCROLL, 0, 40, 150, 60);
  ControlRecord* tray = Control(kPresetPage, kTrayCombo);
  ControlRecord* media = Control(kPresetPage, kMediaCombo);
  tray->kind = 43;
  media->kind = 42;
  ASSERT_NE(OpenFixturePage(kPresetPage, t), nullptr);
  ASSERT_GT(SendMessageW(tray->window, CB_GETCOUNT, 0, 0), 0);
  ASSERT_GT(SendMessageW(media->window, LB_GETCOUNT, 0, 0), 0);
  EXPECT_GE(SendMessageW(tray->window, CB_GETCURSEL, 0, 0), 0);
  EXPECT_GE(SendMessageW(media->window, LB_GETCURSEL, 0, 0), 0);

  CfgSetOptionValue(context_, kSetDefaultSource, 0x7777);
  CfgSetOptionValue(context_, kSetXMediaType, 0x7777);
  ShtShowControlValue(context_, Page(kPresetPage), tray);
  ShtShowControlValue(context_, Page(kPresetPage), media);
  EXPECT_EQ(SendMessageW(tray->window, CB_GETCURSEL, 0, 0), -1);
  EXPECT_EQ(SendMessageW(media->window, LB_GETCURSEL, 0, 0), -1);

  // Kind 48 keeps its selection.
  tray->kind = 48;
  SendMessageW(tray->window, CB_SETCURSEL, 0, 0);
  ShtShowControlValue(context_, Page(kPresetPage), tray);
  EXPECT_EQ(SendMessageW(tray->window, CB_GETCURSEL, 0, 0), 0);
  tray->kind = 43;

  // A signed 16-bit setting reads 0x8001 back sign-extended: the entry of its low word is chosen.
  SendMessageW(tray->window, CB_RESETCONTENT, 0, 0);
  for (LPARAM data : {7, 0x8001}) {
    const LRESULT at = SendMessageW(tray->window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"entry"));
    SendMessageW(tray->window, CB_SETITEMDATA, WPARAM(at), data);
  }
  CfgSetOptionValue(context_, kSetDefaultSource, 0x8001);
  ASSERT_NE(CfgGetOptionValue(context_, kSetDefaultSource), ULONG_PTR(0x8001));
  ShtShowControlValue(context_, Page(kPresetPage), tray);
  EXPECT_EQ(SendMessageW(tray->window, CB_GETCURSEL, 0, 0), 1);

  // A list box: the current entry chosen again does nothing.
  SendMessageW(media->window, LB_SETCURSEL, 1, 0);
  SendMessageW(page_, WM_COMMAND, MAKEWPARAM(kMediaCombo, LBN_SELCHANGE), reinterpret_cast<LPARAM>(media->window));
  const ULONG_PTR chosen = CfgGetOptionValue(context_, kSetXMediaType);
  EXPECT_EQ(chosen, ULONG_PTR(SendMessageW(media->window, LB_GETITEMDATA, 1, 0)));
  EXPECT_EQ(ShtApplyControlChange(context_, Page(kPresetPage), media, MAKEWPARAM(kMediaCombo, LBN_SELCHANGE), 0), 0u);
  tray->kind = 48;
  media->kind = 48;
}

// A rule on another setting changes the values a list offers: fitting the large-capacity tray
// brings its entry into the tray combo at the next refresh, unless the control keeps its list
// (0x4000000) or was told to skip one refill (run-time bit 0x2).
TEST_F(ListKindsTest, AListIsFilledAgainWhenTheRulesChangeItsValues) {
  ASSERT_NE(OpenPage(kPresetPage), nullptr);
  ControlRecord* tray = Control(kPresetPage, kTrayCombo);
  ASSERT_NE(tray, nullptr);
  const DWORD flags = tray->behaviourFlags;
  struct Case {
    const char* what;
    DWORD flags, runtime;
    bool refilled;
  } cases[] = {{"plain", 0, 0, true}, {"keeps its list", 0x4000000, 0, false}, {"skips one refill", 0, 0x2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // No large-capacity tray, and the list filled for that.
    CfgSetSettingValue(context_, kSetSourceOptionTypeLCT1, 0);
    ShtInitControl(context_, Page(kPresetPage), tray);
    ShtClearSettingChangeMarks(context_);
    ASSERT_LT(EntryOf(tray->window, true, u"IDS_SOURCE_LCT"), 0);
    tray->behaviourFlags = flags | c.flags;
    tray->runtimeFlags |= c.runtime;
    CfgSetSettingValue(context_, kSetSourceOptionTypeLCT1, 1);
    ShtRefreshPage(context_, Page(kPresetPage), 0);
    EXPECT_EQ(EntryOf(tray->window, true, u"IDS_SOURCE_LCT") >= 0, c.refilled);
    tray->behaviourFlags = flags;
    tray->runtimeFlags &= ~0x2u;
  }
}

// --- Drawing ---------------------------------------------------------------------------------------

struct EntryImage {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  EntryImage(int width, int height) {
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, width, height);
    old = SelectObject(dc, bitmap);
    ReleaseDC(nullptr, screen);
  }
  ~EntryImage() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  // How many pixels of the rectangle have `colour`.
  int Count(const RECT& r, COLORREF colour) const {
    int n = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
      for (LONG x = r.left; x < r.right; ++x) n += GetPixel(dc, x, y) == colour ? 1 : 0;
    return n;
  }
};

// An owner-drawn combo's entry: a restricted one in grey text after the marker picture, another in
// the menu-text colour from the left edge; the picture entries of 2937 show their picture.
TEST_F(ListKindsTest, OwnerDrawnComboEntriesShowRestrictionsAndPictures) {
  CfgSetOptionValue(context_, kSetFuncSelectDuplex, 1);
  ASSERT_NE(OpenPage(kPresetPage), nullptr);
  ControlRecord* media = Control(kPresetPage, kMediaCombo);
  const LRESULT thick = EntryOf(media->window, true, u"IDS_MEDIATYPE_THICK1_HALF");
  const LRESULT plain = EntryOf(media->window, true, u"IDS_MEDIATYPE_NORMAL");
  ASSERT_GE(thick, 0);
  ASSERT_GE(plain, 0);
  const COLORREF grey = GetSysColor(COLOR_GRAYTEXT), text = GetSysColor(COLOR_MENUTEXT);
  EntryImage image(200, 16);
  const RECT square{0, 0, 16, 16}, rest{16, 0, 200, 16};
  struct Case {
    const char* name;
    LRESULT entry;
    bool restricted;
    bool selected;
  } cases[] = {{"restricted", thick, true, false}, {"plain", plain, false, false},
               {"restricted and selected", thick, true, true}, {"plain and selected", plain, false, true}};
  const COLORREF selectedText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DRAWITEMSTRUCT item{ODT_COMBOBOX, kMediaCombo, UINT(c.entry), ODA_DRAWENTIRE, c.selected ? UINT(ODS_SELECTED) : 0U,
                        media->window, image.dc,
                        {0, 0, 200, 16}, ULONG_PTR(SendMessageW(media->window, CB_GETITEMDATA, WPARAM(c.entry), 0))};
    SendMessageW(page_, WM_DRAWITEM, kMediaCombo, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(image.Count(square, kMarker) > 0, c.restricted);  // the marker fills the square
    if (c.selected) {
      // On the selection's colour the text takes the selected text's colour, restricted or not:
      // grey on blue cannot be read; the marker still tells the restriction.
      EXPECT_GT(image.Count(rest, selectedText), 0);
      EXPECT_EQ(image.Count(rest, grey), 0);
      continue;
    }
    if (c.restricted) {
      EXPECT_GT(image.Count(rest, grey), 0);
    }
    EXPECT_EQ(image.Count(rest, text) > 0, !c.restricted);
  }
  // The focus path: a focus action alone draws only the focus rectangle over what is there.
  RECT all{0, 0, 200, 16};
  FillRect(image.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  DRAWITEMSTRUCT focus{ODT_COMBOBOX, kMediaCombo, UINT(plain), ODA_FOCUS, ODS_FOCUS, media->window, image.dc,
                       {0, 0, 200, 16}, 0};
  SendMessageW(page_, WM_DRAWITEM, kMediaCombo, reinterpret_cast<LPARAM>(&focus));
  EXPECT_EQ(image.Count(RECT{2, 2, 198, 14}, RGB(0, 0, 0)), 196 * 12);
  EXPECT_GT(image.Count(all, RGB(0, 0, 0)), 0);

  // The entry pictures of 2937: the picture in the square, the text after it; the grey picture
  // while the control is grey.
  const ControlRecord* colour = Control(kCopyGuardPage, kCopyGuardColour);
  ASSERT_NE(colour, nullptr);
  ControlRecord drawn = *colour;
  FillRect(image.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DRAWITEMSTRUCT swatch{ODT_COMBOBOX, kCopyGuardColour, 0, ODA_DRAWENTIRE, 0, nullptr, image.dc, {0, 0, 200, 16}, 13137};
  EXPECT_EQ(ShtDrawComboItem(context_, Page(kCopyGuardPage), &drawn, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&swatch)), 1u);
  EXPECT_GT(image.Count(square, kSwatch), 0);
  EXPECT_EQ(image.Count(rest, kSwatch), 0);
  ControlRecord probe = *colour;
  struct Picture {
    DWORD value;
    WORD state;
    DWORD picture;
  } pictures[] = {{13137, 0, 7447}, {13138, 0, 7446}, {13139, 0, 7445}, {13140, 0, 7448},
                  {13137, 4, 7451}, {13140, 8, 7452}, {13141, 0, 0}};
  for (const Picture& p : pictures) {
    probe.state = p.state;
    EXPECT_EQ(ShtGetListEntryPicture(&probe, p.value), p.picture) << p.value;
    EXPECT_EQ(ShtGetListEntryTipId(&probe, p.value), 0u);
  }
}

// While the owner-drawn combo's list is down, the selected entry arms its tip beside that entry:
// at the combo's right edge, as far down as the entry lies in the list below the combo, so that
// the tip covers none of the list. The closed face arms none.
TEST_F(ListKindsTest, AnOpenListsSelectedEntryArmsItsTipBesideTheEntry) {
  ASSERT_NE(OpenPage(kPresetPage), nullptr);
  ControlRecord* media = Control(kPresetPage, kMediaCombo);
  ASSERT_NE(media, nullptr);
  ASSERT_TRUE(WinplatDropList(media->window));
  ASSERT_NE(SendMessageW(media->window, CB_GETDROPPEDSTATE, 0, 0), 0);
  HoverTipState& tip = BaseGetWorkArea(context_)->hoverTip;
  // Each case starts without a tip, pending or shown.
  auto clearTip = [&tip] {
    if (tip.timer != 0) KillTimer(tip.pageWindow, tip.timer);
    if (tip.window != nullptr) DestroyWindow(tip.window);
    tip = HoverTipState{};
  };
  EntryImage image(200, 64);
  struct Case {
    UINT entry, state;
    LONG top;  // the entry's top in the list
    bool armed;
  } cases[] = {{2, ODS_SELECTED, 32, true}, {1, 0, 16, false}, {2, ODS_SELECTED | ODS_COMBOBOXEDIT, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry * 1000 + c.state);
    clearTip();
    DRAWITEMSTRUCT item{ODT_COMBOBOX, kMediaCombo, c.entry, ODA_DRAWENTIRE, c.state, media->window, image.dc,
                        {0, c.top, 200, c.top + 16},
                        ULONG_PTR(SendMessageW(media->window, CB_GETITEMDATA, c.entry, 0))};
    SendMessageW(page_, WM_DRAWITEM, kMediaCombo, reinterpret_cast<LPARAM>(&item));
    ASSERT_EQ(tip.window != nullptr, c.armed);
    if (!c.armed) continue;
    EXPECT_EQ(tip.ownerId, kMediaCombo);
    EXPECT_EQ(tip.key, c.entry);
    RECT combo{}, shown{};
    GetWindowRect(media->window, &combo);
    GetWindowRect(tip.window, &shown);
    EXPECT_EQ(shown.left, combo.right);
    EXPECT_EQ(shown.top, combo.bottom + c.top);
  }
  clearTip();
}

// Kind 47 with picture rows (0x8000000) shows the entry's picture; the check list shows each
// row's on or off picture, greyed while the list is grey.
TEST_F(ListKindsTest, PictureRowsAndCheckListPictures) {
  CfgSetOptionValue(context_, kSetHiddenFunc0 + 1, 1);
  ASSERT_NE(OpenPage(kHiddenPage), nullptr);
  ControlRecord* checks = Control(kHiddenPage, kCheckList);
  ASSERT_NE(checks, nullptr);
  EntryImage image(200, 16);
  const RECT square{0, 0, 16, 16};
  struct Case {
    UINT row;
    WORD state;
    COLORREF picture;
  } cases[] = {{0, 0, kCheckOff}, {1, 0, kCheckOn}, {0, 4, kCheckOffGrey}, {1, 4, kCheckOnGrey}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row * 10 + c.state);
    checks->state = c.state;
    DRAWITEMSTRUCT item{ODT_LISTBOX, kCheckList, c.row, ODA_DRAWENTIRE, 0, checks->window, image.dc, {0, 0, 200, 16},
                        ULONG_PTR(SendMessageW(checks->window, LB_GETITEMDATA, c.row, 0))};
    EXPECT_EQ(ShtDispatchControlMessage(context_, Page(kHiddenPage), checks, WM_DRAWITEM, kCheckList,
                                       reinterpret_cast<LPARAM>(&item)),
              1u);
    EXPECT_GT(image.Count(square, c.picture), 0);
  }
  checks->state = 0;

  ControlRecord rows = *checks;
  rows.kind = 47;
  rows.behaviourFlags |= 0x8000000;
  DRAWITEMSTRUCT item{ODT_LISTBOX, kCheckList, 0, ODA_DRAWENTIRE, 0, checks->window, image.dc, {0, 0, 200, 16}, 7005};
  EXPECT_EQ(ShtDrawListItem(context_, Page(kHiddenPage), &rows, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item)), 1u);
  EXPECT_GT(image.Count(RECT{0, 0, 200, 16}, kMarker), 0);
}

// The N-up and binding lists of the edit page draw one picture a row: every row is at least as
// tall as the picture it shows, so that neighbouring pictures do not overlap.
TEST_F(ListKindsTest, PictureListRowsAreAsTallAsTheirPictures) {
  CfgSetOptionValue(context_, kSetFuncSelectDuplex, 1);
  ASSERT_NE(OpenPage(1003), nullptr);
  for (WORD id : {2085, 2087}) {
    SCOPED_TRACE(id);
    HWND list = GetDlgItem(page_, id);
    ASSERT_NE(list, nullptr);
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    ASSERT_GT(count, 1);
    for (LRESULT i = 0; i < count; ++i) {
      const DWORD picture = DWORD(SendMessageW(list, LB_GETITEMDATA, WPARAM(i), 0));
      const PreviewLayoutRow* placed = CfgFindPreviewLayoutRow(picture, nullptr);
      ASSERT_NE(placed, nullptr) << picture;
      EXPECT_GE(SendMessageW(list, LB_GETITEMHEIGHT, WPARAM(i), 0), placed->height) << picture;
    }
  }
}

// The list colours: grey lists the grey brush, the preset icons the pages' white brush, other
// lists the white stock brush.
TEST_F(ListKindsTest, ListColoursAnswerTheirBrushes) {
  ASSERT_NE(OpenPage(kPresetPage), nullptr);
  ControlRecord* icons = Control(kPresetPage, kIconList);
  ASSERT_NE(icons, nullptr);
  ControlRecord list = *icons;
  list.kind = 47;
  const ContextWorkArea* work = context_->workArea;
  struct Case {
    ControlRecord* control;
    WORD state;
    HGDIOBJ brush;
  } cases[] = {{icons, 0, work->uiBrushes[kUiBrushWhite]},
               {icons, 4, work->uiBrushes[kUiBrushButtonFace]},
               {&list, 0, GetStockObject(WHITE_BRUSH)},
               {&list, 8, work->uiBrushes[kUiBrushButtonFace]}};
  for (const Case& c : cases) {
    c.control->state = c.state;
    EXPECT_EQ(ShtDispatchControlMessage(context_, Page(kPresetPage), c.control, WM_CTLCOLORLISTBOX, 0,
                                       reinterpret_cast<LPARAM>(icons->window)),
              1u);
    EXPECT_EQ(GetWindowLongPtrW(page_, DWLP_MSGRESULT), reinterpret_cast<LONG_PTR>(c.brush));
  }
  icons->state = 0;
}

// --- Check list -----------------------------------------------------------------------------------

// Space and a click toggle the selected row's setting unless the list is grey; the sheet is told
// in every case.
TEST_F(ListKindsTest, CheckListTogglesTheRowSetting) {
  ASSERT_NE(OpenPage(kHiddenPage), nullptr);
  ControlRecord* list = Control(kHiddenPage, kCheckList);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(SendMessageW(list->window, LB_GETCOUNT, 0, 0), 3);
  SendMessageW(list->window, LB_SETCURSEL, 1, 0);
  const LONG before = Value(kSetHiddenFunc0 + 1);
  WinplatUserLogClear();
  struct Step {
    UINT message;
    WPARAM wParam;
    WORD state;
    LONG expected;
  } steps[] = {{WM_CHAR, VK_SPACE, 0, !before}, {WM_LBUTTONUP, 0, 0, before}, {WM_CHAR, VK_SPACE, 4, before},
               {WM_CHAR, 'a', 0, before}};
  DWORD sends = 0;
  for (const Step& s : steps) {
    list->state = s.state;
    ShtDispatchControlMessage(context_, Page(kHiddenPage), list, s.message, s.wParam, 0);
    EXPECT_EQ(Value(kSetHiddenFunc0 + 1), s.expected);
    if (s.message != WM_CHAR || s.wParam == VK_SPACE) ++sends;
    EXPECT_EQ(ChangedSends(), sends);
  }
  list->state = 0;
  EXPECT_EQ(Value(kSetHiddenFunc0), 0);  // the other rows kept theirs
}

// --- Preset icon list -----------------------------------------------------------------------------

// The list holds no more entries than there are presets; a choice applies the chosen preset and
// stores its value.
TEST_F(ListKindsTest, PresetIconListHoldsThePresetsAndAppliesTheChoice) {
  ASSERT_NO_FATAL_FAILURE(WritePresets(3));
  ASSERT_NE(OpenPage(kPresetPage), nullptr);
  ControlRecord* icons = Control(kPresetPage, kIconList);
  ASSERT_NE(icons, nullptr);
  EXPECT_EQ(SendMessageW(icons->window, LB_GETCOUNT, 0, 0), 3);  // the model offers four
  applied_.clear();
  WinplatUserLogClear();
  WinplatSelectItem(icons->window, 2, nullptr);
  PumpMessages();
  ASSERT_FALSE(applied_.empty());
  EXPECT_EQ(applied_.front(), u"PresetList2");
  EXPECT_EQ(Value(kSetPresetNo), 121);
  EXPECT_EQ(Value(kSetCopies), 13);
  EXPECT_EQ(Beeps(), 0u);
}

// A choice the alert refuses (Cancel): every setting comes back, a beep sounds and the first
// preset is applied and selected instead.
TEST_F(ListKindsTest, ARefusedPresetChoiceBeepsAndFallsBackToTheFirstPreset) {
  ASSERT_NO_FATAL_FAILURE(WritePresets(3));
  ASSERT_NE(OpenPage(kPresetPage), nullptr);
  ControlRecord* icons = Control(kPresetPage, kIconList);
  ASSERT_NE(icons, nullptr);
  CfgSetOptionValue(context_, kSetCopies, 7);
  applied_.clear();
  WinplatUserLogClear();
  WinplatScriptClear();
  WinplatScriptSetStrict(TRUE);
  ASSERT_TRUE(WinplatScriptLoad("answer IDCANCEL\n", nullptr, 0));
  WinplatSelectItem(icons->window, 1, nullptr);
  PumpMessages();
  char why[256] = {};
  EXPECT_FALSE(WinplatScriptFailed(why, sizeof why)) << why;
  EXPECT_EQ(WinplatScriptRemaining(), 0u);
  WinplatScriptSetStrict(FALSE);
  // Tiles painted while the box was up apply their presets too; the choice came first.
  ASSERT_GE(applied_.size(), 2u);
  EXPECT_EQ(applied_[0], u"PresetList1");
  EXPECT_NE(std::find(applied_.begin() + 1, applied_.end(), u"PresetList0"), applied_.end());
  EXPECT_EQ(Beeps(), 1u);
  EXPECT_EQ(Value(kSetPresetNo), 119);
  EXPECT_EQ(Value(kSetCopies), 11);  // the first preset's, not the refused one's
  EXPECT_EQ(SendMessageW(icons->window, LB_GETCURSEL, 0, 0), 0);
}

// Without memory for its undo copy a preset choice is not applied: a refused choice could not be
// taken back, and the pop would take the copy of a bracket around it instead. The old selection
// comes back with a beep, and the copies pushed before are still the ones the pops restore.
TEST_F(ListKindsTest, APresetChoiceWithoutItsUndoCopyIsNotApplied) {
  ASSERT_NO_FATAL_FAILURE(WritePresets(3));
  // No preset selected: after the list's answer the page's own rule would apply a selected one.
  ASSERT_EQ(CfgSetOptionValue(context_, kSetPresetNo, 118), 1u);
  ASSERT_NE(OpenPage(kPresetPage), nullptr);
  ControlRecord* icons = Control(kPresetPage, kIconList);
  ASSERT_NE(icons, nullptr);
  const LRESULT selected = SendMessageW(icons->window, LB_GETCURSEL, 0, 0);
  for (LONG copies : {1, 2, 3}) {  // the work area's three copies: the next push allocates
    CfgSetOptionValue(context_, kSetCopies, copies);
    ASSERT_EQ(CfgPushDevmodeUndo(context_), 1u);
  }
  CfgSetOptionValue(context_, kSetCopies, 4);
  SendMessageW(icons->window, LB_SETCURSEL, 2, 0);
  PumpMessages();
  applied_.clear();
  WinplatUserLogClear();
  WinplatFailGlobalAllocAt(1);
  SendMessageW(page_, WM_COMMAND, MAKEWPARAM(kIconList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(icons->window));
  const bool pending = WinplatGlobalAllocFailurePending() != FALSE;
  WinplatFailGlobalAllocAt(0);
  EXPECT_FALSE(pending);
  EXPECT_TRUE(applied_.empty());
  EXPECT_EQ(Value(kSetCopies), 4);
  EXPECT_EQ(Beeps(), 1u);
  EXPECT_EQ(SendMessageW(icons->window, LB_GETCURSEL, 0, 0), selected);
  for (LONG copies : {3, 2, 1}) {
    ASSERT_EQ(CfgPopDevmodeUndo(context_, 1), 1u);
    EXPECT_EQ(Value(kSetCopies), copies);
  }
}

// Painting tiles applies each preset on a private copy: every setting, mark and the pending
// refresh are as before, and a copy pushed on a full undo stack is still the one the next pop
// restores.
TEST_F(ListKindsTest, PaintingTilesLeavesTheSettingsAndTheUndoStack) {
  ASSERT_NO_FATAL_FAILURE(WritePresets(3));
  ASSERT_NE(OpenPage(kPresetPage), nullptr);
  ControlRecord* icons = Control(kPresetPage, kIconList);
  ASSERT_NE(icons, nullptr);
  CfgSetOptionValue(context_, kSetCopies, 4);
  for (int i = 0; i < 3; ++i) CfgPushDevmodeUndo(context_);  // the stack is full
  CfgSetOptionValue(context_, kSetCopies, 5);                 // a change since the push, marked
  // The list arrays are compared by their contents elsewhere; here only the other bytes count.
  auto withoutLists = [](SettingsBlock block) {
    for (DWORD id : {10005u, 10007u, 10009u, 10011u})
      if (void** slot = CfgGetListSettingSlot(&block, id)) *slot = nullptr;
    return block;
  };
  const SettingsBlock before = withoutLists(*context_->settingsBlock);
  const size_t pushes = module_.Count(26), restores = module_.Count(27);
  const DWORD pending = CfgGetPendingRefresh(context_);
  ContextSettingItem* copies = CfgFindSettingItem(context_, kSetCopies);
  const ULONG_PTR marks = copies->stateBits;
  applied_.clear();
  EntryImage image(120, 110);
  for (UINT entry = 0; entry < 3; ++entry) {
    DRAWITEMSTRUCT item{ODT_LISTBOX, kIconList, entry, ODA_DRAWENTIRE, entry == 0 ? UINT(ODS_SELECTED) : 0U,
                        icons->window, image.dc, {0, 0, 120, 110},
                        ULONG_PTR(SendMessageW(icons->window, LB_GETITEMDATA, entry, 0))};
    SendMessageW(page_, WM_DRAWITEM, kIconList, reinterpret_cast<LPARAM>(&item));
  }
  EXPECT_EQ(applied_.size(), 3u);  // each tile applied its preset
  const SettingsBlock after = withoutLists(*context_->settingsBlock);
  EXPECT_EQ(std::memcmp(before.bytes, after.bytes, sizeof before.bytes), 0);
  EXPECT_EQ(CfgGetPendingRefresh(context_), pending);
  EXPECT_EQ(copies->stateBits, marks);
  EXPECT_EQ(module_.Count(26) - pushes, 3u);  // each tile tells the modules as a push and pop would
  EXPECT_EQ(module_.Count(27) - restores, 3u);
  ASSERT_EQ(CfgPopDevmodeUndo(context_, 1), 1u);
  EXPECT_EQ(Value(kSetCopies), 4);
}

// Without memory for the private copy a tile applies no preset: whichever of the copy's blocks
// cannot be had, the settings stay as they were, the modules hear no push, nothing is left
// allocated.
TEST_F(ListKindsTest, ATileWithoutMemoryForItsCopyAppliesNoPreset) {
  ASSERT_NO_FATAL_FAILURE(WritePresets(3));
  ASSERT_NE(OpenPage(kPresetPage), nullptr);
  ControlRecord* icons = Control(kPresetPage, kIconList);
  ASSERT_NE(icons, nullptr);
  CfgSetOptionValue(context_, kSetCopies, 4);
  EntryImage image(120, 110);
  DRAWITEMSTRUCT item{ODT_LISTBOX, kIconList, 1, ODA_DRAWENTIRE, 0, icons->window, image.dc, {0, 0, 120, 110},
                      ULONG_PTR(SendMessageW(icons->window, LB_GETITEMDATA, 1, 0))};
  for (ULONGLONG failing : {1ull, 2ull, 3ull, 4ull}) {
    SCOPED_TRACE(failing);
    applied_.clear();
    const size_t pushes = module_.Count(26);
    const ULONGLONG live = WinplatGlobalBlocksLive();
    WinplatFailGlobalAllocAt(failing);
    SendMessageW(page_, WM_DRAWITEM, kIconList, reinterpret_cast<LPARAM>(&item));
    const bool pending = WinplatGlobalAllocFailurePending() != FALSE;
    WinplatFailGlobalAllocAt(0);
    EXPECT_FALSE(pending);
    EXPECT_EQ(WinplatGlobalBlocksLive(), live);
    EXPECT_TRUE(applied_.empty());
    EXPECT_EQ(Value(kSetCopies), 4);
    EXPECT_EQ(module_.Count(26), pushes);
  }
}

// The fourth preset's rules name a page: painting its tile runs them but opens nothing.
TEST_F(ListKindsTest, ATileWhoseRulesNameAPageOpensNothing) {
  ASSERT_NO_FATAL_FAILURE(WritePresets(4));
  ASSERT_NE(OpenPage(kPresetPage), nullptr);
  ControlRecord* icons = Control(kPresetPage, kIconList);
  ASSERT_NE(icons, nullptr);
  ASSERT_EQ(SendMessageW(icons->window, LB_GETCOUNT, 0, 0), 4);
  WinplatScriptClear();
  WinplatScriptSetStrict(TRUE);  // a dialog that opened would find no scripted answer
  const size_t followUps = module_.Count(47);
  EntryImage image(120, 107);
  DRAWITEMSTRUCT item{ODT_LISTBOX, kIconList, 3, ODA_DRAWENTIRE, 0, icons->window, image.dc, {0, 0, 120, 107},
                      ULONG_PTR(SendMessageW(icons->window, LB_GETITEMDATA, 3, 0))};
  SendMessageW(page_, WM_DRAWITEM, kIconList, reinterpret_cast<LPARAM>(&item));
  char why[256] = {};
  EXPECT_FALSE(WinplatScriptFailed(why, sizeof why)) << why;
  WinplatScriptSetStrict(FALSE);
  EXPECT_EQ(module_.Count(47), followUps + 1);  // the rules ran
  EXPECT_EQ(Page(1003)->runtime[kPageRuntimeWindow], 0u);
  EXPECT_EQ(BaseGetWorkArea(context_)->pageChanges.painting, 0u);
  EXPECT_EQ(applied_.back(), u"PresetList3");
}

// The page with its tiles and owner-drawn combos, saved as an image for a person to look at.
TEST_F(ListKindsTest, PresetPageImage) {
  ASSERT_TRUE(WinplatInstallFont(u"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  ASSERT_NO_FATAL_FAILURE(WritePresets(3));
  CfgSetOptionValue(context_, kSetFuncSelectDuplex, 1);
  ASSERT_NE(OpenPage(kPresetPage), nullptr);
  const std::string path = ImagePath("kinds-preset-page.png");
  ControlRecord* media = Control(kPresetPage, kMediaCombo);
  WinplatDropList(media->window);
  PumpMessages();
  ASSERT_TRUE(WinplatSaveWindowImage(GetAncestor(page_, GA_ROOT), path.c_str()));
  LONG width = 0, height = 0;
  EXPECT_TRUE(WinplatReadImage(path.c_str(), &width, &height, nullptr, 0));
  EXPECT_GT(width, 0);

  // Three tiles side by side, the first one selected, as the list draws them.
  ControlRecord* icons = Control(kPresetPage, kIconList);
  EntryImage tiles(3 * 120, 107);
  for (UINT entry = 0; entry < 3; ++entry) {
    DRAWITEMSTRUCT item{ODT_LISTBOX, kIconList, entry, ODA_DRAWENTIRE, entry == 0 ? UINT(ODS_SELECTED) : 0U,
                        icons->window, tiles.dc, {LONG(entry) * 120, 0, LONG(entry + 1) * 120, 107},
                        ULONG_PTR(SendMessageW(icons->window, LB_GETITEMDATA, entry, 0))};
    SendMessageW(page_, WM_DRAWITEM, kIconList, reinterpret_cast<LPARAM>(&item));
  }
  const std::string tilePath = ImagePath("kinds-preset-tiles.png");
  ASSERT_TRUE(WinplatSaveDCImage(tiles.dc, tilePath.c_str()));
  EXPECT_GT(tiles.Count(RECT{120, 0, 360, 107}, RGB(255, 255, 255)), 0);  // unselected tiles are white

  // The media combo's entries one under the other as its dropped list draws them, the second one
  // selected: the restricted ones grey after the marker.
  const LRESULT count = SendMessageW(media->window, CB_GETCOUNT, 0, 0);
  ASSERT_GT(count, 0);
  EntryImage entries(200, int(count) * 16);
  for (LRESULT entry = 0; entry < count; ++entry) {
    DRAWITEMSTRUCT item{ODT_COMBOBOX, kMediaCombo, UINT(entry), ODA_DRAWENTIRE, entry == 1 ? UINT(ODS_SELECTED) : 0U,
                        media->window, entries.dc, {0, LONG(entry) * 16, 200, LONG(entry + 1) * 16},
                        ULONG_PTR(SendMessageW(media->window, CB_GETITEMDATA, WPARAM(entry), 0))};
    SendMessageW(page_, WM_DRAWITEM, kMediaCombo, reinterpret_cast<LPARAM>(&item));
  }
  ASSERT_TRUE(WinplatSaveDCImage(entries.dc, ImagePath("kinds-media-entries.png").c_str()));
  EXPECT_GT(entries.Count(RECT{0, 0, 16, LONG(count) * 16}, kMarker), 0);
}

}  // namespace
