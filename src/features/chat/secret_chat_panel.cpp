#include "features/chat/secret_chat_panel.h"

#include <algorithm>

#include "app/config/vt_user_info.h"
#include "app/events/game_event_manager.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "features/chat/chat_handle_manager.h"
#include "features/chat/chat_views.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::chat {
namespace {

using core::VTRefDataBaseExtension;
using messages::ChatResponse;
using messages::FriendResponse;

int64_t LastTime(const FriendResponse& f) {
  return f.ChatInfo() ? f.ChatInfo()->ChatTime() : 0;
}

void Ask(int8_t request, int32_t peer = 0, std::string text = {}) {
  net::RequestFactory::SendFriendsRequest(
      request, peer, protocol::String(""),
      text.empty() ? protocol::String() : protocol::String(std::move(text)), 0, nullptr);
}

}  // namespace

void SecretChatPanel::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  app::GameEventManager::Instance()->Register(ChatHandleManager::kSecretChatAddEvent,
                                              Bind(this, &SecretChatPanel::SecretChatAdd));
  app::GameEventManager::Instance()->Register(kSelectPlayerEvent,
                                              Bind(this, &SecretChatPanel::SelectPlayerSecret));
}

// Another view names a player to talk to.
Ptr<app::OutEventParam> SecretChatPanel::SelectPlayerSecret(
    const Ptr<app::InputEventParam>& param) {
  if (auto peer = param ? param->GetParam<Ptr<FriendResponse>>(0) : nullptr) OpenConversation(peer);
  return nullptr;
}

void SecretChatPanel::_OnDestroy() {
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(ChatHandleManager::kSecretChatAddEvent,
                                                  Bind(this, &SecretChatPanel::SecretChatAdd));
    app::GameEventManager::Instance()->UnRegister(kSelectPlayerEvent,
                                                  Bind(this, &SecretChatPanel::SelectPlayerSecret));
  }
  VTRefBehaviour::_OnDestroy();
}

void SecretChatPanel::InitPanelData() {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisiable(*table, ListFace, false);
    VTRefDataBaseExtension::SetVisiable(*table, ConversationFace, false);
  }
  Ask(ConversationList);
}

void SecretChatPanel::MutexShow(bool showList) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisiable(*table, ListFace, showList);
    VTRefDataBaseExtension::SetVisiable(*table, ConversationFace, !showList);
  }
}

// Pinned conversations first, then the others; each group newest first.
void SecretChatPanel::OnFriends(const Ptr<messages::MyFriendsResponse>& answer) {
  if (!answer || answer->RespType() != ListAnswer) return;
  _current = nullptr;
  entries_.clear();
  if (answer->FriendList()) {
    for (const Ptr<FriendResponse>& f : answer->FriendList()) {
      if (f) entries_.push_back(f);
    }
  }
  std::sort(entries_.begin(), entries_.end(),
            [](const Ptr<FriendResponse>& a, const Ptr<FriendResponse>& b) {
              const bool aPinned = a->Topping() > 0;
              const bool bPinned = b->Topping() > 0;
              if (aPinned != bPinned) return aPinned;
              return LastTime(*a) > LastTime(*b);
            });
  MutexShow(true);
  ShowEntries();
}

void SecretChatPanel::ShowEntries() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int i = 0; i < kEntries; ++i) {
    const bool shown = i < static_cast<int>(entries_.size());
    VTRefDataBaseExtension::SetVisiable(*table, FirstEntry + i, shown);
    if (!shown) continue;
    const FriendResponse& f = *entries_[static_cast<std::size_t>(i)];
    if (Ref<ui::UILabel> label = table->GetEngineElement<ui::UILabel>(FirstEntry + i)) {
      label->SetSupportEncoding(false);
      label->SetText(f.UserName().Str() +
                     (f.ChatInfo() ? "  " + f.ChatInfo()->Content().Str() : ""));
    }
  }
}

void SecretChatPanel::OpenConversation(const Ptr<FriendResponse>& peer) {
  if (!peer || peer == _current) return ShowLines();
  _current = peer;
  lines_.clear();
  if (Ptr<messages::ChatAllResponse> record =
          ChatHandleManager::Instance()->GetChatRecordById(peer->User_id())) {
    if (record->ChatResponseList()) {
      for (const Ptr<ChatResponse>& line : record->ChatResponseList()) {
        if (line) lines_.push_back(line);
      }
    }
  }
  MutexShow(false);
  ShowLines();
  Ask(PeerState, peer->User_id());
}

void SecretChatPanel::ShowLines() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int count = static_cast<int>(lines_.size());
  const int first = std::max(0, count - kLines);
  for (int i = 0; i < kLines; ++i) {
    const int at = first + i;
    VTRefDataBaseExtension::SetVisiable(*table, FirstLine + i, at < count);
    if (at >= count) continue;
    const ChatResponse& line = *lines_[static_cast<std::size_t>(at)];
    if (Ref<ui::UILabel> label = table->GetEngineElement<ui::UILabel>(FirstLine + i)) {
      label->SetSupportEncoding(false);
      label->SetText(line.User_name().Str() + ": " + line.Content().Str());
    }
  }
}

Ptr<app::OutEventParam> SecretChatPanel::SecretChatAdd(const Ptr<app::InputEventParam>& param) {
  auto line = param ? param->GetParam<Ptr<ChatResponse>>(0) : nullptr;
  if (!line || !_current) return nullptr;
  const bool mine = line->User_id() == app::VTUserInfo::GameUserId;
  // Lines of other conversations stay in their own records.
  if (!mine && line->User_id() != _current->User_id()) return nullptr;
  if (line->Add_friend_state() > 0) {
    lines_.push_back(line);
    ShowLines();
  }
  Ask(PeerState, _current->User_id());
  return nullptr;
}

bool SecretChatPanel::Send(const std::string& text) {
  if (!_current) return false;
  Ask(SendLine, _current->User_id(), text);
  return true;
}

void SecretChatPanel::_OnFunction(int keyEvent) {
  if (keyEvent >= FirstEntry && keyEvent < FirstEntry + kEntries &&
      keyEvent - FirstEntry < static_cast<int>(entries_.size())) {
    return OpenConversation(entries_[static_cast<std::size_t>(keyEvent - FirstEntry)]);
  }
  if (keyEvent == ConversationList) Ask(ConversationList);
  if (keyEvent == ContactsKey) {
    if (auto screens = ui::Service<ui::IScreenManager>())
      screens->LoadAsync(kContactsScene, nullptr);
  }
}

}  // namespace vt::chat
