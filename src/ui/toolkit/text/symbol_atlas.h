#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ptr.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace vt::ui {

// A picture of an atlas as inline symbols need it: its pixel rectangle in the atlas texture
// (y from the texture's top) and the transparent padding around it.
struct SymbolSprite {
  std::string name;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int paddingLeft = 0;
  int paddingRight = 0;
  int paddingTop = 0;
  int paddingBottom = 0;
};

// What symbols and emoji read of an atlas: its sprites by name and the size of its texture.
// The kit's sprite atlas answers it; tests answer it with a table.
class ISymbolAtlas {
 public:
  virtual ~ISymbolAtlas() = default;
  virtual const SymbolSprite* GetSymbolSprite(std::string_view name) const = 0;
  // False while the atlas has no texture loaded.
  virtual bool HasTexture() const = 0;
  virtual int TextureWidth() const = 0;
  virtual int TextureHeight() const = 0;
  // The names of the sprites in the atlas's own order.
  virtual std::vector<std::string> SpriteNames() const { return {}; }
  virtual Ptr<engine::Texture> Texture() const { return nullptr; }
  virtual Ptr<engine::Material> SpriteMaterial() const { return nullptr; }
};

}  // namespace vt::ui
