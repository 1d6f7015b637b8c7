// The PJL option dictionary as constant data. Value lists that several options share are one
// array; the table order matters because every lookup takes the first matching row.
#include "db/pjl_option_table.h"

#include <iterator>

namespace {

template <size_t N>
constexpr PjlTermList L(const PjlSettingTerm (&terms)[N]) {
  return {terms, DWORD(N)};
}

constexpr PjlValueEntry E(const char* text, LONG value, PjlTermList assignments = {}, PjlTermList condition = {},
                          uint64_t flags = 0) {
  return {flags, value, text, "", assignments, condition, {}};
}

// Settings the terms name.
enum : DWORD {
  kFuncSelectScale = 55,
  kFuncSelectNup = 56,
  kFuncSelectDuplex = 58,
  kFuncSelectSort = 61,
  kFuncSelectPunch = 62,
  kFuncSelectStaple = 63,
  kScaleType = 87,
  kNupPostKind = 91,
  kUseUserMacro = 176,
  kBalanceMacro = 178,
  kLogCodeUse = 10002,
  kSourceOptionLct1 = 10018,
  kSourceOptionBank = 10020,
  kOutputOptionUpperBin = 10056,
  kOutputOptionShiftTray = 10065,
  kOutputOptionPunch = 10072,
  kOutputOptionFin3Dom = 10104,
  kOutputOptionFin4Dom = 10105,
};

constexpr DWORD kOr = 0;
constexpr DWORD kGroup = 1;

// --- Conditions --------------------------------------------------------------------------------
constexpr PjlSettingTerm kShiftTray[] = {{kOr, kOutputOptionShiftTray, 1}};
constexpr PjlSettingTerm kFin3[] = {{kOr, kOutputOptionFin3Dom, 1}};
constexpr PjlSettingTerm kFin4[] = {{kOr, kOutputOptionFin4Dom, 1}};
constexpr PjlSettingTerm kFin3OrFin4[] = {{kOr, kOutputOptionFin3Dom, 1}, {kOr, kOutputOptionFin4Dom, 1}};
// Two groups: a punch unit and the type-4 finisher must both be there.
constexpr PjlSettingTerm kPunchAndFin4[] = {{kGroup, kOutputOptionPunch, 1}, {kOr, kOutputOptionFin4Dom, 1}};
constexpr PjlSettingTerm kBank[] = {{kOr, kSourceOptionBank, 1}};
constexpr PjlSettingTerm kLct[] = {{kOr, kSourceOptionLct1, 1}};
constexpr PjlSettingTerm kUpperBin[] = {{kOr, kOutputOptionUpperBin, 1}};
constexpr PjlSettingTerm kDuplexOn[] = {{kOr, kFuncSelectDuplex, 1}};
constexpr PjlSettingTerm kDuplexOff[] = {{kOr, kFuncSelectDuplex, 0}};
constexpr PjlSettingTerm kNupOn[] = {{kOr, kFuncSelectNup, 1}};
constexpr PjlSettingTerm kScaleTypeOne[] = {{kOr, kScaleType, 1}};
constexpr PjlSettingTerm kLogCodeOn[] = {{kOr, kLogCodeUse, 1}};

// --- Assignments -------------------------------------------------------------------------------
constexpr PjlSettingTerm kSortOn[] = {{0, kFuncSelectSort, 1}};
constexpr PjlSettingTerm kSortOff[] = {{0, kFuncSelectSort, 0}};
constexpr PjlSettingTerm kStapleOn[] = {{0, kFuncSelectStaple, 1}};
constexpr PjlSettingTerm kStapleOff[] = {{0, kFuncSelectStaple, 0}};
constexpr PjlSettingTerm kPunchOn[] = {{0, kFuncSelectPunch, 1}};
constexpr PjlSettingTerm kPunchOff[] = {{0, kFuncSelectPunch, 0}};
constexpr PjlSettingTerm kScaleOn[] = {{0, kFuncSelectScale, 1}};
constexpr PjlSettingTerm kScaleOff[] = {{0, kFuncSelectScale, 0}};
// The N-up kind first (the lock rule reads the first assignment), then the function switch.
constexpr PjlSettingTerm kNup2[] = {{0, kNupPostKind, 1}, {0, kFuncSelectNup, 1}};
constexpr PjlSettingTerm kNup4[] = {{0, kNupPostKind, 2}, {0, kFuncSelectNup, 1}};
constexpr PjlSettingTerm kNup9[] = {{0, kNupPostKind, 3}, {0, kFuncSelectNup, 1}};
constexpr PjlSettingTerm kNup16[] = {{0, kNupPostKind, 4}, {0, kFuncSelectNup, 1}};
constexpr PjlSettingTerm kNupOff[] = {{0, kFuncSelectNup, 0}};
constexpr PjlSettingTerm kRes600[] = {{0, kBalanceMacro, 17}, {0, kUseUserMacro, 0}};
constexpr PjlSettingTerm kRes1200[] = {{0, kBalanceMacro, 18}, {0, kUseUserMacro, 0}};

constexpr uint64_t kHidden = kPjlHidden;

// --- Value lists ------------------------------------------------------------------------------
constexpr PjlValueEntry kV1Collate[] = {
    E("SORT", 1, L(kSortOn)),
    E("ROTATEALL", 6, L(kSortOn)),
    E("SHIFT", 4, L(kSortOn), L(kShiftTray)),
    E("SHIFT", 4, L(kSortOn), L(kFin3OrFin4), kPjlHidden | kPjlNeverOffered),
    E("OFF", 0, L(kSortOff), {}, kPjlNoOwnValue),
};
constexpr PjlValueEntry kV2OutBin[] = {
    E("UPPER", 2),
    E("INNER", 13, {}, L(kUpperBin)),
    E("FINISHERPROOF", 33, {}, L(kFin4)),
    E("FINISHERSHIFT", 34, {}, L(kFin4)),
    E("FINISHERSHIFT", 36, {}, L(kFin3), kHidden),
    E("FINISHERBOOKLET", 35, {}, L(kFin4)),
    E("MANUAL", 0, {}, {}, kHidden),
};
constexpr PjlValueEntry kV3Tray[] = {
    E("ALL", 7), E("TRAY1", 1), E("TRAY2", 3), E("TRAY3", 2, {}, L(kBank)), E("TRAY4", 256, {}, L(kBank)),
    E("LCT", 11, {}, L(kLct)), E("MANUAL", 4),
};
constexpr PjlValueEntry kV4Duplex[] = {E("ON", 1), E("OFF", 0)};
constexpr PjlValueEntry kV5Staple[] = {
    E("LEFTTOPSLANT", 34, L(kStapleOn), L(kFin3)),
    E("RIGHTTOPSLANT", 33, L(kStapleOn), L(kFin3)),
    E("TOP2", 65, L(kStapleOn), L(kFin3OrFin4)),
    E("LEFT2", 67, L(kStapleOn), L(kFin3OrFin4)),
    E("RIGHT2", 66, L(kStapleOn), L(kFin3OrFin4)),
    E("BOOKLET", 68, L(kStapleOn), L(kFin4)),
    E("LEFTTOP", 50, L(kStapleOn), L(kFin4)),
    E("RIGHTTOP", 49, L(kStapleOn), L(kFin4)),
    E("OFF", 0, L(kStapleOff), {}, kPjlNoOwnValue),
};
constexpr PjlValueEntry kV6Punch[] = {
    E("TOP", 1, L(kPunchOn), L(kPunchAndFin4)),
    E("RIGHT", 2, L(kPunchOn), L(kPunchAndFin4)),
    E("LEFT", 3, L(kPunchOn), L(kPunchAndFin4)),
    E("OFF", 0, L(kPunchOff), {}, kPjlNoOwnValue),
};
constexpr PjlValueEntry kV7TrayPaper1[] = {E("NONE", 0), E("A4", 9), E("CUSTOM", 256)};
constexpr PjlValueEntry kV8TrayPaper[] = {
    E("NONE", 0),    E("A3", 8),      E("A4", 9),       E("A5", 11),    E("JPOST", 43),  E("JPOSTD", 82),
    E("JISB4", 12),  E("JISB5", 13),  E("LETTER", 1),   E("LEGAL", 5),  E("LEDGER", 3),  E("CUSTOM", 256),
};
constexpr PjlValueEntry kV9ManualPaper[] = {
    E("NONE", 0),    E("A3", 8),         E("A4", 9),       E("A5", 11),     E("A6", 70),      E("JPOST", 43),
    E("JPOSTD", 82), E("JISB4", 12),     E("JISB5", 13),   E("JISB6", 88),  E("LETTER", 1),   E("LEGAL", 5),
    E("HALFLETTER", 6), E("LEDGER", 3),  E("A3WIDE", 512), E("CUSTOM", 256),
};
constexpr PjlValueEntry kV10TrayOrient[] = {E("PORTRAIT", 0), E("LANDSCAPE", 1)};
constexpr PjlValueEntry kV11Media[] = {
    E("PLAINORRECYCLED", 300), E("AUTO", 301),   E("PLAIN", 1),          E("RECYCLED", 260),
    E("SPECIAL", 258),         E("SPECIAL2", 291), E("SPECIAL3", 298),   E("COLOR", 264),
    E("LETTERHEAD", 265),      E("LABELS", 262), E("THICK", 257),        E("THICK2", 293),
    E("THICK3", 297),          E("MIDDLETHICK", 299), E("THIN", 271),    E("TRANSPARENCY", 2),
};
constexpr PjlValueEntry kV12PageSize[] = {
    E("A0", 267),    E("A1", 268),    E("A2", 66),      E("A3", 8),       E("A4", 9),         E("A5", 11),
    E("A6", 70),     E("JPOST", 43),  E("JPOSTD", 82),  E("JISB1", 270),  E("JISB2", 271),    E("JISB3", 269),
    E("JISB4", 12),  E("JISB5", 13),  E("JISB6", 88),   E("LETTER", 1),   E("LEGAL", 5),      E("HALFLETTER", 6),
    E("LEDGER", 3),  E("A3WIDE", 512), E("CUSTOM", 256),
};
constexpr PjlValueEntry kV13PageLayout[] = {E("PORTRAIT", 1), E("LANDSCAPE", 2)};
// The ten hidden CUSTOM entries are the user custom sizes 384-393.
constexpr PjlValueEntry kV14Paper[] = {
    E("SAME", 1024), E("A3", 8),        E("A4", 9),       E("A5", 11),     E("A6", 70),      E("JPOST", 43),
    E("JPOSTD", 82), E("JISB4", 12),    E("JISB5", 13),   E("JISB6", 88),  E("LETTER", 1),   E("LEGAL", 5),
    E("HALFLETTER", 6), E("LEDGER", 3), E("A3WIDE", 512), E("CUSTOM", 448),
    E("CUSTOM", 384, {}, {}, kHidden), E("CUSTOM", 385, {}, {}, kHidden), E("CUSTOM", 386, {}, {}, kHidden),
    E("CUSTOM", 387, {}, {}, kHidden), E("CUSTOM", 388, {}, {}, kHidden), E("CUSTOM", 389, {}, {}, kHidden),
    E("CUSTOM", 390, {}, {}, kHidden), E("CUSTOM", 391, {}, {}, kHidden), E("CUSTOM", 392, {}, {}, kHidden),
    E("CUSTOM", 393, {}, {}, kHidden),
};
constexpr PjlValueEntry kV15ScaleType[] = {
    E("PAPERDEFSCALE", 2, L(kScaleOn)),
    E("PAPERSCALE", 1, L(kScaleOn)),
    E("OFF", 0, L(kScaleOff), {}, kPjlNoOwnValue),
};
constexpr PjlValueEntry kV16Binding[] = {
    E("LEFT", 3, {}, L(kDuplexOn)),           E("RIGHT", 2, {}, L(kDuplexOn)),
    E("TOP", 1, {}, L(kDuplexOn)),            E("LEFT", 19, {}, L(kDuplexOn), kHidden),
    E("RIGHT", 18, {}, L(kDuplexOn), kHidden), E("TOP", 17, {}, L(kDuplexOn), kHidden),
    E("LEFT", 22, {}, L(kDuplexOn), kHidden), E("RIGHT", 21, {}, L(kDuplexOn), kHidden),
    E("TOP", 20, {}, L(kDuplexOn), kHidden),
};
constexpr PjlValueEntry kV17Nup[] = {
    E("2IN1P1", 1, L(kNup2)),    E("2IN1P2", 2, L(kNup2)),    E("2IN1P1", 3, L(kNup2), {}, kHidden),
    E("4IN1P1", 33, L(kNup4)),   E("4IN1P2", 37, L(kNup4)),   E("4IN1P3", 34, L(kNup4)),
    E("4IN1P4", 38, L(kNup4)),   E("9IN1P1", 65, L(kNup9)),   E("9IN1P2", 69, L(kNup9)),
    E("9IN1P3", 66, L(kNup9)),   E("9IN1P4", 70, L(kNup9)),   E("16IN1P1", 97, L(kNup16)),
    E("16IN1P2", 101, L(kNup16)), E("16IN1P3", 98, L(kNup16)), E("16IN1P4", 102, L(kNup16)),
    E("OFF", 0, L(kNupOff), {}, kPjlNoOwnValue),
};
constexpr PjlValueEntry kV18NupEnclosure[] = {E("CHAINSTITCH", 1, {}, L(kNupOn)), E("OFF", 0, {}, L(kNupOn))};
constexpr PjlValueEntry kV19Resolution[] = {E("600", 600, L(kRes600)), E("1200", 1200, L(kRes1200))};
constexpr PjlValueEntry kV20Color[] = {E("MONO", 1), E("COLOR", 2)};
constexpr PjlValueEntry kV21SimplexBinding[] = {
    E("LEFT", 3, {}, L(kDuplexOff)), E("RIGHT", 2, {}, L(kDuplexOff)),
    E("TOP", 1, {}, L(kDuplexOff)),  E("BOTTOM", 4, {}, L(kDuplexOff)),
};
constexpr PjlValueEntry kV22PunchHole[] = {E("JP2", 0, {}, L(kFin4), kPjlNoOwnValue)};
constexpr PjlValueEntry kV23Booklet[] = {
    E("BOOKLETF", 2, {}, L(kDuplexOn)), E("BOOKLETC", 1, {}, L(kDuplexOn)), E("OFF", 0),
};

// --- The table ---------------------------------------------------------------------------------
constexpr DWORD kCmd = kPjlUsageCommand;
constexpr DWORD kCmdOpt = kPjlUsageCommand | kPjlUsageOption;
constexpr DWORD kVal = kPjlUsageValue;
constexpr DWORD kTab = kPjlKindTableValues;
constexpr DWORD kMdl = kPjlKindModelValues;
constexpr DWORD kOne = kPjlTypePickOne;
constexpr DWORD kNum = kPjlTypeNumeric;

constexpr PjlOptionRow Row(const char* name, DWORD setting, DWORD usage, DWORD type, DWORD kind,
                           std::span<const PjlValueEntry> values = {}, PjlTermList rowTerms = {},
                           PjlTermList numericCondition = {}) {
  return {setting, 0, kind, usage, type, name, rowTerms, values, numericCondition, {}};
}

constexpr PjlOptionRow kRows[] = {
    Row("COLLATE", 119, kCmdOpt, kOne, kTab, kV1Collate),
    Row("OUTBIN", 53, kCmdOpt, kOne, kTab, kV2OutBin),
    Row("TRAY", 13, kCmdOpt, kOne, kTab, kV3Tray),
    Row("DUPLEX", 58, kCmdOpt, kOne, kTab, kV4Duplex),
    Row("STAPLE", 121, kCmdOpt, kOne, kTab, kV5Staple),
    Row("PUNCH", 120, kCmdOpt, kOne, kTab, kV6Punch),
    Row("MEMORYSIZE", 10012, kVal, kOne, kMdl),
    Row("USERCODE", 10003, kVal, kPjlTypeString, kMdl, {}, L(kLogCodeOn)),
    Row("TRAYPAPER1", 10175, kVal, kOne, kTab, kV7TrayPaper1),
    Row("TRAYPAPER2", 10176, kVal, kOne, kTab, kV8TrayPaper),
    Row("TRAYPAPER3", 10177, kVal, kOne, kTab, kV8TrayPaper),
    Row("TRAYPAPER4", 10178, kVal, kOne, kTab, kV8TrayPaper),
    Row("LCTPAPER1", 10200, kVal, kOne, kTab, kV7TrayPaper1),
    Row("MANUALPAPER", 10202, kVal, kOne, kTab, kV9ManualPaper),
    Row("TRAYPAPERORIENT1", 10143, kVal, kOne, kTab, kV10TrayOrient),
    Row("TRAYPAPERORIENT2", 10144, kVal, kOne, kTab, kV10TrayOrient),
    Row("TRAYPAPERORIENT3", 10145, kVal, kOne, kTab, kV10TrayOrient),
    Row("TRAYPAPERORIENT4", 10146, kVal, kOne, kTab, kV10TrayOrient),
    Row("LCTPAPERORIENT1", 10168, kVal, kOne, kTab, kV10TrayOrient),
    Row("MANUALPAPERORIENT", 10170, kVal, kOne, kTab, kV10TrayOrient),
    Row("TRAYPAPERMEDIA1", 10207, kVal, kOne, kTab, kV11Media),
    Row("TRAYPAPERMEDIA2", 10208, kVal, kOne, kTab, kV11Media),
    Row("TRAYPAPERMEDIA3", 10209, kVal, kOne, kTab, kV11Media),
    Row("TRAYPAPERMEDIA4", 10210, kVal, kOne, kTab, kV11Media),
    Row("LCTPAPERMEDIA1", 10232, kVal, kOne, kTab, kV11Media),
    Row("MANUALPAPERMEDIA", 10234, kVal, kOne, kTab, kV11Media),
    Row("APLPAGESIZE", 8, kCmd, kOne, kTab, kV12PageSize),
    Row("APLPAGELAYOUT", 7, kCmd, kOne, kTab, kV13PageLayout),
    Row("PAPER", 46, kCmdOpt, kOne, kTab, kV14Paper),
    Row("COPIES", 12, kCmd, kNum, kMdl),
    Row("SCALETYPE", 87, kCmd, kOne, kTab, kV15ScaleType),
    Row("PAPERSCALEH", 90, kCmd, kNum, kMdl, {}, {}, L(kScaleTypeOne)),
    Row("PAPERSCALEW", 89, kCmd, kNum, kMdl, {}, {}, L(kScaleTypeOne)),
    Row("BINDING", 94, kCmd, kOne, kTab | kPjlKindBinding | kPjlKindSpecial, kV16Binding),
    Row("MARGINODD", 98, kCmd, kNum, kMdl),
    Row("MARGINEVEN", 99, kCmd, kNum, kMdl),
    Row("NUP", 92, kCmd, kOne, kTab, kV17Nup),
    Row("NUPENCLOSURE", 93, kCmd, kOne, kTab, kV18NupEnclosure),
    Row("MEDIATYPE", 54, kCmd, kOne, kTab, kV11Media),
    Row("DSTRESOLUTIONH", 39, kCmd, kOne, kTab, kV19Resolution),
    Row("DSTRESOLUTIONW", 38, kCmd, kOne, kTab, kV19Resolution),
    Row("SRCRESOLUTIONH", 17, kCmd, kOne, kTab, kV19Resolution),
    Row("SRCRESOLUTIONW", 14, kCmd, kOne, kTab, kV19Resolution),
    Row("COLORSELECT", 15, kCmd, kOne, kTab, kV20Color),
    Row("SIMPLEXBINDING", 95, kCmd, kOne, kTab, kV21SimplexBinding),
    Row("FORCEFEED", 0, kCmd, kOne, kPjlKindForceFeed | kPjlKindSpecial),
    Row("PUNCHHOLE", 62, kCmdOpt, kOne, kTab, kV22PunchHole),
    Row("BOOKLET", 724, kCmd, kOne, kTab | kPjlKindBooklet | kPjlKindSpecial, kV23Booklet),
};
static_assert(std::size(kRows) == 48);

constexpr DWORD kRequired[] = {8, 7, 46, 13};
constexpr const char* kForceFeed[] = {"SEF", "LEF", "ALL"};

constexpr LockedValueRow kLockedValues[] = {
    {13, 10419, 1202}, {54, 10420, 1203}, {91, 10421, 1204}, {0, 10422, 1205},
    {58, 10423, 1206}, {689, 10424, 1207}, {10434, 10425, 1208}, {15, 10426, 1209},
};

constexpr PjlSupportRange kSupport[] = {
    {10014, 244}, {10046, 276}, {10078, 308}, {10290, 412}, {10322, 479},
};

constexpr PjlLiteralPair kWatermarkLiterals[] = {{"WMKORDER", "PAPER"}};

constexpr DWORD kStr = kPjlTypeString;
constexpr DWORD kBool = kPjlTypeBoolean;
constexpr WatermarkListRow kWatermarkRows[] = {
    {kWmRowText, 0, kStr, 929},    // wdmWmChar
    {kWmRowImage, 0, kStr, 930},   // wdmWmImage
    {kWmRowCommon, 2, kBool, 941}, // wdmWmPage: off skips the page range
    {kWmRowCommon, 0, kNum, 942},  // wdmWmStartPage
    {kWmRowCommon, 0, kNum, 943},  // wdmWmEndPage
    {kWmRowCommon, 0, 0, 0},       // WMKORDER = PAPER
    {kWmRowCommon, 0, kOne, 939},  // wdmWmPosi
    {kWmRowCommon, 0, kBool, 935}, // wdmWmOpaque
    {kWmRowText, 0, kNum, 937},    // wdmWmDensity
    {kWmRowImage, 0, kNum, 952},   // wdmWmFontScale
    {kWmRowText, 0, kOne, 938},    // wdmWmEffect
    {kWmRowText, 0, kNum, 944},    // wdmWmAngle
    {kWmRowText, 0, kStr, 945},    // wdmWmFontName
    {kWmRowText, 0, kNum, 946},    // wdmWmFontPoint
    {kWmRowText, 0, kOne, 951},    // wdmWmFontStyle
    {kWmRowText, 0, kNum, 948},    // wdmWmColorR
    {kWmRowText, 0, kNum, 949},    // wdmWmColorG
    {kWmRowText, 0, kNum, 950},    // wdmWmColorB
};
static_assert(std::size(kWatermarkRows) == 18);

}  // namespace

std::span<const PjlOptionRow> ApiGetPjlOptionTable() { return kRows; }
std::span<const DWORD> ApiGetRequiredPjlSettings() { return kRequired; }
std::span<const char* const> ApiGetForceFeedLiterals() { return kForceFeed; }
std::span<const LockedValueRow> ApiGetLockedValueRows() { return kLockedValues; }
std::span<const PjlSupportRange> ApiGetPjlSupportRanges() { return kSupport; }
std::span<const WatermarkListRow> ApiGetWatermarkListRows() { return kWatermarkRows; }
std::span<const PjlLiteralPair> ApiGetWatermarkLiterals() { return kWatermarkLiterals; }
