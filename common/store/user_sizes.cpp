// User paper sizes: their INI sections, their slot settings and the custom-size cache.
#include "store/user_sizes.h"

#include <cstring>
#include <iterator>

#include "build_variant.h"
#include "core/settings_units.h"
#include "store/display_texts.h"
#include "core/derived_paper.h"
#include "core/languages.h"
#include "core/module_undo.h"
#include "core/settings_store.h"
#include "store/paths.h"
#include "store/section_swap.h"
#include "store/settings_file.h"
#include "store/settings_section.h"
#include "store/settings_entries.h"
#include "db/setting_ids.h"
#include "db/ini_keys.h"

namespace {

enum : DWORD {
  kResFirstUserSizeName = 109,  // default display names of sizes 0-9
  kResCustomPaperName = 752,
  kResCustomPrintName = 753,
};
constexpr DWORD kSectionChars = 261;
constexpr DWORD kNameChars = 261;

// Setting ids of the user sizes, one row per size in the order width, length, tray, orientation:
// row 0 is 1118-1121, row 2 is 1126-1129. The extra last row stays 0 and marks the end for loops
// that test the first column.
constexpr auto kSlotTable = [] {
  struct Table {
    DWORD rows[kUserSizeCount + 1][4];
  } t{};
  for (DWORD n = 0; n < kUserSizeCount; ++n) {
    for (DWORD k = 0; k < 4; ++k) t.rows[n][k] = kSetFreeSize1Width + 4 * n + k;
  }
  return t;
}();
// Ties the id arithmetic to the setting numbers: the build stops if the ids move, the count
// changes or the end row gets filled.
static_assert(kSlotTable.rows[9][3] == 1157 && kSlotTable.rows[10][0] == 0);

// Slots 0-9 are the user sizes, then the two custom sizes of the DEVMODE.
constexpr WORD kCustomCodes[kCustomPaperCodeCount] = {384, 385, 386, 387, 388, 389, 390, 391, 392, 393, 256, 448};

// The editor set whose first setting (the name) is `first`, in the order name, width, length,
// tray, orientation.
struct EditorSet {
  // The other four fields are reached as first + 1 to first + 4, so the five ids must stay
  // consecutive and in this order.
  DWORD first;
  DWORD flags;  // flag word of its section transfer
};
// Both editors work on the same cache slots. Loading or saving through this one also updates the
// slot settings; loading through the other leaves them alone.
constexpr EditorSet kEditor{kSetFreeSizeName, kXferUserSize};
constexpr EditorSet kEditorAlt{kSetSrcFreeSizeName, kXferUserSize2};

// Copies a settings-INI path aside: the work area's copy is rebuilt by every request.
bool CopyPath(WCHAR* out, const WCHAR* path) {
  return path != nullptr && path[0] != 0 && sto::CopyWhole(out, MAX_PATH, path);
}

// Narrows a wide text into an ANSI field of `bytes` bytes, always terminated.
void Narrow(char* out, DWORD bytes, const WCHAR* text) {
  std::memset(out, 0, bytes);
  if (text == nullptr || text[0] == 0) return;
  const int n = WideCharToMultiByte(CP_ACP, 0, text, -1, out, int(bytes), nullptr, nullptr);
  // WideCharToMultiByte answers 0 when the text does not fit, so a name that is too long becomes
  // empty instead of being cut.
  if (n <= 0) out[0] = 0;
  out[bytes - 1] = 0;
}

// The default display name of user size `n` (a resource text) into both ANSI name fields.
void StoreDefaultNames(DriverContext* context, CustomSizeSlot* slot, DWORD n) {
  WCHAR name[kNameChars] = {};
  // Size 3 takes resource 112.
  StoLoadResourceString(context, kResFirstUserSizeName + n, name, kNameChars, FALSE);
  Narrow(slot->firstName, sizeof(slot->firstName), name);
  Narrow(slot->secondName, sizeof(slot->secondName), name);
}

// The ANSI text of a text setting, at most `bytes` - 1 bytes, terminated.
void CopyAnsiSetting(DriverContext* context, DWORD id, char* out, DWORD bytes) {
  std::memset(out, 0, bytes);
  ContextSettingItem* item = CfgFindSettingItem(context, id);
  const BYTE* field = CfgGetSettingAddress(context, item);
  if (field == nullptr) return;
  const DWORD size = CfgTypeWordSize(item->typeWord);
  // Stops at the first zero byte, at the end of the setting or one byte before the end of `out`;
  // the zero fill above supplies the terminator.
  for (DWORD i = 0; i + 1 < bytes && i < size && field[i] != 0; ++i) out[i] = char(field[i]);
}

// Copies the editor set into cache slot `n`, the reverse of ApplyEditor. It does not check the
// limits; LoadEditor and StoSaveUserSize do that for the sections.
DWORD CaptureEditor(DriverContext* context, DWORD n, const EditorSet& set) {
  CustomSizeSlot* slot = StoGetCustomSizeSlot(context, n);
  if (slot == nullptr) return 0;
  slot->width = LONG(CfgGetOptionValue(context, set.first + 1));
  slot->length = LONG(CfgGetOptionValue(context, set.first + 2));
  slot->tray = WORD(CfgGetSettingValue(context, set.first + 3));
  slot->orientation = WORD(CfgGetSettingValue(context, set.first + 4));
  CopyAnsiSetting(context, set.first, slot->userName, sizeof(slot->userName));
  if (kCfgGraphicsBuild) {
    // The graphics library shows no paper lists: every name field carries the user's own name,
    // and no resource library is loaded for display names.
    std::memcpy(slot->firstName, slot->userName, sizeof(slot->firstName));
    // The copies take the length of the target field, so userName must be at least as long as
    // firstName and secondName. It has to be filled before this point.
    std::memcpy(slot->secondName, slot->userName, sizeof(slot->secondName));
    return 1;
  }
  StoreDefaultNames(context, slot, n);
  return 1;
}

DWORD ApplyEditor(DriverContext* context, DWORD n, const EditorSet& set) {
  const CustomSizeSlot* slot = StoGetCustomSizeSlot(context, n);
  if (slot == nullptr) return 0;
  WCHAR name[kNameChars] = {};
  // One byte longer than the field, so a userName that fills its field to the last byte still ends
  // in a zero.
  char ansi[sizeof(slot->userName) + 1] = {};
  std::memcpy(ansi, slot->userName, sizeof(slot->userName));
  if (MultiByteToWideChar(CP_ACP, 0, ansi, -1, name, int(kNameChars)) <= 0) name[0] = 0;
  name[kNameChars - 1] = 0;
  CfgSetSettingText(context, CfgFindSettingItem(context, set.first), name);
  // Going through DWORD keeps a negative LONG from being sign-extended to 64 bits: -1 arrives as
  // 0xFFFFFFFF.
  CfgSetOptionValue(context, set.first + 1, ULONG_PTR(DWORD(slot->width)));
  CfgSetOptionValue(context, set.first + 2, ULONG_PTR(DWORD(slot->length)));
  CfgSetSettingValue(context, set.first + 3, slot->tray);
  CfgSetSettingValue(context, set.first + 4, slot->orientation);
  return 1;
}

// Covers the name and the four numbers behind it; an id without an item is skipped.
void ClearEditor(DriverContext* context, const EditorSet& set) {
  for (DWORD id = set.first; id < set.first + 5; ++id) {
    if (ContextSettingItem* item = CfgFindSettingItem(context, id)) CfgWriteSettingValue(context, item, 0);
  }
}

// The editor set holds a size the custom-size limits allow. A size section that holds only a
// name (width 0) is a size not yet given, and stays.
bool EditorWithinLimits(DriverContext* context, const EditorSet& set) {
  const LONG width = LONG(CfgGetOptionValue(context, set.first + 1));
  const LONG length = LONG(CfgGetOptionValue(context, set.first + 2));
  const LONG tray = LONG(CfgGetSettingValue(context, set.first + 3));
  const LONG orientation = LONG(CfgGetSettingValue(context, set.first + 4));
  // All four numbers must be 0 for this exemption. Width 0 with a tray value of 1 still goes to
  // the limits test.
  if (width == 0 && length == 0 && tray == 0 && orientation == 0) return true;
  // Without the settings' limits nothing is refused.
  BOOL (*within)(DriverContext*, LONG, LONG, LONG, LONG) = StoGetSettingsEntries().isUserSizeWithinLimits;
  return within == nullptr || within(context, width, length, tray, orientation) != 0;
}

// Empties the editor set, then reads it from `section` of the settings INI under that name. A
// section whose size lies outside the custom-size limits (the INI is the user's to edit) is
// treated as missing: the set stays empty and the answer is 0.
DWORD LoadEditor(DriverContext* context, const WCHAR* section, const EditorSet& set) {
  if (context == nullptr || section == nullptr) return 0;
  // Emptied before anything can fail, so neither a missing key nor a missing path leaves values of
  // the size edited before.
  ClearEditor(context, set);
  WCHAR path[MAX_PATH];
  if (!CopyPath(path, StoGetSettingsIniPath(context))) return 0;
  DWORD result = 0;
  {
    // The swap lives just for this block, so it covers the load and not the limits test after it.
    sto::SectionSwap swap(context);
    if (!swap.Use(section)) return 0;
    result = StoLoadSettingsFile(context->printer, path, set.flags, context);
  }
  // An editor left empty by a failed load passes the test, and the load's own answer is handed on.
  if (EditorWithinLimits(context, set)) return result;
  ClearEditor(context, set);
  return 0;
}

}  // namespace

// --- Tables and codes ----------------------------------------------------------------------------

const DWORD (*StoGetUserSizeSlotTable())[4] { return kSlotTable.rows; }
DWORD StoGetUserSizeSlotCount() { return kUserSizeCount; }
DWORD StoGetCustomSizeSlotCount() { return kUserSizeCount; }
DWORD StoGetCustomPaperCodeCount() { return kCustomPaperCodeCount; }
BOOL StoIsUserSizePaperCode(DWORD code) { return code >= kPaperUserFirst && code <= kPaperUserLast; }

// `count` is the caller's own bound on the slots: slot 10 gives 256 with a count of 12 but 0 with
// a count of 10. 0 means no code.
DWORD StoGetCustomPaperCodeOfSlot(DWORD slot, DWORD count, DriverContext* /*context*/) {
  if (slot >= count || slot >= kCustomPaperCodeCount) return 0;
  return kCustomCodes[slot];
}

// The reverse of StoGetCustomPaperCodeOfSlot: 448 gives slot 11. Slot 0 is the answer both for 384
// and for a code that is not in the table, so a caller that must tell them apart checks the code
// first.
DWORD StoGetSlotOfCustomPaperCode(DWORD code, DriverContext* /*context*/) {
  for (DWORD slot = 0; slot < kCustomPaperCodeCount; ++slot) {
    if (kCustomCodes[slot] == code) return slot;
  }
  return 0;
}

DWORD StoFormatFreeSizeSection(WCHAR* buffer, DWORD size, DWORD n, DriverContext* context) {
  return sto::FormatWhole(buffer, size, kIniSectionFreeSizeFormat, int(n), CfgGetLanguageCode(context));
}

// --- Sections --------------------------------------------------------------------------------------

DWORD StoLoadUserSize(DriverContext* context, const WCHAR* section) {
  const DWORD result = LoadEditor(context, section, kEditor);
  // Runs after a failed load too: the editor is empty then, so the slot settings of that size
  // become 0 instead of keeping an earlier size.
  StoStoreUserSizeIntoSlot(context, section);
  return result;
}

DWORD StoLoadUserSizeAlt(DriverContext* context, const WCHAR* section) {
  return LoadEditor(context, section, kEditorAlt);
}

DWORD StoLoadUserSizeByIndex(DriverContext* context, DWORD n) {
  WCHAR section[kSectionChars];
  if (n >= kUserSizeCount || !StoFormatFreeSizeSection(section, kSectionChars, n, context)) return 0;
  return StoLoadUserSize(context, section);
}

DWORD StoLoadUserSizeAltByIndex(DriverContext* context, DWORD n) {
  WCHAR section[kSectionChars];
  if (n >= kUserSizeCount || !StoFormatFreeSizeSection(section, kSectionChars, n, context)) return 0;
  return StoLoadUserSizeAlt(context, section);
}

DWORD StoSaveUserSize(DriverContext* context, const WCHAR* section) {
  // A size outside the limits is refused before anything is written, in the file or in the slot
  // settings.
  if (context == nullptr || section == nullptr || !EditorWithinLimits(context, kEditor)) return 0;
  WCHAR path[MAX_PATH];
  if (!CopyPath(path, StoGetSettingsIniPathFromInfo(context, nullptr, nullptr))) return 0;
  DWORD result = 0;
  {
    sto::SectionSwap swap(context);
    if (swap.Use(section)) result = StoSaveSettingsFile(context->printer, path, kXferUserSize, context);
  }
  // The slot settings take the editor's values whatever the save answered; `result` speaks for the
  // file alone.
  StoStoreUserSizeIntoSlot(context, section);
  return result;
}

DWORD StoSaveUserSizeByIndex(DriverContext* context, DWORD n) {
  WCHAR section[kSectionChars];
  if (n >= kUserSizeCount || !StoFormatFreeSizeSection(section, kSectionChars, n, context)) return 0;
  return StoSaveUserSize(context, section);
}

// Finds the size by formatting the section name of each row in the present language and comparing
// it whole. A section of another language, or one that is no user size, matches nothing and gives
// 0. The name is not copied, as the slot settings have no place for it.
DWORD StoStoreUserSizeIntoSlot(DriverContext* context, const WCHAR* section) {
  if (context == nullptr || section == nullptr) return 0;
  for (DWORD n = 0; n < kUserSizeCount && kSlotTable.rows[n][0] != 0; ++n) {
    WCHAR name[kSectionChars];
    if (!StoFormatFreeSizeSection(name, kSectionChars, n, context) || lstrcmpW(name, section) != 0) continue;
    // Column k belongs to the editor setting k + 1 places behind the name. For size 2 the width
    // goes to 1126 and the orientation to 1129.
    for (DWORD k = 0; k < 4; ++k)
      CfgSetSettingValue(context, kSlotTable.rows[n][k], CfgGetSettingValue(context, kSetFreeSizeName + 1 + k));
    return 1;
  }
  return 0;
}

// --- The cache -------------------------------------------------------------------------------------

CustomSizeSlot* StoGetCustomSizeSlot(DriverContext* context, DWORD n) {
  // The slot belongs to the work area and callers must not free it. Null stands for a missing work
  // area as well as for an index out of range.
  ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr && n < kCustomSizeSlots ? &work->customSizes[n] : nullptr;
}

DWORD StoApplyUserSizeSlot(DriverContext* context, DWORD n) {
  const CustomSizeSlot* slot = StoGetCustomSizeSlot(context, n);
  // Cache slots from 10 on have no slot settings. Row 10 of the table is the end mark, and its ids
  // of 0 must not be written.
  if (slot == nullptr || n >= kUserSizeCount) return 0;
  const ULONG_PTR values[4] = {DWORD(slot->width), DWORD(slot->length), slot->tray, slot->orientation};
  for (DWORD k = 0; k < 4; ++k) CfgSetSettingValue(context, kSlotTable.rows[n][k], values[k]);
  return 1;
}

void StoReloadAllUserSizes(DriverContext* context) {
  // The flag makes this run once; later calls return here until the flag is cleared.
  if (CfgGetWorkArea(context) == nullptr || (CfgGetPendingRefresh(context) & kUserSizesLoadedMask) != 0) return;
  // The loads go through the editor settings; the bracket gives the user's editing back.
  const DWORD pushed = CfgPushDevmodeUndo(context);
  for (DWORD n = 0; n < kUserSizeCount; ++n) {
    // A section that is missing or outside the limits leaves the editor empty, so the capture
    // below stores a size of 0 by 0 for it.
    StoLoadUserSizeByIndex(context, n);
    StoCaptureUserSizeToCache(context, n);
  }
  if (pushed) CfgPopDevmodeUndo(context, 1);
  // The loads wrote the slot settings inside the bracket. They are written again from the cache
  // after it closes, so they hold the loaded sizes whatever the pop put back.
  for (DWORD n = 0; n < kUserSizeCount; ++n) StoApplyUserSizeSlot(context, n);
  // Set last, because StoIsEmptyUserSizeCode relies on the cache as soon as this flag is there.
  CfgAddPendingRefresh(context, kUserSizesLoadedMask);
}

DWORD StoApplyUserSizeCacheToEditor(DriverContext* context, DWORD n) { return ApplyEditor(context, n, kEditor); }
DWORD StoApplyUserSizeCacheToEditorAlt(DriverContext* context, DWORD n) {
  return ApplyEditor(context, n, kEditorAlt);
}
DWORD StoCaptureUserSizeToCache(DriverContext* context, DWORD n) { return CaptureEditor(context, n, kEditor); }
DWORD StoCaptureUserSizeToCacheAlt(DriverContext* context, DWORD n) {
  return CaptureEditor(context, n, kEditorAlt);
}

// Refreshes a cache slot from the DEVMODE settings for the two custom codes. The code comes back
// unchanged in every case, so the answer does not tell whether a slot was filled. userName and
// secondName keep what they held.
DWORD StoCaptureCustomPaperToSlot(DriverContext* context, DWORD code, DWORD slotIndex) {
  if (code != kPaperCustom && code != kPaperSecondCustom) return code;
  CustomSizeSlot* slot = StoGetCustomSizeSlot(context, slotIndex);
  if (slot == nullptr) return code;
  const bool paper = code == kPaperCustom;
  const DWORD first = paper ? kSetPaperFreeSizeWidth : kSetPrintFreeSizeWidth;
  // The display name of the two DEVMODE sizes stays UTF-16: up to 32 units fill the 64-byte field.
  WCHAR name[kNameChars] = {};
  StoLoadResourceString(context, paper ? kResCustomPaperName : kResCustomPrintName, name, kNameChars, FALSE);
  constexpr DWORD kUnits = sizeof(slot->firstName) / sizeof(WCHAR);
  std::memset(slot->firstName, 0, sizeof(slot->firstName));
  // firstName is a byte field, so each UTF-16 unit is copied as two bytes: unit 3 lands at byte 6.
  // The loop ends one unit early and leaves the last one 0 as terminator.
  for (DWORD i = 0; i + 1 < kUnits && name[i] != 0; ++i) std::memcpy(slot->firstName + 2 * i, &name[i], 2);
  slot->width = LONG(CfgGetOptionValue(context, first));
  slot->length = LONG(CfgGetOptionValue(context, first + 1));
  slot->tray = WORD(CfgGetSettingValue(context, first + 2));
  slot->orientation = WORD(CfgGetSettingValue(context, first + 3));
  return code;
}

BOOL StoIsEmptyUserSizeCode(DriverContext* context, DWORD code) {
  // The cache, which the size dialog keeps up to date, tells only once the sizes were loaded.
  if (!StoIsUserSizePaperCode(code) || (CfgGetPendingRefresh(context) & kUserSizesLoadedMask) == 0) return FALSE;
  const CustomSizeSlot* size = StoGetCustomSizeSlot(context, code - kPaperUserFirst);
  // Width and length alone decide; a size that has just a name still counts as empty.
  return size != nullptr && size->width == 0 && size->length == 0;
}

BOOL StoIsEmptyUserSizeValue(DriverContext* context, DWORD settingId, DWORD valueId) {
  const ValueNameRecord* record = CfgFindValueNameById(settingId, valueId);
  // The record's value is taken as a paper code only when valueFlag is 1; other records answer
  // FALSE.
  return record != nullptr && record->valueFlag == 1 && StoIsEmptyUserSizeCode(context, DWORD(record->value));
}

// --- Units -----------------------------------------------------------------------------------------

BOOL StoIsInchCustomPaper(DriverContext* context) {
  return !CfgIsMetricDisplay(context) && CfgGetSettingValue(context, kSetPaperSize) == kPaperCustom;
}

// Rounds up as far as needed for StoTenthMmToInch to give the same inch value back. 1 first
// becomes 2, which converts back to 0, so it is raised to 3; 850 becomes 2159 at once.
LONG StoInchToTenthMm(LONG hundredthInch) {
  const LONGLONG a = hundredthInch;
  LONGLONG r = a * 254 / 100;
  while (r * 100 / 254 < a) ++r;
  return LONG(r);
}

// Cuts the fraction off: 2100 gives 826, not 827. StoInchToTenthMm counts on this rounding. The
// product is formed in 64 bits so that it cannot overflow.
LONG StoTenthMmToInch(LONG tenthMm) { return LONG(LONGLONG(tenthMm) * 100 / 254); }

void StoGetUserSizeListName(DriverContext* context, DWORD code, WCHAR* slot, DWORD slotChars) {
  if (slot == nullptr || slotChars == 0) return;
  // Filling the whole buffer terminates the name and makes an empty text the result when no slot
  // is found.
  std::memset(slot, 0, SIZE_T(slotChars) * sizeof(WCHAR));
  const DWORD cached = StoGetSlotOfCustomPaperCode(code, context);
  // Brings the slot up to date for the two custom codes and does nothing for a user size, whose
  // name is read as the cache has it.
  StoCaptureCustomPaperToSlot(context, code, cached);
  const CustomSizeSlot* size = StoGetCustomSizeSlot(context, cached);
  if (size == nullptr) return;
  char name[sizeof(size->userName) + 1] = {};
  std::memcpy(name, size->userName, sizeof(size->userName));
  WCHAR wide[sizeof(size->userName) + 1] = {};
  if (MultiByteToWideChar(CP_ACP, 0, name, -1, wide, int(sizeof(wide) / sizeof(wide[0]))) <= 0) wide[0] = 0;
  for (DWORD i = 0; i + 1 < slotChars && i < sizeof(size->userName) && wide[i] != 0; ++i) slot[i] = wide[i];
}

DWORD StoGetUserSizeEntryName(DriverContext* context, DWORD settingId, DWORD valueId, WCHAR* text, DWORD capacity) {
  if (text == nullptr || capacity == 0) return 0;
  const ValueNameRecord* record = CfgFindValueNameById(settingId, valueId);
  // The code is checked before the name is read, because StoGetSlotOfCustomPaperCode turns an
  // unknown code into slot 0 and would yield the name of the first size.
  if (record == nullptr || record->valueFlag != 1 || !StoIsUserSizePaperCode(DWORD(record->value))) return 0;
  WCHAR name[sizeof(CustomSizeSlot::userName) + 1] = {};
  StoGetUserSizeListName(context, DWORD(record->value), name, DWORD(std::size(name)));
  // Without a name `text` is left as the caller passed it.
  if (name[0] == 0) return 0;
  DWORD i = 0;
  // A name that is too long is cut to capacity - 1 characters: with a capacity of 5, "Letter"
  // becomes "Lett".
  for (; i + 1 < capacity && name[i] != 0; ++i) text[i] = name[i];
  text[i] = 0;
  return 1;
}
