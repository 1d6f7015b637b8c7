// Rule passes over the settings of a context: every item's Transact list run once, in the order of
// the context's item table, after a DEVMODE merge or an option change.
#pragma once

#include <windows.h>

#include "db/db.h"

// Runs the Transact list of the applicable node of every item of the item table, in table order,
// each once (an assignment made by a later item does not run an earlier item again); page ids are
// ignored. Returns the number of items of the table; 0 without a context or item table.
DWORD CfgApplyAllItemRules(DriverContext* context);
// The same for one setting: the page id that an assignment of its list names, else 0.
DWORD CfgApplyItemRules(DriverContext* context, DWORD settingId);
