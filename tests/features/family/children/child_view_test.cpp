// The child screen and its growth page, played from the shipped templates: which child's answers
// a page takes, the star-up with its unlock tip, and the arrows over the general store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/game_cache.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "features/family/abilities/child_all_ability_view.h"
#include "features/family/children/child_basic_panel.h"
#include "features/family/children/child_up_star_panel.h"
#include "features/family/children/child_view.h"
#include "features/family/family_install.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/family/child_growth.h"
#include "protocol/family/children.h"
#include "protocol/general/general.h"
#include "protocol/general/general_attribute.h"
#include "protocol/general/ranking_and_swap.h"
#include "protocol/general/skill.h"
#include "protocol/message_ids.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/general_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"

namespace vt::family {
namespace {

using messages::ChildrenAdvanceInfo;
using messages::ChildrenCultureInfo;
using messages::RequestId;
using messages::ResponseId;
using messages::StudySkill;
using messages::VTQ_ChildrenRequest;
using messages::VTQ_ChildrenResponse;
using messages::VTQ_GeneralResponse;

// The roster adds the three children in this order, so stepping forward goes 501, 502, 503 and
// then back to 501.
constexpr int32_t kFirst = 501;
constexpr int32_t kSecond = 502;
constexpr int32_t kThird = 503;

// Builds a store record with a power of its own for each child and three skills: the innate one,
// one open but empty slot and one closed slot. The tests on slot counts and on the All abilities
// button rely on this layout.
Ptr<VTQ_GeneralResponse> Child(int32_t id, const std::string& name) {
  auto child = MakePtr<VTQ_GeneralResponse>();
  child->SetGeneral_id(id);
  child->SetName(name);
  child->SetGeneralType(1);
  child->SetState(0);
  // The power follows from the id, so child 501 has 1501, the figure the power test expects on the
  // label.
  child->SetGeneral_fighting_capacity_long(1000 + id);
  auto skills = List<Ptr<messages::VTQ_GeneralSkillResponse>>::Make();
  for (int i = 0; i < 3; ++i) {
    auto skill = MakePtr<messages::VTQ_GeneralSkillResponse>();
    // Only the first skill holds an ability. The slots after it carry id 0, which the training
    // page treats as empty.
    skill->SetSkill_id(i == 0 ? 90 : 0);
    skill->SetSkill_type(0);
    // Indices 0 and 1 are open and index 2 is closed, so index 1 is the only open slot after the
    // innate skill.
    skill->SetIsActivation(i < 2);
    skill->SetDesc("Innate");
    skills.Add(skill);
  }
  child->SetListResponse(skills);
  return child;
}

Ptr<StudySkill> StarAbility(int32_t id, int8_t state) {
  auto skill = MakePtr<StudySkill>();
  skill->SetSkill_id(id);
  skill->SetSkill_name("Ability " + std::to_string(id));
  skill->SetSkill_icon(7000 + id);
  skill->SetState(state);
  return skill;
}

// Makes a star record from pairs of ability id and state. The next level is set to one above the
// given level, and the abilities keep the order of the pairs, which matters because the flying tip
// depends on which locked ability comes first.
Ptr<ChildrenAdvanceInfo> Stars(int32_t level,
                               const std::vector<std::pair<int32_t, int8_t>>& abilities) {
  auto advance = MakePtr<ChildrenAdvanceInfo>();
  advance->SetStarLvl(level);
  advance->SetNextStarLvl(level + 1);
  auto list = List<Ptr<StudySkill>>::Make();
  for (auto [id, state] : abilities) list.Add(StarAbility(id, state));
  advance->SetSpecial_addStr(list);
  return advance;
}

// The tests send kind 0 as the load answer, kind 1 after training and kind 3 after a star-up. A
// child id of 0 leaves the field unset instead of writing a zero.
Ptr<VTQ_ChildrenResponse> Answer(int8_t respType, int32_t childId) {
  auto answer = MakePtr<VTQ_ChildrenResponse>();
  answer->SetRespType(respType);
  if (childId != 0) answer->SetChildren_id(childId);
  return answer;
}

// The total is fixed at 10, so Culture(2) reads as "2/10" on the training page.
Ptr<ChildrenCultureInfo> Culture(int32_t level) {
  auto culture = MakePtr<ChildrenCultureInfo>();
  culture->SetLevel(level);
  culture->SetAllLevel(10);
  return culture;
}

// A missing table and an element without text both give an empty string, so a comparison in a test
// fails with a readable message instead of dereferencing null.
std::string TextOfIn(const Ref<core::IVTRefData>& table, int id) {
  const std::string* text = table ? ui::VTRefDataExtension::GetText(*table, id) : nullptr;
  return text ? *text : std::string();
}

// Each call builds new records with the same ids and names. The arrow test uses this to replace
// the stored objects while the children stay the same.
List<Ptr<VTQ_GeneralResponse>> Roster() {
  auto list = List<Ptr<VTQ_GeneralResponse>>::Make();
  list.Add(Child(kFirst, "Liu Xin"));
  list.Add(Child(kSecond, "Liu Mei"));
  list.Add(Child(kThird, "Liu An"));
  return list;
}

// Makes one tab entry of the child screen. The component id travels inside the JSON command: for
// 6091203 the text is {"Items":[{"ExtraId":6091203}]}.
Ptr<data::FunctionItem> Page(int32_t id, const std::string& name, int component) {
  auto entry = MakePtr<data::FunctionItem>();
  entry->SetId(id);
  entry->SetType(ChildView::kTabMenuType);
  entry->SetFuncName(name);
  entry->SetCmd(R"({"Items":[{"ExtraId":)" + std::to_string(component) + "}]}");
  return entry;
}

class ChildViewTest : public vt::testing::FeatureTest {
 protected:
  static constexpr int kGrowthPage = 6091203;

  // The tab table and the child store are filled here, before any test opens the screen, because
  // the screen builds its tabs from the one and Open takes the child from the other.
  ChildViewTest() {
    InstallChildren(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    data::FunctionItemList table;
    table.SetItems(
        Map<int32_t, Ptr<data::FunctionItem>>{{1036001, Page(1036001, "Growth", kGrowthPage)},
                                              {1036002, Page(1036002, "Totals", 6091205)}});
    tables->Put("FunctionItemList", table);
    state::GeneralMgr::Instance()->Init(Roster());
    HoldDialogs();
  }
  // The tips stay in the queue, to be read, instead of opening over the screen.
  static void HoldDialogs() { resources::DialogMgr::Instance()->SetPriority(kHeld); }
  // The priority given to the dialog manager to hold tips back. A reset of that manager has to be
  // followed by HoldDialogs again, as the flying tip test does.
  static constexpr int32_t kHeld = 100000;
  ~ChildViewTest() override { vt::testing::PackedComponents::Uninstall(); }

  // Opens the screen and hands it the store's own record of the child, not a copy made by the
  // test. The frames before Init let the template come up, and those after it let the first page
  // load and send its request.
  Ref<ChildView> Open(int32_t childId) {
    OpenTemplate(ChildView::kSceneId, vt::testing::PackedTemplate(ChildView::kSceneId),
                 Row(ChildView::kSceneId, {}));
    StepFrames(3);
    auto screen = RefCast<ChildView>(TopScreen());
    screen->Init(state::GeneralMgr::Instance()->GetGeneralResponse(childId));
    StepFrames(3);
    return screen;
  }
  // Returns null when no page is showing or when the page showing is not the growth page, so
  // callers assert the result before they use it.
  Ref<ChildBasicPanel> Growth(const Ref<ChildView>& screen) {
    Ref<engine::SceneObject> page = screen->currentShowItem();
    return page ? page->GetComponent<ChildBasicPanel>() : nullptr;
  }
  // Lists kind and child id of the children requests in the order they were sent, so a test can
  // compare the whole traffic at once and also notice a request too many.
  std::vector<std::pair<int8_t, int32_t>> Sent() {
    std::vector<std::pair<int8_t, int32_t>> out;
    for (const auto& r : Requests<VTQ_ChildrenRequest>(RequestId::Children)) {
      out.push_back({r->ReqType(), r->Children_id()});
    }
    return out;
  }
  // Delivers the answer as a server message and steps two frames, so the pages have taken it in
  // before the test looks at them.
  void AnswerChildren(const Ptr<VTQ_ChildrenResponse>& answer) {
    Push(ResponseId::Children, answer);
    StepFrames(2);
  }
  // Picks the queued dialogs whose first extra value is the given content id. Entries that are
  // null or have no integer in that place are passed over.
  std::vector<Ptr<resources::VTDialogItem>> Tips(int32_t content) {
    std::vector<Ptr<resources::VTDialogItem>> out;
    for (const auto& item : resources::DialogMgr::Instance()->Items()) {
      const int32_t* id = item ? item->Extra<int32_t>(0) : nullptr;
      if (id && *id == content) out.push_back(item);
    }
    return out;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// Both children have a load request under way when the first answer arrives. The page has to go by
// the child id in the answer, because the kind is 0 for both.
TEST_F(ChildViewTest, AnAnswerForThePreviousChildAfterAQuickArrowStepLeavesTheShownChildAlone) {
  Ref<ChildView> screen = Open(kFirst);
  Ref<ChildBasicPanel> growth = Growth(screen);
  ASSERT_TRUE(growth);
  Tap(ChildView::NextButton);
  StepFrames(2);
  ASSERT_EQ(screen->_current->General_id(), kSecond);
  // One load request for each child shown: the arrow step sends its own and does not wait for the
  // answer to the first.
  EXPECT_EQ(Sent(), (std::vector<std::pair<int8_t, int32_t>>{{0, kFirst}, {0, kSecond}}));

  // The first child's load answer comes in late, with a star record and a training record.
  auto late = Answer(0, kFirst);
  // Level 7 and star 4 differ from the 3 and 1 sent for the second child below, so data from the
  // wrong child would show in the later checks.
  late->SetChildrenCultureInfo(Culture(7));
  late->SetChildrenAdvanceInfo(Stars(4, {}));
  AnswerChildren(late);
  // Neither page may hold a record yet, since the only answer so far belongs to the child stepped
  // away from.
  EXPECT_FALSE(growth->Cultivate()->Resp);
  EXPECT_FALSE(growth->StarLevelUpPanel()->Resp);
  EXPECT_FALSE(growth->VTThriftData() && growth->Cultivate()->_current);

  auto own = Answer(0, kSecond);
  own->SetChildrenCultureInfo(Culture(3));
  own->SetChildrenAdvanceInfo(Stars(1, {}));
  AnswerChildren(own);
  ASSERT_TRUE(growth->Cultivate()->Resp);
  EXPECT_EQ(growth->Cultivate()->Resp->Level(), 3);
  EXPECT_EQ(growth->StarLevelUpPanel()->Resp->StarLvl(), 1);
  // Stepping on shows no star-up tip for the record of the child stepped away from.
  Tap(ChildView::NextButton);
  StepFrames(2);
  auto third = Answer(0, kThird);
  // Star 3 is above the 1 held for the second child. Compared across children this would look like
  // a rise and queue a tip, so the old record must not serve as the baseline.
  third->SetChildrenAdvanceInfo(Stars(3, {}));
  AnswerChildren(third);
  EXPECT_TRUE(Tips(ChildUpStarPanel::kStarLevelUpTip).empty());
}

// The swap's last answer (kind 2) ends the child's swap even without the general it brings, so
// later swap answers go back to the general screens.
TEST_F(ChildViewTest, TheSwapsLastAnswerEndsTheSwapEvenWithoutItsGeneral) {
  Ref<ChildView> screen = Open(kFirst);
  ASSERT_TRUE(screen);
  // The flag is set by hand to stand for a swap in progress. It is static and outlives the screen.
  app::GameCache::ChildSwap = true;
  // No general is put into the answer, so the flag must be cleared before or regardless of any
  // check for one.
  auto done = MakePtr<messages::VTQ_GeneralSwapResponse>();
  done->SetRespType(ChildLeftPanel::SwapDone);
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::GENERAL_SWAP_CHILD,
                                              app::MakeInput(done));
  EXPECT_FALSE(app::GameCache::ChildSwap);
  // Clears the flag even if the expectation above failed, so that later tests do not start in the
  // middle of a swap.
  app::GameCache::ChildSwap = false;
}

// The goto message names the child by its general id, read as the platform reads a whole number;
// a text that is none, or an id the store does not hold, leaves the shown child.
TEST_F(ChildViewTest, TheGotoMessageShowsTheChildItNames) {
  Ref<ChildView> screen = Open(kFirst);
  // The cases run on one screen and build on each other. "+501" brings the first child back, and
  // the rejected texts after it must leave that child shown. Blanks around the number and a plus
  // sign are accepted, trailing letters are not. 4294967797 is 2^32 + 501 and does not fit an
  // int32_t.
  struct Case {
    std::string msg;
    int32_t shown;
  } cases[] = {{"502", kSecond}, {" 503\t", kThird}, {"+501", kFirst},      {"502x", kFirst},
               {"", kFirst},     {"999", kFirst},    {"4294967797", kFirst}};
  // Through the screen base, as the goto's handling reaches it.
  ui::VTSceneViewerCore& base = *screen;
  for (const Case& c : cases) {
    base.HandleGotoMsg(c.msg);
    StepFrames(2);
    // The message is printed in quotes on failure, so that the empty text and the blanks can be
    // seen.
    EXPECT_EQ(screen->_current->General_id(), c.shown) << '"' << c.msg << '"';
  }
}

// Stepping back from the first child lands on the last, 503, and stepping forward from there
// returns to 501.
TEST_F(ChildViewTest, ArrowsWrapOverTheStoresChildrenAlsoAfterTheStoreReplacedTheRecord) {
  Ref<ChildView> screen = Open(kFirst);
  Tap(ChildView::PreviousButton);
  StepFrames(2);
  EXPECT_EQ(screen->_current->General_id(), kThird);
  Tap(ChildView::NextButton);
  StepFrames(2);
  EXPECT_EQ(screen->_current->General_id(), kFirst);
  // The left panel keeps a current child of its own, so it is checked separately from the
  // screen's, and so is the name it displays.
  EXPECT_EQ(screen->_childLeftPanel->_current->General_id(), kFirst);
  EXPECT_EQ(TextOfIn(screen->_childLeftPanel->RefData(), ChildLeftPanel::NameLabel), "Liu Xin");

  // The store replaced the shown child's record: the arrows still find it.
  state::GeneralMgr::Instance()->Init(Roster());
  Tap(ChildView::NextButton);
  StepFrames(2);
  // The screen still holds the old object for 501, which is no longer in the store. Looked up by
  // id it is found at the first place and the step leads to 502; a search by pointer would miss
  // it.
  EXPECT_EQ(screen->_current->General_id(), kSecond);
}

// The power under the child's card reads in plain digits, when shown and when it changes, and
// stands there once: the card above it does not say it again.
TEST_F(ChildViewTest, TheChildsPowerIsPlainAndShownOnce) {
  Ref<ChildView> screen = Open(kFirst);
  EXPECT_EQ(TextOfIn(screen->_childLeftPanel->RefData(), ChildLeftPanel::PowerLabel), "1501");
  Ref<ui::VTGeneralChildImageItem> card = screen->_childLeftPanel->CardItem();
  ASSERT_TRUE(card);
  // The card has a power label of its own. It has to be hidden both now and after the update
  // below, which could turn it on again.
  EXPECT_FALSE(card->GetVisible(ui::VTGeneralAbstractItem::FightLabel));
  // The change goes through the store, as a change of attribute would, and not straight to the
  // panel, so the panel's own reaction to it is tested.
  auto change = MakePtr<messages::UpdateGeneralAttributeResponse>();
  change->SetGeneral_id(kFirst);
  change->SetAttribute_id(
      static_cast<int16_t>(messages::GeneralAttribute::general_fighting_capacity));
  // The value is set in both the narrow and the long field. Seven digits are enough to show any
  // grouping or shortening: the label must read "1234567".
  change->SetAttribute_value(1234567);
  change->SetAttribute_value_long(1234567);
  state::GeneralMgr::Instance()->UpdateAttribute(change);
  StepFrames(2);
  EXPECT_EQ(TextOfIn(screen->_childLeftPanel->RefData(), ChildLeftPanel::PowerLabel), "1234567");
  EXPECT_FALSE(card->GetVisible(ui::VTGeneralAbstractItem::FightLabel));
}

// The ability's record and its look change at different times. The star-up answer updates the
// record at once, while the cell stays grey until something refreshes it.
TEST_F(ChildViewTest, AStarRiseKeepsTheUnlockedAbilityGreyUntilItsIconLands) {
  Ref<ChildView> screen = Open(kFirst);
  Ref<ChildBasicPanel> growth = Growth(screen);
  ASSERT_TRUE(growth);
  auto first = Answer(0, kFirst);
  // The load answer sets the baseline of star 1 with both abilities locked. The rise is found by
  // comparing the next answer with it.
  first->SetChildrenAdvanceInfo(Stars(1, {{11, 0}, {12, 0}}));
  AnswerChildren(first);
  Ref<ChildUpStarPanel> stars = growth->StarLevelUpPanel();
  ASSERT_EQ(stars->childUpStarAbilityItems.size(), 2u);
  EXPECT_TRUE(stars->childUpStarAbilityItems[0]->IsGrey());

  auto rise = Answer(3, kFirst);
  // The star goes from 1 to 2 and only ability 11 changes from locked to open, so one star tip and
  // one flying tip are expected.
  rise->SetChildrenAdvanceInfo(Stars(2, {{11, 1}, {12, 0}}));
  AnswerChildren(rise);
  ASSERT_EQ(Tips(ChildUpStarPanel::kStarLevelUpTip).size(), 1u);
  auto fly = Tips(ChildUpStarPanel::kFlyIconTip);
  ASSERT_EQ(fly.size(), 1u);
  // The first extra value of the tip is its content id and the second is the cell the icon flies
  // to. The pointer is null if that place holds another type.
  const auto* cell = fly[0]->Extra<Ref<engine::Component>>(1);
  ASSERT_TRUE(cell && *cell);
  auto* ability = dynamic_cast<ChildUpStarAbilityItem*>(cell->Get());
  // It must be the very cell on the panel and not one like it, because refreshing the cell named
  // by the tip is what turns the ability on.
  ASSERT_EQ(ability, stars->childUpStarAbilityItems[0].Get());
  // The new state has already reached the cell, so the grey look checked next comes from the
  // missing refresh and not from old data.
  EXPECT_EQ(ability->Resp->State(), 1);
  EXPECT_TRUE(ability->IsGrey());
  // The tip's landing refreshes the cell, which then shows the ability unlocked.
  ability->Refresh();
  EXPECT_FALSE(ability->IsGrey());
}

TEST_F(ChildViewTest, OnlyTheFirstLockedAbilityCanBringTheFlyingTip) {
  struct Case {
    // Pairs of ability id and state before and after the rise, in list order. The field below
    // holds the number of flying tips expected.
    std::vector<std::pair<int32_t, int8_t>> before, after;
    size_t flying;
  };
  const std::vector<Case> cases = {
      // A later ability unlocking while the first locked one stays locked shows no flying tip.
      {{{11, 1}, {12, 0}, {13, 0}}, {{11, 1}, {12, 0}, {13, 1}}, 0},
      {{{11, 1}, {12, 0}, {13, 0}}, {{11, 1}, {12, 1}, {13, 0}}, 1},
      // Every ability already open: the star tip alone.
      {{{11, 1}}, {{11, 1}}, 0},
  };
  Ref<ChildView> screen = Open(kFirst);
  Ref<ChildBasicPanel> growth = Growth(screen);
  ASSERT_TRUE(growth);
  for (const Case& c : cases) {
    // The panel still holds star 2 from the case before. Dropping it gives each case a fresh
    // baseline at star 1.
    growth->StarLevelUpPanel()->ResetData();
    // Empties the queue, so that the counts below cover this case alone. The hold on dialogs is
    // set again right after it.
    resources::DialogMgr::Instance()->OnSingletonReset();
    HoldDialogs();
    auto before = Answer(0, kFirst);
    before->SetChildrenAdvanceInfo(Stars(1, c.before));
    // The load answer must be taken in before the star-up answer is pushed, since it is the record
    // the rise from 1 to 2 is measured against.
    AnswerChildren(before);
    auto after = Answer(3, kFirst);
    after->SetChildrenAdvanceInfo(Stars(2, c.after));
    AnswerChildren(after);
    EXPECT_EQ(Tips(ChildUpStarPanel::kStarLevelUpTip).size(), 1u);
    EXPECT_EQ(Tips(ChildUpStarPanel::kFlyIconTip).size(), c.flying);
  }
  // The same star level again: no tip at all.
  resources::DialogMgr::Instance()->OnSingletonReset();
  HoldDialogs();
  // The panel is not reset here, so it still holds star 2 from the last case. Another star 2 is no
  // rise, although the answer is again of kind 3.
  auto same = Answer(3, kFirst);
  same->SetChildrenAdvanceInfo(Stars(2, {{11, 1}}));
  AnswerChildren(same);
  EXPECT_TRUE(Tips(ChildUpStarPanel::kStarLevelUpTip).empty());
}

// Follows the page through two answers: the load answer fills the slots and opens the training,
// and a later one refreshes the data without moving the player.
TEST_F(ChildViewTest, SlotCodesBecomeAbilityIdsAndTheFirstLoadOpensTheTraining) {
  Ref<ChildView> screen = Open(kFirst);
  Ref<ChildBasicPanel> growth = Growth(screen);
  ASSERT_TRUE(growth);
  auto answer = Answer(0, kFirst);
  // One slot code carries an offset and the other is plain. Both 3000017 and 17 have to end up as
  // ability 17 under key 7.
  answer->SetGeneralSkillList(Map<int32_t, List<int32_t>>{{7, List<int32_t>{3000017, 17}}});
  answer->SetChildrenCultureInfo(Culture(2));
  AnswerChildren(answer);
  EXPECT_EQ(growth->skillDict.At(7)[0], 17);
  EXPECT_EQ(growth->skillDict.At(7)[1], 17);
  EXPECT_TRUE(growth->Cultivate()->Object().ActiveSelf());
  EXPECT_FALSE(growth->StarLevelUpPanel()->Object().ActiveSelf());
  EXPECT_EQ(TextOfIn(growth->Cultivate()->RefData(), ChildCultivatePanel::LevelLabel), "2/10");
  // Slot widgets: one per skill after the innate one.
  EXPECT_EQ(growth->Cultivate()->_childSkills.size(), 2u);

  // Switches to the stars through the panel's function key, without a tap on the tab.
  growth->OnFunction(ChildBasicPanel::StarLevelUpKey);
  // A kind 1 answer raises the level to 3. The training page takes it while hidden, which the last
  // check confirms.
  auto train = Answer(1, kFirst);
  train->SetChildrenCultureInfo(Culture(3));
  AnswerChildren(train);
  // A later answer keeps the page the player chose.
  EXPECT_TRUE(growth->StarLevelUpPanel()->Object().ActiveSelf());
  EXPECT_EQ(growth->Cultivate()->Resp->Level(), 3);
}

TEST_F(ChildViewTest, ALoadAnswerPressesTheTrainingTabSoTheTabRowFollowsThePage) {
  // The element id of the stars tab in the growth page's table, used both for its toggle and for
  // its click trigger.
  constexpr int kStarsTab = 4;
  Ref<ChildView> screen = Open(kFirst);
  Ref<ChildBasicPanel> growth = Growth(screen);
  ASSERT_TRUE(growth);
  AnswerChildren(Answer(0, kFirst));
  Ref<core::IVTRefData> table = growth->RefData();
  ASSERT_TRUE(table);
  // The player taps the stars tab: its toggle lights and its key opens the stars.
  ui::VTRefDataExtension::SetToggleValue(*table, kStarsTab, true, false);
  // Runs the click handler directly. The toggle had to be set beforehand, because the row is
  // checked on its own at the end.
  table->GetEngineElement<ui::VTUIEventTrigger>(kStarsTab)->HandleTriggers(true, false);
  ASSERT_TRUE(growth->StarLevelUpPanel()->Object().ActiveSelf());
  StepFrames(20);

  // The next child's first load runs the training tab's own click.
  AnswerChildren(Answer(0, kFirst));
  // Page and tab row are checked apart: switching the panels alone would show the training while
  // the stars tab stayed lit.
  EXPECT_TRUE(growth->Cultivate()->Object().ActiveSelf());
  EXPECT_FALSE(growth->StarLevelUpPanel()->Object().ActiveSelf());
  EXPECT_TRUE(ui::VTRefDataExtension::GetToggleValue(*table, ChildBasicPanel::TabButton));
  EXPECT_FALSE(ui::VTRefDataExtension::GetToggleValue(*table, kStarsTab));
}

// The training's All abilities button is grey until an open slot holds an ability, and opens the
// overview of every slot.
TEST_F(ChildViewTest, TheTrainingsAllAbilitiesButtonOpensTheSlotOverview) {
  // Registers how the overview is opened when the button asks for it, so this has to come before
  // the click.
  Openable(ChildAllAbilityView::kSceneId, [this] {
    OpenTemplate(ChildAllAbilityView::kSceneId,
                 vt::testing::PackedTemplate(ChildAllAbilityView::kSceneId),
                 Row(ChildAllAbilityView::kSceneId, {}));
  });
  Ref<ChildView> screen = Open(kFirst);
  Ref<ChildBasicPanel> growth = Growth(screen);
  ASSERT_TRUE(growth);
  auto answer = Answer(0, kFirst);
  answer->SetChildrenCultureInfo(Culture(2));
  AnswerChildren(answer);
  Ref<core::IVTRefData> training = growth->Cultivate()->RefData();
  ASSERT_TRUE(training && training->Exist(ChildCultivatePanel::StudyButton));
  auto button = training->GetEngineElement<ui::VTUIEventTrigger>(ChildCultivatePanel::StudyButton);
  ASSERT_TRUE(button);
  // The only open slot after the innate skill holds ability 0, so there is nothing to list yet.
  // The button stays visible but disabled.
  EXPECT_EQ(button->State(), ui::VTUITriggerState::ShowButDisable);

  // An ability in the first open slot.
  growth->_current->ListResponse()[1]->SetSkill_id(17);
  // The record was changed in place and no answer announces it, so the page is told to read it
  // again.
  growth->Cultivate()->UpdateData();
  EXPECT_EQ(button->State(), ui::VTUITriggerState::Normal);
  StepFrames(20);
  button->HandleTriggers(true, false);
  StepFrames(3);
  auto overview = RefCast<ChildAllAbilityView>(TopScreen());
  ASSERT_TRUE(overview) << "the slot overview opens";
  // The closed slot is listed as well: three skills without the innate one make two entries.
  EXPECT_EQ(overview->childSkillPreviewItems.size(), 2u);
}

}  // namespace
}  // namespace vt::family
