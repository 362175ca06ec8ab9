#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "app/screens/scene_ids.h"
#include "base/disposable.h"
#include "base/list.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/item/general_shop.h"
#include "protocol/item/resource.h"
#include "ui/framework/screens/vt_scene_viewer_forms.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
class VTUIEventTrigger;
class VTRefData;
class VTUIBackground;
}  // namespace vt::ui

namespace vt::bag {

class MarketItemView;
class MarketMenuItemView;
class ChildToggleItem;

// The market of the server's rotating shops (scene 60227): a menu of the shops on offer, the
// shown shop's goods (by quality group where it has groups), its refresh and the countdown to its
// next stock, and the player's amounts of its currencies in the window's corner. A goto may name
// the shop (extra id) and a group and goods to point out ("group&resource").
class MarketView : public ui::VTSceneViewerDoubleResponse<messages::VTQ_ShopResponse,
                                                          messages::VTQ_ShopInfoResponse> {
 public:
  static constexpr int kSceneId = app::SceneIds::kMarket;
  enum Element {
    MenuGrid = 1,
    MenuPanel = 2,
    GoodsGrid = 3,
    GoodsPanel = 4,
    RefreshButton = 6,
    FreeRefreshLabel = 7,
    CountdownLabel = 8,
    RefreshCostMount = 9,
    RefreshCostCaption = 10,
    ShopChangeAnimation = 11,
    GroupTemplate = 12,
    GroupTable = 13,
    FirstShopOnly = 14,
    TotalPriceMount = 15,
    MenuTemplate = 101,
    GoodsTemplate = 102,
    CloseButton = 900
  };
  enum Key { RefreshKey = 1, BuyAllKey = 127, CloseKey = 900 };
  enum Operation : int8_t { LoadShop = 0, BuyGoods = 1, RefreshShop = 2, BuyAll = 127 };
  static constexpr int8_t kFirstOffered = -1;  // 255: the first shop of the menu
  static constexpr int8_t kTotalledShop = 1;
  static constexpr int kUngroupedCurrencies = 999;
  static constexpr int kPaidRefreshText = 21303;
  static constexpr int kFreeRefreshText = 21302;
  static constexpr int kFreeCountText = 1005;
  static constexpr float kSelectDelay = 0.25f;
  static constexpr float kPulseSeconds = 10.f;
  static constexpr int kCostCellPrefab = 100010001;

  int32_t RefreshTime() const { return _refreshTime; }
  void SetRefreshTime(int32_t seconds);
  int8_t ShopType() const { return _shopType; }
  void SetShopType(int8_t shopType);
  void HandleGotoExtraEvent(int extraId) override;
  void HandleGotoMsg(const std::string& msg) override;
  void OnFunction(int keyCode);
  void _OnFunction(int keyEvent) override;
  void OnSecondUpdate();
  void ShowShopItem(const List<Ptr<messages::VTQ_ShopInfoResponse>>& goods,
                    std::function<void()> then);
  void ChildItemClick(Ref<ChildToggleItem> toggle);
  // Hides the goods shown, until a shop's answer shows its own.
  void HideGoods();
  void OnSelectionMenuItem(Ref<MarketMenuItemView> entry);
  void DelayInvoke();
  void TopConsumeItem(int operation, const List<Ptr<messages::VTQ_ResourceResponse>>& resources);
  void SetLayout(bool withGroups);
  void ClearChildItems();

  const std::vector<Ref<MarketMenuItemView>>& Menus() const { return menus; }
  const std::vector<Ref<MarketItemView>>& Items() const { return items; }
  // The cell beside Buy all: what the goods still for sale cost together.
  const Ref<ui::ItemCellView>& TotalPriceCell() const { return totalPrice; }
  const std::vector<Ref<ChildToggleItem>>& Toggles() const { return childToggleItems; }
  int32_t PointedItem() const { return itemId; }
  // The height that the group row takes from the goods: the row and its gap in the template.
  static constexpr float kGroupRowHeight = 52;
  Ref<MarketItemView> Pulsing() const { return pulsing; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnInit() override;
  void _OnInit2() override;
  void _OnDestroy() override;
  void OnLoadedBackgroundComp(ui::VTUIBackground& background) override;

 private:
  void BuildMenu(const List<Ptr<messages::VTQ_ShopTypeResponse>>& types);
  void SelectMenuOf(int8_t shopType);
  void ScrollMenuTo(MarketMenuItemView& entry);
  void ShowRefresh(const messages::VTQ_ShopResponse& shop);
  void ShowGroups(const messages::VTQ_ShopResponse& shop);
  void ShowTotalPrice(const messages::VTQ_ShopResponse& shop);
  void Pulse(Ref<MarketItemView> entry);

  // Where the goods panel's holder, its clip and its grid stand with groups, as the template
  // places them: a layout without groups is worked out from these.
  struct GoodsPlaces {
    double holderY = 0;
    glm::vec4 clip{0};
    double gridY = 0;
  };
  std::optional<GoodsPlaces> withGroupsPlaces;

  int32_t _refreshTime = 0;
  int8_t _shopType = 0;
  std::string clickData;
  std::vector<Ref<MarketMenuItemView>> menus;
  std::vector<Ref<MarketItemView>> items;
  std::vector<Ref<ChildToggleItem>> childToggleItems;
  int32_t itemId = -1;
  List<Ptr<messages::VTQ_ResourceResponse>> consumeList;
  bool countersShown = false;
  Ref<MarketMenuItemView> _currentSelect;
  Ref<ui::ItemCellView> refreshCost;
  Ref<ui::ItemCellView> totalPrice;
  bool refreshCostLoading = false;
  bool totalPriceLoading = false;
  Ptr<messages::VTQ_ResourceResponse> totalShown;
  Ref<MarketItemView> pulsing;
  DisposablePtr pulse;
  DisposablePtr select;
  DisposablePtr second;
};

// One shop of the market's menu.
class MarketMenuItemView : public core::VTRefThriftBehaviour<messages::VTQ_ShopTypeResponse> {
 public:
  enum Element { NameLabel = 2 };
  std::function<void(Ref<MarketMenuItemView>)> onSelect;

  static constexpr int32_t kGuideBase = 60227000;

  void OnSelection();
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }
  Ref<ui::VTUIEventTrigger> Trigger();

 protected:
  void _OnInit() override;

 private:
  Ref<ui::VTUIEventTrigger> _trigger;
};

// The detail of one goods entry of the market, over the market: what it is, what it costs and
// whether it is still for sale. It shows its record and does nothing of its own.
class MarketItemDetailView : public ui::VTSceneViewer<messages::VTQ_ShopInfoResponse> {
 public:
  static constexpr int kSceneId = 60228;
  enum Element {
    NameLabel = 1,
    CellMount = 2,
    DescLabel = 3,
    PriceLabel = 4,
    SoldMark = 5,
    CloseButton = 900
  };
  enum Key { CloseKey = 900 };
  static constexpr int8_t kSold = 1;

  void _OnFunction(int keyEvent) override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  Ref<ui::ItemCellView> cell;
  bool loading = false;
};

// One goods entry of the market: the goods, its price, discount, rare and sold marks and the buy
// button.
class MarketItemView : public core::VTRefThriftBehaviour<messages::VTQ_ShopInfoResponse> {
 public:
  enum Element {
    CellMount = 1,
    PriceGrid = 2,
    DiscountLabel = 3,
    SoldMark = 4,
    RareMark = 5,
    BuyButton = 6,
    Highlight = 7,
    NameLabel = 8,
    PriceTemplate = 104
  };
  enum PriceElement { PriceIcon = 1, PriceNum = 2 };
  enum Key { DetailKey = 1, BuyKey = 2 };
  static constexpr int kDiscountText = 21301;
  // The detail popup of a goods entry: its close and buy buttons.
  static constexpr int kCloseText = 5003;
  static constexpr int kBuyText = 5013;
  // The price the purchase tracker is told: the first price entry of this type.
  static constexpr int32_t kTrackedPriceType = 2;
  static constexpr int kGoodsCellPrefab = 100010002;
  static constexpr float kCellScale = 1.2f;
  static constexpr int8_t kSold = 1;

  Ref<MarketView> ParentView;
  int8_t ShopType = 0;

  void OnFunction(int keyCode);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void ClearSelect();
  bool OperationItem(const Ptr<messages::VTQ_ShopInfoResponse>& record, int operation, int count);

 protected:
  void _OnInit() override;

 private:
  void RaiseOverGround(ui::ItemCellView& cell);
  static bool RareMarkShown(const messages::VTQ_ShopInfoResponse& record);
  void ShowTechniqueNeed(const Ptr<messages::VTQ_ShopInfoResponse>& record);
  void Buy(const Ptr<messages::VTQ_ShopInfoResponse>& record);
  void OpenDetail(const Ptr<messages::VTQ_ShopInfoResponse>& record);

  Ref<ui::ItemCellView> item;
  bool itemLoading = false;
  std::vector<Ref<ui::VTRefData>> consumes;
};

// One quality group of a shop: its name and the colours of its toggle.
class ChildToggleItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, ColourTween = 100 };
  int32_t Numeration = 0;
  std::string CardName;
  std::function<void(Ref<ChildToggleItem>)> ClickCallback;

  void Init(int32_t number, const std::string& text);
  void OnHandleEvent();
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }
};

}  // namespace vt::bag
