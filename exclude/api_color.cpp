// The object variants of the colour adjustments, and the colour profiles of the colour module.
#include "api_services.h"
#include "core/extension_modules.h"
#include "core/module_data.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"

namespace {

// {dialog, control, setting, text variant, line variant, image variant}. The first row of a setting
// is the one used; the repeated rows of the balance page stand for its second set of controls.
struct ObjectVariantRow {
  WORD dialog, control, setting, text, line, image;
};
constexpr ObjectVariantRow kObjectVariants[] = {
    {1021, 2258, 137, 967, 968, 969},    {1021, 2256, 133, 961, 962, 963},
    {1021, 2260, 134, 964, 965, 966},    {1021, 2574, 132, 958, 959, 960},
    {1021, 2820, 163, 1043, 1059, 1075}, {1038, 2264, 138, 970, 971, 972},
    {1038, 2267, 139, 973, 974, 975},    {1038, 2270, 140, 976, 977, 978},
    {1038, 2273, 141, 979, 980, 981},    {1038, 2275, 142, 982, 983, 984},
    {1038, 2277, 143, 985, 986, 987},    {1038, 2263, 138, 970, 971, 972},
    {1038, 2266, 139, 973, 974, 975},    {1038, 2269, 140, 976, 977, 978},
    {1038, 2272, 141, 979, 980, 981},    {1038, 2274, 142, 982, 983, 984},
    {1038, 2276, 143, 985, 986, 987},    {0, 0, 0, 0, 0, 0},
};

}  // namespace

DWORD ApiMapValueByObject(DriverContext*, DWORD settingId, DWORD object) {
  for (const ObjectVariantRow* row = kObjectVariants; row->setting != 0; ++row) {
    if (row->setting != settingId) continue;
    switch (object) {
      case 0: return row->text;
      case 1: return row->line;
      case 2: return row->image;
      default: return settingId;
    }
  }
  return settingId;
}

DWORD ApiMapAdjustValue(DriverContext* context, DWORD settingId) {
  if (CfgGetSettingValue(context, kSetAdjustMode) != 1) return settingId;  // xdmAdjustMode
  return ApiMapValueByObject(context, settingId, DWORD(CfgGetSettingValue(context, kSetAdjustObject)));  // xdmAdjustObject
}

LONG ApiGetColorProfileCount(DriverContext* context) {
  ModuleDataRecord record{};
  return CfgRunModuleDataOperation(context, kDataProfileCount, &record) ? record.r[0] : 0;
}

BOOL ApiGetColorProfileName(DriverContext* context, LONG index, WCHAR* buffer, DWORD chars) {
  if (buffer == nullptr || chars == 0) return FALSE;
  ModuleDataRecord record{};
  record.r[0] = index;
  record.text = buffer;
  record.textChars = chars;
  return CfgRunModuleDataOperation(context, kDataProfileName, &record) ? TRUE : FALSE;
}
