// Queries over the PJL option dictionary: finding options, their conditions, the texts of the
// table's own values, the printer options and values and the allowed values of a setting.
#include "api/pjl_options.h"

#include <cstring>

#include "api/pjl_options-private.h"
#include "core/lock_bits.h"

namespace {

using namespace pjl;

constexpr DWORD kSupportRangeLength = 32;

// --- Condition walk ------------------------------------------------------------------------------

// Evaluates the list over the terms that `present` admits; `holds` tells whether a present term
// holds. Absent terms are not there at all: neither their result nor their connector counts.
template <typename Present, typename Holds>
bool EvalTerms(std::span<const PjlSettingTerm> terms, Present present, Holds holds) {
  // Walks the present terms once, left to right, without building groups. With A(0) B(2) C(1)
  // D(0), where the digits are connectors, the list means (A or (B and C)) and D. If A fails, the
  // walk goes to B; if B and C hold, C's connector 1 closes the group and D decides alone.
  const size_t n = terms.size();
  // Returns the first present index from i on, or n when none is left. Every step goes through it,
  // so an absent term's connector is never looked at by the walk.
  auto next = [&](size_t i) {
    while (i < n && !present(i)) ++i;
    return i;
  };
  size_t i = next(0);
  while (i < n) {
    if (holds(i)) {
      // A held term with connector 2 decides nothing yet. If no present term follows, i becomes n
      // and the loop ends with true.
      if (terms[i].connector == 2) {
        i = next(i + 1);
        continue;
      }
      // The chain holds, so its group does: go past the term that closes the group.
      while (i < n && terms[i].connector != 1) i = next(i + 1);
      if (i >= n) return true;
      i = next(i + 1);
    } else {
      // The chain is lost: find its last term, whose connector says what follows.
      while (i < n && terms[i].connector == 2) i = next(i + 1);
      // Connector 1 or the end of the list means that the group has no other chain to try, so the
      // whole list fails.
      if (i >= n || terms[i].connector == 1) return false;
      i = next(i + 1);
      if (i >= n) return false;
    }
  }
  return true;
}

// The support setting of an installed-option setting, 0 when it is none.
DWORD SupportSettingOf(DWORD settingId) {
  // The offset within the range carries over: firstOption + 5 maps to firstSupport + 5. The range
  // is half open, so firstOption + 32 is already outside it.
  for (const PjlSupportRange& range : ApiGetPjlSupportRanges()) {
    if (settingId >= range.firstOption && settingId < range.firstOption + kSupportRangeLength)
      return settingId - range.firstOption + range.firstSupport;
  }
  return 0;
}

// --- Value texts of static rows ------------------------------------------------------------------

bool IsRecorded(const PjlRecordedSettings* recorded, DWORD settingId) {
  // Ids count from 1 and the arrays from 0. Id 0 must be refused before the subtraction, which
  // would wrap around for an unsigned id.
  return recorded != nullptr && recorded->tracked != nullptr && settingId >= 1 && settingId <= recorded->count &&
         recorded->tracked[settingId - 1] != 0;
}

// An assignment agrees when the handle does not know its setting or recorded the same value.
bool AssignmentsAgree(const PjlRecordedSettings* recorded, const PjlValueEntry& entry) {
  for (const PjlSettingTerm& term : entry.assignments.span()) {
    // Settings from kSetBooklet upwards are passed over even when they are recorded.
    if (term.settingId >= kSetBooklet || !IsRecorded(recorded, term.settingId)) continue;
    if (recorded->values[term.settingId - 1] != term.value) return false;
  }
  return true;
}

const PjlValueEntry* FindEntryForValue(const PjlRecordedSettings* recorded, const PjlOptionRow* row, LONG value,
                                       DWORD* index) {
  if (row == nullptr) return nullptr;
  // Here the row terms are plain requirements whose connectors are not read: one recorded setting
  // with another value rejects the whole row. Without recorded settings no term can reject it.
  for (const PjlSettingTerm& term : row->rowTerms.span()) {
    if (term.settingId < kSetBooklet && IsRecorded(recorded, term.settingId) &&
        recorded->values[term.settingId - 1] != term.value)
      return nullptr;
  }
  for (size_t i = 0; i < row->values.size(); ++i) {
    const PjlValueEntry& entry = row->values[i];
    // An entry flagged kPjlNoOwnValue is a candidate for every value, so its assignments alone
    // decide. The first match in table order wins, which makes the order of the entries
    // significant.
    if (entry.value != value && (entry.flags & kPjlNoOwnValue) == 0) continue;
    if (!AssignmentsAgree(recorded, entry)) continue;
    // Written only on success; otherwise the caller's index keeps its old content.
    if (index != nullptr) *index = DWORD(i);
    return &entry;
  }
  return nullptr;
}

// Writes the texts of the entries that `take` admits as a double-NUL list.
template <typename Take>
LONG ListEntryTexts(const PjlOptionRow* row, Take take, DWORD capacity, char* buffer, DWORD* needed) {
  if (needed != nullptr) *needed = 0;
  if (row == nullptr || row->values.empty()) return 0;
  DWORD size = 0;
  // The first pass measures and the second copies, so `take` must give the same answers in both.
  // Texts "A4" and "LETTER" need 3 + 7 bytes plus the final NUL, 11 in all.
  for (const PjlValueEntry& entry : row->values)
    if (take(entry)) size += DWORD(std::strlen(entry.text) + 1);
  // With no entry taken the answer is size 0 and no list at all, not a list made of a single NUL.
  if (size == 0) return 0;
  ++size;
  if (needed != nullptr) *needed = size;
  if (buffer == nullptr || capacity < size) return 1;
  char* at = buffer;
  for (const PjlValueEntry& entry : row->values) {
    if (!take(entry)) continue;
    const size_t length = std::strlen(entry.text) + 1;
    std::memcpy(at, entry.text, length);
    at += length;
  }
  *at = 0;
  return 0;
}

// Whether an entry may be chosen for the setting now: its condition holds and, for N-up while the
// N-up kind is locked, it keeps the locked kind (any kind when all are locked), never OFF.
bool IsAllowedForSetting(DriverContext* context, const PjlOptionRow* row, const PjlValueEntry& entry) {
  if (!ApiEvalPjlCondition(context, entry.condition)) return false;
  // The lock rule concerns the N-up type alone; any other setting is decided by the entry's
  // condition.
  if (row->settingId != kSetNUPType || !CfgHasAnyLockBit(context) || !CfgIsNupLocked(context)) return true;
  if (entry.value == 0) return false;
  if (CfgIsNupAllLocked(context)) return true;
  // Only the first assignment is examined, so an entry that names its N-up kind in a later
  // position is refused while a kind is locked.
  const auto assignments = entry.assignments.span();
  return !assignments.empty() && assignments[0].settingId == kSetNUPPOSTKind &&
         assignments[0].value == CurrentValue(context, kSetLock003Info);
}

// The shared walk of the two allowed-value queries.
LONG CollectAllowedValueIds(DriverContext* context, const PjlOptionRow* row, bool skipHidden, DWORD capacity,
                            LONG* buffer, DWORD* count) {
  // An administrator lock answers the locked value alone.
  for (const LockedValueRow& lock : ApiGetLockedValueRows()) {
    if (lock.settingId == 0 || lock.settingId != row->settingId) continue;
    if (CurrentValue(context, lock.lockBitSetting) == 0) continue;
    const LONG locked = CurrentValue(context, lock.lockedValueSetting);
    // The locked value is answered without testing the entry's condition or hidden flag. When no
    // entry of the row carries it, the search goes on through the remaining lock rows and then to
    // the ordinary list.
    for (const PjlValueEntry& entry : row->values) {
      if (entry.value != locked) continue;
      *count = 1;
      if (buffer == nullptr || capacity < 1) return 1;
      buffer[0] = locked;
      return 0;
    }
  }
  auto take = [&](const PjlValueEntry& entry) {
    return !(skipHidden && (entry.flags & kPjlHidden) != 0) && IsAllowedForSetting(context, row, entry);
  };
  DWORD n = 0;
  // Counting comes before copying so that *count is right even when the buffer turns out too
  // small. Entries that share a value are each counted and copied, so an id can appear twice.
  for (const PjlValueEntry& entry : row->values)
    if (take(entry)) ++n;
  *count = n;
  if (n == 0) return 0;
  if (buffer == nullptr || capacity < n) return 1;
  DWORD at = 0;
  for (const PjlValueEntry& entry : row->values)
    if (take(entry)) buffer[at++] = entry.value;
  return 0;
}

}  // namespace

// --- Lookups -------------------------------------------------------------------------------------

const PjlOptionRow* ApiFindPjlOption(const char* name, DWORD usageMask) {
  if (name == nullptr) return nullptr;
  for (const PjlOptionRow& row : ApiGetPjlOptionTable())
    if ((row.usage & usageMask) != 0 && std::strcmp(row.name, name) == 0) return &row;
  return nullptr;
}

const PjlOptionRow* ApiFindPjlOptionBySetting(DWORD settingId, DWORD usageMask) {
  for (const PjlOptionRow& row : ApiGetPjlOptionTable())
    if (row.settingId == settingId && (row.usage & usageMask) != 0) return &row;
  return nullptr;
}

DWORD ApiGetPjlSlotAlias(DWORD settingId) { return settingId == kSetFuncSelectSort ? DWORD(kSetSortType) : 0; }

// --- Conditions ----------------------------------------------------------------------------------

BOOL ApiEvalPjlCondition(DriverContext* context, PjlTermList terms) {
  const auto span = terms.span();
  return EvalTerms(
      span, [](size_t) { return true; },
      [&](size_t i) { return CurrentValue(context, span[i].settingId & 0xFFFF) == span[i].value; });
}

BOOL ApiEvalPjlSupportCondition(DriverContext* context, PjlTermList terms) {
  const auto span = terms.span();
  // Id 0 from SupportSettingOf marks a term as absent. When every term is absent, the condition
  // holds just as an empty list does.
  return EvalTerms(
      span, [&](size_t i) { return SupportSettingOf(span[i].settingId & 0xFFFF) != 0; },
      [&](size_t i) { return CurrentValue(context, SupportSettingOf(span[i].settingId & 0xFFFF)) == span[i].value; });
}

// --- Values --------------------------------------------------------------------------------------

const PjlValueEntry* ApiFindPjlValueEntry(DriverContext* context, const PjlOptionRow* row, const char* text) {
  if (row == nullptr || text == nullptr) return nullptr;
  const PjlValueEntry* firstWithText = nullptr;
  for (const PjlValueEntry& entry : row->values) {
    if (std::strcmp(entry.text, text) != 0) continue;
    // A result does not prove that the value is allowed now: the fallback below returns an entry
    // whose condition failed. Callers that care must evaluate the condition themselves.
    if (ApiEvalPjlCondition(context, entry.condition)) return &entry;
    if (firstWithText == nullptr) firstWithText = &entry;
  }
  return firstWithText;
}

DWORD ApiGetPjlValueText(const PjlRecordedSettings* recorded, const PjlOptionRow* row, LONG value, DWORD capacity,
                         char* buffer) {
  const PjlValueEntry* entry = FindEntryForValue(recorded, row, value, nullptr);
  return entry != nullptr ? AnswerText(entry->text, capacity, buffer) : 0;
}

DWORD ApiGetPjlValueRowName(const PjlRecordedSettings* recorded, const PjlOptionRow* row, LONG value,
                            DWORD capacity, char* buffer, DWORD* index) {
  const PjlValueEntry* entry = FindEntryForValue(recorded, row, value, index);
  // An entry without an alternative name gives size 0, yet *index has already been set, so the two
  // results must be read separately.
  return entry != nullptr ? AnswerText(entry->optionName, capacity, buffer) : 0;
}

// --- Printer options and values ------------------------------------------------------------------

BOOL ApiIsPjlValueAllowed(DriverContext* context, const PjlValueEntry* entry) {
  if (entry == nullptr || (entry->flags & kPjlNeverOffered) != 0) return FALSE;
  // An empty condition holds, so without this test a hidden entry that has no condition would be
  // offered.
  if ((entry->flags & kPjlHidden) != 0 && entry->condition.count == 0) return FALSE;
  return ApiEvalPjlCondition(context, entry->condition);
}

LONG ApiGetPrinterOption(DriverContext* context, const char* name, DWORD capacity, char* buffer, DWORD* needed) {
  if (needed != nullptr) *needed = 0;
  if (context == nullptr) return -1;
  // An unknown name gives a null row, which ends as 0 with size 0, the same answer as an option
  // with no allowed value.
  return ListEntryTexts(
      ApiFindPjlOption(name, kPjlUsageOption),
      [&](const PjlValueEntry& entry) { return ApiIsPjlValueAllowed(context, &entry) != FALSE; }, capacity, buffer,
      needed);
}

LONG ApiGetPrinterValue(DriverContext* context, const char* name, DWORD capacity, char* buffer, DWORD* needed) {
  if (needed != nullptr) *needed = 0;
  if (context == nullptr) return -1;
  const PjlOptionRow* row = ApiFindPjlOption(name, kPjlUsageValue);
  // The row terms are checked here against the context, because the value lookup below gets no
  // recorded settings and so cannot reject the row.
  if (row == nullptr || !ApiEvalPjlCondition(context, row->rowTerms)) return 0;
  DWORD size = 0;
  // Model rows take their text from the printer's model description, other rows from the table's
  // own entries. A missing item node leaves the size 0, which counts as no text.
  if ((row->kind & kPjlKindModelValues) != 0) {
    const DescriptionItemNode* node = ApiFindModelItemNode(context, row->settingId, row->variant);
    if (node != nullptr) {
      const ULONG_PTR value = CfgGetOptionValue(context, row->settingId);
      size = ApiFormatModelValue(context, node, row->settingId, value, row->type, capacity, buffer);
    }
  } else {
    size = ApiGetPjlValueText(nullptr, row, CurrentValue(context, row->settingId), capacity, buffer);
  }
  // For a 3-byte text and a capacity of 2, the caller gets 3 here and the result 1, with its
  // buffer untouched.
  if (needed != nullptr) *needed = size;
  // Without a buffer nothing was copied, whatever capacity the caller claims.
  return size != 0 && (buffer == nullptr || capacity < size) ? 1 : 0;
}

// --- Allowed values of a setting -------------------------------------------------------------------

LONG ApiGetAllowedValueIds(DriverContext* context, DWORD settingId, DWORD capacity, LONG* buffer, DWORD* count) {
  if (count == nullptr) return -1;
  *count = 0;
  if (context == nullptr) return -1;
  const PjlOptionRow* row = ApiFindPjlOptionBySetting(settingId, kPjlUsageCommand);
  // A setting without a value list is an empty answer here, while ApiListAllowedValueIds returns
  // -1 for it.
  if (row == nullptr || row->values.empty()) return 0;
  return CollectAllowedValueIds(context, row, false, capacity, buffer, count);
}

LONG ApiListAllowedValueIds(DriverContext* context, DWORD settingId, DWORD capacity, LONG* buffer, DWORD* count,
                            DWORD flags) {
  // Cleared before the context check, so a caller that ignores the -1 still reads a count of 0.
  if (count != nullptr) *count = 0;
  if (context == nullptr || count == nullptr) return -1;
  const PjlOptionRow* row = ApiFindPjlOptionBySetting(settingId, kPjlUsageCommand);
  if (row == nullptr || row->values.empty()) return -1;
  return CollectAllowedValueIds(context, row, (flags & 1) != 0, capacity, buffer, count);
}

LONG ApiGetAllowedValueTexts(DriverContext* context, DWORD settingId, DWORD capacity, char* buffer, DWORD* size) {
  if (size != nullptr) *size = 0;
  if (context == nullptr) return -1;
  const PjlOptionRow* row = ApiFindPjlOptionBySetting(settingId, kPjlUsageCommandBase);
  // The predicate dereferences the row, which may be null; ListEntryTexts returns on a null row
  // before calling it.
  return ListEntryTexts(
      row, [&](const PjlValueEntry& entry) { return IsAllowedForSetting(context, row, entry); }, capacity, buffer,
      size);
}
