#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/components/i_vt_ref_data.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/recruitment/treasure/treasure_panels.h"
#include "features/recruitment/treasure/treasure_view.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/components/items/item_cell_view.h"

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
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  resources::SceneMgr::Instance()->Goto(kTreasureGoto);
  ASSERT_TRUE(journey.WaitUntilScreen(TreasureView::kSceneId));
  Ref<TreasureView> view =
      resources::SceneMgr::Instance()->Get<TreasureView>(TreasureView::kSceneId);
  ASSERT_TRUE(view);
  ASSERT_TRUE(journey.WaitUntil([&] { return view->Cell(16) && view->Cell(16)->Response(); }));
  journey.Step(10);
  // Each target award shows the reward it gives beside its condition, drawn over the row's
  // ground: a cell under a ground of the same depth is hidden by it.
  Ref<core::IVTRefData> table = view->RefData();
  auto targets = table->GetEngineElement<TreasureTargetAwardPanel>(TreasureView::TargetPanel);
  ASSERT_TRUE(targets);
  ASSERT_FALSE(targets->Items().empty());
  ASSERT_TRUE(journey.WaitUntil([&] {
    for (const auto& target : targets->Items()) {
      if (!target || !target->Object().GetComponentInChildren<ui::ItemCellView>()) return false;
    }
    return true;
  })) << "a target award without its reward cell";
  // The picture of the screen, looked at where each cell stands: the tile's dark ground shows
  // there, not the row's pale one.
  const std::filesystem::path picture = std::filesystem::temp_directory_path() /
                                        ("treasure_targets_" + std::to_string(::getpid()) + ".png");
  journey.Screenshot(picture);
  std::string error;
  const engine::Image shot = engine::LoadImageFile(picture.string(), &error);
  std::filesystem::remove(picture);
  ASSERT_FALSE(shot.Empty()) << error;
  const double pixelsPerUnit = shot.height / 2.0;
  for (const auto& target : targets->Items()) {
    Ref<ui::ItemCellView> cell = target->Object().GetComponentInChildren<ui::ItemCellView>();
    const glm::dvec3 at = cell->GetTransform().Position();
    const int cx = static_cast<int>(shot.width / 2.0 + at.x * pixelsPerUnit);
    const int cy = static_cast<int>(shot.height / 2.0 - at.y * pixelsPerUnit);
    // Rows below the list's visible part are clipped away.
    if (cy < 240 || cy > 400) continue;
    int darkest = 255;
    for (int y = cy - 20; y <= cy + 20; ++y) {
      for (int x = cx - 20; x <= cx + 20; ++x) {
        const std::uint32_t rgba = shot.PixelAt(x, y);
        darkest = std::min(
            darkest,
            static_cast<int>((rgba >> 24 & 0xff) + (rgba >> 16 & 0xff) + (rgba >> 8 & 0xff)) / 3);
      }
    }
    EXPECT_LT(darkest, 90) << "target " << target->Response()->AwardId() << " shows no cell at "
                           << cx << "," << cy;
  }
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
