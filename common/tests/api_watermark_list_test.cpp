// Watermark lists built from stored stamps against the model 179 description, whose watermark
// items carry the commands of each line. The stamps come from a source the test installs.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "api/pjl_options.h"
#include "model_query_support.h"
#include "store/user_lists.h"

namespace {

struct Stamp {
  DWORD kind;            // xdmWmKind: 1 text, 2 image
  const char* text;      // wdmWmChar
  const char* image;     // wdmWmImage
  DWORD pageRange;       // wdmWmPage
  DWORD startPage, endPage;
};

// The stamps the fake source serves; loading one writes its settings as a stamp load would.
std::vector<Stamp> g_stamps;

DWORD FakeCount(DriverContext*) { return DWORD(g_stamps.size()); }

DWORD FakeLoad(DriverContext* context, DWORD index) {
  const Stamp& s = g_stamps.at(index);
  CfgSetSettingValue(context, 117, s.kind);
  CfgSetSettingValue(context, 929, ULONG_PTR(s.text));
  CfgSetSettingValue(context, 930, ULONG_PTR(s.image));
  CfgSetSettingValue(context, 941, s.pageRange);
  CfgSetSettingValue(context, 942, s.startPage);
  CfgSetSettingValue(context, 943, s.endPage);
  CfgSetSettingValue(context, 939, 0);    // centre
  CfgSetSettingValue(context, 935, 0);    // not opaque
  CfgSetSettingValue(context, 937, 60);   // density, stored doubled
  CfgSetSettingValue(context, 952, 150);  // image scale
  CfgSetSettingValue(context, 938, 1);    // rectangle
  CfgSetSettingValue(context, 944, 45);
  CfgSetSettingValue(context, 945, ULONG_PTR("Dev Sans"));
  CfgSetSettingValue(context, 946, 72);
  CfgSetSettingValue(context, 951, 1);    // bold
  CfgSetSettingValue(context, 948, 255);
  CfgSetSettingValue(context, 949, 0);
  CfgSetOptionValue(context, 118, index);
  return 1;
}

class WatermarkListTest : public ModelContextTest {
 protected:
  void TearDown() override {
    g_stamps.clear();
    ModelContextTest::TearDown();
  }
  // The list of `kind`, its result and size, with CR LF shown as "|" and each NUL as "#".
  std::string List(DWORD kind, LONG* result, DWORD* size) {
    std::vector<char> buffer(4096, 'x');
    *result = ApiGetWaterMarkListFrom(context_, {FakeCount, FakeLoad}, kind, DWORD(buffer.size()), buffer.data(), size);
    std::string out;
    for (DWORD i = 0; i < *size; ++i) {
      if (buffer[i] == '\r' && i + 1 < *size && buffer[i + 1] == '\n') {
        out += '|';
        ++i;
      } else {
        out += buffer[i] == 0 ? '#' : buffer[i];
      }
    }
    return out;
  }
};

const char kTextBlock[] =
    "@PJL SET WMKTEXT = \"DRAFT\" |"
    "@PJL SET WMKPAGE = RANGE |"
    "@PJL SET WMKSTARTPAGE = 2 |"
    "@PJL SET WMKENDPAGE = 5 |"
    "@PJL SET WMKORDER = PAPER |"
    "@PJL SET WMKPOSITION = CENTER |"
    "@PJL SET WMKOPAQUE = OFF |"
    "@PJL SET WMKDENSITY = 30 |"
    "@PJL SET WMKEFFECT = RECTANGLE |"
    "@PJL SET WMKANGLE = 45 |"
    "@PJL SET WMKFONT = \"Dev Sans\" |"
    "@PJL SET WMKPOINT = 72 |"
    "@PJL SET WMKSTYLE = BOLD |"
    "@PJL SET WMKRED = 255 |"
    "@PJL SET WMKGREEN = 0 |#";

const char kImageBlock[] =
    "@PJL SET WMKIMAGE = \"C:\\logo.bmp\" |"
    "@PJL SET WMKPAGE = ALL |"
    "@PJL SET WMKORDER = PAPER |"
    "@PJL SET WMKPOSITION = CENTER |"
    "@PJL SET WMKOPAQUE = OFF |"
    "@PJL SET WMKSCALE = 150 |#";

const char kCommonBlock[] =
    "@PJL SET WMKPAGE = ALL |"
    "@PJL SET WMKORDER = PAPER |"
    "@PJL SET WMKPOSITION = CENTER |"
    "@PJL SET WMKOPAQUE = OFF |#";

TEST_F(WatermarkListTest, EachKindListsItsStampsWithTheirOwnLines) {
  g_stamps = {
      {1, "DRAFT", "", 1, 2, 5},
      {2, "", "C:\\logo.bmp", 0, 3, 4},  // page range off: no page lines
      {3, "", "", 0, 0, 0},              // neither text nor image: never listed
      {1, "DRAFT", "", 1, 2, 5},
  };
  const struct {
    DWORD kind;
    std::string expected;
  } cases[] = {
      {0, std::string(kTextBlock) + kTextBlock + "#"},
      {1, std::string(kImageBlock) + "#"},
      {2, std::string(kCommonBlock) + "#"},  // image stamps, common lines only
  };
  for (const auto& c : cases) {
    LONG result = -5;
    DWORD size = 0;
    EXPECT_EQ(List(c.kind, &result, &size), c.expected) << "kind " << c.kind;
    EXPECT_EQ(result, 0);
  }
}

TEST_F(WatermarkListTest, AKindWithoutStampsIsEmpty) {
  g_stamps = {{2, "", "C:\\logo.bmp", 0, 0, 0}};
  LONG result = -5;
  DWORD size = 99;
  EXPECT_EQ(List(0, &result, &size), "");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(size, 0u);

  // The stamp list of the settings files is not read yet: no stamps, an empty list.
  char buffer[8];
  size = 99;
  const WatermarkSource stored{StoGetStampCount, StoLoadStamp};
  EXPECT_EQ(ApiGetWaterMarkListFrom(context_, stored, 0, sizeof(buffer), buffer, &size), 0);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(ApiGetWaterMarkListFrom(nullptr, stored, 0, sizeof(buffer), buffer, &size), -1);
}

TEST_F(WatermarkListTest, ATextThatWouldEndTheLineIsLeftOut) {
  g_stamps = {{1, "DRAFT\r\n@PJL SET COPIES = 99", "", 0, 0, 0}};
  LONG result = -5;
  DWORD size = 0;
  const std::string list = List(0, &result, &size);
  EXPECT_EQ(list.find("WMKTEXT"), std::string::npos) << list;
  EXPECT_EQ(list.find("COPIES"), std::string::npos) << list;
  EXPECT_EQ(list.rfind("@PJL SET WMKPAGE = ALL |@PJL SET WMKORDER = PAPER |", 0), 0u) << list;
}

// A page row that wrote nothing (a model without the "all pages" text) says nothing about the
// range, so the start and end page rows still follow.
TEST_F(WatermarkListTest, AnUnwrittenPageRowSkipsNoRangeRows) {
  std::ifstream in(std::string(WENX_SOURCE_DIR) + "/common/tests/data/TV52Q179.WXD", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::string text = s.str();
  const std::string allPages = "*WXD_IDC_STAMP_CHAR_CHOICE_PAGE False: \"ALL\"\n";
  const size_t at = text.find(allPages);
  ASSERT_NE(at, std::string::npos);
  text.erase(at, allPages.size());
  ModelDescription* model = BuildModel(text);
  ASSERT_NE(model, nullptr);
  context_->model = model;
  g_stamps = {{1, "DRAFT", "", 0, 2, 5}};
  LONG result = -5;
  DWORD size = 0;
  const std::string list = List(0, &result, &size);
  context_->model = model_;
  free(model);
  EXPECT_EQ(list.find("WMKPAGE"), std::string::npos) << list;
  EXPECT_EQ(list.rfind("@PJL SET WMKTEXT = \"DRAFT\" |@PJL SET WMKSTARTPAGE = 2 |@PJL SET WMKENDPAGE = 5 |", 0), 0u)
      << list;
}

TEST_F(WatermarkListTest, TheDevmodePartIsPutBackAndASmallBufferGetsOnlyTheSize) {
  g_stamps = {{1, "DRAFT", "", 1, 2, 5}};
  CfgSetSettingValue(context_, 117, 0);
  CfgSetSettingValue(context_, 118, 7);
  std::vector<char> buffer(16, 'x');
  DWORD size = 0;
  EXPECT_EQ(ApiGetWaterMarkListFrom(context_, {FakeCount, FakeLoad}, 0, DWORD(buffer.size()), buffer.data(), &size), 1);
  EXPECT_EQ(size, std::strlen(kTextBlock) + 15 + 1);  // each "|" stands for CR LF
  EXPECT_EQ(buffer[0], 'x');
  EXPECT_EQ(CfgGetSettingValue(context_, 117), 0u);
  EXPECT_EQ(CfgGetSettingValue(context_, 118), 7u);
}

}  // namespace
