#pragma once

#include <cstdint>

#include "app/events/event_param.h"
#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/generals/hub/general_information_view.h"
#include "protocol/general/general.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/generals/general_pages.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::generals {

class VTQGeneralInventoryItem;

// The equipment page of the detail screen, a base page: the general's model, potential and
// category, the four weapons his next star asks for and one button that wears what can be worn
// or, with all four worn, raises the weapons' star. The cells play the star-up before the result
// view and grow back with the next star's weapons after it.
class VTQGeneralEquipmentPage : public core::VTRefBehaviour,
                                public ui::IGeneralPage,
                                public IWeaponStarPage {
 public:
  enum Element {
    FirstCell = 10,
    LastCell = 13,
    ActionButton = 20,
    PotentialLabel = 21,
    CategorySprite = 22,
    Model = 40,
    OpenAnimation = 500
  };
  static constexpr int8_t kWearAll = 9;
  static constexpr int8_t kStarLevelUp = 6;
  static constexpr int kFreeze = 1;
  static constexpr int32_t kCategorySprites = 100021;
  static constexpr int32_t kPotentialText = 22001;
  static constexpr int32_t kWearAllText = 20103;
  static constexpr int32_t kStarLevelUpText = 20104;
  static constexpr int32_t kWearAllSprite = 1050010;
  static constexpr int32_t kStarLevelUpSprite = 1050080;
  static constexpr float kCellStagger = 0.02f;
  static constexpr int kIdleOdd = 1001;
  static constexpr int kIdleEven = 1002;
  static constexpr int kWinOdd = 8001;
  static constexpr int kWinEven = 8002;

  Ptr<messages::VTQ_GeneralResponse> General;
  bool allWear = false;

  int32_t GeneralId() const { return General ? General->General_id() : 0; }
  void SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) override;
  void Init();
  void UpdateButtonState();
  void OnFunction();
  void _OnFunction(int keyEvent) override;
  void playWinMotion();

  // IWeaponStarPage
  int32_t PageGeneralId() const override { return GeneralId(); }
  void PlayUpgradeAnim(Callback<void()> onFinish) override;
  void LockButton() override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  Ptr<app::OutEventParam> ResetGeneralEquip(const Ptr<app::InputEventParam>& param);
  template <class F>
  void ForEachCell(F&& f);
  bool AnyCellPlaying();
  void SetButton(ui::VTUITriggerState state, bool starLevelUp);

  bool registered_ = false;
};

}  // namespace vt::generals
