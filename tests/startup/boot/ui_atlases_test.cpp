/*
 * Checks how atlases get from bundles on disk into ui::UIAssetLibrary, and when their pictures are
 * decoded. The first part serves the emoji provider an atlas put into the library by hand. The
 * second writes bundles and their list below the data folder, lets UiAtlases::Load read them, and
 * follows the pictures through the shared PictureCache. The library and the provider outlive a
 * test, so the fixtures empty what they filled.
 */
#include "startup/boot/ui_atlases.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/support/app_test.h"
#include "engine/assets/bundle_format.h"
#include "engine/assets/picture_cache.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/render_module.h"
#include "engine/render/texture.h"
#include "support/log_expectations.h"

#include "ui/toolkit/core/ui_atlas.h"
#include "ui/toolkit/text/emoji_provider_impl.h"
#include "ui/toolkit/ui_asset_library.h"

namespace vt::startup {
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
  atlas->MarkSpriteListAsChanged();
  // BuiltinEmojiAtlasLoader finds its atlas in the library under kEmoji, so this has to be in
  // place before Init().
  ui::UIAssetLibrary::SetAtlas(UiAtlases::kEmoji, atlas);
  ui::EmojiProviderImpl::SetLoader(MakePtr<BuiltinEmojiAtlasLoader>());

  int finished = 0;
  ui::EmojiProviderImpl::Instance().Init(Unbound<void()>([&] { ++finished; }));
  // Init() has called back by the time it returns; no frame has to pass.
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

class UiAtlasListTest : public testing::AppTest {
 protected:
  ~UiAtlasListTest() override { ui::UIAssetLibrary::Reset(); }

  void WriteBundle(const std::string& name, const engine::BundleWriter& writer) {
    std::filesystem::create_directories(DataFolder() / "builtin/abs");
    std::ofstream(DataFolder() / "builtin/abs" / name, std::ios::binary) << writer.Build();
  }
};

TEST_F(UiAtlasListTest, EveryAtlasOfThePackersListIsLoadedByItsName) {
  std::string error;
  // Four by four pixels of four bytes make the 64 bytes, each 255 for opaque white.
  std::vector<std::uint8_t> png =
      engine::EncodePng(engine::Image{4, 4, std::vector<std::uint8_t>(64, 255)}, &error);
  ASSERT_TRUE(error.empty()) << error;
  engine::BundleWriter marks;
  marks.Add("marks", engine::AssetType::Texture, std::string(png.begin(), png.end()));
  // The sprite list sits next to its texture under the same name with .atlas added.
  marks.Add("marks.atlas", engine::AssetType::Text,
            R"({"sprites": [{"name": "flag", "x": 0, "y": 0, "width": 4, "height": 4}]})");
  WriteBundle("assets_features_marks.bytes", marks);
  engine::BundleWriter list;
  // The list maps an atlas name to a bundle file. The second entry leads out of the folder: it is
  // logged and skipped, and the first still loads.
  list.Add("atlases", engine::AssetType::Text,
           R"({"marks": "assets_features_marks.bytes", "away": "../outside.bytes"})");
  WriteBundle("atlases.bytes", list);

  engine::RenderModule module(Scene());
  vt::testing::ExpectLoggedError outside("outside the bundle folder");
  UiAtlases::Load(module, (DataFolder() / "builtin").string());
  Ptr<ui::PralAtlas> atlas = ui::UIAssetLibrary::Atlas("marks");
  ASSERT_TRUE(atlas) << "a feature's atlas needs nothing but its place on the list";
  ASSERT_NE(atlas->GetSprite("flag"), nullptr);
  EXPECT_EQ(atlas->GetSprite("flag")->width, 4);
  EXPECT_FALSE(ui::UIAssetLibrary::Atlas("away"));
}

// Half a second after the start, the pictures nobody asked for are decoded on a thread of their
// own and kept packed; the screen that then asks for one unpacks the same pixels and decodes no
// PNG, and a picture asked for before is decoded from its PNG as before.
TEST_F(UiAtlasListTest, PicturesNobodyAskedForAreKeptPackedAndUnpackedWhenAskedFor) {
  auto atlasBundle = [&](const std::string& name, int width, int height) -> engine::Image {
    engine::Image image{width, height,
                        std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    // Alpha is 255 throughout; the other bytes change every 64 pixels. Pixel 64 starts at byte 256
    // and gets 7, 8 and 9, and the cast wraps larger values at 256.
    for (std::size_t i = 0; i < image.rgba.size(); ++i) {
      image.rgba[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : (i / 4 / 64) * 7 + i % 4);
    }
    std::string error;
    std::vector<std::uint8_t> png = engine::EncodePng(image, &error);
    EXPECT_TRUE(error.empty()) << error;
    engine::BundleWriter bundle;
    bundle.Add(name, engine::AssetType::Texture, std::string(png.begin(), png.end()));
    bundle.Add(name + ".atlas", engine::AssetType::Text,
               R"({"sprites": [{"name": "all", "x": 0, "y": 0, "width": 4, "height": 4}]})");
    WriteBundle("assets_" + name + ".bytes", bundle);
    return image;
  };
  const engine::Image land = atlasBundle("land", 640, 320);
  atlasBundle("marks", 8, 8);
  engine::BundleWriter list;
  list.Add("atlases", engine::AssetType::Text,
           R"({"land": "assets_land.bytes", "marks": "assets_marks.bytes"})");
  WriteBundle("atlases.bytes", list);

  engine::RenderModule module(Scene());
  UiAtlases::Load(module, (DataFolder() / "builtin").string());
  engine::PictureCache& cache = engine::PictureCache::Shared();
  // The cache is shared and may already have counted other decodes, so only the difference from
  // here on matters.
  const std::int64_t decodes = cache.Decodes();
  // No frame has passed since the load, so nothing is packed yet.
  Ptr<ui::PralAtlas> marks = ui::UIAssetLibrary::Atlas("marks");
  ASSERT_TRUE(marks && marks->material && marks->material->MainTexture());
  EXPECT_EQ(cache.Decodes(), decodes + 1) << "asked for at once, the marks decode from their PNG";

  // Ten steps of 0.1 s make one second, well past the half second after which packing starts.
  StepFrames(10, 0.1);
  // Packing runs on another thread, so without this wait the land could be asked for before its
  // packed copy exists.
  UiAtlases::WaitUntilPacked();
  Ptr<ui::PralAtlas> atlas = ui::UIAssetLibrary::Atlas("land");
  ASSERT_TRUE(atlas && atlas->material);
  Ptr<engine::Texture> picture = atlas->material->MainTexture();
  ASSERT_TRUE(picture);
  // The count stays where the marks left it, so the decode made for packing is not part of
  // Decodes().
  EXPECT_EQ(cache.Decodes(), decodes + 1) << "the land was decoded again rather than unpacked";
  EXPECT_EQ(picture->Width(), 640);
  EXPECT_EQ(picture->Height(), 320);
  EXPECT_TRUE(picture->Pixels() == land.rgba);
  // Once the renderer has it, the unpacked land lets its pixels go; the marks, decoded from
  // their PNG with nothing packed to stand for them, keep theirs.
  picture->Uploaded();
  EXPECT_FALSE(picture->HoldsPixels());
  // Pixels() still gives the full picture after the memory was let go, as the packed copy can be
  // unpacked again.
  EXPECT_TRUE(picture->Pixels() == land.rgba);
  marks->material->MainTexture()->Uploaded();
  EXPECT_TRUE(marks->material->MainTexture()->HoldsPixels());
}

}  // namespace
}  // namespace vt::startup
