/*
 * Measures a symbol's sequence and turns its atlas sprite into the metrics and texture coordinates
 * used for drawing. A successful Validate is remembered until MarkAsChanged; a failed one is tried
 * again on the next call.
 */
#include "ui/toolkit/text/bm_symbol.h"

namespace vt::ui {

int BMSymbol::length() {
  if (mLength == 0) mLength = static_cast<int>(sequence.size());
  return mLength;
}

bool BMSymbol::Validate(const ISymbolAtlas* atlas) {
  if (atlas == nullptr) return false;
  if (mIsValid) return mSprite.has_value();
  if (spriteName.empty()) return false;
  const SymbolSprite* sprite = atlas->GetSymbolSprite(spriteName);
  if (sprite == nullptr) {
    mSprite.reset();
    return false;
  }
  // Copied because the atlas may reuse the storage behind the pointer for its next lookup.
  mSprite = *sprite;
  if (!atlas->HasTexture() || atlas->TextureWidth() <= 0 || atlas->TextureHeight() <= 0) {
    mSprite.reset();
    return false;
  }
  float texWidth = static_cast<float>(atlas->TextureWidth());
  float texHeight = static_cast<float>(atlas->TextureHeight());
  // Texture coordinates grow upwards, sprite rectangles downwards from the texture's top.
  float left = sprite->x / texWidth;
  // With a texture 256 high, y 64 and height 32 give top 0.75 and bottom 0.625, so the stored
  // height is 0.125.
  float top = 1.0f - sprite->y / texHeight;
  float bottom = 1.0f - (sprite->y + sprite->height) / texHeight;
  mUV = glm::vec4(left, bottom, sprite->width / texWidth, top - bottom);
  mOffsetX = sprite->paddingLeft;
  mOffsetY = sprite->paddingTop;
  mWidth = sprite->width;
  mHeight = sprite->height;
  mAdvance = sprite->paddingLeft + sprite->width + sprite->paddingRight;
  mIsValid = true;
  return true;
}

}  // namespace vt::ui
