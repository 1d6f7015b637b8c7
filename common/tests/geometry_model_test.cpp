// Paper geometry read from the model 179 description: printable areas by resolution, orientation
// and condition, paper dimensions, standard-size matching; the locked-resolution forms of the
// resolution limit.
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>

#include "core/derived_paper.h"
#include "model/computed_items.h"
#include "model/model_query.h"
#include "core_validate_fake_model.h"
#include "geometry_test_support.h"
#include "model/paper_geometry.h"
#include "model_query_support.h"

namespace {

class GeometryModelTest : public ModelContextTest {
 protected:
  void SetOption(DWORD id, const char* valueName) {
    ASSERT_EQ(CfgSetOptionValue(context_, id, Value(valueName)), 1u) << valueName;
  }
  void Set(DWORD id, DWORD value) { ASSERT_EQ(CfgSetSettingValue(context_, id, value), 1u) << id; }
  void SetAll(std::initializer_list<std::pair<DWORD, DWORD>> settings) {
    for (const auto& [id, value] : settings) Set(id, value);
  }
  DWORD Setting(DWORD id) { return DWORD(CfgGetSettingValue(context_, id)); }
  DWORD PrintAreaSetting() {
    const DescriptionItemNode* node = MdlFindItemNodeBySymbol(SymbolOf("WXD_IDC_INIT_CHOICE_PRINTAREA"), context_);
    return node != nullptr ? MdlReadRecord<DescriptionItemNode>(node).settingId : 0;
  }
};

TEST_F(GeometryModelTest, PrintableAreaOfA4) {
  struct Case {
    const char* what;
    const char* resolution;
    const char* orientation;
    bool maxArea;
    PaperRect rect;
    PaperSize size;
  } cases[] = {
      {"600 portrait", "XDMRESO_600DPI", "IDC_PRESET_RADIO_PORTRAIT", false, {99, 99, 4862, 6917}, {4961, 7016}},
      {"600 portrait, maximum area", "XDMRESO_600DPI", "IDC_PRESET_RADIO_PORTRAIT", true, {47, 47, 4914, 6969},
       {4961, 7016}},
      {"600 landscape has its own row", "XDMRESO_600DPI", "IDC_PRESET_RADIO_LANDSCAPE", false, {99, 99, 6917, 4862},
       {7016, 4961}},
      {"1200 landscape turns the portrait row", "XDMRESO_1200DPI", "IDC_PRESET_RADIO_LANDSCAPE", false,
       {198, 198, 13833, 9723}, {14031, 9921}},
  };
  const DWORD printArea = PrintAreaSetting();
  ASSERT_NE(printArea, 0u);
  for (const Case& c : cases) {
    SetOption(38, c.resolution);
    SetOption(7, c.orientation);
    if (c.maxArea) SetOption(printArea, "IDS_PRINTAREA_MAX");
    else CfgSetOptionValue(context_, printArea, 0);
    PaperRect rect{};
    PaperSize size{};
    ASSERT_EQ(MdlGetPrintableArea(context_, &rect, &size, Value("IDS_PAPERSIZE_A4")), 1u) << c.what;
    ExpectArea(rect, size, c.rect, c.size, c.what);
  }
  // The custom size has no rows; an unknown code has no value.
  EXPECT_EQ(MdlGetPrintableArea(context_, nullptr, nullptr, Value("IDS_FREESIZE_INPUT")), 0u);
  EXPECT_EQ(MdlGetPrintableArea(context_, nullptr, nullptr, 0xFFF0), 0u);
}

TEST_F(GeometryModelTest, PaperDimensionsTurnInLandscape) {
  SetOption(8, "IDS_PAPERSIZE_B4");
  LONG size[2] = {};
  Set(7, DMORIENT_PORTRAIT);
  ASSERT_EQ(MdlGetPaperDimensions(context_, size, 0), 1u);
  EXPECT_EQ(size[0], 2570);
  EXPECT_EQ(size[1], 3640);
  Set(7, DMORIENT_LANDSCAPE);
  ASSERT_EQ(MdlGetPaperDimensions(context_, size, 8), 1u);
  EXPECT_EQ(size[0], 3640);
  EXPECT_EQ(size[1], 2570);
  context_->model = nullptr;
  EXPECT_EQ(MdlGetPaperDimensions(context_, size, 0), 0u);
}

TEST_F(GeometryModelTest, StandardSizeOfTheDescription) {
  ContextSettingItem* paper = CfgFindSettingItem(context_, 8);
  const DWORD a4 = DWORD(CfgMapOptionToRawValue(context_, paper, Value("IDS_PAPERSIZE_A4")));
  ASSERT_EQ(a4, DWORD(DMPAPER_A4));
  struct Case {
    SHORT width, length;
    BOOL tolerance;
    DWORD expected;
  } cases[] = {
      {2110, 2970, TRUE, a4}, {2970, 2110, TRUE, a4}, {2090, 2970, TRUE, 0}, {2118, 2970, TRUE, 0},
      {2100, 2970, FALSE, a4}, {2110, 2970, FALSE, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MdlMatchStandardPaperSize(context_, c.width, c.length, c.tolerance), c.expected)
        << c.width << " x " << c.length << " tolerance " << c.tolerance;
}

// A size is matched only to a paper the model offers as the output paper: with A3 the only output
// size, an A4 page matches nothing, though A4 is an input paper.
TEST_F(GeometryModelTest, AStandardSizeIsOnlyAnOfferedOutputPaper) {
  std::ifstream in(std::string(WENX_SOURCE_DIR) + "/common/tests/data/TV52Q179.WXD", std::ios::binary);
  std::stringstream read;
  read << in.rdbuf();
  std::string text = read.str();
  const std::string list = "*WXD_IDC_PRESET_CHOICE_PRINTSIZE: IDList {";
  const size_t at = text.find(list);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, text.find('\n', at) - 1 - at, list + " {IDS_PRINTSIZE_SAME \"SAME\"} {IDS_PAPERSIZE_A3 \"A3\"} ");
  free(model_);
  model_ = BuildModel(text);
  ASSERT_NE(model_, nullptr);
  context_->model = model_;
  EXPECT_EQ(MdlMatchStandardPaperSize(context_, 2100, 2970, TRUE), 0u);
  EXPECT_EQ(MdlMatchStandardPaperSize(context_, 2970, 4200, TRUE), DWORD(DMPAPER_A3));
}

TEST_F(GeometryModelTest, LockedResolutionInTheMergeForm) {
  DEVMODEW* d = reinterpret_cast<DEVMODEW*>(context_->settingsBlock->bytes);
  struct Case {
    const char* what;
    DWORD lockedCode;  // resolution table code
    DWORD previous;    // dmPrintQuality before the check
    WORD expected;
    DWORD qualityAfter;
  } cases[] = {
      {"1200 locked, previous 1200: lower to 600", 4, 1200, 600, 1200},
      {"1200 locked, previous 600: nothing to change", 4, 600, 0, 1200},
      {"300 locked: always fits", 1, 1200, 0, 300},
      {"unknown locked code: treated as unlocked", 999, 1200, 600, 1200},
  };
  for (const Case& c : cases) {
    d->dmFields &= ~DWORD(DM_PAPERLENGTH | DM_PAPERWIDTH);
    // A source page over the wide limit, printed on the same size.
    // Paper code 0 is not offered, so the source geometry keeps the dimensions set here.
    SetAll({{227, 0}, {8, 0}, {46, 1024}, {40, 40000}, {41, 20000}, {10425, 1}, {10434, c.lockedCode},
            {14, c.previous}});
    EXPECT_EQ(MdlCalcResolutionLimit(context_, 0), c.expected) << c.what;
    EXPECT_EQ(Setting(14), c.qualityAfter) << c.what;
  }
}

TEST_F(GeometryModelTest, SourceAndOutputGeometryOfA4At600) {
  DEVMODEW* d = reinterpret_cast<DEVMODEW*>(context_->settingsBlock->bytes);
  SetOption(38, "XDMRESO_600DPI");
  Set(7, DMORIENT_PORTRAIT);
  Set(8, DMPAPER_A4);
  Set(46, kPaperSameAsSource);
  CfgSetOptionValue(context_, PrintAreaSetting(), 0);
  d->dmPaperSize = DMPAPER_A4;
  d->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
  ASSERT_EQ(CfgUpdateSourcePaperGeometry(DMPAPER_A4, 8, context_, d), 1u);
  const DWORD source[] = {7016, 4961, 6818, 4763, 99, 99};  // settings 40-45
  for (DWORD i = 0; i < 6; ++i) EXPECT_EQ(Setting(40 + i), source[i]) << 40 + i;
  EXPECT_EQ(d->dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH), 0u);
  EXPECT_NE(d->dmFields & DM_PAPERSIZE, 0u);
  EXPECT_EQ(d->dmPaperLength, 2970);
  EXPECT_EQ(d->dmPaperWidth, 2100);
  // Output paper 1024 with source A4: the output geometry is A4's, measured without side effects.
  ASSERT_EQ(CfgUpdateOutputPaperGeometry(kPaperSameAsSource, 46, context_, d), 1u);
  for (DWORD i = 0; i < 6; ++i) EXPECT_EQ(Setting(47 + i), source[i]) << 47 + i;
  EXPECT_EQ(Setting(596), 2970u);
  EXPECT_EQ(Setting(597), 2100u);
  // The output paper's size is asked with setting 8 changed for a moment: it is back afterwards.
  Set(46, DMPAPER_B4);
  LONG dims[2] = {};
  ASSERT_EQ(MdlGetOutputPaperDimensions(context_, dims), 1u);
  EXPECT_EQ(dims[0], 2570);
  EXPECT_EQ(Setting(8), DWORD(DMPAPER_A4));
  // A code the model does not offer leaves dmFields alone.
  d->dmFields |= DM_PAPERLENGTH;
  EXPECT_EQ(CfgUpdateSourcePaperGeometry(0x7FF0, 8, context_, d), 0u);
  EXPECT_NE(d->dmFields & DM_PAPERLENGTH, 0u);
}

TEST_F(GeometryModelTest, GeometryFollowsWhatTheDescriptionAllows) {
  // Whether a paper is measured is the description's answer, not the value map's: a description
  // that does not describe the paper setting allows no paper, though the value map and the
  // printable-area rows know A4.
  DEVMODEW* d = reinterpret_cast<DEVMODEW*>(context_->settingsBlock->bytes);
  SetOption(38, "XDMRESO_600DPI");
  Set(7, DMORIENT_PORTRAIT);
  CfgSetOptionValue(context_, PrintAreaSetting(), 0);
  struct Case {
    bool describesPaper;
    DWORD measured;
  } cases[] = {{false, 0}, {true, 1}};
  for (const Case& c : cases) {
    FakeModel model;
    if (c.describesPaper) model[8] = {kNodePickPage, {Value("IDS_PAPERSIZE_A4")}};
    for (DWORD id = 40; id <= 52; ++id) Set(id, 1);
    d->dmFields |= DM_PAPERLENGTH;
    EXPECT_EQ(CfgUpdateSourcePaperGeometry(DMPAPER_A4, 8, context_, d), c.measured) << c.describesPaper;
    EXPECT_EQ(CfgUpdateOutputPaperGeometry(DMPAPER_A4, 46, context_, d), c.measured) << c.describesPaper;
    EXPECT_EQ(Setting(40), c.measured ? 7016u : 1u) << c.describesPaper;
    EXPECT_EQ(Setting(47), c.measured ? 7016u : 1u) << c.describesPaper;
    EXPECT_EQ((d->dmFields & DM_PAPERLENGTH) != 0, c.measured == 0) << c.describesPaper;
  }
}

TEST_F(GeometryModelTest, OutputSameAsCustomSourceCopiesTheSourceGeometry) {
  DEVMODEW* d = reinterpret_cast<DEVMODEW*>(context_->settingsBlock->bytes);
  d->dmPaperSize = kPaperCustom;
  for (DWORD i = 0; i < 6; ++i) Set(40 + i, 1000 + i);
  ASSERT_EQ(CfgUpdateOutputPaperGeometry(kPaperSameAsSource, 46, context_, d), 1u);
  for (DWORD i = 0; i < 6; ++i) EXPECT_EQ(Setting(47 + i), 1000 + i) << 47 + i;
}

}  // namespace
