// Capability handlers whose lists follow rules of their own, and those that load stored stamps or
// quality sets or try settings on the way. Whatever those change is put back before they answer:
// a capability query leaves the handle's settings as it found them.
#include <cstring>

#include "api_fixed_tables.h"
#include "api_handles.h"
#include "api_services.h"
#include "caps_answers.h"
#include "caps_features.h"
#include "caps_lists.h"
#include "core/devmode_validate.h"
#include "core/lock_bits.h"
#include "core/module_undo.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "model/model_eval.h"
#include "model/model_query.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/user_lists.h"

namespace {

// Builds the capability lists and answers that need more than a table row. ApiCapsFeatureList
// works from the current state, ApiCapsTrialList goes to helpers that may change settings or load
// stored sets under DevmodeGuard or ApiUndoBracket, and ApiCapsColorModes switches one setting off
// and on again itself. Code lists gathered through ListOut and AppendList come to the same count
// with and without a buffer. Stamp and quality names keep the order of their id lists, so entry i
// of one belongs to entry i of the other.
constexpr DWORD kSlotBytes = 64;  // name slots of the feature lists
constexpr DWORD kTextChars = 261;
constexpr LONG kMaxEntries = 0x10000;

constexpr DWORD kInterfaceStampSlot = 256;
constexpr LONG kInterfaceQualityKey = 160;
constexpr LONG kUserQualityKeyBase = 32;
constexpr DWORD kUserSetNameBytes = 33;  // the name of a quality set within its setting's size

// Appends to the caller's buffer when there is one and counts in any case, so that a call without
// a buffer answers the count a call with one fills.
struct ListOut {
  LONG* out;
  LONG count = 0;
  void Add(LONG value) {
    if (out != nullptr) out[count] = value;
    ++count;
  }
};

// Appends a model list (lister with a 32-bit buffer) in full; false when the list fails.
template <typename Lister>
bool AppendList(ListOut& list, Lister lister) {
  // The lister runs once for the count and once into a work array, even when the caller gave no
  // buffer, so list.count is the same in both cases. If either call fails or the counts differ,
  // nothing has been added, and a caller may ignore the false and keep what it had.
  const LONG n = lister(nullptr);
  if (n < 0 || n > kMaxEntries) return false;
  if (n == 0) return true;
  ApiWorkArray<LONG> values(n);
  if (values.get() == nullptr || lister(values.get()) != n) return false;
  for (LONG i = 0; i < n; ++i) list.Add(values[i]);
  return true;
}

LONG EnabledCodes(DriverContext* context, LONG* buffer, DWORD setting) {
  return MdlListEnabledValueCodes(context, buffer, setting);
}

// Secure authentication is offered: the advanced page exists and its rule leaves it on, and the
// secure mode is available.
bool HasSecureAuthentication(DriverContext* context) {
  const PageRecord* page = CfgFindPageById(context, 4019);
  if (page == nullptr || MdlIsRuleValueDisabled(page->nameNumber, 0, context) > 0) return false;
  return ApiIsItemAvailable(context, kSetPrnFuncAuthenticationSecureMode, 0, 1) != 0;
}

// The page that shows the toner-save function: 1 the print-quality page, 2 the user page, 0 none.
DWORD TonerSavePage(DriverContext* context) {
  if (ApiIsSettingOnPage(context, kSetFuncSelectTonerSave, 1006)) return 1;
  if (ApiIsSettingOnPage(context, kSetFuncSelectTonerSave, 1029)) return 2;
  return 0;
}

LONG PresetNames(DriverContext* context, char* buffer) {
  const LONG n = LONG(StoGetPresetCount(context));
  if (buffer == nullptr || n == 0) return n;
  const WCHAR* ini = StoGetSettingsIniPath(context);
  const WCHAR* section = StoGetSettingsSectionCached(context);
  for (LONG i = 0; i < n; ++i) {
    WCHAR key[64], name[kTextChars] = {};
    // Keys are formed from a 0-based index, while id 85 numbers the presets from 1, so preset 3 is
    // in slot 2 at byte 128. A name that isn't read stays empty but keeps its slot, so later names
    // don't move.
    if (ini != nullptr && section != nullptr && StoFormatPresetListKey(key, 64, DWORD(i), 1)) {
      StoReadIniString(section, key, u"", name, kTextChars, ini);
    }
    ApiWideToAnsiCut(name, buffer + SIZE_T(i) * kSlotBytes, kSlotBytes);
  }
  return n;
}

// A copy of the DEVMODE part taken for the life of the guard and copied back when it ends.
class DevmodeGuard {
 public:
  explicit DevmodeGuard(DriverContext* context) : context_(context), snapshot_(ApiSnapshotDevmode(context)) {}
  // Runs after the return value has been worked out, so a function can return list.count while its
  // trial settings are still in place. Callers check taken() before they change anything, because
  // without a snapshot there is nothing to go back to.
  ~DevmodeGuard() { ApiRestoreDevmodeSnapshot(context_, snapshot_, TRUE); }
  DevmodeGuard(const DevmodeGuard&) = delete;
  DevmodeGuard& operator=(const DevmodeGuard&) = delete;
  bool taken() const { return snapshot_ != nullptr; }

 private:
  DriverContext* context_;
  BYTE* snapshot_;
};

// The entries of the stamp lists: the interface's stamp slot and each stored stamp; 0 unless
// stamps are offered.
LONG StampListCount(DriverContext* context) {
  if (ApiAskCapability(31) == 0) return 0;
  const LONG n = LONG(StoGetStampCount(context));
  return n >= kMaxEntries ? -1 : n + 1;
}

LONG StampIds(DriverContext* context, LONG* buffer) {
  const LONG count = StampListCount(context);
  if (buffer == nullptr || count <= 0) return count;
  ApiUndoBracket undo(context);
  if (!undo.pushed()) return -1;
  buffer[0] = LONG(kInterfaceStampSlot);
  for (LONG i = 1; i < count; ++i) {
    // Loading puts stored stamp i - 1 into the current settings, which is why the undo bracket
    // must be open first; entry 0 is the interface's slot and needs no load. The id answered is
    // kSetWmID plus 1, so 4 becomes 5.
    StoLoadStamp(context, DWORD(i - 1));
    buffer[i] = LONG(CfgGetSettingValue(context, kSetWmID)) + 1;
  }
  return count;
}

LONG StampNames(DriverContext* context, char* buffer) {
  const LONG count = StampListCount(context);
  if (buffer == nullptr || count <= 0) return count;
  ApiUndoBracket undo(context);
  if (!undo.pushed()) return -1;
  std::memset(buffer, 0, kSlotBytes);
  for (LONG i = 0; i + 1 < count; ++i) {
    StoLoadStamp(context, DWORD(i));
    DWORD textSetting = 0;
    // The kind decides which setting holds the name: 931 for kinds 1 and 128, 932 for kinds 2 and
    // 3. With another kind textSetting stays 0 and the slot gets an empty name.
    switch (CfgGetSettingValue(context, kSetWmKind)) {
      case 1: case 128: textSetting = 931; break;
      case 2: case 3: textSetting = 932; break;
      default: break;
    }
    char* slot = buffer + SIZE_T(i + 1) * kSlotBytes;
    WCHAR text[kTextChars] = {};
    if (textSetting != 0) CfgGetSettingText(context, CfgFindSettingItem(context, textSetting), text, kTextChars);
    ApiWideToAnsiCut(text, slot, kSlotBytes);
  }
  return count;
}

LONG QualityKeys(DriverContext* context, LONG* buffer) {
  ListOut list{buffer};
  list.Add(kInterfaceQualityKey);
  if (!ApiIsSettingShown(context, kSetUserPrintMacro)) return list.count;
  const LONG n = LONG(StoGetQualityCount(context));
  if (n >= kMaxEntries) return -1;
  if (buffer == nullptr) return n + 1;
  ApiUndoBracket undo(context);
  if (!undo.pushed()) return -1;
  for (LONG i = 0; i < n; ++i) {
    StoLoadQualitySetByIndex(context, DWORD(i));
    list.Add(LONG(CfgGetSettingValue(context, kSetUserPrintMacro)));
  }
  return list.count;
}

LONG QualityNames(DriverContext* context, char* buffer) {
  const LONG n = QualityKeys(context, nullptr);
  if (buffer == nullptr || n <= 0) return n;
  ApiWorkArray<LONG> keys(n);
  if (keys.get() == nullptr || QualityKeys(context, keys.get()) != n) return -1;
  for (LONG i = 0; i < n; ++i) {
    ApiUndoBracket undo(context);
    if (!undo.pushed()) return -1;
    // The index comes from the key, not from the position: key 34 loads index 2, and the
    // interface's key 160 in slot 0 loads index 128.
    StoLoadQualitySetByIndex(context, DWORD(keys[i] - kUserQualityKeyBase));
    WCHAR name[kTextChars] = {};
    CfgGetSettingText(context, CfgFindSettingItem(context, kSetUserSetName), name, kTextChars);
    // Slots are 64 bytes apart, but the conversion may use only 33 of them. A name that fails to
    // convert fails the whole list, where the stamp and preset names are cut to their slot.
    if (!ApiWideToAnsiSlot(name, buffer + SIZE_T(i) * kSlotBytes, kUserSetNameBytes)) return -1;
  }
  return n;
}

// Value 0 comes first unless duplex is locked. Id 104 adds the types the model enables under the
// current settings and keeps what it has if that list fails. Id 103 first sets
// kSetFuncSelectDuplex to 1 under a snapshot, so it lists the types allowed while duplex is in
// use, and a failure there answers -1.
LONG DuplexTypes(DriverContext* context, DWORD id, LONG* buffer) {
  if (ApiAskCapability(25) == 0) return 0;
  ListOut list{buffer};
  if (!CfgIsDuplexLocked(context)) list.Add(0);
  if (id == 104) {
    AppendList(list, [&](LONG* b) { return EnabledCodes(context, b, kSetDuplexType); });
    return list.count;
  }
  DevmodeGuard snapshot(context);
  if (!snapshot.taken()) return -1;
  CfgSetSettingValue(context, kSetFuncSelectDuplex, 1);
  if (!AppendList(list, [&](LONG* b) { return ApiListAllowedValues(context, id, b, kSetDuplexType); })) return -1;
  return list.count;
}

LONG NupTypes(DriverContext* context, DWORD id, LONG* buffer) {
  ListOut list{buffer};
  DevmodeGuard snapshot(context);
  if (!snapshot.taken()) return -1;
  if (!AppendList(list, [&](LONG* b) { return ApiListAllowedValues(context, id, b, kSetNUPType); })) return -1;
  const DWORD check = CfgCheckSettingValue(kSetNUPPOSTKind, 9, context);
  // The poster types are added only when the check of value 9 gives something other than 0, 2 or
  // 3. They go behind the ordinary types without removing duplicates, so a type in both lists
  // appears twice.
  if (check != 0 && check != 2 && check != 3) {
    CfgSetSettingValue(context, kSetNUPPOSTKind, 9);  // poster
    AppendList(list, [&](LONG* b) { return EnabledCodes(context, b, kSetNUPType); });
  }
  return list.count;
}

LONG NupLayouts(DriverContext* context, LONG* buffer) {
  ListOut list{buffer};
  DevmodeGuard snapshot(context);
  if (!snapshot.taken()) return -1;
  if (!CfgIsNupLocked(context)) list.Add(0);
  const LONG n = EnabledCodes(context, nullptr, kSetNUPPOSTKind);
  if (n <= 0 || n > kMaxEntries) return list.count;
  ApiWorkArray<LONG> kinds(n);
  if (kinds.get() == nullptr || EnabledCodes(context, kinds.get(), kSetNUPPOSTKind) != n) return -1;
  // Each enabled kind is set in turn and its types are added in that order. With N-up unlocked and
  // two kinds of 3 and 2 types the answer is 1 + 3 + 2 = 6 entries; a kind whose list fails adds
  // nothing. The snapshot taken above undoes the last kind set.
  for (LONG i = 0; i < n; ++i) {
    CfgSetSettingValue(context, kSetNUPPOSTKind, ULONG_PTR(kinds[i]));
    AppendList(list, [&](LONG* b) { return EnabledCodes(context, b, kSetNUPType); });
  }
  return list.count;
}

}  // namespace

LONG ApiCapsFeatureList(DriverContext* context, DWORD id, void* buffer) {
  ListOut list{static_cast<LONG*>(buffer)};
  switch (id) {
    case 19: {
      const LONG n = EnabledCodes(context, nullptr, kSetScaleType);
      if (n < 0 || n > kMaxEntries) return -1;
      ApiWorkArray<LONG> codes(n);
      if (codes.get() == nullptr || (n > 0 && EnabledCodes(context, codes.get(), kSetScaleType) != n)) return -1;
      for (LONG i = 0; i < n; ++i) {
        // The buffer isn't used for id 19: one code from 1 to 3 is enough for the answer 1.
        if (codes[i] >= 1 && codes[i] <= 3) return 1;
      }
      return 0;
    }
    case 30:
      if (ApiAskCapability(31) == 0) return 0;
      for (DWORD kind : kApiStampKinds) {
        if (kind == 3 && !ApiIsControlAvailable(context, 1003, 2407, 1)) continue;
        if (kind == 128 && (ApiGetActiveVersion() < 3 || !ApiHasOptionBit0(context))) continue;
        list.Add(LONG(kind));
      }
      return list.count;
    case 54: return MdlListResolutionCodes(context, list.out);
    case 56: {
      if (ApiAskCapability(23) == 0) return 0;
      const DescriptionItemNode* node = MdlFindItemNode(kSetMarkPaperType, context);
      if (node != nullptr && !MdlIsValueDisabled(node, 0, context)) {
        if (!AppendList(list, [&](LONG* b) { return EnabledCodes(context, b, kSetMarkPaperType); })) return -1;
        list.Add(0);
        return list.count;
      }
      list.Add(1);
      list.Add(0);
      return list.count;
    }
    case 75:
      list.Add(0);
      if (CfgGetSettingValue(context, kSetOutputOption3TypeFoldingUnit) != 0) {
        for (LONG kind : {1, 2, 3}) list.Add(kind);
      }
      return list.count;
    case 77:
      if (ApiIsControlAvailable(context, 1022, 2878, 3)) list.Add(1);
      if (ApiIsControlAvailable(context, 1023, 2879, 3)) list.Add(2);
      return list.count;
    case 82:
      if (!ApiIsItemAvailable(context, kSetPrnFuncAuthenticationMode, 0, 1)) return 0;
      // This is the highest value that id 92 lists: 1 when that list is 0, 1 and 2 when it is 0,
      // 1, 2.
      return HasSecureAuthentication(context) ? 2 : 1;
    case 92:
      if (!ApiIsItemAvailable(context, kSetPrnFuncAuthenticationMode, 0, 1)) return 0;
      list.Add(0);
      list.Add(1);
      if (HasSecureAuthentication(context)) list.Add(2);
      return list.count;
    case 85: {
      const LONG n = LONG(StoGetPresetCount(context));
      for (LONG i = 1; i <= n && i <= kMaxEntries; ++i) list.Add(i);
      return list.count;
    }
    case 86: return PresetNames(context, static_cast<char*>(buffer));
    case 93: {
      const ApiHandleEntry* entry = ApiCurrentHandle();
      for (DWORD i = 0; entry != nullptr && i < kApiLoadShareRows; ++i) {
        if (entry->loadShareAvailable[i]) list.Add(kApiLoadShareTable[i].answer);
      }
      return list.count;
    }
    case 274: return LONG(TonerSavePage(context));
    case 275: {
      const DWORD page = TonerSavePage(context);
      if (page == 0) return 0;
      // The whole value list is given only if kSetTonerSave is on the same page as the function;
      // otherwise the list is its current value alone.
      if (ApiIsSettingOnPage(context, kSetTonerSave, page == 1 ? 1006 : 1029)) {
        return ApiListValueCodes(context, id, list.out, kSetTonerSave);
      }
      list.Add(LONG(CfgGetSettingValue(context, kSetTonerSave)));
      return list.count;
    }
    default: return 0;
  }
}

LONG ApiCapsTrialList(DriverContext* context, DWORD id, void* buffer) {
  switch (id) {
    case 32: return StampIds(context, static_cast<LONG*>(buffer));
    case 33: return StampNames(context, static_cast<char*>(buffer));
    case 103:
    case 104: return DuplexTypes(context, id, static_cast<LONG*>(buffer));
    case 105: return NupTypes(context, id, static_cast<LONG*>(buffer));
    case 106: return NupLayouts(context, static_cast<LONG*>(buffer));
    case 271: return QualityKeys(context, static_cast<LONG*>(buffer));
    case 272: return QualityNames(context, static_cast<char*>(buffer));
    default: return 0;
  }
}

LONG ApiCapsColorModes(DriverContext* context, DWORD id, void* buffer) {
  if (id != 61 && id != 281 && id != 282) return 0;
  // The lists are those of the plain colour settings, not of a per-object adjustment.
  ContextSettingItem* adjust = nullptr;
  const bool adjusting = CfgGetSettingValue(context, kSetAdjustMode, &adjust) == 1 && adjust != nullptr;
  // No path between here and the write of 1 near the end may return early, or the adjustment mode
  // would stay off after the query.
  if (adjusting) CfgWriteSettingValue(context, adjust, 0);
  LONG count = 0;
  if (id == 282) {
    char* names = static_cast<char*>(buffer);
    count = ApiListValueCodeNames(context, id, names, kSetColorMatchingMode, kSlotBytes, 1);
    if (count == -1) count = 0;
    const LONG profiles = ApiGetColorProfileCount(context);
    // Profile names follow the mode names: with 3 modes and 2 profiles they go into slots 3 and 4
    // and the count is 5. Without a buffer they are only counted, and a profile whose name can't
    // be had leaves an empty slot.
    for (LONG i = 0; count >= 0 && i < profiles; ++i, ++count) {
      if (names == nullptr) continue;
      WCHAR name[kTextChars] = {};
      if (!ApiGetColorProfileName(context, i, name, kTextChars)) name[0] = 0;
      ApiWideToAnsiCut(name, names + SIZE_T(count) * kSlotBytes, kSlotBytes);
    }
  } else {
    LONG* codes = static_cast<LONG*>(buffer);
    count = ApiListValueCodes(context, id, codes, id == 61 ? 134 : 133);
    if (count == -1) count = 0;
    ListOut list{codes, count};
    if (id == 61 && ApiHasOptionBit1(context)) list.Add(255);
    if (id == 281) {
      const LONG profiles = ApiGetColorProfileCount(context);
      // Profiles take the codes 200, 201 and so on by profile index, the same order in which id
      // 282 appends their names.
      for (LONG i = 0; i < profiles; ++i) list.Add(200 + i);
    }
    count = list.count;
  }
  if (adjusting) CfgWriteSettingValue(context, adjust, 1);
  return count;
}
