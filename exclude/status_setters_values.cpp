// Status items of single values and colour values.
#include <algorithm>
#include <initializer_list>

#include "api_handles.h"
#include "api_lookups.h"
#include "api_services.h"
#include "api_frame.h"
#include "core/devmode_layout.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "status_set.h"
#include "status_setters.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/setting_codec.h"
#include "caps_lists.h"

namespace {

using namespace status_set;

// What an item of one value asks besides the model's check, and what follows the store.
enum class Extra : BYTE {
  kNone,
  kMatchingOn,  // xdmColorMatching must be on
  kJobAction,   // the job-binding companion must be installed; written to printer data
  kOptionBit,   // option bit 0x200 of the driver INI; 0 or 1 without the model's check
  kStored,      // written to its store after the store
  kCoverMedia,  // stored into every cover media setting
};

// One row ties a status item to the one setting it stores, so a plain item needs only a new row
// here. The DWORD at +4 of the record is checked against that setting and stored under it.
struct SingleValueRow {
  WORD item;
  WORD setting;
  WORD caps;         // capability that must be valid, 0 for none
  Extra extra;
  // These are the DM_ bits of DEVMODE: item 2 sets 0x200 (DM_DEFAULTSOURCE), 5 sets 0x800
  // (DM_COLOR), 6 sets 0x1 (DM_ORIENTATION) and 9 sets 0x100 (DM_COPIES). Rows with 0 leave
  // dmFields as it is.
  DWORD devmodeBit;  // dmFields bit the store sets
};

// Searched from the front by item number, so the order is free, but an item may stand here only
// once: a second row for it would never be reached.
constexpr SingleValueRow kSingleValues[] = {
    {2, 13, 0, Extra::kNone, 0x200},   {3, 54, 0, Extra::kNone, 0},       {4, 53, 0, Extra::kNone, 0},
    {5, 15, 0, Extra::kNone, 0x800},   {6, 7, 0, Extra::kNone, 0x1},      {9, 12, 0, Extra::kNone, 0x100},
    {22, 183, 0, Extra::kNone, 0},     {23, 184, 0, Extra::kNone, 0},     {24, 187, 0, Extra::kNone, 0},
    {25, 201, 0, Extra::kNone, 0},     {27, 173, 0, Extra::kNone, 0},     {38, 128, 0, Extra::kNone, 0},
    {45, 383, 0, Extra::kNone, 0},     {48, 193, 0, Extra::kNone, 0},     {49, 174, 0, Extra::kNone, 0},
    {72, 393, 0, Extra::kNone, 0},     {74, 394, 0, Extra::kNone, 0},     {257, 129, 0, Extra::kNone, 0},
    {263, 154, 0, Extra::kNone, 0},    {52, 530, 80, Extra::kNone, 0},    {53, 531, 81, Extra::kNone, 0},
    {57, 601, 87, Extra::kStored, 0},  {265, 130, 276, Extra::kNone, 0},  {266, 131, 277, Extra::kMatchingOn, 0},
    {268, 196, 280, Extra::kNone, 0},  {29, 215, 0, Extra::kJobAction, 0}, {30, 212, 0, Extra::kJobAction, 0},
    {31, 211, 0, Extra::kJobAction, 0}, {32, 213, 0, Extra::kJobAction, 0}, {33, 217, 0, Extra::kJobAction, 0},
    {76, 218, 0, Extra::kJobAction, 0}, {77, 219, 0, Extra::kJobAction, 0}, {78, 220, 0, Extra::kJobAction, 0},
    {73, 539, 0, Extra::kOptionBit, 0}, {66, 404, 0, Extra::kCoverMedia, 0},
};

// Null for an item without a row, which ApiSetSingleValue turns into a refusal.
const SingleValueRow* FindSingleValue(DWORD item) {
  for (const SingleValueRow& row : kSingleValues) {
    if (row.item == item) return &row;
  }
  return nullptr;
}


// Colour items: the base setting and the gates each adds.
struct ColorValueRow {
  WORD item;
  WORD setting;
  WORD caps;
  Extra extra;
};
constexpr ColorValueRow kColorValues[] = {
    {39, 134, 0, Extra::kNone},  {40, 138, 0, Extra::kNone},    {41, 139, 0, Extra::kNone},
    {42, 140, 0, Extra::kNone},  {46, 163, 0, Extra::kNone},    {267, 132, 278, Extra::kMatchingOn},
    {269, 133, 281, Extra::kNone},
};

const ColorValueRow* FindColorValue(DWORD item) {
  for (const ColorValueRow& row : kColorValues) {
    if (row.item == item) return &row;
  }
  return nullptr;
}

// A 16-bit record value as the settings store carries signed 16-bit values.
ULONG_PTR StoredShort(SHORT value) { return ULONG_PTR(DWORD(LONG(value))); }

// Decides on a colour value without changing anything. The capability gate comes first, then the
// colour-matching state, then the two value ranges the model does not know, and last the model's
// own check.
bool ColorValueAcceptable(DriverContext* context, const ColorValueRow& row, SHORT value) {
  if (row.caps != 0 && !ApiIsCapabilityValid(row.caps)) return false;
  // Items 267 and 269 exclude each other through this state: 267 is accepted only while matching
  // is on, 269 only while it is off.
  const bool matching = CfgGetSettingValue(context, kSetColorMatching) != 0;
  if (row.item == 267 && !matching) return false;
  if (row.item == 269) {
    if (matching) return false;
    // Values from 200 on select a stored colour-matching profile, not a model value.
    if (value >= 200) return value < 200 + ApiGetColorProfileCount(context);
  }
  if (row.item == 39 && DWORD(WORD(value)) == 255) {
    // The pixel-black mode is the driver's own code: offered by the colour-mode list, and only
    // while colours are not adjusted per object for text or line.
    const bool perObjectTextOrLine = CfgGetSettingValue(context, kSetAdjustMode) == 1 &&
                                     CfgGetSettingValue(context, kSetAdjustObject) != 2;
    bool allocFailed = false;
    return ApiCapabilityListHas(61, 255, &allocFailed) && !perObjectTextOrLine;
  }
  // The check uses the base setting of the row, although ApiSetColorValue stores under the mapped
  // one.
  return ApiIsValueAllowed(context, row.setting, StoredShort(value));
}

}  // namespace

// Runs every check before the first store, so a refused item leaves the settings unchanged. The
// gates of the row come first, then the model's check, then the store and what the row's Extra
// asks after it.
LONG ApiSetSingleValue(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  const SingleValueRow* row = FindSingleValue(id);
  if (row == nullptr) return -1;
  const DWORD value = ApiRecordDword(record, 4);
  if (row->caps != 0 && !ApiIsCapabilityValid(row->caps)) return -1;
  switch (row->extra) {
    case Extra::kMatchingOn:
      if (CfgGetSettingValue(context, kSetColorMatching) == 0) return -1;
      break;
    case Extra::kJobAction:
      if (!StoIsCompanionInstalled(2, context)) return -1;
      break;
    case Extra::kOptionBit:
      // The value is unsigned, so a caller's -1 arrives as 0xFFFFFFFF and is refused as well.
      if (!ApiTestOptionBits(context, 0x200) || value > 1) return -1;
      break;
    // The remaining kinds have no gate of their own; kStored and kCoverMedia act only after the
    // model's check.
    default:
      break;
  }
  if (row->extra != Extra::kOptionBit && !ApiIsValueAllowed(context, row->setting, value)) return -1;
  if (row->extra == Extra::kCoverMedia) {
    // The value was checked against setting 404 alone and goes unchecked into the other four.
    for (DWORD s : {404u, 405u, 406u, 407u, 409u}) CfgSetSettingValue(context, s, value);
    return 1;
  }
  CfgSetSettingValue(context, row->setting, value);
  if (row->devmodeBit != 0) DevmodeOf(context)->dmFields |= row->devmodeBit;
  // Looked up after the store, so that the writers below see the item with its new value. Without
  // an item nothing is written out, and the result is still 1.
  ContextSettingItem* item = CfgFindSettingItem(context, row->setting);
  if (row->extra == Extra::kStored && item != nullptr)
    StoWriteSetting(context->printer, context, item, StoGetSettingsIniPath(context));
  if (row->extra == Extra::kJobAction && item != nullptr)
    ApiWriteActionSetting(context->printer, context, item, StoGetSettingsIniPath(context));
  return 1;
}

// Takes the setting from the low word of mainSetting in the item table, not from kSingleValues.
// For an item listed in both, the two must name the same setting, or a value just stored would not
// verify.
LONG ApiVerifyEqual(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  const ApiItemRecord* item = ApiStatusRow(id);
  if (item == nullptr || item->mainSetting == 0) return -1;
  return DWORD(CfgGetSettingValue(context, item->mainSetting & 0xFFFF)) == ApiRecordDword(record, 4) ? 1 : -1;
}

LONG ApiSetColorValue(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  const ColorValueRow* row = FindColorValue(id);
  if (row == nullptr) return -1;
  const SHORT value = ApiRecordShort(record, 8);
  if (!ColorValueAcceptable(context, *row, value)) return -1;
  // ApiMapAdjustValue picks the setting that really holds the value in the context's present
  // state. ApiVerifyColorValue maps the same way, so both reach the same setting while that state
  // stays the same.
  CfgSetSettingValue(context, ApiMapAdjustValue(context, row->setting), StoredShort(value));
  return 1;
}

LONG ApiVerifyColorValue(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  const ColorValueRow* row = FindColorValue(id);
  if (row == nullptr) return -1;
  // Cutting back to 16 bits restores the sign: -5 is stored as 0xFFFFFFFB and compares as -5
  // again.
  const SHORT now = SHORT(CfgGetSettingValue(context, ApiMapAdjustValue(context, row->setting)));
  return now == ApiRecordShort(record, 8) ? 1 : -1;
}

namespace {
// The index gives the place in the record: 16-bit values at +8, +10 and +12.
constexpr DWORD kBalanceSettings[3] = {141, 142, 143};
// Here the values are 32 bits wide, at +4, +8, +12 and +16.
constexpr DWORD kPlaneSettings[4] = {144, 145, 146, 147};
}  // namespace

// Two passes make the change all or nothing: if the third value is refused, the first two have not
// been stored yet.
LONG ApiSetColorBalance(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  if (id != 43) return -1;
  for (DWORD i = 0; i < 3; ++i) {
    if (!ApiIsValueAllowed(context, kBalanceSettings[i], StoredShort(ApiRecordShort(record, 8 + 2 * i)))) return -1;
  }
  for (DWORD i = 0; i < 3; ++i)
    CfgSetSettingValue(context, ApiMapAdjustValue(context, kBalanceSettings[i]),
                       StoredShort(ApiRecordShort(record, 8 + 2 * i)));
  return 1;
}

LONG ApiVerifyColorBalance(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  if (id != 43) return -1;
  for (DWORD i = 0; i < 3; ++i) {
    if (SHORT(CfgGetSettingValue(context, ApiMapAdjustValue(context, kBalanceSettings[i]))) !=
        ApiRecordShort(record, 8 + 2 * i))
      return -1;
  }
  return 1;
}

// Checks all four planes before storing one, as ApiSetColorBalance does, but stores under the
// plane settings directly, without ApiMapAdjustValue.
LONG ApiSetColorPlanes(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  if (id != 35) return -1;
  bool any = false;
  for (DWORD i = 0; i < 4; ++i) {
    const DWORD value = ApiRecordDword(record, 4 + 4 * i);
    any = any || value != 0;
    if (!ApiIsValueAllowed(context, kPlaneSettings[i], value)) return -1;
  }
  // At least one plane must be non-zero: 0, 0, 0, 0 is refused even when the model allows each 0,
  // while 0, 0, 0, 1 passes if the model allows the values.
  if (!any) return -1;
  for (DWORD i = 0; i < 4; ++i) CfgSetSettingValue(context, kPlaneSettings[i], ApiRecordDword(record, 4 + 4 * i));
  return 1;
}

// Only compares the four values; the rule that one plane must be non-zero belongs to the setter.
LONG ApiVerifyColorPlanes(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  if (id != 35) return -1;
  for (DWORD i = 0; i < 4; ++i) {
    if (DWORD(CfgGetSettingValue(context, kPlaneSettings[i])) != ApiRecordDword(record, 4 + 4 * i)) return -1;
  }
  return 1;
}
