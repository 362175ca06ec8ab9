#pragma once

#include <cstdint>
#include <vector>

#include "core/components/vt_ref_behaviour.h"
#include "features/welfare/halls/lumo_hall_panels.h"
#include "protocol/session/channel_hall.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
}

namespace vt::welfare {

// A row of the Tovik halls: one hall's name, reward cells, claim button and claimed mark.
class TovikPlayerPrivilegesHall_6701507_Item : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, RewardGrid = 2, ClaimButton = 5, ClaimedMark = 6 };
  enum Key { ClaimKey = 100 };

  Ptr<messages::VTQ_LumoHall> Resp;

  // `titleIdx` + 1 is the element that shows the hall's name.
  void Init(const Ptr<messages::VTQ_LumoHall>& hall, float scale, int titleIdx);
  void _OnFunction(int keyEvent) override;
  const std::vector<Ref<ui::ItemCellView>>& Cells() const { return _items; }

 private:
  std::vector<Ref<ui::ItemCellView>> _items;
  List<Ptr<messages::VTQ_ResourceResponse>> _resources;
};
class TovikPlayerSuperVipHall_6701601_Item final : public TovikPlayerPrivilegesHall_6701507_Item {};
class TovikPlayerSuperVipHall_6701602_Item final : public TovikPlayerPrivilegesHall_6701507_Item {};

// A panel of the Tovik halls, which may take the screen's own hall row to clone its rows from.
class ITovikHallPanel : public ILumoHallPanel {
 public:
  virtual void SetItemSource(Ref<TovikPlayerPrivilegesHall_6701507_Item> row) = 0;
};

// What the Tovik panels share: shown and hidden with their object, their button record unused.
class TovikHallPanelBase : public core::VTRefBehaviour, public ITovikHallPanel {
 public:
  void Init(const Ptr<messages::VTQ_LumoHallbutton>&) override {}
  void SetItemSource(Ref<TovikPlayerPrivilegesHall_6701507_Item>) override {}
  void Hide() override { Object().SetActive(false); }
  void Show() override { Object().SetActive(true); }
  Ref<engine::SceneObject> PanleGo() override { return Ref<engine::SceneObject>(&Object()); }
};

// The panel of one hall: its reward cells, claim button and claimed mark.
class TovikPlayerPrivilegesHall_6701506_Panel final : public TovikHallPanelBase {
 public:
  enum Element { RewardGrid = 1, ClaimButton = 5, ClaimedMark = 6 };
  enum Key { ClaimKey = 100 };
  static constexpr float kCellScale = 1.2f;

  void ServerInit(const List<Ptr<messages::VTQ_LumoHall>>& halls) override;
  void _OnFunction(int keyEvent) override;
  const Ptr<messages::VTQ_LumoHall>& Shown() const { return _dataContent; }

 private:
  std::vector<Ref<ui::ItemCellView>> itemData6s;
  List<Ptr<messages::VTQ_ResourceResponse>> resList;
  Ptr<messages::VTQ_LumoHall> _dataContent;
};

// A panel that lists its halls as rows; `scale` is the rows' cell scale, `scroll` whether the
// first hall to claim is scrolled into view, `titled` whether each row names its hall in the
// label of its own position.
class TovikHallListPanel : public TovikHallPanelBase {
 public:
  enum Element { RowGrid = 1, Scroll = 2, RowTemplate = 10 };
  static constexpr int kFirstTitle = 30;

  void ServerInit(const List<Ptr<messages::VTQ_LumoHall>>& halls) override;
  const std::vector<Ref<TovikPlayerPrivilegesHall_6701507_Item>>& Rows() const { return _items; }

 protected:
  TovikHallListPanel(float scale, bool scroll, bool titled)
      : scale_(scale), scroll_(scroll), titled_(titled) {}

 private:
  void ScrollToClaimable();

  std::vector<Ref<TovikPlayerPrivilegesHall_6701507_Item>> _items;
  float scale_;
  bool scroll_;
  bool titled_;
};

// The list panels of the privileges hall: their rows are clones of the screen's hall row.
class TovikPrivilegesListPanel : public TovikHallListPanel {
 public:
  TovikPrivilegesListPanel() : TovikHallListPanel(1.2f, true, false) {}
  void SetItemSource(Ref<TovikPlayerPrivilegesHall_6701507_Item> row) override;
};
class TovikPlayerPrivilegesHall_6701507_Panel final : public TovikPrivilegesListPanel {};
class TovikPlayerPrivilegesHall_6701508_Panel final : public TovikPrivilegesListPanel {};
class TovikPlayerPrivilegesHall_6701509_Panel final : public TovikPrivilegesListPanel {};

class TovikPlayerSuperVipHall_6701601_Panel final : public TovikHallListPanel {
 public:
  TovikPlayerSuperVipHall_6701601_Panel() : TovikHallListPanel(1.0f, false, false) {}
};
class TovikPlayerSuperVipHall_6701602_Panel final : public TovikHallListPanel {
 public:
  TovikPlayerSuperVipHall_6701602_Panel() : TovikHallListPanel(1.0f, false, true) {}
};

void DescribeTovikHallPanels(engine::ComponentRegistry& registry);

}  // namespace vt::welfare
