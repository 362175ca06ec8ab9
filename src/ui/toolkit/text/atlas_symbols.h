#pragma once

#include "base/ref.h"
#include "ui/toolkit/core/ipral_atlas.h"
#include "ui/toolkit/text/symbol_atlas.h"

namespace vt::ui {

// A kit atlas seen as the source of inline symbols and emoji.
class AtlasSymbols : public ISymbolAtlas {
 public:
  explicit AtlasSymbols(Ref<IPralAtlas> atlas) : atlas_(std::move(atlas)) {}

  const SymbolSprite* GetSymbolSprite(std::string_view name) const override;
  bool HasTexture() const override;
  int TextureWidth() const override;
  int TextureHeight() const override;
  std::vector<std::string> SpriteNames() const override;
  Ptr<engine::Texture> Texture() const override;
  Ptr<engine::Material> SpriteMaterial() const override;

 private:
  Ref<IPralAtlas> atlas_;
  mutable SymbolSprite last_;
};

}  // namespace vt::ui
