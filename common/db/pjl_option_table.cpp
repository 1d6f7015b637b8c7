// The PJL option dictionary as constant data. Value lists that several options share are one
// array; the table order matters because every lookup takes the first matching row.
#include "db/pjl_option_table.h"

#include <iterator>

namespace {

// Takes the array by reference so that its length is deduced and cannot disagree with the terms.
// The list keeps only a pointer, so the array must have static storage, as the namespace-scope
// arrays below do.
template <size_t N>
constexpr PjlTermList L(const PjlSettingTerm (&terms)[N]) {
  return {terms, DWORD(N)};
}

// Assignments come before the condition, so an entry with a condition alone needs an empty {} in
// between: E("INNER", 13, {}, L(kUpperBin)). Left-out lists are empty, with a count of 0.
constexpr PjlValueEntry E(const char* text, LONG value, PjlTermList assignments = {}, PjlTermList condition = {},
                          uint64_t flags = 0) {
  return {flags, value, text, "", assignments, condition, {}};
}

// Marks a term that leaves its group open: in kFin3OrFin4 both terms belong to one group, and
// either finisher is enough.
constexpr DWORD kOr = 0;
// Marks a term as a group of its own, which must hold in addition to the terms after it.
constexpr DWORD kGroup = 1;

// --- Conditions --------------------------------------------------------------------------------
constexpr PjlSettingTerm kShiftTray[] = {{kOr, kSetOutputOptionTypeShiftTray, 1}};
constexpr PjlSettingTerm kFin3[] = {{kOr, kSetOutputOption2TypeFin3Dom, 1}};
// Gates the FINISHERPROOF, FINISHERBOOKLET and 34-valued FINISHERSHIFT bins, three staple
// positions and the JP2 punch pattern.
constexpr PjlSettingTerm kFin4[] = {{kOr, kSetOutputOption2TypeFin4Dom, 1}};
constexpr PjlSettingTerm kFin3OrFin4[] = {{kOr, kSetOutputOption2TypeFin3Dom, 1},
                                          {kOr, kSetOutputOption2TypeFin4Dom, 1}};
// Two groups: a punch unit and the type-4 finisher must both be there.
constexpr PjlSettingTerm kPunchAndFin4[] = {{kGroup, kSetOutputOptionTypePunch, 1},
                                            {kOr, kSetOutputOption2TypeFin4Dom, 1}};
// Gates TRAY3 and TRAY4 together; TRAY1 and TRAY2 have no condition.
constexpr PjlSettingTerm kBank[] = {{kOr, kSetSourceOptionTypeBank, 1}};
constexpr PjlSettingTerm kLct[] = {{kOr, kSetSourceOptionTypeLCT1, 1}};
constexpr PjlSettingTerm kUpperBin[] = {{kOr, kSetOutputOptionTypeUpperBin, 1}};
constexpr PjlSettingTerm kDuplexOn[] = {{kOr, kSetFuncSelectDuplex, 1}};
// The exact opposite of kDuplexOn, so the BINDING entries and the SIMPLEXBINDING entries are never
// allowed at the same time.
constexpr PjlSettingTerm kDuplexOff[] = {{kOr, kSetFuncSelectDuplex, 0}};
constexpr PjlSettingTerm kNupOn[] = {{kOr, kSetFuncSelectNup, 1}};
// Scale type 1 is the PAPERSCALE entry of SCALETYPE, so the two numeric scale options apply with
// that entry and not with PAPERDEFSCALE, which is 2.
constexpr PjlSettingTerm kScaleTypeOne[] = {{kOr, kSetScaleType, 1}};
constexpr PjlSettingTerm kLogCodeOn[] = {{kOr, kSetLogCodeUse, 1}};

// --- Assignments -------------------------------------------------------------------------------
constexpr PjlSettingTerm kSortOn[] = {{0, kSetFuncSelectSort, 1}};
// The off lists matter as much as the on lists: choosing OFF has to clear a function switch that
// an earlier choice may have set.
constexpr PjlSettingTerm kSortOff[] = {{0, kSetFuncSelectSort, 0}};
constexpr PjlSettingTerm kStapleOn[] = {{0, kSetFuncSelectStaple, 1}};
constexpr PjlSettingTerm kStapleOff[] = {{0, kSetFuncSelectStaple, 0}};
constexpr PjlSettingTerm kPunchOn[] = {{0, kSetFuncSelectPunch, 1}};
constexpr PjlSettingTerm kPunchOff[] = {{0, kSetFuncSelectPunch, 0}};
constexpr PjlSettingTerm kScaleOn[] = {{0, kSetFuncSelectScale, 1}};
constexpr PjlSettingTerm kScaleOff[] = {{0, kSetFuncSelectScale, 0}};
// The N-up kind first (the lock rule reads the first assignment), then the function switch.
constexpr PjlSettingTerm kNup2[] = {{0, kSetNUPPOSTKind, 1}, {0, kSetFuncSelectNup, 1}};
// The kinds number the layouts as the N-up table does: kind 2 is 4 pages per sheet, kind 3 is 9
// and kind 4 is 16.
constexpr PjlSettingTerm kNup4[] = {{0, kSetNUPPOSTKind, 2}, {0, kSetFuncSelectNup, 1}};
constexpr PjlSettingTerm kNup9[] = {{0, kSetNUPPOSTKind, 3}, {0, kSetFuncSelectNup, 1}};
constexpr PjlSettingTerm kNup16[] = {{0, kSetNUPPOSTKind, 4}, {0, kSetFuncSelectNup, 1}};
// Clears the switch alone and leaves the kind as it was, so the kind means something only while
// the switch is 1.
constexpr PjlSettingTerm kNupOff[] = {{0, kSetFuncSelectNup, 0}};
// A resolution also selects its balance macro, 17 here and 18 for 1200, and turns the user macro
// off so that the built-in choice counts.
constexpr PjlSettingTerm kRes600[] = {{0, kSetBalanceMacro, 17}, {0, kSetUseUserMacro, 0}};
constexpr PjlSettingTerm kRes1200[] = {{0, kSetBalanceMacro, 18}, {0, kSetUseUserMacro, 0}};

constexpr uint64_t kHidden = kPjlHidden;

// --- Value lists ------------------------------------------------------------------------------
constexpr PjlValueEntry kV1Collate[] = {
    E("SORT", 1, L(kSortOn)),
    E("ROTATEALL", 6, L(kSortOn)),
    E("SHIFT", 4, L(kSortOn), L(kShiftTray)),
    E("SHIFT", 4, L(kSortOn), L(kFin3OrFin4), kPjlHidden | kPjlNeverOffered),
    E("OFF", 0, L(kSortOff), {}, kPjlNoOwnValue),
};
// FINISHERSHIFT stands for two bins: 34 with the type-4 finisher and 36 with the type-3 one. The
// visible entry comes first, so a lookup by text alone reaches 34 first, while a lookup by the
// value 36 still finds its text.
constexpr PjlValueEntry kV2OutBin[] = {
    E("UPPER", 2),
    E("INNER", 13, {}, L(kUpperBin)),
    E("FINISHERPROOF", 33, {}, L(kFin4)),
    E("FINISHERSHIFT", 34, {}, L(kFin4)),
    E("FINISHERSHIFT", 36, {}, L(kFin3), kHidden),
    E("FINISHERBOOKLET", 35, {}, L(kFin4)),
    E("MANUAL", 0, {}, {}, kHidden),
};
// The numbers do not follow the tray names: TRAY2 is 3, TRAY3 is 2 and TRAY4 is 256. Take the
// value from this list and never compute it from the digit in the name.
constexpr PjlValueEntry kV3Tray[] = {
    E("ALL", 7), E("TRAY1", 1), E("TRAY2", 3), E("TRAY3", 2, {}, L(kBank)), E("TRAY4", 256, {}, L(kBank)),
    E("LCT", 11, {}, L(kLct)), E("MANUAL", 4),
};
constexpr PjlValueEntry kV4Duplex[] = {E("ON", 1), E("OFF", 0)};
// The slanted corner staples need the type-3 finisher and the straight ones type 4, while the
// two-staple positions work with either. Each position also switches stapling on, so STAPLE=TOP2
// stores 65 and sets kSetFuncSelectStaple to 1.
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
// OFF has no condition, so punching can still be turned off on a printer without the punch unit or
// the finisher.
constexpr PjlValueEntry kV6Punch[] = {
    E("TOP", 1, L(kPunchOn), L(kPunchAndFin4)),
    E("RIGHT", 2, L(kPunchOn), L(kPunchAndFin4)),
    E("LEFT", 3, L(kPunchOn), L(kPunchAndFin4)),
    E("OFF", 0, L(kPunchOff), {}, kPjlNoOwnValue),
};
// Shared by TRAYPAPER1 and LCTPAPER1; a size added here is offered for both.
constexpr PjlValueEntry kV7TrayPaper1[] = {E("NONE", 0), E("A4", 9), E("CUSTOM", 256)};
// Shared by trays 2 to 4. The manual feed has its own, longer list, which adds A6, JISB6,
// HALFLETTER and A3WIDE.
constexpr PjlValueEntry kV8TrayPaper[] = {
    E("NONE", 0),    E("A3", 8),      E("A4", 9),       E("A5", 11),    E("JPOST", 43),  E("JPOSTD", 82),
    E("JISB4", 12),  E("JISB5", 13),  E("LETTER", 1),   E("LEGAL", 5),  E("LEDGER", 3),  E("CUSTOM", 256),
};
constexpr PjlValueEntry kV9ManualPaper[] = {
    E("NONE", 0),    E("A3", 8),         E("A4", 9),       E("A5", 11),     E("A6", 70),      E("JPOST", 43),
    E("JPOSTD", 82), E("JISB4", 12),     E("JISB5", 13),   E("JISB6", 88),  E("LETTER", 1),   E("LEGAL", 5),
    E("HALFLETTER", 6), E("LEDGER", 3),  E("A3WIDE", 512), E("CUSTOM", 256),
};
// These values start at 0, unlike those of kV13PageLayout, where PORTRAIT is 1 and LANDSCAPE is 2.
// The two lists cannot be exchanged although their texts are equal.
constexpr PjlValueEntry kV10TrayOrient[] = {E("PORTRAIT", 0), E("LANDSCAPE", 1)};
// Seven options share this list: the six per-tray media options and MEDIATYPE, so a change here
// reaches all of them.
constexpr PjlValueEntry kV11Media[] = {
    E("PLAINORRECYCLED", 300), E("AUTO", 301),   E("PLAIN", 1),          E("RECYCLED", 260),
    E("SPECIAL", 258),         E("SPECIAL2", 291), E("SPECIAL3", 298),   E("COLOR", 264),
    E("LETTERHEAD", 265),      E("LABELS", 262), E("THICK", 257),        E("THICK2", 293),
    E("THICK3", 297),          E("MIDDLETHICK", 299), E("THIN", 271),    E("TRANSPARENCY", 2),
};
// CUSTOM is 256 here and in the tray lists, but 448 in the PAPER list that follows, where 256 does
// not occur. A custom size must therefore be translated, not copied, between the two settings.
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
// Both scaling entries turn the scale switch on and differ just in the stored type.
constexpr PjlValueEntry kV15ScaleType[] = {
    E("PAPERDEFSCALE", 2, L(kScaleOn)),
    E("PAPERSCALE", 1, L(kScaleOn)),
    E("OFF", 0, L(kScaleOff), {}, kPjlNoOwnValue),
};
// Each edge has one visible value and two hidden ones: LEFT is 3, then 19 and 22. Writing any of
// the three gives the text LEFT, but a text lookup that takes the first match always returns 3, so
// the visible entries have to stay ahead of the hidden ones.
constexpr PjlValueEntry kV16Binding[] = {
    E("LEFT", 3, {}, L(kDuplexOn)),           E("RIGHT", 2, {}, L(kDuplexOn)),
    E("TOP", 1, {}, L(kDuplexOn)),            E("LEFT", 19, {}, L(kDuplexOn), kHidden),
    E("RIGHT", 18, {}, L(kDuplexOn), kHidden), E("TOP", 17, {}, L(kDuplexOn), kHidden),
    E("LEFT", 22, {}, L(kDuplexOn), kHidden), E("RIGHT", 21, {}, L(kDuplexOn), kHidden),
    E("TOP", 20, {}, L(kDuplexOn), kHidden),
};
// The value picks the page order and the assignments pick the layout: 4IN1P2 stores 37, sets the
// kind to 2 and switches N-up on. The hidden entry with value 3 shares its text with value 1, so 3
// is written as 2IN1P1 but that text is read back as 1.
constexpr PjlValueEntry kV17Nup[] = {
    E("2IN1P1", 1, L(kNup2)),    E("2IN1P2", 2, L(kNup2)),    E("2IN1P1", 3, L(kNup2), {}, kHidden),
    E("4IN1P1", 33, L(kNup4)),   E("4IN1P2", 37, L(kNup4)),   E("4IN1P3", 34, L(kNup4)),
    E("4IN1P4", 38, L(kNup4)),   E("9IN1P1", 65, L(kNup9)),   E("9IN1P2", 69, L(kNup9)),
    E("9IN1P3", 66, L(kNup9)),   E("9IN1P4", 70, L(kNup9)),   E("16IN1P1", 97, L(kNup16)),
    E("16IN1P2", 101, L(kNup16)), E("16IN1P3", 98, L(kNup16)), E("16IN1P4", 102, L(kNup16)),
    E("OFF", 0, L(kNupOff), {}, kPjlNoOwnValue),
};
// Here even OFF carries the condition, because the setting has no meaning while N-up is off.
constexpr PjlValueEntry kV18NupEnclosure[] = {E("CHAINSTITCH", 1, {}, L(kNupOn)), E("OFF", 0, {}, L(kNupOn))};
// Shared by the four source and destination resolution options, so each of them also sets the
// balance macro. When they differ, the one applied last decides the macro.
constexpr PjlValueEntry kV19Resolution[] = {E("600", 600, L(kRes600)), E("1200", 1200, L(kRes1200))};
constexpr PjlValueEntry kV20Color[] = {E("MONO", 1), E("COLOR", 2)};
// LEFT, RIGHT and TOP have the same numbers as in kV16Binding; BOTTOM, 4, exists for one-sided
// printing alone.
constexpr PjlValueEntry kV21SimplexBinding[] = {
    E("LEFT", 3, {}, L(kDuplexOff)), E("RIGHT", 2, {}, L(kDuplexOff)),
    E("TOP", 1, {}, L(kDuplexOff)),  E("BOTTOM", 4, {}, L(kDuplexOff)),
};
constexpr PjlValueEntry kV22PunchHole[] = {E("JP2", 0, {}, L(kFin4), kPjlNoOwnValue)};
// OFF has no condition, so it remains available when duplex is off and neither booklet form is.
constexpr PjlValueEntry kV23Booklet[] = {
    E("BOOKLETF", 2, {}, L(kDuplexOn)), E("BOOKLETC", 1, {}, L(kDuplexOn)), E("OFF", 0),
};

// --- The table ---------------------------------------------------------------------------------
constexpr DWORD kCmd = kPjlUsageCommand;
// A row with both usage bits answers to either one, so usage has to be tested by mask.
constexpr DWORD kCmdOpt = kPjlUsageCommand | kPjlUsageOption;
constexpr DWORD kVal = kPjlUsageValue;
constexpr DWORD kTab = kPjlKindTableValues;
constexpr DWORD kMdl = kPjlKindModelValues;
constexpr DWORD kOne = kPjlTypePickOne;
constexpr DWORD kNum = kPjlTypeNumeric;

// The parameters are ordered for reading the table, not as the record stores them, so the return
// line does the reordering. Only USERCODE passes rowTerms, and only the two PAPERSCALE rows pass
// numericCondition.
constexpr PjlOptionRow Row(const char* name, DWORD setting, DWORD usage, DWORD type, DWORD kind,
                           std::span<const PjlValueEntry> values = {}, PjlTermList rowTerms = {},
                           PjlTermList numericCondition = {}) {
  return {setting, 0, kind, usage, type, name, rowTerms, values, numericCondition, {}};
}

// Tray orientations count from 0 while the paper and media settings count from 1: TRAYPAPERORIENT1
// uses kSetTrayOrient0 beside kSetTray1Paper, and the LCT pair is kSetTrayOrient25 with
// kSetTray26PaperLCT1. PAPERSCALEH belongs to kSetScaleV and PAPERSCALEW to kSetScaleH. FORCEFEED
// has setting 0 and no value list; its texts are in kForceFeed. Rows of kind kMdl have empty lists
// here too, so an empty list does not by itself mean a free value.
constexpr PjlOptionRow kRows[] = {
    Row("COLLATE", kSetSortType, kCmdOpt, kOne, kTab, kV1Collate),
    Row("OUTBIN", kSetOutputTrayID, kCmdOpt, kOne, kTab, kV2OutBin),
    Row("TRAY", kSetDefaultSource, kCmdOpt, kOne, kTab, kV3Tray),
    Row("DUPLEX", kSetFuncSelectDuplex, kCmdOpt, kOne, kTab, kV4Duplex),
    Row("STAPLE", kSetStapleType, kCmdOpt, kOne, kTab, kV5Staple),
    Row("PUNCH", kSetPunchType, kCmdOpt, kOne, kTab, kV6Punch),
    Row("MEMORYSIZE", kSetPrinterMemory, kVal, kOne, kMdl),
    Row("USERCODE", kSetLogCode, kVal, kPjlTypeString, kMdl, {}, L(kLogCodeOn)),
    Row("TRAYPAPER1", kSetTray1Paper, kVal, kOne, kTab, kV7TrayPaper1),
    Row("TRAYPAPER2", kSetTray2Paper, kVal, kOne, kTab, kV8TrayPaper),
    Row("TRAYPAPER3", kSetTray3Paper, kVal, kOne, kTab, kV8TrayPaper),
    Row("TRAYPAPER4", kSetTray4Paper, kVal, kOne, kTab, kV8TrayPaper),
    Row("LCTPAPER1", kSetTray26PaperLCT1, kVal, kOne, kTab, kV7TrayPaper1),
    Row("MANUALPAPER", kSetTray28PaperManual, kVal, kOne, kTab, kV9ManualPaper),
    Row("TRAYPAPERORIENT1", kSetTrayOrient0, kVal, kOne, kTab, kV10TrayOrient),
    Row("TRAYPAPERORIENT2", kSetTrayOrient1, kVal, kOne, kTab, kV10TrayOrient),
    Row("TRAYPAPERORIENT3", kSetTrayOrient2, kVal, kOne, kTab, kV10TrayOrient),
    Row("TRAYPAPERORIENT4", kSetTrayOrient3, kVal, kOne, kTab, kV10TrayOrient),
    Row("LCTPAPERORIENT1", kSetTrayOrient25, kVal, kOne, kTab, kV10TrayOrient),
    Row("MANUALPAPERORIENT", kSetTrayOrient27, kVal, kOne, kTab, kV10TrayOrient),
    Row("TRAYPAPERMEDIA1", kSetTray1Media, kVal, kOne, kTab, kV11Media),
    Row("TRAYPAPERMEDIA2", kSetTray2Media, kVal, kOne, kTab, kV11Media),
    Row("TRAYPAPERMEDIA3", kSetTray3Media, kVal, kOne, kTab, kV11Media),
    Row("TRAYPAPERMEDIA4", kSetTray4Media, kVal, kOne, kTab, kV11Media),
    Row("LCTPAPERMEDIA1", kSetTray26MediaLCT1, kVal, kOne, kTab, kV11Media),
    Row("MANUALPAPERMEDIA", kSetTray28MediaManual, kVal, kOne, kTab, kV11Media),
    Row("APLPAGESIZE", kSetPaperSize, kCmd, kOne, kTab, kV12PageSize),
    Row("APLPAGELAYOUT", kSetOrientation, kCmd, kOne, kTab, kV13PageLayout),
    Row("PAPER", kSetOutPaperSize, kCmdOpt, kOne, kTab, kV14Paper),
    Row("COPIES", kSetCopies, kCmd, kNum, kMdl),
    Row("SCALETYPE", kSetScaleType, kCmd, kOne, kTab, kV15ScaleType),
    Row("PAPERSCALEH", kSetScaleV, kCmd, kNum, kMdl, {}, {}, L(kScaleTypeOne)),
    Row("PAPERSCALEW", kSetScaleH, kCmd, kNum, kMdl, {}, {}, L(kScaleTypeOne)),
    Row("BINDING", kSetDuplexType, kCmd, kOne, kTab | kPjlKindBinding | kPjlKindSpecial, kV16Binding),
    Row("MARGINODD", kSetMarginOdd, kCmd, kNum, kMdl),
    Row("MARGINEVEN", kSetMarginEven, kCmd, kNum, kMdl),
    Row("NUP", kSetNUPType, kCmd, kOne, kTab, kV17Nup),
    Row("NUPENCLOSURE", kSetNUPLine, kCmd, kOne, kTab, kV18NupEnclosure),
    Row("MEDIATYPE", kSetXMediaType, kCmd, kOne, kTab, kV11Media),
    Row("DSTRESOLUTIONH", kSetDstResolutionH, kCmd, kOne, kTab, kV19Resolution),
    Row("DSTRESOLUTIONW", kSetDstResolutionW, kCmd, kOne, kTab, kV19Resolution),
    Row("SRCRESOLUTIONH", kSetYResolution, kCmd, kOne, kTab, kV19Resolution),
    Row("SRCRESOLUTIONW", kSetPrintQuality, kCmd, kOne, kTab, kV19Resolution),
    Row("COLORSELECT", kSetColor, kCmd, kOne, kTab, kV20Color),
    Row("SIMPLEXBINDING", kSetShiftDir, kCmd, kOne, kTab, kV21SimplexBinding),
    Row("FORCEFEED", 0, kCmd, kOne, kPjlKindForceFeed | kPjlKindSpecial),
    Row("PUNCHHOLE", kSetFuncSelectPunch, kCmdOpt, kOne, kTab, kV22PunchHole),
    Row("BOOKLET", kSetBooklet, kCmd, kOne, kTab | kPjlKindBooklet | kPjlKindSpecial, kV23Booklet),
};
static_assert(std::size(kRows) == 48);

// Each of these settings has a row above: APLPAGESIZE, APLPAGELAYOUT, PAPER and TRAY in this
// order.
constexpr DWORD kRequired[] = {kSetPaperSize, kSetOrientation, kSetOutPaperSize, kSetDefaultSource};
constexpr const char* kForceFeed[] = {"SEF", "LEF", "ALL"};

// The N-up row is keyed by the kind and not by kSetNUPType, which is why the N-up assignment lists
// put the kind first. The row with setting 0 names no setting, so it cannot be reached by looking
// up a real one.
constexpr LockedValueRow kLockedValues[] = {
    {kSetDefaultSource, kSetLock000InfoBitTray, kSetLock001Info},
    {kSetXMediaType, kSetLock000InfoBitMedia, kSetLock002Info},
    {kSetNUPPOSTKind, kSetLock000InfoBitNupKind, kSetLock003Info},
    {0, kSetLock000InfoBitNupKindAll, kSetLock004Info},
    {kSetFuncSelectDuplex, kSetLock000InfoBitDuplex, kSetLock005Info},
    {kSetLockPrnMethod, kSetLock000InfoBitPrintType, kSetLock006Info},
    {kSetLockDstResolutionBoth, kSetLock000InfoBitResolution, kSetLock007Info},
    {kSetColor, kSetLock001InfoBitColor, kSetLock008Info},
};

// In the first three rows both numbers rise by 32, so their difference stays 9770: 10014 - 244,
// 10046 - 276 and 10078 - 308. It is 9878 and 9843 in the last two, so no single offset converts
// one column to the other.
constexpr PjlSupportRange kSupport[] = {
    {10014, 244}, {10046, 276}, {10078, 308}, {10290, 412}, {10322, 479},
};

// Belongs to the watermark row below that has neither a type nor a setting; that row marks where
// the pair goes in the order.
constexpr PjlLiteralPair kWatermarkLiterals[] = {{"WMKORDER", "PAPER"}};

constexpr DWORD kStr = kPjlTypeString;
constexpr DWORD kBool = kPjlTypeBoolean;
// The 2 in the kSetWmPage row is the number of rows to skip when that switch is off: the start
// page and the end page right after it. A row put between these three, or a change in their order,
// needs that number checked again. Ten rows are for text watermarks, two for images and six are
// common to both.
constexpr WatermarkListRow kWatermarkRows[] = {
    {kWmRowText, 0, kStr, kSetWmChar},    // wdmWmChar
    {kWmRowImage, 0, kStr, kSetWmImage},   // wdmWmImage
    {kWmRowCommon, 2, kBool, kSetWmPage}, // wdmWmPage: off skips the page range
    {kWmRowCommon, 0, kNum, kSetWmStartPage},  // wdmWmStartPage
    {kWmRowCommon, 0, kNum, kSetWmEndPage},  // wdmWmEndPage
    {kWmRowCommon, 0, 0, 0},       // WMKORDER = PAPER
    {kWmRowCommon, 0, kOne, kSetWmPosi},  // wdmWmPosi
    {kWmRowCommon, 0, kBool, kSetWmOpaque}, // wdmWmOpaque
    {kWmRowText, 0, kNum, kSetWmDensity},    // wdmWmDensity
    {kWmRowImage, 0, kNum, kSetWmFontScale},   // wdmWmFontScale
    {kWmRowText, 0, kOne, kSetWmEffect},    // wdmWmEffect
    {kWmRowText, 0, kNum, kSetWmAngle},    // wdmWmAngle
    {kWmRowText, 0, kStr, kSetWmFontName},    // wdmWmFontName
    {kWmRowText, 0, kNum, kSetWmFontPoint},    // wdmWmFontPoint
    {kWmRowText, 0, kOne, kSetWmFontStyle},    // wdmWmFontStyle
    {kWmRowText, 0, kNum, kSetWmColorR},    // wdmWmColorR
    {kWmRowText, 0, kNum, kSetWmColorG},    // wdmWmColorG
    {kWmRowText, 0, kNum, kSetWmColorB},    // wdmWmColorB
};
static_assert(std::size(kWatermarkRows) == 18);

}  // namespace

// This and the getters below return views of constant arrays: nothing is copied, and the views
// stay valid while the module is loaded. The length travels in the span, so these tables need no
// end row and a loop must not look for one.
std::span<const PjlOptionRow> ApiGetPjlOptionTable() { return kRows; }
std::span<const DWORD> ApiGetRequiredPjlSettings() { return kRequired; }
std::span<const char* const> ApiGetForceFeedLiterals() { return kForceFeed; }
std::span<const LockedValueRow> ApiGetLockedValueRows() { return kLockedValues; }
std::span<const PjlSupportRange> ApiGetPjlSupportRanges() { return kSupport; }
std::span<const WatermarkListRow> ApiGetWatermarkListRows() { return kWatermarkRows; }
std::span<const PjlLiteralPair> ApiGetWatermarkLiterals() { return kWatermarkLiterals; }
