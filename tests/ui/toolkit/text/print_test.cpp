#include <gtest/gtest.h>

#include "base/utf16.h"
#include "mono_font.h"

namespace vt::ui {
namespace {

using testing::MonoFont;
using testing::SetUpEngine;
using Alignment = PralTextEngine::Alignment;

class PrintTest : public ::testing::Test {
 protected:
  PralTextEngine& Engine(int width) { return SetUpEngine(PralText::Engine(), font, width); }
  void Print(std::u16string_view text) {
    verts.clear();
    uvs.clear();
    cols.clear();
    PralText::Engine().Print(text, verts, uvs, cols);
  }
  MonoFont font;
  std::vector<glm::vec3> verts;
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec4> cols;
};

TEST_F(PrintTest, OneQuadPerGlyphWithLinesGoingDown) {
  Engine(100);
  Print(u"ab\nc d");
  // Spaces draw nothing unless underlined.
  ASSERT_EQ(verts.size(), 16u);
  EXPECT_EQ(uvs.size(), verts.size());
  EXPECT_EQ(cols.size(), verts.size());
  EXPECT_EQ(verts[0], glm::vec3(0, -16, 0));  // bottom left of 'a'
  EXPECT_EQ(verts[2], glm::vec3(10, 0, 0));   // top right of 'a'
  EXPECT_EQ(verts[4].x, 10);                  // 'b'
  EXPECT_EQ(verts[8], glm::vec3(0, -32, 0));  // 'c' on the second line
  EXPECT_EQ(verts[12].x, 20);                 // 'd' after the space
  Print(u"");
  EXPECT_TRUE(verts.empty());
}

TEST_F(PrintTest, MarkupColoursStylesAndBars) {
  PralTextEngine& engine = Engine(200);
  engine.tint = glm::vec4(1, 1, 1, 0.5f);
  Print(u"[FF0000]a[-]b");
  ASSERT_EQ(cols.size(), 8u);
  EXPECT_EQ(cols[0], glm::vec4(1, 0, 0, 0.5f));
  EXPECT_EQ(cols[4], glm::vec4(1, 1, 1, 0.5f));

  Print(u"[c][00FF00]a");  // ignores the tint's colour, keeps its alpha
  EXPECT_EQ(cols[0], glm::vec4(0, 1, 0, 0.5f));

  Print(u"[b]a");
  EXPECT_EQ(verts.size(), 16u);  // four offset copies
  Print(u"[u]a b");
  EXPECT_EQ(verts.size(), 24u);  // 'a', its bar, the space, its bar, 'b', its bar

  Print(u"[i]a");
  EXPECT_LT(verts[0].x, verts[1].x);  // the top leans right
}

TEST_F(PrintTest, GradientRunsFromBottomToTop) {
  PralTextEngine& engine = Engine(100);
  engine.gradient = true;
  engine.gradientTop = glm::vec4(1, 1, 1, 1);
  engine.gradientBottom = glm::vec4(0, 0, 0, 1);
  engine.Update();
  Print(u"a");
  EXPECT_EQ(cols[0], glm::vec4(0, 0, 0, 1));  // at v0.y, the glyph's bottom
  EXPECT_EQ(cols[1], glm::vec4(1, 1, 1, 1));
}

TEST_F(PrintTest, AlignmentMovesEachLine) {
  PralTextEngine& engine = Engine(100);
  engine.alignment = Alignment::Right;
  Print(u"ab\nabcd");
  EXPECT_EQ(verts[0].x, 80);
  EXPECT_EQ(verts[8].x, 60);

  // Centred: a leftover of 75 in an even width of 100 gains half a unit to stay on whole pixels.
  engine.alignment = Alignment::Center;
  engine.rectWidth = 100;
  std::vector<glm::vec3> line{{0, 0, 0}};
  engine.Align(line, 0, 25, 1);
  EXPECT_FLOAT_EQ(line[0].x, 38.0f);
  line = {{0, 0, 0}};
  engine.Align(line, 0, 20, 1);
  EXPECT_FLOAT_EQ(line[0].x, 40.0f);

  // Justified spreads a line that fills most of the width, and leaves a short one.
  engine.alignment = Alignment::Justified;
  Print(u"abcdefgh");  // 80 of 100
  EXPECT_EQ(verts[0].x, 0);
  EXPECT_EQ(verts[28 + 2].x, 100);  // the last glyph ends at the right edge
  Print(u"abc");
  EXPECT_EQ(verts[8].x, 20);
}

TEST_F(PrintTest, EmojiAlignMovesTheLineDown) {
  PralTextEngine& engine = PralEmojiText::Engine();
  SetUpEngine(engine, font, 100);
  engine.finalLineHeight = 24;
  const std::pair<PralTextEngine::EmojiAlignment, float> cases[] = {
      {PralTextEngine::EmojiAlignment::Bottom, 16},
      {PralTextEngine::EmojiAlignment::Center, 8},
      {PralTextEngine::EmojiAlignment::Top, 0}};
  for (auto [alignment, shift] : cases) {
    engine.emojiAlignment = alignment;
    std::vector<glm::vec3> line{{0, -10, 0}, {5, -20, 0}};
    engine.EmojiAlign(line, 0, 2, 40);
    EXPECT_EQ(line[0].y, -10 - shift);
    EXPECT_EQ(line[1].y, -20 - shift);
  }
}

TEST_F(PrintTest, GlyphTooWideForTheRegionStopsPrinting) {
  Engine(5);
  Print(u"abc");
  EXPECT_TRUE(verts.empty());
}

TEST_F(PrintTest, SymbolsPrintWithTheirStyleColour) {
  font.AddSymbol(u":)", 20, 20);
  PralTextEngine& engine = Engine(100);
  engine.tint = glm::vec4(1, 0, 0, 0.5f);
  Print(u"a:)");
  ASSERT_EQ(verts.size(), 8u);
  EXPECT_EQ(cols[4], glm::vec4(1, 1, 1, 0.5f));
  engine.symbolStyle = PralTextEngine::SymbolStyle::NoOutline;
  Print(u":)");
  EXPECT_EQ(cols[0], glm::vec4(-1, 1, 1, 0));
  engine.symbolStyle = PralTextEngine::SymbolStyle::Colored;
  Print(u":)");
  EXPECT_EQ(cols[0], glm::vec4(1, 0, 0, 0.5f));
}

}  // namespace
}  // namespace vt::ui
