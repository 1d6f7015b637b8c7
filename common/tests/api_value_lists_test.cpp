// The value lists of a setting's model item that the printer interface shares.
#include <vector>

#include "api/value_lists.h"
#include "model_query_support.h"

namespace {

using ValueListsTest = ModelContextTest;

TEST_F(ValueListsTest, ListsTheValueNameValuesOfAPickOneItem) {
  WORD codes[16] = {};
  EXPECT_EQ(ApiListOptionValueIds(context_, nullptr, 10012), 2);
  ASSERT_EQ(ApiListOptionValueIds(context_, codes, 10012), 2);
  EXPECT_EQ(codes[0], 768);
  EXPECT_EQ(codes[1], 1024);
}

TEST_F(ValueListsTest, FlagOneLeavesOutValuesThatAreRestrictedNow) {
  // Transparency and thick paper are restricted while duplex printing is on.
  WORD all[16] = {}, open[16] = {};
  const LONG n = ApiListOptionValueIdsEx(context_, all, 54, 0);
  ASSERT_EQ(n, 8);  // index paper last
  ASSERT_EQ(CfgSetSettingValue(context_, 58, 1), 1u);
  const LONG m = ApiListOptionValueIdsEx(context_, open, 54, 1);
  ASSERT_EQ(m, 6);
  std::vector<WORD> expected;
  for (LONG i = 0; i < n; ++i) {
    if (all[i] != CfgFindValueNameByName("IDS_MEDIATYPE_TRANSPARENCY")->value &&
        all[i] != CfgFindValueNameByName("IDS_MEDIATYPE_THICK")->value)
      expected.push_back(all[i]);
  }
  EXPECT_EQ(std::vector<WORD>(open, open + m), expected);
}

TEST_F(ValueListsTest, ItemsThatAreNoPickOneListAnswerMinusOne) {
  WORD codes[16];
  for (DWORD setting : {12u /* Numeric */, 13u /* PickSlot */, 61u /* Boolean */, 5u /* no item */})
    EXPECT_EQ(ApiListOptionValueIds(context_, codes, setting), -1) << setting;
}

}  // namespace
