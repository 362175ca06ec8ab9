/*
 * Adapts a kit atlas to the symbol interface by forwarding each query to it. Without an atlas the
 * queries answer null, zero, false or an empty list, so callers need no check of their own.
 */
#include "ui/toolkit/text/atlas_symbols.h"

namespace vt::ui {

const SymbolSprite* AtlasSymbols::GetSymbolSprite(std::string_view name) const {
  if (!atlas_) return nullptr;
  const UISpriteData* s = atlas_->GetSprite(std::string(name));
  if (s == nullptr) return nullptr;
  // The result lives in one shared slot, so the next successful lookup overwrites it; a caller
  // that keeps a sprite must copy it.
  last_ = {s->name,         s->x,          s->y,
           s->width,        s->height,     s->paddingLeft,
           s->paddingRight, s->paddingTop, s->paddingBottom};
  return &last_;
}

bool AtlasSymbols::HasTexture() const {
  return atlas_ && atlas_->texture();
}

int AtlasSymbols::TextureWidth() const {
  return HasTexture() ? atlas_->texture()->Width() : 0;
}

int AtlasSymbols::TextureHeight() const {
  return HasTexture() ? atlas_->texture()->Height() : 0;
}

std::vector<std::string> AtlasSymbols::SpriteNames() const {
  return atlas_ ? atlas_->GetListOfSprites() : std::vector<std::string>();
}

Ptr<engine::Texture> AtlasSymbols::Texture() const {
  return atlas_ ? atlas_->texture() : nullptr;
}

Ptr<engine::Material> AtlasSymbols::SpriteMaterial() const {
  return atlas_ ? atlas_->spriteMaterial() : nullptr;
}

}  // namespace vt::ui
