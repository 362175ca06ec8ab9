/*
 * Supplies text tests with a font whose sizes are plain numbers, so that expected positions can be
 * worked out by hand. MonoFont answers for glyphs and symbols from its own tables, and SetUpEngine
 * points an engine at it and resets the layout state. The engine is given the font's address, so
 * the font must outlive the printing done with it.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "ui/toolkit/text/pral_font.h"
#include "ui/toolkit/text/pral_text.h"

namespace vt::ui::testing {

// A bitmap font for tests: every printable ASCII character and a few CJK ones are `advance` wide
// and `size` high, on a 256 x 256 texture; symbols are registered by sequence.
class MonoFont : public IPralFont {
 public:
  explicit MonoFont(int advance = 10, int size = 16) : size_(size) {
    font_.mSize = size;
    for (int ch = 32; ch < 127; ++ch) Add(ch, advance);
    // Keyed by code point and twice as wide as the ASCII glyphs: 20 each with the default advance.
    for (int ch : {0x4E2D, 0x6587, 0x5B57, 0x3002, 0x1F600}) Add(ch, advance * 2);
  }

  void Add(int ch, int advance) {
    BMGlyph& glyph = font_.GetOrCreateGlyph(ch);
    glyph.width = advance;
    glyph.height = size_;
    glyph.advance = advance;
  }

  BMSymbol& AddSymbol(const std::u16string& sequence, int width, int height, int offsetY = 0) {
    auto symbol = std::make_unique<BMSymbol>(sequence, "s");
    symbol->mWidth = width;
    symbol->mHeight = height;
    symbol->mAdvance = width;
    symbol->mOffsetY = offsetY;
    symbol->mIsValid = true;
    BMSymbol& ref = *symbol;
    // Storing a sequence again destroys its earlier symbol and ends the reference returned for it;
    // other references hold, as the map owns its symbols by pointer.
    symbols_[sequence] = std::move(symbol);
    return ref;
  }

  BMFont* bmFont() override { return &font_; }
  BMSymbol* MatchSymbol(std::u16string_view text, int index, int length) override {
    // The map is in sorted order and the first match wins, so with "a" and "ab" both registered
    // the text "ab" gives "a".
    for (auto& [sequence, symbol] : symbols_) {
      if (static_cast<int>(sequence.size()) <= length &&
          text.substr(static_cast<std::size_t>(index), sequence.size()) == sequence) {
        return symbol.get();
      }
    }
    return nullptr;
  }
  glm::vec4 uvRect() const override { return glm::vec4(0, 0, 1, 1); }
  int texWidth() const override { return 256; }
  int texHeight() const override { return 256; }
  int defaultSize() const override { return size_; }

 private:
  BMFont font_;
  int size_;
  std::map<std::u16string, std::unique_ptr<BMSymbol>> symbols_;
};

// The kit's engine set up with `font` and a region, as a label would push it.
inline PralTextEngine& SetUpEngine(PralTextEngine& engine, IPralFont& font, int width,
                                   int height = PralTextEngine::kUnlimited) {
  engine.bitmapFont = &font;
  // Cleared so that a dynamic font set earlier on the same engine does not stay beside the bitmap
  // font.
  engine.dynamicFont.Reset();
  engine.fontSize = font.defaultSize();
  engine.fontScale = 1;
  engine.pixelDensity = 1;
  engine.rectWidth = engine.regionWidth = width;
  engine.rectHeight = engine.regionHeight = height;
  engine.maxLines = 0;
  engine.encoding = true;
  engine.symbolStyle = PralTextEngine::SymbolStyle::Normal;
  engine.alignment = PralTextEngine::Alignment::Left;
  engine.spacingX = engine.spacingY = 0;
  engine.tint = glm::vec4(1);
  engine.gradient = false;
  engine.premultiply = false;
  engine.hasEmojis = false;
  engine.emojiProvider = nullptr;
  engine.Update();
  return engine;
}

}  // namespace vt::ui::testing
