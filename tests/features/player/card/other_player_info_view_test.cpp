/*
 * Drives the card of another player through server answers and presses, and checks what it shows
 * and what it asks in return. A test opens the card with Open, pushes an answer built by Card,
 * then reads the shown groups, the queued requests or the screens asked for. The answer decides
 * the actions: without a friend record the stranger group shows, with a record of type 0 the
 * related group. TakeRequests empties the queue while Requests only reads it, so a test either
 * drains first or compares counts before and after.
 */
#include <gtest/gtest.h>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/screens/scene_ids.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "features/chat/chat_views.h"
#include "features/chat/new_chat_viewer.h"
#include "features/chat/redenvelope_panel.h"
#include "features/player/card/other_player_info_view.h"
#include "features/player/player_services.h"
#include "protocol/activity/red_packets.h"
#include "protocol/session/friend.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::player {
namespace {

using messages::FriendResponse;
using messages::QueryPlayerDetailRequest;
using messages::QueryPlayerDetailResponse;
using messages::RequestId;
using messages::ResponseId;
using View = OtherPlayerInfoView;

// Zhuge Liang, the lord whose card the scenario answers.
constexpr int32_t kOther = 2000;

// Builds an answer of the card kind. A friendType below 0 leaves the friend record out altogether,
// which is how a stranger is told apart: Card(kOther) has no record, while Card(kOther, 0) carries
// one of type 0 for the same user id.
Ptr<QueryPlayerDetailResponse> Card(int32_t userId, int8_t friendType = -1, int8_t privilege = 0) {
  auto card = MakePtr<QueryPlayerDetailResponse>();
  card->SetRespType(View::CardAnswer);
  card->SetUser_id(userId);
  // The bracketed prefix looks like a colour tag, so the name label can later be checked for
  // keeping the characters instead of reading them as markup.
  card->SetUserName("[FF0000]Zhuge Liang");
  card->SetLevel(58);
  card->SetFighting_long(1284500);
  card->SetServerName("Red Cliff");
  card->SetIsPrivilegeCard(privilege);
  if (friendType >= 0) {
    auto related = MakePtr<FriendResponse>();
    related->SetFriendType(friendType);
    related->SetUser_id(userId);
    related->SetUserName("Zhuge Liang");
    card->SetFriend(related);
  }
  return card;
}

// The helpers look at whatever screen is on top at the moment of the call, so a test that opens
// the card several times has to close the earlier one first.
class OtherPlayerInfoViewTest : public vt::testing::FeatureTest {
 protected:
  // Both sets of views are described to the registry before a template is opened, because the
  // card's template also holds the envelope panel, which belongs to the chat views.
  OtherPlayerInfoViewTest() {
    View::Describe(Scene().Registry());
    chat::DescribeChatViews(Scene().Registry());
  }
  Ref<View> Open() {
    // The row ties the scene to the detail response, so that an answer pushed later under that id
    // reaches this card.
    Ref<View> card =
        RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                   Row(View::kSceneId, {ResponseId::QueryPlayerDetail})));
    // Whatever opening has asked for is dropped here, which lets the tests count from zero.
    TakeRequests();
    return card;
  }
  bool Shown(int id) {
    return core::VTRefDataBaseExtension::GetVisible(*TopScreen()->RefData(), id, true);
  }
  // Reads the queue without emptying it, so the number grows over a test and callers subtract an
  // earlier count.
  size_t EnvelopeRequests() {
    return Requests<messages::VTQ_RedPacketsRequset>(RequestId::RedPackets).size();
  }
};

TEST_F(OtherPlayerInfoViewTest, TheGoToTextAsksForThePlayerOfItsExtraId) {
  Ref<View> card = Open();
  card->HandleGotoExtraEvent(kOther);
  auto asked = Requests<QueryPlayerDetailRequest>(RequestId::QueryPlayerDetail);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->ReqType(), View::Card);
  EXPECT_EQ(asked[0]->User_id(), kOther);
  EXPECT_EQ(asked[0]->GeneralType(), 0);
}

// The own card and the blocked player both end with neither group, for different reasons: the
// first by its user id, without any record, the second although a record is there, because its
// type is 1. The envelopes are asked for as soon as the answer of a friend arrives, with no press
// needed.
TEST_F(OtherPlayerInfoViewTest, TheActionsFitTheRelationAndOnlyAFriendIsOfferedEnvelopes) {
  struct Case {
    const char* what;
    int32_t userId;
    int8_t friendType;
    bool stranger, related, envelopes;
  };
  for (const Case& c : std::vector<Case>{{"own card", kPlayer, -1, false, false, false},
                                         {"stranger", kOther, -1, true, false, false},
                                         {"friend", kOther, 0, false, true, true},
                                         {"blocked", kOther, 1, false, false, false}}) {
    SCOPED_TRACE(c.what);
    Open();
    const size_t before = EnvelopeRequests();
    Push(ResponseId::QueryPlayerDetail, Card(c.userId, c.friendType));
    EXPECT_EQ(Shown(View::StrangerGroup), c.stranger);
    EXPECT_EQ(Shown(View::RelatedGroup), c.related);
    EXPECT_EQ(EnvelopeRequests() - before, c.envelopes ? 1u : 0u);
    // The card is closed and given a few frames to go, so the next case starts on a fresh card and
    // Shown does not read the old one.
    TopScreen()->OnBack();
    StepFrames(3);
  }
}

// The four answers go to one and the same card, so each has to set the badges anew. A grade of 0
// or -1 shows none, 1 shows the first badge, and 2 shows the second beside the first, not in its
// place.
TEST_F(OtherPlayerInfoViewTest, PrivilegeBadgesAndTheNameAsTyped) {
  Open();
  for (auto [privilege, first, second] : std::vector<std::tuple<int8_t, bool, bool>>{
           {0, false, false}, {-1, false, false}, {1, true, false}, {2, true, true}}) {
    Push(ResponseId::QueryPlayerDetail, Card(kOther, -1, privilege));
    // The grade is an int8_t, which a stream would print as a character; the cast makes the
    // failure message show a number.
    EXPECT_EQ(Shown(View::PrivilegeBadge), first) << int(privilege);
    EXPECT_EQ(Shown(View::PrivilegeGradeBadge), second) << int(privilege);
  }
  EXPECT_EQ(TextOf(View::NameLabel), "[FF0000]Zhuge Liang");
  EXPECT_EQ(TextOf(View::LevelLabel), "58");
  EXPECT_EQ(TextOf(View::PowerLabel), "1284500");
}

// The second answer carries a friend record of type 0, which would switch the card to the related
// group if it were taken. Its response kind alone keeps it out, so the stranger group from the
// first answer must still stand.
TEST_F(OtherPlayerInfoViewTest, AnAnswerOfTheDetailKindLeavesTheCardAlone) {
  Open();
  Push(ResponseId::QueryPlayerDetail, Card(kOther));
  Ptr<QueryPlayerDetailResponse> detail = Card(kOther, 0);
  detail->SetRespType(View::DetailAnswer);
  Push(ResponseId::QueryPlayerDetail, detail);
  EXPECT_TRUE(Shown(View::StrangerGroup));
  EXPECT_FALSE(Shown(View::RelatedGroup));
}

TEST_F(OtherPlayerInfoViewTest, AddingTheFriendAsksAgainAndTheRelatedActionsFollow) {
  // The scenario's player has a portrait, which this fixture has not cached.
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  Ref<View> card = Open();
  UseScenario("other_player_info_view.json");
  card->HandleGotoExtraEvent(kOther);
  // This answer is pushed by hand to put the card in the stranger state, whatever the scenario has
  // answered. The queue is then emptied, so that the three requests counted below stem from the
  // tap alone.
  Push(ResponseId::QueryPlayerDetail, Card(kOther));
  ASSERT_TRUE(Shown(View::StrangerGroup));
  TakeRequests();
  Tap(View::AddFriendButton);
  auto sent = TakeRequests();
  // The friend request, the card asked again, and with its answer the friend's envelopes.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0]->requestType, static_cast<int16_t>(RequestId::Friends));
  auto add = PtrCast<messages::FriendsRequest>(sent[0]->request);
  EXPECT_EQ(add->ReqType(), View::kAddFriend);
  EXPECT_EQ(add->User_id(), kOther);
  EXPECT_EQ(sent[1]->requestType, static_cast<int16_t>(RequestId::QueryPlayerDetail));
  EXPECT_EQ(sent[2]->requestType, static_cast<int16_t>(RequestId::RedPackets));
  // The groups change through the second card answer, which now holds a friend record, and not
  // through the press itself.
  EXPECT_FALSE(Shown(View::StrangerGroup));
  EXPECT_TRUE(Shown(View::RelatedGroup));
}

// The same key is pressed twice, first with nobody listening and then with a handler that returns
// a map of players. Only the second press may ask for the comparison screen, since the card has
// nothing to hand over without the map.
TEST_F(OtherPlayerInfoViewTest, CompareOpensOnlyWhenAHandlerAnswersWithPlayers) {
  Ref<View> card = Open();
  Push(ResponseId::QueryPlayerDetail, Card(kOther));
  card->OnFunction(View::CompareKey);
  EXPECT_TRUE(openableScreens->loads.empty()) << "nobody answered the comparison event";

  auto handler = app::GameEventManager::Handler(
      Unbound<Ptr<app::OutEventParam>(const Ptr<app::InputEventParam>&)>(
          [](const Ptr<app::InputEventParam>& in) {
            // The handler reads the event by position: parameter 0 is the user id as int32_t and
            // parameter 1 the name. The card must send them in this order and with these types.
            auto players = MakePtr<CompareMap>();
            (*players)[ui::PlayerCompareType::Other] = {in->GetParam<int32_t>(0),
                                                        in->GetParam<std::string>(1), 0};
            return app::MakeOutput(players);
          }));
  app::GameEventManager::Instance()->Register(View::kCompareEvent, handler);
  card->OnFunction(View::CompareKey);
  ASSERT_EQ(openableScreens->loads.size(), 1u);
  EXPECT_EQ(openableScreens->loads[0], app::SceneIds::kPlayerCompare);
  // The manager is shared through Instance(), so a handler left registered could answer events
  // raised by a later test.
  app::GameEventManager::Instance()->UnRegister(View::kCompareEvent, handler);
}

TEST_F(OtherPlayerInfoViewTest, ChatOpensThePrivateChannelAndNamesTheFriendAQuarterSecondLater) {
  // Lets the chat scene be opened by a bare screen without content, enough for the card to see its
  // load through.
  Openable(chat::NewChatViewer::kSceneId, [this] {
    OpenScreen<ui::VTSceneViewerNoneResponse>(chat::NewChatViewer::kSceneId,
                                              [](vt::testing::ScreenBuilder&) {});
  });
  Ref<View> card = Open();
  card->OnFunction(View::ChatKey);
  EXPECT_TRUE(openableScreens->loads.empty()) << "a stranger has no friend record to chat with";
  Push(ResponseId::QueryPlayerDetail, Card(kOther, 0));
  int shown = 0;
  auto handler = app::GameEventManager::Handler(
      Unbound<Ptr<app::OutEventParam>(const Ptr<app::InputEventParam>&)>(
          [&shown](const Ptr<app::InputEventParam>& in) {
            // Counts an event only if its first parameter is a friend record that is not null, so
            // an event sent without the friend would leave the count at 0.
            if (in && in->GetParam<Ptr<FriendResponse>>(0)) ++shown;
            return Ptr<app::OutEventParam>();
          }));
  app::GameEventManager::Instance()->Register(app::GameEventConst::SELECT_PLAYER_SECRET, handler);
  TakeRequests();
  card->OnFunction(View::ChatKey);
  ASSERT_EQ(openableScreens->loads, std::vector<int32_t>{chat::NewChatViewer::kSceneId});
  // The delay has to end between the 6th and the 26th frame after the press: nothing may be
  // counted at the first check, and exactly one event at the second.
  StepFrames(6);
  EXPECT_EQ(shown, 0) << "not before a quarter of a second";
  StepFrames(20);
  EXPECT_EQ(shown, 1);
  auto notices = Requests<messages::FriendsRequest>(RequestId::Friends);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0]->ReqType(), View::kConversationShown);
  EXPECT_EQ(notices[0]->User_id(), kOther);
  app::GameEventManager::Instance()->UnRegister(app::GameEventConst::SELECT_PLAYER_SECRET, handler);
}

TEST_F(OtherPlayerInfoViewTest, TheEnvelopeButtonShowsTheFriendsEnvelopesAndHidesThemAgain) {
  Ref<View> card = Open();
  Push(ResponseId::QueryPlayerDetail, Card(kOther, 0));
  auto panel = card->RefData()->GetEngineElement<chat::RedenvelopePanel>(View::EnvelopePanel);
  ASSERT_TRUE(panel);
  Ref<core::IVTRefData> envelopes = panel->RefData();
  // Asks for activity in the whole hierarchy, so the window counts as hidden also when a parent of
  // it is switched off.
  auto windowShown = [&] {
    return envelopes->GetEngineElementSceneObject(chat::RedenvelopePanel::Window)
        ->ActiveInHierarchy();
  };
  auto kind = MakePtr<messages::RedPacketsInfo>();
  kind->SetId(3);
  kind->SetName("Lucky gold");
  kind->SetState(chat::RedenvelopePanel::Sendable);
  auto answer = MakePtr<messages::VTQ_RedPacketsResponse>();
  answer->SetRespType(chat::RedenvelopePanel::FriendList);
  answer->SetRedPacketsInfoList(List<Ptr<messages::RedPacketsInfo>>{kind});
  Push(ResponseId::RedPackets, answer);
  EXPECT_FALSE(windowShown()) << "the envelopes wait for the button";

  Tap(View::EnvelopeButton);
  StepFrames(12);
  EXPECT_TRUE(windowShown());
  EXPECT_EQ(panel->UserId, kOther) << "what is sent goes to this friend";
  ASSERT_EQ(panel->Shown().size(), 1u);
  EXPECT_EQ(panel->Shown()[0]->Name().Str(), "Lucky gold");
  // The window stands on a veil over the card: the card's buttons under it take no press.
  TapOver(*card->RefData()->GetEngineElementSceneObject(View::EnvelopeButton));
  StepFrames(12);
  EXPECT_TRUE(windowShown()) << "the card's envelope button takes a press under the window";

  // Closed by its own button, the window opens again at the next press of the card's.
  TapObject(*envelopes->GetEngineElementSceneObject(chat::RedenvelopePanel::CloseKey));
  StepFrames(12);
  EXPECT_FALSE(windowShown());
  Tap(View::EnvelopeButton);
  StepFrames(12);
  EXPECT_TRUE(windowShown());
}

// The button depends on the relation, since each group has its own: -1 shows the stranger's, 0 the
// related one. Both must send the same request, one more than was queued before the tap.
TEST_F(OtherPlayerInfoViewTest, SparAsksTheServerAboutThePlayerAndClosesTheCard) {
  for (auto [friendType, button] : std::vector<std::pair<int8_t, int>>{
           {-1, View::StrangerSparButton}, {0, View::RelatedSparButton}}) {
    Ref<View> card = Open();
    Push(ResponseId::QueryPlayerDetail, Card(kOther, friendType));
    const size_t before = Requests<QueryPlayerDetailRequest>(RequestId::QueryPlayerDetail).size();
    Tap(button);
    auto asked = Requests<QueryPlayerDetailRequest>(RequestId::QueryPlayerDetail);
    ASSERT_EQ(asked.size(), before + 1);
    EXPECT_EQ(asked.back()->ReqType(), View::CardAction);
    EXPECT_EQ(asked.back()->User_id(), kOther);
    StepFrames(16);
    // A Ref turns false once its object is destroyed, so this checks that the card is really gone
    // and not just hidden.
    EXPECT_FALSE(card) << "the card closes";
  }
}

TEST_F(OtherPlayerInfoViewTest, ButtonsDoNothingBeforeTheAnswer) {
  Ref<View> card = Open();
  // The keys are sent straight to OnFunction because no button group has been shown yet. Without
  // an answer there is no player to act on, so nothing may be sent and the card stays open.
  for (int key : {View::AddFriendKey, View::ChatKey, View::ServerActionKey, View::CompareKey})
    card->OnFunction(key);
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_TRUE(card);
}

TEST_F(OtherPlayerInfoViewTest, TheServerNameTakesAClickOnAnyPartOfIt) {
  Ref<View> view = Open();
  Ptr<QueryPlayerDetailResponse> card = Card(kOther);
  card->SetServerName("Red Cliff (S17), the river fort of the southern shore");
  Push(ResponseId::QueryPlayerDetail, card);
  Step();
  Ref<ui::UILabel> label = view->RefData()->GetEngineElement<ui::UILabel>(View::ServerLabel);
  ASSERT_TRUE(label);
  const std::array<glm::vec3, 4>& corners = label->worldCorners();
  for (float across : {0.1f, 0.5f, 0.9f}) {
    // Corners 0 and 2 lie diagonally opposite, so the sum walks along the middle line of the
    // label: with x from 100 to 300, 0.1 gives 120 and 0.9 gives 280. The factor 0 for z keeps the
    // depth of corner 0.
    const glm::vec3 world = corners[0] + (corners[2] - corners[0]) * glm::vec3(across, 0.5f, 0);
    const glm::dvec3 screen = Camera().WorldToScreenPoint(glm::dvec3(world));
    Ref<engine::SceneObject> hit =
        ui::UICamera::RaycastAll({static_cast<float>(screen.x), static_cast<float>(screen.y)});
    // The hit must be the label's own object, so neither a neighbour covering part of the long
    // name nor a collider narrower than the text would pass.
    EXPECT_EQ(hit.Get(), &label->Object()) << "a click " << across << " of the way along";
  }
}

}  // namespace
}  // namespace vt::player
