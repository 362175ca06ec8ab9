#pragma once

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "base/numbers.h"
#include "base/ptr.h"
#include "engine/fonts/font.h"
#include "ui/toolkit/text/bm_symbol.h"

namespace vt::ui {

class IPralFont;
class EmojiProvider;

// One glyph as the engine places it: opposite corners v0 (left) and v1 (right) of its quad, the
// texture coordinates at (v0.x, v0.y), (v0.x, v1.y), (v1.x, v1.y), (v1.x, v0.y), the pen advance
// and the colour channel of a packed font (0 none, 15 all).
struct GlyphInfo {
  glm::vec2 v0{0};
  glm::vec2 v1{0};
  glm::vec2 u0{0};
  glm::vec2 u1{0};
  glm::vec2 u2{0};
  glm::vec2 u3{0};
  float advance = 0;
  int channel = 0;
};

// The markup's style state while a text is walked.
struct TextStyleState {
  int sub = 0;  // 0 none, 1 subscript, 2 superscript
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  bool ignoreColor = false;
};

// The static text engine of the kit: one settings block that a label fills before each call,
// and the operations that measure, wrap and print text with markup into quads. There are two
// blocks of this one design, `PralText` for labels and `PralEmojiText` for emoji labels, which
// differ where `emoji` says. Texts are UTF-16, so indices are those a player sees; a surrogate
// pair is looked up as one character and never split.
//
// Not reentrant: the block is scratch state, valid from a label's settings push to the end of
// that label's call.
class PralTextEngine {
 public:
  enum class Alignment { Automatic = 0, Left = 1, Center = 2, Right = 3, Justified = 4 };
  enum class EmojiAlignment { Top = 0, Center = 1, Bottom = 2 };
  enum class SymbolStyle { None = 0, Normal = 1, Colored = 2, NoOutline = 3 };

  // Sub- and superscript glyphs are this much smaller.
  static constexpr float sizeShrinkage = 0.75f;
  // A region this large counts as unlimited.
  static constexpr int kUnlimited = 1000000;

  explicit PralTextEngine(bool emoji);

  bool emojiEngine() const { return emoji_; }

  // Settings, filled by the label.
  IPralFont* bitmapFont = nullptr;
  Ptr<engine::Font> dynamicFont;
  GlyphInfo glyph;
  int fontSize = 16;
  float fontScale = 1;
  float pixelDensity = 1;
  engine::FontStyle fontStyle = engine::FontStyle::Normal;
  Alignment alignment = Alignment::Left;
  EmojiAlignment emojiAlignment = EmojiAlignment::Top;
  glm::vec4 tint{1};
  int rectWidth = kUnlimited;
  int rectHeight = kUnlimited;
  int regionWidth = kUnlimited;
  int regionHeight = kUnlimited;
  int maxLines = 0;
  bool gradient = false;
  glm::vec4 gradientBottom{1};
  glm::vec4 gradientTop{1};
  bool encoding = false;
  float spacingX = 0;
  float spacingY = 0;
  bool premultiply = false;
  SymbolStyle symbolStyle = SymbolStyle::None;
  // `c` brought to `least` relative luminance (0: `c` itself): first made brighter in its own hue,
  // so that a red stays red, and only past full brightness mixed with as little white as needed.
  static glm::vec4 LiftedTo(glm::vec4 c, float least);
  // Derived by Update.
  int finalSize = 0;
  float finalSpacingX = 0;
  float finalLineHeight = 0;
  float baseline = 0;
  bool useSymbols = false;
  // Emoji engine only.
  bool hasEmojis = false;
  EmojiProvider* emojiProvider = nullptr;

  // Working state, kept to avoid allocating per call.
  glm::vec4 mInvisible{0};
  std::vector<glm::vec4> mColors;
  float mAlpha = 1;
  std::vector<float> mSizes;
  glm::vec4 s_c0{0};
  glm::vec4 s_c1{0};
  static constexpr std::array<float, 8> mBoldOffset = {-0.25f, 0, 0.25f, 0, 0, -0.25f, 0, 0.25f};

  bool isDynamic() const { return bitmapFont == nullptr; }

  // Derives the final values from the settings; with `request`, asks a dynamic font for the
  // characters that fix the baseline.
  void Update(bool request = true);
  // Clears the colour stack and asks a dynamic font for the characters of `text`.
  void Prepare(std::u16string_view text);
  // Drops the font references, as a label does after each call.
  void ClearFonts();

  BMSymbol* GetSymbol(std::u16string_view text, int index, int textLength);
  float GetGlyphWidth(int ch, int prev, float scale);
  // Fills and returns the shared `glyph`, or null when the character has none.
  GlyphInfo* GetGlyph(int ch, int prev, float scale);

  // Markup: a tag at `index` moves `index` past it and changes the style, the colour stack (when
  // given) and the alpha. False, with `index` unchanged, for text that is no tag.
  bool ParseSymbol(std::u16string_view text, int& index, std::vector<glm::vec4>* colors,
                   bool premultiplied, TextStyleState& style);
  bool ParseSymbol(std::u16string_view text, int& index);

  std::u16string StripSymbols(std::u16string_view text);

  glm::vec2 CalculatePrintedSize(std::u16string_view text);
  int CalculateOffsetToFit(std::u16string_view text);
  std::u16string GetEndOfLineThatFits(std::u16string_view text);

  // Wrapping. `triggeredEllipsis` is set when an ellipsis was applied; `useNewEllipsis` replaces
  // the last three characters of a text that ran past its lines by dots (labels only).
  bool WrapText(std::u16string_view text, std::u16string& finalText, bool keepCharCount,
                bool wrapLineColors, bool useEllipsis, bool useNewEllipsis = false,
                bool* triggeredEllipsis = nullptr);
  bool WrapText(std::u16string_view text, std::u16string& finalText, bool wrapLineColors) {
    return WrapText(text, finalText, false, wrapLineColors, false);
  }

  void Print(std::u16string_view text, std::vector<glm::vec3>& verts, std::vector<glm::vec2>& uvs,
             std::vector<glm::vec4>& cols);
  void PrintEmojis(std::u16string_view text, std::vector<glm::vec3>& verts,
                   std::vector<glm::vec2>& uvs, std::vector<glm::vec4>& cols);
  void Align(std::vector<glm::vec3>& verts, int indexOffset, float printedWidth, int elements);
  void EmojiAlign(std::vector<glm::vec3>& verts, int start, int end, float maxLineHeight);

  void PrintApproximateCharacterPositions(std::u16string_view text, std::vector<glm::vec3>& verts,
                                          std::vector<int>& indices);
  void PrintExactCharacterPositions(std::u16string_view text, std::vector<glm::vec3>& verts,
                                    std::vector<int>& indices);
  void PrintCaretAndSelection(std::u16string_view text, int start, int end,
                              std::vector<glm::vec3>* caret, std::vector<glm::vec3>* highlight);
  static int GetExactCharacterIndex(const std::vector<glm::vec3>& verts,
                                    const std::vector<int>& indices, float x, float y);
  static int GetApproximateCharacterIndex(const std::vector<glm::vec3>& verts,
                                          const std::vector<int>& indices, float x, float y);

  // Spaces that end a word: the plain, hair, thin and zero-width spaces (and, for the kit's
  // engine, the no-break space when wrapping).
  static bool IsSpace(int ch);
  static bool IsHex(char16_t ch);

 private:
  // Lines may run this far past the region before they wrap, against rounding.
  static constexpr float kWrapTolerance = 0.01f;
  static constexpr float kCaretHalfWidth = 1;

  // Positions snap to whole pixels, a tie to the even one.
  static float RoundEven(float value) { return std::nearbyint(value); }
  static int RoundEvenInt(float value) { return SaturateToInt32(std::nearbyint(value)); }

  // The advance of the symbol or character at `index`, spacing included: zero for a character
  // without a glyph. `span` is the units it covers.
  struct Advance {
    float width = 0;
    int span = 1;
    BMSymbol* symbol = nullptr;
  };
  Advance MeasureAt(std::u16string_view text, int index, int ch, int units, int prev, float scale,
                    int length);
  // With markup on, a tag at `index` is applied and `index` left on its last unit.
  bool SkipTag(std::u16string_view text, int& index, TextStyleState& style);

  bool IsWrapSpace(int ch) const { return IsSpace(ch) || (!emoji_ && ch == 0x00A0); }
  void ReopenColors(std::u16string& s) const;
  void CloseColorsBeforeLast(std::u16string& s) const;
  void ApplyNewEllipsis(std::u16string& s);
  glm::vec4 CurrentColor(const TextStyleState& style) const;

  bool emoji_;
  // Whether the last wrap took the whole text.
  bool wrapReachedEnd_ = false;
};

// The character at `index` of a UTF-16 text: a surrogate pair as one code point, with `units`
// set to 2, else the unit itself (a lone half included).
int CodePointAt(std::u16string_view text, int index, int* units);

}  // namespace vt::ui
