/*
 * Plays the idiom tile board against scripted answers and checks picks, submissions, targets,
 * ranking, the prompt and the countdown. A tap raises _spellingIdiomCount at once, but the slot
 * enters indexList when the tile's timeline ends, so tests call Play before they submit. Open
 * fetches the board and delivers the first answer. After that AnswerSent replies from the
 * scenario, and Reply pushes an answer built in the test.
 */
#include <gtest/gtest.h>

#include "app/config/vt_user_info.h"
#include "engine/scene/scene_object.h"
#include "features/activities/games/spelling_idiom_view.h"
#include "net/request_factory.h"
#include "protocol/activity/pairup_idiom.h"
#include "protocol/session/ranking.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/rewards/milestone_reward.h"
#include "ui/toolkit/controls/ui_close_button.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::activities {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::SpellingIdiomRewardInfo;
using messages::VTQ_SpellingIdiomRequest;
using messages::VTQ_SpellingIdiomResponse;
using ui::MilestoneReward;
using View = SpellingIdiomView;

// The board as the HUD opens it, against its scenario: six tiles, the first and the fourth an
// idiom, five guesses and three prompts.
class SpellingIdiomTest : public vt::testing::FeatureTest {
 protected:
  SpellingIdiomTest() {
    View::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(View::kPickTwoText, "pick two");
    SetText(View::kNoGuessText, "no guess");
    SetText(View::kNoPromptText, "no prompt");
    SetText(View::kNeededText, "{0} more");
    // The id is static and outlives the fixture, so the destructor puts 0 back for later tests. It
    // is set before Open, because the first answer already brings the ranking in which the player
    // is listed.
    app::VTUserInfo::GameUserId = 1001;
  }
  ~SpellingIdiomTest() override {
    app::VTUserInfo::GameUserId = 0;
    vt::testing::PackedComponents::Uninstall();
  }

  Ref<View> Open() {
    UseScenario("spelling_idiom_view.json");
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                      Row(View::kSceneId, {ResponseId::SpellingIdiom})));
    net::RequestFactory::SendVTQ_SpellingIdiomRequest(0, 0, List<int32_t>::Make(), 0);
    AnswerSent();
    StepFrames(3);
    return view;
  }
  // Time is summed in doubles, so a call can run one step more than the division suggests: eight
  // times 0.05 adds up to just under 0.4, and Play(0.4) makes nine steps.
  void Play(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) Step(0.05);
  }
  // The tiles are looked up afresh at each call, because a right answer lays a new board and
  // references kept from the old one would no longer match it.
  std::vector<Ref<SpellingIdiomItem>> Tiles() {
    return view->Object().GetComponentsInChildren<SpellingIdiomItem>();
  }
  // Finds a tile by its Index, not by its place in the list. A missing slot is recorded as a
  // failure and the first tile stands in, so that a reference can be returned; this needs at least
  // one tile on the board.
  SpellingIdiomItem& Tile(int slot) {
    for (const Ref<SpellingIdiomItem>& tile : Tiles()) {
      if (tile->Index == slot) return *tile;
    }
    ADD_FAILURE() << "no tile in slot " << slot;
    return *Tiles().front();
  }
  bool Shown(int id) { return view->RefData()->GetEngineElementSceneObject(id)->ActiveSelf(); }
  std::string Label(int id) { return *ui::VTRefDataExtension::GetText(*view->RefData(), id); }
  std::vector<Ptr<VTQ_SpellingIdiomRequest>> Sent() {
    return Requests<VTQ_SpellingIdiomRequest>(RequestId::SpellingIdiom);
  }
  // Pushes an answer without any request behind it. Fields that fill does not set stay unset, so a
  // test can send just the part it is about.
  void Reply(std::function<void(VTQ_SpellingIdiomResponse&)> fill) {
    auto reply = MakePtr<VTQ_SpellingIdiomResponse>();
    fill(*reply);
    Push(ResponseId::SpellingIdiom, reply);
  }

  // The initializer runs before the constructor body, so Install gets a finished object. Uninstall
  // runs in the destructor body, while the member still exists.
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> view;
};

TEST(SpellingIdiomBoards, TheSlotCountChoosesTheBoard) {
  // The slot counts sit on both sides of each change of board: 6 and 7, 8 and 9, 10 and 11.
  const std::vector<std::pair<int32_t, int>> cases = {
      {1, View::SmallBoard}, {6, View::SmallBoard},  {7, View::MiddleBoard}, {8, View::MiddleBoard},
      {9, View::LargeBoard}, {10, View::LargeBoard}, {11, View::WideBoard},  {16, View::WideBoard}};
  for (auto [slots, board] : cases) EXPECT_EQ(View::BoardFor(slots), board) << slots;
}

TEST_F(SpellingIdiomTest, TwoPicksAreSubmittedInOrderAndARightAnswerLaysANewBoard) {
  ASSERT_TRUE(Open());
  ASSERT_EQ(Tiles().size(), 6u);
  EXPECT_TRUE(Shown(View::SmallBoard));
  EXPECT_TRUE(Shown(View::OwnRankingRow)) << "the player is listed";
  EXPECT_EQ(Label(View::NeededLabel), "1 more");
  Tile(3).OnFunction(0);
  Tile(0).OnFunction(0);
  Tile(1).OnFunction(0);
  EXPECT_EQ(view->_spellingIdiomCount, 2) << "a third pick is refused while two are started";
  EXPECT_TRUE(view->indexList.empty()) << "picks are recorded once their timelines end";
  Play(0.4);
  // The order of the taps is kept, tile 3 before tile 0, so the labels read 添足 and then 画蛇, the
  // idiom's halves reversed.
  EXPECT_EQ(view->indexList, (std::vector<int32_t>{3, 0}));
  EXPECT_EQ(Label(View::FirstPickLabel), "添足");
  EXPECT_EQ(Label(View::SecondPickLabel), "画蛇");
  view->_OnFunction(View::SubmitKey);
  ASSERT_EQ(Sent().back()->ReqType(), View::SubmitOperation);
  EXPECT_EQ(Sent().back()->Type_id(), 7);
  // The scenario knows the pair in the order 0, 3 only: this one is wrong.
  AnswerSent();
  Play(0.8);
  EXPECT_EQ(view->_guessCount, 4);
  EXPECT_FALSE(Shown(View::FirstPickLabel));
  EXPECT_EQ(view->_spellingIdiomCount, 0);
  // The wrong answer has let both picks go, so the same tiles can be tapped again, now in the
  // idiom's order. The right answer leaves 6 - 2 = 4 tiles.
  Tile(0).OnFunction(0);
  Tile(3).OnFunction(0);
  Play(0.4);
  view->_OnFunction(View::SubmitKey);
  AnswerSent();
  Play(0.8);
  EXPECT_EQ(Tiles().size(), 4u) << "the board is laid again from the answer";
  ASSERT_TRUE(view->spellingIdiomRewardInfo);
  EXPECT_EQ(view->spellingIdiomRewardInfo->Id(), 1);
  EXPECT_TRUE(Shown(View::ClaimableMark));
  EXPECT_FALSE(Shown(View::NeededLabel));
  // With the target claimable this call sends the claim. When the current target is not claimable,
  // the same call opens the list of targets, as the reward list test does.
  view->OnClickReward();
  EXPECT_EQ(Sent().back()->ReqType(), MilestoneReward::kClaimOperation);
  EXPECT_EQ(Sent().back()->Id(), 1);
  EXPECT_TRUE(Sent().back()->Indexs().IsNull()) << "only a submission carries tile indexes";
}

// The list of every target marks those claimed, after a claim made while the screen is open too.
TEST_F(SpellingIdiomTest, TheRewardListMarksTheClaimedTargets) {
  ASSERT_TRUE(Open());
  Reply([](VTQ_SpellingIdiomResponse& reply) {
    reply.SetRespType(View::Claimed);
    auto targets = List<Ptr<SpellingIdiomRewardInfo>>::Make();
    for (auto [id, state] :
         {std::pair{1, MilestoneReward::Claimed}, std::pair{2, MilestoneReward::NotReached}}) {
      auto target = MakePtr<SpellingIdiomRewardInfo>();
      target->SetId(id);
      target->SetNumber(id * 2);
      target->SetState(state);
      target->SetDesc(protocol::String("Spell " + std::to_string(id * 2) + " idioms"));
      targets.Add(target);
    }
    reply.SetAwardRes(targets);
  });
  StepFrames(2);
  view->OnClickReward();
  StepFrames(4);
  ASSERT_TRUE(view->rewardPanel);
  std::vector<bool> marked;
  for (const auto& row : view->rewardPanel->items) {
    // Empty and hidden rows are passed over, so only the targets on show are compared, in list
    // order: 1 claimed, 2 not.
    if (!row || !row->Object().ActiveSelf()) continue;
    marked.push_back(row->RefData()
                         ->GetEngineElementSceneObject(SpellingRewardTargetItem::ClaimedMark)
                         ->ActiveSelf());
  }
  EXPECT_EQ(marked, (std::vector<bool>{true, false}));
}

TEST_F(SpellingIdiomTest, TheFirstThreeWearMedalsAndLaterPlacesShowTheirNumber) {
  ASSERT_TRUE(Open());
  // Four rows are needed so that the list reaches past the three medals and the branch with a
  // place number is checked too.
  ASSERT_GE(view->spellingIdiomRankItems.size(), 4u);
  for (const Ref<SpellingIdiomRankItem>& row : view->spellingIdiomRankItems) {
    const int32_t place = row->topPlayerResponse->Top_id();
    core::IVTRefData& table = *row->RefData();
    const bool medal = place <= SpellingIdiomRankItem::kLastMedal;
    EXPECT_EQ(table.GetEngineElementSceneObject(SpellingIdiomRankItem::MedalSprite)->ActiveSelf(),
              medal)
        << place;
    EXPECT_EQ(table.GetEngineElementSceneObject(SpellingIdiomRankItem::PlaceLabel)->ActiveSelf(),
              !medal)
        << place;
    if (!medal) {
      EXPECT_EQ(*ui::VTRefDataExtension::GetText(table, SpellingIdiomRankItem::PlaceLabel),
                std::to_string(place));
    }
    // Another player's name is shown as typed: no markup of theirs is read.
    EXPECT_FALSE(
        table.GetEngineElement<ui::UILabel>(SpellingIdiomRankItem::NameLabel)->supportEncoding())
        << place;
  }
}

TEST_F(SpellingIdiomTest, SubmittingAndPromptingNeedTheirCountsAndTwoPicks) {
  ASSERT_TRUE(Open());
  const size_t sent = Sent().size();
  Tile(0).OnFunction(0);
  Play(0.4);
  view->_OnFunction(View::SubmitKey);
  EXPECT_EQ(hints.back(), "pick two");
  Reply([](VTQ_SpellingIdiomResponse& r) {
    r.SetRespType(View::Judged);
    r.SetLossIdiomsNumber(0);
    r.SetLossPromptNumber(0);
  });
  view->_OnFunction(View::SubmitKey);
  EXPECT_EQ(hints.back(), "no guess") << "no guess left comes first";
  view->_OnFunction(View::PromptKey);
  EXPECT_EQ(hints.back(), "no prompt");
  // None of the three refused calls sent anything: the picks and counts are checked before a
  // request is made.
  EXPECT_EQ(Sent().size(), sent);
  // Undo during a pick: the started pick is let go with the recorded ones.
  Tile(2).OnFunction(0);
  view->OnReturnBack();
  EXPECT_EQ(view->_spellingIdiomCount, 0);
  EXPECT_TRUE(view->indexList.empty());
}

// The prompt's popup has its own close button: it hides the popup, and the game stays open.
TEST_F(SpellingIdiomTest, ThePromptPopupsCloseButtonHidesThePopupAlone) {
  ASSERT_TRUE(Open());
  view->_OnFunction(View::PromptKey);
  AnswerSent();
  Play(0.6);
  ASSERT_TRUE(Shown(View::PromptPopup));
  // The search starts at the popup's object, so a close button elsewhere on the screen is not
  // found in its place.
  Ref<ui::UICloseButton> close = view->RefData()
                                     ->GetEngineElementSceneObject(View::PromptPopup)
                                     ->GetComponentInChildren<ui::UICloseButton>();
  ASSERT_TRUE(close);
  TapObject(close->Object());
  StepFrames(3);
  ASSERT_TRUE(view) << "the game closed with the popup";
  EXPECT_FALSE(Shown(View::PromptPopup));
}

TEST_F(SpellingIdiomTest, TheLastTargetClaimedShowsAllClaimedWhateverTheOthers) {
  ASSERT_TRUE(Open());
  auto targets = List<Ptr<SpellingIdiomRewardInfo>>::Make();
  for (int32_t state :
       {MilestoneReward::Claimable, MilestoneReward::NotReached, MilestoneReward::Claimed}) {
    auto target = MakePtr<SpellingIdiomRewardInfo>();
    // Count is read before Add, so the ids run 1, 2, 3. The claimed target is the last, and it
    // decides the marks although target 1 is claimable and target 2 not reached.
    target->SetId(targets.Count() + 1);
    target->SetState(state);
    targets.Add(target);
  }
  Reply([&](VTQ_SpellingIdiomResponse& r) {
    r.SetRespType(View::Claimed);
    r.SetAwardRes(targets);
  });
  EXPECT_TRUE(Shown(View::AllClaimedMark));
  EXPECT_FALSE(Shown(View::NeededLabel));
  EXPECT_FALSE(Shown(View::TargetCellMount));
  EXPECT_FALSE(Shown(View::ClaimableMark));
}

TEST_F(SpellingIdiomTest, TheCountdownShowsThreeTwoOneThenTimeUp) {
  ASSERT_TRUE(Open());
  Reply([](VTQ_SpellingIdiomResponse& r) {
    r.SetRespType(View::Opening);
    r.SetLossTime(3);
  });
  // Each second shows what is left and counts it down: 3, 2 and 1 are shown, never 0.
  std::vector<int32_t> left;
  // Half a second puts the samples between the ticks. The field is read after its countdown, so it
  // is one below the number on show: 2 while 3 shows, then 1 and 0. At 3.5 s the label is hidden
  // and the loop ends; the limit of five rounds stops it if the label stays.
  Play(0.5);
  for (int k = 0; k < 5 && Shown(View::CountdownLabel); ++k) {
    left.push_back(view->_countDownTime);
    Play(1.0);
  }
  EXPECT_EQ(left, (std::vector<int32_t>{2, 1, 0}));
  EXPECT_FALSE(Shown(View::CountdownLabel));
  EXPECT_TRUE(Shown(View::TimeUpMark));
}

}  // namespace
}  // namespace vt::activities
