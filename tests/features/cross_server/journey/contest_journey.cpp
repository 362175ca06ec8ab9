/*
 * Plays the contest through the whole client: the HUD button leads to the registration or
 * preliminaries screen, depending on the scripted game scenario, and real taps go on from there.
 * Screens open before their data arrives, so the tests first wait for the scene and then poll
 * until its content is filled. A tap is checked on both ends, by the request the peer received and
 * by what the screen shows afterwards. References found inside a polling lambda are kept by the
 * test and used in the steps that follow.
 */
#include <gtest/gtest.h>

#include "features/cross_server/contest/legend_contest_preliminaries_view.h"
#include "features/cross_server/contest/legend_contest_rank_view.h"
#include "features/cross_server/contest/legend_contest_registration_view.h"
#include "features/support/hub_road.h"
#include "protocol/cross_server/contest.h"
#include "protocol/general/general.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

// The legend-of-empire contest played in the whole client against the scripted peer.
namespace vt::cross_server {
namespace {

using testing::HubRoad;
// The HUD's function that enters the contest.
constexpr int32_t kContestFunction = 101385;
constexpr int kContestRequest = 210;

// Gives null when the top screen is of another type, so it can be polled while screens are still
// changing.
template <class T>
Ref<T> Top() {
  return RefCast<T>(resources::SceneMgr::Instance()->TopScene());
}

// Checks the table and the id first, so a missing part comes back as null instead of being looked
// up blindly.
Ref<engine::SceneObject> Part(const Ref<core::IVTRefData>& table, int id) {
  return table && table->Exist(id) ? table->GetEngineElementSceneObject(id) : nullptr;
}

// From the HUD's legend button to the registration stage: the player signs up and the button
// greys with the signed-up words.
TEST(ContestJourney, TheHudButtonReachesRegistrationAndSigningUpGreysTheButton) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapHudFunction(kContestFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(LegendContestRegistrationView::kSceneId, 20.0));
  EXPECT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kContestRequest, R"({"ReqType": 0})"); }));
  Ref<LegendContestRegistrationView> view;
  Ref<UIGroupCtrl_Second> panel;
  // The scene being up does not mean that its answer has come. The poll looks up the screen and
  // panel afresh until the three top players are there, and leaves both references set for the
  // rest of the test.
  ASSERT_TRUE(journey.WaitUntil([&] {
    view = Top<LegendContestRegistrationView>();
    panel = view ? view->RefData()->GetEngineElement<UIGroupCtrl_Second>(
                       LegendContestRegistrationView::SecondPanel)
                 : nullptr;
    return panel && panel->items.size() == 3;
  }));
  Ref<engine::SceneObject> signUp = Part(panel->RefData(), UIGroupCtrl_Second::SignUp);
  ASSERT_TRUE(signUp);
  Ref<ui::VTUIEventTrigger> button = signUp->GetComponent<ui::VTUIEventTrigger>();
  // Pins the state before the tap, so the grey state found later can be put down to signing up.
  EXPECT_EQ(button->State(), ui::VTUITriggerState::Normal);

  journey.TapObject(signUp);
  EXPECT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kContestRequest, R"({"ReqType": 1})"); }));
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return button && button->State() == ui::VTUITriggerState::ShowButDisable; }));
  EXPECT_TRUE(journey.WaitUntil([&] {
    const std::string* text =
        ui::VTRefDataExtension::GetText(*panel->RefData(), UIGroupCtrl_Second::Countdown);
    // The words sit inside a longer countdown text, so they are searched for rather than compared
    // whole. The label may have no text yet, hence the null check.
    return text && text->find("Signed up") != std::string::npos;
  }));
}

// In the preliminaries the player swaps his first two formations: the cards change places after
// their animation and stand where they stood.
TEST(ContestJourney, SwappingTheFirstTwoFormationsChangesThemAfterTheAnimation) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "legend_preliminaries.json"});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapHudFunction(kContestFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(LegendContestPreliminariesView::kSceneId, 20.0));
  Ref<LegendContestPreliminariesView> view;
  // Identifies a card by the id of its first general. Any missing link, from the screen down to an
  // empty general list, gives 0, so 0 means "not filled yet". The screen is captured by reference,
  // so the lambda sees the one that the wait below assigns.
  auto firstGeneral = [&](int card) -> int32_t {
    Ref<LegendContestAgainstItem> item =
        view ? view->RefData()->GetEngineElement<LegendContestAgainstItem>(card) : nullptr;
    if (!item || !item->Response || !item->Response->GeneralList() ||
        item->Response->GeneralList().Count() == 0) {
      return 0;
    }
    return item->Response->GeneralList()[0]->General_id();
  };
  ASSERT_TRUE(journey.WaitUntil([&] {
    view = Top<LegendContestPreliminariesView>();
    return firstGeneral(LegendContestPreliminariesView::FirstOwnCard) != 0;
  }));
  // Both ids are read before the tap, as they are the values the swap is measured against.
  const int32_t first = firstGeneral(LegendContestPreliminariesView::FirstOwnCard);
  const int32_t second = firstGeneral(LegendContestPreliminariesView::SecondOwnCard);
  engine::Transform* card =
      view->RefData()->GetEngineElementTransform(LegendContestPreliminariesView::FirstOwnCard);
  // The position is copied here, while the transform is kept as a pointer. The copy stays at the
  // starting place as the card moves, and the pointer gives the place where it ends.
  const glm::dvec3 home = card->LocalPosition();
  engine::Transform* next =
      view->RefData()->GetEngineElementTransform(LegendContestPreliminariesView::SecondOwnCard);
  const glm::dvec3 nextHome = next->LocalPosition();

  journey.TapObject(Part(view->RefData(), LegendContestPreliminariesView::SwapFirstButton));
  EXPECT_TRUE(journey.WaitUntil([&] {
    return road.GamePeerSaw(kContestRequest, R"({"ReqType": 3, "ReplaceFormationIndex": 1})");
  }));
  // The flag has to be seen going up before the wait for it to go down. Otherwise that second wait
  // could pass before the animation had started, and the ids would be compared too early.
  ASSERT_TRUE(journey.WaitUntil([&] { return view->isPlayAnimationing; }));
  EXPECT_EQ(firstGeneral(LegendContestPreliminariesView::FirstOwnCard), first)
      << "not during the move";
  ASSERT_TRUE(journey.WaitUntil([&] { return !view->isPlayAnimationing; }));
  // The contents have changed places: the first card now has the second's general, and the second
  // card the first's.
  EXPECT_EQ(firstGeneral(LegendContestPreliminariesView::FirstOwnCard), second);
  EXPECT_EQ(firstGeneral(LegendContestPreliminariesView::SecondOwnCard), first);
  // The cards themselves do not stay swapped. Each one is back exactly where it began, now with
  // the other's formation, so a further swap would start from the same layout.
  EXPECT_EQ(card->LocalPosition(), home);
  EXPECT_EQ(next->LocalPosition(), nextHome);
}

// From the preliminaries the player opens his fight records, one row per round, and then the
// rankings.
TEST(ContestJourney, ThePreliminariesOpenTheFightRecordsAndTheRankings) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "legend_preliminaries.json"});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapHudFunction(kContestFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(LegendContestPreliminariesView::kSceneId, 20.0));
  Ref<LegendContestPreliminariesView> view;
  // The assignment inside the condition is meant: it keeps the screen for the taps below and ends
  // the wait once the reference is set.
  ASSERT_TRUE(
      journey.WaitUntil([&] { return bool(view = Top<LegendContestPreliminariesView>()); }));
  journey.Step(30);

  journey.TapObject(Part(view->RefData(), LegendContestPreliminariesView::RecordsButton));
  EXPECT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kContestRequest, R"({"ReqType": 5})"); }));
  ASSERT_TRUE(journey.WaitUntilScreen(LegendContestRecordView::kSceneId, 20.0));
  Ref<LegendContestRecordView> records;
  EXPECT_TRUE(journey.WaitUntil([&] {
    records = Top<LegendContestRecordView>();
    int shown = 0;
    if (records) {
      // Counts the rows that exist and are switched on, since the list may also hold empty or
      // hidden ones. The count starts from 0 in each poll, so rows are not added up across frames.
      for (const auto& row : records->items) shown += row && row->Object().ActiveSelf();
    }
    return shown == 2;
  }));
  journey.PressBack();
  // The preliminaries must be on top again before the next tap. That tap uses the reference taken
  // before the records were opened, so it also relies on the screen having lived on underneath.
  ASSERT_TRUE(journey.WaitUntil([&] { return bool(Top<LegendContestPreliminariesView>()); }));
  journey.Step(30);

  journey.TapObject(Part(view->RefData(), LegendContestPreliminariesView::RankingsButton));
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kContestRequest, R"({"ReqType": 6, "RankingType": 1})"); }));
  // Waits for the rank view's preliminaries scene by its own id, which goes with the ranking type
  // 1 asked for above.
  EXPECT_TRUE(journey.WaitUntilScreen(LegendContestRankView::kPreliminariesScene, 20.0));
}

}  // namespace
}  // namespace vt::cross_server
