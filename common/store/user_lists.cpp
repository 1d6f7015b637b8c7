// User lists in the settings INI: presets, quality sets, stamps and the default section, and the
// preset value cache.
#include "store/user_lists.h"

#include <cstring>

#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/section_swap-private.h"
#include "store/settings_file.h"
#include "store/settings_mutex-private.h"
#include "store/settings_section.h"

namespace {

enum : DWORD {
  kSetMachineId = 35,
  kSetFuncWatermark = 60,
  kSetWatermarkKind = 117,
  kSetWatermarkId = 118,
  kSetUserSetName = 927,
};
constexpr DWORD kKeyChars = 64;
constexpr DWORD kSectionChars = 261;
constexpr DWORD kListPathChars = 261;
// The buffer a preset path is read into.
constexpr DWORD kPresetPathBytes = 2050;

constexpr ULONG_PTR kStatePresetBits = 0xC;
constexpr ULONG_PTR kStateWatermarkBits = 0xC0;

// The settings-INI path, copied aside: the work area's copy is rebuilt by every request.
bool SettingsIni(DriverContext* context, WCHAR* out) {
  const WCHAR* path = StoGetSettingsIniPath(context);
  return path != nullptr && path[0] != 0 && sto::CopyWhole(out, MAX_PATH, path);
}
bool StampIni(DriverContext* context, WCHAR* out) {
  const WCHAR* path = StoGetSettingsIniPathFromInfo(context, nullptr, nullptr);
  return path != nullptr && path[0] != 0 && sto::CopyWhole(out, MAX_PATH, path);
}

// A count read from the INI; anything that is not a non-negative number counts as 0.
DWORD ReadCount(const WCHAR* section, const WCHAR* key, const WCHAR* file) {
  const INT value = INT(StoReadIniInt(section, key, 0, file));
  return value > 0 ? DWORD(value) : 0;
}

// A count of the printer section of the settings INI.
DWORD PrinterSectionCount(DriverContext* context, const WCHAR* key) {
  WCHAR ini[MAX_PATH];
  if (context == nullptr || !SettingsIni(context, ini)) return 0;
  return ReadCount(StoGetSettingsSectionCached(context), key, ini);
}

BOOL WriteNumber(const WCHAR* section, const WCHAR* key, DWORD value, const WCHAR* file) {
  WCHAR text[16];
  if (!sto::FormatWhole(text, 16, u"%d", int(value))) return FALSE;
  return StoWriteIniString(section, key, text, file);
}

// The value of list key `key` (+ `suffix`) in the printer section of the settings INI.
DWORD ReadListValue(DriverContext* context, const WCHAR* key, const WCHAR* suffix, WCHAR* out, DWORD size) {
  out[0] = 0;
  WCHAR ini[MAX_PATH];
  WCHAR name[kKeyChars + 8];
  if (key == nullptr || !SettingsIni(context, ini) || !sto::CopyWhole(name, kKeyChars + 8, key) ||
      !sto::AppendWhole(name, kKeyChars + 8, {suffix}))
    return 0;
  return StoReadIniString(StoGetSettingsSectionCached(context), name, u"", out, size, ini);
}

// --- Preset value cache ------------------------------------------------------------------------------

// A cache slot: the byte count it was captured with, then the values.
struct CachedValues {
  DWORD bytes;
  DWORD reserved;
  BYTE data[1];
};
constexpr SIZE_T kCachedHeader = offsetof(CachedValues, data);

bool IsCachedItem(const ContextSettingItem& item) {
  return (item.stateBits & (kStatePresetBits | kStateWatermarkBits)) != 0 && !CfgIsListSetting(DWORD(item.id));
}

// Bytes of all cached settings, in item-table order.
DWORD CachedBytes(DriverContext* context) {
  DWORD total = 0;
  for (ULONG_PTR i = 0; context->items != nullptr && i < context->items->count; ++i) {
    const ContextSettingItem& item = context->items->rows[i];
    if (IsCachedItem(item)) total += CfgTypeWordSize(item.typeWord);
  }
  return total;
}

ULONG_PTR ReadLittle(const BYTE* at, DWORD size) {
  ULONG_PTR v = 0;
  for (DWORD i = 0; i < size; ++i) v |= ULONG_PTR(at[i]) << (8 * i);
  return v;
}
void WriteLittle(BYTE* at, DWORD size, ULONG_PTR v) {
  for (DWORD i = 0; i < size; ++i) at[i] = BYTE(v >> (8 * i));
}

// Copies every cached setting between the context and `data`; `restore` copies back, bit settings
// only their own bit.
void WalkCached(DriverContext* context, BYTE* data, bool restore) {
  DWORD at = 0;
  for (ULONG_PTR i = 0; i < context->items->count; ++i) {
    const ContextSettingItem& item = context->items->rows[i];
    if (!IsCachedItem(item)) continue;
    const DWORD size = CfgTypeWordSize(item.typeWord);
    BYTE* field = CfgGetSettingAddress(context, &item);
    if (field != nullptr) {
      const DWORD type = CfgTypeWordValueType(item.typeWord);
      if (!restore) {
        std::memcpy(data + at, field, size);
      } else if (CfgIsBitType(type) && size <= sizeof(ULONG_PTR)) {
        // Other settings share the word: only this setting's bit comes back.
        const DWORD bit = type - kTypeFirstBit;
        if (bit < 8 * size) {
          const ULONG_PTR mask = ULONG_PTR(1) << bit;
          const ULONG_PTR current = ReadLittle(field, size);
          WriteLittle(field, size, (current & ~mask) | (ReadLittle(data + at, size) & mask));
        }
      } else {
        std::memcpy(field, data + at, size);
      }
    }
    at += size;
  }
}

LONG PresetSlotOfKey(const WCHAR* key) {
  if (key == nullptr) return -1;
  for (DWORD i = 0; i < kPresetIndexCount; ++i) {
    WCHAR name[kKeyChars];
    if (StoFormatPresetListKey(name, kKeyChars, i, 0) && lstrcmpW(name, key) == 0) return LONG(i);
  }
  return -1;
}

// The default section's name: the printer section followed by ".DefaultSection", within 260
// characters.
bool DefaultSectionName(DriverContext* context, WCHAR* out) {
  return sto::CopyWhole(out, kSectionChars, StoGetSettingsSectionCached(context)) && out[0] != 0 &&
         sto::AppendWhole(out, kSectionChars, {u".DefaultSection"});
}


}  // namespace

// --- Keys ------------------------------------------------------------------------------------------

DWORD StoFormatPresetListKey(WCHAR* buffer, DWORD size, DWORD index, DWORD kind) {
  const WCHAR* suffix = kind == 1 ? u"Name" : kind == 2 ? u"Comment" : u"";
  return sto::FormatWhole(buffer, size, u"PresetList%d%s", int(index), suffix);
}

DWORD StoFormatQualityListKey(WCHAR* buffer, DWORD size, DWORD index) {
  return sto::FormatWhole(buffer, size, u"QualityList%d", int(index));
}

DWORD StoFormatStampSection(WCHAR* buffer, DWORD size, DWORD n, DriverContext* context) {
  return sto::FormatWhole(buffer, size, u"Stamp%d%s", int(n), CfgGetLanguageCode(context));
}

// --- Presets ---------------------------------------------------------------------------------------

DWORD CfgAppendPresetListEntry(DriverContext* context, const WCHAR* path, const WCHAR* name, const WCHAR* comment) {
  WCHAR ini[MAX_PATH];
  if (context == nullptr || !SettingsIni(context, ini)) return 0;
  // The count is read and the entry written as one step: two appends at once each get a place.
  sto::SettingsMutexHold mutex(context);
  if (!mutex.held()) return 0;
  const WCHAR* section = StoGetSettingsSectionCached(context);
  const DWORD n = ReadCount(section, u"Count", ini);
  const WCHAR* values[3] = {path, name, comment};
  for (DWORD kind = 0; kind < 3; ++kind) {
    WCHAR key[kKeyChars];
    if (StoFormatPresetListKey(key, kKeyChars, n, kind)) StoWriteIniString(section, key, values[kind], ini);
  }
  WriteNumber(section, u"Count", n + 1, ini);
  StoCachePresetValues(context, nullptr, kPresetCacheFree);
  return 1;
}

DWORD CfgClearPresetList(DriverContext* context) {
  WCHAR ini[MAX_PATH];
  if (context == nullptr) return 0;
  sto::SettingsMutexHold mutex(context);
  if (!mutex.held()) return 0;
  if (SettingsIni(context, ini)) WriteNumber(StoGetSettingsSectionCached(context), u"Count", 0, ini);
  StoCachePresetValues(context, nullptr, kPresetCacheFree);
  return 1;
}

DWORD StoGetPresetCount(DriverContext* context) { return PrinterSectionCount(context, u"Count"); }

DWORD StoLoadPresetByKey(DriverContext* context, const WCHAR* key) {
  if (context == nullptr) return 0;
  if (auto* path = static_cast<WCHAR*>(CfgAllocZeroed(kPresetPathBytes))) {
    ReadListValue(context, key, u"", path, kListPathChars);
    CfgSetLastLoadStatus(context, kLoadDone);
    if (path[0] == 0) {
      WCHAR first[kKeyChars];
      if (StoFormatPresetListKey(first, kKeyChars, 0, 0)) ReadListValue(context, first, u"", path, kListPathChars);
    }
    const DWORD loaded = StoLoadSettingsFile(context->printer, path, kXferUnchecked | kXferPresetGroup, context);
    CfgFreeIfSet(path);
    if (!loaded && StoSettingsMutexRefused()) return 0;
  }
  // The preset's stamp must still exist; a stamp that is gone switches the watermark off.
  const DWORD stamp = DWORD(CfgGetOptionValue(context, kSetWatermarkId));
  if (CfgGetSettingValue(context, kSetFuncWatermark) != 0 && stamp < StoGetStampCount(context)) {
    const DWORD kind = DWORD(CfgGetSettingValue(context, kSetWatermarkKind));
    if (kind >= 1 && kind <= 3) {
      StoLoadStamp(context, stamp);
      CfgSetOptionValue(context, kSetWatermarkId, stamp);
    }
  } else {
    CfgSetOptionValue(context, kSetFuncWatermark, 0);
    CfgSetOptionValue(context, kSetWatermarkId, 0);
  }
  StoCachePresetValues(context, key, kPresetCacheCapture);
  CfgSendSettingsLoadedEvent(context);
  return 1;
}

DWORD StoLoadPresetByIndex(DriverContext* context, DWORD index) {
  WCHAR key[kKeyChars];
  if (index >= kPresetIndexCount || !StoFormatPresetListKey(key, kKeyChars, index, 0)) return 0;
  return StoLoadPresetByKey(context, key);
}

DWORD StoCachePresetValues(DriverContext* context, const WCHAR* key, DWORD mode) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return 0;
  if (mode == kPresetCacheEmpty || mode == kPresetCacheFree) {
    for (void*& slot : work->presetCache) {
      if (mode == kPresetCacheFree) CfgFreeIfSet(slot);
      slot = nullptr;
    }
    return 0;
  }
  if (mode != kPresetCacheRestore && mode != kPresetCacheCapture) return 0;
  const LONG index = PresetSlotOfKey(key);
  if (index < 0 || context->items == nullptr) return 0;
  void*& slot = work->presetCache[index];
  // The set of cached settings can grow (a stamp transfer adds settings to the watermark group),
  // so a slot records the byte count it was captured with and is only used with that count.
  const DWORD bytes = CachedBytes(context);
  auto* cached = static_cast<CachedValues*>(slot);
  if (mode == kPresetCacheCapture) {
    if (cached != nullptr && cached->bytes != bytes) {
      CfgFreeIfSet(cached);
      slot = cached = nullptr;
    }
    if (cached == nullptr) {
      slot = cached = static_cast<CachedValues*>(CfgAllocZeroed(kCachedHeader + bytes + 1));
      if (cached == nullptr) return 0;
      cached->bytes = bytes;
    }
    WalkCached(context, cached->data, false);
    return 0;
  }
  if (cached == nullptr || cached->bytes != bytes) return 0;
  WalkCached(context, cached->data, true);
  return 1;
}

// --- Quality sets ----------------------------------------------------------------------------------

DWORD StoGetQualityCount(DriverContext* context) { return PrinterSectionCount(context, u"QualityCount"); }

DWORD StoLoadQualitySetName(DriverContext* context, const WCHAR* key) {
  if (context == nullptr) return 0;
  WCHAR name[kListPathChars];
  ReadListValue(context, key, u"Name", name, kListPathChars);
  return CfgSetSettingText(context, CfgFindSettingItem(context, kSetUserSetName), name) != nullptr ? 1 : 0;
}

DWORD StoLoadQualitySetByKey(DriverContext* context, const WCHAR* key) {
  if (context == nullptr) return 0;
  WCHAR path[kListPathChars];
  ReadListValue(context, key, u"", path, kListPathChars);
  const DWORD result = StoLoadSettingsFile(context->printer, path, kXferQuality, context);
  StoLoadQualitySetName(context, key);
  return result;
}

DWORD StoLoadQualitySetByIndex(DriverContext* context, DWORD index) {
  WCHAR key[kKeyChars];
  return StoFormatQualityListKey(key, kKeyChars, index) ? StoLoadQualitySetByKey(context, key) : 0;
}

DWORD StoSaveQualitySetByKey(DriverContext* context, const WCHAR* key) {
  if (context == nullptr) return 0;
  WCHAR path[kListPathChars];
  ReadListValue(context, key, u"", path, kListPathChars);
  // The path comes from the INI: only a settings file may be written where it points.
  if (!StoIsWorkFolderSettingsFile(path, context)) return 0;
  return StoSaveSettingsFile(context->printer, path, kXferQuality, context);
}

DWORD StoSaveQualitySetByIndex(DriverContext* context, DWORD index) {
  WCHAR key[kKeyChars];
  return StoFormatQualityListKey(key, kKeyChars, index) ? StoSaveQualitySetByKey(context, key) : 0;
}

DWORD StoLoadUserQualitySetByKey(DriverContext* context, const WCHAR* key) {
  if (context == nullptr) return 0;
  WCHAR path[kListPathChars], copy[MAX_PATH], quality[MAX_PATH];
  ReadListValue(context, key, u"", path, kListPathChars);
  DWORD result = 0;
  if (path[0] != 0 && StoBuildUserPresetFilePath(copy, path, MAX_PATH, context) &&
      StoMakeRsqFileName(quality, copy, MAX_PATH))
    result = StoLoadSettingsFile(context->printer, quality, kXferLanguage | kXferQuality, context);
  StoLoadQualitySetName(context, key);
  return result;
}

DWORD StoLoadUserQualitySetByIndex(DriverContext* context, DWORD index) {
  WCHAR key[kKeyChars];
  return StoFormatQualityListKey(key, kKeyChars, index) ? StoLoadUserQualitySetByKey(context, key) : 0;
}

// --- Stamps ----------------------------------------------------------------------------------------

DWORD StoGetStampCount(DriverContext* context) {
  WCHAR ini[MAX_PATH];
  if (context == nullptr || !StampIni(context, ini)) return 0;
  return ReadCount(StoGetLanguageSection(context), u"StampCount", ini);
}

DWORD StoSetStampCount(DriverContext* context, DWORD count) {
  WCHAR ini[MAX_PATH];
  if (context == nullptr || !StampIni(context, ini)) return 0;
  return WriteNumber(StoGetLanguageSection(context), u"StampCount", count, ini) ? 1 : 0;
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
  CfgSetOptionValue(context, kSetWatermarkId, n);
  return result;
}

DWORD StoSaveStamp(DriverContext* context, DWORD n) {
  WCHAR section[kSectionChars];
  if (context == nullptr || !StoFormatStampSection(section, kSectionChars, n, context)) return 0;
  if (n != kStampOutsideList && n >= StoGetStampCount(context)) StoSetStampCount(context, n + 1);
  CfgSetOptionValue(context, kSetWatermarkId, n);
  return StoSaveStampSection(context, section);
}

DWORD StoReloadSelectedStamp(DriverContext* context) {
  if (context == nullptr || CfgGetSettingValue(context, kSetFuncWatermark) == 0) return 0;
  if (!CfgIsValueInSettingList(kSetWatermarkKind, LONG(CfgGetSettingValue(context, kSetWatermarkKind)))) return 0;
  return StoLoadStamp(context, DWORD(CfgGetSettingValue(context, kSetWatermarkId)));
}

// --- Default section -------------------------------------------------------------------------------

DWORD CfgLoadDefaultSection(DriverContext* context) {
  WCHAR ini[MAX_PATH], section[kSectionChars], marker[kSectionChars];
  if (context == nullptr || !SettingsIni(context, ini) || !DefaultSectionName(context, section)) return 0;
  const WCHAR* key = CfgGetSettingName(context, kSetMachineId);
  if (key == nullptr || StoReadIniString(section, key, u"", marker, kSectionChars, ini) == 0 || marker[0] == 0)
    return 0;
  {
    sto::SectionSwap swap(context);
    if (!swap.Use(section)) return 0;
    if (!StoLoadSettingsFileInSection(context->printer, ini, kXferRead, context) && StoSettingsMutexRefused())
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
    if (!StoSaveDefaultSettingsSection(context->printer, ini, context) && StoSettingsMutexRefused()) return 0;
  }
  return 1;
}
