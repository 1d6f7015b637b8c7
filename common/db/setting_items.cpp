// Publishes the item table.
#include "db/db_private.h"
#include "db/setting_item_table.h"

const CountedTable<const SettingItem> g_CfgItemTable = {std::size(cfgdb::kSettingItems),
                                                        cfgdb::kSettingItems};
