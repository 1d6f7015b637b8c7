// Capability queries on a handle: the answers of the test model and of small variants of it, the
// gates of the query core, and the settings left as they were by the capabilities that try or
// load settings on the way.
#include <cstring>

#include "caps_answers.h"
#include "caps_features.h"
#include "api/value_lists.h"
#include "api_services.h"
#include "caps_lists.h"
#include "caps_test_support.h"
#include "model/model_query.h"
#include "store/user_lists.h"
#include "core/languages.h"

#include <algorithm>
#include <filesystem>

namespace {

struct ListCase {
  DWORD id;
  LONG answer;                 // with and without a buffer
  std::vector<LONG> leading;   // the first entries of the filled list (for lists)
};

// Answers of the test model at version 16.
TEST_F(CapsTest, AnswersOfTheTestModel) {
  Open();
  const ListCase cases[] = {
      {1, 1, {}},
      {2, 4, {7, 1, 3, 4}},                      // input trays
      {6, 1, {0}},                               // output trays: the default alone
      {9, 1, {}},                                // a landscape rotation
      {10, 21, {8, 9, 11, 70}},                  // paper codes: ten standard, custom, ten user sizes
      {12, 21, {2970, 4200, 2100, 2970}},        // A3 then A4, width and length
      {17, 999, {}},
      {20, (400 << 16) | 400, {}},               // largest scales, horizontal low
      {21, (25 << 16) | 25, {}},
      {24, 1, {}},
      {26, 500, {}},                             // 2362 dots at 1200 dpi in 0.1 mm
      {27, 0, {}},
      {34, 1, {}},
      {35, 500, {}},
      {36, -499, {}},
      {39, 3, {1, 6, 0}},
      {47, 2, {1, 2}},
      {54, 2, {3, 4}},
      {74, 1, {}},
      {95, 1, {}},
      {104, 4, {0, 3, 2, 1}},                    // duplex off first
      {113, -1, {}},                             // no creep margin
      {258, 50, {}},                             // brightest
      {259, 0xFFCE, {}},                         // darkest, -50 in 16 bits
      {271, 1, {160}},
      {273, 0, {}},                              // a row outside the supported set
      {58, 0, {}},                               // a reserved row
      {281, 4, {0, 1, 2, 6}},
  };
  for (const ListCase& c : cases) {
    EXPECT_EQ(Caps(c.id), c.answer) << c.id;
    if (c.leading.empty()) continue;
    const std::vector<LONG> list = List(c.id, c.id == 12 ? 2 : 1);
    ASSERT_GE(list.size(), c.leading.size()) << c.id;
    EXPECT_EQ(std::vector<LONG>(list.begin(), list.begin() + c.leading.size()), c.leading) << c.id;
  }
  // Without a brightness item (the edit and its slider) there is no range to answer.
  TearDown();
  Open({{ModelBlock(BaseModel(), "WXD_IDC_USER_QUALITY_EDIT_BRIGHTNESS"), ""},
        {ModelBlock(BaseModel(), "WXD_IDC_USER_QUALITY_SCROLLBAR_BRIGHTNESS"), ""}});
  EXPECT_EQ(Caps(258), 0xFFFF);
}


// A value the model lists without a code among the named values gets the text of string 204.
TEST_F(CapsTest, NamesOfAllowedValuesFollowTheModelCodes) {
  Open();
  const std::vector<LONG> allowed = List(4);
  WORD codes[64];
  const LONG n = ApiListOptionValueIds(context_, codes, 54);
  ASSERT_GT(n, 0);
  size_t unnamed = 0;
  for (LONG value : allowed) unnamed += std::find(codes, codes + n, value) == codes + n ? 1 : 0;
  ASSERT_GT(unnamed, 0u);
  for (const auto& [id, slot] : {std::pair<DWORD, size_t>{5, 64}, {127, 260}}) {
    const std::vector<std::string> names = Names(id, slot);
    ASSERT_EQ(names.size(), allowed.size()) << id;
    EXPECT_EQ(size_t(std::count(names.begin(), names.end(), "[unnamed value]")), unnamed) << id;
  }
}

// Names are found by position among the model's codes: listers that disagree on their counts
// cannot be paired, and the answer is a failure rather than names of other values.
LONG ThreeCodes(DriverContext*, WORD* buffer, DWORD) {
  static constexpr WORD kCodes[] = {1, 3, 4};
  if (buffer != nullptr) std::copy(std::begin(kCodes), std::end(kCodes), buffer);
  return 3;
}
LONG NamesOf(DriverContext*, WCHAR* buffer, DWORD slotChars, DWORD count) {
  for (DWORD i = 0; buffer != nullptr && i < count; ++i) buffer[i * slotChars] = WCHAR(u'a' + i);
  return LONG(count);
}
LONG FourNames(DriverContext* c, WCHAR* buffer, DWORD slotChars, DWORD) { return NamesOf(c, buffer, slotChars, 4); }
LONG ThreeNames(DriverContext* c, WCHAR* buffer, DWORD slotChars, DWORD) { return NamesOf(c, buffer, slotChars, 3); }

TEST_F(CapsTest, AllowedNamesPairCodesWithNamesByPosition) {
  Open();
  WithPrinter([&] {
    const LONG n = ApiListAllowedValues(context_, 2, nullptr, 13);  // 7, 1, 3, 4
    ASSERT_EQ(n, 4);
    std::vector<char> slots(size_t(n) * 24, 'x');
    EXPECT_EQ(ApiListAllowedValueNames(context_, 3, slots.data(), 13, 24, ThreeCodes, FourNames), -1);
    ASSERT_EQ(ApiListAllowedValueNames(context_, 3, slots.data(), 13, 24, ThreeCodes, ThreeNames), 4);
    // Tray 7 has no code among the listed ones; 1, 3 and 4 take the names at their positions.
    const std::vector<std::string> expected = {"[unnamed value]", "a", "b", "c"};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_STREQ(slots.data() + i * 24, expected[i].c_str()) << i;
  });
}

TEST_F(CapsTest, OutputTraysLeadWithTheDefaultTray) {
  Open();
  // The test model allows one tray besides the default: only the default is listed.
  EXPECT_EQ(List(6), std::vector<LONG>{0});
  EXPECT_EQ(Names(7, 64).size(), 1u);
}

// Capabilities whose answers go into a buffer only when one is given answer the same without one.
TEST_F(CapsTest, PairsAreWrittenOnlyIntoAGivenBuffer) {
  Open();
  struct PairCase {
    DWORD id;
    size_t bytes;
  };
  for (const PairCase c : {PairCase{13, 4}, {14, 4}, {20, 4}, {21, 4}, {124, 8}, {125, 8}}) {
    BYTE filled[16];
    std::memset(filled, 0xCC, sizeof(filled));
    const LONG answer = Caps(c.id);
    EXPECT_EQ(Caps(c.id, filled), answer) << c.id;
    EXPECT_EQ(filled[c.bytes], 0xCC) << c.id;  // nothing beyond the pair
    if (c.bytes == 4) {
      WORD pair[2];
      std::memcpy(pair, filled, 4);
      EXPECT_EQ(DWORD(answer), DWORD(pair[0]) | (DWORD(pair[1]) << 16)) << c.id;
    }
  }
  LONG custom[2] = {};
  ASSERT_EQ(Caps(124, custom), 1);
  WORD extent[2] = {};
  Caps(13, extent);
  EXPECT_EQ(custom[0], extent[0]);  // both clamp the largest paper into the custom-size range
}

TEST_F(CapsTest, StampKindsFollowVersionOptionBitAndOverlayControl) {
  struct KindCase {
    LONG version;
    int bits;
    std::vector<LONG> kinds;
  };
  for (const KindCase& c : {KindCase{2, 1, {1, 2, 3}}, {3, 0, {1, 2, 3}}, {3, 1, {1, 2, 3, 128}}}) {
    Open({}, c.version, c.bits);
    ASSERT_EQ(Caps(31), 1);
    EXPECT_EQ(List(30), c.kinds) << c.version << " " << c.bits;
    TearDown();
  }
}

TEST_F(CapsTest, StampIdsAndNamesListTheStoredStampsAndLeaveTheSettings) {
  Open();
  WithPrinter([&] {
    std::filesystem::create_directories(
        std::filesystem::path(machine_.Host(StoGetSettingsIniPath(context_))).parent_path());
    ASSERT_TRUE(WritePrivateProfileStringW(CfgCopyLanguageCode(context_), u"StampCount", u"3",
                                           StoGetSettingsIniPath(context_)));
  });
  const std::vector<BYTE> before = Settings();
  EXPECT_EQ(List(32), (std::vector<LONG>{256, 1, 2, 3}));
  EXPECT_EQ(Settings(), before);
  const std::vector<std::string> names = Names(33, 64);
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[0], "");
  EXPECT_EQ(Settings(), before);
}

}  // namespace

namespace {

const std::string kSaturationItem =
    "*OpenUI *WXD_IDC_USER_QUALITY_EDIT_SATURATION: Numeric\n*NumericValue: \"0 0 -10 10 0 0 1 1\"\n"
    "*CloseUI: *WXD_IDC_USER_QUALITY_EDIT_SATURATION\n";

// Colour capabilities answer only while their setting is shown on some page of the context.
TEST_F(CapsTest, ColourCapabilitiesNeedTheirSettingShown) {
  Open(WithItems(BaseModel(), kSaturationItem));
  EXPECT_EQ(Caps(64), 1);
  EXPECT_EQ(Caps(262), 10);
  EXPECT_EQ(Caps(263), 0xFFF6);  // -10 as a 16-bit value
  {
    PagesWithout hidden(context_, 1085);  // the saturation edit control
    EXPECT_EQ(Caps(64), 0);
    EXPECT_EQ(Caps(262), 0);
    EXPECT_EQ(Caps(263), 0);
    // The defined-test itself still holds: the gate, not the answer, hides it.
    WithPrinter([&] { EXPECT_EQ(ApiCapsYesNo(context_, 64, nullptr), 1); });
  }
  EXPECT_EQ(Caps(64), 1);
}

TEST_F(CapsTest, JobActionsAreHiddenInTerminalServerSessions) {
  Open();
  ASSERT_EQ(Caps(50), 1);
  ASSERT_EQ(Caps(51), 1);
  Set(720, 1);  // xdmTSE
  for (DWORD id : {49u, 50u, 51u, 52u, 53u, 121u, 122u, 123u}) EXPECT_EQ(Caps(id), 0) << id;
  Set(720, 0);
  EXPECT_EQ(Caps(50), 1);
}

TEST_F(CapsTest, EmulationsOfACompactDriverFailWithTheirOwnCode) {
  Open();
  EXPECT_EQ(Caps(45), 2);  // the model's two emulations
  TearDown();
  Open({{ModelBlock(BaseModel(), "WXD_IDC_OTHERS_CHOICE_EMULATION"), ""}});
  // Without an emulation list: a plain failure.
  EXPECT_EQ(Caps(45), -1);
  EXPECT_EQ(WENXDrvGetLastError(handle_), 100);
  // A successful capability puts the code the caller had back.
  EXPECT_EQ(Caps(1), 1);
  EXPECT_EQ(WENXDrvGetLastError(handle_), 100);
  context_->identity->slots[kIdDriverType].number = 1;
  EXPECT_EQ(Caps(45), -1);
  EXPECT_EQ(WENXDrvGetLastError(handle_), 3);
}

TEST_F(CapsTest, ColourModeListsLeaveTheAdjustModeOn) {
  Open();
  Set(128, 1);  // xdmAdjustMode
  EXPECT_EQ(Caps(61), 2);  // the model's two grey modes
  WithPrinter([&] {
    EXPECT_EQ(ApiCapsColorModes(context_, 61, nullptr), 2);
    EXPECT_EQ(Get(128), 1u);
    EXPECT_EQ(ApiCapsColorModes(context_, 281, nullptr), 4);
    EXPECT_EQ(Get(128), 1u);
  });
  EXPECT_EQ(Caps(281), 4);
  EXPECT_EQ(Get(128), 1u);
}

// Capabilities that try settings or load stored ones put every byte of the settings back.
TEST_F(CapsTest, TrialCapabilitiesLeaveTheSettingsAsTheyWere) {
  Open();
  Set(58, 0);  // duplex off: 103 turns it on for its list
  Set(91, 0);
  const std::vector<BYTE> before = Settings();
  for (DWORD id : {103u, 104u, 105u, 106u, 271u, 272u}) {
    std::vector<char> buffer(64 * 64);
    const LONG n = Caps(id);
    EXPECT_GT(n, 0) << id;
    EXPECT_EQ(Caps(id, buffer.data()), n) << id;
    EXPECT_EQ(Settings(), before) << id;
  }
  EXPECT_EQ(List(103).size(), 10u);
  EXPECT_EQ(List(105).size(), 16u);
}

}  // namespace
