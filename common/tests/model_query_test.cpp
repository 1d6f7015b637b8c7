// Item queries over the model 179 description: nodes by id, symbol and table entry, types,
// defaults, value counts, capability lists, numeric ranges and the resolution table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model_eval.h"
#include "model/model_query.h"
#include "model_query_support.h"

namespace {


class ModelQueryTest : public ModelContextTest {
 protected:
  DescriptionItemNode Read(const DescriptionItemNode* node) { return MdlReadRecord<DescriptionItemNode>(node); }
};

TEST_F(ModelQueryTest, NodesTypesDefaultsAndCounts) {
  const struct {
    const char* what;
    DWORD settingId;
    DWORD type, typeWord;
    LONG defaultValue, count;
    DWORD defined;
  } cases[] = {
      {"paper: PickPage keeps its word", 8, 0x101, 0x101, LONG(Value("IDS_PAPERSIZE_A4")), -2, 1},
      {"source tray: PickSlot, default AUTO", 13, 0x201, 0x201, LONG(Value("IDS_SOURCE_AUTO")), 7, 1},
      {"media type: default plain", 54, 1, 1, LONG(Value("IDS_MEDIATYPE_NORMAL")), 8, 1},
      {"copies: Numeric", 12, 8, 8, 1, 0, 1},
      {"duplex: Boolean", 58, 4, 4, 0, 0, 1},
      {"PickOne with TypeUnknown is still defined", 704, 1, 0x2001, LONG(Value("XDMSAMMELO_OFF")), 2, 1},
      {"PickMany", 169, 2, 2, -2, 9, 1},
      {"no node", 9, 0, 0, 0, -1, 0},
      {"id 0", 0, 0, 0, 0, -1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MdlGetItemType(c.settingId, context_), c.type) << c.what;
    EXPECT_EQ(MdlGetItemTypeWord(c.settingId, context_), c.typeWord) << c.what;
    if (c.defaultValue != -2) {
      EXPECT_EQ(MdlGetItemDefault(c.settingId, context_), c.defaultValue) << c.what;
    }
    if (c.count != -2) {
      EXPECT_EQ(MdlGetItemValueCount(c.settingId, context_), c.count) << c.what;
    }
    EXPECT_EQ(MdlIsItemDefined(context_, 0, c.settingId), c.defined) << c.what;
  }
  // The paper item's default is its declared one, whatever position it has.
  WORD index = 0xFFFF;
  const void* papers = MdlGetItemValueList(8, context_, &index);
  ASSERT_NE(papers, nullptr);
  const void* entry = papers;
  for (WORD i = 0; i < index && entry != nullptr; ++i) entry = MdlNextValue(entry);
  EXPECT_EQ(MdlGetValueCode(entry), DWORD(MdlGetItemDefault(8, context_)));
  // Without a node the out argument is left alone.
  index = 77;
  EXPECT_EQ(MdlGetItemValueList(9, context_, &index), nullptr);
  EXPECT_EQ(index, 77);
  EXPECT_EQ(MdlCountList(nullptr), 0);
}

TEST_F(ModelQueryTest, AnItemOfUnknownTypeAloneIsNotDefined) {
  ModelDescription* small = BuildModel(
      "*OpenUI *WXD_xdmSammelo: TypeUnknown\n*CloseUI: *WXD_xdmSammelo\n"
      "*OpenUI *WXD_IDC_PRESET_EDIT_COPIES: Numeric\n*NumericValue: \"0 1 1 99 0 0 1 1\"\n"
      "*CloseUI: *WXD_IDC_PRESET_EDIT_COPIES\n");
  ASSERT_NE(small, nullptr);
  context_->model = small;
  ASSERT_NE(MdlLookupItemNode(704, context_), nullptr);
  EXPECT_EQ(MdlGetItemTypeWord(704, context_), 0x2000u);
  EXPECT_EQ(MdlGetItemType(704, context_), 0u);
  EXPECT_EQ(MdlIsItemDefined(context_, 0, 704), 0u);
  EXPECT_EQ(MdlIsItemDefined(context_, 0, 12), 1u);
  EXPECT_EQ(MdlGetMaxCopies(context_), 99);
  // Without rules every rule lookup finds nothing.
  EXPECT_EQ(MdlFindRuleBySymbol(SymbolOf("WXD_xdmSammelo"), context_), nullptr);
  EXPECT_EQ(MdlIsValueDisabledOrUnlisted(12, 0, context_), -1);
  context_->model = model_;
  free(small);
}

TEST_F(ModelQueryTest, IdentityAndSymbolLookups) {
  // Setting 15 has a base node and an Identity node; the slot holds the base node.
  const DescriptionItemNode* base = MdlLookupItemNode(15, context_);
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(Read(base).symbol, SymbolOf("WXD_IDC_PRESET_CHOICE_COLOR"));
  const DescriptionItemNode* identity = MdlFindItemNodeBySymbol(SymbolOf("WXD_IDC_BASIC_CHOICE_COLOR"), context_);
  ASSERT_NE(identity, nullptr);
  EXPECT_EQ(Read(identity).type, 0x1001);
  EXPECT_EQ(Read(identity).values, Read(base).values);
  EXPECT_EQ(MdlFindItemNodeBySymbol(SymbolOf("WXD_IDC_BASIC_CHOICE_COLOR"), context_), identity);
  EXPECT_EQ(MdlFindItemNodeBySymbol(1, context_), nullptr);
  // A PickOne node's options in order; other types have none.
  const void* first = MdlNextPickOption(base, nullptr);
  EXPECT_EQ(MdlGetValueCode(first), Value("IDS_COLOR"));
  EXPECT_EQ(MdlGetValueCode(MdlNextPickOption(base, first)), Value("IDS_MONO"));
  EXPECT_EQ(MdlNextPickOption(MdlLookupItemNode(12, context_), nullptr), nullptr);
  // Entry n of the item table is setting n + 1 in the low range.
  EXPECT_EQ(MdlFindItemNodeByIndex(context_, 7), MdlLookupItemNode(8, context_));
  EXPECT_EQ(MdlFindItemNodeByIndex(context_, 100000), nullptr);
  // Without a description nothing is found.
  context_->model = nullptr;
  EXPECT_EQ(MdlLookupItemNode(8, context_), nullptr);
  EXPECT_EQ(MdlGetItemValueCount(8, context_), -1);
  EXPECT_EQ(MdlGetUiResourceDllName(context_), nullptr);
  context_->model = model_;
  ASSERT_NE(MdlGetUiResourceDllName(context_), nullptr);
}

TEST_F(ModelQueryTest, BinListLeavesOutDisabledTrays) {
  std::vector<DWORD> codes;
  for (const char* name : {"IDS_SOURCE_AUTO", "IDS_SOURCE_TRAY1", "IDS_SOURCE_TRAY2", "IDS_SOURCE_TRAY3",
                           "IDS_SOURCE_LCT", "IDS_SOURCE_MANUAL"}) {
    const ValueNameRecord* record = CfgFindValueNameById(13, Value(name));
    ASSERT_NE(record, nullptr) << name;
    codes.push_back(DWORD(record->value));
  }
  const struct {
    const char* what;
    DWORD lct, manual;
    std::vector<DWORD> listed;
  } cases[] = {
      // Tray 3 is the bank's, like tray 4: without the bank neither is listed.
      {"no optional trays", 0, 0, {codes[0], codes[1], codes[2]}},
      {"LCT installed", 1, 0, {codes[0], codes[1], codes[2], codes[4]}},
      {"both installed", 1, 1, {codes[0], codes[1], codes[2], codes[4], codes[5]}},
  };
  for (const auto& c : cases) {
    CfgSetSettingValue(context_, 10018, c.lct);
    CfgSetSettingValue(context_, 10021, c.manual);
    const LONG count = MdlListBinCodes(context_, nullptr);
    ASSERT_EQ(count, LONG(c.listed.size())) << c.what;
    std::vector<WORD> buffer(count + 1, 0xEEEE);
    EXPECT_EQ(MdlListBinCodes(context_, buffer.data()), count) << c.what;
    for (LONG i = 0; i < count; ++i) EXPECT_EQ(buffer[i], WORD(c.listed[i])) << c.what << " #" << i;
    EXPECT_EQ(buffer[count], 0xEEEE) << c.what;
    // Names: the same bins, one terminated slot of 24 characters each, nothing written past them.
    EXPECT_EQ(MdlListBinNames(context_, nullptr, 24), count) << c.what;
    std::vector<WCHAR> names(count * 24 + 1, u'x');
    EXPECT_EQ(MdlListBinNames(context_, names.data(), 24), count) << c.what;
    for (LONG i = 0; i < count; ++i) EXPECT_EQ(names[i * 24 + 23], 0) << c.what << " #" << i;
    EXPECT_EQ(names[count * 24], u'x') << c.what;
  }
}

TEST_F(ModelQueryTest, EnabledValueCodesAndPaperCodes) {
  // Media type: every value listed (no value of it is disabled).
  const LONG media = MdlListEnabledValueCodes(context_, nullptr, 54);
  ASSERT_EQ(media, 8);
  std::vector<LONG> values(media);
  EXPECT_EQ(MdlListEnabledValueCodes(context_, values.data(), 54), media);
  EXPECT_EQ(values[1], CfgFindValueNameById(54, Value("IDS_MEDIATYPE_NORMAL"))->value);
  EXPECT_EQ(values[7], 272);  // index paper, the last
  // Not PickOne, or no node.
  EXPECT_EQ(MdlListEnabledValueCodes(context_, nullptr, 12), -1);
  EXPECT_EQ(MdlListEnabledValueCodes(context_, nullptr, 9), -1);
  // Item 13 is PickSlot (0x201): the low byte of its type makes it a PickOne list, offered as the bins are.
  EXPECT_EQ(MdlListEnabledValueCodes(context_, nullptr, 13), MdlListBinCodes(context_, nullptr));
  // Paper codes: the paper item is PickPage; another PickOne item (the media) lists all its
  // values; an item of no list, none.
  const LONG papers = MdlListPaperCodes(context_, nullptr, 8);
  EXPECT_EQ(papers, MdlGetItemValueCount(8, context_));
  EXPECT_EQ(MdlListPaperCodes(context_, nullptr, 54), MdlGetItemValueCount(54, context_));
  EXPECT_EQ(MdlListPaperCodes(context_, nullptr, 12), -1);
}

// An Identity item of a PickOne list (type 0x1001) lists the shared values under its own setting.
TEST_F(ModelQueryTest, IdentityItemOfAListListsItsValues) {
  ModelDescription* small = BuildModel(
      "*OpenUI *WXD_IDC_CHAPTER_CHOICE_TRAY: PickOne\n"
      "*WXD_IDC_CHAPTER_CHOICE_TRAY: IDList { IDS_SOURCE_TRAY1 IDS_SOURCE_TRAY2 IDS_SOURCE_MANUAL }\n"
      "*CloseUI: *WXD_IDC_CHAPTER_CHOICE_TRAY\n"
      "*OpenUI *WXD_IDC_COVER_CHOICE_TRAY: Identity *WXD_IDC_CHAPTER_CHOICE_TRAY\n"
      "*CloseUI: *WXD_IDC_COVER_CHOICE_TRAY\n");
  ASSERT_NE(small, nullptr);
  context_->model = small;
  ASSERT_EQ(MdlGetItemTypeWord(125, context_), 0x1001u);
  std::vector<LONG> values(3);
  EXPECT_EQ(MdlListEnabledValueCodes(context_, values.data(), 125), 3);
  EXPECT_EQ(values[2], CfgFindValueNameById(125, Value("IDS_SOURCE_MANUAL"))->value);
  context_->model = model_;
  free(small);
}

TEST_F(ModelQueryTest, RangesAndLimits) {
  SHORT minimums[2] = {}, maximums[2] = {};
  EXPECT_EQ(MdlGetScaleRange(context_, minimums, maximums), 1u);
  EXPECT_EQ(minimums[0], 25);
  EXPECT_EQ(maximums[1], 400);
  EXPECT_EQ(MdlGetScaleRange(context_, nullptr, nullptr), 0u);
  LONG lo = 0, hi = 0, lo2 = 0, hi2 = 0;
  EXPECT_EQ(MdlGetShiftMarginRange(context_, &lo, &hi, &lo2, &hi2), 1u);
  EXPECT_EQ(lo, -2362);
  EXPECT_EQ(hi2, 2362);
  EXPECT_EQ(MdlGetBindingMarginRange(context_, &lo, nullptr, nullptr, &hi2), 1u);
  EXPECT_EQ(lo, 0);
  // The creep margins are not in this description: asking fails, not asking succeeds.
  EXPECT_EQ(MdlGetCreepMarginRange(context_, &lo, nullptr, nullptr, nullptr), 0u);
  EXPECT_EQ(MdlGetCreepMarginRange(context_, nullptr, nullptr, nullptr, nullptr), 0u);
  EXPECT_EQ(MdlGetMaxCopies(context_), 999);
  EXPECT_EQ(MdlGetLandscapeAngle(context_), 90);
  CfgSetSettingValue(context_, 10014, 1);
  EXPECT_EQ(MdlHasDuplexUnit(context_), 1u);
  CfgSetSettingValue(context_, 10014, 0);
  EXPECT_EQ(MdlHasDuplexUnit(context_), 0u);
}

TEST_F(ModelQueryTest, Resolutions) {
  // The table: codes 3, 17, 18, 19, 20 and 36 are 600 by 600, 3 first.
  EXPECT_EQ(MdlFindResolutionCode(600, 600), 3u);
  EXPECT_EQ(MdlFindResolutionCode(0, 600), 0u);
  EXPECT_EQ(MdlFindResolutionCodeByDpi(600), 3u);
  EXPECT_EQ(MdlFindNextResolutionCode(600, 3), 17u);
  EXPECT_EQ(MdlFindNextResolutionCode(600, 20), 0u);  // the last 600-dpi row
  EXPECT_EQ(MdlFindNextResolutionCode(600, 9999), 0u);
  EXPECT_EQ(MdlFindResolution(0), nullptr);
  ASSERT_NE(MdlFindResolution(17), nullptr);
  EXPECT_EQ(MdlFindResolution(17)->ydpi, 600);
  // The model lists its output resolutions; the first is 600 dpi in both forms. A caller sizes its
  // buffer by a first call and gets exactly that many entries.
  for (DWORD mode : {0u, 1u}) {
    const LONG count = MdlListResolutions(context_, nullptr, mode);
    ASSERT_GE(count, 1);
    const LONG width = mode == 0 ? 2 : 1;
    std::vector<LONG> buffer(count * width + 1, -7);
    EXPECT_EQ(MdlListResolutions(context_, buffer.data(), mode), count);
    EXPECT_EQ(buffer[count * width], -7);
    EXPECT_EQ(buffer[0], mode == 0 ? 600 : 3);
  }
  // Without a description the driver's default resolution stands alone.
  context_->model = nullptr;
  LONG pair[3] = {0, 0, -7};
  EXPECT_EQ(MdlListResolutions(context_, pair, 0), 1);
  EXPECT_EQ(pair[0], 600);
  EXPECT_EQ(pair[1], 600);
  EXPECT_EQ(pair[2], -7);
  EXPECT_EQ(MdlListResolutionCodes(context_, pair), 1);
  EXPECT_EQ(pair[0], 3);
}

}  // namespace
