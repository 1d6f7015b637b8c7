#include "api/value_lists.h"

#include "core/context_services.h"
#include "model/model_eval.h"
#include "model/model_query.h"

namespace {

// Walks the counted values of a PickOne setting (flag 1: only those neither disabled nor
// restricted now), calling `visit` with each value's value-name record. The count, or -1 when the
// item is missing, not PickOne or empty, a value has no value-name record naming it, or none is
// counted.
template <typename Visit>
LONG WalkOptionValues(DriverContext* context, DWORD settingId, DWORD flags, Visit visit) {
  const DescriptionItemNode* node = MdlFindItemNode(settingId, context);
  if (node == nullptr) return -1;
  const auto n = MdlReadRecord<DescriptionItemNode>(node);
  if (n.type != kMdlTypePickOne || n.values == 0) return -1;
  LONG count = 0;
  for (const void* entry = MdlAddress(n.values); entry != nullptr; entry = MdlNextValue(entry)) {
    const DWORD code = MdlGetValueCode(entry);
    const ValueNameRecord* record = CfgFindValueNameById(settingId, code);
    if (record == nullptr || record->valueFlag == 0) return -1;
    if ((flags & 1) != 0 && (MdlIsValueDisabled(node, code, context) || MdlIsValueRestricted(node, code, context)))
      continue;
    visit(count, *record);
    ++count;
  }
  return count > 0 ? count : -1;
}

}  // namespace

LONG ApiListOptionValueIdsEx(DriverContext* context, WORD* buffer, DWORD settingId, DWORD flags) {
  return WalkOptionValues(context, settingId, flags, [&](LONG i, const ValueNameRecord& record) {
    if (buffer != nullptr) buffer[i] = WORD(record.value);
  });
}

LONG ApiListOptionValueNamesEx(DriverContext* context, WCHAR* buffer, DWORD settingId, DWORD slotChars, DWORD flags) {
  if (buffer != nullptr && slotChars == 0) return -1;
  return WalkOptionValues(context, settingId, flags, [&](LONG i, const ValueNameRecord& record) {
    if (buffer != nullptr) CfgLoadResourceString(context, record.valueId, buffer + SIZE_T(i) * slotChars, slotChars, FALSE);
  });
}

LONG ApiListOptionValueNames(DriverContext* context, WCHAR* buffer, DWORD settingId, DWORD slotChars) {
  return ApiListOptionValueNamesEx(context, buffer, settingId, slotChars, 0);
}

LONG ApiListOptionValueIds(DriverContext* context, WORD* buffer, DWORD settingId) {
  return ApiListOptionValueIdsEx(context, buffer, settingId, 0);
}
