#include <gtest/gtest.h>

#include <vector>

#include "engine/fonts/font.h"
#include "engine/render/offscreen_window.h"
#include "engine/render/scene_renderer.h"
#include "ui/toolkit/core/ui_atlas.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/tween_kinds.h"
#include "ui/toolkit/ui_test_fixture.h"

namespace vt::ui::testing {
namespace {

// An interface that stands still is not drawn again; a tween, a sprite that flips or a bar that
// fills is drawn on every frame it changes.
class StillUITest : public UITest {
 protected:
  void SetUp() override {
    if (engine::testing::SharedOffscreenWindow() == nullptr) GTEST_SKIP() << "no GL context";
    SetScreen(engine::testing::kWindowWidth, engine::testing::kWindowHeight);
    renderer_ = MakePtr<engine::SceneRenderer>(Module());
    renderer_->DrawChangedRegions(true);
    GetEngine().SetFrameRenderer(renderer_);
    atlas_ = AddObject("atlas")->AddComponent<UIAtlas>();
    Ref<UIAtlas>& atlas = atlas_;
    atlas->material = MakeMaterial("atlas");
    atlas->material->SetMainTexture(
        engine::Texture::FromPixels("atlas", 2, 1, std::vector<std::uint8_t>(8, 255)));
    UISpriteData left, right;
    left.name = "left";
    left.SetRect(0, 0, 1, 1);
    right.name = "right";
    right.SetRect(1, 0, 1, 1);
    atlas->mSprites = {left, right};
    sprite_ = AddWidget<UISprite>("sprite", {0, 0}, {200, 100}, 1);
    sprite_->SetAtlas(atlas);
    sprite_->SetSpriteName("left");
  }
  void TearDown() override { GetEngine().SetFrameRenderer(nullptr); }

  // How many of the next `frames` frames were drawn.
  int DrawnOf(int frames) {
    int drawn = 0;
    for (int i = 0; i < frames; ++i) {
      Step();
      drawn += renderer_->Statistics().drawn ? 1 : 0;
    }
    return drawn;
  }

  Ptr<engine::SceneRenderer> renderer_;
  Ref<UIAtlas> atlas_;
  Ref<UISprite> sprite_;
};

TEST_F(StillUITest, ATweenDrawsEveryFrameAndStillnessNone) {
  DrawnOf(3);
  EXPECT_EQ(DrawnOf(10), 0);
  // A quarter of a second at 60 frames a second.
  TweenPosition::Begin(sprite_->Object(), 0.25f, glm::vec3(300, 0, 0));
  EXPECT_EQ(DrawnOf(12), 12);
  DrawnOf(10);
  EXPECT_EQ(DrawnOf(10), 0) << "the tween has ended";
}

TEST_F(StillUITest, ASpriteThatFlipsOrFillsIsDrawnOnceAChange) {
  DrawnOf(3);
  sprite_->SetSpriteName("right");
  EXPECT_EQ(DrawnOf(5), 1);
  sprite_->SetType(UIBasicSprite::Type::Filled);
  DrawnOf(2);
  for (float fill : {0.75f, 0.5f, 0.25f}) {
    sprite_->SetFillAmount(fill);
    EXPECT_EQ(DrawnOf(3), 1) << "filled to " << fill;
  }
  sprite_->SetColor({1, 1, 1, 0.5f});
  EXPECT_EQ(DrawnOf(3), 1);
}

// A countdown's label is drawn when its text ticks, and only then.
TEST_F(StillUITest, ACountdownLabelIsDrawnWhenItsTextChanges) {
  std::string error;
  auto fonts = engine::FontLibrary::Create(&error);
  ASSERT_TRUE(fonts) << error;
  Ref<UILabel> label = AddWidget<UILabel>("countdown", {0, 200}, {200, 40}, 2);
  label->SetTrueTypeFont(fonts->Load("Noto Sans", &error));
  label->SetFontSize(24);
  label->SetText("0:10");
  DrawnOf(3);
  for (const char* left : {"0:09", "0:08"}) {
    label->SetText(left);
    EXPECT_EQ(DrawnOf(3), 1) << left;
    label->SetText(left);
    EXPECT_EQ(DrawnOf(3), 0) << "the same text again, " << left;
  }
}

// A widget marked as changed that fills its panel with what it held, as a tween at its end value
// or a text set to what it says does, draws no frame.
TEST_F(StillUITest, AWidgetFilledAgainWithWhatItHeldDrawsNothing) {
  DrawnOf(3);
  for (int i = 0; i < 3; ++i) {
    sprite_->MarkAsChanged();
    EXPECT_EQ(DrawnOf(2), 0) << "marked " << i;
  }
  sprite_->SetSpriteName("right");
  EXPECT_EQ(DrawnOf(2), 1);
}

// A panel draws its widgets of one atlas as one batch; a frame in which one of them changes
// redraws the place of that widget alone, and shows what drawing everything again shows.
TEST_F(StillUITest, OneChangedWidgetOfABatchRedrawsItsOwnPlace) {
  Ref<UISprite> other = AddWidget<UISprite>("other", {-400, -200}, {120, 80}, 2);
  other->SetAtlas(atlas_);
  other->SetSpriteName("left");
  DrawnOf(3);
  ASSERT_EQ(renderer_->Statistics().drawCalls, 1) << "both sprites are one batch";
  // The first small change after a whole frame is drawn whole into the picture that is kept.
  other->SetColor({1, 0.4f, 0.2f, 1});
  ASSERT_EQ(DrawnOf(2), 1);
  EXPECT_FALSE(renderer_->Statistics().partial);
  other->SetColor({0.2f, 0.4f, 1, 1});
  renderer_->CaptureNextFrame();
  Step();
  const engine::FrameStatistics& frame = renderer_->Statistics();
  ASSERT_TRUE(frame.drawn);
  EXPECT_TRUE(frame.partial);
  // 120 x 80 units, a quarter of a pixel each (the root fits its 720 units into 180 pixels),
  // with a pixel or two to spare on each side and grown out to the regions' grid; the batch
  // spans some 140 pixels.
  const int grid = engine::SceneRenderer::kRegionGrid;
  EXPECT_LE(frame.region.z, 36 + 2 * (grid - 1));
  EXPECT_LE(frame.region.w, 26 + 2 * (grid - 1));
  const engine::Image partial = renderer_->TakeCapture();
  renderer_->Invalidate();
  renderer_->CaptureNextFrame();
  Step();
  EXPECT_FALSE(renderer_->Statistics().partial);
  EXPECT_TRUE(partial.rgba == renderer_->TakeCapture().rgba);
}

}  // namespace
}  // namespace vt::ui::testing
