// The general module (slot 10) and the small modules beside it: stamps (slot 2) and TrueType
// substitution (slot 7). The general module gives fixed answers and model defaults to questions of
// other areas, keeps the separation-sheet cycle in step with the number of copies, gives the
// colour-matching selection back after a settings file was loaded, and greys the copy-guard and
// stamp controls that a user-interface control plug-in has taken over, and starts the device query
// when installation asks for the device configuration.
#include <windows.h>

#include <algorithm>

#include "build_variant.h"
#include "settings/color_profiles.h"
#include "core/derived_paper.h"
#include "core/extension_modules.h"
#include "settings/module_handlers.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "model/model_services.h"
#include "store/device_query.h"
#include "store/user_lists.h"

namespace {

constexpr DWORD kItemCopiesBelowCycle = 1404;

constexpr WORD kControlDeviceFontChoice = 2384;
constexpr WORD kPageUserTrueType = 4004;
constexpr WORD kPageEdit = 1003;
constexpr WORD kCopyGuardControls[] = {2928, 2929, 2974};
constexpr WORD kStampControls[] = {2088, 2089, 2090, 2091, 2092, 2406, 2407};
// Page kinds whose loading brings colour-matching choices with it.
constexpr DWORD kLoadKindColorMatching = 0x20;
constexpr DWORD kRuntimeListValueTaken = 0x2;

// The two 2-bit state fields of a control record: bits 0-1 and bits 2-3.
void SetStateField(ControlRecord* control, DWORD shift) {
  control->state = WORD((control->state & ~(0x3u << shift)) | (0x1u << shift));
}

template <size_t N>
bool IsOneOf(const WORD (&ids)[N], WORD id) {
  return std::find(ids, ids + N, id) != ids + N;
}

bool CarriesColorMatching(const ULONG_PTR* args) {
  const auto* page = args != nullptr ? reinterpret_cast<const PageRecord*>(args[0]) : nullptr;
  return page != nullptr && (WORD(page->kindBits) & kLoadKindColorMatching) != 0;
}

// Event 32: the model's default of a setting, as a stored value where the setting maps values.
DWORD ModelDefault(DriverContext* context, ULONG_PTR* args) {
  if (args == nullptr) return 1;
  const auto* item = reinterpret_cast<const SettingItem*>(args[1]);
  if (item == nullptr) return 1;
  const DWORD id = DWORD(item->id);
  ULONG_PTR value = ULONG_PTR(LONG_PTR(MdlGetItemDefault(id, context)));
  const ContextSettingItem* own = CfgFindSettingItem(context, id);
  if ((MdlGetItemType(id, context) & 1) != 0 && own != nullptr && own->links != nullptr &&
      own->links->valueMap != nullptr)
    value = CfgMapOptionToRawValue(context, own, value);
  args[2] = value;
  return 1;
}

// Event 34: a cancelled load dialog gives back the colour-matching selection made before the file.
void RestoreColorMatching(DriverContext* context, ULONG_PTR* args) {
  if (!CarriesColorMatching(args)) return;
  CfgRestoreColorMatchingMemory(context);
  CfgSendModuleEvent(context, kEventRecheckColorMatching, nullptr);
  const LONG macro = CfgGetUserMacroNumber(context);
  if (macro != -1) StoSaveQualitySetByIndex(context, DWORD(macro));
  CfgSendModuleEvent(context, kEventDialogConfirmed, args);
}

// Event 66: controls handed over to a user-interface control plug-in are greyed.
void GreyPluginControls(DriverContext* context, const ULONG_PTR* args) {
  if (args == nullptr) return;
  const auto* page = reinterpret_cast<const PageRecord*>(args[0]);
  auto* control = reinterpret_cast<ControlRecord*>(args[1]);
  if (page == nullptr || control == nullptr || page->pageId != kPageEdit) return;
  if ((CfgGetSettingValue(context, kSetFunc2SelectUICtrlCopyGuard) != 0 && IsOneOf(kCopyGuardControls, control->controlId)) ||
      (CfgGetSettingValue(context, kSetFunc2SelectUICtrlWaterMark) != 0 && IsOneOf(kStampControls, control->controlId)))
    SetStateField(control, 0);
}

SHORT SignedShortSetting(DriverContext* context, DWORD id) { return SHORT(CfgGetSettingValue(context, id)); }

// Writes a fixed answer into field 0 of the event's record.
DWORD Answer(ULONG_PTR* args, ULONG_PTR value) {
  if (args != nullptr) args[0] = value;
  return 1;
}

}  // namespace

DWORD CfgHandleGeneralCommand(DriverContext* context, WORD command, void* /*privateBuffer*/) {
  if (command != kCommandCopiesToCycle) return 0;
  const SHORT copies = SignedShortSetting(context, kSetCopies);
  if (copies > 0) CfgSetSettingValue(context, kSetSeparationSheetCycle, ULONG_PTR(copies));
  return 1;
}

DWORD CfgHandleGeneralEvent(DriverContext* context, DWORD event, ULONG_PTR* args, void* /*privateBuffer*/) {
  switch (event) {
    case kEventDeviceConfig:
      // The graphics library does not ask the device on behalf of a DEVMODE.
      if (kCfgGraphicsBuild) return 0;
      // {DEVMODE, answer}: the device is asked for its configuration on behalf of that DEVMODE.
      if (args != nullptr)
        args[1] = StoQueryDeviceConfigDefault(context, reinterpret_cast<const DEVMODEW*>(args[0]));
      return 1;
    // The graphics library shows no tray details.
    case kEventTrayDetailsWanted: return kCfgGraphicsBuild ? 0 : Answer(args, 1);
    case kEventResolutionListAll: return Answer(args, 0);
    case kEventResolutionReplacement: return ModelDefault(context, args);
    case kEventDialogCancelled: RestoreColorMatching(context, args); return 1;
    case kEventDialogConfirmed:
      if (CarriesColorMatching(args)) CfgForgetColorMatchingMemory(context);
      return 1;
    case kEventOutputSizeClass: return Answer(args, 1);
    case kEventPageRefresh: GreyPluginControls(context, args); return 1;
    case kEventControlValueTaken: {
      auto* control = args != nullptr ? reinterpret_cast<ControlRecord*>(args[0]) : nullptr;
      if (control != nullptr) control->runtimeFlags |= kRuntimeListValueTaken;
      return 1;
    }
    default: return 0;
  }
}

DWORD CfgHandleStampCommand(DriverContext* context, WORD command, void* /*privateBuffer*/) {
  if (command != kCommandSaveStamp) return 0;
  const WORD stamp = WORD(CfgGetSettingValue(context, kSetWmID));
  if (CfgGetSettingValue(context, kSetFuncSelectWaterMark) != 0 && stamp < StoGetStampCount(context))
    StoSaveStamp(context, stamp);
  return 1;
}

DWORD CfgHandleTrueTypeEvent(DriverContext* context, DWORD event, ULONG_PTR* args, void* /*privateBuffer*/) {
  if (event != kEventControlState || args == nullptr) return 0;
  auto* control = reinterpret_cast<ControlRecord*>(args[0]);
  if (control == nullptr || control->controlId != kControlDeviceFontChoice) return 0;
  const auto* pageId = reinterpret_cast<const WORD*>(args[1]);
  if (CfgGetCallSrc(context) == 0 || (pageId != nullptr && *pageId == kPageUserTrueType)) {
    SetStateField(control, 2);
    args[2] = 1;
  }
  return 1;
}

ULONG_PTR CfgEvalGeneralConditionItem(DriverContext* context, DWORD id) {
  if (WORD(id) != kItemCopiesBelowCycle) return 0;
  return SignedShortSetting(context, kSetCopies) < SignedShortSetting(context, kSetSeparationSheetCycle) ? 1 : 0;
}
