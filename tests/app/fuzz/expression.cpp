// Skill formulas come from the data tables. Any text either evaluates to a number or throws one
// of the evaluator's errors; nothing reads out of bounds or recurses without end.
#include <cstdint>
#include <string_view>

#include "app/expression_helper.h"
#include "base/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    (void)vt::app::ExpressionHelper::Expression(text);
    // Rejecting the input is a right answer; only a crash, a leak or a wrong result is a fault.
  } catch (const vt::Error&) {  // NOLINT(bugprone-empty-catch)
  }
  return 0;
}
