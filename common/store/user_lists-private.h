// What the user-list files share: the settings INI copied aside, counts and list values of its
// printer section.
#pragma once

#include <windows.h>

#include "core/driver_context.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/store_text-private.h"

namespace sto {

constexpr DWORD kKeyChars = 64;
constexpr DWORD kSectionChars = 261;
constexpr DWORD kListPathChars = 261;

// The settings-INI path, copied aside: the work area's copy is rebuilt by every request.
inline bool SettingsIni(DriverContext* context, WCHAR* out) {
  const WCHAR* path = StoGetSettingsIniPath(context);
  return path != nullptr && path[0] != 0 && sto::CopyWhole(out, MAX_PATH, path);
}
inline bool StampIni(DriverContext* context, WCHAR* out) {
  const WCHAR* path = StoGetSettingsIniPathFromInfo(context, nullptr, nullptr);
  return path != nullptr && path[0] != 0 && sto::CopyWhole(out, MAX_PATH, path);
}

// A count read from the INI; anything that is not a non-negative number counts as 0.
inline DWORD ReadCount(const WCHAR* section, const WCHAR* key, const WCHAR* file) {
  const INT value = INT(StoReadIniInt(section, key, 0, file));
  return value > 0 ? DWORD(value) : 0;
}

// A count of the printer section of the settings INI.
inline DWORD PrinterSectionCount(DriverContext* context, const WCHAR* key) {
  WCHAR ini[MAX_PATH];
  if (context == nullptr || !SettingsIni(context, ini)) return 0;
  return ReadCount(StoGetSettingsSectionCached(context), key, ini);
}

inline BOOL WriteNumber(const WCHAR* section, const WCHAR* key, DWORD value, const WCHAR* file) {
  WCHAR text[16];
  if (!sto::FormatWhole(text, 16, u"%d", int(value))) return FALSE;
  return StoWriteIniString(section, key, text, file);
}

// The value of list key `key` (+ `suffix`) in the printer section of the settings INI.
inline DWORD ReadListValue(DriverContext* context, const WCHAR* key, const WCHAR* suffix, WCHAR* out, DWORD size) {
  out[0] = 0;
  WCHAR ini[MAX_PATH];
  WCHAR name[kKeyChars + 8];
  if (key == nullptr || !SettingsIni(context, ini) || !sto::CopyWhole(name, kKeyChars + 8, key) ||
      !sto::AppendWhole(name, kKeyChars + 8, {suffix}))
    return 0;
  return StoReadIniString(StoGetSettingsSectionCached(context), name, u"", out, size, ini);
}

}  // namespace sto
