// Patterns and formats come from data: any text either formats or throws FormatError.
#include <cstdint>
#include <string>

#include "base/error.h"
#include "base/format.h"
#include "base/utf16.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  vt::DateTime date(2026, 3, 5, 14, 7, 9, 42);
  try {
    vt::Format(text, 42, -1.5, "text", date, 0.125f, int64_t(-9), true, nullptr);
    // Rejecting the input is a right answer; only a crash, a leak or a wrong result is a fault.
  } catch (const vt::FormatError&) {  // NOLINT(bugprone-empty-catch)
  }
  const vt::FormatArg values[] = {7, -2.675, 1e300, uint64_t(18446744073709551615u), date};
  for (const auto& value : values) {
    try {
      vt::FormatValue(value, text);
      // Rejecting the input is a right answer; only a crash, a leak or a wrong result is a fault.
    } catch (const vt::FormatError&) {  // NOLINT(bugprone-empty-catch)
    }
  }
  vt::Utf16Length(text);
  vt::FromUtf16(vt::ToUtf16(text));
  return 0;
}
