#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vt::app {

// Evaluates the arithmetic formulas of skill descriptions. The rules are the data's, not
// ordinary notation: "^" binds tighter than "*" and "/" and groups from the right; a function
// (abs, log, tan, floor, sec, sin, cos) applies to everything up to the next "+", "-", "*", "/"
// or closing bracket, so sin(1)^2 is the sine of 1^2; "log" stands between its operands
// ("100 log 10" is 2); a digit before a letter multiplies. Letters other than function names are
// variables with a random whole value from 0 to 9, fixed within one evaluation, so callers
// replace them first. The first "#" ends the formula.
//
// Errors throw: more than 10 terms or variables `OutOfRangeError`, a number such as 1.2.3
// `FormatError`, a bracket or operator without its operands `InvalidOperationError`. Division
// by zero gives an infinity, not an error.
namespace ExpressionHelper {

struct Variable {
  char16_t variable = 0;
  double value = 0;
};

double Expression(std::string_view input);

// The normalising pass: letters resolved, the formula split into terms at the top-level signs.
std::vector<std::string> StandardInput(std::string_view input, std::vector<Variable>& vary,
                                       int& undefine);
// The evaluating pass: each term by operator precedence, summed from the last to the first.
double Calculate(const std::vector<std::string>& items);

}  // namespace ExpressionHelper
}  // namespace vt::app
