// The user's preset list in the settings INI: its keys, appending and clearing, loading a preset, and
// the preset value cache.
#include "store/user_lists.h"

#include <cstring>

#include "core/extension_modules.h"
#include "core/languages.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "store/settings_file.h"
#include "store/settings_mutex-private.h"
#include "store/settings_section.h"
#include "db/setting_ids.h"
#include "db/ini_keys.h"

#include "store/user_lists-private.h"

namespace {

using namespace sto;

// The buffer a preset path is read into.
constexpr DWORD kPresetPathBytes = 2050;

// --- Preset value cache ------------------------------------------------------------------------------

// A cache slot: the byte count it was captured with, then the values.
struct CachedValues {
  DWORD bytes;
  DWORD reserved;
  // Declared with one element but used for as many bytes as the slot was allocated with. The
  // values lie packed one after another, without alignment.
  BYTE data[1];
};
// The offset of the values, not the size of the struct, which would also count the padding behind
// `data`.
constexpr SIZE_T kCachedHeader = offsetof(CachedValues, data);

// List settings stay out because their field is a pointer slot: copying its bytes would keep an
// address, not the list behind it.
bool IsCachedItem(const ContextSettingItem& item) {
  return (item.stateBits & (kStatePresetBits | kStateWatermarkBits)) != 0 && !CfgIsListSetting(DWORD(item.id));
}

// Bytes of all cached settings, in item-table order.
DWORD CachedBytes(DriverContext* context) {
  // Takes the same items and sizes as WalkCached, so the total is the distance that walk covers in
  // a slot. A change to one must be made in the other, or the walk runs past the allocation.
  DWORD total = 0;
  for (ULONG_PTR i = 0; context->items != nullptr && i < context->items->count; ++i) {
    const ContextSettingItem& item = context->items->rows[i];
    if (IsCachedItem(item)) total += CfgTypeWordSize(item.typeWord);
  }
  return total;
}

// Builds the number byte by byte, so `at` needs no alignment: bytes 34 12 with size 2 give 0x1234.
// `size` must not exceed the width of ULONG_PTR, or the shift is undefined.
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
        // A bit setting is captured with its whole word, so settings that share a word each keep a
        // copy of it; the restore picks out the one bit.
        std::memcpy(data + at, field, size);
      } else if (CfgIsBitType(type) && size <= sizeof(ULONG_PTR)) {
        // Other settings share the word: only this setting's bit comes back.
        const DWORD bit = type - kTypeFirstBit;
        if (bit < 8 * size) {
          // Bit 3 gives mask 8: with 0xF1 in the field and 0x08 saved, the field becomes 0xF9 and
          // the other bits keep their present state.
          const ULONG_PTR mask = ULONG_PTR(1) << bit;
          const ULONG_PTR current = ReadLittle(field, size);
          WriteLittle(field, size, (current & ~mask) | (ReadLittle(data + at, size) & mask));
        }
      } else {
        std::memcpy(field, data + at, size);
      }
    }
    // The offset moves on even when the setting has no address, which keeps the later values at
    // the same place in capture and restore.
    at += size;
  }
}

// Finds the slot by formatting the sixteen path keys and comparing whole strings, not by parsing
// the number. "PresetList3" gives 3; "PresetList16" and "PresetList3Name" give -1.
LONG PresetSlotOfKey(const WCHAR* key) {
  if (key == nullptr) return -1;
  for (DWORD i = 0; i < kPresetIndexCount; ++i) {
    WCHAR name[kKeyChars];
    if (StoFormatPresetListKey(name, kKeyChars, i, 0) && lstrcmpW(name, key) == 0) return LONG(i);
  }
  return -1;
}

}  // namespace

// --- Keys ------------------------------------------------------------------------------------------

DWORD StoFormatPresetListKey(WCHAR* buffer, DWORD size, DWORD index, DWORD kind) {
  const WCHAR* suffix = kind == 1 ? kIniKeyListNameSuffix : kind == 2 ? kIniKeyListCommentSuffix : u"";
  return sto::FormatWhole(buffer, size, kIniKeyPresetListFormat, int(index), suffix);
}

DWORD StoFormatQualityListKey(WCHAR* buffer, DWORD size, DWORD index) {
  return sto::FormatWhole(buffer, size, kIniKeyQualityListFormat, int(index));
}

DWORD StoFormatStampSection(WCHAR* buffer, DWORD size, DWORD n, DriverContext* context) {
  return sto::FormatWhole(buffer, size, kIniSectionStampFormat, int(n), CfgGetLanguageCode(context));
}

// --- Presets ---------------------------------------------------------------------------------------

DWORD CfgAppendPresetListEntry(DriverContext* context, const WCHAR* path, const WCHAR* name, const WCHAR* comment) {
  WCHAR ini[MAX_PATH];
  if (context == nullptr || !SettingsIni(context, ini)) return 0;
  // The count is read and the entry written as one step: two appends at once each get a place.
  sto::SettingsMutexHold mutex(context);
  if (!mutex.held()) return 0;
  const WCHAR* section = StoGetSettingsSectionCached(context);
  // The old count is the new entry's index: with "Count" 3 the keys are "PresetList3",
  // "PresetList3Name" and "PresetList3Comment", and "Count" becomes 4.
  const DWORD n = ReadCount(section, kIniKeyPresetCount, ini);
  // The order must match the kinds of StoFormatPresetListKey: 0 path, 1 name, 2 comment.
  const WCHAR* values[3] = {path, name, comment};
  for (DWORD kind = 0; kind < 3; ++kind) {
    WCHAR key[kKeyChars];
    if (StoFormatPresetListKey(key, kKeyChars, n, kind)) StoWriteIniString(section, key, values[kind], ini);
  }
  // Raised after the entry's keys are written, so that the count does not announce an entry whose
  // keys are still to come.
  WriteNumber(section, kIniKeyPresetCount, n + 1, ini);
  StoCachePresetValues(context, nullptr, kPresetCacheFree);
  return 1;
}

DWORD CfgClearPresetList(DriverContext* context) {
  WCHAR ini[MAX_PATH];
  if (context == nullptr) return 0;
  sto::SettingsMutexHold mutex(context);
  if (!mutex.held()) return 0;
  // The entries' own keys stay in the file; later appends start at index 0 again and overwrite
  // them. Without a settings path the cache is still freed and the answer is 1.
  if (SettingsIni(context, ini)) WriteNumber(StoGetSettingsSectionCached(context), kIniKeyPresetCount, 0, ini);
  StoCachePresetValues(context, nullptr, kPresetCacheFree);
  return 1;
}

DWORD StoGetPresetCount(DriverContext* context) { return PrinterSectionCount(context, kIniKeyPresetCount); }

DWORD StoLoadPresetByKey(DriverContext* context, const WCHAR* key) {
  if (context == nullptr) return 0;
  if (auto* path = static_cast<WCHAR*>(CfgAllocZeroed(kPresetPathBytes))) {
    ReadListValue(context, key, u"", path, kListPathChars);
    CfgSetLastLoadStatus(context, kLoadDone);
    // A null key, a missing key and an empty value all leave the path empty and lead to the first
    // preset.
    if (path[0] == 0) {
      WCHAR first[kKeyChars];
      if (StoFormatPresetListKey(first, kKeyChars, 0, 0)) ReadListValue(context, first, u"", path, kListPathChars);
    }
    const CfgSettingsMutexCall mutexCall;
    const DWORD loaded = StoLoadSettingsFile(context->printer, path, kXferUnchecked | kXferPresetGroup, context);
    CfgFreeIfSet(path);
    // A failed load ends here only when the mutex call is marked. Any other failure goes on to the
    // stamp check, the capture and the event, and answers 1.
    if (!loaded && CfgSettingsMutexCall::Marked()) return 0;
  }
  StoCheckPresetStamp(context);
  // Comes after the stamp check so that the slot also holds what that check changed. A key without
  // a slot captures nothing.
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
    CfgForgetPresetCache(context, mode == kPresetCacheFree ? TRUE : FALSE);
    return 0;
  }
  if (mode != kPresetCacheRestore && mode != kPresetCacheCapture) return 0;
  const LONG index = PresetSlotOfKey(key);
  // The test of `items` also guards WalkCached, which uses the table without checking it.
  if (index < 0 || context->items == nullptr) return 0;
  // A reference, so the assignments below change the work area's own pointer.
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
  // A slot captured with another byte count is left in place and the settings stay untouched; the
  // next capture for that key replaces it.
  if (cached == nullptr || cached->bytes != bytes) return 0;
  WalkCached(context, cached->data, true);
  return 1;
}

void** StoGetPointerSettingSlot(SettingsBlock* block, DWORD settingId) {
  return CfgGetListSettingSlot(block, CfgIsListSetting(settingId) ? settingId : kSetFontTable);
}
