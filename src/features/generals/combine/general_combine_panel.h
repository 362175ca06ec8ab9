#pragma once

#include "app/events/event_param.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/general/general.h"
#include "ui/framework/components/generals/general_pages.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::generals {

class GeneralAbilityComponent;
class GeneralEquipComponent;
class GeneralStarComponent;

// The combined growth page of the detail screen (key 11): the general's abilities above, and
// below, on two tabs, the weapon slots of his next star and the star section. It follows the
// server's skill, weapon and star-up answers through their events.
class GeneralCombinePanel : public core::VTRefBehaviour, public ui::IGeneralPage {
 public:
  enum Element { AbilityRow = 1, WeaponSlots = 2, StarSection = 3, FirstTab = 101 };
  enum Key { WeaponsTab = 1, StarsTab = 2 };
  static constexpr int kNoSkillChange = -1;
  static constexpr int kWholeList = 2;

  Ref<GeneralAbilityComponent> generalAbilityComponent;
  Ref<GeneralEquipComponent> generalEquipComponent;
  Ref<GeneralStarComponent> generalStarComponent;
  Ptr<messages::VTQ_GeneralResponse> currentGeneral;

  bool IsInit() const { return isInit_; }
  void SetIsInit(bool value) { isInit_ = value; }
  void Init(const Ptr<messages::VTQ_GeneralResponse>& general);
  void SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) override { Init(general); }
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  void FindSections();
  void InitAbilities();
  void InitWeapons();
  Ptr<app::OutEventParam> OnSkills(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnWeapon(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnTipClosed(const Ptr<app::InputEventParam>& param);

  bool isInit_ = false;
  bool registered_ = false;
};

}  // namespace vt::generals
