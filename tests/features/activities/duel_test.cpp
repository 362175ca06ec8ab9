/*
 * Runs the duel list, a duel's stages and the strategy picker against a scripted scenario,
 * checking what they show and which requests they send. The fixture installs components, texts,
 * the lord's generals and a finder before a view opens. A test calls Open first; OpenStages then
 * presses the first duel, and the opener registered for that scene fills the stages field, as
 * another fills the picker field when a strategy key is pressed. The steps meet in Answer, which
 * lets the scenario reply to what was sent and runs frames, so a check made before it would see
 * the older state.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "features/activities/games/general_one_vs_view.h"
#include "net/request_factory.h"
#include "protocol/combat/duel.h"
#include "protocol/general/general.h"
#include "protocol/item/bag.h"
#include "protocol/item/weapon.h"
#include "state/general_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "support/strategy_slot_checks.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/duel/general_one_vs_strategy.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::activities {
namespace {

using messages::ChildFightAgainst;
using messages::GeneralOneVsOneRequest;
using messages::GeneralOneVsOneResponse;
using messages::RequestId;
using messages::ResponseId;
using messages::Strategy;
using ui::GeneralOneVsStrategyListView;
using Picker = GeneralOneVsStrategyListView;

// Copies a list that may be null into a vector, so a request that carries no strategies compares
// as empty and a mismatch prints its ids.
std::vector<int32_t> Ids(const vt::List<int32_t>& list) {
  std::vector<int32_t> ids;
  if (list) {
    for (int32_t id : list) ids.push_back(id);
  }
  return ids;
}

// Takes the place of the service that leads a player to an item's source. It opens nothing and
// keeps the ids of the generals asked for, so a press on a duel whose general is lacking can be
// checked by its id.
class Finder final : public ui::IItemSourceFinder {
 public:
  void OpenFindView(const Ptr<messages::VTQ_ResourceResponse>&, int32_t) override {}
  void OpenFindGeneral(int32_t generalId) override { generals.push_back(generalId); }
  std::vector<int32_t> generals;
};

// The duels, their stages and the strategy picker, against the duel scenario, with the lord's
// first three generals owned.
class DuelTest : public vt::testing::FeatureTest {
 protected:
  // The members below are built before this body runs, so components and finder are ready to hand
  // over. Everything registered here must stand before Open.
  DuelTest() {
    GeneralOneVsView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    core::VTServices::Instance()->Register<ui::IItemSourceFinder>(finder);
    // Filled with two refreshes left of three, this pattern reads "2/3", the text the first test
    // expects.
    SetText(GeneralOneVsView::kRefreshText, "{0}/{1}");
    auto lists = Map<int32_t, vt::List<protocol::String>>::Make();
    // The two texts are told apart by place: the first shows on a duel whose general is owned, the
    // second on one whose general is lacking.
    lists.Set(GeneralOneVsItem::kStatusTexts,
              vt::List<protocol::String>{protocol::String("Ready to duel"),
                                         protocol::String("Gather the shards first")});
    constants->SetStrLDicts(lists);
    PutConstants();
    auto generals = List<Ptr<messages::VTQ_GeneralResponse>>::Make();
    // The scenario's third duel wants general 190099. Leaving that id out of this list is what
    // makes the duel a lacking one.
    for (int32_t id : {190001, 190002, 190003}) {
      auto general = MakePtr<messages::VTQ_GeneralResponse>();
      general->SetGeneral_id(id);
      general->SetName(protocol::String("General " + std::to_string(id)));
      general->SetState(0);
      general->SetIcon(id);
      generals.Add(general);
    }
    state::GeneralMgr::Instance()->Init(generals);
    // The opener runs only when the scene is loaded, so stages stays empty until a duel is
    // pressed. It captures this and must not outlive the fixture.
    Openable(GeneralOneVsChildView::kSceneId, [this] {
      stages = RefCast<GeneralOneVsChildView>(
          OpenTemplate(GeneralOneVsChildView::kSceneId,
                       vt::testing::PackedTemplate(GeneralOneVsChildView::kSceneId),
                       Row(GeneralOneVsChildView::kSceneId, {ResponseId::GeneralOneVsOne})));
    });
    Openable(Picker::kSceneId, [this] {
      picker = RefCast<Picker>(OpenTemplate(Picker::kSceneId,
                                            vt::testing::PackedTemplate(Picker::kSceneId),
                                            Row(Picker::kSceneId, {ResponseId::GeneralOneVsOne})));
    });
  }
  ~DuelTest() override {
    // The services are a singleton that outlives each test's fixture, so the finder is taken out
    // again and does not carry over into the next test.
    core::VTServices::Instance()->Register<ui::IItemSourceFinder>(nullptr);
    vt::testing::PackedComponents::Uninstall();
  }

  // The scenario is chosen before the view opens, so the list request the view sends has an answer
  // waiting. The frames then let the rows be built before the view is returned.
  Ref<GeneralOneVsView> Open() {
    UseScenario("general_one_vs_view.json");
    duels = RefCast<GeneralOneVsView>(OpenTemplate(
        GeneralOneVsView::kSceneId, vt::testing::PackedTemplate(GeneralOneVsView::kSceneId),
        Row(GeneralOneVsView::kSceneId, {ResponseId::GeneralOneVsOne})));
    AnswerSent();
    StepFrames(4);
    return duels;
  }
  void Answer() {
    AnswerSent();
    StepFrames(4);
  }
  // A label without text reads as an empty string, so a missing text fails the comparison in the
  // test instead of ending the run on a null pointer.
  static std::string Text(core::IVTRefData& table, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(table, id);
    return text ? *text : std::string();
  }
  // The id must be bound in the table, as the object behind it is read at once.
  static bool Shown(core::IVTRefData& table, int id) {
    return table.GetEngineElementSceneObject(id)->ActiveSelf();
  }
  std::vector<Ptr<GeneralOneVsOneRequest>> Sent() {
    return Requests<GeneralOneVsOneRequest>(RequestId::GeneralOneVsOne);
  }
  // Pushes a list reply that no request asked for, carrying the count, the cost and a fixed
  // maximum of three but no duels. The rows built by Open are still read after it.
  void Refresh(int32_t times, int32_t gold) {
    auto reply = MakePtr<GeneralOneVsOneResponse>();
    reply->SetRespType(0);
    reply->SetRefesh_times(times);
    reply->SetMax_refesh_times(3);
    reply->SetNeed_gold(gold);
    Push(ResponseId::GeneralOneVsOne, reply);
  }
  // Needs Open first, since it presses the first row. Answer then gives the stages view time to
  // open, ask for its stages and receive them.
  void OpenStages() {
    duels->items[0]->OnFunction();
    Answer();
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ptr<Finder> finder = MakePtr<Finder>();
  Ref<GeneralOneVsView> duels;
  Ref<GeneralOneVsChildView> stages;
  Ref<Picker> picker;
};

TEST_F(DuelTest, DuelsShowOwnedGreyedAndFinishedAndRefreshesFollowTheCount) {
  ASSERT_TRUE(Open());
  // The first request is the one that opening the view sent by itself; the test has pressed
  // nothing yet.
  EXPECT_EQ(Sent().front()->ReqType(), GeneralOneVsView::ListOperation);
  ASSERT_EQ(duels->items.size(), 4u);
  core::IVTRefData& table = *duels->RefData();
  EXPECT_EQ(Text(table, GeneralOneVsView::RefreshCount), "2/3");
  EXPECT_EQ(Text(table, GeneralOneVsView::RefreshCost), "50");
  // At zero refreshes left both the group and its cost go away. The push of two that follows
  // proves that they return and that the new cost, 70, replaces the 50.
  Refresh(0, 50);
  EXPECT_FALSE(Shown(table, GeneralOneVsView::RefreshGroup));
  EXPECT_FALSE(Shown(table, GeneralOneVsView::RefreshCost));
  Refresh(2, 70);
  EXPECT_TRUE(Shown(table, GeneralOneVsView::RefreshCost));
  EXPECT_EQ(Text(table, GeneralOneVsView::RefreshCost), "70");

  core::IVTRefData& owned = *duels->items[0]->RefData();
  core::IVTRefData& lacking = *duels->items[2]->RefData();
  EXPECT_TRUE(duels->items[0]->isValid);
  // The power belongs to the lord's own general, so it is 4000 where he owns one and 0 where he
  // does not.
  EXPECT_EQ(Text(owned, GeneralOneVsItem::PowerLabel), "4000");
  EXPECT_EQ(Text(owned, GeneralOneVsItem::StatusLabel), "Ready to duel");
  EXPECT_FALSE(duels->items[2]->isValid);
  EXPECT_EQ(Text(lacking, GeneralOneVsItem::PowerLabel), "0");
  EXPECT_EQ(Text(lacking, GeneralOneVsItem::StatusLabel), "Gather the shards first");
  // The general he lacks keeps his place as an empty slot; an owned one shows his picture alone.
  EXPECT_TRUE(Shown(lacking, GeneralOneVsItem::OwnSlot));
  EXPECT_FALSE(Shown(owned, GeneralOneVsItem::OwnSlot));
  // The lacking duel leads to the general's shards; the finished one takes no press.
  duels->items[2]->OnFunction();
  // The whole list is compared, so this also proves that the press asked for the source once and
  // not twice.
  EXPECT_EQ(finder->generals, (std::vector<int32_t>{190099}));
  core::IVTRefData& finished = *duels->items[3]->RefData();
  EXPECT_TRUE(Shown(finished, GeneralOneVsItem::FinishedMark));
  EXPECT_FALSE(Shown(finished, GeneralOneVsItem::OpenSprite));
  // Its status stands beside the mark, as the open duels' does.
  EXPECT_TRUE(Shown(finished, GeneralOneVsItem::StatusLabel));
  EXPECT_TRUE(Shown(owned, GeneralOneVsItem::StatusLabel));
  // Both counts are taken before the press, so equality afterwards shows that the finished duel
  // neither sent a request nor loaded a screen.
  const size_t sent = Sent().size();
  const size_t loads = openableScreens->loads.size();
  duels->items[3]->OnFunction();
  EXPECT_EQ(Sent().size(), sent);
  EXPECT_EQ(openableScreens->loads.size(), loads);
}

// A duel whose last stage is won is over: the list asked again marks it done. One stage won of
// several leaves it open.
TEST_F(DuelTest, WinningADuelsLastStageMarksTheDuelDone) {
  ASSERT_TRUE(Open());
  // Sends the fight straight through the factory, without the stages view. The champion's id goes
  // in the general field and the duel's map, 9101, in the parent field, the same places the stages
  // view uses.
  auto fight = [this](int32_t champion) {
    net::RequestFactory::Send_GeneralOneVsOneRequest(GeneralOneVsView::FightOperation, champion,
                                                     9101, nullptr, 0, 0);
    Answer();
  };
  // The mark is read only after the list has been asked for and answered again. The row is looked
  // up afresh on each call, so rows rebuilt by the reply do no harm.
  auto reopen = [this] {
    net::RequestFactory::Send_GeneralOneVsOneRequest(GeneralOneVsView::ListOperation, 0, 0, nullptr,
                                                     0, 0);
    Answer();
    return Shown(*duels->items[0]->RefData(), GeneralOneVsItem::FinishedMark);
  };
  // The order matters, because the scenario keeps its state between requests: 6905102 is the
  // current stage and 6905103 the last. Only after the second win may the mark appear.
  fight(6905102);
  EXPECT_FALSE(reopen()) << "the last stand is still ahead";
  fight(6905103);
  EXPECT_TRUE(reopen());
  // The table is checked before Shown reads from it, so a row without one fails the test with its
  // message.
  EXPECT_TRUE(duels->items[1]->RefData() &&
              !Shown(*duels->items[1]->RefData(), GeneralOneVsItem::FinishedMark))
      << "another duel stays open";
}

TEST_F(DuelTest, TheStagesShowTheCurrentOneAndFightWithTheChosenStrategiesInOrder) {
  ASSERT_TRUE(Open());
  OpenStages();
  ASSERT_TRUE(stages);
  // The stages are asked for once the view stands, with the duel's map in the parent field.
  auto ask = Sent().back();
  // The two ids that follow have their meaning only in a request of this kind, so a wrong kind
  // stops the test here.
  ASSERT_EQ(ask->ReqType(), GeneralOneVsView::StagesOperation);
  EXPECT_EQ(ask->General_id(), 190001);
  EXPECT_EQ(ask->Parent_general_id(), 9101);
  ASSERT_EQ(stages->items.size(), 4u);
  // Stages done, done, current, ahead: the third shows.
  ASSERT_TRUE(stages->currentData);
  // The current stage is the third of the four, so neither the first nor the last name would pass.
  EXPECT_EQ(stages->currentData->Target_general_name().Str(), "Yan Liang");
  EXPECT_TRUE(Shown(*stages->RefData(), GeneralOneVsChildView::CurrentMark));
  EXPECT_EQ(Text(*stages->RefData(), GeneralOneVsChildView::OwnName), "General 190001");

  // Without a strategy the fight carries none.
  EXPECT_FALSE(stages->GetStrategyList());
  // Types 3 then 1 through the picker, which asks for its type's strategies.
  stages->_OnFunction(GeneralOneVsChildView::LastStrategyKey);
  // This both opens the picker, through the opener of the constructor, and answers its request for
  // strategies of type 3.
  Answer();
  ASSERT_TRUE(picker);
  EXPECT_EQ(Sent().back()->ReqType(), Picker::kStrategyOperation);
  EXPECT_EQ(Sent().back()->Strategy_type(), 3);
  ASSERT_EQ(picker->items.size(), 3u);
  // Pressing a row only marks it. The take key hands the choice to the stages view, and the frames
  // after it let the picker close.
  picker->items[2]->OnFunction();
  picker->_OnFunction(Picker::TakeKey);
  StepFrames(2);
  stages->_OnFunction(GeneralOneVsChildView::FirstStrategyKey);
  // The picker is opened anew, and its opener puts the new view in the field; the rows pressed
  // next are those of type 1.
  Answer();
  picker->items[0]->OnFunction();
  picker->_OnFunction(Picker::TakeKey);
  StepFrames(2);
  // The ids stand in the order of choosing: 13 of type 3 was taken first, then 11 of type 1.
  // Ordering by slot would give 11, 13 and fail.
  EXPECT_EQ(Ids(stages->GetStrategyList()), (std::vector<int32_t>{13, 11}));
  stages->_OnFunction(GeneralOneVsChildView::FightKey);
  StepFrames(2);
  auto fight = Sent().back();
  EXPECT_EQ(fight->ReqType(), GeneralOneVsView::FightOperation);
  // In a fight the general field holds the champion of the current stage, whereas the request for
  // the stages held the lord's own general, 190001.
  EXPECT_EQ(fight->General_id(), 6905102);
  EXPECT_EQ(fight->Parent_general_id(), 9101);
  EXPECT_EQ(Ids(fight->StrategyList()), (std::vector<int32_t>{13, 11}));
}

// Before a strategy is chosen each slot says what it is for and that it is to be chosen: its
// kind's sign, its name and a hint, not a bare box; a chosen strategy's sign takes its place.
TEST_F(DuelTest, AnUnchosenStrategySlotShowsItsKindsSignNameAndHint) {
  ASSERT_TRUE(Open());
  OpenStages();
  ASSERT_TRUE(stages);
  // Types count from one, and a slot's id in the table is the base plus its type.
  const std::pair<int8_t, const char*> slots[] = {{1, "Fire"}, {2, "Guard"}, {3, "Ruse"}};
  for (const auto& [type, name] : slots) {
    SCOPED_TRACE(name);
    Ref<ui::GeneralOneVsStrategyItem> slot =
        stages->RefData()->GetEngineElement<ui::GeneralOneVsStrategyItem>(
            GeneralOneVsChildView::StrategySlotBase + type);
    ASSERT_TRUE(slot && slot->RefData());
    // The helper returns the object that stands for the unchosen state, which is kept so the
    // second helper can check it once a strategy is set.
    Ref<engine::SceneObject> empty = vt::testing::ExpectAnUnchosenSlotSaysItsKind(*slot, name);
    ASSERT_TRUE(empty);

    auto strategy = MakePtr<Strategy>();
    strategy->SetIcon(6905101);
    // The strategy is handed over directly, with no picker open, so only the slot's own drawing is
    // under test.
    stages->OnSelectStrategy(strategy, type);
    StepFrames(2);
    vt::testing::ExpectAChosenStrategyTakesTheSlot(*slot, *empty);
  }
}

// The whole slot takes the press: a tap on its "+ Choose" words asks for the picker, as its "+"
// does.
TEST_F(DuelTest, ATapOnASlotsWordsOpensThePicker) {
  ASSERT_TRUE(Open());
  OpenStages();
  ASSERT_TRUE(stages);
  // The picker is only asked for here: opening it inside the tap's frame is the loader's part.
  openableScreens->openers.erase(Picker::kSceneId);
  // Opening is reduced to a recorded load, so the stages view stays in front and all three slots
  // can be tapped in one run.
  for (int8_t type = 1; type <= 3; ++type) {
    SCOPED_TRACE(type);
    Ref<ui::GeneralOneVsStrategyItem> slot =
        stages->RefData()->GetEngineElement<ui::GeneralOneVsStrategyItem>(
            GeneralOneVsChildView::StrategySlotBase + type);
    ASSERT_TRUE(slot && slot->RefData());
    Ref<ui::UILabel> hint;
    for (const Ref<ui::UILabel>& label :
         slot->Object().GetComponentsInChildren<ui::UILabel>(true)) {
      // The hint is found by its words and not by an id, so the tap below lands on the text
      // itself.
      if (label->text().find("Choose") != std::string::npos) hint = label;
    }
    ASSERT_TRUE(hint);
    // Without clearing, the second slot would find two loads and the comparison with exactly one
    // would fail.
    openableScreens->loads.clear();
    TapOver(hint->Object());
    StepFrames(2);
    EXPECT_EQ(openableScreens->loads, std::vector<int>{Picker::kSceneId})
        << "the tap on the words opened nothing";
  }
}

TEST_F(DuelTest, AllStagesDoneShowTheLastAndAnotherStageForgetsTheStrategies) {
  ASSERT_TRUE(Open());
  OpenStages();
  ASSERT_TRUE(stages);
  // A blank strategy is enough, as only the number of chosen ones is checked. Pressing another
  // stage must bring it from one to zero.
  stages->OnSelectStrategy(MakePtr<Strategy>(), 2);
  EXPECT_EQ(stages->strategys.Count(), 1);
  stages->items[0]->OnFunction();
  EXPECT_EQ(stages->strategys.Count(), 0);
  EXPECT_EQ(stages->currentData->Target_general_name().Str(), "Vanguard");
  // With every stage done there is no current one to pick, so the view falls back to the end of
  // the list: of First, Second and Last it shows Last.
  auto done = vt::List<Ptr<ChildFightAgainst>>::Make();
  for (const char* name : {"First", "Second", "Last"}) {
    auto stage = MakePtr<ChildFightAgainst>();
    stage->SetState(GeneralOneVsChildListItem::Done);
    stage->SetDungeon_general_name(name);
    stage->SetTarget_general_name(name);
    done.Add(stage);
  }
  auto reply = MakePtr<GeneralOneVsOneResponse>();
  // A reply of this type carries a duel's stages, and pushing it replaces those the scenario gave.
  reply->SetRespType(6);
  reply->SetChildFightAgainstList(done);
  Push(ResponseId::GeneralOneVsOne, reply);
  StepFrames(2);
  EXPECT_EQ(stages->currentData->Target_general_name().Str(), "Last");
}

TEST_F(DuelTest, ThePickerGreysWhatCostsTooMuchAndClearsOnlyItsTypesSlot) {
  ASSERT_TRUE(Open());
  OpenStages();
  // Slot 1 holds a strategy with an id of its own and slot 2 a blank one, so clearing type 2 can
  // be told from clearing the wrong slot or both.
  Ptr<Strategy> kept = MakePtr<Strategy>();
  kept->SetStrategy_id(40);
  stages->OnSelectStrategy(kept, 1);
  stages->OnSelectStrategy(MakePtr<Strategy>(), 2);
  // The slots' keys run on from the first, so adding one presses the slot of type 2.
  stages->_OnFunction(GeneralOneVsChildView::FirstStrategyKey + 1);
  Answer();
  ASSERT_TRUE(picker);
  ASSERT_EQ(picker->items.size(), 3u);
  // Three scrolls held: the strategy costing twelve greys the take button, the one costing three
  // does not.
  auto bag = MakePtr<messages::VTQ_PlayerBagResponse>();
  auto scrolls = MakePtr<messages::VTQ_BagResponse>();
  scrolls->SetInstanceID(700);
  scrolls->SetItemId(1002);
  scrolls->SetNums(3);
  bag->SetPlayerBag(vt::List<Ptr<messages::VTQ_BagResponse>>{scrolls});
  Push(ResponseId::PlayerBag, bag);
  // The type is set again after the bag has arrived, and its answer awaited, so the rows and the
  // cost cell stand against the three scrolls.
  picker->SetStrategyType(2);
  Answer();
  EXPECT_EQ(picker->RefData()->GetEngineElement<ui::ItemCellView>(Picker::CostCell)->ItemNum(), 3);
  auto button = picker->RefData()->GetEngineElement<ui::VTUIEventTrigger>(Picker::ConfirmButton);
  // The dear row is pressed first: twelve against three greys the button. The next press, three
  // against three, must bring it back, so the state is worked out on each press and an exact match
  // is enough.
  picker->items[1]->OnFunction();
  EXPECT_EQ(button->State(), ui::VTUITriggerState::ShowButDisable);
  picker->items[2]->OnFunction();
  EXPECT_EQ(button->State(), ui::VTUITriggerState::Normal);
  // Only the row clicked last wears the chosen frame.
  auto chosen = [&](size_t k) {
    return ui::VTRefDataExtension::GetToggleValue(*picker->items[k]->RefData(),
                                                  ui::GeneralOneVsStrategyItem::Toggle);
  };
  EXPECT_TRUE(chosen(2));
  EXPECT_FALSE(chosen(1));
  picker->_OnFunction(Picker::ClearKey);
  StepFrames(2);
  // The reference turns false once the picker is gone, so this shows that clearing also closes it.
  EXPECT_FALSE(picker);
  ASSERT_EQ(stages->strategys.Count(), 1);
  // Compares the pointer, not the id: slot 1 must still hold the very object it was given.
  EXPECT_EQ(stages->strategys.Get(1), kept);
  // A slot bound to nothing shows its empty mark and no icon.
  core::IVTRefData& slot =
      *stages->RefData()->GetEngineElement<ui::GeneralOneVsStrategyItem>(201)->RefData();
  EXPECT_TRUE(Shown(slot, ui::GeneralOneVsStrategyItem::EmptyMark));
  EXPECT_FALSE(Shown(slot, ui::GeneralOneVsStrategyItem::Icon));
}

}  // namespace
}  // namespace vt::activities
