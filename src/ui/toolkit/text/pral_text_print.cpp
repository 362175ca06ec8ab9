/*
 * Turns a text into quads of four vertices, with a texture coordinate and a colour for each
 * vertex, in lists that have to grow in step. Print does the text and plain symbols; with emoji on
 * it just leaves room for the symbols, and PrintEmojis repeats the walk to write their quads into
 * other lists. Both keep a pen at x and y, and at each line end pass the vertices since lineStart
 * to Align and, if a symbol made the line taller, to EmojiAlign. Prepare has to come first, and
 * mColors is shared engine state that both leave empty.
 */
#include "ui/toolkit/text/pral_text_engine.h"

// Printing: the vertices, texture coordinates and colours of a text's glyphs and symbols, with
// markup styles, effects and alignment.

#include <algorithm>
#include <cmath>

#include "ui/toolkit/text/emoji_provider.h"
#include "ui/toolkit/text/pral_font.h"
#include "ui/toolkit/text/pral_text.h"

namespace vt::ui {
namespace {

constexpr float kSubscriptDrop = 0.4f;
constexpr float kSuperscriptRise = 0.05f;
constexpr float kItalicSlant = 0.1f;
// A packed glyph has its colour scaled by the base, and then the channel it lies in is raised.
// With colours from 0 to 1 the raised channel is at least 0.51 and the others are at most 0.49, so
// the two cannot be mixed up.
constexpr float kPackedBase = 0.49f;
constexpr float kPackedChannel = 0.51f;
constexpr float kJustifyMinFill = 0.65f;

}  // namespace

// Needs a non-empty mColors, as it reads the top entry. With ignoreColor the tint contributes just
// its alpha. Alphas from lower in the stack fade the result too, except that of the entry right
// below the top: with three entries the first one counts, with two none does.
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
  // The white base gives CurrentColor a top entry even before any colour tag. It goes away with
  // the clear at the end, so the next call starts from the same stack.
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
    // Scales glyph pixels to the part of the texture that the font's rectangle covers. A texture
    // without a size gives 0 instead of a division by zero.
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

  // Has to run before x, y and lineHeight are changed for the next line, because it reads them by
  // reference. The spacing added after the last character is taken off, or it would count as
  // printed width.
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
    // The height is relative to the glyph's line and negative going down. With a size of 20 and
    // fontScale 1, height 0 gives the top colour, -20 the bottom colour and -5 a mix with t at
    // 0.75.
    float t = size != 0 ? std::clamp((size + height / fontScale) / size, 0.0f, 1.0f) : 0.0f;
    return glm::mix(gb, gt, t);
  };
  auto addUvs = [&](const GlyphInfo& g, int times) {
    for (int k = 0; k < times; ++k) {
      if (bitmap) {
        float u0x = rectLeft + invX * g.u0.x;
        // Glyph pixels count down from the top while v counts up, hence the subtraction. In a full
        // rectangle 256 pixels high, a y of 64 becomes 0.75.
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
  // The corner order matches addUvs and the colour loops. Bold writes the quad four times, each
  // with its own offset pair, so the callers must add four times the coordinates and colours as
  // well. The slant moves the y0 edge left and the y1 edge right.
  auto addQuad = [&](float x0, float x1, float y0, float y1, float slant) {
    if (style.bold) {
      for (int j = 0; j < 4; ++j) {
        float a = mBoldOffset[static_cast<std::size_t>(j) * 2];
        float b = mBoldOffset[static_cast<std::size_t>(j) * 2 + 1];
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
        // The loop's own increment then lands on end, the place where ParseSymbol stopped.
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
        // Emoji add no vertices here. The line just becomes tall enough for them, and the advance
        // below keeps their gap in the text.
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
      // A symbol reporting length 0 would otherwise move i back by one and be matched at the same
      // place again and again.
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
    // A copy, so that the shift for subscript or superscript does not reach the glyph that
    // GetGlyph handed out. At fontScale 1 and fontSize 20 a subscript drops by 8 and a superscript
    // rises by 1.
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
      // Nothing can be gained by another line when the character is already first in its line, so
      // printing stops here.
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
    // A plain space just moves the pen. Underlined or struck out it is printed, because the bar
    // has to run on between the words.
    if (ch != ' ' || style.underline || style.strike) {
      int copies = style.bold ? 4 : 1;
      addUvs(g, copies);
      if (g.channel != 0 && g.channel != 15) {
        // Channel values 1, 2, 4 and 8 pick blue, green, red and alpha. For a white text and
        // channel 1 the result is 0.49 in red, green and alpha, and 1 in blue.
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
        // The bar is cut from a glyph of the font itself. If both styles are set, the strike takes
        // precedence and no underline is drawn.
        GlyphInfo* barFound = GetGlyph(style.strike ? '-' : '_', ch, s);
        if (barFound != nullptr) {
          GlyphInfo bar = *barFound;
          // All four corners sample the middle column of the bar glyph, so it can be stretched to
          // any width without its ends showing. With u from 0.2 to 0.4 that column is 0.3.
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
          // Runs from pen to pen, spacing included, so that the bars of neighbouring characters
          // meet.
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

// Letters are measured just to move the pen, and symbols alone produce quads. Without hasEmojis no
// symbol is looked up and the lists stay as they were.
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
    if (SkipTag(text, i, style)) continue;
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
      // How far the symbol reaches below a normal line. With fontScale 1, line height 20, offset 2
      // and height 28 it is 10: Bottom raises the quad by 10, and EmojiAlign later lowers the
      // whole line by 30 - 20 = 10. A symbol 18 high gets 0 here and is lowered by 10, so both end
      // at the same bottom.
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
    // Positive spacing after a character may hang over the edge, while negative spacing helps it
    // to fit. An advance of 10 is tested as 10 with spacing 2, and as 8 with spacing -2.
    float test = finalSpacingX < 0 ? advance + finalSpacingX : advance;
    if (RoundEvenInt(x + test) > rectWidth) {
      if (x == 0) break;
      lineEnd();
      y += lineHeight;
      lineHeight = finalLineHeight;
      x = 0;
    }
    float step = advance + finalSpacingX;
    // The glyph was measured at scale 1, so the shrinking for subscript and superscript is applied
    // to the step instead.
    x += style.sub != 0 ? step * sizeShrinkage : step;
    prev = ch;
    i += units - 1;
  }
  lineEnd();
  mColors.clear();
}

// Works from indexOffset to the end of the list, so a line must be aligned before vertices of the
// next one are added. elements is the number of vertices per character. A line without vertices
// returns at once, and one wider than rectWidth stays where it is.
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
      // Avoids positions half a unit off. In a width of 100 a line of 41 leaves 59, which is odd
      // while 100 is even, so at fontScale 1 the padding goes from 29.5 to 30.
      if ((diff & 1) != (whole & 1)) padding += fontScale * 0.5f;
      for (int i = indexOffset; i < count; ++i) verts[i].x += padding;
      return;
    }
    case Alignment::Justified: {
      // Short lines, such as the last one of a paragraph, are not stretched: at a width of 100 a
      // line of 60 stays as it is and one of 80 is spread out.
      if (printedWidth < rectWidth * kJustifyMinFill) return;
      if ((rectWidth - printedWidth) * 0.5f < 1) return;
      int characters = (count - indexOffset) / elements;
      if (characters < 2) return;
      float scale = rectWidth / printedWidth;
      for (int c = 1; c < characters; ++c) {
        int first = indexOffset + c * elements;
        float x0 = verts[first].x;
        // The vertex on the right side for two and four elements. With one element it is the same
        // vertex, so the width is 0.
        float x1 = verts[first + elements / 2].x;
        float width = x1 - x0;
        float left1 = x0 * scale;
        float right1 = left1 + width;
        float right2 = x1 * scale;
        float left2 = right2 - width;
        // Blends from scaling the left edge to scaling the right edge, which keeps the character's
        // width apart from rounding. For four characters of 20 in a width of 100 the scale is
        // 1.25: the second moves from 20 to 27, and the last from 60 to 80, ending at 100.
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

// Lowers a line that a symbol made taller, by the full extra height for Bottom and half of it for
// Center. For 30 against 20 that is 10 or 5; other alignments leave the line at its top.
void PralTextEngine::EmojiAlign(std::vector<glm::vec3>& verts, int start, int end,
                                float maxLineHeight) {
  float shift = 0;
  if (emojiAlignment == EmojiAlignment::Bottom) shift = maxLineHeight - finalLineHeight;
  if (emojiAlignment == EmojiAlignment::Center) shift = (maxLineHeight - finalLineHeight) * 0.5f;
  if (shift == 0) return;
  end = std::min(end, static_cast<int>(verts.size()));
  for (int i = std::max(0, start); i < end; ++i) verts[i].y -= shift;
}

}  // namespace vt::ui
