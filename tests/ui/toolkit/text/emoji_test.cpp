/*
 * Checks emoji support from the bottom up: matching codes such as "#smile" to atlas sprites,
 * laying emoji out and printing them in the text engine, then showing them through a label's child
 * texture. A table-backed atlas stands in for a real one and is handed to the provider singleton,
 * which the matcher, the engine and the label then read. Since that singleton outlives a single
 * test, both fixtures release it in their destructors.
 */
#include <gtest/gtest.h>

#include "base/utf16.h"
#include "engine/scene/scene.h"
#include "mono_font.h"
#include "support/engine_fixture.h"
#include "ui/toolkit/text/emoji_provider_impl.h"
#include "ui/toolkit/text/ui_emoji_label.h"

namespace vt::ui {
namespace {

// An atlas given as a list of 32 x 32 sprites, with or without its texture.
class TableAtlas : public ISymbolAtlas {
 public:
  // Sprites are laid side by side along x, so the second name starts at 32 and the 256-wide
  // texture has room for eight. The last four numbers are paddings; the tests below rely on 1
  // left, 1 right and 2 on top.
  TableAtlas(const std::vector<std::string>& names, bool texture = true) : texture_(texture) {
    int x = 0;
    for (const std::string& name : names) {
      sprites_.push_back({name, x, 0, 32, 32, 1, 1, 2, 0});
      x += 32;
    }
  }
  // The pointer refers into sprites_, which is filled only in the constructor, so it holds for as
  // long as the atlas lives. Names are compared exactly, and the first of any duplicates wins.
  const SymbolSprite* GetSymbolSprite(std::string_view name) const override {
    for (const SymbolSprite& s : sprites_) {
      if (s.name == name) return &s;
    }
    return nullptr;
  }
  bool HasTexture() const override { return texture_; }
  int TextureWidth() const override { return 256; }
  int TextureHeight() const override { return 256; }
  std::vector<std::string> SpriteNames() const override {
    std::vector<std::string> names;
    names.reserve(sprites_.size());
    for (const SymbolSprite& s : sprites_) names.push_back(s.name);
    return names;
  }

 private:
  std::vector<SymbolSprite> sprites_;
  bool texture_;
};

class EmojiTest : public ::testing::Test {
 protected:
  ~EmojiTest() override { EmojiProviderImpl::Release(); }
  // Sets the atlas on the shared instance, so the returned reference must not be used after
  // Release().
  EmojiProviderImpl& Provider(const std::vector<std::string>& names, bool texture = true) {
    EmojiProviderImpl& provider = EmojiProviderImpl::Instance();
    provider.SetAtlas(MakePtr<TableAtlas>(names, texture));
    return provider;
  }
};

TEST_F(EmojiTest, EarlierSpritesWinOverLongerLaterOnes) {
  EmojiProviderImpl& provider = Provider({"smile", "smile2"});
  BMSymbol* found = provider.MatchEmoji(u"#smile2", 0);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->spriteName, "smile");
  // Released before the order is reversed, so that the second match cannot reuse symbols built
  // from the first atlas.
  EmojiProviderImpl::Release();
  found = Provider({"smile2", "smile"}).MatchEmoji(u"#smile2", 0);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->spriteName, "smile2");
}

TEST_F(EmojiTest, MatchesNeedRoomAStartAndTheExactCase) {
  EmojiProviderImpl& provider = Provider({"smile"});
  // The code takes six units, so a limit of 3 leaves no room for it. On the next line, index 1 is
  // 's' rather than the '#' a code starts with.
  EXPECT_EQ(provider.MatchEmoji(u"#smile", 0, 3), nullptr);
  EXPECT_EQ(provider.MatchEmoji(u"#smile", 1), nullptr);
  EXPECT_EQ(provider.MatchEmoji(u"#Smile", 0), nullptr);
  EXPECT_NE(provider.MatchEmoji(u"a#smile#smile", 1), nullptr);
  // The first code fills units 1 to 6, so the second starts at 7, directly after it with no
  // separator.
  EXPECT_NE(provider.MatchEmoji(u"a#smile#smile", 7), nullptr);
  EXPECT_EQ(provider.MatchEmoji(u"", 0), nullptr);
  BMSymbol* symbol = provider.MatchEmoji(u"#smile", 0);
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->mAdvance, 34);  // padding left 1, width 32, right 1
  EXPECT_EQ(symbol->mOffsetY, 2);   // the top padding
}

TEST_F(EmojiTest, ExistenceAndAtlasWithoutTexture) {
  EmojiProviderImpl& provider = EmojiProviderImpl::Instance();
  EXPECT_FALSE(provider.ExistEmojis(u"plain"));
  int finished = 0;
  Trackable owner;
  provider.Init(Bind(&owner, [&] { ++finished; }));  // no loader installed: ends at once
  EXPECT_EQ(finished, 1);
  Provider({"smile"}, false);
  // The text is the same as before and holds no code: the answer changed because an atlas with a
  // sprite name is now set, even one without a texture.
  EXPECT_TRUE(provider.ExistEmojis(u"plain"));
  EXPECT_EQ(provider.MatchEmoji(u"#smile", 0), nullptr);  // no texture: nothing validates

  BMSymbol symbol(u"#x", "x");
  EXPECT_FALSE(symbol.Validate(nullptr));
}

TEST_F(EmojiTest, EmojiLinesGrowAndEmojiQuadsStayOpaque) {
  EmojiProviderImpl& provider = Provider({"big"});
  testing::MonoFont font;
  PralTextEngine& engine = testing::SetUpEngine(PralEmojiText::Engine(), font, 200);
  engine.hasEmojis = true;
  engine.emojiProvider = &provider;
  // Half-transparent on purpose: the emoji colour checked below must come out as full white,
  // untouched by this alpha.
  engine.tint = glm::vec4(1, 1, 1, 0.5f);
  engine.Update();
  // A 32-high emoji with a top offset of 2 in a 16-high line makes the line 34 high.
  EXPECT_EQ(engine.CalculatePrintedSize(u"a#big"), glm::vec2(44, 34));
  std::vector<glm::vec3> verts;
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec4> cols;
  engine.Print(u"a#big", verts, uvs, cols);
  EXPECT_EQ(verts.size(), 4u);  // the glyph only; the emoji is printed apart
  // Emptied so that the counts and the first vertex below belong to the emoji quad alone.
  verts.clear();
  uvs.clear();
  cols.clear();
  engine.PrintEmojis(u"a#big", verts, uvs, cols);
  ASSERT_EQ(cols.size(), 4u);
  EXPECT_EQ(cols[0], glm::vec4(1));
  // The glyph 'a' advances 10 and the left padding adds 1. The printed width of 44 above is the
  // same 10 plus the emoji's advance of 34.
  EXPECT_EQ(verts[0].x, 11);  // after 'a', past the left padding
  // The font is a local of this test, while the engine comes from a static accessor, so it is
  // cleared before the font goes out of scope.
  engine.ClearFonts();
}

class EmojiLabelTest : public vt::testing::EngineTest {
 protected:
  ~EmojiLabelTest() override { EmojiProviderImpl::Release(); }
};

TEST_F(EmojiLabelTest, DrawsEmojiThroughItsChildTexture) {
  EmojiProviderImpl::Instance().SetAtlas(MakePtr<TableAtlas>(std::vector<std::string>{"big"}));
  Ref<UIEmojiLabel> label = Scene().CreateObject("chat")->AddComponent<UIEmojiLabel>();
  label->SetBitmapFont(MakePtr<testing::MonoFont>());
  label->SetPivot(Pivot::TopLeft);
  label->SetDimensions(300, 40);
  label->SetUseEmoji(true);
  label->SetText("hi #big");
  // No frame is stepped after SetText, so asking for the texture here must already give one with
  // its quad filled.
  Ref<UITexture> emoji = label->EmojiTexture();
  ASSERT_TRUE(emoji);
  EXPECT_EQ(emoji->Object().Name(), "EmojiTexture");
  EXPECT_TRUE(label->HasEmoji());
  ASSERT_EQ(emoji->geometry.verts.size(), 4u);
  EXPECT_EQ(emoji->geometry.cols[0], glm::vec4(1));
  EXPECT_EQ(emoji->depth(), UIEmojiLabel::kEmojiDepth);
  // It is anchored to the label, so it keeps the label's size.
  label->SetDimensions(360, 48);
  // Called by hand, as no frame runs here to carry the label's new size over to the texture.
  emoji->UpdateAnchors();
  EXPECT_EQ(emoji->width(), 360);
  EXPECT_EQ(emoji->height(), 48);

  // The label's own glyphs leave the emoji out.
  std::vector<glm::vec3> verts;
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec4> cols;
  label->OnFill(verts, uvs, cols);
  EXPECT_EQ(verts.size(), 8u);  // 'h' and 'i'; a space draws nothing

  label->SetUseEmoji(false);
  // Applies the switched-off setting at once; the child texture is then disabled but still
  // reachable through the reference taken earlier.
  label->ProcessAndRequest();
  EXPECT_FALSE(label->HasEmoji());
  EXPECT_FALSE(emoji->Enabled());
}

}  // namespace
}  // namespace vt::ui
