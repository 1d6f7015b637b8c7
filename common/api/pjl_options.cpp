// Queries over the PJL option dictionary. Every answer that copies into a caller's buffer goes
// through CopyIfFits, so a size is always reported and a partial text is never left behind.
#include "api/pjl_options.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "api/text_buffer.h"
#include "store/user_lists.h"
#include "core/devmode_layout.h"
#include "core/driver_context.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "model/model_query.h"
#include "store/user_lists.h"

namespace {

constexpr DWORD kSupportRangeLength = 32;
constexpr LONG kDefaultResolution = 1200;   // dots per inch a stored dot length is counted in
constexpr DWORD kWideTextTypeAlt = 13;      // the second wide-text type code of the item table
constexpr DWORD kMaxTextBytes = 1040;       // larger than any text setting's field

LONG CurrentValue(DriverContext* context, DWORD settingId) {
  return LONG(DWORD(CfgGetSettingValue(context, settingId)));
}

DWORD CopyIfFits(const char* text, DWORD size, DWORD capacity, char* buffer) {
  if (buffer != nullptr && size != 0 && capacity >= size) std::memcpy(buffer, text, size);
  return size;
}

// --- Condition walk ------------------------------------------------------------------------------

// Evaluates the list over the terms that `present` admits; `holds` tells whether a present term
// holds. Absent terms are not there at all: neither their result nor their connector counts.
template <typename Present, typename Holds>
bool EvalTerms(std::span<const PjlSettingTerm> terms, Present present, Holds holds) {
  const size_t n = terms.size();
  auto next = [&](size_t i) {
    while (i < n && !present(i)) ++i;
    return i;
  };
  size_t i = next(0);
  while (i < n) {
    if (holds(i)) {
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
      if (i >= n || terms[i].connector == 1) return false;
      i = next(i + 1);
      if (i >= n) return false;
    }
  }
  return true;
}

// The support setting of an installed-option setting, 0 when it is none.
DWORD SupportSettingOf(DWORD settingId) {
  for (const PjlSupportRange& range : ApiGetPjlSupportRanges()) {
    if (settingId >= range.firstOption && settingId < range.firstOption + kSupportRangeLength)
      return settingId - range.firstOption + range.firstSupport;
  }
  return 0;
}

// --- Value texts of static rows ------------------------------------------------------------------

bool IsRecorded(const PjlRecordedSettings* recorded, DWORD settingId) {
  return recorded != nullptr && recorded->tracked != nullptr && settingId >= 1 && settingId <= recorded->count &&
         recorded->tracked[settingId - 1] != 0;
}

// An assignment agrees when the handle does not know its setting or recorded the same value.
bool AssignmentsAgree(const PjlRecordedSettings* recorded, const PjlValueEntry& entry) {
  for (const PjlSettingTerm& term : entry.assignments.span()) {
    if (term.settingId >= kPjlSetBooklet || !IsRecorded(recorded, term.settingId)) continue;
    if (recorded->values[term.settingId - 1] != term.value) return false;
  }
  return true;
}

const PjlValueEntry* FindEntryForValue(const PjlRecordedSettings* recorded, const PjlOptionRow* row, LONG value,
                                       DWORD* index) {
  if (row == nullptr) return nullptr;
  for (const PjlSettingTerm& term : row->rowTerms.span()) {
    if (term.settingId < kPjlSetBooklet && IsRecorded(recorded, term.settingId) &&
        recorded->values[term.settingId - 1] != term.value)
      return nullptr;
  }
  for (size_t i = 0; i < row->values.size(); ++i) {
    const PjlValueEntry& entry = row->values[i];
    if (entry.value != value && (entry.flags & kPjlNoOwnValue) == 0) continue;
    if (!AssignmentsAgree(recorded, entry)) continue;
    if (index != nullptr) *index = DWORD(i);
    return &entry;
  }
  return nullptr;
}

DWORD AnswerText(const char* text, DWORD capacity, char* buffer) {
  if (text == nullptr) return 0;
  return CopyIfFits(text, DWORD(std::strlen(text) + 1), capacity, buffer);
}

// --- Model values --------------------------------------------------------------------------------

DescriptionItemNode ReadNode(const DescriptionItemNode* node) { return MdlReadRecord<DescriptionItemNode>(node); }

bool IsListForm(MdlValueForm form) {
  return form == kMdlFormList || form == kMdlFormPage || form == kMdlFormSlot || form == kMdlFormFont;
}

// The scale numbers of a Numeric node (seventh and eighth numbers of its record); false without a
// record. A scale number of 0 (the statement left it out) counts as 1.
bool ScaleNumbers(const DescriptionItemNode& node, int64_t* n, int64_t* d) {
  if (MdlValueFormOfType(node.type) != kMdlFormNumeric || node.values == 0) return false;
  const auto record = MdlReadRecord<NumericValueRecord>(MdlAddress(node.values));
  *n = uint16_t(record.extra[3]) != 0 ? uint16_t(record.extra[3]) : 1;
  *d = uint16_t(record.extra[4]) != 0 ? uint16_t(record.extra[4]) : 1;
  return true;
}

bool IsBindingMargin(DWORD settingId) { return settingId == kPjlSetMarginOdd || settingId == kPjlSetMarginEven; }

// The output resolution that binding margins are counted at; an unset one counts as 1200 dpi.
int64_t MarginResolution(DriverContext* context) {
  const LONG r = CurrentValue(context, kPjlSetDstResolutionW);
  return r > 0 ? r : kDefaultResolution;
}

// Whether a stored number lies inside the Numeric record's minimum..maximum and fits the field of
// its setting: a value the model does not allow, or one the field would wrap, matches nothing.
bool NumericFits(DriverContext* context, const DescriptionItemNode& node, DWORD settingId, int64_t v) {
  if (MdlValueFormOfType(node.type) == kMdlFormNumeric && node.values != 0) {
    const auto record = MdlReadRecord<NumericValueRecord>(MdlAddress(node.values));
    if (v < record.minimum || v > record.maximum) return false;
  }
  const ContextSettingItem* item = CfgFindSettingItem(context, settingId);
  if (item == nullptr) return true;
  const DWORD type = CfgTypeWordValueType(item->typeWord);
  if (CfgIsBitType(type)) return v >= 0 && v <= 1;
  switch (type) {
    case kTypeS8: return v >= -0x80 && v <= 0x7F;
    case kTypeS16: return v >= -0x8000 && v <= 0x7FFF;
    case kTypeS32: return v >= -0x7FFFFFFFLL - 1 && v <= 0x7FFFFFFF;
    case kTypeU8: return v >= 0 && v <= 0xFF;
    case kTypeU16: return v >= 0 && v <= 0xFFFF;
    case kTypeU32: return v >= 0 && v <= 0xFFFFFFFFLL;
    default: return true;
  }
}

// A non-negative decimal number with optional blanks around it; false for anything else.
bool ReadDecimal(const char* text, int64_t* out) {
  const char* at = text;
  while (*at == ' ' || *at == '\t') ++at;
  if (*at == '+') ++at;
  if (*at < '0' || *at > '9') return false;
  int64_t v = 0;
  for (; *at >= '0' && *at <= '9'; ++at) {
    v = v * 10 + (*at - '0');
    if (v > 0x7FFFFFFF) return false;
  }
  while (*at == ' ' || *at == '\t') ++at;
  if (*at != 0) return false;
  *out = v;
  return true;
}

// The text of a String setting as ANSI, into `out` (kMaxTextBytes); false when it has none.
bool SettingTextAnsi(DriverContext* context, DWORD settingId, ULONG_PTR value, char* out) {
  ContextSettingItem* item = CfgFindSettingItem(context, settingId);
  if (item == nullptr || value == 0) return false;
  const DWORD type = CfgTypeWordValueType(item->typeWord);
  const DWORD size = CfgTypeWordSize(item->typeWord);
  if (type == kTypeWideText || type == kWideTextTypeAlt) {
    CfgWideToAnsi(out, reinterpret_cast<const WCHAR*>(value), LONG(kMaxTextBytes - 1));
    out[kMaxTextBytes - 1] = 0;
    return true;
  }
  if (type != kTypeAnsiText) return false;
  const char* field = reinterpret_cast<const char*>(value);
  DWORD length = 0;
  while (length < size && length + 1 < kMaxTextBytes && field[length] != 0) ++length;
  std::memcpy(out, field, length);
  out[length] = 0;
  return true;
}

// A text that can stand between the quotes of a PJL string: no quote that would end it early and
// no control byte that would end the line or start another.
bool IsPjlStringText(const char* text) {
  for (const unsigned char* at = reinterpret_cast<const unsigned char*>(text); *at != 0; ++at) {
    if (*at < 0x20 || *at == 0x7F || *at == '"') return false;
  }
  return true;
}

// One watermark row from the model: prefix (a closing quote dropped, the value brings its own),
// the formatted value, suffix (an opening quote dropped). Answers whether the row was written,
// with the option value read in *value.
bool AppendModelRow(DriverContext* context, const WatermarkListRow& row, PjlTextBuffer& out, ULONG_PTR* value) {
  *value = CfgGetOptionValue(context, row.settingOrLiteral);
  const DescriptionItemNode* node = ApiFindModelItemNode(context, row.settingOrLiteral, 0);
  if (node == nullptr) return false;
  const DescriptionItemNode n = ReadNode(node);
  if (n.commands == 0) return false;
  const auto pair = MdlReadRecord<OptionCommandPair>(MdlAddress(n.commands));
  const char* prefix = pair.first != 0 ? ApiModelText(pair.first) : "";
  const char* suffix = pair.second != 0 ? ApiModelText(pair.second) : "";
  char text[kMaxTextBytes + 3];
  const DWORD size = ApiFormatModelValue(context, node, row.settingOrLiteral, *value, row.type, sizeof(text), text);
  if (size == 0 || size > sizeof(text)) return false;
  size_t prefixLength = std::strlen(prefix);
  if (prefixLength > 0 && prefix[prefixLength - 1] == '"') --prefixLength;
  out.Append(prefix, prefixLength);
  out.Append(text, size - 1);
  out.Append(suffix[0] == '"' ? suffix + 1 : suffix);
  return true;
}

void AppendWatermarkBlock(DriverContext* context, DWORD kind, PjlTextBuffer& out) {
  const LONG start = out.length();
  const auto rows = ApiGetWatermarkListRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    const WatermarkListRow& row = rows[i];
    if (row.kind != kind && row.kind != kWmRowCommon) continue;
    if (row.type == 0) {
      const auto literals = ApiGetWatermarkLiterals();
      if (row.settingOrLiteral >= literals.size()) continue;
      out.Append("@PJL SET ");
      out.Append(literals[row.settingOrLiteral].optionName);
      out.Append(" = ");
      out.Append(literals[row.settingOrLiteral].valueText);
      out.Append(" \r\n");
      continue;
    }
    ULONG_PTR value = 0;
    // Only a page row that was written and said "no range" makes its range rows pointless.
    if (AppendModelRow(context, row, out, &value) && row.skip != 0 && value == 0) i += row.skip;
  }
  if (out.length() != start) out.Append("", 1);
}

// Copies a built list answer: the size, then the bytes when they fit.
LONG AnswerList(const char* data, DWORD size, DWORD capacity, char* buffer, DWORD* needed) {
  if (needed != nullptr) *needed = size;
  if (size == 0) return 0;
  if (buffer == nullptr || capacity < size) return 1;
  std::memcpy(buffer, data, size);
  return 0;
}

// Writes the texts of the entries that `take` admits as a double-NUL list.
template <typename Take>
LONG ListEntryTexts(const PjlOptionRow* row, Take take, DWORD capacity, char* buffer, DWORD* needed) {
  if (needed != nullptr) *needed = 0;
  if (row == nullptr || row->values.empty()) return 0;
  DWORD size = 0;
  for (const PjlValueEntry& entry : row->values)
    if (take(entry)) size += DWORD(std::strlen(entry.text) + 1);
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
  if (row->settingId != kPjlSetNupType || !CfgHasAnyLockBit(context) || !CfgIsNupLocked(context)) return true;
  if (entry.value == 0) return false;
  if (CfgIsNupAllLocked(context)) return true;
  const auto assignments = entry.assignments.span();
  return !assignments.empty() && assignments[0].settingId == kPjlSetNupPostKind &&
         assignments[0].value == CurrentValue(context, kPjlSetNupKindLocked);
}

// The shared walk of the two allowed-value queries.
LONG CollectAllowedValueIds(DriverContext* context, const PjlOptionRow* row, bool skipHidden, DWORD capacity,
                            LONG* buffer, DWORD* count) {
  // An administrator lock answers the locked value alone.
  for (const LockedValueRow& lock : ApiGetLockedValueRows()) {
    if (lock.settingId == 0 || lock.settingId != row->settingId) continue;
    if (CurrentValue(context, lock.lockBitSetting) == 0) continue;
    const LONG locked = CurrentValue(context, lock.lockedValueSetting);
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

const char* ApiModelText(uint64_t field) { return reinterpret_cast<const char*>(MdlAddress(field)); }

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

DWORD ApiGetPjlSlotAlias(DWORD settingId) { return settingId == kPjlSetFuncSelectSort ? DWORD(kPjlSetSortType) : 0; }

// --- Conditions ----------------------------------------------------------------------------------

BOOL ApiEvalPjlCondition(DriverContext* context, PjlTermList terms) {
  const auto span = terms.span();
  return EvalTerms(
      span, [](size_t) { return true; },
      [&](size_t i) { return CurrentValue(context, span[i].settingId & 0xFFFF) == span[i].value; });
}

BOOL ApiEvalPjlSupportCondition(DriverContext* context, PjlTermList terms) {
  const auto span = terms.span();
  return EvalTerms(
      span, [&](size_t i) { return SupportSettingOf(span[i].settingId & 0xFFFF) != 0; },
      [&](size_t i) { return CurrentValue(context, SupportSettingOf(span[i].settingId & 0xFFFF)) == span[i].value; });
}

// --- Values --------------------------------------------------------------------------------------

const DescriptionItemNode* ApiFindModelItemNode(DriverContext* context, DWORD settingId, DWORD variant) {
  if (context == nullptr || context->model == nullptr || settingId == 0) return nullptr;
  const DescriptionItemNode* first = nullptr;
  const DescriptionItemNode* lastOfVariant = nullptr;
  for (auto* node = reinterpret_cast<const DescriptionItemNode*>(MdlAddress(context->model->firstItem));
       node != nullptr;) {
    const DescriptionItemNode n = ReadNode(node);
    if (n.settingId == settingId) {
      if (first == nullptr) first = node;
      if (n.variant == variant) {
        if (n.commands != 0) return node;
        lastOfVariant = node;
      }
    }
    node = reinterpret_cast<const DescriptionItemNode*>(MdlAddress(n.next));
  }
  return lastOfVariant != nullptr ? lastOfVariant : first;
}

const PjlValueEntry* ApiFindPjlValueEntry(DriverContext* context, const PjlOptionRow* row, const char* text) {
  if (row == nullptr || text == nullptr) return nullptr;
  const PjlValueEntry* firstWithText = nullptr;
  for (const PjlValueEntry& entry : row->values) {
    if (std::strcmp(entry.text, text) != 0) continue;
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
  return entry != nullptr ? AnswerText(entry->optionName, capacity, buffer) : 0;
}

DWORD ApiParseModelValue(DriverContext* context, const DescriptionItemNode* node, DWORD settingId, DWORD type,
                         const char* text, ULONG_PTR* value) {
  if (node == nullptr || text == nullptr || value == nullptr) return 0;
  const DescriptionItemNode n = ReadNode(node);
  switch (type) {
    case kPjlTypePickOne: {
      *value = 0;
      if (!IsListForm(MdlValueFormOfType(n.type))) return 1;
      for (const void* entry = MdlAddress(n.values); entry != nullptr; entry = MdlNextValue(entry)) {
        const auto e = MdlReadRecord<ValueEntry>(entry);
        if (e.command != 0 && std::strcmp(ApiModelText(e.command), text) == 0) {
          *value = DWORD(e.code & 0xFFFF);
          break;
        }
      }
      return 1;
    }
    case kPjlTypeBoolean: {
      *value = 0;
      if (MdlValueFormOfType(n.type) == kMdlFormBoolean && n.values != 0) {
        const auto record = MdlReadRecord<BooleanValueRecord>(MdlAddress(n.values));
        if (record.trueCommand != 0 && std::strcmp(ApiModelText(record.trueCommand), text) == 0) *value = 1;
      }
      return 1;
    }
    case kPjlTypeNumeric: {
      int64_t v = 0;
      if (!ReadDecimal(text, &v)) return 0;
      int64_t scaleN = 1, scaleD = 1;
      if (v != 0 && ScaleNumbers(n, &scaleN, &scaleD)) {
        v = IsBindingMargin(settingId) ? v * scaleD * kDefaultResolution / (scaleN * MarginResolution(context))
                                       : v * scaleD / scaleN;
        if (v == 0) v = 1;
      }
      if (v > 0x7FFFFFFF || !NumericFits(context, n, settingId, v)) return 0;
      *value = ULONG_PTR(v);
      return 1;
    }
    case kPjlTypeString:
      *value = reinterpret_cast<ULONG_PTR>(text);
      return 1;
    default:
      return 0;
  }
}

DWORD ApiFormatModelValue(DriverContext* context, const DescriptionItemNode* node, DWORD settingId, ULONG_PTR value,
                          DWORD type, DWORD capacity, char* buffer) {
  if (node == nullptr) return 0;
  const DescriptionItemNode n = ReadNode(node);
  switch (type) {
    case kPjlTypePickOne: {
      if (!IsListForm(MdlValueFormOfType(n.type))) return 0;
      for (const void* entry = MdlAddress(n.values); entry != nullptr; entry = MdlNextValue(entry)) {
        const auto e = MdlReadRecord<ValueEntry>(entry);
        if ((e.code & 0xFFFF) != (value & 0xFFFF)) continue;
        if (e.command == 0 || *ApiModelText(e.command) == 0) return 0;
        return AnswerText(ApiModelText(e.command), capacity, buffer);
      }
      return 0;
    }
    case kPjlTypeBoolean: {
      if (MdlValueFormOfType(n.type) != kMdlFormBoolean || n.values == 0) return 0;
      const auto record = MdlReadRecord<BooleanValueRecord>(MdlAddress(n.values));
      const uint64_t text = value != 0 ? record.trueCommand : record.falseCommand;
      return text != 0 ? AnswerText(ApiModelText(text), capacity, buffer) : 0;
    }
    case kPjlTypeNumeric: {
      int64_t scaleN = 1, scaleD = 1;
      int64_t w = 0;
      if (ScaleNumbers(n, &scaleN, &scaleD)) {
        const int64_t v = LONG(DWORD(value));
        w = IsBindingMargin(settingId) ? v * scaleN * MarginResolution(context) / (scaleD * kDefaultResolution)
                                       : v * scaleN / scaleD;
        if (w == 0 && v != 0) w = v > 0 ? 1 : -1;
      }
      char text[24];
      const int length = std::snprintf(text, sizeof(text), "%lld", static_cast<long long>(w));
      return CopyIfFits(text, DWORD(length + 1), capacity, buffer);
    }
    case kPjlTypeString: {
      char text[kMaxTextBytes];
      if (!SettingTextAnsi(context, settingId, value, text) || text[0] == 0 || !IsPjlStringText(text)) return 0;
      const size_t length = std::strlen(text);
      const DWORD size = DWORD(length + 3);
      if (buffer != nullptr && capacity >= size) {
        buffer[0] = '"';
        std::memcpy(buffer + 1, text, length);
        buffer[length + 1] = '"';
        buffer[length + 2] = 0;
      }
      return size;
    }
    default:
      return 0;
  }
}

// --- Printer options and values ------------------------------------------------------------------

BOOL ApiIsPjlValueAllowed(DriverContext* context, const PjlValueEntry* entry) {
  if (entry == nullptr || (entry->flags & kPjlNeverOffered) != 0) return FALSE;
  if ((entry->flags & kPjlHidden) != 0 && entry->condition.count == 0) return FALSE;
  return ApiEvalPjlCondition(context, entry->condition);
}

LONG ApiGetPrinterOption(DriverContext* context, const char* name, DWORD capacity, char* buffer, DWORD* needed) {
  if (needed != nullptr) *needed = 0;
  if (context == nullptr) return -1;
  return ListEntryTexts(
      ApiFindPjlOption(name, kPjlUsageOption),
      [&](const PjlValueEntry& entry) { return ApiIsPjlValueAllowed(context, &entry) != FALSE; }, capacity, buffer,
      needed);
}

LONG ApiGetPrinterValue(DriverContext* context, const char* name, DWORD capacity, char* buffer, DWORD* needed) {
  if (needed != nullptr) *needed = 0;
  if (context == nullptr) return -1;
  const PjlOptionRow* row = ApiFindPjlOption(name, kPjlUsageValue);
  if (row == nullptr || !ApiEvalPjlCondition(context, row->rowTerms)) return 0;
  DWORD size = 0;
  if ((row->kind & kPjlKindModelValues) != 0) {
    const DescriptionItemNode* node = ApiFindModelItemNode(context, row->settingId, row->variant);
    if (node != nullptr) {
      const ULONG_PTR value = CfgGetOptionValue(context, row->settingId);
      size = ApiFormatModelValue(context, node, row->settingId, value, row->type, capacity, buffer);
    }
  } else {
    size = ApiGetPjlValueText(nullptr, row, CurrentValue(context, row->settingId), capacity, buffer);
  }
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
  if (row == nullptr || row->values.empty()) return 0;
  return CollectAllowedValueIds(context, row, false, capacity, buffer, count);
}

LONG ApiListAllowedValueIds(DriverContext* context, DWORD settingId, DWORD capacity, LONG* buffer, DWORD* count,
                            DWORD flags) {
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
  return ListEntryTexts(
      row, [&](const PjlValueEntry& entry) { return IsAllowedForSetting(context, row, entry); }, capacity, buffer,
      size);
}

// --- Watermark list --------------------------------------------------------------------------------

LONG ApiGetWaterMarkList(DriverContext* context, DWORD kind, DWORD capacity, char* buffer, DWORD* needed) {
  return ApiGetWaterMarkListFrom(context, {StoGetStampCount, StoLoadStamp}, kind, capacity, buffer, needed);
}

LONG ApiGetWaterMarkListFrom(DriverContext* context, const WatermarkSource& source, DWORD kind, DWORD capacity,
                             char* buffer, DWORD* needed) {
  SettingsBlock* block = context != nullptr ? CfgGetSettingsBlock(context) : nullptr;
  if (block == nullptr || source.count == nullptr || source.load == nullptr) return -1;
  // Loading stamps overwrites the settings; the DEVMODE part is put back when the list is done.
  std::array<BYTE, kDevmodeSize> saved;
  std::memcpy(saved.data(), block->bytes, saved.size());

  PjlTextBuffer out;
  const DWORD wanted = kind == 0 ? 1 : 2;
  const DWORD stamps = source.count(context);
  for (DWORD i = 0; i < stamps && !out.failed(); ++i) {
    source.load(context, i);
    if (CurrentValue(context, kPjlSetWmKind) != LONG(wanted)) continue;
    AppendWatermarkBlock(context, kind, out);
  }
  std::memcpy(block->bytes, saved.data(), saved.size());
  if (out.failed()) return -1;
  if (out.length() != 0) out.Append("", 1);
  if (out.failed()) return -1;
  return AnswerList(out.text(), DWORD(out.length()), capacity, buffer, needed);
}
