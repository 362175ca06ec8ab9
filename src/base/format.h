#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/date_time.h"

namespace vt {

// One argument of `Format`: a number, a text, a date, a flag, or nothing (which prints as "").
// A class with a `ToString()` member prints as its text.
class FormatArg {
 public:
  enum class Kind { Null, Bool, Char, Signed, Unsigned, Float, Double, Text, Date };

  FormatArg(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  FormatArg(bool value) : kind_(Kind::Bool), signed_(value) {}  // NOLINT
  FormatArg(char value) : kind_(Kind::Char), signed_(value) {}  // NOLINT
  template <class T>
    requires(std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, char> &&
             !std::is_same_v<T, bool>)
  FormatArg(T value)  // NOLINT(google-explicit-constructor)
      : kind_(Kind::Signed), signed_(value), bytes_(sizeof(T)) {}
  template <class T>
    requires(std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool>)
  FormatArg(T value)  // NOLINT(google-explicit-constructor)
      : kind_(Kind::Unsigned), unsigned_(value), bytes_(sizeof(T)) {}
  FormatArg(float value) : kind_(Kind::Float), double_(value) {}          // NOLINT
  FormatArg(double value) : kind_(Kind::Double), double_(value) {}        // NOLINT
  FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}    // NOLINT
  FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}  // NOLINT
  FormatArg(const char* text)  // NOLINT(google-explicit-constructor)
      : kind_(text ? Kind::Text : Kind::Null), text_(text ? text : "") {}
  FormatArg(const DateTime& date) : kind_(Kind::Date), date_(date) {}  // NOLINT
  template <class T>
    requires requires(const T& value) {
      { value.ToString() } -> std::convertible_to<std::string>;
    }
  FormatArg(const T& value)  // NOLINT(google-explicit-constructor)
      : kind_(Kind::Text), owned_(value.ToString()), text_(owned_) {}

  FormatArg(const FormatArg& other) { *this = other; }
  FormatArg& operator=(const FormatArg& other);

  Kind kind() const { return kind_; }
  int64_t AsSigned() const { return signed_; }
  uint64_t AsUnsigned() const { return unsigned_; }
  double AsDouble() const { return double_; }
  std::string_view AsText() const { return text_; }
  const DateTime& AsDate() const { return date_; }
  int Bytes() const { return bytes_; }

 private:
  Kind kind_ = Kind::Null;
  int64_t signed_ = 0;
  uint64_t unsigned_ = 0;
  double double_ = 0;
  std::string owned_;
  std::string_view text_;
  DateTime date_;
  int bytes_ = 0;
};

// The formatter of composite patterns, which come from data: "{0}" is the first argument,
// "{1,-8}" the second left-aligned in 8 columns ("{1,8}" right-aligned), "{2:F2}" the third with
// a number or date format; "{{" and "}}" are braces. Widths count UTF-16 units.
//
// Number formats: D (digits, zero-padded to the given count), F (fixed decimals, default 2),
// N (as F with thousands separators), P (percent), E (exponent), G (general, shortest), X and x
// (hex; negative values in two's complement of their width), R, and custom formats of 0 # . , %
// with sections for positive;negative;zero and quoted literals. Ties round away from zero.
// Date formats: custom patterns such as "yyyy/MM/dd/HH:mm:ss.ffff" or "yyyyMMddHHmmss", and the
// one-letter standard ones (d, D, t, T, g, G, s, u, ...), all in the invariant culture.
//
// A bad pattern, an index past the arguments or a format that does not fit the argument throws
// `FormatError`; callers of patterns from data guard the call.
std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return FormatArgs(pattern, {});
  } else {
    const FormatArg list[] = {FormatArg(args)...};
    return FormatArgs(pattern, std::span<const FormatArg>(list, sizeof...(Args)));
  }
}

// One value in one format, as a format item "{0:format}" prints it.
std::string FormatValue(const FormatArg& value, std::string_view format = {});
std::string FormatDate(const DateTime& date, std::string_view pattern);

// The default text of a number as the formatter prints it ("1.5", "1E+15", "True").
std::string ToText(double value);
std::string ToText(float value);

}  // namespace vt
