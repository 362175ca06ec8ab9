#pragma once

#include <cstdint>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "state/vt_general_item.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
}

namespace vt::generals {

class VTQGeneralEquipmentPage;

// One weapon cell of the equipment page: the weapon a slot of the general's star asks for, what
// stands in the way of wearing it, and the wear, star-up and reset animations. It follows its
// slot, so a weapon worn or a material gained shows at once.
class VTQGeneralInventoryItem : public core::VTRefBehaviour,
                                public state::IGeneralWeaponUpdateListener {
 public:
  enum Element {
    CellMount = 1,
    StatusText = 2,
    AttributeText = 4,
    TapAnimation = 5,
    CanWearMark = 6,
    FlyingCell = 10,
    WearAnimation = 101,
    StarLevelUpAnimation = 102,
    ResetAnimation = 103
  };
  static constexpr int32_t kItemCell = 100010000;
  static constexpr int kUIComponent = 16;
  static constexpr int kCountPart = 6;
  static constexpr int kIconPart = 2;
  static constexpr float kCellScale = 1.1f;
  static constexpr int32_t kLevelTooLowText = 20102;
  static constexpr int32_t kMaterialShortText = 20105;
  static constexpr int32_t kAttributeText = 1004;
  static constexpr int8_t kWearOne = 8;

  using State = state::GeneralWeaponItemState;

  Ref<VTQGeneralEquipmentPage> Parent;
  State cacheState = State::Unknow;
  Ref<ui::ItemCellView> itemCell;

  const Ptr<state::VTGeneralWeaponItem>& Item() const { return item; }
  void SetItem(const Ptr<state::VTGeneralWeaponItem>& value);
  State GetState() const { return item ? item->State() : State::Unknow; }
  bool IsPlayingAnimation();
  void _OnInit();
  void OnFunction();
  void _OnFunction(int keyEvent) override;
  void PlayUpgradeAnim(float delay, Callback<void()> onFinish);
  void PlayResetAnim(float delay, Callback<void()> onFinish);
  void StopAnim(bool updateButtonState);
  void ResetState(bool updateButtonState);
  void ShowIcon();

  void UpdateGeneralWeapon(const Ptr<state::VTGeneralWeaponItem>& val, State state,
                           int32_t generalId,
                           state::AttributeValueType attributeValueType) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnDestroy() override;

 private:
  void OnCellLoaded(Ref<ui::ItemCellView> cell);
  void updateState();
  void ShowStatus();
  void UpdateParent();
  void StartUpgrade(Callback<void()> onFinish);
  void StartReset(Callback<void()> onFinish);

  Ptr<state::VTGeneralWeaponItem> item;
  bool loadingCell_ = false;
};

// The small icon form of a weapon cell: the weapon's icon, in colour once worn, with the
// can-wear mark while it can be worn. Whoever hosts it hands it its slot.
class VTQGeneralInventoryMiniItem : public core::VTRefBehaviour,
                                    public state::IGeneralWeaponUpdateListener {
 public:
  enum Element { IconSprite = 1, CanWearMark = 2 };

  const Ptr<state::VTGeneralWeaponItem>& Item() const { return item; }
  void SetItem(const Ptr<state::VTGeneralWeaponItem>& value);
  void UpdateGeneralWeapon(const Ptr<state::VTGeneralWeaponItem>& val,
                           state::GeneralWeaponItemState state, int32_t generalId,
                           state::AttributeValueType attributeValueType) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnDestroy() override;

 private:
  void Show();

  Ptr<state::VTGeneralWeaponItem> item;
};

}  // namespace vt::generals
