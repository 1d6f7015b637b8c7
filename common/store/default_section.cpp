// The printer's default-settings section of the settings INI, with its device keys and ranges.
#include "store/user_lists.h"

#include "store/section_swap.h"
#include "store/settings_file.h"
#include "store/settings_section.h"
#include "db/setting_ids.h"

#include "store/user_lists-private.h"

namespace {

using namespace sto;

// The default section's name: the printer section followed by ".DefaultSection", within 260
// characters.
bool DefaultSectionName(DriverContext* context, WCHAR* out) {
  return sto::CopyWhole(out, kSectionChars, StoGetSettingsSectionCached(context)) && out[0] != 0 &&
         sto::AppendWhole(out, kSectionChars, {u".DefaultSection"});
}

}  // namespace

// --- Default section -------------------------------------------------------------------------------

DWORD CfgLoadDefaultSection(DriverContext* context) {
  WCHAR ini[MAX_PATH], section[kSectionChars], marker[kSectionChars];
  if (context == nullptr || !SettingsIni(context, ini) || !DefaultSectionName(context, section)) return 0;
  const WCHAR* key = CfgGetSettingName(context, kSetMachineID);
  if (key == nullptr || StoReadIniString(section, key, u"", marker, kSectionChars, ini) == 0 || marker[0] == 0)
    return 0;
  {
    sto::SectionSwap swap(context);
    if (!swap.Use(section)) return 0;
    const CfgSettingsMutexCall mutexCall;
    if (!StoLoadSettingsFileInSection(context->printer, ini, kXferRead, context) && CfgSettingsMutexCall::Marked())
      return 0;
  }
  for (const auto& range : kStoDefaultRanges)
    StoTransferSettingRange(ini, kXferRead | kXferExport, context, section, nullptr, nullptr, range[0], range[1]);
  return 1;
}

DWORD CfgSaveDefaultSection(DriverContext* context) {
  WCHAR ini[MAX_PATH], section[kSectionChars];
  if (context == nullptr || !SettingsIni(context, ini) || !DefaultSectionName(context, section)) return 0;
  {
    sto::SectionSwap swap(context);
    if (!swap.Use(section)) return 0;
    // The section, its device keys and both ranges are one write under the settings mutex.
    const CfgSettingsMutexCall mutexCall;
    if (!StoSaveDefaultSettingsSection(context->printer, ini, context) && CfgSettingsMutexCall::Marked()) return 0;
  }
  return 1;
}
