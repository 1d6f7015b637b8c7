// Paper geometry: printable-area selection in two passes, standard-size matching at the tolerance
// edge, paper extents; the derived resolutions, dmDuplex and the environment flags.
#include <array>

#include "computed_test_support.h"
#include "core/derived_paper.h"
#include "core/settings_units.h"
#include "geometry_test_support.h"
#include "model/paper_geometry.h"

namespace {

// Resolution codes 1 (600 dpi) and 2 (1200 dpi); orientation codes 1 portrait, 2 landscape.
constexpr PrintableAreaRow kA4Rows[] = {
    // 1200 dpi portrait only while item 77 has code 3 (a wide-margin mode), then the plain row.
    {2, 1, 77, 3, 200, 300, 9000, 13000, 9921, 14031},
    {2, 1, 0, 0, 100, 120, 9700, 13800, 9921, 14031},
    // 600 dpi: portrait only.
    {1, 1, 0, 0, 50, 60, 4860, 6900, 4961, 7016},
};

// The state is one (symbol, code) pair, so a condition on a different symbol fails. With {77, 4}
// even the plain row's 0, 0 would fail here, yet that row is expected to be found, so symbol 0 has
// to count as "no condition" before this reader is asked.
bool ItemHasCode(void* state, WORD symbol, WORD value) {
  const auto* code = static_cast<const std::pair<WORD, WORD>*>(state);
  return code->first == symbol && code->second == value;
}

// Rows give left, top, width and height, while the expected rectangles give edges: 200 + 9000 =
// 9200 and 300 + 13000 = 13300. The table has no landscape row, so those cases fall back to a
// portrait row with its axes swapped: 50, 60, 4860, 6900 becomes left 60, top 50, right 60 + 6900
// = 6960, bottom 50 + 4860 = 4910.
TEST(GeometryPrintableArea, TwoPassesAndConditions) {
  struct Case {
    const char* what;
    WORD resolution, orientation;
    std::pair<WORD, WORD> itemCode;  // symbol and its current code
    DWORD found;
    PaperRect rect;
    PaperSize size;
  } cases[] = {
      {"condition holds", 2, 1, {77, 3}, 1, {200, 300, 9200, 13300}, {9921, 14031}},
      {"condition fails: next row", 2, 1, {77, 4}, 1, {100, 120, 9800, 13920}, {9921, 14031}},
      {"landscape from the portrait row, turned", 1, 2, {0, 0}, 1, {60, 50, 6960, 4910}, {7016, 4961}},
      {"landscape at 1200 takes the first row whose condition holds", 2, 2, {77, 4}, 1, {120, 100, 13920, 9800},
       {14031, 9921}},
      {"no row at that resolution", 3, 1, {0, 0}, 0, {}, {}},
  };
  for (const Case& c : cases) {
    PaperRect rect{};
    PaperSize size{};
    // A copy, because the reader's state is a plain void* and the case itself is const.
    auto state = c.itemCode;
    EXPECT_EQ(MdlSelectPrintableArea(kA4Rows, c.resolution, c.orientation, ItemHasCode, &state, &rect, &size), c.found)
        << c.what;
    // When nothing is found the output arguments are not compared, so their contents after a
    // failed selection are left open here.
    if (!c.found) continue;
    ExpectArea(rect, size, c.rect, c.size, c.what);
  }
  // Without a condition reader, rows with a condition never hold.
  PaperRect rect{};
  // The size output may be null. Left 100 instead of 200 shows that the conditional first row was
  // passed over.
  ASSERT_EQ(MdlSelectPrintableArea(kA4Rows, 2, 1, nullptr, nullptr, &rect, nullptr), 1u);
  EXPECT_EQ(rect.left, 100);
}

// A4 first, then a size that only the custom code and a user size match.
constexpr StandardPaper kPapers[] = {
    {9, 2100, 2970},
    {256, 1000, 1000},
    {385, 1000, 1000},
    {8, 2970, 4200},
};

// Refuses paper 8 alone, so 2970 x 4200 gives 0 although it equals that table row exactly.
DWORD AllowAllBut8(void* /*state*/, WORD paper) { return paper == 8 ? 0 : 1; }

// The tolerance reaches upwards: 2117 x 2987, which is 17 units over A4 on both sides, still
// matches, while 2118 or 2988 does not, and 2090, ten under, fails as well. Sides may be given
// turned. Without tolerance the sides have to be equal. 1000 x 1000 equals the rows for 256 and
// 385 and still gives 0, so those codes are not reported as standard sizes.
TEST(GeometryStandardSize, ToleranceEdge) {
  struct Case {
    SHORT width, length;
    BOOL tolerance;
    DWORD expected;
  } cases[] = {
      {2110, 2970, TRUE, 9},  {2970, 2110, TRUE, 9},  {2117, 2987, TRUE, 9},  {2090, 2970, TRUE, 0},
      {2118, 2970, TRUE, 0},  {2100, 2988, TRUE, 0},  {2100, 2970, FALSE, 9}, {2970, 2100, FALSE, 9},
      {2110, 2970, FALSE, 0}, {1000, 1000, TRUE, 0},  {2970, 4200, TRUE, 0},  {-2100, 2970, TRUE, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MdlMatchStandardPaperIn(kPapers, c.width, c.length, c.tolerance, AllowAllBut8, nullptr), c.expected)
        << c.width << " x " << c.length << " tolerance " << c.tolerance;
}

using GeometryTest = ComputedTest;

TEST_F(GeometryTest, ExtentsStayInsideTheCustomRange) {
  WORD minimum[2] = {}, maximum[2] = {};
  // The result repeats the two words written to the buffer, width in the low word and length in
  // the high word.
  const DWORD low = MdlGetPaperExtent(context_, minimum, 4);
  const DWORD high = MdlGetPaperExtent(context_, maximum, 5);
  EXPECT_EQ(low, DWORD(minimum[0]) | DWORD(minimum[1]) << 16);
  EXPECT_EQ(high, DWORD(maximum[0]) | DWORD(maximum[1]) << 16);
  // 4250 x 6992 and 14408 x 28346 dots at 1200 dpi, in 0.1 mm.
  EXPECT_NEAR(minimum[0], 900, 1);
  // 6992 * 254 / 1200 is 1479.97, so the margin of one unit accepts both a truncating and a
  // rounding conversion.
  EXPECT_NEAR(minimum[1], 1480, 1);
  EXPECT_NEAR(maximum[0], 3050, 1);
  EXPECT_NEAR(maximum[1], 6000, 1);
  LONG limits[2] = {};
  // The custom-size limits and the maximum extent have to agree exactly, with no margin, or a size
  // accepted by one would be outside the other.
  EXPECT_EQ(MdlGetCustomSizeLimits(context_, limits, 1), 1u);
  EXPECT_EQ(limits[0], maximum[0]);
  EXPECT_EQ(limits[1], maximum[1]);
  // A selector other than the two extents gives 0, here with no buffer to write to.
  EXPECT_EQ(MdlGetPaperExtent(context_, nullptr, 3), 0u);
}

TEST_F(GeometryTest, ResolutionSynchronisation) {
  SetAll({{14, 1200}, {17, 300}, {38, 300}, {39, 300}});
  CfgSyncResolutionFromPrintQuality(nullptr, context_);
  for (DWORD id : {17u, 38u, 39u}) EXPECT_EQ(Value(id), 1200u) << id;
  // Just one setting changes, so the other three still hold 1200 and can reach 600 only through
  // the second call, which copies in the opposite direction.
  Set(38, 600);
  CfgSyncResolutionFromOutput(nullptr, context_);
  for (DWORD id : {14u, 17u, 39u}) EXPECT_EQ(Value(id), 600u) << id;
  EXPECT_EQ(CfgGetForcedResolution(context_), 0u);
}

// Setting 58 switches duplex on and 94 holds the binding edge. The same edge gives the opposite
// flip when the page is turned: left binding is vertical in portrait and horizontal in landscape,
// top binding the reverse. With 1462 set, a dmDuplex of 3 survives although left portrait would
// give 2, but a simplex value is still replaced.
TEST_F(GeometryTest, DuplexFromBindingAndOrientation) {
  DEVMODEW* d = reinterpret_cast<DEVMODEW*>(context_->settingsBlock->bytes);
  struct Case {
    const char* what;
    SettingList settings;
    // Apart from the case that keeps 3, the starting value differs from the expected one, so an
    // update that wrote nothing would fail.
    short orientation, before, expected;
  } cases[] = {
      {"duplex off", {{58, 0}, {94, 3}}, 1, 2, DMDUP_SIMPLEX},
      {"no binding", {{58, 1}, {94, 0}}, 1, 2, DMDUP_SIMPLEX},
      {"left binding portrait", {{58, 1}, {94, 3}}, 1, 1, DMDUP_VERTICAL},
      {"left binding landscape", {{58, 1}, {94, 3}}, 2, 1, DMDUP_HORIZONTAL},
      {"top binding portrait", {{58, 1}, {94, 1}}, 1, 1, DMDUP_HORIZONTAL},
      {"top binding landscape", {{58, 1}, {94, 20}}, 2, 1, DMDUP_VERTICAL},
      {"custom function keeps 3", {{58, 1}, {94, 3}, {1462, 1}}, 1, 3, DMDUP_HORIZONTAL},
      {"custom function, simplex is recomputed", {{58, 1}, {94, 3}, {1462, 1}}, 1, 1, DMDUP_VERTICAL},
  };
  for (const Case& c : cases) {
    // Runs the fixture's teardown and setup by hand so that settings of an earlier case, such as
    // 1462, do not carry over. The framework's own teardown then pairs with the last setup here.
    TearDown();
    SetUp();
    // Fetched again because the pointer taken before the teardown may refer to a settings block
    // that is gone.
    d = reinterpret_cast<DEVMODEW*>(context_->settingsBlock->bytes);
    SetAll(c.settings);
    d->dmOrientation = c.orientation;
    d->dmDuplex = c.before;
    CfgUpdateDevmodeDuplex(nullptr, context_);
    EXPECT_EQ(d->dmDuplex, c.expected) << c.what;
  }
}

// The table is expanded from the same macro list that names the setters, so a setter added to that
// list is tested without a change here.
TEST_F(GeometryTest, EnvironmentFlagSetters) {
  struct Case {
    void (*setter)(DriverContext*);
    DWORD id, value;
  } cases[] = {
#define WENX_CASE(name, id, value) {name, id, value},
      WENX_ENV_FLAG_SETTERS(WENX_CASE)
#undef WENX_CASE
  };
  for (const Case& c : cases) {
    // Starts from a value other than the expected one, 1 for an expected 0 and otherwise 0, so a
    // setter that does nothing is noticed.
    Set(c.id, c.value == 0 ? 1 : 0);
    c.setter(context_);
    EXPECT_EQ(Value(c.id), c.value) << c.id;
  }
  CfgSetOsKindWin98(nullptr);  // no context: nothing
}

TEST_F(GeometryTest, PaperCodesAndSlots) {
  for (DWORD code : {256u, 384u, 393u, 448u}) {
    EXPECT_TRUE(CfgIsCustomPaperCode(code, context_)) << code;
    EXPECT_TRUE(CfgIsCustomPaperCode(code, context_)) << code;
  }
  // 383 and 394 stand just outside the run whose ends, 384 and 393, are accepted above. 1024 is
  // not a custom code; it means the source paper.
  for (DWORD code : {9u, 383u, 394u, 1024u}) EXPECT_FALSE(CfgIsCustomPaperCode(code, context_)) << code;
  EXPECT_TRUE(CfgIsSameAsSourcePaper(1024, context_));
  // The slot counts from 384, so 387 is slot 3. Code 256 is custom too but has no slot, hence -1.
  SetAll({{8, 387}, {46, 256}});
  EXPECT_EQ(CfgGetPaperCustomSlot(context_), 3);
  EXPECT_EQ(CfgGetOutputPaperCustomSlot(context_), -1);
  // With setting 60 at 0 the result is -1 even though 118 still holds 5; the stored number counts
  // again once 60 is 1.
  SetAll({{60, 0}, {118, 5}});
  EXPECT_EQ(CfgGetWatermarkId(context_), -1);
  Set(60, 1);
  EXPECT_EQ(CfgGetWatermarkId(context_), 5);
}

TEST_F(GeometryTest, CustomSourceSizeClampedAndMeasured) {
  DEVMODEW* d = reinterpret_cast<DEVMODEW*>(context_->settingsBlock->bytes);
  // The limit is held in dots at 1200 dpi. 400 mm is about 18,898 dots there, which is over it, so
  // the limit itself becomes the expected width.
  const LONG maxWidthDots = LONG(context_->identity->slots[kIdMaxCustomWidth].number);
  struct Case {
    const char* what;
    short length, width, orientation;
    bool oriented;
    LONG lengthDots, widthDots;  // at 1200 dpi, before scaling to 600
  } cases[] = {
      {"A4-sized custom", 2970, 2100, DMORIENT_PORTRAIT, false, CfgLengthToDots(kUnitTenthMm, 2970, 1200),
       CfgLengthToDots(kUnitTenthMm, 2100, 1200)},
      {"too wide: clamped to the widest custom size", 2970, 4000, DMORIENT_PORTRAIT, false,
       CfgLengthToDots(kUnitTenthMm, 2970, 1200), maxWidthDots},
      {"landscape, oriented: measured turned", 2970, 2100, DMORIENT_LANDSCAPE, true,
       CfgLengthToDots(kUnitTenthMm, 2100, 1200), CfgLengthToDots(kUnitTenthMm, 2970, 1200)},
      {"landscape, not oriented", 2970, 2100, DMORIENT_LANDSCAPE, false, CfgLengthToDots(kUnitTenthMm, 2970, 1200),
       CfgLengthToDots(kUnitTenthMm, 2100, 1200)},
  };
  for (const Case& c : cases) {
    Set(38, 600);
    // Preset to 1 so that the 0 expected below shows that the update clears the oversize mark.
    Set(85, 1);
    d->dmPaperLength = c.length;
    d->dmPaperWidth = c.width;
    d->dmOrientation = c.orientation;
    // Cleared first, so finding all three bits afterwards proves that the update sets them.
    d->dmFields &= ~DWORD(DM_PAPERLENGTH | DM_PAPERWIDTH | DM_PAPERSIZE);
    // Only the oriented form swaps the measured sides for landscape; the plain form measures
    // length and width as stored, whatever dmOrientation says.
    const DWORD done = c.oriented ? CfgUpdateSourcePaperGeometryOriented(kPaperCustom, 8, context_, d)
                                  : CfgUpdateSourcePaperGeometry(kPaperCustom, 8, context_, d);
    ASSERT_EQ(done, 1u) << c.what;
    EXPECT_EQ(LONG(Value(40)), CfgScaleValue(c.lengthDots, 1200, 600)) << c.what;
    EXPECT_EQ(LONG(Value(41)), CfgScaleValue(c.widthDots, 1200, 600)) << c.what;
    EXPECT_EQ(Value(85), 0u) << c.what;
    EXPECT_EQ(d->dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH | DM_PAPERSIZE),
              DWORD(DM_PAPERLENGTH | DM_PAPERWIDTH | DM_PAPERSIZE)) << c.what;
  }
  // The clamped width is what the DEVMODE keeps.
  EXPECT_EQ(d->dmPaperLength, 2970);
  // Left by the loop's last case, which was landscape: the DEVMODE keeps its sides unturned.
  EXPECT_EQ(d->dmPaperWidth, 2100);
  d->dmPaperWidth = 4000;
  CfgUpdateSourcePaperGeometry(kPaperCustom, 8, context_, d);
  EXPECT_EQ(d->dmPaperWidth, CfgDotsToLength(kUnitTenthMm, maxWidthDots, 1200));
}

// 32767 is the largest value a DEVMODE side can hold, so longer paper cannot be described there.
// An oversize length sets 85 and empties both sides and their field bits, including the width,
// which fits by itself.
TEST_F(GeometryTest, OversizeCustomSourceTravelsInTheSettingsOnly) {
  DEVMODEW* d = reinterpret_cast<DEVMODEW*>(context_->settingsBlock->bytes);
  const LONG maxLengthDots = LONG(context_->identity->slots[kIdMaxCustomLength].number);
  // 3276.7 mm is 154,804 dots at 1200 dpi, beyond the limit of 154,771; 3276.0 mm is 154,770.
  struct Case {
    short length;
    bool oversize;
  } cases[] = {{32767, true}, {32760, false}};
  for (const Case& c : cases) {
    Set(38, 1200);
    // Both sides and their bits are set anew for each case, because the oversize case before has
    // emptied them.
    d->dmPaperLength = c.length;
    d->dmPaperWidth = 2100;
    d->dmOrientation = DMORIENT_PORTRAIT;
    d->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
    ASSERT_EQ(CfgUpdateSourcePaperGeometry(kPaperCustom, 8, context_, d), 1u) << c.length;
    EXPECT_EQ(Value(85), c.oversize ? 1u : 0u) << c.length;
    // The geometry is measured from the clamped size either way.
    EXPECT_EQ(LONG(Value(40)), maxLengthDots) << c.length;
    EXPECT_EQ(d->dmPaperLength == 0 && d->dmPaperWidth == 0, c.oversize) << c.length;
    EXPECT_EQ((d->dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) == 0, c.oversize) << c.length;
  }
}

// A DEVMODE whose sides are empty carries an oversize custom paper: the size comes from the
// custom-size settings, and the DEVMODE's sides stay empty.
TEST_F(GeometryTest, EmptyDevmodeSidesTakeTheCustomSizeSettings) {
  DEVMODEW* d = reinterpret_cast<DEVMODEW*>(context_->settingsBlock->bytes);
  // Raised so that 4 m, about 188,976 dots at 1200 dpi, is within the limit. As 40000 tenths of a
  // millimetre it would not fit the DEVMODE's 16-bit side.
  context_->identity->slots[kIdMaxCustomLength].number = 200000;
  const LONG lengthDots = CfgLengthToDots(kUnitTenthMm, 40000, 1200);  // 4 m
  Set(38, 1200);
  // Settings 340 and 341 hold the custom width and length in dots at 1200 dpi, not in tenths of a
  // millimetre.
  Set(340, DWORD(CfgLengthToDots(kUnitTenthMm, 2100, 1200)));
  Set(341, DWORD(lengthDots));
  d->dmPaperLength = 0;
  d->dmPaperWidth = 0;
  d->dmOrientation = DMORIENT_PORTRAIT;
  d->dmFields &= ~DWORD(DM_PAPERLENGTH | DM_PAPERWIDTH);
  ASSERT_EQ(CfgUpdateSourcePaperGeometry(kPaperCustom, 8, context_, d), 1u);
  EXPECT_EQ(Value(85), 1u);
  EXPECT_EQ(d->dmPaperLength, 0);
  EXPECT_EQ(d->dmPaperWidth, 0);
  EXPECT_EQ(d->dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH), 0u);
}

TEST_F(GeometryTest, DerivedRefreshSetsTheEnvironmentFlags) {
  DEVMODEW* d = reinterpret_cast<DEVMODEW*>(context_->settingsBlock->bytes);
  // The flags, setting 14 and dmDuplex start at values other than those expected, so each check
  // below depends on the refresh. Setting 58 at 0 is what turns the vertical duplex into simplex,
  // and 54 supplies the media type.
  SetAll({{36, 1}, {38, 600}, {14, 300}, {989, 1}, {193, 0}, {712, 0}, {54, 7}, {58, 0}});
  d->dmDuplex = DMDUP_VERTICAL;
  CfgUpdateDerivedDevmodeFields(nullptr, context_, 2);
  EXPECT_EQ(Value(712), 1u);   // UI mode follows setting 36
  EXPECT_EQ(Value(14), 600u);  // resolutions follow the output resolution
  EXPECT_EQ(Value(989), 0u);
  EXPECT_EQ(Value(193), 1u);
  EXPECT_EQ(d->dmDuplex, DMDUP_SIMPLEX);
  EXPECT_EQ(d->dmMediaType, 7u);
  // The mode has to follow setting 36 back down as well, here through the other refresh function.
  Set(36, 0);
  CfgRefreshDerivedSettings(nullptr, context_, 1);
  EXPECT_EQ(Value(712), 0u);
}

}  // namespace
