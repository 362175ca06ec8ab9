/*
 * Gives fixed outcomes to arithmetic, conversions and number parsing that plain C++ would leave
 * undefined or unreported. The rounding functions scale up, round and scale back, and the
 * `RoundTo` conversions pass such a result on to the range-checked truncation. Integer text goes
 * through one template that reports by flags, which the throwing parsers turn into exceptions and
 * the `Try` parsers into an empty optional. For floats it is the other way round: the throwing
 * parser wraps the optional one.
 */
#include "base/numbers.h"

#include <cerrno>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "base/error.h"

namespace vt {
namespace {

double Scale(int digits) {
  return std::pow(10.0, digits);
}

[[noreturn]] void ThrowZeroDivisor() {
  throw ArithmeticError("division by zero");
}

[[noreturn]] void ThrowDoesNotFit(double value, const char* type) {
  throw ArithmeticError(fmt::format("{} does not fit in {}", value, type));
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

template <class Int>
Int ParseInteger(std::string_view original, bool& ok, bool& overflow) {
  ok = false;
  overflow = false;
  std::string_view text = Trim(original);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return 0;
  using Unsigned = std::make_unsigned_t<Int>;
  // The magnitude is built unsigned, and a negative number may be one larger: for int32 the limit
  // is 2147483647, or 2147483648 after a minus.
  Unsigned limit = negative ? Unsigned(std::numeric_limits<Int>::max()) + 1
                            : Unsigned(std::numeric_limits<Int>::max());
  Unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    Unsigned digit = Unsigned(c - '0');
    // Tests before multiplying, so `value` itself cannot wrap. For int32 "2147483648", the last
    // step compares 214748364 with (2147483647 - 8) / 10 = 214748363 and overflows; with a minus
    // the bound is 214748364 and the digit is accepted.
    if (value > (limit - digit) / 10) overflow = true;
    if (!overflow) value = value * 10 + digit;
  }
  if (overflow) return 0;
  ok = true;
  // Negating while unsigned lets the smallest value through, whose magnitude has no positive
  // signed form.
  return negative ? Int(Unsigned(0) - value) : Int(value);
}

template <class Int>
Int ParseOrThrow(std::string_view text, const char* type) {
  bool ok, overflow;
  Int value = ParseInteger<Int>(text, ok, overflow);
  // Tested before `ok`, which is false after an overflow too.
  if (overflow) throw ArithmeticError(fmt::format("\"{}\" does not fit in {}", text, type));
  if (!ok) throw FormatError(fmt::format("\"{}\" is not an integer", text));
  return value;
}

}  // namespace

// With two digits, 0.125 becomes 12.5, then 12, then 0.12. Ties go to even only while the
// floating-point rounding mode is left at its default, since `nearbyint` follows that mode.
double RoundHalfEven(double value, int digits) {
  if (!std::isfinite(value)) return value;
  if (digits == 0) return std::nearbyint(value);  // the default rounding mode: ties to even
  double scale = Scale(digits);
  double scaled = value * scale;
  // The scaling overflowed, as for 1e300 with 10 digits; dividing back would give an infinity, so
  // the value is returned unrounded.
  if (!std::isfinite(scaled)) return value;
  return std::nearbyint(scaled) / scale;
}

double RoundHalfAway(double value, int digits) {
  if (!std::isfinite(value)) return value;
  if (digits == 0) return std::round(value);
  double scale = Scale(digits);
  double scaled = value * scale;
  if (!std::isfinite(scaled)) return value;
  return std::round(scaled) / scale;
}

int32_t Divide(int32_t dividend, int32_t divisor) {
  if (divisor == 0) ThrowZeroDivisor();
  // The smallest value over -1 is undefined for signed division, so the negation is done unsigned,
  // where it wraps back to the smallest value.
  if (divisor == -1) return int32_t(0u - uint32_t(dividend));
  return dividend / divisor;
}

int64_t Divide(int64_t dividend, int64_t divisor) {
  if (divisor == 0) ThrowZeroDivisor();
  if (divisor == -1) return int64_t(0u - uint64_t(dividend));
  return dividend / divisor;
}

int32_t Modulo(int32_t dividend, int32_t divisor) {
  if (divisor == 0) ThrowZeroDivisor();
  // The remainder by -1 is 0 for any dividend, but computing it for the smallest value would be
  // undefined.
  if (divisor == -1) return 0;
  return dividend % divisor;
}

int64_t Modulo(int64_t dividend, int64_t divisor) {
  if (divisor == 0) ThrowZeroDivisor();
  if (divisor == -1) return 0;
  return dividend % divisor;
}

double DivideChecked(double dividend, double divisor) {
  // Negative zero compares equal to 0.0 and throws as well.
  if (divisor == 0.0) ThrowZeroDivisor();
  return dividend / divisor;
}

int32_t TruncateToInt32(double value) {
  double whole = std::trunc(value);
  // Written as a negated range test so that NaN, which fails both comparisons, also throws.
  // Truncating first lets 2147483647.9 pass as 2147483647.
  if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) ThrowDoesNotFit(value, "int32");
  return static_cast<int32_t>(whole);
}

int64_t TruncateToInt64(double value) {
  double whole = std::trunc(value);
  // The upper bound is strict because the largest int64 has no exact double; the nearest one is
  // 2^63, which is already out of range.
  if (!(whole >= -9223372036854775808.0 && whole < 9223372036854775808.0)) {
    ThrowDoesNotFit(value, "int64");
  }
  return static_cast<int64_t>(whole);
}

int32_t RoundToInt32(double value) {
  return TruncateToInt32(RoundHalfEven(value));
}
int64_t RoundToInt64(double value) {
  return TruncateToInt64(RoundHalfEven(value));
}

int32_t SaturateToInt32(double value) {
  if (std::isnan(value)) return 0;
  // Both bounds are handled before the cast, which is undefined for a value outside the type.
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

int32_t ParseInt32(std::string_view text) {
  return ParseOrThrow<int32_t>(text, "int32");
}
int64_t ParseInt64(std::string_view text) {
  return ParseOrThrow<int64_t>(text, "int64");
}

std::optional<int32_t> TryParseInt32(std::string_view text) {
  bool ok, overflow;
  int32_t value = ParseInteger<int32_t>(text, ok, overflow);
  if (!ok) return std::nullopt;
  return value;
}

std::optional<int64_t> TryParseInt64(std::string_view text) {
  bool ok, overflow;
  int64_t value = ParseInteger<int64_t>(text, ok, overflow);
  if (!ok) return std::nullopt;
  return value;
}

std::optional<double> TryParseDouble(std::string_view original) {
  std::string_view text = Trim(original);
  if (text.empty()) return std::nullopt;
  // Only plain decimal forms; "inf", "nan" and hex floats are not numbers in data.
  for (char c : text) {
    bool allowed =
        (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E';
    if (!allowed) return std::nullopt;
  }
  // `from_chars` accepts a leading minus but no plus.
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "12e" stops after "12" and is refused.
  if (end != text.data() + text.size()) return std::nullopt;
  if (error == std::errc::result_out_of_range) {
    // Too large becomes an infinity, too small zero, as the text's sign says.
    bool negative = text.front() == '-';
    // `from_chars` leaves `value` untouched when out of range, so `strtod` supplies the result; it
    // needs a terminated string, which a view does not promise. "1e999" gives infinity.
    std::string copy(text);
    value = std::strtod(copy.c_str(), nullptr);
    if (std::isnan(value)) return std::nullopt;
    if (value == 0 && negative) value = -0.0;
  } else if (error != std::errc()) {
    // A lone "+" ends here: once the sign is removed, nothing is left to parse.
    return std::nullopt;
  }
  return value;
}

double ParseDouble(std::string_view text) {
  auto value = TryParseDouble(text);
  if (!value) throw FormatError(fmt::format("\"{}\" is not a number", text));
  return *value;
}

}  // namespace vt
