// A figure the server sends as text may be shown grouped ("320000" reads "320,000"). No text may
// fail, and grouping only adds commas, between the digits of a text that was a whole figure.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/fuzz_text.h"
#include "ui/framework/components/figure_text.h"

namespace {

std::string WithoutCommas(std::string_view text) {
  std::string kept(text);
  kept.erase(std::remove(kept.begin(), kept.end(), ','), kept.end());
  return kept;
}

bool IsWholeFigure(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vt::testing::QuietLog();
  const std::string text(reinterpret_cast<const char*>(data), size);
  using vt::ui::components::FigureText;
  const std::string figure = FigureText(text);
  if (figure != text && (!IsWholeFigure(text) || WithoutCommas(figure) != text)) __builtin_trap();
  return 0;
}
