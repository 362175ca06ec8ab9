#pragma once

#include <cstdint>
#include <vector>

#include "app/events/event_param.h"
#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "engine/describe/value.h"
#include "protocol/dungeon/dungeon_ally.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::mail {
class EmailWritePanel;
}

namespace vt::allies {

class AdvanceAllyItem;

// The allies of one dungeon (a tab of the ally hub, component 6806301): three places, each an
// ally or an empty place, the group's name, size and message, and the group's buttons (write the
// message, look for allies, leave, the allies' chat). Each change asks the server and comes back
// as response 322.
class AdvanceAllyView : public ui::VTRefThriftComponentView<messages::VTQ_DungeonAllyAllResponse> {
 public:
  static constexpr int kComponentId = 6806301;
  static constexpr int INITCOUNT = 3;
  enum Element {
    OwnStateMark = 6,
    OwnStateMarkToo = 7,
    RowParent = 5,
    RowTemplate = 10,
    TitleLabel = 100,
    SubtitleLabel = 101,
    CountLabel = 102,
    MessageLabel = 103,
    MailMount = 999
  };
  enum Key { MessageKey = 100, MatchKey = 101, OwnOperationKey = 102, ChatKey = 103 };
  static constexpr int kTitleText = 6014;
  static constexpr int kSubtitleText = 6015;
  static constexpr int kCountText = 6016;
  static constexpr int kCountPattern = 1005;
  static constexpr int kFullGroupText = 6115;
  static constexpr int kOwnOperationQuestion = 6116;
  static constexpr int kMatchingText = 6120;
  static constexpr int kDungeonNames = 20401;

  Ref<mail::EmailWritePanel> emailWritePanel;
  int32_t dungeonId = 0;
  std::vector<Ref<AdvanceAllyItem>> advanceAllyItems;

  void ComponentLoadFinish(const engine::Value& dungeon);
  Ptr<app::OutEventParam> JoinAlly(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> LeaveAlly(const Ptr<app::InputEventParam>& param);
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void OnClickItem(int32_t eventId);
  void ClickEmail(Ref<AdvanceAllyItem> row);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void AskGroup();
  void ShowGroup(const messages::VTQ_DungeonAllyAllResponse& reply);
  void ShowHeader(const messages::VTQ_DungeonAllyUserResponse& own);
  void ShowOwnRecord(const messages::VTQ_DungeonAllyAllResponse& reply);
  void MarkKickout();
  Ref<AdvanceAllyItem> AddRow(const Ptr<messages::VTQ_DungeonAllyUserResponse>& member);
  Ref<AdvanceAllyItem> OwnRow() const;
  void OnMailPanel(Ref<mail::EmailWritePanel> panel, Ref<AdvanceAllyItem> row);
};

// One place of the allies: an ally (name, level, power, rank, titles, whether online) with the
// buttons to write to, look at or vote out, or an empty place that looks for allies.
class AdvanceAllyItem : public core::VTRefBehaviour {
 public:
  enum Element {
    PrivilegeMark = 1,
    HighPrivilegeMark = 2,
    NameLabel = 100,
    StateLabel = 101,
    OnlineLabel = 102,
    PowerLabel = 103,
    RankLabel = 104,
    OfflineLabel = 105,
    LevelLabel = 106,
    OwnMark = 107,
    LeaderMark = 108,
    OtherButtons = 200,
    EmptyPart = 201,
    OwnStateMark = 202,
    KickoutButton = 203,
    VerdictLabel = 204,
    LookForAlliesButton = 205,
    Portrait = 300,
    PortraitFrame = 301,
    FirstTitle = 400,
    SecondTitle = 401,
    ThirdTitle = 402,
    ThirdTitleToo = 404
  };
  enum Key { MailKey = 100, InviteKey = 101, LeaveKey = 102, InfoKey = 103, KickoutKey = 104 };
  static constexpr int kOnlineText = 6042;
  static constexpr int kOfflineText = 6040;
  static constexpr int kRankText = 7014;
  static constexpr int kVerdictText = 7044;

  Callback<void(Ref<AdvanceAllyItem>)> ClickEmail;
  Callback<void(int32_t)> OnClickItem;

  const Ptr<messages::VTQ_DungeonAllyUserResponse>& Responses() const { return responses; }
  void SetResponses(Ptr<messages::VTQ_DungeonAllyUserResponse> value);
  bool IsOwn() const;

  void ShowKickoutButton(bool show);
  void KickoutButtonState();
  void ShowVerdictTip();
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

 private:
  void ShowEmpty(core::IVTRefData& table);
  void ShowMember(core::IVTRefData& table, const messages::VTQ_DungeonAllyUserResponse& member);
  Ptr<messages::VTQ_DungeonAllyUserResponse> responses;
};

}  // namespace vt::allies
