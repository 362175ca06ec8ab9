#include "features/chat/mini_chat_view.h"

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "base/format.h"
#include "features/chat/chat_views.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::chat {
namespace {

constexpr const char* kLineFallback = "{0}: {1}";
constexpr int kDefaultChannel = 1;

}  // namespace

void MiniChatView::_OnStart() {
  VTRefBehaviour::_OnStart();
  app::GameEventManager::Instance()->Register(ChatMgr::kLineChangedEvent,
                                              Bind(this, &MiniChatView::OnLineChanged));
  ChatMgr::Instance()->Regist(this, true);
  Show();
}

void MiniChatView::_OnDestroy() {
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(ChatMgr::kLineChangedEvent,
                                                  Bind(this, &MiniChatView::OnLineChanged));
  }
  if (ChatMgr::HasInstance()) ChatMgr::Instance()->Unregist(this);
  VTRefBehaviour::_OnDestroy();
}

// The strip follows whichever channel spoke last, so it hears every channel.
int MiniChatView::GetHashKey() {
  ChatMgr::Record last = ChatMgr::Instance()->GetLastChatData();
  return last ? last->Channel() : kDefaultChannel;
}

void MiniChatView::UpdateChatList(const List<Ptr<messages::ChatResponse>>&) {
  const std::vector<ChatMgr::Record>& all = ChatMgr::Instance()->GetAllDataList();
  const std::size_t first = all.size() > kLines ? all.size() - kLines : 0;
  for (std::size_t i = first; i < all.size(); ++i) UpdateChat(all[i]->response);
}

bool MiniChatView::UpdateChat(const Ptr<messages::ChatResponse>& line) {
  if (!line || line->Msg_type() == kSpecialLine) return true;
  if (!NewChatViewer::ChannelTypeGet(line->ChatType())) return true;
  items.push_back(line);
  if (items.size() > kLines) items.erase(items.begin());
  lastChanel = line->ChatType();
  Show();
  return true;
}

std::string MiniChatView::Compose(const messages::ChatResponse& line) {
  if (line.User_name().Empty()) return line.Content().Str();
  std::string pattern = app::ConstDict::Instance()->Get(kLineText);
  return Format(pattern.empty() ? kLineFallback : pattern, line.User_name().Str(),
                line.Content().Str());
}

void MiniChatView::Show() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int ids[kLines] = {OlderLine, NewerLine};
  // With one line it takes the newer place, so the newest line always sits in the same place.
  const std::size_t offset = kLines - std::min<std::size_t>(items.size(), kLines);
  for (int i = 0; i < kLines; ++i) {
    Ref<ui::UILabel> label = table->GetEngineElement<ui::UILabel>(ids[i]);
    if (!label) continue;
    const bool shown = static_cast<std::size_t>(i) >= offset;
    label->Object().SetActive(shown);
    if (!shown) continue;
    const Ptr<messages::ChatResponse>& line = items[static_cast<std::size_t>(i) - offset];
    const ChannelType* channel = NewChatViewer::ChannelTypeGet(line->ChatType());
    label->SetSupportEncoding(false);
    label->SetText(
        (channel ? "【" + channel->ChannelName.substr(0, channel->ChannelName.find("\\n")) + "】"
                 : std::string()) +
        Compose(*line));
  }
}

Ptr<app::OutEventParam> MiniChatView::OnLineChanged(const Ptr<app::InputEventParam>&) {
  Show();
  return nullptr;
}

void MiniChatView::OnFunction() {
  NewChatViewer::SelectChanel(lastChanel);
  if (auto screens = ui::Service<ui::IScreenManager>()) {
    screens->LoadAsync(NewChatViewer::kSceneId, nullptr);
  }
}

}  // namespace vt::chat
