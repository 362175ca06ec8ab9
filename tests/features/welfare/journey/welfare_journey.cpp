#include <gtest/gtest.h>

#include "engine/platform/application_lifecycle.h"
#include "engine/platform/platform_services.h"
#include "features/support/hub_road.h"
#include "features/welfare/daily/daily_rows.h"
#include "features/welfare/daily/new_daily_viewer.h"
#include "features/welfare/gifts/exit_game_tip_view.h"
#include "features/welfare/halls/welfare_hall_gift_item.h"
#include "features/welfare/halls/welfare_hall_item.h"
#include "features/welfare/halls/welfare_hall_view.h"
#include "main/client_host.h"
#include "peer/peer_server.h"
#include "peer/scripted_peer.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::welfare {
namespace {

using testing::HubRoad;
constexpr int32_t kQuestsFunction = 101101;
constexpr int32_t kWelfareFunction = 101204;
constexpr int16_t kFunctionStates = 135;

template <class T>
Ref<T> Top() {
  return RefCast<T>(resources::SceneMgr::Instance()->TopScene());
}

template <class Item>
bool Shows(const Ref<Item>& item, int id) {
  Ref<core::IVTRefData> table = item ? item->RefData() : nullptr;
  Ref<engine::SceneObject> part =
      table && table->Exist(id) ? table->GetEngineElementSceneObject(id) : nullptr;
  return part && part->ActiveInHierarchy();
}

// The daily screen played as a new player would: the HUD's quests button, the quest list, the
// daily tab, and a reached award box claimed, its mark playing once.
TEST(WelfareJourney, TheQuestsButtonLeadsToTheQuestsAndAReachedBoxIsClaimed) {
  HubRoad road;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  // The quests are a function the player earns: the server opens it now.
  peer::ScriptMessage opened;
  opened.response = kFunctionStates;
  opened.json = R"({"IconList": [{"State": 0, "Operation_id": 101101}]})";
  journey.GamePeer().Peer().Push({opened}, journey.GamePeer().Now());
  ASSERT_TRUE(road.TapHudFunction(kQuestsFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(NewDailyViewer::kSceneId));
  ASSERT_TRUE(journey.WaitUntil([&] {
    auto daily = Top<NewDailyViewer>();
    return daily && daily->Tasks().size() == 3;
  })) << "the quests of the store are not listed";

  journey.Tap(NewDailyViewer::ActivityTab);
  ASSERT_TRUE(journey.WaitUntil([&] { return Top<NewDailyViewer>()->Dialys().size() == 5; }));
  Ref<DailyAwardBoxItem> reached = Top<NewDailyViewer>()->Boxes().at(1);
  EXPECT_FALSE(Shows(reached, DailyAwardBoxItem::ClaimedMark));
  journey.TapObject(reached->RefData()->GetEngineElementSceneObject(DailyAwardBoxItem::BoxButton));
  EXPECT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(90, R"({"ReqType": 1, "Quest_id": 2})"); }));
  ASSERT_TRUE(journey.WaitUntil([&] { return Shows(reached, DailyAwardBoxItem::ClaimedMark); }));
  EXPECT_TRUE(ui::VTRefDataExtension::IsPlayingAnimation(*reached->RefData(),
                                                         DailyAwardBoxItem::ClaimedMark));
  journey.Step(60);
  EXPECT_FALSE(ui::VTRefDataExtension::IsPlayingAnimation(*reached->RefData(),
                                                          DailyAwardBoxItem::ClaimedMark));
}

// The welfare hall from its HUD button: the named category and page chosen by themselves, the
// page's gifts, and one claimed, its mark shown.
TEST(WelfareJourney, TheWelfareHallChoosesItsPageAndAGiftIsClaimed) {
  HubRoad road;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapHudFunction(kWelfareFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(WelfareHallView::kSceneId));
  ASSERT_TRUE(journey.WaitUntil([&] {
    auto hall = Top<WelfareHallView>();
    return hall && hall->ShownGifts() && hall->ShownGifts()->size() == 3;
  })) << "the named page did not come";
  EXPECT_EQ(Top<WelfareHallView>()->CurrentSelectOuterId(), 2);
  EXPECT_EQ(Top<WelfareHallView>()->CurrentSelectInsideId(), 7);
  EXPECT_EQ(Top<WelfareHallView>()->InnerButtons().size(), 2u);

  Ref<WelfareHallGiftItem> lantern = Top<WelfareHallView>()->ShownGifts()->at(0);
  EXPECT_FALSE(Shows(lantern, WelfareHallGiftItem::ClaimedMark));
  journey.TapObject(
      lantern->RefData()->GetEngineElementSceneObject(WelfareHallGiftItem::ClaimMark));
  ASSERT_TRUE(journey.WaitUntil([&] { return Shows(lantern, WelfareHallGiftItem::ClaimedMark); }));
  EXPECT_EQ(lantern->CellCount(), 3);
  // The rewards the claim brought show over the hall; the player closes them.
  ASSERT_TRUE(journey.WaitUntilScreen(resources::DialogMgr::kDialogHostScene, 20.0))
      << "no rewards shown for the claim";
  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntilScreen(WelfareHallView::kSceneId)) << journey.TopSceneId();

  // A gift not yet reached leads to the screen where it is earned; Back from there returns to
  // the hall, not to the map.
  // The Dragon Boat gift is earned in the Events window.
  constexpr int kEventsScene = 60402;
  Ref<WelfareHallGiftItem> dragonBoat = Top<WelfareHallView>()->ShownGifts()->at(1);
  journey.TapObject(
      dragonBoat->RefData()->GetEngineElementSceneObject(WelfareHallGiftItem::ClaimMark));
  ASSERT_TRUE(journey.WaitUntilScreen(kEventsScene, 30.0)) << journey.TopSceneId();
  EXPECT_TRUE(resources::SceneMgr::Instance()->Contain(WelfareHallView::kSceneId));
  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntilScreen(WelfareHallView::kSceneId)) << journey.TopSceneId();
  EXPECT_EQ(Top<WelfareHallView>()->ShownGifts()->size(), 3u) << "the hall keeps its page";
}

// Escape on the world map shows the tips the server left; the exit button quits.
TEST(WelfareJourney, EscapeOnTheMapShowsTheSignOutTipsAndExitQuits) {
  HubRoad road;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  journey.Step(30);
  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntilScreen(ExitGameTipView::kSceneId));
  Ref<ExitGameTipView> tips = Top<ExitGameTipView>();
  ASSERT_EQ(tips->Tips().size(), 3u);
  Ref<engine::SceneObject> list = tips->RefData()->GetEngineElementSceneObject(1);
  journey.TapIn(list, ExitGameTipView::ExitButton);
  EXPECT_TRUE(
      journey.WaitUntil([&] { return journey.Client().Platform().Lifecycle().IsQuitting(); }));
}

}  // namespace
}  // namespace vt::welfare
