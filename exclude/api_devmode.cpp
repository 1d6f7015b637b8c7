// The DEVMODE of a handle prepared for hand-out, and the settings steps it is built from.
#include "api_devmode.h"

#include <algorithm>
#include <cstring>

#include "api/status_block.h"
#include "api_frame.h"
#include "api_handles.h"
#include "api_services.h"
#include "caps_query.h"
#include "core/derived_paper.h"
#include "core/output_paper.h"
#include "settings/devmode_defaults.h"
#include "core/devmode_layout.h"
#include "settings/devmode_merge.h"
#include "settings/devmode_version.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/module_undo.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/setting_ids.h"
#include "model/computed_items.h"
#include "model/model_services.h"
#include "model/model_eval.h"
#include "model/model_query.h"
#include "store/print_notification.h"
#include "store/device_query.h"
#include "store/device_results.h"
#include "store/font_lists.h"
#include "store/ini_access.h"
#include "store/jobcode.h"
#include "store/presets.h"
#include "store/printer_data.h"
#include "store/user_lists.h"

namespace {

constexpr DWORD kRefreshJobOnly = 0x4000000;
// Print macro numbers sit 32 above the quality set indexes: macro 32 is set 0, and 160 is the set
// 128 that ValidateCurrentSettings saves.
constexpr DWORD kInterfaceQualityMacro = 160;

// The DEVMODE lies at the start of the settings block, so this is a pointer into the block and not
// a copy. It dangles once the block is replaced, as RebuildCurrentSettings does; fetch it again
// after such a step. Null when the context has no block.
DEVMODEW* CurrentDevmode(DriverContext* context) {
  return context->settingsBlock ? reinterpret_cast<DEVMODEW*>(context->settingsBlock->bytes) : nullptr;
}

ULONG_PTR Get(DriverContext* context, DWORD id) { return CfgGetSettingValue(context, id); }
void Set(DriverContext* context, DWORD id, ULONG_PTR value) { CfgSetSettingValue(context, id, value); }

// Writes a setting's model default as an option code.
void SetToModelDefault(DriverContext* context, DWORD id) {
  // A setting the model has no item for keeps its present value.
  if (ContextSettingItem* item = CfgFindSettingItem(context, id))
    CfgWriteOptionValue(context, item, ULONG_PTR(MdlGetItemDefault(id, context)));
}

// Runs the Transact list of the node a setting is shown by (through the setting-to-control table).
void RunShownTransact(DriverContext* context, DWORD settingId) {
  if (const DescriptionItemNode* node = ApiFindDisplayedItemNode(settingId, context)) MdlRunItemTransact(node, context);
}

}  // namespace

// ---- Small preparation steps ------------------------------------------------------------------

void ApiResetJobOnlySettings(DriverContext* context, DWORD flags) {
  // ApiGetDevmodeCore reads this setting before calling here and puts it back before the hand-out,
  // so the zero holds only while the request is worked on.
  Set(context, kSetUIModeChange, 0);
  CfgClearPresentUIMode(context);
  CfgClearPendingRefresh(context, kRefreshJobOnly);
  // A validate request keeps its macro settings. Otherwise the defaults bit wins over the current
  // bit: flags 0x3 clear both macro settings and copy no planes. A request with only the caller
  // bit (0x8) touches neither.
  if (!(flags & kApiDevmodeValidate)) {
    if (flags & kApiDevmodeDefaults) {
      Set(context, kSetUseUserMacro, 0);
      Set(context, kSetUserPrintMacro, 0);
    } else if ((flags & kApiDevmodeCurrent) && ApiGetActiveVersion() < 6) {
      ApiCopyUserQualityPlanes(context);
    }
  }
  ApiSendPaperChange(context, 1);
}

void ApiCopyUserQualityPlanes(DriverContext* context) {
  const ULONG_PTR macro = Get(context, kSetUserPrintMacro);
  // Only the macros 32 to 39 name a user quality set, which gives the indexes 0 to 7; with another
  // macro, or macros not in use, the planes stay as they are.
  if (Get(context, kSetUseUserMacro) != 1 || macro < 32 || macro > 39) return;
  ULONG_PTR planes[4] = {};
  {
    // The set is loaded only to read its planes; without a push it would stay loaded.
    const ApiUndoBracket undo(context);
    if (!undo.pushed()) return;
    StoLoadUserQualitySetByIndex(context, DWORD(macro - 32));
    // The values are carried out of the bracket in a local array, because leaving the bracket
    // undoes the load and everything written inside it.
    for (DWORD i = 0; i < 4; ++i) planes[i] = Get(context, kSetPlaneUseCMYKCyan + i);
  }
  // Written after the bracket has closed; inside it, these writes would be undone together with
  // the loaded set.
  for (DWORD i = 0; i < 4; ++i) Set(context, kSetPlaneUseCMYKCyan + i, planes[i]);
}

void ApiResetShiftWithoutRange(DriverContext* context) {
  // With a shift range the user's shift stays; without one, direction and X margin return to what
  // the model prescribes.
  if (ApiCapsShiftRangeExists(context, 34, nullptr) != 0) return;
  SetToModelDefault(context, kSetShiftDir);
  SetToModelDefault(context, kSetShiftMarginX);
}

void ApiClearMarginSettings(DriverContext* context) {
  SetToModelDefault(context, kSetShiftDir);
  // Apart from the shift direction, which gets its model default, everything here goes to plain
  // zero without asking the model.
  for (DWORD id : {96u, 97u, 98u, 99u, 100u, 101u, 102u, 537u, 81u, 82u, 691u, 692u}) Set(context, id, 0);
}

void ApiClearMarginsIfOff(DriverContext* context) {
  if (Get(context, kSetFuncSelectMargin) == 0) ApiClearMarginSettings(context);
}

BOOL ApiIsMarginStatusItem(DriverContext* context, DWORD statusId) {
  return (statusId == 14 || statusId == 15) && Get(context, kSetFuncSelectMargin) != 0 ? TRUE : FALSE;
}

void ApiRunResolutionTransact(DriverContext* context) {
  // The prompt setting is 1 only while the Transact list runs. It ends at 0 whatever it was
  // before, so a caller that needs the old value must keep it.
  Set(context, kSetCtrlWorkPrompt, 1);
  RunShownTransact(context, kSetDstResolutionBoth);
  Set(context, kSetCtrlWorkPrompt, 0);
}

void ApiSendPaperChange(DriverContext* context, DWORD kind) {
  // Kind 1 is handled by the settings code itself; every other kind is passed on as a module
  // command.
  if (kind == 1)
    CfgUpdatePaperDependents(context, 1);
  else
    CfgSendModuleCommand(context, kind);
}

// The record must hold at least four DWORDs: [1] is the paper size code, [2] the width and [3] the
// length, while [0] is not read. Only the low 16 bits of the sides are kept, as signed values:
// 2970 stays 2970, but 40000 would become -25536.
void ApiSetCustomPaperSize(DriverContext* context, const DWORD* record) {
  DEVMODEW* dm = CurrentDevmode(context);
  if (dm == nullptr || record == nullptr) return;
  Set(context, kSetPaperSize, record[1]);
  dm->dmPaperWidth = SHORT(record[2] & 0xFFFF);
  dm->dmPaperLength = SHORT(record[3] & 0xFFFF);
  // Both side bits are set and the form bit cleared, so that RederivePaper takes the geometry from
  // the two sides and not from dmPaperSize.
  dm->dmFields = (dm->dmFields | DM_PAPERLENGTH | DM_PAPERWIDTH) & ~DWORD(DM_PAPERSIZE);
}

BOOL ApiIsInterfaceQualitySelected(DriverContext* context) {
  return Get(context, kSetUseUserMacro) != 0 && Get(context, kSetUserPrintMacro) == kInterfaceQualityMacro ? TRUE
                                                                                                         : FALSE;
}

namespace {

// Re-derives the resolution and both paper geometries from the current DEVMODE.
void RederivePaper(DriverContext* context) {
  // There is no null check here: both callers make sure that a settings block exists first.
  DEVMODEW* dm = CurrentDevmode(context);
  CfgSyncResolutionFromOutput(dm, context);
  // A custom size counts only when both side bits are set; with just one of them the paper comes
  // from dmPaperSize.
  if ((dm->dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) == (DM_PAPERLENGTH | DM_PAPERWIDTH))
    CfgSetSourceGeometryFromCustomSize(dm, context);
  else
    CfgUpdateSourcePaperGeometry(DWORD(dm->dmPaperSize), kSetPaperSize, context, dm);
  CfgUpdateOutputPaperGeometry(DWORD(Get(context, kSetOutPaperSize)), kSetOutPaperSize, context, dm);
}

}  // namespace

// More than a query: the source and output geometry in the settings are re-derived on the way,
// also when ApiNeedsResolutionFallback asks.
BOOL ApiIsPaperWithinResolutionLimit(DriverContext* context) {
  if (CurrentDevmode(context) == nullptr) return FALSE;
  RederivePaper(context);
  // Quality is read after the re-derivation, which syncs the resolution first. At 600 the size
  // limits are not consulted; at other values both the paper and its scaled form must fit.
  if (CurrentDevmode(context)->dmPrintQuality == 600) return TRUE;
  return MdlIsPaperSizeWithinLimit(context) && MdlIsScaledPaperWithinLimit(context) ? TRUE : FALSE;
}

BOOL ApiRecomputePaperGeometry(DriverContext* context) {
  if (CurrentDevmode(context) == nullptr) return FALSE;
  RederivePaper(context);
  return MdlCalcVirtualItem(context, kSetRecomputedPaperGeometry) != 0 ? TRUE : FALSE;
}

// Applies to machine id 130 alone. Paper outside the limit is enough for a fallback; paper within
// it needs one only if a duplex unit is present, duplex is selected, the resolution code is 4 and
// the memory equals the figure chosen below.
BOOL ApiNeedsResolutionFallback(DriverContext* context) {
  if (Get(context, kSetMachineID) != 130) return FALSE;
  // The memory figure compared is 160 when both CF unit settings are non-zero, otherwise 32. The
  // test further down is for equality, so a printer with 64 does not match either way.
  const ULONG_PTR memory = Get(context, kSetOutOptionSupportCFUnit) != 0 && Get(context, kSetOutputOptionTypeCFUnit) != 0 ? 160 : 32;
  if (!ApiIsPaperWithinResolutionLimit(context)) return TRUE;
  return MdlHasDuplexUnit(context) && Get(context, kSetFuncSelectDuplex) != 0 && Get(context, kSetPrinterMemory) == memory &&
                 Get(context, kSetDstResolutionBoth) == 4
             ? TRUE
             : FALSE;
}

// ---- Merges -------------------------------------------------------------------------------------

namespace {

// Merges a DEVMODE, or with null the current settings onto themselves, and then puts a custom
// paper size back that the merge may have replaced. The caller vouches that `bytes` of the record
// can be read.
void MergeKeepCustomSize(DriverContext* context, const DEVMODEW* devmode, SIZE_T bytes) {
  DEVMODEW* current = CurrentDevmode(context);
  if (current == nullptr) return;
  BYTE* copy = nullptr;
  DWORD flags = kMergeFlagsStatusApi;
  if (devmode == nullptr) {
    // The source must be a separate copy, since the merge writes to the very block it would
    // otherwise be reading. Without memory for it nothing is merged.
    copy = ApiSnapshotDevmode(context);
    if (copy == nullptr) return;
    devmode = reinterpret_cast<const DEVMODEW*>(copy);
    bytes = kDevmodeSize;
    flags = kMergeFlagsStatusApiNoDevmode;
  }
  // Both field bits and two non-zero sides are needed; a half-filled custom size is left to
  // whatever the merge makes of it.
  const bool keep = (devmode->dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) == (DM_PAPERLENGTH | DM_PAPERWIDTH) &&
                    devmode->dmPaperLength != 0 && devmode->dmPaperWidth != 0;
  const SHORT length = devmode->dmPaperLength, width = devmode->dmPaperWidth;
  CfgMergeDevmodeEx(context, devmode, bytes, flags);
  // Fetched again because the pointer from before the merge would be stale if the block had been
  // exchanged.
  current = CurrentDevmode(context);
  if (keep && current != nullptr) {
    current->dmPaperLength = length;
    current->dmPaperWidth = width;
    current->dmFields = (current->dmFields | DM_PAPERLENGTH | DM_PAPERWIDTH) & ~DWORD(DM_PAPERSIZE);
  }
  // Runs after the custom size is back, so the media type's Transact list works on the final paper
  // fields.
  RunShownTransact(context, kSetXMediaType);
  CfgFreeIfSet(copy);
}

// Wraps the merge so that the types of duplex, staple, punch and fold survive it where their
// function is restricted, and brings collate in line with sort at the end.
void MergeKeepRestricted(DriverContext* context, const DEVMODEW* devmode, SIZE_T bytes) {
  struct Kept {
    DWORD function, type;
    bool kept;
    ULONG_PTR value;
  } kept[] = {{kSetFuncSelectDuplex, kSetDuplexType, false, 0},
              {kSetFuncSelectStaple, kSetStapleType, false, 0},
              {kSetFuncSelectPunch, kSetPunchType, false, 0},
              {kSetFuncSelectFold, kSetFoldType, false, 0}};
  // Asks whether value 0 of the function is restricted at present. A setting without a node counts
  // as unrestricted.
  auto restricted = [&](DWORD id) {
    const DescriptionItemNode* node = MdlFindItemNode(id, context);
    return node != nullptr && MdlIsValueRestricted(node, 0, context) != 0;
  };
  for (Kept& k : kept) {
    if (restricted(k.function)) {
      k.kept = true;
      k.value = Get(context, k.type);
    }
  }
  const bool adjust = Get(context, kSetAdjustMode) == 1;
  // Adjust mode is off while the merge runs and goes back to 1 afterwards; a value other than 1 is
  // left alone throughout.
  if (adjust) Set(context, kSetAdjustMode, 0);
  MergeKeepCustomSize(context, devmode, bytes);
  if (adjust) Set(context, kSetAdjustMode, 1);
  for (const Kept& k : kept) {
    // The restriction is tested again because the merge may have changed the settings it depends
    // on. The old type returns only if the function was restricted both before and after.
    if (k.kept && restricted(k.function)) Set(context, k.type, k.value);
  }
  Set(context, kSetCollate, Get(context, kSetFuncSelectSort) != 0 ? 1 : 0);
}

}  // namespace

void ApiMergeDevmodeKeepCustomSize(DriverContext* context, const DEVMODEW* devmode) {
  const DWORD extent = ApiCallerDevmodeExtent(devmode);
  // Extent 0 has two meanings: with null it is normal and asks for a merge of the current
  // settings, with a record it means an unknown public size, and nothing is merged.
  if (devmode != nullptr && extent == 0) return;
  MergeKeepCustomSize(context, devmode, extent);
}

void ApiMergeDevmodeKeepRestricted(DriverContext* context, const DEVMODEW* devmode) {
  const DWORD extent = ApiCallerDevmodeExtent(devmode);
  if (devmode != nullptr && extent == 0) return;
  MergeKeepRestricted(context, devmode, extent);
}

DWORD ApiCallerDevmodeExtent(const DEVMODEW* devmode) {
  if (devmode == nullptr) return 0;
  // Only the wide layouts: an ANSI record (156 bytes) is shorter, so its private part would be
  // read from inside the wide form name.
  switch (devmode->dmSize) {
    case 188: case 212: case 220:
      // For example, dmSize 220 with dmDriverExtra 100 gives 320 bytes. A larger extra is cut to
      // this driver's private size, so a caller's claim cannot stretch the read beyond it.
      return DWORD(devmode->dmSize) + std::min<DWORD>(devmode->dmDriverExtra, kPrivateDevmodeSize);
    default:
      return 0;
  }
}

// ---- Snapshots ----------------------------------------------------------------------------------

BYTE* ApiSnapshotDevmode(DriverContext* context) {
  // The copy belongs to the caller, who ends it with ApiRestoreDevmodeSnapshot or frees it. Null
  // means no settings block or no memory.
  if (context == nullptr || context->settingsBlock == nullptr) return nullptr;
  auto* copy = static_cast<BYTE*>(CfgAllocZeroed(kDevmodeSize));
  if (copy != nullptr) std::memcpy(copy, context->settingsBlock->bytes, kDevmodeSize);
  return copy;
}

// Takes over the snapshot and frees it whether or not it is copied back, so it must not be used
// afterwards. With `restore` FALSE the call only discards it.
void ApiRestoreDevmodeSnapshot(DriverContext* context, BYTE* snapshot, BOOL restore) {
  if (snapshot == nullptr) return;
  if (restore && context != nullptr && context->settingsBlock != nullptr)
    std::memcpy(context->settingsBlock->bytes, snapshot, kDevmodeSize);
  CfgFreeIfSet(snapshot);
}

// The counterpart for the work area part of the block. Its copy starts at kWorkBlockOffset, so it
// must go back through ApiRestoreWorkBlockSnapshot and not through the DEVMODE one.
BYTE* ApiSnapshotWorkBlock(DriverContext* context) {
  if (context == nullptr || context->settingsBlock == nullptr) return nullptr;
  auto* copy = static_cast<BYTE*>(CfgAllocZeroed(kWorkBlockSize));
  if (copy != nullptr) std::memcpy(copy, context->settingsBlock->bytes + kWorkBlockOffset, kWorkBlockSize);
  return copy;
}

void ApiRestoreWorkBlockSnapshot(DriverContext* context, BYTE* snapshot, BOOL restore) {
  if (snapshot == nullptr) return;
  if (restore && context != nullptr && context->settingsBlock != nullptr)
    std::memcpy(context->settingsBlock->bytes + kWorkBlockOffset, snapshot, kWorkBlockSize);
  CfgFreeIfSet(snapshot);
}

// ---- Job-code values ----------------------------------------------------------------------------


// ---- The paths of a DEVMODE request -------------------------------------------------------------

void ApiRunOptionalDevmodeSteps(DriverContext* context, DWORD flags, LONG activeVersion) {
  // The device query depends on its flag alone, while the two steps below also need an interface
  // version: flag 0x20 at version 9 does nothing.
  if (flags & kApiDevmodeDeviceQuery) {
    // The device's last answers, then its default trays when it can be asked now.
    if (StoIsBidiIniFlagSet(context)) StoLoadBidiSettingsFromIni(context);
    if (StoQueryDeviceConfigMode8(context)) StoApplyDeviceDefaultTrays(context);
  }
  if ((flags & kApiDevmodeNotification) && activeVersion >= 10) StoQueryPrintNotification(context, 1);
  if ((flags & kApiDevmodePresets) && activeVersion >= 11) StoRefreshDefaultPresets(context);
}

void ApiFillDefaultsForHandout(DriverContext* context, DWORD flags, LONG activeVersion) {
  if (CfgIsDefaultLocked(context)) {
    // The administrator's default stands; it is rebuilt and stored, the settings stay as they are.
    CfgRefreshStoredDefaultDevmode(context);
    ApiRunOptionalDevmodeSteps(context, flags, activeVersion);
    return;
  }
  // From here the order matters: the model defaults are laid down first and the device, printer,
  // job-code and region values go over them. Filling the defaults later would wipe those out.
  CfgFillDefaultSettings(context);
  ApiSetContextOsKind(context);
  ApiResetJobOnlySettings(context, flags);
  StoFreeFontListSettings(context);
  StoLoadDeviceSettingsOnOpen(context);
  ApiRunOptionalDevmodeSteps(context, flags, activeVersion);
  StoLoadPrinterDataSettings(context->printer, 1, context);
  StoGetJobCodeItems(context, kJobCodeGroupUser);
  StoSetLocaleRegionSetting(context);
  if (context->identity->slots[kIdDriverType].number == 1) {
    const ContextWorkArea* work = CfgGetWorkArea(context);
    Set(context, kSetPaperSize, work->regionPaperSize);
  }
  // Null merges the settings onto themselves, so it must come last to take in everything loaded
  // above.
  ApiMergeDevmodeKeepRestricted(context, nullptr);
}

namespace {

// The current settings rebuilt from the printer's stored state. False when no block can be had.
bool RebuildCurrentSettings(DriverContext* context, DWORD flags) {
  StoFreeFontListSettings(context);
  // The new block is created before the old one is freed, so on failure the context still has a
  // block to work with.
  SettingsBlock* fresh = CfgCreateDefaultSettingsBlock(context);
  if (fresh == nullptr) return false;
  CfgFreeIfSet(context->settingsBlock);
  context->settingsBlock = fresh;
  StoLoadDeviceSettingsOnOpen(context);
  ApiResetJobOnlySettings(context, flags);
  ApiRunOptionalDevmodeSteps(context, flags, ApiGetActiveVersion());
  ApiResetShiftWithoutRange(context);
  ApiClearMarginsIfOff(context);
  StoGetJobCodeItems(context, kJobCodeGroupUser);
  Set(context, kSetTse, CfgIsTerminalServer(context->printer) ? 1 : 0);
  Set(context, kSetAdmin, CfgIsAdministrator() ? 1 : 0);
  ApiMergeDevmodeKeepRestricted(context, nullptr);
  return true;
}

void ValidateCurrentSettings(DriverContext* context, DWORD flags) {
  ApiResetJobOnlySettings(context, flags);
  // The device query bit is masked out, so validating does not ask the device: flags 0x54 run the
  // steps as 0x44.
  ApiRunOptionalDevmodeSteps(context, flags & ~DWORD(kApiDevmodeDeviceQuery), ApiGetActiveVersion());
  if (ApiGetResolutionRuleKind(context) == 1) ApiRunResolutionTransact(context);
  if (ApiNeedsResolutionFallback(context)) {
    // Width, height and the combined code 3 are set together, and then the DEVMODE fields derived
    // from them, so that the merge below starts from matching values.
    Set(context, kSetDstResolutionW, 600);
    Set(context, kSetDstResolutionH, 600);
    Set(context, kSetDstResolutionBoth, 3);
    CfgUpdateDerivedDevmodeFields(CurrentDevmode(context), context, 3);
  }
  ApiMergeDevmodeKeepRestricted(context, nullptr);
  // Saved only after the merge, so that set 128 receives the validated values.
  if (Get(context, kSetUseUserMacro) == 1 && Get(context, kSetUserPrintMacro) == kInterfaceQualityMacro)
    StoSaveQualitySetByIndex(context, 128);
}

// Merges a caller's DEVMODE: at most its public size and this driver's private size are read.
void MergeCallerDevmode(DriverContext* context, const DEVMODEW* devmode, DWORD extent) {
  auto* copy = static_cast<BYTE*>(CfgAllocZeroed(extent));
  if (copy == nullptr) return;
  std::memcpy(copy, devmode, extent);
  auto* dm = reinterpret_cast<DEVMODEW*>(copy);
  // The copy's header must match the bytes really copied. If the caller claimed more private data
  // than this driver has, the old count would point past the end of the allocation.
  dm->dmDriverExtra = WORD(extent - dm->dmSize);
  MergeKeepRestricted(context, dm, extent);
  CfgFreeIfSet(copy);
}

}  // namespace

// Returns kDevmodeSize, or -1 with the reason in the handle's last error once the handle is valid.
// The buffer may be null: the settings are still prepared and the size returned. Otherwise it must
// have room for kDevmodeSize bytes.
LONG ApiGetDevmodeCore(DWORD handle, DWORD flags, DEVMODEW* buffer, const DEVMODEW* callerDevmode, BOOL extended) {
  // Any of the bits 0x1, 0x2 and 0x4 selects the plain path, even in an extended call. Only an
  // extended call without them can reach the caller merge.
  const bool plain = (flags & (kApiDevmodeDefaults | kApiDevmodeCurrent | kApiDevmodeValidate)) != 0 || !extended;
  ApiHandleCall call(handle);
  if (!call.valid()) return -1;
  DriverContext* context = call.context();
  HANDLE printer = nullptr;
  if (!ApiOpenContextPrinter(context, &printer)) {
    ApiSetLastError(handle, 100);
    return -1;
  }
  ContextWorkArea* work = CfgGetWorkArea(context);
  LONG result = -1;
  ULONG_PTR uiMode = 0;
  if (plain) {
    // Read before the steps below, since ApiResetJobOnlySettings clears it; it is written back
    // just before the hand-out.
    uiMode = Get(context, kSetUIModeChange);
    work->chapterSettingsLoaded = 0;
    bool done = true;
    if ((flags & (kApiDevmodeDefaults | kApiDevmodeCurrent | kApiDevmodeValidate)) == 0) {
      ApiSetLastError(handle, 1);
      done = false;
    } else if (flags & kApiDevmodeDefaults) {
      ApiSetLastError(handle, 0);
      ApiFillDefaultsForHandout(context, flags, ApiGetActiveVersion());
    } else if (flags & kApiDevmodeCurrent) {
      ApiSetLastError(handle, 0);
      done = RebuildCurrentSettings(context, flags);
      if (!done) ApiSetLastError(handle, 100);  // no memory for the rebuilt block
    } else {
      ValidateCurrentSettings(context, flags);
    }
    if (done) result = kDevmodeSize;
  } else {
    work->chapterSettingsLoaded = 0;
    // Compared as a whole value: 0x8 with an optional bit added, such as 0x18, is refused with
    // error 1.
    if (flags != kApiDevmodeCaller) {
      ApiSetLastError(handle, 1);
    } else if (callerDevmode == nullptr || ApiCallerDevmodeExtent(callerDevmode) == 0) {
      // A record without a known public size cannot be measured: nothing of it is read.
      ApiSetLastError(handle, 5);
    } else {
      MergeCallerDevmode(context, callerDevmode, ApiCallerDevmodeExtent(callerDevmode));
      // Read after the merge, unlike on the plain path, so that the mode brought in by the
      // caller's record is the one put back.
      uiMode = Get(context, kSetUIModeChange);
      ApiResetJobOnlySettings(context, kApiDevmodeCaller);
      ApiResetShiftWithoutRange(context);
      ApiClearMarginsIfOff(context);
      StoGetJobCodeItems(context, kJobCodeGroupUser);
      ApiMergeDevmodeKeepRestricted(context, nullptr);
      result = kDevmodeSize;
    }
  }
  // A step that could not get the settings mutex fails the whole request here, before anything is
  // copied to the buffer.
  if (CfgSettingsMutexCall::Marked()) {
    ApiSetLastError(handle, 100);
    result = -1;
  }
  if (result > 0) {
    Set(context, kSetUIModeChange, uiMode);
    if (buffer != nullptr) {
      std::memcpy(buffer, context->settingsBlock->bytes, kDevmodeSize);
      // The copy handed out names its printer, as the driver's own DEVMODEs do; the context's
      // block stays as it is.
      const WCHAR* name = work->rawPrinterName[0] != 0 ? work->rawPrinterName : call.entry()->localName;
      std::memset(buffer->dmDeviceName, 0, sizeof(buffer->dmDeviceName));
      // Stops at 31 characters, so that the last of the 32 cleared ones remains as the terminator.
      for (DWORD i = 0; i + 1 < CCHDEVICENAME && name[i] != 0; ++i) buffer->dmDeviceName[i] = name[i];
    }
  }
  ApiClosePrinter(printer);
  return result;
}
