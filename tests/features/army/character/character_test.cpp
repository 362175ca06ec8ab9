// The character screen and its nobility and war drum tabs, played from the shipped templates
// against the scenario the client runs with.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "core/components/vt_ref_data_base_extension.h"
#include "features/army/character/character_install.h"
#include "features/army/character/character_view.h"
#include "features/army/character/nobility_view.h"
#include "features/army/character/war_drum_view.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/general/nobility.h"
#include "protocol/item/resource.h"
#include "protocol/item/war_drum.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/binding/vt_simple_signals.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::army {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_FightDrumAllResponse;
using messages::VTQ_FightDrumRequest;
using messages::VTQ_NobilityAllResponse;
using messages::VTQ_NobilityRequest;
using messages::VTQ_NobilityResponse;
using Nobility = NobilityTabView;

// The ids under which the tests push nobility and drum answers.
constexpr auto kNobilityAnswer = static_cast<ResponseId>(330);
constexpr auto kDrumAnswer = static_cast<ResponseId>(318);

// The payment of a machine that has none, as the desktop's is.
class RefusingPay final : public ui::IPayService {
 public:
  bool IsOpenPay() override { return true; }
  // Records the order instead of paying, as amount, goods id and shop id in that sequence, so a
  // test can compare a whole purchase with one array.
  void Recharge(int32_t amount, int32_t goodsId, int32_t shopId) override {
    asked.push_back({amount, goodsId, shopId});
  }
  std::vector<std::array<int32_t, 3>> asked;
};

// Builds one row of the function table. The tab's component id travels inside the command's JSON
// as ExtraId, the same id a goto carries to choose the tab.
Ptr<data::FunctionItem> Tab(int32_t id, const std::string& name, int component) {
  auto entry = MakePtr<data::FunctionItem>();
  entry->SetId(id);
  entry->SetType(CharacterView::kTabMenuType);
  entry->SetFuncName(name);
  entry->SetCmd(R"({"Items":[{"ExtraId":)" + std::to_string(component) + "}]}");
  return entry;
}

// A price in coins, to be weighed against the player's money attribute, which the fixture sets to
// 5000.
Ptr<messages::VTQ_ResourceResponse> Coins(int32_t num) {
  auto coins = MakePtr<messages::VTQ_ResourceResponse>();
  coins->SetType(1);
  coins->SetResource("Coins");
  coins->SetNum(num);
  return coins;
}

// The level equals the id, and the name is Commandant for id 1 and Viscount for the others. With
// promotable false the upgrade list stays unset, which is how the tests describe the last rank.
Ptr<VTQ_NobilityResponse> Rank(int32_t id, int32_t exp, int32_t maxExp, bool promotable = true) {
  auto rank = MakePtr<VTQ_NobilityResponse>();
  rank->SetId(id);
  rank->SetName(id == 1 ? "Commandant" : "Viscount");
  rank->SetLevel(id);
  rank->SetExp(exp);
  rank->SetMax_exp(maxExp);
  if (promotable) rank->SetUpgradeList({Coins(1500)});
  return rank;
}

// The first rank of the list is the one the tab shows as held, whatever its id: {Rank(2, 1, 3),
// Rank(1, 0, 1)} makes rank 2 current. respType matches the kind of request being answered, 0 for
// the listing, 1 for a promotion and 2 for the salary. An awardState of 1 means the salary is
// already claimed, 0 that it is due.
Ptr<VTQ_NobilityAllResponse> Ranks(int8_t respType, List<Ptr<VTQ_NobilityResponse>> ranks,
                                   int32_t awardState = 0) {
  auto answer = MakePtr<VTQ_NobilityAllResponse>();
  answer->SetRespType(respType);
  answer->SetAwardState(awardState);
  answer->SetNobilityList(ranks);
  return answer;
}

// Level 0 stands for a drum not yet bought, and the top level is 6. The levels argument decides
// which records the answer lists; later answers in the test pass none, and the tab goes on with
// the records it received before.
Ptr<VTQ_FightDrumAllResponse> Drum(int8_t respType, int32_t level,
                                   const std::vector<int32_t>& levels) {
  auto answer = MakePtr<VTQ_FightDrumAllResponse>();
  answer->SetRespType(respType);
  answer->SetLevel(level);
  answer->SetMax_level(6);
  answer->SetAmount(30);
  answer->SetGoods_id(13);
  auto list = List<Ptr<messages::VTQ_FightDrumResponse>>::Make();
  for (int32_t l : levels) {
    auto record = MakePtr<messages::VTQ_FightDrumResponse>();
    record->SetLevel(l);
    record->SetName("Drum of Thunder");
    record->SetDesc("March speed +4%");
    record->SetIcon(6803110);
    record->SetUpgradeConditionList({Coins(3000)});
    list.Add(record);
  }
  answer->SetDrumList(list);
  return answer;
}

// State 2 is a badge being worn, 1 one that is owned, and 0 one that can still be made.
Ptr<messages::VTQ_NobilityBadgeResponse> Badge(int32_t id, int32_t state) {
  auto badge = MakePtr<messages::VTQ_NobilityBadgeResponse>();
  badge->SetBadge_id(id);
  badge->SetName("Tiger signet");
  badge->SetIcon(6803301);
  badge->SetState(state);
  badge->SetResourceList({Coins(600)});
  return badge;
}

// Badges travel in the same message type as the ranks, but here the rank list stays unset and only
// the badge list is filled.
Ptr<VTQ_NobilityAllResponse> Badges(int8_t respType,
                                    List<Ptr<messages::VTQ_NobilityBadgeResponse>> badges) {
  auto answer = MakePtr<VTQ_NobilityAllResponse>();
  answer->SetRespType(respType);
  answer->SetBadgeList(badges);
  return answer;
}

// Existence is tested first, so an element missing from the table counts as hidden and visibility
// is asked only for an id that is there.
bool Shown(core::IVTRefData& table, int id) {
  return table.Exist(id) && core::VTRefDataBaseExtension::GetVisible(table, id, true);
}

// Sets up the packed components, a recording pay service, the texts, a function table with two
// tabs and 5000 coins. Tests open the screen with Open, switch tabs with Choose, and reach the
// open tab's component through Page.
class CharacterTest : public vt::testing::FeatureTest {
 protected:
  CharacterTest() {
    InstallCharacter(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    core::VTServices::Instance()->Register<ui::IPayService>(pay);
    SetText(1005, "{0}/{1}");
    SetText(WarDrumNotActivationPanel::kPriceText, "Price: {0} yuan");
    // Nobility has the lower entry id, so it becomes tab 0 and the war drum tab 1, although the
    // drum is written first.
    data::FunctionItemList table;
    table.SetItems(Map<int32_t, Ptr<data::FunctionItem>>{
        {1015002, Tab(1015002, "War drum", WarDrumTabView::kComponentId)},
        {1015001, Tab(1015001, "Nobility", Nobility::kComponentId)}});
    tables->Put("FunctionItemList", table);
    // Enough for each price used below: 1500 for a promotion, 3000 for a drum level and 600 for a
    // badge.
    SetAttribute(messages::PlayerAttribute::money, 5000);
  }
  ~CharacterTest() override { vt::testing::PackedComponents::Uninstall(); }

  // The three frames let the tab row and its first page load before the screen is returned. The
  // result is empty if the top screen is not a character view.
  Ref<CharacterView> Open() {
    OpenTemplate(CharacterView::kSceneId, vt::testing::PackedTemplate(CharacterView::kSceneId));
    StepFrames(3);
    return RefCast<CharacterView>(TopScreen());
  }
  // Empty while no page is open. Asking for a tab's component type is also how the tests find out
  // which tab is showing.
  template <class T>
  Ref<T> Page(const Ref<CharacterView>& screen) {
    Ref<engine::SceneObject> page = screen->currentShowItem();
    return page ? page->GetComponent<T>() : nullptr;
  }
  // Goes through a tap on the navigation item, as a player would, so the index follows the sorted
  // tab row and not the order of the table.
  void Choose(const Ref<CharacterView>& screen, int index) {
    TapObject(screen->NavigationItems()[index]->Object());
    StepFrames(2);
  }
  // Counts how often a component was loaded. A count of 1 after several visits shows that the page
  // was reused.
  int Loads(int id) {
    return static_cast<int>(std::count(components->loads.begin(), components->loads.end(), id));
  }
  // The request kinds in the order they were sent, so a test can check both what was asked and
  // that nothing else was.
  std::vector<int8_t> NobilityKinds() {
    std::vector<int8_t> kinds;
    for (const auto& r : Requests<VTQ_NobilityRequest>(RequestId::Nobility))
      kinds.push_back(r->ReqType());
    return kinds;
  }
  // Looks in the tab's own table, because the bar belongs to the page and not to the screen around
  // it.
  float Bar(Nobility& tab) {
    return tab.RefData()->GetEngineElement<ui::UIProgressBar>(Nobility::ExpBar)->value();
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ptr<RefusingPay> pay = MakePtr<RefusingPay>();
};

TEST_F(CharacterTest, TabsFollowTheFunctionTableAndStayLoadedUntilMemoryRunsLowInTheCache) {
  Ref<CharacterView> screen = Open();
  ASSERT_TRUE(screen);
  ASSERT_EQ(screen->NavigationItems().size(), 2u);
  // Sorted by entry id, the first one open with the screen, its data asked for.
  Ref<Nobility> nobility = Page<Nobility>(screen);
  ASSERT_TRUE(nobility);
  EXPECT_EQ(screen->GetSubComponentId(nobility->Object()), Nobility::kComponentId);
  EXPECT_EQ(screen->GetSubComponentId(screen->Object()), 0);
  EXPECT_TRUE(screen->IsModelShown());
  Choose(screen, 1);
  ASSERT_TRUE(Page<WarDrumTabView>(screen));
  // The page left behind is hidden, not destroyed, which is what lets it come back without a
  // second load.
  EXPECT_FALSE(nobility->Object().ActiveSelf());
  // Chosen again: shown from what was loaded, and it asks anew.
  Choose(screen, 0);
  EXPECT_EQ(Page<Nobility>(screen), nobility);
  EXPECT_EQ(Loads(Nobility::kComponentId), 1);
  // One listing was asked when the screen opened and one on the return to the tab.
  EXPECT_EQ(NobilityKinds(), (std::vector<int8_t>{0, 0}));

  // The signal is keyed by the type of the level and carries the value in a std::any, so the
  // stored type must be exactly VTGCMemLevel for a receiver to cast it back.
  auto signal = [] {
    ui::VTSimpleSignals::Instance()->Send(typeid(ui::VTGCMemLevel),
                                          std::any(ui::VTGCMemLevel::GC_Low));
  };
  signal();  // on top: kept
  EXPECT_TRUE(nobility);
  // From here on the screen counts as cached. The same low memory signal that was ignored while it
  // was on top may now free its pages.
  static_cast<ui::IVTSceneViewer&>(*screen)._OnCachePush();
  ui::VTSimpleSignals::Instance()->Send(typeid(ui::VTGCMemLevel), std::any(ui::VTGCMemLevel::GC));
  EXPECT_TRUE(nobility);  // only the lowest level frees
  signal();
  StepFrames(1);
  // The local Ref turns false although it is still in scope: it follows the object's life and does
  // not prolong it.
  EXPECT_FALSE(nobility);
  EXPECT_FALSE(screen->HasSubComponents());
}

// The HUD's entries reach one tab of the screen by a goto whose extra id is the tab's component:
// whether it comes while the tab row is still loading or once the screen is up.
TEST_F(CharacterTest, AGotoOpensTheTabItsExtraIdNames) {
  // Opens the template directly, because the Open helper would step three frames and the goto
  // below has to arrive before the tabs are loaded.
  OpenTemplate(CharacterView::kSceneId, vt::testing::PackedTemplate(CharacterView::kSceneId));
  auto screen = RefCast<CharacterView>(TopScreen());
  ASSERT_TRUE(screen);
  // Wraps a single command in a list, with the component id as its extra id, which is the value
  // that selects the tab.
  auto goTo = [&](int component) {
    auto cmd = MakePtr<data::VTGotoCmd>();
    cmd->SetExtraId(component);
    auto list = MakePtr<data::VTGotoCmdList>();
    list->SetItems(List<Ptr<data::VTGotoCmd>>::Make());
    list->Items().Add(cmd);
    screen->Goto(list, 0, true, nullptr);
  };
  goTo(WarDrumTabView::kComponentId);
  StepFrames(3);
  EXPECT_TRUE(Page<WarDrumTabView>(screen));
  goTo(Nobility::kComponentId);
  StepFrames(2);
  EXPECT_TRUE(Page<Nobility>(screen));
  // An id no tab loads leaves the open tab as it is.
  goTo(12345);
  StepFrames(2);
  EXPECT_TRUE(Page<Nobility>(screen));
}

// Follows the bar through a first fill, a promotion and the last rank. The order matters, since
// the sweep to full appears only when an earlier rank is already on display.
TEST_F(CharacterTest, APromotionSweepsTheBarToFullThenToTheNewShare) {
  Ref<Nobility> tab = Page<Nobility>(Open());
  ASSERT_TRUE(tab);
  Push(kNobilityAnswer, Ranks(0, {Rank(1, 50, 200), Rank(2, 0, 400)}));
  StepFrames(18);
  EXPECT_FLOAT_EQ(Bar(*tab), 0.25f);          // the first fill goes straight there
  EXPECT_EQ(TextOf(Nobility::ExpLabel), "");  // the label is the tab's, not the screen's
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*tab->RefData(), Nobility::ExpLabel), "50/200");
  // Rank 2 now leads the list with 1 of 3. That is 0.3333, yet the bar is expected at 0.33, so the
  // share is kept to two decimals.
  Push(kNobilityAnswer, Ranks(1, {Rank(2, 1, 3), Rank(1, 0, 1)}));
  // The full bar is only a passing state, so the peak is sampled on each of the 60 frames; a look
  // at the end alone would miss it.
  float highest = 0;
  for (int frame = 0; frame < 60; ++frame) {
    StepFrames(1);
    highest = std::max(highest, Bar(*tab));
  }
  EXPECT_FLOAT_EQ(highest, 1.0f);
  EXPECT_FLOAT_EQ(Bar(*tab), 0.33f);
  EXPECT_EQ(tab->nobilityId, 2);
  // The last rank: no division by its empty need, no cost and no promotion to ask for.
  Push(kNobilityAnswer, Ranks(1, {Rank(2, 0, 0, false)}));
  StepFrames(18);
  EXPECT_FLOAT_EQ(Bar(*tab), 1.0f);
  EXPECT_EQ(tab->consumeList.Count(), 0);
  // Counted just before the press, so the check does not depend on how many requests the earlier
  // steps made.
  const std::size_t before = NobilityKinds().size();
  tab->_OnFunction(Nobility::PromoteKey);
  EXPECT_EQ(NobilityKinds().size(), before);
}

TEST_F(CharacterTest, TheRanksBonusesStandOneToALineSoNoNameIsParted) {
  SetText(ui::AttributeCtrl::kLineText, "{0} +{1}");
  Ref<Nobility> tab = Page<Nobility>(Open());
  ASSERT_TRUE(tab);
  Ptr<VTQ_NobilityResponse> rank = Rank(1, 50, 200);
  // Three bonuses need two line breaks between them, and the checks below also rule out a break
  // after the last one and double spaces used as separators.
  rank->SetAttributeMap(Map<int8_t, int32_t>{{1, 120}, {2, 80}, {3, 300}});
  Push(kNobilityAnswer, Ranks(0, {rank, Rank(2, 0, 400)}));
  StepFrames(18);
  const std::string bonuses =
      *ui::VTRefDataExtension::GetText(*tab->RefData(), Nobility::BonusLabel);
  EXPECT_EQ(std::count(bonuses.begin(), bonuses.end(), '\n'), 2) << bonuses;
  EXPECT_EQ(bonuses.find("  "), std::string::npos) << bonuses;
  EXPECT_NE(bonuses.back(), '\n');
}

// The level stands next to the rank's name, a short name as a long one: the row is laid out once,
// so the name ends at the right of its place and the level begins at the left of its, and the
// places touch. A promotion to a rank of another length leaves no gap between them.
TEST_F(CharacterTest, TheLevelStandsNextToTheRanksNameWhateverItsLength) {
  Ref<Nobility> tab = Page<Nobility>(Open());
  ASSERT_TRUE(tab);
  // Sent as a promotion answer, so the name on show is the one put in after the row was laid out.
  Push(kNobilityAnswer, Ranks(1, {Rank(2, 1, 3), Rank(1, 0, 1)}));
  StepFrames(18);
  Ref<ui::UILabel> name = tab->RefData()->GetEngineElement<ui::UILabel>(Nobility::CurrentName);
  Ref<ui::UILabel> level = tab->RefData()->GetEngineElement<ui::UILabel>(Nobility::CurrentLevel);
  ASSERT_TRUE(name && level);
  EXPECT_EQ(name->text(), "Viscount");
  EXPECT_EQ(name->alignment(), ui::UILabel::Alignment::Right) << "the name ends at its place's end";
  EXPECT_EQ(level->alignment(), ui::UILabel::Alignment::Left) << "the level begins at its start";
  // Corner 0 gives the level's left edge and corner 2 the name's right edge. The gap must not be
  // negative, which would be an overlap, and must stay under 12 units.
  const float gap = level->worldCorners()[0].x - name->worldCorners()[2].x;
  EXPECT_GE(gap, 0.0f);
  EXPECT_LT(gap, 12.0f);
}

// Each refusal is checked by the number of requests staying the same, since a press that is turned
// down leaves no other trace here.
TEST_F(CharacterTest, PromotionAndSalaryAskOnlyWhenTheyCan) {
  Ref<Nobility> tab = Page<Nobility>(Open());
  // The trailing 1 is the award state, so the salary starts out as claimed.
  Push(kNobilityAnswer, Ranks(0, {Rank(1, 50, 200), Rank(2, 0, 400)}, 1));
  const auto sent = [this] { return NobilityKinds().size(); };
  // 1500 coins of 5000: promoted.
  tab->_OnFunction(Nobility::PromoteKey);
  EXPECT_EQ(NobilityKinds().back(), 1);
  // With 100 coins the price of 1500 is out of reach, and the same key must now send nothing.
  SetAttribute(messages::PlayerAttribute::money, 100);
  const auto before = sent();
  tab->_OnFunction(Nobility::PromoteKey);
  EXPECT_EQ(sent(), before);
  // A claimed salary greys the tab's button and takes no press.
  Ref<core::IVTRefData> table = tab->RefData();
  auto button = table->GetEngineElement<ui::VTUIEventTrigger>(Nobility::SalaryButton);
  EXPECT_EQ(button->State(), ui::VTUITriggerState::ShowButDisable);
  // The marker is an element of the button's own table, not of the tab's.
  EXPECT_FALSE(Shown(*button->RefData(), Nobility::kSalaryDueMarker));
  // A salary answer carries no ranks at all, so the tab has to take the new award state from it
  // without needing a list.
  Push(kNobilityAnswer, Ranks(2, nullptr, 0));
  EXPECT_EQ(button->State(), ui::VTUITriggerState::Normal);
  EXPECT_TRUE(Shown(*button->RefData(), Nobility::kSalaryDueMarker));
}

TEST_F(CharacterTest, TheBadgeListLoadsOnceAndWearingABadgeClosesIt) {
  Ref<Nobility> tab = Page<Nobility>(Open());
  tab->_OnFunction(Nobility::BadgesKey);
  ASSERT_TRUE(tab->nobilityListPanel);
  Ref<NobilityListPanel> panel = tab->nobilityListPanel;
  EXPECT_EQ(NobilityKinds(), (std::vector<int8_t>{0, 3}));  // asked once the list is there
  // One badge worn, one owned and two that can be made, so that each kind of cell appears at least
  // once.
  Push(kNobilityAnswer, Badges(3, {Badge(1, 2), Badge(2, 1), Badge(3, 0), Badge(4, 0)}));
  ASSERT_EQ(panel->signetItems.size(), 4u);
  auto cell = [&](int k) { return panel->signetItems[k]->RefData(); };
  EXPECT_TRUE(Shown(*cell(0), SignetItem::WornPart));
  EXPECT_TRUE(Shown(*cell(1), SignetItem::OwnedPart));
  EXPECT_FALSE(Shown(*cell(1), SignetItem::MakePart));
  EXPECT_TRUE(Shown(*cell(2), SignetItem::MakePart));
  // Making a badge redraws its cell alone.
  panel->signetItems[2]->OnFunction(SignetItem::MakeKey);
  // Badges always sets the list, even an empty one, which marks the field as present. Clearing the
  // flag leaves an answer that holds only the single badge just made, so the four cells are not
  // replaced by an empty list.
  auto made = Badges(4, {});
  made->SetBadgeResponse(Badge(3, 1));
  made->__isset.badgeList = false;
  Push(kNobilityAnswer, made);
  EXPECT_TRUE(Shown(*cell(2), SignetItem::OwnedPart));
  EXPECT_TRUE(panel->Object().ActiveSelf());
  // Wearing one asks, then the list leaves.
  panel->signetItems[1]->OnFunction(SignetItem::WearKey);
  // The answer moves the worn state from badge 1 to badge 2. The frames after it give the list
  // time to close.
  Push(kNobilityAnswer, Badges(5, {Badge(1, 1), Badge(2, 2)}));
  StepFrames(30);
  EXPECT_EQ(NobilityKinds(), (std::vector<int8_t>{0, 3, 4, 5}));
  EXPECT_FALSE(panel->Object().ActiveSelf());
  // The closed panel is only inactive, so its cells can still be read and already show the new
  // state.
  EXPECT_TRUE(Shown(*cell(1), SignetItem::WornPart));
  // Asked again: the same list, shown again, asked at once.
  tab->_OnFunction(Nobility::BadgesKey);
  EXPECT_EQ(tab->nobilityListPanel, panel);
  EXPECT_TRUE(panel->Object().ActiveSelf());
  // The second press reuses the hidden panel, so the load count stays at one.
  EXPECT_EQ(Loads(NobilityListPanel::kComponentId), 1);
}

TEST_F(CharacterTest, TheWarDrumIsOfferedUntilBoughtThenRaisedLevelByLevel) {
  Ref<CharacterView> screen = Open();
  Choose(screen, 1);
  Ref<WarDrumTabView> tab = Page<WarDrumTabView>(screen);
  ASSERT_TRUE(tab);
  // Choosing the tab is what sends the listing request, kind 0.
  EXPECT_EQ(Requests<VTQ_FightDrumRequest>(RequestId::FightDrum).back()->ReqType(), 0);
  Ref<core::IVTRefData> table = tab->RefData();
  Push(kDrumAnswer, Drum(0, 0, {1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(Shown(*table, WarDrumTabView::OfferPanel));
  EXPECT_FALSE(Shown(*table, WarDrumTabView::DrumPanel));
  // While the drum is only on offer the screen's model and backdrop are hidden; they return once
  // it is owned.
  EXPECT_FALSE(screen->IsModelShown());
  EXPECT_FALSE(screen->IsBackdropShown());
  auto offer = table->GetEngineElementSceneObject(WarDrumTabView::OfferPanel)
                   ->GetComponent<WarDrumNotActivationPanel>();
  EXPECT_EQ(
      *ui::VTRefDataExtension::GetText(*offer->RefData(), WarDrumNotActivationPanel::PriceLabel),
      "Price: 30 yuan");
  offer->_OnFunction(WarDrumNotActivationPanel::BuyKey);
  ASSERT_EQ(pay->asked.size(), 1u);
  // The amount 30 and goods id 13 come from the drum answer, and the shop id is 0.
  EXPECT_EQ(pay->asked[0], (std::array<int32_t, 3>{30, 13, 0}));

  // Bought at level 3 of six: three stars lit, the next level's cost.
  Push(kDrumAnswer, Drum(0, 3, {1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(screen->IsModelShown());
  EXPECT_TRUE(screen->IsBackdropShown());
  auto drum = table->GetEngineElementSceneObject(WarDrumTabView::DrumPanel)
                  ->GetComponent<WarDrumActivationPanel>();
  // Counts the stars that are active and carry the reached sprite. Being active is not enough, as
  // an unreached star may be visible with another sprite, and a star without a sprite name counts
  // as unlit.
  auto lit = [&] {
    int n = 0;
    for (const auto& star : drum->sprites) {
      const std::string* name =
          ui::VTRefDataExtension::GetSpriteName(*star->RefData(), ui::SpriteItem::SpriteElement);
      n += star->Object().ActiveSelf() && name && *name == WarDrumActivationPanel::kReachedStar;
    }
    return n;
  };
  EXPECT_EQ(lit(), 3);
  Ref<core::IVTRefData> parts = drum->RefData();
  EXPECT_TRUE(Shown(*parts, WarDrumActivationPanel::UpgradeControls));
  drum->_OnFunction(WarDrumActivationPanel::UpgradeKey);
  EXPECT_EQ(Requests<VTQ_FightDrumRequest>(RequestId::FightDrum).back()->ReqType(), 1);
  // The answer to the upgrade brings only the new level and an empty list, and the stars must
  // follow the level alone.
  Push(kDrumAnswer, Drum(1, 4, {}));
  EXPECT_EQ(lit(), 4);

  struct Case {
    int32_t level;
    bool mark;
    bool controls;
  };
  // At the top no cost nor upgrade; a level the list lacks shows neither mark nor controls.
  for (Case c : {Case{6, true, false}, Case{9, false, false}}) {
    SCOPED_TRACE(c.level);
    Push(kDrumAnswer, Drum(1, c.level, {}));
    EXPECT_EQ(Shown(*parts, WarDrumActivationPanel::MaxLevelMark), c.mark);
    EXPECT_EQ(Shown(*parts, WarDrumActivationPanel::UpgradeControls), c.controls);
  }
}

}  // namespace
}  // namespace vt::army
