#include <gtest/gtest.h>

#include "base/utf16.h"
#include "mono_font.h"

namespace vt::ui {
namespace {

using testing::MonoFont;
using testing::SetUpEngine;

// Glyphs are 10 wide and lines 16 high.
class WrapTest : public ::testing::Test {
 protected:
  PralTextEngine& Engine(int width, int height = PralTextEngine::kUnlimited) {
    return SetUpEngine(PralText::Engine(), font, width, height);
  }
  std::string Wrap(std::string_view text, bool* fits = nullptr, bool useEllipsis = false,
                   bool newEllipsis = false, bool* triggered = nullptr) {
    std::u16string out;
    bool result = PralText::Engine().WrapText(ToUtf16(text), out, false, false, useEllipsis,
                                              newEllipsis, triggered);
    if (fits) *fits = result;
    return FromUtf16(out);
  }
  MonoFont font;
};

TEST_F(WrapTest, NothingFitsInAnEmptyRegion) {
  bool fits = true;
  Engine(0);
  EXPECT_EQ(Wrap("abc", &fits), "");
  EXPECT_FALSE(fits);
  Engine(100).finalLineHeight = 0.5f;
  EXPECT_EQ(Wrap("abc", &fits), "");
  EXPECT_FALSE(fits);
  Engine(100, 10);  // not one line high
  EXPECT_EQ(Wrap("abc", &fits), "");
  EXPECT_FALSE(fits);
}

TEST_F(WrapTest, BreaksAtSpacesAndCutsLongWords) {
  struct Case {
    int width;
    int maxLines;
    std::string text;
    std::string expected;
    bool fits;
  };
  const Case cases[] = {
      {100, 0, "", " ", true},
      {120, 0, "hello world", "hello world", true},
      {60, 0, "hello world", "hello\nworld", true},
      {60, 0, "hello  world", "hello\nworld", true},
      {40, 0, "abcdefgh", "abcd\nefgh", false},
      {100, 2, "one\ntwo\nthree", "one\ntwo", true},
      {60, 1, "hello world", "hello", false},
      {40, 0, "中文字中文字", "中文\n字中\n文字", true},
      {100, 0, "[FF0000]red[-] text", "[FF0000]red[-] text", true},
  };
  for (const Case& c : cases) {
    Engine(c.width).maxLines = c.maxLines;
    bool fits = !c.fits;
    EXPECT_EQ(Wrap(c.text, &fits), c.expected) << c.text << " in " << c.width;
    EXPECT_EQ(fits, c.fits) << c.text << " in " << c.width;
  }
}

TEST_F(WrapTest, EllipsisEndsTheTextWhereItStopsFitting) {
  // '.' is 10 wide, so the ellipsis takes 30 of the region.
  Engine(100, 16);
  bool triggered = false;
  EXPECT_EQ(Wrap("hello world again", nullptr, true, false, &triggered), "hello ...");
  EXPECT_TRUE(triggered);
  Engine(60);
  EXPECT_EQ(Wrap("abcdefghij", nullptr, true), "ab...");
  Engine(100, 16);
  EXPECT_EQ(Wrap("[sub]hello world again and again", nullptr, true), "[sub]hello wo[/sub]...");
  // A tag reached where the dots no longer fit ends the text, so they never run past the line.
  Engine(100, 16);
  EXPECT_EQ(Wrap("abcdefgh[b]ijk", nullptr, true), "abcdef...");
  Engine(100, 16);
  EXPECT_EQ(Wrap("abc[b]defghijk", nullptr, true), "abc[b]def...");
  Engine(100, 16);
  EXPECT_EQ(Wrap("short", nullptr, true, false, &triggered), "short");
  EXPECT_FALSE(triggered);
}

TEST_F(WrapTest, ATextThatFitsWholeKeepsItsEndUnderAnEllipsis) {
  // The region holds eight glyphs; with the dots' room kept it would hold five.
  bool triggered = true;
  bool fits = false;
  Engine(80, 16);
  EXPECT_EQ(Wrap("abcdefgh", &fits, true, false, &triggered), "abcdefgh");
  EXPECT_FALSE(triggered);
  EXPECT_TRUE(fits);
  Engine(80, 16);
  EXPECT_EQ(Wrap("abc defg", nullptr, true, false, &triggered), "abc defg");
  EXPECT_FALSE(triggered);
  Engine(80, 16);
  EXPECT_EQ(Wrap("abcdefghi", nullptr, true, false, &triggered), "abcd...");
  EXPECT_TRUE(triggered);
}

TEST_F(WrapTest, EllipsisNeverSplitsASurrogatePairASymbolOrATag) {
  Engine(100, 16);
  // The emoji character is 20 wide and two units long.
  std::string text =
      "abcd\xF0\x9F\x98\x80"
      "efghijkl";
  std::string out = Wrap(text, nullptr, true);
  EXPECT_TRUE(IsValidUtf8(out)) << out;
  EXPECT_EQ(out, "abcd\xF0\x9F\x98\x80...");

  Engine(60, 16);
  bool triggered = false;
  out = Wrap("ab [FF0000]cd\xF0\x9F\x98\x80[-] more words", nullptr, false, true, &triggered);
  EXPECT_TRUE(triggered);
  EXPECT_TRUE(IsValidUtf8(out)) << out;
  EXPECT_EQ(PralText::StripSymbols(out), "ab...");
  out = Wrap("abc\xF0\x9F\x98\x80\xF0\x9F\x98\x80 more", nullptr, false, true, &triggered);
  EXPECT_EQ(out, "a...");

  // A symbol of two units that fits before the dots is kept whole.
  font.AddSymbol(u":)", 30, 16);
  Engine(80, 16);
  EXPECT_EQ(Wrap("a:)bcdefgh", nullptr, true), "a:)...");
}

TEST_F(WrapTest, NewEllipsisReplacesTheLastCharacters) {
  Engine(60, 32);
  bool triggered = false;
  EXPECT_EQ(Wrap("hello world and more", nullptr, false, true, &triggered), "hello\nwo...");
  EXPECT_TRUE(triggered);
  Engine(30, 16);
  EXPECT_EQ(Wrap("abcd", nullptr, false, true, &triggered), "abc");
  EXPECT_FALSE(triggered);
}

TEST_F(WrapTest, LineColoursReopenOnTheNextLine) {
  PralTextEngine& engine = Engine(60);
  engine.tint = glm::vec4(0, 0, 1, 1);
  std::u16string out;
  engine.WrapText(u"[FF0000]hello world", out, true);
  EXPECT_EQ(FromUtf16(out), "[0000FF][FF0000]hello[-][-]\n[0000FF][FF0000]world[-]");
  EXPECT_TRUE(engine.mColors.empty());
}

TEST_F(WrapTest, ALineBrokenInsideAWordClosesItsColoursBeforeAWholeLastCharacter) {
  PralTextEngine& engine = Engine(60);
  engine.tint = glm::vec4(0, 0, 1, 1);
  std::u16string out;
  // The emoji character ends the first line; keeping the count of characters adds no break.
  engine.WrapText(ToUtf16("abcd\xF0\x9F\x98\x80"
                          "efg"),
                  out, true, true, false);
  EXPECT_TRUE(IsValidUtf8(FromUtf16(out)));
  EXPECT_EQ(FromUtf16(out), "[0000FF]abcd[-]\xF0\x9F\x98\x80[0000FF]efg[-]");
}

TEST_F(WrapTest, PrintedSize) {
  struct Case {
    int width;
    std::string text;
    glm::vec2 size;
  };
  const Case cases[] = {
      {100, "", {0, 0}},
      {100, "abc", {30, 16}},
      {100, "ab\ncdef", {40, 32}},
      {40, "abcdefgh", {40, 32}},
      {5, "abc", {0, 16}},  // a glyph wider than the region at a line start is dropped
      {100, "[b]ab[/b][sub]c[/sub]", {28, 16}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Engine(c.width).CalculatePrintedSize(ToUtf16(c.text)), c.size) << c.text;
  }
}

TEST_F(WrapTest, SymbolsTakeTheirAdvanceAndEmojiLinesGrow) {
  font.AddSymbol(u":)", 30, 40, 2);
  PralTextEngine& engine = Engine(100);
  EXPECT_EQ(engine.CalculatePrintedSize(u"a:)b"), glm::vec2(50, 16));
  // A symbol wider than the region at a line start ends the measurement.
  EXPECT_EQ(Engine(20).CalculatePrintedSize(u":)ab"), glm::vec2(0, 16));

  PralTextEngine& emoji = SetUpEngine(PralEmojiText::Engine(), font, 100);
  emoji.finalLineHeight = 24;
  emoji.hasEmojis = false;
  emoji.useSymbols = true;
  // Only an emoji engine with emoji raises the line: 40 high with a top offset of 2 gives 42.
  EXPECT_EQ(emoji.CalculatePrintedSize(u"a:)"), glm::vec2(40, 24));
}

TEST_F(WrapTest, OffsetToFit) {
  EXPECT_EQ(Engine(100).CalculateOffsetToFit(u"abc"), 0);
  EXPECT_EQ(Engine(30).CalculateOffsetToFit(u"abcdef"), 3);
  EXPECT_EQ(Engine(25).CalculateOffsetToFit(u"abcdef"), 4);
  EXPECT_EQ(FromUtf16(Engine(30).GetEndOfLineThatFits(u"ab[b]cdef")), "def");
  EXPECT_EQ(Engine(0).CalculateOffsetToFit(u"abc"), 0);
  EXPECT_EQ(Engine(30).CalculateOffsetToFit(u""), 0);
}

}  // namespace
}  // namespace vt::ui
