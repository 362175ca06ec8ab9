/*
 * Shows one general on a page of three sections, each optional: abilities, weapon slots and stars.
 * Init finds the sections, keeps the general in currentGeneral and fills them; the tab keys then
 * switch between weapons and stars. Between _OnStart and _OnDestroy three game events refresh
 * single sections from that same currentGeneral, so they do nothing until Init has been given a
 * general.
 */
#include "features/generals/combine/general_combine_panel.h"

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/generals/pages/abilities/general_ability_item.h"
#include "features/generals/star_level_up/general_star_component.h"
#include "features/generals/weapons/general_equip_component.h"
#include "protocol/general/general.h"
#include "resources/tips/general_up_star_tip.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

namespace vt::generals {
namespace {

using BaseExt = core::VTRefDataBaseExtension;

}  // namespace

// Runs on every Init but looks up only the references still empty, so sections already found are
// kept. One the table lacks stays null, which is why each use elsewhere tests it first.
void GeneralCombinePanel::FindSections() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (!generalAbilityComponent && table->Exist(AbilityRow)) {
    generalAbilityComponent = table->GetEngineElement<GeneralAbilityComponent>(AbilityRow);
  }
  if (!generalEquipComponent && table->Exist(WeaponSlots)) {
    generalEquipComponent = table->GetEngineElement<GeneralEquipComponent>(WeaponSlots);
  }
  if (!generalStarComponent && table->Exist(StarSection)) {
    generalStarComponent = table->GetEngineElement<GeneralStarComponent>(StarSection);
  }
}

void GeneralCombinePanel::Init(const Ptr<messages::VTQ_GeneralResponse>& general) {
  FindSections();
  currentGeneral = general;
  // A null general still replaces currentGeneral, which silences the event handlers, but the
  // sections are not refilled.
  if (general) {
    InitAbilities();
    if (generalEquipComponent) {
      generalEquipComponent->Init(general);
      // InitWeapons reads currentGeneral when it is called, so a later refresh uses the general
      // held then, not the one passed here.
      generalEquipComponent->OnRefreshData = Bind(this, &GeneralCombinePanel::InitWeapons);
    }
    if (generalStarComponent) generalStarComponent->Init(general);
  }
  // The steps below set the opening tab once; later calls only refill the sections and leave the
  // player's tab alone. SetIsInit(false) makes the next Init choose the weapons tab again.
  if (isInit_) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(FirstTab)) {
    if (Ref<ui::VTUIEventTrigger> tab = table->GetEngineElement<ui::VTUIEventTrigger>(FirstTab)) {
      // The weapons' tab looks chosen as well as being so.
      ui::VTRefDataExtension::SetToggleValue(*table, FirstTab, true, false);
      tab->HandleTriggers(true, false);
    }
  }
  if (table->Exist(StarSection)) BaseExt::SetVisible(*table, StarSection, false);
  isInit_ = true;
}

void GeneralCombinePanel::InitAbilities() {
  if (generalAbilityComponent && currentGeneral) {
    generalAbilityComponent->Init(currentGeneral->ListResponse(), currentGeneral->Star_lvl());
  }
}

void GeneralCombinePanel::InitWeapons() {
  if (generalEquipComponent && currentGeneral) generalEquipComponent->Init(currentGeneral);
}

void GeneralCombinePanel::OnFunction(int code) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  switch (code) {
    case WeaponsTab:
      BaseExt::SetVisible(*table, StarSection, false);
      BaseExt::SetVisible(*table, WeaponSlots, true);
      // Refills the slots on each return to this tab, while the stars tab only switches
      // visibility.
      return InitWeapons();
    case StarsTab:
      BaseExt::SetVisible(*table, StarSection, true);
      BaseExt::SetVisible(*table, WeaponSlots, false);
      return;
    default: break;
  }
}

Ptr<app::OutEventParam> GeneralCombinePanel::OnSkills(const Ptr<app::InputEventParam>& param) {
  if (!currentGeneral || !param) return nullptr;
  const int kind = param->GetParam<int>(0);
  // Kind -1 leaves the abilities as they are, 2 refills them and plays the effect, and any other
  // value, such as 0, only refills them.
  if (kind == kNoSkillChange) return nullptr;
  InitAbilities();
  if (kind == kWholeList && generalAbilityComponent) generalAbilityComponent->PlayEffect();
  return nullptr;
}

Ptr<app::OutEventParam> GeneralCombinePanel::OnWeapon(const Ptr<app::InputEventParam>& param) {
  if (!currentGeneral || !param || !generalEquipComponent) return nullptr;
  auto weapon = param->GetParam<Ptr<messages::WeaponDetailResponse>>(0);
  if (weapon) generalEquipComponent->UpdateWearState(weapon);
  return nullptr;
}

// The stars and abilities are refilled before the animation starts, and all three steps take the
// star level from currentGeneral. The weapon slots are not touched here.
Ptr<app::OutEventParam> GeneralCombinePanel::OnTipClosed(const Ptr<app::InputEventParam>&) {
  if (!currentGeneral) return nullptr;
  if (generalStarComponent) generalStarComponent->Init(currentGeneral);
  InitAbilities();
  if (generalAbilityComponent) generalAbilityComponent->PlayAnimation(currentGeneral->Star_lvl());
  return nullptr;
}

void GeneralCombinePanel::_OnStart() {
  auto events = app::GameEventManager::Instance();
  events->Register(app::GameEventConst::UPDATE_GENERAL_SKILL_DATA,
                   Bind(this, &GeneralCombinePanel::OnSkills));
  events->Register(app::GameEventConst::UPDATE_GENERAL_EQUIP_DATA,
                   Bind(this, &GeneralCombinePanel::OnWeapon));
  events->Register(resources::GeneralUpStarTip::kClosedEvent,
                   Bind(this, &GeneralCombinePanel::OnTipClosed));
  registered_ = true;
}

// Each UnRegister repeats the event and method given in _OnStart, so an event added there needs
// its pair here. With registered_ still false there is nothing to remove.
void GeneralCombinePanel::_OnDestroy() {
  // Only this page's handlers go: the star-up page and the tip hear the same events.
  if (registered_ && app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(app::GameEventConst::UPDATE_GENERAL_SKILL_DATA,
                       Bind(this, &GeneralCombinePanel::OnSkills));
    events->UnRegister(app::GameEventConst::UPDATE_GENERAL_EQUIP_DATA,
                       Bind(this, &GeneralCombinePanel::OnWeapon));
    events->UnRegister(resources::GeneralUpStarTip::kClosedEvent,
                       Bind(this, &GeneralCombinePanel::OnTipClosed));
  }
  core::VTRefBehaviour::_OnDestroy();
}

void GeneralCombinePanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralCombinePanel>();
}

}  // namespace vt::generals
