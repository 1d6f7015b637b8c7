// The font arrays that the list settings of a settings block own.
#include "store/font_lists.h"

#include <initializer_list>

#include "core/settings_store.h"
#include "core/system_services.h"

void StoFreeFontLists(DriverContext* context, SettingsBlock* block) {
  if (context == nullptr || block == nullptr) return;
  for (DWORD id : {kSetFontTable, kSetDeviceFonts, kSetOptionFonts, kSetInstOptionFonts}) {
    ContextSettingItem* item = CfgFindSettingItem(context, id);
    if (item == nullptr || block != context->settingsBlock) continue;
    CfgFreeIfSet(reinterpret_cast<void*>(CfgReadSettingValue(context, item)));
    CfgWriteSettingValue(context, item, 0);
  }
}
