#pragma once

#include <cstdint>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "glm/vec4.hpp"
#include "protocol/family/biography.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ResourcePrefabControl;
}

namespace vt::generals {

// The slide-out of a biography item: its two position steps (group 100) move from where the item
// stands now.
void SlideOut(core::VTRefBehaviour& item, Callback<void()> onFinish);

// One story in the biography's left column: the general's portrait, the story's name, progress
// and description, the time left, and the mark of a reward waiting. A tap selects it.
class GeneralBiographyItem : public core::VTRefBehaviour {
 public:
  enum Element {
    Portrait = 1,
    NameLabel = 2,
    ProgressLabel = 3,
    DescLabel = 4,
    CountdownLabel = 5,
    RewardWaiting = 6,
    SlideOutAnimation = 100
  };
  enum Key { SelectKey = 100, RewardKey = 101 };
  static constexpr int8_t kRewardWaiting = 2;
  static constexpr int8_t kClaim = 1;
  static constexpr int64_t kDay = 86400;
  static constexpr int32_t kDaysText = 7003;
  // The general's square portrait, as the role icons give it.
  static constexpr int kPortraitTexture = 32;

  Ptr<messages::BiographiesEvent> Response;
  Callback<void(Ref<GeneralBiographyItem>)> OnCallBack;
  Callback<void(int32_t)> OnTickDelete;

  // What a countdown of `seconds` reads.
  static std::string CountdownText(int64_t seconds);

  void Init(const Ptr<messages::BiographiesEvent>& event);
  void TimeTick();
  void DeleteItem(Callback<void()> onFinish) { SlideOut(*this, std::move(onFinish)); }
  void OnFunction(int key);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
};

// One step of the selected story in the right column: its name, its rewards, and the fight
// button while it is open, or the reward button once it is won.
class GeneralBiographyOperationItem : public core::VTRefBehaviour {
 public:
  enum Element {
    NameLabel = 1,
    RewardMount = 2,
    FightButton = 3,
    RewardButton = 4,
    SlideOutAnimation = 100
  };
  enum Key { FightKey = 100, RewardKey = 101 };
  static constexpr int8_t kOpen = 1;
  static constexpr int8_t kWon = 2;
  static constexpr int8_t kClaim = 1;
  static constexpr int8_t kFight = 3;
  static constexpr float kRewardScale = 0.9f;

  Ptr<messages::BiographiesEvent> Response;
  Ref<ui::ResourcePrefabControl> control;
  glm::vec4 firstSlideFrom{0};
  glm::vec4 firstSlideTo{0};
  glm::vec4 secondSlideFrom{0};
  glm::vec4 secondSlideTo{0};

  void Init(const Ptr<messages::BiographiesEvent>& event);
  void UpdateData(const Ptr<messages::BiographiesEvent>& event);
  void ResetAnimation();
  void StopNTweenAnimation();
  void DeleteItem(Callback<void()> onFinish) { SlideOut(*this, std::move(onFinish)); }
  void OnFunction(int key);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;

 private:
  void BuildRewards();
  bool loadingRewards_ = false;
};

}  // namespace vt::generals
