#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "engine/scene/scene_object.h"
#include "features/allies/allies_install.h"
#include "features/allies/camps/barbecue_building.h"
#include "features/allies/camps/barbecue_view.h"
#include "features/dungeon_city/dungeon_city.h"
#include "net/request_factory.h"
#include "protocol/activity/bonfire.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "resources/dialogs/abstract_dialog_view.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"

namespace vt::allies {
namespace {

using messages::RequestId;
using messages::VTQ_BonfireBarbecueRequest;

class BarbecueBuildingTest : public vt::testing::FeatureTest {
 protected:
  BarbecueBuildingTest() { Install(Scene().Registry()); }
  std::vector<Ptr<VTQ_BonfireBarbecueRequest>> Sent() {
    return Requests<VTQ_BonfireBarbecueRequest>(RequestId::BonfireBarbecue);
  }
};

// The grill asks for the bonfire each time it comes into view, not while it is hidden.
TEST_F(BarbecueBuildingTest, AsksForTheBonfireEachTimeItIsShown) {
  Ref<engine::SceneObject> grill = Scene().CreateObject("grill");
  grill->AddComponent<ui::VTRefData>();
  grill->AddComponent<BarbecueBuilding>();
  Step();
  ASSERT_EQ(Sent().size(), 1u);
  grill->SetActive(false);
  Step();
  EXPECT_EQ(Sent().size(), 1u);
  grill->SetActive(true);
  Step();
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  for (const auto& request : sent) {
    EXPECT_EQ(request->ReqType(), BarbecueBuilding::kStateRequest);
    EXPECT_EQ(request->Id(), BarbecueBuilding::kFromBuilding);
    EXPECT_EQ(request->AllyUserId(), 0);
    EXPECT_EQ(request->Dungeon_id(), 0);
  }
}

}  // namespace
}  // namespace vt::allies

namespace vt::allies {
namespace {

using messages::AllyBonfireInfo;
using messages::ResponseId;
using messages::VTQ_BonfireBarbecueResponse;

// The bonfire as its goto opens it, against its scenario: three grills (Liu Xuan roasting,
// Sun Ce's dish done, Guan Yinping's grill empty), a fire of 5400 of 7200 s and three log lines.
class BarbecueViewTest : public vt::testing::FeatureTest {
 protected:
  BarbecueViewTest() {
    Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
  }
  ~BarbecueViewTest() override { vt::testing::PackedComponents::Uninstall(); }

  Ref<BarbecueView> Open() {
    UseScenario("barbecue_view.json");
    view = RefCast<BarbecueView>(
        OpenTemplate(BarbecueView::kSceneId, vt::testing::PackedTemplate(BarbecueView::kSceneId),
                     Row(BarbecueView::kSceneId, {ResponseId::BonfireBarbecue})));
    net::RequestFactory::SendVTQ_BonfireBarbecueRequest(0, 0, 0, 0);
    AnswerSent();
    StepFrames(3);
    return view;
  }
  std::vector<Ptr<messages::VTQ_BonfireBarbecueRequest>> Sent() {
    return Requests<messages::VTQ_BonfireBarbecueRequest>(RequestId::BonfireBarbecue);
  }
  int Sent(int8_t op) {
    int n = 0;
    for (const auto& request : Sent()) n += request->ReqType() == op;
    return n;
  }
  std::string Text(core::IVTRefData& table, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(table, id);
    return text ? *text : "";
  }
  bool Shows(core::IVTRefData& table, int id) {
    return table.GetEngineElementSceneObject(id)->ActiveSelf();
  }
  std::vector<std::string> Log() {
    std::vector<std::string> lines;
    for (const Ref<engine::SceneObject>& line : view->uILabels)
      if (line) lines.push_back(Text(*line->GetComponent<core::IVTRefData>(), 1));
    return lines;
  }
  Ptr<VTQ_BonfireBarbecueResponse> Fire(int8_t kind, int32_t countdown, int32_t max) {
    auto reply = MakePtr<VTQ_BonfireBarbecueResponse>();
    reply->SetRespType(kind);
    reply->SetCountdown(countdown);
    reply->SetMaxCountdown(max);
    return reply;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<BarbecueView> view;
  // The test content has no portrait table.
  vt::testing::ExpectLoggedError noPortraits{"generalIcon"};
};

TEST_F(BarbecueViewTest, TheFirstStateBuildsTheGrillsAndTheLog) {
  ASSERT_TRUE(Open());
  ASSERT_EQ(view->items.size(), 3u);
  core::IVTRefData& screen = *view->RefData();
  EXPECT_TRUE(Shows(screen, BarbecueView::FireEffect));
  EXPECT_EQ(Text(screen, BarbecueView::FireTimeLabel), "01:30:00");
  using Item = BarbecueAllyItem;
  core::IVTRefData& roasting = *view->items[0]->RefData();
  core::IVTRefData& done = *view->items[1]->RefData();
  core::IVTRefData& empty = *view->items[2]->RefData();
  EXPECT_TRUE(Shows(roasting, Item::RoastBar));
  EXPECT_FALSE(Shows(roasting, Item::PausedMark));
  EXPECT_TRUE(Shows(done, Item::DoneMark));
  EXPECT_TRUE(Shows(empty, Item::EmptyLook));
  EXPECT_FALSE(Shows(empty, Item::DishHolder));
  // Each grill sits in its own slot.
  EXPECT_EQ(view->items[2]->Object().GetTransform().Parent(), screen.GetEngineElementTransform(3));
  EXPECT_EQ(Log(), (std::vector<std::string>{"Sun Ce fed the fire.",
                                             "Liu Xuan put roast lamb on the grill.",
                                             "Sun Ce's spiced fish is done."}));
}

// Feeding: the fire's value moves but its running tick keeps its pace, the button waits out the
// cool-down, and the new line comes on top of the log.
TEST_F(BarbecueViewTest, FeedingTheFireKeepsOneTickAndPutsItsLineOnTop) {
  ASSERT_TRUE(Open());
  Tap(BarbecueView::FeedButton);
  AnswerSent();
  StepFrames(3);
  EXPECT_EQ(Sent(BarbecueView::FeedFire), 1);
  EXPECT_GE(view->countDwon, 7190);
  core::IVTRefData& screen = *view->RefData();
  EXPECT_EQ(screen.GetEngineElement<ui::VTUIEventTrigger>(BarbecueView::FeedButton)->State(),
            ui::VTUITriggerState::ShowButDisable);
  ASSERT_EQ(Log().size(), 4u);
  EXPECT_EQ(view->uILabels.back()->GetTransform().SiblingIndex(), 0);
  const int32_t before = view->countDwon;
  for (int i = 0; i < 60; ++i) Step(0.05);
  EXPECT_EQ(before - view->countDwon, 3);
}

// A fire of 5 shows 5 down to 0 on six ticks and goes out on the seventh, once; the grills stop.
TEST_F(BarbecueViewTest, TheFireShowsZeroForASecondThenGoesOut) {
  ASSERT_TRUE(Open());
  Deliver(static_cast<int16_t>(ResponseId::BonfireBarbecue), Fire(0, 5, 10));
  core::IVTRefData& screen = *view->RefData();
  std::vector<std::string> shown;
  for (int tick = 0; tick < 8; ++tick) {
    shown.push_back(Text(screen, BarbecueView::FireTimeLabel));
    for (int i = 0; i < 20; ++i) Step(0.05);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"00:00:05", "00:00:04", "00:00:03", "00:00:02",
                                             "00:00:01", "00:00:00", "", ""}));
  EXPECT_FALSE(Shows(screen, BarbecueView::FireEffect));
  EXPECT_EQ(Sent(BarbecueView::FireOut), 1);
}

// With the fire out, a grill whose dish still has time shows it is paused; no fire tick runs.
TEST_F(BarbecueViewTest, AnOutFireLeavesRoastingGrillsPaused) {
  ASSERT_TRUE(Open());
  auto reply = Fire(0, 0, 7200);
  auto grill = MakePtr<AllyBonfireInfo>();
  grill->SetUserid(1001);
  grill->SetItemResource(MakePtr<messages::VTQ_ResourceResponse>());
  grill->SetCountdown(60);
  grill->SetMaxCountdown(120);
  auto grills = List<Ptr<AllyBonfireInfo>>::Make();
  grills.Add(grill);
  reply->SetAllyBonfireInfoList(grills);
  Deliver(static_cast<int16_t>(ResponseId::BonfireBarbecue), reply);
  ASSERT_EQ(view->items.size(), 1u);
  EXPECT_TRUE(Shows(*view->items[0]->RefData(), BarbecueAllyItem::PausedMark));
  // The tick of the fire that burnt before shows 0 once more, then the fire is out for good.
  for (int i = 0; i < 60; ++i) Step(0.05);
  EXPECT_FALSE(view->IsInvoking(BarbecueView::kFireTick));
  EXPECT_EQ(Sent(BarbecueView::FireOut), 1);
  EXPECT_TRUE(Shows(*view->items[0]->RefData(), BarbecueAllyItem::PausedMark));
  const int32_t left = view->items[0]->remainingTime;
  for (int i = 0; i < 60; ++i) Step(0.05);
  EXPECT_EQ(view->items[0]->remainingTime, left);
}

// An ally joining or leaving asks for the bonfire again, only while the screen is shown.
TEST_F(BarbecueViewTest, AlliesComingAndGoingAskAgainOnlyWhileShown) {
  ASSERT_TRUE(Open());
  const int before = Sent(BarbecueView::AskState);
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::JOIN_ALLY_RESPONSE);
  EXPECT_EQ(Sent(BarbecueView::AskState), before + 1);
  view->Object().SetActive(false);
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::LEAVE_ALLY_RESPONSE);
  EXPECT_EQ(Sent(BarbecueView::AskState), before + 1);
}

// Touching a finished dish takes it, on another ally's grill too.
TEST_F(BarbecueViewTest, TouchingADoneDishTakesIt) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(view->items[1]->itemData);
  view->items[1]->itemData->OnFunction();
  const auto sent = Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back()->ReqType(), BarbecueAllyItem::TakeDish);
  EXPECT_EQ(sent.back()->AllyUserId(), 1002);
}

}  // namespace
}  // namespace vt::allies

#include "features/allies/camps/barbecue_ingredient_panel.h"

namespace vt::allies {
namespace {

// The grill panels over the bonfire, against its scenario: three relishes, six dishes of traits
// 1, 2, 3, 2, 4 and 1, the roll giving the spiced lamb (3104, trait 2).
class BarbecuePanelsTest : public BarbecueViewTest {
 protected:
  BarbecuePanelsTest() {
    SetText(MyBarbecueIngredientPanel::kPickHintText, "Roll first");
    SetText(MyBarbecueIngredientPanel::kRoastHintText, "Roast it");
  }
  Ref<MyBarbecueIngredientPanel> OpenOwn() {
    if (!Open()) return nullptr;
    view->OpenSubPanel(BarbecueView::SubPanelType::Create, nullptr);
    // The panel asks for its relishes, picks the first and asks for its dishes.
    for (int i = 0; i < 3; ++i) AnswerSent();
    StepFrames(3);
    return view->myBarbecueIngredientPanel
               ? view->myBarbecueIngredientPanel->GetComponent<MyBarbecueIngredientPanel>()
               : nullptr;
  }
  std::vector<int32_t> Ids(int8_t op) {
    std::vector<int32_t> ids;
    for (const auto& request : Sent())
      if (request->ReqType() == op) ids.push_back(request->Id());
    return ids;
  }
  std::vector<int32_t> ShownDishes(MyBarbecueIngredientPanel& panel) {
    std::vector<int32_t> ids;
    for (const auto& row : panel.barbecueDishesItems)
      if (row && row->Object().ActiveSelf() && row->ResourceResponse)
        ids.push_back(row->ResourceResponse->Resource_id());
    return ids;
  }
  ui::VTUITriggerState RollState(MyBarbecueIngredientPanel& panel) {
    auto button = panel.RefData()->GetEngineElement<ui::VTUIEventTrigger>(
        MyBarbecueIngredientPanel::RollButton);
    return button ? button->State() : ui::VTUITriggerState::Normal;
  }
};

// The first relish is picked by its own button and asks for its dishes once; touching it again
// asks nothing, another relish asks for its own.
TEST_F(BarbecuePanelsTest, TheFirstRelishIsPickedAndAsksOnce) {
  Ref<MyBarbecueIngredientPanel> panel = OpenOwn();
  ASSERT_TRUE(panel);
  EXPECT_EQ(Sent(RelishesOp), 1);
  ASSERT_EQ(panel->barbecueRelishItems.size(), 3u);
  EXPECT_EQ(Ids(DishesOp), (std::vector<int32_t>{1}));
  EXPECT_EQ(ShownDishes(*panel), (std::vector<int32_t>{3101, 3102, 3103, 3104, 3105, 3106}));
  // Each dish is named under its plain cell.
  for (const auto& row : panel->barbecueDishesItems) {
    ASSERT_TRUE(row && row->dishCell);
    EXPECT_FALSE(row->dishCell->ItemName().empty()) << row->ResourceResponse->Resource_id();
    EXPECT_EQ(Text(*row->RefData(), BarbecueDishesItem::NameLabel), row->dishCell->ItemName());
  }
  panel->barbecueRelishItems[0]->OnFunction();
  EXPECT_EQ(Ids(DishesOp), (std::vector<int32_t>{1}));
  panel->barbecueRelishItems[2]->OnFunction();
  EXPECT_EQ(Ids(DishesOp), (std::vector<int32_t>{1, 3}));
  // Nothing rolled yet: roasting waits.
  EXPECT_EQ(Text(*panel->RefData(), MyBarbecueIngredientPanel::HintLabel), "Roll first");
}

// The panel's own Roll button rolls for the picked relish, as a player's tap on it does: the
// panel's blocker behind its parts keeps taps from the bonfire below without catching them first.
TEST_F(BarbecuePanelsTest, ATapOnTheRollButtonRolls) {
  Ref<MyBarbecueIngredientPanel> panel = OpenOwn();
  ASSERT_TRUE(panel);
  Ref<engine::SceneObject> button =
      panel->RefData()->GetEngineElementSceneObject(MyBarbecueIngredientPanel::RollButton);
  ASSERT_TRUE(button);
  TapObject(*button);
  StepFrames(2);
  EXPECT_EQ(Ids(RollOp), (std::vector<int32_t>{1}));
}

// The free rolls left read as one text with their number, and not at all once none are left.
TEST_F(BarbecuePanelsTest, TheFreeRollsReadWithTheirNumber) {
  SetText(MyBarbecueIngredientPanel::kFreeRollsText, "Free rolls: {0}");
  Ref<MyBarbecueIngredientPanel> panel = OpenOwn();
  ASSERT_TRUE(panel);
  EXPECT_EQ(Text(*panel->RefData(), MyBarbecueIngredientPanel::FreeLabel), "Free rolls: 2");
  auto info = MakePtr<messages::BarbecueRefreshInfo>();
  info->SetFreeNum(0);
  panel->Refresh(info);
  StepFrames(120, 0.05);
  EXPECT_EQ(Text(*panel->RefData(), MyBarbecueIngredientPanel::FreeLabel), "");
}

// A roll runs the mark over the dishes, stops on the rolled one and drops the dishes of lower
// trait, keeping those of its own; the roll button is grey meanwhile and opens again after.
TEST_F(BarbecuePanelsTest, ARollDropsTheWeakerDishes) {
  Ref<MyBarbecueIngredientPanel> panel = OpenOwn();
  ASSERT_TRUE(panel);
  panel->OnFunction(MyBarbecueIngredientPanel::RollKey);
  EXPECT_EQ(Ids(RollOp), (std::vector<int32_t>{1}));
  EXPECT_EQ(RollState(*panel), ui::VTUITriggerState::ShowButDisable);
  AnswerSent();
  StepFrames(120, 0.05);
  EXPECT_EQ(ShownDishes(*panel), (std::vector<int32_t>{3102, 3103, 3104, 3105}));
  EXPECT_EQ(RollState(*panel), ui::VTUITriggerState::Normal);
  // The rolled mark sits on the rolled dish.
  engine::Transform* mark =
      panel->RefData()->GetEngineElementTransform(MyBarbecueIngredientPanel::RolledMark);
  ASSERT_TRUE(mark && mark->Parent());
  EXPECT_EQ(mark->Parent(), &panel->barbecueDishesItems[3]->Object().GetTransform());
}

// A rolled id that no dish holds ends after the second pass with nothing dropped, and the roll
// button opens again instead of staying grey.
TEST_F(BarbecuePanelsTest, ARollOnNoDishDropsNothingAndOpensTheButton) {
  Ref<MyBarbecueIngredientPanel> panel = OpenOwn();
  ASSERT_TRUE(panel);
  panel->OnFunction(MyBarbecueIngredientPanel::RollKey);
  auto info = MakePtr<messages::BarbecueRefreshInfo>();
  info->SetRefreshId(9999);
  panel->Refresh(info);
  StepFrames(10, 0.05);
  EXPECT_EQ(RollState(*panel), ui::VTUITriggerState::ShowButDisable);
  StepFrames(110, 0.05);
  EXPECT_EQ(ShownDishes(*panel).size(), 6u);
  EXPECT_EQ(RollState(*panel), ui::VTUITriggerState::Normal);
  // A cancelled confirmation opens it too.
  panel->OnFunction(MyBarbecueIngredientPanel::RollKey);
  app::GameEventManager::Instance()->Dispatch(resources::DialogViewScript::kCancelledEvent);
  EXPECT_EQ(RollState(*panel), ui::VTUITriggerState::Normal);
}

// Roasting sends the relish and closes the panel, whose close removes only its own handlers.
TEST_F(BarbecuePanelsTest, RoastingClosesThePanelAndLeavesOtherListeners) {
  Ref<MyBarbecueIngredientPanel> panel = OpenOwn();
  ASSERT_TRUE(panel);
  int heard = 0;
  Ref<engine::SceneObject> other = Scene().CreateObject("listener");
  auto listener = other->AddComponent<ui::VTRefData>();
  app::GameEventManager::Instance()->Register(
      resources::DialogViewScript::kCancelledEvent,
      Bind(listener.Get(), [&heard](const Ptr<app::InputEventParam>&) {
        ++heard;
        return Ptr<app::OutEventParam>();
      }));
  panel->OnFunction(MyBarbecueIngredientPanel::RoastKey);
  EXPECT_EQ(Ids(RoastOp), (std::vector<int32_t>{1}));
  StepFrames(20);
  EXPECT_FALSE(panel->Object().ActiveSelf());
  app::GameEventManager::Instance()->Dispatch(resources::DialogViewScript::kCancelledEvent);
  EXPECT_EQ(heard, 1);
}

// An ally's grill shows its dish and time only for that type, and counts down with the fire.
TEST_F(BarbecuePanelsTest, TheAllyGrillShowsOnlyForAnAllysGrill) {
  ASSERT_TRUE(Open());
  view->OpenSubPanel(BarbecueView::SubPanelType::Other, view->items[1]);
  StepFrames(3);
  ASSERT_TRUE(view->barbecueIngredientPanel);
  auto panel = view->barbecueIngredientPanel->GetComponent<BarbecueIngredientPanel>();
  ASSERT_TRUE(panel);
  auto record = MakePtr<AllyBonfireInfo>();
  record->SetCountdown(3);
  for (int type : {1, 2}) {
    panel->Init(type, record);
    EXPECT_FALSE(Shows(*panel->RefData(), BarbecueIngredientPanel::AllyLook)) << type;
  }
  panel->Init(3, record);
  EXPECT_TRUE(Shows(*panel->RefData(), BarbecueIngredientPanel::AllyLook));
  EXPECT_EQ(Text(*panel->RefData(), BarbecueIngredientPanel::TimeLabel), "00:00:03");
  panel->OnOffCountDwon(true);
  StepFrames(25, 0.1);
  EXPECT_EQ(Text(*panel->RefData(), BarbecueIngredientPanel::TimeLabel), "00:00:01");
}

// Every dish the scripted server's grill offers has a picture of its own, drawn by hand in the
// cast's atlas: a millet cake does not show as the fish, nor the duck as the boar's roast.
TEST(BarbecueDishesTest, EachDishOfTheGrillHasAPictureOfItsOwn) {
  namespace fs = std::filesystem;
  const fs::path content(VT_CONTENT_DIR);
  std::ifstream file(content / "peer" / "barbecue_view.json");
  ASSERT_TRUE(file);
  const nlohmann::json scenario = nlohmann::json::parse(file);
  std::map<std::string, std::set<int>> iconsByDish;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
    if (node.is_object()) {
      if (auto dishes = node.find("BarbecueResource"); dishes != node.end() && dishes->is_array()) {
        for (const auto& dish : *dishes)
          iconsByDish[dish.at("Resource").get<std::string>()].insert(dish.at("Icon").get<int>());
      }
      for (const auto& [key, value] : node.items()) walk(value);
    } else if (node.is_array()) {
      for (const auto& value : node) walk(value);
    }
  };
  walk(scenario);
  ASSERT_GE(iconsByDish.size(), 6u);
  std::map<int, std::string> dishByIcon;
  for (const auto& [dish, icons] : iconsByDish) {
    SCOPED_TRACE(dish);
    ASSERT_EQ(icons.size(), 1u) << "one dish, one picture";
    const int icon = *icons.begin();
    auto [other, fresh] = dishByIcon.emplace(icon, dish);
    EXPECT_TRUE(fresh) << "shares icon " << icon << " with " << other->second;
    EXPECT_TRUE(fs::exists(content / "cast" / "art" / (std::to_string(icon) + ".svg"))) << icon;
  }
}

}  // namespace
}  // namespace vt::allies
