#pragma once

#include <cstdint>

#include "base/ref.h"
#include "protocol/session/player_detail.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::core {
class IVTRefData;
}

namespace vt::mail {
class EmailWritePanel;
}

namespace vt::player {

// Another player's card: the public profile and the social actions on that player (chat, friend,
// mail, red envelope, generals, children, comparison, report). Opened by the goto text that every
// name and portrait runs, the user id its extra id; it asks for the player and fills itself from
// the answer of kind 1.
class OtherPlayerInfoView : public ui::VTSceneViewer<messages::QueryPlayerDetailResponse> {
 public:
  static constexpr int kSceneId = 64009;
  enum Element {
    NameLabel = 1,
    Portrait = 2,
    LevelLabel = 3,
    PowerLabel = 4,
    OfficialBadge = 5,
    NobilityLabel = 6,
    ServerLabel = 7,
    ClanLabel = 8,
    ClanRankLabel = 9,
    NobilityLineLabel = 10,
    PrivilegeBadge = 11,
    PrivilegeGradeBadge = 12,
    LocationLabel = 13,
    LocationRow = 14,
    StrangerGroup = 100,
    RelatedGroup = 200,
    EnvelopeOpenAnimation = 201,
    EnvelopeCloseAnimation = 202,
    EnvelopePanel = 501,
    MailMount = 999,
    AddFriendButton = 110,
    StrangerCompareButton = 111,
    StrangerSparButton = 112,
    StrangerGeneralsButton = 113,
    StrangerChildrenButton = 114,
    ChatButton = 210,
    MailButton = 211,
    EnvelopeButton = 212,
    RelatedCompareButton = 213,
    RelatedSparButton = 214,
    RelatedGeneralsButton = 215,
    RelatedChildrenButton = 216,
    CloseButton = 900
  };
  enum Key {
    ChatKey = 99,
    AddFriendKey = 100,
    MailKey = 101,
    GeneralsKey = 102,
    CompareKey = 103,
    ReportKey = 104,
    ServerActionKey = 105,
    ChildrenKey = 106,
    EnvelopeKey = 200,
    CloseKey = 900
  };
  enum DetailRequest : int8_t { Details = 0, Card = 1, CardAction = 6 };
  enum Answer : int8_t { DetailAnswer = 0, CardAnswer = 1 };
  static constexpr int8_t kBlackList = 1;
  // As wide as the card's other values, in two lines, so that a server's long name reads whole;
  // a longer one still ends in an ellipsis, and its tip shows it whole.
  static constexpr int kServerNameWidth = 280;
  static constexpr int kServerNameLines = 2;
  static constexpr int kServerNameHeight = 56;
  static constexpr int kServerTipComponent = 6400901;
  // Pixels between the shortened server name and the tip under it.
  static constexpr double kServerTipGap = 4;
  static constexpr int kServerTipText = 1;
  static constexpr int kCompareEvent = 6908201;
  static constexpr int8_t kPrivateChannel = 12;
  static constexpr int8_t kConversationShown = 16;
  static constexpr int8_t kAddFriend = 1;
  static constexpr int8_t kEnvelopesForFriend = 100;
  static constexpr float kChatFollowUpSeconds = 0.25f;
  static constexpr int8_t kChildren = 1;

  Ref<mail::EmailWritePanel> emailWritePanel;
  Ref<core::IVTRefData> _tips;
  bool _isOpen = false;

  void HandleGotoExtraEvent(int extraId) override;
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override;
  void OnClick(const Ref<engine::SceneObject>& target);
  void OpenRedenvelopePanel();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;
  // Only the card's own answer kind is its record: the details opened over it share the id.
  bool _OnProcessTBase(const Ptr<protocol::TBase>& data) override;

 private:
  void FillServerName(core::IVTRefData& table, const std::string& serverName);
  void Chat();
  void WriteMail();
  void OnMailPanelLoaded(Ref<mail::EmailWritePanel> panel);
  void Compare();
  void Report();
  void OpenDetail(int8_t generalType);
  void OnTipLoaded(Ref<core::IVTRefData> tip);
  // Whether the red-envelope panel's window shows; `_isOpen` when the panel has no window.
  bool EnvelopeWindowShown();
  int32_t UserId() const;
  std::string UserName() const;
  void SendDetailRequest(int8_t reqType, int8_t generalType = 0) const;

  bool tipLoading_ = false;
  bool mailLoading_ = false;
};

// Runs the chat screen's follow-up to a private chat a quarter of a second later: it says which
// conversation to show and tells the server the conversation is shown. It lives on an object of
// its own, so it runs whether the card that asked for it stays or closes.
class CardChatFollowUp : public core::VTBaseMono {
 public:
  static void Start(const Ptr<messages::FriendResponse>& friendRecord);
  Ptr<messages::FriendResponse> friendRecord;

 protected:
  void _OnStart() override;

 private:
  void Run();
};

}  // namespace vt::player
