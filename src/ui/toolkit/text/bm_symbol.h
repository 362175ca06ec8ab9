#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "ui/toolkit/text/symbol_atlas.h"

namespace vt::ui {

// An inline picture that replaces a character sequence of a text: an emoji ("#smile") or a
// bitmap font's symbol. Its metrics and texture coordinates are read from the atlas sprite when
// it is first validated against the atlas.
class BMSymbol {
 public:
  BMSymbol() = default;
  BMSymbol(std::u16string sequenceText, std::string sprite)
      : sequence(std::move(sequenceText)), spriteName(std::move(sprite)) {}

  std::u16string sequence;  // UTF-16, as texts are walked
  std::string spriteName;
  bool colored = false;
  bool pixelPerfect = false;

  std::optional<SymbolSprite> mSprite;
  bool mIsValid = false;
  int mLength = 0;
  int mOffsetX = 0;
  int mOffsetY = 0;
  int mWidth = 0;
  int mHeight = 0;
  int mAdvance = 0;
  glm::vec4 mUV{0};  // x, y, width, height in texture coordinates

  // Length of the sequence in UTF-16 units, cached on first use.
  int length();
  // Reads size and texture coordinates from `atlas` once; false when the atlas is missing, lacks
  // the sprite or has no texture (the sprite is then dropped).
  bool Validate(const ISymbolAtlas* atlas);
  // Forgets what was read, so that the next validation reads the atlas again.
  void MarkAsChanged() { mIsValid = false; }
};

}  // namespace vt::ui
