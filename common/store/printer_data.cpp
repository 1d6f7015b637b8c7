// The walks over the setting table that load and save a printer's settings, the packed lock
// values, the locked values and lock-default block, and the printer's stored DEVMODE.
#include "store/printer_data.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <optional>

#include "core/build_switches.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/lock_bits.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "model/model_query.h"
#include "store/font_lists.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/settings_section.h"
#include "store/settings_mutex-private.h"
#include "store/store_text-private.h"
#include "store/user_info.h"
#include "db/ini_keys.h"
#include "db/setting_ids.h"
#include "store/secret_settings.h"
#include "store/settings_entries.h"

namespace {

// Font lists: kept by font_lists.cpp, never by the walks.
constexpr DWORD kFontListSettings = 2;

constexpr bool InRange(DWORD id, DWORD first, DWORD last) { return id >= first && id <= last; }

// The settings that are kept as one packed value: the first setting's field holds all their bits.
struct PackedLock {
  DWORD firstId;
  DWORD lastId;
  const WCHAR* valueName;
  DWORD packedType;
};
constexpr PackedLock kPackedLocks[] = {
    {10386, 10417, u"xdmLockInfo", kTypeU32},
    {10418, 10425, kPrinterDataLock000InfoBit, kTypeU8},
    {10426, 10433, kPrinterDataLock001InfoBit, kTypeU8},
};

const PackedLock* FindPackedLock(DWORD id) {
  for (const PackedLock& lock : kPackedLocks) {
    if (InRange(id, lock.firstId, lock.lastId)) return &lock;
  }
  return nullptr;
}

// Gives an item another key and value type (its class and size kept) while it lives.
class ItemOverride {
 public:
  ItemOverride(ContextSettingItem* item, const WCHAR* key, DWORD type)
      : item_(item), key_(item->key), typeWord_(item->typeWord) {
    item->key = key;
    item->typeWord = CfgMakeTypeWord(CfgTypeWordClass(typeWord_), type, CfgTypeWordSize(typeWord_));
  }
  ~ItemOverride() {
    item_->key = key_;
    item_->typeWord = typeWord_;
  }
  ItemOverride(const ItemOverride&) = delete;
  ItemOverride& operator=(const ItemOverride&) = delete;

 private:
  ContextSettingItem* item_;
  const WCHAR* key_;
  ULONG_PTR typeWord_;
};

DWORD ClassOf(const ContextSettingItem* item) { return CfgTypeWordClass(item->typeWord); }
bool IsBitType(const ContextSettingItem* item) {
  const DWORD type = CfgTypeWordValueType(item->typeWord);
  return type >= kTypeFirstBit && type <= kTypeLastBit;
}

// Settings-INI settings are not read by the graphics library, by device-capability queries, by
// document properties without a user interface, nor by light contexts of mode 1.
bool IniReadsAllowed(const DriverContext* context) {
  const ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || (work->creationMode & 0xFF) == 1) return false;
  constexpr DWORD kNoIniKinds = kKindGraphicsRequest | kKindGraphics | kKindDeviceCaps | kKindDocumentNoUi;
  return (work->creationKind & kNoIniKinds) == 0;
}

// The job's graphics context reads no settings-INI setting, with one exception: the pass that
// lets the modules keep settings under their own names (the chapter list the sheet stored). The
// job prints those pages; without them the job would drop every chapter page the user added.
bool ModuleKeyReadsAllowed(const DriverContext* context, DWORD passFlags) {
  const ContextWorkArea* work = CfgGetWorkArea(context);
  if (passFlags != kPassAlternateKeys || work == nullptr || (work->creationMode & 0xFF) == 1) return false;
  return (work->creationKind & (kKindGraphicsRequest | kKindGraphics)) != 0;
}

// The image overlay the user turned on for the printer (settings 1159-1162: the switch, the entry
// number, its name and direction) is kept in the settings INI. The job prints it, so the job's
// graphics context reads these four there, as it reads the chapter list.
bool JobOverlayReadAllowed(const DriverContext* context, DWORD id) {
  if (!InRange(id, kSetImageFormJob, kSetImageFormJob + 3)) return false;
  const ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || (work->creationMode & 0xFF) == 1) return false;
  return (work->creationKind & (kKindGraphicsRequest | kKindGraphics)) != 0;
}

// Pass flag 2: asks the modules whether the setting keeps its place. A setting that no module
// holds back is kept in the settings INI under its own name for the rest of the context's life.
bool OfferAlternateKey(DriverContext* context, DWORD event, DWORD passFlags, ContextSettingItem* item) {
  ULONG_PTR args[3] = {passFlags, reinterpret_cast<ULONG_PTR>(item), 0};
  CfgSendModuleEvent(context, event, args);
  if (args[2] == 1) return false;
  const WCHAR* name = CfgGetSettingName(context, DWORD(item->id));
  if (name != nullptr && name[0] != 0) {
    item->key = name;
    item->storage = kStorageIni;
  }
  return true;
}

void SendClassEvent(DriverContext* context, DWORD event, LONG settingClass, DWORD passFlags) {
  ULONG_PTR args[2] = {ULONG_PTR(LONG_PTR(settingClass)), passFlags};
  CfgSendModuleEvent(context, event, args);
}

// True when a device setting still holds what the context was built with.
bool IsUnchanged(DriverContext* context, const ContextSettingItem* item) {
  if (IsBitType(item)) return CfgReadSettingValue(context, item) == CfgGetInitialSettingValue(context, item);
  const BYTE* current = CfgGetSettingAddress(context, item);
  const BYTE* initial = CfgGetInitialSettingAddress(context, item);
  const DWORD size = CfgTypeWordSize(item->typeWord);
  return current != nullptr && initial != nullptr && std::memcmp(current, initial, size) == 0;
}

// The action word: one INI number for the sixteen action bits that share the field of 211.
DWORD ReadActionWord(DriverContext* context, ContextSettingItem* item, const WCHAR* iniPath,
                     StoIniSectionReader* reader) {
  ItemOverride packed(item, u"xdmAction", kTypeU16);
  return StoReadIniSettingFrom(context, item, iniPath, reader);
}

DWORD WriteActionWord(HANDLE printer, DriverContext* context, ContextSettingItem* item, const WCHAR* iniPath,
                      StoIniKeyBatch* batch) {
  ItemOverride packed(item, u"xdmAction", kTypeU16);
  return StoWriteSettingBatched(printer, context, item, iniPath, batch);
}

DWORD SaveClassOnce(HANDLE printer, DriverContext* context, LONG settingClass, DWORD passFlags) {
  sto::SettingsMutexHold lock(context);
  if (!lock.held()) return 0;
  const bool writeUnchanged = (passFlags & kPassWriteUnchanged) != 0;
  const DWORD flags = passFlags & ~DWORD(kPassWriteUnchanged);
  const WCHAR* iniPath = StoGetSettingsIniPath(context);
  const ContextWorkArea* work = CfgGetWorkArea(context);
  const bool customMedia = StoIsCustomMediaListInUse(context) != FALSE;
  const bool skipUnchanged = work != nullptr && (work->creationMode & 0xFF) == 0 && settingClass == kClassDevice &&
                             work->initialSnapshot != nullptr && !writeUnchanged;
  // A connection whose server does not keep the log settings does not store the user's code here.
  const bool skipLogCodes =
      CfgIsServerPrinter(context) && CfgGetSettingValue(context, kSetServerLogCode) == 0;

  DWORD result = 1;
  ContextSettingItem* action = nullptr;
  // The class's INI keys go to the file in one write of their section, ahead of the class event.
  StoIniKeyBatch batch(StoGetSettingsSectionCached(context), iniPath);
  CountedTable<ContextSettingItem>* items = context->items;
  for (ULONG_PTR i = 0; i < items->count; ++i) {
    ContextSettingItem* item = &items->rows[i];
    // The class comes first, so that only this class's settings can be moved by the modules; it
    // is also the test that leaves out most settings at once.
    if (settingClass != LONG(ClassOf(item))) continue;
    const DWORD id = DWORD(item->id);
    if ((flags & kPassOptionRange) && !InRange(id, 1462, 1493)) continue;
    if (flags & kPassQueriedDevice) {
      if (!StoIsQueriedDeviceItem(item) && !StoIsCustomMediaItem(context, id)) continue;
      if (customMedia && InRange(id, 1495, 1543) && item->storage != kStorageIni) continue;
    }
    if (flags == kPassAlternateKeys && !OfferAlternateKey(context, kEventSaveClassFilter, flags, item)) continue;
    if (CfgIsValueInIndexedList(kFontListSettings, LONG(id))) continue;
    if (const PackedLock* packed = FindPackedLock(id)) {
      if (id == packed->firstId &&
          !StoSavePackedLockValue(printer, context, item, packed->packedType, packed->valueName))
        result = 0;
      continue;
    }
    if ((id == kSetLogCodeUse || id == kSetLogCode) && skipLogCodes) continue;
    if (skipUnchanged && IsUnchanged(context, item)) continue;
    if (id == kSetActionSecurity) {
      action = item;
      continue;
    }
    if (InRange(id, kSetActionSecurity + 1, kSetAction15)) continue;
    if (!StoWriteSettingBatched(printer, context, item, iniPath, &batch)) result = 0;
  }
  if (action != nullptr && !WriteActionWord(printer, context, action, iniPath, &batch)) result = 0;
  if (!batch.Flush()) result = 0;
  // The custom media list (kBuildOptionCustomMedia) would be written whole here; this build keeps it
  // only in the context.
  SendClassEvent(context, kEventClassSaved, settingClass, flags);
  return result;
}

}  // namespace

// --- Walks ---------------------------------------------------------------------------------------

BOOL StoIsQueriedDeviceItem(const ContextSettingItem* item) {
  if (item == nullptr) return FALSE;
  // The locks are the administrator's: what the device reports never overwrites them.
  return StoIsDeviceItem(DWORD(item->id)) && !StoIsLockItem(DWORD(item->id));
}

namespace {

// One read of the settings section for several load walks under one hold of the settings mutex.
// The reader is made by the first walk, over copies of that walk's section and file names; a
// later walk's reads go to it only when its own names are the same (StoReadIniSettingFrom asks).
struct SharedSection {
  WCHAR section[kQueueNameChars] = {};
  WCHAR file[MAX_PATH] = {};
  bool tried = false;
  std::optional<StoIniSectionReader> reader;
};

// One load walk. With `shared`, the settings section's keys are answered from the section as the
// first walk served read it; else the walk reads the section once of its own.
DWORD LoadClassWalk(HANDLE printer, DriverContext* context, LONG settingClass, DWORD passFlags,
                    const ServerHelperBinding* binding, SharedSection* shared) {
  if (context == nullptr || context->items == nullptr) return 0;
  sto::SettingsMutexHold lock(context);
  if (!lock.held()) return 0;
  const WCHAR* iniPath = StoGetSettingsIniPath(context);
  const bool iniReads = IniReadsAllowed(context) || ModuleKeyReadsAllowed(context, passFlags);
  const bool customMedia = StoIsCustomMediaListInUse(context) != FALSE;
  bool wantUserInformation = false;
  ContextSettingItem* action = nullptr;
  // The class's keys in the settings section are answered from one read of the section.
  const WCHAR* sectionName = StoGetSettingsSectionCached(context);
  StoIniSectionReader own(sectionName, iniPath);
  if (shared != nullptr && !shared->tried) {
    shared->tried = true;
    if (sectionName != nullptr && iniPath != nullptr && sto::CopyWhole(shared->section, kQueueNameChars, sectionName) &&
        sto::CopyWhole(shared->file, MAX_PATH, iniPath))
      shared->reader.emplace(shared->section, shared->file);
  }
  StoIniSectionReader& section = shared != nullptr && shared->reader ? *shared->reader : own;
  // The printer-data settings are answered from one enumeration of the printer's data, taken at
  // the walk's first such read, rather than one spooler call per setting: the walk reads the data
  // as it stood then. Nothing in the walk writes a value that a later read of it asks for (a
  // packed lock value is written only after its own reads, which ask the printer). A walk that
  // lets the modules move settings, or that reads through a print server, asks for each value.
  const bool snapshotReads = passFlags != kPassAlternateKeys && (passFlags & kStoPassServerReader) == 0;
  std::optional<StoPrinterDataSnapshot> data;

  CountedTable<ContextSettingItem>* items = context->items;
  for (ULONG_PTR i = 0; i < items->count; ++i) {
    ContextSettingItem* item = &items->rows[i];
    // The class first: in a walk of one class it leaves out most settings at once.
    const DWORD itemClass = ClassOf(item);
    if (settingClass != -1 && settingClass != LONG(itemClass)) continue;
    const DWORD id = DWORD(item->id);
    if (id < kSetMachineID || InRange(id, 697, 722)) continue;
    if (passFlags == kPassAlternateKeys && !OfferAlternateKey(context, kEventLoadClassFilter, passFlags, item))
      continue;
    if (InRange(id, 1169, 1184)) {
      // The user-information flags are read together after the walk, when any is wanted.
      if (itemClass == kClassWork && CfgIsBuildOptionSet(id - 1169)) wantUserInformation = true;
      continue;
    }
    if (InRange(id, 1201, 1216)) {
      if (id == 1201) CfgSendModuleCommand(context, kCommandCopyLockValues);
      continue;
    }
    if (InRange(id, 1185, 1200)) {
      CfgWriteSettingValue(context, item, CfgIsBuildOptionSet(id - 1185) ? 1 : 0);
      continue;
    }
    if (itemClass == kClassDevmode || itemClass == kClassWork) {
      if (item->storage != kStorageIni || !(iniReads || JobOverlayReadAllowed(context, id))) continue;
      if (id == kSetActionSecurity) {
        action = item;
        continue;
      }
      if (InRange(id, kSetActionSecurity + 1, kSetAction15)) continue;
      StoReadIniSettingFrom(context, item, iniPath, &section);
      continue;
    }
    if (itemClass != kClassDevice) continue;
    if (item->storage == kStorageIni) {
      if (iniReads) StoReadIniSettingFrom(context, item, iniPath, &section);
      continue;
    }
    if (item->storage != kStorageSettings) continue;
    if (const PackedLock* packed = FindPackedLock(id)) {
      if (id == packed->firstId)
        StoLoadPackedLockValue(printer, context, item, passFlags, binding, packed->packedType, packed->valueName,
                               packed->firstId, packed->lastId);
      continue;
    }
    // With kBuildOptionCustomMedia the custom media list would be loaded whole at 1495; this build keeps
    // the slots only in the context.
    if (customMedia && InRange(id, 1495, 1543)) continue;
    if (snapshotReads && !data) data.emplace(printer);
    StoReadPrinterDataSetting(printer, context, item, passFlags, binding, data ? &*data : nullptr);
  }
  if (action != nullptr) ReadActionWord(context, action, iniPath, &section);
  SendClassEvent(context, kEventClassLoaded, settingClass, passFlags);
  if (CfgIsDefaultLocked(context)) StoLoadLockDefaultData(printer, context);
  if (wantUserInformation) {
    StoLoadUserInformationFlags(context);
    StoLoadUserSettingsEnabled(context);
  }
  return 1;
}

}  // namespace

DWORD StoLoadPrinterDataClassImpl(HANDLE printer, DriverContext* context, LONG settingClass, DWORD passFlags,
                                  const ServerHelperBinding* binding) {
  return LoadClassWalk(printer, context, settingClass, passFlags, binding, nullptr);
}

DWORD StoLoadPrinterDataClass(HANDLE printer, DriverContext* context, LONG settingClass, DWORD passFlags) {
  return StoLoadPrinterDataClassImpl(printer, context, settingClass, passFlags, nullptr);
}

DWORD StoLoadPrinterDataSettings(HANDLE printer, LONG kind, DriverContext* context) {
  switch (kind) {
    case kLoadAllClasses: {
      const DWORD loaded = StoLoadPrinterDataClass(printer, context, -1, 0);
      StoLoadFontListsFromPrinterData(printer, context);
      return loaded;
    }
    case kLoadWorkAndDevmode: {
      if (context == nullptr || context->items == nullptr) return 0;
      // Both walks under one hold of the settings mutex, so that they read the settings section
      // once: nothing between them writes it, and no other writer can.
      sto::SettingsMutexHold lock(context);
      if (!lock.held()) return 0;
      SharedSection shared;
      const DWORD work = LoadClassWalk(printer, context, kClassWork, 0, nullptr, &shared);
      const DWORD devmode = LoadClassWalk(printer, context, kClassDevmode, 0, nullptr, &shared);
      return work & devmode;
    }
    case kLoadDeviceBlock: {
      const DWORD loaded = StoLoadPrinterDataClass(printer, context, kClassDevice, 0);
      StoLoadFontListsFromPrinterData(printer, context);
      return loaded;
    }
    default:
      return 1;
  }
}

DWORD StoSavePrinterDataClass(HANDLE printer, DriverContext* context, LONG settingClass, DWORD passFlags) {
  if (context == nullptr || context->items == nullptr) return 0;
  DWORD result = SaveClassOnce(printer, context, settingClass, passFlags);
  // The second pass takes the mutex anew: the settings the modules release go to the INI by name.
  if (settingClass == kClassWork && passFlags == 0)
    result &= SaveClassOnce(printer, context, kClassWork, kPassAlternateKeys);
  return result;
}

DWORD StoSaveIniSettings(HANDLE printer, DriverContext* context) {
  const DWORD work = StoSavePrinterDataClass(printer, context, kClassWork, 0);
  const DWORD devmode = StoSavePrinterDataClass(printer, context, kClassDevmode, 0);
  return work & devmode;
}


// --- Packed lock values --------------------------------------------------------------------------

DWORD StoLoadPackedLockValue(HANDLE printer, DriverContext* context, ContextSettingItem* first, DWORD passFlags,
                             const ServerHelperBinding* binding, DWORD packedType, const WCHAR* valueName,
                             DWORD firstId, DWORD lastId) {
  if (context == nullptr || first == nullptr || valueName == nullptr) return 1;
  DWORD read = 0;
  {
    ItemOverride packed(first, valueName, packedType);
    read = StoReadPrinterDataSetting(printer, context, first, passFlags, binding);
  }
  if (read) return 1;
  // An older printer keeps one value per lock: read them and keep the packed form from now on.
  for (DWORD id = firstId; id <= lastId; ++id) {
    ContextSettingItem* item = CfgFindSettingItem(context, id);
    if (item != nullptr) StoReadPrinterDataSetting(printer, context, item, passFlags, binding);
  }
  StoSavePackedLockValue(printer, context, first, packedType, valueName);
  return 1;
}

DWORD StoSavePackedLockValue(HANDLE printer, DriverContext* context, ContextSettingItem* first, DWORD packedType,
                             const WCHAR* valueName) {
  if (context == nullptr || first == nullptr || valueName == nullptr) return 0;
  ItemOverride packed(first, valueName, packedType);
  return StoWriteSetting(printer, context, first, nullptr);
}

// --- Locks ---------------------------------------------------------------------------------------

namespace {

// List settings and their counts: their values are addresses, meaningful only in this process.
constexpr DWORD kListSettings[] = {kSetFontTable, kSetDeviceFont, kSetOptionFont, kSetInstOptionFont};
constexpr DWORD kListCounts[] = {kSetFontTableNum, kSetDeviceFontNum, kSetOptionFontNum,
                                 kSetInstOptionFontNum};

void ClearField(DriverContext* context, SettingsBlock* block, DWORD id) {
  const ContextSettingItem* item = CfgFindSettingItem(context, id);
  BYTE* field = CfgGetBlockSettingAddress(block, item);
  if (field != nullptr) std::memset(field, 0, CfgTypeWordSize(item->typeWord));
}

void NullListSlots(SettingsBlock* block) {
  for (DWORD id : kListSettings) {
    if (void** slot = CfgGetListSettingSlot(block, id)) *slot = nullptr;
  }
}

constexpr StoLockedValueRow kLockedValueRows[] = {
    {CfgIsTrayLocked, 0, {{u"LockTrayData", {13, 0}, 13}, {}}},
    {CfgIsMediaTypeLocked, 0, {{u"LockMediaData", {54, 0}, 54}, {}}},
    {CfgIsPrintTypeLocked, 0, {{u"LockPrnMethodData", {209, 689}, 689}, {}}},
    {CfgIsColorLocked, 0, {{u"LockColorData", {15, 0}, 15}, {}}},
    {CfgIsNupLocked, 56, {{u"LockNUPPOSTKindData", {91, 0}, 91}, {u"LockNUPTypeData", {92, 0}, 92}}},
    {CfgIsDuplexLocked, 58, {{u"LockDuplexTypeData", {94, 0}, 94}, {}}},
};

bool ApplyLockedRow(HANDLE printer, DriverContext* context, const StoLockedValueRow& row) {
  if (row.selectId != 0) CfgSetSettingValue(context, row.selectId, 1);
  bool applied = true;
  for (const StoLockedValue& value : row.values) {
    if (value.valueName == nullptr) continue;
    DWORD number = 0;
    if (!StoGetPrinterDataValue(printer, &number, sizeof(number), value.valueName)) {
      applied = false;
      continue;
    }
    for (DWORD id : value.settingIds) {
      if (id != 0 && !CfgSetSettingValue(context, id, number)) applied = false;
    }
  }
  return applied;
}

bool ApplyLockedResolution(DriverContext* context) {
  const LONG state = StoGetResolutionLockState(context);
  if (state < 0) return false;
  const DWORD code = DWORD(CfgGetSettingValue(context, kSetLockDstResolutionBoth));
  if (state == 1) CfgSetSettingValue(context, kSetDstResolutionBoth, code);
  const ResolutionCode* resolution = MdlFindResolution(code);
  if (resolution == nullptr) return false;
  CfgSetSettingValue(context, kSetDstResolutionW, resolution->xdpi);
  CfgSetSettingValue(context, kSetDstResolutionH, resolution->ydpi);
  return true;
}

// The stored defaults are a whole settings block whose DEVMODE is this driver's: a value cut short,
// or the zero block earlier builds stored when they had nothing, would hand every user zeros.
bool IsDriverDevmode(const BYTE* block) {
  WORD size = 0, extra = 0;
  std::memcpy(&size, block + offsetof(DEVMODEW, dmSize), sizeof size);
  std::memcpy(&extra, block + offsetof(DEVMODEW, dmDriverExtra), sizeof extra);
  return size == kPublicDevmodeSize && extra == kPrivateDevmodeSize;
}

}  // namespace

DWORD StoLoadLockDefaultData(HANDLE printer, DriverContext* context) {
  SettingsBlock* block = CfgGetBlockOfKind(context, kBlockLockDefaults);
  if (block == nullptr) return 0;
  auto* read = static_cast<SettingsBlock*>(CfgAllocZeroed(sizeof(SettingsBlock)));
  if (read == nullptr) return 0;
  DWORD type = 0, size = 0;
  const bool ok = GetPrinterDataW(printer, const_cast<LPWSTR>(u"LockDefaultData"), &type, read->bytes,
                                  kSettingsBlockSize, &size) == ERROR_SUCCESS &&
                  size == kSettingsBlockSize && IsDriverDevmode(read->bytes);
  if (ok) {
    std::memcpy(block->bytes, read->bytes, kSettingsBlockSize);
    // Whatever the stored bytes say, no address comes from storage.
    NullListSlots(block);
    for (DWORD id : kListCounts) ClearField(context, block, id);
  }
  CfgFreeIfSet(read);
  return ok ? 1 : 0;
}

DWORD StoSaveLockDefaultData(HANDLE printer, DriverContext* context) {
  const SettingsBlock* block = CfgGetBlockOfKind(context, kBlockLockDefaults);
  if (block == nullptr) return 0;
  auto* copy = static_cast<SettingsBlock*>(CfgAllocZeroed(sizeof(SettingsBlock)));
  if (copy == nullptr) return 0;
  std::memcpy(copy->bytes, block->bytes, kSettingsBlockSize);
  // Printer data is readable by every user of the printer: no password and no heap address.
  for (DWORD id : kSecretSettingIds) ClearField(context, copy, id);
  NullListSlots(copy);
  const DWORD result = StoSetPrinterDataBinary(printer, copy->bytes, kSettingsBlockSize, u"LockDefaultData");
  CfgFreeIfSet(copy);
  return result;
}

const StoLockedValueRow* StoGetLockedValueRows(DWORD* count) {
  if (count != nullptr) *count = DWORD(std::size(kLockedValueRows));
  return kLockedValueRows;
}

DWORD StoApplyLockedValues(HANDLE printer, DriverContext* context) {
  if (context == nullptr) return 0;
  DWORD result = 1;
  // Each lock stands alone: one missing value must not leave the other locks unapplied.
  for (const StoLockedValueRow& row : kLockedValueRows) {
    if (row.isOn(context) && !ApplyLockedRow(printer, context, row)) result = 0;
  }
  if (CfgIsResolutionLocked(context) && !ApplyLockedResolution(context)) result = 0;
  CfgSendModuleCommand(context, kCommandCopyLockValues);
  return result;
}

// --- Stored DEVMODE and help file ----------------------------------------------------------------

DWORD StoCopyPrinterDevmode(DriverContext* context) {
  if (context == nullptr || context->settingsBlock == nullptr) return 0;
  auto* info = static_cast<PRINTER_INFO_2W*>(CfgGetPrinterInfo(context->printer, 2));
  if (info == nullptr) return 0;
  // The record's own block bounds every read of its DEVMODE.
  const auto* begin = reinterpret_cast<const BYTE*>(info);
  const BYTE* end = begin + GlobalSize(info);
  const auto* devmode = reinterpret_cast<const BYTE*>(info->pDevMode);
  DWORD result = 0;
  // Without the settings' check nothing is taken.
  BOOL (*take)(DriverContext*, SettingsBlock*, const DEVMODEW*, SIZE_T) = StoGetSettingsEntries().takeStoredDevmode;
  if (devmode != nullptr && devmode >= begin && devmode < end && take != nullptr &&
      take(context, context->settingsBlock, info->pDevMode, SIZE_T(end - devmode)))
    result = 1;
  CfgFreeIfSet(info);
  return result;
}

DWORD StoLoadStoredDevmode(DriverContext* context) {
  if (!StoCopyPrinterDevmode(context)) return 0;
  const auto* devmode = reinterpret_cast<const DEVMODEW*>(context->settingsBlock->bytes);
  return CfgIsCompatiblePrivateDevmode(devmode, kDevmodeSize) ? 1 : 0;
}

DWORD StoGetHelpFileName(WCHAR* buffer, DWORD sizeBytes, DriverContext* context) {
  if (buffer == nullptr || sizeBytes < sizeof(WCHAR)) return 0;
  const DWORD chars = sizeBytes / sizeof(WCHAR);
  std::memset(buffer, 0, chars * sizeof(WCHAR));
  if (context == nullptr || !StoGetPrinterDataValue(context->printer, buffer, chars * sizeof(WCHAR),
                                                    kPrinterDataHelpFileName)) {
    buffer[0] = 0;
    return 0;
  }
  buffer[chars - 1] = 0;
  return 1;
}
