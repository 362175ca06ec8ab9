#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "features/army/character/drum_page.h"
#include "features/army/character/vtq_lord_viewer.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"

// The lord's hall as a player reaches it: the HUD's hall button, the war drum's page with the
// offer while the drum is not bought, and once the server grants it the drums of its level,
// raised by the lord's gold to one more star, until the level after costs more than he holds.
namespace vt::army {
namespace {

using testing::HubRoad;

constexpr int32_t kHallFunction = 101244;
constexpr int32_t kDrumRequest = 157;
constexpr const char* kNoGold = "Not enough jade for the next level.";

bool Shows(HubRoad& road, const std::string& text) {
  for (const Ref<engine::SceneObject>& root :
       road.journey.Client().GetEngine().Scene().RootObjects()) {
    if (!root) continue;
    for (const Ref<ui::UILabel>& label : root->GetComponentsInChildren<ui::UILabel>(false)) {
      if (label && label->Object().ActiveInHierarchy() &&
          label->text().find(text) != std::string::npos) {
        return true;
      }
    }
  }
  return false;
}

// The stars of the page's row that mark a reached level.
int ReachedStars(const Ref<engine::SceneObject>& page) {
  Ref<engine::SceneObject> row = testing::Journey::FindElementIn(page, DrumPage::StarRows);
  if (!row) return -1;
  int reached = 0;
  for (const Ref<ui::UISprite>& star : row->GetComponentsInChildren<ui::UISprite>(false)) {
    if (star && star->spriteName() == DrumAttrsItem::kReachedStar) ++reached;
  }
  return reached;
}

std::string GoldCost(const Ref<engine::SceneObject>& page) {
  Ref<engine::SceneObject> cost = testing::Journey::FindElementIn(page, DrumPage::GoldLabel);
  Ref<ui::UILabel> label = cost ? cost->GetComponent<ui::UILabel>() : nullptr;
  return label ? label->text() : std::string();
}

void Picture(testing::Journey& journey, const char* name) {
  const char* folder = std::getenv("VTQ_JOURNEY_PICTURES");
  if (folder == nullptr) return;
  std::filesystem::create_directories(folder);
  journey.Screenshot(std::filesystem::path(folder) / name);
}

TEST(LordHallJourney, TheDrumPageOffersThenRaisesTheDrumWhileTheGoldLasts) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  journey.TapObject(road.HudFunction(kHallFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(VTQLordViewer::kSceneId));
  auto hall = RefCast<VTQLordViewer>(resources::SceneMgr::Instance()->TopScene());
  ASSERT_TRUE(hall);
  EXPECT_EQ(hall->CurrentPage(), 1);

  // Not bought yet: the page shows the offer.
  journey.TapIn(Ref<engine::SceneObject>(&hall->Object()), 202);
  ASSERT_TRUE(journey.WaitUntil([&] { return hall->Drum() && hall->Drum()->mData; }));
  Ref<engine::SceneObject> page(&hall->Drum()->Object());
  Ref<engine::SceneObject> offer = testing::Journey::FindElementIn(page, DrumPage::OfferGroup);
  ASSERT_TRUE(offer && offer->ActiveInHierarchy());

  // Granted by the server meanwhile: the page shown again holds three levels of six.
  journey.TapIn(Ref<engine::SceneObject>(&hall->Object()), 201);
  journey.Step(40);
  journey.TapIn(Ref<engine::SceneObject>(&hall->Object()), 202);
  ASSERT_TRUE(journey.WaitUntil([&] { return hall->Drum()->Level() == 3; }));
  EXPECT_FALSE(offer->ActiveInHierarchy());
  journey.Step(30);
  Picture(journey, "lord_hall_drum.png");
  EXPECT_EQ(ReachedStars(page), 3);
  EXPECT_EQ(GoldCost(page), "300");

  // 300 gold of the lord's 480: the server grants the next level and one more star lights up.
  journey.TapIn(page, DrumPage::UpgradeButton);
  ASSERT_TRUE(journey.WaitUntil([&] { return hall->Drum()->Level() == 4; }));
  // A player reads the new star before tapping again; the button takes no tap while it is
  // locked after the last.
  journey.Step(30);
  EXPECT_EQ(ReachedStars(page), 4);
  EXPECT_EQ(GoldCost(page), "600");
  Picture(journey, "lord_hall_drum_raised.png");

  // 600 for the level after against the 180 left: the page says so and asks nothing.
  const int asked = journey.RequestCount(journey.GamePeer(), kDrumRequest);
  journey.TapIn(page, DrumPage::UpgradeButton);
  ASSERT_TRUE(journey.WaitUntil([&] { return Shows(road, kNoGold); }));
  journey.Step(10);
  EXPECT_EQ(hall->Drum()->Level(), 4);
  EXPECT_EQ(journey.RequestCount(journey.GamePeer(), kDrumRequest), asked);
}

}  // namespace
}  // namespace vt::army
