// Condition evaluator: operators over settings, the stack frame and its bounds, item values
// (option codes, text lengths, computed items), the read cache and computed item 1420.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_test_support.h"
#include "model/model_eval.h"
#include "winplat/host.h"

namespace {

constexpr DWORD kFrontFunc = 348;     // unsigned 32-bit, no value map
constexpr DWORD kApiUseFlag = 243;    // unsigned 8-bit
constexpr DWORD kOrientation = 7;     // stored 1/2, option codes 2026/2027
constexpr DWORD kFormName = 20;       // wide text of 64 bytes
constexpr DWORD kUnknownId = 2000;    // no such setting

constexpr MdlCondTerm I(WORD id) { return {kMdlTermItem, id}; }
constexpr MdlCondTerm C(WORD value) { return {kMdlTermConst, value}; }
constexpr MdlCondTerm Op(WORD op) { return {kMdlTermOp, op}; }
constexpr MdlCondTerm kEnd = {kMdlTermOp, kMdlOpEnd};
constexpr WORD kEq = 1, kNe = 2, kAnd = 3, kOr = 4, kNot = 5, kGt = 6, kLt = 7, kGe = 8, kLe = 9;

class ModelEvalTest : public CoreContextTest {
 protected:
  DWORD Eval(const std::vector<MdlCondTerm>& terms) { return MdlEvalCondition(terms.data(), context_); }
  SHORT Top() { return context_->workArea->evalStackTop; }
  void SetText(DWORD id, const char16_t* text) { ASSERT_NE(CfgSetSettingText(context_, Item(id), text), nullptr); }
};

TEST_F(ModelEvalTest, OperatorsOverSettings) {
  ASSERT_NE(context_->workArea->evalStack, nullptr);
  CfgSetSettingValue(context_, kFrontFunc, 0xFFFFFFFF);
  CfgSetSettingValue(context_, kApiUseFlag, 5);
  CfgSetSettingValue(context_, kOrientation, 2);
  const struct {
    const char* what;
    std::vector<MdlCondTerm> terms;
    DWORD expected;
  } cases[] = {
      {"0xFFFFFFFF > 1 is unsigned", {I(kFrontFunc), C(1), Op(kGt), kEnd}, 1},
      {"0xFFFFFFFF < 1", {I(kFrontFunc), C(1), Op(kLt), kEnd}, 0},
      {"1 >= 0xFFFFFFFF", {C(1), I(kFrontFunc), Op(kGe), kEnd}, 0},
      {"1 <= 0xFFFFFFFF", {C(1), I(kFrontFunc), Op(kLe), kEnd}, 1},
      {"value == 5", {I(kApiUseFlag), C(5), Op(kEq), kEnd}, 1},
      {"value != 5", {I(kApiUseFlag), C(5), Op(kNe), kEnd}, 0},
      {"3 >= 3", {C(3), C(3), Op(kGe), kEnd}, 1},
      {"4 <= 3", {C(4), C(3), Op(kLe), kEnd}, 0},
      {"0 && 1 pops both", {C(0), C(1), Op(kAnd), kEnd}, 0},
      {"2 && 3", {C(2), C(3), Op(kAnd), kEnd}, 1},
      {"0 || 7", {C(0), C(7), Op(kOr), kEnd}, 1},
      {"0 || 0", {C(0), C(0), Op(kOr), kEnd}, 0},
      {"! value", {I(kApiUseFlag), Op(kNot), kEnd}, 0},
      {"! 0", {C(0), Op(kNot), kEnd}, 1},
      {"! takes one operand", {C(4), C(0), Op(kNot), Op(kAnd), kEnd}, 1},
      {"a ! b as compiled leaves a below the result", {C(7), C(0), Op(kNot), kEnd}, 1},
      {"the option code is compared, not the stored value", {I(kOrientation), C(2027), Op(kEq), kEnd}, 1},
      {"stored value 2 is no option code", {I(kOrientation), C(2), Op(kEq), kEnd}, 0},
      {"the end pops the top", {C(7), C(9), kEnd}, 9},
      {"operator 0 is skipped", {C(7), Op(0), kEnd}, 7},
      {"operator 11 is skipped", {C(7), Op(11), kEnd}, 7},
      {"an unknown kind is skipped", {C(7), {9, 1}, kEnd}, 7},
      {"an operator short of operands reads 0", {C(5), Op(kEq), kEnd}, 0},
      {"end on an empty stack reads 0", {kEnd}, 0},
      {"an unknown setting ends with 0", {I(kUnknownId), Op(kNot), kEnd}, 0},
      {"an unknown setting after others ends with 0", {C(1), C(1), I(kUnknownId), kEnd}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Eval(c.terms), c.expected) << c.what;
    EXPECT_EQ(Top(), 0) << c.what;
  }
  EXPECT_EQ(MdlEvalCondition(nullptr, context_), 0u);
  // Asking changes nothing.
  EXPECT_EQ(CfgGetSettingValue(context_, kApiUseFlag), 5u);
}

TEST_F(ModelEvalTest, TextSettingsCountTheirCharacters) {
  const std::vector<MdlCondTerm> length = {I(kFormName), kEnd};
  SetText(kFormName, u"");  // a fresh block holds the default form name
  EXPECT_EQ(Eval(length), 0u);
  SetText(kFormName, u"abc");
  EXPECT_EQ(Eval(length), 3u);
  // Without memory for the text the item reads 0.
  WinplatFailGlobalAllocAt(1);
  EXPECT_EQ(Eval(length), 0u);
  WinplatFailGlobalAllocAt(0);
}

// Each read of a text setting takes one allocation; making the second one fail shows whether the
// setting was read a second time.
TEST_F(ModelEvalTest, ConsecutiveTermsOfOneSettingReadItOnce) {
  SetText(kFormName, u"abc");
  const struct {
    const char* what;
    std::vector<MdlCondTerm> terms;
    DWORD expected;
  } cases[] = {
      {"same setting twice: one read", {I(kFormName), I(kFormName), Op(kEq), kEnd}, 1},
      {"another setting between: a second read", {I(kFormName), I(kApiUseFlag), Op(kOr), I(kFormName), Op(kAnd), kEnd},
       0},
  };
  for (const auto& c : cases) {
    WinplatFailGlobalAllocAt(2);
    EXPECT_EQ(Eval(c.terms), c.expected) << c.what;
    WinplatFailGlobalAllocAt(0);
  }
}

TEST_F(ModelEvalTest, StackStaysInsideItsBuffer) {
  // More pushes than the stack holds: the evaluation fails instead of writing past the buffer.
  std::vector<MdlCondTerm> deep(kMdlEvalStackEntries + 10, C(1));
  deep.push_back(kEnd);
  EXPECT_EQ(Eval(deep), 0u);
  EXPECT_EQ(Top(), 0);
  // Exactly full still works.
  std::vector<MdlCondTerm> full(kMdlEvalStackEntries, C(1));
  full.push_back(kEnd);
  EXPECT_EQ(Eval(full), 1u);
  EXPECT_EQ(Top(), 0);
}

TEST_F(ModelEvalTest, EvaluationKeepsWhatLiesBelowItsFrame) {
  ASSERT_EQ(MdlPushEvalStack(context_, 41), 1u);
  ASSERT_EQ(MdlPushEvalStack(context_, 42), 1u);
  // An operator short of operands must not take the entries an outer user pushed.
  EXPECT_EQ(Eval({Op(kOr), Op(kOr), kEnd}), 0u);
  EXPECT_EQ(Top(), 2);
  EXPECT_EQ(MdlPopEvalStack(context_), 42u);
  EXPECT_EQ(MdlPopEvalStack(context_), 41u);
  EXPECT_EQ(MdlPopEvalStack(context_), 0u);
  EXPECT_EQ(Top(), 0);
  // A top damaged by a caller is reset rather than used as an index.
  context_->workArea->evalStackTop = 300;
  EXPECT_EQ(Eval({C(6), kEnd}), 6u);
  EXPECT_EQ(Top(), 0);
  for (DWORD i = 0; i < kMdlEvalStackEntries; ++i) ASSERT_EQ(MdlPushEvalStack(context_, i), 1u);
  EXPECT_EQ(MdlPushEvalStack(context_, 1), 0u);
  context_->workArea->evalStackTop = 0;
}

TEST_F(ModelEvalTest, StackLifecycle) {
  MdlFreeEvalStack(context_);
  EXPECT_EQ(context_->workArea->evalStack, nullptr);
  EXPECT_EQ(Eval({C(1), kEnd}), 0u);
  EXPECT_EQ(MdlPushEvalStack(context_, 1), 0u);
  WinplatFailGlobalAllocAt(1);
  EXPECT_EQ(MdlAllocEvalStack(context_), -1);
  WinplatFailGlobalAllocAt(0);
  EXPECT_EQ(MdlAllocEvalStack(context_), 0);
  EXPECT_EQ(Eval({C(1), kEnd}), 1u);
  EXPECT_EQ(MdlAllocEvalStack(nullptr), -1);
}

TEST_F(ModelEvalTest, ComputedItemValues) {
  // 1420: previews may be printed.
  const struct {
    const char* what;
    ULONG_PTR frontFunc, apiUse, sammelo, preview, quickView;
    DWORD expected;
  } cases[] = {
      {"all hold", 0x100, 0, 0, 1, 1, 1},
      {"front function bit clear", 0x0FF, 0, 0, 1, 1, 0},
      {"API in use", 0x100, 1, 0, 1, 1, 0},
      {"collection bit 0 set", 0x100, 0, 1, 1, 1, 0},
      {"collection bit 1 only", 0x100, 0, 2, 1, 1, 1},
      {"preview off", 0x100, 0, 0, 0, 1, 0},
      {"quick view absent", 0x100, 0, 0, 1, 0, 0},
  };
  for (const auto& c : cases) {
    CfgSetSettingValue(context_, kFrontFunc, c.frontFunc);
    CfgSetSettingValue(context_, kApiUseFlag, c.apiUse);
    CfgSetSettingValue(context_, 704, c.sammelo);
    CfgSetSettingValue(context_, 601, c.preview);
    CfgSetSettingValue(context_, 705, c.quickView);
    EXPECT_EQ(MdlCalcJudgeHookCore(context_, 1420), c.expected) << c.what;
    EXPECT_EQ(Eval({I(1420), kEnd}), c.expected) << c.what;
  }
  EXPECT_EQ(MdlCalcJudgeHookCore(context_, 1421), 0u);
  EXPECT_EQ(Eval({I(1451), Op(kNot), kEnd}), 1u);
  // Module items come from the modules: 1404 holds while the copies are below the separation cycle.
  CfgSetSettingValue(context_, 12, 2);
  CfgSetSettingValue(context_, 411, 5);
  EXPECT_EQ(Eval({I(1404), kEnd}), 1u);
  CfgSetSettingValue(context_, 411, 2);
  EXPECT_EQ(Eval({I(1404), kEnd}), 0u);
  // Computed items are never read from their stored bits.
  ContextSettingItem* computed = Item(827);
  ASSERT_NE(computed, nullptr);
  CfgSetSettingValue(context_, 827, 1);
  EXPECT_EQ(Eval({I(827), kEnd}), 0u);
}

}  // namespace
