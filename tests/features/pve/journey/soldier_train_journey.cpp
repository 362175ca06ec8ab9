#include <gtest/gtest.h>

#include "features/army/character/vtq_lord_viewer.h"
#include "features/pve/training/soldier_train_dialog.h"
#include "features/pve/training/soldier_train_page.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"

// Soldier training as a player reaches it: the HUD's hall button, the troop-training tab, the
// footmen at level 3 with nine of its ten trainings done, and the tenth training, which moves
// the footmen on to the level 4 tab.
namespace vt::pve {
namespace {

using testing::HubRoad;

constexpr int32_t kHallFunction = 101244;
constexpr int kTrainingTab = 206;
constexpr int16_t kTrainRequest = 159;

TEST(SoldierTrainJourney, TheTenthTrainingMovesTheFootmenToTheirNextLevelTab) {
  HubRoad road({.loginScenario = "first_start_login.json",
                .gameScenario = "soldier_train_road.json",
                .draw = true});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  journey.TapObject(road.HudFunction(kHallFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(army::VTQLordViewer::kSceneId));
  auto hall = RefCast<army::VTQLordViewer>(resources::SceneMgr::Instance()->TopScene());
  ASSERT_TRUE(hall);
  journey.TapIn(Ref<engine::SceneObject>(&hall->Object()), kTrainingTab);
  Ref<SoldierTrainPage> page;
  Ref<SoldierTrainButton> footmen;
  ASSERT_TRUE(journey.WaitUntil([&] {
    page = hall->Object().GetComponentInChildren<SoldierTrainPage>();
    footmen = page ? page->RefData()->GetEngineElement<SoldierTrainButton>(1) : nullptr;
    return footmen && footmen->Data;
  }));
  journey.Step(20);
  journey.TapObject(Ref<engine::SceneObject>(&footmen->Object()));
  ASSERT_TRUE(
      journey.WaitUntil([&] { return page->trainDialog && !page->trainDialog->tmpObjs.empty(); }));
  Ref<SoldierTrainDialog> dialog = page->trainDialog;
  EXPECT_EQ(dialog->tmpObjs[2]->States, SoldierTrainLevelItem::Current);
  journey.Step(40);

  journey.TapIn(Ref<engine::SceneObject>(&dialog->Object()), SoldierTrainDialog::BtnObjs);
  // The request reaches the peer a moment after the tap, later still on a busy machine.
  EXPECT_TRUE(journey.WaitUntil([&] {
    return road.GamePeerSaw(kTrainRequest, R"({"ReqType": 2, "Soldiers_id": 1, "Level": 3})");
  }));
  ASSERT_TRUE(journey.WaitUntil([&] { return dialog->Data && dialog->Data->Level() == 4; }));
  ASSERT_TRUE(journey.WaitUntil([&] {
    return road.GamePeerSaw(kTrainRequest, R"({"ReqType": 1, "Soldiers_id": 1, "Level": 4})");
  }));
  ASSERT_TRUE(journey.WaitUntil([&] {
    return dialog->tmpObjs.size() >= 4 &&
           dialog->tmpObjs[3]->States == SoldierTrainLevelItem::Current;
  }));
  EXPECT_EQ(dialog->tmpObjs[2]->States, SoldierTrainLevelItem::Passed);
}

}  // namespace
}  // namespace vt::pve
