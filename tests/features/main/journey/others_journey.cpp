#include <gtest/gtest.h>

#include "features/main/more_functions_view.h"
#include "features/support/hub_road.h"
#include "features/world_map/vt_conquer_view.h"
#include "support/journey.h"

// The functions without room on the HUD, reached as a player does: the fold-out rows' Others
// button, then the function's button on the screen it opens.
namespace vt::main {
namespace {

using testing::HubRoad;

constexpr int32_t kCaptureFunction = 101426;
constexpr int32_t kHaremFunction = 101440;
constexpr int kCaptureMap = 62900;
constexpr int kHarem = 60900;

TEST(OthersJourney, TheOthersButtonLeadsToTheCaptureEventAndTheHarem) {
  HubRoad road;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapOtherFunction(kCaptureFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(kCaptureMap)) << journey.TopSceneId();
  // The back key returns to the Others screen, and once more to the map.
  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntilScreen(MoreFunctionsView::kSceneId)) << journey.TopSceneId();
  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntilScreen(world_map::VTConquerView::kSceneId)) << journey.TopSceneId();
  ASSERT_TRUE(road.TapOtherFunction(kHaremFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(kHarem)) << journey.TopSceneId();
}

}  // namespace
}  // namespace vt::main
