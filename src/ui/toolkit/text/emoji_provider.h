#pragma once

#include <string_view>
#include <vector>

#include "base/ptr.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "ui/toolkit/text/bm_symbol.h"

namespace vt::ui {

// A source of emoji: inline pictures written in a text as '#' and the name of a sprite of one
// atlas. The emoji text engine asks it whether an emoji starts at a position of a text.
class EmojiProvider {
 public:
  // One emoji of the provider.
  struct Emoji {
    explicit Emoji(Ptr<BMSymbol> symbol) : Symbol(std::move(symbol)) {}
    Ptr<BMSymbol> Symbol;
  };

  virtual ~EmojiProvider() = default;

  // The texture and material the emoji quads are drawn with; a provider must supply them.
  virtual Ptr<engine::Texture> EmojiTexture() const = 0;
  virtual Ptr<engine::Material> EmojiMaterial() const = 0;
  virtual bool ExistEmojis(std::u16string_view text) = 0;
  // The emoji that starts at `offset` of `text` and takes at most `length` units, or null.
  virtual BMSymbol* MatchEmoji(std::u16string_view text, int offset, int length) = 0;
  virtual const std::vector<Emoji>& GetAllEmojis() const = 0;

  // The emoji at `offset` with the rest of the text as room; null for an empty text.
  BMSymbol* MatchEmoji(std::u16string_view text, int offset);
};

}  // namespace vt::ui
