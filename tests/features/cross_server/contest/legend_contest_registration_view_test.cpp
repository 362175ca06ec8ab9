/*
 * Feeds hand-built contest answers to the registration stage and checks what its two panels show
 * and which requests its buttons send. An answer of response type 0 opens the stage that its show
 * type names, and answers of other types go to the screen opened before. The fixture's helpers
 * form one path: a record goes into an answer, the answer is pushed and a step is run, and the
 * test then reads the panel through its element table. The contest manager and the response
 * registry are singletons shared between tests, so the fixture resets the one and clears its case
 * from the other.
 */
#include <gtest/gtest.h>

#include "features/cross_server/contest/contest_install.h"
#include "features/cross_server/contest/legend_contest_manager.h"
#include "features/cross_server/contest/legend_contest_registration_view.h"
#include "features/cross_server/own_name_colour.h"
#include "net/response_case_registry.h"
#include "protocol/cross_server/contest.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

// The contest's routing of its answers and its registration stage.
namespace vt::cross_server {
namespace {

using messages::PlayerRegister;
using messages::RequestId;
using messages::ResponseId;
using messages::ThisServerTopPlayer;
using messages::VTQ_CrossServiceFightRequest;
using messages::VTQ_CrossServiceFightResponse;
using View = LegendContestRegistrationView;

// Stands in for the game around the registration screen: it supplies the texts the panels format,
// and loads the packed template when the screen is opened. Tests need those texts because they
// compare whole prefixes, such as "Contest {0}" becoming "Contest 3".
class ContestRegistrationTest : public vt::testing::FeatureTest {
 protected:
  ContestRegistrationTest() {
    InstallContest(Scene().Registry());
    // The manager is a singleton, so a screen opened by an earlier test would otherwise still be
    // the one that answers go to.
    LegendContestManager::Instance()->OnSingletonReset();
    SetText(View::kContestNumberText, "Contest {0}");
    SetText(RegistrationPanel::kOpenPrefixText, "Ends in ");
    SetText(RegistrationPanel::kRegisteredPrefixText, "Starts in ");
    SetText(RegistrationPanel::kClosedText, "Closed");
    auto labels = Map<int32_t, protocol::String>::Make();
    labels.Set(RegistrationPanel::kSignUpLabel, protocol::String("Sign up"));
    SetStringDict(RegistrationPanel::kSignUpLabels, labels);
    // The scene is built when the code under test asks for it, not here, so a test can also prove
    // that nothing was opened.
    Openable(View::kSceneId,
             [this] { OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId)); });
  }
  // The response registry outlives the fixture, so the contest's case is taken out before the next
  // test installs its own.
  ~ContestRegistrationTest() override {
    net::ResponseCaseRegistry::Instance()->Remove(
        static_cast<int16_t>(ResponseId::CrossServiceFight));
  }

  // Builds an answer without sending it. A null record leaves the field unset rather than setting
  // it to null.
  static Ptr<VTQ_CrossServiceFightResponse> Answer(int8_t respType, int8_t showType,
                                                   Ptr<PlayerRegister> record) {
    auto answer = MakePtr<VTQ_CrossServiceFightResponse>();
    answer->SetRespType(respType);
    answer->SetShowType(showType);
    if (record) answer->SetPlayerRegister(record);
    return answer;
  }
  // The contest number is fixed at 3, which is where the title "Contest 3" comes from. Without
  // tops the record carries an empty list, not a missing one.
  static Ptr<PlayerRegister> Record(int8_t state, int32_t countdown, int8_t isFirst,
                                    const std::vector<std::pair<int32_t, const char*>>& tops = {}) {
    auto record = MakePtr<PlayerRegister>();
    record->SetRegisterState(state);
    record->SetCountdown(countdown);
    record->SetIsFirst(isFirst);
    record->SetActivity_num(3);
    auto players = List<Ptr<ThisServerTopPlayer>>::Make();
    for (auto [user, name] : tops) {
      auto player = MakePtr<ThisServerTopPlayer>();
      player->SetUserId(user);
      player->SetName(name);
      player->SetWarZoneProgress("War zone 1");
      players.Add(player);
    }
    record->SetThisServerTopPlayerList(players);
    return record;
  }
  // Pushes the answer as the server would and runs one step, so that its effects can be checked on
  // the next line. It shares its name with the builder above, hence calls of the form
  // Answer(Answer(...)).
  void Answer(const Ptr<VTQ_CrossServiceFightResponse>& answer) {
    Push(ResponseId::CrossServiceFight, answer);
    Step();
  }
  Ref<View> Shown() { return RefCast<View>(TopScreen()); }
  template <class Panel>
  Ref<Panel> PanelOf(int element) {
    return Shown()->RefData()->GetEngineElement<Panel>(element);
  }
  // A missing text reads as an empty string, so a comparison fails instead of dereferencing null.
  std::string PanelText(core::IVTRefData& table, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(table, id);
    return text ? *text : std::string();
  }
  ui::VTUITriggerState ButtonState(core::IVTRefData& table, int id) {
    return table.GetEngineElement<ui::VTUIEventTrigger>(id)->State();
  }
};

TEST_F(ContestRegistrationTest, AnOpeningAnswerOpensItsStageAndLaterAnswersReachIt) {
  Answer(Answer(0, 0, Record(0, 100, 1)));
  EXPECT_TRUE(openableScreens->loads.empty()) << "stage 0 opens nothing";

  Answer(Answer(0, 1, Record(0, 100, 1)));
  Ref<View> view = Shown();
  ASSERT_TRUE(view);
  EXPECT_EQ(TextOf(View::ContestNumber), "Contest 3");
  Ref<UIGroupCtrl_First> first = PanelOf<UIGroupCtrl_First>(View::FirstPanel);
  ASSERT_TRUE(first);
  // The record's isFirst of 1 picks the first panel, and 0 picks the second. The other panel is
  // switched off, so both are checked.
  EXPECT_TRUE(first->Object().ActiveSelf());
  EXPECT_FALSE(view->RefData()->GetEngineElementSceneObject(View::SecondPanel)->ActiveSelf());
  EXPECT_EQ(ButtonState(*first->RefData(), UIGroupCtrl_First::SignUp),
            ui::VTUITriggerState::Normal);

  // The sign-up button asks; the answer greys it, whatever kind it is.
  first->_OnFunction(UIGroupCtrl_First::SignUp);
  auto sent = Requests<VTQ_CrossServiceFightRequest>(RequestId::CrossServiceFight);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->ReqType(), 1);
  EXPECT_EQ(sent[0]->Against_id(), 0);
  EXPECT_TRUE(sent[0]->__isset.against_id) << "every field goes on the wire";
  // Type 7 is not the type 1 that was asked for. The button must follow the record's register
  // state of 1, not the kind of answer.
  Answer(Answer(7, 0, Record(1, 0, 1)));
  EXPECT_EQ(ButtonState(*first->RefData(), UIGroupCtrl_First::SignUp),
            ui::VTUITriggerState::ShowButDisable);
  EXPECT_EQ(view->_response->RegisterState(), 1);
  StepFrames(61);  // the next tick says so
  EXPECT_EQ(
      PanelText(*first->RefData(), UIGroupCtrl_First::Countdown).rfind("[FA6662]Starts in ", 0),
      0u);

  // An opening answer for no stage keeps the screen that answers go to.
  Answer(Answer(0, 9, Record(0, 100, 1)));
  Answer(Answer(1, 0, Record(2, 0, 1)));
  EXPECT_EQ(view->_response->RegisterState(), 2);

  // A second opening answer fills the same screen again.
  Answer(Answer(0, 1, Record(0, 100, 0, {{7, "Cao Cao"}})));
  // The same object is expected, not just the same kind of screen. Only isFirst changed from 1 to
  // 0, and that is enough to swap the panels.
  EXPECT_EQ(Shown(), view);
  EXPECT_TRUE(view->RefData()->GetEngineElementSceneObject(View::SecondPanel)->ActiveSelf());

  // Closed, the screen hears nothing more.
  Tap(View::CloseButton);
  Step();
  // The held reference itself turns false once the screen is gone, so no lookup is needed.
  EXPECT_FALSE(view);
  Answer(Answer(1, 0, Record(1, 0, 1)));
  EXPECT_FALSE(Shown());
}

TEST_F(ContestRegistrationTest, AReturnToLoginLeavesNoStageToAnswer) {
  Answer(Answer(0, 1, Record(0, 100, 1)));
  Ref<View> view = Shown();
  ASSERT_TRUE(view);
  // The reset comes while the screen is still up. The manager must let go of it, so the state
  // stays at the 0 it opened with although the next answer carries 1.
  LegendContestManager::Instance()->OnSingletonReset();
  Answer(Answer(1, 0, Record(1, 0, 1)));
  EXPECT_EQ(view->_response->RegisterState(), 0) << "the old screen hears nothing";
}

TEST_F(ContestRegistrationTest, TheCountdownColoursItsTimeAndClosesSignUpAtZero) {
  // One more than 10800, which is three hours in seconds. The time starts in the blue colour, and
  // a single tick takes it to the red one while the "Ends in" words stay.
  Answer(Answer(0, 1, Record(0, 10801, 1)));
  Ref<UIGroupCtrl_First> first = PanelOf<UIGroupCtrl_First>(View::FirstPanel);
  ASSERT_TRUE(first);
  EXPECT_EQ(PanelText(*first->RefData(), UIGroupCtrl_First::Countdown).rfind("[74E2E1]Ends in ", 0),
            0u);
  StepFrames(61);
  EXPECT_EQ(PanelText(*first->RefData(), UIGroupCtrl_First::Countdown).rfind("[FA6662]Ends in ", 0),
            0u);

  // Another opening answer fills the same screen, so the panel reference taken earlier can still
  // be read. A countdown of 0 closes sign-up at once, without waiting for a tick.
  Answer(Answer(0, 1, Record(0, 0, 1)));
  EXPECT_EQ(PanelText(*first->RefData(), UIGroupCtrl_First::Countdown), "[FA6662]Closed[-]");
  EXPECT_EQ(ButtonState(*first->RefData(), UIGroupCtrl_First::SignUp),
            ui::VTUITriggerState::ShowButDisable);
}

TEST_F(ContestRegistrationTest, TopPlayersShowAsTypedAndTheOwnNameInGreen) {
  // The first name carries colour markup typed by a player, and the second entry has the player's
  // own id, which is what earns the own-name colour.
  Answer(Answer(0, 1, Record(0, 100, 0, {{7, "[ff0000]Cao Cao"}, {kPlayer, "Liu Bei"}})));
  Ref<UIGroupCtrl_Second> second = PanelOf<UIGroupCtrl_Second>(View::SecondPanel);
  ASSERT_TRUE(second);
  ASSERT_EQ(second->items.size(), 2u);
  EXPECT_FALSE(Shown()->RefData()->GetEngineElementSceneObject(View::FirstPanel)->ActiveSelf());
  Ref<LegendContestModelItem> other = second->items[0];
  Ref<ui::UILabel> otherName =
      other->RefData()->GetEngineElement<ui::UILabel>(LegendContestModelItem::NameLabel);
  // With encoding off the label draws the brackets as plain characters, so a name cannot colour
  // itself.
  EXPECT_FALSE(otherName->supportEncoding());
  EXPECT_EQ(otherName->text(), "[ff0000]Cao Cao");
  EXPECT_EQ(second->items[1]
                ->RefData()
                ->GetEngineElement<ui::UILabel>(LegendContestModelItem::NameLabel)
                ->color(),
            kOwnNameColour);

  other->_OnFunction(LegendContestModelItem::WorshipKey);
  auto sent = Requests<VTQ_CrossServiceFightRequest>(RequestId::CrossServiceFight);
  ASSERT_EQ(sent.size(), 1u);
  // The two sevens are unrelated: this one is the kind of request, the next is the user id given
  // to the first top player above.
  EXPECT_EQ(sent[0]->ReqType(), 7);
  EXPECT_EQ(sent[0]->UserId(), 7);
  // No answer has been pushed since the touch, so the button greys on the request itself.
  EXPECT_EQ(ButtonState(*other->RefData(), LegendContestModelItem::WorshipButton),
            ui::VTUITriggerState::ShowButDisable);

  // No top players: the words that say so.
  Answer(Answer(0, 1, Record(0, 100, 0)));
  EXPECT_TRUE(
      second->RefData()->GetEngineElementSceneObject(UIGroupCtrl_Second::NoPlayers)->ActiveSelf());
  // The cells are hidden and kept in the list, which is why the first one can still be reached
  // after an empty list arrives.
  EXPECT_FALSE(second->items[0]->Object().ActiveSelf());
}

}  // namespace
}  // namespace vt::cross_server
