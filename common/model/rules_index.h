// The entries of the item table that a rules pass over a description must visit: those whose node
// has a Transact list, and those whose node follows the settings when one of the nodes it may be
// has one. Found once per listed description (model_cache.cpp builds it with the list entry and
// frees it with the entry) instead of on every pass. Internal to common/model.
#pragma once

#include <windows.h>

#include "db/db.h"
#include "model/model_blob.h"

struct MdlRulesIndex;

// The index of a relocated description, against the database's item table, whose copy every
// context holds. Null without a description or when memory runs out (a pass then walks the table).
MdlRulesIndex* MdlBuildRulesIndex(const ModelDescription* model);
// Null is allowed.
void MdlFreeRulesIndex(MdlRulesIndex* index);
// The rules pass of CfgApplyAllItemRules through the index: the same items, in table order, with
// the same effects. 1, or 0 with nothing run when the context's item table is not laid out as the
// table the index was built against.
DWORD MdlRunIndexedItemRules(const MdlRulesIndex* index, DriverContext* context);
// Number of entries (for tests); 0 for null.
DWORD MdlCountRulesIndexEntries(const MdlRulesIndex* index);
