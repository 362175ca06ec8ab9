#include <gtest/gtest.h>

#include "features/chat/chat_install.h"
#include "features/chat/chat_mgr.h"
#include "features/chat/chat_views.h"
#include "features/chat/emit_redenvelope_view.h"
#include "features/chat/redenvelope_panel.h"
#include "features/support/hub_test.h"
#include "protocol/activity/red_packets.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/text/emoji_panel.h"
#include "ui/toolkit/text/emoji_provider_impl.h"
#include "ui/toolkit/text/ui_input.h"

namespace vt::chat {
namespace {

using messages::ChatRequest;
using messages::ChatResponse;
using messages::RequestId;
using messages::ResponseId;
using vt::testing::ScreenBuilder;

constexpr int8_t kWorld = 1;
constexpr int8_t kClan = 3;
constexpr int8_t kSystem = 5;

// The emoji atlas: two sprites.
class TwoEmoji final : public ui::ISymbolAtlas {
 public:
  const ui::SymbolSprite* GetSymbolSprite(std::string_view name) const override {
    for (const auto& s : sprites_) {
      if (s.name == name) return &s;
    }
    return nullptr;
  }
  bool HasTexture() const override { return true; }
  int TextureWidth() const override { return 64; }
  int TextureHeight() const override { return 32; }
  std::vector<std::string> SpriteNames() const override { return {"smile", "star"}; }

 private:
  std::vector<ui::SymbolSprite> sprites_{{"smile", 0, 0, 32, 32}, {"star", 32, 0, 32, 32}};
};

// A part with a binding table of its own under the screen, as a list row of a template is.
Ref<engine::SceneObject> OwnTable(ScreenBuilder& b, int id, engine::SceneObject* parent = nullptr) {
  Ref<engine::SceneObject> node = b.Node(id, parent);
  node->AddComponent<ui::VTRefData>();
  return node;
}

void BuildChatScreen(ScreenBuilder& b) {
  for (int i = 0; i < NewChatViewer::kChannelButtons; ++i) {
    b.Button(NewChatViewer::FirstChannelButton + i, NewChatViewer::kChannelKeyBase + i,
             {-500.0f + 170.0f * static_cast<float>(i), 300});
  }
  for (int row = 0; row < NewChatViewer::kLineRows; ++row) {
    Ref<engine::SceneObject> node = OwnTable(b, NewChatViewer::FirstLineRow + row);
    node->AddComponent<NewChatItem>();
    ScreenBuilder line(b.Root().Scene(), *node, vt::testing::ScreenTest::kUILayer);
    line.Label(NewChatItem::TextLabel);
    line.Label(NewChatItem::NameLabel);
    line.Label(NewChatItem::ChannelTag);
  }
  b.Node(NewChatViewer::ChatInput)->AddComponent<ui::UIInput>();
  b.Button(20, NewChatViewer::EmojiKey, {300, -300}, {80, 60});
  b.Button(21, NewChatViewer::SendKey, {450, -300}, {120, 60});
  b.Button(22, NewChatViewer::GrabKey, {-450, -300}, {120, 60});
  Ref<engine::SceneObject> picker = OwnTable(b, NewChatViewer::EmojiPicker);
  picker->AddComponent<ui::EmojiPanel>();
  ScreenBuilder inside(b.Root().Scene(), *picker, vt::testing::ScreenTest::kUILayer);
  Ref<ui::UIGrid> grid = inside.Node(ui::EmojiPanel::CellGrid)->AddComponent<ui::UIGrid>();
  grid->cellWidth = 60;
  Ref<engine::SceneObject> cell = OwnTable(inside, ui::EmojiPanel::CellTemplate);
  cell->AddComponent<ui::ChatEmojiItem>();
  ScreenBuilder(b.Root().Scene(), *cell, vt::testing::ScreenTest::kUILayer)
      .Button(ui::ChatEmojiItem::EmojiSprite, 1, {0, 0}, {40, 40});
  cell->SetActive(false);
}

void BuildEnvelope(ScreenBuilder& b) {
  b.Label(OpenRedenvelopeView::AwardLabel);
  b.Sprite(OpenRedenvelopeView::AwardIcon);
  b.Label(OpenRedenvelopeView::TitleLabel);
  b.Label(OpenRedenvelopeView::DescLabel);
  b.Button(900, OpenRedenvelopeView::CloseKey, {0, -250});
}

class ChatScreenPlayTest : public vt::testing::HubTest {
 protected:
  ChatScreenPlayTest() {
    InstallResponseCases();
    SetStringDict(24102, {{kWorld, "World\\nchannel"},
                          {kClan, "Clan"},
                          {kSystem, "System"},
                          {12, "Private records"}});
    SetStringDict(24103, {{kWorld, "FFD700"}, {kClan, "00FF00"}, {kSystem, "FF0000"}});
    SetText(6112, "Fifty characters at most.");
    SetText(6113, "The system channel only listens.");
    SetText(6114, "Say something first.");
    SetText(6350, "A red envelope!");
    SetAttribute(messages::PlayerAttribute::playerLevel, 30);
    NewChatViewer::InitChannelData();
    NewChatViewer::SelectChanel(kWorld);
    ui::EmojiProviderImpl::Instance().SetAtlas(MakePtr<TwoEmoji>());
    Openable(OpenRedenvelopeView::kSceneId, [this] {
      OpenScreen<OpenRedenvelopeView>(OpenRedenvelopeView::kSceneId, BuildEnvelope);
    });
  }
  ~ChatScreenPlayTest() override {
    ui::EmojiProviderImpl::Release();
    UninstallResponseCases();
  }

  Ref<NewChatViewer> OpenChat() {
    return OpenScreen<NewChatViewer>(NewChatViewer::kSceneId, BuildChatScreen,
                                     Row(NewChatViewer::kSceneId, {ResponseId::RedPackets}));
  }
  Ref<ui::UIInput> Input(NewChatViewer& chat) {
    return chat.RefData()->GetEngineElement<ui::UIInput>(NewChatViewer::ChatInput);
  }
  std::string RowText(NewChatViewer& chat, int row, int element) {
    auto item = chat.RefData()->GetEngineElement<NewChatItem>(NewChatViewer::FirstLineRow + row);
    if (!item) return {};
    auto label = item->RefData()->GetEngineElement<ui::UILabel>(element);
    return label ? label->text() : std::string();
  }
  static Ptr<ChatResponse> Said(int8_t channel, int32_t from, std::string name, std::string text) {
    auto line = MakePtr<ChatResponse>();
    line->SetChatType(channel);
    line->SetUser_id(from);
    line->SetUser_name(std::move(name));
    line->SetContent(std::move(text));
    return line;
  }
};

TEST_F(ChatScreenPlayTest, APlayerPicksAnEmojiWritesChineseAndSendsTheLine) {
  Ref<NewChatViewer> chat = OpenChat();
  EXPECT_EQ(chat->GetCurrentChannel(), kWorld);

  Input(*chat)->SetValue("你好");
  Tap(20);  // the emoji button
  auto picker = chat->RefData()->GetEngineElement<ui::EmojiPanel>(NewChatViewer::EmojiPicker);
  ASSERT_EQ(picker->Items().size(), 2u);
  TapObject(
      *picker->Items()[0]->RefData()->GetEngineElementSceneObject(ui::ChatEmojiItem::EmojiSprite));
  StepFrames(16);
  EXPECT_EQ(Input(*chat)->value(), "你好#smile");

  Tap(21);  // send
  auto sent = ExpectRequest<ChatRequest>(static_cast<int16_t>(RequestId::Chat));
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->ChatType(), kWorld);
  EXPECT_EQ(sent->Content().Str(), "你好#smile");
  EXPECT_EQ(Input(*chat)->value(), "") << "the input is emptied once the line is on its way";

  Push(ResponseId::Chat, Said(kWorld, kPlayer, "Liu Bei", "你好#smile"));
  EXPECT_EQ(RowText(*chat, 0, NewChatItem::TextLabel), "你好#smile");
  EXPECT_EQ(RowText(*chat, 0, NewChatItem::NameLabel), "Liu Bei");
  EXPECT_EQ(RowText(*chat, 0, NewChatItem::ChannelTag), "【World】")
      << "a channel's name is cut where the configuration writes a line break";
}

TEST_F(ChatScreenPlayTest, ALineIsRefusedWhenEmptyTooLongOrForTheSystemChannel) {
  Ref<NewChatViewer> chat = OpenChat();
  const std::string fifty = std::string(44, 'a') + "你好你好你好";  // 50 units of text
  struct Case {
    int channelButton;
    std::string text;
    std::string hint;  // empty: sent
  };
  for (const Case& c : std::vector<Case>{{0, "", "Say something first."},
                                         {0, fifty + "!", "Fifty characters at most."},
                                         {0, fifty, ""},
                                         {2, "hello", "The system channel only listens."}}) {
    SCOPED_TRACE(c.text);
    hints.clear();
    TakeRequests();
    Tap(NewChatViewer::FirstChannelButton + c.channelButton);
    StepFrames(16);
    Input(*chat)->SetValue(c.text);
    Tap(21);
    StepFrames(16);
    EXPECT_EQ(hints,
              c.hint.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.hint});
    EXPECT_EQ(TakeRequests().size(), c.hint.empty() ? 1u : 0u);
  }
}

TEST_F(ChatScreenPlayTest, AnotherPlayersMarkupStaysTextWhileTheServersOwnLinesKeepTheirs) {
  Ref<NewChatViewer> chat = OpenChat();
  Push(ResponseId::Chat,
       Said(kWorld, 42, "[url=goto:pay]Free gold[/url]", "[url=goto:pay]tap[/url]"));
  Push(ResponseId::Chat, Said(kWorld, NewChatItem::kSystemSender, "", "[FF0000]Siege at dawn[-]"));
  auto label = [&](int row, int element) {
    auto item = chat->RefData()->GetEngineElement<NewChatItem>(NewChatViewer::FirstLineRow + row);
    return item->RefData()->GetEngineElement<ui::UILabel>(element);
  };
  EXPECT_FALSE(label(0, NewChatItem::TextLabel)->supportEncoding());
  EXPECT_FALSE(label(0, NewChatItem::NameLabel)->supportEncoding());
  EXPECT_TRUE(label(1, NewChatItem::TextLabel)->supportEncoding());
}

TEST_F(ChatScreenPlayTest, APlayerOpensARedEnvelopeAndClosingItReturnsToItsChannel) {
  Ref<NewChatViewer> chat = OpenChat();
  Tap(22);  // grab
  auto grab =
      ExpectRequest<messages::VTQ_RedPacketsRequset>(static_cast<int16_t>(RequestId::RedPackets));
  ASSERT_TRUE(grab);
  EXPECT_EQ(grab->ReqType(), 3);

  auto award = MakePtr<messages::VTQ_ResourceResponse>();
  award->SetResource("Gold");
  award->SetNum(88);
  award->SetIcon(1001);
  auto result = MakePtr<messages::RedPacketsReceive>();
  result->SetAward(award);
  result->SetDesc("Happy new year");
  result->SetState(0);
  result->SetChatType(kClan);
  auto answer = MakePtr<messages::VTQ_RedPacketsResponse>();
  answer->SetRespType(2);
  answer->SetRedPacketsReceive(result);
  Push(ResponseId::RedPackets, answer);

  ASSERT_EQ(TopScreen()->SceneId(), OpenRedenvelopeView::kSceneId);
  EXPECT_EQ(TextOf(OpenRedenvelopeView::AwardLabel), "Gold*88");
  EXPECT_EQ(TextOf(OpenRedenvelopeView::TitleLabel), "A red envelope!");
  EXPECT_EQ(TextOf(OpenRedenvelopeView::DescLabel), "Happy new year");
  Tap(900);
  Step();
  EXPECT_EQ(chat->GetCurrentChannel(), kClan);
}

}  // namespace
}  // namespace vt::chat

namespace vt::chat {
namespace {

class SendEnvelopeTest : public vt::testing::HubTest {
 protected:
  Ref<EmitRedenvelopeView> OpenSend() {
    Ref<EmitRedenvelopeView> view = OpenScreen<EmitRedenvelopeView>(
        EmitRedenvelopeView::kSceneId, [](vt::testing::ScreenBuilder& b) {
          b.Label(EmitRedenvelopeView::NameLabel);
          b.Node(EmitRedenvelopeView::NumberInput)->AddComponent<ui::UIInput>();
          b.Node(EmitRedenvelopeView::MessageInput)
              ->AddComponent<ui::UIInput>()
              ->SetValue("Good fortune to all", false);
          b.Button(10, EmitRedenvelopeView::LessKey, {-200, 0});
          b.Button(11, EmitRedenvelopeView::MoreKey, {200, 0});
          b.Button(12, EmitRedenvelopeView::SendKey, {0, -200});
        });
    auto kind = MakePtr<messages::RedPacketsInfo>();
    kind->SetId(4);
    kind->SetName("Lucky gold");
    kind->SetInitial_num(10);
    kind->SetMin_num(5);
    kind->SetMax_num(20);
    view->Init(kind);
    return view;
  }
  Ref<ui::UIInput> Input(EmitRedenvelopeView& view, int id) {
    return view.RefData()->GetEngineElement<ui::UIInput>(id);
  }
};

TEST_F(SendEnvelopeTest, TheNumberStaysWithinItsBoundsWhetherTypedOrStepped) {
  Ref<EmitRedenvelopeView> view = OpenSend();
  struct Case {
    std::string typed;
    int32_t kept;
  };
  for (const Case& c : std::vector<Case>{
           {"12", 12}, {"99", 20}, {"-3", 5}, {"", 5}, {"7x", 5}, {"99999999999", 5}, {"8", 8}}) {
    SCOPED_TRACE(c.typed);
    Input(*view, EmitRedenvelopeView::NumberInput)->SetValue(c.typed, false);
    view->OnEditorNum();
    EXPECT_EQ(view->Number(), c.kept);
    EXPECT_EQ(Input(*view, EmitRedenvelopeView::NumberInput)->value(), std::to_string(c.kept));
  }
  for (int i = 0; i < 5; ++i) {
    Tap(10);
    StepFrames(16);
  }
  EXPECT_EQ(view->Number(), 5);
}

TEST_F(SendEnvelopeTest, AnEmptiedMessageSendsTheTemplatesWords) {
  Ref<EmitRedenvelopeView> view = OpenSend();
  std::string sent;
  int32_t number = 0;
  view->OnEmit = Unbound<void(int32_t, int32_t, const std::string&)>(
      [&](int32_t, int32_t n, const std::string& message) {
        number = n;
        sent = message;
      });
  Input(*view, EmitRedenvelopeView::MessageInput)->SetValue("", false);
  view->OnEditorText();
  Tap(11);
  StepFrames(16);
  Tap(12);
  EXPECT_EQ(sent, "Good fortune to all");
  EXPECT_EQ(number, 11);
}

TEST(EnvelopeStateLineTest, ALeadingNumberSortsTheRowAndOtherTextSortsAsNothing) {
  EXPECT_EQ(EnvelopeStateLine::Parse("3#left today").number, 3);
  EXPECT_EQ(EnvelopeStateLine::Parse("3#left today").text, "3left today");
  EXPECT_EQ(EnvelopeStateLine::Parse("Sold out").number, 0);
  EXPECT_EQ(EnvelopeStateLine::Parse("Sold out").text, "Sold out");
  EXPECT_EQ(EnvelopeStateLine::Parse("x#y").number, 0);
}

}  // namespace
}  // namespace vt::chat

namespace vt::chat {
namespace {

void BuildChatWithEnvelopes(vt::testing::ScreenBuilder& b) {
  BuildChatScreen(b);
  b.Button(23, NewChatViewer::EnvelopesKey, {-300, -300}, {120, 60});
  Ref<engine::SceneObject> panel = b.Node(NewChatViewer::EnvelopePanel);
  panel->AddComponent<ui::VTRefData>();
  ScreenBuilder inside(b.Root().Scene(), *panel, vt::testing::ScreenTest::kUILayer);
  for (int i = 0; i < RedenvelopePanel::kTabs; ++i) {
    inside.Button(RedenvelopePanel::FirstTab + i, RedenvelopePanel::FirstTab + i,
                  {-300.0f + 150.0f * static_cast<float>(i), 200}, {140, 50});
  }
  for (int i = 0; i < RedenvelopePanel::kRows; ++i) {
    Ref<engine::SceneObject> row = inside.Node(RedenvelopePanel::FirstRow + i);
    row->AddComponent<ui::VTRefData>();
    ScreenBuilder parts(b.Root().Scene(), *row, vt::testing::ScreenTest::kUILayer);
    parts.Label(RedenvelopeItem::NameLabel);
    parts.Label(RedenvelopeItem::StateLabel);
    parts.Button(RedenvelopeItem::ActionButton, 1, {300, 120.0f - 60.0f * static_cast<float>(i)},
                 {120, 50});
    row->AddComponent<RedenvelopeItem>();
  }
  panel->AddComponent<RedenvelopePanel>();
}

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

TEST_F(ChatScreenPlayTest, APlayerSendsARedEnvelopeIntoTheChannelOfTheChat) {
  Openable(EmitRedenvelopeView::kSceneId, [this] {
    OpenScreen<EmitRedenvelopeView>(EmitRedenvelopeView::kSceneId, [](ScreenBuilder& b) {
      b.Node(EmitRedenvelopeView::NumberInput)->AddComponent<ui::UIInput>();
      b.Node(EmitRedenvelopeView::MessageInput)
          ->AddComponent<ui::UIInput>()
          ->SetValue("Luck!", false);
      b.Button(12, EmitRedenvelopeView::SendKey, {0, -200});
    });
  });
  Ref<NewChatViewer> chat =
      OpenScreen<NewChatViewer>(NewChatViewer::kSceneId, BuildChatWithEnvelopes,
                                Row(NewChatViewer::kSceneId, {ResponseId::RedPackets}));
  Tap(NewChatViewer::FirstChannelButton + 1);  // the clan
  StepFrames(16);
  TakeRequests();
  Tap(23);
  auto load =
      ExpectRequest<messages::VTQ_RedPacketsRequset>(static_cast<int16_t>(RequestId::RedPackets));
  ASSERT_TRUE(load);
  EXPECT_EQ(load->ReqType(), 0);

  auto list = MakePtr<messages::VTQ_RedPacketsResponse>();
  list->SetRespType(0);
  list->SetRedPacketsInfoList(
      List<Ptr<messages::RedPacketsInfo>>{Kind(1, "Sold out", 1, 1), Kind(2, "2#left", 1, 1),
                                          Kind(3, "9#left", 2, 1), Kind(4, "1#x", 1, 3)});
  list->SetGroupMap(Map<int32_t, protocol::String>{{1, "World"}, {3, "Clan"}});
  Push(ResponseId::RedPackets, list);
  auto panel = chat->RefData()->GetEngineElement<RedenvelopePanel>(NewChatViewer::EnvelopePanel);
  std::vector<int32_t> shown;
  for (const auto& kind : panel->Shown()) shown.push_back(kind->Id());
  EXPECT_EQ(shown, (std::vector<int32_t>{3, 2, 1})) << "the first tab's kinds, larger number first";

  auto row = panel->RefData()->GetEngineElement<RedenvelopeItem>(RedenvelopePanel::FirstRow + 1);
  row->_OnFunction(RedenvelopeItem::ActionButton);  // its send button; the send screen opens
  ASSERT_EQ(TopScreen()->SceneId(), EmitRedenvelopeView::kSceneId);
  TakeRequests();
  Tap(12);
  auto sent =
      ExpectRequest<messages::VTQ_RedPacketsRequset>(static_cast<int16_t>(RequestId::RedPackets));
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->ReqType(), 1);
  EXPECT_EQ(sent->Id(), 2);
  EXPECT_EQ(sent->Num(), 3);
  EXPECT_EQ(sent->Desc().Str(), "Luck!");
  EXPECT_EQ(sent->ChatType(), kClan);
}

}  // namespace
}  // namespace vt::chat
