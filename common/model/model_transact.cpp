// Rule passes: each item's Transact list in item-table order.
#include "model/model_services.h"

#include "model/model_eval.h"
#include "model/model_query.h"

DWORD CfgApplyAllItemRules(DriverContext* context) {
  if (context == nullptr || context->items == nullptr) return 0;
  const DWORD count = DWORD(context->items->count);
  for (DWORD i = 0; i < count; ++i) CfgApplyItemRules(context, DWORD(context->items->rows[i].id));
  return count;
}

DWORD CfgApplyItemRules(DriverContext* context, DWORD settingId) {
  const DescriptionItemNode* node = MdlFindItemNode(settingId, context);
  return node != nullptr ? MdlRunItemTransact(node, context) : 0;
}
