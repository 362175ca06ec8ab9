#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/welfare/halls/channel_hall_view.h"
#include "protocol/item/resource.h"
#include "protocol/session/channel_hall.h"
#include "protocol/session/channel_privilege.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::ui {
class ItemCellView;
}

namespace vt::welfare {

// One tab of the web player halls and the Zarek hall.
class PrivilegesHallButtonItem final : public ChannelHallButtonItem {};

// A hall row of the web player halls: the hall's name or its first reward as a title, its
// reward cells, claim button and marks; what a touch does is its panel's choice.
class PrivilegesHallAwardItem : public core::VTRefBehaviour {
 public:
  enum Element {
    NameLabel = 1,
    RewardGrid = 2,
    BadgeMode = 3,
    ClaimButton = 5,
    ClaimedMark = 6,
    IconPart = 7,
    ClaimableMark = 8
  };
  // The title row's parts: the first reward's icon, name and description.
  enum TitleElement { TitleIcon = 1, TitleName = 2, TitleDesc = 3 };

  Ptr<messages::VTQ_LumoHall> Resp;
  Callback<void(Ref<PrivilegesHallAwardItem>)> OnTrigger;

  void Init(const Ptr<messages::VTQ_LumoHall>& hall);
  // A row that shows the hall's first reward as its title, without cells.
  void PublishTitle(const Ptr<messages::VTQ_LumoHall>& hall, bool useDetailIcon);
  void SetItemScale(float scale) { _itemScale = scale; }
  void SetButtonText(const std::string& text);
  // Makes the claim button an offer: shown as one that can be pressed, whatever its colour.
  void SetButtonColor(float r, float g, float b, float a);
  void _OnFunction(int keyEvent) override;
  const std::vector<Ref<ui::ItemCellView>>& Cells() const { return _items; }

 private:
  void TakeRewards(const messages::VTQ_LumoHall& hall);

  std::vector<Ref<ui::ItemCellView>> _items;
  List<Ptr<messages::VTQ_ResourceResponse>> _resources;
  std::optional<float> _itemScale;
};

// What the web player halls and the Zarek hall share: the server's tabs, each with the panel of
// the screen's template whose id is its button id, and a fixed initialiser per known button id
// that decides how the panel's rows look and what touching them does.
class WebHallView : public ui::VTSceneViewer<messages::VTQ_LumoHallResponse> {
 public:
  enum Element {
    ButtonGrid = 1,
    LinkText = 2,
    ItemScale = 4,
    ButtonTemplate = 10,
    SharedPart = 20,
    CloseButton = 900
  };
  enum PanelElement { RowGrid = 1, RowTemplate = 10, OfferFlag = 99 };
  enum RespType : int8_t { ButtonList = 0, HallList = 1 };
  enum HallState : int8_t { NotYet = 0, Claimable = 1, Claimed = 2 };
  static constexpr int8_t kOpenTab = 1;
  static constexpr int8_t kClaim = 2;
  using MyBind = void (WebHallView::*)(PrivilegesHallAwardItem&,
                                       const Ptr<messages::VTQ_LumoHall>&);

  int CurrentId = 0;

  void ButtonClick(Ref<ChannelHallButtonItem> item);
  // The touches a row's initialiser chooses from; each first claims a claimable hall.
  bool ClaimFirst(PrivilegesHallAwardItem& row);
  void LinkOrText(Ref<PrivilegesHallAwardItem> row);
  void LinkOnly(Ref<PrivilegesHallAwardItem> row);
  void TextOnly(Ref<PrivilegesHallAwardItem> row);
  const std::vector<Ref<ChannelHallButtonItem>>& Buttons() const {
    return privilegesHallButtonItems;
  }
  const std::vector<Ref<PrivilegesHallAwardItem>>& RowsOf(int panel) {
    return currentPanelDict[panel];
  }

 protected:
  // The initialiser of a known button id, or none.
  virtual MyBind InitialiserOf(int buttonId) const = 0;
  virtual int GuideAnchor(int k) const = 0;
  void _OnInit() override;

  void FollowText();
  // The screen's element 20, shown or hidden by the tab's initialiser.
  void ShowShared(bool shown);
  // The cell scale of element 4, when the template has one.
  void ApplyScale(PrivilegesHallAwardItem& row);
  // An offer row: a hall not yet open whose panel says it is on offer takes the text of `key`.
  void Offer(PrivilegesHallAwardItem& row, const messages::VTQ_LumoHall& hall, int key);

 private:
  void InitLayoutData(const List<Ptr<messages::VTQ_LumoHall>>& halls);
  // The row binding's setter: the initialiser of the tab shown fills the row.
  void InitCorrectData(PrivilegesHallAwardItem& row, const Ptr<messages::VTQ_LumoHall>& hall);
  Ref<core::IVTRefData> PanelTable(int id);

  std::vector<Ref<ChannelHallButtonItem>> privilegesHallButtonItems;
  std::map<int, MyBind> bindDelegate;
  std::map<int, std::vector<Ref<PrivilegesHallAwardItem>>> currentPanelDict;
};

}  // namespace vt::welfare
