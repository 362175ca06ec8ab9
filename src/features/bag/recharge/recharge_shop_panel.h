#pragma once

#include <vector>

#include "core/components/vt_ref_behaviour.h"
#include "protocol/item/vip_recharge.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class VTRefData;
}

namespace vt::bag {

class RechargeShopItem;

// Pays for a recharge offer: the amount and goods id go to the payment service, shop id 0. The
// screens change only when the server's record of the purchase arrives.
void PayForOffer(const messages::RechargeInfo& offer);

// The recharge frame's shop tab: the offers four to a shelf row.
class RechargeShopPanel : public core::VTRefBehaviour {
 public:
  enum Element { ShelfTemplate = 1, CellTemplate = 2, ShelfGrid = 3 };
  static constexpr int kCellsPerShelf = 4;

  void Init(const List<Ptr<messages::RechargeInfo>>& listInfo);
  void Clear();
  void UpdateData(const Ptr<messages::RechargeInfo>& rechargeInfo);

  const std::vector<Ref<ui::VTRefData>>& ShelfItemList() const { return shelfItemList; }
  const std::vector<Ref<RechargeShopItem>>& RechargeShopItemList() const {
    return rechargeShopItemList;
  }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  std::vector<Ref<ui::VTRefData>> shelfItemList;
  std::vector<Ref<RechargeShopItem>> rechargeShopItemList;
};

// One recharge offer: its name, bonus, price and picture; a welfare card opens its details first.
class RechargeShopItem : public core::VTRefBehaviour {
 public:
  enum Element {
    NameLabel = 1,
    GiveNumLabel = 2,
    PriceLabel = 3,
    GiveDescLabel = 4,
    IconSprite = 5,
    BuyButton = 6,
    RecommendLabel = 10
  };
  // The jade an offer gives, named by its word as well as its picture: "150 jade".
  static constexpr int32_t kJadeAmountText = 6022301;

  Ptr<messages::RechargeInfo> Response;

  void Init(const Ptr<messages::RechargeInfo>& rechargeInfo);
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static bool IsWelfareCard(const messages::RechargeInfo& offer);
  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::bag
