#include <gtest/gtest.h>

#include "features/support/hub_road.h"
#include "features/world_map/satrap/satrap_new_view.h"
#include "features/world_map/satrap/world_view.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::world_map {
namespace {

using testing::HubRoad;

// A button of the top screen by what it says, as the player finds it.
Ref<engine::SceneObject> Button(std::string_view text) {
  Ref<resources::IVTSceneViewer> top = resources::SceneMgr::Instance()->TopScene();
  Ref<engine::SceneObject> root = top ? top->GetSceneObject() : nullptr;
  if (!root) return nullptr;
  for (const auto& button : root->GetComponentsInChildren<ui::VTUIEventTrigger>(false)) {
    if (!button) continue;
    for (const auto& label : button->Object().GetComponentsInChildren<ui::UILabel>(false)) {
      if (label && label->text() == text) return Ref<engine::SceneObject>(&button->Object());
    }
  }
  return nullptr;
}

Ref<WorldView> Cities() {
  return RefCast<WorldView>(resources::SceneMgr::Instance()->TopScene());
}

// From an own city's satrap screen the player opens all his satrap cities: the rows come from
// the server's list of his cities, in city order, each as its own page shows it.
TEST(WorldViewJourney, AllMyCitiesFromTheSatrapCity) {
  HubRoad road;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(journey.WaitUntil([&] { return road.CityMarkShown(1); }));
  journey.DragObject(road.MapLand(), {-120, 0});
  journey.Step(30);
  road.TapCity(1);
  ASSERT_TRUE(journey.WaitUntil([&] { return !road.CityMarkShown(1); }));
  ASSERT_TRUE(road.CloseCollectedNotice()) << road.TopScene();
  journey.Step(90);
  road.TapCity(1);
  ASSERT_TRUE(journey.WaitUntilScreen(SatrapNewView::kSceneId, 10.0));
  Ref<SatrapNewView> page = RefCast<SatrapNewView>(resources::SceneMgr::Instance()->TopScene());
  ASSERT_TRUE(page);
  ASSERT_TRUE(journey.WaitUntil([&] { return static_cast<bool>(page->Response()); }));
  const int32_t satrap = page->Response()->General_id();
  const int32_t level = page->Response()->Level();

  ASSERT_TRUE(journey.WaitUntil([&] { return static_cast<bool>(Button("All my cities")); }));
  journey.TapObject(Button("All my cities"));
  ASSERT_TRUE(journey.WaitUntilScreen(WorldView::kSceneId, 10.0));
  ASSERT_TRUE(journey.WaitUntil([&] { return Cities() && Cities()->Rows().size() == 4; }));
  EXPECT_EQ(Cities()->Rows()[0]->selectDungeonId, 1);
  // The row tells what the city's own page told: its satrap and its level.
  EXPECT_EQ(Cities()->Rows()[0]->satarpGeneralId, satrap);
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*Cities()->Rows()[0]->RefData(),
                                             WorldDungeonItem::LevelLabel),
            "Level " + std::to_string(level));
}

}  // namespace
}  // namespace vt::world_map
