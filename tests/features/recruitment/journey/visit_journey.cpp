#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene_object.h"
#include "features/recruitment/interaction/alehouse_view.h"
#include "features/recruitment/interaction/general_interactive_view.h"
#include "features/recruitment/interaction/visit_tabs.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "resources/tips/general_show_view.h"
#include "state/general_mgr.h"
#include "support/journey.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/navigation_view.h"
#include "ui/toolkit/tween/n_tween_group.h"

// A visit as a new player makes it: the HUD's visits button opens Wancheng's generals, the visit
// tab shows the generals who serve the player there, and a visit to Zhao Yun goes to the server,
// whose answer lowers his visits left with one gain picture.
namespace vt::recruitment {
namespace {

using testing::HubRoad;

constexpr int32_t kVisitsFunction = 101395;
constexpr int32_t kZhaoYun = 190001;
constexpr int32_t kWancheng = 3;
constexpr int16_t kVisitRequest = 160;
constexpr int16_t kLotteryRequest = 172;
constexpr int32_t kTavernTab = 1017004;
// The common guests' draw button on the tab, and the draw-once button of its panel.
constexpr int kCommonGuestsButton = 20;
constexpr int kDrawOnceButton = 10;
constexpr int kWelcomeButton = 13;

Ref<VisitItem> RowOf(VisitTabBase& tab, int32_t id) {
  for (const Ref<VisitItem>& row : tab._items) {
    if (row && row->VTQ_GeneralVisitResponse() &&
        row->VTQ_GeneralVisitResponse()->General_id() == id)
      return row;
  }
  return nullptr;
}

TEST(VisitJourney, TheHudOpensTheCitysGeneralsAndAVisitLowersTheVisitsLeft) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapHudFunction(kVisitsFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(GeneralInteractiveView::kSceneId));
  auto screen = resources::SceneMgr::Instance()->Get<GeneralInteractiveView>(
      GeneralInteractiveView::kSceneId);
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->CurrentDungeonId(), kWancheng);
  journey.ExpectText(GeneralInteractiveView::TitleLabel, "Wancheng");

  Ref<VisitTabView> visits;
  Ref<VisitItem> zhao;
  ASSERT_TRUE(journey.WaitUntil([&] {
    visits = screen->Object().GetComponentInChildren<VisitTabView>();
    zhao = visits ? RowOf(*visits, kZhaoYun) : nullptr;
    return static_cast<bool>(zhao);
  })) << "the visit tab shows no row for Zhao Yun";
  auto visitsLeft = [&] {
    const std::string* text =
        ui::VTRefDataExtension::GetText(*zhao->RefData(), VisitItem::VisitsLabel);
    return text ? *text : std::string();
  };
  EXPECT_EQ(visitsLeft(), "Visits left: 5/5");
  journey.Step(30);

  // Zhao Yun's row stands in the list's second line, partly below its edge: a finger on the
  // first row's visit button drags the list up (screen points run up) until his row shows.
  Ref<VisitItem> first = visits->_items.front();
  ASSERT_TRUE(first && first != zhao);
  journey.DragObject(testing::Journey::FindElementIn(Ref<engine::SceneObject>(&first->Object()),
                                                     VisitItem::VisitButton),
                     {0, 150});
  journey.Step(90);
  const int before = journey.RequestCount(journey.GamePeer(), kVisitRequest);
  journey.TapIn(Ref<engine::SceneObject>(&zhao->Object()), VisitItem::VisitButton);
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return journey.RequestCount(journey.GamePeer(), kVisitRequest) > before; }));
  EXPECT_TRUE(road.GamePeerSaw(
      kVisitRequest,
      R"({"ReqType": 1, "General_id": 190001, "Dungeon_id": 3, "Visit_num": 1, "Yijian_visit": true})"));
  ASSERT_TRUE(journey.WaitUntil([&] { return visitsLeft() == "Visits left: 4/5"; }))
      << "the row shows " << visitsLeft();
  Ref<engine::Transform> mount = zhao->AnimationMount();
  ASSERT_TRUE(mount);
  ASSERT_TRUE(journey.WaitUntil([&] {
    return mount->Object().GetComponentsInChildren<ui::nTweenGroup>(true).size() == 1;
  })) << "one visit made plays one gain picture";
}

// A draw in the tavern: the tavern's tab, the common guests' panel and one draw; the three
// generals of the answer come in the new-general dialog one after another.
TEST(VisitJourney, ADrawInTheTavernBringsEachGeneralInANewGeneralDialog) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapHudFunction(kVisitsFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(GeneralInteractiveView::kSceneId));
  auto screen = resources::SceneMgr::Instance()->Get<GeneralInteractiveView>(
      GeneralInteractiveView::kSceneId);
  ASSERT_TRUE(screen);
  Ref<ui::UINavigationItem> tavernTab;
  ASSERT_TRUE(journey.WaitUntil([&] {
    for (const Ref<ui::UINavigationItem>& item : screen->NavigationItems()) {
      if (item && item->Data && item->Data->Id() == kTavernTab) tavernTab = item;
    }
    return static_cast<bool>(tavernTab);
  }));
  journey.Step(30);
  journey.TapObject(Ref<engine::SceneObject>(&tavernTab->Object()));
  Ref<AlehouseTabView> tavern;
  ASSERT_TRUE(journey.WaitUntil([&] {
    tavern = screen->Object().GetComponentInChildren<AlehouseTabView>();
    return tavern && tavern->left && tavern->right;
  })) << "the tavern shows no pools";
  journey.Step(30);
  journey.TapIn(Ref<engine::SceneObject>(&tavern->Object()), kCommonGuestsButton);
  Ref<LotteryPanel> panel;
  ASSERT_TRUE(journey.WaitUntil([&] {
    panel = tavern->RefData()->GetEngineElement<LotteryPanel>(AlehouseTabView::LeftPanel);
    return panel && panel->Object().ActiveInHierarchy();
  }));
  journey.Step(30);
  journey.TapIn(Ref<engine::SceneObject>(&panel->Object()), kDrawOnceButton);
  ASSERT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kLotteryRequest, R"({"ReqType": 1})"); }));
  EXPECT_TRUE(road.GamePeerSaw(
      kLotteryRequest, R"({"ReqType": 1, "Lottery_type": 1, "Lottery_num": 1, "Dungeon_id": 3})"));

  // Each general in turn: his dialog shows his name, and closing it brings the next.
  for (const char* name : {"Gan Ning", "Zhang Liao", "Dian Wei"}) {
    auto shownName = [&] {
      Ref<engine::SceneObject> label = journey.FindShown(resources::GeneralShowView::NameLabel);
      auto dialog = label ? label->GetComponentInParent<resources::GeneralShowView>() : nullptr;
      const std::string* text = dialog
                                    ? ui::VTRefDataExtension::GetText(
                                          *dialog->RefData(), resources::GeneralShowView::NameLabel)
                                    : nullptr;
      return text ? *text : std::string();
    };
    ASSERT_TRUE(journey.WaitUntil([&] { return shownName() == name; }))
        << name << " does not come; the dialog shows " << shownName();
    journey.Step(40);
    Ref<engine::SceneObject> welcome;
    ASSERT_TRUE(journey.WaitUntil([&] {
      welcome = journey.FindShown(kWelcomeButton);
      return static_cast<bool>(welcome);
    }));
    journey.TapObject(welcome);
    ASSERT_TRUE(journey.WaitUntil([&] { return shownName() != name; }))
        << name << "'s dialog does not close";
  }
  // The drawn generals are the player's now: the roster and the formation list them.
  for (const int32_t drawn : {190015, 190016, 190018}) {
    Ptr<messages::VTQ_GeneralResponse> general =
        state::GeneralMgr::Instance()->GetGeneralResponse(drawn);
    ASSERT_TRUE(general) << drawn;
    EXPECT_EQ(general->State(), 0) << drawn << " is not owned";
  }
  journey.Step(60);
  EXPECT_FALSE(journey.FindShown(resources::GeneralShowView::NameLabel))
      << "a general's dialog came twice";
}

}  // namespace
}  // namespace vt::recruitment
