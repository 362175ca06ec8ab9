#include <gtest/gtest.h>

#include "features/mail/email_view.h"
#include "features/support/hub_road.h"
#include "features/world_map/vt_conquer_view.h"
#include "resources/screens/scene_mgr.h"
#include "resources/screens/scene_prefab_manager.h"
#include "support/journey.h"
#include "ui/toolkit/controls/ui_toggle.h"

// A battle report's replay from the mail: the battle replaces every screen, and leaving it comes
// back to the mail on the battles' page with the report shown, over the world map.
namespace vt::mail {
namespace {

using testing::HubRoad;

constexpr int kFightRequest = 98;
constexpr int kLeaveButton = 21;

TEST(MailReplayJourney, LeavingAReportsReplayComesBackToTheReport) {
  HubRoad road;
  ASSERT_TRUE(road.ReplayTheFirstBattleReport()) << road.TopScene();
  testing::Journey& journey = road.journey;
  EXPECT_TRUE(road.GamePeerSaw(kFightRequest, R"({"ReqType": 17, "Fight_id": 7})"));
  journey.Tap(kLeaveButton);

  auto scenes = resources::SceneMgr::Instance();
  ASSERT_TRUE(journey.WaitUntil([&] { return scenes->TopSceneId() == EmailView::kSceneId; }, 20.0))
      << "top screen " << scenes->TopSceneId();
  EXPECT_TRUE(scenes->Get(world_map::VTConquerView::kSceneId)) << "the world map stands beneath";
  journey.Settle(1.0);
  journey.ExpectText(EmailView::SubjectLabel, "Battle at Xuchang");
  auto mail = RefCast<EmailView>(scenes->TopScene());
  ASSERT_TRUE(mail);
  Ref<ui::UIToggle> battles =
      mail->RefData()->GetEngineElement<ui::UIToggle>(HubRoad::kBattleMailTab);
  ASSERT_TRUE(battles);
  EXPECT_TRUE(battles->value()) << "the battles' tab shows chosen";
  EXPECT_TRUE(road.GamePeerSaw(49, R"({"ReqType": 0, "List_type": 2})"));

  // Back, the mail is remembered across battles no more than its own row says.
  Ptr<data::ScenePrefabItem> row =
      resources::ScenePrefabManager::Instance()->GetItem(EmailView::kSceneId);
  ASSERT_TRUE(row);
  EXPECT_NE(row->LogType(), resources::SceneMgr::kLogTypeRemembered);
}

}  // namespace
}  // namespace vt::mail
