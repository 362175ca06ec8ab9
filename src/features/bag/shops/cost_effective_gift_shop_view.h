#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/components/vt_ref_behaviour.h"
#include "features/bag/recharge/reward_list.h"
#include "protocol/item/gift_shop.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::bag {

class CostEffectiveGiftShopItem;
class CostEffectiveGiftShopMenuItem;

// The cost-effective gift shop: money-only packs in tabs of groups. A pack the server reports
// bought flies out of its list and leaves its group, so it does not come back with the tab.
class CostEffectiveGiftShopView : public ui::VTSceneViewer<messages::VTQ_GiftShopResponse> {
 public:
  static constexpr int kSceneId = 60308;
  enum Element {
    TitleLabel = 1,
    Banner = 2,
    TabGrid = 3,
    TabTemplate = 4,
    PackGrid = 5,
    PackTemplate = 6,
    PackPanel = 7,
    CloseButton = 900
  };
  enum Key { HelpKey = 999, CloseKey = 900 };
  enum Answer : int8_t { FullAnswer = 9, BoughtAnswer = 10 };

  void SelectTab(Ref<CostEffectiveGiftShopMenuItem> tab);
  void _OnFunction(int keyEvent) override;

  const std::vector<Ref<CostEffectiveGiftShopMenuItem>>& Tabs() const {
    return costEffectiveGiftShopMenuItems;
  }
  const std::vector<Ref<CostEffectiveGiftShopItem>>& Packs() const {
    return costEffectiveGiftShopItems;
  }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void Bought(int32_t groupId, int32_t packId);

  std::vector<Ref<CostEffectiveGiftShopMenuItem>> costEffectiveGiftShopMenuItems;
  std::vector<Ref<CostEffectiveGiftShopItem>> costEffectiveGiftShopItems;
  std::string _helpTxt;
};

// One tab of the cost-effective shop: a group of packs.
class CostEffectiveGiftShopMenuItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 2 };
  const Ptr<messages::GiftShopGroup>& Resp() const { return resp; }
  std::function<void(Ref<CostEffectiveGiftShopMenuItem>)> OnSelect;

  void Init(const Ptr<messages::GiftShopGroup>& group);
  void OnSelectItem();
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

 private:
  Ptr<messages::GiftShopGroup> resp;
};

// One pack of the cost-effective shop: its name, rewards, price and buy button, and the fly-out
// that plays when it is bought.
class CostEffectiveGiftShopItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, RewardMount = 2, BuyButton = 3, PriceLabel = 4, FlyOut = 200 };
  static constexpr int8_t kOnSale = 1;
  const Ptr<messages::GiftInfo>& Resp() const { return resp; }

  void Init(const Ptr<messages::GiftInfo>& pack);
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void ResetAnimationData();
  void PlayAnimation(std::function<void()> onEnd);

 private:
  Ptr<messages::GiftInfo> resp;
  RewardList ctrl;
};

}  // namespace vt::bag
