/*
 * Evaluates a formula in two passes. `StandardInput` replaces variable letters with numbers,
 * writes out implied multiplications and cuts the text at the signs outside brackets; `Calculate`
 * then runs `Term` on each piece with a number stack and an operator stack and adds the results. A
 * piece keeps its sign, so subtraction becomes adding a negative term: "8-3" gives "8" and "-3",
 * which sum to 5. Both passes append "#" as an end mark, which lets their scans look ahead without
 * a length check.
 */
#include "app/expression_helper.h"

#include <cmath>
#include <string>

#include "base/error.h"
#include "base/format.h"
#include "base/numbers.h"
#include "base/random.h"

namespace vt::app::ExpressionHelper {
namespace {

constexpr int kMaxTerms = 10;
constexpr int kMaxVariables = 10;
constexpr std::string_view kFunctions[] = {"abs", "log", "tan", "floor", "sec", "sin", "cos"};

bool IsLower(char c) {
  return c >= 'a' && c <= 'z';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsFunction(std::string_view name) {
  for (std::string_view function : kFunctions) {
    if (name == function) return true;
  }
  return false;
}

class Variables {
 public:
  Variables(std::vector<Variable>& table, int& defined, Random& random)
      : table_(table), defined_(defined), random_(random) {}

  // Gives a letter the same text each time it occurs, drawing a value on first use. `defined_` is
  // the caller's counter: rows below it are in use. "x" holds row 0 from the start, so it counts
  // towards the limit even in a formula without it.
  std::string ValueOf(char letter) {
    for (int i = 0; i < defined_; ++i) {
      if (table_[static_cast<std::size_t>(i)].variable == static_cast<char16_t>(letter)) {
        return Text(table_[static_cast<std::size_t>(i)].value);
      }
    }
    if (defined_ >= kMaxVariables) throw OutOfRangeError("a formula has more than 10 variables");
    double value = random_.Next(0, 10);
    table_[static_cast<std::size_t>(defined_++)] = {static_cast<char16_t>(letter), value};
    return Text(value);
  }

 private:
  static std::string Text(double value) { return FormatValue(FormatArg(value)); }
  std::vector<Variable>& table_;
  int& defined_;
  Random& random_;
};

[[noreturn]] void EmptyStack() {
  throw InvalidOperationError("formula: stack empty");
}

double Pop(std::vector<double>& numbers) {
  if (numbers.empty()) EmptyStack();
  double value = numbers.back();
  numbers.pop_back();
  return value;
}

void Apply(const std::string& op, std::vector<double>& numbers) {
  if (op == "+" || op == "-" || op == "*" || op == "/" || op == "^" || op == "log") {
    // The right operand was pushed last and so comes off first; swapping the two pops would turn
    // 8-3 into 3-8.
    double right = Pop(numbers);
    double left = Pop(numbers);
    double result;
    if (op == "+") {
      result = left + right;
    } else if (op == "-") {
      result = left - right;
    } else if (op == "*") {
      result = right * left;
    } else if (op == "/") {
      // The reciprocal is rounded before the multiplication, so the last digits can differ from
      // those of a plain `left / right`.
      result = (1 / right) * left;
    } else if (op == "^") {
      result = std::pow(left, right);
    } else {
      // The right operand is the base: log10(100) / log10(10) is 2.
      result = std::log10(left) / std::log10(right);
    }
    numbers.push_back(result);
    return;
  }
  // From here on one operand is used, and angles are in radians. A "(" that was never closed also
  // gets here from the final loop of `Term` and changes nothing.
  double (*function)(double) = nullptr;
  if (op == "sin") function = [](double v) { return std::sin(v); };
  if (op == "cos") function = [](double v) { return std::cos(v); };
  if (op == "tan") function = [](double v) { return std::tan(v); };
  if (op == "sec") function = [](double v) { return 1 / std::cos(v); };
  if (op == "abs") function = [](double v) { return std::fabs(v); };
  if (op == "floor") function = [](double v) { return std::floor(v); };
  if (function == nullptr) return;  // an unknown name leaves the numbers alone
  numbers.push_back(function(Pop(numbers)));
}

double Term(std::string term) {
  term += '#';
  // The 0 is the left operand of a leading sign: "-3" is worked out as 0-3. It also makes an empty
  // term evaluate to 0.
  std::vector<double> numbers{0};
  std::vector<std::string> ops;
  auto popOp = [&] {
    std::string op = std::move(ops.back());
    ops.pop_back();
    return op;
  };
  std::size_t i = 0;
  while (term[i] != '#') {
    char c = term[i];
    if (IsDigit(c)) {
      std::size_t end = i;
      while (IsDigit(term[end]) || term[end] == '.') ++end;
      numbers.push_back(ParseDouble(std::string_view(term).substr(i, end - i)));
      i = end;
      continue;
    }
    if (IsLower(c)) {
      std::size_t end = i;
      while (IsLower(term[end])) ++end;
      // A function waits on the stack like an operator, without applying what is already there; a
      // later operator or bracket triggers it.
      ops.push_back(term.substr(i, end - i));
      i = end;
      continue;
    }
    if (c == ')') {
      while (true) {
        if (ops.empty()) EmptyStack();
        std::string op = popOp();
        if (op == "(") break;
        Apply(op, numbers);
      }
    } else if (c == '+' || c == '-') {
      while (!ops.empty() && ops.back() != "(") Apply(popOp(), numbers);
      ops.emplace_back(1, c);
    } else if (c == '*' || c == '/') {
      // Waiting operators of equal or tighter binding are applied first, so 8/2*4 is 4*4 = 16. A
      // waiting sign goes back on the stack, because it needs the finished product: "-2*3" is 0-6.
      while (!ops.empty() && ops.back() != "(") {
        std::string op = popOp();
        if (op == "+" || op == "-") {
          ops.push_back(std::move(op));
          break;
        }
        Apply(op, numbers);
      }
      ops.emplace_back(1, c);
    } else if (c == '^' || c == '(') {
      // Nothing is applied before a "^", which makes it group from the right: 2^3^2 becomes 2^9 =
      // 512.
      ops.emplace_back(1, c);
    }
    // Characters without a rule, such as spaces, are passed over here.
    ++i;
  }
  while (!ops.empty()) Apply(popOp(), numbers);
  if (numbers.empty()) EmptyStack();
  return numbers.back();
}

}  // namespace

std::vector<std::string> StandardInput(std::string_view input, std::vector<Variable>& vary,
                                       int& undefine) {
  Random random;
  vary.assign(kMaxVariables, Variable());
  vary[0] = {u'x', static_cast<double>(random.Next(0, 10))};
  undefine = 1;
  Variables variables(vary, undefine, random);

  std::string text = std::string(input) + "#";
  std::vector<std::string> items;
  std::string current;
  int depth = 0;
  auto finishTerm = [&] {
    if (static_cast<int>(items.size()) >= kMaxTerms) {
      throw OutOfRangeError("a formula has more than 10 terms");
    }
    items.push_back(std::move(current));
    current.clear();
  };
  std::size_t i = 0;
  while (text[i] != '#') {
    char c = text[i];
    char next = text[i + 1];
    // Only the digit is consumed; the letter is handled on the next round. With x = 7, "12x"
    // becomes "12*7".
    if (IsDigit(c) && IsLower(next)) {
      current += c;
      current += '*';
      ++i;
    } else if (IsLower(c) && IsLower(next)) {
      std::size_t end = i;
      while (IsLower(text[end])) ++end;
      std::string_view run = std::string_view(text).substr(i, end - i);
      while (!run.empty()) {
        // The whole rest of the run is compared, so a function name counts only at the run's end:
        // "xsin" becomes the value of x, "*" and "sin".
        if (IsFunction(run)) {
          current += run;
          break;
        }
        current += variables.ValueOf(run.front());
        run.remove_prefix(1);
        if (!run.empty()) current += '*';
      }
      i = end;
    } else if (IsLower(c)) {
      current += variables.ValueOf(c);
      ++i;
    } else {
      if (c == '(') ++depth;
      if (c == ')') --depth;
      // A sign inside brackets stays in its term: "2*(3+4)-5" splits into "2*(3+4)" and "-5". A
      // formula that starts with a sign yields an empty first term, which also counts towards the
      // limit.
      if ((c == '+' || c == '-') && depth == 0) finishTerm();
      current += c;
      ++i;
    }
  }
  finishTerm();
  return items;
}

double Calculate(const std::vector<std::string>& items) {
  double sum = 0;
  // Floating-point sums depend on their order, so changing the direction can change the last
  // digits.
  for (auto it = items.rbegin(); it != items.rend(); ++it) sum += Term(*it);
  return sum;
}

double Expression(std::string_view input) {
  std::vector<Variable> vary;
  int undefine = 0;
  return Calculate(StandardInput(input, vary, undefine));
}

}  // namespace vt::app::ExpressionHelper
