#pragma once

#include <glm/vec2.hpp>

#include "features/bag/recharge/reward_list.h"
#include "protocol/item/recharge_gift.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::bag {

// The reward of the first recharge (scene 60241): two lists of rewards and one button that leads
// to the recharge, claims the reward once it is earned, or stays grey once it is claimed.
class FirstRechargeView : public ui::VTSceneViewer<messages::VTQ_FirstChargeResponse> {
 public:
  static constexpr int kSceneId = 60241;
  enum Element {
    RewardMount = 1,
    SecondRewardMount = 2,
    ActionButton = 3,
    // "x,y": the padding of the second list's cells.
    SecondPaddingValue = 10,
    CloseButton = 900
  };
  enum Key { ActionKey = 1, CloseKey = 900 };
  enum RespType : int8_t { Offer = 0, Button = 1 };
  enum State : int8_t { NotClaimable = 0, Claimable = 1, Claimed = 2 };
  enum Operation : int8_t { Claim = 1 };
  static constexpr int32_t kRechargeText = 6119;
  static constexpr int32_t kClaimText = 6009;
  static constexpr int32_t kClaimedText = 6010;
  // The hub plays the animation of its part 2003, the recharge reward's entry.
  static constexpr int32_t kHubRewardPart = 2003;
  static constexpr float kRewardScale = 1.2f;
  // The main rewards' cell, whose count keeps between the slot's corner studs.
  static constexpr int32_t kRewardCellTemplate = 6024101;
  // The extra rewards are drawn at the cell's own size: at the reward lists' usual 0.8 their
  // counts would be too small to read.
  static constexpr float kExtraRewardScale = 1.0f;

  glm::vec2 tabPadding{0, 0};

  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;
  void ReadPadding();

 private:
  RewardList rewards;
  RewardList secondRewards;
};

// The reward of the second recharge (scene 60242): the first one's screen in its own template.
class SecondRechargeView : public FirstRechargeView {
 public:
  static constexpr int kSceneId = 60242;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
};

// The reward of the third recharge (scene 60243).
class ThirdRechargeView : public FirstRechargeView {
 public:
  static constexpr int kSceneId = 60243;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
};

}  // namespace vt::bag
