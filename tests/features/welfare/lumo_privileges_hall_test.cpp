/*
 * Drives the privileges hall screen by pushing server answers into it and checks the requests it
 * sends, the panels and rows it shows and the reward tips it raises. A test opens the screen from
 * its packed template and pushes a button list first, because the list brings in the panels that a
 * later hall list fills. Asked() then reads back the hall requests sent so far. The tab the screen
 * remembers is static, so the fixture resets it before each test.
 */
#include <gtest/gtest.h>

#include "app/events/game_event_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/welfare/halls/lumo_hall_panels.h"
#include "features/welfare/halls/lumo_player_privileges_hall_view.h"
#include "features/welfare/welfare_install.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "protocol/session/channel_hall.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/controls/ui_event_trigger.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::welfare {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_LumoHall;
using messages::VTQ_LumoHallbutton;
using messages::VTQ_LumoHallRequest;
using messages::VTQ_LumoHallResponse;
using View = LumoPlayerPrivilegesHallView;
// These ids work twice: as the button ids put into an answer and as the keys under which Panels()
// holds the loaded panels.
constexpr int kList = 6701402;
constexpr int kOneHall = 6701403;
// A button id whose panel the content does not have.
constexpr int kMissing = 6701499;

// Builds the answer that lists the tabs, in the order of `ids`. When `chosen` is empty the
// answer's button id is left unset, which is how a test pushes a list that names no tab.
Ptr<VTQ_LumoHallResponse> Buttons(const std::vector<int>& ids, std::optional<int> chosen) {
  auto answer = MakePtr<VTQ_LumoHallResponse>();
  answer->SetRespType(View::ButtonList);
  auto list = List<Ptr<VTQ_LumoHallbutton>>::Make();
  for (int id : ids) {
    auto button = MakePtr<VTQ_LumoHallbutton>();
    button->SetButtonID(id);
    button->SetButtonName("Privileges");
    list.Add(button);
  }
  answer->SetHallButtonList(list);
  if (chosen) answer->SetButtonID(*chosen);
  return answer;
}

// Builds the answer that lists the halls, one for each state and in the same order, so a test can
// match a row of the panel to the state it passed at that index.
Ptr<VTQ_LumoHallResponse> Halls(const std::vector<int8_t>& states) {
  auto answer = MakePtr<VTQ_LumoHallResponse>();
  answer->SetRespType(View::HallList);
  auto list = List<Ptr<VTQ_LumoHall>>::Make();
  int32_t id = 10;
  for (int8_t state : states) {
    auto hall = MakePtr<VTQ_LumoHall>();
    // The id is raised before it is used, so the first hall is 11. Halls({2, 0, 1}) gives hall 11
    // state 2, hall 12 state 0 and hall 13 state 1.
    hall->SetHallID(++id);
    hall->SetHallName("Weekly privilege");
    hall->SetHallState(state);
    list.Add(hall);
  }
  answer->SetHallList(list);
  return answer;
}

// A reward of hover kind `kind`, an item that describes itself.
Ptr<messages::HoverResource> Reward(int32_t kind) {
  auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
  // The tip test reads this same sentence back from the label inside the tip, so the two must stay
  // equal.
  detail->SetDescription("Jade, the currency of the court.");
  auto item = MakePtr<messages::VTQ_ResourceResponse>();
  item->SetResource("Jade");
  item->SetIcon(2002);
  item->SetNum(5);
  item->SetItemDetail(detail);
  auto reward = MakePtr<messages::HoverResource>();
  // The tip test uses two kinds: 2, which shows the tip held under id 302, and 0, which raises no
  // tip event.
  reward->SetHoverType(kind);
  reward->SetResource(item);
  return reward;
}

// The tip events as raised: 998 with the item it names, 997 without.
struct TipEvents : Trackable {
  TipEvents() {
    auto events = app::GameEventManager::Instance();
    events->Register(HoverOverEvent, Bind(this, [this](const Ptr<app::InputEventParam>& param) {
                       seen.push_back(HoverOverEvent);
                       // An event raised without a parameter records a null item, so a test
                       // comparing the item fails on that check and does not crash here.
                       item = param ? param->GetParam<Ref<LumoPlayerPropItem>>(0) : nullptr;
                       return Ptr<app::OutEventParam>();
                     }));
    events->Register(HoverOutEvent, Bind(this, [this](const Ptr<app::InputEventParam>&) {
                       seen.push_back(HoverOutEvent);
                       return Ptr<app::OutEventParam>();
                     }));
  }
  std::vector<int> seen;
  Ref<LumoPlayerPropItem> item;
};

// Where the pointer rests on `prop`: the middle of its touch area.
glm::vec2 Over(engine::Camera& camera, LumoPlayerPropItem& prop) {
  // The first trigger that has a widget on its own object decides the point. Triggers without one
  // are passed over.
  for (const Ref<ui::UIEventTrigger>& trigger :
       prop.Object().GetComponentsInChildren<ui::UIEventTrigger>(true)) {
    if (Ref<ui::UIWidget> area = trigger->Object().GetComponent<ui::UIWidget>()) {
      return vt::testing::ScreenMiddle(camera, *area);
    }
  }
  // ADD_FAILURE marks the test as failed but lets it run on. The ASSERT macros can't be used here,
  // since they return without a value and this function has to return one.
  ADD_FAILURE() << "the reward has no touch area";
  return {};
}

class LumoPrivilegesHallTest : public vt::testing::FeatureTest {
 protected:
  LumoPrivilegesHallTest() {
    Install(Scene().Registry());
    SetRow(Row(View::kSceneId, {ResponseId::LumoHall}));
    vt::testing::PackedComponents::Install(components);
    // The value is static and outlives the screen, so a tab kept by an earlier test could
    // otherwise be chosen again here.
    View::s_currentId = 0;
  }
  ~LumoPrivilegesHallTest() override { vt::testing::PackedComponents::Uninstall(); }
  Ref<View> Open() {
    return RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId)));
  }
  // Gives the hall requests of the whole test, with the latest at the back. Tests that expect
  // silence compare the size before and after a step.
  std::vector<Ptr<VTQ_LumoHallRequest>> Asked() {
    return Requests<VTQ_LumoHallRequest>(RequestId::LumoHall);
  }
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(LumoPrivilegesHallTest, TheNamedTabIsChosenOnceEveryPanelHasLoaded) {
  Ref<View> hall = Open();
  // The list names kOneHall, whose panel does load, yet the third button holds the choice back: a
  // tab is opened only when the whole list has its panels.
  Push(ResponseId::LumoHall, Buttons({kList, kOneHall, 6701404}, kOneHall));
  // 6701404 has no panel of its own in the content: nothing is chosen.
  EXPECT_TRUE(Asked().empty());
  EXPECT_EQ(hall->Panels().size(), 2u);

  // Without 6701404 each listed button has its panel, so the named tab opens with a single
  // request: type kOpenTab, hall 0, button 6701403.
  Push(ResponseId::LumoHall, Buttons({kList, kOneHall}, kOneHall));
  ASSERT_EQ(Asked().size(), 1u);
  EXPECT_EQ(Asked()[0]->ReqType(), View::kOpenTab);
  EXPECT_EQ(Asked()[0]->HallID(), 0);
  EXPECT_EQ(Asked()[0]->ButtonID(), kOneHall);
  // Both ids were already loaded by the first list. Pushing them again leaves two panels, and only
  // the chosen one is active.
  ASSERT_EQ(hall->Panels().size(), 2u);
  EXPECT_TRUE(hall->Panels().at(kOneHall)->PanleGo()->ActiveSelf());
  EXPECT_FALSE(hall->Panels().at(kList)->PanleGo()->ActiveSelf());
  std::vector<int> anchors;
  // The shorter list does not shrink Buttons(): the item of the dropped tab stays in it, switched
  // off, and has to be skipped.
  for (const auto& button : hall->Buttons()) {
    if (!button->Object().ActiveSelf()) continue;  // the third of the list before
    anchors.push_back(
        button->RefData()
            ->GetEngineElement<ui::VTUIEventTrigger>(LumoPlayerPrivilegesHallButtonItem::Trigger)
            ->Guid());
  }
  // The guids are not the button ids themselves. In list order, the button for 6701402 carries
  // 6701401 and the one for 6701403 carries 6701402.
  EXPECT_EQ(anchors, (std::vector<int>{6701401, 6701402}));

  // Claiming in the one-hall panel before its hall came sends hall id 0.
  hall->Panels().at(kOneHall)->PanleGo()->GetComponent<LumoOneHallPanel>()->_OnFunction(100);
  // Type 2 is the claim. The request that opened the tab came earlier, so the claim is looked for
  // at the back.
  EXPECT_EQ(Asked().back()->ReqType(), 2);
  EXPECT_EQ(Asked().back()->HallID(), 0);
  EXPECT_EQ(Asked().back()->ButtonID(), kOneHall);
}

TEST_F(LumoPrivilegesHallTest, AHallWithAPanelThatFailsToLoadSelectsAndSendsNothing) {
  Ref<View> hall = Open();
  // kList is named and has a panel, but the missing panel beside it is enough to keep the screen
  // from selecting anything.
  Push(ResponseId::LumoHall, Buttons({kList, kMissing}, kList));
  // The frames give the failed load time to finish, so the empty request list shows the settled
  // result and not merely an early one.
  StepFrames(5);
  EXPECT_TRUE(Asked().empty());
  EXPECT_EQ(hall->CurrentPanel(), nullptr);
  // The tab of the missing panel, touched, hides what shows and asks for nothing.
  hall->ButtonClick(hall->Buttons()[1]);
  EXPECT_TRUE(Asked().empty());
}

TEST_F(LumoPrivilegesHallTest, ListRowsShowTheirStatesAndClaimWithTheTab) {
  Ref<View> hall = Open();
  // The tab list has to come first: it loads and selects the panel whose rows the hall list then
  // fills.
  Push(ResponseId::LumoHall, Buttons({kList}, kList));
  Push(ResponseId::LumoHall, Halls({2, 0, 1}));
  auto* panel = hall->Panels()
                    .at(kList)
                    ->PanleGo()
                    ->GetComponent<LumoPlayerPrivilegesHall_6701402_Panel>()
                    .Get();
  ASSERT_TRUE(panel);
  ASSERT_EQ(panel->Rows().size(), 3u);
  std::vector<ui::VTUITriggerState> states;
  for (const auto& row : panel->Rows()) {
    states.push_back(row->RefData()
                         ->GetEngineElement<ui::VTUIEventTrigger>(
                             LumoPlayerPrivilegesHall_6701402_Item::ClaimButton)
                         ->State());
  }
  // The button follows the hall's state: 2 hides it, 0 shows it disabled and 1 makes it usable.
  EXPECT_EQ(states, (std::vector<ui::VTUITriggerState>{ui::VTUITriggerState::Hide,
                                                       ui::VTUITriggerState::ShowButDisable,
                                                       ui::VTUITriggerState::Normal}));
  // State 2 replaces the hidden button with the claimed mark, so the row still tells why there is
  // nothing to press.
  EXPECT_TRUE(panel->Rows()[0]
                  ->RefData()
                  ->GetEngineElementSceneObject(LumoPlayerPrivilegesHall_6701402_Item::ClaimedMark)
                  ->ActiveSelf());
  // The third row is the one in state 1, whose button is usable. Its hall has id 10 + 3 = 13, and
  // the claim carries that id together with the tab it was made in.
  panel->Rows()[2]->_OnFunction(LumoPlayerPrivilegesHall_6701402_Item::ClaimKey);
  EXPECT_EQ(Asked().back()->ReqType(), 2);
  EXPECT_EQ(Asked().back()->HallID(), 13);
  EXPECT_EQ(Asked().back()->ButtonID(), kList);
}

TEST_F(LumoPrivilegesHallTest, TheKeptTabBelongsToTheAccountThatChoseIt) {
  // The account is set before the screen opens and chooses, because the remembered tab is tied to
  // the account signed in at that time.
  app::VTUserInfo::GameUserId = 501;
  Ref<View> hall = Open();
  Push(ResponseId::LumoHall, Buttons({kList, kOneHall}, kOneHall));
  // The same account again, without a named tab: its last tab.
  Push(ResponseId::LumoHall, Buttons({kList, kOneHall}, std::nullopt));
  EXPECT_EQ(Asked().back()->ButtonID(), kOneHall);
  // Taken as the baseline: the list pushed for the other account must leave this number as it is.
  const size_t asked = Asked().size();
  // Another account signed in since: no tab of the first one's.
  app::VTUserInfo::GameUserId = 502;
  // With no named tab and a remembered one that belongs to account 501, the screen sends nothing.
  // It does not fall back to the first tab.
  Push(ResponseId::LumoHall, Buttons({kList, kOneHall}, std::nullopt));
  EXPECT_EQ(Asked().size(), asked);
}

TEST_F(LumoPrivilegesHallTest, ThePointerOnARewardShowsItsTipBesideItAndLeavingHidesIt) {
  // The listeners are registered before the screen opens, so `seen` covers the tip events of the
  // whole visit.
  TipEvents events;
  Ref<View> hall = Open();
  Push(ResponseId::LumoHall, Buttons({kList}, kList));
  auto answer = Halls({1});
  // One hall holds both kinds of reward, so the pointer can go straight from one with a tip to one
  // without.
  answer->HallList()[0]->SetHoverList({Reward(2), Reward(0)});
  Push(ResponseId::LumoHall, answer);
  StepFrames(60);  // the cells loaded, the list sprung to its first hall to claim
  auto panel = hall->Panels().at(kList)->PanleGo()->GetComponent<LumoHallPanelBase>();
  const auto& props =
      panel->GetComponent<LumoPlayerPrivilegesHall_6701402_Panel>()->Rows()[0]->props;
  ASSERT_EQ(props.size(), 2u);
  Ref<core::IVTRefData> table = panel->RefData();
  auto shown = [&](int id) { return table->GetEngineElementSceneObject(id)->ActiveSelf(); };
  // The tip has to start hidden, or finding it shown after the pointer moves would prove nothing.
  ASSERT_FALSE(shown(302));

  Player().MoveTo(Over(Camera(), *props[0]).x, Over(Camera(), *props[0]).y);
  // Comparing the whole list also rules out a repeated hover event and a leaving event raised too
  // early.
  EXPECT_EQ(events.seen, (std::vector<int>{HoverOverEvent}));
  EXPECT_EQ(events.item, props[0]);
  // Kind 2 picks the tip at 302; its neighbours at 301 and 303 stay hidden.
  EXPECT_TRUE(shown(302));
  EXPECT_FALSE(shown(301));
  EXPECT_FALSE(shown(303));
  auto tip = table->GetEngineElement<ui::HoverTipsWidget>(302);
  // The tip has a frame for either side and shows one of them. For this reward it is the right
  // one.
  EXPECT_TRUE(
      tip->RefData()->GetEngineElementSceneObject(ui::HoverTipsWidget::RightFrame)->ActiveSelf());
  EXPECT_FALSE(
      tip->RefData()->GetEngineElementSceneObject(ui::HoverTipsWidget::LeftFrame)->ActiveSelf());
  EXPECT_EQ(tip->GetTransform().Position(), props[0]->GetTransform().Position());
  // The content object inside the tip has a reference table of its own, so the label is looked up
  // there and not in the tip's table.
  Ref<core::IVTRefData> content = tip->RefData()
                                      ->GetEngineElementSceneObject(ui::HoverTipsWidget::Content)
                                      ->GetComponent<core::IVTRefData>();
  EXPECT_EQ(content->GetEngineElement<ui::UILabel>(ui::HoverTipsWidget::TextLabel)->text(),
            "Jade, the currency of the court.");

  // From one reward to the one without a tip: the first's leaving hides it, the second says
  // nothing.
  Player().MoveTo(Over(Camera(), *props[1]).x, Over(Camera(), *props[1]).y);
  // Kind 0 adds no hover event of its own, so the one new entry is the first reward's leaving.
  EXPECT_EQ(events.seen, (std::vector<int>{HoverOverEvent, HoverOutEvent}));
  EXPECT_FALSE(shown(302));

  // Back on the first, then a press: the tip goes as the finger comes down.
  Player().MoveTo(Over(Camera(), *props[0]).x, Over(Camera(), *props[0]).y);
  // The tip must be open again before the press, otherwise finding it hidden afterwards would say
  // nothing about the press.
  ASSERT_TRUE(shown(302));
  Player().Press(Over(Camera(), *props[0]).x, Over(Camera(), *props[0]).y);
  EXPECT_FALSE(shown(302));
}

}  // namespace
}  // namespace vt::welfare
