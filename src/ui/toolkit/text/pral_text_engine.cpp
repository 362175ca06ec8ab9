/*
 * Measures, wraps and strips marked-up UTF-16 text and supplies the glyph metrics this needs,
 * working from settings the caller has put in the engine. Update turns those settings into the
 * final size, spacing and baseline and must run first; Prepare then resets the colour stack and
 * requests the characters. The measuring and wrapping loops walk the text by code point, try
 * ParseSymbol for a tag, then GetSymbol, then the font's glyph. They share mColors, mSizes, mAlpha
 * and `glyph` in the object, so one call's working values do not outlast the next call.
 */
#include "ui/toolkit/text/pral_text_engine.h"

#include <algorithm>
#include <cmath>

#include "base/utf16.h"
#include "ui/toolkit/text/emoji_provider.h"
#include "ui/toolkit/text/pral_font.h"
#include "ui/toolkit/text/pral_text.h"

namespace vt::ui {
namespace {

constexpr int kThinSpace = 0x2009;
constexpr int kHairSpace = 0x200A;
constexpr int kZeroWidthSpace = 0x200B;
constexpr int kEasternStart = 0x3000;  // from here on text may break between any characters

// substr shortens at the end of the text, so a tag cut off there compares unequal instead of
// reading past it. `index` itself must not exceed the text's size, or substr throws.
bool Equals(std::u16string_view text, int index, std::u16string_view what) {
  return text.substr(static_cast<std::size_t>(index), what.size()) == what;
}

// Folds ASCII letters alone, which is enough for its use: comparing hex digits as typed with the
// digits the colour encoder writes.
std::u16string Upper(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& ch : out) {
    if (ch >= u'a' && ch <= u'z') ch = static_cast<char16_t>(ch - u'a' + u'A');
  }
  return out;
}

// Copies byte for unit, so it holds for ASCII only; its inputs here are encoded hex digits.
std::u16string WidenAscii(const std::string& text) {
  return std::u16string(text.begin(), text.end());
}

// The sRGB decoding curve: luminance has to be summed from linear light, not from the stored
// channel values.
float Linear(float channel) {
  return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float Luminance(const glm::vec4& c) {
  return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

}  // namespace

// Both searches keep `low` on the side that is too dark and `high` on the side that is bright
// enough, and the result uses `high`, so rounding errs towards brighter. Example: (0.5, 0, 0) has
// luminance of about 0.046; for `least` 0.1, full red reaches 0.21, so the factor is sought
// between 1 and 2 and red ends near 0.715 with no white added. Black has no hue to scale and goes
// straight to the white mix.
glm::vec4 PralTextEngine::LiftedTo(glm::vec4 c, float least) {
  if (least <= 0 || Luminance(c) >= least) return c;
  const float top = std::max({c.r, c.g, c.b});
  // Brighter in the same hue first: a red lightened with white reads as pink.
  if (top > 0) {
    const glm::vec4 full(c.r / top, c.g / top, c.b / top, c.a);
    if (Luminance(full) >= least) {
      float low = 1, high = 1 / top;
      for (int i = 0; i < 12; ++i) {
        float mid = (low + high) / 2;
        glm::vec4 scaled(glm::vec3(c) * mid, c.a);
        (Luminance(scaled) >= least ? high : low) = mid;
      }
      return {glm::min(glm::vec3(c) * high, glm::vec3(1)), c.a};
    }
    // Even the full hue is too dark, so the white mix starts from it, which needs less white than
    // starting from the original.
    c = full;
  }
  // White has luminance 1, so `high` meets a `least` of up to 1 from the start; a larger one
  // simply gives white.
  float low = 0, high = 1;
  for (int i = 0; i < 12; ++i) {
    float mid = (low + high) / 2;
    glm::vec4 mixed = glm::mix(c, glm::vec4(1, 1, 1, c.a), mid);
    (Luminance(mixed) >= least ? high : low) = mid;
  }
  glm::vec4 lifted = glm::mix(c, glm::vec4(1, 1, 1, c.a), high);
  // Written back so that interpolating two equal alphas cannot leave a rounding difference.
  lifted.a = c.a;
  return lifted;
}

// `index` must lie inside the text. Callers step by `units`, since stepping by one would meet the
// low half again as a character of its own.
int CodePointAt(std::u16string_view text, int index, int* units) {
  char16_t unit = text[static_cast<std::size_t>(index)];
  if (unit >= 0xD800 && unit <= 0xDBFF && index + 1 < static_cast<int>(text.size())) {
    char16_t low = text[static_cast<std::size_t>(index) + 1];
    if (low >= 0xDC00 && low <= 0xDFFF) {
      *units = 2;
      // Example: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
  }
  *units = 1;
  return unit;
}

PralTextEngine::PralTextEngine(bool emoji) : emoji_(emoji) {}

bool PralTextEngine::IsSpace(int ch) {
  return ch == ' ' || ch == kHairSpace || ch == kThinSpace || ch == kZeroWidthSpace;
}

bool PralTextEngine::IsHex(char16_t ch) {
  return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
}

void PralTextEngine::Update(bool request) {
  // A dynamic font is rasterised at this size and its metrics are multiplied by pixelDensity again
  // in GetGlyph and GetGlyphWidth. Font size 16 at density 0.5 asks for 32-pixel glyphs and halves
  // their advances, so layout stays in the label's units.
  finalSize = RoundEvenInt(fontSize / pixelDensity);
  finalSpacingX = spacingX * fontScale;
  finalLineHeight = (fontSize + spacingY) * fontScale;
  bool hasFont = bitmapFont != nullptr || dynamicFont != nullptr;
  // With emojis present the emoji engine looks up symbols whatever `encoding` says; otherwise
  // symbols need a font, markup switched on and a symbol style.
  useSymbols = (emoji_ && hasEmojis) || (hasFont && encoding && symbolStyle != SymbolStyle::None);
  // Returning here leaves `baseline` as an earlier call set it; the dynamic branch of GetGlyph is
  // what reads it.
  if (!dynamicFont || !request || !isDynamic()) return;
  engine::CharacterInfo info;
  dynamicFont->RequestCharactersInTexture(")_-", finalSize, fontStyle);
  // A height of 0 counts as a missing glyph, which makes 'A' the fallback for the measurement.
  bool found = dynamicFont->GetCharacterInfo(U')', &info, finalSize, fontStyle) && info.maxY != 0;
  if (!found) {
    dynamicFont->RequestCharactersInTexture("A", finalSize, fontStyle);
    found = dynamicFont->GetCharacterInfo(U'A', &info, finalSize, fontStyle);
  }
  if (!found) {
    baseline = 0;
    return;
  }
  float top = static_cast<float>(info.maxY);
  float bottom = static_cast<float>(info.minY);
  // Centres the measured glyph in finalSize: half the room it leaves over goes above it. With size
  // 20, top 14 and bottom -4 the glyph is 18 high, so the baseline is (20 - 18) / 2 + 14 = 15.
  baseline = RoundEven((finalSize - top + bottom) * 0.5f + top);
}

// Uses finalSize, so Update has to come before it, and the glyph lookups that follow ask for the
// same size and style. Clearing mColors here means a caller that wants a base colour must push it
// afterwards.
void PralTextEngine::Prepare(std::u16string_view text) {
  mColors.clear();
  if (dynamicFont && isDynamic() && !text.empty()) {
    dynamicFont->RequestCharactersInTexture(FromUtf16(text), finalSize, fontStyle);
  }
}

// From here until a font is set again, GetGlyph returns null and GetGlyphWidth 0, so a later call
// cannot use an earlier label's font.
void PralTextEngine::ClearFonts() {
  bitmapFont = nullptr;
  dynamicFont.Reset();
  emojiProvider = nullptr;
}

BMSymbol* PralTextEngine::GetSymbol(std::u16string_view text, int index, int textLength) {
  // With emojis present there is no fallback to the bitmap font's symbols, even when nothing
  // matches.
  if (emoji_ && hasEmojis) {
    return emojiProvider ? emojiProvider->MatchEmoji(text, index) : nullptr;
  }
  if (bitmapFont == nullptr) return nullptr;
  return bitmapFont->MatchSymbol(text, index, textLength);
}

// Zero stands for "no glyph", and callers treat it so: such a character gets no spacing either.
// `prev` is the character before it on the line, 0 for none, and matters for bitmap kerning only.
float PralTextEngine::GetGlyphWidth(int ch, int prev, float scale) {
  if (bitmapFont != nullptr) {
    BMFont* font = bitmapFont->bmFont();
    if (font == nullptr) return 0;
    bool thin = ch == kThinSpace;
    const BMGlyph* bmg = font->GetGlyph(thin ? ' ' : ch);
    if (bmg == nullptr) return 0;
    // The thin space borrows the plain space's glyph at half its advance, in whole units: 9
    // becomes 4.
    int advance = thin ? (bmg->advance >> 1) : bmg->advance;
    if (prev != 0) advance += bmg->GetKerning(prev);
    return advance * scale;
  }
  if (dynamicFont) {
    engine::CharacterInfo info;
    if (!dynamicFont->GetCharacterInfo(static_cast<char32_t>(ch), &info, finalSize, fontStyle)) {
      return 0;
    }
    return info.advance * scale * pixelDensity;
  }
  return 0;
}

// The result points at the one shared `glyph`, which the next call overwrites, so take the values
// out before asking for another. The two font kinds order the corners differently: v1.y is the
// upper edge for a bitmap font and v0.y for a dynamic one, so code must not assume v0.y is the
// lower. The texture coordinates follow the corners in both cases.
GlyphInfo* PralTextEngine::GetGlyph(int ch, int prev, float scale) {
  if (bitmapFont != nullptr) {
    BMFont* font = bitmapFont->bmFont();
    if (font == nullptr) return nullptr;
    bool thin = ch == kThinSpace;
    const BMGlyph* bmg = font->GetGlyph(thin ? ' ' : ch);
    if (bmg == nullptr) return nullptr;
    int kern = prev != 0 ? bmg->GetKerning(prev) : 0;
    // Kerning shifts the quad and, below, also the advance, so the characters after this one move
    // with it.
    glyph.v0.x = static_cast<float>(bmg->offsetX + kern);
    glyph.v1.y = static_cast<float>(-bmg->offsetY);
    glyph.v1.x = glyph.v0.x + bmg->width;
    glyph.v0.y = glyph.v1.y - bmg->height;
    glyph.u0 = glm::vec2(bmg->x, bmg->y + bmg->height);
    glyph.u1 = glm::vec2(bmg->x, bmg->y);
    glyph.u2 = glm::vec2(bmg->x + bmg->width, bmg->y);
    glyph.u3 = glm::vec2(bmg->x + bmg->width, bmg->y + bmg->height);
    glyph.advance = static_cast<float>((thin ? (bmg->advance >> 1) : bmg->advance) + kern);
    glyph.channel = bmg->channel;
    if (scale != 1) {
      glyph.v0 *= scale;
      glyph.v1 *= scale;
      glyph.advance *= scale;
    }
    return &glyph;
  }
  if (dynamicFont) {
    engine::CharacterInfo info;
    if (!dynamicFont->GetCharacterInfo(static_cast<char32_t>(ch), &info, finalSize, fontStyle)) {
      return nullptr;
    }
    glyph.v0.x = static_cast<float>(info.minX);
    glyph.v1.x = static_cast<float>(info.maxX);
    glyph.v0.y = info.maxY - baseline;
    glyph.v1.y = info.minY - baseline;
    glyph.u0 = info.uvTopLeft;
    glyph.u1 = info.uvBottomLeft;
    glyph.u2 = info.uvBottomRight;
    glyph.u3 = info.uvTopRight;
    glyph.advance = static_cast<float>(info.advance);
    glyph.channel = 0;
    // Rounded before scaling, so the snapping happens on the pixel grid of the rasterised glyph
    // and not on the label's units.
    glyph.v0 = glm::vec2(RoundEven(glyph.v0.x), RoundEven(glyph.v0.y));
    glyph.v1 = glm::vec2(RoundEven(glyph.v1.x), RoundEven(glyph.v1.y));
    float factor = pixelDensity * scale;
    if (factor != 1) {
      glyph.v0 *= factor;
      glyph.v1 *= factor;
      glyph.advance *= factor;
    }
    return &glyph;
  }
  return nullptr;
}

// Steps over a tag and drops its style. An alpha tag still sets mAlpha.
bool PralTextEngine::ParseSymbol(std::u16string_view text, int& index) {
  TextStyleState style;
  return ParseSymbol(text, index, nullptr, false, style);
}

// Tags are told apart by where the closing bracket stands, shortest form first. Each length check
// before a group keeps the `at` reads of that group inside the text, so a new tag form has to go
// behind the check that covers its length. Style changes are made only when a tag matches.
bool PralTextEngine::ParseSymbol(std::u16string_view text, int& index,
                                 std::vector<glm::vec4>* colors, bool premultiplied,
                                 TextStyleState& style) {
  int length = static_cast<int>(text.size());
  if (index < 0 || index + 3 > length || text[index] != u'[') return false;
  auto at = [&](int offset) {
    return text[static_cast<std::size_t>(index) + static_cast<std::size_t>(offset)];
  };

  if (at(2) == u']') {
    bool matched = true;
    switch (at(1)) {
      case u'-':
        // The bottom entry stays, so surplus closing tags cannot remove the base colour; they are
        // still consumed as markup.
        if (colors != nullptr && colors->size() > 1) colors->pop_back();
        break;
      case u'b':
      case u'B': style.bold = true; break;
      case u'i':
      case u'I': style.italic = true; break;
      case u'u':
      case u'U': style.underline = true; break;
      case u's':
      case u'S': style.strike = true; break;
      case u'c':
      case u'C': style.ignoreColor = true; break;
      default: matched = false;
    }
    if (matched) {
      index += 3;
      return true;
    }
  }

  if (index + 4 > length) return false;
  if (at(3) == u']') {
    if (at(1) == u'/') {
      bool matched = true;
      switch (at(2)) {
        case u'b':
        case u'B': style.bold = false; break;
        case u'i':
        case u'I': style.italic = false; break;
        case u'u':
        case u'U': style.underline = false; break;
        case u's':
        case u'S': style.strike = false; break;
        case u'c':
        case u'C': style.ignoreColor = false; break;
        default: matched = false;
      }
      if (matched) {
        index += 4;
        return true;
      }
    }
    if (IsHex(at(1)) && IsHex(at(2))) {
      // Two hex digits set the alpha: "[80]" gives 128 / 255, about 0.5. "[bb]" is therefore alpha
      // 187, not bold.
      int value = (pral_hex::HexToDecimal(at(1), 15) << 4) | pral_hex::HexToDecimal(at(2), 15);
      mAlpha = value / 255.0f;
      index += 4;
      return true;
    }
  }

  if (index + 5 > length) return false;
  if (at(4) == u']') {
    // All lower or all upper case is accepted; "[Sub]" stays text.
    if (Equals(text, index, u"[sub]") || Equals(text, index, u"[SUB]")) {
      style.sub = 1;
      index += 5;
      return true;
    }
    if (Equals(text, index, u"[sup]") || Equals(text, index, u"[SUP]")) {
      style.sub = 2;
      index += 5;
      return true;
    }
  }

  if (index + 6 > length) return false;
  if (at(5) == u']') {
    if (Equals(text, index, u"[/sub]") || Equals(text, index, u"[/SUB]") ||
        Equals(text, index, u"[/sup]") || Equals(text, index, u"[/SUP]")) {
      style.sub = 0;
      index += 6;
      return true;
    }
    if (Equals(text, index, u"[/url]") || Equals(text, index, u"[/URL]")) {
      index += 6;
      return true;
    }
  }

  // The address is skipped up to the first closing bracket: "[url=a]x" moves the index from 0 to
  // 7. Without a closing bracket the rest of the text counts as part of the tag.
  if (at(1) == u'u' && at(2) == u'r' && at(3) == u'l' && at(4) == u'=') {
    std::size_t closing = text.find(u']', static_cast<std::size_t>(index) + 4);
    index = closing == std::u16string_view::npos ? length : static_cast<int>(closing) + 1;
    return true;
  }

  if (index + 8 > length) return false;
  if (at(7) == u']') {
    glm::vec4 c = PralText::ParseColor24(text, index + 1);
    // Parsing reads a non-hex character as F, so encoding the colour again and comparing tells
    // real colours from bracketed words: "[Hello!]" would come back as FEFFFF and stays text.
    if (WidenAscii(PralText::EncodeColor24(c)) != Upper(text.substr(index + 1, 6))) return false;
    if (colors != nullptr && !colors->empty()) {
      // Six digits carry no alpha, so the colour takes that of the entry below it. With an empty
      // stack there is nothing to inherit from, and the tag is consumed without a push.
      c.a = colors->back().a;
      if (premultiplied && c.a != 1) c = glm::mix(mInvisible, c, c.a);
      colors->push_back(c);
    }
    index += 8;
    return true;
  }

  if (index + 10 > length) return false;
  if (at(9) == u']') {
    glm::vec4 c = PralText::ParseColor32(text, index + 1);
    if (WidenAscii(PralText::EncodeColor32(c)) != Upper(text.substr(index + 1, 8))) return false;
    if (colors != nullptr) {
      if (premultiplied && c.a != 1) c = glm::mix(mInvisible, c, c.a);
      colors->push_back(c);
    }
    index += 10;
    return true;
  }
  return false;
}

// Works whether or not `encoding` is set. After an erase the index stays put, which catches a tag
// that directly follows. Text before the index is not looked at again: "[[b]b]" becomes "[b]", and
// that remains.
std::u16string PralTextEngine::StripSymbols(std::u16string_view text) {
  std::u16string out(text);
  for (int i = 0; i < static_cast<int>(out.size());) {
    if (out[i] == u'[') {
      int end = i;
      TextStyleState style;
      if (ParseSymbol(out, end, nullptr, false, style)) {
        out.erase(static_cast<std::size_t>(i), static_cast<std::size_t>(end - i));
        continue;
      }
    }
    ++i;
  }
  return out;
}

// Breaks lines at whichever character overflows, not at words, so text meant to wrap by words
// should have been through WrapText first. `x` is the pen on the current line, `y` the height of
// the finished lines and `lh` the height of the current one.
glm::vec2 PralTextEngine::CalculatePrintedSize(std::u16string_view text) {
  if (text.empty()) return glm::vec2(0);
  Prepare(text);
  float x = 0;
  float maxX = 0;
  float y = 0;
  float lh = finalLineHeight;
  int prev = 0;
  TextStyleState style;
  int length = static_cast<int>(text.size());
  for (int i = 0; i < length; ++i) {
    int units = 1;
    int ch = CodePointAt(text, i, &units);
    if (ch == '\n') {
      y += lh;
      maxX = std::max(maxX, x);
      lh = finalLineHeight;
      x = 0;
      prev = 0;
      continue;
    }
    if (ch < ' ') {
      prev = ch;
      continue;
    }
    if (SkipTag(text, i, style)) continue;
    float scale = style.sub != 0 ? fontScale * sizeShrinkage : fontScale;
    BMSymbol* symbol = useSymbols ? GetSymbol(text, i, length) : nullptr;
    if (symbol != nullptr) {
      float w = scale * symbol->mAdvance;
      if (x + w > regionWidth + kWrapTolerance) {
        // A symbol wider than the whole region ends the measurement, whereas a character that wide
        // is skipped further down.
        if (x == 0) break;
        maxX = std::max(maxX, x);
        y += lh;
        lh = finalLineHeight;
        x = 0;
      } else {
        maxX = std::max(maxX, x + w);
      }
      i += std::max(1, symbol->length()) - 1;
      x += w + finalSpacingX;
      prev = 0;
      // A tall emoji raises its own line only; `lh` returns to finalLineHeight at the next break.
      if (emoji_ && hasEmojis && lh < symbol->mHeight) {
        lh = static_cast<float>(symbol->mHeight + symbol->mOffsetY);
      }
      continue;
    }
    GlyphInfo* g = GetGlyph(ch, prev, scale);
    if (g == nullptr) {
      i += units - 1;
      continue;
    }
    float nx = x + g->advance + finalSpacingX;
    if (nx > regionWidth + kWrapTolerance) {
      if (x == 0) {
        prev = ch;
        i += units - 1;
        continue;
      }
      maxX = std::max(maxX, x);
      y += lh;
      lh = finalLineHeight;
      x = g->advance + finalSpacingX;
    } else {
      x = nx;
      maxX = std::max(maxX, nx);
    }
    if (style.sub != 0) x = RoundEven(x);
    prev = ch;
    i += units - 1;
  }
  // A pen beyond the recorded maximum still includes the spacing after its last element: one
  // symbol 10 wide with spacing 2 leaves x at 12 and maxX at 10, and the result is 10.
  if (x > maxX) maxX = x - finalSpacingX;
  mColors.clear();
  // The spacing stands between lines, not after the last: counted there, it lifts a text off the
  // middle of its box by half of it, and a text with spacing off its neighbours without.
  if (lh == finalLineHeight) lh -= spacingY * fontScale;
  // Rounded up so that a box of this size is not smaller than the text. With font size 16,
  // vertical spacing 4 and scale 1, two lines give 20 + 16 = 36.
  return glm::vec2(std::ceil(maxX), std::ceil(y + lh));
}

// Finds where the longest tail that fits the region begins. Widths are collected from the front,
// because tags and kerning depend on what came before, and then summed from the back.
int PralTextEngine::CalculateOffsetToFit(std::u16string_view text) {
  if (text.empty() || regionWidth < 1) return 0;
  Prepare(text);
  int prev = 0;
  TextStyleState style;
  int length = static_cast<int>(text.size());
  // One width per text unit, so that the result is an index of the text.
  mSizes.clear();
  for (int i = 0; i < length; ++i) {
    if (encoding) {
      int end = i;
      if (ParseSymbol(text, end, &mColors, premultiply, style)) {
        for (int k = i; k < end; ++k) mSizes.push_back(0);
        i = end - 1;
        continue;
      }
    }
    float scale = style.sub != 0 ? fontScale * sizeShrinkage : fontScale;
    BMSymbol* symbol = useSymbols ? GetSymbol(text, i, length) : nullptr;
    if (symbol != nullptr) {
      mSizes.push_back(finalSpacingX + scale * symbol->mAdvance);
      int extra = std::max(1, symbol->length()) - 1;
      // The units after a symbol's first hold zero, stopping at the text's end, so that mSizes
      // keeps exactly one entry per unit.
      for (int k = 0; k < extra && i + 1 < length; ++k, ++i) mSizes.push_back(0);
      prev = 0;
      continue;
    }
    int units = 1;
    int ch = CodePointAt(text, i, &units);
    float w = GetGlyphWidth(ch, prev, scale);
    mSizes.push_back(w != 0 ? w + finalSpacingX : 0);
    if (units == 2) {
      mSizes.push_back(0);
      ++i;
    }
    if (w != 0) prev = ch;
  }
  float remaining = static_cast<float>(regionWidth);
  int index = static_cast<int>(mSizes.size());
  while (index > 0 && remaining > 0) remaining -= mSizes[static_cast<std::size_t>(--index)];
  // The last width subtracted did not fit, so the tail starts after it. Four characters 10 wide in
  // a region of 25 go 15, 5, -5 at index 1, giving 2. In a region of 20 the remainder is exactly 0
  // at index 2 and nothing is given back.
  if (remaining < 0) ++index;
  // Never start inside a surrogate pair.
  if (index > 0 && index < length && text[index] >= 0xDC00 && text[index] <= 0xDFFF &&
      text[index - 1] >= 0xD800 && text[index - 1] <= 0xDBFF) {
    ++index;
  }
  mSizes.clear();
  mColors.clear();
  return index;
}

// Returns the bare tail: tags that stood before the cut are not repeated in it.
std::u16string PralTextEngine::GetEndOfLineThatFits(std::u16string_view text) {
  int offset = CalculateOffsetToFit(text);
  return std::u16string(text.substr(static_cast<std::size_t>(offset)));
}

// Written from the bottom of the stack up, so that reading the new line rebuilds the colours in
// the same order. Paired with CloseColorsBeforeLast, which must run first: with white as the tint
// and red open, "ab" and its break become "ab[-][-]", the break, then "[FFFFFF][FF0000]".
void PralTextEngine::ReopenColors(std::u16string& s) const {
  for (const glm::vec4& c : mColors) {
    s += u'[';
    s += WidenAscii(PralText::EncodeColor24(c));
    s += u']';
  }
}

void PralTextEngine::CloseColorsBeforeLast(std::u16string& s) const {
  if (s.empty()) return;
  std::u16string closes;
  for (std::size_t i = 0; i < mColors.size(); ++i) closes += u"[-]";
  // The last character is the line break, or, when a line keeps its characters and broke inside
  // a word, the word's last character: a surrogate pair stays whole.
  std::size_t last = s.size() - 1;
  if (last > 0 && s[last] >= 0xDC00 && s[last] <= 0xDFFF && s[last - 1] >= 0xD800 &&
      s[last - 1] <= 0xDBFF) {
    --last;
  }
  s.insert(last, closes);
}

void PralTextEngine::ApplyNewEllipsis(std::u16string& s) {
  // The last three characters that show become dots; markup and surrogate pairs stay whole.
  struct Visible {
    int start;
    int units;
  };
  std::vector<Visible> visible;
  int length = static_cast<int>(s.size());
  for (int i = 0; i < length;) {
    if (encoding && s[i] == u'[') {
      int end = i;
      TextStyleState style;
      if (ParseSymbol(s, end, nullptr, false, style)) {
        i = end;
        continue;
      }
    }
    int units = 1;
    CodePointAt(s, i, &units);
    visible.push_back({i, units});
    i += units;
  }
  int replaced = 0;
  // Going from the back keeps the stored positions valid even where a two-unit pair shrinks to one
  // dot. "ab[b]cd" becomes "a.[b]..".
  for (auto it = visible.rbegin(); it != visible.rend() && replaced < 3; ++it, ++replaced) {
    s.replace(static_cast<std::size_t>(it->start), static_cast<std::size_t>(it->units), u".");
  }
}

// `start` is the first unit not yet written to the output and `offset` runs ahead measuring. A
// word is written once its closing space is reached, so an overflow can send the unwritten word to
// the next line. `text` must not view `finalText`, which is cleared and appended to while `text`
// is being read.
bool PralTextEngine::WrapText(std::u16string_view text, std::u16string& finalText,
                              bool keepCharCount, bool wrapLineColors, bool useEllipsis,
                              bool useNewEllipsis, bool* triggeredEllipsis) {
  if (useEllipsis) {
    // A text that fits whole keeps every character: the dots take their room only once the text
    // has to be cut.
    if (WrapText(text, finalText, keepCharCount, wrapLineColors, false) && wrapReachedEnd_) {
      if (triggeredEllipsis != nullptr) *triggeredEllipsis = false;
      return true;
    }
  }
  if (triggeredEllipsis != nullptr) *triggeredEllipsis = false;
  finalText.clear();
  wrapReachedEnd_ = false;
  if (regionWidth < 1 || regionHeight < 1 || finalLineHeight < 1) return false;
  float height = maxLines > 0
                     ? std::min(static_cast<float>(regionHeight), finalLineHeight * maxLines)
                     : static_cast<float>(regionHeight);
  float lineLimit = maxLines > 0 ? static_cast<float>(maxLines) : static_cast<float>(kUnlimited);
  // The last line needs no spacing under it, as the printed size counts none.
  const float spacing = spacingY * fontScale;
  int budget = static_cast<int>(
      std::floor(std::min(lineLimit, (height + spacing) / finalLineHeight) + 0.01f));
  if (budget < 1) return false;

  // An empty text is wrapped as a single space.
  std::u16string_view src = text.empty() ? std::u16string_view(u" ") : text;
  Prepare(src);
  float ellipsisWidth = 0;
  if (useEllipsis) {
    // The dots are measured whether or not another text has asked for them at this size.
    if (dynamicFont && isDynamic())
      dynamicFont->RequestCharactersInTexture(".", finalSize, fontStyle);
    ellipsisWidth = (finalSpacingX + GetGlyphWidth('.', '.', fontScale)) * 3;
  }
  float reducedLimit = regionWidth - ellipsisWidth;
  // Pushed after Prepare, which empties the stack. It is the base that "[-]" cannot pop and that
  // six-digit colours take their alpha from.
  mColors.push_back(tint);
  // Without symbols in use the inserted colour tags are left out.
  if (!useSymbols) wrapLineColors = false;

  std::u16string& out = finalText;
  if (wrapLineColors) {
    out += u'[';
    out += WidenAscii(PralText::EncodeColor24(tint));
    out += u']';
  }

  int length = static_cast<int>(src.size());
  int start = 0;
  int lineCount = 1;
  float lineWidth = 0;
  int prev = 0;
  bool lineEmpty = true;
  bool fits = true;
  bool eastern = false;
  int lastFitEnd = 0;  // end (exclusive) of the last character that fitted before the ellipsis
  bool reachedEnd = true;
  bool ellipsis = false;
  TextStyleState style;
  auto endLine = [&]() {
    if (keepCharCount) {
      // The break has to be in place before the colours are closed, since the closing tags go in
      // ahead of the last character.
      PralText::ReplaceSpaceWithNewline(out);
    } else {
      PralText::EndLine(out);
    }
    if (wrapLineColors) {
      CloseColorsBeforeLast(out);
      ReopenColors(out);
    }
  };
  auto finishWithEllipsis = [&]() {
    if (lastFitEnd > start) out.append(src.substr(start, lastFitEnd - start));
    // The dots were measured at full size, so sub- or superscript is closed before they are
    // written.
    if (style.sub != 0) out += u"[/sub]";
    out += u"...";
    ellipsis = true;
    reachedEnd = false;
    if (triggeredEllipsis != nullptr) *triggeredEllipsis = true;
  };

  int offset = 0;
  for (; offset < length; ++offset) {
    int units = 1;
    int ch = CodePointAt(src, offset, &units);
    bool lastLine = lineCount == budget;
    bool space = IsWrapSpace(ch);
    // Stays set for the rest of the text. Spaces then no longer commit words, so following lines
    // keep `lineEmpty` true and break at the overflowing character.
    if (ch >= kEasternStart) eastern = true;

    if (ch == '\n') {
      if (lastLine) {
        reachedEnd = false;
        break;
      }
      if (start < offset) {
        out.append(src.substr(start, offset - start + 1));
      } else {
        out += u'\n';
      }
      if (wrapLineColors) {
        CloseColorsBeforeLast(out);
        ReopenColors(out);
      }
      lineWidth = 0;
      ++lineCount;
      start = offset + 1;
      lastFitEnd = start;
      prev = 0;
      lineEmpty = true;
      continue;
    }

    if (encoding) {
      int end = offset;
      // ParseSymbol has already applied the tag, but the dots end the text before it, so the
      // earlier state decides whether "[/sub]" is needed.
      int subBefore = style.sub;
      if (ParseSymbol(src, end, &mColors, premultiply, style)) {
        // With an ellipsis on the last line, a tag reached once the line no longer leaves room
        // for the dots ends the text there, as a word's end does: committing the text before
        // the tag would leave the dots no room.
        if (useEllipsis && lastLine && lineWidth > reducedLimit && lastFitEnd > start) {
          style.sub = subBefore;
          finishWithEllipsis();
          break;
        }
        // A tag commits the text before it, so that a later break cannot move it.
        out.append(src.substr(start, end - start));
        start = end;
        lastFitEnd = end;
        offset = end - 1;
        continue;
      }
    }

    float scale = style.sub != 0 ? fontScale * sizeShrinkage : fontScale;
    BMSymbol* symbol = useSymbols ? GetSymbol(src, offset, length) : nullptr;
    float w = 0;
    if (symbol != nullptr) {
      w = finalSpacingX + scale * symbol->mAdvance;
    } else {
      float glyphWidth = GetGlyphWidth(ch, prev, scale);
      // A character without a glyph adds no width but stays in the output, because `start` does
      // not move past it.
      if (glyphWidth == 0 && !space) {
        offset += units - 1;
        continue;
      }
      w = glyphWidth + finalSpacingX;
    }
    if (style.sub != 0) w = RoundEven(w);
    lineWidth += w;

    // With an ellipsis, the last line and a line's first word must leave room for the dots,
    // because an overflow there ends the text. Later words on earlier lines may use the full
    // width, as they can still move down.
    bool reduced = useEllipsis && (lineEmpty || lastLine);
    float limit = reduced ? reducedLimit : static_cast<float>(regionWidth);

    if (space && !eastern && start < offset) {
      int end = offset + 1;
      if (lastLine && lineWidth >= limit && offset < length) end = offset;
      // The word ends inside the strip reserved for the dots. Writing it whole would push them
      // past the region, so the text is cut at the last character that left them room.
      if (reduced && lineWidth > reducedLimit && lineWidth < regionWidth && lastFitEnd > start) {
        finishWithEllipsis();
        break;
      }
      out.append(src.substr(start, end - start));
      start = offset + 1;
      lastFitEnd = std::max(lastFitEnd, start);
      lineEmpty = false;
    }

    if (useEllipsis && !space && lineWidth < limit) {
      lastFitEnd = offset + (symbol != nullptr ? std::max(1, symbol->length()) : units);
    }

    if (lineWidth > limit) {
      if (lineEmpty || lastLine) {
        if (useEllipsis && offset >= 1) {
          finishWithEllipsis();
          break;
        }
        // When this character is a space that was just committed, `start` is already one past
        // `offset`; the clamp turns that into an empty append.
        out.append(src.substr(start, std::max(0, offset - start)));
        ++lineCount;
        // Splitting a word makes the final result false, though the wrapped text is still
        // produced. Past the first eastern character a split is normal and does not count.
        if (!space) fits = fits && eastern;
        if (lastLine) {
          if (wrapLineColors && !mColors.empty()) out += u"[-]";
          start = offset;
          reachedEnd = false;
          break;
        }
        endLine();
        // The overflowing character opens the next line with its own width, while a space is
        // swallowed by the break. "abcd" at 10 each in a region of 25 gives "ab" and "cd", with c
        // starting at 10.
        lineWidth = space ? 0 : w;
        start = space ? offset + 1 : offset;
        lastFitEnd = start;
        prev = 0;
        lineEmpty = true;
      } else {
        while (start < length && IsWrapSpace(src[start])) ++start;
        // Goes back to the word's first character so that it is measured again on the new line.
        // "aaa bbb" at 10 each in a region of 50 overflows at the second b, returns to index 4 and
        // gives "aaa" and "bbb". Tags move `start` past themselves, so going back never applies
        // one twice.
        offset = start - 1;
        ++lineCount;
        endLine();
        lineWidth = 0;
        lastFitEnd = start;
        prev = 0;
        lineEmpty = true;
        continue;
      }
    }

    if (symbol != nullptr) {
      offset += std::max(1, symbol->length()) - 1;
      prev = 0;
    } else {
      offset += units - 1;
      prev = ch;
    }
  }

  if (!ellipsis) {
    // Writes what is still pending. After a cut by width on the last line `start` equals `offset`,
    // so nothing is added; after a stop at a line break this is the last line's remaining text.
    int stop = std::min(offset, length);
    if (start < stop) out.append(src.substr(start, stop - start));
  }
  // The count exceeds the budget when the last line overflowed in width. A stop at a line break
  // leaves it equal, and no dots are set.
  if (!emoji_ && useNewEllipsis && lineCount > budget && out.size() >= 4) {
    ApplyNewEllipsis(out);
    if (triggeredEllipsis != nullptr) *triggeredEllipsis = true;
  }
  if (wrapLineColors && !mColors.empty()) out += u"[-]";
  mColors.clear();
  wrapReachedEnd_ = reachedEnd;

  if (!fits) return false;
  // A cut text can still give true when it ended on the last allowed line; wrapReachedEnd_ records
  // whether everything was taken. The emoji engine accepts such a cut only when maxLines set the
  // limit, not the region's height.
  if (reachedEnd) return true;
  if (emoji_) return maxLines != 0 && lineCount == maxLines;
  return lineCount == budget;
}

PralTextEngine::Advance PralTextEngine::MeasureAt(std::u16string_view text, int index, int ch,
                                                  int units, int prev, float scale, int length) {
  Advance advance;
  advance.span = units;
  advance.symbol = useSymbols ? GetSymbol(text, index, length) : nullptr;
  if (advance.symbol != nullptr) {
    advance.width = advance.symbol->mAdvance * scale + finalSpacingX;
    // At least 1, so that a walk stepping by `span` moves on even for a symbol of length 0.
    advance.span = std::max(1, advance.symbol->length());
    return advance;
  }
  float glyph = GetGlyphWidth(ch, prev, scale);
  if (glyph != 0) advance.width = glyph + finalSpacingX;
  return advance;
}

bool PralTextEngine::SkipTag(std::u16string_view text, int& index, TextStyleState& style) {
  if (!encoding) return false;
  int end = index;
  if (!ParseSymbol(text, end, &mColors, premultiply, style)) return false;
  // Left on the tag's last unit because the calling loop's own increment then lands on the
  // character after it. Colours the tag opens or closes are applied to mColors on the way.
  index = end - 1;
  return true;
}

}  // namespace vt::ui
