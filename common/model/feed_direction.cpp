// The forced feed direction: the direction in which the paper must be fed so that the installed
// finisher can staple or punch the output size as set.
#include "model/computed_items.h"

#include <array>

#include "model/computed_items_private.h"

namespace {
using namespace computed;

// Shorter than kList13: codes 13, 514, 513, 7, 517 and 93 are missing, so with this group
// installed such a size gets no forced direction.
constexpr WORD kListBF[] = {8, 9, 12, 1, 5, 3, 14, 0};
// kList13 without 514 and 513; the order of codes has no effect on the lookup.
constexpr WORD kList14[] = {8, 9, 12, 13, 1, 5, 3, 14, 517, 93, 7, 0};
// kList13 plus 512.
constexpr WORD kList15[] = {8, 9, 12, 13, 1, 5, 3, 514, 513, 14, 517, 93, 7, 512, 0};
constexpr WORD kListDom[] = {8, 9, 12, 13, 1, 5, 3, 0};

// Settings of each group (zero-terminated).
constexpr WORD kFin2000[] = {
    kSetOutputOptionTypeFin2000, kSetOutputOptionTypeFin2000NA, kSetOutputOptionTypeFin2000EU,
    kSetOutputOptionTypeFin2000NE, kSetOutputOptionTypeFin2000NoPunch, 0};
// Holds all of kFin2000 plus the 3000 settings. The first group is installed by this list but
// admits half letter by kFin2000, so a 3000 setting alone does not let size 6 pass.
constexpr WORD kFin2000Or3000[] = {
    kSetOutputOptionTypeFin2000, kSetOutputOptionTypeFin2000NA, kSetOutputOptionTypeFin2000EU,
    kSetOutputOptionTypeFin2000NE, kSetOutputOptionTypeFin2000NoPunch, kSetOutputOptionTypeFin3000,
    kSetOutputOption2TypeFin3000NA2, kSetOutputOption2TypeFin3000EU2, kSetOutputOption2TypeFin3000NA3,
    kSetOutputOption2TypeFin3000NoPunch, 0};
constexpr WORD kFin1000[] = {kSetOutputOptionTypeFin1000, 0};
constexpr WORD kFinBF[] = {kSetOutputOptionTypeFinBF, 0};
constexpr WORD kType14[] = {kSetOutputOptionType14, 0};
constexpr WORD kType15[] = {kSetOutputOptionType15, 0};
// The FIN2 settings are also in kOptionsD, whose row stands earlier in kGroups, so the kFin50 row
// is reached only through kSetOutputOption2TypeFin50.
constexpr WORD kFin50[] = {
    kSetOutputOption2TypeFin50, kSetOutputOption2TypeFIN2NA, kSetOutputOption2TypeFIN2EU, kSetOutputOption2TypeFIN2NE,
    kSetOutputOption2TypeFIN2NoPunch, 0};
// The settings of kOptionsA plus kSetOutputOption2TypeFin2Dom.
constexpr WORD kDom[] = {
    kSetOutputOption2TypeFin1Dom, kSetOutputOption2TypeFIN4NA2, kSetOutputOption2TypeFIN4EU,
    kSetOutputOption2TypeFIN4NE, kSetOutputOption2TypeFIN4NoPunch, kSetOutputOption2TypeFin2Dom, 0};

// No-punch settings of the punch rules.
constexpr WORD kNoPunchFin2000Or3000[] = {kSetOutputOptionTypeFin2000NoPunch, kSetOutputOption2TypeFin3000NoPunch, 0};
// This setting is in kOptionsC as well: it installs the group and at the same time turns its punch
// rule off.
constexpr WORD kNoPunchC[] = {kSetOutputOption2TypeFIN1NoPunch, 0};
// Group D is skipped by family B's setting, not its own.
constexpr WORD kNoPunchB[] = {kSetOutputOption2TypeFIN3NoPunch, 0};
constexpr WORD kNoPunchFin50[] = {kSetOutputOption2TypeFIN2NoPunch, 0};
constexpr WORD kNoPunchDom[] = {kSetOutputOption2TypeFIN4NoPunch, 0};

// Punch kind sets and staple position columns.
constexpr WORD kPunchEdge[] = {1, 17, 33, 49, 0};
constexpr WORD kPunchSide[] = {2, 3, 18, 19, 34, 35, 50, 51, 0};
// Kinds 49 to 51 are left out of both D lists, so for them the staple rule decides.
constexpr WORD kPunchEdgeD[] = {1, 17, 33, 0};
constexpr WORD kPunchSideD[] = {2, 3, 18, 19, 34, 35, 0};
constexpr WORD kPunchThirdB[] = {66, 0};

// The same position can stand in different columns by group: 33 runs along the sheet for most rows
// but allows either direction for kFinBF.
constexpr WORD kAlong33_65[] = {33, 65, 0};
constexpr WORD kAcross34_66_67[] = {34, 66, 67, 0};
constexpr WORD kEither49_50[] = {49, 50, 0};
constexpr WORD kOnly33[] = {33, 0};
constexpr WORD kOnly34[] = {34, 0};
constexpr WORD kOnly65[] = {65, 0};
constexpr WORD kAcross66_67[] = {66, 67, 0};
constexpr WORD kEither33_34[] = {33, 34, 0};
constexpr WORD kOnly49[] = {49, 0};
constexpr WORD kOnly50[] = {50, 0};
constexpr WORD kPortrait68[] = {68, 0};

// One row of the decision table. A null list matches nothing, so a column a group lacks is simply
// passed over.
struct FeedGroup {
  const WORD* settings;        // installed when any is 1
  const WORD* sizes;
  bool addsA5;
  const WORD* halfLetterWhen;  // half letter passes while any of these is 1; null: never
  const WORD* noPunch;         // null: the group has no punch rule
  const WORD* punchAlong;      // portrait when L is 0
  const WORD* punchAcross;     // landscape when L is 0
  const WORD* punchPortrait;   // always portrait
  // Staple positions, in four columns that share no code within a row; a position found in none of
  // them forces no direction.
  const WORD* along;
  const WORD* across;
  const WORD* either;
  const WORD* portrait;
};

// Tried in order; only the first installed group decides.
constexpr std::array<FeedGroup, 10> kGroups = {{
    {kFin2000Or3000, kList13, true, kFin2000, kNoPunchFin2000Or3000, kPunchEdge, kPunchSide, nullptr, kAlong33_65,
     kAcross34_66_67, kEither49_50, nullptr},
    {kFin1000, kList13, false, nullptr, nullptr, nullptr, nullptr, nullptr, kOnly33, kOnly34, nullptr, nullptr},
    {kFinBF, kListBF, false, nullptr, nullptr, nullptr, nullptr, nullptr, kOnly65, kAcross66_67, kEither33_34,
     kPortrait68},
    {kType14, kList14, false, nullptr, nullptr, nullptr, nullptr, nullptr, kOnly49, kOnly50, nullptr, nullptr},
    {kType15, kList15, false, nullptr, nullptr, nullptr, nullptr, nullptr, kOnly65, kAcross66_67, kEither49_50,
     nullptr},
    {kOptionsC, kList13, true, kOptionsC, kNoPunchC, kPunchEdge, kPunchSide, nullptr, kAlong33_65, kAcross34_66_67,
     kEither49_50, kPortrait68},
    {kOptionsD, kList13, true, kOptionsD, kNoPunchB, kPunchEdgeD, kPunchSideD, nullptr, kAlong33_65, kAcross34_66_67,
     kEither49_50, kPortrait68},
    {kFin50, kList13, true, kFin50, kNoPunchFin50, kPunchEdge, kPunchSide, nullptr, kAlong33_65, kAcross34_66_67,
     kEither49_50, nullptr},
    {kOptionsB, kList13, true, kOptionsB, kNoPunchB, kPunchEdge, kPunchSide, kPunchThirdB, kAlong33_65,
     kAcross34_66_67, kEither49_50, kPortrait68},
    {kDom, kListDom, false, kDom, kNoPunchDom, kPunchEdge, kPunchSide, nullptr, kAlong33_65, kAcross34_66_67,
     kEither49_50, kPortrait68},
}};

constexpr DWORD kFeedNone = 0;
constexpr DWORD kFeedPort = 1;
constexpr DWORD kFeedLand = 2;
// Equal to neither kFeedPort nor kFeedLand, so items 827 and 828 are both 0 for it.
constexpr DWORD kFeedEither = 3;

bool SizePasses(DriverContext* context, const FeedGroup& group, DWORD size) {
  if (InList(group.sizes, size)) return true;
  if (group.addsA5 && WORD(size) == kA5) return true;
  // Half letter depends on the installed setting, not on the size list; a null list makes AnyOn
  // false and refuses it.
  return WORD(size) == kHalfLetter && AnyOn(context, group.halfLetterWhen);
}

// Direction of a position that runs along (or across) the printed sheet.
DWORD AlongSheet(bool land) { return land ? kFeedLand : kFeedPort; }
DWORD AcrossSheet(bool land) { return land ? kFeedPort : kFeedLand; }
}  // namespace

// The first installed group settles the answer, punch before staple. Example: only FIN1NA on, size
// 9, punch on with kind 2, sheet in portrait: kind 2 is in kPunchSide, so AcrossSheet(false) gives
// 2, landscape, and the staple setting is not read.
DWORD MdlCalcForcedFeedDirection(DriverContext* context) {
  if (context == nullptr) return kFeedNone;
  for (const FeedGroup& group : kGroups) {
    if (!AnyOn(context, group.settings)) continue;
    const DWORD size = CfgGetEffectiveOutputPaperSize(context);
    // Returns instead of continuing: a size this group refuses is not offered to later groups,
    // even if one of them is installed too.
    if (!SizePasses(context, group, size)) return kFeedNone;
    const bool land = MdlCalcPrintPaperOrient(context) == 1;
    // A kind in none of the three lists falls through to the staple rule, as does punching that is
    // switched off.
    if (group.noPunch != nullptr && !AnyOn(context, group.noPunch) && On(context, kSetFuncSelectPunch)) {
      const DWORD kind = Get(context, kSetPunchType);
      if (InList(group.punchAlong, kind)) return AlongSheet(land);
      if (InList(group.punchAcross, kind)) return AcrossSheet(land);
      if (InList(group.punchPortrait, kind)) return kFeedPort;
    }
    // Without stapling nothing more constrains the paper, so both directions will do.
    if (Get(context, kSetFuncSelectStaple) == 0) return kFeedEither;
    const DWORD position = Get(context, kSetStapleType);
    // Position 65 on a landscape sheet gives landscape, 66 gives portrait; position 68 ignores how
    // the sheet lies.
    if (InList(group.along, position)) return AlongSheet(land);
    if (InList(group.across, position)) return AcrossSheet(land);
    if (InList(group.either, position)) return kFeedEither;
    if (InList(group.portrait, position)) return kFeedPort;
    return kFeedNone;
  }
  return kFeedNone;
}

DWORD MdlCalcForceFeedPort(DriverContext* context) { return MdlCalcForcedFeedDirection(context) == kFeedPort; }
DWORD MdlCalcForceFeedLand(DriverContext* context) { return MdlCalcForcedFeedDirection(context) == kFeedLand; }
