#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/disposable.h"
#include "base/list.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/item/gift_shop.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::ui {
class ItemCellView;
class UILabel;
}  // namespace vt::ui

namespace vt::bag {

class GiftShopItem;

// What a gift cell asks of its holder: drop it once its time is out, send a gift shop request,
// open the quantity panel for its pack. An unset one is not offered.
struct GiftCellCalls {
  std::function<void(Ref<GiftShopItem>)> WaitDeleteCallBack;
  std::function<void(int8_t reqType, int32_t giftId)> ServerRequestCallBack;
  std::function<void(const Ptr<messages::GiftInfo>&)> OnBatchBuy;
};

// One gift pack of the gift shops: its rewards with their counts, its name, price, limit,
// countdown and buy button. The first layout follows the pack's state table; the second (the
// free-buy shop's shelves of three) shows two buttons and the price in one of two places.
class GiftShopItem : public core::VTRefBehaviour {
 public:
  enum Element {
    NewMark = 3,
    StateMark = 4,
    BuyButton = 5,
    PriceLabel = 6,
    NameLabel = 8,
    LimitLabel = 9,
    BatchButton = 9,
    CountdownLabel = 10,
    PriceTag = 11,
    CurrencySprite = 12,
    TagWithoutBatch = 50,
    TagWithBatch = 51,
    SecondPriceLabel = 52,
    CountTemplate = 1001
  };
  enum Key { BuyKey = 100, SecondKey = 101 };
  enum Kind : int8_t { Direct = 0, Confirmed = 1, Special = 2, PriceText = 3 };
  enum Request : int8_t {
    BuyRequest = 1,
    ExpiredRequest = 2,
    ConfirmedRequest = 3,
    ClaimRequest = 8,
    SecondKeyRequest = 21,
    BuyKeyRequest = 22
  };
  static constexpr int8_t kBatchBuy = 1;
  static constexpr int8_t kBatchDisabled = 2;
  static constexpr int kConfirmText = 6185;
  static constexpr int kRedDotPrefab = 300203;
  static constexpr float kRewardScale = 0.8f;
  static constexpr int kCountLimit = 99999;

  const Ptr<messages::GiftInfo>& Response() const { return response; }
  int32_t ShowTime() const { return showTime; }
  GiftCellCalls calls;

  void Init(const Ptr<messages::GiftInfo>& pack);
  void InitNew(const Ptr<messages::GiftInfo>& pack);
  void UpdateData(const Ptr<messages::GiftInfo>& pack, bool isOverrideValue);
  void FillGiftData(const List<Ptr<messages::VTQ_ResourceResponse>>& rewards);
  void TickTime();
  void OnFunction();
  void _OnFunction(int keyEvent) override;
  void BatchBuyProcess();

  // A pack is paid with real money only when it names both its amount and its goods.
  static bool HasMoneyData(const messages::GiftInfo& pack);

 private:
  void BindName(const messages::GiftInfo& pack);
  void ApplyState(const messages::GiftInfo& pack);
  void Pay();
  void Send(int8_t reqType);

  Ptr<messages::GiftInfo> response;
  std::vector<Ref<ui::UILabel>> numberItems;
  int32_t showTime = -1;
  bool isInit = false;
  DisposablePtr tick;
};

// A shelf of gift cells: clones the cell template into its slots, the slot of cell i being
// element `PointStartIndex` + i; slots from 11 take the second layout.
class ShopShelfItem : public core::VTRefBehaviour {
 public:
  static constexpr int kSecondLayoutStart = 11;

  void ChildSource(Ref<engine::SceneObject> cell) { uItem = std::move(cell); }
  void Init(const std::vector<Ptr<messages::GiftInfo>>& packs);
  void UpdateData(const List<Ptr<messages::GiftInfo>>& packs);
  const std::vector<Ref<GiftShopItem>>& Items() const { return items; }

  int32_t PointStartIndex = 1;
  GiftCellCalls calls;

 private:
  Ref<engine::SceneObject> uItem;
  std::vector<Ref<GiftShopItem>> items;
};

void DescribeGiftCells(engine::ComponentRegistry& registry);

}  // namespace vt::bag
