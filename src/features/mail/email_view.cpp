#include "features/mail/email_view.h"

#include "features/mail/customer_service_view.h"
#include "features/mail/email_write_view.h"
#include "ui/framework/screens/framework_services.h"

#include <charconv>

#include "app/config/const_dict.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::mail {
namespace {

using core::VTRefDataBaseExtension;
using messages::PlayerAttribute;
using messages::ShortMsgResponse;
using ui::VTRefDataExtension;

enum MailRequest : int8_t { ListPage = 0, PageWide = 1, Take = 3, MarkRead = 4, Answer = 5 };
enum MailAnswer : int8_t { PageList = 0, OneMail = 1, SendResult = 2 };
enum MailState : int8_t { Unread = 0, Handled = 2, Replyable = 3 };
// Mail types by the actions they offer.
enum MailType : int8_t {
  PlayerMail = 0,
  BattleMail = 1,
  ReplayMail = 2,
  GiftMail = 3,
  FirstAnswerMail = 4,
  LastAnswerMail = 9,
  ArtifactMail = 10
};
constexpr int kReplayLabel = 6097;
constexpr int kBattleReplayLabel = 6098;
constexpr int kArtifactAnswer = 8;
constexpr int8_t kQuietPage = 1;
constexpr int8_t kQuietPageToo = 2;
// Attachment cell parts.
enum Cell { CellIcon = 1, CellCount = 2, CellTaken = 3 };

bool HasAttachments(const ShortMsgResponse& mail) {
  return mail.ResourceList() && !mail.ResourceList().Empty();
}

// A decimal number written by the server, or nothing when the text is not one.
template <class T>
std::optional<T> ParseNumber(const std::string& text) {
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

// A row. -----------------------------------------------------------------------------------

void EmailItem::Init(const Ptr<ShortMsgResponse>& mail) {
  mail_ = mail;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !mail) return;
  VTRefDataExtension::SetText(*table, SubjectLabel, mail->Title().Str());
  const std::string pattern = app::ConstDict::Instance()->Get(kSenderText);
  VTRefDataExtension::SetText(
      *table, SenderLabel,
      pattern.empty() ? mail->User_name().Str() : Format(pattern, mail->User_name().Str()));
  VTRefDataBaseExtension::SetVisiable(*table, AttachmentMark,
                                      mail->State() != Handled && HasAttachments(*mail));
  VTRefDataBaseExtension::SetVisiable(*table, UnreadDot, mail->State() == Unread);
}

// The screen. ------------------------------------------------------------------------------

void EmailView::_OnStart() {
  VTSceneViewer::_OnStart();
  state::PlayerMgr::Instance()->Regist(this, PlayerAttribute::money, true);
  // Rows appear with the page the server sends.
  BuildRows();
  ClearShow();
  OnRequest(currentPage_);
}

void EmailView::_OnDestroy() {
  if (state::PlayerMgr::HasInstance()) {
    state::PlayerMgr::Instance()->Unregist(this, PlayerAttribute::money);
  }
  if (readDelay_) readDelay_->Dispose();
  UserID.reset();
  VTSceneViewer::_OnDestroy();
}

void EmailView::UpdatePlayerAttribute(const std::any& val, PlayerAttribute,
                                      state::AttributeValueType) {
  Ref<core::IVTRefData> table = RefData();
  const int32_t* coins = std::any_cast<int32_t>(&val);
  if (table && coins) VTRefDataExtension::SetText(*table, CoinCounter, std::to_string(*coins));
}

void EmailView::OnRequest(int page) {
  ClearShow();
  currentPage_ = page;
  net::RequestFactory::SendShortMsgRequest(ListPage, 0, 0, false, protocol::String(""),
                                           protocol::String(""), static_cast<int8_t>(page),
                                           protocol::String(), UserID.value_or(0));
}

void EmailView::_OnInit() {
  const Ptr<messages::ShortMsgListResponse>& answer = VTThriftData();
  if (!answer) return;
  switch (answer->RespType()) {
    case PageList: {
      // An answer for another page than the one shown comes too late to matter.
      if (answer->List_type() != currentPage_) return;
      page_ = answer->ShortMsgResponseList();
      BuildRows();
      UpdatePageWideButton();
      return;
    }
    case OneMail: {
      const Ptr<ShortMsgResponse>& mail = answer->ShortMsgResponse();
      if (!mail) return;
      if (page_) {
        for (const Ptr<ShortMsgResponse>& held : page_) {
          if (held && held->MsgID() == mail->MsgID() && held->MsgType() == mail->MsgType()) {
            const bool stateChanged = held->State() != mail->State();
            // The page keeps its own mail object, so the rows see the change.
            held->SetState(mail->State());
            if (mail->__isset.resourceList) held->SetResourceList(mail->ResourceList());
            if (mail->__isset.title) held->SetTitle(mail->Title());
            if (mail->__isset.msgContent) held->SetMsgContent(mail->MsgContent());
            if (Ref<EmailItem> row = RowOf(held)) row->Init(held);
            if (held == currentData_) Select(held, stateChanged);
            UpdatePageWideButton();
            return;
          }
        }
      }
      if (mail->List_type() != currentPage_) return;
      if (!page_) page_ = List<Ptr<ShortMsgResponse>>::Make();
      page_.Insert(0, mail);
      BuildRows();
      return;
    }
  }
}

Ref<EmailItem> EmailView::RowOf(const Ptr<ShortMsgResponse>& mail) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return nullptr;
  for (int i = 0; i < kRows; ++i) {
    Ref<EmailItem> row = table->GetEngineElement<EmailItem>(FirstRow + i);
    if (row && row->ShortMsg() == mail) return row;
  }
  return nullptr;
}

void EmailView::BuildRows() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int n = page_ ? page_.Count() : 0;
  for (int i = 0; i < kRows; ++i) {
    VTRefDataBaseExtension::SetVisiable(*table, FirstRow + i, i < n);
    if (i >= n) continue;
    if (Ref<EmailItem> row = table->GetEngineElement<EmailItem>(FirstRow + i)) {
      row->OnClickItem = Bind(this, &EmailView::OnRowTapped);
      row->Init(page_[i]);
    }
  }
  VTRefDataBaseExtension::SetVisiable(*table, EmptyHint, n == 0);
  if (n == 0) return ClearShow();
  Select(page_[0], false);
}

void EmailView::UpdatePageWideButton() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  bool anything = false;
  if (page_) {
    for (const Ptr<ShortMsgResponse>& mail : page_) {
      if (mail &&
          (mail->State() == Unread || (HasAttachments(*mail) && mail->State() != Handled))) {
        anything = true;
      }
    }
  }
  VTRefDataExtension::SetButtonState(
      *table, PageWideButton,
      anything ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
}

void EmailView::ClearShow() {
  currentData_ = nullptr;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int id : {int(HandledMark), int(AcceptButton), int(RefuseButton), int(ReplyButton),
                 int(TakeButton), int(ReplayButton), int(ArtifactButton), int(SelectionMark)}) {
    VTRefDataBaseExtension::SetVisiable(*table, id, false);
  }
  for (int id = SubjectLabel; id <= SenderLineLabel; ++id)
    VTRefDataExtension::SetText(*table, id, "");
  for (int i = 0; i < kAttachments; ++i)
    VTRefDataBaseExtension::SetVisiable(*table, FirstAttachment + i, false);
}

void EmailView::Select(const Ptr<ShortMsgResponse>& mail, bool stateChanged) {
  if (!mail || (mail == currentData_ && !stateChanged)) return;
  ClearShow();
  currentData_ = mail;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataBaseExtension::SetVisiable(*table, SelectionMark, true);
  VTRefDataExtension::SetText(*table, SubjectLabel, mail->Title().Str());
  VTRefDataExtension::SetText(*table, TextLabel, mail->MsgContent().Str());
  VTRefDataExtension::SetText(*table, SenderLabel, mail->User_name().Str());
  VTRefDataExtension::SetText(*table, SenderLineLabel, mail->User_desc().Str());
  // What a mail says is the sender's: its markup is shown, not obeyed.
  for (int id : {int(SubjectLabel), int(TextLabel), int(SenderLabel)}) {
    if (Ref<ui::UILabel> label = table->GetEngineElement<ui::UILabel>(id)) {
      label->SetSupportEncoding(mail->MsgType() != PlayerMail);
    }
  }
  ShowAttachments();
  ShowButtons();
  if (mail->State() != Unread) return;
  const int64_t id = mail->MsgID();
  const int8_t page = mail->List_type();
  auto markRead = Bind(this, [id, page] {
    net::RequestFactory::SendShortMsgRequest(MarkRead, id, 0, false, protocol::String(""),
                                             protocol::String(""), page, protocol::String(), 0);
  });
  if (delay_) {
    // The first unread mail waits a moment, so a player passing through reads nothing.
    delay_ = false;
    readDelay_ = core::VTTickHelper::Waitfor(markRead, kFirstReadDelay, this);
  } else {
    markRead();
  }
}

void EmailView::ShowAttachments() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !currentData_) return;
  const List<Ptr<messages::VTQ_ResourceResponse>>& list = currentData_->ResourceList();
  const int n = list ? list.Count() : 0;
  for (int i = 0; i < kAttachments; ++i) {
    const int id = FirstAttachment + i;
    VTRefDataBaseExtension::SetVisiable(*table, id, i < n);
    if (i >= n || !list[i]) continue;
    Ref<engine::SceneObject> cell = table->GetEngineElementSceneObject(id);
    Ref<core::IVTRefData> parts = cell ? cell->GetComponent<core::IVTRefData>() : nullptr;
    if (!parts) continue;
    VTRefDataExtension::SetSpriteName(*parts, CellIcon, list[i]->Icon());
    VTRefDataExtension::SetText(*parts, CellCount, std::to_string(list[i]->Num()));
    VTRefDataBaseExtension::SetVisiable(*parts, CellTaken, currentData_->State() == Handled);
  }
}

void EmailView::ShowButtons() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !currentData_) return;
  const ShortMsgResponse& mail = *currentData_;
  const bool handled = mail.State() == Handled;
  VTRefDataExtension::SetButtonText(*table, ReplayButton,
                                    app::ConstDict::Instance()->Get(kReplayLabel));
  auto show = [&](int id, bool visible) {
    VTRefDataBaseExtension::SetVisiable(*table, id, visible);
  };
  switch (mail.MsgType()) {
    case PlayerMail:
      // Player mails on these two pages offer no action.
      if (mail.List_type() == kQuietPage || mail.List_type() == kQuietPageToo) break;
      show(ReplyButton, mail.State() == Replyable);
      show(HandledMark, true);
      break;
    case BattleMail:
      show(ReplayButton, true);
      VTRefDataExtension::SetButtonText(*table, ReplayButton,
                                        app::ConstDict::Instance()->Get(kBattleReplayLabel));
      break;
    case ReplayMail: show(ReplayButton, true); break;
    case GiftMail: show(TakeButton, !handled); break;
    case ArtifactMail:
      show(ReplyButton, true);
      show(ArtifactButton, true);
      break;
    default:
      if (mail.MsgType() >= FirstAnswerMail && mail.MsgType() <= LastAnswerMail) {
        show(AcceptButton, !handled);
        show(RefuseButton, !handled);
        show(HandledMark, handled);
      }
  }
}

void EmailView::_OnFunction(int keyEvent) {
  if (keyEvent >= FirstPageKey && keyEvent <= LastPageKey) return OnRequest(keyEvent);
  if (keyEvent == CloseKey) return OnBack();
  if (keyEvent == NewMailButton) return WriteEmail({}, 0, 0, 0);
  if (!currentData_) return;
  const ShortMsgResponse& mail = *currentData_;
  const protocol::String none("");
  switch (keyEvent) {
    case AcceptButton:
    case RefuseButton:
      return net::RequestFactory::SendShortMsgRequest(
          Answer, mail.MsgID(), mail.MsgType(), keyEvent == AcceptButton, none, none,
          mail.List_type(), protocol::String(), mail.User_id());
    case ReplyButton:
      return WriteEmail(mail.User_name().Str(), mail.MsgID(), mail.MsgType(), mail.User_id());
    case TakeButton:
      return net::RequestFactory::SendShortMsgRequest(Take, mail.MsgID(), 0, false, none, none,
                                                      mail.List_type(), protocol::String(),
                                                      mail.User_id());
    case ReplayButton:
      if (auto fight = ParseNumber<int64_t>(mail.TargetID().Str())) {
        net::RequestFactory::SendFightReplayRequest(*fight, 0);
      }
      return;
    case PageWideButton:
      return net::RequestFactory::SendShortMsgRequest(PageWide, 0, 0, false, none, none,
                                                      static_cast<int8_t>(currentPage_),
                                                      protocol::String(), 0);
    case ArtifactButton:
      if (auto instance = ParseNumber<int32_t>(mail.ExtStr().Str())) {
        net::RequestFactory::SendVTQ_ArtifactMakeRequest(kArtifactAnswer, 0, *instance,
                                                         mail.User_id(), nullptr, 0);
      }
      return;
  }
}

void EmailView::WriteEmail(const std::string& name, int64_t msgId, int8_t msgType, int32_t userId) {
  auto screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(EmailWriteView::kSceneId,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>(
                         [name, msgId, msgType, userId](Ref<ui::IVTSceneViewer> opened) {
                           if (auto write = RefCast<EmailWriteView>(opened)) {
                             write->SetReplyData(msgId, msgType);
                             write->Init(name, userId);
                           }
                         }));
}

void DescribeMailViews(engine::ComponentRegistry& registry) {
  registry.Register<EmailItem>();
  registry.Register<EmailView>(ui::DescribeScreen<EmailView>);
  registry.Register<EmailWriteView>([](engine::ComponentDescriber<EmailWriteView>& d) {
    ui::DescribeScreen(d);
    d.Method("OnNameChange", &EmailWriteView::OnNameChange)
        .Method("OnContentChange", &EmailWriteView::OnContentChange);
  });
  registry.Register<CustomerServiceViewScript>(
      [](engine::ComponentDescriber<CustomerServiceViewScript>& d) {
        ui::DescribeScreen(d);
        d.Method("OnAccept", &CustomerServiceViewScript::OnAccept);
      });
}

}  // namespace vt::mail
