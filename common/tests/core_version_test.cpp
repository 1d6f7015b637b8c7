// Private DEVMODE versions: the comparison table, the version of a block, and the conversion loop
// over the rules of a small model description.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "model_query_support.h"
#include "settings/devmode_version.h"

namespace {

// Tests how stored private DEVMODE versions are judged and brought up to the driver's version. The
// first two tests compare version numbers directly and through a settings block. The conversion
// tests write a small description as text, parse, serialise and relocate it, and put it in the
// context in place of the fixture's model. Its rules mark one setting per version step, so the
// marks left in the block show which steps ran.
TEST(CfgDevmodeVersions, ComparisonTable) {
  struct Case {
    DWORD stored, driver, expected;
  };
  // An equal or newer stored version gives 0. Older ones give 1 or 2: 301 against 399 gives 1,
  // while 250 against 280 gives 2.
  const Case cases[] = {
      {321, 322, 1}, {322, 322, 0}, {330, 322, 0}, {410, 322, 0}, {299, 322, 2}, {250, 280, 2}, {301, 399, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(CfgCompareDevmodeVersions(c.stored, c.driver), c.expected) << c.stored;
}

TEST(CfgDevmodeVersions, ABlockIsComparedWithTheDriversVersion) {
  EXPECT_EQ(CfgCheckPrivateDevmodeVersion(nullptr), -1);
  // Zeroed memory is enough, as the loop below writes the version word before each check.
  auto* block = static_cast<SettingsBlock*>(std::calloc(1, sizeof(SettingsBlock)));
  const DWORD versions[][2] = {{321, 1}, {322, 0}, {250, 2}};
  for (const auto& v : versions) {
    std::memcpy(block->bytes + kPrivVersionOffset, &v[0], 4);
    EXPECT_EQ(CfgCheckPrivateDevmodeVersion(block), LONG(v[1])) << v[0];
  }
  std::free(block);
}

// Names of the conversion descriptions: the rule name from the database, the version setting
// 1020, and three settings that record which version steps ran.
int FindItem(const char* name, uint16_t* symbol, uint16_t* settingId) {
  struct Row {
    const char* name;
    uint16_t symbol, setting;
  };
  static const Row rows[] = {{"ConvertVersion", 3001, 1020}, {"Step320", 3002, 12}, {"Step321", 3003, 11},
                             {"Step322", 3004, 9}};
  // The local rows are searched first; other names, such as the conversion rule's, go on to the
  // control name database.
  for (const Row& r : rows) {
    if (std::strcmp(r.name, name) == 0) {
      *symbol = r.symbol;
      *settingId = r.setting;
      return 1;
    }
  }
  const NameEntry* entry = CfgFindControlNameByName(name);
  if (entry == nullptr) return 0;
  *symbol = entry->nameNumber;
  *settingId = entry->settingId;
  return 1;
}
int FindNothing(const char*, uint16_t*) { return 0; }

class CfgConversionTest : public ModelContextTest {
 protected:
  // The fixture's model goes back into the context before own_ is freed, so the base TearDown
  // never meets a dangling pointer.
  void TearDown() override {
    context_->model = model_;
    std::free(own_);
    ModelContextTest::TearDown();
  }
  // May be called again within a test: the previous description is detached and freed before the
  // new one is built.
  void UseDescription(const std::string& transact) {
    context_->model = model_;
    std::free(own_);
    own_ = nullptr;
    const std::string text =
        "*Judge 1=At320: ConvertVersion == 320\n*Judge 2=At321: ConvertVersion == 321\n"
        "*Judge 3=At322: ConvertVersion == 322\n"
        "*Action 1=Mark320: { {Step320 1} }\n*Action 2=Mark321: { {Step321 1} }\n"
        "*Action 3=Mark322: { {Step322 1} }\n*Action 4=Jump: { {ConvertVersion 322} }\n"
        "*Transact 1=Convert: " + transact + "\n"
        "*Exclusive: { {WXD_ConvertDevmode NULL NULL NULL NULL Convert NULL NULL} }\n";
    static const MdlNameResolver names{FindItem, FindNothing, FindNothing, FindNothing, FindNothing};
    const MdlParseOptions options{&names, nullptr, nullptr, nullptr, nullptr};
    DescriptionParseState* state =
        MdlParseDescription(reinterpret_cast<const unsigned char*>(text.data()), text.size(), &options);
    ASSERT_NE(state, nullptr);
    own_ = MdlSerializeDescription(state);
    ASSERT_NE(own_, nullptr);
    // Relocation has to come before the context gets the description, as the rules are read
    // through it.
    MdlRelocateDescription(own_);
    context_->model = own_;
    // Clears the marks and the version setting, so a second run in the same test does not see
    // those of the first.
    for (DWORD id : {12u, 11u, 9u, 1020u}) CfgSetSettingValue(context_, id, 0);
  }
  DWORD Value(DWORD id) { return DWORD(CfgGetSettingValue(context_, id)); }

  ModelDescription* own_ = nullptr;
};

TEST_F(CfgConversionTest, EveryVersionStepRunsTheRulesInTurn) {
  // Pairs in reverse order: each pass can only mark the step of the version it converts to.
  UseDescription("{ {At322 Mark322} {At321 Mark321} {At320 Mark320} }");
  // From 319 the passes run with versions 320, 321 and 322. Only one condition holds in each, so
  // three marks need three passes.
  EXPECT_EQ(CfgRunDevmodeConversion(319, 322, context_), 1u);
  EXPECT_EQ(Value(12), 1u);
  EXPECT_EQ(Value(11), 1u);
  EXPECT_EQ(Value(9), 1u);
  EXPECT_EQ(Value(1020), 322u);
  // From 321 only the last step runs.
  UseDescription("{ {At322 Mark322} {At321 Mark321} {At320 Mark320} }");
  EXPECT_EQ(CfgRunDevmodeConversion(321, 322, context_), 1u);
  EXPECT_EQ(Value(12) + Value(11), 0u);
  EXPECT_EQ(Value(9), 1u);
}

TEST_F(CfgConversionTest, ARuleThatRaisesTheVersionEndsTheLoop) {
  UseDescription("{ {At320 Mark320} {At320 Jump} {At321 Mark321} }");
  // The pass for 320 marks setting 12, then Jump sets setting 1020 to 322. That is already the
  // target version, so the pass for 321 does not follow.
  EXPECT_EQ(CfgRunDevmodeConversion(319, 322, context_), 1u);
  EXPECT_EQ(Value(12), 1u);
  EXPECT_EQ(Value(11), 0u);  // no second pass
  EXPECT_EQ(Value(1020), 322u);
}

}  // namespace
