/*
 * Builds the lists of values and names that capability handlers hand out, asking the underlying
 * lister twice: once without a buffer for the count, then again to fill. A second answer that
 * differs from the first ends in -1, because the arrays were sized by the first.
 * ApiListAllowedValueNames joins the other lists: it takes the allowed ids, finds their positions
 * among the model's codes and copies the names at those positions. The work arrays free
 * themselves, so the many early returns need no cleanup.
 */
#include "caps_lists.h"

#include <cstring>

#include "api/pjl_options.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/setting_ids.h"
#include "model/model_query.h"
#include "store/display_texts.h"

namespace {

// The name of a value whose model code is not among the listed codes.
constexpr DWORD kUnknownValueString = 204;
// Longest display text a slot is filled from (characters, terminator included).
constexpr DWORD kTextChars = 261;
// Counts beyond this are no real list; refusing them keeps the work-array sizes in range.
constexpr LONG kMaxEntries = 0x10000;

// Sixteen bits are enough: the largest string id in the table is 60405, below the limit of 65535.
struct ValueStringRow {
  WORD entryId;
  WORD stringId;
};

// Value-map entry id -> UI string, for value names that have no string of their own.
constexpr ValueStringRow kApiValueStringMap[] = {
    {2284, 261},   {2285, 262},   {2286, 263},   {2431, 1012},  {2435, 1013},  {2436, 1014},  {2447, 1018},
    {2448, 1019},  {2747, 1130},  {2746, 1131},  {2745, 1132},  {2856, 1143},  {2857, 1144},  {2122, 60401},
    {2126, 60402}, {2127, 60403}, {2128, 60404}, {2481, 491},   {2565, 60405}, {2883, 13014}, {2131, 60407},
    {2132, 60405}, {2026, 13479}, {2027, 13480}, {2701, 13463}, {2702, 13464}, {2514, 13467}, {2515, 13468},
    {3087, 13469}, {3088, 13470}, {2669, 92},    {2670, 13471}, {2671, 13472}, {2672, 92},    {2673, 13471},
    {2674, 13473}, {2184, 13474}, {2186, 13475}, {2185, 13476}, {2840, 13463}, {2841, 13464}, {3053, 13477},
    {3055, 13478}, {3197, 13537}, {3169, 13493}, {3170, 13494}, {3171, 13495}, {2001, 13376}, {3217, 13644},
    {3218, 13645}, {3219, 13646}, {3220, 13647}, {3221, 13648}, {3222, 13649}, {3224, 13650}, {3226, 13651},
    {3228, 13652}, {0, 0},
};
// The 58 rows are 57 mappings and the closing {0, 0}, so adding a mapping means raising this
// number too.
static_assert(std::size(kApiValueStringMap) == 58);

bool CountUsable(LONG count) { return count > 0 && count <= kMaxEntries; }

}  // namespace

// A count of 0 still allocates one element, so a null get() tells the callers that the allocation
// failed and not that the list was empty.
template <typename T>
ApiWorkArray<T>::ApiWorkArray(SIZE_T count) : data_(static_cast<T*>(CfgAllocZeroed((count ? count : 1) * sizeof(T)))) {}
template <typename T>
ApiWorkArray<T>::~ApiWorkArray() {
  CfgFreeIfSet(data_);
}
// The member bodies live in this source file, so other files can link only the element types
// instantiated here. A new element type needs its own line.
template class ApiWorkArray<LONG>;
template class ApiWorkArray<WORD>;
template class ApiWorkArray<WCHAR>;
template class ApiWorkArray<char>;

// Different entries may share a string (2669 and 2672 both give 92). The closing row stops the
// search, so id 0 answers 0.
WORD ApiFindValueString(DWORD entryId) {
  for (const ValueStringRow& row : kApiValueStringMap) {
    if (row.entryId == 0) break;
    if (row.entryId == entryId) return row.stringId;
  }
  return 0;
}

bool ApiWideToAnsiSlot(const WCHAR* text, char* slot, DWORD slotBytes) {
  if (slot == nullptr || slotBytes == 0) return false;
  // The length -1 converts the terminator too, so even an empty text returns 1 and a result of 0
  // can only mean failure. The slot is then wiped, since a failed conversion may have left part of
  // the text in it.
  if (WideCharToMultiByte(CP_ACP, 0, text ? text : u"", -1, slot, int(slotBytes), nullptr, nullptr) != 0) return true;
  std::memset(slot, 0, slotBytes);
  return false;
}

void ApiWideToAnsiCut(const WCHAR* text, char* slot, DWORD slotBytes) {
  if (slot == nullptr || slotBytes == 0) return;
  std::memset(slot, 0, slotBytes);
  char whole[2 * kTextChars + 1] = {};
  WCHAR bounded[kTextChars] = {};
  // Stops after 260 characters, which leaves the last element of the zeroed array as the
  // terminator.
  for (DWORD i = 0; text != nullptr && i + 1 < kTextChars && text[i] != 0; ++i) bounded[i] = text[i];
  if (WideCharToMultiByte(CP_ACP, 0, bounded, -1, whole, int(sizeof(whole)), nullptr, nullptr) == 0) return;
  DWORD kept = 0;
  while (whole[kept] != 0) {
    // Steps over a lead byte and its trail byte together. With a 3-byte slot there is room for 2
    // bytes: a single-byte character followed by a double-byte one keeps 1 byte, because 1 + 2
    // exceeds 2.
    const DWORD step = IsDBCSLeadByte(BYTE(whole[kept])) && whole[kept + 1] != 0 ? 2 : 1;
    if (kept + step > slotBytes - 1) break;
    kept += step;
  }
  // No terminator is copied; the slot was zeroed above and `kept` is at most slotBytes - 1.
  std::memcpy(slot, whole, kept);
}

bool ApiLoadStringToSlot(DriverContext* context, DWORD stringId, char* slot, DWORD slotBytes) {
  WCHAR text[kTextChars];
  StoLoadResourceString(context, stringId, text, kTextChars, FALSE);
  return ApiWideToAnsiSlot(text, slot, slotBytes);
}

LONG ApiListAllowedValues(DriverContext* context, DWORD, LONG* buffer, DWORD settingId) {
  DWORD allowed = 0;
  // The sizing call answers 1 when there are ids to fetch, while the filling calls below must
  // answer 0.
  const LONG asked = ApiGetAllowedValueIds(context, settingId, 0, nullptr, &allowed);
  LONG count = LONG(allowed) + (settingId == kSetOutputTrayID ? 1 : 0);
  if (asked != 1 || count == 0) return asked == -1 ? -1 : 0;
  if (!CountUsable(count)) return -1;
  if (settingId != kSetOutputTrayID) {
    if (buffer == nullptr) return count;
    DWORD fetched = 0;
    if (ApiGetAllowedValueIds(context, settingId, allowed, buffer, &fetched) != 0 || fetched != allowed) return -1;
    return count;
  }
  // The default tray leads; a 0 among the allowed trays is that same tray.
  ApiWorkArray<LONG> ids(allowed);
  DWORD fetched = 0;
  if (ids.get() == nullptr || ApiGetAllowedValueIds(context, settingId, allowed, ids.get(), &fetched) != 0 ||
      fetched != allowed)
    return -1;
  // The output tray's sizing call has to fetch the ids as well, because zeros among them lower the
  // count. Allowed {0, 1, 2} gives 3 + 1 - 1 = 3 entries; allowed {0, 1} gives 2, which falls
  // below 3 and leaves the default tray alone.
  for (DWORD i = 0; i < allowed; ++i) count -= ids[i] == 0 ? 1 : 0;
  if (buffer != nullptr) buffer[0] = 0;
  if (count < 3) return 1;
  if (buffer != nullptr) {
    LONG next = 1;
    for (DWORD i = 0; i < allowed; ++i) {
      // Skipping zeros here matches the subtraction above, so `next` ends at `count` and stays
      // within a buffer sized by the first call.
      if (ids[i] != 0) buffer[next++] = ids[i];
    }
  }
  return count;
}

LONG ApiWidenCodeList(DriverContext* context, DWORD, LONG* buffer, DWORD settingId, ApiCodeLister lister) {
  const LONG count = lister(context, nullptr, settingId);
  if (buffer == nullptr || count <= 0) return count;
  if (count > kMaxEntries) return -1;
  ApiWorkArray<WORD> codes(count);
  if (codes.get() == nullptr || lister(context, codes.get(), settingId) != count) return -1;
  // The codes are unsigned, so 0xFFFF widens to 65535 and not to -1.
  for (LONG i = 0; i < count; ++i) buffer[i] = codes[i];
  return count;
}

LONG ApiNarrowNameList(DriverContext* context, DWORD, char* buffer, DWORD slotBytes, DWORD settingId,
                       ApiWideNameLister lister) {
  const LONG count = lister(context, nullptr, slotBytes, settingId);
  if (buffer == nullptr || count <= 0) return count;
  if (count > kMaxEntries || slotBytes == 0) return -1;
  // `slotBytes` serves as the wide slot's length in characters and as the ANSI slot's length in
  // bytes.
  ApiWorkArray<WCHAR> names(SIZE_T(count) * slotBytes);
  if (names.get() == nullptr || lister(context, names.get(), slotBytes, settingId) != count) return -1;
  for (LONG i = 0; i < count; ++i) {
    WCHAR* name = names.get() + SIZE_T(i) * slotBytes;
    // Forces an end inside the slot, as the conversion reads up to a terminator and would
    // otherwise run into the next name.
    name[slotBytes - 1] = 0;
    if (!ApiWideToAnsiSlot(name, buffer + SIZE_T(i) * slotBytes, slotBytes)) return -1;
  }
  return count;
}

LONG ApiListAllowedValueNames(DriverContext* context, DWORD id, char* buffer, DWORD settingId, DWORD slotBytes,
                              ApiCodeLister codeLister, ApiWideNameLister nameLister) {
  const LONG n = ApiListAllowedValues(context, id, nullptr, settingId);
  if (n <= 0) return -1;
  // The sizing answer comes before the two listers are compared, so a later filling call can still
  // answer -1.
  if (buffer == nullptr) return n;
  ApiWorkArray<LONG> allowed(n);
  if (allowed.get() == nullptr || ApiListAllowedValues(context, id, allowed.get(), settingId) != n) return -1;
  const LONG c = ApiWidenCodeList(context, id, nullptr, settingId, codeLister);
  const LONG d = ApiNarrowNameList(context, id, nullptr, slotBytes, settingId, nameLister);
  // Names are picked by the position of their code, so lists of different length could pair a
  // value with the wrong name.
  if (c <= 0 || d <= 0 || c != d || c > kMaxEntries) return -1;
  ApiWorkArray<LONG> codes(c);
  ApiWorkArray<char> names(SIZE_T(d) * slotBytes);
  if (codes.get() == nullptr || names.get() == nullptr ||
      ApiWidenCodeList(context, id, codes.get(), settingId, codeLister) != c ||
      ApiNarrowNameList(context, id, names.get(), slotBytes, settingId, nameLister) != d)
    return -1;
  for (LONG i = 0; i < n; ++i) {
    char* slot = buffer + SIZE_T(i) * slotBytes;
    LONG match = -1;
    // The first equal code wins. With codes {1, 4, 7}, the allowed value 4 gives match 1 and the
    // second name slot.
    for (LONG j = 0; j < c && match < 0; ++j) match = codes[j] == allowed[i] ? j : -1;
    if (match >= 0) {
      std::memcpy(slot, names.get() + SIZE_T(match) * slotBytes, slotBytes);
    } else if (!ApiLoadStringToSlot(context, kUnknownValueString, slot, slotBytes)) {
      return -1;
    }
  }
  return n;
}

LONG ApiListValueCodes(DriverContext* context, DWORD, LONG* buffer, DWORD settingId) {
  return MdlListEnabledValueCodes(context, buffer, settingId);
}

LONG ApiListValueCodeNames(DriverContext* context, DWORD id, char* buffer, DWORD settingId, DWORD slotBytes,
                           DWORD mode) {
  const LONG n = ApiListValueCodes(context, id, nullptr, settingId);
  if (n <= 0) return -1;
  if (buffer == nullptr) return n;
  // The mode is tested after the sizing answer, so a call without a buffer returns the count
  // whatever the mode.
  if ((mode != 0 && mode != 1) || n > kMaxEntries) return -1;
  ApiWorkArray<LONG> codes(n);
  if (codes.get() == nullptr || ApiListValueCodes(context, id, codes.get(), settingId) != n) return -1;
  const ContextSettingItem* item = CfgFindSettingItem(context, settingId);
  const SettingValuePair* map =
      item != nullptr && item->links != nullptr ? CfgGetValueMapHalf(item->links->valueMap, FALSE) : nullptr;
  for (LONG i = 0; i < n; ++i) {
    char* slot = buffer + SIZE_T(i) * slotBytes;
    const SettingValuePair* pair = map;
    while (pair != nullptr && pair->optionCode != 0 && pair->storedValue != codes[i]) ++pair;
    // An option code of 0 ends the map. A code that is not found, or a setting without a map,
    // leaves the slot as the caller supplied it and still counts in the result.
    if (pair == nullptr || pair->optionCode == 0) continue;
    // In mode 1 the option code is itself the string id; in mode 0 it is translated first, for
    // example 2131 to 60407.
    const DWORD stringId = mode == 1 ? pair->optionCode : ApiFindValueString(pair->optionCode);
    if (stringId == 0) continue;
    if (!ApiLoadStringToSlot(context, stringId, slot, slotBytes)) return -1;
  }
  return n;
}
