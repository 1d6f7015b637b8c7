// The outer DEVMODE merge and the mapping of the merged public fields onto the driver's settings.
#include "settings/devmode_merge.h"

#include <cstring>
#include <initializer_list>
#include <iterator>

#include "build_variant.h"
#include "core/derived_paper.h"
#include "core/devmode_layout.h"
#include "core/devmode_validate.h"
#include "core/driver_context.h"
#include "core/driver_identity.h"
#include "core/extension_modules.h"
#include "core/interface_calls.h"
#include "core/lock_bits.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/setting_ids.h"
#include "model/model_services.h"
#include "settings/devmode_defaults.h"
#include "settings/devmode_version.h"
#include "store/ini_access.h"
#include "store/jobcode.h"
#include "store/paths.h"
#include "store/plugins.h"
#include "store/printer_data.h"
#include "store/settings_file.h"
#include "store/settings_section.h"
#include "store/user_lists.h"
#include "store/user_sizes.h"

namespace {

// Companion kinds of StoIsCompanionInstalled.
constexpr DWORD kCompanionJobBinding = 2;
constexpr DWORD kCompanionPreview = 8;
constexpr DWORD kCommandSettingsMapped = 124;
// Load flags of the user macro's quality set: quality and work-class settings.
constexpr DWORD kMacroQualityLoad = kXferQuality | kXferWorkClass;

// Settings of the context's environment that a DEVMODE from outside never replaces.
constexpr DWORD kEnvironmentIds[] = {706, 707, 708, 709, 710, 711, 714, 718, 720, 721, 722, kSetLockPrnMethod, 348};

DEVMODEW* DevmodeOf(SettingsBlock* block) { return reinterpret_cast<DEVMODEW*>(block->bytes); }
bool On(DriverContext* context, DWORD id) { return CfgGetSettingValue(context, id) != 0; }
void Set(DriverContext* context, DWORD id, ULONG_PTR value) { CfgSetSettingValue(context, id, value); }

// Binding lists of the duplex edge.
bool InList(DWORD value, std::initializer_list<DWORD> list) {
  for (DWORD v : list)
    if (v == value) return true;
  return false;
}

void MapDuplex(DEVMODEW* current, DriverContext* context) {
  const short duplex = current->dmDuplex;
  if (duplex != DMDUP_VERTICAL && duplex != DMDUP_HORIZONTAL) {
    if (!On(context, kSetCustomFunc0)) Set(context, kSetFuncSelectDuplex, 0);
    return;
  }
  const bool landscape = current->dmOrientation == DMORIENT_LANDSCAPE;
  const bool top = (duplex == DMDUP_VERTICAL && landscape) || (duplex == DMDUP_HORIZONTAL && !landscape);
  if (!On(context, kSetFuncSelectDuplex)) {
    Set(context, kSetFuncSelectDuplex, 1);
    Set(context, kSetDuplexType, top ? 1 : 3);
    return;
  }
  const DWORD binding = DWORD(CfgGetSettingValue(context, kSetDuplexType));
  if (top && !InList(binding, {1, 17, 20})) {
    Set(context, kSetDuplexType, InList(binding, {18, 19}) ? 17 : InList(binding, {21, 22}) ? 20 : 1);
  } else if (!top && !InList(binding, {2, 3, 18, 19, 21, 22})) {
    Set(context, kSetDuplexType, binding == 17 ? 19 : binding == 20 ? 22 : 3);
  }
}

void MapSourceGeometry(DEVMODEW* current, DWORD both, DWORD incomingFields, DriverContext* context) {
  constexpr DWORD kDims = DM_PAPERLENGTH | DM_PAPERWIDTH;
  const bool positive = current->dmPaperLength > 0 && current->dmPaperWidth > 0;
  const bool customSize = (current->dmFields & kDims) == kDims && positive && (current->dmFields & DM_PAPERSIZE) == 0;
  const DWORD code = DWORD(WORD(current->dmPaperSize));
  if ((both & kDims) == kDims && positive &&
      ((incomingFields & DM_PAPERSIZE) == 0 || (current->dmFields & DM_PAPERSIZE) == 0)) {
    CfgSetSourceGeometryFromCustomSize(current, context);
  } else if (both & DM_PAPERSIZE) {
    CfgUpdateSourcePaperGeometry(code, kSetPaperSize, context, current);
  } else if (both & DM_ORIENTATION) {
    if (customSize) CfgSetSourceGeometryFromCustomSize(current, context);
    else if (current->dmFields & DM_PAPERSIZE) CfgUpdateSourcePaperGeometry(code, kSetPaperSize, context, current);
  }
}

DWORD CustomSlotOf(DWORD code) {
  if (code >= kPaperUserFirst && code <= kPaperUserLast) return code - kPaperUserFirst;
  return code == kPaperCustom ? kUserSizeCount : kUserSizeCount + 1;
}

}  // namespace

// --- Steps of the outer merge ------------------------------------------------------------------

void CfgMergeStoreFlags(DriverContext* context, DWORD flags) {
  CfgGetWorkArea(context)->mergeFlags = flags;
  if ((flags & kMergeFileLoad) == 0) Set(context, kSetCtrlWorkPrompt, (flags & kMergePrompt) ? 1 : 0);
}

DWORD CfgMergeTakeIncoming(DriverContext* context, SettingsBlock* work, const DEVMODEW* incoming) {
  DEVMODEW* w = DevmodeOf(work);
  CfgCopyDevmode(incoming, w);
  LONG kind = kVersionForeign;
  if (CfgIsOwnPrivateDevmode(w, kDevmodeSize)) kind = kVersionUsable;
  else if (CfgIsSameModelPrivateDevmode(w, kDevmodeSize)) kind = CfgCheckPrivateDevmodeVersion(work);

  SettingsBlock* current = CfgGetSettingsBlock(context);
  if (kind == kVersionConvertible) {
    // The conversion rules work on the current settings: the incoming DEVMODE visits the current
    // block for the conversion and leaves with its new version; settings outside the DEVMODE that
    // the rules change stay changed.
    auto* saved = static_cast<BYTE*>(CfgAllocZeroed(kDevmodeSize));
    if (saved == nullptr) return 0;
    std::memcpy(saved, current->bytes, kDevmodeSize);
    std::memcpy(current->bytes, work->bytes, kDevmodeSize);
    CfgUpgradeDevmodeIfOlder(work, context);
    std::memcpy(work->bytes, current->bytes, kDevmodeSize);
    std::memcpy(current->bytes, saved, kDevmodeSize);
    CfgFreeIfSet(saved);
  } else if (kind != kVersionUsable) {
    std::memcpy(work->bytes + kPublicDevmodeSize, current->bytes + kPublicDevmodeSize, kPrivateDevmodeSize);
  }
  return 1;
}

void CfgMergePrivatePart(DriverContext* context, const SettingsBlock* work, DWORD flags) {
  ULONG_PTR saved[std::size(kEnvironmentIds)];
  for (size_t i = 0; i < std::size(kEnvironmentIds); ++i) saved[i] = CfgGetSettingValue(context, kEnvironmentIds[i]);
  const ULONG_PTR jobComplete = CfgGetSettingValue(context, kSetSupportFunc2SelectJobComplete);
  const ULONG_PTR jobError = CfgGetSettingValue(context, kSetSupportFunc2SelectJobErr);

  SettingsBlock* current = CfgGetSettingsBlock(context);
  std::memcpy(current->bytes + kPublicDevmodeSize, work->bytes + kPublicDevmodeSize, kPrivateDevmodeSize);
  CfgWriteBlockOffsets(current);

  const bool keepPrintMethod = CfgIsPrintTypeLocked(context) && !On(context, kSetFunc2SelectPreviewFlag) &&
                               (flags & kMergeKeepPrintMethod) == 0;
  for (size_t i = 0; i < std::size(kEnvironmentIds); ++i) {
    if (kEnvironmentIds[i] == kSetLockPrnMethod && !keepPrintMethod) continue;
    Set(context, kEnvironmentIds[i], saved[i]);
  }
  if (flags & kMergeKeepJobNotice) {
    Set(context, kSetSupportFunc2SelectJobComplete, jobComplete);
    Set(context, kSetSupportFunc2SelectJobErr, jobError);
  }
}

void CfgMergeModelFunctions(DriverContext* context) {
  Set(context, kSetQualityFuncTextBitmapSupport, MdlGetItemDefault(kSetQualityFuncTextBitmapSupport, context) != 0 ? 1 : 0);
  if (MdlGetItemDefault(kSetCustomFunc1, context) != 0) Set(context, kSetHidden2Func7, 1);
}

void CfgMergeImageFormJob(DriverContext* context, DWORD flags) {
  if ((flags & kMergeImageForm) == 0 || !On(context, kSetImageFormJob)) return;
  Set(context, kSetFuncSelectScale, 0);
  Set(context, kSetOutPaperSize, kPaperSameAsSource);
  Set(context, kSetExtOutput2A4Fit, 0);
}

void CfgMergeTintBlock(DriverContext* context, DWORD flags) {
  if ((flags & kMergeTintBlock) == 0) return;
  // The plug-in list file is read only for a plug-in the printer lists.
  const bool listed = StoHasTintBlockPlugin(context) != 0;
  const bool installed = listed && StoGetTintBlockPluginPath(context, nullptr) != 0;
  if (!installed) {
    Set(context, kSetFunc2SelectTintBlockUI, 0);
    return;
  }
  // Tint blocks replace the functions that would print over them.
  Set(context, kSetFunc2SelectTintBlockUI, 1);
  Set(context, kSetFuncSelectCopyProtect, 1);
  Set(context, kSetFuncSelectWaterMark, 0);
  Set(context, kSetFuncSelectTonerSave, 0);
  const ULONG_PTR kind = CfgGetSettingValue(context, kSetNUPPOSTKind);
  if (kind == 10 || kind == 11) {
    Set(context, kSetFuncSelectNup, 0);
    Set(context, kSetNUPPOSTKind, 1);
    Set(context, kSetNUPType, CfgGetSettingValue(context, kSetOrientation) == DMORIENT_PORTRAIT ? 1 : 3);
  }
}

void CfgMergeLockedValues(DriverContext* context, DWORD flags) {
  if ((flags & kMergeApplyLocks) == 0) return;
  StoApplyLockedValues(context->printer, context);
  if (CfgIsServerPrinter(context)) {
    CfgSendModuleEvent(context, kEventLocksToQualitySets, nullptr);
    CfgSendModuleEvent(context, kEventLocksToPresets, nullptr);
  }
}

void CfgMergeCompanionFlags(DriverContext* context) {
  // The graphics library prints with the flags the DEVMODE brought; it does not look for the
  // companions of the user interface.
  if (kCfgGraphicsBuild) return;
  Set(context, kSetZbInstalled, StoIsCompanionInstalled(kCompanionJobBinding, context) ? 1 : 0);
  Set(context, kSetQvInstalled, StoIsCompanionInstalled(kCompanionPreview, context) ? 1 : 0);
}

void CfgMergeReloadDevmodeData(DriverContext* context, DWORD flags) {
  if ((flags & kMergeFileLoad) == 0 && (flags & kMergeApplyLocks) != 0)
    StoLoadPrinterDataClass(context->printer, context, 1, 0);
}

void CfgMergeFinishNotice(DriverContext* context, DWORD flags) {
  ULONG_PTR args[1] = {flags};
  CfgSendModuleEvent(context, kEventMergeComplete, args);
  Set(context, kSetExtOutputEMFSpool, 1);
  Set(context, kSetUIStart, 0);
}

void CfgMergeApplyRules(DriverContext* context, DWORD flags) {
  if (flags & kMergeApplyRules) CfgApplyAllItemRules(context);
}

void CfgMergeRefreshDerived(DriverContext* context, DWORD flags) {
  DEVMODEW* current = DevmodeOf(CfgGetSettingsBlock(context));
  if (flags & (kMergeRefreshDerived | kMergePrompt)) {
    CfgUpdateDerivedDevmodeFields(current, context, 2);
    return;
  }
  const DWORD code = DWORD(CfgGetSettingValue(context, kSetPaperSize));
  if (CfgIsCustomPaperCode(code, context)) {
    StoReloadAllUserSizes(context);
    const DWORD slot = CustomSlotOf(code);
    StoCaptureCustomPaperToSlot(context, code, slot);
    StoApplyUserSizeCacheToEditorAlt(context, slot);
  }
  CfgUpdateOutputPaperGeometry(DWORD(CfgGetSettingValue(context, kSetOutPaperSize)), kSetOutPaperSize, context,
                               current);
}

// --- Mapping onto settings -----------------------------------------------------------------------

DWORD CfgLoadUserMacroQualitySet(DriverContext* context) {
  if (context == nullptr || CfgGetSettingValue(context, kSetUseUserMacro) != 1) return 0;
  const DWORD macro = DWORD(CfgGetSettingValue(context, kSetUserPrintMacro));
  // The graphics library also prints with the quality set the programming interface saved.
  constexpr DWORD kMacroApiQualitySet = 160, kApiQualitySet = 128;
  // So does the printer interface, which shows that set among the user's.
  DWORD index = 0;
  if (macro >= 32 && macro <= 39) index = macro - 32;
  else if ((kCfgGraphicsBuild || kCfgInterfaceBuild) && macro == kMacroApiQualitySet) index = kApiQualitySet;
  else return 0;
  WCHAR key[32];
  if (!StoFormatQualityListKey(key, 32, index)) return 0;
  const WCHAR* ini = StoGetSettingsIniPath(context);
  WCHAR path[MAX_PATH] = {};
  if (ini != nullptr && ini[0] != 0) StoReadIniString(StoGetSettingsSectionCached(context), key, u"", path, MAX_PATH, ini);
  // The load holds the settings mutex for its whole length.
  DWORD result = 0;
  if (path[0] != 0) {
    result = StoLoadSettingsFile(context->printer, path, kMacroQualityLoad, context);
  }
  // Only a user interface shows the set's name.
  if (!kCfgGraphicsBuild && (CfgGetWorkArea(context)->mergeFlags & kMergeKeepDisabled))
    StoLoadQualitySetName(context, key);
  return result;
}

void CfgMergePublicDevmodeFields(DEVMODEW* current, const DEVMODEW* incoming, DriverContext* context) {
  if (current == nullptr || incoming == nullptr || context == nullptr) return;
  const DWORD both = incoming->dmFields & current->dmFields;
  if (both & DM_DUPLEX) MapDuplex(current, context);
  if (both & DM_MEDIATYPE) Set(context, kSetXMediaType, current->dmMediaType & 0xFFFF);

  StoReloadSelectedStamp(context);
  CfgLoadUserMacroQualitySet(context);
  CfgSendModuleEvent(context, kEventRecheckColorMatching, nullptr);
  CfgSendModuleEvent(context, kEventPublicFieldsMapping, nullptr);
  CfgSendModuleCommand(context, kCommandSettingsMapped);

  if ((CfgGetWorkArea(context)->mergeFlags & kMergeFileLoad) == 0) {
    CfgSyncResolutionFromPrintQuality(current, context);
    // An application's print quality is kept through the rules, which set it from the balance.
    MdlMatchBalanceToResolution(context, DWORD(CfgGetSettingValue(context, kSetPrintQuality)));
  }
  MapSourceGeometry(current, both, incoming->dmFields, context);
  CfgUpdateOutputPaperGeometry(DWORD(CfgGetSettingValue(context, kSetOutPaperSize)), kSetOutPaperSize, context,
                               current);

  Set(context, kSetPresentUiMode, On(context, kSetUIModeChange) ? 1 : 0);
  Set(context, kSetBidiSupport, CfgIsBidiEnabled(context) ? 1 : 0);
  Set(context, kSetServerClientMode, CfgIsServerPrinter(context) ? 1 : 0);
  const auto* text = reinterpret_cast<const char*>(CfgGetSettingValue(context, kSetOther));
  if (text == nullptr || text[0] == 0) CfgSetDefaultIdentificationText(context);
  Set(context, kSetUIStart, 0);
  CfgRepairDevmodeSettings(current, context, kRepairMerge);
}

// --- The merge -----------------------------------------------------------------------------------

DWORD CfgMergeDevmodeEx(DriverContext* context, const DEVMODEW* devmode, SIZE_T bufferBytes, DWORD flags) {
  if ((flags & (kMergeInBuffer | kMergeUserMacro)) == 0) return 1;
  if (context == nullptr || CfgGetSettingsBlock(context) == nullptr || CfgGetWorkArea(context) == nullptr) return 0;
  // A record whose sizes claim more than its buffer holds is not read at all.
  if (devmode != nullptr && !CfgCheckDevmodeExtent(devmode, bufferBytes)) return 0;

  // A merge does not change which driver the printer has: its steps share one look-up of the
  // driver directory.
  const StoDriverDirectoryHold driverDirectory(context);
  CfgMergeStoreFlags(context, flags);
  auto* work = static_cast<SettingsBlock*>(CfgAllocZeroed(sizeof(SettingsBlock)));
  if (work == nullptr) return 0;
  SettingsBlock* current = CfgGetSettingsBlock(context);
  std::memcpy(work->bytes, current->bytes, kDevmodeSize);
  if (devmode != nullptr && !CfgMergeTakeIncoming(context, work, devmode)) {
    CfgFreeIfSet(work);
    return 0;
  }
  if constexpr (kCfgInterfaceBuild) {
    // The printer interface applies the working copy's common-settings block first; an applied
    // block asks for the derived fields to be recomputed at the end.
    ShtApplyCommonSettingsBlock(context, DevmodeOf(work));
    flags |= CfgGetWorkArea(context)->mergeFlags & kMergeRefreshDerived;
  }
  CfgMergePrivatePart(context, work, flags);
  CfgMergeModelFunctions(context);
  CfgMergeImageFormJob(context, flags);
  CfgMergeTintBlock(context, flags);
  CfgMergePublicPart(DevmodeOf(current), DevmodeOf(work), context);
  CfgMergeCompanionFlags(context);
  if constexpr (kCfgInterfaceBuild) {
    PrnRefreshUserCodeProvider(context);
    // A prompting caller shows the job-code items as the store holds them now.
    if (flags & kMergePrompt) StoGetJobCodeItems(context, kJobCodeGroupUser);
  }
  CfgMergeReloadDevmodeData(context, flags);
  CfgMergePublicDevmodeFields(DevmodeOf(current), DevmodeOf(work), context);
  // The administrator's locked values come last: a document's public fields (its tray, its
  // duplex) would otherwise undo them, and a locked group prints as it was locked.
  CfgMergeLockedValues(context, flags);
  CfgMergeFinishNotice(context, flags);
  CfgMergeApplyRules(context, flags);
  CfgMergeRefreshDerived(context, flags);
  CfgFreeIfSet(work);
  return 1;
}

DWORD CfgMergeDevmode(DriverContext* context, const DEVMODEW* devmode, DWORD flags) {
  // Without a buffer length the caller vouches for the header and for the extent that its size
  // fields claim.
  SIZE_T claimed = 0;
  if (devmode != nullptr) claimed = SIZE_T(devmode->dmSize) + devmode->dmDriverExtra;
  return CfgMergeDevmodeEx(context, devmode, claimed, flags);
}
