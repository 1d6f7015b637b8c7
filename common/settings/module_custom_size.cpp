// The custom paper size module (slot 4). It keeps the inch display of a custom size (settings 594
// and 595, in 1/100 inch) in step with the stored size and answers the custom-size dialogs the
// limits a size may take for its tray and orientation. Its command handler answers nothing.
#include <windows.h>

#include <algorithm>
#include <string_view>

#include "build_variant.h"
#include "core/output_paper.h"
#include "core/settings_units.h"
#include "settings/custom_size.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "settings/module_handlers.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/setting_ids.h"
#include "store/paths.h"
#include "store/user_sizes.h"

namespace {

// Custom-size controls of the two dialogs, by what they hold.
constexpr WORD kInputLengthEdits[] = {2682, 2683, 2684};
// The input dialog has three edits and three spin controls per dimension. Edits and spins are kept
// apart because the event handler accepts different ones depending on the event.
constexpr WORD kInputWidthEdits[] = {2689, 2690, 2691};
constexpr WORD kInputLengthSpins[] = {2685, 2686, 2687};
constexpr WORD kInputWidthSpins[] = {2692, 2693, 2694};
// These two lists decide whether a control means length or width, and they repeat the ids of the
// four input lists. An id added to those must be added here as well, or the limits for it are
// refused.
constexpr WORD kLengthControls[] = {2220, 2221, 2392, 2393, 2400, 2401, 2682, 2683, 2684, 2685, 2686, 2687};
constexpr WORD kWidthControls[] = {2224, 2225, 2394, 2395, 2398, 2399, 2689, 2690, 2691, 2692, 2693, 2694};
constexpr WORD kEditsTakingRange[] = {2220, 2224, 2392, 2394, 2398, 2400, 2682, 2683, 2684, 2689, 2690, 2691};

// Controls whose accepted change refreshes the paper-dependent settings.
constexpr WORD kPresetPaperSizeChoice = 2017;
constexpr WORD kPrintSizeChoices[] = {2023, 2053};
constexpr DWORD kRefreshPaperSlot = 3;
constexpr DWORD kRefreshPrintSlot = 4;

// The array size is deduced from the argument, so a list can grow without its callers changing.
template <size_t N>
bool IsOneOf(const WORD (&ids)[N], WORD id) {
  return std::find(ids, ids + N, id) != ids + N;
}

// Gives 0 without arguments or a control record. No list contains 0, so such an event matches no
// control.
WORD ControlIdOf(const ULONG_PTR* args) {
  const auto* control = args != nullptr ? reinterpret_cast<const ControlRecord*>(args[0]) : nullptr;
  return control != nullptr ? control->controlId : 0;
}

// The inch display applies to the custom paper size itself (not the print size) on an inch display.
bool InInchMode(DriverContext* context) {
  return StoIsInchCustomPaper(context) && CfgGetSettingValue(context, kSetInputFreeSizeType) == 1;
}

// Takes the low 32 bits as signed: 0xFFFFFFFF becomes -1.
LONG SignExtend(ULONG_PTR value) { return LONG(value); }

// Compares as signed 32-bit numbers and skips the write when nothing changes. The cast through
// DWORD stores a negative number without filling the upper half on 64-bit systems.
void SetIfChanged(DriverContext* context, DWORD id, LONG value) {
  if (LONG(CfgGetSettingValue(context, id)) != value) CfgSetSettingValue(context, id, ULONG_PTR(DWORD(value)));
}

// Event 47: after an accepted change.
void OnChangeAccepted(DriverContext* context, const ULONG_PTR* args) {
  if (args == nullptr) return;
  const auto* page = reinterpret_cast<const PageRecord*>(args[0]);
  ContextWorkArea* work = CfgGetWorkArea(context);
  // The size slots are applied only when the free-size page's dialog was confirmed; the control
  // part below runs regardless of that.
  if (page != nullptr && page->pageId == kPageFreeSize && work != nullptr && work->dialogConfirmed != 0) {
    for (DWORD n = 0; n < StoGetCustomSizeSlotCount(); ++n) StoApplyUserSizeSlot(context, n);
  }
  const auto* changed = reinterpret_cast<const ControlRecord*>(args[1]);
  if (changed == nullptr) return;
  // The id tested below is that of the record found by name number, not that of the record handed
  // in.
  const ControlRecord* control = CfgFindControlByNumber(context, nullptr, changed->nameNumber);
  if (control == nullptr) return;
  if (control->controlId == kPresetPaperSizeChoice) {
    CfgUpdatePaperDependents(context, kRefreshPaperSlot);
  } else if (IsOneOf(kPrintSizeChoices, control->controlId)) {
    CfgUpdatePaperDependents(context, kRefreshPrintSlot);
  }
}

// The display range of one edit, and the stored-value range it stands for.
struct EditRange {
  // The same limits in two units: as the edit shows them and as the setting stores them.
  // ClampDisplay needs both to tell a rounding overshoot from a size that is really out of range.
  LONG displayMin, displayMax, rawMin, rawMax;
};
// Both queries must succeed. After a failure the range may be half filled, so callers use it only
// when this returns true.
bool ReadEditRange(DriverContext* context, const ControlRecord* control, EditRange* range) {
  return CfgGetControlRangeInDisplayUnits(context, control, &range->displayMin, &range->displayMax) &&
         CfgGetControlRawRange(context, control, &range->rawMin, &range->rawMax);
}

// Pulls the display back only when the stored size respects the limit on that side. With a raw
// maximum of 2970 shown as 1169, a stored 2970 that converts to 1170 is shown as 1169; a stored
// 3000 keeps its own display.
LONG ClampDisplay(LONG display, LONG stored, const EditRange& range) {
  if (stored <= range.rawMax && display > range.displayMax) return range.displayMax;
  if (stored >= range.rawMin && display < range.displayMin) return range.displayMin;
  return display;
}

}  // namespace

DWORD CfgGetCustomSizePageSettings(DriverContext* context, DWORD* traySetting, DWORD* orientSetting) {
  if (context == nullptr) return 0;
  return CfgGetCustomSizePageSettingsOf(context, DWORD(context->currentPage), traySetting, orientSetting);
}

// Names the tray and orientation settings that belong to a page. The input page serves two sizes,
// and type 1 selects the paper settings, other types the print settings. For other pages it
// returns 0 and leaves the outputs untouched; either output may be null.
DWORD CfgGetCustomSizePageSettingsOf(DriverContext* context, DWORD pageId, DWORD* traySetting, DWORD* orientSetting) {
  if (context == nullptr) return 0;
  DWORD tray, orient;
  if (pageId == kPageFreeSize) {
    tray = kSetFreeSizeTray, orient = kSetFreeSizeOrient;
  } else if (pageId == kPageFreeSizeInput) {
    const bool paper = CfgGetSettingValue(context, kSetInputFreeSizeType) == 1;
    tray = paper ? kSetPaperFreeSizeTray : kSetPrintFreeSizeTray;
    orient = paper ? kSetPaperFreeSizeOrient : kSetPrintFreeSizeOrient;
  } else {
    return 0;
  }
  if (traySetting != nullptr) *traySetting = tray;
  if (orientSetting != nullptr) *orientSetting = orient;
  return 1;
}

// Finds a limit table made for the current model. Null means that the default table applies, and
// it is also the answer when the identity, the model list or the model name is missing.
const CustomSizeLimitRow* CfgFindModelPaperLimitTable(DriverContext* context) {
  const ModelPaperLimitMask* masks = CfgGetModelPaperLimitMasks();
  if (masks == nullptr || masks->table == nullptr || context == nullptr || context->identity == nullptr) return nullptr;
  const ModelList* models = context->identity->slots[kIdModelList].models;
  const WCHAR* name = StoGetModelName(context);
  if (models == nullptr || models->rows == nullptr || name == nullptr) return nullptr;
  // The names are compared by content through string views, as comparing the pointers would not
  // find equal names stored in different places. An unknown name ends with position equal to the
  // count.
  ULONG_PTR position = 0;
  while (position < models->count && std::u16string_view(models->rows[position].name) != std::u16string_view(name))
    ++position;
  // The first model of the list, and a model the list lacks, use the default table.
  if (position == 0 || position >= models->count || position > 32) return nullptr;
  for (const ModelPaperLimitMask* row = masks; row->table != nullptr; ++row) {
    // Position 1 tests bit 0 and position 32 tests bit 31. The check above keeps the shift below
    // 32, beyond which it would be undefined for a DWORD.
    if (row->modelMask & (DWORD(1) << (position - 1))) return row->table;
  }
  return nullptr;
}

namespace {
// The first limit row for the tray and orientation on the running system, or null.
const CustomSizeLimitRow* FindLimitRow(DriverContext* context, LONG tray, LONG orientation) {
  // A row of kind 1 applies to Windows 9x, kind 2 to other systems and kind 3 to both.
  const SHORT kind = CfgIsWin9x() ? 1 : 2;
  const CustomSizeLimitRow* table = CfgFindModelPaperLimitTable(context);
  // The default table replaces a missing model table as a whole. A tray that a model's own table
  // lacks is not looked up in the default one.
  if (table == nullptr) table = CfgGetDefaultPaperLimitTable();
  // A tray value of 0 ends the table, and the first matching row wins, so the order of rows
  // matters when several fit.
  for (const CustomSizeLimitRow* row = table; row != nullptr && row->trayValue != 0; ++row) {
    if (row->trayValue == SHORT(tray) && row->orientation == SHORT(orientation) &&
        (row->platformKind == 3 || row->platformKind == kind))
      return row;
  }
  return nullptr;
}

bool Within(LONG value, LONG low, LONG high) { return value >= low && value <= high; }
}  // namespace

// Gives the largest and smallest length or width for a tray and orientation, from the columns of
// the current display unit. Without a matching row it returns 0 and leaves the outputs untouched;
// either output may be null.
DWORD CfgGetCustomPaperLimits(DriverContext* context, LONG tray, LONG orientation, LONG* maximum, LONG* minimum,
                              BOOL lengthFlag) {
  const CustomSizeLimitRow* row = FindLimitRow(context, tray, orientation);
  if (row == nullptr) return 0;
  const bool metric = CfgIsMetricDisplay(context) != 0;
  LONG high, low;
  if (metric) {
    high = lengthFlag ? row->metricLengthMax : row->metricWidthMax;
    low = lengthFlag ? row->metricLengthMin : row->metricWidthMin;
  } else {
    high = lengthFlag ? row->inchLengthMax : row->inchWidthMax;
    low = lengthFlag ? row->inchLengthMin : row->inchWidthMin;
  }
  // Onto the display grid, staying inside the row's range.
  LONG d = CfgToDisplayLength(context, 0, high);
  // Rounding to the display can overshoot the limit. If a maximum of 1000 shows as a step that
  // converts back to 1002, the step below it is taken; a step that converts back to 1000 or less
  // leaves the maximum as it is.
  if (high < CfgFromDisplayLength(context, 0, d)) high = CfgFromDisplayLength(context, 0, d - 1);
  d = CfgToDisplayLength(context, 0, low);
  // The mirror case: a minimum whose display step converts back below it moves up one step.
  if (CfgFromDisplayLength(context, 0, d) < low) low = CfgFromDisplayLength(context, 0, d + 1);
  if (maximum != nullptr) *maximum = high;
  if (minimum != nullptr) *minimum = low;
  return 1;
}

// Tray and orientation must be values their settings know before any size is compared. A matching
// limit row then decides alone, and the driver's general custom-paper limits count only when there
// is no row.
BOOL CfgIsUserSizeWithinLimits(DriverContext* context, LONG width, LONG length, LONG tray, LONG orientation) {
  if (!CfgIsValueInSettingList(kSetFreeSizeTray, tray) || !CfgIsValueInSettingList(kSetFreeSizeOrient, orientation))
    return FALSE;
  if (const CustomSizeLimitRow* row = FindLimitRow(context, tray, orientation)) {
    // A size entered on one display unit's grid stays valid after the display unit changes.
    const bool metric = Within(width, row->metricWidthMin, row->metricWidthMax) &&
                        Within(length, row->metricLengthMin, row->metricLengthMax);
    const bool inch = Within(width, row->inchWidthMin, row->inchWidthMax) &&
                      Within(length, row->inchLengthMin, row->inchLengthMax);
    // Width and length must both fit the same set of columns. A width that fits only the metric
    // limits with a length that fits only the inch limits is refused.
    return metric || inch ? TRUE : FALSE;
  }
  // A tray without a row of its own still takes no size beyond the custom paper the driver offers.
  const DriverIdentity* identity =
      context != nullptr && context->identity != nullptr ? context->identity : CfgLibraryIdentity();
  // The limits come from the context's identity, or from the library's own when there is no
  // context or it has no identity.
  const auto slot = [&](DWORD n) { return LONG(identity->slots[n].number); };
  return Within(width, slot(kIdMinCustomWidth), slot(kIdMaxCustomWidth)) &&
                 Within(length, slot(kIdMinCustomLength), slot(kIdMaxCustomLength))
             ? TRUE
             : FALSE;
}

DWORD CfgGetCustomPaperControlLimits(DriverContext* context, const ControlRecord* control, LONG* maximum,
                                     LONG* minimum) {
  if (context == nullptr) return 0;
  return CfgGetCustomPaperControlLimitsOn(context, DWORD(context->currentPage), control, maximum, minimum);
}

// Turns a control into a limit query: its id tells length from width, and the page tells which
// tray and orientation settings count. It returns 0 for a control in neither list or a page
// without custom-size settings.
DWORD CfgGetCustomPaperControlLimitsOn(DriverContext* context, DWORD pageId, const ControlRecord* control,
                                       LONG* maximum, LONG* minimum) {
  if (control == nullptr) return 0;
  const bool length = IsOneOf(kLengthControls, control->controlId);
  if (!length && !IsOneOf(kWidthControls, control->controlId)) return 0;
  DWORD traySetting = 0, orientSetting = 0;
  if (!CfgGetCustomSizePageSettingsOf(context, pageId, &traySetting, &orientSetting)) return 0;
  return CfgGetCustomPaperLimits(context, SHORT(CfgGetSettingValue(context, traySetting)),
                                 SHORT(CfgGetSettingValue(context, orientSetting)), maximum, minimum, length);
}

// Returns the first edit in list order whose two low state bits are both clear, or null when none
// qualifies.
const ControlRecord* CfgFindEnabledCustomSizeEdit(DriverContext* context, const PageRecord* page, BOOL length) {
  if (page == nullptr) return nullptr;
  for (WORD id : length ? kInputLengthEdits : kInputWidthEdits) {
    const ControlRecord* control = CfgFindControlById(context, page, id);
    if (control != nullptr && (control->state & 0x3) == 0) return control;
  }
  return nullptr;
}

// Recomputes the inch display from the stored paper size and holds it within the range of the
// active edits. If either edit is missing, neither inch setting is written.
void CfgClampCustomPaperInchSize(DriverContext* context) {
  LONG displayLength = CfgToDisplayLength(context, kSetPaperFreeSizeLength, 0);
  LONG displayWidth = CfgToDisplayLength(context, kSetPaperFreeSizeWidth, 0);
  const PageRecord* page = CfgFindPageById(context, kPageFreeSizeInput);
  const ControlRecord* lengthEdit = CfgFindEnabledCustomSizeEdit(context, page, TRUE);
  const ControlRecord* widthEdit = CfgFindEnabledCustomSizeEdit(context, page, FALSE);
  if (lengthEdit == nullptr || widthEdit == nullptr) return;
  EditRange range{};
  // When the range cannot be read, the plain conversion of the stored size is kept without
  // clamping.
  if (ReadEditRange(context, lengthEdit, &range))
    displayLength = ClampDisplay(displayLength, LONG(CfgGetOptionValue(context, kSetPaperFreeSizeLength)), range);
  if (ReadEditRange(context, widthEdit, &range))
    displayWidth = ClampDisplay(displayWidth, LONG(CfgGetOptionValue(context, kSetPaperFreeSizeWidth)), range);
  SetIfChanged(context, kSetPaperINCHLength, displayLength);
  SetIfChanged(context, kSetPaperINCHWidth, displayWidth);
}

DWORD CfgHandleCustomSizeEvent(DriverContext* context, DWORD event, ULONG_PTR* args, void* /*privateBuffer*/) {
  switch (event) {
    case kEventShownValue:
    case kEventTypedValue:
    case kEventHeldValue:
    case kEventModuleValue:
    case kEventSpinnerMoved:
    case kEventArrowStep: {
      // The six size events share this condition. Outside the inch display they count as handled
      // but change nothing.
      if (!InInchMode(context) || args == nullptr) return 1;
      const WORD id = ControlIdOf(args);
      if (event == kEventModuleValue || event == kEventArrowStep) {
        // These two events carry a size in stored units, so it is converted before it goes into
        // the inch setting. They accept the length and width controls of both dialogs.
        const LONG display = CfgToDisplayLength(context, 0, SignExtend(args[1]));
        if (IsOneOf(kLengthControls, id)) CfgSetSettingValue(context, kSetPaperINCHLength, ULONG_PTR(DWORD(display)));
        if (IsOneOf(kWidthControls, id)) CfgSetSettingValue(context, kSetPaperINCHWidth, ULONG_PTR(DWORD(display)));
        return 1;
      }
      const bool spins = event == kEventSpinnerMoved;
      // A moved spinner must match a spin control and the other three events an edit. Anything
      // else leaves the settings and arguments alone.
      const bool length = spins ? IsOneOf(kInputLengthSpins, id) : IsOneOf(kInputLengthEdits, id);
      const bool width = spins ? IsOneOf(kInputWidthSpins, id) : IsOneOf(kInputWidthEdits, id);
      if (!length && !width) return 1;
      const DWORD setting = length ? kSetPaperINCHLength : kSetPaperINCHWidth;
      if (event == kEventShownValue || event == kEventHeldValue) {
        // Shown and held values are answered from the inch setting through args[1]. Typed and
        // spinner values go the other way and are stored unconverted.
        args[1] = CfgGetSettingValue(context, setting);
      } else {
        CfgSetSettingValue(context, setting, args[1]);
      }
      return 1;
    }
    case kEventValueRefused:
      if (InInchMode(context)) CfgClampCustomPaperInchSize(context);
      return 1;
    case kEventCustomSizeFromDevmode: {
      const auto* devmode = args != nullptr ? reinterpret_cast<const DEVMODEW*>(args[0]) : nullptr;
      if (!InInchMode(context) || devmode == nullptr) return 1;
      // DEVMODE holds paper sizes in tenths of a millimetre: a length of 2794 is 11 inches and
      // becomes 1100.
      CfgSetSettingValue(context, kSetPaperINCHLength, ULONG_PTR(DWORD(StoTenthMmToInch(devmode->dmPaperLength))));
      CfgSetSettingValue(context, kSetPaperINCHWidth, ULONG_PTR(DWORD(StoTenthMmToInch(devmode->dmPaperWidth))));
      return 1;
    }
    case kEventCustomSizeToDevmode: {
      auto* devmode = args != nullptr ? reinterpret_cast<DEVMODEW*>(args[0]) : nullptr;
      if (!InInchMode(context) || devmode == nullptr) return 1;
      // The reverse conversion turns 1100 back into 2794. The cast is needed because the DEVMODE
      // fields are 16 bits wide.
      devmode->dmPaperLength = SHORT(StoInchToTenthMm(LONG(CfgGetSettingValue(context, kSetPaperINCHLength))));
      devmode->dmPaperWidth = SHORT(StoInchToTenthMm(LONG(CfgGetSettingValue(context, kSetPaperINCHWidth))));
      // Reports that the size was filled in. On the early return above, args[1] keeps the caller's
      // value.
      args[1] = 1;
      return 1;
    }
    case kEventSpinnerRange: {
      LONG maximum = 0, minimum = 0;
      const auto* control = args != nullptr ? reinterpret_cast<const ControlRecord*>(args[0]) : nullptr;
      if (args != nullptr && CfgGetCustomPaperControlLimits(context, control, &maximum, &minimum)) {
        // Maximum, minimum and a found mark are returned in args[1] to args[3]. Without limits for
        // the control all three stay as they were, so the mark has to be checked before the range
        // is used.
        args[1] = ULONG_PTR(LONG_PTR(maximum));
        args[2] = ULONG_PTR(LONG_PTR(minimum));
        args[3] = 1;
      }
      return 1;
    }
    case kEventChangeFollowUp:
      // The graphics library has no size editor whose accepted change could be taken over.
      if (kCfgGraphicsBuild) return 0;
      OnChangeAccepted(context, args);
      return 1;
    case kEventCompareTwoDecimals:
      // Marks the listed edits through args[1]; for other controls the argument is left unchanged.
      if (args != nullptr && IsOneOf(kEditsTakingRange, ControlIdOf(args))) args[1] = 1;
      return 1;
    default: return 0;
  }
}
