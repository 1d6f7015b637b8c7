// The computed-item dispatcher, the tray model and the items that are not finisher checks:
// print paper orientation, same size, same paper, forced feed direction, resolution limit.
#include <algorithm>
#include <cstring>
#include <vector>

#include "computed_test_support.h"
#include "core/derived_paper.h"
#include "core/extension_modules.h"
#include "model/model_services.h"
#include "store/user_sizes.h"

namespace {

using DispatcherTest = ComputedTest;

TEST_F(DispatcherTest, IdsWithoutComputationYieldZero) {
  // Make every computation that could answer 1 do so if it were reached.
  SetAll({{7, 2}, {46, 9}, {13, 1}, {10175, 9}});
  ASSERT_EQ(MdlCalcVirtualItem(context_, 819), 1u);
  for (DWORD id : {0u, 1u, 722u, 723u, 729u, 759u, 764u, 802u, 831u, 842u, 863u, 883u, 914u, 915u, 10001u})
    EXPECT_EQ(MdlCalcVirtualItem(context_, id), 0u) << id;
  // The id is taken as 16 bits.
  EXPECT_EQ(MdlCalcVirtualItem(context_, 0x10000 + 819), 1u);
  EXPECT_EQ(MdlCalcVirtualItem(nullptr, 819), 0u);
}

// A getter finds its setting's item once and keeps it in the context; the value is read anew.
TEST_F(DispatcherTest, GettersKeepTheItemButNotTheValue) {
  ContextWorkArea* work = CfgGetWorkArea(context_);
  const int orientation = MdlComputedGetterSlot(7);
  ASSERT_GE(orientation, 0);
  work->computedGetters[orientation] = nullptr;
  SetAll({{7, 1}, {56, 0}, {58, 0}});
  EXPECT_EQ(MdlCalcVirtualItem(context_, 819), 0u);
  EXPECT_EQ(work->computedGetters[orientation], CfgFindSettingItem(context_, 7));
  Set(7, 2);
  EXPECT_EQ(MdlCalcVirtualItem(context_, 819), 1u);
  // Every cached setting has a slot of its own; the designated trays of back cover, reverse cover
  // and chapter sheets and the limit checks' settings are found on every read.
  std::vector<int> slots;
  for (DWORD id : {7u, 13u, 125u, 10175u, 10267u, 10022u, 10082u, 10105u, 10059u}) {
    slots.push_back(MdlComputedGetterSlot(id));
    EXPECT_GE(slots.back(), 0) << id;
    EXPECT_LT(slots.back(), int(kComputedGetterSlots)) << id;
  }
  std::sort(slots.begin(), slots.end());
  EXPECT_EQ(std::adjacent_find(slots.begin(), slots.end()), slots.end());
  for (DWORD id : {0u, 127u, 408u, 1003u, 40u, 227u, 10434u, 70000u}) EXPECT_EQ(MdlComputedGetterSlot(id), -1) << id;
}

TEST_F(DispatcherTest, CatalogueNamesAndComputations) {
  struct Row {
    DWORD id;
    const char* symbol;  // null: not nameable
    bool computed;
  } rows[] = {
      {730, "WXD_FinSoldavrinPortSet", true},  {736, nullptr, true},
      {759, "WXD_Fin50PortSet", false},        {795, nullptr, true},
      {819, "WXD_PrintPaperOrient", true},     {829, nullptr, true},
      {835, "WXD_ResolutionOverCheck", true},  {841, nullptr, true},
      {846, "WXD_FoldBottom", false},          {863, nullptr, false},
      {882, "WXD_PembraNAEUPunchSupportSize", true},
  };
  for (const Row& r : rows) {
    const char* symbol = MdlGetVirtualItemSymbol(r.id);
    if (r.symbol == nullptr) EXPECT_EQ(symbol, nullptr) << r.id;
    else EXPECT_STREQ(symbol, r.symbol) << r.id;
    EXPECT_EQ(MdlHasVirtualComputation(r.id), r.computed ? TRUE : FALSE) << r.id;
  }
}

TEST_F(DispatcherTest, StoreAsksTheDispatcherForComputedItems) {
  // The settings store reads item 819 through the dispatcher, not from the stored bit.
  Set(7, 2);
  EXPECT_EQ(MdlCalcVirtualItem(context_, 819), 1u);
  Set(7, 1);
  EXPECT_EQ(MdlCalcVirtualItem(context_, 819), 0u);
}

TEST_F(DispatcherTest, PrintPaperOrientation) {
  struct Case {
    const char* what;
    SettingList settings;
    DWORD expected;
  } cases[] = {
      {"portrait, nothing turns", {{7, 1}}, 0},
      {"landscape, nothing turns", {{7, 2}}, 1},
      {"2-up turns portrait", {{7, 1}, {56, 1}, {92, 1}}, 1},
      {"2-up turns landscape", {{7, 2}, {56, 1}, {92, 1}}, 0},
      {"4-up keeps portrait", {{7, 1}, {56, 1}, {92, 33}}, 0},
      {"N-up type without the function", {{7, 1}, {56, 0}, {92, 1}}, 0},
      {"type 164 turns", {{7, 1}, {56, 1}, {92, 164}}, 1},
      {"poster keeps", {{7, 1}, {56, 1}, {92, 32769}}, 0},
      {"booklet binding turns", {{7, 1}, {58, 1}, {94, 17}}, 1},
      {"ordinary binding keeps", {{7, 1}, {58, 1}, {94, 3}}, 0},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    SetAll(c.settings);
    EXPECT_EQ(MdlCalcPrintPaperOrient(context_), c.expected) << c.what;
    EXPECT_EQ(MdlCalcVirtualItem(context_, 819), c.expected) << c.what;
  }
}

using TrayTest = ComputedTest;

TEST_F(TrayTest, AutomaticScanSkipsLockedTraysAndAbsentOptions) {
  const DWORD trayPapers[] = {10175, 10176, 10177, 10178, 10200, 10180, 10181};
  const DWORD trayLocks[] = {10239, 10240, 10241, 10242, 10264, 10244, 10245};
  SetAll({{46, 9}, {13, kTrayAuto}});
  for (DWORD id : trayPapers) Set(id, 9);
  EXPECT_EQ(MdlCalcVirtualItem(context_, 820), 1u);
  for (DWORD id : trayLocks) Set(id, 1);
  EXPECT_EQ(MdlCalcVirtualItem(context_, 820), 0u);
  // Bypass papers without their option are not scanned either.
  SetAll({{10202, 9}, {10203, 9}});
  EXPECT_EQ(MdlCalcVirtualItem(context_, 820), 0u);
  Set(10022, 1);
  EXPECT_EQ(MdlCalcVirtualItem(context_, 820), 1u);
  Set(10267, 1);  // multi bypass locked
  EXPECT_EQ(MdlCalcVirtualItem(context_, 820), 0u);
}

TEST_F(TrayTest, SameSizeByTray) {
  Set(46, 9);
  SetAll({{10176, 9}, {10200, 9}});
  struct Case {
    DWORD item;
    DWORD expected;
  } cases[] = {{821, 0}, {822, 1}, {823, 0}, {825, 1}, {830, 1}, {826, 0}};
  for (const Case& c : cases) EXPECT_EQ(MdlCalcVirtualItem(context_, c.item), c.expected) << c.item;
  // The bypass holds paper only through one of its options; manual wins over multi.
  SetAll({{10202, 9}, {10203, 8}});
  EXPECT_EQ(MdlCalcVirtualItem(context_, 826), 0u);
  Set(10022, 1);
  EXPECT_EQ(MdlCalcVirtualItem(context_, 826), 0u);  // multi holds A3
  Set(10021, 1);
  EXPECT_EQ(MdlCalcVirtualItem(context_, 826), 1u);  // manual holds A4
}

TEST_F(TrayTest, FifthPositionAndLargeCapacityShareSettings) {
  SHORT paper = -1;
  LONG orient = -1;
  SetAll({{10200, 12}, {10168, 1}});
  ASSERT_EQ(MdlGetTrayPaperSetting(context_, kTray5, &paper, &orient), 1u);
  EXPECT_EQ(paper, 12);
  EXPECT_EQ(orient, 1);
  paper = -1;
  ASSERT_EQ(MdlGetTrayPaperSetting(context_, kTrayLargeCapacity, &paper, &orient), 1u);
  EXPECT_EQ(paper, 12);
  // The large-capacity tray is scanned through the fifth position without its option.
  SetAll({{13, kTrayAuto}, {10018, 0}});
  EXPECT_EQ(MdlGetTrayFeedBits(context_, 12), kFeedLandscape);
  // Trays without settings write nothing.
  paper = 77;
  EXPECT_EQ(MdlGetTrayPaperSetting(context_, kTrayAuto, &paper, &orient), 0u);
  EXPECT_EQ(MdlGetTrayPaperSetting(context_, 999, &paper, &orient), 0u);
  EXPECT_EQ(paper, 77);
  // The extension tray is known to the paper query only.
  Set(10204, 9);
  EXPECT_EQ(MdlGetTrayPaperSetting(context_, kTrayExtension, &paper, nullptr), 1u);
  EXPECT_EQ(paper, 9);
  EXPECT_EQ(MdlTrayHoldsSize(context_, kTrayExtension, 9), 0u);
}

TEST_F(TrayTest, SamePaperComparesPaperAndDirection) {
  // Cover tray 2 (code 3) holds A4 in landscape direction; the selected tray 1 too.
  SetAll({{125, kTray2}, {10176, 9}, {10144, 1}, {13, kTray1}, {10175, 9}, {10143, 1}});
  EXPECT_EQ(MdlCalcVirtualItem(context_, 836), 1u);
  Set(10143, 0);  // same paper, other direction
  EXPECT_EQ(MdlCalcVirtualItem(context_, 836), 0u);
  // A designated tray without settings matches nothing.
  Set(125, kTrayAuto);
  EXPECT_EQ(MdlCalcVirtualItem(context_, 836), 0u);
  // The chapter tray is read by id on every call.
  SetAll({{1003, kTray2}, {10143, 1}});
  EXPECT_EQ(MdlCalcVirtualItem(context_, 839), 1u);
}

TEST_F(TrayTest, LockedDefaultModes) {
  SettingsBlock* defaults = CfgGetBlockOfKind(context_, kBlockLockDefaults);
  if (defaults == nullptr) GTEST_SKIP() << "context has no lock-default block";
  // Lock defaults: copy protection on, toner save off; the current settings say the opposite.
  SetAll({{79, 1}, {68, 0}});
  *defaults = *context_->settingsBlock;
  SetAll({{79, 0}, {68, 1}});
  EXPECT_EQ(MdlCalcVirtualItem(context_, 870), 0u);  // default lock off
  Set(10418, 1);
  EXPECT_EQ(MdlCalcVirtualItem(context_, 870), 1u);
  EXPECT_EQ(MdlCalcVirtualItem(context_, 871), 0u);
  EXPECT_EQ(MdlCalcLockedDefaultMode(context_, 54), 0u);  // not a function-select setting
}

// --- Forced feed direction -----------------------------------------------------------------------

using FeedTest = ComputedTest;

TEST_F(FeedTest, DirectionFromTheFirstInstalledGroup) {
  struct Case {
    const char* what;
    DWORD paper;
    DWORD orientation;  // 1 portrait (L = 0), 2 landscape (L = 1)
    SettingList settings;
    DWORD expected;
  } cases[] = {
      {"no finisher", 9, 1, {{63, 1}, {121, 33}}, 0},
      {"Fin1000, stapling off", 9, 1, {{10049, 1}}, 3},
      {"Fin1000, position 49 unknown", 9, 1, {{10049, 1}, {63, 1}, {121, 49}}, 0},
      {"Fin1000, size outside list", 11, 1, {{10049, 1}}, 0},
      {"BF, 68 portrait", 9, 1, {{10059, 1}, {63, 1}, {121, 68}}, 1},
      {"BF, 68 landscape print", 9, 2, {{10059, 1}, {63, 1}, {121, 68}}, 1},
      {"BF, 65 landscape print", 9, 2, {{10059, 1}, {63, 1}, {121, 65}}, 2},
      {"BF, 66 portrait print", 9, 1, {{10059, 1}, {63, 1}, {121, 66}}, 2},
      {"BF, 33 either", 9, 1, {{10059, 1}, {63, 1}, {121, 33}}, 3},
      {"C, punch 17", 9, 1, {{10082, 1}, {62, 1}, {120, 17}}, 1},
      {"C, punch 17 landscape print", 9, 2, {{10082, 1}, {62, 1}, {120, 17}}, 2},
      {"C, no-punch, stapling off", 9, 1, {{10089, 1}, {62, 1}, {120, 17}}, 3},
      {"D via its fourth option, punch 2", 9, 1, {{10093, 1}, {62, 1}, {120, 2}}, 2},
      {"D, B's no-punch skips the punch rule", 9, 1, {{10093, 1}, {10097, 1}, {62, 1}, {120, 2}}, 3},
      {"Fin2000 beats C", 9, 1, {{10082, 1}, {10058, 1}, {63, 1}, {121, 50}}, 3},
      {"Fin3000 alone, HLT only with Fin2000", 6, 1, {{10050, 1}}, 0},
      {"Fin2000, HLT", 6, 1, {{10058, 1}}, 3},
      {"Fin50 alone, HLT", 6, 1, {{10083, 1}}, 3},
      {"B, punch 66 third set", 9, 2, {{10084, 1}, {62, 1}, {120, 66}}, 1},
      {"Dom, punch 2 landscape print", 9, 2, {{10102, 1}, {62, 1}, {120, 2}}, 1},
      {"Dom, B5 in list", 13, 1, {{10103, 1}}, 3},
      {"Dom, A5 not in list", 11, 1, {{10103, 1}}, 0},
      {"Lurr alone belongs to no group", 9, 1, {{10104, 1}}, 0},
      {"Pembra's own option alone", 9, 1, {{10105, 1}}, 0},
      {"Type14, 50 across", 9, 1, {{10060, 1}, {63, 1}, {121, 50}}, 2},
      {"Type15, A3 wide, 49 either", 512, 1, {{10061, 1}, {63, 1}, {121, 49}}, 3},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    SetAll({{46, c.paper}, {7, c.orientation}});
    SetAll(c.settings);
    const DWORD direction = MdlCalcForcedFeedDirection(context_);
    EXPECT_EQ(direction, c.expected) << c.what;
    EXPECT_EQ(MdlCalcVirtualItem(context_, 827), direction == 1 ? 1u : 0u) << c.what;
    EXPECT_EQ(MdlCalcVirtualItem(context_, 828), direction == 2 ? 1u : 0u) << c.what;
  }
}

// --- Resolution limit ----------------------------------------------------------------------------

using LimitTest = ComputedTest;

TEST_F(LimitTest, OverCheckAtTheWideLimitEdge) {
  struct Case {
    const char* what;
    SettingList settings;
    DWORD expected;  // item 835
  } cases[] = {
      {"600 dpi fits any page", {{38, 600}, {46, 1024}, {40, 99999}, {41, 99999}}, 1},
      {"1200, both sides at the wide limit", {{38, 1200}, {46, 1024}, {40, 32124}, {41, 32124}}, 1},
      {"1200, length one dot over", {{38, 1200}, {46, 1024}, {40, 32125}, {41, 32124}}, 0},
      {"1200, width one dot over", {{38, 1200}, {46, 1024}, {40, 32124}, {41, 32125}}, 0},
      {"1200, output paper checked when printed on another size",
       {{38, 1200}, {46, 9}, {40, 40000}, {47, 32124}, {48, 32124}}, 1},
      {"1200, output paper one dot over", {{38, 1200}, {46, 9}, {47, 32125}, {48, 100}}, 0},
      {"load share 16: narrower limit", {{38, 1200}, {227, 16}, {46, 9}, {47, 30709}, {48, 100}}, 0},
      {"load share 16 at the limit", {{38, 1200}, {227, 16}, {46, 9}, {47, 30708}, {48, 30708},
                                      {40, 30708}, {41, 30708}}, 1},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    SetAll(c.settings);
    EXPECT_EQ(MdlCalcVirtualItem(context_, 835), c.expected) << c.what;
  }
}

TEST_F(LimitTest, AskingTheItemChangesNoSetting) {
  SetAll({{14, 300}, {17, 300}, {38, 1200}, {39, 1200}, {46, 1024}, {40, 40000}, {41, 100}});
  const SettingsBlock before = *context_->settingsBlock;
  ContextWorkArea* work = CfgGetWorkArea(context_);
  work->settingsChanged = 0;
  ContextSettingItem* quality = CfgFindSettingItem(context_, 14);
  quality->stateBits &= ~ULONG_PTR(3);
  EXPECT_EQ(MdlCalcVirtualItem(context_, 835), 0u);
  EXPECT_EQ(std::memcmp(&before, context_->settingsBlock, sizeof before), 0);
  EXPECT_EQ(work->settingsChanged, 0u);
  EXPECT_EQ(quality->stateBits & 3, 0u);
  // The merge form synchronises and answers the limit to store.
  EXPECT_EQ(MdlCalcResolutionLimit(context_, 1), 600);
  EXPECT_EQ(Value(14), 1200u);
  EXPECT_EQ(Value(39), 1200u);
}

// At 600 dpi the answer needs no page size, but a custom size is still measured: measuring brings
// the custom-size cache up to date, as asking always has.
TEST_F(LimitTest, AskingAtLowResolutionStillMeasuresACustomSize) {
  SetAll({{38, 600}, {46, kPaperSecondCustom}, {344, 2100}, {345, 2970}});
  CustomSizeSlot* slot = StoGetCustomSizeSlot(context_, StoGetSlotOfCustomPaperCode(kPaperSecondCustom, context_));
  ASSERT_NE(slot, nullptr);
  slot->width = 1;
  slot->length = 1;
  EXPECT_EQ(MdlCalcVirtualItem(context_, 835), 1u);
  EXPECT_EQ(slot->width, LONG(CfgGetOptionValue(context_, 344)));
  EXPECT_EQ(slot->length, LONG(CfgGetOptionValue(context_, 345)));
  EXPECT_NE(slot->width, 1);
}

std::vector<DWORD> g_events;
DWORD RecordEvent(DriverContext*, DWORD event, ULONG_PTR*, void*) {
  g_events.push_back(event);
  return 0;
}

// The check measures the custom paper on a scratch copy: the modules hear nothing of it.
TEST_F(LimitTest, AskingTheItemSendsNoModuleEvent) {
  ExtensionModuleList* modules = CfgGetContextModules(context_);
  ASSERT_NE(modules, nullptr);
  ASSERT_GT(modules->count, 0);
  modules->rows[0].eventHandler = RecordEvent;
  auto* d = reinterpret_cast<DEVMODEW*>(context_->settingsBlock->bytes);
  d->dmPaperSize = 256;
  d->dmPaperLength = 2970;
  d->dmPaperWidth = 2100;
  d->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
  SetAll({{38, 1200}, {46, 1024}});
  g_events.clear();
  MdlCalcVirtualItem(context_, 835);
  EXPECT_EQ(g_events, std::vector<DWORD>{});
  // Measuring for real tells the modules of the custom size.
  g_events.clear();
  CfgUpdateSourcePaperGeometryOriented(context_);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), 45u), 1);
  EXPECT_EQ(modules, CfgGetContextModules(context_));
}

TEST_F(LimitTest, ScaledAndPosterPages) {
  struct Case {
    const char* what;
    SettingList settings;
    DWORD expected;
  } cases[] = {
      {"plain page at the limit", {{40, 30708}, {41, 30708}}, 1},
      {"plain page over", {{40, 30709}, {41, 100}}, 0},
      {"zoom 50 halves both sides", {{55, 1}, {87, 1}, {89, 50}, {40, 61416}, {41, 61416}}, 1},
      {"zoom 50, one dot more", {{55, 1}, {87, 1}, {89, 50}, {40, 61418}, {41, 100}}, 0},
      {"independent scale uses the vertical ratio", {{55, 1}, {87, 3}, {89, 100}, {90, 50}, {40, 61416}, {41, 30708}},
       1},
      {"fit to paper is not scaled", {{55, 1}, {87, 2}, {89, 50}, {40, 30709}, {41, 100}}, 0},
      {"4-sheet poster doubles both", {{56, 1}, {91, 9}, {92, 32770}, {40, 16000}, {41, 15000}}, 0},
      {"2-sheet poster doubles the smaller", {{56, 1}, {91, 9}, {92, 32769}, {40, 16000}, {41, 15000}}, 1},
      {"2-sheet poster, equal sides: the length", {{56, 1}, {91, 9}, {92, 32769}, {40, 16000}, {41, 16000}}, 0},
      {"N-up that is not a poster", {{56, 1}, {91, 1}, {92, 32770}, {40, 16000}, {41, 15000}}, 1},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    SetAll(c.settings);
    EXPECT_EQ(MdlIsScaledPaperWithinLimit(context_), c.expected) << c.what;
  }
}

TEST_F(LimitTest, PosterDecidesTheLimitUnderLoadShare16) {
  // Length above half of 30708, width below half: a 4-sheet poster does not fit, 2 sheets do.
  SetAll({{38, 1200}, {227, 16}, {46, 9}, {47, 20000}, {48, 20000}, {40, 16000}, {41, 15000}, {56, 1}, {91, 9},
          {92, 32770}});
  EXPECT_EQ(MdlCalcVirtualItem(context_, 835), 0u);
  Set(92, 32769);
  EXPECT_EQ(MdlCalcVirtualItem(context_, 835), 1u);
}

}  // namespace
