// Condition compiler and validator: postfix terms, strict left-to-right operators, limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model_parse.h"
#include "model_test_support.h"

namespace {

// Terms as text: I<setting> for an item, C<value> for a constant, an operator by its symbol,
// END for the end term.
std::string Show(const MdlCondition& e) {
  // The operator code is the index, so the order must follow the codes 1 to 9 and the end term at
  // 10. Slot 0 has its own name because the compiler does emit operator 0, as the "a =< b" case
  // below shows.
  static const char* const kOps[] = {"op0", "==", "!=", "&&", "||", "!", ">", "<", ">=", "<=", "END"};
  std::string s;
  for (uint32_t i = 0; i < e.count; ++i) {
    const MdlCondTerm& t = e.terms[i];
    if (!s.empty()) s += ' ';
    if (t.kind == kMdlTermItem) {
      s += "I" + std::to_string(t.operand);
    } else if (t.kind == kMdlTermConst) {
      s += "C" + std::to_string(t.operand);
    } else {
      // The bound keeps an operand above 10 from indexing past the table; it shows as "op?"
      // instead.
      s += t.operand <= 10 ? kOps[t.operand] : "op?";
    }
  }
  return s;
}

// Show copies the terms into a string before MdlFreeCondition releases them. Without a state there
// are no Judges to name, so a word can only be an item or a value.
std::string Compile(const std::string& text, DescriptionParseState* state = nullptr) {
  MdlCondition e;
  if (!MdlCompileConditionText(state, TestParseOptions(), text.data(), text.size(), &e)) return "rejected";
  std::string s = Show(e);
  MdlFreeCondition(&e);
  return s;
}

// Each operator applies to everything before it, whatever its usual rank. "a == b && c == d"
// becomes I101 I102 == I103 && I104 ==, which is ((a == b) && c) == d; only parentheses group the
// two comparisons. '!' is also parsed as standing between two operands, so "a ! b" compiles while
// "! a" is refused.
TEST(ModelExprTest, CompilesToPostfixWithoutPrecedence) {
  // Items a-d are settings 101-104; values A-F are 1-6.
  const struct {
    const char* text;
    const char* terms;
  } cases[] = {
      {"a == b", "I101 I102 == END"},
      {"(a == b)", "I101 I102 == END"},
      {"a == (b)", "I101 I102 == END"},
      {"a==b", "I101 I102 == END"},
      {"a == b && c", "I101 I102 == I103 && END"},
      {"a == b && c == d", "I101 I102 == I103 && I104 == END"},
      {"(a == b) && (c == d)", "I101 I102 == I103 I104 == && END"},
      {"a == B || c != 7", "I101 C2 == I103 || C7 != END"},
      {"a >= 3 && b <= 4", "I101 C3 >= I102 && C4 <= END"},
      {"a > b < c", "I101 I102 > I103 < END"},
      {"a ! b", "I101 I102 ! END"},
      {"a == b ! c", "I101 I102 == I103 ! END"},
      {"a == (! b)", "rejected"},
      {"a =< b", "I101 I102 op0 END"},
      {"((a)) == ((b))", "I101 I102 == END"},
      {"a == b } trailing", "I101 I102 == END"},
      {"a == b\n&& c", "I101 I102 == I103 && END"},
      {"! a", "rejected"},
      {"!", "rejected"},
      {"a == -1", "rejected"},
      {"a b", "rejected"},
      {"a ==", "rejected"},
      {"", "rejected"},
      {"nosuch == a", "rejected"},
      {"12abc == a", "rejected"},
      {"a == 99999999999", "rejected"},
      {"(a == -1)", "rejected"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Compile(c.text), c.terms) << c.text;
  }
}

TEST(ModelExprTest, ParenthesisDepthIsLimited) {
  // nested(2) gives "((a)) == b". The parentheses add no terms, so the depth is the one thing that
  // differs between the two calls.
  auto nested = [](int depth) {
    return std::string(depth, '(') + "a" + std::string(depth, ')') + " == b";
  };
  EXPECT_EQ(Compile(nested(kMdlMaxParenDepth)), "I101 I102 == END");
  EXPECT_EQ(Compile(nested(kMdlMaxParenDepth + 1)), "rejected");
}

TEST(ModelExprTest, ValidatorCountsOperands) {
  // Puts all operands first and then all operators, so a valid row must have exactly one operand
  // more than it has operators, plus the end term. At 128 operands and 127 operators the counts
  // still balance, yet the row is refused: 127 operands is the most that passes.
  auto make = [](int operands, int operators, bool end) {
    std::vector<MdlCondTerm> t;
    for (int i = 0; i < operands; ++i) t.push_back({kMdlTermConst, 1});
    for (int i = 0; i < operators; ++i) t.push_back({kMdlTermOp, 1});
    if (end) t.push_back({kMdlTermOp, kMdlOpEnd});
    return t;
  };
  const struct {
    int operands, operators;
    bool end;
    int valid;
  } cases[] = {
      {1, 0, true, 1},   {2, 1, true, 1},   {2, 0, true, 0},   {1, 1, true, 0},
      {127, 126, true, 1}, {128, 127, true, 0}, {1, 0, false, 0}, {0, 0, true, 0},
  };
  for (const auto& c : cases) {
    auto t = make(c.operands, c.operators, c.end);
    // The condition borrows the vector's storage, so t must outlive e and MdlFreeCondition must
    // not be called on it.
    MdlCondition e{static_cast<uint32_t>(t.size()), t.data()};
    EXPECT_EQ(MdlValidateCondition(&e), c.valid) << c.operands << " operands, " << c.operators << " operators";
  }
  EXPECT_EQ(MdlValidateCondition(nullptr), 0);
  // A term of an unknown kind is refused.
  MdlCondTerm bad[] = {{kMdlTermConst, 1}, {7, 0}, {kMdlTermOp, kMdlOpEnd}};
  MdlCondition e{3, bad};
  EXPECT_EQ(MdlValidateCondition(&e), 0);
  // '!' is counted as standing between two operands, like every operator.
  MdlCondTerm notOne[] = {{kMdlTermConst, 1}, {kMdlTermOp, kMdlOpNot}, {kMdlTermOp, kMdlOpEnd}};
  MdlCondTerm notTwo[] = {{kMdlTermConst, 1}, {kMdlTermConst, 2}, {kMdlTermOp, kMdlOpNot}, {kMdlTermOp, kMdlOpEnd}};
  MdlCondTerm notNone[] = {{kMdlTermOp, kMdlOpNot}, {kMdlTermConst, 1}, {kMdlTermOp, kMdlOpEnd}};
  MdlCondition one{3, notOne}, two{4, notTwo}, none{3, notNone};
  // One operand with one '!' is refused here, although the evaluator itself pops a single operand
  // for '!'.
  EXPECT_EQ(MdlValidateCondition(&one), 0);
  EXPECT_EQ(MdlValidateCondition(&two), 1);
  EXPECT_EQ(MdlValidateCondition(&none), 0);
}

TEST(ModelExprTest, EarlierJudgeIsInlinedAsIfParenthesised) {
  DescriptionParseState* s = ParseText(
      "*Judge 5=Big: a == A\n"
      "*Judge 6=Both: Big && b == B\n"
      "*Judge 7: c == C || Both\n");
  ASSERT_NE(s, nullptr);
  ASSERT_NE(MdlFindParsedJudge(s, 6), nullptr);
  // Big stands for "a == A". Reading left to right, the rest makes (Big && b) == B, hence the &&
  // before the second comparison.
  EXPECT_EQ(Show(MdlFindParsedJudge(s, 6)->expr), "I101 C1 == I102 && C2 == END");
  // The terms of Both go in as one operand: they are complete before || joins them to c == C.
  // Plain text substitution would give (c == C || a) == A instead and change the result.
  EXPECT_EQ(Show(MdlFindParsedJudge(s, 7)->expr), "I103 C3 == I101 C1 == I102 && C2 == || END");
  // A Judge is known by its name only; a class word is no expression operand.
  EXPECT_EQ(Compile("Judge5 && a", s), "rejected");
  MdlFreeParseState(s);
}

TEST(ModelExprTest, InlinedConditionsAreBoundedInSize) {
  // Each Judge doubles the one before; the chain passes the term limit after a dozen steps and
  // those Judges are refused alone.
  std::string text = "*Judge 1=J1: a == b\n";
  // Once one Judge is refused, its name is unknown to the next one, so the rest of the chain is
  // refused as well.
  for (int i = 2; i <= 14; ++i) {
    text += "*Judge " + std::to_string(i) + "=J" + std::to_string(i) + ": J" + std::to_string(i - 1) +
            " && J" + std::to_string(i - 1) + "\n";
  }
  text += "*Judge 20: c == d\n";
  DescriptionParseState* s = ParseText(text.c_str());
  ASSERT_NE(s, nullptr);
  for (int i = 1; i <= 14; ++i) {
    const MdlJudge* j = MdlFindParsedJudge(s, i);
    // J1 has 4 terms: two items, == and the end. J2 takes J1 twice without its end, then && and
    // one end: 3 + 3 + 1 + 1 = 8. J3 has 7 + 7 + 1 + 1 = 16.
    uint32_t terms = 4u << (i - 1);  // twice the terms of the Judge before
    if (terms <= kMdlMaxConditionTerms) {
      ASSERT_NE(j, nullptr) << i;
      EXPECT_EQ(j->expr.count, terms) << i;
    } else {
      EXPECT_EQ(j, nullptr) << i;
    }
  }
  // Judge 20 comes after the refused ones and uses none of them, so it must still be there.
  EXPECT_NE(MdlFindParsedJudge(s, 20), nullptr);
  MdlFreeParseState(s);
}

}  // namespace
