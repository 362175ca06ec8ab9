#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/disposable.h"
#include "base/list.h"
#include "base/ptr.h"
#include "features/bag/recharge/reward_list.h"
#include "features/bag/shops/gift_shop_item.h"
#include "protocol/item/gift_shop.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ShopInputPanel;
}

namespace vt::bag {

// The gift shop (opened by a goto that asks for it): gift packs on shelves of three, each paid
// with money or bought from the server, some by quantity, some gone when their time runs out;
// the shop's currency and the player's resources above them.
class GiftShopView : public ui::VTSceneViewer<messages::VTQ_GiftShopResponse> {
 public:
  static constexpr int kSceneId = 60305;
  enum Element {
    TitleLabel = 1,
    Banner = 4,
    CurrencyIcon = 6,
    CurrencyNum = 7,
    CurrencyName = 9,
    ResourcesMount = 10,
    ShelfGrid = 51,
    ShelfTemplate = 100,
    CellTemplate = 101,
    CloseButton = 900
  };
  enum Key { CloseKey = 900 };
  enum Answer : int8_t { FullAnswer = 0, UpdateAnswer = 1, SecondUpdateAnswer = 2 };
  static constexpr int SHELF_ITEM_CAPACITY = 3;
  static constexpr int kCurrencyText = 7049;
  static constexpr float kResourceScale = 0.6f;
  // The resources strip shows cost cells, whose counts stay legible at six tenths of their size.
  static constexpr int32_t kResourceCellTemplate = 100010003;
  // The parts of the resources strip's cells it leaves hidden.
  static inline const std::vector<int> nodeInvisible = {3, 4, 5, 7, 8, 9, 16, 11};

  void InstanceShelfItem(const std::vector<Ptr<messages::GiftInfo>>& packs);
  void UpdateDataItems(const List<Ptr<messages::GiftInfo>>& packs);
  void UpdateDataResource(const Ptr<messages::VTQ_ResourceResponse>& record, bool isOverrideValue);
  void ShowSelfResources(const List<Ptr<messages::VTQ_ResourceResponse>>& resources);
  void Clear();
  void ServerRequestCallBack(int8_t reqType, int32_t giftId);
  void WaitDeleteCallBack(Ref<GiftShopItem> cell);
  void BatchBuyProcess(const Ptr<messages::GiftInfo>& pack);
  void _OnFunction(int keyEvent) override;

  // The quantity panel's rules for a pack of at most `maxBuyNum` a purchase.
  static void SetUpQuantity(ui::ShopInputPanel& panel, int32_t maxBuyNum,
                            std::function<void(int32_t)> buy);

  const std::map<int, Ref<ShopShelfItem>>& Shelves() const { return items; }
  const Ref<ui::ResourcePrefabControl>& ResourceCells() const { return resourcesStrip.Cells(); }
  std::vector<Ref<GiftShopItem>> Cells() const;
  int32_t GiftShopId() const { return giftShopId; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  GiftCellCalls Calls();

  std::vector<Ptr<messages::GiftInfo>> initList;
  std::vector<Ref<GiftShopItem>> waitDeleteList;
  std::map<int, Ref<ShopShelfItem>> items;
  int32_t giftShopId = 0;
  RewardList resourcesStrip;
};

// The continuity-buy shop: up to seven packs in fixed places, the seventh in its own look, and
// one countdown for the whole shop.
class ContinuityBuyShopView : public ui::VTSceneViewer<messages::VTQ_GiftShopResponse> {
 public:
  static constexpr int kSceneId = 60306;
  enum Element {
    TitleLabel = 1,
    DescLabel = 2,
    CountdownLabel = 3,
    LastCellTemplate = 10,
    CellTemplate = 11,
    FirstSlot = 101,
    CloseButton = 900
  };
  enum Key { CloseKey = 900 };
  enum Answer : int8_t { FullAnswer = 6, SecondFullAnswer = 7, UpdateAnswer = 8, SecondUpdate = 9 };
  static constexpr int kSlots = 7;

  void InstanceShelfItem(const List<Ptr<messages::GiftInfo>>& packs);
  void Clear();
  void TickTime();
  void ServerRequestCallBack(int8_t reqType, int32_t giftId);
  void _OnFunction(int keyEvent) override;

  const std::vector<Ref<GiftShopItem>>& Items() const { return items; }
  int32_t RemainTime() const { return remainTime; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  std::vector<Ref<GiftShopItem>> items;
  int32_t giftShopId = 0;
  int32_t remainTime = 0;
  DisposablePtr tick;
};

}  // namespace vt::bag
