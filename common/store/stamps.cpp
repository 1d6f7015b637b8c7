// The user's stamps (watermarks): sections of the settings INI counted in its language section.
#include "store/user_lists.h"

#include "core/languages.h"
#include "core/settings_store.h"
#include "store/list_limits.h"
#include "store/section_swap.h"
#include "store/settings_file.h"
#include "store/settings_section.h"
#include "db/setting_ids.h"

#include "db/ini_keys.h"
#include "store/user_lists-private.h"

namespace {
using namespace sto;
}  // namespace

// --- Stamps ----------------------------------------------------------------------------------------

// Clamped here, where every walk of the list reads it: the file is the user's to edit, and a count
// far past the list's room would walk the upgrade's re-save, the locks and the export through
// billions of sections.
DWORD StoGetStampCount(DriverContext* context) {
  WCHAR ini[MAX_PATH];
  if (context == nullptr || !StampIni(context, ini)) return 0;
  return StoClampListCount(kStoListStamps, ReadCount(CfgCopyLanguageCode(context), kIniKeyStampCount, ini));
}

DWORD StoSetStampCount(DriverContext* context, DWORD count) {
  WCHAR ini[MAX_PATH];
  if (context == nullptr || !StampIni(context, ini)) return 0;
  return WriteNumber(CfgCopyLanguageCode(context), kIniKeyStampCount, count, ini) ? 1 : 0;
}

DWORD StoLoadStampSection(DriverContext* context, const WCHAR* section) {
  WCHAR ini[MAX_PATH];
  if (context == nullptr || section == nullptr || !StampIni(context, ini)) return 0;
  sto::SectionSwap swap(context);
  if (!swap.Use(section)) return 0;
  return StoLoadSettingsFile(context->printer, ini, kXferStamp, context);
}

DWORD StoSaveStampSection(DriverContext* context, const WCHAR* section) {
  WCHAR ini[MAX_PATH];
  if (context == nullptr || section == nullptr || !StampIni(context, ini)) return 0;
  DWORD result = 0;
  {
    sto::SectionSwap swap(context);
    if (swap.Use(section)) result = StoSaveSettingsFile(context->printer, ini, kXferStamp, context);
  }
  // The captured preset values may no longer match the stamps.
  StoCachePresetValues(context, nullptr, kPresetCacheFree);
  return result;
}

DWORD StoLoadStamp(DriverContext* context, DWORD n) {
  WCHAR section[kSectionChars];
  if (context == nullptr || !StoFormatStampSection(section, kSectionChars, n, context)) return 0;
  const DWORD result = StoLoadStampSection(context, section);
  CfgSetOptionValue(context, kSetWmID, n);
  return result;
}

DWORD StoSaveStamp(DriverContext* context, DWORD n) {
  WCHAR section[kSectionChars];
  if (context == nullptr || !StoFormatStampSection(section, kSectionChars, n, context)) return 0;
  if (n != kStampOutsideList && n >= StoGetStampCount(context)) StoSetStampCount(context, n + 1);
  CfgSetOptionValue(context, kSetWmID, n);
  return StoSaveStampSection(context, section);
}

void StoCheckPresetStamp(DriverContext* context) {
  const DWORD stamp = DWORD(CfgGetOptionValue(context, kSetWmID));
  if (CfgGetSettingValue(context, kSetFuncSelectWaterMark) != 0 && stamp < StoGetStampCount(context)) {
    const DWORD kind = DWORD(CfgGetSettingValue(context, kSetWmKind));
    if (kind >= 1 && kind <= 3) {
      StoLoadStamp(context, stamp);
      CfgSetOptionValue(context, kSetWmID, stamp);
    }
    return;
  }
  CfgSetOptionValue(context, kSetFuncSelectWaterMark, 0);
  CfgSetOptionValue(context, kSetWmID, 0);
}

DWORD StoReloadSelectedStamp(DriverContext* context) {
  if (context == nullptr || CfgGetSettingValue(context, kSetFuncSelectWaterMark) == 0) return 0;
  if (!CfgIsValueInSettingList(kSetWmKind, LONG(CfgGetSettingValue(context, kSetWmKind)))) return 0;
  return StoLoadStamp(context, DWORD(CfgGetSettingValue(context, kSetWmID)));
}

