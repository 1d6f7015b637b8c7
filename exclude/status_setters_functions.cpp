// Status items of the function groups: scale, N-up, duplex, sort, staple, punch, fold, stamp
// choice and toner save.
#include <algorithm>

#include "api_fixed_tables.h"
#include "api_frame.h"
#include "api_handles.h"
#include "api_services.h"
#include "caps_answers.h"
#include "caps_lists.h"
#include "core/derived_paper.h"
#include "core/devmode_layout.h"
#include "core/lock_bits.h"
#include "core/settings_store.h"
#include "core/settings_units.h"
#include "db/setting_ids.h"
#include "status_set.h"
#include "status_setters.h"

namespace {

using namespace status_set;

// The setters read the on flag at this byte offset. 0 switches the function off; another value
// goes into the function setting as given.
constexpr DWORD kFlagOffset = 28;

void RefreshDuplex(DriverContext* context) { CfgUpdateDevmodeDuplex(DevmodeOf(context), context); }

// The function setting of an item that has one in the model's settings, else 0.
DWORD FunctionOf(DriverContext* context, DWORD id) {
  WORD main = 0;
  ApiFindStatusSetting(id, &main);
  return main != 0 && CfgFindSettingItem(context, main) != nullptr ? main : 0;
}

// Maps a layout code to the value kept in kSetNUPPOSTKind. Codes outside the ranges give 0, and
// SetNup then leaves the stored kind alone: 33 gives 2, 162 gives 10, 35 gives 0.
DWORD NupKindOf(DWORD layout) {
  if (layout >= 1 && layout <= 3) return 1;
  if (layout == 33 || layout == 34 || layout == 37 || layout == 38) return 2;
  if (layout == 65 || layout == 66 || layout == 69 || layout == 70) return 3;
  if (layout == 97 || layout == 98 || layout == 101 || layout == 102) return 4;
  if (layout == 129 || layout == 130) return 11;
  if (layout >= 161 && layout <= 163) return 10;
  if (layout >= 32769 && layout <= 32772) return 9;
  return 0;
}

LONG SetNup(DriverContext* context, DWORD m, const void* record, DWORD version) {
  const DWORD layout = ApiRecordDword(record, 4);
  const DWORD line = ApiRecordDword(record, 8);
  // Comes before the flag test, so while N-up is locked even a request to switch off is refused
  // when its layout is 0.
  if (layout == 0 && CfgIsNupLocked(context)) return -1;
  if (m != 0 && ApiRecordDword(record, kFlagOffset) == 0) {
    Set(context, m, 0);
    return 1;
  }
  if (!ApiIsValueAllowed(context, kSetNUPType, layout)) return -1;
  const ULONG_PTR previousKind = Get(context, kSetNUPPOSTKind);
  const DWORD kind = NupKindOf(layout);
  if ((kind == 10 || kind == 11) && ApiGetActiveVersion() < 15) return -1;
  if (kind != 0) {
    if (!ApiIsValueAllowed(context, kSetNUPPOSTKind, kind)) return -1;
    Set(context, kSetNUPPOSTKind, kind);
  }
  const bool poster = layout >= 32769;
  // The trial runs with the new kind already set. Its snapshot is taken after that write, so
  // restoring the snapshot keeps the new kind, and a refusal has to put previousKind back here.
  if (!ApiTryFunctionValue(context, 14, m, kSetNUPType, layout) ||
      (version >= 2 && !poster && !ApiIsValueAllowed(context, kSetNUPLine, line))) {
    Set(context, kSetNUPPOSTKind, previousKind);
    return -1;
  }
  Set(context, kSetNUPType, layout);
  if (version >= 2 && !poster) Set(context, kSetNUPLine, line);
  if (m != 0) Set(context, m, ApiRecordDword(record, kFlagOffset));
  return 1;
}

LONG SetDuplex(DriverContext* context, DWORD m, const void* record) {
  const DWORD type = ApiRecordDword(record, 4);
  // While duplex is locked, the type must be in capability list 104. This holds for an off request
  // too, since the flag is read later.
  if (CfgIsDuplexLocked(context)) {
    bool allocFailed = false;
    if (!ApiCapabilityListHas(104, LONG(type), &allocFailed)) {
      if (allocFailed) ApiSetContextLastError(context, 100);
      return -1;
    }
  }
  if (m != 0 && ApiRecordDword(record, kFlagOffset) == 0) {
    Set(context, m, 0);
    RefreshDuplex(context);
    return 1;
  }
  if (!ApiIsValueAllowed(context, kSetDuplexType, type) || !ApiTryFunctionValue(context, 15, m, kSetDuplexType, type))
    return -1;
  const bool plain = ApiIsPlainDuplexType(type) != FALSE;
  // Margins arrive as signed tenths of a millimetre. The later cast through DWORD keeps a negative
  // result from being sign-extended in a 64-bit ULONG_PTR: -1 is passed as 0xFFFFFFFF.
  const LONG odd = CfgLengthToDots(kUnitTenthMm, LONG(ApiRecordDword(record, 8)), 1200);
  const LONG even = CfgLengthToDots(kUnitTenthMm, LONG(ApiRecordDword(record, 12)), 1200);
  // Both margins are checked before the first Set, so a refused margin leaves type, flag and
  // margins as they were. For other duplex types the margins are neither checked nor stored.
  if (plain && (!ApiIsValueAllowed(context, kSetMarginOdd, ULONG_PTR(DWORD(odd))) ||
                !ApiIsValueAllowed(context, kSetMarginEven, ULONG_PTR(DWORD(even)))))
    return -1;
  Set(context, kSetDuplexType, type);
  if (m != 0) Set(context, m, ApiRecordDword(record, kFlagOffset));
  RefreshDuplex(context);
  if (plain) {
    Set(context, kSetFuncSelectMargin, 1);
    Set(context, kSetMarginOdd, ULONG_PTR(DWORD(odd)));
    Set(context, kSetMarginEven, ULONG_PTR(DWORD(even)));
  }
  return 1;
}

// The checks all come before the first Set, so a refusal changes nothing. Types 1 and 3 use the
// horizontal scale, type 3 also the vertical one, and centering counts from version 2 on. A
// version 1 record of type 1 thus stores, besides the flag, only the type and the horizontal
// scale.
LONG SetScale(DriverContext* context, DWORD m, const void* record, DWORD version) {
  const DWORD type = ApiRecordDword(record, 4);
  const DWORD h = ApiRecordDword(record, 8);
  const DWORD v = ApiRecordDword(record, 12);
  const DWORD centering = ApiRecordDword(record, 16);
  if (!ApiIsValueAllowed(context, kSetScaleType, type)) return -1;
  const bool scales = type == 1 || type == 3;
  if (scales && !ApiIsValueAllowed(context, kSetScaleH, h)) return -1;
  if (type == 3 && !ApiIsValueAllowed(context, kSetScaleV, v)) return -1;
  if (scales && version >= 2 && !ApiIsValueAllowed(context, kSetScaleCentering, centering)) return -1;
  Set(context, kSetScaleType, type);
  if (scales) {
    Set(context, kSetScaleH, h);
    if (type == 3) Set(context, kSetScaleV, v);
    if (version >= 2) Set(context, kSetScaleCentering, centering);
  }
  if (m != 0) Set(context, m, ApiRecordDword(record, kFlagOffset));
  // Sent last, so that what runs on the paper change finds the new type and flag already stored.
  if (type == 2) ApiSendPaperChange(context, 1);
  return 1;
}

LONG SetSort(DriverContext* context, DWORD m, const void* record, DWORD version) {
  const DWORD type = ApiRecordDword(record, 4);
  const DWORD sheet = ApiRecordDword(record, 8);
  const DWORD cycle = ApiRecordDword(record, 12);
  if (!ApiIsValueAllowed(context, kSetSortType, type)) return -1;
  // The sheet and cycle fields count only from version 2 on and with capability 76 valid. With a
  // sheet other than 1, the cycle is neither checked nor stored.
  const bool separation = version >= 2 && ApiIsCapabilityValid(76);
  if (separation && (!ApiIsValueAllowed(context, kSetExtOutput2SeparationSheet, sheet) ||
                     (sheet == 1 && !ApiIsValueAllowed(context, kSetSeparationSheetCycle, cycle))))
    return -1;
  Set(context, kSetSortType, type);
  if (separation) {
    Set(context, kSetExtOutput2SeparationSheet, sheet);
    if (sheet == 1) Set(context, kSetSeparationSheetCycle, cycle);
  }
  if (m == 0) return 1;
  Set(context, m, ApiRecordDword(record, kFlagOffset));
  return 1;
}

LONG SetToner(DriverContext* context, DWORD m, const void* record) {
  const LONG offered = ApiAskCapability(274);
  if (offered == 0 || offered == -1) return -1;
  // An answer of 2 ties toner save to the interface quality being selected. The gate stands before
  // the flag test, so switching off is refused as well.
  if (offered == 2 && !ApiIsInterfaceQualitySelected(context)) {
    ApiSetContextLastError(context, 1000);
    return -1;
  }
  if (m != 0 && ApiRecordDword(record, kFlagOffset) == 0) {
    Set(context, m, 0);
    return 1;
  }
  const DWORD level = ApiRecordDword(record, 4);
  // An answer of 1 makes the level fixed: the request passes only when it names the stored level,
  // and just the flag is written.
  if (ApiAskCapability(275) == 1) {
    if (level != DWORD(Get(context, kSetTonerSave))) return -1;
  } else {
    if (!ApiIsValueAllowed(context, kSetTonerSave, level)) return -1;
    Set(context, kSetTonerSave, level);
  }
  if (m != 0) Set(context, m, ApiRecordDword(record, kFlagOffset));
  return 1;
}

LONG SetStamp(DriverContext* context, DWORD m, const void* record) {
  const DWORD number = ApiRecordDword(record, 4);
  if (number == 256) {
    if (!ApiHasInterfaceStamp(context)) return -1;
  } else {
    bool allocFailed = false;
    if (!ApiCapabilityListHas(32, LONG(number), &allocFailed)) return -1;
  }
  // Numbers from the capability list are stored one lower, so 3 is kept as 2, while 256 is kept as
  // it is.
  Set(context, kSetWmID, number == 256 ? 256 : number - 1);
  if (m != 0) Set(context, m, ApiRecordDword(record, kFlagOffset));
  return 1;
}

// Staple, punch and fold: one detail type, tried with the function on.
DWORD DetailOf(DWORD id) {
  switch (id) {
    case 20: return kSetStapleType;
    case 21: return kSetPunchType;
    case 51: return kSetFoldType;
    default: return 0;
  }
}

}  // namespace

// Asks twice, first without a buffer for the count and then for the values. False also covers no
// current handle, an empty list and a failed allocation; only the last sets allocFailed, so a
// caller can tell it from a value that is not listed.
bool ApiCapabilityListHas(DWORD capsId, LONG value, bool* allocFailed) {
  *allocFailed = false;
  ApiHandleEntry* entry = ApiCurrentHandle();
  if (entry == nullptr) return false;
  const LONG count = ApiGetCapsCore(entry->key, capsId, nullptr);
  if (count <= 0) return false;
  ApiWorkArray<LONG> list{SIZE_T(count)};
  if (list.get() == nullptr) {
    *allocFailed = true;
    return false;
  }
  if (ApiGetCapsCore(entry->key, capsId, list.get()) != count) return false;
  return std::find(list.get(), list.get() + count, value) != list.get() + count;
}

// Switches the function on with the value in the live settings, runs the setting transacts, looks
// whether both survive, and rolls back. True means that the value can be stored, not that it has
// been: the caller still does the Sets.
bool ApiTryFunctionValue(DriverContext* context, DWORD id, DWORD function, DWORD detailSetting, DWORD value) {
  // With no function setting, or one already on, nothing is tried; the callers here have already
  // put the value to ApiIsValueAllowed.
  if (function == 0 || Get(context, function) != 0) return true;
  BYTE* copy = ApiSnapshotDevmode(context);
  if (copy == nullptr) {
    ApiSetContextLastError(context, 100);
    return false;
  }
  Set(context, function, 1);
  Set(context, detailSetting, value);
  if (id == 15) RefreshDuplex(context);
  ApiRunSettingTransacts(context, function);
  // Runs for each id, not just 15, so that the merge and the test below work with the duplex state
  // the transacts leave behind.
  RefreshDuplex(context);
  ApiMergeDevmodeKeepCustomSize(context, nullptr);
  const bool passes = Get(context, function) != 0 && ApiIsValueAllowed(context, detailSetting, value);
  ApiRestoreDevmodeSnapshot(context, copy, TRUE);
  return passes;
}

LONG ApiSetFunctionItem(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  const DWORD m = FunctionOf(context, id);
  if (!ApiPassesRecordVersionGate(id, record)) return -1;
  const DWORD version = ApiEffectiveRecordVersion(id, record);
  // Items with their own order of checks before the flag.
  if (id == 14) return SetNup(context, m, record, version);
  if (id == 15) return SetDuplex(context, m, record);
  if (id == 264) return SetToner(context, m, record);
  // An off request stores 0 and ends, so its detail fields may hold anything. An item without a
  // function setting goes on and stores its details whatever the flag says.
  if (m != 0 && ApiRecordDword(record, kFlagOffset) == 0) {
    Set(context, m, 0);
    return 1;
  }
  switch (id) {
    case 11: return SetScale(context, m, record, version);
    case 17: return SetStamp(context, m, record);
    case 19: return SetSort(context, m, record, version);
    case 20:
    case 21:
    case 51: {
      const DWORD detail = DetailOf(id);
      const DWORD type = ApiRecordDword(record, 4);
      if (!ApiIsValueAllowed(context, detail, type) || !ApiTryFunctionValue(context, id, m, detail, type)) return -1;
      Set(context, detail, type);
      if (m != 0) Set(context, m, ApiRecordDword(record, kFlagOffset));
      return 1;
    }
    default: return -1;
  }
}

LONG ApiVerifyFunction(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  const DWORD m = FunctionOf(context, id);
  if (m == 0) return -1;
  return ApiRecordDword(record, kFlagOffset) == 0 || Get(context, m) != 0 ? 1 : -1;
}

LONG ApiVerifyFunctionItem(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode) {
  const DWORD m = FunctionOf(context, id);
  if (m == 0) return -1;
  if (ApiRecordDword(record, kFlagOffset) == 0) return 1;
  if (Get(context, m) == 0) return -1;
  const DWORD version = ApiEffectiveRecordVersion(id, record);
  const auto equal = [&](DWORD setting, DWORD offset) { return DWORD(Get(context, setting)) == ApiRecordDword(record, offset); };
  switch (id) {
    case 11: {
      const DWORD type = ApiRecordDword(record, 4);
      if (!equal(kSetScaleType, 4)) return -1;
      if ((type == 1 || type == 3) && !equal(kSetScaleH, 8)) return -1;
      if (type == 3 && !equal(kSetScaleV, 12)) return -1;
      if ((type == 1 || type == 3) && version >= 2 && !equal(kSetScaleCentering, 16)) return -1;
      return 1;
    }
    case 14:
      // 0x8000 is 32768, so the poster layouts from 32769 up skip the line check, as SetNup stores
      // no line for them.
      if (version >= 2 && ApiRecordDword(record, 4) <= 0x8000 && !equal(kSetNUPLine, 8)) return -1;
      return 1;
    case 19:
      if (version >= 2 && ApiIsCapabilityValid(76) && !equal(kSetExtOutput2SeparationSheet, 8)) return -1;
      return 1;
    case 264:
      // Stricter than the other items: the flag must equal the stored value, where elsewhere two
      // different nonzero values agree.
      return DWORD(Get(context, m)) == ApiRecordDword(record, kFlagOffset) && equal(kSetTonerSave, 4) ? 1 : -1;
    default:
      return ApiVerifyFunction(context, id, record, bitmap, mode);
  }
}
