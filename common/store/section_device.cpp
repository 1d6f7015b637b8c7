// The device settings that travel with a settings file, the setting ranges of a section, the
// printer section and its plain-text export.
#include "store/settings_section.h"

#include "core/lock_bits.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "store/ini_access.h"
#include "store/ini_text.h"
#include "store/paths.h"
#include "store/setting_codec.h"
#include "store/store_text-private.h"
#include "db/ini_keys.h"
#include "db/setting_ids.h"

#include "store/settings_section-private.h"

namespace {
using namespace sto;

// Saves setting values for the length of a transfer and puts them back, marks included.
class SettingsKeeper {
 public:
  explicit SettingsKeeper(DriverContext* context) : context_(context) {}
  // Records value and marks before a change. A setting the context lacks is skipped, and so is any
  // beyond the eight slots; a skipped one is not put back, so a transfer must not keep more than
  // kMax.
  void Keep(DWORD id) {
    if (count_ >= kMax) return;
    ContextSettingItem* item = CfgFindSettingItem(context_, id);
    if (item == nullptr) return;
    kept_[count_++] = {item, CfgReadSettingValue(context_, item), item->stateBits};
  }
  // Records nothing itself: the same id must go through Keep first, or the written value outlives
  // the keeper.
  void Set(DWORD id, ULONG_PTR value) {
    if (ContextSettingItem* item = CfgFindSettingItem(context_, id)) CfgWriteSettingValue(context_, item, value);
  }
  // Goes backwards so that a setting kept twice ends with the value recorded first. The marks are
  // restored after the value, which undoes whatever the value write did to them.
  ~SettingsKeeper() {
    for (DWORD i = count_; i > 0; --i) {
      Kept& k = kept_[i - 1];
      CfgWriteSettingValue(context_, k.item, k.value);
      k.item->stateBits = k.stateBits;
    }
  }

 private:
  static constexpr DWORD kMax = 8;
  struct Kept {
    ContextSettingItem* item;
    ULONG_PTR value;
    ULONG_PTR stateBits;
  };
  DriverContext* context_;
  Kept kept_[kMax] = {};
  DWORD count_ = 0;
};

}  // namespace

// --- Printer data --------------------------------------------------------------------------------

BOOL StoCanWriteBidiFlagData(DriverContext* context) {
  // Tests write access by reading the flag and writing the same bytes back with the same type and
  // size, so the stored value does not change. A value that is missing or longer than 16 bytes
  // counts as not writable.
  if (context == nullptr) return FALSE;
  BYTE data[16] = {};
  DWORD type = 0, size = 0;
  if (GetPrinterDataW(context->printer, const_cast<LPWSTR>(kIniKeyBidiFlag), &type, data, sizeof(data), &size) !=
          ERROR_SUCCESS ||
      size > sizeof(data))
    return FALSE;
  return StoSetPrinterDataTyped(context->printer, data, size, type, kIniKeyBidiFlag);
}

// --- Ranges, device settings, printer section ----------------------------------------------------

DWORD StoTransferSettingRange(const WCHAR* path, DWORD flags, DriverContext* context, const WCHAR* section,
                              char* lineBuffer, DWORD* offset, DWORD first, DWORD last) {
  // The result is 1 only when each setting tried succeeded; a failure does not stop the loop, so
  // later settings are still transferred.
  if (context == nullptr || section == nullptr) return 0;
  const bool reading = IsReading(flags);
  DWORD ok = 1;
  {
    // The font lists live in printer data of their own: in a file they are always 0, and a file
    // never changes them.
    SettingsKeeper keeper(context);
    // On a read, keeping these is enough: whatever the file puts into them is undone when the
    // inner block ends. On a save they are also set to 0 below, for the length of the writing.
    for (DWORD id = kSetFontTableNum; id <= kSetOptionFont; ++id) keeper.Keep(id);
    if (!reading) {
      for (DWORD id = kSetFontTableNum; id <= kSetOptionFont; ++id) keeper.Set(id, 0);
      keeper.Keep(kSetLockInfoLockInfo);
      // The file receives a plain 1 or 0 worked out from the lock bits now, not the value the
      // setting happens to hold.
      keeper.Set(kSetLockInfoLockInfo, CfgHasAnyLockBit(context) ? 1 : 0);
    }
    // Keys of the range are read from one read of the section's entries, or set among the lines
    // already there through one index of their names.
    StoIniSectionReader reader(section, path);
    StoIniLineSetter lines(lineBuffer, kStoSectionLineBufferBytes, offset);
    // The counter is 64 bits wide so that a `last` of 0xFFFFFFFF still ends the loop; a DWORD
    // would wrap to 0 and go on.
    for (ULONGLONG wide = first; wide <= last; ++wide) {
      const DWORD id = DWORD(wide);
      if ((flags & kXferExport) != 0 && InRange(id, 10001, 10003)) continue;
      ContextSettingItem* item = CfgFindSettingItem(context, id);
      const WCHAR* name = CfgGetSettingName(context, id);
      // Gaps in the range are normal: an id without an item or a name is passed over and does not
      // count as a failure.
      if (item == nullptr || name == nullptr || name[0] == 0) continue;
      if (reading)
        ok &= StoReadIniSettingAsFrom(context, item, name, section, path, &reader) != 0 ? 1 : 0;
      else
        ok &= (lineBuffer != nullptr ? StoSetIniSettingLine(context, item, name, path, &lines)
                                     : StoWriteIniSettingAs(context, item, name, section, path, nullptr, 0, nullptr)) != 0
                  ? 1
                  : 0;
    }
  }
  return ok;
}

// Reading and writing use the same two ranges, 10001-10434 and then 1453-1543. A read takes both
// even when the first fails, and returns 1 only if both succeed.
DWORD StoTransferPrinterSection(const WCHAR* path, DWORD flags, DriverContext* context) {
  if (!HasDrive(path) || context == nullptr) return 0;
  const WCHAR* section = u"WENXPrnSection";
  if (IsReading(flags)) {
    const DWORD device = StoTransferSettingRange(path, flags, context, section, nullptr, nullptr, 10001, 10434);
    const DWORD bins = StoTransferSettingRange(path, flags, context, section, nullptr, nullptr, 1453, 1543);
    return device & bins;
  }
  auto* lines = static_cast<char*>(CfgAllocZeroed(kStoSectionLineBufferBytes));
  if (lines == nullptr) return 0;
  // Shared by both ranges, so the second one continues after the lines of the first.
  DWORD offset = 0;
  DWORD ok = StoTransferSettingRange(path, flags, context, section, lines, &offset, 10001, 10434);
  ok &= StoTransferSettingRange(path, flags, context, section, lines, &offset, 1453, 1543);
  // A partial section would replace the whole one.
  if (ok) ok = StoWriteIniTextSection(section, lines, offset, path);
  CfgFreeIfSet(lines);
  return ok;
}

// With the export flag `path` is ignored and the file is a fixed name in the work folder. Without
// it `path` is required, and one that does not fit whole in MAX_PATH is refused rather than cut.
DWORD StoExportPrinterSectionText(const WCHAR* path, DWORD flags, DriverContext* context) {
  WCHAR file[MAX_PATH] = {};
  if ((flags & kXferExport) != 0) {
    StoBuildWorkFolderPath(file, MAX_PATH, u"TV07C472.txt", context);
  } else if (path == nullptr || !sto::CopyWhole(file, MAX_PATH, path)) {
    return 0;
  }
  // The buffer starts zeroed, so an empty name here means that no work-folder path was built.
  if (file[0] == 0) return 0;
  // Of the caller's flags only the export flag is passed on; the direction is always writing.
  return StoTransferPrinterSection(file, kXferWrite | (flags & kXferExport), context);
}

namespace {

// Whether the device transfer moves setting `id`: the device settings other than the locks, the
// authentication modes, and on a save the locks too.
bool TakesDeviceSetting(DWORD id, bool reading) {
  // Example: a lock item that is not an authentication mode gives false on a read and true on a
  // save, so a file can show the locks but does not set them through this transfer.
  const bool auth = id == kSetPrnFuncAuthenticationMode || id == kSetPrnFuncAuthenticationSecureMode;
  return auth || (StoIsDeviceItem(id) && !StoIsLockItem(id)) || (!reading && StoIsLockItem(id));
}
}  // namespace

namespace sto {

// Writes into the line buffer only; the caller must put the finished lines into the file. It takes
// the save side of TakesDeviceSetting, so the locks are included, and it goes on after a failed
// line, returning 0 at the end.
DWORD SetDeviceLines(DriverContext* context, const WCHAR* path, char* lines, DWORD* offset) {
  SettingsKeeper keeper(context);
  keeper.Keep(kSetLockInfoLockInfo);
  // As in the range transfer, the lock information is written as 1 or 0 and the keeper restores
  // the real value on return.
  keeper.Set(kSetLockInfoLockInfo, CfgHasAnyLockBit(context) ? 1 : 0);
  DWORD ok = 1;
  StoIniLineSetter setter(lines, kStoSectionLineBufferBytes, offset);
  for (DWORD id = kStoFirstDeviceSetting; id <= kStoLastDeviceSetting; ++id) {
    if (!TakesDeviceSetting(id, false)) continue;
    ContextSettingItem* item = CfgFindSettingItem(context, id);
    const WCHAR* name = CfgGetSettingName(context, id);
    if (item == nullptr || name == nullptr || name[0] == 0) continue;
    if (StoSetIniSettingLine(context, item, name, path, &setter) == 0) ok = 0;
  }
  return ok;
}

}  // namespace sto

DWORD StoTransferDeviceSettings(const WCHAR* path, DWORD flags, DriverContext* context, DWORD first, DWORD last) {
  if (!HasDrive(path) || context == nullptr) return 0;
  // The flags are compared whole, not bit by bit: a read or write combined with another flag does
  // nothing here and still counts as success.
  if (flags != kXferRead && flags != kXferWrite) return 1;
  WCHAR section[kSectionChars];
  if (!ChooseSection(flags, context, section)) return 0;
  const bool reading = flags == kXferRead;
  // Probed once before the loop, and only for a read. Without this access the two authentication
  // modes are skipped, and skipping them is not a failure.
  const bool canWriteAuth = reading && StoCanWriteBidiFlagData(context);
  // Stays empty on a read, so the values taken from the file remain in the context.
  SettingsKeeper keeper(context);
  if (!reading) {
    keeper.Keep(kSetLockInfoLockInfo);
    keeper.Set(kSetLockInfoLockInfo, CfgHasAnyLockBit(context) ? 1 : 0);
  }
  DWORD ok = 1;
  // Once set it stays set: later settings are still read from the file, but none of them goes to
  // printer data. Those written before the failure stay written.
  bool readFailed = false;
  // Hundreds of keys of one section: read from one read of the section's entries.
  StoIniSectionReader reader(section, path);
  for (ULONGLONG wide = first; wide <= last; ++wide) {
    const DWORD id = DWORD(wide);
    const bool auth = id == kSetPrnFuncAuthenticationMode || id == kSetPrnFuncAuthenticationSecureMode;
    if (!TakesDeviceSetting(id, reading) || (reading && auth && !canWriteAuth)) continue;
    ContextSettingItem* item = CfgFindSettingItem(context, id);
    const WCHAR* name = CfgGetSettingName(context, id);
    if (item == nullptr || name == nullptr || name[0] == 0) continue;
    if (reading) {
      if (StoReadIniSettingAsFrom(context, item, name, section, path, &reader) == 0) {
        ok = 0;
        readFailed = true;
      }
      // Each setting is stored right after it is read. The result of this write does not affect
      // the return value, which reports the reads only.
      if (!readFailed) StoWritePrinterDataSetting(context->printer, context, item);
    } else if (StoWriteIniSettingAs(context, item, name, section, path, nullptr, 0, nullptr) == 0) {
      ok = 0;
    }
  }
  return ok;
}
