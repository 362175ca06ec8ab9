/*
 * Makes the chat components known to the engine's component registry, so that the templates can
 * name them and the methods they call. One function does it all: each Register call ties a type to
 * an optional describer, which binds method names to member functions. Components that are screens
 * also pass through ui::DescribeScreen. The calls do not build on one another.
 */
#include "features/chat/chat_views.h"

#include "engine/describe/component_registry.h"
#include "features/chat/emit_redenvelope_view.h"
#include "features/chat/mini_chat_extend_view.h"
#include "features/chat/mini_chat_view.h"
#include "features/chat/redenvelope_panel.h"
#include "features/chat/secret_chat_panel.h"
#include "features/chat/secret_chat_verify_view.h"
#include "features/chat/talk_item.h"

namespace vt::chat {

// The quoted names are plain strings that no compiler checks against the templates. When a bound
// method is renamed, keep its string, or change the templates along with it.
void DescribeChatViews(engine::ComponentRegistry& registry) {
  registry.Register<NewChatItem>([](engine::ComponentDescriber<NewChatItem>& d) {
    d.Method("OnFunction", &NewChatItem::OnFunction).Method("ClickUText", &NewChatItem::ClickUText);
  });
  registry.Register<ChannelItem>([](engine::ComponentDescriber<ChannelItem>& d) {
    d.Method("OnChange", &ChannelItem::OnChange).Method("OnDelete", &ChannelItem::OnDelete);
  });
  registry.Register<NewChatViewer>([](engine::ComponentDescriber<NewChatViewer>& d) {
    // A screen with methods of its own needs both steps: the shared screen description, then its
    // own names on the same describer.
    ui::DescribeScreen(d);
    d.Method("OnSubmit", &NewChatViewer::OnSubmit).Method("Back", &NewChatViewer::Back);
  });
  // Registered without a describer, so this type binds no method names here.
  registry.Register<SecretChatSubPanel>();
  registry.Register<SecretChatConversationPanel>();
  registry.Register<SecretChatPanel>([](engine::ComponentDescriber<SecretChatPanel>& d) {
    d.Method("OnInputValueChange", &SecretChatPanel::OnInputValueChange);
  });
  registry.Register<SecretChatVerifyItem>();
  // With nothing of its own to bind, the screen hands over DescribeScreen itself as the describer.
  registry.Register<SecretChatVerifyView>(ui::DescribeScreen<SecretChatVerifyView>);
  registry.Register<RedenvelopeChannelItem>();
  registry.Register<RedenvelopeItem>([](engine::ComponentDescriber<RedenvelopeItem>& d) {
    d.Method("OnShowDetail", &RedenvelopeItem::OnShowDetail);
  });
  registry.Register<RedenvelopePanel>();
  registry.Register<BuyRedenvelopeView>(ui::DescribeScreen<BuyRedenvelopeView>);
  registry.Register<EmitRedenvelopeView>([](engine::ComponentDescriber<EmitRedenvelopeView>& d) {
    ui::DescribeScreen(d);
    d.Method("OnEditorNum", &EmitRedenvelopeView::OnEditorNum)
        .Method("OnEditorText", &EmitRedenvelopeView::OnEditorText);
  });
  registry.Register<OpenRedenvelopeView>(ui::DescribeScreen<OpenRedenvelopeView>);
  registry.Register<RedenvelopeRankingItem>();
  registry.Register<RedenvelopeRankingView>(ui::DescribeScreen<RedenvelopeRankingView>);
  registry.Register<TalkItem>();
  registry.Register<AllyChatChannelItem>();
  registry.Register<MiniChatView>([](engine::ComponentDescriber<MiniChatView>& d) {
    d.Method("OnFunction", &MiniChatView::OnFunction);
  });
  registry.Register<MiniChatExtendView>([](engine::ComponentDescriber<MiniChatExtendView>& d) {
    d.Method("OnFunction", &MiniChatExtendView::OnFunction)
        .Method("OnShowState", &MiniChatExtendView::OnShowState);
  });
}

}  // namespace vt::chat
