// The user-information file, the custom media list test and the user-code memory.
#include "store/user_info.h"

#include <cstdio>

#include "core/build_switches.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "store/ini_access.h"
#include "db/ini_keys.h"
#include "store/paths.h"
#include "db/setting_ids.h"
#include "store/store_text-private.h"

namespace {

constexpr DWORD kSpecialCount = 16;
// The user-code memory is not kept in this build: the DEVMODE and printer data decide.
constexpr bool kUserCodeMemoryEnabled = false;
// GetUserNameW's limit for a user name, terminator included.
constexpr DWORD kUserNameChars = 257;
// Characters of a user code, as the code settings hold it (8 and a terminator), with room to spare.
constexpr DWORD kUserCodeChars = 64;

// The section of the user-information file whose function keys apply, or false when the chain
// ends: the file named in the driver INI, then its "SectionName".
bool FindUserInformationSection(DriverContext* context, WCHAR* file, WCHAR* section) {
  const WCHAR* driverIni = StoGetDriverIniPath(context);
  const WCHAR* printerSection = StoGetSettingsSectionCached(context);
  if (driverIni == nullptr || driverIni[0] == 0 || printerSection == nullptr || printerSection[0] == 0) return false;
  if (StoReadIniString(printerSection, u"UserInfomationFile", u"", file, MAX_PATH, driverIni) == 0 || file[0] == 0)
    return false;
  if (!StoExpandSystemRootPath(file, MAX_PATH, context) || !StoIsFullPath(file)) return false;
  WCHAR kind[16] = {};
  if (StoReadIniString(u"Common", u"SectionName", u"", kind, 16, file) == 0) return false;
  if (sto::EqualNoCase(kind, u"User")) {
    DWORD size = kUserNameChars;
    return GetUserNameW(section, &size) && section[0] != 0;
  }
  if (sto::EqualNoCase(kind, u"Driver")) return sto::CopyWhole(section, kUserNameChars, StoGetModelName(context));
  if (sto::EqualNoCase(kind, u"Printer")) return sto::CopyWhole(section, kUserNameChars, printerSection);
  return false;
}

void FormatFunctionKey(WCHAR* out, DWORD number) {
  char text[24];  // "Function" and up to ten digits of a DWORD
  std::snprintf(text, sizeof(text), "Function%lu", static_cast<unsigned long>(number));
  DWORD i = 0;
  for (; text[i] != 0; ++i) out[i] = WCHAR(text[i]);
  out[i] = 0;
}

}  // namespace

// --- User-information file -----------------------------------------------------------------------

void StoLoadUserInformationFlags(DriverContext* context) {
  if (context == nullptr) return;
  WCHAR file[MAX_PATH] = {};
  WCHAR section[kUserNameChars] = {};
  enum { kNotYet, kFound, kEnded } state = kNotYet;
  for (DWORD k = 0; k < kSpecialCount; ++k) {
    const DWORD id = kSetSpecial1 + k;
    if (!CfgIsBuildOptionSet(k)) {
      CfgSetSettingValue(context, id, 0);
      continue;
    }
    if (state == kNotYet) state = FindUserInformationSection(context, file, section) ? kFound : kEnded;
    if (state == kEnded) {
      CfgSetSettingValue(context, id, 0);
      continue;
    }
    WCHAR key[16];
    FormatFunctionKey(key, k + 1);
    CfgSetSettingValue(context, id, StoReadIniInt(section, key, 0, file));
  }
}

void StoLoadUserSettingsEnabled(DriverContext* context) {
  // The per-user value is read only in builds that carry kBuildOptionUserSettingsEnabled; this one does not carry the
  // reader at all, so setting 1170 keeps what the user-information file gave it.
  if (context == nullptr || !CfgIsBuildOptionSet(kBuildOptionUserSettingsEnabled)) return;
}

// --- Custom media list ---------------------------------------------------------------------------

BOOL StoIsCustomMediaListInUse(const DriverContext* context) {
  return CfgIsBuildOptionSet(kBuildOptionCustomMedia) && CfgHasModelFeature(context, kModelFeatureCustomMedia);
}

// --- User-code memory ----------------------------------------------------------------------------

DWORD StoLoadUserCodeMemory(DriverContext* context) {
  if (context == nullptr) return 0;
  WCHAR path[MAX_PATH] = {};
  StoBuildWorkFolderPath(path, MAX_PATH, kIniFirstRunFile, context);
  const WCHAR* section = StoGetSettingsSectionCached(context);
  if (path[0] == 0 || section == nullptr || section[0] == 0) return 0;

  DWORD flag = 0;
  WCHAR code[kUserCodeChars] = {};
  if (StoFileExists(path)) {
    WCHAR text[16] = {};
    StoReadIniString(section, kIniKeyUserCodeUse, u"", text, 16, path);
    if (text[0] != 0) {
      flag = StoReadIniInt(section, kIniKeyUserCodeUse, 0, path);
      StoReadIniString(section, kIniKeyUserCodeString, u"", code, kUserCodeChars, path);
    } else {
      // A printer without its own memory starts from the code last used on this machine.
      StoReadIniString(kIniSectionUserCodeMemory, kIniKeyMruUserCode, u"", code, kUserCodeChars, path);
      StoWriteIniString(section, kIniKeyUserCodeUse, u"0", path);
      StoWriteIniString(section, kIniKeyUserCodeString, code, path);
    }
  } else {
    StoWriteIniString(section, kIniKeyUserCodeUse, u"0", path);
    StoWriteIniString(section, kIniKeyUserCodeString, u"", path);
    StoWriteIniString(kIniSectionUserCodeMemory, kIniKeyMruUserCode, u"", path);
  }
  const DWORD fixed = StoReadIniInt(section, kIniKeyUserCodeFix, 0, path);

  CfgSetSettingValue(context, kSetLogCodeUse, flag);
  CfgSetSettingText(context, CfgFindSettingItem(context, kSetLogCode), code);
  CfgSetSettingText(context, CfgFindSettingItem(context, kSetDllLogCode), code);
  CfgSetUserCodeFix(context, fixed);
  return 1;
}

DWORD StoLoadUserCodeMemoryIfLocal(DriverContext* context) {
  if (CfgIsServerPrinter(context) && CfgGetSettingValue(context, kSetServerLogCode) != 0) return 1;
  return StoLoadUserCodeMemory(context);
}

DWORD StoLoadUserCodeMemoryIfEnabled(DriverContext* context) {
  if (!kUserCodeMemoryEnabled) return 1;
  return StoLoadUserCodeMemory(context);
}

namespace {

// The printer's section and the memory's path, or false; never on a print-server connection whose
// server keeps the logging settings.
bool KeptUserCodePlace(DriverContext* context, WCHAR* path, const WCHAR** section) {
  if (context == nullptr) return false;
  if (CfgIsServerPrinter(context) && CfgGetSettingValue(context, kSetServerLogCode) != 0) return false;
  StoBuildWorkFolderPath(path, MAX_PATH, kIniFirstRunFile, context);
  *section = StoGetSettingsSectionCached(context);
  return path[0] != 0 && *section != nullptr && (*section)[0] != 0;
}

}  // namespace

DWORD StoLoadKeptUserCode(DriverContext* context) {
  WCHAR path[MAX_PATH] = {};
  const WCHAR* section = nullptr;
  if (!KeptUserCodePlace(context, path, &section) || !StoFileExists(path)) return 0;
  WCHAR code[kUserCodeChars] = {};
  if (StoReadIniString(section, kIniKeyUserCodeString, u"", code, kUserCodeChars, path) == 0) return 0;
  // Outside input: a code longer than the setting holds is cut by the setting's own field.
  CfgSetSettingText(context, CfgFindSettingItem(context, kSetLogCode), code);
  return 1;
}

DWORD StoSaveKeptUserCode(DriverContext* context) {
  WCHAR path[MAX_PATH] = {};
  const WCHAR* section = nullptr;
  if (!KeptUserCodePlace(context, path, &section)) return 0;
  WCHAR code[kUserCodeChars] = {};
  CfgGetSettingText(context, CfgFindSettingItem(context, kSetLogCode), code, kUserCodeChars);
  code[kUserCodeChars - 1] = 0;
  const bool inUse = CfgGetSettingValue(context, kSetLogCodeUse) != 0;
  StoWriteIniString(section, kIniKeyUserCodeUse, inUse ? u"1" : u"0", path);
  StoWriteIniString(section, kIniKeyUserCodeString, code, path);
  if (inUse && code[0] != 0) StoWriteIniString(kIniSectionUserCodeMemory, kIniKeyMruUserCode, code, path);
  return 1;
}
