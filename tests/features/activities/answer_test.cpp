/*
 * Plays the quiz against a scenario and checks what the player sees after each reply: counts, the
 * typed question, the answer cells, the end marks and the ranking. Open() sets the player, builds
 * the view, asks for the quiz and lets the first question finish typing, and the other helpers
 * read the view it stores. Answers leave through the cells' colliders, so taps take the player's
 * path. Time moves only by stepped frames, which makes pauses and countdowns exact.
 */
#include <gtest/gtest.h>

#include "app/config/vt_user_info.h"
#include "engine/input/collider.h"
#include "engine/scene/scene_object.h"
#include "features/activities/games/answer_view.h"
#include "net/request_factory.h"
#include "protocol/activity/quiz.h"
#include "protocol/session/ranking.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/ranking/ranking_item.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"

namespace vt::activities {
namespace {

using messages::QuestInfo;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_ActivityQuestRequest;
using messages::VTQ_ActivityQuestResponse;
using View = AnswerView;

// The quiz as the HUD opens it, against its scenario: five questions, the first two answered
// (one right, one wrong), a ranking with the lord in third place.
class AnswerTest : public vt::testing::FeatureTest {
 protected:
  AnswerTest() {
    View::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(View::kCountdownText, "Left ");
  }
  ~AnswerTest() override { vt::testing::PackedComponents::Uninstall(); }

  // The user id must be set before the view opens, as it decides whether the player has a row of
  // his own in the ranking: 1001 is ranked, 4242 is not. A second call replaces the stored view.
  Ref<View> Open(int32_t userId = 1001) {
    app::VTUserInfo::GameUserId = userId;
    UseScenario("answer_view.json");
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                      Row(View::kSceneId, {ResponseId::Quiz})));
    net::RequestFactory::SendVTQ_ActivityQuestRequest(0, 0, protocol::String(), 0);
    Answer();
    Typed();
    return view;
  }
  void Answer() {
    AnswerSent();
    StepFrames(3);
  }
  // Every character of a question takes a frame at least.
  void Typed() { StepFrames(80); }
  // Moves time in slices of 0.05 seconds, so second-long timers fire one after another as in play
  // and not in a single jump.
  void Play(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) Step(0.05);
  }
  std::string Label(int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(*view->RefData(), id);
    return text ? *text : std::string();
  }
  bool Shown(int id) { return view->RefData()->GetEngineElementSceneObject(id)->ActiveSelf(); }
  // Reads the collider and not the cell's visibility: a cell can stay in sight and still take no
  // tap.
  bool Clickable(ui::ActionItem& cell) {
    return cell.RefData()
        ->GetEngineElementSceneObject(ui::ActionItem::Collider)
        ->GetComponent<engine::BoxCollider>()
        ->Enabled();
  }
  std::vector<Ptr<VTQ_ActivityQuestRequest>> Sent() {
    return Requests<VTQ_ActivityQuestRequest>(RequestId::Quiz);
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> view;
};

TEST_F(AnswerTest, TheCountsFollowTheAnswersAndTheFirstOpenQuestionIsTypedOut) {
  ASSERT_TRUE(Open());
  EXPECT_EQ(Label(View::CountLabel), "2/5");
  EXPECT_EQ(Label(View::RightLabel), "1");
  ASSERT_TRUE(view->fData);
  // Questions 1 and 2 are answered, so the first open one is 3.
  EXPECT_EQ(view->fData->Quest_id(), 3);
  EXPECT_EQ(Label(View::QuestionLabel), "Who rode the Red Hare after Lu Bu?");
  ASSERT_EQ(view->actionItems.size(), 4u);
  // Answer B, Guan Yu: the bound text goes out, and no cell takes a second answer.
  ui::ActionItem& second = *view->actionItems[1];
  EXPECT_TRUE(Clickable(second));
  TapObject(*second.RefData()->GetEngineElementSceneObject(ui::ActionItem::Collider));
  StepFrames(1);
  EXPECT_EQ(Sent().back()->ReqType(), View::AnswerOperation);
  EXPECT_EQ(Sent().back()->Id(), 3);
  EXPECT_EQ(Sent().back()->Answer().Str(), "B.Guan Yu");
  // The cells close as soon as the answer is sent, before any reply, so a quick second tap cannot
  // send another.
  EXPECT_FALSE(Clickable(second));
  Answer();
  EXPECT_EQ(Label(View::CountLabel), "3/5");
  EXPECT_EQ(Label(View::RightLabel), "2");
  // The next question after the pause of the template.
  Play(1.1);
  Typed();
  EXPECT_EQ(view->fData->Quest_id(), 4);
  EXPECT_EQ(Label(View::QuestionLabel),
            "Whose counsel was sought three times at his thatched cottage?");
  EXPECT_TRUE(Clickable(second));
}

TEST_F(AnswerTest, TypingTakesAFixedTimeAndNeverSplitsACharacter) {
  ASSERT_TRUE(Open());
  // Two units for the brush, one each for the rest: halves never show.
  const std::string text =
      "\xF0\x9F\x96\x8C"
      "ab";
  view->PlayTextAnimation(View::kTypingSeconds / 4, text);
  std::vector<std::string> shown;
  // Samples the label at the start and after each quarter of the typing time. Six samples reach
  // past the end, so the last must be the full text.
  for (int i = 0; i < 6; ++i) {
    shown.push_back(Label(View::QuestionLabel));
    Step(View::kTypingSeconds / 4);
  }
  for (const std::string& part : shown) {
    EXPECT_EQ(text.compare(0, part.size(), part), 0);
    // The brush takes four bytes in UTF-8, so a part of one to three bytes would be a cut
    // character.
    EXPECT_TRUE(part.empty() || part.size() >= 4) << "half a character shown";
  }
  EXPECT_EQ(shown.back(), text);
}

// An answer goes out as the server wrote it: one without a label is sent bare, never as ".Red".
TEST_F(AnswerTest, AnAnswerWithoutALabelIsSentAsWritten) {
  ASSERT_TRUE(Open());
  auto question = MakePtr<QuestInfo>();
  question->SetQuest_id(9);
  question->SetState(View::Open);
  question->SetContent("Which colour was Lu Bu's horse?");
  // One answer without a label and one with "B." in front; the first is tapped and must arrive as
  // plain "Red".
  question->SetAnswerList({"Red", "B.White"});
  auto reply = MakePtr<VTQ_ActivityQuestResponse>();
  reply->SetRespType(0);
  reply->SetQuestInfoList({question});
  Push(ResponseId::Quiz, reply);
  // The pushed question takes the place of the one on show only after the pause between questions.
  Play(1.1);
  Typed();
  ASSERT_EQ(view->fData, question);
  ASSERT_GE(view->actionItems.size(), 2u);
  TapObject(
      *view->actionItems[0]->RefData()->GetEngineElementSceneObject(ui::ActionItem::Collider));
  StepFrames(1);
  ASSERT_EQ(Sent().back()->ReqType(), View::AnswerOperation);
  EXPECT_EQ(Sent().back()->Answer().Str(), "Red");
}

TEST_F(AnswerTest, AllAnsweredOrTimeUpTakeTheAnswersAway) {
  ASSERT_TRUE(Open());
  auto list = vt::List<Ptr<QuestInfo>>::Make();
  // Both questions are already answered, so the view finds none to open: it drops its current
  // question, empties the text and hides the cells.
  for (int32_t id : {1, 2}) {
    auto q = MakePtr<QuestInfo>();
    q->SetQuest_id(id);
    q->SetState(View::Right);
    list.Add(q);
  }
  auto reply = MakePtr<VTQ_ActivityQuestResponse>();
  reply->SetRespType(0);
  reply->SetQuestInfoList(list);
  Push(ResponseId::Quiz, reply);
  EXPECT_TRUE(Shown(View::AllDoneMark));
  EXPECT_FALSE(view->fData);
  EXPECT_EQ(Label(View::QuestionLabel), "");
  for (const auto& cell : view->actionItems) EXPECT_FALSE(cell->Object().ActiveSelf());

  ASSERT_TRUE(Open());
  auto time = MakePtr<VTQ_ActivityQuestResponse>();
  time->SetRespType(0);
  // A duration of 0 means that the time is already over, even with open questions left.
  time->SetDuration(0);
  view->disposable = {};
  Push(ResponseId::Quiz, time);
  Play(1.2);
  EXPECT_TRUE(Shown(View::TimeUpMark));
  EXPECT_FALSE(view->fData);

  // Three seconds show 3, 2 and 1 and end right after the 1, not a second later.
  UseScenario(R"({"rules": []})");
  view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                    Row(View::kSceneId, {ResponseId::Quiz})));
  ASSERT_TRUE(view);
  time->SetDuration(3);
  Push(ResponseId::Quiz, time);
  // 2.3 seconds pass the changes to 2 and to 1 but stop short of 3; a countdown that also waited
  // out a 0 would not have ended yet.
  Play(2.3);
  EXPECT_TRUE(Shown(View::TimeUpMark));
}

TEST_F(AnswerTest, TheOwnRowShowsOnlyWhenThePlayerIsRanked) {
  ASSERT_TRUE(Open());
  ASSERT_EQ(view->rankingItems.size(), 6u);
  EXPECT_TRUE(Shown(View::SelfHolder));
  ASSERT_TRUE(view->_self);
  EXPECT_EQ(view->_self->Response->User_name().Str(), "Liu Xuan");
  // This id is in no ranking entry, so the player's own row must be hidden.
  ASSERT_TRUE(Open(4242));
  EXPECT_FALSE(Shown(View::SelfHolder));
  // The ranking is asked again after a minute.
  const size_t sent = Sent().size();
  // Half a second beyond the minute leaves room for the timer to fire and the request to go out.
  Play(60.5);
  ASSERT_GT(Sent().size(), sent);
  EXPECT_EQ(Sent().back()->ReqType(), View::RankingOperation);
  EXPECT_EQ(Sent().back()->Type_id(), 3);
}

}  // namespace
}  // namespace vt::activities
