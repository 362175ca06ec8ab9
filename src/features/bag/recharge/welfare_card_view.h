#pragma once

#include "features/bag/recharge/reward_list.h"
#include "protocol/item/vip_recharge.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::bag {

// The details of a welfare-card offer (scene 60232): its two reward blocks and the buy button,
// filled by the shop cell that opened it.
class WelfareCardView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 60232;
  enum Element {
    OneDescLabel = 1,
    OneRewardMount = 2,
    TwoDescLabel = 3,
    TwoRewardMount = 4,
    BuyButton = 10,
    CloseButton = 900
  };
  enum Key { BuyKey = 1, CloseKey = 900 };
  // The wells have room for cells of their own size, whose counts read at the figures' size.
  static constexpr float kRewardScale = 1.0f;

  Ptr<messages::RechargeInfo> Response;

  void Init(const Ptr<messages::RechargeInfo>& rechargeInfo);
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  RewardList oneRewards;
  RewardList twoRewards;
};

}  // namespace vt::bag
