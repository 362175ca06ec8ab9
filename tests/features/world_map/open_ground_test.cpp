#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/events/game_event_const.h"
#include "engine/render/camera.h"
#include "features/world_map/open_ground.h"
#include "features/world_map/shipped_cities.h"
#include "features/world_map/vt_conquer_view.h"
#include "features/world_map/world_map_install.h"
#include "resources/dialogs/notice_scene_view.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/screens/vt_scene_viewer.h"
#include "ui/toolkit/controls/spring_panel.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_sprite.h"

// Where the world map brings a city: the ground that the HUD's panels leave open.
namespace vt::world_map {
namespace {

using vt::testing::ScreenBuilder;

// A box of the 1280 x 720 screen given as a player reads it: from the top left corner down.
ScreenBox FromTop(float left, float top, float right, float bottom) {
  return {{left, 720 - bottom}, {right, 720 - top}};
}

TEST(LargestOpenBoxTest, FindsTheLargestFreeRectangleToTheCellInward) {
  struct Case {
    const char* what;
    std::vector<ScreenBox> covered;
    ScreenBox open;
  };
  const std::vector<Case> cases = {
      {"nothing over the map", {}, {{0, 0}, {1280, 720}}},
      {"one strip along the foot", {FromTop(0, 600, 1280, 720)}, {{0, 120}, {1280, 720}}},
      {"a box off the cells' lines takes its cells whole",
       {FromTop(0, 0, 1280, 101)},
       {{0, 0}, {1280, 616}}},
      {"the whole screen covered", {FromTop(0, 0, 1280, 720)}, {}},
      // The HUD at 1280 x 720: the plate, the two top right rows, the three columns, the day's
      // panel, the chat strip, the bottom bar and the buttons of the bottom right corner.
      {"the HUD",
       {FromTop(12, 12, 670, 98), FromTop(672, 25, 1265, 140), FromTop(776, 140, 1265, 255),
        FromTop(15, 125, 320, 470), FromTop(945, 255, 1268, 455), FromTop(12, 482, 476, 546),
        FromTop(2, 548, 865, 662), FromTop(862, 465, 1260, 690)},
       {{320, 240}, {776, 576}}},
  };
  for (const Case& c : cases) {
    const ScreenBox open = LargestOpenBox({1280, 720}, c.covered);
    EXPECT_EQ(open.min, c.open.min) << c.what;
    EXPECT_EQ(open.max, c.open.max) << c.what;
  }
}

// The screen the overlay sits on in the test.
class Holder : public ui::VTSceneViewerNoneResponse {};

// The shipped world map under a HUD drawn as the real one stands at 1280 x 720.
class OpenGroundTest : public vt::testing::FeatureTest {
 protected:
  static constexpr int kCityCount = 6;

  OpenGroundTest() {
    Install(Scene().Registry());
    if (Scene().Registry().Find("NoticeSceneView") == nullptr)
      Scene().Registry().Register<resources::NoticeSceneView>();
    SetI32(20404, kCityCount);
    SetStringDict(20401, testing::ShippedCityNames());
    SetAttribute(messages::PlayerAttribute::dungeon_id, 3);
  }

  // The overlay with a HUD of the panels `hudBoxes`, hidden until `ShowHud`.
  void MakeHud() {
    OpenScreen<Holder>(102, [this](ScreenBuilder& b) {
      Ref<engine::SceneObject> overlay = b.Node(1);
      overlay->AddComponent<resources::NoticeSceneView>();
      hud = b.Node(2, overlay.Get());
      for (const ScreenBox& box : hudBoxes) {
        Ref<ui::UISprite> panel =
            b.Sprite(0, "white", box.Centre() - glm::vec2(640, 360), hud.Get());
        panel->SetDimensions(static_cast<int>(box.max.x - box.min.x),
                             static_cast<int>(box.max.y - box.min.y));
      }
    });
    Ref<resources::NoticeSceneView> overlay = resources::NoticeSceneView::Current();
    ASSERT_TRUE(overlay);
    overlay->AttachHud(hud);
  }
  void ShowHud() {
    hud->SetActive(true);
    app::GameEventManager::Instance()->Dispatch(app::GameEventConst::MAINUI_VISIBLE,
                                                app::MakeInput(true));
  }
  Ref<VTConquerView> OpenShippedMap() {
    OpenTemplate(VTConquerView::kSceneId, vt::testing::PackedTemplate(VTConquerView::kSceneId));
    StepFrames(90);  // the opening view springs to the current city
    return RefCast<VTConquerView>(TopScreen());
  }
  // Where city `k` with its name lies on the screen.
  ScreenBox OnScreen(Ref<VTConquerView>& map, int k) {
    engine::Transform& city = map->GetConquerItem(k)->GetTransform();
    const ui::Bounds drawn = ui::PralMath::CalculateRelativeWidgetBounds(&city, &city);
    engine::Camera* camera = ui::UICamera::FindCameraForLayer(kUILayer)->cachedCamera();
    ScreenBox box{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    for (glm::vec3 corner : {drawn.min(), drawn.max()}) {
      const glm::vec2 at(camera->WorldToScreenPoint(city.TransformPoint(glm::dvec3(corner))));
      box.min = glm::min(box.min, at);
      box.max = glm::max(box.max, at);
    }
    return box;
  }
  // The open ground of the HUD above.
  static constexpr ScreenBox kOpen{{320, 240}, {776, 576}};
  static bool Overlaps(const ScreenBox& a, const ScreenBox& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
  }
  // The HUD's panels that city `k` lies under.
  std::string Under(Ref<VTConquerView>& map, int k) {
    const ScreenBox city = OnScreen(map, k);
    std::string under;
    for (std::size_t i = 0; i < hudBoxes.size(); ++i) {
      if (Overlaps(city, hudBoxes[i])) under += " " + std::to_string(i);
    }
    return under;
  }
  glm::vec2 MapAt(Ref<VTConquerView>& map) {
    return glm::vec2(map->RefData()
                         ->GetEngineElementSceneObject(VTConquerView::MapPanel)
                         ->GetTransform()
                         .LocalPosition());
  }

  std::vector<ScreenBox> hudBoxes = {FromTop(12, 12, 670, 98),     FromTop(672, 25, 1265, 140),
                                     FromTop(776, 140, 1265, 255), FromTop(15, 125, 320, 470),
                                     FromTop(945, 255, 1268, 455), FromTop(12, 482, 476, 546),
                                     FromTop(2, 548, 865, 662),    FromTop(862, 465, 1260, 690)};
  Ref<engine::SceneObject> hud;
};

// The current city comes to the open ground with the next one (Xiangyang, where the guide and a
// new lord's first quests send him) and the lord's Xuchang (where the first quest takes its
// output) and Luoyang, all whole and clear of the HUD's panels and the mini chat: no city's name
// is cut by the left columns or the top right rows.
TEST_F(OpenGroundTest, TheOpeningViewShowsTheCurrentNextAndLordsCitiesClearOfTheHud) {
  MakeHud();
  ShowHud();
  Ref<VTConquerView> map = OpenShippedMap();
  ASSERT_TRUE(map);
  for (const auto& [k, which] :
       {std::pair{3, "Wancheng, the current city"}, std::pair{4, "Xiangyang, the next city"},
        std::pair{1, "Xuchang, the lord's"}, std::pair{2, "Luoyang, the lord's"}}) {
    const ScreenBox city = OnScreen(map, k);
    EXPECT_TRUE(city.min.x >= 0 && city.min.y >= 0 && city.max.x <= 1280 && city.max.y <= 720)
        << which << " shows whole";
    EXPECT_EQ(Under(map, k), "") << which << " lies clear of every panel";
  }
}

// Without a HUD the view is all the map's: every city that shows does so whole, none cut by the
// view's edge, and the current city with the next one among them.
TEST_F(OpenGroundTest, WithoutAHudTheOpeningViewCutsNoCityByItsEdge) {
  Ref<VTConquerView> map = OpenShippedMap();
  ASSERT_TRUE(map);
  const ScreenBox view{{0, 0}, {1280, 720}};
  for (int k = 1; k <= kCityCount; ++k) {
    const ScreenBox city = OnScreen(map, k);
    const bool whole =
        city.min.x >= 0 && city.min.y >= 0 && city.max.x <= 1280 && city.max.y <= 720;
    if (k == 3 || k == 4) {
      EXPECT_TRUE(whole) << "city " << k << " shows whole";
    } else {
      EXPECT_TRUE(whole || !Overlaps(city, view))
          << "city " << k << " is cut: " << city.min.x << " " << city.min.y << " " << city.max.x
          << " " << city.max.y;
    }
  }
}

// The Invade button stands among the HUD's buttons: a map drawn without a HUD, even when a
// screen's opening asks for the HUD, has none floating at its foot.
TEST_F(OpenGroundTest, TheInvadeButtonShowsOnlyWithAHud) {
  Ref<VTConquerView> map = OpenShippedMap();
  ASSERT_TRUE(map);
  Ref<engine::SceneObject> invade =
      map->RefData()->GetEngineElementSceneObject(VTConquerView::InvadeButton);
  ASSERT_TRUE(invade);
  EXPECT_FALSE(invade->ActiveInHierarchy()) << "opened without a HUD";
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::MAINUI_VISIBLE,
                                              app::MakeInput(true));
  EXPECT_FALSE(invade->ActiveInHierarchy()) << "asked for a HUD that is not there";
  MakeHud();
  ShowHud();
  EXPECT_TRUE(invade->ActiveInHierarchy()) << "with the HUD";
  // A window over the map that keeps the HUD away takes the map's own button away with it.
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::MAINUI_VISIBLE,
                                              app::MakeInput(false));
  EXPECT_FALSE(invade->ActiveInHierarchy()) << "under a window that keeps the HUD away";
}

TEST_F(OpenGroundTest, AHudThatShowsAfterTheOpeningViewBringsTheCityOutFromUnderIt) {
  MakeHud();
  Ref<VTConquerView> map = OpenShippedMap();
  ASSERT_TRUE(map);
  ShowHud();
  StepFrames(90);
  for (int k : {3, 4, 1, 2}) EXPECT_EQ(Under(map, k), "") << "the opening view's city " << k;
}

// A tapped city glides the least way that brings it with its name into the open ground, the land
// going under the HUD's panels as far as they cover the view; one already there stays.
TEST_F(OpenGroundTest, ATappedCityGlidesIntoTheOpenGroundWhereverItLies) {
  MakeHud();
  ShowHud();
  Ref<VTConquerView> map = OpenShippedMap();
  ASSERT_TRUE(map);
  // The land is 2000 x 1100 under a view of 1280 x 720: without going under the HUD it would
  // move only 360 across and 190 up or down, and the cities by its edges would stay under it.
  const std::pair<int, const char*> cases[] = {
      {3, "Wancheng, the current city, in the middle"},
      {1, "Xuchang, near the land's right edge"},
      {2, "Luoyang, at the top"},
      {4, "Xiangyang, right of the current city under Xuchang"},
      {5, "Jiangling, at the land's foot"},
      {6, "Chengdu, at the land's far left"},
      {3, "Wancheng again, from the far left"},
  };
  for (const auto& [k, where] : cases) {
    SCOPED_TRACE(where);
    const glm::vec2 before = MapAt(map);
    const ScreenBox was = OnScreen(map, k);
    const bool inside = was.min.x >= kOpen.min.x && was.max.x <= kOpen.max.x &&
                        was.min.y >= kOpen.min.y && was.max.y <= kOpen.max.y;
    // Clear of every panel, with room to spare, though maybe outside the largest open box.
    const ScreenBox roomy{was.min - glm::vec2(VTConquerView::kOpenGroundMargin),
                          was.max + glm::vec2(VTConquerView::kOpenGroundMargin)};
    bool clear = roomy.min.x >= 0 && roomy.min.y >= 0 && roomy.max.x <= 1280 && roomy.max.y <= 720;
    for (const ScreenBox& panel : hudBoxes) clear = clear && !Overlaps(roomy, panel);
    map->OnFunction(*map->GetConquerItem(k));
    StepFrames(120);
    if (inside || clear) {
      EXPECT_EQ(MapAt(map), before) << "a city that no panel covers stays where it is";
    }
    const ScreenBox city = OnScreen(map, k);
    EXPECT_EQ(Under(map, k), "") << city.min.x << " " << city.min.y << " " << city.max.x << " "
                                 << city.max.y << " map " << MapAt(map).x << ", " << MapAt(map).y;
  }
}

// A tap on Xuchang, which the opening view shows whole and clear, leaves the map where it stands:
// the current city (Wancheng) and the next one (Xiangyang) stay clear of the HUD's panels.
TEST_F(OpenGroundTest, ATapOnACityThatShowsClearLeavesTheOthersWhereTheyStand) {
  MakeHud();
  ShowHud();
  Ref<VTConquerView> map = OpenShippedMap();
  ASSERT_TRUE(map);
  const glm::vec2 before = MapAt(map);
  map->OnFunction(*map->GetConquerItem(1));
  StepFrames(120);
  EXPECT_EQ(MapAt(map), before);
  for (const auto& [k, name] :
       {std::pair{1, "Xuchang"}, {3, "Wancheng"}, {4, "Xiangyang"}, {2, "Luoyang"}}) {
    EXPECT_EQ(Under(map, k), "") << name;
  }
}

// A drag as far as it goes takes the land under the HUD's panels as far as they cover the view:
// the city by the land's edge on that side comes past the open ground's near edge, where it can
// stand clear; the land springs back no further than that.
TEST_F(OpenGroundTest, ADragGoesUnderTheHudAsFarAsItCoversTheView) {
  MakeHud();
  ShowHud();
  Ref<VTConquerView> map = OpenShippedMap();
  ASSERT_TRUE(map);
  Ref<ui::UIScrollView> scroll = map->RefData()
                                     ->GetEngineElementSceneObject(VTConquerView::MapPanel)
                                     ->GetComponent<ui::UIScrollView>();
  ASSERT_TRUE(scroll && scroll->onDragStarted);
  const struct {
    glm::vec3 drag;
    int city;
    const char* where;
  } cases[] = {
      {{3000, 0, 0}, 6, "right, Chengdu at the far left"},
      {{-3000, 0, 0}, 1, "left, Xuchang by the right edge"},
      {{0, 3000, 0}, 5, "up, Jiangling at the foot"},
      {{0, -3000, 0}, 2, "down, Luoyang at the top"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    scroll->onDragStarted();
    scroll->MoveRelative(c.drag);
    scroll->RestrictWithinBounds(true);
    StepFrames(30);
    const glm::vec2 stopped = MapAt(map);
    const ScreenBox city = OnScreen(map, c.city);
    if (c.drag.x > 0) EXPECT_GE(city.min.x, kOpen.min.x);
    if (c.drag.x < 0) EXPECT_LE(city.max.x, kOpen.max.x);
    if (c.drag.y > 0) EXPECT_GE(city.min.y, kOpen.min.y);
    if (c.drag.y < 0) EXPECT_LE(city.max.y, kOpen.max.y);
    // A second drag the same way goes no further.
    scroll->onDragStarted();
    scroll->MoveRelative(c.drag);
    scroll->RestrictWithinBounds(true);
    StepFrames(30);
    EXPECT_EQ(MapAt(map), stopped);
  }
}

// A screen over the map hides the HUD and closing it shows the HUD again: a map that a tap has
// glided, or the player has dragged, stays where it stands.
TEST_F(OpenGroundTest, TheHudComingBackLeavesAGlidedMapWhereItStands) {
  MakeHud();
  ShowHud();
  Ref<VTConquerView> map = OpenShippedMap();
  ASSERT_TRUE(map);
  const glm::vec2 opened = MapAt(map);
  map->OnFunction(*map->GetConquerItem(6));
  StepFrames(120);
  const glm::vec2 glided = MapAt(map);
  ASSERT_NE(glided, opened) << "Chengdu glided into view";
  for (bool shown : {false, true}) {
    hud->SetActive(shown);
    app::GameEventManager::Instance()->Dispatch(app::GameEventConst::MAINUI_VISIBLE,
                                                app::MakeInput(shown));
    StepFrames(90);
  }
  EXPECT_EQ(MapAt(map), glided);
}

// Wherever a drag takes the land, to each of its edges and corners and under the HUD's panels, the
// whole view shows land or the sea around it, the sea drawn under the land: never the bare
// screen behind the map.
TEST_F(OpenGroundTest, WhereverADragTakesTheLandTheViewShowsLandOrSea) {
  MakeHud();
  ShowHud();
  Ref<VTConquerView> map = OpenShippedMap();
  ASSERT_TRUE(map);
  Ref<engine::SceneObject> mapPanel =
      map->RefData()->GetEngineElementSceneObject(VTConquerView::MapPanel);
  engine::Transform* land = mapPanel->GetTransform().Find("land");
  Ref<engine::SceneObject> seaPanel =
      map->RefData()->GetEngineElementSceneObject(VTConquerView::SeaPanel);
  ASSERT_TRUE(land && seaPanel);
  Ref<ui::UISprite> sea = seaPanel->GetComponentInChildren<ui::UISprite>();
  ASSERT_TRUE(sea);
  engine::Camera* camera = ui::UICamera::FindCameraForLayer(kUILayer)->cachedCamera();
  auto onScreen = [&](engine::Transform& at) {
    ScreenBox box{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    for (const glm::vec3& corner : at.Object().GetComponent<ui::UIWidget>()->worldCorners()) {
      const glm::vec2 point(camera->WorldToScreenPoint(glm::dvec3(corner)));
      box.min = glm::min(box.min, point);
      box.max = glm::max(box.max, point);
    }
    return box;
  };
  auto covers = [](const ScreenBox& box, glm::vec2 point) {
    return point.x >= box.min.x && point.x <= box.max.x && point.y >= box.min.y &&
           point.y <= box.max.y;
  };
  // The sea is drawn, and before the land, so that the land lies on it.
  const std::vector<Ref<ui::UIPanel>>& panels = ui::UIPanel::list();
  auto rank = [&](const Ref<ui::UIPanel>& panel) {
    return std::find(panels.begin(), panels.end(), panel) - panels.begin();
  };
  Ref<ui::UIPanel> seaDrawnBy = seaPanel->GetComponent<ui::UIPanel>();
  ASSERT_TRUE(seaDrawnBy && sea->panel == seaDrawnBy) << "the sea has a panel of its own";
  EXPECT_TRUE(sea->isVisible() && sea->color().a == 1) << "the sea is drawn, opaque";
  EXPECT_LT(rank(seaDrawnBy), rank(mapPanel->GetComponent<ui::UIPanel>()));
  const struct {
    glm::vec2 by;
    const char* where;
  } cases[] = {
      {{700, 0}, "the left edge"},          {{-700, 0}, "the right edge"},
      {{0, -500}, "the top edge"},          {{0, 500}, "the foot"},
      {{700, -500}, "the top left corner"}, {{-700, -500}, "the top right corner"},
      {{700, 500}, "the bottom left"},      {{-700, 500}, "the bottom right"},
  };
  const glm::vec2 from = kOpen.Centre();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    for (int i = 0; i < 4; ++i) {
      Player().Drag(from - c.by * 0.5f, from + c.by * 0.5f, 8);
      StepFrames(10);
    }
    StepFrames(60);  // the land springs back inside what a drag may reach
    const ScreenBox ground = onScreen(*land);
    const ScreenBox water = onScreen(sea->Object().GetTransform());
    // The land's edge on the side dragged from comes into the view: beyond it lies the sea.
    if (c.by.x > 0) EXPECT_GT(ground.min.x, 0);
    if (c.by.x < 0) EXPECT_LT(ground.max.x, 1280);
    if (c.by.y > 0) EXPECT_GT(ground.min.y, 0);
    if (c.by.y < 0) EXPECT_LT(ground.max.y, 720);
    int bare = 0;
    for (float x = 0; x <= 1280; x += 40) {
      for (float y = 0; y <= 720; y += 40) {
        if (!covers(ground, {x, y}) && !covers(water, {x, y})) ++bare;
      }
    }
    EXPECT_EQ(bare, 0) << "land at " << ground.min.x << ", " << ground.min.y << " to "
                       << ground.max.x << ", " << ground.max.y;
  }
}

}  // namespace
}  // namespace vt::world_map
