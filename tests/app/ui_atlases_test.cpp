/*
 * Checks that the loader which takes its emoji from an atlas registered in the asset library fills
 * the emoji provider, and that the provider still reports completion once that atlas is gone.
 * Provider and library keep static state, so the fixture clears both after each test.
 */
#include "app/startup/ui_atlases.h"

#include <gtest/gtest.h>

#include "ui/toolkit/core/ui_atlas.h"
#include "ui/toolkit/text/emoji_provider_impl.h"
#include "ui/toolkit/ui_asset_library.h"

namespace vt::app {
namespace {

class UiAtlasesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ui::EmojiProviderImpl::SetLoader(nullptr);
    ui::EmojiProviderImpl::Release();
    ui::UIAssetLibrary::Reset();
  }
};

TEST_F(UiAtlasesTest, TheEmojiProvidersReloadAtStartUpKeepsTheBuiltInEmoji) {
  auto atlas = MakePtr<ui::PralAtlas>();
  ui::UISpriteData smile;
  smile.name = "smile";
  smile.SetRect(0, 0, 32, 32);
  atlas->mSprites.push_back(smile);
  // The sprite went straight into mSprites, so the atlas has to be told that its list changed.
  atlas->MarkSpriteListAsChanged();
  ui::UIAssetLibrary::SetAtlas(UiAtlases::kEmoji, atlas);
  ui::EmojiProviderImpl::SetLoader(MakePtr<BuiltinEmojiAtlasLoader>());

  int finished = 0;
  ui::EmojiProviderImpl::Instance().Init(Unbound<void()>([&] { ++finished; }));
  // The callback has already run when Init returns.
  EXPECT_EQ(finished, 1);
  ASSERT_TRUE(ui::EmojiProviderImpl::Instance().EmojiAtlas());
  ASSERT_EQ(ui::EmojiProviderImpl::Instance().GetAllEmojis().size(), 1u);
  EXPECT_EQ(ui::EmojiProviderImpl::Instance().EmojiAtlas()->SpriteNames().front(), "smile");

  // Without a built-in atlas the load ends in an error, and still finishes.
  ui::UIAssetLibrary::Reset();
  ui::EmojiProviderImpl::Instance().Init(Unbound<void()>([&] { ++finished; }));
  EXPECT_EQ(finished, 2);
  EXPECT_FALSE(ui::EmojiProviderImpl::Instance().EmojiAtlas());
}

}  // namespace
}  // namespace vt::app
