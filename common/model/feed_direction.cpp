// The forced feed direction: the direction in which the paper must be fed so that the installed
// finisher can staple or punch the output size as set.
#include "model/computed_items.h"

#include <array>

#include "model/computed_items_private.h"

namespace {
using namespace computed;

constexpr WORD kListBF[] = {8, 9, 12, 1, 5, 3, 14, 0};
constexpr WORD kList14[] = {8, 9, 12, 13, 1, 5, 3, 14, 517, 93, 7, 0};
constexpr WORD kList15[] = {8, 9, 12, 13, 1, 5, 3, 514, 513, 14, 517, 93, 7, 512, 0};
constexpr WORD kListDom[] = {8, 9, 12, 13, 1, 5, 3, 0};

// Settings of each group (zero-terminated).
constexpr WORD kFin2000[] = {10058, 10074, 10075, 10076, 10077, 0};
constexpr WORD kFin2000Or3000[] = {10058, 10074, 10075, 10076, 10077, 10050, 10078, 10079, 10080, 10081, 0};
constexpr WORD kFin1000[] = {10049, 0};
constexpr WORD kFinBF[] = {10059, 0};
constexpr WORD kType14[] = {10060, 0};
constexpr WORD kType15[] = {10061, 0};
constexpr WORD kFin50[] = {10083, 10090, 10091, 10092, 10093, 0};
constexpr WORD kDom[] = {10102, 10098, 10099, 10100, 10101, 10103, 0};

// No-punch settings of the punch rules.
constexpr WORD kNoPunchFin2000Or3000[] = {10077, 10081, 0};
constexpr WORD kNoPunchC[] = {10089, 0};
constexpr WORD kNoPunchB[] = {10097, 0};  // group D is skipped by family B's setting, not its own
constexpr WORD kNoPunchFin50[] = {10093, 0};
constexpr WORD kNoPunchDom[] = {10101, 0};

// Punch kind sets and staple position columns.
constexpr WORD kPunchEdge[] = {1, 17, 33, 49, 0};
constexpr WORD kPunchSide[] = {2, 3, 18, 19, 34, 35, 50, 51, 0};
constexpr WORD kPunchEdgeD[] = {1, 17, 33, 0};
constexpr WORD kPunchSideD[] = {2, 3, 18, 19, 34, 35, 0};
constexpr WORD kPunchThirdB[] = {66, 0};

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

struct FeedGroup {
  const WORD* settings;        // installed when any is 1
  const WORD* sizes;
  bool addsA5;
  const WORD* halfLetterWhen;  // half letter passes while any of these is 1; null: never
  const WORD* noPunch;         // null: the group has no punch rule
  const WORD* punchAlong;      // portrait when L is 0
  const WORD* punchAcross;     // landscape when L is 0
  const WORD* punchPortrait;   // always portrait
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
constexpr DWORD kFeedEither = 3;

bool SizePasses(DriverContext* context, const FeedGroup& group, DWORD size) {
  if (InList(group.sizes, size)) return true;
  if (group.addsA5 && WORD(size) == kA5) return true;
  return WORD(size) == kHalfLetter && AnyOn(context, group.halfLetterWhen);
}

// Direction of a position that runs along (or across) the printed sheet.
DWORD AlongSheet(bool land) { return land ? kFeedLand : kFeedPort; }
DWORD AcrossSheet(bool land) { return land ? kFeedPort : kFeedLand; }
}  // namespace

DWORD MdlCalcForcedFeedDirection(DriverContext* context) {
  if (context == nullptr) return kFeedNone;
  for (const FeedGroup& group : kGroups) {
    if (!AnyOn(context, group.settings)) continue;
    const DWORD size = CfgGetEffectiveOutputPaperSize(context);
    if (!SizePasses(context, group, size)) return kFeedNone;
    const bool land = MdlCalcPrintPaperOrient(context) == 1;
    if (group.noPunch != nullptr && !AnyOn(context, group.noPunch) && On(context, kFuncPunch)) {
      const DWORD kind = Get(context, kPunchType);
      if (InList(group.punchAlong, kind)) return AlongSheet(land);
      if (InList(group.punchAcross, kind)) return AcrossSheet(land);
      if (InList(group.punchPortrait, kind)) return kFeedPort;
    }
    if (Get(context, kFuncStaple) == 0) return kFeedEither;
    const DWORD position = Get(context, kStapleType);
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
