#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/disposable.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/session/mail.h"
#include "state/player_mgr.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::mail {

// One row of the mail list: subject, sender, the attachment mark and the unread dot.
class EmailItem : public core::VTRefBehaviour {
 public:
  enum Element { SubjectLabel = 1, SenderLabel = 3, AttachmentMark = 5, UnreadDot = 6 };
  static constexpr int kSenderText = 7021;

  Callback<void(const Ptr<messages::ShortMsgResponse>&)> OnClickItem;

  void Init(const Ptr<messages::ShortMsgResponse>& mail);
  const Ptr<messages::ShortMsgResponse>& ShortMsg() const { return mail_; }
  // The row's tap.
  void _OnFunction(int) override {
    if (mail_ && OnClickItem) OnClickItem(mail_);
  }

 private:
  Ptr<messages::ShortMsgResponse> mail_;
};

// The mail screen: the player's mails page by page, the chosen mail with its text, sender and
// attachments, and the actions its type allows. The server holds the mails; the screen keeps the
// page it shows, asks again on every page change and marks a mail read once it has been shown.
class EmailView : public ui::VTSceneViewer<messages::ShortMsgListResponse>,
                  public state::IPlayerUpdateListener {
 public:
  static constexpr int kSceneId = 68019;
  enum Element {
    TitleLabel = 1,
    SubjectLabel = 100,
    TextLabel = 101,
    SenderLabel = 102,
    SenderLineLabel = 103,
    HandledMark = 106,
    FirstAttachment = 110,
    FirstRow = 200,
    AcceptButton = 500,
    RefuseButton = 501,
    ReplyButton = 502,
    TakeButton = 503,
    ReplayButton = 504,
    NewMailButton = 505,
    PageWideButton = 506,
    ArtifactButton = 507,
    SelectionMark = 600,
    EmptyHint = 601,
    CoinCounter = 700,
  };
  // Keys are the buttons' element ids; the page tabs hand their page number.
  enum Key { FirstPageKey = 1, LastPageKey = 3, CloseKey = 900 };
  static constexpr int kRows = 9;
  static constexpr int kAttachments = 4;
  static constexpr float kFirstReadDelay = 2.0f;

  // Set before opening by a screen that shows only the mails of one sender.
  static inline std::optional<int32_t> UserID;

  void OnRequest(int page);
  void _OnFunction(int keyEvent) override;
  void ClearShow();
  // Opens the write screen for a new mail (no name, id 0) or a reply to a mail.
  void WriteEmail(const std::string& name, int64_t msgId, int8_t msgType, int32_t userId);
  const Ptr<messages::ShortMsgResponse>& CurrentData() const { return currentData_; }
  int CurrentPage() const { return currentPage_; }

  void UpdatePlayerAttribute(const std::any& val, messages::PlayerAttribute attributeType,
                             state::AttributeValueType attributeValueType) override;

 protected:
  void _OnStart() override;
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  void BuildRows();
  void Select(const Ptr<messages::ShortMsgResponse>& mail, bool stateChanged);
  void OnRowTapped(const Ptr<messages::ShortMsgResponse>& mail) { Select(mail, false); }
  void ShowAttachments();
  void ShowButtons();
  void UpdatePageWideButton();
  Ref<EmailItem> RowOf(const Ptr<messages::ShortMsgResponse>& mail);

  List<Ptr<messages::ShortMsgResponse>> page_;
  Ptr<messages::ShortMsgResponse> currentData_;
  int currentPage_ = FirstPageKey;
  bool delay_ = true;
  DisposablePtr readDelay_;
};

void DescribeMailViews(engine::ComponentRegistry& registry);

}  // namespace vt::mail
