// Server texts are cut at separators ("12#13#14", "refuse#accept") and their parts read as
// numbers through these. The first byte is the separator; the rest is the text. Splitting and
// joining again must give back the text, a list of numbers must hold the parts that are numbers,
// and a number read as 32 bits must read the same in 64.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "base/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const char separator = static_cast<char>(data[0]);
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string joined;
  std::vector<int32_t> numbers;
  for (const std::string& part : vt::SplitAt(text, separator)) {
    if (part.find(separator) != std::string::npos) __builtin_trap();
    joined += part;
    joined += separator;
    if (const std::optional<int32_t> number = vt::TryParseInt32(part)) numbers.push_back(*number);
  }
  if (vt::TryParseInt32List(text, separator) != numbers) __builtin_trap();
  joined.pop_back();
  if (joined != text) __builtin_trap();
  if (const auto two = vt::FirstTwoParts(text, separator)) {
    if (text.compare(0, two->first.size() + 1 + two->second.size(),
                     two->first + separator + two->second) != 0) {
      __builtin_trap();
    }
  } else if (text.find(separator) != std::string::npos) {
    __builtin_trap();
  }
  const std::optional<int32_t> small = vt::TryParseInt32(text);
  const std::optional<int64_t> large = vt::TryParseInt64(text);
  if (small && (!large || *large != *small)) __builtin_trap();
  if (const std::optional<double> real = vt::TryParseDouble(text)) {
    if (large && std::abs(*real - static_cast<double>(*large)) > std::abs(*real) * 1e-9 + 1) {
      __builtin_trap();
    }
  }
  return 0;
}
