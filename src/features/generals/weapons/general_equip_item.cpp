/*
 * Draws one weapon slot and turns a tap on it into the step that the weapon needs next. Init shows
 * the weapon and starts listening to its material in the bag; SetCanWear then takes the code from
 * CodeOf and sets the marks, the collider and the tap's action together. A bag change goes up
 * through OnParentCheck, because the general's level needed for a new code is known to the row and
 * not kept here. Once the weapon is worn, the slot stops listening and no longer takes taps.
 */
#include "features/generals/weapons/general_equip_item.h"

#include "actors/vtf_particle.h"
#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/input/collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/generals/weapons/general_weapon_info_view.h"
#include "state/player_bag_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::generals {
namespace {

using BaseExt = core::VTRefDataBaseExtension;
using Ext = ui::VTRefDataExtension;

constexpr int kUIParticle = 19;
const glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace

// The order of the tests sets the priority. For a weapon needing level 30 and 3 pieces, a level 25
// general gets LevelTooLow whatever the bag holds; at level 30 with 2 pieces it is MaterialShort,
// and with 3 it is CanWear. A worn weapon is Worn regardless of level or material.
int GeneralEquipItem::CodeOf(const messages::WeaponDetailResponse& weapon, int32_t level) {
  if (weapon.State() == kWornState) return Worn;
  if (level < weapon.RequiredLevel()) return LevelTooLow;
  if (state::PlayerBagMgr::Instance()->GetItemNumByK2(weapon.ItemId()) < weapon.ItemNum()) {
    return MaterialShort;
  }
  return CanWear;
}

void GeneralEquipItem::Init(const Weapon& d) {
  // A slot can be filled again with another weapon, so the former material is dropped first; a
  // null weapon then leaves the slot listening to nothing.
  StopListening();
  response_ = d;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !d) return;
  auto dict = app::ConstDict::Instance();
  Ext::SetSpriteName(*table, QualityFrame, dict->GetI32DictValue(kQualityFrames, d->Trait(), 0));
  Ext::SetSpriteName(*table, IconSprite, d->IconID());
  ShowIconSprite();
  const ui::AttributeCtrl::Lines lines =
      d->AttributeMap() ? ui::AttributeCtrl::AttributeDictToListSupportFloat(
                              d->AttributeMap(), kAttributeText, kAttributeRatio)
                        : ui::AttributeCtrl::Lines{};
  Ext::SetText(*table, AttributeLabel, lines.empty() ? std::string() : lines.front());
  const int32_t stars = dict->GetI32DictValue(kStarCounts, d->Trait(), 0);
  for (int star = FirstStar; star <= LastStar; ++star) {
    // With 3 stars, elements 51 to 53 show (offsets 0 to 2) and 54 and 55 are hidden. Ids the
    // template lacks are skipped.
    if (table->Exist(star)) BaseExt::SetVisible(*table, star, star - FirstStar < stars);
  }
  Colour();
  // Laid out after the stars' visibility is settled, so that the row is arranged for this weapon's
  // number of stars.
  if (table->Exist(StarRow)) Ext::Reposition(*table, StarRow, true, true, true);
  listenedItem_ = d->ItemId();
  if (listenedItem_ != 0) state::PlayerBagMgr::Instance()->Register(this, listenedItem_, false);
}

void GeneralEquipItem::Colour() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const bool worn = IsWorn();
  // A tint rather than the grey material: the icon then draws in its slot's batch, over its
  // ground.
  Ext::SetColor(*table, IconSprite, worn ? glm::vec4(1) : kGrey);
  Ext::SetColor(
      *table, AttributeLabel,
      worn ? Ext::GetDefaultColor(*table, AttributeLabel) : ui::components::kDimmedOnParchment);
  for (int star = FirstStar; star <= LastStar; ++star) {
    if (table->Exist(star)) Ext::SetSpriteGray(*table, star, !worn);
  }
}

// The code itself is not stored: the visibility of CanWearMark carries it, and CanWearState reads
// it back from there. A code without a case of its own is treated like CanWear.
void GeneralEquipItem::SetCanWear(int code) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  auto show = [&](bool mark, bool status) {
    BaseExt::SetVisible(*table, CanWearMark, mark);
    BaseExt::SetVisible(*table, StatusText, status);
    BaseExt::SetVisible(*table, StatusBack, status);
  };
  switch (code) {
    case Worn:
      show(false, false);
      BoxColliderState(false);
      // A worn weapon no longer depends on its material, so bag changes must not lead to another
      // check.
      StopListening();
      onOperation = nullptr;
      return;
    case LevelTooLow:
      if (response_) {
        Ext::SetTextFormat(*table, StatusText, app::ConstDict::Instance()->Get(kLevelTooLowText),
                           response_->RequiredLevel());
      } else {
        Ext::SetText(*table, StatusText, std::string());
      }
      show(false, true);
      onOperation = Bind(this, &GeneralEquipItem::Code);
      break;
    case MaterialShort:
      Ext::SetText(*table, StatusText, app::ConstDict::Instance()->Get(kMaterialShortText));
      show(false, true);
      onOperation = Bind(this, &GeneralEquipItem::Code3);
      break;
    default:
      show(true, false);
      onOperation = Bind(this, &GeneralEquipItem::Code2);
      break;
  }
  // Turned on again explicitly, as the slot may have held a worn weapon before and had its
  // collider disabled.
  BoxColliderState(true);
}

void GeneralEquipItem::OnFunction(int code) {
  // Two callbacks differ only in case: onOperation is the slot's own reaction, chosen by
  // SetCanWear, while OnOperation is set by the row and sends the wear request.
  if (code == TapKey && onOperation) onOperation();
}

void GeneralEquipItem::Code() {
  app::GameEventManager::Instance()->Dispatch(kOpenLevelUpEvent);
}

void GeneralEquipItem::Code2() {
  if (OnOperation && response_) OnOperation(response_);
}

void GeneralEquipItem::Code3() {
  if (!response_) return;
  // The weapon is held by the callback, so the view's action wears the one that was tapped even if
  // the slot has been filled anew in the meantime.
  Weapon weapon = response_;
  Ref<GeneralEquipItem> self(this);
  GeneralWeaponInfoView::Open(weapon, nullptr, Bind(this, [self, weapon] {
                                if (self && self->OnOperation) self->OnOperation(weapon);
                              }));
}

void GeneralEquipItem::Refresh() {
  if (!response_) return;
  Colour();
  // Init does not come through here, so filling a slot with an already worn weapon plays no
  // effect; it belongs to the moment of wearing.
  if (IsWorn()) PlayWornEffect();
}

void GeneralEquipItem::PlayWornEffect() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(EffectMount)) return;
  Ref<GeneralEquipItem> self(this);
  BaseExt::InstantiatePoolUnit<engine::Transform>(
      *table, EffectMount, kWornEffect, kUIParticle,
      Unbound<void(Ref<engine::Transform>)>([self](Ref<engine::Transform> effect) {
        if (!effect) return;
        Ref<engine::SceneObject> object(&effect->Object());
        // The effect may arrive after the slot is gone; with nobody left to time its removal, it
        // is destroyed at once.
        if (!self) return object->Scene().Destroy(object);
        Ref<actors::VTFParticle> particle = object->GetComponent<actors::VTFParticle>();
        if (particle) particle->Replay();
        core::VTTickHelper::Waitfor(Bind(&*self,
                                         [object, particle] {
                                           // After 0.4 seconds a particle goes back to its pool
                                           // for reuse; an effect without that component is
                                           // destroyed instead.
                                           if (particle) return particle->PoolPush();
                                           if (object) object->Scene().Destroy(object);
                                         }),
                                    kEffectSeconds, &*self);
      }));
}

void GeneralEquipItem::HideIconSprite() {
  if (Ref<core::IVTRefData> table = RefData()) Ext::SetAlpha(*table, IconSprite, 0);
}

void GeneralEquipItem::ShowIconSprite() {
  if (Ref<core::IVTRefData> table = RefData()) Ext::SetAlpha(*table, IconSprite, 1);
}

bool GeneralEquipItem::CanWearState() {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(CanWearMark) && BaseExt::GetVisible(*table, CanWearMark, true);
}

void GeneralEquipItem::BoxColliderState(bool on) {
  if (Ref<engine::BoxCollider> box = Object().GetComponent<engine::BoxCollider>()) {
    box->SetEnabled(on);
  }
}

void GeneralEquipItem::DefaultBackgroundSprite() {
  if (Ref<core::IVTRefData> table = RefData()) {
    // Uses the frame of quality 0, whatever the weapon's own quality; the next Init sets the real
    // one.
    Ext::SetSpriteName(*table, QualityFrame,
                       app::ConstDict::Instance()->GetI32DictValue(kQualityFrames, 0, 0));
  }
}

void GeneralEquipItem::ClearAttributeLabel() {
  if (Ref<core::IVTRefData> table = RefData()) Ext::SetText(*table, AttributeLabel, "");
}

void GeneralEquipItem::SetGuild(int32_t v) {
  if (Ref<ui::VTUIEventTrigger> button = Object().GetComponent<ui::VTUIEventTrigger>()) {
    button->SetGuid(v);
  }
}

void GeneralEquipItem::UpdatePackageNum(int32_t itemNum, int32_t itemId,
                                        const Ptr<messages::VTQ_BagResponse>& item) {
  (void)itemNum;
  (void)item;
  // The reported count is not used, since CodeOf reads the bag again when the row works out the
  // new code.
  if (!response_ || itemId != response_->ItemId() || !OnParentCheck) return;
  OnParentCheck(itemId, Ref<GeneralEquipItem>(this));
}

// Can be called repeatedly: the id is zeroed, so a second call does nothing. The id is kept apart
// from the weapon so that what is unregistered is exactly what was registered.
void GeneralEquipItem::StopListening() {
  if (listenedItem_ != 0 && state::PlayerBagMgr::HasInstance()) {
    state::PlayerBagMgr::Instance()->Unregister(this, listenedItem_);
  }
  listenedItem_ = 0;
}

void GeneralEquipItem::_OnEable() {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(StarRow)) Ext::Reposition(*table, StarRow, true, true, true);
}

void GeneralEquipItem::_OnDestroy() {
  // The bag manager was given this slot as a listener and must let go of it before the slot
  // disappears.
  StopListening();
  core::VTRefBehaviour::_OnDestroy();
}

void GeneralEquipItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralEquipItem>();
}

}  // namespace vt::generals
