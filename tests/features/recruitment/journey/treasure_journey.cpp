#include <gtest/gtest.h>

#include "features/recruitment/treasure/treasure_view.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"

// The treasure draw as its goto opens it: a draw goes to the server, the ring runs and stops on
// the prize won, and the draw buttons come back.
namespace vt::recruitment {
namespace {

using testing::HubRoad;

constexpr int16_t kTreasureRequest = 192;
// What an entry of the treasure draw runs: the screen and the request for its state.
constexpr const char* kTreasureGoto =
    R"({"Items":[{"Sid":60701,"Request":"{\"RequestType\":192,\"Request\":\"{\\\"reqType\\\":0}\"}"}]})";

TEST(TreasureJourney, ADrawRunsTheRingToThePrizeWonAndCountsTheDay) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  resources::SceneMgr::Instance()->Goto(kTreasureGoto);
  ASSERT_TRUE(journey.WaitUntilScreen(TreasureView::kSceneId));
  Ref<TreasureView> view =
      resources::SceneMgr::Instance()->Get<TreasureView>(TreasureView::kSceneId);
  ASSERT_TRUE(view);
  ASSERT_TRUE(journey.WaitUntil([&] { return view->Cell(16) && view->Cell(16)->Response(); }));
  journey.Step(10);
  journey.Tap(TreasureView::FirstDrawButton);
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kTreasureRequest, R"({"ReqType": 1, "IsSkip": false})"); }));
  ASSERT_TRUE(journey.WaitUntil([&] { return static_cast<bool>(view->CurrentItem()); }));
  ASSERT_TRUE(journey.WaitUntil([&] { return !view->IsLotterying(); }, 20.0));
  EXPECT_EQ(view->StartIdx(), 5) << "the prize the server named";
  EXPECT_EQ(journey.TextOf(TreasureView::SmokeLabel), "Draws today: 4");

  // The day's count goes on from where the draws before left it: ten draws add ten, and a
  // single draw after them adds one to that.
  journey.Tap(TreasureView::SecondDrawButton);
  ASSERT_TRUE(journey.WaitUntil([&] { return view->IsLotterying(); }));
  ASSERT_TRUE(journey.WaitUntil([&] { return !view->IsLotterying(); }, 40.0));
  EXPECT_EQ(journey.TextOf(TreasureView::SmokeLabel), "Draws today: 14");
  journey.Tap(TreasureView::FirstDrawButton);
  ASSERT_TRUE(journey.WaitUntil([&] { return view->IsLotterying(); }));
  ASSERT_TRUE(journey.WaitUntil([&] { return !view->IsLotterying(); }, 20.0));
  EXPECT_EQ(journey.TextOf(TreasureView::SmokeLabel), "Draws today: 15");
}

}  // namespace
}  // namespace vt::recruitment
