#include "features/mail/email_contacts_view.h"

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/game_event_manager.h"
#include "base/utf16.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/text/ui_input.h"

namespace vt::mail {
namespace {

using core::VTRefDataBaseExtension;
using messages::FriendResponse;
using ui::VTRefDataExtension;
constexpr int8_t kFriends = 0;
constexpr const char* kTooShortFallback = "Type at least two characters.";

}  // namespace

void EmailContactsView::_OnStart() {
  VTSceneViewer::_OnStart();
  // The rows come with the list the server sends.
  if (Ref<core::IVTRefData> table = RefData()) {
    for (int i = 0; i < kRows; ++i)
      VTRefDataBaseExtension::SetVisiable(*table, FirstRow + i, false);
  }
  OnTab(kFriends);
}

void EmailContactsView::OnTab(int8_t listType) {
  net::RequestFactory::SendFriendsRequest(LoadList, app::VTUserInfo::GameUserId, protocol::String(),
                                          protocol::String(), listType, nullptr);
}

void EmailContactsView::_OnInit() {
  const Ptr<messages::MyFriendsResponse>& answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  if (answer->RespType() != ListAnswer && answer->RespType() != AfterRemoval) return;
  rows_.clear();
  if (answer->FriendList()) {
    for (const Ptr<FriendResponse>& f : answer->FriendList()) {
      if (f) rows_.push_back(f);
    }
  }
  VTRefDataBaseExtension::SetVisiable(*table, NoFriendHint, rows_.empty());
  auto constants = app::ConstDict::Instance();
  for (int i = 0; i < kRows; ++i) {
    const bool shown = i < static_cast<int>(rows_.size());
    VTRefDataBaseExtension::SetVisiable(*table, FirstRow + i, shown);
    Ref<engine::SceneObject> row = table->GetEngineElementSceneObject(FirstRow + i);
    Ref<core::IVTRefData> parts = row ? row->GetComponent<core::IVTRefData>() : nullptr;
    if (!shown || !parts) continue;
    const FriendResponse& f = *rows_[static_cast<std::size_t>(i)];
    VTRefDataExtension::SetText(*parts, NameLabel, f.UserName().Str());
    VTRefDataExtension::SetText(*parts, OnlineLabel,
                                constants->Get(f.IsOnLine() ? kOnlineText : kOfflineText));
    // A row's buttons say which friend they are for.
    if (Ref<ui::VTUIEventTrigger> open =
            parts->GetEngineElement<ui::VTUIEventTrigger>(ChatButton)) {
      open->key = OpenBase + i;
    }
    if (Ref<ui::VTUIEventTrigger> remove =
            parts->GetEngineElement<ui::VTUIEventTrigger>(RemoveButton)) {
      remove->key = RemoveBase + i;
    }
  }
}

void EmailContactsView::OnInputSubmit() {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIInput> input = table ? table->GetEngineElement<ui::UIInput>(SearchInput) : nullptr;
  if (!input || input->value().empty()) return;
  if (Utf16Length(input->value()) < kLeastSearch) {
    const std::string text = app::ConstDict::Instance()->Get(kTooShortText);
    resources::DialogMgr::Instance()->AddHint(text.empty() ? kTooShortFallback : text, 1, 0, true,
                                              2, 0);
    return;
  }
  net::RequestFactory::SendFriendsRequest(Search, 0, protocol::String(input->value()),
                                          protocol::String(""), 0, nullptr);
  OnBack();
}

void EmailContactsView::_OnFunction(int keyEvent) {
  const int openAt = keyEvent - OpenBase;
  const int removeAt = keyEvent - RemoveBase;
  if (openAt >= 0 && openAt < static_cast<int>(rows_.size())) {
    // The private chat opens on that friend.
    app::GameEventManager::Instance()->Dispatch(
        kOpenChatEvent, app::MakeInput(rows_[static_cast<std::size_t>(openAt)]));
    return OnBack();
  }
  if (removeAt >= 0 && removeAt < static_cast<int>(rows_.size())) {
    const FriendResponse& f = *rows_[static_cast<std::size_t>(removeAt)];
    net::RequestFactory::SendFriendsRequest(RemoveFriends, app::VTUserInfo::GameUserId,
                                            protocol::String(), protocol::String(), f.FriendType(),
                                            List<int32_t>{f.User_id()});
    return;
  }
  if (keyEvent >= TabBase && keyEvent <= TabBase + 2) {
    return OnTab(static_cast<int8_t>(keyEvent - TabBase));
  }
  if (keyEvent == SearchKey) return OnInputSubmit();
  if (keyEvent == CloseKey) return OnBack();
}

}  // namespace vt::mail
