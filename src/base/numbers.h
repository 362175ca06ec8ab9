#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vt {

// Arithmetic on values that come from data: a zero divisor or a float that does not fit throws
// `ArithmeticError` instead of being undefined; text that is no number throws `FormatError`.

// Rounds to `digits` decimals, a tie to the even neighbour (2.5 gives 2, 3.5 gives 4).
double RoundHalfEven(double value, int digits = 0);
// Rounds to `digits` decimals, a tie away from zero (2.5 gives 3, -2.5 gives -3).
double RoundHalfAway(double value, int digits = 0);

// Integer division truncating toward zero; a zero divisor throws. The one quotient that does not
// fit (the smallest value over -1) wraps, as all integers here do.
int32_t Divide(int32_t dividend, int32_t divisor);
int64_t Divide(int64_t dividend, int64_t divisor);
// The remainder, with the sign of the dividend; a zero divisor throws.
int32_t Modulo(int32_t dividend, int32_t divisor);
int64_t Modulo(int64_t dividend, int64_t divisor);
// Float division that treats a zero divisor as an error rather than an infinity.
double DivideChecked(double dividend, double divisor);

// The whole part of `value` (toward zero); NaN or a value outside the type throws.
int32_t TruncateToInt32(double value);
int64_t TruncateToInt64(double value);
// The nearest whole number, ties to even; NaN or a value outside the type throws.
int32_t RoundToInt32(double value);
int64_t RoundToInt64(double value);
// The whole part, clamped to the type's range; NaN gives 0. For display, never for stored data.
int32_t SaturateToInt32(double value);

// Decimal integers as players and data write them: blanks around, an optional sign, digits only.
// Throws `FormatError` for other text and `ArithmeticError` when the value does not fit.
int32_t ParseInt32(std::string_view text);
int64_t ParseInt64(std::string_view text);
std::optional<int32_t> TryParseInt32(std::string_view text);
std::optional<int64_t> TryParseInt64(std::string_view text);
// A decimal float: blanks around, sign, digits with an optional point and exponent.
double ParseDouble(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);

}  // namespace vt
