// Whole settings files: the load and save around the section engine.
#include "store/settings_file.h"

#include <cstring>

#include "build_variant.h"
#include "core/derived_paper.h"
#include "core/devmode_layout.h"
#include "core/extension_modules.h"
#include "core/languages.h"
#include "core/module_undo.h"
#include "core/merge_flags.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "model/model_query.h"
#include "store/ini_access.h"
#include "db/ini_keys.h"
#include "store/jobcode.h"
#include "store/paths.h"
#include "store/presets.h"
#include "store/section_swap.h"
#include "db/setting_ids.h"
#include "store/settings_mutex-private.h"
#include "store/settings_section.h"
#include "store/user_lists.h"
#include "store/user_sizes.h"
#include "store/settings_entries.h"

namespace {

enum : DWORD {
  kSpecialCount = 16,
};
constexpr DWORD kNameChars = 261;

bool IsFullLoad(DWORD flags) { return flags == 0 || flags == 1 || flags == 0x8000 || flags == 0x8001; }
bool IsFullSaveInModel(DWORD flags) { return flags == 0 || flags == 2 || flags == 0x8000 || flags == 0x8002; }
bool IsFullSaveWithReferences(DWORD flags) { return (flags & ~DWORD(kXferWrite | kXferPresetGroup | kXferUnchecked)) == 0; }

// Holds a setting at a value for a scope when it has a given value, and gives the old one back.
class HoldSetting {
 public:
  HoldSetting(DriverContext* context, DWORD id, ULONG_PTR when, ULONG_PTR hold, bool enabled = true)
      : context_(context), id_(id), value_(CfgGetSettingValue(context, id)), active_(enabled && value_ == when) {
    if (active_) CfgSetSettingValue(context_, id_, hold);
  }
  HoldSetting(const HoldSetting&) = delete;
  HoldSetting& operator=(const HoldSetting&) = delete;
  ~HoldSetting() {
    if (active_) CfgSetSettingValue(context_, id_, value_);
  }

 private:
  DriverContext* context_;
  DWORD id_;
  ULONG_PTR value_;
  bool active_;
};

// Puts the settings of a full load in order: the kept settings back, the user sizes, stamp and
// quality set the settings refer to stored, the colour-matching and media-type flags of the
// operating-system kind, and the derived settings.
void SettleFullLoad(DriverContext* context, const ULONG_PTR* specials, ULONG_PTR osKind, const WCHAR* printerSection) {
  for (DWORD i = 0; i < kSpecialCount; ++i) CfgSetSettingValue(context, kSetSpecial1 + i, specials[i]);

  const LONG outputSlot = CfgGetOutputPaperCustomSlot(context);
  if (outputSlot != -1) {
    StoSaveUserSizeByIndex(context, DWORD(outputSlot));
    StoCaptureUserSizeToCache(context, DWORD(outputSlot));
  }
  const LONG inputSlot = CfgGetPaperCustomSlot(context);
  if (inputSlot != -1) {
    StoCaptureUserSizeToCacheAlt(context, DWORD(inputSlot));
    StoApplyUserSizeCacheToEditor(context, DWORD(inputSlot));
    StoSaveUserSizeByIndex(context, DWORD(inputSlot));
  }

  const LONG watermark = CfgGetWatermarkId(context);
  if (watermark != -1) {
    DWORD number = DWORD(watermark);
    const DWORD stamps = StoGetStampCount(context);
    if (number >= stamps) number = stamps;
    CfgSetOptionValue(context, kSetWmID, number);
    StoSaveStamp(context, number);
  }

  if (osKind == 0 || osKind == 1) {
    CfgSetSettingValue(context, kSetICMMethod, 1);
    CfgSetSettingValue(context, kSetICMIntent, 1);
    CfgSetSettingValue(context, kSetFields,
                       CfgGetSettingValue(context, kSetFields) & ~ULONG_PTR(DM_ICMMETHOD | DM_ICMINTENT));
    CfgSetSettingValue(context, kSetColorMatching, 0);
    CfgSetOptionValue(context, kSetICMType, ULONG_PTR(MdlGetItemDefault(kSetICMType, context)));
    CfgSetOptionValue(context, kSetXICMIntent, ULONG_PTR(MdlGetItemDefault(kSetXICMIntent, context)));
  }
  const ULONG_PTR fields = CfgGetSettingValue(context, kSetFields);
  CfgSetSettingValue(context, kSetFields,
                     osKind == 0 || osKind == 3 ? fields | DM_MEDIATYPE : fields & ~ULONG_PTR(DM_MEDIATYPE));
  CfgSetSettingValue(context, kSetOsKind, osKind);

  const LONG macro = CfgGetUserMacroNumber(context);
  if (macro != -1) {
    // Quality sets are listed under the printer's own section.
    sto::SectionSwap swap(context);
    swap.Use(printerSection);
    StoSaveQualitySetByIndex(context, DWORD(macro));
  }
  CfgSetSettingValue(context, kSetPresetNo, 255);

  {
    HoldSetting uiMode(context, kSetUIModeChange, 1, 0);
    StoSetLocaleRegionSetting(context);
    if constexpr (kCfgInterfaceBuild) {
      // The job-code items live in their own store, under the printer's name: the loaded file
      // does not carry them, so the store's items are read back and the file's others saved.
      sto::SectionSwap swap(context);
      swap.Use(printerSection);
      if (StoJobCodeRequest(context, kJobCodeBindOpen, 0) == kJobCodeStatusOk) {
        StoJobCodeRequest(context, kJobCodeRead, kJobCodeBitUserCode);
        StoJobCodeRequest(context, kJobCodeWrite, kJobCodeGroupNoUserCode);
        StoJobCodeRequest(context, kJobCodeCloseUnbind, 0);
      }
    }
    {
      // The shared build keeps the colour adjustment out of the merge; the graphics library prints
      // with the loaded adjustment as it stands, and the interface's own merge shows it as loaded.
      HoldSetting adjust(context, kSetAdjustMode, 1, 0, !kCfgGraphicsBuild && !kCfgInterfaceBuild);
      // The loaded settings are re-derived through the merge, so a value the model refuses is
      // repaired as a caller's DEVMODE would be.
      if (auto merge = StoGetSettingsEntries().mergeDevmode) merge(context, nullptr, kMergeFlagsFileLoad);
    }
    CfgSendSettingsLoadedEvent(context);
  }
}

DWORD Load(HANDLE printer, const WCHAR* path, DWORD flags, DriverContext* context, bool modelSection) {
  if (context == nullptr || path == nullptr) return 0;
  auto* names = static_cast<WCHAR*>(CfgAllocZeroed(2 * kNameChars * sizeof(WCHAR)));
  if (names == nullptr) return 0;
  WCHAR* printerSection = names;
  WCHAR* model = names + kNameChars;
  DWORD result = 0;
  {
    sto::SettingsMutexHold mutex(context);
    if (!mutex.held()) {
      // Nothing was read: the file counts as unreadable, and the lock's error (a time-out) stays.
      const DWORD error = GetLastError();
      CfgSetLastLoadStatus(context, kLoadUnreadable);
      CfgFreeIfSet(names);
      SetLastError(error != 0 ? error : ERROR_TIMEOUT);
      return 0;
    }
    {
      sto::SectionSwap swap(context);
      sto::CopyCut(printerSection, kNameChars, swap.Saved());
      sto::CopyCut(model, kNameChars, StoGetModelName(context));
      const bool full = IsFullLoad(flags);
      if (modelSection && (full || (flags & kXferModelSection) != 0)) {
        WCHAR version[16] = {};
        StoReadIniString(model, kIniKeyQstVersion, u"*", version, 16, path);
        if (lstrcmpW(version, u"*") != 0) swap.Use(model);
      }
      ULONG_PTR specials[kSpecialCount] = {};
      const ULONG_PTR osKind = CfgGetSettingValue(context, kSetOsKind);
      for (DWORD i = 0; full && i < kSpecialCount; ++i) specials[i] = CfgGetSettingValue(context, kSetSpecial1 + i);

      // Reading never creates a file: a missing one is as unreadable as a damaged one.
      DWORD status = kLoadUnreadable;
      if (StoFileExists(path)) {
        result = StoTransferSettingsSection(printer, path, flags | kXferRead, context);
        status = CfgGetLastLoadStatus(context);
        if (status != kLoadLocked &&
            StoTransferDeviceSettings(path, flags | kXferRead, context, kStoFirstDeviceSetting, kStoLastDeviceSetting) == 0)
          result = 0;
      } else {
        CfgSetLastLoadStatus(context, status);
      }
      if (full && status != kLoadLocked) SettleFullLoad(context, specials, osKind, printerSection);
      CfgSetLastLoadStatus(context, status);
    }
  }
  CfgFreeIfSet(names);
  // A quality file whose stamp did not fit: the shared builds rewrite it from its per-printer
  // quality copy, so that it loads again; the interface copies it into that copy instead, which
  // gets this driver's stamp, and leaves the file as it is. Either copy reads its source's language
  // section, where the stamp is not checked, so it cannot come back here.
  if ((flags & kXferQuality) != 0 && (flags & kXferLanguage) == 0 &&
      CfgGetLastLoadStatus(context) == kLoadStampMismatch) {
    WCHAR quality[MAX_PATH];
    if (StoBuildUserQualityFilePath(quality, path, MAX_PATH, context) && StoIsWritableSettingsFilePath(quality)) {
      if constexpr (kCfgInterfaceBuild) {
        StoCopyPresetFile(quality, path, kXferQuality, context);
      } else {
        StoCopyPresetFile(path, quality, kXferQuality, context);
      }
    }
    CfgSetLastLoadStatus(context, kLoadStampMismatch);
    result = 1;
  }
  return result;
}

// Loads the definitions the settings refer to, so that the file carries them too.
void LoadReferences(DriverContext* context, const WCHAR* printerSection) {
  const LONG inputSlot = CfgGetPaperCustomSlot(context);
  if (inputSlot != -1) StoLoadUserSizeAltByIndex(context, DWORD(inputSlot));
  const LONG outputSlot = CfgGetOutputPaperCustomSlot(context);
  if (outputSlot != -1) StoLoadUserSizeByIndex(context, DWORD(outputSlot));
  const LONG watermark = CfgGetWatermarkId(context);
  if (watermark != -1) StoLoadStamp(context, DWORD(watermark));
  const LONG macro = CfgGetUserMacroNumber(context);
  if (macro != -1) {
    sto::SectionSwap swap(context);
    swap.Use(printerSection);
    StoLoadQualitySetByIndex(context, DWORD(macro));
  }
  {
    // The chapter limits are the printer's, kept in its own section whichever section this save
    // writes (the default section's save runs inside a swap of its own): read from another, they
    // would come back 0.
    sto::SectionSwap swap(context);
    swap.Use(sto::SectionSwap::PrinterSection(context));
    CfgAskChapterSettingsWanted(context);
  }
  CfgUpdateDerivedDevmodeFields(nullptr, context, 2);
}

// The context as a save found it: settings, item marks, refresh masks and the load status.
class ContextKeeper {
 public:
  ContextKeeper(DriverContext* context, bool active) : context_(context) {
    SettingsBlock* block = CfgGetSettingsBlock(context);
    ContextWorkArea* work = CfgGetWorkArea(context);
    if (!active || block == nullptr || work == nullptr) return;
    copy_ = CfgAllocZeroed(CfgGetSettingsBlockSize());
    if (copy_ == nullptr) return;
    std::memcpy(copy_, block, CfgGetSettingsBlockSize());
    snapshot_ = CfgSaveItemTableState(context);
    std::memcpy(pending_, work->pendingRefresh, sizeof(pending_));
    changed_ = work->settingsChanged;
    status_ = work->lastLoadStatus;
  }
  ContextKeeper(const ContextKeeper&) = delete;
  ContextKeeper& operator=(const ContextKeeper&) = delete;
  ~ContextKeeper() {
    if (copy_ == nullptr) return;
    // The loads of the references change plain values only; the list arrays the copy points to
    // are the block's own and still alive.
    std::memcpy(CfgGetSettingsBlock(context_), copy_, CfgGetSettingsBlockSize());
    CfgRestoreItemTableState(context_, snapshot_);
    ContextWorkArea* work = CfgGetWorkArea(context_);
    std::memcpy(work->pendingRefresh, pending_, sizeof(pending_));
    work->settingsChanged = changed_;
    work->lastLoadStatus = status_;
    CfgFreeIfSet(copy_);
  }
  bool kept() const { return copy_ != nullptr; }

 private:
  DriverContext* context_;
  void* copy_ = nullptr;
  ItemTableSnapshot* snapshot_ = nullptr;
  DWORD pending_[4] = {};
  DWORD changed_ = 0;
  DWORD status_ = 0;
};

DWORD Save(HANDLE printer, const WCHAR* path, DWORD flags, DriverContext* context, bool modelSection,
           DWORD extras = kSectionNoExtras) {
  if (context == nullptr || path == nullptr) return 0;
  WCHAR printerSection[kNameChars];
  sto::SectionSwap swap(context);
  sto::CopyCut(printerSection, kNameChars, swap.Saved());
  if ((flags & kXferSaveLanguage) != 0) {
    flags &= ~DWORD(kXferSaveLanguage);
    if (!swap.Use(CfgCopyLanguageCode(context))) return 0;
  } else if (modelSection && IsFullSaveInModel(flags)) {
    if (!swap.Use(StoGetModelName(context))) return 0;
  }
  sto::SettingsMutexHold mutex(context);
  if (!mutex.held()) return 0;  // the lock's error (a time-out) stays
  DWORD result = 0, status = 0;
  {
    const bool references = IsFullSaveWithReferences(flags);
    ContextKeeper keeper(context, references);
    // Without the copy the loaded references would stay in the context: the save is refused.
    if (references && !keeper.kept()) return 0;
    if (references) LoadReferences(context, printerSection);
    // A plain save carries the device settings too, in the same single write of the section.
    if ((flags | kXferWrite) == kXferWrite) extras |= kSectionDeviceKeys;
    result = StoWriteSettingsSectionWith(printer, path, flags | kXferWrite, context, extras) != 0 ? 1 : 0;
    status = CfgGetLastLoadStatus(context);
  }
  // The keeper hides what the reference loads left; what the caller reads is the save's own status.
  CfgSetLastLoadStatus(context, status);
  return result;
}

}  // namespace

DWORD StoLoadSettingsFile(HANDLE printer, const WCHAR* path, DWORD flags, DriverContext* context) {
  return Load(printer, path, flags, context, true);
}
DWORD StoSaveSettingsFile(HANDLE printer, const WCHAR* path, DWORD flags, DriverContext* context) {
  return Save(printer, path, flags, context, true);
}
DWORD StoLoadSettingsFileInSection(HANDLE printer, const WCHAR* path, DWORD flags, DriverContext* context) {
  return Load(printer, path, flags, context, false);
}
DWORD StoSaveSettingsFileInSection(HANDLE printer, const WCHAR* path, DWORD flags, DriverContext* context) {
  return Save(printer, path, flags, context, false);
}
DWORD StoSaveDefaultSettingsSection(HANDLE printer, const WCHAR* path, DriverContext* context) {
  return Save(printer, path, kXferWrite, context, false, kSectionDefaultRanges);
}
