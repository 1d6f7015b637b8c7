// What enabling a handle does to its context, the quality save area and the values kept in it.
#include <cstring>

#include "api/status_block.h"
#include "api_frame.h"
#include "api_services.h"
#include "core/derived_paper.h"
#include "core/devmode_layout.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/module_undo.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/ini_keys.h"
#include "db/setting_ids.h"
#include "model/model_eval.h"
#include "settings/devmode_defaults.h"
#include "settings/module_chapters.h"
#include "store/display_texts.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/user_lists.h"

namespace {

constexpr DWORD kInterfaceQualityIndex = 128;
constexpr DWORD kInterfaceStamp = 256;
constexpr DWORD kQualitySetNameString = 922;

// Registers the interface's quality set: entry 128 names the file of entry 0 with the character
// before its extension's dot replaced by 'y' (an entry without a dot is left alone).
void RegisterInterfaceQualitySet(DriverContext* context) {
  const WCHAR* ini = StoGetSettingsIniPath(context);
  const WCHAR* section = StoGetSettingsSectionCached(context);
  if (ini == nullptr || ini[0] == 0 || section == nullptr) return;
  WCHAR key[64], value[MAX_PATH + 1];
  if (!StoFormatQualityListKey(key, 64, 0)) return;
  StoReadIniString(section, key, u"", value, MAX_PATH + 1, ini);
  LONG dot = -1;
  for (DWORD i = 0; value[i]; ++i) {
    if (value[i] == u'.') dot = LONG(i);
  }
  if (dot <= 0) return;
  value[dot - 1] = u'y';
  if (!StoFormatQualityListKey(key, 64, kInterfaceQualityIndex)) return;
  StoWriteIniString(section, key, value, ini);
  WCHAR name[MAX_PATH];
  StoLoadResourceString(context, kQualitySetNameString, name, MAX_PATH, FALSE);
  const DWORD keyLength = DWORD(lstrlenW(key));
  if (keyLength + 5 > 64) return;
  std::memcpy(key + keyLength, kIniKeyListNameSuffix, sizeof(kIniKeyListNameSuffix));
  StoWriteIniString(section, key, name, ini);
}

// Stamp 256 is the interface's own: stamp 0 with no character name, written once per settings INI.
void EnsureInterfaceStamp(DriverContext* context) {
  if (ApiHasInterfaceStamp(context)) return;
  // Without a push nothing could put the caller's settings back after the load: skip the stamp.
  const ApiUndoBracket undo(context);
  if (!undo.pushed()) return;
  StoLoadStamp(context, 0);
  if (ContextSettingItem* item = CfgFindSettingItem(context, kSetWmCharName)) CfgSetSettingText(context, item, u"");
  StoSaveStamp(context, kInterfaceStamp);
}

}  // namespace

void ApiSetContextOsKind(DriverContext* context) {
  if (CfgIsWindows2000OrLater())
    CfgSetOsKindNt5(context);
  else
    CfgSetOsKindNt4(context);
}

BOOL ApiHasInterfaceStamp(DriverContext* context) {
  const WCHAR* ini = StoGetSettingsIniPath(context);
  ContextSettingItem* kind = CfgFindSettingItem(context, kSetWmKind);  // xdmWmKind
  const WCHAR* key = kind ? CfgGetSettingName(context, kSetWmKind) : nullptr;
  WCHAR section[96], value[16];
  if (ini == nullptr || ini[0] == 0 || key == nullptr || !StoFormatStampSection(section, 96, kInterfaceStamp, context))
    return FALSE;
  return StoReadIniString(section, key, u"", value, 16, ini) > 0 ? TRUE : FALSE;
}

void ApiMarkLoadShareAvailability(DriverContext* context) {
  ApiHandleEntry* entry = ApiCurrentHandle();
  if (entry == nullptr) return;
  for (DWORD i = 0; i < kApiLoadShareRows; ++i) {
    if (MdlIsValueDisabledOrUnlisted(kSetLoadShare, kApiLoadShareTable[i].valueId, context) == 0) entry->loadShareAvailable[i] = 1;
  }
}

bool ApiRunEnableSteps(ApiHandleEntry& entry) {
  DriverContext* context = entry.context;
  ContextWorkArea* work = CfgGetWorkArea(context);
  // The chapter table is sized by wdmChapterMax; a model without chapters has none to allocate.
  CfgGetChapterRecord(context, 0);
  if (WORD(CfgGetSettingValue(context, kSetChapterMax)) != 0 && work->chapterRecords == nullptr) return false;
  work->chapterSettingsLoaded = 0;
  CfgAskChapterSettingsWanted(context);

  CfgSetEnvironmentFlags(context);
  ApiSetContextOsKind(context);
  RegisterInterfaceQualitySet(context);
  EnsureInterfaceStamp(context);
  ApiBindSettingControl(kSetPresetNo, context);  // xdmPresetNo
  ApiMarkLoadShareAvailability(context);
  return true;
}

const BYTE* ApiFindSavedSettingData(DriverContext* context, const ContextSettingItem* item, const SettingsBlock* saved) {
  (void)context;
  if (item == nullptr || saved == nullptr) return nullptr;
  // The part offsets are this layout's own; the copies in the saved header are never trusted.
  const LONG part = CfgGetClassBlockOffset(CfgTypeWordClass(item->typeWord));
  if (part < 0) return nullptr;
  const ULONG_PTR at = ULONG_PTR(part) + item->offset;
  if (at >= kSettingsBlockSize) return nullptr;
  return saved->bytes + at;
}

namespace {
// Signed values come out as the settings store gives them: sign-extended to 32 bits.
ULONG_PTR Signed(LONG value) { return ULONG_PTR(DWORD(value)); }
}  // namespace

ULONG_PTR ApiReadSavedSettingValue(DriverContext* context, const ContextSettingItem* item, const SettingsBlock* saved) {
  const BYTE* data = ApiFindSavedSettingData(context, item, saved);
  if (data == nullptr) return 0;
  DWORD type = CfgTypeWordValueType(item->typeWord);
  ULONG_PTR skip = 0;
  if (type >= 24 && !(type & 0x20)) {
    skip = 1;
    type -= 8;
  } else if ((type & 0x20) && type < 40) {
    skip = 2;
    type -= 16;
  } else if (type >= 40 && type <= 47) {
    skip = 3;
    type -= 24;
  }
  // Every byte read lies inside the saved block.
  const ULONG_PTR room = ULONG_PTR(saved->bytes + kSettingsBlockSize - data);
  auto fits = [&](ULONG_PTR bytes) { return skip + bytes <= room; };
  data += skip;
  switch (type) {
    case 1: return fits(1) ? Signed(static_cast<signed char>(data[0])) : 0;
    case 2: {
      if (!fits(2)) return 0;
      SHORT v;
      std::memcpy(&v, data, 2);
      return Signed(v);
    }
    case 3:
    case 6: {
      if (!fits(4)) return 0;
      DWORD v;
      std::memcpy(&v, data, 4);
      return ULONG_PTR(v);
    }
    case 4: return fits(1) ? data[0] : 0;
    case 5: {
      if (!fits(2)) return 0;
      WORD v;
      std::memcpy(&v, data, 2);
      return v;
    }
    default:
      if (type >= 16 && type <= 23) return fits(1) ? (data[0] >> (type - 16)) & 1 : 0;
      return reinterpret_cast<ULONG_PTR>(data - skip);
  }
}

LONG ApiRestoreQualitySettings(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || work->statusBlock == nullptr || work->statusBlock->qualitySave == nullptr) return 0;
  const SettingsBlock* saved = work->statusBlock->qualitySave;
  for (ULONG_PTR i = 0; context->items && i < context->items->count; ++i) {
    ContextSettingItem* item = &context->items->rows[i];
    if ((item->stateBits & (kStateQualityGroup | kStateWatermarkGroup)) == 0) continue;
    CfgWriteSettingValue(context, item, ApiReadSavedSettingValue(context, item, saved));
  }
  for (DWORD id : {177u, 178u, 176u}) {  // xdmPrintMacro, xdmBalanceMacro, xdmUseUserMacro
    if (ContextSettingItem* item = CfgFindSettingItem(context, id))
      CfgWriteSettingValue(context, item, ApiReadSavedSettingValue(context, item, saved));
  }
  return 1;
}
