/*
 * Walks the harem's screens on a scripted login and game peer, checking both what the screens show
 * and which requests reach the peer. The tests enter through the HUD's harem function and then
 * part: one fights the leader and returns, one dispatches two children on a task, one follows a
 * concubine's children to a child's screen. Steps are chained by waits, since a tap only starts
 * work that later frames finish. Each test builds its own HubRoad, while the screens are looked up
 * through the shared SceneMgr.
 */
#include <gtest/gtest.h>

#include "app/screens/scene_ids.h"
#include "engine/scene/scene_object.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/army/formation/vtq_battle_array_panel.h"
#include "features/battle/battle_ids.h"
#include "features/battle/fight_loader.h"
#include "features/family/equipment/child_fight_result_view.h"
#include "features/family/hangup/child_hook_challenge_view.h"
#include "features/family/hangup/child_hook_dispatch_view.h"
#include "features/family/hangup/child_hook_view.h"
#include "features/family/harem/concubine_children_interaction_list_view.h"
#include "features/family/harem/concubine_list_view.h"
#include "features/family/harem/concubine_view.h"
#include "features/family/harem/harem_entry_view.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

// The children's dispatch as a player walks it: the HUD's Others, the harem, its bandit hang-up,
// the Tasks button; a new task's Choose, the one-key choice and the dispatch send the two
// children, and the task is under way. The bandit leader is fought from the same hang-up, which
// the battle comes back to.
namespace vt::family {
namespace {

using testing::HubRoad;

// Names the harem's entry among the HUD's other functions; TapOtherFunction takes it to pick the
// button.
constexpr int32_t kHaremFunction = 101440;
// The leader's fight and the dispatch share this message id, so the ReqType in the JSON tells them
// apart: 1 for the fight, 8 for the dispatch.
constexpr int16_t kBanditRequest = 233;
// A task id, not a position in the list. The row is found by it, and the same 2 comes back as the
// Id of the dispatch request.
constexpr int32_t kScoutThePass = 2;
constexpr int32_t kChildScene = 60912;

// The HUD's Others, the harem and its first play mode, the bandit hang-up, shown.
bool OpenHangUp(HubRoad& road) {
  // A fatal gtest assertion cannot be used in a function that returns bool, so each failed step
  // returns false and the caller's ASSERT_TRUE ends the test.
  if (!road.EnterTheWorldMap()) return false;
  testing::Journey& journey = road.journey;
  if (!road.TapOtherFunction(kHaremFunction)) return false;
  if (!journey.WaitUntilScreen(HaremEntryView::kSceneId)) return false;
  auto harem = resources::SceneMgr::Instance()->Get<HaremEntryView>(HaremEntryView::kSceneId);
  // The order of the conditions matters: the list must be non-empty before index 0 is read, and
  // the item non-null before its object is asked whether it is active.
  if (!harem || !journey.WaitUntil([&] {
        return !harem->haremGameplayItems.empty() && harem->haremGameplayItems[0] &&
               harem->haremGameplayItems[0]->Object().ActiveSelf();
      })) {
    return false;
  }
  journey.TapIn(Ref<engine::SceneObject>(&harem->haremGameplayItems[0]->Object()), 2);
  return journey.WaitUntilScreen(ChildHookView::kSceneId);
}

// The leader's window sends its fight from the children's formation editor, which opens over it;
// leaving the battle comes back to the hang-up over the harem, its title shown again.
TEST(DispatchJourney, TheLeadersFightComesBackToTheHangUp) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  ASSERT_TRUE(OpenHangUp(road));
  testing::Journey& journey = road.journey;
  auto scenes = resources::SceneMgr::Instance();
  auto hook = scenes->Get<ChildHookView>(ChildHookView::kSceneId);
  ASSERT_TRUE(hook);
  journey.Step(30);
  // Calls the screen's handler directly with the leader's key instead of tapping, so this step
  // checks what the key does and not whether its button can be hit.
  hook->_OnFunction(ChildHookView::LeaderKey);
  ASSERT_TRUE(journey.WaitUntilScreen(ChildHookChallengeView::kSceneId));
  journey.Step(30);
  journey.Tap(ChildHookChallengeView::FightButton);
  ASSERT_TRUE(journey.WaitUntilScreen(army::kChildFormationEditorScene, 20.0));
  EXPECT_TRUE(scenes->Get(ChildHookChallengeView::kSceneId)) << "the editor opens over it";
  auto editor = scenes->Get<army::VTQBattleArrayPanel>(army::kChildFormationEditorScene);
  ASSERT_TRUE(editor);
  // The editor being on screen is not enough: the one-key button is pressed only once the editor
  // reports its filling done.
  ASSERT_TRUE(journey.WaitUntil([&] { return editor->IsFillDone(); }));
  journey.Tap(army::VTQBattleArrayPanel::OneKeyButton);
  journey.Step(10);
  journey.Tap(army::VTQBattleArrayPanel::FightButton);
  // Three stages are awaited in turn: the fight request at the peer, a fight controller in the
  // loader, then the result screen. A failure therefore shows which stage was not reached. The
  // last has 60 seconds because the battle plays out before it.
  ASSERT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kBanditRequest, R"({"ReqType": 1})"); }));
  ASSERT_TRUE(journey.WaitUntil(
      [] { return bool(battle::VTFightLoader::Instance()->Controller()); }, 20.0));
  ASSERT_TRUE(journey.WaitUntilScreen(app::SceneIds::kChildFightResult, 60.0));
  journey.Step(120);
  journey.Tap(ChildFightResultView::CloseKey);
  // The controller going away marks the end of the battle; only after that is the top screen
  // compared with the hang-up.
  ASSERT_TRUE(journey.WaitUntil([] { return !battle::VTFightLoader::Instance()->Controller(); }));

  ASSERT_TRUE(
      journey.WaitUntil([&] { return scenes->TopSceneId() == ChildHookView::kSceneId; }, 20.0))
      << "top screen " << scenes->TopSceneId();
  EXPECT_TRUE(scenes->Get(HaremEntryView::kSceneId)) << "the harem stands beneath it";
  // Looked up again after the battle, so the title is checked on the screen now held under this id
  // and not through the handle taken before the fight.
  hook = scenes->Get<ChildHookView>(ChildHookView::kSceneId);
  ASSERT_TRUE(hook);
  // The title must be active through all its parents, not merely present, so a hang-up that came
  // back with a hidden title fails here.
  EXPECT_TRUE(journey.WaitUntil([&] {
    Ref<engine::SceneObject> title = testing::Journey::FindElementIn(
        Ref<engine::SceneObject>(&hook->Object()), ChildHookView::TitleLabel);
    return title && title->ActiveInHierarchy();
  }));
}

TEST(DispatchJourney, OneKeyAndDispatchSendTheChildrenAndTheTaskIsUnderWay) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapOtherFunction(kHaremFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(HaremEntryView::kSceneId));
  auto scenes = resources::SceneMgr::Instance();
  auto harem = scenes->Get<HaremEntryView>(HaremEntryView::kSceneId);
  ASSERT_TRUE(harem);
  ASSERT_TRUE(journey.WaitUntil([&] {
    return !harem->haremGameplayItems.empty() && harem->haremGameplayItems[0] &&
           harem->haremGameplayItems[0]->Object().ActiveSelf();
  }));
  // The first play mode is the bandit hang-up.
  journey.TapIn(Ref<engine::SceneObject>(&harem->haremGameplayItems[0]->Object()), 2);
  ASSERT_TRUE(journey.WaitUntilScreen(ChildHookView::kSceneId));
  journey.Tap(ChildHookView::DispatchButton);
  ASSERT_TRUE(journey.WaitUntilScreen(ChildHookDispatchView::kSceneId));
  auto dispatch = scenes->Get<ChildHookDispatchView>(ChildHookDispatchView::kSceneId);
  ASSERT_TRUE(dispatch);
  Ref<ChildHookDispatchItem> row;
  // Rows may exist before their data, so an item counts only once it has a Resp. The row found is
  // kept in the outer variable, because its state is read again after the dispatch.
  ASSERT_TRUE(journey.WaitUntil([&] {
    for (const auto& item : dispatch->childHookDispatchItems) {
      if (item && item->Resp && item->Resp->Task_id() == kScoutThePass) row = item;
    }
    return static_cast<bool>(row);
  }));
  // Fixes the starting state, so that TaskRunning at the end shows a change made by the dispatch.
  EXPECT_EQ(row->Resp->State(), TaskNew);
  journey.TapIn(Ref<engine::SceneObject>(&row->Object()), ChildHookDispatchView::ChooseButton);
  ASSERT_TRUE(journey.WaitUntil([&] {
    return dispatch->slotChildItems.size() == 2 && !dispatch->freeChildItems.empty() &&
           dispatch->freeChildItems[1] && dispatch->freeChildItems[1]->General();
  }));
  journey.ExpectText(ChildHookDispatchView::TaskNameLabel, "Scout the pass");
  journey.Tap(ChildHookDispatchView::OneKeyButton);
  // Indices 0 and 1 are valid because the wait above required exactly two slots. Both must hold a
  // child before the dispatch is pressed, as the request is expected to carry two ids.
  ASSERT_TRUE(journey.WaitUntil([&] {
    return dispatch->slotChildItems[0]->General() && dispatch->slotChildItems[1]->General();
  }));
  journey.Step(10);
  journey.Tap(ChildHookDispatchView::DispatchButton);
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kBanditRequest, R"({"ReqType": 8, "Id": 2})"); }));
  // No further wait is needed, since the dispatch request for task 2 has already been seen.
  EXPECT_TRUE(road.GamePeerSaw(kBanditRequest, R"({"Children_ids": [600001, 600002]})"));
  // The answer puts the task under way; the detail has closed.
  ASSERT_TRUE(journey.WaitUntil([&] { return row->Resp && row->Resp->State() == TaskRunning; }));
  // With the task running, the dispatch screen must no longer hold an open task.
  EXPECT_FALSE(dispatch->openTask);
}

// A concubine's children: from her screen's Children button the row of her two children, which
// centres one of them; a card's Visit opens that child's screen.
TEST(DispatchJourney, HerChildrenShowAsARowAndAVisitOpensTheChild) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapOtherFunction(kHaremFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(HaremEntryView::kSceneId));
  // Its keys wait for its answer, as the player reads the count before pressing.
  journey.ExpectText(HaremEntryView::BelleCountLabel, "Concubines: 2 of 4");
  journey.Tap(HaremEntryView::ConcubinesButton);
  ASSERT_TRUE(journey.WaitUntilScreen(ConcubineListView::kSceneId));
  auto scenes = resources::SceneMgr::Instance();
  auto list = scenes->Get<ConcubineListView>(ConcubineListView::kSceneId);
  ASSERT_TRUE(list);
  // CardOf takes a concubine's id, so 1 means her and not the second card. It gives null until her
  // card is there, which is why the lookup is repeated inside the wait.
  ASSERT_TRUE(journey.WaitUntil([&] { return list->CardOf(1) != nullptr; }));
  auto button = list->CardOf(1)->Object().GetComponentInChildren<ui::VTUIEventTrigger>();
  ASSERT_TRUE(button);
  journey.TapObject(Ref<engine::SceneObject>(&button->Object()));
  ASSERT_TRUE(journey.WaitUntilScreen(ConcubineView::kSceneId));
  journey.Tap(ConcubineView::ChildrenButton);
  ASSERT_TRUE(journey.WaitUntilScreen(ConcubineChildrenInteractionListView::kSceneId));
  auto row = scenes->Get<ConcubineChildrenInteractionListView>(
      ConcubineChildrenInteractionListView::kSceneId);
  ASSERT_TRUE(row);
  ASSERT_TRUE(journey.WaitUntil([&] { return row->Current() != nullptr; }));
  // Fatal on purpose: the card at index 0 is dereferenced next, and the count shows that both
  // children have a card.
  ASSERT_EQ(row->childrenInteractionItems.size(), 2u);
  Ref<engine::SceneObject> card(&row->childrenInteractionItems[0]->Object());
  EXPECT_EQ(journey.TextIn(card, ConcubineChildrenInteractionItem::RelationLabel),
            "Liu Xin, her son");
  EXPECT_EQ(journey.TextIn(card, ConcubineChildrenInteractionItem::FactionLabel), "Faction: Shu");
  // Searched from the card downwards, so the trigger found belongs to this child and not to the
  // neighbouring card.
  auto visit = card->GetComponentInChildren<ui::VTUIEventTrigger>();
  ASSERT_TRUE(visit);
  journey.TapObject(Ref<engine::SceneObject>(&visit->Object()));
  ASSERT_TRUE(journey.WaitUntilScreen(kChildScene));
}

}  // namespace
}  // namespace vt::family
