#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "resources/loader/unit_depth.h"
#include "support/screen_test.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_sprite.h"

namespace vt::resources {
namespace {

class UnitDepthTest : public vt::testing::ScreenTest {
 protected:
  // A screen with its own panel: a window at depth 50 and, as a part of it, a frame at 60; the
  // place where units go sits inside the window.
  void SetUp() override {
    ScreenTest::SetUp();
    screen = Scene().CreateObject("screen");
    screen->SetLayer(kUILayer);
    screen->AddComponent<ui::UIPanel>();
    Sprite(*screen, 50);
    Ref<engine::SceneObject> frame = Scene().CreateObject("frame", &screen->GetTransform());
    Sprite(*frame, 60);
    place = Scene().CreateObject("place", &screen->GetTransform());
    Step();
  }
  Ref<ui::UISprite> Sprite(engine::SceneObject& on, int depth) {
    Ref<ui::UISprite> sprite = on.AddComponent<ui::UISprite>();
    sprite->SetDepth(depth);
    return sprite;
  }
  // A unit of three widgets at 0, 10 and 20, placed.
  std::vector<Ref<ui::UISprite>> Unit(bool ownPanel = false, bool atOnce = false) {
    Ref<engine::SceneObject> unit = Scene().CreateObject("unit", &place->GetTransform());
    if (ownPanel) unit->AddComponent<ui::UIPanel>();
    std::vector<Ref<ui::UISprite>> widgets{Sprite(*unit, 0)};
    for (int depth : {10, 20}) {
      widgets.push_back(Sprite(*Scene().CreateObject("part", &unit->GetTransform()), depth));
    }
    LiftAboveParents(*unit, atOnce);
    return widgets;
  }
  static std::vector<int> Depths(const std::vector<Ref<ui::UISprite>>& widgets) {
    std::vector<int> depths;
    depths.reserve(widgets.size());
    for (const auto& widget : widgets) depths.push_back(widget->depth());
    return depths;
  }
  Ref<engine::SceneObject> screen;
  Ref<engine::SceneObject> place;
};

// A unit handed over at once, from a pool, while its screen is still being built: the screen's
// widgets have not joined its panel yet, and the unit still goes above them.
TEST_F(UnitDepthTest, AUnitPlacedBeforeTheScreensWidgetsJoinItsPanelStillDrawsAboveThem) {
  Ref<engine::SceneObject> fresh = Scene().CreateObject("fresh screen");
  fresh->SetLayer(kUILayer);
  fresh->AddComponent<ui::UIPanel>();
  Sprite(*fresh, 70);
  Ref<engine::SceneObject> well = Scene().CreateObject("well", &fresh->GetTransform());
  Sprite(*well, 75);
  place->GetTransform().SetParent(&well->GetTransform(), false);
  std::vector<Ref<ui::UISprite>> unit = Unit(false, true);
  EXPECT_EQ(Depths(unit), (std::vector<int>{76, 86, 96}));
}

// Cards given one after another while the screen builds itself, all in one frame: each goes
// above what the screen has made since the card before it, and above that card.
TEST_F(UnitDepthTest, UnitsPlacedInOneFrameEachDrawAboveWhatTheScreenMadeBeforeThem) {
  Ref<engine::SceneObject> fresh = Scene().CreateObject("fresh screen");
  fresh->SetLayer(kUILayer);
  fresh->AddComponent<ui::UIPanel>();
  Sprite(*fresh, 70);
  place->GetTransform().SetParent(&fresh->GetTransform(), false);
  std::vector<Ref<ui::UISprite>> first = Unit(false, true);
  EXPECT_EQ(Depths(first), (std::vector<int>{71, 81, 91}));
  Sprite(*Scene().CreateObject("frame made later", &fresh->GetTransform()), 120);
  std::vector<Ref<ui::UISprite>> second = Unit(false, true);
  EXPECT_EQ(Depths(second), (std::vector<int>{121, 131, 141}));
  std::vector<Ref<ui::UISprite>> third = Unit(false, true);
  EXPECT_EQ(Depths(third), (std::vector<int>{142, 152, 162})) << "above the card before it";
}

TEST_F(UnitDepthTest, AUnitDrawsAboveTheScreenItIsPlacedInKeepingItsOrder) {
  std::vector<Ref<ui::UISprite>> first = Unit();
  EXPECT_EQ(Depths(first), (std::vector<int>{61, 71, 81})) << "above the frame, not only the place";
  Step();
  std::vector<Ref<ui::UISprite>> second = Unit();
  EXPECT_EQ(Depths(second), (std::vector<int>{82, 92, 102})) << "and above the units before it";
  LiftAboveParents(second[0]->Object());
  EXPECT_EQ(Depths(second), (std::vector<int>{82, 92, 102})) << "already above: left alone";
  EXPECT_EQ(Depths(Unit(true)), (std::vector<int>{0, 10, 20})) << "a panel of its own sorts itself";
}

// The screen's panel has not drawn yet, so it has gathered none of its widgets: its parts still
// count, and a part of an inner panel does not.
TEST_F(UnitDepthTest, AUnitPlacedBeforeTheScreensFirstFrameDrawsAboveItToo) {
  Ref<engine::SceneObject> fresh = Scene().CreateObject("fresh screen");
  fresh->SetLayer(kUILayer);
  fresh->AddComponent<ui::UIPanel>();
  Sprite(*fresh, 30);
  Ref<engine::SceneObject> inner = Scene().CreateObject("inner", &fresh->GetTransform());
  inner->AddComponent<ui::UIPanel>();
  Sprite(*inner, 90);
  Ref<engine::SceneObject> unit = Scene().CreateObject("unit", &fresh->GetTransform());
  Ref<ui::UISprite> cell = Sprite(*unit, 4);
  LiftAboveParents(*unit, /*atOnce=*/true);
  EXPECT_EQ(cell->depth(), 31);
}

}  // namespace
}  // namespace vt::resources
