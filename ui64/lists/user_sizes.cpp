/*
 * Moves the user paper sizes between three places: the cached slots, the editor settings and the
 * INI files. Cached slots and stored sizes reach the settings INI only by way of the editor
 * settings, one slot at a time, so the two save loops run inside an undo bracket. The defaults
 * come from the driver INI, either as one section loaded into the editor settings or as a whole
 * set written straight into the slots. Slot names are kept in the system code page, so every name
 * goes through the cutting copy.
 */
#include "lists/user_sizes.h"

#include <cstring>

#include "base/dialog_controls.h"
#include "core/context_services.h"
#include "core/languages.h"
#include "core/driver_context.h"
#include "core/module_undo.h"
#include "core/settings_store.h"
#include "printer/work_paths.h"
#include "store/display_texts.h"
#include "store/ini_access.h"
#include "db/ini_keys.h"
#include "store/paths.h"
#include "store/section_swap.h"
#include "store/settings_file.h"
#include "store/settings_section.h"
#include "store/user_sizes.h"

namespace {

constexpr DWORD kNameChars = 261;

// Keys of a default size in the driver INI, used when the setting has no name of its own.
struct DefaultKey {
  DWORD setting;
  const WCHAR* fallbackName;
  INT fallbackValue;
};
// The row order is a contract: LstLoadDefaultCustomSizeCache reads row k into values[k] and then
// assigns width, length, tray and orientation by position.
constexpr DefaultKey kDefaultKeys[] = {{916, u"wdmFreeSizeWidth", 9921},
                                       {917, u"wdmFreeSizeLength", 14031},
                                       {918, u"wdmFreeSizeTray", 4},
                                       {919, u"wdmFreeSizeOrient", 1}};
constexpr DWORD kDefaultSizeCount = 10;
constexpr DWORD kSectionChars = 64;
constexpr DWORD kWorkBufferBytes = 520;

}  // namespace

void LstSaveAllUserSizes(DriverContext* context) {
  if (context == nullptr) return;
  // Each slot passes through the editor settings on its way to the file: the undo bracket gives
  // the job its own values back.
  const DWORD pushed = CfgPushDevmodeUndo(context);
  for (DWORD n = 0; n < StoGetUserSizeSlotCount(); ++n) {
    StoApplyUserSizeCacheToEditor(context, n);
    StoSaveUserSizeByIndex(context, n);
  }
  // Closes the bracket only when the push opened one.
  if (pushed) CfgPopDevmodeUndo(context, 1);
}

void LstCopyAnsiCut(char* out, DWORD capacity, const WCHAR* text) {
  if (out == nullptr || capacity == 0) return;
  // Clears the whole field, so no bytes of a longer earlier name remain behind the terminator. A
  // null text therefore gives an empty name.
  std::memset(out, 0, capacity);
  if (text == nullptr) return;
  DWORD used = 0;
  for (DWORD i = 0; text[i] != 0;) {
    // A surrogate pair is one character.
    const int units = (text[i] >= 0xD800 && text[i] <= 0xDBFF && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) ? 2 : 1;
    char bytes[8];
    const int n = WideCharToMultiByte(CP_ACP, 0, text + i, units, bytes, int(sizeof bytes), nullptr, nullptr);
    // The extra 1 keeps room for the terminator. With capacity 4, "ab" followed by a two-byte
    // character stops at 2 + 2 + 1 = 5, leaving "ab", while "abc" just fits. A failed conversion
    // also ends the copy and keeps what came before.
    if (n <= 0 || used + DWORD(n) + 1 > capacity) break;
    std::memcpy(out + used, bytes, size_t(n));
    used += DWORD(n);
    i += DWORD(units);
  }
  out[used] = 0;
}

// --- Saving and defaults --------------------------------------------------------------------------

void LstResaveAllCustomSizes(DriverContext* context) {
  if (context == nullptr) return;
  const DWORD pushed = CfgPushDevmodeUndo(context);
  for (DWORD n = 0; n < StoGetUserSizeSlotCount(); ++n) {
    // A slot that fails to load is not saved, otherwise the values left by the slot before it
    // would be written under this number.
    if (StoLoadUserSizeByIndex(context, n)) StoSaveUserSizeByIndex(context, n);
  }
  if (pushed) CfgPopDevmodeUndo(context, 1);
}

DWORD LstReadDefaultCustomSizeCount(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return 0;
  const WCHAR* ini = PrnGetDriverIniPathFromInfo(context, work->driverInfo);
  const WCHAR* section = CfgCopyLanguageCode(context);
  if (ini == nullptr || ini[0] == 0 || section == nullptr) return 0;
  // The count has to match exactly: 9, 11 or a missing key all give 0.
  return StoReadIniInt(section, kIniKeyFreeSizeCount, 0, ini) == kDefaultSizeCount ? kDefaultSizeCount : 0;
}

void LstWriteCustomSizeCount(DriverContext* context, DWORD count) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return;
  // A DWORD has at most 10 decimal digits, so 16 characters are enough with the terminator.
  WCHAR text[16];
  BaseFormatNumber(text, 16, count);
  const WCHAR* section = CfgCopyLanguageCode(context);
  const WCHAR* ini = StoGetSettingsIniPathFromInfo(context, work->printerInfo, work->driverInfo);
  if (ini == nullptr || ini[0] == 0 || section == nullptr) return;
  StoWriteIniString(section, kIniKeyFreeSizeCount, text, ini);
}

// There is no undo bracket here: the loaded size stays in the editor settings for the caller, who
// must save the job's values first if they matter.
DWORD LstLoadDefaultCustomSizeList(DriverContext* context, const WCHAR* section) {
  if (context == nullptr || section == nullptr) return 0;
  ContextWorkArea* work = CfgGetWorkArea(context);
  const WCHAR* iniPath = PrnGetDriverIniPathFromInfo(context, work != nullptr ? work->driverInfo : nullptr);
  WCHAR ini[MAX_PATH] = {};
  // A path of 260 characters or more is refused, because the copy below would cut it to 259 and
  // name another file.
  if (iniPath == nullptr || lstrlenW(iniPath) >= int(MAX_PATH)) return 0;
  lstrcpynW(ini, iniPath, MAX_PATH);
  sto::SectionSwap swap(context);
  if (!swap.Use(section)) return 0;
  // Name, width and length are emptied first, so that a key absent from the section does not leave
  // the former size's value behind.
  if (ContextSettingItem* name = CfgFindSettingItem(context, kSetFreeSizeName)) CfgSetSettingText(context, name, u"");
  CfgSetSettingValue(context, kSetFreeSizeWidth, 0);
  CfgSetSettingValue(context, kSetFreeSizeLength, 0);
  return StoLoadSettingsFile(context->printer, ini, kXferUserSize, context);
}

DWORD LstLoadDefaultCustomSizeCache(DriverContext* context) {
  const WCHAR* iniPath = StoGetDriverIniPath(context);
  if (iniPath == nullptr) return 0;
  WCHAR ini[MAX_PATH] = {};
  lstrcpynW(ini, iniPath, MAX_PATH);
  auto* text = static_cast<WCHAR*>(CfgAllocZeroed(kWorkBufferBytes));
  if (text == nullptr) return 0;
  constexpr DWORD kTextChars = kWorkBufferBytes / sizeof(WCHAR);
  for (DWORD n = 0; n < StoGetUserSizeSlotCount(); ++n) {
    CustomSizeSlot* slot = StoGetCustomSizeSlot(context, n);
    if (slot == nullptr) break;
    // 520 bytes hold 260 characters, so the smaller limit, 260, is taken here rather than 261.
    StoLoadResourceString(context, kFirstSizeString + n, text, kNameChars < kTextChars ? kNameChars : kTextChars, FALSE);
    LstCopyAnsiCut(slot->firstName, sizeof slot->firstName, text);
    LstCopyAnsiCut(slot->userName, sizeof slot->userName, text);
    StoLoadResourceString(context, kFirstSizeString + n, text, kTextChars, TRUE);
    LstCopyAnsiCut(slot->secondName, sizeof slot->secondName, text);
    WCHAR section[kSectionChars];
    // The names are already in the slot at this point; without a section name only its measures
    // and tray stay as they were.
    if (!StoFormatFreeSizeSection(section, kSectionChars, n, context)) continue;
    INT values[4];
    for (size_t k = 0; k < 4; ++k) {
      const SettingItem* item = CfgFindDatabaseItem(kDefaultKeys[k].setting);
      // The key name comes from the settings database when it has one, so the table's name serves
      // only as a substitute.
      const WCHAR* key = item != nullptr && item->name != nullptr ? item->name : kDefaultKeys[k].fallbackName;
      values[k] = INT(StoReadIniInt(section, key, kDefaultKeys[k].fallbackValue, ini));
    }
    slot->width = values[0];
    slot->length = values[1];
    slot->tray = WORD(values[2]);
    slot->orientation = WORD(values[3]);
  }
  CfgFreeIfSet(text);
  return 1;
}
