#pragma once

#include <cstdint>
#include <vector>

#include "app/events/event_param.h"
#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/session/channel_hall.h"
#include "protocol/session/channel_privilege.h"
#include "ui/framework/components/widgets/hover_tips_widget.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
}

namespace vt::welfare {

// The events of a channel hall's reward tips: the pointer came over a reward (with the reward's
// prop item) or left it.
enum LumoHoverEvent { HoverOverEvent = 998, HoverOutEvent = 997 };

// One reward of a channel hall: its item cell, and the tip it asks for while pointed at.
class LumoPlayerPropItem : public core::VTRefBehaviour {
 public:
  enum Element { CellMount = 1, HoverArea = 2 };
  enum HoverType : int32_t { NoTip = 0, TextTip = 3 };

  Ptr<messages::HoverResource> Resp;
  // The owner's own tip, for a reward that only describes itself.
  Callback<void(bool)> OnHover;
  ui::HoverDir Dir = ui::HoverDir::Right;

  void Init(const Ptr<messages::HoverResource>& reward);
  void OnMouseHoverOver();
  void OnMouseHoverOut();
  void OnMousePress();
  const Ref<ui::ItemCellView>& Cell() const { return cell_; }

 private:
  void Show(ui::ItemCellView& cell);
  void KeepHoverAreaOver(ui::ItemCellView& cell);
  Ref<ui::ItemCellView> cell_;
  bool loading_ = false;
};

// The reward tips of a hall's screen or panel, tip widgets `tipBase` + a reward's hover type: the
// one that a pointed-at reward (the event's prop item) asks for, shown beside it, and the tips
// from `first` to `last` hidden again.
void ShowRewardTip(const Ref<core::IVTRefData>& table, int tipBase,
                   const Ptr<app::InputEventParam>& param);
void HideRewardTips(const Ref<core::IVTRefData>& table, int first, int last);

// A panel of the Lumo privileges hall, loaded by its tab's button id.
class ILumoHallPanel {
 public:
  virtual ~ILumoHallPanel() = default;
  virtual void Init(const Ptr<messages::VTQ_LumoHallbutton>& button) = 0;
  virtual void ServerInit(const List<Ptr<messages::VTQ_LumoHall>>& halls) = 0;
  virtual void Hide() = 0;
  virtual void Show() = 0;
  virtual Ref<engine::SceneObject> PanleGo() = 0;
};

// What every panel shares: shown and hidden with its object, and while shown the one that
// answers the reward tips, in its tip widgets 301 to 303 by the reward's kind.
class LumoHallPanelBase : public core::VTRefBehaviour, public ILumoHallPanel {
 public:
  enum TipElement { FirstTip = 301, LastTip = 303, TipBase = 300 };
  void Hide() override { Object().SetActive(false); }
  void Show() override { Object().SetActive(true); }
  Ref<engine::SceneObject> PanleGo() override { return Ref<engine::SceneObject>(&Object()); }
  // Binds the reward cells of `hall` under `parent`, from the template `prototype`.
  void BindRewards(core::IVTRefData& table, int parent, int prototype,
                   std::vector<Ref<LumoPlayerPropItem>>& items, const messages::VTQ_LumoHall& hall,
                   float scale);

 protected:
  void _OnEable() override;
  void _OnDisable() override;

 private:
  Ptr<app::OutEventParam> OnHoverOver(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnHoverOut(const Ptr<app::InputEventParam>& param);
  void HideTips();
};

// A row of the list panel: one hall's name, rewards, claim button and claimed mark.
class LumoPlayerPrivilegesHall_6701402_Item : public core::VTRefBehaviour {
 public:
  enum Element {
    NameLabel = 1,
    RewardGrid = 2,
    ClaimButton = 5,
    ClaimedMark = 6,
    PropTemplate = 8,
    RewardScale = 333
  };
  enum Key { ClaimKey = 100 };

  Ptr<messages::VTQ_LumoHall> Resp;
  std::vector<Ref<LumoPlayerPropItem>> props;
  LumoHallPanelBase* panel = nullptr;

  void Init(const Ptr<messages::VTQ_LumoHall>& hall);
  void _OnFunction(int keyEvent) override;
};

// The list panel: every hall of the tab as a row, scrolled to the first one to claim.
class LumoPlayerPrivilegesHall_6701402_Panel : public LumoHallPanelBase {
 public:
  enum Element { RowGrid = 1, Scroll = 2, ButtonIcon = 3, RowTemplate = 5, PropTemplate = 8 };
  void Init(const Ptr<messages::VTQ_LumoHallbutton>& button) override;
  void ServerInit(const List<Ptr<messages::VTQ_LumoHall>>& halls) override;
  const std::vector<Ref<LumoPlayerPrivilegesHall_6701402_Item>>& Rows() const { return rows_; }

 private:
  std::vector<Ref<LumoPlayerPrivilegesHall_6701402_Item>> rows_;
};

// A panel of one hall: the tab's text and figure, the hall's rewards, claim button and mark.
class LumoOneHallPanel : public LumoHallPanelBase {
 public:
  enum Element {
    DescLabel = 1,
    RewardGrid = 2,
    ClaimedMark = 4,
    ClaimButton = 5,
    FigureMount = 6,
    PropTemplate = 8,
    RewardScale = 333
  };
  void Init(const Ptr<messages::VTQ_LumoHallbutton>& button) override;
  void ServerInit(const List<Ptr<messages::VTQ_LumoHall>>& halls) override;
  void _OnFunction(int keyEvent) override;
  int32_t id = 0;

 private:
  Ref<engine::SceneObject> go;
  int32_t loadedFigure_ = 0;
  std::vector<Ref<LumoPlayerPropItem>> props_;
};
class LumoPlayerPrivilegesHall_6701403_Panel final : public LumoOneHallPanel {};
class LumoPlayerPrivilegesHall_6701404_Panel final : public LumoOneHallPanel {};
class LumoPlayerPrivilegesHall_6701405_Panel final : public LumoOneHallPanel {};

void DescribeLumoHallPanels(engine::ComponentRegistry& registry);

}  // namespace vt::welfare
