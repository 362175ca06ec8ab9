/*
 * Opens the screen of a map point, moves between its garrison, own troops and reinforcement tabs,
 * and checks what the cards draw and which requests their keys send. The point comes from the
 * controller singleton and is named to the screen by a goto message, while troops reach the panels
 * as dispatched game events, without a server response. Time passes only through stepped frames,
 * so a countdown can be followed tick by tick. The tab list must be in the tables before the
 * screen opens, and the screen must be open before a tab is chosen.
 */
#include <gtest/gtest.h>

#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/map/clan_fight_map_view.h"
#include "features/clan_fight/satrap_tabs.h"
#include "features/clan_fight/troops/clan_fight_garrison.h"
#include "features/clan_fight/troops/clan_fight_troops_list_panel.h"
#include "features/clan_fight/troops/satrap_viewer.h"
#include "protocol/clan/clan_fight_map.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/item/bag.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "state/player_bag_mgr.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::clan_fight {
namespace {

using core::VTRefDataBaseExtension;
using messages::ClanFightTroopsResponse;
using messages::RequestId;
using messages::VTQ_ClanFightRequest;
using ui::VTRefDataExtension;
using Troops = List<Ptr<ClanFightTroopsResponse>>;
using Card = ClanFightTroopPanelItem;
using Offer = ClanFightReinforcementPanelItem;

// The fixture puts this point into the controller, so a goto of "4" finds it.
constexpr int32_t kLuoyang = 4;
constexpr int32_t kHorn = 51001;
// Positions in the screen's NavigationItems, so they must match the order in which PutSatrapTabs
// lays out the tabs.
constexpr size_t kGarrisonTab = 0, kOwnTroopsTab = 1, kReinforcementTab = 2;

// An empty status leaves the field unset instead of setting it to an empty text. A status such as
// "Marching#65" holds the words to show and, after the hash, the seconds left.
Ptr<ClanFightTroopsResponse> Troop(int32_t id, int8_t state, const std::string& status = "") {
  auto troop = MakePtr<ClanFightTroopsResponse>();
  troop->SetTroopsId(id);
  troop->SetTroopsName("Troop " + std::to_string(id));
  troop->SetState(state);
  if (!status.empty()) troop->SetStatus(status);
  return troop;
}

// Shared setup: one known point, the words the cards use, and helpers to open a tab, raise events
// and read cards. The destructor resets the controller, or points and clans set by one test would
// stay for the next.
class ClanFightTroopsPanelTest : public vt::testing::FeatureTest {
 protected:
  ClanFightTroopsPanelTest() {
    ClanFightMapView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    // No clan is set on the point here; the test about hidden tabs gives it one.
    auto point = MakePtr<messages::ClanFightPointResponse>();
    point->SetPoint_id(kLuoyang);
    point->SetPointName("Luoyang");
    ClanFightCtrl::Instance()->UpdatePointResponse(point);
    // The words that the checks compare with: "Go" and "Revive" on the action button, "Idle" once
    // a countdown is over, and a pattern that turns 3 and 5 into "3/5".
    SetStringDict(22703, {{20, "Go"}, {21, "Revive"}});
    SetStringDict(22501, {{1, "Idle"}});
    SetText(1005, "{0}/{1}");
  }
  ~ClanFightTroopsPanelTest() override {
    vt::testing::PackedComponents::Uninstall();
    ClanFightCtrl::Instance()->OnSingletonReset();
  }

  // The point's screen on its tab `tab` (0 the garrison), the panel shown there.
  template <class T>
  Ref<T> OpenTab(size_t tab) {
    PutSatrapTabs(*tables);
    screen = RefCast<SatrapViewer>(
        OpenTemplate(SatrapViewer::kSceneId, vt::testing::PackedTemplate(SatrapViewer::kSceneId)));
    screen->HandleGotoMsg(std::to_string(kLuoyang));
    StepFrames(3);
    Choose(tab);
    return ShownPanel<T>(*screen);
  }
  void Choose(size_t tab) {
    // Works the tab through its own function, as a press would. With at(), a tab that does not
    // exist throws instead of reading past the end.
    screen->NavigationItems().at(tab)->_OnFunction(0);
    StepFrames(3);
  }
  // One second of the clock, in frames.
  void Second() { StepFrames(10, 0.1); }
  // Goes straight to the event manager, so a panel must already be open and listening to receive
  // the troops.
  void Raise(int32_t event, Troops troops) {
    app::GameEventManager::Instance()->Dispatch(event, app::MakeInput(std::move(troops)));
    StepFrames(1);
  }
  // Lists the types of the requests in the order they were sent. Nothing is cleared between
  // checks, so each expected list also holds the earlier requests.
  std::vector<int> ClanFightTypes() {
    std::vector<int> types;
    for (const auto& r : Requests<VTQ_ClanFightRequest>(RequestId::ClanFight)) {
      types.push_back(r->ReqType());
    }
    return types;
  }
  static bool Shows(const Ref<Card>& card, int id) {
    return VTRefDataBaseExtension::GetVisible(*card->RefData(), id, true);
  }
  static bool Shows(const Ref<Offer>& card, int id) {
    return VTRefDataBaseExtension::GetVisible(*card->RefData(), id, true);
  }
  static int Width(const Ref<Card>& card, int id) {
    Ref<ui::UIWidget> widget = card->RefData()->GetEngineElement<ui::UIWidget>(id);
    // A missing widget gives -1, which cannot be mistaken for a real width.
    return widget ? widget->width() : -1;
  }
  // The text of a label, or of the label inside a button.
  template <class C>
  static std::string Text(const Ref<C>& card, int id) {
    // Tries the text bound to the id first, then a label below the object, as in a button. When
    // neither exists the result is a marker, so a failed check shows that the label was missing
    // and not empty. As a template it serves cards, offers and the screen itself.
    core::IVTRefData& table = *card->RefData();
    if (const std::string* text = VTRefDataExtension::GetText(table, id)) return *text;
    Ref<engine::SceneObject> object = table.GetEngineElementSceneObject(id);
    Ref<ui::UILabel> label = object ? object->GetComponentInChildren<ui::UILabel>() : nullptr;
    return label ? label->text() : "<no label>";
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  // Set by OpenTab or by the test itself; Choose needs it to be set first.
  Ref<SatrapViewer> screen;
};

TEST_F(ClanFightTroopsPanelTest,
       ThePointScreenOpensOnItsGarrisonAndKeepsOnlyItOnAnotherClansPoint) {
  // The player and Luoyang get clan 7, Chang'an gets 8. The own point therefore keeps all three
  // tabs and the other one only its garrison.
  constexpr int32_t kOwnClan = 7, kChangan = 6;
  auto foreign = MakePtr<messages::ClanFightPointResponse>();
  foreign->SetPoint_id(kChangan);
  foreign->SetPointName("Chang'an");
  foreign->SetClan_id(kOwnClan + 1);
  ClanFightCtrl::Instance()->UpdatePointResponse(foreign);
  ClanFightCtrl::Instance()->GetPoint(kLuoyang)->SetClan_id(kOwnClan);
  SetAttribute(messages::PlayerAttribute::clan, kOwnClan);
  SetText(SatrapViewer::kGotoTitle, "Point garrison");
  PutSatrapTabs(*tables);
  // One round: the goto message, the title it must give, and which of the three tabs stay active.
  struct Case {
    std::string msg, title;
    std::vector<bool> tabs;
  } cases[] = {
      {"4", "Luoyang", {true, true, true}},
      {"6", "Chang'an", {true, false, false}},
      // A point the map does not hold hides nothing and keeps the screen's own title.
      {"0", "Point garrison", {true, true, true}},
  };
  for (const Case& c : cases) {
    screen = RefCast<SatrapViewer>(
        OpenTemplate(SatrapViewer::kSceneId, vt::testing::PackedTemplate(SatrapViewer::kSceneId)));
    screen->HandleGotoMsg(c.msg);
    StepFrames(3);
    std::vector<bool> shown;
    for (const auto& tab : screen->NavigationItems())
      shown.push_back(tab && tab->Object().ActiveSelf());
    EXPECT_EQ(shown, c.tabs) << c.msg;
    EXPECT_EQ(Text(screen, SatrapViewer::TitleLabel), c.title) << c.msg;
    // The garrison's page is shown first, and both of its halves are told the point.
    auto players = ShownPanel<ClanFightGarrisonPlayerView>(*screen, SatrapViewer::PlayersPanel);
    ASSERT_TRUE(players) << c.msg;
    // Holds for "0" as well: the garrison is told point 0 although the map has no such point.
    EXPECT_EQ(players->PointId(), std::stoi(c.msg));
    EXPECT_TRUE(ShownPanel<ClanFightGarrisonTroopsView>(*screen, SatrapViewer::TroopsPanel));
    // Closes the screen and lets it go before the next round opens a new one, so no round sees the
    // tabs or title of the last.
    screen->OnBack();
    StepFrames(2);
  }
}

// The tabs may come before the goto that names the point: the garrison waits for it, so its
// panels are told the point rather than none.
TEST_F(ClanFightTroopsPanelTest, TabsThatComeBeforeTheGotoShowTheGarrisonOnceThePointIsNamed) {
  PutSatrapTabs(*tables);
  screen = RefCast<SatrapViewer>(
      OpenTemplate(SatrapViewer::kSceneId, vt::testing::PackedTemplate(SatrapViewer::kSceneId)));
  StepFrames(3);
  // Shows that the tabs are really there, so the missing current item in the next check comes from
  // the wait and not from an empty tab bar.
  ASSERT_EQ(screen->NavigationItems().size(), 3u);
  EXPECT_FALSE(screen->currentShowItem());
  screen->HandleGotoMsg(std::to_string(kLuoyang));
  StepFrames(3);
  auto players = ShownPanel<ClanFightGarrisonPlayerView>(*screen, SatrapViewer::PlayersPanel);
  ASSERT_TRUE(players);
  EXPECT_EQ(players->PointId(), kLuoyang);
}

TEST_F(ClanFightTroopsPanelTest, TheOwnTroopsTabAsksOnEachVisitAndShowsTheTroopsInIdOrder) {
  auto panel = OpenTab<ClanFightTroopsListPanel>(kOwnTroopsTab);
  ASSERT_TRUE(panel);
  // The garrison is shown first when the screen opens, yet only one request is listed: the
  // garrison tab sends no clan fight request, and the own troops tab sends type 2.
  EXPECT_EQ(ClanFightTypes(), (std::vector<int>{2}));
  // Each visit to the tab asks afresh.
  Choose(kGarrisonTab);
  Choose(kOwnTroopsTab);
  EXPECT_EQ(ClanFightTypes(), (std::vector<int>{2, 2}));

  // Ids -1 and 0 get no card, and 3 and 1 arrive out of order, so two cards remain, 1 and then 3.
  // Troop 3 is in state 2, dead, which makes one dead id and keeps the revive button enabled.
  Raise(app::GameEventConst::ClanFight_InitTroop,
        Troops{Troop(3, 2), Troop(-1, 1), Troop(1, 1), Troop(0, 1)});
  ASSERT_EQ(panel->items.size(), 2u);
  EXPECT_EQ(panel->items[0]->VTThriftData()->TroopsId(), 1);
  EXPECT_EQ(panel->items[1]->VTThriftData()->TroopsId(), 3);
  EXPECT_EQ(panel->deadTroopIds.Count(), 1);
  auto revive = panel->RefData()->GetEngineElement<ui::VTUIEventTrigger>(
      ClanFightTroopsListPanel::ReviveAllButton);
  EXPECT_EQ(revive->State(), ui::VTUITriggerState::Normal);
  EXPECT_EQ(Text(panel->items[1], Card::ActionButton), "Revive");
  EXPECT_TRUE(Shows(panel->items[1], Card::DeadMark));

  panel->_OnFunction(ClanFightTroopsListPanel::ReviveAllKey);
  auto sent = Requests<VTQ_ClanFightRequest>(RequestId::ClanFight).back();
  // Reviving all is one request of type 17 that lists the dead ids, here only 3.
  EXPECT_EQ(sent->ReqType(), 17);
  ASSERT_EQ(sent->TroopsIdList().Count(), 1);
  EXPECT_EQ(sent->TroopsIdList()[0], 3);

  // One troop's change reaches its card only; with nobody dead the button greys but still sends.
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::ClanFight_Update_Troop,
                                              app::MakeInput(Troop(3, 1)));
  EXPECT_EQ(Text(panel->items[1], Card::ActionButton), "Go");
  // The new list replaces the old: troop 3 is gone and nobody is dead, so the next request goes
  // out with an empty id list.
  Raise(app::GameEventConst::ClanFight_InitTroop, Troops{Troop(1, 1)});
  EXPECT_EQ(revive->State(), ui::VTUITriggerState::ShowButDisable);
  panel->_OnFunction(ClanFightTroopsListPanel::ReviveAllKey);
  EXPECT_EQ(Requests<VTQ_ClanFightRequest>(RequestId::ClanFight).back()->TroopsIdList().Count(), 0);
}

TEST_F(ClanFightTroopsPanelTest, AStatusCountdownTicksEachSecondAndEndsOnItsLastTick) {
  auto panel = OpenTab<ClanFightTroopsListPanel>(kOwnTroopsTab);
  // Three kinds of status: 65 seconds to count, which reads as 1 minute and 5 seconds; no hash, so
  // nothing to count; and a hash followed by something that is no number.
  Raise(app::GameEventConst::ClanFight_InitTroop,
        Troops{Troop(1, 1, "Marching#65"), Troop(2, 5, "Resting"), Troop(3, 1, "Odd#x")});
  Ref<Card> marching = panel->items[0];
  EXPECT_EQ(Text(marching, Card::StatusLabel), "Marching");
  EXPECT_TRUE(Shows(marching, Card::CountdownLabel));
  EXPECT_EQ(Text(marching, Card::CountdownLabel), "(00:01:05)");
  // Kept while the countdown still shares the line, to compare with the width once it is gone.
  const int besideCountdown = Width(marching, Card::StatusLabel);
  Second();
  EXPECT_EQ(Text(marching, Card::CountdownLabel), "(00:01:04)");
  // One tick has passed and 62 more follow, so 65 - 63 leaves 2. The action button must still be
  // there at this point.
  for (int second = 0; second < 62; ++second) Second();
  EXPECT_EQ(Text(marching, Card::CountdownLabel), "(00:00:02)");
  EXPECT_TRUE(Shows(marching, Card::ActionButton));
  // The tick that shows the last second ends the countdown.
  Second();
  EXPECT_FALSE(Shows(marching, Card::CountdownLabel));
  EXPECT_EQ(Text(marching, Card::StatusLabel), "Idle");
  // Alone on its line the status takes the room the countdown left, so "Defeated" reads whole.
  EXPECT_GT(Width(marching, Card::StatusLabel), besideCountdown + 60);
  // The end of the countdown also swaps the buttons: the action goes and the idle button takes its
  // place.
  EXPECT_FALSE(Shows(marching, Card::ActionButton));
  EXPECT_TRUE(Shows(marching, Card::IdleButton));

  // A troop without a point offers its formation instead of the action, and counts nothing.
  Ref<Card> resting = panel->items[1];
  EXPECT_EQ(Text(resting, Card::StatusLabel), "Resting");
  EXPECT_FALSE(Shows(resting, Card::ActionButton));
  EXPECT_TRUE(Shows(resting, Card::IdleButton));
  EXPECT_FALSE(Shows(resting, Card::CountdownLabel));
  // Both statuses now stand alone on their line, so both must have the same full width.
  EXPECT_EQ(Width(resting, Card::StatusLabel), Width(marching, Card::StatusLabel));
  // A countdown that is no number ends at its first tick.
  EXPECT_EQ(Text(panel->items[2], Card::StatusLabel), "Idle");
}

TEST_F(ClanFightTroopsPanelTest, ACardsKeysReviveRecallAndClearTheMarchLine) {
  auto panel = OpenTab<ClanFightTroopsListPanel>(kOwnTroopsTab);
  // Ids follow the card positions, card 0 with troop 1 and card 1 with troop 2, so the loop can
  // expect card + 1 as the troop id. Troop 2 is dead.
  Raise(app::GameEventConst::ClanFight_InitTroop, Troops{Troop(1, 1), Troop(2, 2)});
  int cleared = 0;
  int dropped = 0;
  // The handler writes to locals of this test by reference, so the event must not be raised after
  // the test body ends.
  app::GameEventManager::Instance()->Register(
      app::GameEventConst::CLAN_MAP_TRANSPORT_TROOPS_DELETE_LINE,
      Bind(&hintLog, [&](const Ptr<app::InputEventParam>& p) {
        ++dropped;
        cleared = p->GetParam<int32_t>(0);
        return Ptr<app::OutEventParam>();
      }));
  struct Case {
    int card, key, type;
  };
  // The living troop's action key sends type 5. For the dead one both the action and the edit key
  // send 17, the type that revives.
  for (const Case& c :
       {Case{0, Card::ActionKey, 5}, Case{1, Card::ActionKey, 17}, Case{1, Card::EditKey, 17}}) {
    panel->items[static_cast<size_t>(c.card)]->_OnFunction(c.key);
    auto sent = Requests<VTQ_ClanFightRequest>(RequestId::ClanFight).back();
    EXPECT_EQ(sent->ReqType(), c.type) << "card " << c.card << " key " << c.key;
    EXPECT_EQ(sent->TroopsId(), c.card + 1);
  }
  // Three keys were used but the event came once, for troop 1: reviving leaves the march lines
  // alone.
  EXPECT_EQ(dropped, 1);
  EXPECT_EQ(cleared, 1);
}

TEST_F(ClanFightTroopsPanelTest, AnOfferShowsTheBagAgainstItsNeedAndSpendsIt) {
  auto panel = OpenTab<ClanFightReinforcementListPanel>(kReinforcementTab);
  ASSERT_TRUE(panel);
  EXPECT_EQ(ClanFightTypes(), (std::vector<int>{41}));
  auto bag = MakePtr<messages::VTQ_PlayerBagResponse>();
  auto entry = MakePtr<messages::VTQ_BagResponse>();
  // The instance id 800 differs from the item id on purpose of the check below, which can then
  // tell which of the two the request carries.
  entry->SetInstanceID(800);
  entry->SetItemId(kHorn);
  entry->SetNums(3);
  bag->SetPlayerBag(List<Ptr<messages::VTQ_BagResponse>>{entry});
  state::PlayerBagMgr::Instance()->Update(bag);
  // A need below zero builds an offer without any cost, while zero builds one whose cost asks for
  // nothing. The panel has to cope with both.
  auto offer = [](int32_t id, int32_t need) {
    auto troop = Troop(id, 0);
    troop->SetTroopsNum(2);
    if (need < 0) return troop;
    auto item = MakePtr<messages::VTQ_ItemDetailResponse>();
    item->SetItemId(kHorn);
    item->SetDescription("A war horn");
    auto cost = MakePtr<messages::VTQ_ResourceResponse>();
    cost->SetNum(need);
    cost->SetItemDetail(item);
    troop->SetResourceList(List<Ptr<messages::VTQ_ResourceResponse>>{cost});
    return troop;
  };
  Raise(app::GameEventConst::ClanFight_InitTroop, Troops{offer(1, 5), offer(2, 0), offer(3, -1)});
  ASSERT_EQ(panel->items.size(), 3u);
  Ref<Offer> lacking = panel->items[0];
  // Gives the bar time to reach its value before it is read: 3 horns of 5 needed is 0.6.
  StepFrames(20);
  EXPECT_NEAR(VTRefDataExtension::GetSliderValue(*lacking->RefData(), Offer::ProgressSlider), 0.6f,
              1e-4f);
  EXPECT_EQ(Text(lacking, Offer::ProgressLabel), "3/5");
  EXPECT_TRUE(Shows(lacking, Offer::LackingPart));
  EXPECT_FALSE(Shows(lacking, Offer::EnoughPart));
  EXPECT_EQ(Text(lacking, Offer::TroopCountLabel), "2");
  // A need of nothing draws an empty bar, not a division by zero.
  EXPECT_EQ(VTRefDataExtension::GetSliderValue(*panel->items[1]->RefData(), Offer::ProgressSlider),
            0.0f);
  // Three horns cover a need of zero, so this offer counts as having enough.
  EXPECT_TRUE(Shows(panel->items[1], Offer::EnoughPart));

  // The key sends its request although the bag has fewer horns than needed, and the amount is the
  // whole need of 5, not the 3 held.
  lacking->_OnFunction(Offer::UseKey);
  auto used = Requests<messages::VTQ_PlayerBagRequest>(RequestId::PlayerBag);
  ASSERT_EQ(used.size(), 1u);
  EXPECT_EQ(used[0]->ReqType(), 9);
  // Despite the field's name it carries the item id of the horn, not the bag entry's 800.
  EXPECT_EQ(used[0]->Instance_id(), kHorn);
  EXPECT_EQ(used[0]->Num(), 5);
  // Using an offer also asks for the reinforcement list again, so a second 41 follows the one sent
  // when the tab opened.
  EXPECT_EQ(ClanFightTypes(), (std::vector<int>{41, 41}));
  // An offer with no cost shows its name only and its use does nothing.
  EXPECT_EQ(Text(panel->items[2], Offer::NameLabel), "Troop 3");
  panel->items[2]->_OnFunction(Offer::UseKey);
  // Still one bag request in all, the one from the first offer.
  EXPECT_EQ(Requests<messages::VTQ_PlayerBagRequest>(RequestId::PlayerBag).size(), 1u);
}

}  // namespace
}  // namespace vt::clan_fight
