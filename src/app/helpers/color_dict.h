#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/vec4.hpp>

namespace vt::app {

// Colours from the hex texts of the constant dictionary, and from numbers.
class ColorDict {
 public:
  // The colour `id` of the constant text dictionary `parentId`; opaque white when missing.
  static glm::vec4 GetColor(int32_t parentId, int32_t id, float alpha = 1.0f);
  // The same colour, or nothing when the dictionary has none.
  static std::optional<glm::vec4> FindColor(int32_t parentId, int32_t id, float alpha = 1.0f);
  // Six hex digits RRGGBB (higher bits ignored); a text that is no hex number gives black.
  static glm::vec4 GetColor(std::string_view hexString, float a = 1.0f);
  static glm::vec4 GetColor(int32_t color, float a = 1.0f);
  static glm::vec4 GetColor(int32_t red, int32_t green, int32_t blue, int32_t alpha = 255);
};

}  // namespace vt::app
