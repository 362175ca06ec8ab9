#pragma once

#include <vector>

#include "features/bag/recharge/reward_list.h"
#include "protocol/item/privilege_card.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class UILabel;
}

namespace vt::bag {

// The privilege card (scene 60244): an offer bought with real money, its privileges as lines, its
// rewards and its price; owned, it greys its price and its buy button.
class PrivilegeCardView : public ui::VTSceneViewer<messages::VTQ_PrivilegeCardResponse> {
 public:
  static constexpr int kSceneId = 60244;
  enum Element {
    LineTemplate = 1,
    LineList = 2,
    RewardMount = 3,
    BuyButton = 4,
    PriceLabel = 5,
    SecondPriceLabel = 6,
    CloseButton = 900
  };
  enum Key { BuyKey = 1, CloseKey = 900 };
  enum RespType : int8_t { CardOffer = 5 };
  static constexpr float kRewardScale = 0.65f;
  static constexpr char kPriceSeparator = '#';

  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  std::vector<Ref<ui::UILabel>> labls;
  RewardList rewards;
};

}  // namespace vt::bag
