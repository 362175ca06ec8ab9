#include "ui/framework/components/figure_text.h"

#include <cstddef>
#include <cstdint>

#include "ui/framework/components/component_text.h"

namespace vt::ui::components {

std::string FigureText(std::string_view text) {
  // A sign, then at most 18 digits, which an int64_t holds.
  constexpr std::size_t kMostDigits = 18;
  const std::size_t sign = text.starts_with('-') ? 1 : 0;
  if (text.size() == sign || text.size() - sign > kMostDigits) return std::string(text);
  // Grouping only adds commas: "007" and "-0" are not written as a figure would be, and stand.
  if (text[sign] == '0' && (sign == 1 || text.size() > 1)) return std::string(text);
  int64_t value = 0;
  for (std::size_t i = sign; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::string(text);
    value = value * 10 + (text[i] - '0');
  }
  return PowerText(sign ? -value : value);
}

}  // namespace vt::ui::components
