#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "base/ptr.h"
#include "engine/fonts/font.h"
#include "engine/render/material.h"
#include "ui/toolkit/text/bm_font.h"
#include "ui/toolkit/text/bm_symbol.h"

namespace vt::ui {

// What the text engines read of a bitmap font: its glyph table, the part of its texture that
// holds the glyphs, and the symbols that replace character sequences. A bitmap font may also
// stand in for a dynamic font, which the labels then use instead.
class IPralFont {
 public:
  virtual ~IPralFont() = default;

  virtual BMFont* bmFont() = 0;
  // The symbol whose sequence starts at `index` of `text` and fits in `length` units, or null.
  virtual BMSymbol* MatchSymbol(std::u16string_view text, int index, int length) = 0;
  // The glyphs' part of the texture, in texture coordinates (x, y, width, height).
  virtual glm::vec4 uvRect() const = 0;
  virtual int texWidth() const = 0;
  virtual int texHeight() const = 0;
  virtual int defaultSize() const = 0;
  virtual Ptr<engine::Material> material() const { return nullptr; }
  // The dynamic font this font wraps, when it is one.
  virtual Ptr<engine::Font> dynamicFont() const { return nullptr; }
  // Whether the material's shader packs glyphs into colour channels.
  virtual bool packedFontShader() const { return false; }
  virtual bool premultipliedAlphaShader() const { return false; }
};

}  // namespace vt::ui
