#include <gtest/gtest.h>

#include <vector>

#include "features/army/formation/vtq_battle_array_panel.h"
#include "features/battle/battle_ids.h"
#include "features/battle/fight_loader.h"
#include "features/battle/vtf_fight_result_panel.h"
#include "features/pve/grotto/grotto_challenge_controller.h"
#include "features/pve/grotto/grotto_challenge_items.h"
#include "features/pve/grotto/grotto_challenge_view.h"
#include "features/support/hub_road.h"
#include "protocol/combat/grotto.h"
#include "protocol/general/general.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"

// The grotto as a new player plays it: the HUD's grotto button, the layers and the ranking, the
// own troop walking in; the fight through the formation editor and the battle; back in the
// grotto the enemy falls, the chest's reward shows and the next layer is the one to fight; then
// a quest is claimed and the list sorts again.
namespace vt::pve {
namespace {

using testing::HubRoad;
using View = GrottoChallengeView;

constexpr int32_t kGrottoFunction = 101375;
constexpr int16_t kGrottoRequest = 173;
// The battle result's Leave button and the reward dialog's collect button.
constexpr int kResultLeaveButton = 21;
constexpr int kCollectButton = 3;

std::vector<int> States(const View& grotto) {
  std::vector<int> states;
  states.reserve(grotto.challengePassItems.size());
  for (const auto& item : grotto.challengePassItems) {
    states.push_back(item && item->MagicCaveLayer ? item->MagicCaveLayer->State() : -1);
  }
  return states;
}

std::vector<int> QuestIds(const GrottoChallengeAwardPanel& panel) {
  std::vector<int> ids;
  for (const auto& row : panel.challengeAwardItems) {
    if (row && row->MagicCaveQuest && row->Object().ActiveSelf()) {
      ids.push_back(row->MagicCaveQuest->QuestID());
    }
  }
  return ids;
}

TEST(GrottoJourney, FightALayerThroughTheEditorAndTheBattleThenClaimAQuest) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.HudFunctionShown(kGrottoFunction));
  journey.TapObject(road.HudFunction(kGrottoFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(View::kSceneId));
  auto grotto = resources::SceneMgr::Instance()->Get<View>(View::kSceneId);
  ASSERT_TRUE(grotto);
  ASSERT_TRUE(journey.WaitUntil([&] { return grotto->challengePassItems.size() == 5; }));
  EXPECT_EQ(States(*grotto), (std::vector<int>{2, 2, 1, 0, 0}));
  EXPECT_EQ(grotto->rankItems.size(), 5u);
  journey.ExpectText(View::LayerPowerLabel, "35000");
  // The own troop walks in and the cave scrolls to the enemy.
  auto scene = grotto->RefData()->GetEngineElement<GrottoChallengeController>(View::BattleScene);
  ASSERT_TRUE(scene);
  auto own = scene->CampOf(GrottoChallengeController::SelveCamp);
  ASSERT_TRUE(own);
  EXPECT_TRUE(journey.WaitUntil([&] { return own->LocalPosition().x > -100; }));
  journey.Step(90);

  // Fight: the editor, one key, its fight; the battle plays to its result.
  journey.Tap(View::FightButton);
  ASSERT_TRUE(journey.WaitUntilScreen(army::VTQBattleArrayPanel::kSceneId));
  auto editor = resources::SceneMgr::Instance()->Get<army::VTQBattleArrayPanel>(
      army::VTQBattleArrayPanel::kSceneId);
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->EmbattleType(), static_cast<int32_t>(PveFightKind::Grotto));
  ASSERT_TRUE(journey.WaitUntil([&] { return editor->IsFillDone(); }));
  journey.Tap(army::VTQBattleArrayPanel::OneKeyButton);
  journey.Step(10);
  const int before = journey.RequestCount(journey.GamePeer(), kGrottoRequest);
  journey.Tap(army::VTQBattleArrayPanel::FightButton);
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return journey.RequestCount(journey.GamePeer(), kGrottoRequest) > before; }));
  EXPECT_TRUE(road.GamePeerSaw(kGrottoRequest, R"({"ReqType": 1, "Dungeon_general_id": 1013})"));
  ASSERT_TRUE(journey.WaitUntil(
      [] { return bool(battle::VTFightLoader::Instance()->Controller()); }, 20.0));
  // The answer came under the battle: the grotto waits for its return.
  EXPECT_EQ(States(*grotto), (std::vector<int>{2, 2, 1, 0, 0}));
  ASSERT_TRUE(journey.WaitUntilScreen(battle::kFightResultScene, 60.0));
  // The result card names the grotto's own enemy, not the shared battles' one.
  auto result =
      resources::SceneMgr::Instance()->Get<battle::VTFightResultPanel>(battle::kFightResultScene);
  ASSERT_TRUE(result);
  ASSERT_TRUE(journey.WaitUntil([&] { return !result->enemyGenerals.empty(); }));
  ASSERT_TRUE(result->enemyGenerals[0] && result->enemyGenerals[0]->data);
  EXPECT_EQ(result->enemyGenerals[0]->data->Name().Str(), "Zhang Liang");
  journey.Step(120);
  journey.Tap(kResultLeaveButton);
  ASSERT_TRUE(journey.WaitUntil([] { return !battle::VTFightLoader::Instance()->Controller(); }));

  // Back in the grotto: the enemy falls, the chest's reward shows, the next layer walks in.
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return grotto && States(*grotto) == std::vector<int>{2, 2, 2, 1, 0}; }, 20.0))
      << "top screen " << resources::SceneMgr::Instance()->TopSceneId();
  ASSERT_TRUE(journey.WaitUntilScreen(resources::DialogMgr::kDialogHostScene, 20.0))
      << "no chest reward";
  journey.Tap(kCollectButton);
  ASSERT_TRUE(journey.WaitUntilScreen(View::kSceneId));
  ASSERT_TRUE(grotto->currentPass);
  EXPECT_EQ(grotto->currentPass->Index, 3);

  // Quests: the claimable ones first; a claim moves the quest to the end.
  journey.Step(60);
  journey.Tap(View::QuestsButton);
  auto panel = grotto->RefData()->GetEngineElement<GrottoChallengeAwardPanel>(View::AwardPanel);
  ASSERT_TRUE(panel);
  ASSERT_TRUE(journey.WaitUntil([&] { return QuestIds(*panel).size() == 4; }));
  EXPECT_EQ(QuestIds(*panel), (std::vector<int>{3001, 3003, 3002, 3000}));
  journey.Step(30);
  journey.TapIn(Ref<engine::SceneObject>(&panel->challengeAwardItems[0]->Object()),
                GrottoChallengeAwardItem::ClaimButton);
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return QuestIds(*panel) == std::vector<int>{3003, 3002, 3000, 3001}; }));

  // The quests' popup closes first: while it shows, its own close button stands in for the
  // grotto's. Closing the grotto then leaves nothing in the screen cache.
  engine::Transform* questsClose = panel->GetTransform().Find("close");
  ASSERT_NE(questsClose, nullptr);
  journey.TapObject(Ref<engine::SceneObject>(&questsClose->Object()));
  ASSERT_TRUE(journey.WaitUntil([&] { return !panel->Object().ActiveSelf(); }));
  journey.Tap(View::CloseButton);
  EXPECT_TRUE(journey.WaitUntil([&] { return !grotto; }, 10.0));
}

}  // namespace
}  // namespace vt::pve
