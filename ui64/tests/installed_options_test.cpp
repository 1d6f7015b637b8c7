// The installed-options dialog (page 1011) opened from the placeholder language library with the
// interface's module table: the option check list switches the units by the installed-option
// table, the tray list view follows the rules and the selected tray, the editors write the
// selected tray's settings, and the rows draw their state.
#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/settings_store.h"
#include "db/installed_options.h"
#include "db/setting_ids.h"
#include "dialogs/installed_options.h"
#include "dialogs/module_table.h"
#include "printer/work_paths.h"
#include "sheets/control_access.h"
#include "sheets/kind_dispatch.h"
#include "sheets/kinds_lists.h"
#include "sheets/page_proc.h"
#include "store/display_texts.h"
#include "ui_test_support.h"
#include "winplat/gdi_host.h"
#include "winplat/user_host.h"

namespace {

constexpr WORD kPageOption = 1011;
constexpr WORD kOptionList = 2164, kTrayList = 2166, kPaperCombo = 2168, kMediaCombo = 2170, kLandscapeRadio = 2175,
               kLockCheck = 2551;
constexpr DWORD kTrayField = 10111, kTrayOrient = 10143, kTrayPaper = 10175, kTrayMedia = 10207, kTrayLock = 10239;
constexpr DWORD kLctTray = 25;  // chapter tray number of the large-capacity tray (code 169)

// The option list and the paper sources of this printer: the large-capacity tray is listed only
// while it is fitted (NoLCT: WXD_OptionLCT1 == 0).
constexpr char kRules[] = R"(
*% Rules of the installed-options tests.
*OpenUI *WXD_IDC_OPTION_CHOICE_OPTION: PickOne
*WXD_IDC_OPTION_CHOICE_OPTION: IDList { IDS_OPTION_BANKTRAY IDS_OPTION_MASSTRAY IDS_OPTION_1BINSHIFT IDS_OPTION_FIN_LURRINDO IDS_OPTION_FIN_PEMBRA IDS_OPTION_PUNCHUNIT IDS_OPTION_RAM1024 IDS_OPTION_1BINSHIFTTRAY }
*CloseUI: *WXD_IDC_OPTION_CHOICE_OPTION
*OpenUI *WXD_IDC_OPTION_CHOICE_SOURCE: PickOne
*WXD_IDC_OPTION_CHOICE_SOURCE: IDList { IDS_SOURCE_TRAY1 IDS_SOURCE_TRAY2 IDS_SOURCE_LCT IDS_SOURCE_MANUAL }
*CloseUI: *WXD_IDC_OPTION_CHOICE_SOURCE
*OpenUI *WXD_IDC_OPTION_CHOICE_PAPERSIZE: PickOne
*WXD_IDC_OPTION_CHOICE_PAPERSIZE: IDList { IDS_PAPERSIZE_A3 IDS_PAPERSIZE_A4 IDS_PAPERSIZE_A5 }
*CloseUI: *WXD_IDC_OPTION_CHOICE_PAPERSIZE
*OpenUI *WXD_IDC_OPTION_CHOICE_PAPERMEDIA: PickOne
*WXD_IDC_OPTION_CHOICE_PAPERMEDIA: IDList { IDS_MEDIATYPE_NORMAL IDS_MEDIATYPE_RECYCLED }
*CloseUI: *WXD_IDC_OPTION_CHOICE_PAPERMEDIA
*Item 41=OptionTrayValues: { {IDS_SOURCE_LCT NoLCT NULL NULL} }
*Exclusive: {
  {WXD_IDC_OPTION_CHOICE_SOURCE NULL NULL OptionTrayValues NULL NULL NULL NULL}
}
)";

std::string Narrow(const WCHAR* text) {
  std::string out;
  for (; *text != 0; ++text) out.push_back(char(*text));
  return out;
}

class InstalledOptionsTest : public UiModuleTableMachineTest {
 protected:
  const char* ModelRules() const override { return kRules; }

  PageRecord* Open() {
    context_->currentPage = kPageOption;
    window_ = CreateDialogParamW(StoLoadResourceDll(context_), MAKEINTRESOURCEW(kPageOption), nullptr,
                                 ShtPageDialogProc, reinterpret_cast<LPARAM>(context_));
    EXPECT_NE(window_, nullptr);
    if (window_ == nullptr) return nullptr;
    ShowWindow(window_, SW_SHOW);
    PumpMessages();
    page_ = CfgFindPageById(context_, kPageOption);
    return page_;
  }
  ControlRecord* Control(WORD id) {
    for (WORD i = 0; page_ != nullptr && i < page_->controlCount; ++i)
      if (page_->controls[i].controlId == id) return &page_->controls[i];
    ADD_FAILURE() << "no control " << id;
    return nullptr;
  }
  ULONG_PTR Value(DWORD id) { return CfgGetOptionValue(context_, id); }
  void Set(DWORD id, ULONG_PTR value) { ASSERT_NE(CfgSetOptionValue(context_, id, value), 0u) << id; }

  // The texts of the tray list's rows, as the list view holds them.
  std::vector<std::string> TrayRows() {
    HWND list = Control(kTrayList)->window;
    std::vector<std::string> rows;
    const LRESULT count = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      WCHAR text[256] = {};
      LVITEMW item{};
      item.iSubItem = 0;
      item.pszText = text;
      item.cchTextMax = 256;
      SendMessageW(list, LVM_GETITEMTEXTW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
      rows.push_back(Narrow(text));
    }
    return rows;
  }
  std::string TrayName(DWORD code) {
    WCHAR text[256] = {};
    StoLoadResourceString(context_, code, text, 256, TRUE);
    return Narrow(text);
  }
  // Selects the option row whose item data is `key` and clicks it, as the list's subclass routes
  // the button's release.
  void ClickOption(DWORD key, UINT message = WM_LBUTTONUP, WPARAM wParam = 0) {
    ControlRecord* list = Control(kOptionList);
    ASSERT_NE(list, nullptr);
    const LRESULT count = SendMessageW(list->window, LB_GETCOUNT, 0, 0);
    LRESULT at = -1;
    for (LRESULT i = 0; i < count; ++i)
      if (DWORD(SendMessageW(list->window, LB_GETITEMDATA, WPARAM(i), 0)) == key) at = i;
    ASSERT_GE(at, 0) << "no option row " << key;
    SendMessageW(list->window, LB_SETCURSEL, WPARAM(at), 0);
    ShtRouteControlMessage(context_, page_, list, message, wParam, 0);
    PumpMessages();
  }
  // A user's click on a row: the others lose their selection, the row gains it.
  void SelectTrayRow(int row) {
    LVITEMW none{};
    none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(Control(kTrayList)->window, LVM_SETITEMSTATE, WPARAM(-1), reinterpret_cast<LPARAM>(&none));
    LVITEMW state{};
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(Control(kTrayList)->window, LVM_SETITEMSTATE, WPARAM(row), reinterpret_cast<LPARAM>(&state));
    PumpMessages();
  }
  // A control's WM_COMMAND as the page receives it.
  void Command(WORD id, WORD code) {
    SendMessageW(window_, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(Control(id)->window));
    PumpMessages();
  }

  PageRecord* page_ = nullptr;
};

// The tray list holds the trays the rules allow; a tray they disable is left out and marked not
// listed, and comes back marked listed once the large-capacity tray is switched on.
TEST_F(InstalledOptionsTest, TheTrayListFollowsTheRulesAndTheBankAndLargeCapacityTraysExcludeEachOther) {
  Set(kSetSourceOptionTypeLCT1, 0);
  Set(kSetSourceOptionTypeBank, 1);
  Set(kTrayField + kLctTray, 1);
  ASSERT_NE(Open(), nullptr);
  const std::string tray1 = TrayName(2), tray2 = TrayName(3), tray3 = TrayName(5), lct = TrayName(169),
                    manual = TrayName(4), bank = TrayName(6);
  // The bank tray's two drawers are listed as trays 3 and 4 while the bank is fitted.
  EXPECT_EQ(TrayRows(), (std::vector<std::string>{tray1, tray2, tray3, manual, bank}));
  EXPECT_EQ(Value(kTrayField + kLctTray), 0u);
  EXPECT_EQ(Value(kTrayField + 0), 1u);

  ClickOption(274);  // the large-capacity tray on: the bank tray goes, the tray list is rebuilt
  EXPECT_EQ(Value(kSetSourceOptionTypeLCT1), 1u);
  EXPECT_EQ(Value(kSetSourceOptionTypeBank), 0u);
  EXPECT_EQ(TrayRows(), (std::vector<std::string>{tray1, tray2, lct, manual}));
  EXPECT_EQ(Value(kTrayField + kLctTray), 1u);

  ClickOption(273);  // and the reverse
  EXPECT_EQ(Value(kSetSourceOptionTypeBank), 1u);
  EXPECT_EQ(Value(kSetSourceOptionTypeLCT1), 0u);
  EXPECT_EQ(TrayRows(), (std::vector<std::string>{tray1, tray2, tray3, manual, bank}));
  EXPECT_EQ(Value(kTrayField + kLctTray), 0u);
}

// Each unit switches the others by its row; a greyed list changes nothing on a click or a space,
// yet the sheet still hears of the page.
TEST_F(InstalledOptionsTest, SwitchingAUnitAppliesItsRow) {
  ASSERT_NE(Open(), nullptr);
  struct Case {
    const char* what;
    DWORD key;
    std::vector<std::pair<DWORD, ULONG_PTR>> before, after;
  } const cases[] = {
      {"punch on",
       840,
       {{kSetOutputOptionTypePunch, 0}, {kSetOutputOption2TypeFin4Dom, 0}, {kSetOutputOptionTypeShiftTray, 1}, {kSetOutputOption2TypeFin3Dom, 1}},
       {{kSetOutputOptionTypePunch, 1}, {kSetOutputOption2TypeFin4Dom, 1}, {kSetOutputOptionTypeShiftTray, 0}, {kSetOutputOption2TypeFin3Dom, 0}}},
      {"second finisher off takes the punch unit with it",
       13342,
       {{kSetOutputOption2TypeFin4Dom, 1}, {kSetOutputOptionTypePunch, 1}},
       {{kSetOutputOption2TypeFin4Dom, 0}, {kSetOutputOptionTypePunch, 0}}},
      {"shift tray on", 812, {{kSetOutputOptionTypeShiftTray, 0}, {kSetOutputOption2TypeFin3Dom, 1}}, {{kSetOutputOptionTypeShiftTray, 1}, {kSetOutputOption2TypeFin3Dom, 0}}},
      {"memory off", 13223, {{kSetMemoryType, 240}, {kSetPrinterMemory, 13223}},
       {{kSetMemoryType, 240}, {kSetPrinterMemory, 619}}},
      {"memory on", 13223, {{kSetMemoryType, 240}, {kSetPrinterMemory, 619}},
       {{kSetMemoryType, 240}, {kSetPrinterMemory, 13223}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [id, value] : c.before) Set(id, value);
    ClickOption(c.key, WM_CHAR, VK_SPACE);
    for (const auto& [id, value] : c.after) EXPECT_EQ(Value(id), value) << id;
  }

  // The refresh after each change enables the list again while the rules leave it alone.
  Set(kSetOutputOptionTypePunch, 0);
  for (UINT message : {UINT(WM_LBUTTONUP), UINT(WM_CHAR)}) {
    EnableWindow(Control(kOptionList)->window, FALSE);
    ClickOption(840, message, message == WM_CHAR ? VK_SPACE : 0);
    EXPECT_EQ(Value(kSetOutputOptionTypePunch), 0u);
  }
  EnableWindow(Control(kOptionList)->window, TRUE);
}

// The editors show the selected tray; choosing another row moves them to its tray, and each
// editor writes the selected tray's own setting.
TEST_F(InstalledOptionsTest, TheEditorsWriteTheSelectedTraysSettings) {
  Set(kTrayPaper + 0, 40);
  Set(kTrayPaper + 1, 41);
  Set(kTrayMedia + 1, 10);
  Set(kTrayOrient + 1, 0);
  Set(kTrayLock + 1, 0);
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(ShtGetControlSettingValue(context_, Control(kTrayList)), 2u);  // the first row, tray 1
  SelectTrayRow(1);
  EXPECT_EQ(ShtGetControlSettingValue(context_, Control(kTrayList)), 3u);
  const ULONG_PTR paperBefore = Value(kTrayPaper + 1);
  EXPECT_EQ(ShtGetControlSettingValue(context_, Control(kPaperCombo)), paperBefore);

  HWND paper = Control(kPaperCombo)->window;
  const LRESULT entries = SendMessageW(paper, CB_GETCOUNT, 0, 0);
  ASSERT_GT(entries, 1);
  LRESULT pick = 0;
  while (pick < entries && ULONG_PTR(SendMessageW(paper, CB_GETITEMDATA, WPARAM(pick), 0)) == paperBefore) ++pick;
  ASSERT_LT(pick, entries);
  const ULONG_PTR chosen = ULONG_PTR(SendMessageW(paper, CB_GETITEMDATA, WPARAM(pick), 0));
  SendMessageW(paper, CB_SETCURSEL, WPARAM(pick), 0);
  Command(kPaperCombo, CBN_SELCHANGE);
  EXPECT_EQ(Value(kTrayPaper + 1), chosen);
  EXPECT_EQ(Value(kTrayPaper + 0), 40u);

  HWND media = Control(kMediaCombo)->window;
  if (SendMessageW(media, CB_GETCOUNT, 0, 0) > 1) {
    const ULONG_PTR mediaBefore = Value(kTrayMedia + 1);
    LRESULT at = 0;
    while (ULONG_PTR(SendMessageW(media, CB_GETITEMDATA, WPARAM(at), 0)) == mediaBefore) ++at;
    SendMessageW(media, CB_SETCURSEL, WPARAM(at), 0);
    Command(kMediaCombo, CBN_SELCHANGE);
    EXPECT_EQ(Value(kTrayMedia + 1), ULONG_PTR(SendMessageW(media, CB_GETITEMDATA, WPARAM(at), 0)));
  }

  SendMessageW(Control(kLandscapeRadio)->window, BM_SETCHECK, BST_CHECKED, 0);
  Command(kLandscapeRadio, BN_CLICKED);
  EXPECT_EQ(Value(kTrayOrient + 1), 1u);

  SendMessageW(Control(kLockCheck)->window, BM_SETCHECK, BST_CHECKED, 0);
  Command(kLockCheck, BN_CLICKED);
  EXPECT_EQ(Value(kTrayLock + 1), 1u);
  EXPECT_EQ(Value(kTrayLock + 0), 0u);

  SelectTrayRow(0);  // back to tray 1: the editors show its values again
  EXPECT_EQ(ShtGetControlSettingValue(context_, Control(kLockCheck)), Value(kTrayLock + 0));
  EXPECT_EQ(ShtGetControlSettingValue(context_, Control(kPaperCombo)), Value(kTrayPaper + 0));
}

// Row faces: a greyed option row has the button face behind it, a selected tray row the
// highlight; the image of the page is kept for a look.
TEST_F(InstalledOptionsTest, RowsDrawTheirState) {
  ASSERT_NE(Open(), nullptr);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 300, 20);
  HGDIOBJ old = SelectObject(dc, bitmap);
  auto draw = [&](WORD id, UINT row, ULONG_PTR data, UINT state) {
    DRAWITEMSTRUCT item{};
    item.CtlType = id == kTrayList ? ODT_LISTVIEW : ODT_LISTBOX;
    item.CtlID = id;
    item.itemID = row;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hwndItem = Control(id)->window;
    item.hDC = dc;
    item.rcItem = RECT{0, 0, 300, 20};
    item.itemData = data;
    EXPECT_EQ(DlgOptionPageProc(context_, page_, Control(id), WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&item)), 1u);
    return GetPixel(dc, 290, 2);
  };
  EXPECT_EQ(draw(kOptionList, 0, 840, 0), GetSysColor(COLOR_WINDOW));
  EnableWindow(Control(kOptionList)->window, FALSE);
  EXPECT_EQ(draw(kOptionList, 0, 840, 0), GetSysColor(COLOR_BTNFACE));
  EnableWindow(Control(kOptionList)->window, TRUE);
  EXPECT_EQ(draw(kTrayList, 0, 0, ODS_SELECTED), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(draw(kTrayList, 1, 0, 0), GetSysColor(COLOR_WINDOW));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  if (const char* folder = std::getenv("WENX_IMAGE_DIR")) {
    EXPECT_TRUE(WinplatSaveWindowImage(window_, (std::string(folder) + "/page-1011.png").c_str()));
  }
}

// The scripted user's clicks on list rows: a click on the large-capacity tray's row of the option
// list fits it (and takes the bank tray off), and a click on the second row of the tray list makes
// that tray the one the editors show.
TEST_F(InstalledOptionsTest, TheUsersClicksOnListRowsSwitchUnitsAndTrays) {
  Set(kSetSourceOptionTypeLCT1, 0);
  Set(kSetSourceOptionTypeBank, 1);
  Set(kTrayPaper + 1, 41);
  IdleSteps steps;
  auto rowCentre = [&](WORD id, LRESULT row, bool listView) {
    RECT rect{};
    rect.left = LVIR_BOUNDS;
    SendMessageW(Control(id)->window, listView ? LVM_GETITEMRECT : LB_GETITEMRECT, WPARAM(row),
                 reinterpret_cast<LPARAM>(&rect));
    return std::to_string(rect.left + 4) + " " + std::to_string((rect.top + rect.bottom) / 2);
  };
  steps.steps = {[&] {
    page_ = CfgFindPageById(context_, kPageOption);
    HWND options = Control(kOptionList)->window;
    LRESULT lct = -1;
    for (LRESULT i = 0; i < SendMessageW(options, LB_GETCOUNT, 0, 0); ++i)
      if (SendMessageW(options, LB_GETITEMDATA, WPARAM(i), 0) == 274) lct = i;
    ASSERT_GE(lct, 0);
    // The option click rebuilds the tray list with the large-capacity tray third: the second row
    // stays the second tray.
    const std::string script = "click 2164 " + rowCentre(kOptionList, lct, false) + "\nclick 2166 " +
                               rowCentre(kTrayList, 1, true) + "\n";
    ASSERT_TRUE(WinplatScriptLoad(script.c_str(), nullptr, 0));
  }};
  // The page runs modally, so that the user acts at its idle points; when the script is done the
  // window manager cancels the dialog.
  context_->currentPage = kPageOption;
  RunWithIdleSteps(steps, [&] {
    DialogBoxParamW(StoLoadResourceDll(context_), MAKEINTRESOURCEW(kPageOption), nullptr, ShtPageDialogProc,
                    reinterpret_cast<LPARAM>(context_));
  });
  EXPECT_EQ(Value(kSetSourceOptionTypeLCT1), 1u);
  EXPECT_EQ(Value(kSetSourceOptionTypeBank), 0u);
  EXPECT_EQ(ShtGetControlSettingValue(context_, Control(kTrayList)), 3u);  // tray 2
  EXPECT_EQ(ShtGetControlSettingValue(context_, Control(kPaperCombo)), Value(kTrayPaper + 1));
  page_ = nullptr;
}

// The picture of an option row tells on from off, and greys with the row: the square at the row's
// left holds the same pixels as the picture the state names, painted alone on the row's background.
TEST_F(InstalledOptionsTest, OptionRowsShowThePictureOfTheirStateAndGreyness) {
  ASSERT_EQ(WritePlaceholderCommonLibrary(PrnGetCommonResourceDllPath(context_)), 1);
  ASSERT_NE(Open(), nullptr);
  constexpr LONG kSide = 20;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 300, kSide);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT square{0, 0, kSide, kSide};
  auto pixels = [&] {
    std::vector<COLORREF> out;
    for (LONG y = 0; y < kSide; ++y)
      for (LONG x = 0; x < kSide; ++x) out.push_back(GetPixel(dc, x, y));
    return out;
  };
  auto picture = [&](DWORD id, int background) {
    ShtFillSolidRect(dc, &square, GetSysColor(background));
    ShtPaintEntryPicture(context_, dc, square, id, GetSysColor(background));
    return pixels();
  };
  ASSERT_NE(picture(7001, COLOR_WINDOW), picture(7003, COLOR_WINDOW)) << "the pictures cannot be told apart";
  ASSERT_NE(picture(7001, COLOR_BTNFACE), picture(7002, COLOR_BTNFACE));
  ASSERT_NE(picture(7003, COLOR_BTNFACE), picture(7004, COLOR_BTNFACE));
  struct Case {
    bool disabled;
    ULONG_PTR punch;
    DWORD picture;
    int background;
  } const cases[] = {{false, 0, 7001, COLOR_WINDOW},
                     {false, 1, 7003, COLOR_WINDOW},
                     {true, 0, 7002, COLOR_BTNFACE},
                     {true, 1, 7004, COLOR_BTNFACE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "disabled " << c.disabled << ", punch " << c.punch);
    Set(kSetOutputOptionTypePunch, c.punch);
    EnableWindow(Control(kOptionList)->window, c.disabled ? FALSE : TRUE);
    const std::vector<COLORREF> expected = picture(c.picture, c.background);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTBOX;
    item.CtlID = kOptionList;
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = Control(kOptionList)->window;
    item.hDC = dc;
    item.rcItem = RECT{0, 0, 300, kSide};
    item.itemData = 840;  // the punch unit
    ASSERT_EQ(DlgOptionPageProc(context_, page_, Control(kOptionList), WM_DRAWITEM, kOptionList,
                                reinterpret_cast<LPARAM>(&item)),
              1u);
    EXPECT_EQ(pixels(), expected);
  }
  EnableWindow(Control(kOptionList)->window, TRUE);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

// The per-tray settings are addressed only by a tray number of 0-31: the two trays whose chapter
// numbers lie beyond (286 and 299) and codes outside the table address none, and only the first
// tray's own code stands for tray 0.
TEST(InstalledOptionTrays, OnlyTrayNumbersOfTheFamiliesAddressASetting) {
  struct Case {
    DWORD code;
    LONG tray;
  } const cases[] = {{2, 0}, {3, 1}, {169, 25}, {13627, 4}, {13551, -1}, {13552, -1}, {9999, -1}, {0, -1}};
  for (const Case& c : cases) EXPECT_EQ(DlgTrayIndexOf(c.code), c.tray) << c.code;
}

// The installed-option table as the accessor answers it: eight rows, then the end row.
TEST(InstalledOptionTable, EightRowsThenTheEnd) {
  const InstalledOptionRow* rows = CfgGetInstalledOptionTable();
  const WORD keys[] = {273, 274, 333, 812, 13343, 13342, 13223, 840};
  for (size_t i = 0; i < std::size(keys); ++i) {
    EXPECT_EQ(rows[i].key, keys[i]);
    EXPECT_EQ(DlgFindOptionRow(keys[i]), &rows[i]);
  }
  EXPECT_EQ(rows[std::size(keys)].key, 0);
  EXPECT_EQ(DlgFindOptionRow(285), nullptr);
  EXPECT_EQ(DlgFindOptionRow(0), nullptr);
}

}  // namespace
