#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "base/disposable.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/session/mail.h"
#include "state/player_mgr.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
class ResourcePrefabControl;
}  // namespace vt::ui

namespace vt::mail {

class EmailWritePanel;

// One row of the mail list: subject, how long ago, the sender, the icon, the attachment mark and
// the unread dot. Time and sender are white while the mail is unread.
class EmailItem : public core::VTRefBehaviour {
 public:
  enum Element {
    SubjectLabel = 1,
    TimeLabel = 2,
    SenderLabel = 3,
    Icon = 4,
    AttachmentMark = 5,
    UnreadDot = 6
  };
  static constexpr int kTimeText = 7020;
  static constexpr int kSenderText = 7021;

  Callback<void(Ref<EmailItem>)> OnClickItem;
  glm::vec4 timeColor{1};
  glm::vec4 nameColor{1};
  bool IsStateChange = false;

  void Init(const Ptr<messages::ShortMsgResponse>& mail);
  const Ptr<messages::ShortMsgResponse>& ShortMsg() const { return mail_; }
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

 private:
  Ptr<messages::ShortMsgResponse> mail_;
  bool coloursRead_ = false;
};

// The mail screen: the player's mails page by page, the chosen mail with its text, sender and
// attachments, and the actions its type allows; new mails and replies are written in the write
// panel inside it. The server holds the mails: the screen keeps the page it shows, asks again on
// every page change and marks a mail read once it has been shown.
class EmailView : public ui::VTSceneViewer<messages::ShortMsgListResponse>,
                  public state::IPlayerUpdateListener {
 public:
  static constexpr int kSceneId = 68019;
  // The same screen opened by a sponsor of another feature, for the mails of one sender.
  static constexpr int kSenderMailScene = 68132;
  enum Element {
    TitleLabel = 1,
    FirstTab = 4,
    ListView = 97,
    RowContainer = 99,
    SubjectLabel = 100,
    TextLabel = 101,
    SenderLabel = 102,
    SenderLineLabel = 103,
    DateLabel = 104,
    AttachmentPanel = 105,
    HandledMark = 106,
    TagMount = 198,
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
    WritePanelMount = 999,
  };
  // Buttons hand their element ids; the page tabs hand their page number.
  enum Key { FirstPageKey = 1, LastPageKey = 3, CloseKey = 900 };
  static constexpr int kRows = 9;
  static constexpr int kTagComponent = 6801904;
  static constexpr float kFirstReadDelay = 2.0f;
  static constexpr float kAttachmentScale = 0.8f;

  // Set before opening by a screen that shows only the mails of one sender; cleared when the
  // screen goes.
  static inline std::optional<int32_t> UserID;

  // The page shown alone, set in the template; 0 for a screen with page tabs.
  int32_t singleChannelId = 0;
  std::vector<Ref<EmailItem>> emailItems;
  std::vector<Ref<engine::SceneObject>> attachObjects;
  Ref<ui::ResourcePrefabControl> rControl;
  Ref<EmailWritePanel> emailWritePanel;
  List<Ptr<messages::ShortMsgResponse>> localShortMsgResponseList;
  int32_t currentPage = 0;
  // The mail to show once its page comes, in place of the first: the one replayed.
  int64_t returnMail_ = 0;
  Ref<engine::SceneObject> emailTag;
  Ptr<messages::ShortMsgResponse> currentData;
  glm::vec2 cachePanelOffset{0};
  glm::vec3 cachePanelPosition{0};

  void OnRequest(int page);
  void _OnFunction(int keyEvent) override;
  void SetTilte(const std::string& title);
  void ClearShow();
  // Opens the write panel for a new mail (no name, id 0) or a reply to a mail.
  void WriteEmail(const std::string& name, int64_t msgId, int8_t msgType, int32_t userId);

  void UpdatePlayerAttribute(const std::any& val, messages::PlayerAttribute attributeType,
                             state::AttributeValueType attributeValueType) override;

 protected:
  void _OnStart() override;
  void _OnEable() override;
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  void ShowCoins();
  void FirstLoad();
  void OnShown();
  void ChooseTab(int page);
  void AskForPage();
  void OnAwardsLoaded(Ref<ui::ResourcePrefabControl> list);
  void OnOneMail(const Ptr<messages::ShortMsgResponse>& mail);
  void BuildRows();
  void FillRow(EmailItem& row, int index);
  void UpdateSelectionMark();
  void OnSelect(Ref<EmailItem> row);
  void ShowDetail(const Ptr<messages::ShortMsgResponse>& mail);
  void ShowAttachments();
  void PlaceTags(const std::vector<Ref<ui::ItemCellView>>& cells);
  void ClearTags();
  void ShowButtons();
  void MarkRead(const messages::ShortMsgResponse& mail);
  void UpdatePageWideButton(const std::vector<Ptr<messages::ShortMsgResponse>>& mails);

  bool _delay = true;
  bool _isLoading = false;
  bool writeLoading_ = false;
  bool started_ = false;
  DisposablePtr readDelay_;
};

void DescribeMailViews(engine::ComponentRegistry& registry);

}  // namespace vt::mail
