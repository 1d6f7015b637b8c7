// The model information copied from the driver INI into the settings INI, and the repair of stored
// custom-size and stamp lists that are incomplete.
#include "install/printer_information.h"

#include "base/context.h"
#include "core/context_services.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/languages.h"
#include "core/module_undo.h"
#include "core/settings_store.h"
#include "db/db.h"
#include "db/setting_ids.h"
#include "lists/user_sizes.h"
#include "lists/stamp_list.h"
#include "printer/package_export.h"
#include "printer/path_text-private.h"
#include "printer/work_paths.h"
#include "store/ini_access.h"
#include "db/ini_keys.h"
#include "store/list_limits.h"
#include "store/paths.h"
#include "store/settings_section.h"
#include "store/user_lists.h"
#include "store/user_sizes.h"

namespace {

// The stamp's settings in their stored order.
constexpr DWORD kStampKeys[] = {117, 935, 936, 937, 938, 939, 940, 941, 942, 943, 944, 118, 945, 946,
                                947, 948, 949, 950, 951, 952, 929, 930, 931, 932, 933, 1081, 1098};
// The custom size's settings: name, width, length, tray, orientation.
constexpr DWORD kSizeKeys[] = {915, 916, 917, 918, 919};
constexpr DWORD kStampCount = sizeof(kStampKeys) / sizeof(kStampKeys[0]);
constexpr DWORD kSizeCount = sizeof(kSizeKeys) / sizeof(kSizeKeys[0]);
// A key added to or dropped from either array stops the build here, because callers of
// InstStampKeySettings and InstSizeKeySettings are told the counts 27 and 5 in the header.
static_assert(kStampCount == 27 && kSizeCount == 5, "the stored key sets");

// Values compared with the stored kSetWmKind setting in IsStampWhole. Any other value, and the 0
// read for a missing key, exempts no key from the check.
constexpr DWORD kWmKindText = 1, kWmKindImage = 2;
// Counts the terminator, so a profile value longer than 1023 characters is read, and then copied
// on, cut to 1023.
constexpr DWORD kValueChars = 1024;
constexpr WCHAR kMissing[] = u"\x1\x2";  // a default no stored value can hold

// Copies `key` of `section` from `source` into `target`; an empty value too unless `skipEmpty`.
void CopyKey(const WCHAR* source, const WCHAR* target, const WCHAR* section, const WCHAR* key, bool skipEmpty) {
  WCHAR value[kValueChars] = {};
  // A key absent from the source reads as empty, just like one stored empty. Without `skipEmpty`,
  // either one blanks the target's value.
  GetPrivateProfileStringW(section, key, u"", value, kValueChars, source);
  if (skipEmpty && value[0] == 0) return;
  WritePrivateProfileStringW(section, key, value, target);
}

// The count key of the language section of `file`, at most its list's limit.
DWORD ReadListCount(const WCHAR* file, const WCHAR* language, const WCHAR* key) {
  return StoReadListCount(language, key, file);
}

// Copies the count key and, for each entry below it, "QstVersion" (when not empty) and the keys of
// `settings` of its section.
void CopyDefaultList(const WCHAR* settingsIni, const WCHAR* driverIni, const WCHAR* language, const WCHAR* countKey,
                     DWORD (*format)(WCHAR*, DWORD, DWORD, DriverContext*), const DWORD* settings, DWORD settingCount,
                     DriverContext* context) {
  CopyKey(driverIni, settingsIni, language, countKey, false);
  // The settings INI's readers walk the count as stored: one its list cannot hold is kept clamped.
  StoClampListCountsInSection(language, settingsIni);
  // Counts from the driver INI, so entries the settings INI holds beyond the model's own are not
  // touched by the loop.
  const DWORD count = ReadListCount(driverIni, language, countKey);
  for (DWORD n = 0; n < count; ++n) {
    WCHAR section[64];
    // An index whose section name cannot be formatted is passed over and the later entries are
    // still copied.
    if (!format(section, 64, n, context)) continue;
    // An entry without its own version leaves the target's version key alone. The settings below
    // are copied even when empty, so no value of an older default stays mixed in with the new
    // ones.
    CopyKey(driverIni, settingsIni, section, kIniKeyQstVersion, true);
    for (DWORD k = 0; k < settingCount; ++k) {
      const WCHAR* key = CfgGetSettingName(context, settings[k]);
      if (key != nullptr && key[0] != 0) CopyKey(driverIni, settingsIni, section, key, false);
    }
  }
}

// Hands the modules a three-slot record: source path, target path, and `keep`.
// InstCopyModelListDefaults passes 1 when the settings INI is already current and 0 after it has
// copied the lists. The record lives on this stack frame, so it is valid only during the call.
void SendProfileDefaults(DriverContext* context, const WCHAR* driverIni, const WCHAR* settingsIni, ULONG_PTR keep) {
  ULONG_PTR record[3] = {reinterpret_cast<ULONG_PTR>(driverIni), reinterpret_cast<ULONG_PTR>(settingsIni), keep};
  CfgSendModuleEvent(context, kEventCopyProfileCounters, record);
}

// The stored value of setting `id` in `section` of the settings INI; false when missing or empty.
bool HasStoredValue(const WCHAR* ini, const WCHAR* section, DWORD id, DriverContext* context) {
  // A setting without a name counts as not stored, whereas CopyDefaultList simply leaves such a
  // setting out.
  const WCHAR* key = CfgGetSettingName(context, id);
  if (key == nullptr || key[0] == 0) return false;
  WCHAR value[kValueChars] = {};
  GetPrivateProfileStringW(section, key, u"", value, kValueChars, ini);
  // Tests for text, not for a number: a stored "0" is a value.
  return value[0] != 0;
}

// A custom-size list is whole when its count agrees with the model's and every slot holds its four
// size values.
bool IsSizeListWhole(const WCHAR* ini, const WCHAR* language, DWORD defaults, DriverContext* context) {
  const DWORD stored = GetPrivateProfileIntW(language, kIniKeyFreeSizeCount, 0, ini);
  // A model count of 0 means there is nothing to compare with, so any non-zero stored count
  // passes. With 10 from the model and 5 stored, the list is rebuilt.
  if (stored == 0 || (defaults != 0 && defaults != stored)) return false;
  // Walks every slot the store provides, not just the stored count, so one empty slot past the
  // count also makes the list incomplete.
  for (DWORD n = 0; n < StoGetUserSizeSlotCount(); ++n) {
    WCHAR section[64];
    if (!StoFormatFreeSizeSection(section, 64, n, context)) return false;
    // Starts at 1 to leave out the name (915): an unnamed size is still whole, and only 916 to 919
    // must hold values.
    for (DWORD k = 1; k < kSizeCount; ++k)
      if (!HasStoredValue(ini, section, kSizeKeys[k], context)) return false;
  }
  return true;
}

// A stamp is whole when every key holds a value; a text stamp needs no image, an image stamp no text.
bool IsStampWhole(const WCHAR* ini, const WCHAR* section, DriverContext* context) {
  const WCHAR* kindKey = CfgGetSettingName(context, kSetWmKind);
  const DWORD kind = kindKey != nullptr ? GetPrivateProfileIntW(section, kindKey, 0, ini) : 0;
  for (DWORD id : kStampKeys) {
    if (kind == kWmKindText && (id == kSetWmImage || id == kSetWmImageName)) continue;
    if (kind == kWmKindImage && (id == kSetWmChar || id == kSetWmCharName)) continue;
    if (!HasStoredValue(ini, section, id, context)) return false;
  }
  return true;
}

// Overwrites entries 0 to `defaults` - 1 with the model's sizes when the check fails. The stored
// entries are not read back first, so the user's changes to those sizes are lost, unlike in
// RepairStampList.
void RepairSizeList(const WCHAR* ini, const WCHAR* language, DriverContext* context) {
  const DWORD defaults = LstReadDefaultCustomSizeCount(context);
  if (IsSizeListWhole(ini, language, defaults, context)) return;
  // The loop below uses the context to carry each size from the load to the save, so the DEVMODE
  // state is pushed first and restored afterwards. The pop runs only if the push succeeded, which
  // keeps the two paired.
  const bool pushed = CfgPushDevmodeUndo(context) != 0;
  LstWriteCustomSizeCount(context, defaults);
  for (DWORD n = 0; n < defaults; ++n) {
    WCHAR section[64];
    if (!StoFormatFreeSizeSection(section, 64, n, context)) continue;
    LstLoadDefaultCustomSizeList(context, section);
    StoSaveUserSizeByIndex(context, n);
  }
  if (pushed) CfgPopDevmodeUndo(context, 1);
}

void RepairStampList(const WCHAR* ini, DriverContext* context) {
  DWORD count = StoGetStampCount(context);
  // An empty list is never whole. The loop stops at the first stamp that fails, and that one
  // failure sends every stamp through the rebuild.
  bool whole = count >= 1;
  for (DWORD n = 0; whole && n < count; ++n) {
    WCHAR section[64];
    whole = StoFormatStampSection(section, 64, n, context) && IsStampWhole(ini, section, context);
  }
  if (whole) return;
  const DWORD defaults = LstReadDefaultStampCount(context);
  const bool pushed = CfgPushDevmodeUndo(context) != 0;
  // A stamp the settings mutex kept from being loaded is not saved back.
  const CfgSettingsMutexCall mutexCall;
  // The count is raised to the model's when lower and otherwise kept, so extra stamps survive: 3
  // stored with 5 defaults gives 5, while 8 stored with 5 defaults stays 8.
  if (count < defaults) {
    count = StoClampListCount(kStoListStamps, defaults);
    StoSetStampCount(context, count);
  }
  for (DWORD n = 0; n < count; ++n) {
    WCHAR section[64];
    // Stamps past the model's own take the defaults of section 0. With 8 stamps and 5 defaults,
    // entries 5 to 7 start from section 0 and entries 0 to 4 from their own sections.
    if (!StoFormatStampSection(section, 64, n < defaults ? n : 0, context)) continue;
    // The order matters: the default goes into the context first, then stamp n is loaded over it,
    // then the result is saved. Loading the default second would lay it over the stored stamp.
    LstLoadDefaultStampList(context, section);
    StoLoadStamp(context, n);
    StoSaveStamp(context, n);
  }
  if (pushed) CfgPopDevmodeUndo(context, 1);
}

}  // namespace

// The array is static, so the caller must not free it. `count` may be null.
const DWORD* InstStampKeySettings(DWORD* count) {
  if (count != nullptr) *count = kStampCount;
  return kStampKeys;
}

const DWORD* InstSizeKeySettings(DWORD* count) {
  if (count != nullptr) *count = kSizeCount;
  return kSizeKeys;
}

DWORD InstIsQstVersionOutdated(const WCHAR* settingsIni, DWORD /*ignored*/, DWORD* missing, DriverContext* context) {
  if (missing != nullptr) *missing = 0;
  const WCHAR* language = CfgCopyLanguageCode(context);
  // Without a path or a language nothing can be compared, and the 0 returned here reads as "not
  // outdated" to the caller.
  if (settingsIni == nullptr || language == nullptr) return 0;
  WCHAR value[32] = {};
  // The kMissing default separates an absent key from one stored empty. An empty one goes on to
  // the comparison below as version 0.
  GetPrivateProfileStringW(language, kIniKeyQstVersion, kMissing, value, 32, settingsIni);
  if (inst::EqualNoCase(value, kMissing)) {
    if (missing != nullptr) *missing = 1;
    return 1;
  }
  const DWORD stored = GetPrivateProfileIntW(language, kIniKeyQstVersion, 0, settingsIni);
  const DWORD driver = DWORD(context->identity->slots[kIdPrivateVersion2].number);
  // Only the major version decides, so a driver that differs in the minor part alone does not
  // cause the default lists to be copied again.
  return StoIsSameMajorVersion(stored, driver) ? 0 : 1;
}

DWORD InstCopyQstVersion(const WCHAR* settingsIni, const WCHAR* driverIni, DriverContext* context) {
  const WCHAR* language = CfgCopyLanguageCode(context);
  if (language == nullptr || language[0] == 0) return 0;
  CopyKey(driverIni, settingsIni, language, kIniKeyQstVersion, false);
  // Means that a language was found; the result of the write is not looked at.
  return 1;
}

DWORD InstCopyModelListDefaults(const WCHAR* settingsIni, const WCHAR* driverIni, DriverContext* context,
                                const PRINTER_INFO_2W* info2) {
  if (context == nullptr || settingsIni == nullptr || driverIni == nullptr) return 0;
  // The section serves only as a precondition: the copies below go to the language section and to
  // the sections of the single sizes and stamps.
  const WCHAR* section = StoGetSettingsSectionFromInfo(context, info2);
  const WCHAR* language = CfgCopyLanguageCode(context);
  if (section == nullptr || section[0] == 0 || language == nullptr || language[0] == 0) return 0;
  DWORD missing = 0;
  // A settings INI of the current major version keeps its lists as the user left them, and only
  // the modules are told. Copying here would reset edited sizes and stamps at each initialisation.
  if (StoFileExists(settingsIni) && !InstIsQstVersionOutdated(settingsIni, 0, &missing, context)) {
    SendProfileDefaults(context, driverIni, settingsIni, 1);
    return 1;
  }
  CopyDefaultList(settingsIni, driverIni, language, kIniKeyFreeSizeCount, StoFormatFreeSizeSection, kSizeKeys, kSizeCount,
                  context);
  CopyDefaultList(settingsIni, driverIni, language, kIniKeyStampCount, StoFormatStampSection, kStampKeys, kStampCount,
                  context);
  SendProfileDefaults(context, driverIni, settingsIni, 0);
  // The language section's version is written after the lists. A run that stops during the lists
  // therefore leaves the old or missing version in place, and the next call copies them again.
  const WCHAR* const switches[] = {kIniKeyQstVersion, kIniKeyBidiSupportModel, kIniKeyBidiSupportFont,
                                   kIniKeyBidiSupport};
  for (const WCHAR* key : switches) CopyKey(driverIni, settingsIni, language, key, false);
  return 1;
}

DWORD InstCopyDefaultSizeValues(const WCHAR* settingsIni, const WCHAR* driverIni, DriverContext* context,
                                const DRIVER_INFO_3W* info3, DWORD mode) {
  const WCHAR* language = CfgCopyLanguageCode(context);
  if (settingsIni == nullptr || driverIni == nullptr || language == nullptr) return 0;
  WCHAR list[MAX_PATH] = {};
  GetPrivateProfileStringW(language, kIniKeyDefaultQst, u"", list, MAX_PATH, driverIni);
  // A model that names no default list file ends here, before the driver INI is marked.
  if (list[0] == 0) return 0;
  PrnMakePathAbsoluteFromInfo(list, MAX_PATH, context, info3);
  if (!StoFileExists(list)) return 0;
  // The number of entries comes from the driver INI, while the values come from the default list
  // file.
  const DWORD count = ReadListCount(driverIni, language, kIniKeyFreeSizeCount);
  for (DWORD n = 0; n < count; ++n) {
    WCHAR section[64];
    if (!StoFormatFreeSizeSection(section, 64, n, context)) continue;
    for (DWORD id : kSizeKeys) {
      const WCHAR* key = CfgGetSettingName(context, id);
      if (key == nullptr || key[0] == 0) continue;
      WCHAR value[kValueChars] = {};
      GetPrivateProfileStringW(section, key, kMissing, value, kValueChars, list);
      // Only keys present in the list file are written, including those present but empty. An
      // absent key keeps what the settings INI already has, such as the value
      // InstCopyModelListDefaults put there.
      if (!inst::EqualNoCase(value, kMissing)) WritePrivateProfileStringW(section, key, value, settingsIni);
    }
  }
  // This mark is what lets InstWritePrinterInformationEx finish an upgrade early when it is called
  // without a context.
  const DWORD marked = PrnWriteIniKeepFileTime(kIniKeyBatchInstallDone, kIniKeyBatchInstallDone, u"1", driverIni, mode);
  // A failed mark matters in mode 1 only; other modes answer 1 regardless. The size values are
  // already written by then and stay.
  return mode == 1 && marked == 0 ? 0 : 1;
}

// Takes no mutex itself; InstWritePrinterInformationEx holds it around this call, and a direct
// caller has to see to it. The steps run in order because the default size values must land on top
// of the copied lists.
DWORD InstWritePrinterInformationSection(HANDLE printer, DWORD /*value*/, DWORD type, DriverContext* context,
                                         BOOL perUser, const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3) {
  if (context == nullptr) return 0;
  WCHAR driverIni[MAX_PATH] = {}, settingsIni[MAX_PATH] = {};
  if (!inst::CopyWhole(driverIni, MAX_PATH, PrnGetDriverIniPathFromInfo(context, info3)) || driverIni[0] == 0)
    return 0;
  if (perUser) {
    inst::CopyWhole(settingsIni, MAX_PATH, StoGetSettingsIniPathFromInfo(context, info2, info3));
  } else {
    PrnGetSettingsIniPathByMode(settingsIni, MAX_PATH, 0, printer, info2);
  }
  // Neither branch above has its result checked. The buffer starts zeroed, so an empty path is the
  // sign of failure.
  if (settingsIni[0] == 0) return 0;
  if (type != kPrinterInfoInitialise) {
    // An upgrade refreshes only the version and leaves the stored lists alone. Afterwards the
    // version check finds the settings INI current.
    InstCopyQstVersion(settingsIni, driverIni, context);
  } else {
    InstCopyModelListDefaults(settingsIni, driverIni, context, info2);
  }
  PrnCopyPrinterInformationKey(nullptr, settingsIni, driverIni);
  // The result is ignored because a model without a default list file is a normal case, so the
  // function still answers 1.
  InstCopyDefaultSizeValues(settingsIni, driverIni, context, info3, 1);
  return 1;
}

DWORD InstWritePrinterInformationEx(HANDLE printer, DWORD value, DWORD type, DriverContext* context, BOOL perUser,
                                    const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3) {
  // From here on each way out must release the mutex, including the early return for a marked
  // driver INI.
  if (!CfgLockSettingsMutex(nullptr)) return 0;
  DWORD result = 0;
  DriverContext* own = nullptr;
  if (context == nullptr) {
    WCHAR driverIni[MAX_PATH] = {}, done[8] = {};
    PrnGetDriverIniPathByPrinter(printer, driverIni, MAX_PATH);
    // Looked at only when the caller brings no context, and before one is built, which spares that
    // work. An initialisation ignores the mark and always goes on.
    if (type != kPrinterInfoInitialise && driverIni[0] != 0) {
      GetPrivateProfileStringW(kIniKeyBatchInstallDone, kIniKeyBatchInstallDone, u"", done, 8, driverIni);
      if (done[0] != 0) {
        CfgUnlockSettingsMutex(nullptr);
        return 1;
      }
    }
    own = BaseCreateContextNoDriverInfo(printer, printer, nullptr, kKindPropertySheets, info2);
    context = own;
  }
  if (context != nullptr) result = InstWritePrinterInformationSection(printer, value, type, context, perUser, info2, info3);
  // Only the context made here is released, still under the mutex; a caller's context stays the
  // caller's.
  if (own != nullptr) CfgReleaseContext(own);
  CfgUnlockSettingsMutex(nullptr);
  return result;
}

DWORD InstWritePrinterInformation(HANDLE printer, DWORD value, DWORD type, DriverContext* context,
                                  const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3) {
  return InstWritePrinterInformationEx(printer, value, type, context, FALSE, info2, info3);
}

DWORD InstRepairSizeAndStampLists(DriverContext* context) {
  if (context == nullptr) return 0;
  const WCHAR* driverIni = StoGetDriverIniPath(context);
  const WCHAR* section = StoGetSettingsSectionCached(context);
  const WCHAR* language = CfgCopyLanguageCode(context);
  WCHAR ini[MAX_PATH] = {};
  inst::CopyWhole(ini, MAX_PATH, StoGetSettingsIniPath(context));
  // The driver INI path and the section are only tested, not passed on. If either is missing,
  // neither list is touched.
  if (driverIni == nullptr || driverIni[0] == 0 || section == nullptr || section[0] == 0 || language == nullptr ||
      language[0] == 0 || ini[0] == 0)
    return 0;
  // The two lists are checked separately, so a damaged size list does not cause the stamps to be
  // rewritten. The 1 below says that both checks ran, not that something was rebuilt.
  RepairSizeList(ini, language, context);
  RepairStampList(ini, context);
  return 1;
}
