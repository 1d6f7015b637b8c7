#include "api/value_lists.h"

#include "model/model_eval.h"
#include "model/model_query.h"

LONG ApiListOptionValueIdsEx(DriverContext* context, WORD* buffer, DWORD settingId, DWORD flags) {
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
    if (buffer != nullptr) buffer[count] = WORD(record->value);
    ++count;
  }
  return count > 0 ? count : -1;
}

LONG ApiListOptionValueIds(DriverContext* context, WORD* buffer, DWORD settingId) {
  return ApiListOptionValueIdsEx(context, buffer, settingId, 0);
}
