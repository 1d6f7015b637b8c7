// Index of the Transact lists of a description, in item-table order.
#include "model/rules_index.h"

#include <cstddef>
#include <cstdlib>

#include "model/model_eval.h"
#include "model/model_query.h"

struct MdlRulesEntry {
  DWORD position;                   // row of the item table
  DWORD settingId;
  const DescriptionItemNode* node;  // null: the node follows the settings and is found on each pass
};

struct MdlRulesIndex {
  ULONG_PTR tableCount;             // rows of the item table it was built against
  DWORD count;
  MdlRulesEntry entries[1];
};

namespace {

bool HasTransactList(const DescriptionItemNode* node) {
  const ItemRule* rule = MdlGetNodeRule(node);
  return rule != nullptr && MdlReadRecord<ItemRule>(rule).transacts1 != 0;
}

// Whether a pass over the item may run anything, and the node it runs when that node is fixed.
// An item whose node follows the settings may end on its fixed node or on any base node of its
// id; when none of them has a Transact list, the pass only asks which applies, and that question
// puts back everything it changes (MdlFindItemNode), so the item need not be visited.
bool PassVisits(const ModelDescription* model, DWORD settingId, const DescriptionItemNode** node) {
  *node = nullptr;
  const DescriptionItemNode* fixed = MdlLookupModelItemNode(model, settingId);
  if (!MdlItemNodeFollowsSettings(settingId)) {
    if (!HasTransactList(fixed)) return false;
    *node = fixed;
    return true;
  }
  if (HasTransactList(fixed)) return true;
  for (const DescriptionItemNode* at = reinterpret_cast<const DescriptionItemNode*>(MdlAddress(model->firstItem));
       at != nullptr;) {
    const DescriptionItemNode n = MdlReadRecord<DescriptionItemNode>(at);
    if (n.variant == 0 && n.settingId == settingId && HasTransactList(at)) return true;
    at = reinterpret_cast<const DescriptionItemNode*>(MdlAddress(n.next));
  }
  return false;
}

}  // namespace

MdlRulesIndex* MdlBuildRulesIndex(const ModelDescription* model) {
  // The ids are read from the packed table: the rows themselves are not built for this.
  const CountedTable<const SettingItem>* table = CfgGetContextTemplateWithoutNames()->items;
  if (model == nullptr || table == nullptr || (table->count > 0 && table->rows == nullptr)) return nullptr;
  const DescriptionItemNode* node = nullptr;
  DWORD count = 0;
  for (ULONG_PTR i = 0; i < table->count; ++i) count += PassVisits(model, CfgGetItemIdAt(i), &node) ? 1 : 0;
  const size_t entries = count > 0 ? count : 1;
  auto* index = static_cast<MdlRulesIndex*>(
      malloc(offsetof(MdlRulesIndex, entries) + entries * sizeof(MdlRulesEntry)));
  if (index == nullptr) return nullptr;
  index->tableCount = table->count;
  index->count = 0;
  for (ULONG_PTR i = 0; i < table->count; ++i) {
    const DWORD id = CfgGetItemIdAt(i);
    if (PassVisits(model, id, &node)) index->entries[index->count++] = {DWORD(i), id, node};
  }
  return index;
}

void MdlFreeRulesIndex(MdlRulesIndex* index) { free(index); }

DWORD MdlRunIndexedItemRules(const MdlRulesIndex* index, DriverContext* context) {
  const CountedTable<ContextSettingItem>* table = context != nullptr ? context->items : nullptr;
  if (index == nullptr || table == nullptr || table->count != index->tableCount) return 0;
  // Contexts copy the database's table row for row (CfgFindSettingItem finds items by the same
  // positions); an entry that does not meet its item there leaves the pass to the whole walk.
  for (DWORD i = 0; i < index->count; ++i) {
    const MdlRulesEntry& e = index->entries[i];
    if (table->rows[e.position].id != e.settingId) return 0;
  }
  for (DWORD i = 0; i < index->count; ++i) {
    const MdlRulesEntry& e = index->entries[i];
    if (e.node == nullptr) {
      CfgApplyItemRules(context, e.settingId);
    } else {
      MdlRunItemTransact(e.node, context);
    }
  }
  return 1;
}

DWORD MdlCountRulesIndexEntries(const MdlRulesIndex* index) { return index != nullptr ? index->count : 0; }
