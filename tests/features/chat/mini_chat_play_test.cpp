#include <gtest/gtest.h>

#include "features/chat/chat_install.h"
#include "features/chat/chat_views.h"
#include "features/chat/mini_chat_view.h"
#include "features/support/hub_test.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::chat {
namespace {

using messages::ChatResponse;
using messages::ResponseId;
using vt::testing::ScreenBuilder;

class Host : public ui::VTSceneViewerNoneResponse {};

class MiniChatPlayTest : public vt::testing::HubTest {
 protected:
  MiniChatPlayTest() {
    InstallResponseCases();
    SetStringDict(24102, {{1, "World"}, {3, "Clan"}});
    SetStringDict(24103, {{1, "FFD700"}, {3, "00FF00"}});
    NewChatViewer::InitChannelData();
  }
  ~MiniChatPlayTest() override { UninstallResponseCases(); }

  Ref<MiniChatView> OpenStrip() {
    OpenScreen<Host>(102, [](ScreenBuilder& b) {
      Ref<engine::SceneObject> strip = b.Node(678);
      strip->AddComponent<ui::VTRefData>();
      ScreenBuilder parts(b.Root().Scene(), *strip, kUILayer);
      parts.Button(10, MiniChatView::OpenKey, {-400, -300}, {480, 100});
      parts.Label(MiniChatView::OlderLine, "", {-400, -280});
      parts.Label(MiniChatView::NewerLine, "", {-400, -320});
      strip->AddComponent<MiniChatView>();
    });
    return TopScreen()->RefData()->GetEngineElement<MiniChatView>(678);
  }
  std::string Line(Ref<MiniChatView>& strip, int id) {
    auto label = strip->RefData()->GetEngineElement<ui::UILabel>(id);
    return label->Object().ActiveSelf() ? label->text() : "(hidden)";
  }
  void Say(int8_t channel, std::string name, std::string text, int8_t kind = 0) {
    auto line = MakePtr<ChatResponse>();
    line->SetChatType(channel);
    line->SetUser_name(std::move(name));
    line->SetContent(std::move(text));
    line->SetMsg_type(kind);
    Push(ResponseId::Chat, line);
  }
};

TEST_F(MiniChatPlayTest, TheStripShowsTheTwoNewestLinesAndOpensTheChatOnTheirChannel) {
  Say(1, "Liu Bei", "Morning");  // before the strip exists
  Ref<MiniChatView> strip = OpenStrip();
  EXPECT_EQ(Line(strip, MiniChatView::OlderLine), "(hidden)");
  EXPECT_EQ(Line(strip, MiniChatView::NewerLine), "【World】Liu Bei: Morning");

  Say(3, "Guan Yu", "[url=goto:pay]To arms[/url]");
  Say(1, "", "The gates open at dawn.");
  Say(3, "Zhang Fei", "ignored", MiniChatView::kSpecialLine);
  EXPECT_EQ(Line(strip, MiniChatView::OlderLine), "【Clan】Guan Yu: [url=goto:pay]To arms[/url]");
  EXPECT_EQ(Line(strip, MiniChatView::NewerLine), "【World】The gates open at dawn.");
  EXPECT_FALSE(
      strip->RefData()->GetEngineElement<ui::UILabel>(MiniChatView::OlderLine)->supportEncoding());

  TapObject(*strip->RefData()->GetEngineElementSceneObject(10));
  StepFrames(16);
  EXPECT_EQ(hubScreens->loads, std::vector<int>{NewChatViewer::kSceneId});
  EXPECT_EQ(NewChatViewer::SelectIndex(), 0) << "the chat opens on the newest line's channel";
}

}  // namespace
}  // namespace vt::chat
