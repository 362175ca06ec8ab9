/*
 * Plays the card pairing board against scripted answers and checks when cards turn, when requests
 * leave and how answers change the board. Open loads the screen and fetches the board, Start
 * begins the game, and taps go straight to a card's OnFunction. Answer then delivers the
 * scenario's replies, while Push injects ones built in the test. The delays are checked by playing
 * time to either side of them. The helpers read the fixture's view, so Open has to come first.
 */
#include <gtest/gtest.h>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/input/collider.h"
#include "engine/scene/scene_object.h"
#include "features/activities/games/speed_pairup_view.h"
#include "net/request_factory.h"
#include "protocol/activity/pairup_idiom.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/rewards/milestone_reward.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::activities {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_SpeedPairupRequest;
using messages::VTQ_SpeedPairupResponse;
using View = SpeedPairupView;

// The board as the HUD opens it, against its scenario: sixteen cards, the first two a pair, ten
// tries once started.
class SpeedPairupTest : public vt::testing::FeatureTest {
 protected:
  SpeedPairupTest() {
    View::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(View::kNoAttemptsText, "no tries");
    SetText(View::kAttemptsText, "tries {0}");
    SetText(View::kOverText, "over");
  }
  ~SpeedPairupTest() override { vt::testing::PackedComponents::Uninstall(); }

  Ref<View> Open() {
    UseScenario("speed_pairup_view.json");
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                      Row(View::kSceneId, {ResponseId::SpeedPairup})));
    // The opening request is sent here, once the view stands, and it stays in Sent. Tests
    // therefore compare with a count taken just before the step they check.
    net::RequestFactory::SendVTQ_SpeedPairupRequest(0, 0, List<int32_t>::Make(), 0);
    Answer();
    return view;
  }
  void Answer() {
    AnswerSent();
    StepFrames(3);
  }
  void Start() {
    view->_OnFunction(View::StartKey);
    Answer();
  }
  // Small steps let timers and timelines end one after another instead of in a single jump. The
  // summed 0.05 can round to just below the target and add one step, so the checks keep clear of
  // the exact delays.
  void Play(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) Step(0.05);
  }
  SpeedPairupItem& Card(int k) { return *view->SpeedPairupItems[static_cast<size_t>(k)]; }
  // A card takes taps while its collider is enabled. Calling OnFunction passes the collider by, so
  // a card refused that way is refused by the game's own rule.
  bool Tappable(SpeedPairupItem& card) {
    return card.RefData()
        ->GetEngineElementSceneObject(SpeedPairupItem::Collider)
        ->GetComponent<engine::BoxCollider>()
        ->Enabled();
  }
  bool FaceShown(SpeedPairupItem& card) {
    return card.RefData()->GetEngineElementSceneObject(SpeedPairupItem::Face)->ActiveSelf();
  }
  bool Playing(SpeedPairupItem& card, int timeline) {
    return ui::VTRefDataExtension::IsPlayingAnimation(*card.RefData(), timeline);
  }
  std::vector<Ptr<VTQ_SpeedPairupRequest>> Sent() {
    return Requests<VTQ_SpeedPairupRequest>(RequestId::SpeedPairup);
  }
  std::vector<int32_t> Indexes(const VTQ_SpeedPairupRequest& request) {
    std::vector<int32_t> indexes;
    for (int32_t index : request.Indexs()) indexes.push_back(index);
    return indexes;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> view;
};

TEST_F(SpeedPairupTest, APairIsAskedForAfterTheSecondCardAndStaysOpenAndMarked) {
  ASSERT_TRUE(Open());
  ASSERT_EQ(view->SpeedPairupItems.size(), 16u);
  EXPECT_FALSE(Tappable(Card(0))) << "not started";
  EXPECT_FALSE(FaceShown(Card(0)));
  EXPECT_FALSE(Playing(Card(0), SpeedPairupItem::TurnDown)) << "the first fill turns nothing";
  Start();
  EXPECT_TRUE(Tappable(Card(0)));
  EXPECT_TRUE(Playing(Card(0), SpeedPairupItem::TurnDown)) << "a later fill turns cards down";
  Card(0).OnFunction();
  EXPECT_FALSE(Tappable(Card(0)));
  Card(1).OnFunction();
  Card(2).OnFunction();
  EXPECT_EQ(view->indexList, (std::vector<int32_t>{0, 1})) << "a third card waits";
  EXPECT_FALSE(Playing(Card(2), SpeedPairupItem::TurnUp));
  const size_t sent = Sent().size();
  // 0.6 s falls short of the 0.8 s delay and 0.6 + 0.3 = 0.9 s passes it. A request sent at once,
  // or not at all, would fail one of the two counts.
  Play(0.6);
  EXPECT_EQ(Sent().size(), sent) << "the pair is asked for 0.8 s after the second card";
  Play(0.3);
  ASSERT_EQ(Sent().size(), sent + 1);
  EXPECT_EQ(Sent().back()->ReqType(), View::PairOperation);
  EXPECT_EQ(Sent().back()->Type_id(), 1);
  EXPECT_EQ(Indexes(*Sent().back()), (std::vector<int32_t>{0, 1}));
  Answer();
  EXPECT_TRUE(view->indexList.empty()) << "the next try may start at once";
  EXPECT_TRUE(Playing(Card(0), SpeedPairupItem::Found) || FaceShown(Card(0)));
  EXPECT_TRUE(FaceShown(Card(1)));
  EXPECT_FALSE(Tappable(Card(1)));
  // The try is spent although the pair matched: 10 - 1 = 9.
  EXPECT_EQ(view->_lossPairUpNumber, 9);
}

TEST_F(SpeedPairupTest, AMismatchTurnsBackAfterASecondAndFreesTheNextTryLater) {
  ASSERT_TRUE(Open());
  Start();
  Card(2).OnFunction();
  Card(3).OnFunction();
  // 0.9 s outlasts the 0.8 s before the pair is sent, so Answer has a request to reply to. Counted
  // from that reply, 0.8 s is still inside the second the cards stay up, and 0.8 + 0.25 = 1.05 s
  // is past it.
  Play(0.9);
  Answer();
  Play(0.8);
  EXPECT_TRUE(FaceShown(Card(2))) << "the cards stay up for a second";
  Play(0.25);
  EXPECT_TRUE(Playing(Card(2), SpeedPairupItem::TurnDown));
  EXPECT_TRUE(Tappable(Card(2)));
  // Cards 2 and 3 still fill indexList, so this tap is dropped and not queued: after another 0.5 s
  // the list takes card 5 and holds it alone.
  Card(4).OnFunction();
  EXPECT_EQ(view->indexList.size(), 2u) << "the next try starts 0.3 s after the turn";
  Play(0.5);
  EXPECT_FALSE(FaceShown(Card(2)));
  Card(5).OnFunction();
  EXPECT_EQ(view->indexList, (std::vector<int32_t>{5}));
}

TEST_F(SpeedPairupTest, AJudgementWithoutAResultFreesTheTurnedCards) {
  ASSERT_TRUE(Open());
  Start();
  Card(5).OnFunction();
  Card(6).OnFunction();
  // Only the response type is set, so the answer names no pair. The picks must still be let go, or
  // their two entries would stay in indexList and block further cards.
  auto judged = MakePtr<VTQ_SpeedPairupResponse>();
  judged->SetRespType(View::Judged);
  Push(ResponseId::SpeedPairup, judged);
  Play(1.5);
  EXPECT_TRUE(view->indexList.empty());
  EXPECT_TRUE(Tappable(Card(5)));
  EXPECT_FALSE(FaceShown(Card(6)));
}

TEST_F(SpeedPairupTest, WithoutTriesATapHintsAndTurnsNothing) {
  ASSERT_TRUE(Open());
  Start();
  auto none = MakePtr<VTQ_SpeedPairupResponse>();
  none->SetRespType(View::Judged);
  none->SetLossPairUpNumber(0);
  Push(ResponseId::SpeedPairup, none);
  const size_t sent = Sent().size();
  Card(7).OnFunction();
  // A second is longer than the 0.8 s request delay, so a request started by the tap would be
  // counted by now.
  Play(1.0);
  EXPECT_EQ(hints.back(), "no tries");
  EXPECT_TRUE(view->indexList.empty());
  EXPECT_TRUE(Tappable(Card(7)));
  EXPECT_EQ(Sent().size(), sent);
  // A game that is over says so instead of the tries.
  auto over = MakePtr<VTQ_SpeedPairupResponse>();
  over->SetRespType(View::Started);
  over->SetState(View::Over);
  Push(ResponseId::SpeedPairup, over);
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*view->RefData(), View::AttemptsLabel), "over");
}

// The server leaves out a state of 0: a start answer without one puts the game back before its
// start, where the cards take no taps and the start buttons show.
// The paid start's cost shows with words that name it, beside its cell rather than under it.
TEST_F(SpeedPairupTest, ThePaidStartsCostReadsWithItsWords) {
  ASSERT_TRUE(Open());
  StepFrames(5);
  engine::Transform* mount = view->RefData()->GetEngineElementTransform(View::CostMount);
  ASSERT_TRUE(mount && mount->Object().ActiveInHierarchy());
  ASSERT_TRUE(view->control) << "the cost cell is loaded";
  Ref<ui::UILabel> words;
  // Only the mount's direct children are looked at, so a label nested deeper, inside the cost
  // cell, is not taken for the words.
  for (int i = 0; i < mount->ChildCount() && !words; ++i) {
    words = mount->GetChild(i).Object().GetComponent<ui::UILabel>();
  }
  ASSERT_TRUE(words && words->Object().ActiveInHierarchy());
  EXPECT_FALSE(words->text().empty());
  // Both boxes are measured relative to the mount, which makes their x values comparable. The
  // words' right edge may touch the cell's left edge but not pass it.
  const ui::Bounds said =
      ui::PralMath::CalculateRelativeWidgetBounds(mount, &words->GetTransform());
  const ui::Bounds cell =
      ui::PralMath::CalculateRelativeWidgetBounds(mount, &view->control->GetTransform());
  EXPECT_LE(said.max().x, cell.min().x) << "the words stand left of the cell";
}

TEST_F(SpeedPairupTest, AnAnswerWithoutAStateIsAGameNotStarted) {
  ASSERT_TRUE(Open());
  Start();
  ASSERT_TRUE(Tappable(Card(0)));
  auto reset = MakePtr<VTQ_SpeedPairupResponse>();
  reset->SetRespType(View::Started);
  auto cards = List<Ptr<messages::SpeedPairup>>::Make();
  // The answer gives back the card data the board already holds, so the cards themselves are no
  // reason for the change checked below.
  for (const auto& card : view->SpeedPairupItems) cards.Add(card->Resp);
  reset->SetSpeedPairups(cards);
  Push(ResponseId::SpeedPairup, reset);
  StepFrames(2);
  EXPECT_EQ(view->_activityState, View::NotStarted);
  EXPECT_FALSE(Tappable(Card(0)));
  EXPECT_TRUE(core::VTRefDataBaseExtension::GetVisible(*view->RefData(), View::StartButton, true));
}

TEST_F(SpeedPairupTest, AClaimableMilestoneClaimsOnAnyRewardCell) {
  ASSERT_TRUE(Open());
  auto reply = MakePtr<VTQ_SpeedPairupResponse>();
  reply->SetRespType(View::Claimed);
  auto infos = view->SpeedPairupRewardInfos;
  // Index 1 is the milestone with Id 2, the id the claim must carry. The second of its two cells
  // is tapped below, so the claim cannot depend on the first.
  infos[1]->SetState(ui::MilestoneReward::Claimable);
  reply->SetSpeedPairupRewardInfos(infos);
  Push(ResponseId::SpeedPairup, reply);
  StepFrames(2);
  SpeedPairupRewardItem& second = *view->SpeedPairupRewardItems[1];
  ASSERT_EQ(second.itemData6s.size(), 2u);
  EXPECT_TRUE(second.RefData()
                  ->GetEngineElementSceneObject(SpeedPairupRewardItem::ClaimableMark)
                  ->ActiveSelf());
  const size_t sent = Sent().size();
  second.itemData6s[1]->OnFunction();
  ASSERT_EQ(Sent().size(), sent + 1);
  EXPECT_EQ(Sent().back()->ReqType(), ui::MilestoneReward::kClaimOperation);
  EXPECT_EQ(Sent().back()->Id(), 2);
  EXPECT_TRUE(Sent().back()->Indexs().IsNull()) << "only a pair carries card indexes";
  // A milestone not reached opens the item's tip instead.
  view->SpeedPairupRewardItems[2]->itemData6s[0]->OnFunction();
  EXPECT_EQ(Sent().size(), sent + 1);
  Answer();
  EXPECT_TRUE(view->SpeedPairupRewardItems[0]->_object) << "the claimed marker";
}

}  // namespace
}  // namespace vt::activities
