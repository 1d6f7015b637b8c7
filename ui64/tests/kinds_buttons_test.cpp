// Check boxes, radio buttons and the owner-drawn buttons: driven on the document sheet by the
// scripted user, and on fixture pages for the kinds and blocks no compiled-in page carries.
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/ui_work_area.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "kinds_test_support.h"
#include "printer/work_paths.h"
#include "sheets/kinds_buttons.h"
#include "sheets/page_binding.h"
#include "winplat/gdi_host.h"

namespace {

using kinds_test::ControlOn;
using kinds_test::CurrentSheetPage;
using kinds_test::PageContext;

constexpr WORD kPresetPage = 1001, kEditPage = 1003, kQualityPage = 1038;
constexpr WORD kPortrait = 2026, kLandscape = 2027;
constexpr WORD kStampCheck = 2088;    // the watermark check box of the edit page
constexpr WORD kChangeButton = 2003, kMaintenanceButton = 2002, kUtilityButton = 3010;

// The preset page's buttons and the colour-balance sliders described for these tests: two
// buttons with one picture value each (a button has no setting of its own; the maintenance button
// keeps the one picture the project's model gives it), the sliders as numbers from -50 to 50.
constexpr char kButtonRules[] = R"(
*OpenUI *WXD_IDC_PRESET_BUTTON_CHANGE: PickOne
*WXD_IDC_PRESET_BUTTON_CHANGE IDB_E_MS_SEK: "SEK"
*DefaultWXD_IDC_PRESET_BUTTON_CHANGE: IDB_E_MS_SEK
*CloseUI: *WXD_IDC_PRESET_BUTTON_CHANGE
*OpenUI *WXD_IDC_PRESET_BUTTON_UTILITY: PickOne
*WXD_IDC_PRESET_BUTTON_UTILITY IDB_E_MS_SEK: "SEK"
*DefaultWXD_IDC_PRESET_BUTTON_UTILITY: IDB_E_MS_SEK
*CloseUI: *WXD_IDC_PRESET_BUTTON_UTILITY
*% Alerts, each behind its own switch: a Yes/No box refuses whatever the answer.
*Judge 81=KindsRadioAlertOn: WXD_IDC_OTHERS_CHOICE_DIRECTION == 1
*Judge 82=KindsCheckAlertOn: WXD_IDC_OTHERS_CHOICE_ORDER == 1
*Judge 83=KindsButtonAlertOn: WXD_IDC_OTHERS_CHOICE_REVERSAL == 1
*Judge 84=KindsOpenRotation: WXD_IDC_OTHERS_CHOICE_INDEX == 1
*Action 81=KindsShowRotation: { {WXD_IDD_DIALOG_ROTATION 1} }
*Transact 81=KindsRotationFollow: { {KindsOpenRotation KindsShowRotation} }
*Alert 81=KindsRadioAlerts: { {KindsRadioAlertOn WXD_DuplexOnMessage MB_ICONQUESTION MB_YESNO AlertAtOnce NULL} }
*Alert 82=KindsCheckAlerts: { {KindsCheckAlertOn WXD_DuplexOnMessage MB_ICONQUESTION MB_YESNO AlertAtOnce NULL} }
*Alert 83=KindsButtonAlerts: { {KindsButtonAlertOn WXD_StaplePunchOffMessage MB_ICONINFORMATION MB_OK AlertAtOnce NULL} }
*Exclusive: {
  {WXD_RADIOLIST_1 NULL NULL NULL KindsRadioAlerts NULL NULL NULL}
  {WXD_IDC_EDIT_CHOICE_STAMP NULL NULL NULL KindsCheckAlerts NULL NULL NULL}
  {WXD_IDC_PRESET_BUTTON_CHANGE NULL NULL NULL KindsButtonAlerts KindsRotationFollow NULL NULL}
}
*OpenUI *WXD_IDC_USER_QUALITY_SCROLLBAR_COLORBALANCER: Numeric
*NumericValue: "0 0 -50 50 0 0 1 1"
*CloseUI: *WXD_IDC_USER_QUALITY_SCROLLBAR_COLORBALANCER
*OpenUI *WXD_IDC_USER_QUALITY_SCROLLBAR_COLORBALANCEG: Numeric
*NumericValue: "0 0 -50 50 0 0 1 1"
*CloseUI: *WXD_IDC_USER_QUALITY_SCROLLBAR_COLORBALANCEG
*OpenUI *WXD_IDC_USER_QUALITY_SCROLLBAR_COLORBALANCEB: Numeric
*NumericValue: "0 0 -50 50 0 0 1 1"
*CloseUI: *WXD_IDC_USER_QUALITY_SCROLLBAR_COLORBALANCEB
)";

DWORD ChangedSends(HWND sheet) {
  WINPLAT_USER_LOG_ENTRY entries[16];
  return WinplatUserLogRead(WINPLAT_LOG_SEND, sheet, PSM_CHANGED, PSM_CHANGED, entries, 16);
}

std::u16string WindowText(HWND window) {
  WCHAR text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

// Every test of this program runs on the same model description: the interface keeps the parsed
// description for the process.
class KindsButtonsTest : public KindsTest {
 protected:
  const char* ModelRules() const override { return kButtonRules; }
};

// --- On the document sheet ------------------------------------------------------------------

using KindsSheetTest = KindsButtonsTest;

// A click on the landscape button stores its id as the orientation (stored as 2); the portrait
// button follows the value on the next show, whichever way the value moved.
TEST_F(KindsSheetTest, RadioGroupStoresTheClickedButtonsIdAndTheOthersFollowOnShow) {
  IdleSteps steps;
  DWORD option = 0, stored = 0, sends = 0;
  LRESULT landscape = -1, portrait = -1, portraitAfterSet = -1, landscapeAfterSet = -1;
  steps.steps.push_back([] { WinplatUserLogClear(); });
  steps.steps.push_back([] { WinplatClick(GetDlgItem(CurrentSheetPage(), kLandscape), nullptr); });
  steps.steps.push_back([&] {
    HWND page = CurrentSheetPage();
    DriverContext* context = PageContext(page);
    option = DWORD(CfgGetOptionValue(context, kSetOrientation));
    stored = DWORD(CfgGetSettingValue(context, kSetOrientation));
    landscape = SendMessageW(GetDlgItem(page, kLandscape), BM_GETCHECK, 0, 0);
    portrait = SendMessageW(GetDlgItem(page, kPortrait), BM_GETCHECK, 0, 0);
    sends = ChangedSends(GetParent(page));
    // The value moves back without a click: only the show slots can bring the buttons along.
    CfgSetOptionValue(context, kSetOrientation, kPortrait);
    ShtShowControlValue(context, CfgFindPageById(context, kPresetPage), ControlOn(context, kPresetPage, kPortrait));
    ShtShowControlValue(context, CfgFindPageById(context, kPresetPage), ControlOn(context, kPresetPage, kLandscape));
    portraitAfterSet = SendMessageW(GetDlgItem(page, kPortrait), BM_GETCHECK, 0, 0);
    landscapeAfterSet = SendMessageW(GetDlgItem(page, kLandscape), BM_GETCHECK, 0, 0);
  });
  steps.script = "press Cancel\n";
  RunDocumentSheet(steps);
  EXPECT_EQ(option, kLandscape);
  EXPECT_EQ(stored, 2u);
  EXPECT_EQ(landscape, BST_CHECKED);
  EXPECT_EQ(portrait, BST_UNCHECKED);
  EXPECT_EQ(sends, 1u);
  EXPECT_EQ(portraitAfterSet, BST_CHECKED);
  EXPECT_EQ(landscapeAfterSet, BST_UNCHECKED);
}

// A click on a check box toggles its setting and tells the sheet the page changed; a notification
// whose state already matches the setting stores nothing.
TEST_F(KindsSheetTest, CheckBoxClickTogglesTheSettingAndAMatchingStateStoresNothing) {
  IdleSteps steps;
  ULONG_PTR before = 9, afterClick = 9, afterSecond = 9, afterEcho = 9;
  DWORD sendsAfterClick = 0, sendsAfterEcho = 0;
  LRESULT checked = -1;
  DriverContext* context = nullptr;
  steps.steps.push_back([] { SendMessageW(GetActiveWindow(), PSM_SETCURSEL, 2, 0); });
  steps.steps.push_back([&] {
    HWND page = CurrentSheetPage();
    context = PageContext(page);
    ASSERT_EQ(context->currentPage, kEditPage);
    before = ShtGetControlSettingValue(context, ControlOn(context, kEditPage, kStampCheck));
    WinplatUserLogClear();
    WinplatClick(GetDlgItem(page, kStampCheck), nullptr);
  });
  steps.steps.push_back([&] {
    HWND page = CurrentSheetPage();
    afterClick = ShtGetControlSettingValue(context, ControlOn(context, kEditPage, kStampCheck));
    checked = SendMessageW(GetDlgItem(page, kStampCheck), BM_GETCHECK, 0, 0);
    sendsAfterClick = ChangedSends(GetParent(page));
    // A notification with no state change: the box already shows the setting.
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(kStampCheck, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(page, kStampCheck)));
    afterEcho = ShtGetControlSettingValue(context, ControlOn(context, kEditPage, kStampCheck));
    sendsAfterEcho = ChangedSends(GetParent(page));
    WinplatClick(GetDlgItem(page, kStampCheck), nullptr);
  });
  steps.steps.push_back([&] { afterSecond = ShtGetControlSettingValue(context, ControlOn(context, kEditPage, kStampCheck)); });
  steps.script = "press Cancel\n";
  RunDocumentSheet(steps);
  EXPECT_EQ(before, 0u);
  EXPECT_EQ(afterClick, 1u);
  EXPECT_EQ(checked, BST_CHECKED);
  EXPECT_EQ(sendsAfterClick, 1u);
  EXPECT_EQ(afterEcho, 1u);
  EXPECT_EQ(sendsAfterEcho, sendsAfterClick);
  EXPECT_EQ(afterSecond, 0u);
}

// The switches of the fixture's alerts and follow-up.
DWORD SwitchOf(const char* name) {
  const NameEntry* entry = CfgFindControlNameByName(name);
  EXPECT_NE(entry, nullptr) << name;
  return entry != nullptr ? entry->settingId : 0;
}

// A refused alert on the orientation puts the value back, and the page shows the portrait button
// checked again; the box was shown.
TEST_F(KindsSheetTest, RefusedAlertRestoresTheRadioButton) {
  IdleSteps steps;
  DWORD option = 0;
  LRESULT portrait = -1, landscape = -1;
  size_t boxes = 0;
  steps.steps.push_back([] {
    CfgSetOptionValue(PageContext(CurrentSheetPage()), SwitchOf("WXD_IDC_OTHERS_CHOICE_DIRECTION"), 1);
    WinplatUiLogClear();
    WinplatClick(GetDlgItem(CurrentSheetPage(), kLandscape), nullptr);
  });
  steps.steps.push_back([] {});  // the box's own idle point
  steps.steps.push_back([&] {
    HWND page = CurrentSheetPage();
    option = DWORD(CfgGetOptionValue(PageContext(page), kSetOrientation));
    portrait = SendMessageW(GetDlgItem(page, kPortrait), BM_GETCHECK, 0, 0);
    landscape = SendMessageW(GetDlgItem(page, kLandscape), BM_GETCHECK, 0, 0);
    boxes = UiLogLinesWith("message box:");
  });
  steps.script = "press Cancel\n";
  RunDocumentSheet(steps);
  EXPECT_EQ(option, kPortrait);
  EXPECT_EQ(portrait, BST_CHECKED);
  EXPECT_EQ(landscape, BST_UNCHECKED);
  EXPECT_EQ(boxes, 1u);
}

// A refused alert on the watermark check box clears the check again.
TEST_F(KindsSheetTest, RefusedAlertClearsTheCheckBoxAgain) {
  IdleSteps steps;
  ULONG_PTR value = 9;
  LRESULT checked = -1;
  size_t boxes = 0;
  steps.steps.push_back([] { SendMessageW(GetActiveWindow(), PSM_SETCURSEL, 2, 0); });
  steps.steps.push_back([] {
    CfgSetOptionValue(PageContext(CurrentSheetPage()), SwitchOf("WXD_IDC_OTHERS_CHOICE_ORDER"), 1);
    WinplatUiLogClear();
    WinplatClick(GetDlgItem(CurrentSheetPage(), kStampCheck), nullptr);
  });
  steps.steps.push_back([] {});  // the box's own idle point
  steps.steps.push_back([&] {
    HWND page = CurrentSheetPage();
    DriverContext* context = PageContext(page);
    value = ShtGetControlSettingValue(context, ControlOn(context, kEditPage, kStampCheck));
    checked = SendMessageW(GetDlgItem(page, kStampCheck), BM_GETCHECK, 0, 0);
    boxes = UiLogLinesWith("message box:");
  });
  steps.script = "press Cancel\n";
  RunDocumentSheet(steps);
  EXPECT_EQ(value, 0u);
  EXPECT_EQ(checked, BST_UNCHECKED);
  EXPECT_EQ(boxes, 1u);
}

// A button whose node has an active alert shows its box; once no alert is active, the click runs
// the follow-up, whose Transact opens the rotation dialog (page 1012) as a sub-dialog, which the
// user sees and closes.
TEST_F(KindsSheetTest, ButtonClickShowsTheAlertOrRunsTheFollowUp) {
  IdleSteps steps;
  size_t boxes = 0;
  ULONG_PTR rotationWindow = 0;
  bool rotationVisible = false;
  DriverContext* context = nullptr;
  steps.steps.push_back([&] {
    context = PageContext(CurrentSheetPage());
    CfgSetOptionValue(context, SwitchOf("WXD_IDC_OTHERS_CHOICE_REVERSAL"), 1);
    WinplatUiLogClear();
    WinplatClick(GetDlgItem(CurrentSheetPage(), kChangeButton), nullptr);
  });
  steps.steps.push_back([] {});  // the box's own idle point
  steps.steps.push_back([&] {
    boxes = UiLogLinesWith("message box:");
    CfgSetOptionValue(context, SwitchOf("WXD_IDC_OTHERS_CHOICE_REVERSAL"), 0);
    CfgSetOptionValue(context, SwitchOf("WXD_IDC_OTHERS_CHOICE_INDEX"), 1);
    WinplatClick(GetDlgItem(CurrentSheetPage(), kChangeButton), nullptr);
  });
  // An idle point of the sub-dialog's own loop: the user sees the rotation dialog, and its Cancel
  // button ends it.
  steps.steps.push_back([&] {
    rotationWindow = CfgFindPageById(context, 1012)->runtime[kPageRuntimeWindow];
    rotationVisible = rotationWindow != 0 && IsWindowVisible(reinterpret_cast<HWND>(rotationWindow));
    if (rotationWindow != 0) PostMessageW(reinterpret_cast<HWND>(rotationWindow), WM_COMMAND, IDCANCEL, 0);
  });
  steps.steps.push_back([&] { EXPECT_EQ(CfgFindPageById(context, 1012)->runtime[kPageRuntimeWindow], 0u); });
  steps.script = "press Cancel\n";
  RunDocumentSheet(steps);
  EXPECT_EQ(boxes, 1u);
  EXPECT_NE(rotationWindow, 0u);
  EXPECT_TRUE(rotationVisible);
}

// The preset page's push buttons take their labels at binding; a button listed as picture-only
// gets an empty text, one missing from the table keeps its own.
TEST_F(KindsSheetTest, PushButtonsOfThePresetPageShowTheirLabels) {
  IdleSteps steps;
  std::u16string change, maintenance, utility;
  steps.steps.push_back([&] {
    HWND page = CurrentSheetPage();
    change = WindowText(GetDlgItem(page, kChangeButton));
    maintenance = WindowText(GetDlgItem(page, kMaintenanceButton));
    utility = WindowText(GetDlgItem(page, kUtilityButton));
  });
  steps.script = "press Cancel\n";
  RunDocumentSheet(steps);
  EXPECT_EQ(change, u"[string 13187]");
  EXPECT_EQ(maintenance, u"");
  EXPECT_EQ(utility, u"WXD_IDC_PRESET_BUTTON_UTILITY");  // the template's text
}

// Page 1001 after the user chose landscape, saved for a person to look at: the owner-drawn
// buttons with their labels and pictures, the landscape button checked.
TEST_F(KindsSheetTest, PresetPageImageWithTheChosenOrientation) {
  ASSERT_TRUE(WinplatInstallFont(u"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  ASSERT_EQ(WritePlaceholderCommonLibrary(PrnGetCommonResourceDllPath(context_)), 1);
  const std::string image = ImagePath("kinds-preset-page.png");
  IdleSteps steps;
  LRESULT landscape = -1;
  steps.steps.push_back([] { WinplatClick(GetDlgItem(CurrentSheetPage(), kLandscape), nullptr); });
  steps.steps.push_back([&] { landscape = SendMessageW(GetDlgItem(CurrentSheetPage(), kLandscape), BM_GETCHECK, 0, 0); });
  steps.script = "snapshot \"" + image + "\"\npress Cancel\n";
  RunDocumentSheet(steps);
  EXPECT_EQ(landscape, BST_CHECKED);
  LONG width = 0, height = 0;
  EXPECT_TRUE(WinplatReadImage(image.c_str(), &width, &height, nullptr, 0));
  EXPECT_GT(width, 0);
}

// --- Direct slots on a context -----------------------------------------------------------------

using KindsSlotTest = KindsButtonsTest;

// The check box's step stores the negation: 0 for any non-zero value, 1 for 0.
TEST_F(KindsSlotTest, CheckStepStoresTheNegation) {
  ASSERT_NE(Control(kEditPage, kStampCheck), nullptr);
  // The check box read through a numeric setting (the copy count), which can hold any value.
  ControlRecord numeric = *Control(kEditPage, kStampCheck);
  numeric.setting = CfgFindDatabaseItem(12);
  ControlRecord* check = &numeric;
  struct Case {
    ULONG_PTR value, stored;
  } cases[] = {{0, 1}, {1, 0}, {5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ASSERT_EQ(ShtSetControlSettingValue(context_, check, c.value), 1u);
    ASSERT_EQ(ShtGetControlSettingValue(context_, check), c.value);
    EXPECT_EQ(ShtStepCheck(context_, Page(kEditPage), check, WM_LBUTTONUP, 0, 0), 1u);
    EXPECT_EQ(ShtGetControlSettingValue(context_, check), c.stored);
  }
}

// The label word: the table's label, 0 for a button it lacks; cleared by ShtClearButtonLabel.
TEST_F(KindsSlotTest, ButtonLabelWordFollowsTheTable) {
  struct Case {
    WORD controlId, label;
  } cases[] = {{2003, 13187}, {2803, 13196}, {2002, kButtonLabelPictureOnly}, {3115, kButtonLabelPictureOnly},
               {3010, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.controlId);
    ControlRecord button{};
    button.controlId = c.controlId;
    EXPECT_EQ(ShtLookupButtonLabel(context_, &button), c.label);
    EXPECT_EQ(BaseGetWorkArea(context_)->pageEngine.buttonLabel, c.label);
    ShtClearButtonLabel(context_);
    EXPECT_EQ(BaseGetWorkArea(context_)->pageEngine.buttonLabel, 0);
  }
  size_t rows = 0;
  for (const ButtonLabelRow* row = CfgGetButtonLabelTable(); row->controlId != 0; ++row) ++rows;
  EXPECT_EQ(rows, 24u);
}

// The owner-drawn buttons' procedure answers nothing before the control is bound, then passes
// messages on to the control's own procedure.
TEST_F(KindsSlotTest, ButtonProcedureAnswersZeroBeforeBinding) {
  HWND button = CreateWindowExW(0, u"Button", u"before", WS_POPUP | BS_OWNERDRAW, 0, 0, 40, 20, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(button, nullptr);
  const LONG_PTR own = SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ShtButtonWindowProc));
  EXPECT_EQ(SendMessageW(button, WM_GETTEXTLENGTH, 0, 0), 0);
  EXPECT_EQ(SendMessageW(button, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"after")), 0);
  ControlRecord control{};
  control.window = button;
  control.previousProc = reinterpret_cast<void*>(own);
  SetWindowLongPtrW(button, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
  EXPECT_EQ(SendMessageW(button, WM_GETTEXTLENGTH, 0, 0), 6);  // "before": the earlier set was not passed on
  DestroyWindow(button);
}

// --- Fixture pages ----------------------------------------------------------------------------

class KindsButtonPageTest : public KindsButtonsTest {
 protected:
  void SetUp() override {
    KindsButtonsTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(WritePlaceholderCommonLibrary(PrnGetCommonResourceDllPath(context_)), 1);
  }
  // The preset page with its three buttons owner-drawn, 160 x 40 dialog units each.
  HWND OpenButtons() {
    winplat::DialogTemplateBuilder t(WS_POPUP | WS_VISIBLE | DS_SETFONT, 200, 160, u"");
    t.Item(0x80, u"", u"", kChangeButton, BS_OWNERDRAW, 5, 5, 160, 40);
    t.Item(0x80, u"", u"", kMaintenanceButton, BS_OWNERDRAW, 5, 50, 160, 40);
    t.Item(0x80, u"", u"", kUtilityButton, BS_OWNERDRAW, 5, 95, 160, 40);
    return OpenFixturePage(kPresetPage, t);
  }
  // Draws a button as the stand-in would ask its page to, into a memory DC.
  std::string Draw(WORD id, UINT state = 0) {
    HWND window = GetDlgItem(page_, id);
    RECT client{};
    GetClientRect(window, &client);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP surface = CreateCompatibleBitmap(screen, client.right, client.bottom);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, surface);
    DRAWITEMSTRUCT item{ODT_BUTTON, id, 0, ODA_DRAWENTIRE, state, window, dc, client, 0};
    const std::string log = kinds_test::DrawingCalls(
        [&] { SendMessageW(page_, WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&item)); });
    last_ = WinplatGetDCPixel(dc, 0, 0);
    SelectObject(dc, old);
    DeleteObject(surface);
    DeleteDC(dc);
    return log;
  }
  COLORREF last_ = 0;
};

// Where a plain button's picture lands, from the drawing-call log: the one picture copy.
struct Placement {
  int pictures = 0;
  int x = -1, y = -1;
};
Placement PicturePlacement(const std::string& log) {
  Placement p;
  for (size_t at = log.find("SetDIBitsToDevice "); at != std::string::npos;
       at = log.find("SetDIBitsToDevice ", at + 1)) {
    ++p.pictures;
    std::sscanf(log.c_str() + at, "SetDIBitsToDevice %d,%d", &p.x, &p.y);
  }
  return p;
}

// A plain button's picture sits 2 pixels down; without a label at half the width less half the
// height; with one, a height and half the label's width further left. A picture-only button draws
// no text; the label word is 0 again afterwards.
TEST_F(KindsButtonPageTest, PlainButtonPicturesSitBesideTheirLabel) {
  ASSERT_NE(OpenButtons(), nullptr);
  RECT client{};
  GetClientRect(GetDlgItem(page_, kChangeButton), &client);
  const int w = client.right, h = client.bottom;

  const std::string pictureOnly = Draw(kMaintenanceButton, 0);
  EXPECT_EQ(BaseGetWorkArea(context_)->pageEngine.buttonLabel, 0);
  const Placement alone = PicturePlacement(pictureOnly);
  EXPECT_EQ(alone.pictures, 1);
  EXPECT_EQ(alone.x, w / 2 - h / 2);
  EXPECT_EQ(alone.y, 2);
  EXPECT_EQ(pictureOnly.find("Text"), std::string::npos) << pictureOnly;

  // The label's width as the page's font measures it bounds how far left the picture moves.
  HWND button = GetDlgItem(page_, kChangeButton);
  HDC dc = GetDC(button);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(button, WM_GETFONT, 0, 0)));
  SIZE label{};
  GetTextExtentPoint32W(dc, u"[string 13187]", 14, &label);
  SelectObject(dc, old);
  ReleaseDC(button, dc);
  const Placement labelled = PicturePlacement(Draw(kChangeButton, ODS_FOCUS));
  EXPECT_EQ(BaseGetWorkArea(context_)->pageEngine.buttonLabel, 0);
  EXPECT_EQ(labelled.pictures, 1);
  EXPECT_LE(labelled.x, w / 2 - h);
  EXPECT_GE(labelled.x, w / 2 - h - label.cx / 2 - 1);
  EXPECT_EQ(labelled.y, 2);
}

// The face draws a listed label's string, nothing for a picture-only button and "..." for a
// button missing from the table.
TEST_F(KindsButtonPageTest, FacesDrawTheLabelNothingOrAnEllipsis) {
  ASSERT_NE(OpenButtons(), nullptr);
  struct Case {
    WORD id;
    const char* caption;  // null: no text call at all
  } cases[] = {{kChangeButton, "\"[string 13187]\""}, {kUtilityButton, "\"...\""}, {kMaintenanceButton, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const std::string log = Draw(c.id);
    if (c.caption == nullptr) {
      EXPECT_EQ(log.find("Text"), std::string::npos) << log;
    } else {
      EXPECT_NE(log.find(std::string("DrawTextW ")), std::string::npos) << log;
      EXPECT_NE(log.find(c.caption), std::string::npos) << log;
    }
    EXPECT_EQ(BaseGetWorkArea(context_)->pageEngine.buttonLabel, 0);
  }
}

// Nothing is drawn for an item action without draw-entire, select or focus.
TEST_F(KindsButtonPageTest, OtherItemActionsDrawNothing) {
  ASSERT_NE(OpenButtons(), nullptr);
  HWND window = GetDlgItem(page_, kChangeButton);
  DRAWITEMSTRUCT item{ODT_BUTTON, kChangeButton, 0, 0x8, 0, window, nullptr, RECT{0, 0, 10, 10}, 0};
  const std::string log = kinds_test::DrawingCalls(
      [&] { EXPECT_EQ(ShtDrawButton(context_, Page(kPresetPage), Control(kPresetPage, kChangeButton), WM_DRAWITEM, 0,
                                   reinterpret_cast<LPARAM>(&item)),
                      0u); });
  EXPECT_TRUE(log.empty()) << log;
}

// WM_MEASUREITEM, which the stand-in never sends for buttons, gives the button's client size.
TEST_F(KindsButtonPageTest, MeasureItemGivesTheClientSize) {
  ASSERT_NE(OpenButtons(), nullptr);
  RECT client{};
  GetClientRect(GetDlgItem(page_, kMaintenanceButton), &client);
  MEASUREITEMSTRUCT measure{ODT_BUTTON, kMaintenanceButton, 0, 1, 1, 0};
  EXPECT_EQ(ShtPageDialogProc(page_, WM_MEASUREITEM, kMaintenanceButton, reinterpret_cast<LPARAM>(&measure)), TRUE);
  EXPECT_EQ(LONG(measure.itemWidth), client.right);
  EXPECT_EQ(LONG(measure.itemHeight), client.bottom);
}

// A two-text button: "first second" as its window text; its face draws the first text, its
// picture centred in the square at the left, the underline only when the block asks, and the
// text twice (white, then grey) when disabled.
TEST_F(KindsButtonPageTest, TwoTextButtonTextsUnderlineAndEmbossing) {
  static constexpr ControlTextPairBlock kUnderlined{kBlockTextPair, 13187, 13189, 1};
  static constexpr ControlTextPairBlock kPlain{kBlockTextPair, 13187, 13189, 0};
  ControlRecord* pair = Control(kPresetPage, kUtilityButton);
  ASSERT_NE(pair, nullptr);
  pair->kind = 24;
  pair->extraBlock = &kUnderlined;
  ASSERT_NE(OpenButtons(), nullptr);
  HWND window = GetDlgItem(page_, kUtilityButton);
  EXPECT_EQ(WindowText(window), u"[string 13187] [string 13189]");
  RECT client{};
  GetClientRect(window, &client);
  const int h = client.bottom;

  const std::string underlined = Draw(kUtilityButton);
  const Placement picture = PicturePlacement(underlined);
  EXPECT_EQ(picture.pictures, 1);
  EXPECT_EQ(picture.x, h / 2 - 16);  // the 32 x 24 placeholder, centred on (h / 2, h / 2)
  EXPECT_EQ(picture.y, h / 2 - 12);
  // The text starts a face-height in (the square picture area) and 8 pixels down.
  const std::string text = "DrawTextW " + std::to_string(h) + ",8 \"[string 13187]\"";
  const std::string shadow = "DrawTextW " + std::to_string(h + 1) + ",9 \"[string 13187]\"";
  EXPECT_NE(underlined.find(text), std::string::npos) << underlined;
  // The underline starts under the text; the face's frame lines run along the edges.
  const std::string underline = "LineTo " + std::to_string(h) + ",";
  EXPECT_NE(underlined.find(underline), std::string::npos) << underlined;

  pair->extraBlock = &kPlain;
  const std::string plain = Draw(kUtilityButton);
  EXPECT_NE(plain.find(text), std::string::npos) << plain;
  EXPECT_EQ(plain.find(underline), std::string::npos) << plain;
  EXPECT_EQ(plain.find(shadow), std::string::npos) << plain;

  const std::string disabled = Draw(kUtilityButton, ODS_DISABLED);
  const size_t first = disabled.find(shadow), second = disabled.find(text);
  ASSERT_NE(first, std::string::npos) << disabled;
  ASSERT_NE(second, std::string::npos) << disabled;
  EXPECT_LT(first, second);  // the white copy first, the grey text over it
}

// The press-and-hold step of a colour-balance button moves its three sliders by the block's step
// within their range; a slider at the end stays there.
TEST_F(KindsButtonPageTest, RepeatStepMovesTheBalanceSlidersWithinTheirRange) {
  constexpr WORD kDown = 21094, kUp = 21095;
  constexpr WORD kSliders[] = {2273, 2275, 2277};
  ShtBindPageControls(context_, nullptr);
  PageRecord* page = Page(kQualityPage);
  ASSERT_NE(page, nullptr);
  struct Case {
    WORD button;
    LONG before[3];
    LONG after[3];
  } cases[] = {
      {kDown, {0, 10, -50}, {-1, 9, -50}},
      {kUp, {0, 50, 49}, {1, 50, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    for (int i = 0; i < 3; ++i)
      ASSERT_EQ(ShtSetControlSettingValue(context_, Control(kQualityPage, kSliders[i]), ULONG_PTR(c.before[i])), 1u);
    EXPECT_EQ(ShtApplyRepeatStep(context_, page, Control(kQualityPage, c.button)), 1u);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(LONG(ShtGetControlSettingValue(context_, Control(kQualityPage, kSliders[i]))), c.after[i]) << i;
  }
  // A button without the block steps nothing.
  EXPECT_EQ(ShtApplyRepeatStep(context_, page, Control(kPresetPage, kChangeButton)), 0u);
}

}  // namespace
