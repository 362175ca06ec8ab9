/*
 * Shows friend requests as a list and carries the player's accept or refuse through to the drawn
 * outcome. A pending response fills the list, and an item's buttons only send a request. The item
 * changes when an accepted or refused response reaches _OnInit, which finds it by user id and has
 * it store the new state and redraw. Once an acceptance leaves no active item waiting, the view
 * dispatches the player's id and goes back.
 */
#include "features/chat/secret_chat_verify_view.h"

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/chat/new_chat_item.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::chat {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

constexpr int32_t kUnanswered = 0;
constexpr int32_t kAcceptedState = 1;
constexpr int32_t kRefusedState = 2;

}  // namespace

void SecretChatVerifyItem::Init(const Ptr<messages::ChatResponse>& line) {
  line_ = line;
  Draw();
}

// Redraws everything from line_, so it can run again after a state change. Each element is tested
// with Exist first, so a template without some of them still draws.
void SecretChatVerifyItem::Draw() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !line_) return;
  auto text = [&](int id, const std::string& value) {
    if (!table->Exist(id)) return;
    // A player's words and name are shown as typed.
    if (Ref<ui::UILabel> label = table->GetEngineElement<ui::UILabel>(id)) {
      label->SetSupportEncoding(false);
    }
    VTRefDataExtension::SetText(*table, id, value);
  };
  text(ContentLabel, line_->Content().Str());
  text(TitleLabel, line_->CabinetName().Str());
  text(NameLabel, line_->User_name().Str());
  if (table->Exist(Portrait))
    VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, line_->Icon());
  if (table->Exist(TimeLabel)) {
    VTRefDataExtension::SetText(*table, TimeLabel, NewChatItem::AgeOf(line_.Get()));
  }
  const int32_t state = line_->Add_friend_state();
  // Buttons and outcome exclude each other: state 0 shows the buttons, a state above 0 shows the
  // label.
  for (int id : {AcceptButton, RefuseButton}) {
    if (table->Exist(id)) VTRefDataBaseExtension::SetVisible(*table, id, state == kUnanswered);
  }
  if (!table->Exist(OutcomeLabel)) return;
  VTRefDataBaseExtension::SetVisible(*table, OutcomeLabel, state > kUnanswered);
  // State 1 gives text 6291 and state 2 gives 6292; another value gives 0, which empties the label
  // without a dictionary lookup.
  const int outcome = state == kAcceptedState  ? kAcceptedText
                      : state == kRefusedState ? kRefusedText
                                               : 0;
  VTRefDataExtension::SetText(*table, OutcomeLabel,
                              outcome ? app::ConstDict::Instance()->Get(outcome) : std::string());
}

// The argument is a response code, not the stored state: 19 is stored as 2, so Draw hides the
// buttons and shows text 6292. Other codes leave the line as it was.
void SecretChatVerifyItem::UpdateData(int state) {
  if (!line_) return;
  if (state == Accept) {
    line_->SetAdd_friend_state(kAcceptedState);
  } else if (state == Refuse) {
    line_->SetAdd_friend_state(kRefusedState);
  } else {
    return;
  }
  Draw();
}

void SecretChatVerifyItem::_OnFunction(int keyEvent) {
  if (!line_) return;
  // The line's state is not touched here, so the buttons stay visible until UpdateData runs.
  auto answer = [&](int8_t request) {
    net::RequestFactory::SendFriendsRequest(request, line_->User_id(), protocol::String(""),
                                            protocol::String(), 0, nullptr);
  };
  switch (keyEvent) {
    case SenderKey: return ui::ViewUtils::OpenPlayerInfoView(line_->User_id(), true);
    case AcceptKey: return answer(Accept);
    case RefuseKey: return answer(Refuse);
    default: break;
  }
}

void SecretChatVerifyView::_OnInit() {
  const Ptr<messages::MyFriendsResponse>& answer = VTThriftData();
  if (!answer) return;
  if (answer->RespType() == Pending && answer->ChatResponseList()) {
    VTRefDataExtension::UpdateListRef<SecretChatVerifyItem, Ptr<messages::ChatResponse>>(
        *this, RequestList, RequestTemplate, secretChatVerifyItems, answer->ChatResponseList(),
        [](SecretChatVerifyItem& item, const Ptr<messages::ChatResponse>& line) {
          item.Init(line);
        },
        nullptr, nullptr, true);
    return;
  }
  if ((answer->RespType() != Accepted && answer->RespType() != Refused) || !answer->FriendList()) {
    return;
  }
  Ref<SecretChatVerifyItem> lastHandled;
  for (const Ptr<messages::FriendResponse>& record : answer->FriendList()) {
    lastHandled = nullptr;
    if (!record) continue;
    // There is no break on a match, so several items from one sender are all updated.
    for (const Ref<SecretChatVerifyItem>& item : secretChatVerifyItems) {
      if (item && item->ChatResponse() && item->ChatResponse()->User_id() == record->User_id()) {
        item->UpdateData(answer->RespType());
        lastHandled = item;
      }
    }
  }
  // A refusal stops here, so refusing the last request leaves the view open.
  if (answer->RespType() != Accepted) return;
  // This scan must follow the updates above, or the item just accepted would still count as
  // waiting. Inactive items are skipped so that their lines can't keep the view open.
  for (const Ref<SecretChatVerifyItem>& item : secretChatVerifyItems) {
    if (item && item->Object().ActiveSelf() && item->ChatResponse() &&
        item->ChatResponse()->Add_friend_state() == kUnanswered) {
      return;
    }
  }
  if (!lastHandled) return;
  // No request is left: the panel opens the accepted player's conversation with its next list.
  app::GameEventManager::Instance()->Dispatch(
      kPreselectPlayerEvent, app::MakeInput(lastHandled->ChatResponse()->User_id()));
  OnBack();
}

void SecretChatVerifyView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

}  // namespace vt::chat
