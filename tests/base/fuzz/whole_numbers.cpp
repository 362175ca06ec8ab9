// Goto messages, ids and counts from the server are read as whole numbers through these. The
// text is the whole input. A second reading, written here the plain way (blanks around, one sign,
// decimal digits, the value kept exact in 128 bits), says what the readers must answer: the value
// when it fits, nothing otherwise; the throwing readers throw exactly when the others answer
// nothing; and a value written out again, with blanks and a plus sign, reads the same.
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "base/numbers.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The exact value of a whole decimal number, capped once it passes every 64-bit value.
std::optional<__int128> Expected(std::string_view text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  text = text.substr(first, last - first);
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  constexpr __int128 kBeyond = __int128(1) << 70;
  __int128 value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    if (value < kBeyond) value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

template <class Int>
std::optional<Int> Fitting(const std::optional<__int128>& value) {
  if (!value || *value < std::numeric_limits<Int>::min() ||
      *value > std::numeric_limits<Int>::max()) {
    return std::nullopt;
  }
  return static_cast<Int>(*value);
}

template <class Int, class Parse>
bool Throws(Parse parse, std::string_view text) {
  try {
    (void)parse(text);
    return false;
  } catch (const std::exception&) {
    return true;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<__int128> expected = Expected(text);
  const std::optional<int32_t> small = vt::TryParseInt32(text);
  const std::optional<int64_t> large = vt::TryParseInt64(text);
  if (small != Fitting<int32_t>(expected)) __builtin_trap();
  if (large != Fitting<int64_t>(expected)) __builtin_trap();
  if (Throws<int32_t>(vt::ParseInt32, text) != !small) __builtin_trap();
  if (Throws<int64_t>(vt::ParseInt64, text) != !large) __builtin_trap();
  if (large) {
    const std::string written = std::to_string(*large);
    if (vt::TryParseInt64(written) != large) __builtin_trap();
    if (*large >= 0 && vt::TryParseInt64(" +" + written + "\t") != large) __builtin_trap();
  }
  return 0;
}
