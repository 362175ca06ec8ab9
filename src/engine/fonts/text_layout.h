#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/fonts/font.h"
#include "engine/render/mesh.h"

namespace vt::engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class TextAlignment { Left, Center, Right };

struct TextLayoutSettings {
  int fontSize = 32;
  FontStyle style = FontStyle::Normal;
  // Size of one font pixel in the mesh's units.
  float unitsPerPixel = 0.01f;
  float lineSpacing = 1.0f;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextAlignment alignment = TextAlignment::Center;
  glm::vec4 color{1};
};

// Lays UTF-8 text out in lines (split at '\n') and writes one quad per visible character into
// `mesh`, reusing its buffers. Requests the characters from the font first, so the atlas holds
// them; call again after the atlas was rebuilt, since the coordinates then change.
void LayOutText(Font& font, std::string_view text, const TextLayoutSettings& settings, Mesh& mesh);

}  // namespace vt::engine
