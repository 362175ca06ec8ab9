/*
 * Checks the text markup: recognising tags, colour and style state, stripping, colour conversion
 * and making links. ParseSymbol reads one tag at an index it takes by reference, moves the index
 * past it, and records the effect in a colour stack, a style state or the engine's own alpha. The
 * engine from PralText::Engine() is shared, so what one test leaves in it the next one sees.
 */
#include <gtest/gtest.h>

#include "ui/toolkit/text/pral_text.h"

namespace vt::ui {
namespace {

struct TagCase {
  std::u16string text;
  bool isTag;
  // Where the index stands after a parse from 0; it stays at 0 when the text does not begin with a
  // tag.
  int consumed;
};

TEST(MarkupTest, RecognisesEachTagFormAndRejectsNearMisses) {
  // Names pass in all lower or all upper case but not mixed, url= passes in lower case, and an
  // unclosed url= runs to the end of the text.
  const TagCase cases[] = {
      {u"[-]", true, 3},      {u"[b]x", true, 3},      {u"[I]", true, 3},
      {u"[/u]", true, 4},     {u"[/C]", true, 4},      {u"[7F]", true, 4},
      {u"[sub]", true, 5},    {u"[SUP]", true, 5},     {u"[Sub]", false, 0},
      {u"[/sup]", true, 6},   {u"[/URL]", true, 6},    {u"[URL=x]", false, 0},
      {u"[url=a]b", true, 7}, {u"[url=abc", true, 8},  {u"[FF0000]", true, 8},
      {u"[ff00aa]", true, 8}, {u"[FF00G0]", false, 0}, {u"[FF00007F]", true, 10},
      {u"[x]", false, 0},     {u"[", false, 0},        {u"[b", false, 0},
      {u"[FF00", false, 0},   {u"[FF0000", false, 0},  {u"a[b]", false, 0},
  };
  for (const TagCase& c : cases) {
    int index = 0;
    EXPECT_EQ(PralText::Engine().ParseSymbol(c.text, index), c.isTag)
        << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(index, c.consumed) << std::string(c.text.begin(), c.text.end());
  }
}

TEST(MarkupTest, ColourTagsUseTheStack) {
  PralTextEngine& engine = PralText::Engine();
  TextStyleState style;
  std::vector<glm::vec4> stack{glm::vec4(1, 1, 1, 0.5f)};
  int index = 0;
  ASSERT_TRUE(engine.ParseSymbol(u"[FF0000]", index, &stack, false, style));
  ASSERT_EQ(stack.size(), 2u);
  // Six digits carry no alpha, so the new entry takes the 0.5 of the one below.
  EXPECT_EQ(stack.back(), glm::vec4(1, 0, 0, 0.5f));

  index = 0;
  ASSERT_TRUE(engine.ParseSymbol(u"[00FF007F]", index, &stack, false, style));
  EXPECT_NEAR(stack.back().a, 127 / 255.0f, 1e-6);

  // Pops stop at the base colour, and the tag is consumed all the same.
  for (int i = 0; i < 4; ++i) {
    index = 0;
    EXPECT_TRUE(engine.ParseSymbol(u"[-]", index, &stack, false, style));
  }
  // Three entries were on the stack, so two of the four tags pop and the other two only move the
  // index.
  EXPECT_EQ(stack.size(), 1u);

  // Without a stack entry a six-digit tag pushes nothing; an eight-digit one does.
  std::vector<glm::vec4> empty;
  index = 0;
  EXPECT_TRUE(engine.ParseSymbol(u"[FF0000]", index, &empty, false, style));
  EXPECT_TRUE(empty.empty());
  index = 0;
  EXPECT_TRUE(engine.ParseSymbol(u"[FF000080]", index, &empty, true, style));
  ASSERT_EQ(empty.size(), 1u);
  float a = 128 / 255.0f;
  // Red goes from 0 towards 1 by 128/255, about 0.502, and alpha from 0 towards 0.502 by the same
  // share, about 0.252.
  EXPECT_NEAR(empty[0].r, a, 1e-6);  // faded from transparent black by its own alpha
  EXPECT_NEAR(empty[0].a, a * a, 1e-6);
}

TEST(MarkupTest, StylesAndAlpha) {
  PralTextEngine& engine = PralText::Engine();
  TextStyleState style;
  std::u16string text = u"[b][i][u][s][c][sub][80]";
  // ParseSymbol moves the index itself; the ASSERT ends the test on a rejected tag, which would
  // otherwise loop for ever.
  for (int index = 0; index < static_cast<int>(text.size());) {
    ASSERT_TRUE(engine.ParseSymbol(text, index, nullptr, false, style));
  }
  EXPECT_TRUE(style.bold && style.italic && style.underline && style.strike && style.ignoreColor);
  EXPECT_EQ(style.sub, 1);
  EXPECT_NEAR(engine.mAlpha, 128 / 255.0f, 1e-6);
  // Put back to opaque, since the shared engine keeps the alpha of the last tag.
  engine.mAlpha = 1;
}

TEST(MarkupTest, StripSymbols) {
  EXPECT_EQ(PralText::StripSymbols(std::string("a[b]b[/b][80]c")), "abc");
  EXPECT_EQ(PralText::StripSymbols(std::string("[x]")), "[x]");
  EXPECT_EQ(PralText::StripSymbols(std::string("[b][FF0000]red[-][/b] [url=x]link[/url]")),
            "red link");
  EXPECT_EQ(PralText::StripSymbols(std::string("")), "");
  EXPECT_EQ(PralText::StripSymbols(std::string("[url=unclosed rest")), "");
  EXPECT_EQ(PralText::StripSymbols(std::string("中文[b]字")), "中文字");
}

TEST(MarkupTest, ColourParsingAndEncoding) {
  EXPECT_EQ(PralText::ParseColor(u"FF000080", 0), glm::vec4(1, 0, 0, 1));
  glm::vec4 c32 = PralText::ParseColor32(u"FF000080", 0);
  EXPECT_NEAR(c32.a, 128 / 255.0f, 1e-6);
  // Anything that is no hex digit reads as F, also past the end of the text.
  EXPECT_EQ(PralText::ParseColor24(u"GG0000", 0), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(PralText::ParseColor24(u"00", 0), glm::vec4(0, 1, 1, 1));
  // The offset is that of the bracket: the two digits are read after it.
  EXPECT_NEAR(PralText::ParseAlpha(u"[7F]", 0), 127 / 255.0f, 1e-6);

  EXPECT_EQ(PralText::EncodeColor24(glm::vec4(1, 0.5f, 0, 1)), "FF8000");
  EXPECT_EQ(PralText::EncodeColor32(glm::vec4(0, 0, 1, 0.5f)), "0000FF80");
  EXPECT_EQ(PralText::EncodeAlpha(2.0f), "FF");
  EXPECT_EQ(PralText::EncodeAlpha(-1.0f), "00");
  EXPECT_EQ(PralText::EncodeColor("hi", glm::vec4(0, 1, 0, 1)), "[c][00FF00]hi[-][/c]");
}

TEST(MarkupTest, ReplaceLinks) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // The link shows the host alone and keeps the full address as its target. An address without a
  // path, one without a host and one already in a url tag stay as they are.
  const Case cases[] = {
      {"see http://example.com/a/b now",
       "see [url=http://example.com/a/b][u]example.com[/u][/url] now"},
      {"https://x.org/p", "[url=https://x.org/p][u]x.org[/u][/url]"},
      {"[url=http://a.b/c][u]a.b[/u][/url]", "[url=http://a.b/c][u]a.b[/u][/url]"},
      {"http:// x", "http:// x"},
      {"go http://example.com", "go http://example.com"},
      {"a http://h/x and http://g/y",
       "a [url=http://h/x][u]h[/u][/url] and [url=http://g/y][u]g[/u][/url]"},
  };
  for (const Case& c : cases) EXPECT_EQ(PralText::ReplaceLinks(c.text), c.expected) << c.text;
}

TEST(MarkupTest, InsertHyperlinkIgnoresCaseAndExistingLinks) {
  std::u16string text = u"[url=a][u]Guide[/u][/url] read the GUIDE";
  int index = 0;
  // The search passes over the word inside the existing link, wraps the next match in its own
  // spelling and leaves the index behind the new link, so the second call finds nothing.
  ASSERT_TRUE(PralText::InsertHyperlink(text, index, u"guide", u"g:1", u"<", u">"));
  EXPECT_EQ(text, u"[url=a][u]Guide[/u][/url] read the [url=g:1][u]<GUIDE>[/u][/url]");
  EXPECT_EQ(index, static_cast<int>(text.size()));
  EXPECT_FALSE(PralText::InsertHyperlink(text, index, u"guide", u"g:1"));
}

}  // namespace
}  // namespace vt::ui
