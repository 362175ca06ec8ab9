#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "app/config/const_dict.h"
#include "base/format.h"

// Small helpers the shared components read their constants and write their texts with.
namespace vt::ui::components {

// The least font size, on the screen, at which the shared components draw a text a player must
// read: the theme's font draws its capitals and figures at about three quarters of its size, so
// 19 px gives them the 14 px a player reads at 1280 x 720.
inline constexpr float kLeastReadingSize = 19;

inline constexpr glm::vec4 kWhite{1, 1, 1, 1};
inline constexpr glm::vec4 kRed{1, 0, 0, 1};
inline constexpr glm::vec4 kGreen{0, 1, 0, 1};

// A text on parchment that is not yet reached or not in force (a rank not held, a locked skill):
// greyer than the theme's ink, yet 4.8:1 against the darkest parchment (#dccb9c), which a mid
// grey is not (2.4:1). Pictures keep their own grey tint.
inline constexpr glm::vec4 kDimmedOnParchment{0x57 / 255.0f, 0x52 / 255.0f, 0x4d / 255.0f, 1};

inline app::ConstDict& Consts() {
  return *app::ConstDict::Instance();
}

// A pattern from data that does not format is shown as it stands.
template <class... Args>
std::string SafeFormat(std::string_view pattern, const Args&... args) {
  try {
    return Format(pattern, args...);
  } catch (...) {
    return std::string(pattern);
  }
}

// The constant text `id` formatted with `args`.
template <class... Args>
std::string ConstFormat(int32_t id, const Args&... args) {
  return SafeFormat(Consts().Get(id), args...);
}

// A level as the game writes it everywhere ("Lv.20"), so that a figure in a cell's corner reads
// as one; the bare figure while the texts have no such format.
inline constexpr int32_t kLevelText = 7017;
inline std::string LevelText(int32_t level) {
  const std::string format = Consts().Get(kLevelText);
  return format.empty() ? std::to_string(level) : SafeFormat(format, level);
}

// A fighting power as the game shows it everywhere: whole, its thousands grouped (1,234,567).
inline std::string PowerText(int64_t power) {
  return Format("{0:N0}", power);
}

}  // namespace vt::ui::components
