// The entries the settings library installs for the rooms below it are all in place once the
// library is loaded. The program is linked as a driver library is, with the whole settings library
// (common/CMakeLists.txt), and builds no context: what it reads is what loading installed. An entry
// left out would otherwise go unnoticed, each call through it answering as an empty store.
#include <gtest/gtest.h>

#include "core/extension_modules.h"
#include "core/installed_entries.h"
#include "store/settings_entries.h"

namespace {

// Every field of the three records is an address: a record that gains one fails here until the
// new field is named in the test below.
static_assert(sizeof(CoreEntries) == 13 * sizeof(void*), "name CoreEntries' new field below");
static_assert(sizeof(StoreEntries) == 6 * sizeof(void*), "name StoreEntries' new field below");
static_assert(sizeof(LibraryModuleEntries) == 3 * sizeof(void*), "name LibraryModuleEntries' new field below");

struct Field {
  const char* name;
  bool set;
};

TEST(InstalledEntries, EveryEntryIsSetAtLoad) {
  const LibraryModuleEntries* modules = CfgGetLibraryModules();
  ASSERT_NE(modules, nullptr) << "the module entries are not installed at load";
  const CoreEntries& core = CfgGetCoreEntries();
  const StoreEntries& store = StoGetSettingsEntries();
  const Field fields[] = {
      {"LibraryModuleEntries::table", modules->table != nullptr},
      {"LibraryModuleEntries::evalConditionItem", modules->evalConditionItem != nullptr},
      {"LibraryModuleEntries::runDataOperation", modules->runDataOperation != nullptr},
      {"CoreEntries::isUserSizePaperCode", core.isUserSizePaperCode != nullptr},
      {"CoreEntries::getSlotOfCustomPaperCode", core.getSlotOfCustomPaperCode != nullptr},
      {"CoreEntries::loadUserSizeByIndex", core.loadUserSizeByIndex != nullptr},
      {"CoreEntries::getCustomSizeSlot", core.getCustomSizeSlot != nullptr},
      {"CoreEntries::reloadAllUserSizes", core.reloadAllUserSizes != nullptr},
      {"CoreEntries::captureCustomPaperToSlot", core.captureCustomPaperToSlot != nullptr},
      {"CoreEntries::getUserSizeListName", core.getUserSizeListName != nullptr},
      {"CoreEntries::loadResourceString", core.loadResourceString != nullptr},
      {"CoreEntries::hasSortTypeValues", core.hasSortTypeValues != nullptr},
      {"CoreEntries::buildServerQueueName", core.buildServerQueueName != nullptr},
      {"CoreEntries::getUserSizeSlot", core.getUserSizeSlot != nullptr},
      {"CoreEntries::getCustomPaperControlLimitsOn", core.getCustomPaperControlLimitsOn != nullptr},
      {"CoreEntries::destroyContext", core.destroyContext != nullptr},
      {"StoreEntries::mergeDevmode", store.mergeDevmode != nullptr},
      {"StoreEntries::takeStoredDevmode", store.takeStoredDevmode != nullptr},
      {"StoreEntries::runDevmodeConversion", store.runDevmodeConversion != nullptr},
      {"StoreEntries::isUserSizeWithinLimits", store.isUserSizeWithinLimits != nullptr},
      {"StoreEntries::getCustomPaperLimits", store.getCustomPaperLimits != nullptr},
      {"StoreEntries::getCustomSizePageSettings", store.getCustomSizePageSettings != nullptr},
  };
  for (const Field& field : fields) EXPECT_TRUE(field.set) << field.name << " is not set at load";
  // The module table the entries name holds the library's rows.
  if (modules->table != nullptr) {
    EXPECT_GT(modules->table->count, 0);
  }
}

}  // namespace
