// The printer fonts and the substitution table (see the header for who owns which table).
#include "sheets/printer_fonts.h"

#include <algorithm>
#include <span>

#include "core/driver_context.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "printer/printer_data.h"

namespace {

// The 16-bit count settings hold no more than this.
constexpr SIZE_T kMaxTableRecords = 0x7FFF;

// A list setting's array as far as its count claims and its block really holds: the count is only
// a claim, the block's size is the truth.
template <typename Record>
std::span<const Record> HeldList(DriverContext* context, DWORD countId, DWORD arrayId) {
  const auto* array = reinterpret_cast<const Record*>(CfgGetSettingValue(context, arrayId));
  const LONG claimed = LONG(CfgGetSettingValue(context, countId));
  if (array == nullptr || claimed <= 0) return {};
  const SIZE_T held = GlobalSize(const_cast<Record*>(array)) / sizeof(Record);
  return {array, std::min<SIZE_T>(SIZE_T(claimed), held)};
}

std::span<const DeviceFontRecord> DeviceFonts(DriverContext* context) {
  return HeldList<DeviceFontRecord>(context, kSetDeviceFontNum, kSetDeviceFont);
}
std::span<const DeviceFontRecord> OptionFonts(DriverContext* context) {
  return HeldList<DeviceFontRecord>(context, kSetOptionFontNum, kSetOptionFont);
}

bool SameName(const WCHAR* a, const WCHAR* b) {
  for (DWORD i = 0; i < kFontNameChars; ++i) {
    if (a[i] != b[i]) return false;
    if (a[i] == 0) return true;
  }
  return true;
}

// Puts a table and its count into the settings; the settings own it from now on.
void StoreTable(DriverContext* context, void* table, DWORD count) {
  CfgSetSettingValue(context, kSetFontTable, reinterpret_cast<ULONG_PTR>(table));
  CfgSetSettingValue(context, kSetFontTableNum, count);
}

void ForgetKeptTable(ContextWorkArea* work) {
  work->fontTableKept = 0;
  work->keptFontTable = nullptr;
  work->keptFontTableCount = 0;
}

}  // namespace

DWORD ShtGetPrinterFontCount(DriverContext* context) {
  if (context == nullptr) return 0;
  return DWORD(DeviceFonts(context).size() + OptionFonts(context).size());
}

const WCHAR* ShtGetPrinterFontName(DriverContext* context, DWORD index) {
  if (context == nullptr) return u"";
  const std::span<const DeviceFontRecord> device = DeviceFonts(context);
  if (index < device.size()) return device[index].name;
  const std::span<const DeviceFontRecord> option = OptionFonts(context);
  if (index - device.size() < option.size()) return option[index - device.size()].name;
  return u"";
}

const WCHAR* ShtGetSubstituteFontName(DriverContext* context, const WCHAR* trueTypeName) {
  if (context == nullptr) return u"";
  if (trueTypeName != nullptr) {
    for (const FontTableRecord& entry : HeldList<FontTableRecord>(context, kSetFontTableNum, kSetFontTable))
      if (SameName(entry.trueTypeName, trueTypeName)) return entry.deviceName;
  }
  return ShtGetPrinterFontName(context, 0);
}

DWORD ShtSetFontSubstitutionTable(DriverContext* context, DWORD count, FontTableRecord* table) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || context->settingsBlock == nullptr) {
    CfgFreeIfSet(table);
    return 0;
  }
  void* current = reinterpret_cast<void*>(CfgGetSettingValue(context, kSetFontTable));
  if (work->fontTableKept == 0) {
    work->fontTableKept = 1;
    work->keptFontTable = current;
    work->keptFontTableCount = DWORD(CfgGetSettingValue(context, kSetFontTableNum));
    // The setting lets go of it, so that nothing below frees the kept table.
    CfgSetSettingValue(context, kSetFontTable, 0);
    current = nullptr;
  }
  if (table == nullptr) return PrnLoadDefaultFontTable(context->printer, context);
  // Handing back the table the setting already holds must not free it under the caller, and the
  // kept table handed back is the setting's again, no longer kept apart.
  if (table != current) CfgFreeIfSet(static_cast<FontTableRecord*>(current));
  if (table == work->keptFontTable) ForgetKeptTable(work);
  const SIZE_T held = std::min<SIZE_T>(GlobalSize(table) / sizeof(FontTableRecord), kMaxTableRecords);
  const DWORD kept = DWORD(std::min<SIZE_T>(count, held));
  // Every reader takes the names as terminated texts.
  for (DWORD i = 0; i < kept; ++i) {
    table[i].trueTypeName[kFontNameChars - 1] = 0;
    table[i].deviceName[kFontNameChars - 1] = 0;
  }
  StoreTable(context, table, kept);
  return 1;
}

void ShtCommitFontSubstitutionTable(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || work->fontTableKept == 0) return;
  CfgFreeIfSet(static_cast<FontTableRecord*>(work->keptFontTable));
  ForgetKeptTable(work);
}

void ShtCancelFontSubstitutionTable(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || work->fontTableKept == 0) return;
  if (context->settingsBlock == nullptr) {
    CfgFreeIfSet(static_cast<FontTableRecord*>(work->keptFontTable));
  } else {
    CfgFreeIfSet(reinterpret_cast<FontTableRecord*>(CfgGetSettingValue(context, kSetFontTable)));
    StoreTable(context, work->keptFontTable, work->keptFontTableCount);
  }
  ForgetKeptTable(work);
}
