// Character sets, the characters a text field takes, and the identification text.
#include "core/driver_identity.h"

#include <cstring>

#include "core/build_switches.h"
#include "core/settings_store.h"
#include "core/system_services.h"

namespace {

// Charsets 129 and 130 share code 13, so a code does not always lead back to one charset. Code 0
// is left out because it means unknown.
constexpr struct {
  DWORD charset;
  DWORD code;
} kCharsetCodes[] = {
    {128, 1}, {0, 2}, {238, 3}, {161, 4}, {204, 5}, {162, 6}, {186, 7},
    {134, 8}, {136, 9}, {177, 10}, {178, 11}, {222, 12}, {130, 13}, {129, 13},
};

}  // namespace

DWORD CfgGetAnsiCharsetCode() {
  CHARSETINFO info{};
  // With TCI_SRCCODEPAGE the first argument is the code page number itself, cast to a pointer, not
  // an address. Code page 932 gives charset 128 and so code 1; 1252 gives charset 0 and code 2.
  if (!TranslateCharsetInfo(reinterpret_cast<DWORD*>(ULONG_PTR(GetACP())), &info, TCI_SRCCODEPAGE)) return 0;
  for (const auto& row : kCharsetCodes) {
    if (row.charset == info.ciCharset) return row.code;
  }
  return 0;
}

void CfgSetCharsetSetting(DriverContext* context, DWORD settingId) {
  CfgSetSettingValue(context, settingId, CfgGetAnsiCharsetCode());
}

void CfgSetAuthCharsets(DriverContext* context, DWORD flags) {
  if (flags & 1) CfgSetCharsetSetting(context, kSetAuthUserNameCharSet);
  if (flags & 2) CfgSetCharsetSetting(context, kSetAuthPasswordCharSet);
}

BOOL CfgIsValidTextChar(DWORD ch, DWORD kind) {
  // The build option widens the range to 255 and also lets kind 1 take ':'; the double quote stays
  // refused for kind 1.
  const DWORD upper = CfgIsBuildOptionSet(kBuildOptionWideTextChars) ? 255 : 126;
  if (kind != 1 && kind != 2) return FALSE;
  if (ch == 8) return TRUE;
  if (ch < 32 || ch > upper) return FALSE;
  if (kind == 1 && (ch == u'"' || (ch == u':' && !CfgIsBuildOptionSet(kBuildOptionWideTextChars)))) return FALSE;
  return TRUE;
}

const char* CfgGetIdentificationText(DWORD driverType) {
  // Our own identification texts, one per driver type; 14 characters each.
  return (driverType & 0xFF) == 0 ? "wenxdomestic01" : "wenxexport0001";
}

DWORD CfgSetDefaultIdentificationText(DriverContext* context) {
  ContextSettingItem* item = CfgFindSettingItem(context, kSetOther);
  if (item == nullptr) return 0;
  const DWORD size = CfgTypeWordSize(item->typeWord);
  char* buffer = static_cast<char*>(CfgAllocZeroed(size + 1));
  if (buffer == nullptr) return 0;
  const char* text = CfgGetIdentificationText(DWORD(CfgGetSettingValue(context, kSetDriverType)));
  // At most size - 1 characters go into a zeroed buffer, so the text stays terminated: a size of
  // 10 keeps 9 of the 14 characters, a size of 0 none.
  std::memcpy(buffer, text, strnlen(text, size > 0 ? size - 1 : 0));
  const DWORD stored = CfgWriteSettingValue(context, item, reinterpret_cast<ULONG_PTR>(buffer));
  CfgFreeIfSet(buffer);
  return stored;
}
