// Getters of the items that copy settings into fixed fields: one value, several values, colour
// adjustments with their object variants and the colour balance.
#include <windows.h>

#include <cstring>

#include "api_services.h"
#include "core/settings_store.h"
#include "status_get.h"
#include "status_getters.h"
#include "status_set.h"
#include "store/paths.h"
#include "store/setting_codec.h"

namespace {

// Size in bytes, answered for a null record as a size query and again after a fill. The furthest
// fields written below, a DWORD at 28 or a short at 30, end exactly at byte 32.
constexpr LONG kShortRecord = 32;

// Keeps the low 16 bits, so a negative setting such as -5 is stored as 0xFFFB and reads back as -5
// through a signed short. The copy by bytes asks no alignment of the caller's record.
void PutShort(void* record, DWORD offset, ULONG_PTR value) {
  const WORD v = WORD(value);
  std::memcpy(static_cast<BYTE*>(record) + offset, &v, sizeof(v));
}

enum class Refresh : BYTE { kNone, kFromIni };

struct SingleRow {
  WORD item;
  WORD setting;
  WORD caps;        // capability that must answer other than -1 and 0; 0 none
  WORD optionMask;  // option bits of the driver INI that must be set; 0 none
  Refresh refresh;
};
// Item numbers must stay unique, because the look-up stops at the first match.
constexpr SingleRow kSingles[] = {
    {2, 13, 0, 0, Refresh::kNone},     {3, 54, 0, 0, Refresh::kNone},      {4, 53, 0, 0, Refresh::kNone},
    {5, 15, 0, 0, Refresh::kNone},     {6, 7, 0, 0, Refresh::kNone},       {9, 12, 0, 0, Refresh::kNone},
    {22, 183, 0, 0, Refresh::kNone},   {23, 184, 0, 0, Refresh::kNone},    {24, 187, 0, 0, Refresh::kNone},
    {25, 201, 0, 0, Refresh::kNone},   {27, 173, 0, 0, Refresh::kNone},    {29, 215, 0, 0, Refresh::kNone},
    {30, 212, 0, 0, Refresh::kNone},   {31, 211, 0, 0, Refresh::kNone},    {32, 213, 0, 0, Refresh::kNone},
    {33, 217, 0, 0, Refresh::kNone},   {38, 128, 0, 0, Refresh::kNone},    {45, 383, 0, 0, Refresh::kNone},
    {48, 193, 0, 0, Refresh::kNone},   {49, 174, 0, 0, Refresh::kNone},    {52, 530, 80, 0, Refresh::kNone},
    {53, 531, 81, 0, Refresh::kNone},  {57, 601, 87, 0, Refresh::kFromIni}, {66, 406, 0, 0, Refresh::kNone},
    {69, 80, 0, 0, Refresh::kNone},    {72, 393, 0, 0, Refresh::kNone},    {73, 539, 0, 512, Refresh::kNone},
    {74, 394, 0, 0, Refresh::kNone},   {75, 10358, 0, 0, Refresh::kNone},  {76, 218, 0, 0, Refresh::kNone},
    {77, 219, 0, 0, Refresh::kNone},   {78, 220, 0, 0, Refresh::kNone},    {257, 129, 0, 0, Refresh::kNone},
    {263, 154, 0, 0, Refresh::kNone},  {265, 130, 276, 0, Refresh::kNone}, {266, 131, 277, 0, Refresh::kNone},
    {268, 196, 280, 0, Refresh::kNone},
};

// {offset, setting}; setting 0 ends a row's fields.
struct ValueField {
  BYTE offset;
  WORD setting;
};
struct SeveralRow {
  WORD item;
  // Entries a row leaves out are zero-initialised, which supplies the ending setting 0. Item 35
  // fills all four and ends at the array bound instead.
  ValueField fields[4];
};
constexpr SeveralRow kSeverals[] = {
    {12, {{4, 124}, {8, 125}, {28, 65}}},
    {13, {{4, 122}, {8, 123}, {28, 64}}},
    {20, {{4, 121}, {28, 63}}},
    {21, {{4, 120}, {28, 62}}},
    {35, {{4, 144}, {8, 145}, {12, 146}, {16, 147}}},
    {51, {{4, 511}, {28, 78}}},
    {58, {{4, 386}, {8, 403}}},
    {68, {{4, 690}, {28, 537}}},
    {70, {{4, 81}, {8, 82}}},
    {264, {{4, 200}, {28, 68}}},
};

struct AdjustRow {
  WORD item;
  // The common setting; those of the single objects are mapped from it at run time.
  WORD setting;
  WORD caps;
};
constexpr AdjustRow kAdjusts[] = {
    {39, 134, 0}, {40, 138, 0}, {41, 139, 0}, {42, 140, 0}, {46, 163, 0}, {267, 132, 278}, {269, 133, 281},
};

// Compares the full DWORD, so an id such as 65538 does not match item 2. The row returned points
// into the static table and needs no release.
template <typename Row, size_t N>
const Row* FindRow(const Row (&rows)[N], DWORD item) {
  for (const Row& row : rows) {
    if (row.item == item) return &row;
  }
  return nullptr;
}

constexpr DWORD kObjects = 3;  // text, line, image

}  // namespace

LONG ApiGetSingleValue(DriverContext* context, DWORD id, void* record, LONG) {
  const SingleRow* row = FindRow(kSingles, id);
  if (row == nullptr) return -1;
  // The support checks come before the null test, so even a size query answers -1 for an item the
  // device or the driver INI does not offer.
  if (row->caps != 0 && !ApiIsCapabilityValid(row->caps)) return -1;
  if (row->optionMask != 0 && !ApiTestOptionBits(context, row->optionMask)) return -1;
  if (record == nullptr) return kShortRecord;
  // Done after the null test, so a size query reads no file, and before the value is fetched, so
  // the record gets the refreshed one.
  if (row->refresh == Refresh::kFromIni) {
    // Another program may have changed the stored choice since the handle was opened.
    if (ContextSettingItem* item = CfgFindSettingItem(context, row->setting))
      StoReadIniSetting(context, item, StoGetSettingsIniPath(context), nullptr, nullptr);
  }
  ApiRecordPutDword(record, 4, DWORD(CfgGetSettingValue(context, row->setting)));
  return kShortRecord;
}

// Bytes that a row does not name, the version at offset 0 among them, stay as the caller left
// them.
LONG ApiGetSeveralValues(DriverContext* context, DWORD id, void* record, LONG) {
  const SeveralRow* row = FindRow(kSeverals, id);
  if (row == nullptr) return -1;
  if (record == nullptr) return kShortRecord;
  for (const ValueField& field : row->fields) {
    if (field.setting == 0) break;
    // For item 12 this puts setting 124 at 4, 125 at 8 and 65 at 28.
    ApiRecordPutDword(record, field.offset, DWORD(CfgGetSettingValue(context, field.setting)));
  }
  return kShortRecord;
}

LONG ApiGetAdjustValue(DriverContext* context, DWORD id, void* record, LONG) {
  const AdjustRow* row = FindRow(kAdjusts, id);
  if (row == nullptr) return -1;
  if (row->caps != 0 && !ApiIsCapabilityValid(row->caps)) return -1;
  if (record == nullptr) return kShortRecord;
  // The common value stands at 8, followed by text at 10, line at 12 and image at 14.
  PutShort(record, 8, CfgGetSettingValue(context, row->setting));
  for (DWORD object = 0; object < kObjects; ++object) {
    PutShort(record, 10 + 2 * object,
             CfgGetSettingValue(context, ApiMapValueByObject(context, row->setting, object)));
  }
  return kShortRecord;
}

LONG ApiGetColorBalance(DriverContext* context, DWORD id, void* record, LONG) {
  if (id != 43) return -1;
  if (record == nullptr) return kShortRecord;
  constexpr DWORD kBalance[3] = {141, 142, 143};  // red, green, blue
  for (DWORD i = 0; i < 3; ++i) PutShort(record, 8 + 2 * i, CfgGetSettingValue(context, kBalance[i]));
  for (DWORD object = 0; object < kObjects; ++object) {
    for (DWORD i = 0; i < 3; ++i) {
      // Each object takes six bytes, one short per colour, after the common triple at 8 to 13.
      // Blue of the line object (object 1, i 2) lands at 14 + 6 + 4 = 24.
      PutShort(record, 14 + 6 * object + 2 * i,
               CfgGetSettingValue(context, ApiMapValueByObject(context, kBalance[i], object)));
    }
  }
  return kShortRecord;
}
