/*
 * Checks glyph rasterising into a shared atlas, fallback to other fonts, colour emoji, text layout
 * and UTF-8 decoding. Characters must first be requested at a size and style; their metrics and
 * atlas coordinates can then be looked up, and the tests follow those coordinates to the atlas's
 * pixels. A request can make the atlas grow, so coordinates fetched earlier may no longer hold.
 * The font tests need Noto Sans on the machine, along with fonts for Chinese, Japanese, Korean and
 * emoji.
 */
#include "engine/fonts/font.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/fonts/text_layout.h"
#include "engine/fonts/utf8.h"

namespace vt::engine {
namespace {

constexpr int kSize = 32;

class FontTest : public ::testing::Test {
 protected:
  // Done here and not in a constructor, because ASSERT macros return from the function and so need
  // one that returns void.
  void SetUp() override {
    std::string error;
    library_ = FontLibrary::Create(&error);
    ASSERT_TRUE(library_) << error;
    font_ = library_->Load("Noto Sans", &error);
    ASSERT_TRUE(font_) << error;
  }
  // Declared before font_, so the font is released before the library it came from.
  std::unique_ptr<FontLibrary> library_;
  Ptr<Font> font_;
};

TEST_F(FontTest, CoversLatinVietnameseAndCjkThroughFallbacks) {
  struct Case {
    const char* script;
    const char* text;
  };
  const Case cases[] = {{"Latin", "Hello"},
                        {"Vietnamese", "Tiếng Việt đẹp"},
                        {"Chinese", "三国志"},
                        {"Japanese", "ひらがなカタカナ"},
                        {"Korean", "한국어"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_TRUE(font_->RequestCharactersInTexture(c.text, kSize));
    std::size_t position = 0;
    std::string_view text = c.text;
    while (position < text.size()) {
      // Moves position past the whole character, which may take several bytes.
      char32_t character = NextCodePoint(text, &position);
      CharacterInfo info;
      ASSERT_TRUE(font_->GetCharacterInfo(character, &info, kSize));
      EXPECT_GT(info.advance, 0);
      // A space moves the pen but has no picture.
      if (character != ' ') EXPECT_GT(info.GlyphWidth(), 0);
    }
  }
}

TEST_F(FontTest, KeepsSizesAndStylesApartAndRasterisesIntoTheAtlas) {
  ASSERT_TRUE(font_->RequestCharactersInTexture("W", kSize));
  ASSERT_TRUE(font_->RequestCharactersInTexture("W", kSize, FontStyle::Bold));
  ASSERT_TRUE(font_->RequestCharactersInTexture("W", 2 * kSize));
  CharacterInfo regular, bold, large;
  ASSERT_TRUE(font_->GetCharacterInfo('W', &regular, kSize));
  ASSERT_TRUE(font_->GetCharacterInfo('W', &bold, kSize, FontStyle::Bold));
  ASSERT_TRUE(font_->GetCharacterInfo('W', &large, 2 * kSize));
  // Italic was never requested, and a lookup does not rasterise, so it fails. large is used again
  // below, so the failed lookup must leave it as it was.
  EXPECT_FALSE(font_->GetCharacterInfo('W', &large, kSize, FontStyle::Italic));
  EXPECT_GE(bold.advance, regular.advance);
  // Twice the size gives about twice the height; two pixels allow for rounding to whole pixels.
  EXPECT_NEAR(large.GlyphHeight(), 2 * regular.GlyphHeight(), 2);

  // The glyph's rectangle in the atlas holds coverage.
  const Texture& atlas = *font_->AtlasTexture();
  int x = static_cast<int>(regular.uvTopLeft.x * atlas.Width());
  // v runs upwards while pixel rows run down from the top, so v = 1 is row 0.
  int y = static_cast<int>((1 - regular.uvTopLeft.y) * atlas.Height());
  int covered = 0;
  for (int row = 0; row < regular.GlyphHeight(); ++row) {
    for (int col = 0; col < regular.GlyphWidth(); ++col) {
      // Index of the pixel in the atlas; it is multiplied by the bytes per pixel to reach the
      // first channel, which holds the coverage.
      const std::size_t at = static_cast<std::size_t>(y + row) * atlas.Width() + x + col;
      covered += atlas.Pixels()[at * atlas.BytesPerPixel()] > 128;
    }
  }
  // More than one full row's worth of pixels must be inked, so a stray dot is not enough.
  EXPECT_GT(covered, regular.GlyphWidth());
}

// A dragon and a fire beyond the basic plane come from the colour emoji font, in their own
// colours at about the line's size, with their u to the right where the text shaders look for
// pictures; a letter beside them keeps its coverage in the red channel.
TEST_F(FontTest, DrawsEmojiInColourAtTheLineSize) {
  // Added to the u of pictures: a glyph a quarter of the way across the atlas has u 2.25, and
  // taking 2 off gives its real place.
  constexpr float kPictureU = 2.0f;
  ASSERT_TRUE(font_->RequestCharactersInTexture("A\U0001F409\U0001F525", kSize));
  const Texture& atlas = *font_->AtlasTexture();
  ASSERT_EQ(atlas.BytesPerPixel(), 4);
  // Rounds instead of truncating, since u times the width can fall just below the whole pixel it
  // stands for.
  auto pixel = [&](const CharacterInfo& info, float u, int col, int row) {
    const int x = static_cast<int>(std::lround(u * atlas.Width())) + col;
    const int y = static_cast<int>(std::lround((1 - info.uvTopLeft.y) * atlas.Height())) + row;
    return &atlas.Pixels()[(static_cast<std::size_t>(y) * atlas.Width() + x) * 4];
  };
  for (char32_t emoji : {U'\U0001F409', U'\U0001F525'}) {
    CharacterInfo info;
    ASSERT_TRUE(font_->GetCharacterInfo(emoji, &info, kSize));
    // Ordinary glyphs have u between 0 and 1, so anything above 1.5 is marked as a picture.
    ASSERT_GT(info.uvTopLeft.x, 1.5f);
    // Within 8 pixels of 32, so from 24 to 40.
    EXPECT_NEAR(info.GlyphHeight(), kSize, kSize / 4);
    EXPECT_GE(info.advance, info.GlyphWidth() - 2);
    int coloured = 0;
    for (int row = 0; row < info.GlyphHeight(); ++row) {
      for (int col = 0; col < info.GlyphWidth(); ++col) {
        const std::uint8_t* p = pixel(info, info.uvTopLeft.x - kPictureU, col, row);
        // Counts pixels that are nearly opaque and clearly tinted. Grey or white has nearly equal
        // channels, so an emoji drawn as plain coverage would score nothing.
        coloured += p[3] > 200 && (std::abs(p[0] - p[1]) > 40 || std::abs(p[1] - p[2]) > 40);
      }
    }
    EXPECT_GT(coloured, info.GlyphWidth() * info.GlyphHeight() / 8);
  }
  CharacterInfo letter;
  ASSERT_TRUE(font_->GetCharacterInfo('A', &letter, kSize));
  EXPECT_LT(letter.uvTopRight.x, 1.0f);
  int covered = 0;
  for (int row = 0; row < letter.GlyphHeight(); ++row) {
    for (int col = 0; col < letter.GlyphWidth(); ++col) {
      const std::uint8_t* p = pixel(letter, letter.uvTopLeft.x, col, row);
      // In a letter the red channel repeats the alpha, which lets a shader take coverage from
      // either.
      covered += p[0] > 128 && p[0] == p[3];
    }
  }
  EXPECT_GT(covered, letter.GlyphWidth());
}

TEST_F(FontTest, GrowingTheAtlasMovesGlyphsAndTellsListeners) {
  ASSERT_TRUE(font_->RequestCharactersInTexture("A", kSize));
  CharacterInfo before;
  ASSERT_TRUE(font_->GetCharacterInfo('A', &before, kSize));
  int rebuilt = 0;
  font_->AddRebuiltListener(Unbound<void()>([&] { ++rebuilt; }));
  // Large CJK glyphs fill a 512-pixel atlas quickly.
  font_->RequestCharactersInTexture("一二三四五六七八九十百千万年月日人口手山川田中大小上下左右",
                                    120);
  // At 120 pixels about four full glyphs fit along a side of 512, some sixteen in all, and 29 were
  // asked for.
  EXPECT_GE(rebuilt, 1);
  // The listener was added after the first request, so equal counts also show that placing "A"
  // caused no rebuild.
  EXPECT_EQ(font_->RebuildCount(), rebuilt);
  EXPECT_GT(font_->AtlasTexture()->Width(), Font::kInitialAtlasSize);
  CharacterInfo after;
  ASSERT_TRUE(font_->GetCharacterInfo('A', &after, kSize));
  // The advance is in pixels and does not depend on the atlas.
  EXPECT_EQ(after.advance, before.advance);
  EXPECT_NE(after.uvTopRight, before.uvTopRight);  // the texture is larger, so uvs shrink
}

TEST_F(FontTest, MissingFontsAndCharactersAreReported) {
  std::string error;
  EXPECT_FALSE(library_->Load("No Such Family 123", &error));
  EXPECT_NE(error.find("No Such Family 123"), std::string::npos);
  // Load takes a file path as well as a family name, and both fail with a null result.
  EXPECT_FALSE(library_->Load("/nonexistent/font.ttf", &error));
  // A private-use character that no installed font draws.
  EXPECT_FALSE(font_->RequestCharactersInTexture("\xf3\xbf\xbf\xbd", kSize));
}

TEST_F(FontTest, LaysOutLinesWithAnchorAndAlignment) {
  Mesh mesh;
  TextLayoutSettings settings;
  settings.fontSize = kSize;
  // One unit per pixel, so the mesh bounds below can be read as pixels.
  settings.unitsPerPixel = 1;
  settings.anchor = TextAnchor::UpperLeft;
  settings.alignment = TextAlignment::Left;
  LayOutText(*font_, "ab c\nd", settings, mesh);
  EXPECT_EQ(mesh.VertexCount(), 4 * 4);  // the space has no quad
  // With the upper left anchor the text lies to the right of the origin and below it, give or take
  // half a pixel.
  EXPECT_GE(mesh.BoundsMin().x, 0);
  EXPECT_LE(mesh.BoundsMax().y, 0.5f);
  FontMetrics metrics = font_->Metrics(kSize);
  EXPECT_LT(mesh.BoundsMin().y, -metrics.lineHeight);  // the second line lies below the first

  settings.anchor = TextAnchor::MiddleCenter;
  LayOutText(*font_, "mmmm", settings, mesh);
  // Centred text reaches equally far to both sides; the 3 allows for the blank margins around the
  // letters.
  EXPECT_NEAR(mesh.BoundsMin().x, -mesh.BoundsMax().x, 3);
}

TEST(Utf8Test, DecodesAndReplacesMalformedSequences) {
  struct Case {
    std::string text;
    std::u32string expected;
  };
  // A malformed sequence gives one replacement character, and decoding resumes at the next usable
  // byte, so the z after a bad sequence survives.
  const Case cases[] = {
      {"a\xc3\xa9", U"a\u00e9"},   {"\xe4\xb8\x89", U"\u4e09"}, {"\xf0\x9f\x98\x80", U"\U0001F600"},
      {"\xc3", U"\uFFFD"},          // cut short
      {"\xc0\xafz", U"\uFFFDz"},    // an over-long form
      {"\xed\xa0\x80", U"\uFFFD"},  // a surrogate
      {"\x80z", U"\uFFFDz"},
  };
  for (const Case& c : cases) {
    std::u32string decoded;
    // Ends only because NextCodePoint moves forward on malformed input too.
    std::size_t position = 0;
    while (position < c.text.size()) decoded += NextCodePoint(c.text, &position);
    EXPECT_EQ(decoded, c.expected) << c.text;
  }
}

}  // namespace
}  // namespace vt::engine
