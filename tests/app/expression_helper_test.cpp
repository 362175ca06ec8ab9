/*
 * Feeds formula text to the expression evaluator and checks the number or the error type that
 * comes back. The cases fix precedence, associativity and functions, then the random value of
 * letters left in a formula, then the limits on its size and form. One test also looks at the
 * intermediate terms that StandardInput produces.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/expression_helper.h"
#include "base/error.h"

namespace vt::app {
namespace {

TEST(ExpressionHelperTest, FollowsTheDataRules) {
  struct Case {
    const char* formula;
    double value;
  };
  // Powers group from the right, so 2^3^2 is 2^9 = 512, while 10-2-3 groups from the left and
  // gives 5. Division keeps fractions: 10/4*2 is 5. An empty formula counts as 0.
  const Case cases[] = {
      {"2+3*4", 14},        {"10-2-3", 5},       {"(1+2)*3", 9},
      {"2^3^2", 512},       {"-5", -5},          {"8/2", 4},
      {"100 log 10", 2},    {"2*abs(3-5)", 4},   {"floor(2.7)*10", 20},
      {"3#+4", 3},          {"2*3^2", 18},       {"1.5*4", 6},
      {"10/4*2", 5},        {"(2+3)*(4-1)", 15}, {"", 0},
      {"cos(0)+sec(0)", 2}, {"2 * 3", 6},        {"sin(1)^2", std::sin(1.0)},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(ExpressionHelper::Expression(c.formula), c.value, 1e-9) << c.formula;
  }
  EXPECT_TRUE(std::isinf(ExpressionHelper::Expression("1/0")));
}

TEST(ExpressionHelperTest, UnreplacedLettersAreRandomDigitsFixedPerCall) {
  std::set<double> seen;
  for (int i = 0; i < 200; ++i) {
    double value = ExpressionHelper::Expression("2a");
    // A number next to a letter multiplies it, so "2a" is twice a digit from 0 to 9: an even value
    // from 0 to 18.
    EXPECT_EQ(std::fmod(value, 2), 0);
    EXPECT_GE(value, 0);
    EXPECT_LE(value, 18);
    seen.insert(value);
    EXPECT_EQ(ExpressionHelper::Expression("a-a"), 0);  // one value per letter and call
  }
  EXPECT_GT(seen.size(), 3u);
  std::vector<ExpressionHelper::Variable> vary;
  int defined = 0;
  auto terms = ExpressionHelper::StandardInput("asin(1)+ab", vary, defined);
  ASSERT_EQ(terms.size(), 2u);
  // The name asin is not known as a function: its a becomes a variable multiplied by sin(1).
  EXPECT_NE(terms[0].find("*sin(1)"), std::string::npos);
  EXPECT_EQ(defined, 3);  // x, a and b
}

TEST(ExpressionHelperTest, BadFormulasThrow) {
  EXPECT_THROW(ExpressionHelper::Expression("1.2.3"), FormatError);
  EXPECT_THROW(ExpressionHelper::Expression("1+2+3+4+5+6+7+8+9+10+11"), OutOfRangeError);
  EXPECT_THROW(ExpressionHelper::Expression("a+b+c+d+e+f+g+h+i+j"), OutOfRangeError);  // 10 and x
  EXPECT_THROW(ExpressionHelper::Expression("1)"), InvalidOperationError);
  EXPECT_THROW(ExpressionHelper::Expression("**3"), InvalidOperationError);
}

}  // namespace
}  // namespace vt::app
