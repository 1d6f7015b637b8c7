// Default settings blocks: model defaults, fixed driver defaults of the public fields, repair,
// header names, environment flags, and the printer's stored and default DEVMODEs.
#include "settings/devmode_defaults.h"

#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "build_variant.h"
#include "core/byte_fields.h"
#include "core/derived_paper.h"
#include "core/devmode_validate.h"
#include "core/driver_identity.h"
#include "core/interface_calls.h"
#include "core/languages.h"
#include "core/lock_bits.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/setting_ids.h"
#include "store/display_texts.h"
#include "store/font_lists.h"
#include "store/ini_access.h"
#include "store/paths.h"

namespace {

const DriverIdentity& Identity(const DriverContext* context) {
  return context != nullptr && context->identity != nullptr ? *context->identity
                                                            : *CfgLibraryIdentity();
}
ULONG_PTR Slot(const DriverContext* context, DWORD slot) { return Identity(context).slots[slot].number; }

DEVMODEW* CurrentDevmode(DriverContext* context) {
  SettingsBlock* block = CfgGetSettingsBlock(context);
  return block != nullptr ? reinterpret_cast<DEVMODEW*>(block->bytes) : nullptr;
}

// Settings that keep their value while their lock is on.
struct LockedSetting {
  DWORD settingId;
  BOOL (*locked)(DriverContext*);
};
constexpr LockedSetting kLockedSettings[] = {
    {kSetDefaultSource, CfgIsTrayLocked},      {kSetXMediaType, CfgIsMediaTypeLocked},
    {kSetNUPPOSTKind, CfgIsNupLocked},         {kSetFuncSelectDuplex, CfgIsDuplexLocked},
    {kSetLockPrnMethod, CfgIsPrintTypeLocked}, {kSetLockDstResolutionBoth, CfgIsResolutionLocked},
    {kSetColor, CfgIsColorLocked},
};
bool KeepsLockedValue(DriverContext* context, DWORD id) {
  for (const LockedSetting& l : kLockedSettings)
    if (l.settingId == id) return l.locked(context) != 0;
  return false;
}

struct IdentityDefault {
  DWORD settingId;
  DWORD slot;
};
constexpr IdentityDefault kIdentityDefaults[] = {
    {kSetMachineID, kIdModelId},
    {kSetDriverType, kIdDriverType},
    {kSetDstResolutionW, kIdDefDstResolutionW},
    {kSetDstResolutionH, kIdDefDstResolutionH}};

// The display language: the printer interface names it after the driver's help file, the other
// libraries after their resource library.
DWORD UiLanguageIndex(DriverContext* context) {
  if constexpr (kCfgInterfaceBuild) return PrnGetLanguageIdFromHelpFile(context);
  else return CfgFindLanguageByCode(CfgGetResourceLanguageCode(context));
}

template <typename Visit>
void ForEachItemId(Visit visit) {
  for (DWORD id = 1; id <= 1557; ++id) visit(id);
  for (DWORD id = 10001; id <= 10434; ++id) visit(id);
}

// --- Public field validators ---------------------------------------------------------------------

DWORD NodeType(DriverContext* context, DWORD id) {
  return CfgGetModelQuery()->typeWord(context, id) & ~DWORD(kNodeIdentityBit | kNodeTypeUnknown);
}
bool HasNode(DriverContext* context, DWORD id) { return CfgGetModelQuery()->typeWord(context, id) != 0; }
bool InNodeRange(DriverContext* context, DWORD id, LONG value) {
  LONG minimum = 0, maximum = 0;
  return CfgGetModelQuery()->numericRange(context, id, &minimum, &maximum) && value >= minimum && value <= maximum;
}
// PickOne with a positive value, or Numeric inside the node's range.
bool PickPositiveOrInRange(DriverContext* context, DWORD id, LONG value) {
  const DWORD type = NodeType(context, id);
  if (type == kNodePickOne) return value > 0;
  return type == kNodeNumeric && InNodeRange(context, id, value);
}
bool PickOne(DriverContext* context, DWORD id) { return NodeType(context, id) == kNodePickOne; }

// One field: test, default, and what happens to the dmFields bit.
enum FieldBitRule : BYTE {
  kBitUnchanged,  // neither outcome touches the bit
  kBitAlways,     // set in both cases
  kBitWhenKept,   // set when kept, unchanged by the default
};

struct ShortField {
  DWORD id;
  short DEVMODEW::*field;
  DWORD slot;
  DWORD bit;
  FieldBitRule bitRule;
  bool (*keep)(DriverContext*, DWORD, LONG);
};

bool KeepOrientation(DriverContext* c, DWORD id, LONG v) { return PickOne(c, id) && (v == 1 || v == 2); }
bool KeepPaperSize(DriverContext* c, DWORD id, LONG v) {
  return NodeType(c, id) == kNodePickPage && ((v >= 1 && v <= 118) || v >= 256);
}
bool KeepScale(DriverContext* c, DWORD id, LONG v) { return PickPositiveOrInRange(c, id, v); }
bool KeepCopies(DriverContext* c, DWORD id, LONG v) {
  return NodeType(c, id) == kNodeNumeric && v > 0 && InNodeRange(c, id, v);
}
bool KeepDefaultSource(DriverContext* c, DWORD id, LONG v) {
  return NodeType(c, id) == kNodePickSlot && ((v >= 1 && v <= 15) || v >= 256);
}
bool KeepPrintQuality(DriverContext* c, DWORD id, LONG v) {
  const DWORD type = NodeType(c, id);
  if ((type == kNodePickOne || type == kNodeNumeric) && v >= -4 && v <= -1) return true;
  return PickPositiveOrInRange(c, id, v);
}
bool KeepPickPositive(DriverContext* c, DWORD id, LONG v) { return PickOne(c, id) && v > 0; }
bool KeepDuplex(DriverContext* c, DWORD id, LONG v) {
  const DWORD type = NodeType(c, id);
  return (type == kNodePickOne || type == kNodeBoolean) && v > 0;
}

constexpr ShortField kShortFields[] = {
    {kSetOrientation, &DEVMODEW::dmOrientation, kIdDefOrientation, DM_ORIENTATION, kBitAlways, KeepOrientation},
    {kSetPaperSize, &DEVMODEW::dmPaperSize, kIdDefPaperSize, DM_PAPERSIZE, kBitAlways, KeepPaperSize},
};
constexpr ShortField kShortFields2[] = {
    {kSetScale, &DEVMODEW::dmScale, kIdDefScale, 0, kBitUnchanged, KeepScale},
    {kSetCopies, &DEVMODEW::dmCopies, kIdDefCopies, DM_COPIES, kBitAlways, KeepCopies},
    {kSetDefaultSource, &DEVMODEW::dmDefaultSource, kIdDefDefaultSource, DM_DEFAULTSOURCE, kBitAlways,
     KeepDefaultSource},
    {kSetPrintQuality, &DEVMODEW::dmPrintQuality, kIdDefPrintQuality, DM_PRINTQUALITY, kBitAlways,
     KeepPrintQuality},
    {kSetColor, &DEVMODEW::dmColor, kIdDefColor, DM_COLOR, kBitWhenKept, KeepPickPositive},
    {kSetDuplex, &DEVMODEW::dmDuplex, kIdDefDuplex, DM_DUPLEX, kBitAlways, KeepDuplex},
};

void RunShortField(DriverContext* context, DEVMODEW* dm, const ShortField& f) {
  const bool kept = f.keep(context, f.id, dm->*f.field);
  if (!kept) dm->*f.field = short(Slot(context, f.slot));
  if (f.bitRule == kBitAlways || (f.bitRule == kBitWhenKept && kept)) dm->dmFields |= f.bit;
}

// Paper length and width mirror each other: a positive value is announced only while the other
// dimension is positive too.
void RunPaperDimension(DriverContext* context, DEVMODEW* dm, DWORD id, short DEVMODEW::*field,
                       short DEVMODEW::*other, DWORD slot, DWORD bit) {
  const short value = dm->*field;
  if (NodeType(context, id) != kNodeNumeric || value < 0) {
    dm->*field = short(Slot(context, slot));
    dm->dmFields &= ~bit;
    return;
  }
  if (value == 0) return;
  if (dm->*other > 0) dm->dmFields |= bit;
  else dm->dmFields &= ~bit;
}

struct DwordField {
  DWORD id;
  DWORD DEVMODEW::*field;
  DWORD slot;
  DWORD bit;
  FieldBitRule bitRule;
};
constexpr DwordField kIcmFields[] = {
    {kSetICMMethod, &DEVMODEW::dmICMMethod, kIdDefICMMethod, DM_ICMMETHOD, kBitWhenKept},
    {kSetICMIntent, &DEVMODEW::dmICMIntent, kIdDefICMIntent, DM_ICMINTENT, kBitWhenKept},
    {kSetMediaType, &DEVMODEW::dmMediaType, kIdDefMediaType, 0, kBitUnchanged},
    {kSetDitherType, &DEVMODEW::dmDitherType, kIdDefDitherType, DM_DITHERTYPE, kBitWhenKept},
};

// The description names presets by their string ids: 119-134 are presets 0-15 and 118 is "no
// preset" (255). Any other default, including the 0 of a description without the item, is preset 0;
// subtracting blindly would store -119, which nothing downstream can mend.
ULONG_PTR PresetNumberOfDefault(LONG value) {
  if (value >= 119 && value <= 134) return ULONG_PTR(value - 119);
  if (value == 118) return 255;
  return 0;
}

}  // namespace

BOOL CfgCheckDevmodeExtent(const DEVMODEW* devmode, SIZE_T bufferBytes) {
  constexpr SIZE_T kSizesEnd = offsetof(DEVMODEW, dmDriverExtra) + sizeof(WORD);
  if (devmode == nullptr || bufferBytes < kSizesEnd) return FALSE;
  const SIZE_T size = devmode->dmSize;
  const SIZE_T extra = devmode->dmDriverExtra;
  return size >= kSizesEnd && size + extra <= bufferBytes;
}

void CfgValidatePublicFields(DWORD /*kind*/, DriverContext* context) {
  DEVMODEW* dm = CurrentDevmode(context);
  if (dm == nullptr) return;
  if (!HasNode(context, kSetSpecVersion)) dm->dmSpecVersion = WORD(Slot(context, kIdSpecVersion));
  if (!HasNode(context, kSetDriverVersion)) dm->dmDriverVersion = WORD(Slot(context, kIdDriverVersion));
  if (!HasNode(context, kSetSize)) dm->dmSize = WORD(kPublicDevmodeSize);
  if (!HasNode(context, kSetDriverExtra)) dm->dmDriverExtra = WORD(kPrivateDevmodeSize);
  if (!HasNode(context, kSetFields)) dm->dmFields = DWORD(Slot(context, kIdDefaultFields));
  for (const ShortField& f : kShortFields) RunShortField(context, dm, f);
  RunPaperDimension(context, dm, kSetPaperLength, &DEVMODEW::dmPaperLength, &DEVMODEW::dmPaperWidth,
                    kIdDefPaperLength, DM_PAPERLENGTH);
  RunPaperDimension(context, dm, kSetPaperWidth, &DEVMODEW::dmPaperWidth, &DEVMODEW::dmPaperLength,
                    kIdDefPaperWidth, DM_PAPERWIDTH);
  for (const ShortField& f : kShortFields2) RunShortField(context, dm, f);

  // The vertical resolution follows the print quality whenever the quality can be judged.
  if (PickPositiveOrInRange(context, kSetYResolution, dm->dmYResolution)) {
    dm->dmFields |= DM_YRESOLUTION;
  } else if (HasNode(context, kSetPrintQuality)) {
    RunShortField(context, dm, kShortFields2[3]);
    dm->dmYResolution = dm->dmPrintQuality;
  } else {
    dm->dmYResolution = short(Slot(context, kIdDefYResolution));
  }
  const ShortField tt = {kSetTTOption, &DEVMODEW::dmTTOption, kIdDefTTOption, DM_TTOPTION, kBitAlways,
                         KeepPickPositive};
  RunShortField(context, dm, tt);

  if (!CfgGetModelQuery()->isSortTypeAvailable(context)) {
    dm->dmFields &= ~DWORD(DM_COLLATE);
    dm->dmCollate = 0;
  } else if ((dm->dmFields & DM_COLLATE) == 0) {
    dm->dmCollate = CfgGetSettingValue(context, kSetFuncSelectSort) != 0 ? 1 : 0;
    dm->dmFields |= DM_COLLATE;
  }

  if (HasNode(context, kSetFormName) && dm->dmFormName[0] != 0) {
    dm->dmFields |= DM_FORMNAME;
  } else {
    const WCHAR* text = Identity(context).slots[kIdDefFormName].text;
    if (text != nullptr) {
      std::memset(dm->dmFormName, 0, sizeof(dm->dmFormName));
      for (DWORD i = 0; i + 1 < CCHFORMNAME && text[i] != 0; ++i) dm->dmFormName[i] = text[i];
    }
    dm->dmFields &= ~DWORD(DM_FORMNAME);
  }

  for (const DwordField& f : kIcmFields) {
    const bool kept = PickOne(context, f.id) && dm->*f.field != 0;
    if (!kept) dm->*f.field = DWORD(Slot(context, f.slot));
    else if (f.bitRule == kBitWhenKept) dm->dmFields |= f.bit;
  }
}

void CfgApplyPublicDefaults(const DEVMODEW* /*devmode*/, DWORD kind, DriverContext* context) {
  if (kind == 1) CfgValidatePublicFields(kind, context);
}

void CfgSetDriverVersionText(DriverContext* context) {
  const WCHAR* text = Identity(context).slots[kIdDriverVersionText].text;
  char ansi[16] = {};
  if (text != nullptr) CfgWideToAnsi(ansi, text, sizeof(ansi));
  CfgSetSettingValue(context, kSetWDriverVersion, reinterpret_cast<ULONG_PTR>(ansi));
}

void CfgLoadDriverId(DriverContext* context) {
  const WCHAR* path = StoGetDriverIniPath(context);
  UINT id = 0;
  const ContextWorkArea* work = CfgGetWorkArea(context);
  if (path != nullptr && path[0] != 0 && path[1] == u':' && work != nullptr)
    id = StoReadIniInt(work->modelKey, u"DriverID", 0, path);
  CfgSetSettingValue(context, kSetDriverID, id);
}

void CfgLoadModelDefaults(DriverContext* context) {
  // Rule values load texts of the language library, one per setting.
  const StoMissingLibraryHold texts(context);
  CfgWritePrivateHeader(CfgGetSettingsBlock(context), context);
  const ModelQuery& q = *CfgGetModelQuery();
  ForEachItemId([&](DWORD id) {
    if (CfgFindSettingItem(context, id) == nullptr) return;
    if (id >= kSetFontTableNum && id <= kSetOptionFont) return;
    // The printer interface's reset is the administrator's: it resets locked settings too.
    if (!kCfgInterfaceBuild && KeepsLockedValue(context, id)) return;
    const LONG value = q.defaultValue(context, id);
    if (id == kSetPresetNo) {
      CfgSetOptionValue(context, id, PresetNumberOfDefault(value));
      return;
    }
    CfgSetSettingByRuleValue(context, id, ULONG_PTR(DWORD(value)));
  });
  // Settings whose zero breaks the block: without a model id and driver type every later reader
  // refuses it, and a zero output resolution becomes the print quality. A description that does
  // not describe them leaves the driver's own values.
  for (const IdentityDefault& d : kIdentityDefaults)
    if (q.typeWord(context, d.settingId) == 0) CfgSetSettingValue(context, d.settingId, Slot(context, d.slot));
  const DWORD language = UiLanguageIndex(context);
  CfgSetSettingValue(context, kSetLanguageID, language);
  CfgSetSettingValue(context, kSetDspLanguageID, language);
  // Headers and copy protection print in the stamps' default font of the UI language.
  WCHAR fontName[kFontNameChars];
  if (StoGetDefaultStampFontName(context, fontName, kFontNameChars) != nullptr) {
    for (DWORD id : {115u, 525u}) CfgSetSettingText(context, CfgFindSettingItem(context, id), fontName);
  }
  CfgSetAuthCharsets(context, 3);
  CfgLoadDriverId(context);
  CfgSetCharsetSetting(context, kSetCharSet);
}

void CfgLoadWorkItemDefaults(DriverContext* context) {
  const ModelQuery& q = *CfgGetModelQuery();
  ForEachItemId([&](DWORD id) {
    if (id < 723) return;
    ContextSettingItem* item = CfgFindSettingItem(context, id);
    if (item == nullptr || CfgTypeWordClass(item->typeWord) != kClassWork) return;
    CfgSetSettingByRuleValue(context, id, ULONG_PTR(DWORD(q.defaultValue(context, id))));
  });
  CfgSetDriverVersionText(context);
}

void CfgWritePrivateHeaderNames(DriverContext* context) {
  SettingsBlock* block = CfgGetSettingsBlock(context);
  if (block == nullptr) return;
  struct Name {
    DWORD offset;
    DWORD slot;
  };
  for (const Name& n : {Name{228, kIdSettingsIniName}, Name{244, kIdCdcVersion}, Name{260, kIdPjlVersion}}) {
    char ansi[16] = {};
    const WCHAR* text = Identity(context).slots[n.slot].text;
    // The last byte is the terminator: convert into the bytes before it.
    if (text != nullptr) CfgWideToAnsi(ansi, text, sizeof(ansi) - 1);
    ansi[15] = 0;
    std::memcpy(block->bytes + n.offset, ansi, sizeof(ansi));
  }
  // Bytes 276-348: an empty text, a zero byte and two zeroed 32-byte fields. The printer interface
  // marks them as its common-settings header: the tag, version 5 and two empty blocks.
  std::memset(block->bytes + 276, 0, 349 - 276);
  if constexpr (kCfgInterfaceBuild) {
    constexpr char kCommonTag[8] = "QCOMMON";
    constexpr BYTE kCommonVersion = 5;
    std::memcpy(block->bytes + 276, kCommonTag, sizeof(kCommonTag));
    block->bytes[284] = kCommonVersion;
  }
}

void CfgFinishDefaultSettings(const DEVMODEW* devmode, DriverContext* context) {
  CfgRepairDevmodeSettings(devmode, context, kRepairDefaults);
  CfgRefreshDerivedSettings(CurrentDevmode(context), context, 1);
  CfgWritePrivateHeaderNames(context);
}

void CfgSetEnvironmentFlags(DriverContext* context) {
  if (CfgGetSettingsBlock(context) == nullptr) return;
  struct Flag {
    DWORD id;
    DWORD value;
  };
  // The printer interface reports the job-binding and preview companions it finds installed.
  DWORD jobBinding = 0, preview = 0;
  if constexpr (kCfgInterfaceBuild) {
    jobBinding = StoIsCompanionInstalled(2, context) ? 1 : 0;
    preview = StoIsCompanionInstalled(8, context) ? 1 : 0;
  }
  const Flag flags[] = {
      {kSetCallSource, 1},
      {kSetOsKind, CfgIsWindows2000OrLater() ? 2u : 1u},
      {kSetTse, CfgIsTerminalServerCached(context->printer) ? 1u : 0u},
      {kSetAdmin, CfgHasWriteAccess(context) ? 1u : 0u},
      {kSetBatchInst, 1},
      {kSetPrintLog, 0},
      {kSetBiDirect, 0},
      {kSetNoPermission, 0},
      {kSetPresentUiMode, CfgGetSettingValue(context, kSetUIModeChange) != 0 ? 1u : 0u},
      {kSetBidiSupport, CfgIsBidiEnabled(context) ? 1u : 0u},
      {kSetServerClientMode, CfgIsServerPrinter(context) ? 1u : 0u},
      {kSetUserCodeFix, CfgGetSettingValue(context, kSetLogCodeUse) != 0 ? 1u : 0u},
      {kSetUserCodeGet, 0}, {kSetZbInstalled, jobBinding}, {kSetQvInstalled, preview}, {kSetPropertyType, 0},
      {kSetUserCodeDll, 0},
  };
  for (const Flag& f : flags) CfgSetSettingValue(context, f.id, f.value);
}

void CfgClearSecretSettings(DriverContext* context) {
  for (DWORD id : kSecretSettings) CfgSetSettingValue(context, id, 0);
}

void CfgFillDefaultSettings(DriverContext* context) {
  CfgLoadModelDefaults(context);
  CfgSetDriverVersionText(context);
  CfgApplyPublicDefaults(CurrentDevmode(context), 1, context);
  CfgFinishDefaultSettings(CurrentDevmode(context), context);
  CfgSetEnvironmentFlags(context);
  const DWORD language = UiLanguageIndex(context);
  CfgSetSettingValue(context, kSetLanguageID, language);
  CfgSetSettingValue(context, kSetDspLanguageID, language);
}

DWORD CfgApplyPrinterDefaultDevmode(DriverContext* context, const DEVMODEW* devmode, SIZE_T bufferBytes) {
  const DEVMODEW* current = CurrentDevmode(context);
  if (current == nullptr || !CfgCheckDevmodeExtent(devmode, bufferBytes)) return 0;
  if (devmode->dmSize == 0 || devmode->dmDriverExtra == 0 || devmode->dmDriverVersion == 0) return 0;
  if (devmode->dmSize != current->dmSize || devmode->dmDriverExtra != current->dmDriverExtra ||
      devmode->dmDriverVersion != current->dmDriverVersion)
    return 0;
  if (SIZE_T(devmode->dmSize) + devmode->dmDriverExtra < kDevmodeSize) return 0;
  if (!CfgIsOwnPrivateDevmode(devmode, bufferBytes)) return 0;
  std::memcpy(CfgGetSettingsBlock(context)->bytes, devmode, kDevmodeSize);
  CfgClearSecretSettings(context);
  return 1;
}

DWORD CfgLoadPrinterDefaultDevmode(DriverContext* context) {
  if (context == nullptr) return 0;
  // Two calls so that the record's real size bounds every read of its DEVMODE.
  DWORD needed = 0;
  GetPrinterW(context->printer, 2, nullptr, 0, &needed);
  if (needed < sizeof(PRINTER_INFO_2W)) return 0;
  // From the driver's allocator: out of memory is a failed load, never an exception.
  auto* buffer = static_cast<BYTE*>(CfgAllocZeroed(needed));
  if (buffer == nullptr) return 0;
  const SIZE_T size = needed;
  DWORD result = 0;
  if (GetPrinterW(context->printer, 2, buffer, needed, &needed)) {
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer);
    const auto* devmode = reinterpret_cast<const BYTE*>(info->pDevMode);
    const BYTE* end = buffer + size;
    if (devmode != nullptr && devmode >= buffer && devmode < end)
      result = CfgApplyPrinterDefaultDevmode(context, info->pDevMode, SIZE_T(end - devmode));
  }
  CfgFreeIfSet(buffer);
  return result;
}

BOOL CfgTakeStoredDevmode(DriverContext* context, SettingsBlock* block, const DEVMODEW* stored,
                          SIZE_T bufferBytes) {
  if (block == nullptr || !CfgCheckDevmodeExtent(stored, bufferBytes)) return FALSE;
  if (stored->dmSpecVersion == 0 || stored->dmSize != kPublicDevmodeSize ||
      stored->dmDriverExtra != kPrivateDevmodeSize)
    return FALSE;
  if (!CfgIsCompatiblePrivateDevmode(stored, bufferBytes)) {
    // Nothing of a DEVMODE that is not this driver's stays behind to be mistaken for settings.
    return FALSE;
  }
  std::memcpy(block->bytes, stored, kDevmodeSize);
  SettingsBlock* previous = context->settingsBlock;
  context->settingsBlock = block;
  CfgClearSecretSettings(context);
  context->settingsBlock = previous;
  return TRUE;
}

SettingsBlock* CfgCreateDefaultSettingsBlockEx(DriverContext* context, DWORD mode) {
  if (context == nullptr) return nullptr;
  auto* block = static_cast<SettingsBlock*>(CfgAllocZeroed(sizeof(SettingsBlock)));
  if (block == nullptr) return nullptr;
  SettingsBlock* previous = context->settingsBlock;
  context->settingsBlock = block;
  const ContextWorkArea* work = CfgGetWorkArea(context);
  // The context's PRINTER_INFO_2 copy holds its DEVMODE at the driver's full size.
  const DEVMODEW* stored = work != nullptr ? CfgGetPrinterInfoDevmode(work->printerInfo) : nullptr;
  const BOOL taken = CfgTakeStoredDevmode(context, block, stored, kDevmodeSize);
  if (taken && mode != 3) {
    CfgWriteBlockOffsets(block);
    // The graphics library prints with the work settings the printer stored.
    if (!kCfgGraphicsBuild) CfgLoadWorkItemDefaults(context);
    if (mode == 1) CfgRefreshDerivedSettings(CurrentDevmode(context), context, 1);
  } else {
    CfgFillDefaultSettings(context);
    CfgLoadPrinterDefaultDevmode(context);
  }
  // The device name is the printer's own, whichever source filled the rest.
  if (!taken && work != nullptr) {
    auto* dm = reinterpret_cast<DEVMODEW*>(block->bytes);
    std::memset(dm->dmDeviceName, 0, sizeof(dm->dmDeviceName));
    for (DWORD i = 0; i + 1 < CCHDEVICENAME && work->rawPrinterName[i] != 0; ++i)
      dm->dmDeviceName[i] = work->rawPrinterName[i];
  }
  // A fresh block is the baseline: nothing in it counts as a change the user made.
  ForEachItemId([&](DWORD id) {
    if (ContextSettingItem* item = CfgFindSettingItem(context, id)) item->stateBits &= ~kStateChangeMask;
  });
  if (ContextWorkArea* w = CfgGetWorkArea(context)) w->settingsChanged = 0;
  context->settingsBlock = previous;
  return block;
}

SettingsBlock* CfgCreateDefaultSettingsBlock(DriverContext* context) {
  const ContextWorkArea* work = CfgGetWorkArea(context);
  return CfgCreateDefaultSettingsBlockEx(context, work != nullptr ? (work->creationMode & 0xFF) : 0);
}
