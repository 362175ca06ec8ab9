#include <gtest/gtest.h>

#include <string>

#include "core/components/i_vt_ref_data.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/pve/anecdote/anecdote_view.h"
#include "features/pve/customs_pass/anecdote_customs_pass_view.h"
#include "features/pve/journey/activity_hub_rows.h"
#include "features/pve/raid/wucao_view.h"
#include "features/pve/trials/jungle_dungeon_view.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

// The chapters as a player finds them: the activity hub's challenges, the chapters' entry and its
// button; the open chapter's card leads to its passes, the open pass to its conditions, and their
// fight button to the formation editor.
namespace vt::pve {
namespace {

using testing::HubRoad;

using journeys::kActivityHub;
using journeys::kChallengeButton;
using journeys::RowNamed;
constexpr int32_t kOpenChapter = 12;

TEST(ChapterJourney, TheHubsChallengeLeadsThroughAChapterToItsFight) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  auto scenes = resources::SceneMgr::Instance();
  Ref<AnecdoteCustomsPassView> passes = journeys::OpenChapterPasses(journey, kOpenChapter);
  ASSERT_TRUE(passes);
  EXPECT_EQ(passes->Title, "Yellow Turbans");
  Ref<engine::SceneObject> panel =
      journeys::OpenPassConditions(journey, *passes, *passes->items[0]);
  ASSERT_TRUE(panel);
  journey.Step(30);
  EXPECT_EQ(journey.TextIn(panel, AnecdoteCustomsPassConditionPanel::EventLabel),
            "Rebels burn the granary at Zhuo.");
  journey.Screenshot("/tmp/t46_conditions.png");
  journey.TapIn(panel, AnecdoteCustomsPassConditionPanel::FightKey);
  EXPECT_TRUE(journey.WaitUntilScreen(army::kFormationEditorScene, 20.0));
}

// The hub's challenges reach the trials, the raid and the medal chapters by their rows: each
// row's button opens its mode, which fills from its answer.
TEST(ChapterJourney, TheHubsChallengesOpenTheTrialsTheRaidAndTheMedalChapters) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  auto scenes = resources::SceneMgr::Instance();
  auto openRow = [&](const std::string& name, float scroll) {
    scenes->Goto(R"({"Items":[{"Sid":69011,"ExtraId":5}]})");
    EXPECT_TRUE(journey.WaitUntilScreen(kActivityHub, 20.0));
    Ref<ui::IVTSceneViewer> hub = scenes->Get(kActivityHub);
    Ref<engine::SceneObject> entry;
    EXPECT_TRUE(journey.WaitUntil([&] {
      Ref<engine::SceneObject> root = hub ? hub->GetSceneObject() : nullptr;
      entry = root ? RowNamed(root->GetTransform(), name) : nullptr;
      return bool(entry);
    }));
    if (!entry) return;
    journey.Step(30);
    // The later rows lie under the list's edge: the list scrolls them up first (screen points
    // count from the bottom).
    journey.DragAt({640, 150}, {0, scroll});
    journey.Step(60);
    journey.TapIn(entry, kChallengeButton);
  };

  openRow("Jungle trials", 330);
  ASSERT_TRUE(journey.WaitUntilScreen(JungleDungeonView::kSceneId, 20.0));
  auto trials = scenes->Get<JungleDungeonView>(JungleDungeonView::kSceneId);
  ASSERT_TRUE(trials);
  EXPECT_TRUE(journey.WaitUntil([&] { return !trials->jungleItems.empty(); }));
  scenes->Remove(JungleDungeonView::kSceneId, true, true);
  scenes->Remove(kActivityHub, true, true);
  journey.Step(30);

  openRow("Raid on Wuchao", 330);
  ASSERT_TRUE(journey.WaitUntilScreen(WucaoView::kSceneId, 20.0));
  auto raid = scenes->Get<WucaoView>(WucaoView::kSceneId);
  ASSERT_TRUE(raid);
  EXPECT_TRUE(journey.WaitUntil([&] { return !raid->_items.empty(); }));
  scenes->Remove(WucaoView::kSceneId, true, true);
  scenes->Remove(kActivityHub, true, true);
  journey.Step(30);

  openRow("Medal chapters", 150);
  ASSERT_TRUE(journey.WaitUntilScreen(AnecdoteSeniorListView::kSceneId, 20.0));
  auto medals = scenes->Get<AnecdoteSeniorListView>(AnecdoteSeniorListView::kSceneId);
  ASSERT_TRUE(medals);
  EXPECT_TRUE(journey.WaitUntil([&] { return !medals->items.empty(); }));
}

}  // namespace
}  // namespace vt::pve
