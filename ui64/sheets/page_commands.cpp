// Save-as-preset buttons and commands, closing buttons of sub-dialogs, and control commands.
#include "sheets/page_commands.h"

#include <prsht.h>

#include "base/dialog_controls.h"
#include "base/message_boxes.h"
#include "base/ui_work_area.h"
#include "core/context_services.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/output_paper.h"
#include "core/settings_store.h"
#include "core/settings_units.h"
#include "db/setting_ids.h"
#include "lists/preset_files.h"
#include "model/model_query.h"
#include "printer/work_paths.h"
#include "sheets/control_access.h"
#include "sheets/control_subclass.h"
#include "sheets/dialog_services.h"
#include "sheets/file_dialogs.h"
#include "sheets/host_workaround.h"
#include "sheets/kind_dispatch.h"
#include "sheets/page_refresh.h"
#include "sheets/subdialogs.h"
#include "sheets/ui_rules.h"
#include "sheets/value_change.h"
#include "store/display_texts.h"
#include "store/user_lists.h"
#include "store/user_sizes.h"

namespace {

constexpr DWORD kFlagActsAsSaveAsNew = 0x2000000;
// The option code of xdmPresetNo is a user preset's index plus 119; 118 (stored -1) is no preset.
// The stored value is the index itself, so the preset number is always read through its option.
constexpr LONG kPresetNoBase = 119;
constexpr LONG kUserPresetSlots = 16;
constexpr WORD kResSaveAsNewText = 372, kResSaveText = 373;
constexpr WORD kMsgEmptyPresetName = 10031, kMsgPresetNotWritable = 10024, kMsgOverwritePreset = 10032,
               kMsgFileUnusable = 10043;
constexpr WORD kPageMaintenance = 1007, kPageOption = 1011, kPageFreeSize = 1017,
               kPageStampImage = 1023, kPageOverlay = 1037, kPageFreeSizeInput = 1041, kPageSavePreset = 1032;
constexpr WORD kListMaintenance = 2139, kEditPresetName = 2145, kEditStampFile = 2341,
               kEditOverlayFile = 2586;
constexpr DWORD kModalSubDialog = 4;
constexpr WORD kUiCommandSizesSaved = 1;
// Texts read here: names, comments and typed file names, each within this many characters.
constexpr DWORD kTextChars = 1025;

// The input dialog keeps the paper's custom size in its settings, while the sheet and the job
// measure a custom paper by the DEVMODE's own sides: the sides take the size the user entered.
void TakeCustomPaperSize(DriverContext* context) {
  if (CfgGetSettingValue(context, kSetInputFreeSizeType) != 1 || CfgGetSettingValue(context, kSetPaperSize) != kPaperCustom)
    return;
  constexpr LONG kSizeDpi = 1200;
  const LONG width = CfgDotsToLength(kUnitTenthMm, LONG(CfgGetOptionValue(context, kSetPaperFreeSizeWidth)), kSizeDpi);
  const LONG length = CfgDotsToLength(kUnitTenthMm, LONG(CfgGetOptionValue(context, kSetPaperFreeSizeLength)), kSizeDpi);
  // A landscape DEVMODE of the interface carries the sides turned.
  const bool turned = CfgGetSettingValue(context, kSetOrientation) == DMORIENT_LANDSCAPE;
  CfgSetSettingValue(context, kSetPaperWidth, ULONG_PTR(DWORD(turned ? length : width)));
  CfgSetSettingValue(context, kSetPaperLength, ULONG_PTR(DWORD(turned ? width : length)));
  CfgUpdatePaperDependents(context, 1);
}

LONG PresetNo(DriverContext* context) { return LONG(CfgGetOptionValue(context, kSetPresetNo)); }
void SetPresetNo(DriverContext* context, LONG value) { CfgSetOptionValue(context, kSetPresetNo, ULONG_PTR(value)); }

void SendClosingEvent(DriverContext* context, PageRecord* page, ControlRecord* control, WORD commandId) {
  ULONG_PTR args[3] = {reinterpret_cast<ULONG_PTR>(page), reinterpret_cast<ULONG_PTR>(control), commandId};
  CfgSendModuleEvent(context, kEventClosingButton, args);
}

// --- Save as preset ------------------------------------------------------------------------------

// The name checks of the 22222 save. True when the save may go on (an existing writable preset
// under that name, confirmed, is selected); false after the user was told why not.
bool AcceptPresetName(DriverContext* context, HWND window) {
  WCHAR name[kTextChars] = {};
  ShtGetControlSettingText(context, kEditPresetName, name, kTextChars);
  if (name[0] == 0) {
    BaseShowWarningMessage(context, window, kMsgEmptyPresetName, MB_OK);
    return false;
  }
  const LONG selected = PresetNo(context) - kPresetNoBase;
  const LONG found = ShtFindPresetIndexByName(context, name, selected);
  if (found < 0) return true;  // a new name: the selection stays
  // The driver's own preset 0 is never overwritten, nor a preset whose file is read-only.
  if (found == 0 || !ShtIsPresetWritableByIndex(context, found)) {
    BaseShowWarningMessage(context, window, kMsgPresetNotWritable, MB_OK);
    return false;
  }
  if (found != selected) {
    if (BaseShowWarningMessage(context, window, kMsgOverwritePreset, MB_YESNO) != IDYES) return false;
    SetPresetNo(context, found + kPresetNoBase);
  }
  return true;
}

// Records the file the save goes to: a new list entry with the current name and comment when no
// user preset is selected, else the selected preset's own file. False when no file could be made.
bool RecordPresetFile(DriverContext* context) {
  const LONG presetNo = PresetNo(context);
  if (presetNo >= kPresetNoBase) return ShtAssignPresetFilePath(context, presetNo - kPresetNoBase) != FALSE;
  WCHAR path[kTextChars] = {};
  if (!ShtMakeNewPresetFilePath(context, path, kTextChars) || path[0] == 0) return false;
  // Both texts are converted from their stored form within the buffers' capacity.
  WCHAR name[kTextChars] = {}, comment[kTextChars] = {};
  CfgGetSettingText(context, CfgFindSettingItem(context, kSetPresetName), name, kTextChars);
  CfgGetSettingText(context, CfgFindSettingItem(context, kSetPresetComment), comment, kTextChars);
  if (CfgAppendPresetListEntry(context, path, name, comment) == 0) return false;
  SetPresetNo(context, LONG(StoGetPresetCount(context)) + kPresetNoBase - 1);
  return true;
}

// 11111 and 22222. `control` is the control whose command it was (null for the sheet's buttons);
// `fromButton` is false for a control that acts as 11111, which saves without closing the sheet.
INT_PTR SavePreset(DriverContext* context, PageRecord* page, HWND window, ControlRecord* control, bool asNew,
                   bool fromButton) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (asNew) CfgAddPendingRefresh(context, kRefreshSavingAsNew);
  const BYTE accepted = work->dialogConfirmed;
  const DWORD refused = ShtCheckPageLevel(context, page);
  work->dialogConfirmed = accepted;
  if (refused != 0) {
    CfgClearPendingRefresh(context, kRefreshSavingAsNew);
    ShtRefreshPage(context, page, 0);
    return FALSE;
  }
  if (!asNew && !AcceptPresetName(context, window)) {
    ShtRunModuleUiHandlers(context, page, control, kMsgFocusPresetName, 0, 0);
    return FALSE;
  }
  // Dialog 1032 decides the name and any overwrite, so only its OK lets the save go on: a dialog
  // that could not open (no page, no undo copy, no language library) saves nothing.
  if (asNew && ShtOpenSubDialog(context, kModalSubDialog, kPageSavePreset, window) != IDOK) {
    CfgClearPendingRefresh(context, kRefreshSavingAsNew);
    return FALSE;
  }

  // Preset 0 is the driver's own and is never written, whichever step chose it (the name check,
  // dialog 1032 or a selection kept under a new name): refused as its name is, before any file is
  // given to it.
  if (PresetNo(context) == kPresetNoBase) {
    BaseShowWarningMessage(context, window, kMsgPresetNotWritable, MB_OK);
    CfgClearPendingRefresh(context, kRefreshSavingAsNew);
    ShtRunModuleUiHandlers(context, page, control, kMsgFocusPresetName, 0, 0);
    ShtRefreshPage(context, page, 0);
    return FALSE;
  }

  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  bool saved = RecordPresetFile(context);
  const LONG index = PresetNo(context) - kPresetNoBase;
  // Only a written user preset 1-15 counts as saved and closes the sheet.
  saved = saved && index > 0 && index < kUserPresetSlots && ShtSavePresetByIndex(context, index) != FALSE;
  ShtRefreshPresetControls(context);
  SetPresetNo(context, index + kPresetNoBase);
  // A save that did not reach its file leaves the sheet open and armed, so the user's settings
  // are not dropped as if they had been kept.
  if (saved && fromButton) {
    CfgClearPendingRefresh(context, kRefreshSaveArmed);
    PostMessageW(window, WM_COMMAND, kCmdCloseSheetOk, 0);
  }
  SetCursor(previous);
  ShtRefreshPage(context, page, 0);
  return FALSE;
}

// --- Closing buttons ----------------------------------------------------------------------------

// The file a stamp-image or overlay dialog names must be usable before the dialog may close with
// OK; else the user is told and the dialog stays. True when it may close.
bool AcceptDialogFile(DriverContext* context, PageRecord* page, HWND window) {
  const bool stamp = page->pageId == kPageStampImage;
  WCHAR path[kTextChars] = {};
  ShtGetControlSettingText(context, stamp ? kEditStampFile : kEditOverlayFile, path, kTextChars);
  bool usable = false;
  if (stamp) {
    HANDLE file = nullptr;
    usable = path[0] != 0 && StoOpenBitmapFile(path, &file) != 0;
    if (usable) CloseHandle(file);
  } else {
    // The whole name goes to the pattern test, which itself looks only at its last characters.
    usable = path[0] != 0 && ShtFileExists(path) == 1 && ShtMatchesFileDialogPattern(page, path) == 1;
  }
  if (usable) return true;
  BaseShowWarningMessage(context, window, kMsgFileUnusable, MB_OK);
  CfgGetWorkArea(context)->dialogConfirmed = 0;
  return false;
}

// The maintenance dialog may not close while two presets share a name: the duplicate is selected
// and its name put up for editing. True when it may close.
bool AcceptPresetNames(DriverContext* context, PageRecord* page, HWND window) {
  const LONG duplicate = ShtReportDuplicatePresetName(context, window, -1);
  if (duplicate < 0) return true;
  SendDlgItemMessageW(window, kListMaintenance, LB_SETCURSEL, WPARAM(duplicate), 0);
  HWND nameEdit = GetDlgItem(window, kEditPresetName);
  SetFocus(nameEdit);
  SendMessageW(nameEdit, EM_SETSEL, 0, -1);
  ShtApplyPresetByIndex(context, duplicate);
  if (ControlRecord* list = BaseControlOf(page, kListMaintenance)) {
    ShtSetControlSettingValue(context, list, ULONG_PTR(duplicate + kPresetNoBase));
    ShtCommitControlValue(context, page, list, 0, 0);
  }
  ShtRefreshPage(context, page, 1);
  CfgGetWorkArea(context)->dialogConfirmed = 0;
  return false;
}

// --- Other commands -----------------------------------------------------------------------------

INT_PTR ControlCommand(DriverContext* context, PageRecord* page, HWND window, WPARAM wParam, LPARAM lParam) {
  for (WORD i = 0; i < page->controlCount; ++i) {
    ControlRecord* control = &page->controls[i];
    if (control->window == nullptr) continue;
    if (ShtNotifyControlCommand(context, page, control, wParam, lParam) != 1) continue;
    if (ShtAnySettingChanged(context)) SendMessageW(GetParent(window), PSM_CHANGED, reinterpret_cast<WPARAM>(window), 0);
    ShtRefreshPage(context, page, 0);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

void ShtPrepareSavePresetButtons(DriverContext* context, HWND page) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  const DWORD wanted = CfgGetPendingRefresh(context) & (kRefreshWantSaveAsNewButton | kRefreshWantSaveButton);
  HWND sheet = GetParent(page);
  HWND ok = sheet != nullptr ? GetDlgItem(sheet, IDOK) : nullptr;
  if (work == nullptr || wanted == 0 || ok == nullptr) return;
  RECT okRect{};
  GetWindowRect(ok, &okRect);
  MapWindowPoints(nullptr, sheet, reinterpret_cast<POINT*>(&okRect), 2);
  const LONG width = (okRect.right - okRect.left) * 4 / 3, height = okRect.bottom - okRect.top;
  const LONG left = okRect.right - width;
  MoveWindow(ok, left, okRect.top, width, height, TRUE);
  // The slot one button pitch to the left, the pitch being the distance to the Cancel button.
  LONG pitch = width;
  if (HWND cancel = GetDlgItem(sheet, IDCANCEL)) {
    RECT cancelRect{};
    GetWindowRect(cancel, &cancelRect);
    MapWindowPoints(nullptr, sheet, reinterpret_cast<POINT*>(&cancelRect), 2);
    pitch = cancelRect.left - left;
  }
  WCHAR text[kTextChars] = {};
  if (wanted == (kRefreshWantSaveAsNewButton | kRefreshWantSaveButton)) {
    StoLoadResourceString(context, kResSaveAsNewText, text, kTextChars, FALSE);
    const LONG_PTR style = GetWindowLongPtrW(ok, GWL_STYLE) & ~LONG_PTR(BS_DEFPUSHBUTTON);
    HWND extra = CreateWindowExW(DWORD(GetWindowLongPtrW(ok, GWL_EXSTYLE)), u"BUTTON", text, DWORD(style),
                                 left - pitch, okRect.top, width, height, sheet,
                                 reinterpret_cast<HMENU>(UINT_PTR(kCmdSaveAsNewPreset)), nullptr, nullptr);
    if (extra != nullptr) {
      SetWindowLongPtrW(extra, GWLP_WNDPROC, GetWindowLongPtrW(ok, GWLP_WNDPROC));
      SetWindowLongPtrW(extra, GWLP_USERDATA, GetWindowLongPtrW(ok, GWLP_USERDATA));
      SendMessageW(extra, WM_SETFONT, WPARAM(SendMessageW(ok, WM_GETFONT, 0, 0)), TRUE);
    }
    CfgClearPendingRefresh(context, kRefreshWantSaveAsNewButton);
  }
  const DWORD remaining = CfgGetPendingRefresh(context);
  if ((remaining & kRefreshWantSaveAsNewButton) != 0) {
    StoLoadResourceString(context, kResSaveAsNewText, text, kTextChars, FALSE);
    SetWindowTextW(ok, text);
    SetWindowLongPtrW(ok, GWLP_ID, kCmdSaveAsNewPreset);
    CfgClearPendingRefresh(context, kRefreshWantSaveAsNewButton);
  } else if ((remaining & kRefreshWantSaveButton) != 0) {
    StoLoadResourceString(context, kResSaveText, text, kTextChars, FALSE);
    SetWindowTextW(ok, text);
    SetWindowLongPtrW(ok, GWLP_ID, kCmdSavePreset);
    CfgClearPendingRefresh(context, kRefreshWantSaveButton);
  }
  CfgAddPendingRefresh(context, kRefreshSaveArmed);
  ShtRestoreChildClassProcs(work, sheet);
}

BOOL ShtRedirectApplyToSave(DriverContext* context, HWND page) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || (CfgGetPendingRefresh(context) & kRefreshSaveArmed) == 0) return FALSE;
  SetWindowLongPtrW(page, DWLP_MSGRESULT, PSNRET_INVALID_NOCHANGEPAGE);
  const WORD command = GetDlgItem(GetParent(page), kCmdSavePreset) != nullptr ? kCmdSavePreset : kCmdSaveAsNewPreset;
  PostMessageW(page, WM_COMMAND, command, 0);
  BaseGetWorkArea(work)->pageEngine.applying = 0;
  return TRUE;
}

DWORD ShtCheckPageLevel(DriverContext* context, PageRecord* page) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || page == nullptr) return 0;
  // A zero control record that carries only the page's node stands for the page.
  ControlRecord pageControl{};
  pageControl.nameNumber = page->nameNumber;
  pageControl.modelNode =
      context->model != nullptr && page->nameNumber != 0 ? MdlFindDescriptionItem(context, page->nameNumber) : nullptr;
  work->dialogConfirmed = 1;
  if (pageControl.modelNode == nullptr) return 0;
  if (ShtCommitControlValue(context, page, &pageControl, 0, 0) == 1) return 1;
  return work->dialogConfirmed == 0 ? 1 : 0;
}

INT_PTR ShtRunPageCommand(DriverContext* context, PageRecord* page, HWND window, WPARAM wParam, LPARAM lParam) {
  if (CfgGetWorkArea(context) == nullptr || page == nullptr) return FALSE;
  ShtRemoveHoverTip(context, page);
  const WORD id = LOWORD(wParam);
  ControlRecord* control = BaseControlOf(page, id);
  if (control != nullptr && (control->behaviourFlags & kFlagActsAsSaveAsNew) != 0)
    return SavePreset(context, page, window, control, true, false);
  switch (id) {
    case kCmdSaveAsNewPreset:
    case kCmdSavePreset:
      return SavePreset(context, page, window, control, id == kCmdSaveAsNewPreset, true);
    case kCmdCloseSheetOk:
      PostMessageW(GetParent(window), PSM_PRESSBUTTON, PSBTN_OK, 0);
      return FALSE;
    case IDHELP:
      if (const WCHAR* file = PrnGetHelpFilePath(context)) WinHelpW(window, file, HELP_CONTEXT, page->helpId);
      return FALSE;
    default:
      // Closing buttons end only a page that runs as a modal sub-dialog; on a sheet page they
      // are the controls' commands like any other id.
      if (ShtIsClosingCommand(id) && page->runtime[kPageRuntimeModal] != 0)
        return ShtCloseSubDialog(context, page, window, id);
      return ControlCommand(context, page, window, wParam, lParam);
  }
}

INT_PTR ShtCloseSubDialog(DriverContext* context, PageRecord* page, HWND window, WORD id) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || page == nullptr || page->runtime[kPageRuntimeModal] == 0 || !ShtIsClosingCommand(id))
    return FALSE;
  ControlRecord* control = BaseControlOf(page, id);
  // With bidirectional communication the option dialog's values come from the printer: every
  // button closes it as OK does.
  const bool biDirect = CfgGetSettingValue(context, kSetBiDirect) == 1;
  if (page->pageId == kPageOption && biDirect) control = BaseControlOf(page, IDOK);
  if (id == IDOK) {
    SetFocus(GetDlgItem(window, IDOK));
    // A deferred alert of the value just typed is shown before the dialog may close.
    if (ShtIsDeferredAlertPending(context, page)) return FALSE;
  }
  if (control != nullptr && ShtCommitControlValue(context, page, control, 0, 0) != 0) {
    ShtRefreshPage(context, page, 0);
    return FALSE;
  }
  work->dialogConfirmed = id == IDCANCEL || id == IDNO ? 0 : 1;
  const bool accept = id == IDOK;
  const void* node = control != nullptr ? control->modelNode : nullptr;
  const LONG command = control != nullptr ? control->command : 0;
  switch (page->pageId) {
    case kPageFreeSizeInput:
      if (accept) {
        ShtRunChangeFollowUp(context, page, node, command);
        TakeCustomPaperSize(context);
      }
      break;
    case kPageFreeSize:
      if (accept) {
        ShtRunChangeFollowUp(context, page, node, command);
        ShtSaveAllCustomSizes(context);
        ShtRunCommand(context, kUiCommandSizesSaved);
        ShtRefreshPaperSizeControls(context);
      } else {
        // The sizes edited in the dialog are dropped: they are read again from their file.
        CfgClearPendingRefresh(context, kUserSizesLoadedMask);
        StoReloadAllUserSizes(context);
      }
      break;
    case kPageOption:
      if (accept || biDirect) {
        work->dialogConfirmed = 1;
        ShtRefreshTrayControls(context);
        ShtRefreshOutputTrayControls(context);
      }
      break;
    case kPageMaintenance:
      if (id == IDCLOSE) {
        HWND close = GetDlgItem(window, IDCLOSE);
        SetFocus(close);
        if (GetFocus() != close) return TRUE;
      }
      if (!AcceptPresetNames(context, page, window)) return FALSE;
      break;
    case kPageStampImage:
    case kPageOverlay:
      if (accept && !AcceptDialogFile(context, page, window)) return FALSE;
      break;
    default:
      SendClosingEvent(context, page, control, id);
      break;
  }
  page->runtime[kPageRuntimeWindow] = 0;
  for (WORD i = 0; i < page->controlCount; ++i) page->controls[i].window = nullptr;
  if (!ShtIsPlainDialogPage(page)) return FALSE;
  EndDialog(window, id);
  return TRUE;
}
