#pragma once

#include <cstdint>
#include <vector>

#include "app/events/event_param.h"
#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/general/general.h"
#include "protocol/item/item_detail.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::generals {

class GeneralEquipItem;

// The weapon slots of the combined growth page: one slot per weapon the general's next star asks
// for, the wear-all button while some are not worn and the upgrade button once all are. Before a
// star-up the icons fly into the general; after the result view the slots grow back with the
// next star's weapons.
class GeneralEquipComponent : public core::VTRefBehaviour {
 public:
  enum Element {
    SlotGrid = 1,
    SlotTemplate = 2,
    WearAllButton = 50,
    UpgradeButton = 51,
    FlyTarget = 100
  };
  enum Key { WearAllKey = 1, UpgradeKey = 2 };
  static constexpr int8_t kWearOne = 8;
  static constexpr int8_t kWearAll = 9;
  static constexpr int8_t kStarLevelUp = 6;
  static constexpr int kFreeze = 1;
  static constexpr int32_t kSlotGuideBase = 1600021111;
  static constexpr float kRiseSeconds = 0.1f;
  static constexpr float kRise = 100;
  static constexpr float kFlySeconds = 0.15f;
  static constexpr float kFlyDelay = 0.2f;
  static constexpr float kFlyStagger = 0.1f;
  static constexpr float kRegrowSeconds = 0.3f;

  std::vector<Ref<GeneralEquipItem>> generalEquipItems;
  Callback<void(int8_t)> onRequest;
  Callback<void()> OnRefreshData;
  int animationCount = 0;
  std::vector<Ref<engine::SceneObject>> animationIcons;

  void Init(const Ptr<messages::VTQ_GeneralResponse>& general);
  void UpdateWearState(const Ptr<messages::WeaponDetailResponse>& weapon);
  void CheckAllWear();
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void PlayAnimation1();
  void PlayAnimation2();
  void ClearAnimation();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnEable() override;
  void _OnDestroy() override;

 private:
  void Request(int32_t generalId, int8_t type);
  void OnRisen();
  void OnFlown();
  void OnRegrown();
  Ptr<app::OutEventParam> Step2(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> GeneralUpgrade(const Ptr<app::InputEventParam>& param);

  bool refilled_ = false;
  int regrowing_ = 0;
};

}  // namespace vt::generals
