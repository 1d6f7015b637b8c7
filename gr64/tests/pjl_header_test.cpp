// The PJL header generator: the escape-122 text table it takes its page-number forms from.
#include <gtest/gtest.h>

#include "escape_texts.h"

namespace {

TEST(EscapeTextTable, HoldsTheThreeFormsThenAnAllZeroEndRecord) {
  GrEscapeTextTableAccess access;
  auto records = access.Records();
  const WORD keys[] = {731, 733, 735};
  const WORD ids[] = {15000, 15001, 15002};
  for (size_t i = 0; i < kEscapeTextRows; ++i) {
    EXPECT_EQ(records[i].key, keys[i]);
    EXPECT_EQ(records[i].stringId, ids[i]);
  }
  const EscapeTextRecord& end = records[kEscapeTextRows];
  EXPECT_EQ(end.key, 0);
  EXPECT_EQ(end.stringId, 0);
  EXPECT_EQ(end.text[0], 0);
}

TEST(EscapeTextTable, FindsTheStringIdOfEachFormAndNoneForOtherCodes) {
  const struct {
    WORD code;
    WORD id;
  } cases[] = {{731, 15000}, {733, 15001}, {735, 15002}, {0, 0}, {732, 0}, {1, 0}};
  for (const auto& c : cases) EXPECT_EQ(GrFindPageFormStringId(c.code), c.id) << c.code;
}

}  // namespace
