#include <gtest/gtest.h>

#include "core/components/vt_ref_data_base_extension.h"
#include "features/activities/dice/operational_activity_dice_view.h"
#include "features/activities/games/general_one_vs_view.h"
#include "features/activities/games/speed_pairup_view.h"
#include "features/activities/hub/operational_activity_panels.h"
#include "features/activities/hub/operational_activity_view.h"
#include "features/activities/hub/sign_in_calendar_panel.h"
#include "features/support/hub_road.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/buttons/vt_new_tag_view.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/activity/operation_concrete_activity_item.h"
#include "ui/framework/components/duel/general_one_vs_strategy.h"

namespace vt::activities {
namespace {

using testing::HubRoad;
using QuestRow = ui::OperationConcreteActivityItem;
// The HUD's functions that open the hub and the march.
constexpr int32_t kEventsFunction = 101202;
constexpr int32_t kMarchFunction = 101205;
// The reward dialog's collect button, which closes it.
constexpr int kCollectButton = 3;
constexpr int kQuestListRequest = 124;
constexpr int kSignInRequest = 60;
constexpr int kMarchRequest = 214;
constexpr int32_t kDuelsFunction = 101226;
constexpr int kDuelRequest = 169;
// The stage view's buttons that add a strategy of type 1 and start the fight.
constexpr int kFirstStrategyButton = 210;
constexpr int kFightButton = 220;
constexpr int32_t kPairsFunction = 101230;
constexpr int kPairRequest = 255;

template <class T>
Ref<T> Top() {
  return RefCast<T>(resources::SceneMgr::Instance()->TopScene());
}

int Dot(const Ref<OperationalActivityItem>& row) {
  Ref<core::IVTRefData> parts = row ? row->RefData() : nullptr;
  auto button = parts ? parts->GetEngineElement<ui::VTUIEventTrigger>(1) : nullptr;
  Ref<ui::VTNewTagView> dot = button ? button->GetVTNewTagView() : nullptr;
  return dot && dot->Object().ActiveInHierarchy() ? dot->TagNum() : 0;
}

Ref<engine::SceneObject> Part(const Ref<core::IVTRefData>& table, int id) {
  return table && table->Exist(id) ? table->GetEngineElementSceneObject(id) : nullptr;
}

// From the HUD's events button to the activity hub: today is signed on the sign-in row, whose
// button gives way to the signed mark and whose dot drops; then a quest of the campaign is
// claimed, its row flies out and the campaign's dot drops.
TEST(ActivitiesJourney, TheHubSignsTodayAndClaimsAQuest) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapHudFunction(kEventsFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(OperationalActivityView::kSceneId, 20.0));
  // The request goes out with the button's command; the peer may note it a frame after the
  // screen stands.
  EXPECT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kQuestListRequest, R"({"ReqType": 0})"); }));
  Ref<OperationalActivityView> hub;
  ASSERT_TRUE(journey.WaitUntil([&] {
    hub = Top<OperationalActivityView>();
    return hub && hub->items.size() == 6 && hub->current;
  }));
  EXPECT_EQ(Dot(hub->items[0]), 1);

  Ref<SignInCalendarPanel> calendar;
  ASSERT_TRUE(journey.WaitUntil([&] {
    calendar = hub->current ? hub->current->GetSceneObject()->GetComponent<SignInCalendarPanel>()
                            : nullptr;
    return calendar && calendar->items.size() == 7;
  }));
  Ref<core::IVTRefData> today = calendar->items[2]->RefData();
  journey.TapObject(Part(today, OperationalActivityClockItem::SignButton));
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return Part(today, OperationalActivityClockItem::DoneMark)->ActiveSelf(); }));
  EXPECT_FALSE(Part(today, OperationalActivityClockItem::SignButton)->ActiveSelf());
  EXPECT_TRUE(road.GamePeerSaw(kSignInRequest, R"({"ReqType": 1, "Number": 3})"));
  EXPECT_TRUE(journey.WaitUntil([&] { return Dot(hub->items[0]) == 0; }));
  // The day's rewards show over the hub; the player closes them.
  ASSERT_TRUE(journey.WaitUntilScreen(resources::DialogMgr::kDialogHostScene, 20.0))
      << "no rewards shown for the day signed in";
  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntilScreen(OperationalActivityView::kSceneId)) << journey.TopSceneId();

  journey.TapObject(Part(hub->items[1]->RefData(), OperationalActivityItem::RowButton));
  Ref<OperationalActivityPanelOne> quests;
  ASSERT_TRUE(journey.WaitUntil([&] {
    quests = hub->current
                 ? hub->current->GetSceneObject()->GetComponent<OperationalActivityPanelOne>()
                 : nullptr;
    return quests && quests->items.size() == 3;
  }));
  // The rows fly in as the panel opens: the player taps once they stand.
  journey.Step(30);
  Ref<QuestRow> first = quests->items[0];
  journey.TapObject(Part(first->RefData(), QuestRow::ClaimableMark));
  EXPECT_TRUE(journey.WaitUntil([&] { return !first->Object().ActiveSelf(); }))
      << "the claimed row does not fly out";
  EXPECT_TRUE(road.GamePeerSaw(kQuestListRequest, R"({"ReqType": 1, "QuestID": 3101})"));
  EXPECT_EQ(Dot(hub->items[1]), 0);
  EXPECT_TRUE(journey.WaitUntilScreen(resources::DialogMgr::kDialogHostScene, 20.0))
      << "no rewards shown for the quest claimed";
}

// From the HUD's march button to the dice march: a throw rolls two dice to the total, the
// portrait walks to the cell it reached, its reward shows, and once the reward is collected the
// portrait is home and one throw fewer is left.
TEST(ActivitiesJourney, TheDiceMarchThrowsWalksAndCountsAThrowFewer) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapHudFunction(kMarchFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(OperationalActivityDiceView::kSceneId, 20.0));
  Ref<OperationalActivityDiceView> march = Top<OperationalActivityDiceView>();
  ASSERT_TRUE(march);
  journey.ExpectText(OperationalActivityDiceView::ThrowsLeftLabel, "Throws left:5");
  journey.Tap(OperationalActivityDiceView::ThrowButton);
  EXPECT_TRUE(journey.WaitUntil([&] {
    return road.GamePeerSaw(kMarchRequest, R"({"ReqType": 1})");
  })) << "no throw sent";
  ASSERT_TRUE(journey.WaitUntil([&] { return march->isPlayAnimation; }));
  ASSERT_TRUE(journey.WaitUntilScreen(resources::DialogMgr::kDialogHostScene, 20.0))
      << "no reward after the walk";
  const glm::dvec3 at = march->RefData()
                            ->GetEngineElementTransform(OperationalActivityDiceView::Portrait)
                            ->Position();
  const glm::dvec3 cell = march->RefData()->GetEngineElementTransform(4)->Position();
  EXPECT_NEAR(at.x, cell.x, 2);
  EXPECT_NEAR(at.y, cell.y, 2);
  journey.Tap(kCollectButton);
  EXPECT_TRUE(journey.WaitUntil([&] { return !march->isPlayAnimation; }, 10.0));
  journey.ExpectText(OperationalActivityDiceView::ThrowsLeftLabel, "Throws left:4");
  journey.ExpectText(OperationalActivityDiceView::TotalStepsLabel, "29");
}

// From the HUD's duels button to a duel's stages: the current stage shows, a strategy of type 1
// is taken in the picker, then the picker is left with its clear key for type 2 (slot 1 keeps
// its strategy), and the fight goes out with the one strategy.
TEST(ActivitiesJourney, ADuelTakesAStrategyThroughThePickerAndFights) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapHudFunction(kDuelsFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(GeneralOneVsView::kSceneId, 20.0));
  Ref<GeneralOneVsView> duels = Top<GeneralOneVsView>();
  ASSERT_TRUE(duels);
  ASSERT_TRUE(
      journey.WaitUntil([&] { return duels->items.size() == 4 && duels->items[0]->isValid; }));
  // The cards slide in one after another before they can be tapped.
  journey.Settle();
  journey.TapObject(Ref<engine::SceneObject>(&duels->items[0]->Object()));
  ASSERT_TRUE(journey.WaitUntilScreen(GeneralOneVsChildView::kSceneId, 20.0));
  Ref<GeneralOneVsChildView> stages = Top<GeneralOneVsChildView>();
  ASSERT_TRUE(journey.WaitUntil([&] { return stages && stages->currentData; }));
  journey.ExpectText(GeneralOneVsChildView::OpponentName, "Yan Liang");
  // A stage row shows its stage when tapped; the current one again for the fight.
  journey.Settle();
  journey.TapObject(Ref<engine::SceneObject>(&stages->items[0]->Object()));
  journey.ExpectText(GeneralOneVsChildView::OpponentName, "Vanguard");
  journey.TapObject(Ref<engine::SceneObject>(&stages->items[2]->Object()));
  journey.ExpectText(GeneralOneVsChildView::OpponentName, "Yan Liang");

  journey.Tap(kFirstStrategyButton);
  ASSERT_TRUE(journey.WaitUntilScreen(ui::GeneralOneVsStrategyListView::kSceneId, 20.0));
  Ref<ui::GeneralOneVsStrategyListView> picker = Top<ui::GeneralOneVsStrategyListView>();
  ASSERT_TRUE(journey.WaitUntil([&] { return picker && picker->items.size() == 3; }));
  EXPECT_TRUE(road.GamePeerSaw(kDuelRequest, R"({"ReqType": 4, "Strategy_type": 1})"));
  journey.TapObject(Ref<engine::SceneObject>(&picker->items[2]->Object()));
  picker->_OnFunction(ui::GeneralOneVsStrategyListView::TakeKey);
  ASSERT_TRUE(journey.WaitUntil([&] { return stages->strategys.Count() == 1; }));

  stages->_OnFunction(GeneralOneVsChildView::FirstStrategyKey + 1);
  ASSERT_TRUE(journey.WaitUntilScreen(ui::GeneralOneVsStrategyListView::kSceneId, 20.0));
  picker = Top<ui::GeneralOneVsStrategyListView>();
  ASSERT_TRUE(journey.WaitUntil([&] { return picker && picker->items.size() == 3; }));
  picker->_OnFunction(ui::GeneralOneVsStrategyListView::ClearKey);
  ASSERT_TRUE(journey.WaitUntilScreen(GeneralOneVsChildView::kSceneId, 20.0));
  EXPECT_EQ(stages->strategys.Count(), 1) << "clearing type 2 keeps type 1";

  journey.Tap(kFightButton);
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kDuelRequest, R"({"ReqType": 1, "StrategyList": [13]})"); }));
}

// From the HUD's pairs button to the speed pairing: the board of sixteen cards shows, the start
// button starts the game and the tries left take the place of the start buttons.
TEST(ActivitiesJourney, ThePairingOpensFromTheHudAndStarts) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapHudFunction(kPairsFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(SpeedPairupView::kSceneId, 20.0));
  Ref<SpeedPairupView> pairs = Top<SpeedPairupView>();
  ASSERT_TRUE(pairs);
  ASSERT_TRUE(journey.WaitUntil([&] { return pairs->SpeedPairupItems.size() == 16; }, 10.0));
  journey.Tap(SpeedPairupView::StartButton);
  ASSERT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kPairRequest, R"({"ReqType": 1})"); }));
  auto shown = [&](int id) {
    return core::VTRefDataBaseExtension::GetVisible(*pairs->RefData(), id, true);
  };
  EXPECT_TRUE(journey.WaitUntil([&] { return !shown(SpeedPairupView::StartButton); }, 10.0));
  EXPECT_TRUE(shown(SpeedPairupView::AttemptsLabel));
  journey.ExpectText(SpeedPairupView::AttemptsLabel, "Tries left: 10");
}

}  // namespace
}  // namespace vt::activities
