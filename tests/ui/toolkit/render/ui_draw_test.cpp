#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/image.h"
#include "engine/render/offscreen_window.h"
#include "engine/render/scene_renderer.h"
#include "ui/toolkit/core/ui_atlas.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/core/vt_pral_utils.h"
#include "ui/toolkit/ui_test_fixture.h"

namespace vt::ui::testing {
namespace {

using engine::testing::kWindowHeight;
using engine::testing::kWindowWidth;

// Draws the UI into the shared offscreen window and reads the picture back.
class UIDrawTest : public UITest {
 protected:
  void SetUp() override {
    if (engine::testing::SharedOffscreenWindow() == nullptr) GTEST_SKIP() << "no GL context";
    SetScreen(kWindowWidth, kWindowHeight);
    Camera().SetClearFlags(engine::CameraClearFlags::SolidColor);
    Camera().SetBackgroundColor({0, 0, 0, 1});
    renderer_ = MakePtr<engine::SceneRenderer>(Module());
    GetEngine().SetFrameRenderer(renderer_);
    VTPralUtils::Reset();
  }
  void TearDown() override { GetEngine().SetFrameRenderer(nullptr); }

  engine::Image Draw() {
    renderer_->CaptureNextFrame();
    Step();
    engine::Image image = renderer_->TakeCapture();
    if (const char* dir = std::getenv("VT_UI_DRAW_DIR")) {
      std::string error;
      engine::WritePng(image,
                       std::string(dir) + "/" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png",
                       &error);
    }
    return image;
  }
  // The pixel under a layout point (1280 x 720 units, origin at the centre).
  static std::uint32_t At(const engine::Image& image, float x, float y) {
    float scale = static_cast<float>(kWindowHeight) / UIRoot::kDesignHeight;
    int px = static_cast<int>(kWindowWidth / 2.0f + x * scale);
    int py = static_cast<int>(kWindowHeight / 2.0f - y * scale);
    return image.PixelAt(px, py);
  }

  // A 4 x 4 atlas: a red image on the left half, a green one on the right.
  Ref<UIAtlas> MakeAtlas() {
    constexpr std::size_t kSide = 4;
    std::vector<std::uint8_t> pixels(kSide * kSide * 4);
    for (std::size_t y = 0; y < kSide; ++y) {
      for (std::size_t x = 0; x < kSide; ++x) {
        std::uint8_t* p = &pixels[(y * kSide + x) * 4];
        p[0] = x < 2 ? 255 : 0;
        p[1] = x < 2 ? 0 : 255;
        p[2] = 0;
        p[3] = 255;
      }
    }
    Ref<UIAtlas> atlas = AddObject("atlas")->AddComponent<UIAtlas>();
    atlas->material = MakeMaterial("atlas");
    auto texture = engine::Texture::FromPixels("atlas", 4, 4, pixels);
    texture->SetFilter(engine::TextureFilter::Nearest);
    atlas->material->SetMainTexture(texture);
    UISpriteData red, green;
    red.name = "red";
    red.SetRect(0, 0, 2, 4);
    green.name = "green";
    green.SetRect(2, 0, 2, 4);
    atlas->mSprites = {red, green};
    return atlas;
  }

  Ptr<engine::SceneRenderer> renderer_;
};

TEST_F(UIDrawTest, SpritesDrawTheirImagesClippedByTheirPanel) {
  Ref<UIAtlas> atlas = MakeAtlas();
  Ref<UISprite> red = AddWidget<UISprite>("red", {-300, 0}, {200, 200}, 1);
  red->SetAtlas(atlas);
  red->SetSpriteName("red");
  Ref<engine::SceneObject> clipGo = AddObject("clip");
  Ref<UIPanel> clip = clipGo->AddComponent<UIPanel>();
  clip->SetDepth(1);
  clip->SetClipping(UIPanel::Clipping::SoftClip);
  clip->SetClipSoftness({0, 0});
  clip->SetBaseClipRegion({150, 0, 400, 400});  // x from -50 to 350
  Ref<UISprite> green = AddWidget<UISprite>("green", {300, 0}, {200, 200}, 1, clipGo.Get());
  green->SetAtlas(atlas);
  green->SetSpriteName("green");
  Ref<UISprite> grey = AddWidget<UISprite>("grey", {0, 250}, {100, 100}, 2);
  grey->SetAtlas(atlas);
  grey->SetSpriteName("red");
  VTPralUtils::SetSpriteGray(grey, true, false);
  Step();
  engine::Image image = Draw();
  ASSERT_FALSE(image.Empty());
  EXPECT_EQ(At(image, -300, 0), 0xFF0000FFu);
  EXPECT_EQ(At(image, 250, 0), 0x00FF00FFu);
  EXPECT_EQ(At(image, 380, 0), 0x000000FFu);  // past the clip edge
  EXPECT_EQ(At(image, 0, 0), 0x000000FFu);
  std::uint32_t g = At(image, 0, 250);
  int r = static_cast<int>(g >> 24), gg = static_cast<int>((g >> 16) & 0xFF);
  EXPECT_NEAR(r, gg, 2);
  EXPECT_GT(r, 40);
}

// Each level of clipping is a variant of the shader of its own, switched on by its panel: three
// nested panels each cut their own side off the sprite inside them all, and a sprite under
// none of them draws whole.
TEST_F(UIDrawTest, EachNestedClippingPanelCutsItsOwnSide) {
  Ref<UIAtlas> atlas = MakeAtlas();
  auto panel = [&](const char* name, engine::SceneObject* parent, glm::vec4 region) {
    Ref<engine::SceneObject> object = AddObject(name, parent);
    Ref<UIPanel> clip = object->AddComponent<UIPanel>();
    clip->SetClipping(UIPanel::Clipping::SoftClip);
    clip->SetClipSoftness({0, 0});
    clip->SetBaseClipRegion(region);
    return object;
  };
  // The sprite spans x and y from -200 to 200; the outer panel cuts x past 100, the middle one
  // x below -100, the inner one y past 100.
  Ref<engine::SceneObject> outer = panel("outer", nullptr, {-150, 0, 500, 1000});
  Ref<engine::SceneObject> middle = panel("middle", outer.Get(), {150, 0, 500, 1000});
  Ref<engine::SceneObject> inner = panel("inner", middle.Get(), {0, -150, 1000, 500});
  Ref<UISprite> cut = AddWidget<UISprite>("cut", {0, 0}, {400, 400}, 1, inner.Get());
  cut->SetAtlas(atlas);
  cut->SetSpriteName("green");
  Ref<UISprite> whole = AddWidget<UISprite>("whole", {450, 0}, {100, 600}, 1);
  whole->SetAtlas(atlas);
  whole->SetSpriteName("red");
  Step();
  engine::Image image = Draw();
  ASSERT_FALSE(image.Empty());
  const struct {
    float x, y;
    std::uint32_t colour;
  } cases[] = {{0, 0, 0x00FF00FFu},     {150, 0, 0x000000FFu},   {-150, 0, 0x000000FFu},
               {0, 150, 0x000000FFu},   {0, -150, 0x00FF00FFu},  {80, -180, 0x00FF00FFu},
               {450, 280, 0xFF0000FFu}, {450, -280, 0xFF0000FFu}};
  for (const auto& c : cases) {
    EXPECT_EQ(At(image, c.x, c.y), c.colour) << "at " << c.x << ", " << c.y;
  }
}

TEST_F(UIDrawTest, ScrollingTheClipMovesTheVisiblePart) {
  Ref<UIAtlas> atlas = MakeAtlas();
  Ref<engine::SceneObject> clipGo = AddObject("clip");
  Ref<UIPanel> clip = clipGo->AddComponent<UIPanel>();
  clip->SetClipping(UIPanel::Clipping::SoftClip);
  clip->SetClipSoftness({0, 0});
  clip->SetBaseClipRegion({0, 0, 200, 200});
  Ref<UISprite> far = AddWidget<UISprite>("far", {400, 0}, {200, 200}, 1, clipGo.Get());
  far->SetAtlas(atlas);
  far->SetSpriteName("green");
  Step();
  EXPECT_EQ(At(Draw(), 0, 0), 0x000000FFu);
  // The content moves left by 400 while the clip offset follows it: the window stays.
  clipGo->GetTransform().SetLocalPosition({-400, 0, 0});
  clip->SetClipOffset({400, 0});
  Step();
  engine::Image image = Draw();
  EXPECT_EQ(At(image, 0, 0), 0x00FF00FFu);
  EXPECT_EQ(At(image, 150, 0), 0x000000FFu);
}

TEST_F(UIDrawTest, TextureMaskClipsByTheMasksAlpha) {
  Ref<UIAtlas> atlas = MakeAtlas();
  // A 2 x 1 mask: opaque on the left, clear on the right.
  std::vector<std::uint8_t> mask = {255, 255, 255, 255, 255, 255, 255, 0};
  auto maskTexture = engine::Texture::FromPixels("mask", 2, 1, mask);
  maskTexture->SetFilter(engine::TextureFilter::Nearest);
  Ref<engine::SceneObject> clipGo = AddObject("masked");
  Ref<UIPanel> clip = clipGo->AddComponent<UIPanel>();
  clip->SetClipping(UIPanel::Clipping::TextureMask);
  clip->SetBaseClipRegion({0, 0, 400, 400});
  clip->mClipTexture = maskTexture;
  Ref<UISprite> sprite = AddWidget<UISprite>("green", {0, 0}, {400, 400}, 1, clipGo.Get());
  sprite->SetAtlas(atlas);
  sprite->SetSpriteName("green");
  // Already in the frame that first uploads the mask, beside the sprite's own texture.
  engine::Image image = Draw();
  EXPECT_EQ(At(image, -100, 0), 0x00FF00FFu);
  EXPECT_EQ(At(image, 100, 0), 0x000000FFu);
}

TEST_F(UIDrawTest, FilledKindsCoverTheirShare) {
  Ref<UIAtlas> atlas = MakeAtlas();
  struct Case {
    UIBasicSprite::FillDirection direction;
    float amount;
    glm::vec2 at;
    glm::vec2 inside;   // offsets from the centre that are drawn
    glm::vec2 outside;  // and one that is not
  } cases[] = {
      {UIBasicSprite::FillDirection::Horizontal, 0.5f, {-400, 150}, {-50, 0}, {50, 0}},
      {UIBasicSprite::FillDirection::Vertical, 0.5f, {0, 150}, {0, -50}, {0, 50}},
      // A quarter turn clockwise from the top: the top right quarter.
      {UIBasicSprite::FillDirection::Radial360, 0.25f, {400, 150}, {40, 40}, {-40, 40}},
      // From the left over the top: the left half of the half disc.
      {UIBasicSprite::FillDirection::Radial180, 0.5f, {-400, -150}, {-50, 20}, {50, 20}},
  };
  std::vector<Ref<UISprite>> sprites;
  for (const Case& c : cases) {
    Ref<UISprite> s = AddWidget<UISprite>("filled", c.at, {200, 200}, 1);
    s->SetAtlas(atlas);
    s->SetSpriteName("red");
    s->SetType(UIBasicSprite::Type::Filled);
    s->SetFillDirection(c.direction);
    s->SetFillAmount(c.amount);
    sprites.push_back(s);
  }
  Step();
  engine::Image image = Draw();
  for (const Case& c : cases) {
    glm::vec2 in = c.at + c.inside;
    glm::vec2 out = c.at + c.outside;
    EXPECT_EQ(At(image, in.x, in.y), 0xFF0000FFu) << static_cast<int>(c.direction);
    EXPECT_EQ(At(image, out.x, out.y), 0x000000FFu) << static_cast<int>(c.direction);
  }
}

// Cells lay their icon over a ground of another atlas at one depth, so that each atlas batches
// across the cells; greying an icon after it has been drawn keeps it over its ground.
TEST_F(UIDrawTest, AGreyedIconStaysOverTheGroundItSharesADepthWith) {
  Ref<UIAtlas> icons = MakeAtlas();
  Ref<UIAtlas> grounds = MakeAtlas();
  std::vector<Ref<UISprite>> cells;
  for (int i = 0; i < 3; ++i) {
    const float x = -300.0f + 200.0f * i;
    Ref<UISprite> ground = AddWidget<UISprite>("ground", {x, 0}, {150, 150}, 1);
    ground->SetAtlas(grounds);
    ground->SetSpriteName("green");
    Ref<UISprite> icon = AddWidget<UISprite>("icon", {x, 0}, {80, 80}, 1);
    icon->SetAtlas(icons);
    icon->SetSpriteName("red");
    cells.push_back(icon);
  }
  Step();
  ASSERT_EQ(At(Draw(), -300, 0), 0xFF0000FFu) << "the icon lies over its ground";
  for (const Ref<UISprite>& icon : cells) VTPralUtils::SetSpriteGray(icon, true, true);
  Step();
  engine::Image greyed = Draw();
  for (float x : {-300.0f, -100.0f, 100.0f}) {
    std::uint32_t g = At(greyed, x, 0);
    int r = static_cast<int>(g >> 24), gg = static_cast<int>((g >> 16) & 0xFF);
    EXPECT_NEAR(r, gg, 2) << "the icon at " << x << " went under its ground";
    EXPECT_GT(r, 40);
  }
  EXPECT_EQ(At(greyed, -300, 60), 0x00FF00FFu);
}

// A button greyed inside a clipped list (a row's "visit" with none left) lies on the row's
// ground, of the same atlas and at the same depth: greyed, it still draws over that ground.
TEST_F(UIDrawTest, AGreyedButtonStaysOverTheGroundOfItsOwnAtlas) {
  Ref<UIAtlas> atlas = MakeAtlas();
  Ref<engine::SceneObject> clipGo = AddObject("list");
  Ref<UIPanel> clip = clipGo->AddComponent<UIPanel>();
  clip->SetDepth(1);
  clip->SetClipping(UIPanel::Clipping::SoftClip);
  clip->SetClipSoftness({4, 4});
  clip->SetBaseClipRegion({0, 0, 600, 300});
  Ref<UISprite> row = AddWidget<UISprite>("row", {0, 0}, {560, 200}, 1, clipGo.Get());
  row->SetAtlas(atlas);
  row->SetSpriteName("green");
  Ref<UISprite> button = AddWidget<UISprite>("button", {150, 0}, {120, 60}, 1, clipGo.Get());
  button->SetAtlas(atlas);
  button->SetSpriteName("red");
  Step();
  ASSERT_EQ(At(Draw(), 150, 0), 0xFF0000FFu);
  VTPralUtils::SetSpriteGray(button, true, false);
  Step();
  engine::Image greyed = Draw();
  std::uint32_t g = At(greyed, 150, 0);
  int r = static_cast<int>(g >> 24), gg = static_cast<int>((g >> 16) & 0xFF);
  EXPECT_NEAR(r, gg, 2) << std::hex << g;
  EXPECT_GT(r, 40) << std::hex << g;
  EXPECT_EQ(At(greyed, -150, 0), 0x00FF00FFu);
}

// A picture widget that draws its own texture with no material (a portrait loaded by id) still
// shows its picture, in grey, once greyed, and in colour again once ungreyed.
TEST_F(UIDrawTest, AGreyedPictureWithoutAMaterialStillDrawsItsPicture) {
  std::vector<std::uint8_t> pixels(std::size_t{4} * 4 * 4);
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = 255;
    pixels[i + 3] = 255;
  }
  auto texture = engine::Texture::FromPixels("portrait", 4, 4, pixels);
  Ref<UITexture> picture = AddWidget<UITexture>("portrait", {0, 0}, {120, 120}, 1);
  picture->SetMainTexture(texture);
  Step();
  ASSERT_EQ(At(Draw(), 0, 0), 0xFF0000FFu);
  VTPralUtils::SetTextureGray(picture, true);
  Step();
  const std::uint32_t g = At(Draw(), 0, 0);
  const int r = static_cast<int>(g >> 24), gg = static_cast<int>((g >> 16) & 0xFF);
  EXPECT_GT(r, 40) << "greyed, the picture went blank: " << std::hex << g;
  EXPECT_NEAR(r, gg, 2) << std::hex << g;
  VTPralUtils::SetTextureGray(picture, false);
  Step();
  EXPECT_EQ(At(Draw(), 0, 0), 0xFF0000FFu);

  // Greyed before its picture has loaded, as a portrait asked for by id is.
  Ref<UITexture> late = AddWidget<UITexture>("late", {300, 0}, {120, 120}, 1);
  VTPralUtils::SetTextureGray(late, true);
  Step();
  late->SetMainTexture(texture);
  Step();
  const std::uint32_t l = At(Draw(), 300, 0);
  EXPECT_GT(static_cast<int>(l >> 24), 40) << "greyed before it loaded, the picture stays blank";
}

}  // namespace
}  // namespace vt::ui::testing
