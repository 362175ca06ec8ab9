#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/disposable.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/bag/shops/shop_countdown.h"
#include "protocol/item/groceries_shop.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
class ShopInputPanel;
}  // namespace vt::ui

namespace vt::bag {

class GroceriesShopItem;

// The groceries shop (opened by a goto that asks for it): goods bought with one shop currency,
// the shop's time left (counted down in its last minute), and the player's amount of the
// currency. A good of a fixed price is bought at once; one with a unit cost and a remaining count
// is bought in a quantity chosen on the quantity panel.
class GroceriesShopView : public ui::VTSceneViewer<messages::VTQ_GroceriesShopResponse> {
 public:
  static constexpr int kSceneId = 60303;
  enum Element {
    NameLabel = 1,
    TimeDescLabel = 2,
    TimeLabel = 3,
    Banner = 4,
    DescLabel = 5,
    CurrencyIcon = 6,
    CurrencyLabel = 7,
    IntegralLabel = 8,
    ConsumeLabel = 9,
    GoodsTemplate = 50,
    GoodsGrid = 51,
    CloseButton = 900
  };
  enum Key { CloseKey = 900 };
  enum Answer : int8_t { FullAnswer = 0, BoughtAnswer = 1 };
  enum GoodsType : int8_t { FixedPrice = 1, Quantity = 2 };
  static constexpr int8_t kBuyRequest = 1;
  static constexpr int kDaysText = 7003;
  static constexpr int kSecondsText = 7006;
  static constexpr int kDaySeconds = 86400;

  void RefreshShop();
  void TickTime();
  int32_t TimeLeft() const { return residueTime; }
  bool CountingDown() const { return tick.Running(); }
  void _OnFunction(int keyEvent) override;

  int32_t TotalCount() const { return totalCount; }
  const std::vector<Ref<GroceriesShopItem>>& Items() const { return items; }
  // How many of a good at `unitCost` the currency pays for `n` times over; 0 for a product of 0.
  static int32_t Affordable(int32_t total, int32_t n, int32_t unitCost);
  // The quantity panel's rules for a good of `unitCost` with `remaining` left, `total()` held
  // when a check runs.
  static void SetUpQuantity(ui::ShopInputPanel& panel, std::function<int32_t()> total,
                            int32_t unitCost, int32_t remaining, std::function<void(int32_t)> buy);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void Buy(Ref<GroceriesShopItem> cell);

  std::vector<Ref<GroceriesShopItem>> items;
  int32_t residueTime = 0;
  int32_t totalCount = 0;
  int32_t shopType = 0;
  ShopCountdown tick;
};

// One good of the groceries shop: its item, name and number, its price or its remaining count,
// the rare and sold-out marks and the buy button.
class GroceriesShopItem : public core::VTRefBehaviour {
 public:
  enum Element {
    PriceIcon = 1,
    CellMount = 2,
    RareMark = 3,
    SoldOutMark = 4,
    BuyButton = 5,
    PriceLabel = 6,
    SecondLineMark = 7,
    GoodsName = 8,
    GoodsNum = 9,
    FlagLabel = 10,
    QuantityLabel = 11,
    HeightWithSecondLine = 100,
    HeightWithoutSecondLine = 101
  };
  static constexpr float kCellScale = 1.2f;

  const Ptr<messages::VTQ_GroceriesShopInfoResponse>& Response() const { return response; }
  std::function<void(Ref<GroceriesShopItem>)> CallBack;

  void Init(const Ptr<messages::VTQ_GroceriesShopInfoResponse>& good);
  void ConsumeIcon(int32_t spriteId);
  void OnFunction();

 private:
  void RaiseRareMark();

  Ptr<messages::VTQ_GroceriesShopInfoResponse> response;
  Ref<ui::ItemCellView> cell;
  bool cellLoading = false;
};

}  // namespace vt::bag
