// The stamp list kept in the settings files: removing and re-saving stamps, and reading the
// default stamps of the driver INI and the stamps of a settings file.
#include "lists/stamp_list.h"

#include "core/context_services.h"
#include "core/languages.h"
#include "core/module_undo.h"
#include "core/settings_store.h"
#include "printer/work_paths.h"
#include "store/ini_access.h"
#include "db/ini_keys.h"
#include "store/section_swap.h"
#include "store/settings_file.h"
#include "store/settings_section.h"
#include "store/user_lists.h"

namespace {

// The load of `section` of `file` (stamp items only) under that section name.
DWORD LoadStampSection(DriverContext* context, const WCHAR* file, const WCHAR* section) {
  if (context == nullptr || file == nullptr || file[0] == 0 || section == nullptr) return 0;
  sto::SectionSwap swap(context);
  if (!swap.Use(section)) return 0;
  return StoLoadSettingsFile(context->printer, file, kXferStamp, context);
}

DWORD ReadCount(const WCHAR* file, const WCHAR* section) {
  if (file == nullptr || file[0] == 0 || section == nullptr) return 0;
  const INT count = INT(StoReadIniInt(section, kIniKeyStampCount, 0, file));
  return count > 0 ? DWORD(count) : 0;
}

const WCHAR* DriverIni(DriverContext* context) { return PrnGetDriverIniPathFromInfo(context, nullptr); }

}  // namespace

DWORD LstDeleteStamp(DriverContext* context, DWORD n) {
  if (context == nullptr) return 0;
  const DWORD count = StoGetStampCount(context);
  if (n >= count) return 0;
  const bool bracket = CfgPushDevmodeUndo(context) != 0;
  // The count stays until every later stamp has moved down: an interruption leaves a duplicate
  // but never a shortened list that has lost its last stamps.
  bool moved = true;
  for (DWORD j = n + 1; j < count && moved; ++j)
    moved = StoLoadStamp(context, j) != 0 && StoSaveStamp(context, j - 1) != 0;
  if (bracket) CfgPopDevmodeUndo(context, 1);
  const bool shortened = moved && StoSetStampCount(context, count - 1) != 0;
  StoCachePresetValues(context, nullptr, kPresetCacheFree);
  return shortened ? 1 : 0;
}

DWORD LstResaveAllStamps(DriverContext* context) {
  if (context == nullptr) return 0;
  const DWORD count = StoGetStampCount(context);
  const bool bracket = CfgPushDevmodeUndo(context) != 0;
  // A stamp is written again only from its own section: one that cannot be read would otherwise
  // take the settings of the stamp before it.
  for (DWORD i = 0; i < count; ++i)
    if (StoLoadStamp(context, i) != 0) StoSaveStamp(context, i);
  if (bracket) CfgPopDevmodeUndo(context, 1);
  return 1;
}

DWORD LstReadDefaultStampCount(DriverContext* context) {
  if (context == nullptr) return 0;
  return ReadCount(DriverIni(context), CfgCopyLanguageCode(context));
}

DWORD LstLoadDefaultStamp(DriverContext* context, DWORD n) {
  WCHAR section[64];
  if (context == nullptr || !StoFormatStampSection(section, 64, n, context)) return 0;
  return LstLoadDefaultStampList(context, section);
}

DWORD LstLoadDefaultStampList(DriverContext* context, const WCHAR* section) {
  if (context == nullptr) return 0;
  return LoadStampSection(context, DriverIni(context), section);
}

DWORD LstReadStampCount(const WCHAR* file, const WCHAR* section, DriverContext* /*context*/) {
  return ReadCount(file, section);
}

DWORD LstLoadStampSectionFromFile(const WCHAR* file, ULONG_PTR /*unused*/, const WCHAR* section,
                                  DriverContext* context) {
  return LoadStampSection(context, file, section);
}

DWORD LstLoadStampEntryFromFile(const WCHAR* file, ULONG_PTR /*unused*/, DWORD n, DriverContext* context) {
  WCHAR section[64];
  if (context == nullptr || !StoFormatStampSection(section, 64, n, context)) return 0;
  return LoadStampSection(context, file, section);
}
