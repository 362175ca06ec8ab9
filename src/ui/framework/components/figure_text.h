#pragma once

#include <string>
#include <string_view>

namespace vt::ui::components {

// A figure the server sends as text (a ranked power, a compared value): a plain whole figure is
// grouped as the game groups a power everywhere (2,840,000); any other text ("Lv. 56", "3 h",
// "12.5%") is shown as it stands.
std::string FigureText(std::string_view text);

}  // namespace vt::ui::components
