/*
 * Drives the preliminaries screen from both ends: server answers are pushed in, keys are pressed
 * on the view, and the tests then read its cards, texts, hints and the requests it sent. A test
 * first builds a round from formations and entries, then opens the screen by pushing that round as
 * an answer. Swaps and matches go through a request, an answer and an animation, so frames must be
 * stepped between these stages before the result can be checked. Requests and hints pile up over a
 * test, which is why later checks count the earlier ones too.
 */
#include <gtest/gtest.h>

#include "features/cross_server/contest/contest_install.h"
#include "features/cross_server/contest/legend_contest_manager.h"
#include "features/cross_server/contest/legend_contest_preliminaries_view.h"
#include "net/response_case_registry.h"
#include "protocol/cross_server/contest.h"
#include "protocol/general/general.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/framework/components/widgets/feedback_information_control.h"

// The contest's preliminaries: the formations paired with the opponent's, their swaps and the
// play of a match.
namespace vt::cross_server {
namespace {

using messages::GeneralFormation;
using messages::PlayerAgainstDate;
using messages::PreliminaryRound;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_CrossServiceFightRequest;
using messages::VTQ_CrossServiceFightResponse;
using View = LegendContestPreliminariesView;

constexpr int32_t kOpponent = 2002;

// A formation of `count` generals, numbered from `firstId`, meeting the opponent's `against`.
Ptr<GeneralFormation> Formation(int32_t against, int32_t firstId, int count) {
  // The general ids run on from `firstId`, so an id tells which formation and side a card came
  // from: Formation(2, 15, 4) holds generals 15 to 18.
  auto formation = MakePtr<GeneralFormation>();
  formation->SetAgainst_id(against);
  auto generals = List<Ptr<messages::VTQ_GeneralResponse>>::Make();
  for (int i = 0; i < count; ++i) {
    auto general = MakePtr<messages::VTQ_GeneralResponse>();
    general->SetGeneral_id(firstId + i);
    general->SetGeneral_fighting_capacity_long(100);
    generals.Add(general);
  }
  formation->SetGeneralList(generals);
  return formation;
}

// Three full formations from general `firstId` on, meeting formations 1 to 3.
std::vector<Ptr<GeneralFormation>> Full(int32_t firstId) {
  // Each block of five ids follows the last without overlap: Full(40) gives 40 to 44, 45 to 49 and
  // 50 to 54.
  return {Formation(1, firstId, 5), Formation(2, firstId + 5, 5), Formation(3, firstId + 10, 5)};
}

// Formations keep the order they are given in, so a test can list the two sides in different
// orders.
Ptr<PlayerAgainstDate> Entry(int32_t user, const char* name, int32_t points,
                             const std::vector<Ptr<GeneralFormation>>& formations) {
  auto entry = MakePtr<PlayerAgainstDate>();
  entry->SetUser_id(user);
  entry->SetUserName(name);
  entry->SetIntegralNum(points);
  entry->SetRanking(12);
  auto list = List<Ptr<GeneralFormation>>::Make();
  for (const auto& formation : formations) list.Add(formation);
  entry->SetGeneralFormationList(list);
  return entry;
}

// The own entry must come first and the opponent second, as the checks on `PlayerAgainstDateList`
// read them by these positions.
Ptr<PreliminaryRound> Round(int8_t lave, Ptr<PlayerAgainstDate> own,
                            Ptr<PlayerAgainstDate> opponent) {
  auto round = MakePtr<PreliminaryRound>();
  round->SetLaveNum(lave);
  round->SetTotalRounds(5);
  auto entries = List<Ptr<PlayerAgainstDate>>::Make();
  entries.Add(own);
  entries.Add(opponent);
  round->SetPlayerAgainstDateList(entries);
  return round;
}

// The fixture sets up the contest and its texts in the constructor, so a test that needs other
// content must change it before calling `Open`.
class ContestPreliminariesTest : public vt::testing::FeatureTest {
 protected:
  ContestPreliminariesTest() {
    InstallContest(Scene().Registry());
    // The manager is a singleton that outlives a single test, so its state is reset before the
    // screen is opened.
    LegendContestManager::Instance()->OnSingletonReset();
    SetText(View::kIncompleteText, "Fill your formations");
    SetText(View::kNoMatchesText, "No matches left");
    SetText(View::kMatchesLeftText, "Left {0}");
    Openable(View::kSceneId,
             [this] { OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId)); });
    // The recipe stands in for the particle's asset. It builds a plain object named "spark" under
    // the given parent, by which the tests recognise it.
    loader->recipes[View::kSparkParticle] = [this](engine::Transform* parent) {
      Ref<engine::SceneObject> spark = Scene().CreateObject("spark");
      spark->GetTransform().SetParent(parent, false);
      return spark;
    };
  }
  ~ContestPreliminariesTest() override {
    // The registry is a singleton too: the contest's response case would otherwise remain after
    // this fixture is gone.
    net::ResponseCaseRegistry::Instance()->Remove(
        static_cast<int16_t>(ResponseId::CrossServiceFight));
  }

  // Response type 0 with show type 2 opens this screen. The result is null when another screen is
  // on top, so callers assert it before use.
  Ref<View> Open(const Ptr<PreliminaryRound>& round) {
    auto answer = MakePtr<VTQ_CrossServiceFightResponse>();
    answer->SetRespType(0);
    answer->SetShowType(2);
    answer->SetPreliminaryRound(round);
    Answer(answer);
    return RefCast<View>(TopScreen());
  }
  void Answer(const Ptr<VTQ_CrossServiceFightResponse>& answer) {
    Push(ResponseId::CrossServiceFight, answer);
    Step();
  }
  static Ptr<VTQ_CrossServiceFightResponse> Reply(int8_t respType) {
    auto answer = MakePtr<VTQ_CrossServiceFightResponse>();
    answer->SetRespType(respType);
    return answer;
  }
  // Returns the card's formation itself, so a test can compare it with the one it built and not
  // just with an equal one.
  Ptr<GeneralFormation> Shown(const Ref<View>& view, int card) {
    return view->RefData()->GetEngineElement<LegendContestAgainstItem>(card)->Response;
  }
  // Lists the request types in the order they were sent since the test began; nothing is cleared
  // between calls.
  std::vector<int8_t> Sent() {
    std::vector<int8_t> kinds;
    for (const auto& request : Requests<VTQ_CrossServiceFightRequest>(RequestId::CrossServiceFight))
      kinds.push_back(request->ReqType());
    return kinds;
  }
};

// Formations pair by `Against_id`, not by position. The own side lists 7, 8, 9 and the opponent
// 99, 9, 8: 7 and 99 find no partner, so the pairs 8 and 9 move up to the first two places.
TEST_F(ContestPreliminariesTest, FormationsPairByTheirOpponentAndUnmatchedOnesCloseUp) {
  auto lone = Formation(7, 10, 5);
  auto second = Formation(8, 20, 5);
  auto third = Formation(9, 30, 5);
  auto theirSecond = Formation(8, 40, 5);
  auto theirThird = Formation(9, 50, 5);
  auto stray = Formation(99, 60, 5);
  Ref<View> view = Open(Round(3, Entry(kPlayer, "Liu Bei", 1200, {lone, second, third}),
                              Entry(kOpponent, "Cao Cao", 900, {stray, theirThird, theirSecond})));
  ASSERT_TRUE(view);
  EXPECT_EQ(Shown(view, View::FirstOwnCard), second) << "the lone formation is left out";
  EXPECT_EQ(Shown(view, View::FirstOwnCard + 1), theirSecond);
  EXPECT_EQ(Shown(view, View::SecondOwnCard), third);
  EXPECT_EQ(Shown(view, View::SecondOwnCard + 1), theirThird);
  EXPECT_EQ(TextOf(View::MatchesLeft), "Left 3");
  EXPECT_EQ(
      ui::VTRefDataExtension::GetText(
          *view->RefData()->GetEngineElement<ui::PlayerPotoItem>(View::OpponentPortrait)->RefData(),
          View::PortraitName)
          ->c_str(),
      std::string("Cao Cao"));
}

TEST_F(ContestPreliminariesTest, ASwapMovesTheCardsAndChangesTheMapOnlyAfterItsAnimation) {
  // Each side has one formation only, so the swap exchanges a filled first place with a second one
  // that has no formation.
  Ref<View> view = Open(Round(3, Entry(kPlayer, "Liu Bei", 1200, {Formation(1, 10, 5)}),
                              Entry(kOpponent, "Cao Cao", 900, {Formation(1, 40, 5)})));
  ASSERT_TRUE(view);
  engine::Transform* first = view->RefData()->GetEngineElementTransform(View::FirstOwnCard);
  const glm::dvec3 home = first->LocalPosition();
  engine::Transform* second = view->RefData()->GetEngineElementTransform(View::SecondOwnCard);
  const glm::dvec3 secondHome = second->LocalPosition();
  // `generalFormation` counts its places from 1. What is held under 1 here must be found under 2
  // once the swap is done.
  auto firstSlots = view->generalFormation.Get(1);
  auto power = [&](int card) {
    auto table = view->RefData()->GetEngineElement<core::IVTRefData>(card);
    const std::string* text =
        ui::VTRefDataExtension::GetText(*table, LegendContestAgainstItem::PowerLabel);
    return text ? *text : std::string();
  };
  // Both powers are read before the swap, since the labels have changed by the time they are
  // compared.
  const std::string firstPower = power(View::FirstOwnCard);
  const std::string secondPower = power(View::SecondOwnCard);
  view->_OnFunction(View::SwapFirstKey);
  EXPECT_EQ(Sent(), std::vector<int8_t>{3});
  EXPECT_EQ(Requests<VTQ_CrossServiceFightRequest>(RequestId::CrossServiceFight)[0]
                ->ReplaceFormationIndex(),
            1);

  // Pressing the key only sends the request; this answer, with success index 1, sets the cards
  // moving.
  auto swapped = Reply(3);
  swapped->SetSuccessIndex(1);
  Answer(swapped);
  StepFrames(5);
  EXPECT_TRUE(view->isPlayAnimationing);
  EXPECT_NE(first->LocalPosition(), home) << "the card moves";
  EXPECT_EQ(view->generalFormation.Get(1), firstSlots) << "not before the animation ends";
  view->_OnFunction(View::SwapSecondKey);
  EXPECT_EQ(Sent().size(), 1u) << "busy: no second swap";

  StepFrames(40);
  EXPECT_FALSE(view->isPlayAnimationing);
  EXPECT_EQ(view->generalFormation.Get(2), firstSlots);
  EXPECT_EQ(first->LocalPosition(), home) << "each card back in its place";
  EXPECT_EQ(second->LocalPosition(), secondHome);
  // The powers trade places as the server gave them, not as the roster counts them.
  EXPECT_EQ(power(View::SecondOwnCard), firstPower);
  EXPECT_EQ(power(View::FirstOwnCard), secondPower);

  // A success index of 0 means no swap took place, so no animation may start and leave the screen
  // busy.
  auto nothing = Reply(3);
  nothing->SetSuccessIndex(0);
  Answer(nothing);
  EXPECT_FALSE(view->isPlayAnimationing);
}

TEST_F(ContestPreliminariesTest, AMatchNeedsFullFormationsAndMatchesLeft) {
  auto formations = Full(10);
  // One general short of five in the middle formation is enough to stop the match, though 3
  // matches are left.
  formations[1] = Formation(2, 15, 4);
  Ref<View> view = Open(Round(3, Entry(kPlayer, "Liu Bei", 1200, formations),
                              Entry(kOpponent, "Cao Cao", 900, Full(40))));
  ASSERT_TRUE(view);
  view->_OnFunction(View::PlayKey);
  EXPECT_TRUE(Sent().empty());
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0], "Fill your formations");

  // Now the formations are full and the matches are at 0, so the hint can only come from the
  // count. It is the second in `hints`, after the one above.
  view = Open(Round(0, Entry(kPlayer, "Liu Bei", 1200, Full(10)),
                    Entry(kOpponent, "Cao Cao", 900, Full(40))));
  view->_OnFunction(View::PlayKey);
  EXPECT_TRUE(Sent().empty());
  ASSERT_EQ(hints.size(), 2u);
  EXPECT_EQ(hints[1], "No matches left");
}

// The spark is particle 110167, loaded as the screen wakes and kept under element 999.
TEST_F(ContestPreliminariesTest, TheSparkIsTheParticleLoadedUnderElement999) {
  Ref<View> view = Open(Round(3, Entry(kPlayer, "Liu Bei", 1200, Full(10)),
                              Entry(kOpponent, "Cao Cao", 900, Full(40))));
  ASSERT_TRUE(view);
  EXPECT_EQ(loader->loads[View::kSparkParticle], 1);
  ASSERT_TRUE(view->effect);
  EXPECT_EQ(view->effect->GetTransform().Parent(),
            view->RefData()->GetEngineElementTransform(View::EffectParent));
  EXPECT_EQ(view->effect->Name(), "spark");
}

TEST_F(ContestPreliminariesTest, AParticleThatFailsToLoadSendsNoSparks) {
  // The recipe has to go before `Open`, because the particle is loaded while the screen wakes.
  loader->recipes.erase(View::kSparkParticle);
  Ref<View> view = Open(Round(3, Entry(kPlayer, "Liu Bei", 1200, Full(10)),
                              Entry(kOpponent, "Cao Cao", 900, Full(40))));
  ASSERT_TRUE(view);
  EXPECT_FALSE(view->effect);
  // Called directly, without a match, to show that the flight copes with an empty `effect` and
  // creates no spark.
  view->FlyAnimation();
  EXPECT_FALSE(view->flights[0]);
}

TEST_F(ContestPreliminariesTest, AMatchWaitsForItsResultThenShowsTheNewScoreAndOpponent) {
  Ref<View> view = Open(Round(3, Entry(kPlayer, "Liu Bei", 1200, Full(10)),
                              Entry(kOpponent, "Cao Cao", 900, Full(40))));
  ASSERT_TRUE(view);
  view->_OnFunction(View::PlayKey);
  EXPECT_EQ(Sent(), std::vector<int8_t>{4});
  EXPECT_TRUE(view->isServerReqseting);
  StepFrames(80);
  EXPECT_TRUE(view->isPlayAnimationing) << "the waiting goes on until the answer";

  auto result = Reply(4);
  // The result differs from the opening round in each value checked below: 2 matches left, 1197
  // points in place of 1200, and a new opponent whose generals start at 70.
  result->SetPreliminaryRound(
      Round(2, Entry(kPlayer, "Liu Bei", 1197, Full(10)), Entry(3003, "Sun Quan", 950, Full(70))));
  Answer(result);
  EXPECT_FALSE(view->isServerReqseting);
  // The result sends a spark from each formation to the emblem; the last one makes it beat.
  for (int frame = 0; frame < 60 && !view->flights[2]; ++frame) StepFrames(1);
  const auto& sparks = view->flights;
  for (const Ref<engine::SceneObject>& spark : sparks) {
    ASSERT_TRUE(spark);
    EXPECT_TRUE(spark->ActiveSelf());
  }
  engine::Transform* emblem = view->RefData()->GetEngineElementTransform(View::Target);
  ASSERT_NE(emblem, nullptr);
  const glm::dvec3 goal = emblem->Position();
  // The distance has to be taken now, while the last spark has only just set out; it is the
  // measure for the arrival check.
  const double away = glm::distance(sparks[2]->GetTransform().Position(), goal);
  EXPECT_GT(away, 0.0) << "the spark sets out from its formation";
  // `eTime` is turned into frames at 60 to the second, with 4 to spare: a time of 0.5 would step
  // 34 frames.
  StepFrames(static_cast<int>(view->eTime * 60) + 4);
  for (const Ref<engine::SceneObject>& spark : sparks) EXPECT_FALSE(spark->ActiveSelf());
  // Arrival is judged relative to the start, within a hundredth of the first distance, so it holds
  // whatever the layout's scale.
  EXPECT_LT(glm::distance(sparks[2]->GetTransform().Position(), goal), away * 0.01);
  StepFrames(60);
  // The beat must end at the emblem's normal size, or repeated matches would leave it scaled.
  EXPECT_FLOAT_EQ(emblem->LocalScale().x, 1.0f);
  StepFrames(120);
  EXPECT_FALSE(view->isPlayAnimationing);
  EXPECT_FALSE(view->newData);
  EXPECT_EQ(TextOf(View::MatchesLeft), "Left 2");
  ASSERT_EQ(view->_response->PlayerAgainstDateList().Count(), 2);
  EXPECT_EQ(view->_response->PlayerAgainstDateList()[0]->IntegralNum(), 1197);
  EXPECT_EQ(view->_response->PlayerAgainstDateList()[1]->UserName().Str(), "Sun Quan");
  // General 70 leads the new opponent's formation 1, which meets the own formation 1 and so lands
  // on the card beside it.
  EXPECT_EQ(Shown(view, View::FirstOwnCard + 1)->GeneralList()[0]->General_id(), 70);
  // The points bubble says the change as it is.
  EXPECT_EQ(View::PointsBubble(-3), "-3");
  EXPECT_EQ(View::PointsBubble(0), "+0");
  EXPECT_EQ(View::PointsBubble(30), "+30");
  Ref<ui::FeedbackInformationControl> bubble =
      view->RefData()
          ->GetEngineElement<ui::PlayerPotoItem>(View::OwnPortrait)
          ->Object()
          .GetComponent<ui::FeedbackInformationControl>();
  ASSERT_TRUE(bubble);

  // An answer without its record ends the waiting and frees the keys.
  view->_OnFunction(View::PlayKey);
  // With no round in the answer there is no result to play, yet the busy state must still end.
  Answer(Reply(4));
  EXPECT_FALSE(view->isPlayAnimationing);
  view->_OnFunction(View::RecordsKey);
  // The two 4s are the matches played in this test; the 5 is sent only because the records key
  // works again.
  EXPECT_EQ(Sent(), (std::vector<int8_t>{4, 4, 5}));
}

}  // namespace
}  // namespace vt::cross_server
