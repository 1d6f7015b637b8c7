// Capability handlers that answer from tables: value lists, paper, ranges, yes/no answers.
#include "caps_answers.h"

#include <cstring>

#include "api/value_lists.h"
#include "api_frame.h"
#include "api_handles.h"
#include "api_services.h"
#include "caps_lists.h"
#include "core/lock_bits.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "model/model_eval.h"
#include "model/model_parse.h"
#include "model/model_query.h"
#include "model/paper_geometry.h"
#include "store/sort_type.h"
#include "store/ini_access.h"

namespace {

// Answers capability queries from static tables keyed by capability id. A handler looks its id up
// with FindRow, checks the row's gate if there is one, and passes the row's setting to the model,
// settings or lister function that produces the answer; ids with rules of their own are handled in
// switches beside the tables. Gates and some yes/no answers ask another capability through
// ApiAskCapability, which runs on the current handle without a buffer. An id that a handler
// doesn't serve answers 0, while -1 is the answer for several failures.
constexpr DWORD kDriverTypeCompact = 1;  // driver type without emulations
constexpr DWORD kDotsPerInch = 1200;     // ranges of lengths are kept in 1200-dpi dots
constexpr DWORD kUnitTenthMm = 1;

// Adapters of the model listers to the shared lister forms.
LONG BinCodes(DriverContext* context, WORD* buffer, DWORD) { return MdlListBinCodes(context, buffer); }
LONG BinNames(DriverContext* context, WCHAR* buffer, DWORD slotChars, DWORD) {
  return MdlListBinNames(context, buffer, slotChars);
}
LONG PaperNames(DriverContext* context, WCHAR* buffer, DWORD slotChars, DWORD settingId) {
  return MdlListPaperNames(context, buffer, slotChars, settingId);
}
LONG OptionNames(DriverContext* context, WCHAR* buffer, DWORD slotChars, DWORD settingId) {
  return ApiListOptionValueNames(context, buffer, settingId, slotChars);
}

// Capabilities answered from a gate capability: 0 unless that one answers non-zero.
struct SettingListRow {
  WORD id;
  WORD setting;
  WORD gate;  // capability that must answer non-zero (and not -1), 0 when none
};

constexpr SettingListRow kAllowedLists[] = {
    {2, 13, 0}, {4, 54, 0}, {6, 53, 0}, {15, 46, 0}, {39, 119, 0}, {40, 121, 0}, {41, 120, 0}, {107, 15, 8},
};

struct NameListRow {
  WORD id;
  WORD setting;
  WORD slotBytes;
  ApiCodeLister codes;
  ApiWideNameLister names;
};

// Ids 5 and 127 use the same setting and listers and differ only in the slot size, 64 against 260
// bytes, so a caller's buffer has to be sized by the id it asks for.
const NameListRow kNameLists[] = {
    {3, 13, 24, BinCodes, BinNames},
    {5, 54, 64, ApiListOptionValueIds, OptionNames},
    {7, 53, 64, ApiListOptionValueIds, OptionNames},
    {16, 46, 64, MdlListPaperCodes, PaperNames},
    {127, 54, 260, ApiListOptionValueIds, OptionNames},
};

// Enabled codes; a gated row answers 0 for a list the model cannot give.
constexpr SettingListRow kEnabledLists[] = {
    {18, 209, 0}, {45, 201, 0}, {47, 173, 0}, {66, 121, 40}, {67, 120, 41}, {109, 690, 108},
};

// Codes and names through the value map (mode 0: through the value-string map, 1: the entry's own
// string); names take 64-byte slots. Rows gated by capability 276 answer 0 for a failed list.
struct CodeListRow {
  WORD id;
  WORD setting;
  BYTE names;  // 0 codes, 1 names
  BYTE mode;
  WORD gate;
};

constexpr CodeListRow kCodeLists[] = {
    {266, 177, 0, 0, 0},   {267, 177, 1, 0, 0},   {268, 178, 0, 0, 0},   {269, 178, 1, 0, 0},
    {277, 131, 0, 0, 276}, {278, 132, 0, 0, 276}, {279, 132, 1, 1, 276},
};

// Searches a table from the top, so the first row with the id wins and row order matters only for
// a duplicate id. The array size is deduced, so rows can be added without touching the search;
// nullptr means the table doesn't serve the id.
template <typename Row, size_t N>
const Row* FindRow(const Row (&rows)[N], DWORD id) {
  for (const Row& row : rows) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

// The colour-matching gate (276) must also not have failed; the others need only be non-zero.
bool GateOpen(WORD gate) {
  if (gate == 0) return true;
  // A gate is asked as a full capability query, so it must not lead back to the id it guards, or
  // the two would call each other without end. For gates other than 276 an answer of -1 still
  // opens the gate: id 66 goes on to its own list when id 40 answers -1.
  const LONG answer = ApiAskCapability(gate);
  return answer != 0 && (gate != 276 || answer != -1);
}

// Lengths in 0.1 mm of a Numeric item's bounds; -1 when the item is missing or not Numeric.
LONG TenthMm(DriverContext* context, DWORD setting, bool largest) {
  LONG minimum = 0, maximum = 0;
  if (!MdlGetNumericRange(context, setting, &minimum, &maximum)) return -1;
  // The bounds are in 1200-dpi dots, so a maximum of 12000 dots is 10 inches, or 2540 tenths of a
  // millimetre.
  return CfgDotsToLength(kUnitTenthMm, largest ? maximum : minimum, kDotsPerInch);
}

// The declared length of the text item the interface's dialog binds for the setting; 0 without
// a node.
LONG StringLength(DriverContext* context, DWORD setting) {
  const DescriptionItemNode* node = ApiFindDisplayedItemNode(setting, context);
  if (node == nullptr) return 0;
  const auto n = MdlReadRecord<DescriptionItemNode>(node);
  // Bits 0x3000 of the type are masked off before the comparison, so a text item is recognised
  // whether or not they are set. An item of another type, or one with no value record, answers 0
  // just as a missing node does.
  if ((n.type & ~0x3000u) != kMdlTypeString || n.values == 0) return 0;
  return MdlReadRecord<StringValueRecord>(MdlAddress(n.values)).maxLength;
}

// The kind selects both the bound and the form of the answer: the TenthMm kinds convert to a
// length and fail with -1, the 16 kinds cut the raw bound to a word and fail with 0xFFFF.
enum class RangeKind : BYTE { MaxTenthMm, MinTenthMm, Max16, Min16 };

struct RangeRow {
  WORD id;
  WORD setting;
  RangeKind kind;
};

constexpr RangeRow kRanges[] = {
    {26, 98, RangeKind::MaxTenthMm},   {27, 98, RangeKind::MinTenthMm},   {28, 99, RangeKind::MaxTenthMm},
    {29, 99, RangeKind::MinTenthMm},   {35, 96, RangeKind::MaxTenthMm},   {36, 96, RangeKind::MinTenthMm},
    {37, 97, RangeKind::MaxTenthMm},   {38, 97, RangeKind::MinTenthMm},   {113, 691, RangeKind::MaxTenthMm},
    {114, 691, RangeKind::MinTenthMm}, {115, 692, RangeKind::MaxTenthMm}, {116, 692, RangeKind::MinTenthMm},
    {258, 138, RangeKind::Max16},      {259, 138, RangeKind::Min16},      {260, 139, RangeKind::Max16},
    {261, 139, RangeKind::Min16},      {262, 140, RangeKind::Max16},      {263, 140, RangeKind::Min16},
    {264, 141, RangeKind::Max16},      {265, 141, RangeKind::Min16},
};

enum class Test : BYTE { Always, Defined, Available, AvailableStrictly, NonZero, VersionAbove };

struct YesNoRow {
  WORD id;
  Test test;
  WORD setting;  // or the version of VersionAbove
};

// ApiCapsYesNo searches this table before its switch, so a row added here for an id that also has
// a case there would hide that case.
constexpr YesNoRow kYesNo[] = {
    {1, Test::Always, 0},           {24, Test::Always, 0},          {31, Test::Available, 60},
    {42, Test::Defined, 183},       {43, Test::Available, 184},     {44, Test::Defined, 187},
    {46, Test::Defined, 202},       {48, Test::Defined, 194},       {50, Test::NonZero, 10070},
    {51, Test::NonZero, 10070},     {52, Test::Available, 213},     {53, Test::Available, 217},
    {55, Test::Defined, 144},       {60, Test::Defined, 128},       {62, Test::Defined, 138},
    {63, Test::Defined, 139},       {64, Test::Defined, 140},       {65, Test::Defined, 141},
    {69, Test::Defined, 383},       {70, Test::Defined, 163},       {71, Test::Defined, 100},
    {72, Test::Defined, 193},       {73, Test::Defined, 174},       {74, Test::VersionAbove, 9},
    {78, Test::Available, 1098},    {79, Test::Available, 103},     {80, Test::AvailableStrictly, 530},
    {81, Test::AvailableStrictly, 531}, {84, Test::Available, 79},  {87, Test::Available, 601},
    {88, Test::Available, 386},     {94, Test::Available, 197},     {95, Test::VersionAbove, 12},
    {96, Test::Available, 66},      {97, Test::Available, 70},      {99, Test::Available, 69},
    {101, Test::Available, 679},    {102, Test::Available, 680},    {108, Test::Available, 537},
    {111, Test::Available, 81},     {112, Test::Available, 691},    {117, Test::Available, 393},
    {119, Test::Available, 394},    {120, Test::Available, 10358},  {121, Test::Available, 218},
    {122, Test::Available, 219},    {123, Test::Available, 220},    {257, Test::Defined, 129},
    {270, Test::Defined, 176},      {273, Test::Defined, 154},      {280, Test::Defined, 196},
};

bool Passes(DriverContext* context, Test test, DWORD setting) {
  switch (test) {
    case Test::Always: return true;
    case Test::Defined: return MdlIsItemDefined(context, 0, setting) != 0;
    case Test::Available: return ApiIsItemAvailable(context, setting, 0, 1) != 0;
    case Test::AvailableStrictly: return ApiIsItemAvailable(context, setting, 0, 3) != 0;
    case Test::NonZero: return CfgGetSettingValue(context, setting) != 0;
    // The comparison is strict: id 74 with 9 in its row answers yes from version 10 on, and id 95
    // with 12 from version 13 on.
    case Test::VersionAbove: return ApiGetActiveVersion() > LONG(setting);
  }
  return false;
}

bool AnyAvailable(DriverContext* context, std::initializer_list<WORD> settings) {
  for (WORD s : settings) {
    if (ApiIsItemAvailable(context, s, 0, 1)) return true;
  }
  return false;
}

// More than one input tray other than the automatic tray is allowed now.
bool HasChoiceOfTrays(DriverContext* context) {
  const LONG n = ApiListAllowedValues(context, 23, nullptr, kSetDefaultSource);
  if (n <= 0) return false;
  ApiWorkArray<LONG> trays(n);
  if (trays.get() == nullptr || ApiListAllowedValues(context, 23, trays.get(), kSetDefaultSource) != n) return false;
  LONG others = 0;
  // Value 7 is the automatic tray and isn't counted. An allowed list of 7, 1, 2 leaves two others
  // and passes; 7, 1 leaves one and doesn't.
  for (LONG i = 0; i < n; ++i) others += trays[i] != 7 ? 1 : 0;
  return others > 1;
}

constexpr DWORD kOsKindWindows95 = 0;
constexpr DWORD kOsKindNt4 = 1;

}  // namespace

LONG ApiAskCapability(DWORD id) {
  ApiHandleEntry* entry = ApiCurrentHandle();
  // Works on the current handle's key, not on a context passed by the caller. Without a current
  // handle the answer is 0, which closes each gate that asks.
  return entry != nullptr ? ApiGetCapsCore(entry->key, id, nullptr) : 0;
}

LONG ApiCapsAllowedList(DriverContext* context, DWORD id, void* buffer) {
  const SettingListRow* row = FindRow(kAllowedLists, id);
  if (row == nullptr || !GateOpen(row->gate)) return 0;
  return ApiListAllowedValues(context, id, static_cast<LONG*>(buffer), row->setting);
}

LONG ApiCapsAllowedNames(DriverContext* context, DWORD id, void* buffer) {
  const NameListRow* row = FindRow(kNameLists, id);
  if (row == nullptr) return 0;
  return ApiListAllowedValueNames(context, id, static_cast<char*>(buffer), row->setting, row->slotBytes, row->codes,
                                  row->names);
}

LONG ApiCapsEnabledCodes(DriverContext* context, DWORD id, void* buffer) {
  const SettingListRow* row = FindRow(kEnabledLists, id);
  if (row == nullptr) return 0;
  // The refresh has to come before the listing at the end, so that the list is built from the
  // current state of both companions.
  if (id == 18) {
    // The job-binding and preview companions may have come or gone since the settings were made.
    CfgSetZbInstalled(context, StoIsCompanionInstalled(2, context) ? 1 : 0);
    CfgSetQvInstalled(context, StoIsCompanionInstalled(8, context) ? 1 : 0);
  }
  // The driver type without emulations has no list for id 45: the call sets last error 3 and fails
  // instead of answering an empty list.
  if (id == 45 && context->identity->slots[kIdDriverType].number == kDriverTypeCompact) {
    ApiSetContextLastError(context, 3);
    return -1;
  }
  if (!GateOpen(row->gate)) return 0;
  const LONG count = MdlListEnabledValueCodes(context, static_cast<LONG*>(buffer), row->setting);
  return count == -1 && row->gate != 0 ? 0 : count;
}

LONG ApiCapsValueCodes(DriverContext* context, DWORD id, void* buffer) {
  const CodeListRow* row = FindRow(kCodeLists, id);
  if (row == nullptr || !GateOpen(row->gate)) return 0;
  const LONG count = row->names ? ApiListValueCodeNames(context, id, static_cast<char*>(buffer), row->setting, 64,
                                                        row->mode)
                                : ApiListValueCodes(context, id, static_cast<LONG*>(buffer), row->setting);
  return count == -1 && row->gate != 0 ? 0 : count;
}

// The caller's buffer must hold two WORDs for ids 13 and 14 and two LONGs for ids 124 and 125. For
// these four the packed or status answer is returned as well, with or without a buffer.
LONG ApiCapsPaper(DriverContext* context, DWORD id, void* buffer) {
  switch (id) {
    case 9: return MdlGetLandscapeAngle(context) != 0 ? 1 : 0;
    case 10: return ApiWidenCodeList(context, id, static_cast<LONG*>(buffer), kSetPaperSize, MdlListPaperCodes);
    case 11: return ApiNarrowNameList(context, id, static_cast<char*>(buffer), 64, kSetPaperSize, PaperNames);
    case 12: return MdlListPaperDimensions(context, static_cast<LONG*>(buffer), kSetPaperSize);
    case 13:
    case 14: {
      // Written only into a caller's buffer; the packed answer is the same without one.
      WORD extent[2] = {};
      const DWORD packed = MdlGetPaperExtent(context, extent, id == 13 ? 5 : 4);
      if (buffer != nullptr) std::memcpy(buffer, extent, sizeof(extent));
      return LONG(packed);
    }
    case 17: return MdlGetMaxCopies(context);
    case 124:
    case 125: {
      LONG limits[2] = {};
      const DWORD answer = MdlGetCustomSizeLimits(context, limits, id == 124 ? 1 : 0);
      if (buffer != nullptr) std::memcpy(buffer, limits, sizeof(limits));
      return LONG(answer);
    }
    default: return 0;
  }
}

// Ids 20, 21, 76, 83, 90 and 91 have rules of their own; the others go through kRanges. The buffer
// is written only for ids 20 and 21, and the other ranges answer in the return value alone.
LONG ApiCapsRange(DriverContext* context, DWORD id, void* buffer) {
  if (id == 20 || id == 21) {
    SHORT minimums[2] = {}, maximums[2] = {};
    if (!MdlGetScaleRange(context, minimums, maximums)) return -1;
    const SHORT* pair = id == 20 ? maximums : minimums;
    if (buffer != nullptr) std::memcpy(buffer, pair, 2 * sizeof(SHORT));
    // The first value goes into the low word and the second into the high word: 25 and 400 give 25
    // + 400 * 65536 = 26214425. The casts to WORD keep a negative first value from spreading its
    // sign into the high word.
    return LONG(DWORD(WORD(pair[0])) | (DWORD(WORD(pair[1])) << 16));
  }
  if (id == 76) {
    if (!ApiIsItemAvailable(context, kSetExtOutput2SeparationSheet, 0, 1)) return 0;
    LONG minimum = 0, maximum = 0;
    return MdlGetNumericRange(context, kSetSeparationSheetCycle, &minimum, &maximum) ? maximum : -1;
  }
  if (id == 83) return StringLength(context, kSetJOBPassword);
  if (id == 90) return StringLength(context, kSetAuthenticationUserName);
  if (id == 91) return StringLength(context, kSetAuthenticationPassword);
  const RangeRow* row = FindRow(kRanges, id);
  if (row == nullptr) return 0;
  switch (row->kind) {
    case RangeKind::MaxTenthMm: return TenthMm(context, row->setting, true);
    case RangeKind::MinTenthMm: return TenthMm(context, row->setting, false);
    case RangeKind::Max16:
    case RangeKind::Min16: {
      LONG minimum = 0, maximum = 0;
      if (!MdlGetNumericRange(context, row->setting, &minimum, &maximum)) return 0xFFFF;
      // Only the low 16 bits are kept, so a bound of 70000 would answer 4464, and a bound of 65535
      // can't be told from the failure answer above.
      return LONG(WORD(row->kind == RangeKind::Max16 ? maximum : minimum));
    }
  }
  return 0;
}

LONG ApiCapsYesNo(DriverContext* context, DWORD id, void*) {
  if (const YesNoRow* row = FindRow(kYesNo, id)) return Passes(context, row->test, row->setting) ? 1 : 0;
  switch (id) {
    case 8:
      if (CfgGetSettingValue(context, kSetMachineTypeColor) != 1) return 0;
      // With the colour value at 1 the answer is yes unless colour is locked, and even then it is
      // yes when kSetLock008Info is 2.
      return !CfgIsColorLocked(context) || CfgGetSettingValue(context, kSetLock008Info) == 2 ? 1 : 0;
    case 22: return ApiIsItemAvailable(context, kSetFuncSelectCover, 0, 1) && StoHasSortTypeValues(context) ? 1 : 0;
    case 23: return ApiIsItemAvailable(context, kSetFuncSelectMark, 0, 1) && HasChoiceOfTrays(context) ? 1 : 0;
    case 25: return CfgIsDuplexLocked(context) || MdlHasDuplexUnit(context) ? 1 : 0;
    case 49: return StoIsCompanionInstalled(2, context) ? 1 : 0;
    case 57: return ApiHasOptionBit2(context->printer) ? 1 : 0;
    case 98: return AnyAvailable(context, {404, 405, 406, 407, 409}) ? 1 : 0;
    case 110: return ApiAskCapability(108) != 0 && ApiIsItemAvailable(context, kSetFuncSelectMarginOverlap, 0, 1) ? 1 : 0;
    // Unlike the VersionAbove rows, this test includes the version it names: 15 itself passes.
    case 118: return ApiGetActiveVersion() >= 15 && ApiTestOptionBits(context, 0x200) ? 1 : 0;
    case 126:
      return ApiIsItemAvailable(context, kSetFunc2SelectFolding, 0, 1) &&
                     (CfgGetSettingValue(context, kSetOutputOption3TypeFoldingPunch) != 0 || CfgGetSettingValue(context, kSetOutputOption3TypeFoldingFan) != 0 ||
                      CfgGetSettingValue(context, kSetOutputOption3TypeFoldingFolder) != 0)
                 ? 1
                 : 0;
    case 276: {
      const DWORD os = CfgGetOsKind(context);
      // These two OS kinds answer 0 whatever the model defines, which also closes the gate of ids
      // 277 to 279.
      if (os == kOsKindWindows95 || os == kOsKindNt4) return 0;
      return MdlIsItemDefined(context, 0, kSetColorMatching) ? 1 : 0;
    }
    default: return 0;
  }
}

// For ids 89 and 100 a 0 can mean either an unavailable item or a setting whose value is 0. The
// kApiExtraCapsId answer is read without an availability test.
LONG ApiCapsSettingValue(DriverContext* context, DWORD id, void*) {
  switch (id) {
    case 89: return ApiIsItemAvailable(context, kSetPrnFuncAuthenticationMode, 0, 1) ? LONG(CfgGetSettingValue(context, kSetPrnFuncAuthenticationMode)) : 0;
    case 100: return ApiIsItemAvailable(context, kSetFuncSelectChapter, 0, 1) ? LONG(CfgGetSettingValue(context, kSetChapterMax)) : 0;
    case kApiExtraCapsId: return LONG(CfgGetSettingValue(context, kSetMachineTypeColor));
    default: return 0;
  }
}
