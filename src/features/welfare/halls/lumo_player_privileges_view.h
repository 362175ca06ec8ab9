#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/events/event_param.h"
#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/welfare/halls/lumo_hall_panels.h"
#include "protocol/session/channel_privilege.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::welfare {

// One privilege entry as the panel shows it: its rewards, claim state, title and what its button
// says and does now and once the tier is active.
struct WrapData {
  Ptr<messages::HoverResource> Data;
  List<Ptr<messages::HoverResource>> Datas;
  int8_t State = 0;
  std::string Name;
  std::string Cmd;
  std::string ButtonName;
  std::string InitButtonName;
  bool ButtonDisable = false;
  int32_t PrivilegesType = 0;
  int32_t ItemId = 0;
  bool IsGoto = false;
  bool HasGoto = false;

  static Ptr<WrapData> Convert(const Ptr<messages::HoverResource>& reward, std::string name);
  static Ptr<WrapData> Convert(const List<Ptr<messages::HoverResource>>& rewards, std::string name);
};

// One entry of a privileges panel: its title, reward texts and cells with their tips, and the
// one button that claims the entry or runs its goto command.
class LumoPlayerPrivilegesItem : public core::VTRefBehaviour {
 public:
  enum Element {
    NameLabel = 1,
    RewardText = 2,
    SecondRewardText = 3,
    ActionButton = 4,
    HoverMark = 5,
    SingleMount = 7,
    PropTemplate = 8,
    RewardGrid = 59,
    NotReachedCellWidth = 60,
    CellWidth = 61
  };
  enum Code { ActionCode = 1 };
  static constexpr float kPropScale = 0.8f;
  static constexpr int8_t kClaim = 1;

  ui::HoverDir HoverTipsDir = ui::HoverDir::Right;
  Ptr<WrapData> Resp;

  void Init(const Ptr<WrapData>& entry, bool isActive);
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  const std::vector<Ref<LumoPlayerPropItem>>& Props() const { return props_; }

 private:
  void ShowSingle(core::IVTRefData& table);
  // The first reward line's height: its own with a second line under it, else between the two.
  void PlaceFirstLine(core::IVTRefData& table, bool two);
  void OnSingleHover(bool hovering);

  Ref<LumoPlayerPropItem> single_;
  std::vector<Ref<LumoPlayerPropItem>> props_;
  bool _isActive = false;
  std::optional<double> firstLineY_;
};

// A panel of privilege entries for one tier: sharing, investment and tickets on the left, the
// weekly, out-of-print and customer-service gifts on the right, and the activation button while
// the tier is not active.
class LumoPlayerPrivilegesPanel : public core::VTRefBehaviour {
 public:
  enum Element {
    LeftGrid = 1,
    LeftTemplate = 2,
    RightGrid = 3,
    RightTemplate = 4,
    ActivePart = 50,
    InactivePart = 51,
    ShareGoto = 2222,
    TicketGoto = 2223,
    CustomerGoto = 2224,
    // The button's label while it leads somewhere, and while it claims.
    GotoLabel = 3000,
    ClaimLabel = 3001
  };
  enum Key { ActivateKey = 100 };

  std::vector<Ptr<WrapData>> wrapDatasLeft;
  std::vector<Ptr<WrapData>> wrapDatasRight;

  void Init(const Ptr<messages::VTQ_PlayerGrandelResponse>& reply, bool isUpdate);
  void Active();
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void UpdateCmd(const std::string& cmd) { _cmd = cmd; }
  const std::string& Cmd() const { return _cmd; }
  const std::vector<Ref<LumoPlayerPrivilegesItem>>& LeftItems() const { return left_; }
  const std::vector<Ref<LumoPlayerPrivilegesItem>>& RightItems() const { return right_; }

 private:
  void BindLeft(bool active);
  void BindRight(bool active);
  std::string Text(int id);

  std::vector<Ref<LumoPlayerPrivilegesItem>> left_;
  std::vector<Ref<LumoPlayerPrivilegesItem>> right_;
  std::string _cmd;
};
class LumoPlayerPrivilegesBPanel final : public LumoPlayerPrivilegesPanel {};
class LumoPlayerPrivilegesSPanel final : public LumoPlayerPrivilegesPanel {};

// The Lumo channel's Grandel privileges (scene 60731): the player's tier, its value, and the
// panel of the tier chosen by the tab, where entries are claimed or followed.
class LumoPlayerPrivilegesView : public ui::VTSceneViewer<messages::VTQ_PlayerGrandelResponse> {
 public:
  static constexpr int kSceneId = 60731;
  enum Element {
    TierLabel = 1,
    ValueLabel = 2,
    FirstTab = 4,
    TierNameBase = 10,
    BPanelPart = 101,
    SPanelPart = 102,
    ActivateGoto = 2222,
    TipBase = 300,
    FirstTip = 301,
    LastTip = 303,
    CloseButton = 900
  };
  enum Key { BTierKey = 1, STierKey = 2, ActivateKey = 100 };
  enum ReqType : int8_t { Build = 0, Update = 1, TierChange = 2 };
  enum OpenType : int32_t { BTier = 1, STier = 2 };
  static constexpr int8_t kQuery = 0;

  std::optional<int32_t> PType() const { return _pType; }
  bool IsUp() const { return _isUp; }
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  Ref<LumoPlayerPrivilegesPanel> PanelOf(int part);
  Ptr<app::OutEventParam> OnHoverOver(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnHoverOut(const Ptr<app::InputEventParam>& param);
  void HideTips();

  std::optional<int32_t> _pType;
  bool _isUp = false;
};

void DescribeLumoPlayerPrivileges(engine::ComponentRegistry& registry);

}  // namespace vt::welfare
