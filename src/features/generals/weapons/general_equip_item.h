#pragma once

#include <cstdint>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/item/bag.h"
#include "protocol/item/item_detail.h"
#include "state/package_mgr.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::generals {

// One weapon slot of the combined growth page: the weapon the general's star asks for, its
// quality, stars and first attribute, and what a tap does now (raise the general's level, find
// the material, or wear it). While not worn it follows its material's count in the bag.
class GeneralEquipItem : public core::VTRefBehaviour,
                         public state::IPackageUpdateListener<messages::VTQ_BagResponse> {
 public:
  enum Element {
    QualityFrame = 1,
    IconSprite = 2,
    AttributeLabel = 3,
    CanWearMark = 4,
    StatusText = 5,
    StatusBack = 6,
    StarRow = 7,
    EffectMount = 20,
    FirstStar = 51,
    LastStar = 55
  };
  enum Key { TapKey = 100 };
  // Display codes of a slot, worked out by the row.
  enum Code { LevelTooLow = -1, Worn = 1, CanWear = 2, MaterialShort = 3 };
  static constexpr int8_t kWornState = 2;
  static constexpr int32_t kQualityFrames = 100016;
  static constexpr int32_t kStarCounts = 100013;
  static constexpr int32_t kAttributeText = 7048;
  static constexpr int32_t kAttributeRatio = 10000;
  static constexpr int32_t kLevelTooLowText = 20102;
  static constexpr int32_t kMaterialShortText = 20105;
  static constexpr int kOpenLevelUpEvent = 16000203;
  static constexpr int32_t kWornEffect = 120003;
  static constexpr float kEffectSeconds = 0.4f;

  using Weapon = Ptr<messages::WeaponDetailResponse>;

  const Weapon& Response() const { return response_; }
  Callback<void(Weapon)> OnOperation;
  Callback<void(int32_t, Ref<GeneralEquipItem>)> OnParentCheck;
  Callback<void()> onOperation;

  // The display code of `weapon` for a general of `level` (the bag gives the material's count).
  static int CodeOf(const messages::WeaponDetailResponse& weapon, int32_t level);

  void Init(const Weapon& d);
  void SetCanWear(int code);
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void Code();
  void Code2();
  void Code3();
  void Refresh();
  void HideIconSprite();
  void ShowIconSprite();
  bool CanWearState();
  void BoxColliderState(bool on);
  void DefaultBackgroundSprite();
  void ClearAttributeLabel();
  void SetGuild(int32_t v);

  void UpdatePackageNum(int32_t, int32_t, int32_t, const Ptr<messages::VTQ_BagResponse>&) override {
  }
  void UpdatePackageNum(int32_t itemNum, int32_t itemId,
                        const Ptr<messages::VTQ_BagResponse>& item) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;
  void _OnDestroy() override;

 private:
  bool IsWorn() const { return response_ && response_->State() == kWornState; }
  void Colour();
  void StopListening();
  void PlayWornEffect();

  Weapon response_;
  int32_t listenedItem_ = 0;
};

}  // namespace vt::generals
