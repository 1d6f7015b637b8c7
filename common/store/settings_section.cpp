// The settings-file engine: one section of a settings file to and from a context's settings (the
// item filters and the walk over the items). The version stamp, the lock refusal and the device
// settings live in section_stamp.cpp, section_locks.cpp and section_device.cpp.
#include "store/settings_section.h"

#include "build_variant.h"
#include "core/build_switches.h"
#include "core/extension_modules.h"
#include "core/interface_calls.h"
#include "core/languages.h"
#include "core/lock_bits.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "store/ini_access.h"
#include "store/ini_text.h"
#include "store/paths.h"
#include "store/setting_codec.h"
#include "store/store_text-private.h"
#include "db/setting_ids.h"

#include "store/settings_section-private.h"

namespace sto {

bool ChooseSection(DWORD flags, DriverContext* context, WCHAR* out) {
  const bool reading = IsReading(flags);
  const WCHAR* name;
  if ((flags & kXferLanguage) != 0 || (flags & kXferExport) != 0)
    name = reading ? CfgCopyLanguageCode(context) : StoGetSettingsSectionCached(context);
  else if ((flags & kXferQsdSection) != 0)
    name = u"WENXQsdSection";
  else
    name = StoGetSettingsSectionCached(context);
  if (name == nullptr) return false;
  sto::CopyCut(out, kSectionChars, name);
  StoNormalizeSectionName(out);
  return true;
}

}  // namespace sto

namespace {
using namespace sto;

// Entries of the item table a section walk covers unless it takes the device settings.
constexpr DWORD kSectionWalkEntries = 1249;

// The administrator's setting locks: their check of a loaded file and the option-flag settings
// that only the locks may set.

// The settings a section walk leaves out under `flags`.
bool SkipInWalk(DriverContext* context, ContextSettingItem* item, DWORD flags) {
  const DWORD id = DWORD(item->id);
  const bool reading = IsReading(flags);
  const bool writing = !reading;
  const ULONG_PTR groups = item->stateBits;
  const bool preset = (groups & kStatePresetGroup) != 0;
  if ((flags & kXferPresetGroup) != 0 && !preset) {
    if (reading || (writing && (flags & kXferModelSection) != 0) || (flags & kXferLanguage) != 0) return true;
  }
  if ((flags & kXferQuality) != 0 && (groups & kStateQualityGroup) == 0) return true;
  if ((flags & kXferStamp) != 0) {
    if ((groups & kStateWatermarkGroup) == 0) return true;
  } else if (writing && InRange(id, kSetWmLinePitch, kSetWmSecretPattern)) {
    return true;
  }
  if ((flags & kXferExport) != 0 && !StoIsExportedItem(id)) return true;
  ULONG_PTR args[2] = {reinterpret_cast<ULONG_PTR>(item), 0};
  CfgSendModuleEvent(context, kEventSectionFilter, args);
  if (args[1] == 1) return true;
  if ((flags & kXferWorkClass) != 0 && CfgTypeWordClass(item->typeWord) != kClassWork) return true;
  // The lock settings are the administrator's: the device never reports them, and a file of
  // device settings (which other users may be able to write) must not carry them.
  if ((flags & kXferDevice) != 0 && !(StoIsDeviceItem(id) && !StoIsLockItem(id)) &&
      !StoIsCustomMediaItem(context, id))
    return true;
  if (flags == kXferRead && (!StoIsPresetItem(id) || !StoIsNotNotificationSupportItem(id))) return true;
  if ((flags & kXferQsdSection) != 0 && !preset) return true;
  if (!StoIsNotAuthenticationItem(id)) return true;
  if (CfgIsFeatureKindAvailable(context, kFeatureLocks, 0) && !StoIsNotOptionFlagItem(id)) return true;
  if ((flags & kXferExport) != 0 && !StoIsNotNotificationItem(id)) return true;
  if (flags == kXferWrite && !StoIsNotPasswordItem(id)) return true;
  // Whatever the flag word, a password neither goes into nor comes from a settings file.
  return StoIsSecretSetting(id) != FALSE;
}

// The item the walk visits at entry `index`, or null past its end.
ContextSettingItem* WalkItem(DriverContext* context, DWORD flags, DWORD index) {
  if ((flags & (kXferUserSize | kXferUserSize2)) != 0) {
    if (index >= 5) return nullptr;
    return CfgFindSettingItem(context, ((flags & kXferUserSize) != 0 ? 915 : 920) + index);
  }
  const DWORD count = DWORD(context->items->count);
  const DWORD end = (flags & kXferDevice) != 0 || count < kSectionWalkEntries ? count : kSectionWalkEntries;
  return index < end ? &context->items->rows[index] : nullptr;
}

}  // namespace

// --- Item filters --------------------------------------------------------------------------------

BOOL StoIsExportedItem(DWORD id) { return id != 0 && !CfgIsValueInIndexedList(3, LONG(id)); }

BOOL StoIsPresetItem(DWORD id) {
  if (id == 0 || CfgIsValueInIndexedList(4, LONG(id))) return FALSE;
  return !(InRange(id, 697, 914) || InRange(id, 1250, 1543) || InRange(id, 10001, 10434) || id == 207 ||
           id == 208 || InRange(id, 608, 610) || id == 682 || id == 683);
}

BOOL StoIsDeviceItem(DWORD id) { return InRange(id, 10001, 10434) && !CfgIsValueInIndexedList(5, LONG(id)); }

BOOL StoIsCustomMediaItem(const DriverContext* context, DWORD id) {
  // The custom-media list is kept only with kBuildOptionCustomMedia and a model that has that feature.
  return InRange(id, 1495, 1543) && CfgIsBuildOptionSet(kBuildOptionCustomMedia) &&
         CfgHasModelFeature(context, kModelFeatureCustomMedia);
}

BOOL StoIsNotAuthenticationItem(DWORD id) { return id != 0 && !InRange(id, 1113, 1116); }
BOOL StoIsNotNotificationSupportItem(DWORD id) { return id != 0 && id != 562 && id != 563; }
BOOL StoIsNotNotificationItem(DWORD id) { return id != 0 && id != 530 && id != 531 && id != 562 && id != 563; }
BOOL StoIsNotOptionFlagItem(DWORD id) { return id != 0 && !InRange(id, 1201, 1216); }
BOOL StoIsNotPasswordItem(DWORD id) {
  return id != 0 && !InRange(id, 207, 208) && !InRange(id, 608, 610) && !InRange(id, 681, 683);
}
BOOL StoIsLockItem(DWORD id) { return id == kSetLockInfoLockInfo || InRange(id, 10418, 10434); }
// --- Whole sections ------------------------------------------------------------------------------

DWORD StoTransferSettingsSection(HANDLE printer, const WCHAR* path, DWORD flags, DriverContext* context) {
  return StoWriteSettingsSectionWith(printer, path, flags, context, kSectionNoExtras);
}

DWORD StoWriteSettingsSectionWith(HANDLE /*printer*/, const WCHAR* path, DWORD flags, DriverContext* context,
                                  DWORD extras) {
  CfgSetLastLoadStatus(context, kLoadDone);
  if (context == nullptr || context->items == nullptr || context->identity == nullptr || !HasDrive(path)) return 0;
  const bool reading = IsReading(flags);
  if (!reading && (flags & kXferWrite) == 0) return 0;
  WCHAR section[kSectionChars];
  if (!ChooseSection(flags, context, section)) return 0;

  char* text = nullptr;
  const char* sectionText = nullptr;
  StoIniSectionReader fileSection(section, path);
  char* lines = nullptr;
  DWORD offset = 0;
  if (reading) {
    text = StoReadIniFileText(path, 0);
    if (text == nullptr) {
      CfgSetLastLoadStatus(context, kLoadUnreadable);
      return 0;
    }
    sectionText = StoFindIniSectionText(section, text);
    // The text search takes the header only as written; the profile reader also takes it with
    // blanks around the name or in another encoding, and then the keys are read from the file,
    // the section once for all of them. When that reader finds no key in the section either,
    // every read would answer its default, as an empty section text does.
    if (sectionText == nullptr && !fileSection.HasKeys()) sectionText = "";
  } else {
    lines = static_cast<char*>(CfgAllocZeroed(kStoSectionLineBufferBytes));
    if (lines == nullptr) return 0;
  }
  auto finish = [&](DWORD result) {
    StoFreeIniFileText(text);
    CfgFreeIfSet(lines);
    return result;
  };

  // Written first, the stamp stands ahead of all settings.
  // Without a section text the keys come from the file, all through the one read of the section.
  StoIniSectionReader* fileReads = reading && sectionText == nullptr ? &fileSection : nullptr;
  const DWORD stamp = CheckVersionStamp(path, section, flags, context, sectionText, fileReads, lines, &offset, TRUE);
  if (reading && stamp == 0) {
    // The interface tells the user why the file was not taken, unless the caller loads quietly or
    // a quality set (whose mismatch is mended from the per-printer copy).
    if constexpr (kCfgInterfaceBuild) {
      if ((flags & (kXferUnchecked | kXferQuality)) == 0) PrnReportSettingsFileRefused(context, kMsgFileDoesNotFit, path);
    }
    CfgSetLastLoadStatus(context, kLoadStampMismatch);
    return finish(1);
  }
  DWORD ok = stamp != 0 ? 1 : 0;
  if (flags == kXferRead && CfgIsFeatureKindAvailable(context, kFeatureLocks, 0) && CfgHasAnyLockBit(context) &&
      !CheckLockedValuesInFile(context, path, section, fileReads)) {
    if constexpr (kCfgInterfaceBuild) PrnReportSettingsFileRefused(context, kMsgFileContradictsLocks, path);
    CfgSetLastLoadStatus(context, kLoadLocked);
    return finish(0);
  }

  // The shared builds carry the tile and secret-pattern work settings with a stamp; the
  // interface's stamp sections hold the stamp items alone.
  if ((flags & kXferStamp) != 0 && !kCfgInterfaceBuild) {
    for (DWORD id = kSetWmLinePitch; id <= kSetWmSecretPattern; ++id) {
      if (ContextSettingItem* item = CfgFindSettingItem(context, id)) item->stateBits |= kStateWatermarkGroup;
    }
  }
  DWORD cursor = 0;
  for (DWORD index = 0;; ++index) {
    ContextSettingItem* item = WalkItem(context, flags, index);
    if (item == nullptr) break;
    const DWORD id = DWORD(item->id);
    if (InRange(id, 697, 914) || SkipInWalk(context, item, flags)) continue;
    // Both user-size editor sets keep a size under the first set's keys, so that either set can
    // load any "FreeSize" section.
    const WCHAR* name = CfgGetSettingName(context, (flags & kXferUserSize2) != 0 ? id - 5 : id);
    if (name == nullptr || name[0] == 0) continue;
    if (reading) {
      // Saves without 0x20 leave out 1022-1032, so their absence is no failure; present, they load.
      const bool optional = (flags & kXferStamp) == 0 && InRange(id, kSetWmLinePitch, kSetWmSecretPattern);
      const DWORD read = sectionText != nullptr
                             ? StoReadIniSettingAs(context, item, name, section, path, sectionText, &cursor)
                             : StoReadIniSettingAsFrom(context, item, name, section, path, fileReads);
      if (read == 0 && !optional) ok = 0;
      // A loaded preset number would claim the settings are that preset's.
      if (flags == kXferRead && id == kSetPresetNo) CfgWriteSettingValue(context, item, 255);
    } else if (StoWriteIniSettingAs(context, item, name, section, path, lines, kStoSectionLineBufferBytes,
                                    &offset) == 0) {
      ok = 0;
    }
  }

  if (!reading && ok != 0) {
    // Keys that used to follow one by one go into the same text: the section is one write, and no
    // reader sees it without them.
    if ((extras & kSectionDeviceKeys) != 0) ok = SetDeviceLines(context, path, lines, &offset);
    for (const auto& range : kStoDefaultRanges) {
      if (ok != 0 && (extras & kSectionDefaultRanges) != 0)
        ok = StoTransferSettingRange(path, kXferWrite | kXferExport, context, section, lines, &offset, range[0],
                                     range[1]);
    }
  }
  if (!reading) {
    if (flags == kXferWrite) StoExportPrinterSectionText(path, kXferExport, context);
    // Only a complete section is written: it replaces the whole one in the file.
    ok = ok != 0 ? StoWriteIniTextSection(section, lines, offset, path) : 0;
    // A save that wrote nothing must not leave "transferred" behind for the caller to report.
    if (ok == 0) CfgSetLastLoadStatus(context, kLoadUnreadable);
  }
  ULONG_PTR args[2] = {flags, reinterpret_cast<ULONG_PTR>(path)};
  CfgSendModuleEvent(context, kEventSectionTransferred, args);
  return finish(ok);
}
