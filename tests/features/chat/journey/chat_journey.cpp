#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "base/utf16.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/chat/chat_views.h"
#include "features/chat/emit_redenvelope_view.h"
#include "features/chat/mini_chat_extend_view.h"
#include "features/chat/mini_chat_helper.h"
#include "features/chat/mini_chat_view.h"
#include "features/chat/redenvelope_panel.h"
#include "features/chat/secret_chat_panel.h"
#include "features/chat/secret_chat_verify_view.h"
#include "features/chat/talk_item.h"
#include "features/main/vt_main_ui.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/components/view_utils_load.h"
#include "ui/toolkit/text/ui_label.h"

// Chat in the whole client against the scripted peer over real sockets: red envelopes given into
// the channel from the panel's tab, and a private conversation opened from the list and answered
// live. With VTQ_JOURNEY_PICTURES naming a folder, the client draws and keeps pictures of the
// steps there.
namespace vt::chat {
namespace {

using testing::HubRoad;

constexpr int kGiveButton = 63;
constexpr int kEnvelopeRequest = 205;
constexpr int kFriendsRequest = 73;
constexpr int16_t kEnvelopesAnswer = 369;
constexpr int16_t kFriendsAnswer = 154;
constexpr int16_t kChatLine = 130;
constexpr int kSendEnvelopeButton = 12;

std::filesystem::path PictureFolder() {
  const char* folder = std::getenv("VTQ_JOURNEY_PICTURES");
  return folder ? std::filesystem::path(folder) : std::filesystem::path();
}

constexpr const char* kEnvelopeKinds = R"({"RespType": 0,
  "RedPacketsInfoList": [
    {"Id": 1, "Name": "Lucky gold", "Icon": 1001, "BuyStr": "3# left today", "State": 1,
     "Min_num": 1, "Max_num": 10, "Initial_num": 5, "GroupList": [1, 3],
     "Resource": {"Type": 1, "Resource": "Gold", "Num": 88, "Icon": 1001}},
    {"Id": 2, "Name": "Jade shower", "Icon": 1003, "BuyStr": "0# left", "State": 2,
     "GroupList": [1], "BuyDesc": "Ten envelopes of jade", "Price1": "60", "NumStr1": "x1",
     "GoodsId1": 501, "PriceNum1": 60},
    {"Id": 3, "Name": "Clan banner", "Icon": 1005, "BuyStr": "Find more", "State": 3,
     "GroupList": [3]}],
  "GroupMap": {"1": "World", "3": "Clan"}})";

constexpr const char* kConversations = R"({"RespType": 13, "FansNum": 0, "FriendList": [
  {"FriendType": 0, "User_id": 2004, "UserName": "Zhao Yun", "Icon": 190004, "PlayerLevel": 30,
   "Sex": 1, "State": 0, "IsOnLine": true, "Topping": 1, "Unread": 2,
   "ChatInfo": {"Content": "Is the bridge held?", "ChatTime": 1798444800000}},
  {"FriendType": 0, "User_id": 2002, "UserName": "Guan Yu", "Icon": 190002, "PlayerLevel": 40,
   "Sex": 1, "State": 0, "IsOnLine": false,
   "ChatInfo": {"Content": "To arms at dawn", "ChatTime": 1798399800000}}]})";

constexpr const char* kPrivateLine = R"({"ChatType": 6, "Id": 9100, "User_id": 2004,
  "To_user_id": 1001, "User_name": "Zhao Yun", "Icon": 190004, "Add_friend_state": 1,
  "Content": "The bridge holds till dawn #smile"})";

constexpr const char* kPendingRequests = R"({"RespType": 18, "FansNum": 0, "ChatResponseList": [
  {"ChatType": 6, "User_id": 2005, "User_name": "Ma Chao", "CabinetName": "Xiliang", "Icon": 190005,
   "To_user_id": 1001, "Add_friend_state": 0, "Content": "Shall we ride together?",
   "ChatTime": 1798480800000},
  {"ChatType": 6, "User_id": 2006, "User_name": "Huang Zhong", "Icon": 190006,
   "To_user_id": 1001, "Add_friend_state": 1, "Content": "An old bow still shoots true."}]})";

constexpr const char* kLongLineOfAnEmojiName = R"({"ChatType": 1, "Id": 9200, "User_id": 2003,
  "User_name": "\ud83d\udc09Zhang Fei\ud83d\udd25", "Icon": 190003,
  "Content": "A red envelope for the brave, and one more for the bold!"})";

// Every line the main screen's strip shows is printed whole, or cut with its mark: the hub's
// world channel says "A red envelope for the brave!", a line as long as the strip's words, and
// then a longer one whose sender's name begins with an emoji. The client draws, so that the
// labels measure with their real fonts.
TEST(ChatJourney, TheStripPrintsEachLineWholeOrCutWithItsMark) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  Ref<MiniChatView> strip;
  ASSERT_TRUE(journey.WaitUntil([&] {
    Ref<engine::SceneObject> home = road.HudElement(678);
    strip = home ? home->GetComponentInChildren<MiniChatView>() : nullptr;
    return strip && strip->Items().size() == MiniChatView::kMaxLines;
  })) << "the strip shows the channel's newest lines";
  journey.Settle(1.0);
  auto expectWholeOrMarked = [&] {
    for (const Ref<TalkItem>& item : strip->Items()) {
      Ref<ui::UILabel> label = item->RefData()->GetEngineElement<ui::UILabel>(TalkItem::TextLabel);
      ASSERT_TRUE(label);
      const std::string text = label->text();
      SCOPED_TRACE(item->GetContent());
      EXPECT_EQ(label->processedText(), ToUtf16(text)) << "words clamped away without a mark";
      if (text != item->GetContent()) {
        EXPECT_TRUE(text.ends_with("...")) << "cut without a mark: " << text;
        EXPECT_GT(text.size(), 20u) << "cut to almost nothing: " << text;
      }
    }
  };
  expectWholeOrMarked();
  journey.GamePeer().Peer().Push({{kChatLine, "", kLongLineOfAnEmojiName}},
                                 journey.GamePeer().Now());
  ASSERT_TRUE(journey.WaitUntil([&] {
    return strip->Items().back()->GetContent().ends_with("for the bold!");
  })) << "the strip shows the newest line";
  journey.Settle(1.0);
  expectWholeOrMarked();
}

TEST(ChatJourney, AnEnvelopeIsGivenAndAPrivateConversationGoesOnLive) {
  const std::filesystem::path folder = PictureFolder();
  HubRoad road({.loginScenario = "first_start_login.json",
                .gameScenario = "hub.json",
                .draw = !folder.empty()});
  testing::Journey& journey = road.journey;
  auto picture = [&](const char* name) {
    if (folder.empty()) return;
    journey.Step(20);
    journey.Screenshot(folder / (std::string(name) + ".png"));
  };
  auto push = [&](int16_t id, const char* json) {
    journey.GamePeer().Peer().Push({{id, "", json}}, journey.GamePeer().Now());
  };
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  picture("01-mini-chat");

  // The main screen's strip is at home, and a hosting view takes it and gives it back.
  Ref<engine::SceneObject> home = road.HudElement(678);
  ASSERT_TRUE(home);
  ASSERT_TRUE(MiniChatHelper::MiniChat()) << "the main screen gave chat its strip";
  EXPECT_EQ(MiniChatHelper::MiniChat()->Parent(), &home->GetTransform());
  Ref<engine::SceneObject> host = home->Scene().CreateObject("host");
  MiniChatHelper::PushParentNode(Ref<engine::Transform>(&host->GetTransform()));
  EXPECT_EQ(MiniChatHelper::MiniChat()->Parent(), &host->GetTransform());
  MiniChatHelper::PopParentNode();
  EXPECT_EQ(MiniChatHelper::MiniChat()->Parent(), &home->GetTransform());
  home->Scene().DestroyImmediate(host);

  // The unfolding strip, loaded in the main screen's place of the strip.
  Ref<MiniChatExtendView> unfolding;
  ui::ViewUtils::LoadComponent<MiniChatExtendView>(
      MiniChatExtendView::kComponent, Ref<engine::Transform>(&home->GetTransform()),
      [&](const Ref<MiniChatExtendView>& loaded) { unfolding = loaded; });
  ASSERT_TRUE(journey.WaitUntil([&] { return static_cast<bool>(unfolding); }));
  for (int i = 0; i < home->GetTransform().ChildCount(); ++i) {
    engine::SceneObject& strip = home->GetTransform().GetChild(i).Object();
    if (&strip != &unfolding->Object()) strip.SetActive(false);
  }
  ASSERT_TRUE(journey.WaitUntil([&] { return unfolding->Items().size() >= 2; }))
      << "the strip takes the newest lines of the store";
  unfolding->OnShowState();
  ASSERT_TRUE(journey.WaitUntil([&] { return !unfolding->IsTrigger(); }));
  EXPECT_TRUE(unfolding->IsOpenExtend());
  picture("01-mini-chat-unfolded");
  unfolding->OnShowState();
  ASSERT_TRUE(journey.WaitUntil([&] { return !unfolding->IsTrigger(); }));
  journey.TapObject(road.HudFunction(HubRoad::kChatFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(NewChatViewer::kSceneId)) << road.TopScene();
  auto chat = [] { return RefCast<NewChatViewer>(resources::SceneMgr::Instance()->TopScene()); };
  ASSERT_TRUE(journey.WaitUntil([&] { return chat() && !chat()->LineItems().empty(); }));
  picture("02-chat");

  // Red envelopes: the kinds of the channel's tab, one given into the channel.
  journey.Tap(kGiveButton);
  ASSERT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kEnvelopeRequest, R"({"ReqType": 0})"); }));
  push(kEnvelopesAnswer, kEnvelopeKinds);
  Ref<RedenvelopePanel> panel;
  ASSERT_TRUE(journey.WaitUntil([&] {
    panel = chat()->RefData()->GetEngineElement<RedenvelopePanel>(NewChatViewer::EnvelopePanel);
    return panel && panel->Shown().size() == 2;
  }));
  EXPECT_EQ(panel->Shown()[0]->Id(), 1) << "the larger number leads";
  picture("03-red-envelopes");
  Ref<RedenvelopeItem> lucky;
  for (const auto& row : panel->Items()) {
    if (row->Response() && row->Response()->Id() == 1) lucky = row;
  }
  ASSERT_TRUE(lucky);
  EXPECT_EQ(lucky->RefData()->GetEngineElement<ui::UILabel>(RedenvelopeItem::StateLabel)->text(),
            "3 left today");
  journey.TapObject(lucky->RefData()->GetEngineElementSceneObject(RedenvelopeItem::ActionButton));
  ASSERT_TRUE(journey.WaitUntilScreen(EmitRedenvelopeView::kSceneId)) << road.TopScene();
  picture("04-send-envelope");
  journey.Tap(kSendEnvelopeButton);
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kEnvelopeRequest, R"({"ReqType": 1, "Id": 1, "Num": 5})"); }));
  ASSERT_TRUE(journey.WaitUntilScreen(NewChatViewer::kSceneId)) << road.TopScene();
  panel->Close();

  // The private channel: the list, a conversation, a line that arrives while it is open.
  Ref<ChannelItem> privateButton;
  for (const auto& button : chat()->ChannelButtons()) {
    if (button->GetChannelType() && NewChatViewer::IsSecretChannel(button->GetChannelType()->Type))
      privateButton = button;
  }
  ASSERT_TRUE(privateButton);
  journey.TapObject(Ref<engine::SceneObject>(&privateButton->Object()));
  ASSERT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kFriendsRequest, R"({"ReqType": 13})"); }));
  // The scenario answers the list too: the journey's own list is the one that comes last, and a
  // list that comes while a conversation is open takes the player back to the list.
  push(kFriendsAnswer, kConversations);
  Ref<SecretChatPanel> conversations;
  ASSERT_TRUE(journey.WaitUntil([&] {
    conversations = chat()->PrivatePanel();
    return conversations && conversations->ToppingItems().size() == 1 &&
           conversations->ToppingItems()[0]->FriendResponse() &&
           conversations->ToppingItems()[0]->FriendResponse()->User_id() == 2004;
  }));
  picture("05-private-list");
  journey.Step(4);  // the list lays itself out again a moment after it shows
  journey.TapObject(Ref<engine::SceneObject>(&conversations->ToppingItems()[0]->Object()));
  ASSERT_TRUE(journey.WaitUntil([&] { return static_cast<bool>(conversations->CurrentTarget()); }));
  EXPECT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kFriendsRequest, R"({"ReqType": 16})"); }));
  // The list's last line shows at once; the pushed one joins it below.
  ASSERT_EQ(conversations->UsingList().size(), 1u);
  push(kChatLine, kPrivateLine);
  ASSERT_TRUE(journey.WaitUntil([&] {
    const auto& lines = conversations->UsingList();
    return lines.size() == 2 && lines.back().ChatItem && lines.back().ChatItem->Response() &&
           lines.back().ChatItem->Response()->Content().Str() ==
               "The bridge holds till dawn #smile";
  })) << conversations->UsingList().size();
  picture("06-private-chat");

  // The friend requests: who wrote without being a friend.
  conversations->_OnFunction(SecretChatPanel::RequestsKey);
  ASSERT_TRUE(journey.WaitUntilScreen(SecretChatVerifyView::kSceneId)) << road.TopScene();
  ASSERT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kFriendsRequest, R"({"ReqType": 18})"); }));
  push(kFriendsAnswer, kPendingRequests);
  ASSERT_TRUE(journey.WaitUntil([&] {
    auto verify = RefCast<SecretChatVerifyView>(resources::SceneMgr::Instance()->TopScene());
    return verify && verify->Items().size() == 2;
  }));
  picture("07-friend-requests");
  journey.Tap(SecretChatVerifyView::CloseKey);
  ASSERT_TRUE(journey.WaitUntilScreen(NewChatViewer::kSceneId)) << road.TopScene();
  journey.Tap(NewChatViewer::CloseKey);
  EXPECT_TRUE(journey.WaitUntilScreen(68020)) << road.TopScene();
}

}  // namespace
}  // namespace vt::chat
