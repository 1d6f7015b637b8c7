// Finisher predicates: whether the installed finisher of a family can staple or punch the output
// size at the chosen position, given the direction in which the selected tray holds the paper.
#include "model/computed_items.h"

#include <array>

#include "model/computed_items_private.h"

namespace {
using namespace computed;

// Paper code lists (zero-terminated). List A carries 5 twice; the repeat is harmless.
constexpr WORD kListA[] = {8, 9, 12, 13, 1, 5, 3, 512, 5, 514, 513, 14, 7, 0};
constexpr WORD kListLurr[] = {8, 9, 12, 13, 1, 5, 3, 93, 7, 0};
constexpr WORD kExcluded11[] = {9, 11, 13, 5, 1, 6, 514, 513, 14, 7, 93, 0};
constexpr WORD kExcludedA[] = {9, 11, 13, 5, 1, 6, 514, 513, 14, 7, 0};
// Sizes that are only ever set in portrait direction.
constexpr WORD kPortraitOnly[] = {8, 12, 5, 3, 514, 513, 14, 517, 512, 0};
// Sizes the middle two-staple position cannot take.
constexpr WORD kNoMiddleStaple[] = {13, 5, 0};
constexpr WORD kNoMiddleStaplePembra[] = {7, 14, 93, 513, 514, 0};

// Punch kinds (zero-terminated).
constexpr WORD kPunch1to3[] = {1, 2, 3, 0};
constexpr WORD kPunch1to3And17to19[] = {1, 2, 3, 17, 18, 19, 0};
constexpr WORD kPunch1to3And33to35[] = {1, 2, 3, 33, 34, 35, 0};
constexpr WORD kPunch49to51[] = {49, 50, 51, 0};
constexpr WORD kPunch17to19[] = {17, 18, 19, 0};
constexpr WORD kPunch33to35[] = {33, 34, 35, 0};
constexpr WORD kPunchPembraNA[] = {1, 2, 3, 17, 19, 0};
constexpr WORD kPunchPembraEU[] = {1, 2, 3, 33, 35, 0};

// Option settings that install each family (zero-terminated); A to D are shared.
constexpr WORD kOptionsLurr[] = {kSetOutputOption2TypeFin3Dom, 0};
constexpr WORD kOptionsPembra[] = {
    kSetOutputOption2TypeFin4Dom, kSetOutputOption2TypeFIN4NA2, kSetOutputOption2TypeFIN4EU,
    kSetOutputOption2TypeFIN4NE, kSetOutputOption2TypeFIN4NoPunch, 0};

// Column of the staple and punch tables that a family reads.
enum Flavour : BYTE { kFlavourStandard, kFlavourLurr, kFlavourPembra };

struct PunchOption {
  WORD setting;
  const WORD* kinds;
};

struct FamilyRow {
  std::array<WORD, kFinPredicateCount> items;  // 0: the family has no such item
  const WORD* options;
  std::array<PunchOption, 4> punch;            // tried in order; the first that is on decides
  WORD noPunch;                                // 0: none
  const WORD* sizeList;
  bool extendedAddsA5;
  bool halfLetterOnlyWhenInstalled;            // else added whenever A5 is
  const WORD* excluded;                        // null: every size allowed
  Flavour flavour;
  bool middleStapleNeedsBF;
  const WORD* noMiddleStaple;
};

constexpr std::array<FamilyRow, kFinisherFamilyCount> kFamilies = {{
    // A
    {{730, 731, 732, 733, 734, 735, 736}, kOptionsA,
     {{{kSetOutputOption2TypeFin1Dom, kPunch1to3},
       {kSetOutputOption2TypeFIN4NA2, kPunch1to3And17to19},
       {kSetOutputOption2TypeFIN4EU, kPunch1to3And33to35},
       {kSetOutputOption2TypeFIN4NE, kPunch49to51}}},
     kSetOutputOption2TypeFIN4NoPunch, kListA, true, false, kExcludedA, kFlavourStandard, false, kNoMiddleStaple},
    // B
    {{795, 796, 797, 798, 799, 800, 801}, kOptionsB,
     {{{kSetOutputOption2TypeFin100, kPunch1to3},
       {kSetOutputOption2TypeFIN3NA, kPunch1to3And17to19},
       {kSetOutputOption2TypeFIN3EU, kPunch1to3And33to35},
       {kSetOutputOption2TypeFIN3NE, kPunch49to51}}},
     kSetOutputOption2TypeFIN3NoPunch, kList13, true, true, kExcluded11, kFlavourStandard, true, kNoMiddleStaple},
    // C
    {{803, 804, 805, 806, 807, 808, 809}, kOptionsC,
     {{{kSetOutputOption2TypeFinMF, kPunch1to3},
       {kSetOutputOption2TypeFIN1NA, kPunch1to3And17to19},
       {kSetOutputOption2TypeFIN1EU, kPunch1to3And33to35},
       {kSetOutputOption2TypeFIN1NE, kPunch49to51}}},
     kSetOutputOption2TypeFIN1NoPunch, kList13, true, true, kExcluded11, kFlavourStandard, false, kNoMiddleStaple},
    // D: no no-punch setting; its fourth option admits the 33-35 patterns.
    {{811, 812, 813, 814, 815, 816, 817}, kOptionsD,
     {{{kSetOutputOption2TypeFIN2NA, kPunch1to3},
       {kSetOutputOption2TypeFIN2NE, kPunch1to3},
       {kSetOutputOption2TypeFIN2EU, kPunch17to19},
       {kSetOutputOption2TypeFIN2NoPunch, kPunch33to35}}},
     0, kList13, true, true, kExcluded11, kFlavourStandard, true, kNoMiddleStaple},
    // Lurr: staples only.
    {{872, 873, 874, 0, 875, 0, 0}, kOptionsLurr, {}, 0, kListLurr, false, false, nullptr, kFlavourLurr, false,
     nullptr},
    // Pembra
    {{876, 877, 878, 879, 880, 881, 882}, kOptionsPembra,
     {{{kSetOutputOption2TypeFin4Dom, kPunch1to3},
       {kSetOutputOption2TypeFIN4NA2, kPunchPembraNA},
       {kSetOutputOption2TypeFIN4EU, kPunchPembraEU},
       {kSetOutputOption2TypeFIN4NE, kPunch49to51}}},
     kSetOutputOption2TypeFIN4NoPunch, kList13, true, false, kExcluded11, kFlavourPembra, false, kNoMiddleStaplePembra},
}};

// How a staple position or punch kind fits the feed direction.
enum Fit : BYTE {
  kFitNo,
  kFitYes,
  kFitP,       // paper set in the direction the printed sheet lies
  kFitQ,       // paper set across it
  kFitMiddle,  // two staples in the middle: portrait-set paper of an allowed size
  kFitAlong,   // (b2 and L) or (b1 and not L and size allowed)
  kFitAcross,  // (b2 and not L) or (b1 and L and size allowed)
};

struct StapleRow {
  WORD position;
  std::array<Fit, 3> fit;  // standard, Lurr, Pembra
};
constexpr std::array<StapleRow, 8> kStapleFits = {{
    {33, {kFitP, kFitYes, kFitNo}},
    {34, {kFitQ, kFitYes, kFitNo}},
    {49, {kFitYes, kFitNo, kFitYes}},
    {50, {kFitYes, kFitNo, kFitYes}},
    {65, {kFitP, kFitP, kFitP}},
    {66, {kFitQ, kFitQ, kFitQ}},
    {67, {kFitQ, kFitQ, kFitQ}},
    {68, {kFitMiddle, kFitNo, kFitMiddle}},
}};

struct PunchRow {
  WORD kind;
  std::array<Fit, 3> fit;  // standard, (Lurr has none), Pembra
};
constexpr std::array<PunchRow, 12> kPunchFits = {{
    {1, {kFitP, kFitNo, kFitP}},
    {49, {kFitP, kFitNo, kFitP}},
    {2, {kFitQ, kFitNo, kFitQ}},
    {3, {kFitQ, kFitNo, kFitQ}},
    {50, {kFitQ, kFitNo, kFitQ}},
    {51, {kFitQ, kFitNo, kFitQ}},
    {17, {kFitAlong, kFitNo, kFitAlong}},
    {33, {kFitAlong, kFitNo, kFitAlong}},
    {18, {kFitAcross, kFitNo, kFitNo}},
    {34, {kFitAcross, kFitNo, kFitNo}},
    {19, {kFitAcross, kFitNo, kFitQ}},
    {35, {kFitAcross, kFitNo, kFitQ}},
}};

// Everything a predicate looks at, read once.
struct Facts {
  DriverContext* context;
  const FamilyRow* row;
  DWORD size;      // effective output size
  bool installed;
};

bool InSizeList(const Facts& f) { return InList(f.row->sizeList, f.size); }

bool InExtendedList(const Facts& f) {
  if (InSizeList(f)) return true;
  if (!f.row->extendedAddsA5) return false;
  if (WORD(f.size) == kA5) return true;
  return WORD(f.size) == kHalfLetter && (!f.row->halfLetterOnlyWhenInstalled || f.installed);
}

bool SizeAllowed(const Facts& f) { return f.row->excluded == nullptr || !InList(f.row->excluded, f.size); }

DWORD Evaluate(const Facts& f, Fit fit, WORD feedBits) {
  const bool b1 = (feedBits & kFeedPortrait) != 0;
  const bool b2 = (feedBits & kFeedLandscape) != 0;
  const bool land = MdlCalcPrintPaperOrient(f.context) == 1;
  const bool p = (b1 && !land) || (b2 && land);
  const bool q = (b1 && land) || (b2 && !land);
  switch (fit) {
    case kFitYes: return 1;
    case kFitP: return p;
    case kFitQ: return q;
    case kFitMiddle:
      if (f.row->middleStapleNeedsBF && !On(f.context, kSetOutputOptionTypeFinBF)) return 0;
      return b1 && !InList(f.row->noMiddleStaple, f.size);
    case kFitAlong: return (b2 && land) || (b1 && !land && SizeAllowed(f));
    case kFitAcross: return (b2 && !land) || (b1 && land && SizeAllowed(f));
    case kFitNo: break;
  }
  return 0;
}

DWORD DirectionSet(const Facts& f, DWORD orient) {
  if (!f.installed) return 0;
  if (!InExtendedList(f)) return 0;
  if (orient == 1 && InList(kPortraitOnly, f.size)) return 0;
  return MdlIsSizeSetInSourceTray(f.context, f.size, orient);
}

DWORD StapleType(const Facts& f) {
  if (!f.installed || !InSizeList(f)) return 0;
  const WORD bits = MdlGetTrayFeedBits(f.context, f.size);
  if (bits == 0) return 0;
  const DWORD position = Get(f.context, kSetStapleType);
  for (const StapleRow& row : kStapleFits)
    if (row.position == position) return Evaluate(f, row.fit[f.row->flavour], bits);
  return 0;
}

DWORD PunchType(const Facts& f) {
  if (f.row->noPunch != 0 && On(f.context, f.row->noPunch)) return 0;
  if (!f.installed || !InExtendedList(f)) return 0;
  const WORD bits = MdlGetTrayFeedBits(f.context, f.size);
  if (bits == 0) return 0;
  const DWORD kind = Get(f.context, kSetPunchType);
  const WORD* kinds = nullptr;
  for (const PunchOption& option : f.row->punch)
    if (option.setting != 0 && On(f.context, option.setting)) {
      kinds = option.kinds;
      break;
    }
  if (!InList(kinds, kind)) return 0;
  for (const PunchRow& row : kPunchFits)
    if (row.kind == kind) return Evaluate(f, row.fit[f.row->flavour], bits);
  return 0;
}
}  // namespace

BOOL MdlIsFinisherInstalled(DriverContext* context, DWORD family) {
  if (context == nullptr || family >= kFinisherFamilyCount) return FALSE;
  return AnyOn(context, kFamilies[family].options);
}

DWORD MdlGetFinisherItemId(DWORD family, DWORD predicate) {
  if (family >= kFinisherFamilyCount || predicate >= kFinPredicateCount) return 0;
  return kFamilies[family].items[predicate];
}

DWORD MdlCalcFinisherItem(DriverContext* context, DWORD family, DWORD predicate) {
  if (context == nullptr || MdlGetFinisherItemId(family, predicate) == 0) return 0;
  const FamilyRow& row = kFamilies[family];
  const Facts f{context, &row, CfgGetEffectiveOutputPaperSize(context), AnyOn(context, row.options)};
  switch (predicate) {
    case kFinPortraitSet: return DirectionSet(f, 0);
    case kFinLandscapeSet: return DirectionSet(f, 1);
    case kFinStapleSize: return InSizeList(f);
    case kFinPunchSize: return InExtendedList(f);
    case kFinSizeAllowed: return SizeAllowed(f);
    case kFinStapleType: return StapleType(f);
    case kFinPunchType: return PunchType(f);
    default: return 0;
  }
}
