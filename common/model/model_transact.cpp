// Rule passes: each item's Transact list in item-table order.
#include "model/model_services.h"

#include "model/model_cache.h"
#include "model/model_eval.h"
#include "model/model_query.h"
#include "model/rules_index.h"

DWORD CfgApplyAllItemRules(DriverContext* context) {
  if (context == nullptr || context->items == nullptr) return 0;
  const DWORD count = DWORD(context->items->count);
  // A listed description knows which items have a Transact list; for the others finding the node
  // is all a pass does.
  if (MdlRunIndexedItemRules(MdlFindRulesIndex(context->model), context)) return count;
  for (DWORD i = 0; i < count; ++i) CfgApplyItemRules(context, DWORD(context->items->rows[i].id));
  return count;
}

DWORD CfgApplyItemRules(DriverContext* context, DWORD settingId) {
  const DescriptionItemNode* node = MdlFindItemNode(settingId, context);
  return node != nullptr ? MdlRunItemTransact(node, context) : 0;
}
