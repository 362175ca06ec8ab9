/*
 * Plays the chat screen end to end: a fixture fills configuration dictionaries and texts, opens
 * the packed screen, then drives it with taps and typed text while pushed responses play the
 * server. Each screen test reads the results back from the widgets, from the requests the client
 * queued and from the hints it raised. Channel selection and the chat manager live outside any one
 * screen, so the fixture resets the first and the friend test releases the second. Screens advance
 * only by stepped frames, which is why the helpers step after a tap before anything is checked.
 * Two plain tests at the end cover channel preselection, name cutting and envelope state parsing
 * without opening a screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/collider.h"
#include "features/chat/channel_item.h"
#include "features/chat/chat_install.h"
#include "features/chat/chat_manager.h"
#include "features/chat/chat_views.h"
#include "features/chat/emit_redenvelope_view.h"
#include "features/chat/redenvelope_panel.h"
#include "features/support/hub_test.h"
#include "protocol/activity/red_packets.h"
#include "protocol/item/resource.h"
#include "protocol/session/friend.h"
#include "support/packed_content.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/emoji_panel.h"
#include "ui/toolkit/text/ui_input.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::chat {
namespace {

using messages::ChatRequest;
using messages::ChatResponse;
using messages::RequestId;
using messages::ResponseId;
using vt::testing::PackedTemplate;

// These ids serve as keys of the channel dictionaries, as the chat type of a line and, for World
// and Clan, as the groups of red envelopes. A value changed here therefore has to suit all three
// uses.
constexpr int8_t kWorld = 1;
constexpr int8_t kClan = 3;
constexpr int8_t kSystem = 5;
constexpr int8_t kAlly = 20;
// Both numbers are keys handed to Tap, so they have to match the keys in the packed chat template.
// The give button, 63, is tapped by its bare number further down.
constexpr int kSendButton = 61;
constexpr int kGrabButton = 62;

// Builds a server line as the screen would receive it. Kind 0 is an ordinary line; the tests pass
// 4 for a system line and kStateLine for one with a state. The id and the goto command stay unset,
// so a test that needs them sets them on the returned pointer.
Ptr<ChatResponse> Said(int8_t channel, int32_t from, std::string name, std::string text,
                       int8_t kind = 0) {
  auto line = MakePtr<ChatResponse>();
  line->SetChatType(channel);
  line->SetUser_id(from);
  line->SetUser_name(std::move(name));
  line->SetContent(std::move(text));
  line->SetMsg_type(kind);
  return line;
}

// The chat screen of the built-in content, played by a signed-in player.
class ChatScreenPlayTest : public vt::testing::HubTest {
 protected:
  ChatScreenPlayTest() {
    // The views are described only if the registry does not know them yet, so a registry that
    // already holds them is not filled a second time.
    if (!Scene().Registry().Find("NewChatViewer")) DescribeChatViews(Scene().Registry());
    // Paired with the uninstall in the destructor, so the response handlers last exactly as long
    // as one test's fixture.
    InstallResponseCases();
    // Channel 12 is listed here, yet the first test expects no button for it. World's name holds a
    // backslash followed by the letter n, two characters and not a real line break, because that
    // is the form the name cutting has to recognise.
    SetStringDict(24102, {{kWorld, "World\\nchannel"},
                          {kClan, "Clan"},
                          {kSystem, "System"},
                          {12, "Private records"},
                          {kAlly, "Ally"}});
    SetStringDict(24103, {{kWorld, "FFD700"}, {kClan, "00FF00"}, {kSystem, "FF0000"}});
    // The ally channel has an entry here and the others have none. Its button is built all the
    // same but starts inactive, so a test that wants to use it has to switch it on first.
    SetI32Dict(24107, {{kAlly, 5}});
    for (const auto& [id, text] :
         std::vector<std::pair<int, std::string>>{{6111, "Your level is too low to chat yet."},
                                                  {6112, "Fifty characters at most."},
                                                  {6113, "The system channel only listens."},
                                                  {6114, "Say something first."},
                                                  {6350, "A red envelope!"},
                                                  {6133, "Open it"}}) {
      SetText(id, text);
    }
    // Level 30 lets lines through until the sending test raises the requirement to 40.
    SetAttribute(messages::PlayerAttribute::playerLevel, 30);
    // Runs after the dictionaries are filled, since the channel list comes from them. The
    // selection is static and would outlive a test, so it is reset too; otherwise the channel one
    // test preselected could decide where the next test's screen opens.
    NewChatViewer::InitChannelData();
    NewChatViewer::ResetSelectDefault();
    for (int scene : {OpenRedenvelopeView::kSceneId, RedenvelopeRankingView::kSceneId,
                      EmitRedenvelopeView::kSceneId, BuyRedenvelopeView::kSceneId}) {
      // The lambda runs later, when the code under test asks for the scene, so it copies the loop
      // variable; a reference would dangle by then.
      Openable(scene, [this, scene] { OpenTemplate(scene, PackedTemplate(scene)); });
    }
  }
  ~ChatScreenPlayTest() override { UninstallResponseCases(); }

  // Returns a value, so the check for packed content must be an EXPECT: a fatal ASSERT only
  // compiles in a function returning void. The four frames let the new screen settle before a test
  // looks at it.
  Ref<NewChatViewer> OpenChat() {
    const std::string packed = PackedTemplate(NewChatViewer::kSceneId);
    EXPECT_FALSE(packed.empty()) << "the content is not packed";
    auto screen = RefCast<NewChatViewer>(OpenTemplate(NewChatViewer::kSceneId, packed));
    StepFrames(4);
    return screen;
  }
  Ref<ui::UIInput> Input(NewChatViewer& chat) {
    return chat.RefData()->GetEngineElement<ui::UIInput>(NewChatViewer::ChatInput);
  }
  // A missing label reads as an empty string, so a comparison with real text fails with a message
  // instead of dereferencing null.
  static std::string Text(const Ref<NewChatItem>& item, int element) {
    auto label = item->RefData()->GetEngineElement<ui::UILabel>(element);
    return label ? label->text() : std::string();
  }
  // Types `text` and taps send, or submits the input as the Enter key does.
  void Send(NewChatViewer& chat, const std::string& text, bool byEnter = false) {
    // Replaces whatever the input held, so text left by an earlier step, such as a picked emoji,
    // never mixes into the line being sent.
    Input(chat)->SetValue(text);
    if (byEnter) {
      Input(chat)->Submit();
    } else {
      Tap(kSendButton);
    }
    StepFrames(16);
  }
  // Finds a button by channel type and not by position, and returns null when the type has none.
  // Choose dereferences the result at once, so it may only be given a type that has a button: 1,
  // 3, 5 or 20 here, but not 12.
  Ref<ChannelItem> Button(NewChatViewer& chat, int8_t type) {
    for (const Ref<ChannelItem>& button : chat.ChannelButtons()) {
      if (button && button->GetChannelType() && button->GetChannelType()->Type == type)
        return button;
    }
    return nullptr;
  }
  // Which channel buttons show their chosen mark.
  static std::vector<bool> ShownMarks(NewChatViewer& chat) {
    // Inactive buttons are skipped, so the result is as long as the visible row: four buttons with
    // the ally one hidden give three entries, in the order World, Clan, System.
    std::vector<bool> shown;
    for (const Ref<ChannelItem>& button : chat.ChannelButtons()) {
      if (!button || !button->Object().ActiveSelf()) continue;
      auto mark = button->RefData()->GetEngineElement<ui::UIWidget>(ChannelItem::ChosenMark);
      // An active mark can still be fully transparent, so it counts as shown only when it is
      // active through all its parents and its alpha is above zero.
      shown.push_back(mark && mark->Object().ActiveInHierarchy() && mark->alpha() > 0);
    }
    return shown;
  }
  void Choose(NewChatViewer& chat, int8_t type) {
    TapObject(Button(chat, type)->Object());
    StepFrames(16);
  }
};

TEST_F(ChatScreenPlayTest, TheChannelsOfTheListBecomeButtonsAndLinesTakeTheirSendersLook) {
  Ref<NewChatViewer> chat = OpenChat();
  std::vector<int> types;
  for (const auto& button : chat->ChannelButtons()) types.push_back(button->GetChannelType()->Type);
  EXPECT_EQ(types, (std::vector<int>{kWorld, kClan, kSystem, kAlly}))
      << "the private records' channel has no button";
  EXPECT_EQ(chat->GetCurrentChannel(), kClan) << "the second channel opens first";
  EXPECT_FALSE(Button(*chat, kAlly)->Object().ActiveSelf())
      << "an ally channel waits for its dungeon";
  EXPECT_EQ(ShownMarks(*chat), (std::vector<bool>{false, true, false}))
      << "each button shows its own mark, only the chosen one";

  // Moves off the channel the screen opened on, so the next four lines land in the channel being
  // shown and the Clan line after them does not.
  Choose(*chat, kWorld);
  EXPECT_EQ(ShownMarks(*chat), (std::vector<bool>{true, false, false}));
  // The five pushes cover the looks in turn: the player's own line, another player's, a system
  // line, a line with a state, and one for a different channel. Only the first four may appear,
  // and the indexes 0 to 3 used below follow this order.
  Push(ResponseId::Chat, Said(kWorld, kPlayer, "Liu Bei", "你好#smile"));
  Push(ResponseId::Chat, Said(kWorld, 42, "Cao Cao", "Who goes there?"));
  Push(ResponseId::Chat, Said(kWorld, NewChatItem::kSystemSender, "", "Siege at dawn", 4));
  Push(ResponseId::Chat, Said(kWorld, 42, "Cao Cao", "An envelope", NewChatItem::kStateLine));
  Push(ResponseId::Chat, Said(kClan, 42, "Cao Cao", "elsewhere"));
  std::vector<Ref<NewChatItem>> lines = chat->LineItems();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]->Object().Name(), "ChatItem9999");
  EXPECT_EQ(Text(lines[0], NewChatItem::TextLabel), "你好#smile");
  EXPECT_EQ(Text(lines[0], NewChatItem::ChannelTag), "【World】")
      << "a channel's name is cut where the configuration writes a line break";
  EXPECT_EQ(Text(lines[1], NewChatItem::NameLabel), "Cao Cao");
  EXPECT_TRUE(lines[2]->RefData()->Exist(NewChatItem::SystemMark)) << "the system's look";
  EXPECT_EQ(Text(lines[3], NewChatItem::StateLabel), "Open it") << "the state line's look";
  // Another player's name opens his card on an ordinary line and on a line with a state alike.
  for (std::size_t line : {1u, 3u}) {
    // The name needs both the trigger, whose key says what was tapped, and a collider, without
    // which a tap would have nothing to hit.
    auto name =
        lines[line]->RefData()->GetEngineElement<ui::VTUIEventTrigger>(NewChatItem::NameLabel);
    ASSERT_TRUE(name) << "line " << line << " has no tap on its name";
    EXPECT_EQ(name->key, NewChatItem::NameKey);
    EXPECT_TRUE(name->Object().GetComponent<engine::Collider>());
  }

  Choose(*chat, kClan);
  ASSERT_EQ(chat->LineItems().size(), 1u) << "a channel shows its own history";
  EXPECT_EQ(Text(chat->LineItems()[0], NewChatItem::TextLabel), "elsewhere");
}

// The ally channel shares the lines' place with the allies' board: every kind of line ends
// before the board, its words the narrower for it, while the other channels keep their width.
TEST_F(ChatScreenPlayTest, AllyLinesEndBeforeTheAlliesBoardAndOtherChannelsKeepTheirWidth) {
  Ref<NewChatViewer> chat = OpenChat();
  // The board's place: 240 wide, standing at the right of the lines' place.
  engine::Transform* board =
      chat->RefData()->GetEngineElementTransform(NewChatViewer::MessageBoard);
  ASSERT_TRUE(board);
  // Gives the rightmost world x among a line's active direct children, taken from corner 2 of each
  // widget. Inactive parts are left out because a hidden piece may reach further without being
  // seen. The start value lies far left of any real position, so the first active widget replaces
  // it.
  auto right = [](const Ref<NewChatItem>& line) {
    float edge = -1e9f;
    engine::Transform& own = line->Object().GetTransform();
    for (int i = 0; i < own.ChildCount(); ++i) {
      if (auto part = own.GetChild(i).Object().GetComponent<ui::UIWidget>()) {
        if (part->Object().ActiveSelf()) edge = std::max(edge, part->worldCorners()[2].x);
      }
    }
    return edge;
  };
  auto words = [](const Ref<NewChatItem>& line) {
    return line->RefData()->GetEngineElement<ui::UIWidget>(NewChatItem::TextLabel)->width();
  };
  Choose(*chat, kWorld);
  Push(ResponseId::Chat, Said(kWorld, 42, "Cao Cao", "Who goes there?"));
  ASSERT_EQ(chat->LineItems().size(), 1u);
  // Measured before the ally channel is opened, as the reference both for the narrower ally line
  // and for the check at the end that World's width has not changed.
  const int worldWords = words(chat->LineItems()[0]);

  // No dungeon is entered in this test, so the button is switched on by hand; it has to be active
  // before Choose taps it.
  Button(*chat, kAlly)->Object().SetActive(true);
  Choose(*chat, kAlly);
  // One line of each look, since each is laid out on its own and all have to stop short of the
  // board. The second repeats the World line's sender and text, so a difference in width can only
  // come from the channel.
  Push(ResponseId::Chat, Said(kAlly, kPlayer, "Liu Bei", "Hold the gate #smile"));
  Push(ResponseId::Chat, Said(kAlly, 42, "Cao Cao", "Who goes there?"));
  Push(ResponseId::Chat, Said(kAlly, 42, "Cao Cao", "An envelope", NewChatItem::kStateLine));
  Push(ResponseId::Chat, Said(kAlly, NewChatItem::kSystemSender, "", "The gate falls", 4));
  std::vector<Ref<NewChatItem>> lines = chat->LineItems();
  ASSERT_EQ(lines.size(), 4u);
  // The board is 240 wide around its centre, so its left edge is at local x -120. It is turned
  // into world space because the lines' corners are world positions too.
  const auto boardLeft = static_cast<float>(board->TransformPoint({-120, 0, 0}).x);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("ally line " + std::to_string(i));
    EXPECT_LT(right(lines[i]), boardLeft);
    EXPECT_GE(words(lines[i]), 120) << "the words keep room to read";
  }
  EXPECT_LT(words(lines[1]), worldWords) << "the same line is narrower beside the board";

  // Going back to World shows the narrowing belongs to the ally channel and does not stick to the
  // screen.
  Choose(*chat, kWorld);
  ASSERT_EQ(chat->LineItems().size(), 1u);
  EXPECT_EQ(words(chat->LineItems()[0]), worldWords);
}

TEST_F(ChatScreenPlayTest, ALineIsSentOrRefusedByItsLengthTheChannelAndThePlayersLevel) {
  Ref<NewChatViewer> chat = OpenChat();
  // 44 letters and 6 Chinese characters make exactly 50. In UTF-8 the six take 18 bytes, 62 in
  // all, so this line passes only if the limit counts characters and not bytes. One more "!" makes
  // 51 and is refused.
  const std::string fifty = std::string(44, 'a') + "你好你好你好";  // 50 units of text
  struct Case {
    int8_t channel;
    std::string text;
    std::string hint;  // empty: sent
    bool byEnter = false;
  };
  // The empty and the accepted text each run through the button and through Enter, so both ways of
  // sending must obey the same rules. The System case comes last, which leaves that channel chosen
  // for the level check after the loop.
  for (const Case& c : std::vector<Case>{{kWorld, "", "Say something first."},
                                         {kWorld, fifty + "!", "Fifty characters at most."},
                                         {kWorld, fifty, ""},
                                         {kWorld, "hello", "", true},
                                         {kWorld, "", "Say something first.", true},
                                         {kSystem, "hello", "The system channel only listens."}}) {
    SCOPED_TRACE(c.text + (c.byEnter ? " (Enter)" : ""));
    hints.clear();
    Choose(*chat, c.channel);
    // Drops whatever choosing the channel may have requested, so the count below holds only what
    // Send caused: one request for an accepted line, none for a refused one.
    TakeRequests();
    Send(*chat, c.text, c.byEnter);
    EXPECT_EQ(hints,
              c.hint.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.hint});
    auto sent = TakeRequests();
    ASSERT_EQ(sent.size(), c.hint.empty() ? 1u : 0u);
    if (!sent.empty()) {
      auto line = PtrCast<ChatRequest>(sent[0]->request);
      EXPECT_EQ(line->ChatType(), c.channel);
      EXPECT_EQ(Input(*chat)->value(), "") << "the input empties once the line is on its way";
    }
  }
  // The requirement becomes 40 against the player's 30. The text is empty and System is still
  // chosen, so three grounds for refusal apply at once, and the single expected hint proves the
  // level is checked before the other two.
  SetI32Dict(21416, {{0, 40}});
  hints.clear();
  Send(*chat, "");
  EXPECT_EQ(hints, std::vector<std::string>{"Your level is too low to chat yet."})
      << "the level is asked first";
}

// The picker goes once an emoji is picked, and once a line is sent with it still open.
TEST_F(ChatScreenPlayTest, TheEmojiPickerClosesAfterAPickAndAfterSend) {
  Ref<NewChatViewer> chat = OpenChat();
  Choose(*chat, kWorld);
  Ref<ui::EmojiPanel> picker =
      chat->RefData()->GetEngineElement<ui::EmojiPanel>(NewChatViewer::EmojiPicker);
  ASSERT_TRUE(picker);
  chat->_OnFunction(NewChatViewer::EmojiKey);
  StepFrames(2);
  ASSERT_TRUE(picker->IsShow);
  ASSERT_TRUE(picker->OnAddEmoji);
  // Calls the panel's callback directly, as a click on an emoji would. The pick must do two
  // things: put its code into the input and close the picker.
  picker->OnAddEmoji("#heart");
  EXPECT_FALSE(picker->IsShow) << "a pick closes the picker";
  EXPECT_EQ(Input(*chat)->value(), "#heart");
  chat->_OnFunction(NewChatViewer::EmojiKey);
  StepFrames(2);
  ASSERT_TRUE(picker->IsShow);
  // "hello" replaces the "#heart" left in the input; what matters is that the picker is open at
  // the moment of sending.
  Send(*chat, "hello");
  EXPECT_FALSE(picker->IsShow) << "a send closes the picker";
}

TEST_F(ChatScreenPlayTest, AnotherPlayersMarkupStaysTextAndAServerLinesCommandRunsOnATap) {
  Ref<NewChatViewer> chat = OpenChat();
  Choose(*chat, kWorld);
  // The markup sits in both the name and the text, because each is drawn by its own label and each
  // has to show the brackets literally.
  Push(ResponseId::Chat,
       Said(kWorld, 42, "[url=goto:pay]Free gold[/url]", "[url=goto:pay]tap[/url]"));
  auto claim = Said(kWorld, NewChatItem::kSystemSender, "", "[FF0000]An envelope[-]",
                    NewChatItem::kStateLine);
  // The command and the id make this a line that can be tapped. The pointer is kept because the
  // last check reads the state the tap writes into this same object.
  claim->SetGotoCmd("openEnvelope#7");
  claim->SetId(77);
  Push(ResponseId::Chat, claim);
  std::vector<Ref<NewChatItem>> lines = chat->LineItems();
  ASSERT_EQ(lines.size(), 2u);
  auto label = [](const Ref<NewChatItem>& item, int id) {
    return item->RefData()->GetEngineElement<ui::UILabel>(id);
  };
  EXPECT_FALSE(label(lines[0], NewChatItem::TextLabel)->supportEncoding());
  EXPECT_FALSE(label(lines[0], NewChatItem::NameLabel)->supportEncoding());
  EXPECT_TRUE(label(lines[1], NewChatItem::TextLabel)->supportEncoding());

  lines[1]->Modification();  // drawn again: still one tap area
  int areas = 0;
  engine::Transform& line = lines[1]->GetTransform();
  for (int i = 0; i < line.ChildCount(); ++i) {
    // The comparison adds 0 or 1, so the sum is the number of tap areas. Drawing the line twice
    // must reuse the first; a second one would make it 2.
    areas += line.GetChild(i).Object().Name() == NewChatItem::kColliderName;
  }
  ASSERT_EQ(areas, 1);
  engine::Transform& plain = lines[0]->GetTransform();
  for (int i = 0; i < plain.ChildCount(); ++i) {
    EXPECT_NE(plain.GetChild(i).Object().Name(), NewChatItem::kColliderName)
        << "a player's line has no command to tap";
  }
  // The tap has two effects: the command goes to the screens unchanged, and the response is marked
  // as tapped.
  lines[1]->ClickUText();
  EXPECT_EQ(Screens().GotoTexts(), std::vector<std::string>{"openEnvelope#7"});
  EXPECT_EQ(claim->Msg_state(), NewChatItem::kTappedState);
}

TEST_F(ChatScreenPlayTest, AGrabbedEnvelopeOpensAndClosingItReturnsToItsChannel) {
  Ref<NewChatViewer> chat = OpenChat();
  Choose(*chat, kWorld);
  TakeRequests();
  Tap(kGrabButton);
  auto grab =
      ExpectRequest<messages::VTQ_RedPacketsRequset>(static_cast<int16_t>(RequestId::RedPackets));
  ASSERT_TRUE(grab);
  EXPECT_EQ(grab->ReqType(), RedenvelopePanel::Grab);
  EXPECT_FALSE(grab->Desc()) << "only a sent envelope carries a message";

  auto award = MakePtr<messages::VTQ_ResourceResponse>();
  award->SetResource("Gold");
  award->SetNum(88);
  auto result = MakePtr<messages::RedPacketsReceive>();
  result->SetAward(award);
  result->SetDesc("Happy new year");
  result->SetState(RedenvelopePanel::ShowOpened);
  // Clan on purpose, while the chat stands on World: the channel after closing then shows that the
  // envelope's own channel is followed, not the one the player was on. The name is left unset so
  // that the title falls back to text 6350.
  result->SetChatType(kClan);
  auto answer = MakePtr<messages::VTQ_RedPacketsResponse>();
  answer->SetRespType(RedenvelopePanel::GrabResult);
  answer->SetRedPacketsReceive(result);
  Push(ResponseId::RedPackets, answer);

  ASSERT_EQ(TopScreen()->SceneId(), OpenRedenvelopeView::kSceneId);
  EXPECT_EQ(TextOf(OpenRedenvelopeView::AwardLabel), "Gold*88");
  EXPECT_EQ(TextOf(OpenRedenvelopeView::TitleLabel), "A red envelope!") << "the default title";
  EXPECT_EQ(TextOf(OpenRedenvelopeView::DescLabel), "Happy new year");
  Tap(OpenRedenvelopeView::CloseKey);
  StepFrames(16);
  EXPECT_EQ(chat->GetCurrentChannel(), kClan);

  // The same result object sits inside the answer already pushed, so changing it here and pushing
  // the answer again delivers a new outcome. The state alone now decides that the ranking opens
  // instead of the envelope.
  result->SetState(RedenvelopePanel::ShowRanking);
  result->SetName("Liu Bei's envelope");
  auto share = MakePtr<messages::ReceivePlayer>();
  share->SetUserName("Zhao Yun");
  share->SetState(1);
  auto big = MakePtr<messages::VTQ_ResourceResponse>();
  big->SetNum(1234567);
  share->SetAward(big);
  result->SetReceivePlayerList(List<Ptr<messages::ReceivePlayer>>{share});
  Push(ResponseId::RedPackets, answer);
  ASSERT_EQ(TopScreen()->SceneId(), RedenvelopeRankingView::kSceneId)
      << "a result of state 1 opens the ranking directly";
  EXPECT_EQ(TextOf(RedenvelopeRankingView::NameLabel), "Liu Bei's envelope");
  auto ranking = RefCast<RedenvelopeRankingView>(TopScreen());
  ASSERT_EQ(ranking->Rows().size(), 1u);
  auto row = ranking->Rows()[0]->RefData();
  EXPECT_EQ(row->GetEngineElement<ui::UILabel>(RedenvelopeRankingItem::NameLabel)->text(),
            "Zhao Yun");
  EXPECT_NE(row->GetEngineElement<ui::UILabel>(RedenvelopeRankingItem::AmountLabel)->text(),
            "1234567")
      << "large amounts take the short form";
}

// Builds one kind of envelope for the list. All share the range 1 to 10 and the initial number 3;
// the tests vary the state text, which decides the order, and the group, which decides the tab.
Ptr<messages::RedPacketsInfo> Kind(int32_t id, std::string buyStr, int8_t state, int32_t group) {
  auto kind = MakePtr<messages::RedPacketsInfo>();
  kind->SetId(id);
  kind->SetName("Kind " + std::to_string(id));
  kind->SetBuyStr(std::move(buyStr));
  kind->SetState(state);
  kind->SetMin_num(1);
  kind->SetMax_num(10);
  kind->SetInitial_num(3);
  kind->SetGroupList(List<int32_t>{group});
  return kind;
}

TEST_F(ChatScreenPlayTest, AnEnvelopeIsGivenIntoTheChatsChannelFromItsGroupsTab) {
  SetI32Dict(24108, {{kWorld, 0}, {kClan, 1}});
  Ref<NewChatViewer> chat = OpenChat();
  TakeRequests();
  Tap(63);  // give
  auto load =
      ExpectRequest<messages::VTQ_RedPacketsRequset>(static_cast<int16_t>(RequestId::RedPackets));
  ASSERT_TRUE(load);
  EXPECT_EQ(load->ReqType(), RedenvelopePanel::Load);
  EXPECT_FALSE(load->Desc()) << "only a sent envelope carries a message";

  auto list = MakePtr<messages::VTQ_RedPacketsResponse>();
  list->SetRespType(RedenvelopePanel::FullList);
  // Kinds 1 to 3 belong to Clan and kind 4 to World, so the Clan tab leaves kind 4 out. The
  // leading numbers are none (taken as 0), 2 and 9, which gives the order 3, 2, 1.
  list->SetRedPacketsInfoList(List<Ptr<messages::RedPacketsInfo>>{
      Kind(1, "Sold out", 1, kClan), Kind(2, "2#left", 1, kClan), Kind(3, "9#left", 2, kClan),
      Kind(4, "1#x", 1, kWorld)});
  list->SetGroupMap(Map<int32_t, protocol::String>{{kWorld, "World"}, {kClan, "Clan"}});
  Push(ResponseId::RedPackets, list);
  auto panel = chat->RefData()->GetEngineElement<RedenvelopePanel>(NewChatViewer::EnvelopePanel);
  ASSERT_EQ(panel->ChannelItems().size(), 2u);
  for (const auto& tab : panel->ChannelItems()) {
    auto mark = tab->RefData()->GetEngineElement<ui::UIWidget>(RedenvelopeChannelItem::ChosenMark);
    ASSERT_TRUE(mark);
    // The chat stands on Clan when the panel opens, so that tab must be the marked one without any
    // tap.
    EXPECT_EQ(mark->Object().ActiveInHierarchy() && mark->alpha() > 0, tab->Channel == kClan)
        << "only the chosen tab shows its own mark";
  }
  std::vector<int32_t> shown;
  for (const auto& kind : panel->Shown()) shown.push_back(kind->Id());
  EXPECT_EQ(shown, (std::vector<int32_t>{3, 2, 1}))
      << "the clan's tab (its channel's), larger number first";

  Ref<RedenvelopeItem> second;
  for (const auto& row : panel->Items()) {
    // Rows are found by the id of their envelope because sorting has moved them, and a row without
    // a response is passed over.
    if (row->Response() && row->Response()->Id() == 2) second = row;
  }
  ASSERT_TRUE(second);
  second->OnFunction();  // its send button; the send screen opens
  StepFrames(2);
  ASSERT_EQ(TopScreen()->SceneId(), EmitRedenvelopeView::kSceneId);
  // The number field hands what was typed to the screen when submitted (its template's `on:`),
  // which writes back the number it took.
  auto number =
      TopScreen()->RefData()->GetEngineElement<ui::UIInput>(EmitRedenvelopeView::NumberInput);
  ASSERT_TRUE(number);
  // The leading zeros make the write-back visible: "0003" is read as 3, within the range 1 to 10,
  // and the field then holds "3". The same 3 must reach the request.
  number->SetValue("0003", false);
  number->Submit();
  EXPECT_EQ(number->value(), "3");
  TakeRequests();
  Tap(12);  // send
  auto sent =
      ExpectRequest<messages::VTQ_RedPacketsRequset>(static_cast<int16_t>(RequestId::RedPackets));
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->ReqType(), RedenvelopePanel::Send);
  EXPECT_EQ(sent->Id(), 2);
  EXPECT_EQ(sent->Num(), 3);
  // The channel was never typed or picked on the send screen; it has to be carried over from the
  // chat.
  EXPECT_EQ(sent->ChatType(), kClan);
}

TEST_F(ChatScreenPlayTest, AFriendsButtonJoinsTheRowAndItsRemovalReturnsToTheFirstChannel) {
  Ref<NewChatViewer> chat = OpenChat();
  auto zhao = MakePtr<messages::FriendResponse>();
  zhao->SetUser_id(7);
  zhao->SetUserName("[b]Zhao Yun[/b]");
  chat->AddFriendToChannel(zhao, true, false);
  // Four channel buttons plus the friend's make five. The hidden ally button counts, since the
  // list holds inactive buttons as well.
  ASSERT_EQ(chat->ChannelButtons().size(), 5u);
  Ref<ChannelItem> button = chat->ChannelButtons().back();
  EXPECT_TRUE(button->IsNewChat());
  auto name = button->RefData()->GetEngineElement<ui::UILabel>(ChannelItem::NameLabel);
  EXPECT_EQ(name->text(), "[b]Zhao Yun[/b]");
  EXPECT_FALSE(name->supportEncoding()) << "a friend's name is shown as typed";
  // The same friend again, this time with the last argument true: no second button appears, and
  // the existing one ends up as the current one.
  chat->AddFriendToChannel(zhao, false, true);
  EXPECT_EQ(chat->ChannelButtons().size(), 5u) << "one button a friend";
  EXPECT_EQ(chat->CurrentChannelButton(), button);

  // Sender 7 is the friend's id, so the manager holds a line of his before his button is removed.
  ChatManager::Instance()->SetResponse(Said(6, 7, "Zhao Yun", "hi"));
  ChatManager::Instance()->GetCacheNewChat();
  button->OnDelete();
  StepFrames(4);
  EXPECT_EQ(chat->ChannelButtons().size(), 4u);
  EXPECT_EQ(chat->GetCurrentChannel(), kClan) << "back to the channel the screen opened on";
  // The removal is remembered by id in the manager, and the next call relies on it: adding the
  // friend again must leave the row at four.
  EXPECT_EQ(ChatManager::Instance()->cacheDelFriendChatList, std::vector<int32_t>{7});
  chat->AddFriendToChannel(zhao, false, false);
  EXPECT_EQ(chat->ChannelButtons().size(), 4u) << "a removed friend stays away until new lines";
  // The manager is shared through Instance, so the remembered id 7 would not go away with the
  // screen. It is released only after the last check that needs it.
  core::VTSingletonHelper::Release(ChatManager::Instance());
}

TEST(ChannelListTest, PreselectionFollowsTheListAndAnUnknownDungeonTakesTheDefault) {
  // The order matters: the first call leaves the index at -1, so the 1 after the unknown id shows
  // that the default was really written and not left over.
  NewChatViewer::SelectChannelOfType(12);
  EXPECT_EQ(NewChatViewer::SelectIndex(), -1) << "a channel without a button";
  NewChatViewer::SelectChannel(999);
  EXPECT_EQ(NewChatViewer::SelectIndex(), 1);
  EXPECT_EQ(ShortChannelName("World\\nchannel"), "World");
  EXPECT_EQ(ShortChannelName("Clan"), "Clan");
}

TEST(EnvelopeStateLineTest, ALeadingNumberSortsTheRowAndOtherTextSortsAsNothing) {
  struct Case {
    std::string buyStr;
    int32_t number;
    std::string text;
  };
  // The number before "#" becomes the sort value and the "#" is dropped from the text. Without a
  // number there, the value is 0. 99999999999 exceeds the largest 32-bit value, 2147483647, so it
  // also counts as 0, yet its digits stay in the text.
  for (const Case& c : std::vector<Case>{{"3#left today", 3, "3left today"},
                                         {"Sold out", 0, "Sold out"},
                                         {"x#y", 0, "xy"},
                                         {"99999999999#big", 0, "99999999999big"}}) {
    SCOPED_TRACE(c.buyStr);
    EXPECT_EQ(EnvelopeStateLine::Parse(c.buyStr).number, c.number);
    EXPECT_EQ(EnvelopeStateLine::Parse(c.buyStr).text, c.text);
  }
}

}  // namespace
}  // namespace vt::chat
