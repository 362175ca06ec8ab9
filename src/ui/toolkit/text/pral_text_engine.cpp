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
constexpr float kWrapTolerance = 0.01f;
constexpr float kSubscriptDrop = 0.4f;
constexpr float kSuperscriptRise = 0.05f;
constexpr float kItalicSlant = 0.1f;
constexpr float kPackedBase = 0.49f;
constexpr float kPackedChannel = 0.51f;
constexpr float kCaretHalfWidth = 1;
constexpr float kJustifyMinFill = 0.65f;

float RoundEven(float value) {
  return std::nearbyint(value);
}
int RoundEvenInt(float value) {
  return static_cast<int>(std::nearbyint(value));
}

bool Equals(std::u16string_view text, int index, std::u16string_view what) {
  return text.substr(static_cast<std::size_t>(index), what.size()) == what;
}

std::u16string Upper(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& ch : out) {
    if (ch >= u'a' && ch <= u'z') ch = static_cast<char16_t>(ch - u'a' + u'A');
  }
  return out;
}

std::u16string Ascii16(const std::string& text) {
  return std::u16string(text.begin(), text.end());
}

}  // namespace

int CodePointAt(std::u16string_view text, int index, int* units) {
  char16_t unit = text[static_cast<std::size_t>(index)];
  if (unit >= 0xD800 && unit <= 0xDBFF && index + 1 < static_cast<int>(text.size())) {
    char16_t low = text[static_cast<std::size_t>(index) + 1];
    if (low >= 0xDC00 && low <= 0xDFFF) {
      *units = 2;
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
  finalSize = RoundEvenInt(fontSize / pixelDensity);
  finalSpacingX = spacingX * fontScale;
  finalLineHeight = (fontSize + spacingY) * fontScale;
  bool hasFont = bitmapFont != nullptr || dynamicFont != nullptr;
  useSymbols = (emoji_ && hasEmojis) || (hasFont && encoding && symbolStyle != SymbolStyle::None);
  if (!dynamicFont || !request || !isDynamic()) return;
  engine::CharacterInfo info;
  dynamicFont->RequestCharactersInTexture(")_-", finalSize, fontStyle);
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
  baseline = RoundEven((finalSize - top + bottom) * 0.5f + top);
}

void PralTextEngine::Prepare(std::u16string_view text) {
  mColors.clear();
  if (dynamicFont && isDynamic() && !text.empty()) {
    dynamicFont->RequestCharactersInTexture(FromUtf16(text), finalSize, fontStyle);
  }
}

void PralTextEngine::ClearFonts() {
  bitmapFont = nullptr;
  dynamicFont.Reset();
  emojiProvider = nullptr;
}

BMSymbol* PralTextEngine::GetSymbol(std::u16string_view text, int index, int textLength) {
  if (emoji_ && hasEmojis) {
    return emojiProvider ? emojiProvider->MatchEmoji(text, index) : nullptr;
  }
  if (bitmapFont == nullptr) return nullptr;
  return bitmapFont->MatchSymbol(text, index, textLength);
}

float PralTextEngine::GetGlyphWidth(int ch, int prev, float scale) {
  if (bitmapFont != nullptr) {
    BMFont* font = bitmapFont->bmFont();
    if (font == nullptr) return 0;
    bool thin = ch == kThinSpace;
    const BMGlyph* bmg = font->GetGlyph(thin ? ' ' : ch);
    if (bmg == nullptr) return 0;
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

GlyphInfo* PralTextEngine::GetGlyph(int ch, int prev, float scale) {
  if (bitmapFont != nullptr) {
    BMFont* font = bitmapFont->bmFont();
    if (font == nullptr) return nullptr;
    bool thin = ch == kThinSpace;
    const BMGlyph* bmg = font->GetGlyph(thin ? ' ' : ch);
    if (bmg == nullptr) return nullptr;
    int kern = prev != 0 ? bmg->GetKerning(prev) : 0;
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

bool PralTextEngine::ParseSymbol(std::u16string_view text, int& index) {
  TextStyleState style;
  return ParseSymbol(text, index, nullptr, false, style);
}

bool PralTextEngine::ParseSymbol(std::u16string_view text, int& index,
                                 std::vector<glm::vec4>* colors, bool premultiplied,
                                 TextStyleState& style) {
  int length = static_cast<int>(text.size());
  if (index < 0 || index + 3 > length || text[index] != u'[') return false;
  auto at = [&](int offset) { return text[static_cast<std::size_t>(index + offset)]; };

  if (at(2) == u']') {
    bool matched = true;
    switch (at(1)) {
      case u'-':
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
      int value = (pral_hex::HexToDecimal(at(1), 15) << 4) | pral_hex::HexToDecimal(at(2), 15);
      mAlpha = value / 255.0f;
      index += 4;
      return true;
    }
  }

  if (index + 5 > length) return false;
  if (at(4) == u']') {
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

  if (at(1) == u'u' && at(2) == u'r' && at(3) == u'l' && at(4) == u'=') {
    std::size_t closing = text.find(u']', static_cast<std::size_t>(index + 4));
    index = closing == std::u16string_view::npos ? length : static_cast<int>(closing) + 1;
    return true;
  }

  if (index + 8 > length) return false;
  if (at(7) == u']') {
    glm::vec4 c = PralText::ParseColor24(text, index + 1);
    if (Ascii16(PralText::EncodeColor24(c)) != Upper(text.substr(index + 1, 6))) return false;
    if (colors != nullptr && !colors->empty()) {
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
    if (Ascii16(PralText::EncodeColor32(c)) != Upper(text.substr(index + 1, 8))) return false;
    if (colors != nullptr) {
      if (premultiplied && c.a != 1) c = glm::mix(mInvisible, c, c.a);
      colors->push_back(c);
    }
    index += 10;
    return true;
  }
  return false;
}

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
    if (encoding) {
      int end = i;
      if (ParseSymbol(text, end, &mColors, premultiply, style)) {
        i = end - 1;
        continue;
      }
    }
    float scale = style.sub != 0 ? fontScale * sizeShrinkage : fontScale;
    BMSymbol* symbol = useSymbols ? GetSymbol(text, i, length) : nullptr;
    if (symbol != nullptr) {
      float w = scale * symbol->mAdvance;
      if (x + w > regionWidth + kWrapTolerance) {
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
  if (x > maxX) maxX = x - finalSpacingX;
  mColors.clear();
  return glm::vec2(std::ceil(maxX), std::ceil(y + lh));
}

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

std::u16string PralTextEngine::GetEndOfLineThatFits(std::u16string_view text) {
  int offset = CalculateOffsetToFit(text);
  return std::u16string(text.substr(static_cast<std::size_t>(offset)));
}

void PralTextEngine::ReopenColors(std::u16string& s) const {
  for (const glm::vec4& c : mColors) {
    s += u'[';
    s += Ascii16(PralText::EncodeColor24(c));
    s += u']';
  }
}

void PralTextEngine::CloseColorsBeforeLast(std::u16string& s) const {
  if (s.empty()) return;
  std::u16string closes;
  for (std::size_t i = 0; i < mColors.size(); ++i) closes += u"[-]";
  s.insert(s.size() - 1, closes);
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
  for (auto it = visible.rbegin(); it != visible.rend() && replaced < 3; ++it, ++replaced) {
    s.replace(static_cast<std::size_t>(it->start), static_cast<std::size_t>(it->units), u".");
  }
}

bool PralTextEngine::WrapText(std::u16string_view text, std::u16string& finalText,
                              bool keepCharCount, bool wrapLineColors, bool useEllipsis,
                              bool useNewEllipsis, bool* triggeredEllipsis) {
  if (triggeredEllipsis != nullptr) *triggeredEllipsis = false;
  finalText.clear();
  if (regionWidth < 1 || regionHeight < 1 || finalLineHeight < 1) return false;
  float height = maxLines > 0
                     ? std::min(static_cast<float>(regionHeight), finalLineHeight * maxLines)
                     : static_cast<float>(regionHeight);
  float lineLimit = maxLines > 0 ? static_cast<float>(maxLines) : static_cast<float>(kUnlimited);
  int budget = static_cast<int>(std::floor(std::min(lineLimit, height / finalLineHeight) + 0.01f));
  if (budget < 1) return false;

  std::u16string_view src = text.empty() ? std::u16string_view(u" ") : text;
  Prepare(src);
  float ellipsisWidth = 0;
  if (useEllipsis) ellipsisWidth = (finalSpacingX + GetGlyphWidth('.', '.', fontScale)) * 3;
  float reducedLimit = regionWidth - ellipsisWidth;
  mColors.push_back(tint);
  if (!useSymbols) wrapLineColors = false;

  std::u16string& out = finalText;
  if (wrapLineColors) {
    out += u'[';
    out += Ascii16(PralText::EncodeColor24(tint));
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
      if (ParseSymbol(src, end, &mColors, premultiply, style)) {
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
      if (glyphWidth == 0 && !space) {
        offset += units - 1;
        continue;
      }
      w = glyphWidth + finalSpacingX;
    }
    if (style.sub != 0) w = RoundEven(w);
    lineWidth += w;

    bool reduced = useEllipsis && (lineEmpty || lastLine);
    float limit = reduced ? reducedLimit : static_cast<float>(regionWidth);

    if (space && !eastern && start < offset) {
      int end = offset + 1;
      if (lastLine && lineWidth >= limit && offset < length) end = offset;
      if (reduced && lineWidth > reducedLimit && lineWidth < regionWidth && lastFitEnd > start) {
        finishWithEllipsis();
        break;
      }
      out.append(src.substr(start, end - start));
      start = offset + 1;
      lastFitEnd = std::max(lastFitEnd, start);
      lineEmpty = false;
    }

    if (useEllipsis && !space && lineWidth < limit) lastFitEnd = offset + units;

    if (lineWidth > limit) {
      if (lineEmpty || lastLine) {
        if (useEllipsis && offset >= 1) {
          finishWithEllipsis();
          break;
        }
        out.append(src.substr(start, std::max(0, offset - start)));
        ++lineCount;
        if (!space) fits = fits && eastern;
        if (lastLine) {
          if (wrapLineColors && !mColors.empty()) out += u"[-]";
          start = offset;
          reachedEnd = false;
          break;
        }
        endLine();
        lineWidth = space ? 0 : w;
        start = space ? offset + 1 : offset;
        lastFitEnd = start;
        prev = 0;
        lineEmpty = true;
      } else {
        while (start < length && IsWrapSpace(src[start])) ++start;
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
    int stop = std::min(offset, length);
    if (start < stop) out.append(src.substr(start, stop - start));
  }
  if (!emoji_ && useNewEllipsis && lineCount > budget && out.size() >= 4) {
    ApplyNewEllipsis(out);
    if (triggeredEllipsis != nullptr) *triggeredEllipsis = true;
  }
  if (wrapLineColors && !mColors.empty()) out += u"[-]";
  mColors.clear();

  if (!fits) return false;
  if (reachedEnd) return true;
  if (emoji_) return maxLines != 0 && lineCount == maxLines;
  return lineCount == budget;
}

glm::vec4 PralTextEngine::CurrentColor(const TextStyleState& style) const {
  glm::vec4 c;
  const glm::vec4& top = mColors.back();
  if (style.ignoreColor) {
    c = top;
    c.a *= mAlpha * tint.a;
  } else {
    c = tint * top;
    c.a *= mAlpha;
  }
  for (int b = 0; b + 2 < static_cast<int>(mColors.size()); ++b) c.a *= mColors[b].a;
  return c;
}

void PralTextEngine::Print(std::u16string_view text, std::vector<glm::vec3>& verts,
                           std::vector<glm::vec2>& uvs, std::vector<glm::vec4>& cols) {
  if (text.empty()) return;
  Prepare(text);
  mColors.push_back(glm::vec4(1));
  mAlpha = 1;
  glm::vec4 gc = tint;
  glm::vec4 gb{0};
  glm::vec4 gt{0};
  if (gradient) {
    gb = tint * gradientBottom;
    gt = tint * gradientTop;
  }
  float invX = 0;
  float invY = 0;
  float rectLeft = 0;
  float rectTop = 0;
  bool bitmap = bitmapFont != nullptr;
  if (bitmap) {
    glm::vec4 rect = bitmapFont->uvRect();
    invX = bitmapFont->texWidth() > 0 ? rect.z / bitmapFont->texWidth() : 0;
    invY = bitmapFont->texHeight() > 0 ? rect.w / bitmapFont->texHeight() : 0;
    rectLeft = rect.x;
    rectTop = rect.y + rect.w;
  }
  float limit = regionWidth + kWrapTolerance;
  float x = 0;
  float y = 0;
  float lineHeight = finalLineHeight;
  int prev = 0;
  int lineStart = static_cast<int>(verts.size());
  TextStyleState style;
  int length = static_cast<int>(text.size());

  auto lineEnd = [&]() {
    int count = static_cast<int>(verts.size());
    if (alignment != Alignment::Left && count > lineStart) {
      Align(verts, lineStart, x - finalSpacingX, 4);
    }
    if (emoji_ && hasEmojis && lineHeight != finalLineHeight) {
      EmojiAlign(verts, lineStart, count, lineHeight);
    }
    lineStart = count;
  };
  auto gradientAt = [&](float height) {
    float size = pixelDensity * finalSize;
    float t = size != 0 ? std::clamp((size + height / fontScale) / size, 0.0f, 1.0f) : 0.0f;
    return glm::mix(gb, gt, t);
  };
  auto addUvs = [&](const GlyphInfo& g, int times) {
    for (int k = 0; k < times; ++k) {
      if (bitmap) {
        float u0x = rectLeft + invX * g.u0.x;
        float u0y = rectTop - invY * g.u0.y;
        float u2x = rectLeft + invX * g.u2.x;
        float u2y = rectTop - invY * g.u2.y;
        uvs.emplace_back(u0x, u0y);
        uvs.emplace_back(u0x, u2y);
        uvs.emplace_back(u2x, u2y);
        uvs.emplace_back(u2x, u0y);
      } else {
        uvs.push_back(g.u0);
        uvs.push_back(g.u1);
        uvs.push_back(g.u2);
        uvs.push_back(g.u3);
      }
    }
  };
  auto addQuad = [&](float x0, float x1, float y0, float y1, float slant) {
    if (style.bold) {
      for (int j = 0; j < 4; ++j) {
        float a = mBoldOffset[j * 2];
        float b = mBoldOffset[j * 2 + 1];
        verts.emplace_back(x0 + a - slant, y0 + b, 0);
        verts.emplace_back(x0 + a + slant, y1 + b, 0);
        verts.emplace_back(x1 + a + slant, y1 + b, 0);
        verts.emplace_back(x1 + a - slant, y0 + b, 0);
      }
    } else {
      verts.emplace_back(x0 - slant, y0, 0);
      verts.emplace_back(x0 + slant, y1, 0);
      verts.emplace_back(x1 + slant, y1, 0);
      verts.emplace_back(x1 - slant, y0, 0);
    }
  };

  for (int i = 0; i < length; ++i) {
    int units = 1;
    int ch = CodePointAt(text, i, &units);
    if (ch == '\n') {
      lineEnd();
      y += lineHeight;
      lineHeight = finalLineHeight;
      x = 0;
      prev = 0;
      continue;
    }
    if (ch < ' ') {
      prev = ch;
      continue;
    }
    if (encoding) {
      int end = i;
      if (ParseSymbol(text, end, &mColors, premultiply, style)) {
        gc = CurrentColor(style);
        if (gradient) {
          gb = gc * gradientBottom;
          gt = gc * gradientTop;
        }
        i = end - 1;
        continue;
      }
    }
    float s = style.sub != 0 ? fontScale * sizeShrinkage : fontScale;
    BMSymbol* symbol = useSymbols ? GetSymbol(text, i, length) : nullptr;
    if (symbol != nullptr) {
      float fs = fontScale;
      if (x + s * symbol->mAdvance > limit) {
        if (x == 0) break;
        lineEnd();
        y += lineHeight;
        lineHeight = finalLineHeight;
        x = 0;
      }
      float x0 = x + fs * symbol->mOffsetX;
      float x1 = x0 + fs * symbol->mWidth;
      float top = -(y + fs * symbol->mOffsetY);
      float bottom = top - fs * symbol->mHeight;
      if (emoji_ && hasEmojis) {
        lineHeight = std::max(lineHeight, static_cast<float>(symbol->mHeight + symbol->mOffsetY));
      } else {
        verts.emplace_back(x0, bottom, 0);
        verts.emplace_back(x0, top, 0);
        verts.emplace_back(x1, top, 0);
        verts.emplace_back(x1, bottom, 0);
        const glm::vec4& uv = symbol->mUV;
        uvs.emplace_back(uv.x, uv.y);
        uvs.emplace_back(uv.x, uv.y + uv.w);
        uvs.emplace_back(uv.x + uv.z, uv.y + uv.w);
        uvs.emplace_back(uv.x + uv.z, uv.y);
        glm::vec4 c;
        if (symbolStyle == SymbolStyle::Colored) {
          c = gc;
        } else if (symbolStyle == SymbolStyle::NoOutline) {
          c = glm::vec4(-1, 1, 1, 0);
        } else {
          c = glm::vec4(1, 1, 1, gc.a);
        }
        for (int k = 0; k < 4; ++k) cols.push_back(c);
      }
      i += std::max(1, symbol->length()) - 1;
      x += s * symbol->mAdvance + finalSpacingX;
      prev = 0;
      continue;
    }

    GlyphInfo* found = GetGlyph(ch, prev, s);
    if (found == nullptr) {
      i += units - 1;
      continue;
    }
    GlyphInfo g = *found;
    if (style.sub == 1) {
      float drop = fontScale * fontSize * kSubscriptDrop;
      g.v0.y -= drop;
      g.v1.y -= drop;
    } else if (style.sub == 2) {
      float rise = fontScale * fontSize * kSuperscriptRise;
      g.v0.y += rise;
      g.v1.y += rise;
    }
    if (x + g.advance + finalSpacingX > limit) {
      if (x == 0) break;
      lineEnd();
      y += lineHeight;
      lineHeight = finalLineHeight;
      x = 0;
    }
    float x0 = x + g.v0.x;
    float x1 = x + g.v1.x;
    float y0 = g.v0.y - y;
    float y1 = g.v1.y - y;
    float nextX = x + g.advance + finalSpacingX;
    if (ch != ' ' || style.underline || style.strike) {
      int copies = style.bold ? 4 : 1;
      addUvs(g, copies);
      if (g.channel != 0 && g.channel != 15) {
        glm::vec4 c = gc * kPackedBase;
        if (g.channel == 1) c.b += kPackedChannel;
        if (g.channel == 2) c.g += kPackedChannel;
        if (g.channel == 4) c.r += kPackedChannel;
        if (g.channel == 8) c.a += kPackedChannel;
        for (int k = 0; k < 4 * copies; ++k) cols.push_back(c);
      } else if (gradient) {
        glm::vec4 c0 = gradientAt(g.v0.y);
        glm::vec4 c1 = gradientAt(g.v1.y);
        for (int k = 0; k < copies; ++k) {
          cols.push_back(c0);
          cols.push_back(c1);
          cols.push_back(c1);
          cols.push_back(c0);
        }
      } else {
        for (int k = 0; k < 4 * copies; ++k) cols.push_back(gc);
      }
      float slant = style.italic ? kItalicSlant * (g.v1.y - g.v0.y) : 0;
      addQuad(x0, x1, y0, y1, slant);

      if (style.underline || style.strike) {
        GlyphInfo* barFound = GetGlyph(style.strike ? '-' : '_', ch, s);
        if (barFound != nullptr) {
          GlyphInfo bar = *barFound;
          float cx = (bar.u0.x + bar.u2.x) * 0.5f;
          GlyphInfo column = bar;
          column.u0.x = column.u1.x = column.u2.x = column.u3.x = cx;
          addUvs(column, copies);
          if (gradient) {
            glm::vec4 c0 = gradientAt(bar.v0.y);
            glm::vec4 c1 = gradientAt(bar.v1.y);
            for (int k = 0; k < copies; ++k) {
              cols.push_back(c0);
              cols.push_back(c1);
              cols.push_back(c1);
              cols.push_back(c0);
            }
          } else {
            for (int k = 0; k < 4 * copies; ++k) cols.push_back(gc);
          }
          addQuad(x, nextX, bar.v0.y - y, bar.v1.y - y, 0);
        }
      }
    }
    x = style.sub != 0 ? RoundEven(nextX) : nextX;
    prev = ch;
    i += units - 1;
  }
  lineEnd();
  mColors.clear();
}

void PralTextEngine::PrintEmojis(std::u16string_view text, std::vector<glm::vec3>& verts,
                                 std::vector<glm::vec2>& uvs, std::vector<glm::vec4>& cols) {
  if (text.empty()) return;
  Prepare(text);
  float x = 0;
  float y = 0;
  float lineHeight = finalLineHeight;
  int prev = 0;
  int lineStart = static_cast<int>(verts.size());
  TextStyleState style;
  int length = static_cast<int>(text.size());
  auto lineEnd = [&]() {
    int count = static_cast<int>(verts.size());
    if (alignment != Alignment::Left && hasEmojis && count > lineStart) {
      Align(verts, lineStart, x - finalSpacingX, 4);
    }
    if (hasEmojis && lineHeight != finalLineHeight) EmojiAlign(verts, lineStart, count, lineHeight);
    lineStart = count;
  };
  for (int i = 0; i < length; ++i) {
    int units = 1;
    int ch = CodePointAt(text, i, &units);
    if (ch == '\n') {
      lineEnd();
      y += lineHeight;
      lineHeight = finalLineHeight;
      x = 0;
      prev = 0;
      continue;
    }
    if (ch < ' ') {
      prev = ch;
      continue;
    }
    if (encoding) {
      int end = i;
      if (ParseSymbol(text, end, &mColors, premultiply, style)) {
        i = end - 1;
        continue;
      }
    }
    BMSymbol* symbol = (useSymbols && hasEmojis) ? GetSymbol(text, i, length) : nullptr;
    if (symbol != nullptr) {
      float advance = finalSpacingX + fontScale * symbol->mAdvance;
      if (RoundEvenInt(x + advance) > rectWidth) {
        if (x == 0) break;
        lineEnd();
        y += lineHeight;
        lineHeight = finalLineHeight;
        x = 0;
      }
      float x0 = x + fontScale * symbol->mOffsetX;
      float x1 = x0 + fontScale * symbol->mWidth;
      float top = -(y + fontScale * symbol->mOffsetY);
      float bottom = top - fontScale * symbol->mHeight;
      float k = fontScale * symbol->mOffsetY + symbol->mHeight - finalLineHeight;
      if (emojiAlignment == EmojiAlignment::Bottom) {
        top += k;
        bottom += k;
      } else if (emojiAlignment == EmojiAlignment::Center) {
        top += k * 0.5f;
        bottom += k * 0.5f;
      }
      lineHeight = std::max(lineHeight, static_cast<float>(symbol->mHeight + symbol->mOffsetY));
      verts.emplace_back(x0, bottom, 0);
      verts.emplace_back(x0, top, 0);
      verts.emplace_back(x1, top, 0);
      verts.emplace_back(x1, bottom, 0);
      const glm::vec4& uv = symbol->mUV;
      uvs.emplace_back(uv.x, uv.y);
      uvs.emplace_back(uv.x, uv.y + uv.w);
      uvs.emplace_back(uv.x + uv.z, uv.y + uv.w);
      uvs.emplace_back(uv.x + uv.z, uv.y);
      for (int n = 0; n < 4; ++n) cols.emplace_back(1, 1, 1, 1);
      x += advance;
      i += std::max(1, symbol->length()) - 1;
      prev = 0;
      continue;
    }
    GlyphInfo* g = GetGlyph(ch, prev, 1);
    if (g == nullptr) {
      i += units - 1;
      continue;
    }
    float advance = g->advance;
    float test = finalSpacingX < 0 ? advance + finalSpacingX : advance;
    if (RoundEvenInt(x + test) > rectWidth) {
      if (x == 0) break;
      lineEnd();
      y += lineHeight;
      lineHeight = finalLineHeight;
      x = 0;
    }
    float step = advance + finalSpacingX;
    x += style.sub != 0 ? step * sizeShrinkage : step;
    prev = ch;
    i += units - 1;
  }
  lineEnd();
  mColors.clear();
}

void PralTextEngine::Align(std::vector<glm::vec3>& verts, int indexOffset, float printedWidth,
                           int elements) {
  int count = static_cast<int>(verts.size());
  if (indexOffset < 0 || indexOffset >= count || elements < 1) return;
  switch (alignment) {
    case Alignment::Right: {
      float padding = rectWidth - printedWidth;
      if (padding < 0) return;
      for (int i = indexOffset; i < count; ++i) verts[i].x += padding;
      return;
    }
    case Alignment::Center: {
      float padding = (rectWidth - printedWidth) * 0.5f;
      if (padding < 0) return;
      int diff = RoundEvenInt(rectWidth - printedWidth);
      int whole = rectWidth;
      if ((diff & 1) != (whole & 1)) padding += fontScale * 0.5f;
      for (int i = indexOffset; i < count; ++i) verts[i].x += padding;
      return;
    }
    case Alignment::Justified: {
      if (printedWidth < rectWidth * kJustifyMinFill) return;
      if ((rectWidth - printedWidth) * 0.5f < 1) return;
      int characters = (count - indexOffset) / elements;
      if (characters < 2) return;
      float scale = rectWidth / printedWidth;
      for (int c = 1; c < characters; ++c) {
        int first = indexOffset + c * elements;
        float x0 = verts[first].x;
        float x1 = verts[first + elements / 2].x;
        float width = x1 - x0;
        float left1 = x0 * scale;
        float right1 = left1 + width;
        float right2 = x1 * scale;
        float left2 = right2 - width;
        float t = std::clamp(static_cast<float>(c) / (characters - 1), 0.0f, 1.0f);
        float left = RoundEven(left1 + (left2 - left1) * t);
        float right = RoundEven(right1 + (right2 - right1) * t);
        if (elements == 1) {
          verts[first].x = left;
        } else if (elements == 2) {
          verts[first].x = left;
          verts[first + 1].x = right;
        } else if (elements == 4) {
          verts[first].x = left;
          verts[first + 1].x = left;
          verts[first + 2].x = right;
          verts[first + 3].x = right;
        }
      }
      return;
    }
    default: return;
  }
}

void PralTextEngine::EmojiAlign(std::vector<glm::vec3>& verts, int start, int end,
                                float maxLineHeight) {
  float shift = 0;
  if (emojiAlignment == EmojiAlignment::Bottom) shift = maxLineHeight - finalLineHeight;
  if (emojiAlignment == EmojiAlignment::Center) shift = (maxLineHeight - finalLineHeight) * 0.5f;
  if (shift == 0) return;
  end = std::min(end, static_cast<int>(verts.size()));
  for (int i = std::max(0, start); i < end; ++i) verts[i].y -= shift;
}

void PralTextEngine::PrintApproximateCharacterPositions(std::u16string_view text,
                                                        std::vector<glm::vec3>& verts,
                                                        std::vector<int>& indices) {
  if (text.empty()) text = u" ";
  Prepare(text);
  float x = 0;
  float y = 0;
  int prev = 0;
  float limit = regionWidth + kWrapTolerance;
  int lineStart = static_cast<int>(verts.size());
  TextStyleState style;
  int length = static_cast<int>(text.size());
  auto lineEnd = [&]() {
    if (alignment != Alignment::Left && lineStart < static_cast<int>(verts.size())) {
      Align(verts, lineStart, x - finalSpacingX, 1);
    }
    lineStart = static_cast<int>(verts.size());
  };
  for (int i = 0; i < length; ++i) {
    int units = 1;
    int ch = CodePointAt(text, i, &units);
    float s = style.sub != 0 ? fontScale * sizeShrinkage : fontScale;
    verts.emplace_back(x, -y - s * 0.5f, 0);
    indices.push_back(i);
    if (ch == '\n') {
      lineEnd();
      x = 0;
      y += finalLineHeight;
      prev = 0;
      continue;
    }
    if (ch < ' ') {
      prev = 0;
      continue;
    }
    if (encoding) {
      int end = i;
      if (ParseSymbol(text, end, &mColors, premultiply, style)) {
        i = end - 1;
        continue;
      }
    }
    BMSymbol* symbol = useSymbols ? GetSymbol(text, i, length) : nullptr;
    float w = 0;
    int span = units;
    if (symbol != nullptr) {
      w = symbol->mAdvance * s + finalSpacingX;
      span = std::max(1, symbol->length());
    } else {
      w = GetGlyphWidth(ch, prev, s);
      if (w == 0) {
        i += units - 1;
        continue;
      }
      w += finalSpacingX;
    }
    if (x + w > limit) {
      if (x == 0) break;
      lineEnd();
      x = w;
      y += finalLineHeight;
    } else {
      x += w;
    }
    verts.emplace_back(x, -y - s * 0.5f, 0);
    indices.push_back(i + span);
    prev = symbol != nullptr ? 0 : ch;
    i += span - 1;
  }
  lineEnd();
  mColors.clear();
}

void PralTextEngine::PrintExactCharacterPositions(std::u16string_view text,
                                                  std::vector<glm::vec3>& verts,
                                                  std::vector<int>& indices) {
  if (text.empty()) return;
  Prepare(text);
  float fullSize = fontScale * fontSize;
  float x = 0;
  float y = 0;
  float lineHeight = finalLineHeight;
  int prev = 0;
  float limit = regionWidth + kWrapTolerance;
  int lineStart = static_cast<int>(verts.size());
  TextStyleState style;
  int length = static_cast<int>(text.size());
  auto lineEnd = [&]() {
    if (alignment != Alignment::Left && lineStart < static_cast<int>(verts.size())) {
      Align(verts, lineStart, x - finalSpacingX, 2);
    }
    lineStart = static_cast<int>(verts.size());
  };
  for (int i = 0; i < length; ++i) {
    int units = 1;
    int ch = CodePointAt(text, i, &units);
    if (ch == '\n') {
      lineEnd();
      x = 0;
      y += lineHeight;
      lineHeight = finalLineHeight;
      prev = 0;
      continue;
    }
    if (ch < ' ') {
      prev = 0;
      continue;
    }
    if (encoding) {
      int end = i;
      if (ParseSymbol(text, end, &mColors, premultiply, style)) {
        i = end - 1;
        continue;
      }
    }
    float s = style.sub != 0 ? fontScale * sizeShrinkage : fontScale;
    BMSymbol* symbol = useSymbols ? GetSymbol(text, i, length) : nullptr;
    float w = 0;
    int span = units;
    if (symbol != nullptr) {
      w = symbol->mAdvance * s + finalSpacingX;
      span = std::max(1, symbol->length());
    } else {
      float gw = GetGlyphWidth(ch, prev, s);
      if (gw == 0) {
        i += units - 1;
        continue;
      }
      w = gw + finalSpacingX;
    }
    if (x + w > limit) {
      if (x == 0) break;
      lineEnd();
      x = 0;
      y += lineHeight;
      lineHeight = finalLineHeight;
      prev = 0;
      --i;  // the same character again, at the start of the next line
      continue;
    }
    indices.push_back(i);
    verts.emplace_back(x, -y - fullSize, 0);
    verts.emplace_back(x + w, -y, 0);
    if (symbol != nullptr && emoji_ && hasEmojis) {
      lineHeight = std::max(lineHeight, static_cast<float>(symbol->mHeight + symbol->mOffsetY));
    }
    x += w;
    prev = symbol != nullptr ? 0 : ch;
    i += span - 1;
  }
  lineEnd();
  mColors.clear();
}

void PralTextEngine::PrintCaretAndSelection(std::u16string_view text, int start, int end,
                                            std::vector<glm::vec3>* caret,
                                            std::vector<glm::vec3>* highlight) {
  Prepare(text);
  int caretPos = end;
  int selStart = std::min(start, end);
  int selEnd = std::max(start, end);
  float fullSize = fontSize * fontScale;
  float x = 0;
  float y = 0;
  int prev = 0;
  float limit = regionWidth + kWrapTolerance;
  bool caretSet = false;
  int caretLine = -1;  // first caret vertex while its line is still open
  int highlightLine = highlight ? static_cast<int>(highlight->size()) : 0;
  float runStart = -1;
  float runEnd = 0;
  TextStyleState style;
  int length = static_cast<int>(text.size());

  auto addQuad = [&](std::vector<glm::vec3>& list, float x0, float x1) {
    list.emplace_back(x0, -y - fullSize, 0);
    list.emplace_back(x0, -y, 0);
    list.emplace_back(x1, -y, 0);
    list.emplace_back(x1, -y - fullSize, 0);
  };
  auto addCaret = [&]() {
    if (caret == nullptr || caretSet) return;
    caretSet = true;
    caretLine = static_cast<int>(caret->size());
    addQuad(*caret, x - kCaretHalfWidth, x + kCaretHalfWidth);
  };
  auto closeRun = [&]() {
    if (highlight != nullptr && runStart >= 0) addQuad(*highlight, runStart, runEnd);
    runStart = -1;
  };
  auto lineEnd = [&]() {
    float printed = x - finalSpacingX;
    if (caret != nullptr && caretLine >= 0 && alignment != Alignment::Left) {
      Align(*caret, caretLine, printed, 4);
    }
    caretLine = -1;
    if (highlight != nullptr) {
      if (alignment != Alignment::Left) Align(*highlight, highlightLine, printed, 4);
      highlightLine = static_cast<int>(highlight->size());
    }
  };

  int i = 0;
  for (; i < length; ++i) {
    if (caretPos <= i) addCaret();
    int units = 1;
    int ch = CodePointAt(text, i, &units);
    if (ch == '\n') {
      closeRun();
      if (highlight != nullptr && selStart <= i && i < selEnd) {
        addQuad(*highlight, x, x + 2 * kCaretHalfWidth);
      }
      lineEnd();
      x = 0;
      y += finalLineHeight;
      prev = 0;
      continue;
    }
    if (ch < ' ') {
      prev = 0;
      continue;
    }
    if (encoding) {
      int tagEnd = i;
      if (ParseSymbol(text, tagEnd, &mColors, premultiply, style)) {
        i = tagEnd - 1;
        continue;
      }
    }
    float s = style.sub != 0 ? fontScale * sizeShrinkage : fontScale;
    BMSymbol* symbol = useSymbols ? GetSymbol(text, i, length) : nullptr;
    float w = 0;
    int span = units;
    if (symbol != nullptr) {
      w = symbol->mAdvance * s + finalSpacingX;
      span = std::max(1, symbol->length());
    } else {
      float gw = GetGlyphWidth(ch, prev, s);
      if (gw == 0) {
        i += units - 1;
        continue;
      }
      w = gw + finalSpacingX;
    }
    float v0x = x;
    if (x + w > limit) {
      if (x == 0) break;
      closeRun();
      lineEnd();
      x = 0;
      y += finalLineHeight;
      v0x = 0;
      // A caret at this character belongs to the new line.
      if (caret != nullptr && caretSet && caretLine < 0 && caretPos == i) {
        caret->resize(caret->size() - 4);
        caretSet = false;
        addCaret();
      }
    }
    x = v0x + w;
    if (highlight != nullptr) {
      if (selStart <= i && i < selEnd) {
        if (runStart < 0) runStart = v0x;
        runEnd = x;
      } else {
        closeRun();
      }
    }
    prev = symbol != nullptr ? 0 : ch;
    i += span - 1;
  }
  if (i >= length) addCaret();
  closeRun();
  lineEnd();
  mColors.clear();
}

int PralTextEngine::GetExactCharacterIndex(const std::vector<glm::vec3>& verts,
                                           const std::vector<int>& indices, float x, float y) {
  for (std::size_t i = 0; i < indices.size(); ++i) {
    std::size_t i0 = i * 2;
    std::size_t i1 = i0 + 1;
    if (i1 >= verts.size()) break;
    if (x < verts[i0].x || x > verts[i1].x) continue;
    if (y < verts[i0].y || y > verts[i1].y) continue;
    return indices[i];
  }
  return 0;
}

int PralTextEngine::GetApproximateCharacterIndex(const std::vector<glm::vec3>& verts,
                                                 const std::vector<int>& indices, float x,
                                                 float y) {
  float bestX = 0;
  float bestY = 0;
  int best = 0;
  std::size_t count = std::min(verts.size(), indices.size());
  for (std::size_t i = 0; i < count; ++i) {
    float dy = std::abs(y - verts[i].y);
    float dx = std::abs(x - verts[i].x);
    if (i == 0 || dy < bestY || (dy == bestY && dx < bestX)) {
      bestY = dy;
      bestX = dx;
      best = indices[i];
    }
  }
  return best;
}

}  // namespace vt::ui
