// The job-type module of the interface: its commands and its event, and the pages and dialogs
// whose own controls it handles after the input rules had their look at each message.
#include "dialogs/job_types.h"

#include <commctrl.h>
#include <prsht.h>
#include <winspool.h>

#include <algorithm>
#include <cstring>
#include <span>

#include "base/dialog_controls.h"
#include "base/message_boxes.h"
#include "base/ui_work_area.h"
#include "core/context_services.h"
#include "core/derived_paper.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/output_paper.h"
#include "db/print_methods.h"
#include "settings/module_handlers.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/drawing_tables.h"
#include "db/setting_ids.h"
#include "dialogs/input_rules.h"
#include "dialogs/installed_options.h"
#include "dialogs/status_summary.h"
#include "printer/device_query_ui.h"
#include "printer/job_code.h"
#include "model/model_eval.h"
#include "printer/work_paths.h"
#include "sheets/control_access.h"
#include "sheets/dialog_services.h"
#include "sheets/kind_dispatch.h"
#include "sheets/owner_draw.h"
#include "sheets/page_refresh.h"
#include "sheets/subdialogs.h"
#include "sheets/ui_rules.h"
#include "store/device_query.h"
#include "store/display_texts.h"
#include "store/ini_access.h"
#include "store/jobcode.h"
#include "sheets/page_records.h"

namespace {

constexpr WORD kCommandVersionQuery = 250, kCommandCheckLastControl = 324;

constexpr WORD kPagePreset = 1001, kPageBasic = 1002, kPageFinishing = 1004, kPageDeviceOption = 1010,
               kPagePrintPost = 1015, kPageVersion = 1025, kPageUserCode = 1027, kPageUserCodeConfirm = 1028,
               kPageUserCodePage = 1008, kPageUserCodeChange = 1026, kButtonChangeUserCode = 20888,
               kConfirmedUserCode = 21518,
               kPageHidden = 1065, kPageVersionStatus = 4027, kPageDiskLimit = 4029;

// Device-option page.
constexpr WORD kVersionButton = 2112, kOptionButton = 2160, kUserCodeButton = 2570, kPrintAreaChoice = 2152,
               kA4FitChoice = 2877, kOptionGroup = 2159;
// Whether the job-code store took the display language.
constexpr WORD kMsgJobCodeLanguageSent = 65042, kMsgJobCodeLanguageNotSent = 65043;
constexpr WORD kTrayStatusTexts[] = {2410, 2411, 2412, 2413, 2538, 2566, 2770, 2539, 2540};
// Print-post tray-name edits: 2193, 2195, ..., 2209 for trays 1-9.
constexpr WORD kFirstTrayNameEdit = 2193, kLastTrayNameEdit = 2209;
// Finishing page: the default button and the staple-type and punch-type lists it follows up.
constexpr WORD kFinishingDefaultButton = 2107, kStapleTypeList = 2100, kPunchTypeList = 2102;
// Preset and basic pages: the combos whose change re-initialises the page's lists.
constexpr WORD kRefillingCombos[] = {2007, 2017, 2023, 2053, 2070};
constexpr WORD kVersionSummary = 3086, kDiskLimitEdit = 3110;

constexpr DWORD kDriverVersionBytes = 9;
// The job-code item the version buttons read back (the device's version texts).

constexpr WORD kMsgPrintAreaChange = 10056;
constexpr WORD kStringA4Fit = 10100, kStringLetterFit = 10101;

constexpr char16_t kDummyVersionSection[] = u"common";
constexpr char16_t kDummyVersionKey[] = u"DummyVersion";
constexpr char16_t kValueQmfSave[] = u"QMFSave";
constexpr char16_t kValueQdfSave[] = u"QDFSave";
constexpr char16_t kValueDiskLimit[] = u"DiskLimit";

template <size_t N>
bool IsOneOf(const WORD (&ids)[N], WORD id) {
  return std::find(ids, ids + N, id) != ids + N;
}

void MarkSheetChanged(HWND window) {
  if (window != nullptr) SendMessageW(GetParent(window), PSM_CHANGED, reinterpret_cast<WPARAM>(window), 0);
}
void Focus(DriverContext* context, PageRecord* page, WORD id) {
  if (const ControlRecord* control = BaseFindControl(context, page, id); control != nullptr && control->window != nullptr)
    SetFocus(control->window);
}

// The version buttons: the device is asked for its versions under the progress window, then the
// job-code store's copies are read back.
void QueryVersions(DriverContext* context, HWND window) {
  PrnQueryDeviceWithProgress(context, window);
  StoGetJobCodeItems(context, kJobCodeBitUserCode);
}

// --- Job-type dialog -------------------------------------------------------------------------------

constexpr WORD kPageJobType = 1019;
// The name and password edits of the job types lie in two places, one edit of each shown. The
// password place shows the edit the confirmation compares; the name place the name edit of the
// job type, else the first. {job type, name edit}.
struct JobTypeName {
  ULONG_PTR jobType;
  WORD name;
};
constexpr WORD kNameEdits[] = {2243, 3058, 3059, 3107};
constexpr WORD kPasswordEdits[] = {2245, 2533, 3060, 3108};
constexpr WORD kPasswordHints[] = {21030, 21026};  // the hint under the password place, twice
constexpr JobTypeName kJobTypeNames[] = {
    {kPrintMethodHold, 3058}, {kPrintMethodSave, 3059}, {kPrintMethodPrintAndSave, 3107}};

void ShowOneOf(DriverContext* context, PageRecord* page, std::span<const WORD> edits, WORD shown) {
  for (WORD id : edits) {
    ControlRecord* control = BaseControlOf(page, id);
    if (control == nullptr) continue;
    const bool hidden = id != shown;
    control->state = WORD((control->state & ~kControlStateHiddenMask) | (hidden ? 1 : 0));
    // The record outlives the dialog: an edit hidden (and so greyed) in an earlier run must not
    // come back grey when its job type is chosen now.
    control->state = WORD((control->state & ~kControlStateGreyMask) | (hidden ? 1 << kControlStateGreyShift : 0));
    if (!hidden) ShtComputeControlGreyState(context, page, control);
    const bool greyed = (control->state & kControlStateGreyMask) != 0;
    HWND window = control->window != nullptr ? control->window : GetDlgItem(ShtPageWindow(page), id);
    if (window == nullptr) continue;
    EnableWindow(window, greyed ? FALSE : TRUE);
    ShowWindow(window, hidden ? SW_HIDE : SW_SHOW);
  }
}

// Shows the name and password edits of the chosen job type in their two places.
void ShowJobTypeFields(DriverContext* context, PageRecord* page) {
  const ULONG_PTR jobType = CfgGetSettingValue(context, kSetPrnMethod);
  WORD name = kNameEdits[0];
  for (const JobTypeName& f : kJobTypeNames) {
    if (f.jobType == jobType) name = f.name;
  }
  ShowOneOf(context, page, kNameEdits, name);
  ShowOneOf(context, page, kPasswordEdits, DlgJobPasswordEdit(context));
  ShowOneOf(context, page, kPasswordHints, kPasswordHints[0]);
}

// --- Device-option page ---------------------------------------------------------------------------

// The tray lines show the trays the installed-options page lists: a line whose tray's unit is not
// installed (or that the model never offers) is hidden when the page opens and never painted, so
// both pages tell the same printer.
bool IsUnlistedTrayLine(DriverContext* context, const ControlRecord* control) {
  if (!IsOneOf(kTrayStatusTexts, control->controlId)) return false;
  LONG tray = -1;
  for (const TrayControlRow* row = kTrayControlMap; row->controlId != 0; ++row)
    if (row->controlId == control->controlId) tray = row->trayIndex;
  return !DlgIsTrayListed(context, tray);
}

void HideTrayLine(PageRecord* page, ControlRecord* control) {
  control->state = WORD((control->state & ~kControlStateHiddenMask) | 1);
  HWND window = control->window != nullptr ? control->window : GetDlgItem(ShtPageWindow(page), control->controlId);
  if (window != nullptr) ShowWindow(window, SW_HIDE);
}

DWORD DeviceOptionPage(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                       WPARAM wParam) {
  const WORD id = control->controlId;
  const bool clicked = message == WM_COMMAND && LOWORD(wParam) == id && HIWORD(wParam) == BN_CLICKED;
  switch (id) {
    case kVersionButton:
      // The fresh readings first; then the button's own change goes on, whose rule opens the
      // version dialog that shows them.
      if (clicked) QueryVersions(context, ShtPageWindow(page));
      return 0;
    case kOptionButton:
      if (!clicked) return 0;
      // The query is made for the sheet, not for a caller's DEVMODE: it does not read that record.
      if (StoQueryDeviceConfigDefault(context, nullptr) == 0) {
        CfgSetBiDirect(context);
        PrnShowDeviceQueryWarning(context, ShtPageWindow(page));
      }
      return 1;
    case kUserCodeButton: {
      if (!clicked) return 0;
      const bool opened = PrnOpenJobCodeStore(context) == 1;
      const bool sent = opened && PrnSendJobCodeLanguage(context) == kJobCodeStatusOk;
      PrnCloseJobCodeStore(context);
      // Nothing on the page changes: the box says whether the store took the language.
      BaseShowMessageWithStyle(context, ShtPageWindow(page), sent ? kMsgJobCodeLanguageSent : kMsgJobCodeLanguageNotSent,
                             MB_ICONINFORMATION, MB_OK);
      return 1;
    }
    case kPrintAreaChoice: {
      if (message != WM_COMMAND || LOWORD(wParam) != id || HIWORD(wParam) != CBN_SELCHANGE || control->window == nullptr)
        return 0;
      const LRESULT selected = SendMessageW(control->window, CB_GETCURSEL, 0, 0);
      if (selected < 0) return 0;
      const ULONG_PTR chosen = ULONG_PTR(SendMessageW(control->window, CB_GETITEMDATA, WPARAM(selected), 0));
      if (chosen != CfgGetOptionValue(context, kSetExtPrintArea)) BaseShowWarningOk(context, ShtPageWindow(page), kMsgPrintAreaChange);
      return 0;  // the change itself goes on as usual
    }
    case kA4FitChoice: {
      if (message != WM_PAINT || control->window == nullptr || !IsWindowVisible(control->window)) return 0;
      WCHAR text[256] = {};
      StoLoadResourceString(context, CfgIsLetterRegion(context) ? kStringLetterFit : kStringA4Fit, text, 256, FALSE);
      SetWindowTextW(control->window, text);
      return 1;
    }
    case kOptionGroup:
      // Only when the group paints: painting asks the page for its font, and that message comes
      // back through the page's controls, the group among them.
      if (message != WM_PAINT) return 0;
      for (WORD text : kTrayStatusTexts)
        if (ControlRecord* status = BaseFindControl(context, page, text); status != nullptr && !IsUnlistedTrayLine(context, status))
          ShtPaintTrayInfoControl(context, page, status, WM_PAINT);
      return 0;
    default:
      if (IsUnlistedTrayLine(context, control)) {
        if (message == WM_INITDIALOG) HideTrayLine(page, control);
        return message == WM_PAINT ? 1 : 0;
      }
      return ShtPaintTrayInfoControl(context, page, control, message);
  }
}

// --- Print-post, finishing, preset and basic pages ------------------------------------------------

DWORD PrintPostPage(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM wParam,
                    LPARAM lParam) {
  const WORD id = control->controlId;
  if (id < kFirstTrayNameEdit || id > kLastTrayNameEdit || (id - kFirstTrayNameEdit) % 2 != 0) return 0;
  switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      CfgSetSettingValue(context, kSetPrintPostTrayNo,
                         message == WM_SETFOCUS ? ULONG_PTR((id - kFirstTrayNameEdit) / 2 + 1) : 0);
      ShtRefreshPage(context, page, 0);
      return 0;  // the edit still takes or gives up the focus
    case WM_COMMAND:
      if (LOWORD(wParam) != id || HIWORD(wParam) != EN_CHANGE) return 0;
      ShtApplyControlChange(context, page, control, wParam, lParam);
      ShtRefreshOutputTrayControls(context);
      return 1;
    default:
      return 0;
  }
}

void RunListFollowUp(DriverContext* context, PageRecord* page, WORD listId) {
  const ControlRecord* list = BaseFindControl(context, page, listId);
  if (const DescriptionItemNode* node = list != nullptr ? ShtGetControlNode(context, list) : nullptr)
    MdlRunItemTransact(node, context);
}

DWORD FinishingPage(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM wParam,
                    LPARAM lParam) {
  if (control->controlId != kFinishingDefaultButton || message != WM_COMMAND ||
      LOWORD(wParam) != kFinishingDefaultButton)
    return 0;
  // Taken before the button's rule sets the page back, which turns both functions off.
  const bool stapling = CfgGetSettingValue(context, kSetFuncSelectStaple) != 0;
  const bool punching = CfgGetSettingValue(context, kSetFuncSelectPunch) != 0;
  ShtApplyControlChange(context, page, control, wParam, lParam);
  // Under the defaults lock the default button leaves the locked staple and punch types in place:
  // their lists' follow-up rules put the dependent settings in step again.
  if (CfgIsDefaultLocked(context)) {
    if (stapling) RunListFollowUp(context, page, kStapleTypeList);
    if (punching) RunListFollowUp(context, page, kPunchTypeList);
  }
  return 1;
}

DWORD PresetOrBasicPage(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                        WPARAM wParam, LPARAM lParam) {
  const WORD id = control->controlId;
  if (!IsOneOf(kRefillingCombos, id) || message != WM_COMMAND || LOWORD(wParam) != id ||
      HIWORD(wParam) != CBN_SELCHANGE)
    return 0;
  ShtApplyControlChange(context, page, control, wParam, lParam);
  MarkSheetChanged(ShtPageWindow(page));
  ShtRefreshPage(context, page, 1);
  return 1;
}

// --- Version dialogs ------------------------------------------------------------------------------

// The driver INI's "DummyVersion" stands in for the driver version while the dialog is open; the
// real one is kept in the work area until OK gives it back.
void ShowDummyVersion(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  KeptDriverVersion& kept = BaseGetWorkArea(work)->keptVersion;
  kept = KeptDriverVersion{};
  const WCHAR* ini = PrnGetDriverIniPathFromInfo(context, work->driverInfo);
  if (ini == nullptr || ini[0] == 0) return;
  WCHAR dummy[kDriverVersionBytes] = {};
  StoReadIniString(kDummyVersionSection, kDummyVersionKey, u"", dummy, kDriverVersionBytes, ini);
  ContextSettingItem* item = CfgFindSettingItem(context, kSetWDriverVersion);
  if (dummy[0] == 0 || item == nullptr) return;
  WCHAR scratch[kDriverVersionBytes] = {};
  const BYTE* field = CfgGetSettingText(context, item, scratch, kDriverVersionBytes);
  if (field == nullptr) return;
  std::memcpy(kept.text, field, kDriverVersionBytes);
  kept.text[kDriverVersionBytes - 1] = 0;
  kept.kept = 1;
  CfgSetSettingText(context, item, dummy);
}

void RestoreDriverVersion(DriverContext* context) {
  KeptDriverVersion& kept = BaseGetWorkArea(context)->keptVersion;
  if (kept.kept == 0) return;
  if (ContextSettingItem* item = CfgFindSettingItem(context, kSetWDriverVersion)) {
    if (BYTE* field = CfgSetSettingText(context, item, u"")) std::memcpy(field, kept.text, kDriverVersionBytes);
  }
  kept = KeptDriverVersion{};
}

DWORD VersionDialog(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM wParam) {
  if (control != nullptr) {
    if (page->pageId != kPageVersionStatus || control->controlId != kVersionSummary || message != WM_PAINT) return 0;
    DlgBuildSummaryText(context, page, control);
    return 1;
  }
  if (message == WM_INITDIALOG) ShowDummyVersion(context);
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK) RestoreDriverVersion(context);
  return 0;  // the page goes on with its own set-up and closing
}

// --- Hidden-function, disk-limit and user-code dialogs --------------------------------------------

// A DWORD printer-data value, deleted when `value` is 0 (a value that is not there counts as
// deleted). The spooler's status: ERROR_SUCCESS when written or deleted.
DWORD WriteHiddenValue(DriverContext* context, const WCHAR* name, DWORD value, bool deleteWhenZero) {
  if (deleteWhenZero && value == 0) {
    const DWORD status = DeletePrinterDataW(context->printer, const_cast<LPWSTR>(name));
    return status == ERROR_FILE_NOT_FOUND ? DWORD(ERROR_SUCCESS) : status;
  }
  return SetPrinterDataW(context->printer, const_cast<LPWSTR>(name), REG_DWORD, reinterpret_cast<BYTE*>(&value),
                         sizeof value);
}

// A refused write keeps the dialog open and says why, the way a refused value does.
bool WriteOrShowFailure(DriverContext* context, HWND window, const WCHAR* name, DWORD value, bool deleteWhenZero) {
  const DWORD status = WriteHiddenValue(context, name, value, deleteWhenZero);
  if (status == ERROR_SUCCESS) return true;
  BaseShowSystemErrorMessage(context, status, window);
  return false;
}

DWORD HiddenFunctionOk(DriverContext* context, PageRecord* page) {
  HWND window = ShtPageWindow(page);
  if (!WriteOrShowFailure(context, window, kValueQmfSave, DWORD(CfgGetSettingValue(context, kSetHidden2Func3)), true) ||
      !WriteOrShowFailure(context, window, kValueQdfSave, DWORD(CfgGetSettingValue(context, kSetHidden2Func4)), true))
    return 1;
  if (CfgGetSettingValue(context, kSetHidden2Func5) == 0) return 0;
  if (ShtOpenSubDialog(context, kSubDialogKindModal, kPageDiskLimit, window) == IDOK) return 0;
  ShtRefreshPage(context, page, 0);
  return 1;
}

DWORD DiskLimitOk(DriverContext* context, PageRecord* page) {
  const DWORD space = DWORD(CfgGetSettingValue(context, kSetDiskSpace));
  if (space == DWORD(-1)) {
    Focus(context, page, kDiskLimitEdit);
    return 1;
  }
  return WriteOrShowFailure(context, ShtPageWindow(page), kValueDiskLimit, space, false) ? 0 : 1;
}

DWORD UserCodeOk(DriverContext* context, PageRecord* page) {
  // The confirmation's own ending must not decide how the input dialog ends: its OK stands.
  ContextWorkArea* work = CfgGetWorkArea(context);
  const BYTE accepted = work->dialogConfirmed;
  const INT_PTR answer = ShtOpenSubDialog(context, kSubDialogKindModal, kPageUserCodeConfirm, ShtPageWindow(page));
  work->dialogConfirmed = accepted;
  return answer == IDNO ? 1 : 0;
}

// The user-code page's Change button: the user confirms that the code is to change, types the new
// one and confirms it; the page then shows it. Cancel in the input dialog keeps the code as it was.
DWORD ChangeUserCode(DriverContext* context, PageRecord* page) {
  constexpr DWORD kUserCodeChars = 16;  // the code holds at most 8
  HWND window = ShtPageWindow(page);
  if (ShtOpenSubDialog(context, kSubDialogKindModal, kPageUserCodeChange, window) != IDYES) return 1;
  ContextSettingItem* code = CfgFindSettingItem(context, kSetLogCode);
  if (code == nullptr) return 1;
  WCHAR before[kUserCodeChars] = {};
  CfgGetSettingText(context, code, before, kUserCodeChars);
  before[kUserCodeChars - 1] = 0;
  if (ShtOpenSubDialog(context, kSubDialogKindModal, kPageUserCode, window) != IDOK) {
    CfgSetSettingText(context, code, before);
    return 1;
  }
  PrnShowUserCode(context);
  ShtRefreshPage(context, page, 0);
  MarkSheetChanged(window);
  return 1;
}

}  // namespace

DWORD DlgJobTypeCommand(DriverContext* context, WORD command, void* privateBuffer) {
  switch (command) {
    case kCommandVersionQuery: {
      PageRecord* page = CfgFindPageById(context, DWORD(context->currentPage));
      QueryVersions(context, ShtPageWindow(page));
      return 1;
    }
    case kCommandCheckLastControl: {
      PageRecord* page = CfgFindPageById(context, DWORD(context->currentPage));
      const ContextWorkArea* work = CfgGetWorkArea(context);
      if (page == nullptr || work == nullptr) return 1;
      const ControlRecord* control = BaseFindControl(context, page, BaseGetWorkArea(work)->pageEngine.lastCommandId);
      if (const DescriptionItemNode* node = control != nullptr ? ShtGetControlNode(context, control) : nullptr)
        ShtCheckNodeConstraints(context, page, node);
      return 1;
    }
    default:
      return CfgHandleGeneralCommand(context, command, privateBuffer);
  }
}

DWORD DlgJobTypeDialogHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                           WPARAM wParam, LPARAM lParam, void* /*privateBuffer*/) {
  return DlgJobTypePageProc(context, page, control, message, wParam, lParam);
}

DWORD DlgJobTypePageProc(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                         WPARAM wParam, LPARAM lParam) {
  if (DlgInputRulesProc(context, page, control, message, wParam, lParam) != 0) return 1;
  if (context == nullptr || page == nullptr || CfgGetWorkArea(context) == nullptr) return 0;
  const WORD pageId = page->pageId;
  if (pageId == kPageVersion || pageId == kPageVersionStatus) return VersionDialog(context, page, control, message, wParam);
  if (control == nullptr) {
    // The dialogs' own OK: 1 keeps the dialog open.
    if (message != WM_COMMAND || LOWORD(wParam) != IDOK) return 0;
    switch (pageId) {
      case kPageHidden: return HiddenFunctionOk(context, page);
      case kPageDiskLimit: return DiskLimitOk(context, page);
      case kPageUserCode: return UserCodeOk(context, page);
      default: return 0;
    }
  }
  switch (pageId) {
    case kPageJobType:
      // Once, with the first of its edits; the engine then sets each edit up as usual.
      if (message == WM_INITDIALOG && control->controlId == kNameEdits[0]) ShowJobTypeFields(context, page);
      return 0;
    case kPageDeviceOption: return DeviceOptionPage(context, page, control, message, wParam);
    case kPageUserCodeConfirm:
      // The code to confirm, as typed.
      if (message == WM_INITDIALOG && control->controlId == kConfirmedUserCode && control->window != nullptr) {
        WCHAR code[16] = {};
        CfgGetSettingText(context, CfgFindSettingItem(context, kSetLogCode), code, 16);
        code[15] = 0;
        SetWindowTextW(control->window, code);
      }
      return 0;
    case kPageUserCodePage:
      if (message != WM_COMMAND || control->controlId != kButtonChangeUserCode || HIWORD(wParam) != BN_CLICKED) return 0;
      return ChangeUserCode(context, page);
    case kPagePrintPost: return PrintPostPage(context, page, control, message, wParam, lParam);
    case kPageFinishing: return FinishingPage(context, page, control, message, wParam, lParam);
    case kPagePreset:
    case kPageBasic: return PresetOrBasicPage(context, page, control, message, wParam, lParam);
    default: return 0;
  }
}

DWORD DlgJobTypeEvent(DriverContext* context, DWORD event, ULONG_PTR* args, void* privateBuffer) {
  if (event != kEventHotSpotDoubleClick) {
    // Event 17 arrives here as {window, answer} (the sheet's device query) and from the settings
    // library as {DEVMODE, answer}. The general module's query does not read that first field, so
    // the one handler serves both senders.
    return CfgHandleGeneralEvent(context, event, args, privateBuffer);
  }
  // {page, control}: the page engine sends it only for the marked hot spots. The hidden functions
  // are written to printer data, so they are offered only to a user who may write it.
  PageRecord* page = args != nullptr ? reinterpret_cast<PageRecord*>(args[0]) : nullptr;
  if (page == nullptr || CfgGetSettingValue(context, kSetCallSource) != 1 || !CfgHasWriteAccess(context)) return 1;
  HWND window = ShtPageWindow(page);
  if (ShtOpenSubDialog(context, kSubDialogKindModal, kPageHidden, window) == IDOK) MarkSheetChanged(window);
  return 1;
}
