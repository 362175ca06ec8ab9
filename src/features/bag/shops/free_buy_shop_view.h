#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/disposable.h"
#include "base/list.h"
#include "base/ptr.h"
#include "features/bag/shops/gift_shop_item.h"
#include "protocol/item/gift_shop.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ConsumablePrefabControl;
class ItemCellView;
}  // namespace vt::ui

namespace vt::bag {

// The free-buy shop: the player picks one pack from a list and then works on it alone, bargaining
// its price down, buying it or paying for it with money. The server decides whether the list or
// the chosen pack shows; the screen closes when the chosen pack's time runs out or the rewards
// shown after a purchase are closed.
class FreeBuyShopView : public ui::VTSceneViewer<messages::VTQ_GiftShopResponse> {
 public:
  static constexpr int kSceneId = 60307;
  enum Element {
    ListArea = 1,
    SelectedArea = 2,
    ListSide = 5,
    BuyButton = 6,
    GotoMessage = 7,
    CurrencyIcon = 8,
    CurrencyOwned = 9,
    CurrencyName = 10,
    ShelfGrid = 51,
    ShelfTemplate = 100,
    FirstLayoutCell = 101,
    SecondLayoutCell = 102,
    RewardMount = 200,
    NameLabel = 201,
    PriceLabel = 202,
    LimitLabel = 203,
    CountdownLabel = 204,
    BargainAnimation = 205,
    CostMount = 206,
    ShownOnWake = 210,
    HiddenOnWake = 211,
    CloseButton = 900
  };
  enum Key { BuyKey = 100, BargainKey = 101, CloseKey = 900 };
  enum Answer : int8_t {
    Selected = 3,
    Bargained = 4,
    Listed = 5,
    SecondList = 20,
    Updated = 21,
    UpdatedToo = 22
  };
  static constexpr int8_t kBargainRequest = 4;
  static constexpr int kListCapacity = 4;
  static constexpr int kSecondListCapacity = 3;
  static constexpr double kRollShare = 0.3;
  static constexpr double kRollEnd = 0.1;
  static constexpr float kCostScale = 0.9f;

  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override;
  void ServerRequestCallBack(int8_t reqType, int32_t giftId);
  void HandleGotoMsg(const std::string& msg) override;
  void OnNumberScroll();
  void ShowShopType(bool isShowList);
  void InstanceShelfItem(const List<Ptr<messages::GiftInfo>>& packs);
  void ShowSelectItem();
  void TickTime();
  void Clear();
  // One frame of the rolling price: the shown price moves a share of the way to the new one.
  bool AnimationLabel();

  int SHELF_ITEM_CAPACITY = kListCapacity;
  const std::map<int, Ref<ShopShelfItem>>& Shelves() const { return items; }
  const Ptr<messages::GiftInfo>& SelectedPack() const { return _selectGiftInfo; }
  int32_t RemainTime() const { return remainTime; }
  double CurrentPrice() const { return currentPrice; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  Ptr<app::OutEventParam> CloseRewardView(const Ptr<app::InputEventParam>& param);
  void ShowCurrency(const Ptr<messages::VTQ_ResourceResponse>& currency);
  void ShowPrice(int32_t price);
  void Wake();

  int32_t giftShopId = 0;
  std::map<int, Ref<ShopShelfItem>> items;
  double bargainPrice = 0;
  double currentPrice = 0;
  Ref<ui::ConsumablePrefabControl> _ctrl;
  bool ctrlLoading = false;
  Ptr<messages::VTQ_ResourceResponse> costShown;
  Ptr<messages::GiftInfo> _selectGiftInfo;
  int32_t remainTime = 0;
  std::string priceDesc;
  Ref<ui::ItemCellView> onlyItem;
  bool onlyItemLoading = false;
  bool listening = false;
  bool woke = false;
  DisposablePtr tick;
  DisposablePtr roll;
};

}  // namespace vt::bag
