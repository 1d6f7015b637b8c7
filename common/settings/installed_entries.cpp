// The entries the settings library installs for the core and the store, and the user-size slot
// that the core's paper steps reach through one of them.
#include "settings/installed_entries.h"

#include "core/installed_entries.h"
#include "settings/custom_size.h"
#include "settings/devmode_defaults.h"
#include "settings/devmode_merge.h"
#include "settings/devmode_version.h"
#include "store/display_texts.h"
#include "store/paths.h"
#include "store/settings_entries.h"
#include "store/sort_type.h"
#include "store/user_sizes.h"

namespace {

// The cached slot of a user-defined size or the custom print size, brought up to date and copied
// into user-size editor set `alt` (the second set for the source paper); null without a work area.
const CustomSizeSlot* UserSizeSlot(DWORD code, DriverContext* context, bool alt) {
  StoReloadAllUserSizes(context);
  const DWORD slot = StoGetSlotOfCustomPaperCode(code, context);
  StoCaptureCustomPaperToSlot(context, code, slot);
  if (alt) {
    StoApplyUserSizeCacheToEditorAlt(context, slot);
  } else {
    StoApplyUserSizeCacheToEditor(context, slot);
  }
  return StoGetCustomSizeSlot(context, slot);
}

constexpr CoreEntries kCoreEntries{
    StoIsUserSizePaperCode,
    StoGetSlotOfCustomPaperCode,
    StoLoadUserSizeByIndex,
    StoGetCustomSizeSlot,
    StoReloadAllUserSizes,
    StoCaptureCustomPaperToSlot,
    StoGetUserSizeListName,
    StoLoadResourceString,
    StoHasSortTypeValues,
    StoBuildServerQueueName,
    UserSizeSlot,
    CfgGetCustomPaperControlLimitsOn,
    CfgDestroyContext,
};

constexpr StoreEntries kStoreEntries{
    CfgMergeDevmode,
    CfgTakeStoredDevmode,
    CfgRunDevmodeConversion,
    CfgIsUserSizeWithinLimits,
    CfgGetCustomPaperLimits,
    CfgGetCustomSizePageSettings,
};

}  // namespace

void CfgInstallSettingsEntries() {
  CfgInstallLibraryModuleEntries();
  CfgInstallCoreEntries(&kCoreEntries);
  StoInstallSettingsEntries(&kStoreEntries);
}
