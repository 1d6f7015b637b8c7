// The sheets' commit.
#include "sheets/sheet_commit.h"
#include "core/build_switches.h"
#include "sheets/sheet_commit-private.h"

#include <compstui.h>
#include <winspool.h>

#include <cstddef>

#include "base/devmode_ui.h"
#include "base/message_boxes.h"
#include "core/derived_paper.h"
#include "core/devmode_validate.h"
#include "core/driver_context.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "printer/job_code.h"
#include "printer/printer_data.h"
#include "base/sheet_context.h"
#include "sheets/preset_refresh.h"
#include "sheets/printer_fonts.h"
#include "sheets/qcommon.h"
#include "sheets/ui_rules.h"
#include "store/jobcode.h"
#include "store/paths.h"
#include "store/printer_data.h"
#include "store/user_info.h"

namespace {

using uisheet::ContextDevmode;
using uisheet::Get;
using uisheet::kOutputModes;
using uisheet::kSheetDevice;
using uisheet::kSheetDocument;
using uisheet::Set;

constexpr DWORD kCommitOnClose = 3;
constexpr DWORD kCommitOnApply = 4;
constexpr DWORD kPresetRefreshOnApply = 1;
constexpr DWORD kAuthNetworkKeyBit = 0x4;
constexpr DWORD kAuthNetworkKeyTexts = 4;
constexpr DWORD kPageAdvanced = 4019;
constexpr WORD kMsgSaveFailed = 65001;
constexpr int kNetworkKeyEdit = 2988;
// Job-code item groups, handed to the store as they stand.

void ApplySortRule(DriverContext* context, BOOL callerCollates, DEVMODEW* target, BOOL confirmedSheet) {
  ShtApplySortCollation(context, callerCollates, target, CfgIsSortTypeAvailable(context), confirmedSheet);
}

// The layout codes of each N-up kind, in the order a layout is picked for the kind.
struct NupKindLayouts {
  DWORD kind;
  DWORD codes[4];
};
constexpr NupKindLayouts kNupKindLayouts[] = {
    {1, {1, 3, 2, 0}},          {2, {33, 34, 37, 38}}, {3, {65, 66, 69, 70}}, {4, {97, 98, 101, 102}},
    {9, {32769, 32770, 32771, 0}}, {10, {161, 162, 163, 164}}, {11, {129, 130, 0, 0}},
};

// Whether the caller's pdmIn (may be null) asks for collation itself.
BOOL CallerCollates(const DEVMODEW* in) {
  if (in == nullptr || in->dmSize < offsetof(DEVMODEW, dmFields) + sizeof(in->dmFields)) return FALSE;
  return (in->dmFields & DM_COLLATE) != 0 ? TRUE : FALSE;
}

// A device-settings save that failed: the user's changes are not stored, and is told so with the
// failed write's error as the status.
void ReportDeviceSaveFailure(DriverContext* context, DWORD error) {
  BaseShowWarningWithNumber(context, GetActiveWindow(), kMsgSaveFailed, WORD(error));
}

// Tells compstui the result of the apply.
void ReportResult(ContextWorkArea* work, LPARAM result) {
  work->sheetCallback(work->sheetHandle, CPSFUNC_SET_RESULT, 0, result);
}

}  // namespace

// An application that set DM_COLLATE itself keeps its choice where the system cannot tell the
// driver's collation from its own (Windows 2000 before service pack 4, or another kind of system).
// A sheet the user confirmed is different: the DEVMODE it was opened with is the driver's own
// (which carries DM_COLLATE whenever sorting exists), so keeping its dmCollate would print
// collated copies with sorting turned off on the sheet.
void ShtApplySortCollation(DriverContext* context, BOOL callerCollates, DEVMODEW* target, BOOL sortAvailable,
                          BOOL confirmedSheet) {
  // A caller's record too short to carry dmCollate is not written past its end.
  if (target == nullptr || target->dmSize < offsetof(DEVMODEW, dmCollate) + sizeof(target->dmCollate)) return;
  if (!sortAvailable) {
    target->dmFields &= ~DWORD(DM_COLLATE);
    target->dmCollate = 0;
    return;
  }
  if (callerCollates && !confirmedSheet && (ShtIsWindows2000BeforeSp4() || Get(context, kSetOsKind) != 1)) return;
  target->dmFields |= DM_COLLATE;
  target->dmCollate = Get(context, kSetFuncSelectSort) != 0 ? 1 : 0;
}

// The layout decides the N-up kind wherever the settings are checked, so a layout of another kind
// would put the user's choice back (4-in-1 printed as 2-in-1).
void ShtKeepNupLayoutWithKind(DriverContext* context) {
  if (Get(context, kSetFuncSelectNup) == 0) return;
  const DWORD kind = DWORD(Get(context, kSetNUPPOSTKind));
  const DWORD layout = DWORD(Get(context, kSetNUPType));
  if (kind == 0 || CfgGetNupKindOfNupType(layout) == kind) return;
  for (const NupKindLayouts& row : kNupKindLayouts) {
    if (row.kind != kind) continue;
    DWORD codes[4] = {row.codes[0], row.codes[1], row.codes[2], row.codes[3]};
    if (kind == 1 && Get(context, kSetOrientation) != 1) codes[0] = 3, codes[1] = 1;
    for (DWORD code : codes) {
      if (code == 0) break;
      if (CfgCheckSettingValueSimple(kSetNUPType, code, context) != kValidateOk) continue;
      Set(context, kSetNUPType, code);
      return;
    }
  }
}

DWORD ShtCommitSheetSettings(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return 0;
  const ULONG_PTR presentUiMode = Get(context, kSetPresentUiMode);
  work->sheetApplied = 1;
  const DWORD result = ShtApplySheetSettings(context);
  // The device sheet's close answers with this save instead of saving again.
  if (result == 0 && work->sheetKind == kSheetDevice) work->sheetApplied = 2;
  // Renewing the snapshot replaces its list copies as well.
  CfgSaveInitialSnapshot(context);
  StoGetJobCodeItems(context, kJobCodeGroupUser);
  Set(context, kSetPresentUiMode, presentUiMode);
  if (work->sheetCallback == nullptr) return result;
  if (work->sheetKind == kSheetDevice) {
    ShtPublishDirectoryUpdate(context->printer);
    ReportResult(work, result != 0 ? CPSUI_OK : CPSUI_CANCEL);
  } else if (work->sheetKind == kSheetDocument && (work->callerMode & kOutputModes) != 0) {
    ReportResult(work, result != 0 ? CPSUI_OK : CPSUI_CANCEL);
  }
  return result;
}

DWORD ShtApplySheetSettings(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return 0;
  if (work->sheetKind == kSheetDevice) {
    ShtSaveDeviceJobCodes(context);
    ShtRunPresetRefresh(context, kPresetRefreshOnApply);
    return ShtCommitDeviceSettings(context, kCommitOnClose);
  }
  if (work->sheetKind != kSheetDocument) return 0;
  PrnOpenJobCodeStore(context);
  PrnSaveJobCodeItems(context, CfgIsFeatureKindAvailable(context, kFeatureAuthentication, 0) ? kJobCodeGroupJobLogin
                                                                                       : kJobCodeGroupNoUserCode);
  PrnSaveJobCodeItems(context, kJobCodeBitUserCode);
  PrnCloseJobCodeStore(context);
  return ShtCommitDocumentSettings(context, kCommitOnApply, TRUE);
}

DWORD ShtCommitDeviceSettings(DriverContext* context, DWORD mode) {
  if (context == nullptr) return 0;
  PrnSaveUserCodeWithProvider(context);
  // The printer's user code is kept beside the printer's data, where jobs and the sheet read it.
  if (const ContextWorkArea* work = CfgGetWorkArea(context); work != nullptr && work->sheetKind == kSheetDevice)
    StoSaveKeptUserCode(context);
  if (DEVMODEW* devmode = ContextDevmode(context)) CfgUpdateDerivedDevmodeFields(devmode, context, mode);
  SetLastError(ERROR_SUCCESS);
  const DWORD saved = PrnSavePrinterDataSettings(context->printer, context);
  // The writes after a failed one may clear its error: the status shown is never 0.
  const DWORD error = GetLastError() != ERROR_SUCCESS ? GetLastError() : DWORD(ERROR_WRITE_FAULT);
  ShtCommitFontSubstitutionTable(context);
  // A sheet opened without the right to change the printer offered nothing to save.
  const ContextWorkArea* work = CfgGetWorkArea(context);
  if (saved != 0 || (work != nullptr && work->sheetKind == kSheetDevice && work->sheetMayChange == 0)) return 1;
  ReportDeviceSaveFailure(context, error);
  SetLastError(error);
  return 0;
}

DWORD ShtCommitDocumentSettings(DriverContext* context, DWORD mode, BOOL confirmedSheet) {
  if (context == nullptr) return 0;
  if (DEVMODEW* devmode = ContextDevmode(context)) CfgUpdateDerivedDevmodeFields(devmode, context, mode);
  return ShtSaveDocumentSettings(context, confirmedSheet);
}

DWORD ShtSaveDocumentSettings(DriverContext* context, BOOL confirmedSheet) {
  if (context == nullptr) return 0;
  const DWORD result = ShtFinishCallerDevmode(context, confirmedSheet);
  StoSaveIniSettings(context->printer, context);
  return result;
}

DWORD ShtFinishCallerDevmode(DriverContext* context, BOOL confirmedSheet) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || (work->callerMode & kOutputModes) == 0) return 1;
  DEVMODEW* current = ContextDevmode(context);
  if (current == nullptr) return 0;
  const bool outBuffer = (work->callerMode & DM_OUT_BUFFER) != 0;
  if (outBuffer) ShtBuildCommonCapsBlock(context);
  StoSetJobCodeItems(context, kJobCodeGroupUser);
  DEVMODEW* out = work->callerDevmodeOut;
  // The caller's own collation choice is read before the copy: pdmIn and pdmOut are usually one
  // buffer, which the copy overwrites with the driver's choice.
  const BOOL callerCollates = CallerCollates(work->callerDevmodeIn);
  // 0 is a refused copy; -1 (no pdmOut) leaves nothing for the caller to take either way.
  const LONG copied =
      out != nullptr ? BaseCopyDevmodeToCaller(current, work->callerDevmodeIn, out, work->callerOutSize, context) : -1;
  if (copied == 0) return 0;
  if (outBuffer || (work->creationKind & kKindDocumentNoUi) != 0) {
    if (out != nullptr) ApplySortRule(context, callerCollates, out, confirmedSheet);
  } else {
    ApplySortRule(context, callerCollates, current, confirmedSheet);
  }
  return 1;
}

void ShtSaveDeviceJobCodes(DriverContext* context) {
  const DWORD texts = ShtGetAuthenticationTextMask(context, kAuthNetworkKeyTexts);
  PrnOpenJobCodeStore(context);
  if ((texts & kAuthNetworkKeyBit) == 0) {
    Set(context, kSetAuthenticationNetworkKey, 0);
    PrnSaveJobCodeItems(context, kJobCodeBitNetworkKey);
    // The key the user sees goes with the stored one.
    const PageRecord* page = CfgFindPageById(context, kPageAdvanced);
    HWND window = page != nullptr ? reinterpret_cast<HWND>(page->runtime[0]) : nullptr;
    if (window != nullptr) SetWindowTextW(GetDlgItem(window, kNetworkKeyEdit), u"");
  } else {
    PrnSaveJobCodeItems(context, kJobCodeBitNetworkKey);
  }
  if (Get(context, kSetPrnFuncAuthenticationMode) == 0) Set(context, kSetPrnFuncAuthenticationSecureMode, 0);
  PrnCloseJobCodeStore(context);
}

void ShtPublishDirectoryUpdate(HANDLE printer) {
  PRINTER_INFO_7W publish{nullptr, DSPRINT_UPDATE};
  SetPrinterW(printer, 7, reinterpret_cast<BYTE*>(&publish), 0);
}

