// The property-sheet entries: the context is prepared before the pages exist, travels in
// PROPSHEETUI_INFO.UserData between compstui's calls, and is released exactly once, at DESTROY or
// by an INIT that fails after creating it. UserData is cleared whenever it is released, so a late
// call finds no context and answers -1.
#include "sheet_entries.h"

#include <cstring>
#include <optional>

#include "base/context.h"
#include "base/devmode_ui.h"
#include "core/build_switches.h"
#include "core/derived_paper.h"
#include "base/sheet_context.h"
#include "settings/devmode_defaults.h"
#include "core/devmode_layout.h"
#include "settings/devmode_merge.h"
#include "settings/devmode_version.h"
#include "core/driver_context.h"
#include "core/interface_calls.h"
#include "core/module_undo.h"
#include "core/printer_services.h"
#include "core/process.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/setting_ids.h"
#include "entry_frame.h"
#include "install/first_run.h"
#include "install/first_use.h"
#include "printer/device_query_ui.h"
#include "printer/job_code.h"
#include "install/printer_init.h"
#include "install/server_sync.h"
#include "printer/printer_data.h"
#include "printer/settings_files.h"
#include "printer/tint_block.h"
#include "settings_ini_notice.h"
#include "sheets/preset_refresh.h"
#include "sheets/printer_fonts.h"
#include "sheets/sheet_commit.h"
#include "sheets/sheet_pages.h"
#include "sheets/ui_rules.h"
#include "store/user_info.h"
#include "store/device_query.h"
#include "store/font_lists.h"
#include "store/ini_access.h"
#include "db/ini_keys.h"
#include "store/jobcode.h"
#include "store/paths.h"
#include "store/print_notification.h"
#include "store/setting_codec.h"
#include "store/settings_section.h"

namespace {

using uisheet::ContextDevmode;
using uisheet::Get;
using uisheet::kOutputModes;
using uisheet::kSheetDevice;
using uisheet::kSheetDocument;
using uisheet::Set;

constexpr DWORD kDmAdvanced = 0x10;
constexpr DWORD kDmNoPermission = 0x20;
constexpr DWORD kDmUserDefault = 0x40;
constexpr DWORD kSheetMergeFlags = 0x2000000;
constexpr DWORD kSheetMergeWithNotice = 0x2400000;
constexpr DWORD kDeviceSheetMergeFlags = 0x400000A;
constexpr DWORD kWithoutSheetMergeFlags = 0x22000008;
constexpr DWORD kCompanionJobBinding = 2;
constexpr DWORD kCompanionPreview = 8;
constexpr DWORD kSheetIconId = 64082;
constexpr WORD kSheetHeaderFlags = PSUIHDRF_NOAPPLYNOW | PSUIHDRF_PROPTITLE;
// Job-code item groups handed to the store as they stand.
constexpr DWORD kAuthUserName = 0x1, kAuthPassword = 0x2;

// The stored DEVMODE the context was built with: kept when it is this driver's, brought up to date
// when it is an older one of the same model, else replaced by the defaults.
void CheckStoredDevmode(DriverContext* context) {
  const DEVMODEW* stored = ContextDevmode(context);
  if (stored != nullptr && stored->dmSize + stored->dmDriverExtra == kUiFullDevmodeSize) {
    if (CfgIsOwnPrivateDevmode(stored, kUiFullDevmodeSize)) return;
    const auto* block = reinterpret_cast<const SettingsBlock*>(stored);
    if (CfgIsSameModelPrivateDevmode(stored, kUiFullDevmodeSize) && CfgCheckPrivateDevmodeVersion(block) == 1) {
      CfgUpgradeDevmodeIfOlder(block, context);
      return;
    }
  }
  CfgFillDefaultSettings(context);
  StoFreeFontListSettings(context);
  StoLoadDeviceSettingsOnOpen(context);
}

// The first-run INI of the machine work folder, its section named after the queue.
void ApplyFirstRunIni(DriverContext* context) {
  WCHAR path[MAX_PATH] = {};
  if (StoBuildWorkFolderPath(path, MAX_PATH, kIniFirstRunFile, context)[0] == 0 || !StoFileExists(path)) return;
  const WCHAR* section = StoGetSettingsSectionCached(context);
  if (section == nullptr || section[0] == 0) return;
  const int done = static_cast<int>(GetPrivateProfileIntW(section, kIniKeyWenxInstDone, -1, path));
  if (done == 1)
    Set(context, kSetLanguageID, GetPrivateProfileIntW(section, kIniKeyDispLang, 0, path) & 0xFF);
  else if (done == 0)
    InstApplyFirstRunSettings(section, context);
}

void SetServerFlags(DriverContext* context, HANDLE printer, const DRIVER_INFO_3W* info3) {
  Set(context, kSetTse, CfgIsTerminalServerForDriver(printer, info3) ? 1 : 0);
  Set(context, kSetAdmin, CfgHasWriteAccess(context) ? 1 : 0);
}

void LoadBidiSettingsIfFlagged(DriverContext* context) {
  if (Get(context, kSetServerClientMode) != 1 && StoIsBidiIniFlagSet(context)) StoLoadBidiSettingsFromIni(context);
}

// The companion flags and the user-code flag as they were before a merge, put back after it.
struct RememberedFlags {
  ULONG_PTR jobBinding = 0;
  ULONG_PTR preview = 0;
  ULONG_PTR userCodeGet = 0;
  void PutBack(DriverContext* context) const {
    Set(context, kSetZbInstalled, jobBinding);
    Set(context, kSetQvInstalled, preview);
    Set(context, kSetUserCodeGet, userCodeGet == 1 ? 1 : 0);
    Set(context, kSetUserCodeDll, userCodeGet == 1 ? 1 : 0);
  }
};

// The environment flags of a document sheet or of the conversion without a sheet, and the
// user-code provider; answers what the merge must not change.
RememberedFlags SetDocumentEnvironment(DriverContext* context, DWORD mode) {
  if (ShtIsWindows2000BeforeSp4()) {
    Set(context, kSetCallSource, 1);
    Set(context, kSetOsKind, 2);
  } else {
    DWORD callSource = (mode & kDmUserDefault) != 0 ? 1 : 0;
    if (ShtIsWindows2000Sp4() && !ShtIsExplorerProcess()) callSource = 0;
    Set(context, kSetCallSource, callSource);
    Set(context, kSetOsKind, CfgIsWindows2000OrLater() ? 2 : 1);
  }
  Set(context, kSetNoPermission, (mode & kDmNoPermission) != 0 ? 1 : 0);
  RememberedFlags remembered;
  remembered.jobBinding = StoIsCompanionInstalled(kCompanionJobBinding, context) ? 1 : 0;
  remembered.preview = StoIsCompanionInstalled(kCompanionPreview, context) ? 1 : 0;
  Set(context, kSetZbInstalled, remembered.jobBinding);
  Set(context, kSetQvInstalled, remembered.preview);
  PrnRefreshUserCodeProvider(context);
  remembered.userCodeGet = Get(context, kSetUserCodeGet);
  return remembered;
}

// Whether queried trays are applied to the document sheet: the extended flag is clear and the
// bidirectional flag is confirmed.
bool TraysApplied(DriverContext* context) {
  if (PrnGetBidiExFlag(context) != 0) return false;
  if (Get(context, kSetServerClientMode) != 1 && StoHasBidiIniFlag(context)) return StoIsBidiIniFlagSet(context);
  return StoIsPrinterDataFlagOn(context, kIniKeyBidiFlag) != FALSE;
}

// The printer's directory entry is published again.
// The sheet result 1, kept and reported to compstui.
void ReportAccepted(PROPSHEETUI_INFO* info) {
  info->Result = CPSUI_OK;
  info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_SET_RESULT, 0, CPSUI_OK);
}

// The result of a document commit: accepted, or cancelled when the caller's pdmOut was refused, so
// that the caller keeps its own DEVMODE.
void ReportCommitted(PROPSHEETUI_INFO* info, DWORD committed) {
  if (committed != 0) {
    ReportAccepted(info);
  } else {
    info->Result = CPSUI_CANCEL;
  }
}

void SaveDeviceSetupIfOn(DriverContext* context) {
  if (!PrnIsSaveDeviceSetupOn()) return;
  PrnSaveDefaultPresetExtras(context);
  StoExportPrinterSectionText(nullptr, 8, context);
}

// The saved block owns copies of the list arrays; they go with it.
void FreeSavedSettings(DriverContext* context) {
  ContextWorkArea* work = context->workArea;
  CfgPutBackSettingsBlockCopy(context, work->savedSettings, 0);
  CfgFreeIfSet(work->savedSettings);
  work->savedSettings = nullptr;
}

// Releases a context of a sheet or of the conversion without a sheet. A parked context keeps no
// caller's buffers or compstui handles for its next user.
void ReleaseCallerContext(DriverContext* context) {
  ContextWorkArea* work = context->workArea;
  FreeSavedSettings(context);
  // A substitution table that no commit kept is undone.
  ShtCancelFontSubstitutionTable(context);
  work->sheetKind = 0;
  work->callerDevmodeIn = nullptr;
  work->callerDevmodeOut = nullptr;
  work->callerOutSize = 0;
  work->sheetCallback = nullptr;
  work->sheetHandle = nullptr;
  CfgReleaseContext(context);
}

// Releases the sheet's context and forgets it.
void ReleaseSheetContext(PROPSHEETUI_INFO* info, DriverContext* context) {
  ReleaseCallerContext(context);
  if (info != nullptr) info->UserData = 0;
}

// A context of a sheet or of the conversion without a sheet, with its stored DEVMODE checked;
// null (nothing kept) when none can be had or the model description is missing.
DriverContext* CreateCheckedContext(DriverContext* context) {
  if (context == nullptr) return nullptr;
  if (context->model == nullptr || context->workArea == nullptr) {
    CfgDestroyContext(context, 5);
    return nullptr;
  }
  CheckStoredDevmode(context);
  return context;
}

void FillSheetWorkArea(DriverContext* context, const PROPSHEETUI_INFO* info, WORD kind) {
  ContextWorkArea* work = context->workArea;
  work->sheetKind = kind;
  work->sheetCallback = info->pfnComPropSheet;
  work->sheetHandle = info->hComPropSheet;
  work->sheetApplied = 0;
}

// The Reasons both sheets answer alike once the context exists.
LONG_PTR AnswerOtherReason(PROPSHEETUI_INFO* info, LPARAM lParam, LPWSTR title) {
  switch (info->Reason) {
    case PROPSHEETUI_REASON_GET_INFO_HEADER: {
      auto* header = reinterpret_cast<PROPSHEETUI_INFO_HEADER*>(lParam);
      if (header == nullptr) return -1;
      header->Flags = kSheetHeaderFlags;
      header->pTitle = title;
      header->hInst = g_CfgModule;
      header->IconID = kSheetIconId;
      return 1;
    }
    case PROPSHEETUI_REASON_SET_RESULT: {
      const auto* result = reinterpret_cast<const SETRESULT_INFO*>(lParam);
      if (result == nullptr) return -1;
      info->Result = static_cast<ULONG_PTR>(result->Result);
      return 1;
    }
    case PROPSHEETUI_REASON_GET_ICON:
      return -1;
    default:
      return 1;
  }
}

// --- The device sheet ----------------------------------------------------------------------------

DriverContext* BuildDeviceContext(const DEVICEPROPERTYHEADER& header, const UiEntryFrame& frame) {
  HANDLE printer = header.hPrinter;
  DriverContext* context = CreateCheckedContext(
      BaseCreateContext(printer, printer, nullptr, kKindPropertySheets, frame.info2(), frame.info3()));
  if (context == nullptr) return nullptr;
  if (frame.renamed()) {
    InstHandlePrinterRename(context);
    if (InstCheckFirstUse(printer, 1, frame.info2(), frame.info3()) != 1) {
      CfgReleaseContext(context);
      return nullptr;
    }
  }
  ApplyFirstRunIni(context);
  SetServerFlags(context, printer, frame.info3());
  LoadBidiSettingsIfFlagged(context);
  PrnSendDeviceQueryEvent(context, nullptr);
  const bool noPermission = (header.Flags & DPS_NOPERMISSION) != 0;
  Set(context, kSetOsKind, CfgIsWindows2000OrLater() ? 2 : 1);
  Set(context, kSetCallSource, 1);
  Set(context, kSetPropertyType, 1);
  Set(context, kSetNoPermission, noPermission ? 1 : 0);
  Set(context, kSetZbInstalled, StoIsCompanionInstalled(kCompanionJobBinding, context) ? 1 : 0);
  Set(context, kSetQvInstalled, StoIsCompanionInstalled(kCompanionPreview, context) ? 1 : 0);
  PrnRefreshUserCodeProvider(context);
  if (CfgIsFeatureKindAvailable(context, kFeatureAuthentication, 0)) StoGetJobCodeItems(context, kJobCodeBitNetworkKey);
  if (Get(context, kSetNoPermission) == 0 && Get(context, kSetBiDirect) == 0) ShtRunPresetRefresh(context, 2);
  if (!CfgMergeDevmode(context, nullptr, kDeviceSheetMergeFlags)) {
    CfgReleaseContext(context);
    return nullptr;
  }
  // The user-code page shows the code the printer keeps.
  StoLoadKeptUserCode(context);
  PrnShowUserCode(context);
  return context;
}

void CloseDeviceSheet(PROPSHEETUI_INFO* info, DriverContext* context) {
  if (CfgIsBuildOptionSet(kBuildOptionTintBlock) && CfgIsFeatureKindAvailable(context, kFeatureTintBlock, 0))
    PrnUnloadTintBlockPlugin(context);
  const ContextWorkArea* work = context->workArea;
  if (work->dialogConfirmed != 0) {
    // Where the sheet applies on OK, that apply saved the settings as they stand and told the user
    // of a failure: saving again would write everything twice and show the failure twice.
    DWORD saved = 0;
    if (CfgIsWindows2000OrLater() && work->sheetApplied != 0) {
      saved = work->sheetApplied == 1 ? 1 : 0;
    } else {
      if (CfgIsFeatureKindAvailable(context, kFeatureAuthentication, 0)) ShtSaveDeviceJobCodes(context);
      saved = ShtCommitDeviceSettings(context, 3);
    }
    SaveDeviceSetupIfOn(context);
    ShtRunPresetRefresh(context, 1);
    if (StoCanWriteBidiFlagData(context)) StoDeleteBidiIniSection(context);
    // A failed save was shown to the user; the sheet is not reported as saved.
    if (saved != 0) {
      ReportAccepted(info);
    } else {
      info->Result = CPSUI_CANCEL;
    }
  } else {
    info->Result = CPSUI_CANCEL;
  }
  ReleaseSheetContext(info, context);
}

// --- The document sheet --------------------------------------------------------------------------

// Builds the document sheet's context up to the merge. `saved` receives the buffer for the
// settings as at INIT when queried trays are applied.
DriverContext* BuildDocumentContext(const DOCUMENTPROPERTYHEADER& header, const UiEntryFrame& frame,
                                    SettingsBlock** saved) {
  HANDLE printer = header.hPrinter;
  DriverContext* context = CreateCheckedContext(
      BaseCreateContext(printer, printer, nullptr, kKindPropertySheets, frame.info2(), frame.info3()));
  if (context == nullptr) return nullptr;
  if (frame.renamed()) InstHandlePrinterRename(context);
  if (CfgIsBuildOptionSet(kBuildOptionStatusLink)) InstApplyPendingServerSettings(context, frame.info2(), frame.info3());
  if (frame.renamed() && InstCheckFirstUse(printer, 1, frame.info2(), frame.info3()) != 1) {
    CfgReleaseContext(context);
    return nullptr;
  }
  ApplyFirstRunIni(context);
  SetServerFlags(context, printer, frame.info3());
  DWORD mergeFlags = kSheetMergeFlags;
  if (CfgIsFeatureKindAvailable(context, kFeaturePrintNotification, 0) && Get(context, kSetPresentUiMode) == 0) {
    StoQueryPrintNotification(context, 1);
    mergeFlags = kSheetMergeWithNotice;
  }
  LoadBidiSettingsIfFlagged(context);
  PrnRefreshDeviceOptions(context, nullptr);
  if (TraysApplied(context)) {
    PrnApplyQueriedTrays(context);
    *saved = static_cast<SettingsBlock*>(CfgAllocZeroed(kSettingsBlockSize));
    if (*saved == nullptr) {
      CfgReleaseContext(context);
      return nullptr;
    }
  }
  const RememberedFlags remembered = SetDocumentEnvironment(context, header.fMode);
  Set(context, kSetPropertyType, 0);
  const bool before4 = ShtIsWindows2000BeforeSp4() != FALSE;
  if (Get(context, kSetNoPermission) == 0) {
    ContextSettingItem* stamp = nullptr;
    CfgGetSettingValue(context, kSetSourceOptionTypeDuplex, &stamp);
    if (before4 ? StoWritePrinterDataSetting(printer, context, stamp) != 0 : Get(context, kSetCallSource) == 1)
      ShtRunPresetRefresh(context, 0);
  }
  if (!CfgMergeDevmode(context, header.pdmIn, mergeFlags | header.fMode)) {
    CfgFreeIfSet(*saved);
    *saved = nullptr;
    CfgReleaseContext(context);
    // The merge refuses a caller's DEVMODE it cannot take; what the release did says nothing.
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  remembered.PutBack(context);
  return context;
}

// The login-name item decides the card authentication of a prompted sheet.
void UpdateCardAuthentication(DriverContext* context, DWORD mode) {
  if ((kCfgFeatureFlagWord & kCfgFlagLoginNameItem) == 0 || !CfgIsFeatureKindAvailable(context, kFeatureAuthentication, 0) ||
      (mode & DM_IN_PROMPT) == 0 || Get(context, kSetPrnFuncAuthenticationMode) == 0)
    return;
  Set(context, kSetFuncSelectCardAuthentication, PrnGetLoginNameItemFlag(context) ? 1 : 0);
}

LONG_PTR InitDocumentSheet(PROPSHEETUI_INFO* info, DriverContext* context, SettingsBlock* saved, DWORD mode,
                           const DOCUMENTPROPERTYHEADER& header) {
  StoSetLocaleRegionSetting(context);
  CfgUpdateDevmodeColor(nullptr, context);  // a black-and-white machine shows its grey choice
  ContextWorkArea* work = context->workArea;
  if (saved != nullptr) {
    PrnApplyQueriedTrays(context);
    // A copy of its own: an undo, a cancelled sub-dialog or a new substitution table may free or
    // replace the lists of the current block before the sheet closes.
    if (!CfgTakeSettingsBlockCopy(context, saved)) {
      CfgFreeIfSet(saved);
      saved = nullptr;
    }
  }
  FillSheetWorkArea(context, info, kSheetDocument);
  work->callerMode = mode;
  work->callerDevmodeIn = header.pdmIn;
  work->callerDevmodeOut = header.pdmOut;
  work->callerOutSize = header.cbOut;
  work->savedSettings = saved;  // only a filled block is kept
  if (ShtAddPropertySheetPages(context, kSheetDocumentPages) < 0) {
    ReleaseSheetContext(info, context);
    return -1;
  }
  return 1;
}

void SaveDocumentJobCodes(DriverContext* context) {
  PrnOpenJobCodeStore(context);
  if (CfgIsFeatureKindAvailable(context, kFeatureAuthentication, 0)) {
    PrnSaveJobCodeItems(context, kJobCodeGroupJob);
    const DWORD mask = ShtGetAuthenticationTextMask(context, 3);
    if ((mask & kAuthUserName) == 0) {
      PrnClearJobCodeItem(context, kJobCodeItemAuthUserName);
      Set(context, kSetAuthenticationUserName, 0);
    }
    if ((mask & kAuthPassword) == 0) {
      Set(context, kSetAuthenticationPassword, 0);
      PrnSaveJobCodeItems(context, kJobCodeBitAuthPassword);
    }
  } else {
    PrnSaveJobCodeItems(context, kJobCodeGroupNoUserCode);
  }
  PrnLoadJobCodeItems(context, kJobCodeBitUserCode);
  PrnCloseJobCodeStore(context);
}

void CloseDocumentSheet(PROPSHEETUI_INFO* info, DriverContext* context, bool traysApplied) {
  ContextWorkArea* work = context->workArea;
  if (work->dialogConfirmed != 0) {
    SaveDocumentJobCodes(context);
    const DWORD committed = (work->callerMode & kOutputModes) != 0 ? ShtCommitDocumentSettings(context, 3, TRUE) : 1;
    if (traysApplied) PrnSetBidiExFlag(context);
    SaveDeviceSetupIfOn(context);
    ReportCommitted(info, committed);
  } else if (CfgIsWindows2000OrLater() && work->sheetApplied != 0) {
    if (traysApplied) PrnSetBidiExFlag(context);
    ReportAccepted(info);
  } else if (!traysApplied || work->savedSettings == nullptr) {
    info->Result = CPSUI_CANCEL;
  } else {
    // Cancel after queried trays were applied: the device's trays still reach the caller, with
    // the settings as they were before the user's changes.
    CfgPutBackSettingsBlockCopy(context, work->savedSettings, 1);
    FreeSavedSettings(context);
    const DWORD committed = ShtCommitDocumentSettings(context, 3, FALSE);
    PrnSetBidiExFlag(context);
    ReportCommitted(info, committed);
  }
  ReleaseSheetContext(info, context);
}

LONG_PTR WithoutSheetFromSheets(DOCUMENTPROPERTYHEADER* header) {
  if (header->fMode == 0 || header->pdmOut == nullptr) return UiDocumentPropertiesWithoutSheet(header, nullptr, nullptr, 0);
  UiEntryFrame frame(header->hPrinter, 1, UiFirstUseCheck::kUnlessRenamed);
  if (frame.info2() == nullptr || frame.firstUse() != 1) return -1;
  return UiDocumentPropertiesWithoutSheet(header, frame.info2(), frame.info3(), frame.renamed() ? 1 : 0);
}

LONG CALLBACK DocumentSheetCallback(PROPSHEETUI_INFO* info, LPARAM lParam) {
  return static_cast<LONG>(UiDocumentPropertySheets(info, lParam));
}

LONG CALLBACK DeviceSheetCallback(PROPSHEETUI_INFO* info, LPARAM lParam) {
  return static_cast<LONG>(UiDevicePropertySheets(info, lParam));
}

}  // namespace

LONG_PTR UiDevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam) {
  if (info == nullptr) return -1;
  const auto* header = reinterpret_cast<const DEVICEPROPERTYHEADER*>(info->lParamInit);
  if (header == nullptr || header->cbSize < sizeof(DEVICEPROPERTYHEADER)) return -1;
  const WORD reason = info->Reason;
  const bool destroy = reason == PROPSHEETUI_REASON_DESTROY;
  // DESTROY runs without the first-use check: nothing may keep it from releasing the context.
  UiEntryFrame frame(header->hPrinter, 1,
                     destroy ? UiFirstUseCheck::kNever : UiFirstUseCheck::kUnlessRenamed);
  if (!destroy && (frame.info2() == nullptr || frame.firstUse() != 1)) return -1;
  DriverContext* context = nullptr;
  if (reason == PROPSHEETUI_REASON_INIT) UiSayDamagedSettingsIni(header->hPrinter, header->pszPrinterName, nullptr);
  if (reason == PROPSHEETUI_REASON_INIT) {
    context = BuildDeviceContext(*header, frame);
    if (context == nullptr) return -1;
    info->UserData = reinterpret_cast<ULONG_PTR>(context);
  } else {
    context = reinterpret_cast<DriverContext*>(info->UserData);
    if (context == nullptr) return -1;
  }
  ShtPublishDirectoryUpdate(header->hPrinter);
  if (reason == PROPSHEETUI_REASON_INIT) {
    StoSetLocaleRegionSetting(context);
    const bool noPermission = (header->Flags & DPS_NOPERMISSION) != 0;
    Set(context, kSetCallSource, 1);
    Set(context, kSetPropertyType, 1);
    Set(context, kSetNoPermission, noPermission ? 1 : 0);
    FillSheetWorkArea(context, info, kSheetDevice);
    context->workArea->sheetMayChange = noPermission ? 0 : 1;
    if (ShtAddPropertySheetPages(context, kSheetDevicePages) < 0) {
      ReleaseSheetContext(info, context);
      return -1;
    }
    if (CfgIsBuildOptionSet(kBuildOptionTintBlock) && CfgIsFeatureKindAvailable(context, kFeatureTintBlock, 0))
      PrnLoadTintBlockPlugin(context);
    return 1;
  }
  if (destroy) {
    CloseDeviceSheet(info, context);
    return 1;
  }
  return AnswerOtherReason(info, lParam, header->pszPrinterName);
}

LONG_PTR UiDocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam) {
  auto* header = reinterpret_cast<DOCUMENTPROPERTYHEADER*>(info != nullptr ? info->lParamInit : lParam);
  if (header == nullptr || header->cbSize < sizeof(DOCUMENTPROPERTYHEADER)) return -1;
  if (info == nullptr) return WithoutSheetFromSheets(header);
  const WORD reason = info->Reason;
  const bool destroy = reason == PROPSHEETUI_REASON_DESTROY;
  UiEntryFrame frame(header->hPrinter, 1, UiFirstUseCheck::kUnlessRenamed);
  const bool framed = frame.info2() != nullptr && frame.firstUse() == 1;
  // A DESTROY that the frame refuses still releases the context.
  if (!framed && !destroy) return -1;
  DriverContext* context = nullptr;
  SettingsBlock* saved = nullptr;
  if (reason == PROPSHEETUI_REASON_INIT && framed)
    UiSayDamagedSettingsIni(header->hPrinter, header->pszPrinterName, nullptr);
  if (reason == PROPSHEETUI_REASON_INIT) {
    context = BuildDocumentContext(*header, frame, &saved);
    if (context == nullptr) return -1;
    info->UserData = reinterpret_cast<ULONG_PTR>(context);
  } else {
    context = reinterpret_cast<DriverContext*>(info->UserData);
    if (context == nullptr) return -1;
  }
  if (!framed) {
    ReleaseSheetContext(info, context);
    return -1;
  }
  const bool traysApplied = reason != PROPSHEETUI_REASON_INIT && TraysApplied(context);
  UpdateCardAuthentication(context, header->fMode);
  if (reason == PROPSHEETUI_REASON_INIT) return InitDocumentSheet(info, context, saved, header->fMode, *header);
  if (destroy) {
    CloseDocumentSheet(info, context, traysApplied);
    return 1;
  }
  return AnswerOtherReason(info, lParam, header->pszPrinterName);
}

LONG UiDocumentPropertiesWithoutSheet(DOCUMENTPROPERTYHEADER* header, const PRINTER_INFO_2W* info2,
                                      const DRIVER_INFO_3W* info3, DWORD renamedOrForced) {
  // cbOut is the size of the caller's pdmOut: it is answered only to a caller asking for it.
  if (header->fMode == 0 || header->pdmOut == nullptr) {
    header->cbOut = kUiFullDevmodeSize;
    return kUiFullDevmodeSize;
  }
  HANDLE printer = header->hPrinter;
  DriverContext* context = CreateCheckedContext(
      BaseCreateContextWithMode(printer, printer, nullptr, kKindDocumentNoUi, header->fMode, info2, info3));
  if (context == nullptr) return -1;
  ContextWorkArea* work = context->workArea;
  work->callerDevmodeIn = header->pdmIn;
  work->callerDevmodeOut = header->pdmOut;
  work->callerOutSize = header->cbOut;
  work->callerMode = header->fMode;
  if (renamedOrForced == 1) InstHandlePrinterRename(context);
  if (CfgIsBuildOptionSet(kBuildOptionStatusLink)) InstApplyPendingServerSettings(context, info2, info3);
  if (renamedOrForced == 1 && info2 != nullptr && InstCheckFirstUse(printer, 1, info2, info3) != 1) {
    ReleaseCallerContext(context);
    return -1;
  }
  const RememberedFlags remembered = SetDocumentEnvironment(context, header->fMode);
  Set(context, kSetServerClientMode, CfgIsServerPrinter(context) ? 1 : 0);
  if ((header->fMode & DM_IN_BUFFER) != 0 && header->pdmIn != nullptr) {
    if (!CfgMergeDevmode(context, header->pdmIn, header->fMode | kWithoutSheetMergeFlags)) {
      ReleaseCallerContext(context);
      SetLastError(ERROR_INVALID_PARAMETER);  // pdmIn was refused
      return -1;
    }
    remembered.PutBack(context);
  }
  // The region class the sheet stores when it opens is stored here too, and so is the grey choice
  // of a black-and-white machine: a DEVMODE made without the sheet then reads as the sheet's, and
  // an unchanged OK returns its input.
  StoSetLocaleRegionSetting(context);
  CfgUpdateDevmodeColor(nullptr, context);
  // A pdmOut the copy refused (too small, or a pdmIn of no DEVMODE version) was left untouched:
  // that is a failure, with the copy's reason kept as the last error.
  if ((header->fMode & kOutputModes) != 0 && ShtFinishCallerDevmode(context, FALSE) == 0) {
    const DWORD error = GetLastError();
    ReleaseCallerContext(context);
    // A buffer too small learns the size that always fits.
    if (error == ERROR_INSUFFICIENT_BUFFER) header->cbOut = kUiFullDevmodeSize;
    SetLastError(error);
    return -1;
  }
  ReleaseCallerContext(context);
  return 1;
}

LONG UiRunDocumentProperties(HWND window, HANDLE printer, LPWSTR deviceName, DEVMODEW* out, DEVMODEW* in, DWORD mode,
                             const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3) {
  // These exports take no size of pdmOut: the caller was told the full record's size.
  DOCUMENTPROPERTYHEADER header{sizeof(DOCUMENTPROPERTYHEADER), 0, printer, deviceName, in, out,
                                DWORD(kUiFullDevmodeSize), mode};
  if ((mode & DM_IN_PROMPT) == 0) return UiDocumentPropertiesWithoutSheet(&header, info2, info3, 1);
  DWORD result = 0;
  const LONG answer = ShtCallCommonPropertySheet(window, DocumentSheetCallback, reinterpret_cast<LPARAM>(&header),
                                                &result);
  return answer < 0 ? answer : static_cast<LONG>(result);
}

LONG UiDocumentProperties(HWND window, HANDLE printer, LPWSTR deviceName, DEVMODEW* out, DEVMODEW* in, DWORD mode) {
  if (mode == 0 || out == nullptr) return kUiFullDevmodeSize;
  UiEntryFrame frame(printer, 1);  // its first-use answer does not stop the call
  const LONG result = UiRunDocumentProperties(window, printer, deviceName, out, in, mode, frame.info2(), frame.info3());
  return result > 0 ? IDOK : result == 0 ? IDCANCEL : result;
}

LONG UiAdvancedDocumentProperties(HWND window, HANDLE printer, LPWSTR deviceName, DEVMODEW* out, DEVMODEW* in) {
  if (out == nullptr) return kUiFullDevmodeSize;
  UiEntryFrame frame(printer, 1);
  const LONG result = UiRunDocumentProperties(window, printer, deviceName, out, in,
                                              kDmAdvanced | DM_IN_PROMPT | DM_OUT_BUFFER, frame.info2(),
                                              frame.info3());
  return result > 0 ? 1 : 0;
}

BOOL UiPrinterProperties(HWND window, HANDLE printer) {
  DEVICEPROPERTYHEADER header{sizeof(DEVICEPROPERTYHEADER), 0, printer, nullptr};
  const DWORD permission = 1;
  // Writing printer data needs the right to change the printer: a refused write opens the sheet
  // read-only.
  if (!PrnWritePermission(printer, &permission, sizeof permission)) header.Flags |= DPS_NOPERMISSION;
  DWORD result = 0;
  ShtCallCommonPropertySheet(window, DeviceSheetCallback, reinterpret_cast<LPARAM>(&header), &result);
  return result != 0 ? TRUE : FALSE;
}
