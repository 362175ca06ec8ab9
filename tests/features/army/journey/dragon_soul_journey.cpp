#include <gtest/gtest.h>

#include <string>

#include "features/army/character/character_view.h"
#include "features/army/character/dragon_soul_select_panel.h"
#include "features/army/character/dragon_soul_view.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/text/ui_label.h"

// The dragon soul's feeding as a player reaches it: the army button, the dragon-soul tab, its
// feeding panel, every soul on show chosen and fed, the souls gone and the soul a level higher.
namespace vt::army {
namespace {

using testing::HubRoad;

constexpr int32_t kArmyFunction = 101002;
constexpr int kDragonSoulTab = 7;
constexpr int kSoulRequest = 167;

// The button under `part` whose label reads `text`.
Ref<engine::SceneObject> ButtonReading(const Ref<engine::SceneObject>& part,
                                       const std::string& text) {
  for (const Ref<ui::VTUIEventTrigger>& button :
       part->GetComponentsInChildren<ui::VTUIEventTrigger>(false)) {
    Ref<ui::UILabel> label =
        button ? button->Object().GetComponentInChildren<ui::UILabel>() : nullptr;
    if (label && label->text() == text) return Ref<engine::SceneObject>(&button->Object());
  }
  return nullptr;
}

int ShownSouls(DragonSoulSelectPanel& panel) {
  int shown = 0;
  for (const auto& cell : panel.itemData6s) {
    if (cell && cell->Object().ActiveInHierarchy()) ++shown;
  }
  return shown;
}

TEST(DragonSoulJourney, ChooseEverySoulOnShowAndFeedTheDragonSoul) {
  HubRoad road({.loginScenario = "first_start_login.json",
                .gameScenario = "dragon_soul_journey.json",
                .draw = true});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  journey.TapObject(road.HudFunction(kArmyFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(CharacterView::kSceneId));
  auto screen = RefCast<CharacterView>(resources::SceneMgr::Instance()->TopScene());
  ASSERT_TRUE(screen);
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return screen->NavigationItems().size() > static_cast<size_t>(kDragonSoulTab); }));
  // The row of tabs settles into place once all have come.
  journey.Step(static_cast<int>(CharacterView::kTabRowSettleSeconds * 60) + 10);
  journey.TapObject(Ref<engine::SceneObject>(&screen->NavigationItems()[kDragonSoulTab]->Object()));
  Ref<DragonSoulTabView> tab;
  ASSERT_TRUE(journey.WaitUntil([&] {
    Ref<engine::SceneObject> page = screen->currentShowItem();
    tab = page ? page->GetComponent<DragonSoulTabView>() : nullptr;
    return tab && tab->resp;
  }));
  Ref<engine::SceneObject> part(&tab->Object());
  EXPECT_EQ(journey.TextIn(part, DragonSoulTabView::LevelLabel), "Dragon soul level 3");

  journey.TapObject(ButtonReading(part, "Feed souls"));
  ASSERT_TRUE(journey.WaitUntil([&] { return tab->selectPanel && tab->selectPanel->resp; }));
  Ref<DragonSoulSelectPanel> panel = tab->selectPanel;
  Ref<engine::SceneObject> feeding(&panel->Object());
  // Three kinds of soul; the first opening shows those of potential below 10.
  ASSERT_TRUE(journey.WaitUntil([&] { return panel->itemData6s.size() == 3; }));
  EXPECT_EQ(ShownSouls(*panel), 2);
  journey.Step(20);
  journey.TapIn(feeding, DragonSoulSelectPanel::AllButton);
  ASSERT_TRUE(journey.WaitUntil([&] { return panel->selectIDs.size() == 2; }));
  EXPECT_NE(journey.TextIn(feeding, DragonSoulSelectPanel::PreviewLabel).find("+100"),
            std::string::npos);
  journey.TapObject(ButtonReading(feeding, "Feed"));
  ASSERT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kSoulRequest, R"({"ReqType": 1})"); }));
  // The fed souls leave; the soul counts up to its new level.
  ASSERT_TRUE(journey.WaitUntil([&] { return panel->itemData6s.size() == 1; }));
  EXPECT_TRUE(journey.WaitUntil([&] {
    return journey.TextIn(feeding, DragonSoulSelectPanel::LevelLabel) == "Dragon soul level 4" &&
           journey.TextIn(feeding, DragonSoulSelectPanel::ExpLabel) == "30/120";
  }));
  EXPECT_EQ(journey.TextIn(part, DragonSoulTabView::LevelLabel), "Dragon soul level 4");
}

}  // namespace
}  // namespace vt::army
