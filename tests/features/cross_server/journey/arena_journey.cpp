#include <gtest/gtest.h>

#include <string>

#include "features/cross_server/arena/battle_king_panels.h"
#include "features/cross_server/arena/battle_king_view.h"
#include "features/cross_server/arena/battle_king_windows.h"
#include "features/cross_server/contest/legend_contest_finals_view.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/text/ui_label.h"

// The kings-fight arena and the contest's finals, open together, played in the whole client
// against the scripted peer.
namespace vt::cross_server {
namespace {

using testing::HubRoad;
constexpr int16_t kContestRequest = 210;
constexpr int16_t kArenaRequest = 80;
// What the HUD's Legend button runs.
constexpr const char* kContestGoto =
    R"({"Items":[{"Request":"{\"RequestType\":210,\"Request\":\"{\\\"reqType\\\":0}\"}"}]})";
// What the HUD's Arena button runs.
constexpr const char* kArenaGoto =
    R"({"Items":[{"Sid":69078,"Request":"{\"RequestType\":80,\"Request\":\"{\\\"reqType\\\":0}\"}"}]})";

int ArenaRequests(testing::Journey& journey) {
  int count = 0;
  for (const peer::PeerRequest& request : journey.GamePeer().Peer().Requests()) {
    if (request.id == kArenaRequest) ++count;
  }
  return count;
}

// A match is tapped on its ground.
Ref<engine::SceneObject> Ground(const Ref<BattleKingMatchItem>& match) {
  return Ref<engine::SceneObject>(&match->Object());
}

Ref<BattleKingBracketPanel> Bracket(const Ref<IBattleKingPanel>& panel) {
  return Ref<BattleKingBracketPanel>(dynamic_cast<BattleKingBracketPanel*>(panel.Get()));
}

// The finals as the legend button opens them, once their own stage's bracket is filled.
Ref<LegendContestFinalsView> OpenFinals(testing::Journey& journey) {
  resources::SceneMgr::Instance()->Goto(kContestGoto);
  if (!journey.WaitUntilScreen(LegendContestFinalsView::kSceneId, 20.0)) return nullptr;
  auto finals = resources::SceneMgr::Instance()->Get<LegendContestFinalsView>(
      LegendContestFinalsView::kSceneId);
  const bool filled = finals && journey.WaitUntil([&] {
    Ref<BattleKingBracketPanel> bracket = Bracket(finals->currentShow);
    return bracket && bracket->items.size() == 4 && bracket->items[3]->secondPlayer;
  });
  return filled ? finals : nullptr;
}

// The arena opens on its current stage and a touched match opens the match window; with the
// arena still open the finals open from the HUD's legend button, and a finals match asks the
// contest (210/10), never the arena.
TEST(ArenaJourney, ArenaAndFinalsEachAnswerTheirOwnMatches) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "legend_finals.json"});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  resources::SceneMgr::Instance()->Goto(kArenaGoto);
  ASSERT_TRUE(journey.WaitUntilScreen(BattleKingView::kSceneId, 20.0));
  auto arena = resources::SceneMgr::Instance()->Get<BattleKingView>(BattleKingView::kSceneId);
  ASSERT_TRUE(arena);
  ASSERT_TRUE(journey.WaitUntil([&] {
    Ref<BattleKingBracketPanel> bracket = Bracket(arena->currentShow);
    return bracket && !bracket->items.empty() && bracket->items[0]->secondPlayer;
  }));
  Ref<BattleKingBracketPanel> arenaBracket = Bracket(arena->currentShow);
  // The server's players carry their figures' attributes: both sides of a match stand in it.
  EXPECT_TRUE(journey.WaitUntil(
      [&] {
        return arenaBracket->items[0]->firstFigure.Model() &&
               arenaBracket->items[0]->secondFigure.Model();
      },
      20.0));
  journey.TapObject(Ground(arenaBracket->items[0]));
  ASSERT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kArenaRequest, R"({"ReqType": 2})"); }));
  ASSERT_TRUE(journey.WaitUntilScreen(BattleKingVsDetailView::kSceneId));
  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntilScreen(BattleKingView::kSceneId));

  // The HUD is hidden under the arena: the legend button's goto runs as the HUD would run it.
  Ref<LegendContestFinalsView> finals = OpenFinals(journey);
  ASSERT_TRUE(finals);
  const int arenaAsked = ArenaRequests(journey);
  journey.TapObject(Ground(Bracket(finals->currentShow)->items[1]));
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kContestRequest, R"({"ReqType": 10, "Against_id": 401})"); }));
  ASSERT_TRUE(journey.WaitUntilScreen(BattleKingVsDetailView::kSceneId));
  EXPECT_EQ(ArenaRequests(journey), arenaAsked) << "the arena's handler stays quiet";
}

// Every match of the arena's current stage opens the match window of its own two lords: the
// window names the lords the bracket pairs, not those of another stage's match.
TEST(ArenaJourney, AMatchWindowNamesTheLordsOfItsBracketCell) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "legend_finals.json"});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  auto scenes = resources::SceneMgr::Instance();
  scenes->Goto(kArenaGoto);
  ASSERT_TRUE(journey.WaitUntilScreen(BattleKingView::kSceneId, 20.0));
  auto arena = scenes->Get<BattleKingView>(BattleKingView::kSceneId);
  ASSERT_TRUE(arena);
  ASSERT_TRUE(journey.WaitUntil([&] {
    Ref<BattleKingBracketPanel> bracket = Bracket(arena->currentShow);
    return bracket && bracket->items.size() >= 2 && bracket->items[1]->secondPlayer;
  }));
  for (std::size_t cell : {std::size_t{0}, std::size_t{1}}) {
    Ref<BattleKingMatchItem> match = Bracket(arena->currentShow)->items[cell];
    const std::string first = match->firstPlayer->UserName().Str();
    const std::string second = match->secondPlayer->UserName().Str();
    journey.TapObject(Ground(match));
    ASSERT_TRUE(journey.WaitUntilScreen(BattleKingVsDetailView::kSceneId));
    auto window = scenes->Get(BattleKingVsDetailView::kSceneId);
    auto shown = [&](const std::string& name) {
      for (const Ref<ui::UILabel>& label :
           window->GetSceneObject()->GetComponentsInChildren<ui::UILabel>()) {
        if (label->Object().ActiveInHierarchy() && label->text() == name) return true;
      }
      return false;
    };
    EXPECT_TRUE(journey.WaitUntil([&] { return shown(first) && shown(second); }))
        << "the match window of " << first << " and " << second << " names others";
    journey.PressBack();
    ASSERT_TRUE(journey.WaitUntilScreen(BattleKingView::kSceneId));
  }
}

// The finals browsed over the scripted season: the last 16 name every lord of its matches, and
// the semi-finals and the final, still to come, say so instead of showing template lords.
TEST(ArenaJourney, TheFinalsStagesNameTheirLordsOrSayTheyAreToCome) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "legend_finals.json"});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  Ref<LegendContestFinalsView> finals = OpenFinals(journey);
  ASSERT_TRUE(finals);
  auto browse = [&](int arrow, int stage) {
    // A button takes no second press within its guard time.
    journey.Step(60);
    journey.Tap(arrow);
    return journey.WaitUntil([&] {
      Ref<BattleKingBracketPanel> bracket = Bracket(finals->currentShow);
      return finals->isServerCallBack && bracket && bracket == Bracket(finals->panels.Get(stage));
    });
  };
  auto emptyText = [&] {
    Ref<BattleKingBracketPanel> bracket = Bracket(finals->currentShow);
    auto label =
        bracket->RefData()->GetEngineElementSceneObject(BattleKingBracketPanel::EmptyLabel);
    return label && label->ActiveInHierarchy();
  };
  ASSERT_TRUE(browse(LegendContestFinalsView::PreviousStageArrow, 3));
  journey.Step(30);
  for (const Ref<BattleKingMatchItem>& match : Bracket(finals->currentShow)->items) {
    ASSERT_TRUE(match && match->firstPlayer && match->secondPlayer);
    EXPECT_EQ(match->secondPlayer->UserName().Str().find("Lord"), std::string::npos);
  }
  EXPECT_FALSE(emptyText());
  ASSERT_TRUE(browse(LegendContestFinalsView::NextStageArrow, 4));
  for (int stage : {5, 6}) {
    ASSERT_TRUE(browse(LegendContestFinalsView::NextStageArrow, stage)) << stage;
    journey.Step(30);
    EXPECT_TRUE(emptyText()) << stage;
    for (const Ref<BattleKingMatchItem>& match : Bracket(finals->currentShow)->items) {
      EXPECT_FALSE(match->Object().ActiveSelf()) << stage;
    }
  }
}

// A fight watched from the match window comes back to the arena, filled: the arena waits in the
// screen cache through the battle and comes back on the stage and bracket it showed.
TEST(ArenaJourney, AWatchedFightComesBackToTheArena) {
  HubRoad road({.loginScenario = "first_start_login.json",
                .gameScenario = "legend_finals.json",
                .draw = true});
  road.EnterTheGame();
  if (!road.BattlesPlay()) GTEST_SKIP() << "the built-in content has no battle scene";
  testing::Journey& journey = road.journey;
  resources::SceneMgr::Instance()->Goto(kArenaGoto);
  ASSERT_TRUE(journey.WaitUntilScreen(BattleKingView::kSceneId, 20.0));
  auto arena = resources::SceneMgr::Instance()->Get<BattleKingView>(BattleKingView::kSceneId);
  ASSERT_TRUE(arena);
  auto filled = [&] {
    Ref<BattleKingBracketPanel> bracket = Bracket(arena->currentShow);
    return bracket && !bracket->items.empty() && bracket->items[0]->secondPlayer;
  };
  ASSERT_TRUE(journey.WaitUntil(filled));
  journey.TapObject(Ground(Bracket(arena->currentShow)->items[0]));
  ASSERT_TRUE(journey.WaitUntilScreen(BattleKingVsDetailView::kSceneId));
  auto window = resources::SceneMgr::Instance()->Get<BattleKingVsDetailView>(
      BattleKingVsDetailView::kSceneId);
  ASSERT_TRUE(window);
  Ref<engine::SceneObject> watch;
  for (const Ref<ui::VTUIEventTrigger>& button :
       window->Object().GetComponentsInChildren<ui::VTUIEventTrigger>()) {
    if (button->key == BattleKingVsDetailView::WatchKey)
      watch = Ref<engine::SceneObject>(&button->Object());
  }
  journey.TapObject(watch);
  ASSERT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kArenaRequest, R"({"ReqType": 4})"); }));
  Ref<IBattleKingPanel> watchedFrom = arena->currentShow;
  road.WatchTheBattle();

  ASSERT_TRUE(journey.WaitUntilScreen(BattleKingView::kSceneId, 30.0)) << road.TopScene();
  arena = resources::SceneMgr::Instance()->Get<BattleKingView>(BattleKingView::kSceneId);
  ASSERT_TRUE(arena);
  EXPECT_EQ(arena->currentShow, watchedFrom) << "the stage the fight was watched from";
  EXPECT_TRUE(journey.WaitUntil(filled, 20.0)) << "the arena comes back with its bracket";
}

}  // namespace
}  // namespace vt::cross_server
