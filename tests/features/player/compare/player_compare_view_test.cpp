/*
 * Opens the comparison of two players, feeds it answers, and checks its requests, its general
 * buttons and its rows of values. Tests about the buttons call Choose and let the scenario answer,
 * while tests about the rows push their own answer through Rows and wait for the movement to end.
 * Both ways end in the view's public lists, mineButtons, otherButtons and detailItems, which the
 * checks read directly. The last test leaves the view aside and asks the compare manager for its
 * players through the event that the player card raises.
 */
#include <gtest/gtest.h>

#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "features/player/card/other_player_info_view.h"
#include "features/player/compare/player_compare_manager.h"
#include "features/player/compare/player_compare_view.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/controls/ui_scroll_view.h"

namespace vt::player {
namespace {

using messages::CompareMsg;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_CompareRequest;
using View = PlayerCompareView;
// Open ties the view to this response id and Rows pushes under the same id; if the two differed,
// the rows would not reach the view.
constexpr auto kCompareAnswer = static_cast<ResponseId>(675);

// Makes one row whose texts are the plain digits of its values. With details 2 the own side gets
// "own 1" and "own 2" and the other side "other 1" and "other 2"; with 0 the lists stay unset and
// the row says it has no lines.
Ptr<CompareMsg> Compared(int64_t self, int64_t target, int details = 0) {
  auto row = MakePtr<CompareMsg>();
  row->SetCompareTapName("Power");
  row->SetSelfValue(self);
  row->SetTargetValue(target);
  row->SetSelfDesc(std::to_string(self));
  row->SetTargetDesc(std::to_string(target));
  row->SetHasDetailsInfo(details > 0);
  if (details > 0) {
    auto own = List<protocol::String>::Make();
    auto other = List<protocol::String>::Make();
    for (int k = 1; k <= details; ++k) {
      own.Add(protocol::String("own " + std::to_string(k)));
      other.Add(protocol::String("other " + std::to_string(k)));
    }
    row->SetSelfDetailsInfo(own);
    row->SetTargetDetailsInfo(other);
  }
  return row;
}

class PlayerCompareViewTest : public vt::testing::FeatureTest {
 protected:
  PlayerCompareViewTest() { View::Describe(Scene().Registry()); }
  // The scenario is set before Init so that requests made from there on can be answered. The queue
  // is emptied at the end, which makes the first request a test sees the one its own action
  // caused.
  Ref<View> Open(int64_t selfId = kPlayer) {
    Ref<View> view =
        RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                   Row(View::kSceneId, {kCompareAnswer})));
    UseScenario("player_compare_view.json");
    view->Init({{ui::PlayerCompareType::Self, {selfId, "Liu Bei", 0}},
                {ui::PlayerCompareType::Other, {2002, "Guan Yu", 0}}});
    TakeRequests();
    return view;
  }
  // The player chooses a tab; the scenario answers what it asks.
  void Choose(int tab) {
    Tap(tab);
    StepFrames(60);
  }
  // The comparisons asked for since the last look.
  std::vector<Ptr<VTQ_CompareRequest>> Compares() {
    // Taking the requests empties the whole queue, so requests of other kinds are dropped here too
    // and a second call returns only what came in between.
    std::vector<Ptr<VTQ_CompareRequest>> found;
    for (const net::RequestWrapperPtr& rw : TakeRequests()) {
      if (rw->requestType == static_cast<int16_t>(RequestId::Compare))
        found.push_back(PtrCast<VTQ_CompareRequest>(rw->request));
    }
    return found;
  }
  void Rows(const std::vector<Ptr<CompareMsg>>& rows) {
    auto answer = MakePtr<messages::VTQ_CompareResponse>();
    answer->SetRespType(View::PairRows);
    auto list = List<Ptr<CompareMsg>>::Make();
    for (const auto& r : rows) list.Add(r);
    answer->SetCompareMsgList(list);
    Push(kCompareAnswer, answer);
    // The wait grows with the list: 1 row gets 56 frames and 5 rows get 88. Checks on positions or
    // sliders made sooner could catch a row still moving.
    StepFrames(static_cast<int>(rows.size()) * 8 + 48);  // the rows flown in, the bars moved
  }
};

// Choosing the tab sets off a chain: the players are compared first, the answer fills five buttons
// on each side, and rows follow. The first request is therefore the one for the players, and the
// later ones depend on its answer.
TEST_F(PlayerCompareViewTest, OpeningComparesThePlayersAndTheirGeneralsFollow) {
  Ref<View> view = Open(0);
  Choose(View::GeneralsTab);
  auto sent = Compares();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0]->ReqType(), View::ComparePlayers);
  EXPECT_EQ(sent[0]->Target_user_id(), 2002);
  EXPECT_EQ(sent[0]->Attacker_user_id(), kPlayer) << "a Self id of 0 stands for the own player";
  EXPECT_EQ(sent[0]->GeneralType(), 0);
  EXPECT_EQ(view->mineButtons.size(), 5u) << "the five of the own formation";
  EXPECT_EQ(view->otherButtons.size(), 5u) << "the five of his line-up";
  ASSERT_EQ(view->detailItems.size(), 6u);
  for (int k = 0; k < 6; ++k) {
    // The row must have come to rest at the place the view itself works out for index k, so this
    // also fails if the rows are still flying in.
    EXPECT_FLOAT_EQ(view->detailItems[k]->Object().GetTransform().LocalPosition().y,
                    view->RowPosition(k).y);
  }
}

// A general's button names his potential by attribute 7: attribute 9 is the attack, whose name
// would read the potential as the attack's value.
TEST_F(PlayerCompareViewTest, AGeneralsButtonNamesThePotentialNotTheAttack) {
  // Both names are supplied, so a button that looked up the wrong attribute would read "Attack"
  // and fail on the text instead of finding no name at all.
  SetStringDict(ui::ViewUtils::kAttributeNames, {{7, "Potential"}, {9, "Attack"}});
  Ref<View> view = Open();
  Choose(View::GeneralsTab);
  ASSERT_FALSE(view->mineButtons.empty());
  const Ref<PlayerCompareButton>& button = view->mineButtons[0];
  // GetText answers with a pointer, which is checked before it is read because a label that is not
  // found has no text to point to.
  const std::string* text =
      ui::VTRefDataExtension::GetText(*button->RefData(), PlayerCompareButton::PotentialLabel);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "Potential " + std::to_string(button->Response->General_potential()));
}

// The own side's buttons turn their ground and frame to face the middle; their names stand
// unturned, since a label turned about its upright reads backwards.
TEST_F(PlayerCompareViewTest, TheOwnSidesButtonsFaceTheMiddleWithTheirNamesReadable) {
  Ref<View> view = Open();
  Choose(View::GeneralsTab);
  ASSERT_FALSE(view->mineButtons.empty());
  ASSERT_FALSE(view->otherButtons.empty());
  // Where a part's own right-hand side points: -1 turned about its upright, 1 as it stands.
  auto facing = [](const Ref<PlayerCompareButton>& button, int part) {
    engine::Transform* t = button->RefData()->GetEngineElementTransform(part);
    // A half turn about the upright takes (1, 0, 0) to (-1, 0, 0), so x alone tells the two states
    // apart. A part that is missing gives 0, which is far from both expected values and fails
    // either check.
    return t ? static_cast<double>((t->LocalRotation() * glm::vec3(1, 0, 0)).x) : 0.0;
  };
  for (int part : {PlayerCompareButton::Back, PlayerCompareButton::SelectedFrame}) {
    EXPECT_NEAR(facing(view->mineButtons[0], part), -1.0, 1e-4) << part;
    EXPECT_NEAR(facing(view->otherButtons[0], part), 1.0, 1e-4) << part;
  }
  // The braced list needs one type for both elements, which is why the named constant is turned
  // into a plain int beside the 11.
  for (int part : {int{PlayerCompareButton::NameLabel}, 11}) {
    EXPECT_NEAR(facing(view->mineButtons[0], part), 1.0, 1e-4) << part;
  }
}

TEST_F(PlayerCompareViewTest, ClickingAnOtherSideGeneralFirstChoosesTheFirstOwnToo) {
  Ref<View> view = Open();
  Choose(View::GeneralsTab);
  TakeRequests();
  ASSERT_GE(view->otherButtons.size(), 2u);
  // The second button is clicked, not the first, so that the right side of the pair can only come
  // from the click, while the left side has to be filled in by the view with its first own
  // general.
  view->otherButtons[1]->OnFunction();
  auto sent = Compares();
  ASSERT_FALSE(sent.empty());
  // The pair is read from the last request, since others may have gone out before it. It must name
  // the generals by the ids held in the two buttons' responses.
  EXPECT_EQ(sent.back()->ReqType(), View::ComparePair);
  EXPECT_EQ(sent.back()->Self_general_id(), view->mineButtons[0]->Response->General_id());
  EXPECT_EQ(sent.back()->Target_general_id(), view->otherButtons[1]->Response->General_id());
  EXPECT_EQ(view->leftClick, view->mineButtons[0]);
  EXPECT_EQ(view->rightClick, view->otherButtons[1]);
}

TEST_F(PlayerCompareViewTest, TheChildrenTabHidesThePlayersButtonAndAsksForChildren) {
  Ref<View> view = Open();
  Choose(View::GeneralsTab);
  // Empties the queue of what the generals tab asked for, so that sent[0] below belongs to the
  // children tab. The two tabs use the same request kind and differ in GeneralType, 0 for generals
  // and 1 for children.
  TakeRequests();
  Choose(View::ChildrenTab);
  EXPECT_FALSE(view->characterButton->Object().ActiveSelf());
  auto sent = Compares();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0]->ReqType(), View::ComparePlayers);
  EXPECT_EQ(sent[0]->GeneralType(), 1);
  // The answer's first own child is chosen with the other's first, and compared.
  EXPECT_EQ(sent.back()->ReqType(), View::ComparePair);
  EXPECT_EQ(view->leftClick, view->mineButtons[0]);
}

// The balance is the own share of the sum: 30 against 10 gives 30 / 40 = 0.75, and 10 against 30
// gives 0.25. Two zeros have no share to work out and rest at 0.5. So does -5 against 2, where the
// plain formula would give -5 / -3, a value beyond the slider's end. A side gets the better colour
// only if it is strictly greater, so a tie colours both as worse.
TEST_F(PlayerCompareViewTest, ValuesColourTheBetterSideAndSetTheBalance) {
  struct Case {
    int64_t self, target;
    const char *ownColour, *otherColour;
    float balance;
  };
  const char* better = PlayerCompareDetailItem::kBetterColour;
  const char* worse = PlayerCompareDetailItem::kWorseColour;
  for (const Case& c : std::vector<Case>{{30, 10, better, worse, 0.75f},
                                         {10, 30, worse, better, 0.25f},
                                         {7, 7, worse, worse, 0.5f},
                                         {0, 0, worse, worse, 0.5f},
                                         {-5, 2, worse, better, 0.5f}}) {
    SCOPED_TRACE(::testing::Message() << c.self << " against " << c.target);
    Ref<View> view = Open();
    Rows({Compared(c.self, c.target)});
    ASSERT_EQ(view->detailItems.size(), 1u);
    core::IVTRefData& row = *view->detailItems[0]->RefData();
    EXPECT_EQ(*ui::VTRefDataExtension::GetText(row, PlayerCompareDetailItem::SelfLabel),
              c.ownColour + std::to_string(c.self));
    EXPECT_EQ(*ui::VTRefDataExtension::GetText(row, PlayerCompareDetailItem::TargetLabel),
              c.otherColour + std::to_string(c.target));
    EXPECT_NEAR(ui::VTRefDataExtension::GetSliderValue(row, PlayerCompareDetailItem::SliderBar),
                c.balance, 1e-4);
    // The view is closed before the next case, so that each pair of values is judged in a view
    // that holds no row from the case before.
    view->OnBack();
    StepFrames(3);
  }
}

// The server writes the values as text, which stand as sent beside their colours.
TEST_F(PlayerCompareViewTest, TheValuesStandAsSent) {
  Ref<View> view = Open();
  Ptr<CompareMsg> power = Compared(982000, 2717000);
  // The numbers 125 and 90 decide the colours, while the texts set below are what is shown. The
  // texts share no common form, so a view that compared or reformatted them could not give the
  // expected labels.
  Ptr<CompareMsg> rate = Compared(125, 90);
  rate->SetSelfDesc("12.5%");
  rate->SetTargetDesc("Lv. 9");
  Rows({power, rate});
  ASSERT_EQ(view->detailItems.size(), 2u);
  auto text = [&](size_t row, int id) {
    return *ui::VTRefDataExtension::GetText(*view->detailItems[row]->RefData(), id);
  };
  const std::string better = PlayerCompareDetailItem::kBetterColour;
  const std::string worse = PlayerCompareDetailItem::kWorseColour;
  EXPECT_EQ(text(0, PlayerCompareDetailItem::SelfLabel), worse + "982000");
  EXPECT_EQ(text(0, PlayerCompareDetailItem::TargetLabel), better + "2717000");
  EXPECT_EQ(text(1, PlayerCompareDetailItem::SelfLabel), better + "12.5%");
  EXPECT_EQ(text(1, PlayerCompareDetailItem::TargetLabel), worse + "Lv. 9");
}

// Follows one panel through its life: it opens under row 0, stays when a row without lines is
// clicked, gives way when row 2 opens, and the panel of row 2 closes at a second click on the same
// row.
TEST_F(PlayerCompareViewTest, ARowOpensItsLinesUnderItselfAndOneRowAtATime) {
  Ref<View> view = Open();
  Rows({Compared(1, 2, 2), Compared(3, 4), Compared(5, 6, 3)});
  ASSERT_EQ(view->detailItems.size(), 3u);
  view->detailItems[0]->OnFunction();
  ASSERT_EQ(view->detailPanelDict.size(), 1u);
  Ref<PlayerCompareDetailDataPanel> first = view->detailPanelDict[0].second;
  // The panel has to be the very next sibling of its row, because the order of siblings is what
  // places it between that row and the following one.
  EXPECT_EQ(first->Object().GetTransform().SiblingIndex(),
            view->detailItems[0]->Object().GetTransform().SiblingIndex() + 1);
  // The lines of both sides are woven into one list, own before other for each number, so 2
  // details give 4 entries.
  EXPECT_EQ(PlayerCompareDetailDataPanel::Lines(*view->detailItems[0]->Response),
            (std::vector<std::string>{"own 1", "other 1", "own 2", "other 2"}));
  view->detailItems[1]->OnFunction();  // no lines: nothing changes
  EXPECT_EQ(view->detailPanelDict.size(), 1u);
  view->detailItems[2]->OnFunction();
  ASSERT_EQ(view->detailPanelDict.size(), 1u);
  EXPECT_EQ(view->detailPanelDict[0].first, view->detailItems[2]);
  // The replaced panel leaves detailPanelDict at once, but its object gets two frames to be
  // destroyed before the Ref is expected to be false.
  StepFrames(2);
  EXPECT_FALSE(first);
  view->detailItems[2]->OnFunction();
  EXPECT_TRUE(view->detailPanelDict.empty());
}

// The rows fly in from under the view; once all stand, the list shows its first row at the top,
// not the rows the scroll view followed on their way in.
TEST_F(PlayerCompareViewTest, AFreshListRestsAtItsFirstRow) {
  Ref<View> view = Open();
  Ref<core::IVTRefData> table = view->RefData();
  ASSERT_TRUE(table);
  Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(View::RowScroll);
  ASSERT_TRUE(scroll);
  // The second round puts a new list in place of one that already stands, which must come to rest
  // at the top as well.
  for (int pick = 0; pick < 2; ++pick) {
    SCOPED_TRACE(pick);
    Rows({Compared(1, 2), Compared(3, 4), Compared(5, 6), Compared(7, 8), Compared(9, 10)});
    // The position is noted before the reset and compared after it. If the list already rests at
    // its first row, ResetPosition moves nothing and the two are equal.
    const glm::dvec3 settled = scroll->Object().GetTransform().LocalPosition();
    scroll->ResetPosition();
    StepFrames(2);
    EXPECT_EQ(settled, scroll->Object().GetTransform().LocalPosition());
  }
}

TEST_F(PlayerCompareViewTest, EachAskerKeepsItsOwnPlayers) {
  PlayerCompareManager::Instance()->Start();
  // The answer is caught by a callback during Dispatch, so got is filled by the time ask returns.
  // When nobody answers it stays null, which is what the last check relies on.
  auto ask = [](int32_t id, const std::string& name) {
    Ptr<CompareMap> got;
    app::GameEventManager::Instance()->Dispatch(
        OtherPlayerInfoView::kCompareEvent, app::MakeInput(id, name, 0),
        Unbound<void(const Ptr<app::OutEventParam>&)>([&got](const Ptr<app::OutEventParam>& out) {
          got = out->GetParam<Ptr<CompareMap>>(0);
        }));
    return got;
  };
  Ptr<CompareMap> first = ask(2002, "Cao Cao");
  Ptr<CompareMap> second = ask(2003, "Sun Quan");
  ASSERT_TRUE(first && second);
  // The first map is read only after the second was asked for. Were both askers given one shared
  // map, it would now name "Sun Quan" here.
  EXPECT_EQ(first->at(ui::PlayerCompareType::Other).UserName, "Cao Cao");
  EXPECT_EQ(second->at(ui::PlayerCompareType::Other).UserName, "Sun Quan");
  EXPECT_EQ(first->at(ui::PlayerCompareType::Self).UserId, kPlayer);
  // Destroy ends the manager's answering, so the same event then finds no handler and the
  // singleton does not carry over into later tests.
  PlayerCompareManager::Instance()->Destroy();
  EXPECT_FALSE(ask(2004, "Ma Teng"));
}

}  // namespace
}  // namespace vt::player
