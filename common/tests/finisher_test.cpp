// Finisher predicates: what an installed finisher can do with the output size at the chosen
// staple position or punch kind, given how the selected tray holds the paper.
#include "computed_test_support.h"

namespace {

struct FinisherCase {
  const char* what;
  DWORD paper, trayOrient, orientation;  // output size, tray 1 orientation bit, dmOrientation
  SettingList settings;
  DWORD item;
  DWORD expected;
};

using FinisherTest = ComputedTest;

TEST_F(FinisherTest, ItemsFollowSizeFeedAndPosition) {
  const FinisherCase cases[] = {
      // Family C installed through its NA option; A4 set in portrait, printed in portrait.
      {"C punch 17, A4 excluded from the sizes allowed", 9, 0, 1, {{10086, 1}, {120, 17}}, 806, 0},
      {"C punch 1 along the sheet", 9, 0, 1, {{10086, 1}, {120, 1}}, 806, 1},
      {"C punch 33 not a kind of the NA option", 9, 0, 1, {{10086, 1}, {120, 33}}, 806, 0},
      {"C punch 17 landscape-set paper printed landscape", 9, 1, 2, {{10086, 1}, {120, 17}}, 806, 1},
      {"C punch 2 needs paper across the sheet", 9, 0, 1, {{10086, 1}, {120, 2}}, 806, 0},
      {"C not installed: no punching", 9, 0, 1, {{120, 1}}, 806, 0},
      // Size lists: A5 and half letter come only through the extended lists.
      {"A5 staple size A", 11, 0, 1, {}, 732, 0},
      {"A5 staple size B", 11, 0, 1, {}, 797, 0},
      {"A5 staple size C", 11, 0, 1, {}, 805, 0},
      {"A5 staple size D", 11, 0, 1, {}, 813, 0},
      {"A5 staple size Lurr", 11, 0, 1, {}, 874, 0},
      {"A5 staple size Pembra", 11, 0, 1, {}, 878, 0},
      {"A5 punch size A", 11, 0, 1, {}, 735, 1},
      {"A5 punch size B", 11, 0, 1, {}, 800, 1},
      {"A5 punch size C", 11, 0, 1, {}, 808, 1},
      {"A5 punch size D", 11, 0, 1, {}, 816, 1},
      {"A5 punch size Pembra", 11, 0, 1, {}, 881, 1},
      {"HLT punch size B without B", 6, 0, 1, {}, 800, 0},
      {"HLT punch size B with B", 6, 0, 1, {{10084, 1}}, 800, 1},
      {"HLT punch size A regardless", 6, 0, 1, {}, 735, 1},
      {"HLT punch size Pembra regardless", 6, 0, 1, {}, 881, 1},
      {"A4 size allowed C (excluded)", 9, 0, 1, {}, 809, 0},
      {"A3 size allowed C", 8, 0, 1, {}, 809, 1},
      // Direction sets.
      {"A3 set in landscape is never landscape-set", 8, 1, 1, {{10082, 1}}, 804, 0},
      {"A3 set in portrait is portrait-set", 8, 0, 1, {{10082, 1}}, 803, 1},
      {"A4 set in landscape is landscape-set", 9, 1, 1, {{10082, 1}}, 804, 1},
      {"portrait-set needs the family", 8, 0, 1, {}, 803, 0},
      // Middle staples.
      {"68 with B needs the BF unit", 9, 0, 1, {{10084, 1}, {121, 68}}, 799, 0},
      {"68 with B and the BF unit", 9, 0, 1, {{10084, 1}, {10059, 1}, {121, 68}}, 799, 1},
      {"68 with C needs no BF unit", 9, 0, 1, {{10082, 1}, {121, 68}}, 807, 1},
      {"68 never for B5", 13, 0, 1, {{10082, 1}, {121, 68}}, 807, 0},
      {"68 needs portrait-set paper", 9, 1, 1, {{10082, 1}, {121, 68}}, 807, 0},
      {"68 Pembra refuses executive", 7, 0, 1, {{10105, 1}, {121, 68}}, 880, 0},
      {"68 Pembra takes B5", 13, 0, 1, {{10105, 1}, {121, 68}}, 880, 1},
      // No-punch option: installed for the other items, no punching.
      {"A no-punch: no punch type", 9, 0, 1, {{10101, 1}, {120, 1}}, 733, 0},
      {"A no-punch: portrait set", 9, 0, 1, {{10101, 1}}, 730, 1},
      {"A no-punch: staple 49", 9, 0, 1, {{10101, 1}, {121, 49}}, 734, 1},
      {"A no-punch: landscape set", 9, 1, 1, {{10101, 1}}, 731, 1},
      // Lurr staples only at the corners it has.
      {"Lurr 49 never", 9, 0, 1, {{10104, 1}, {121, 49}}, 875, 0},
      {"Lurr 50 never", 9, 0, 1, {{10104, 1}, {121, 50}}, 875, 0},
      {"Lurr 33 with any feed", 9, 1, 1, {{10104, 1}, {121, 33}}, 875, 1},
      {"Lurr 34 with any feed", 9, 0, 1, {{10104, 1}, {121, 34}}, 875, 1},
      {"Lurr size outside its list", 514, 0, 1, {{10104, 1}, {121, 33}}, 875, 0},
      // Pembra's own punch table.
      {"Pembra 19 across", 9, 0, 2, {{10098, 1}, {120, 19}}, 879, 1},
      {"Pembra 18 not a kind", 9, 0, 2, {{10098, 1}, {120, 18}}, 879, 0},
      {"Pembra 33 and 34 staples never", 9, 0, 1, {{10105, 1}, {121, 33}}, 880, 0},
      // Staple type needs the paper in the selected tray.
      {"no tray holds the size", 9, 0, 1, {{10082, 1}, {121, 49}, {10175, 8}}, 807, 0},
      {"staple 0 is no position", 9, 0, 1, {{10082, 1}, {121, 0}}, 807, 0},
  };
  for (const FinisherCase& c : cases) {
    TearDown();
    SetUp();
    Job(c.paper, c.trayOrient, c.orientation);
    SetAll(c.settings);
    EXPECT_EQ(MdlCalcVirtualItem(context_, c.item), c.expected) << c.what;
  }
}

TEST_F(FinisherTest, AutomaticTrayWithBothDirectionsAllowsEveryPosition) {
  // Two trays hold A4, one in each direction: the feed bits are 3 and P and Q both hold.
  SetAll({{46, 9}, {13, kTrayAuto}, {7, 1}, {10082, 1}, {10175, 9}, {10143, 0}, {10176, 9}, {10144, 1}});
  ASSERT_EQ(MdlGetTrayFeedBits(context_, 9), 3);
  for (DWORD position : {33u, 34u, 49u, 50u, 65u, 66u, 67u}) {
    Set(121, position);
    EXPECT_EQ(MdlCalcVirtualItem(context_, 807), 1u) << "position " << position;
  }
  // A locked tray leaves the scan: only the landscape-set tray remains.
  Set(10239, 1);
  EXPECT_EQ(MdlGetTrayFeedBits(context_, 9), kFeedLandscape);
  Set(121, 33);
  EXPECT_EQ(MdlCalcVirtualItem(context_, 807), 0u);
}

TEST_F(FinisherTest, PredicateIdsMatchTheCatalogue) {
  EXPECT_EQ(MdlGetFinisherItemId(kFinisherLurr, kFinPunchType), 0u);
  EXPECT_EQ(MdlCalcFinisherItem(context_, kFinisherLurr, kFinPunchType), 0u);
  EXPECT_EQ(MdlGetFinisherItemId(kFinisherPembra, kFinSizeAllowed), 882u);
  EXPECT_EQ(MdlCalcFinisherItem(context_, kFinisherFamilyCount, 0), 0u);
  for (DWORD family = 0; family < kFinisherFamilyCount; ++family)
    for (DWORD predicate = 0; predicate < kFinPredicateCount; ++predicate) {
      if (DWORD id = MdlGetFinisherItemId(family, predicate)) {
        EXPECT_TRUE(MdlHasVirtualComputation(id)) << id;
      }
    }
}

}  // namespace
