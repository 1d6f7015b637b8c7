// Model values as PJL texts and back: the item node of a setting, a text read into the setting's
// value (scaled and range-checked) and a value formatted for a command.
#include "api/pjl_options.h"

#include <cstdio>
#include <cstring>

#include "api/pjl_options-private.h"
#include "core/system_services.h"
#include "model/model_query.h"

namespace {

using namespace pjl;

constexpr LONG kDefaultResolution = 1200;   // dots per inch a stored dot length is counted in
constexpr DWORD kWideTextTypeAlt = 13;      // the second wide-text type code of the item table

// --- Model values --------------------------------------------------------------------------------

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

bool IsBindingMargin(DWORD settingId) { return settingId == kSetMarginOdd || settingId == kSetMarginEven; }

// The output resolution that binding margins are counted at; an unset one counts as 1200 dpi.
int64_t MarginResolution(DriverContext* context) {
  const LONG r = CurrentValue(context, kSetDstResolutionW);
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

}  // namespace

const char* ApiModelText(uint64_t field) { return reinterpret_cast<const char*>(MdlAddress(field)); }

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

