#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/components/i_vt_ref_data.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/army/formation/vtq_battle_array_panel.h"
#include "features/battle/battle_ids.h"
#include "features/battle/fight_loader.h"
#include "features/pve/anecdote/anecdote_view.h"
#include "features/pve/customs_pass/anecdote_customs_pass_view.h"
#include "features/pve/elite/elite_trial_view.h"
#include "features/pve/expedition/expedition_wu_huan_view.h"
#include "features/pve/journey/activity_hub_rows.h"
#include "features/pve/trials/jungle_dungeon_detail_panel.h"
#include "features/pve/trials/jungle_dungeon_view.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/rewards/accumulated_award_step_item.h"
#include "ui/toolkit/core/ui_panel.h"

// The activity hub's fighting challenges as a player plays them: the trials, the elite trial and
// the expedition each open from their row, fight through the formation editor and the battle, and
// come back after it with the fight's answer applied.
namespace vt::pve {
namespace {

using testing::HubRoad;

using journeys::kActivityHub;
using journeys::kChallengeButton;
using journeys::kChallengeCount;
using journeys::RowNamed;
// The battle result's Leave button.
constexpr int kResultLeaveButton = 21;

// The name of a panel of `below` that is drawn after a panel of `above` (so over it), or "".
std::string PanelDrawnOver(engine::SceneObject& below, engine::SceneObject& above) {
  for (const Ref<ui::UIPanel>& low : below.GetComponentsInChildren<ui::UIPanel>(false)) {
    for (const Ref<ui::UIPanel>& high : above.GetComponentsInChildren<ui::UIPanel>(false)) {
      if (ui::UIPanel::CompareFunc(low, high) > 0) return low->Object().Name();
    }
  }
  return {};
}

class ChallengeFightJourney : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene(); }

  // The hub's challenges, the row named `name` scrolled up into the list and its button.
  void OpenRow(const std::string& name) {
    auto scenes = resources::SceneMgr::Instance();
    scenes->Goto(R"({"Items":[{"Sid":69011,"ExtraId":5}]})");
    ASSERT_TRUE(journey.WaitUntilScreen(kActivityHub, 20.0));
    Ref<ui::IVTSceneViewer> hub = scenes->Get(kActivityHub);
    Ref<engine::SceneObject> entry;
    ASSERT_TRUE(journey.WaitUntil([&] {
      Ref<engine::SceneObject> root = hub ? hub->GetSceneObject() : nullptr;
      entry = root ? RowNamed(root->GetTransform(), name) : nullptr;
      return bool(entry);
    }));
    journey.Step(30);
    journey.DragAt({640, 150}, {0, 330});
    journey.Step(60);
    journey.TapIn(entry, kChallengeButton);
  }

  // The formation editor the mode opened: one key, its fight, the battle to its result, Leave;
  // `request` is the mode's fight request, which the editor's Fight sends.
  void FightThroughTheEditor(int16_t request, const std::string& fields) {
    auto scenes = resources::SceneMgr::Instance();
    ASSERT_TRUE(journey.WaitUntilScreen(army::VTQBattleArrayPanel::kSceneId, 20.0));
    auto editor = scenes->Get<army::VTQBattleArrayPanel>(army::VTQBattleArrayPanel::kSceneId);
    ASSERT_TRUE(editor);
    ASSERT_TRUE(journey.WaitUntil([&] { return editor->IsFillDone(); }));
    journey.Tap(army::VTQBattleArrayPanel::OneKeyButton);
    journey.Step(10);
    const int before = journey.RequestCount(journey.GamePeer(), request);
    journey.Tap(army::VTQBattleArrayPanel::FightButton);
    ASSERT_TRUE(journey.WaitUntil(
        [&] { return journey.RequestCount(journey.GamePeer(), request) > before; }));
    EXPECT_TRUE(road.GamePeerSaw(request, fields));
    ASSERT_TRUE(journey.WaitUntil(
        [] { return bool(battle::VTFightLoader::Instance()->Controller()); }, 20.0));
    ASSERT_TRUE(journey.WaitUntilScreen(battle::kFightResultScene, 60.0));
    journey.Step(120);
    journey.Tap(kResultLeaveButton);
    ASSERT_TRUE(journey.WaitUntil([] { return !battle::VTFightLoader::Instance()->Controller(); }));
  }

  HubRoad road{
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true}};
  testing::Journey& journey = road.journey;
};

TEST_F(ChallengeFightJourney, ATrialsGeneralIsFoughtAndShowsBeatenOnTheWayBack) {
  OpenRow("Jungle trials");
  ASSERT_TRUE(journey.WaitUntilScreen(JungleDungeonView::kSceneId, 20.0));
  auto scenes = resources::SceneMgr::Instance();
  auto trials = scenes->Get<JungleDungeonView>(JungleDungeonView::kSceneId);
  ASSERT_TRUE(trials);
  ASSERT_TRUE(journey.WaitUntil([&] { return !trials->jungleItems.empty(); }));
  journey.Step(30);
  journey.TapObject(Ref<engine::SceneObject>(&trials->jungleItems[0]->Object()));
  Ref<JungleDungeonDetailPanel> panel;
  ASSERT_TRUE(journey.WaitUntil([&] {
    panel = trials->detailPanel;
    return panel && panel->passItems.size() == 3;
  }));
  journey.Step(30);
  Ref<engine::SceneObject> open =
      testing::Journey::FindElementIn(Ref<engine::SceneObject>(&panel->Object()), 3);
  ASSERT_TRUE(open && open->GetTransform().ChildCount() > 0);
  journey.TapObject(Ref<engine::SceneObject>(&open->GetTransform().GetChild(0).Object()));

  FightThroughTheEditor(170, R"({"ReqType": 2, "Trials_id": 1})");
  ASSERT_TRUE(journey.WaitUntilScreen(JungleDungeonView::kSceneId, 20.0));
  ASSERT_TRUE(trials && panel);
  EXPECT_TRUE(panel->Object().ActiveInHierarchy()) << "the trial's panel is back";
  EXPECT_TRUE(journey.WaitUntil([&] {
    Ref<engine::SceneObject> beaten = testing::Journey::FindElementIn(
        Ref<engine::SceneObject>(&panel->passItems[1]->Object()), JunglePassItem::BeatenMark);
    return beaten && beaten->ActiveInHierarchy();
  }));
}

// The panel's reset, beside the fight, is answered with the trial's counters set back.
TEST_F(ChallengeFightJourney, ATrialsResetIsAnsweredWithItsCountersSetBack) {
  OpenRow("Jungle trials");
  ASSERT_TRUE(journey.WaitUntilScreen(JungleDungeonView::kSceneId, 20.0));
  auto trials =
      resources::SceneMgr::Instance()->Get<JungleDungeonView>(JungleDungeonView::kSceneId);
  ASSERT_TRUE(trials);
  ASSERT_TRUE(journey.WaitUntil([&] { return !trials->jungleItems.empty(); }));
  journey.Step(30);
  journey.TapObject(Ref<engine::SceneObject>(&trials->jungleItems[0]->Object()));
  Ref<JungleDungeonDetailPanel> panel;
  ASSERT_TRUE(journey.WaitUntil([&] {
    panel = trials->detailPanel;
    return panel && panel->passItems.size() == 3;
  }));
  journey.Step(30);
  const Ref<engine::SceneObject> part(&panel->Object());
  const std::string before = journey.TextIn(part, JungleDungeonDetailPanel::FightCountLabel);
  // The actions row: the fight's group, the beaten general's group, then the reset.
  Ref<engine::SceneObject> open = testing::Journey::FindElementIn(part, 3);
  ASSERT_TRUE(open && open->GetTransform().Parent());
  engine::Transform& actions = *open->GetTransform().Parent();
  ASSERT_EQ(actions.ChildCount(), 3);
  const int sent = journey.RequestCount(journey.GamePeer(), 170);
  journey.TapObject(Ref<engine::SceneObject>(&actions.GetChild(2).Object()));
  ASSERT_TRUE(
      journey.WaitUntil([&] { return journey.RequestCount(journey.GamePeer(), 170) > sent; }));
  EXPECT_TRUE(road.GamePeerSaw(170, R"({"ReqType": 4, "Trials_id": 1})"));
  EXPECT_TRUE(journey.WaitUntil([&] {
    const std::string now = journey.TextIn(part, JungleDungeonDetailPanel::FightCountLabel);
    return !now.empty() && now != before;
  })) << "the fight count still reads "
      << before;
}

TEST_F(ChallengeFightJourney, AnEliteTrialPassIsFoughtAndClaimableOnTheWayBack) {
  OpenRow("Elite trial");
  ASSERT_TRUE(journey.WaitUntilScreen(EliteTrialView::kSceneId, 20.0));
  auto elite = resources::SceneMgr::Instance()->Get<EliteTrialView>(EliteTrialView::kSceneId);
  ASSERT_TRUE(elite);
  Ref<EliteTrialPassItem> pass;
  ASSERT_TRUE(journey.WaitUntil([&] {
    for (const auto& item : elite->eliteTrialPassItems) {
      if (item && item->Resp && item->Resp->State() == EliteTrialPassItem::Fightable &&
          item->Object().ActiveInHierarchy())
        pass = item;
    }
    return bool(pass);
  }));
  const int32_t passId = pass->Resp->Id();
  journey.Step(30);
  journey.TapIn(Ref<engine::SceneObject>(&pass->Object()), EliteTrialPassItem::FightLook);

  FightThroughTheEditor(217, R"({"ReqType": 2})");
  ASSERT_TRUE(journey.WaitUntilScreen(EliteTrialView::kSceneId, 20.0));
  ASSERT_TRUE(elite);
  EXPECT_TRUE(journey.WaitUntil([&] {
    for (const auto& item : elite->eliteTrialPassItems) {
      if (item && item->Resp && item->Resp->Id() == passId)
        return item->Resp->State() == EliteTrialPassItem::Claimable;
    }
    return false;
  })) << "the fight's answer, kept under the battle, applies on the way back";
}

TEST_F(ChallengeFightJourney, AnExpeditionStageIsFoughtAndMarkedPassedOnTheWayBack) {
  OpenRow("Expedition");
  ASSERT_TRUE(journey.WaitUntilScreen(ExpeditionWuHuanView::kSceneId, 20.0));
  auto expedition =
      resources::SceneMgr::Instance()->Get<ExpeditionWuHuanView>(ExpeditionWuHuanView::kSceneId);
  ASSERT_TRUE(expedition);
  constexpr int32_t kCurrentStage = 102;
  auto stage = [&]() -> Ref<ExpeditionWuHuanDungeonItem> {
    for (const auto& item : expedition->passItems) {
      if (item && item->Response && item->Response->DungeonId() == kCurrentStage) return item;
    }
    return nullptr;
  };
  // The stage to fight carries the current mark once the map is laid out.
  ASSERT_TRUE(journey.WaitUntil([&] {
    Ref<engine::SceneObject> mark =
        stage() ? testing::Journey::FindElementIn(Ref<engine::SceneObject>(&stage()->Object()),
                                                  ExpeditionWuHuanDungeonItem::CurrentMark)
                : nullptr;
    return mark && mark->ActiveInHierarchy();
  }));
  journey.Step(60);
  journey.TapIn(Ref<engine::SceneObject>(&stage()->Object()), ExpeditionWuHuanDungeonItem::TapArea);

  FightThroughTheEditor(202, R"({"ReqType": 1})");
  ASSERT_TRUE(journey.WaitUntilScreen(ExpeditionWuHuanView::kSceneId, 20.0));
  ASSERT_TRUE(expedition);
  EXPECT_TRUE(journey.WaitUntil([&] { return stage() && stage()->Response->State() == 1; }))
      << "the stage won is marked on the way back";
}

// The award steps' claim hands over what the steps held: the server's answer leaves every step
// empty and the claim grey, where before it answered the same steps and nothing changed.
TEST_F(ChallengeFightJourney, AnExpeditionsClaimEmptiesItsAwardStepsAndGreysItself) {
  OpenRow("Expedition");
  ASSERT_TRUE(journey.WaitUntilScreen(ExpeditionWuHuanView::kSceneId, 20.0));
  auto expedition =
      resources::SceneMgr::Instance()->Get<ExpeditionWuHuanView>(ExpeditionWuHuanView::kSceneId);
  ASSERT_TRUE(expedition);
  // The trials' rows under it say what their figure counts: the grotto's fights left today.
  Ref<ui::IVTSceneViewer> hub = resources::SceneMgr::Instance()->Get(kActivityHub);
  ASSERT_TRUE(hub && hub->GetSceneObject());
  Ref<engine::SceneObject> grotto = RowNamed(hub->GetSceneObject()->GetTransform(), "Grotto");
  ASSERT_TRUE(grotto);
  Ref<core::IVTRefData> row = grotto->GetComponent<core::IVTRefData>();
  const std::string* count = row ? ui::VTRefDataExtension::GetText(*row, kChallengeCount) : nullptr;
  ASSERT_TRUE(count);
  EXPECT_EQ(*count, "Left today: 3");

  auto claim = [&] {
    Ref<core::IVTRefData> table = expedition ? expedition->RefData() : nullptr;
    return table ? table->GetEngineElement<ui::VTUIEventTrigger>(ExpeditionWuHuanView::StepButton)
                 : nullptr;
  };
  ASSERT_TRUE(journey.WaitUntil([&] {
    return !expedition->accumulativeItems.empty() && claim() &&
           claim()->State() == ui::VTUITriggerState::Normal;
  })) << "some step holds an award to claim";
  journey.Step(30);
  journey.Tap(ExpeditionWuHuanView::StepButton);
  ASSERT_TRUE(journey.WaitUntil([&] {
    return claim() && claim()->State() == ui::VTUITriggerState::ShowButDisable;
  })) << "the claim greys once the steps are handed over";
  for (const auto& row : expedition->accumulativeItems) {
    ASSERT_TRUE(row && row->Data);
    EXPECT_EQ(row->Data->Num(), 0);
  }
}

// A chapter's open pass, fought from its conditions through the editor and the battle: the way
// back leads to the chapter's passes over the chapter screen, the pass marked won, and nothing of
// the chapter screens is left on the editor while it stands over them.
TEST_F(ChallengeFightJourney, AChaptersPassIsFoughtAndTheWayBackLeadsToTheChapter) {
  constexpr int32_t kOpenChapter = 12;
  constexpr int8_t kPassedCheckpoint = 2;
  auto scenes = resources::SceneMgr::Instance();
  Ref<AnecdoteCustomsPassView> passes = journeys::OpenChapterPasses(journey, kOpenChapter);
  ASSERT_TRUE(passes);
  // The chapter screen under the passes, which must live through the battle.
  auto chapters = scenes->Get<AnecdoteView>(AnecdoteView::kSceneId);
  Ref<AnecdoteCustomsPassItem> first = passes->items[0];
  const int32_t passId = first->Response->Id();
  Ref<engine::SceneObject> panel = journeys::OpenPassConditions(journey, *passes, *first);
  ASSERT_TRUE(panel);
  journey.Step(30);
  journey.TapIn(panel, AnecdoteCustomsPassConditionPanel::FightKey);

  ASSERT_TRUE(journey.WaitUntilScreen(army::VTQBattleArrayPanel::kSceneId, 20.0));
  ASSERT_TRUE(journey.WaitUntil([&] {
    auto editor = scenes->Get<army::VTQBattleArrayPanel>(army::VTQBattleArrayPanel::kSceneId);
    return editor && editor->IsFillDone();
  }));
  // The chapter screens stay open under the editor, and nothing of theirs draws over it.
  Ref<ui::IVTSceneViewer> editor = scenes->Get(army::VTQBattleArrayPanel::kSceneId);
  for (int32_t below : {AnecdoteView::kSceneId, AnecdoteCustomsPassView::kSceneId}) {
    Ref<ui::IVTSceneViewer> screen = scenes->Get(below);
    ASSERT_TRUE(screen && scenes->Contain(below)) << "screen " << below << " closed by the editor";
    EXPECT_EQ(PanelDrawnOver(*screen->GetSceneObject(), *editor->GetSceneObject()), "")
        << "screen " << below << " draws over the editor";
  }

  FightThroughTheEditor(212, R"({"ReqType": 4, "ChimenId": 12})");
  ASSERT_TRUE(journey.WaitUntilScreen(AnecdoteCustomsPassView::kSceneId, 30.0))
      << "the battle's way back ends on screen " << journey.TopSceneId();
  EXPECT_TRUE(scenes->Get(AnecdoteView::kSceneId)) << "the chapter screen is back under it";
  ASSERT_TRUE(passes && chapters);
  EXPECT_TRUE(journey.WaitUntil([&] {
    for (const auto& item : passes->items) {
      if (item && item->Response && item->Response->Id() == passId)
        return item->Response->State() == kPassedCheckpoint && item->Object().ActiveInHierarchy();
    }
    return false;
  })) << "the pass won is marked on the way back";
}

}  // namespace
}  // namespace vt::pve
