/*
 * Runs a row of weapon slots through one star of a general: wearing the weapons, flying their
 * icons off, asking for the star-up and growing the slots back. Init fills the slots and binds the
 * requests to one general; CheckAllWear then decides which of the two buttons shows. The upgrade
 * tap sends nothing itself: the icons rise, then fly, and the request leaves when the last has
 * landed. A result event later starts the regrowth, which asks the owner for fresh data through
 * OnRefreshData. All these animation stages share animationCount, so a stage must zero it before
 * the next one counts.
 */
#include "features/generals/weapons/general_equip_component.h"

#include <algorithm>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/generals/hub/general_information_view.h"
#include "features/generals/weapons/general_equip_item.h"
#include "features/generals/weapons/general_weapon_upgrade_view.h"
#include "features/generals/weapons/weapon_star_watch.h"
#include "net/request_factory.h"
#include "protocol/general/star_record.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::generals {
namespace {

using BaseExt = core::VTRefDataBaseExtension;
using Ext = ui::VTRefDataExtension;
using Weapon = Ptr<messages::WeaponDetailResponse>;

}  // namespace

// A general without a list of required weapons returns before anything changes, so the row keeps
// its former slots and request target.
void GeneralEquipComponent::Init(const Ptr<messages::VTQ_GeneralResponse>& general) {
  if (!general || !general->GeneralStarWeapon() ||
      !general->GeneralStarWeapon()->RequiredWeapon()) {
    return;
  }
  ClearAnimation();
  const int32_t generalId = general->General_id();
  const int32_t level = general->Level();
  // The counter is shared because the fill callback may be copied; it gives the slots consecutive
  // guide ids, 1600021111 for the first and 1600021112 for the second.
  auto index = std::make_shared<int>(0);
  Ref<GeneralEquipComponent> self(this);
  Ext::UpdateListRef<GeneralEquipItem, Weapon>(
      *this, SlotGrid, SlotTemplate, generalEquipItems,
      general->GeneralStarWeapon()->RequiredWeapon(),
      [self, index, generalId, level](GeneralEquipItem& slot, const Weapon& weapon) {
        const int i = (*index)++;
        slot.OnOperation = Bind(&slot, [generalId](Weapon worn) {
          if (!worn) return;
          net::RequestFactory::SendPlayerWeaponRequest(kWearOne, generalId, 0, 0, worn->WeaponId(),
                                                       0);
        });
        // Init must come before SetCanWear: it stores the weapon whose required level the status
        // text shows, and it starts the bag listening that SetCanWear ends again for a worn
        // weapon.
        slot.Init(weapon);
        if (weapon) slot.SetCanWear(GeneralEquipItem::CodeOf(*weapon, level));
        // Runs when the slot's material count changes. The level is the one captured by this Init,
        // so a general who has since levelled up is judged by the new level only after another
        // Init.
        slot.OnParentCheck = Bind(&slot, [self, level](int32_t, Ref<GeneralEquipItem> changed) {
          if (!self || !changed || !changed->Response()) return;
          changed->SetCanWear(GeneralEquipItem::CodeOf(*changed->Response(), level));
          self->CheckAllWear();
        });
        slot.SetGuild(kSlotGuideBase + i);
      },
      nullptr, nullptr, true);
  CheckAllWear();
  onRequest = Bind(this, [this, generalId](int8_t type) { Request(generalId, type); });
}

void GeneralEquipComponent::Request(int32_t generalId, int8_t type) {
  if (type == kStarLevelUp) {
    Ptr<messages::VTQ_GeneralResponse> now =
        state::GeneralMgr::Instance()->GetGeneralResponse(generalId);
    // The copy is taken before the request goes out and is deep, so later changes to the live
    // record cannot alter the general as it stood before the star-up.
    if (now) GeneralWeaponUpgradeView::OldGeneral = app::Utils::DeepCopyByBin(now);
    WeaponStarWatch::Start(*this, generalId, Bind(this, [this] {
      if (OnRefreshData) OnRefreshData();
    }));
  }
  net::RequestFactory::SendPlayerWeaponRequest(type, generalId, 0, 0, 0, 0);
}

void GeneralEquipComponent::UpdateWearState(const Weapon& weapon) {
  if (!weapon) return;
  for (const Ref<GeneralEquipItem>& slot : generalEquipItems) {
    if (!slot || !slot->Response() || slot->Response()->WeaponId() != weapon->WeaponId()) continue;
    // The state is written first because Refresh and CheckAllWear both read it: Refresh to colour
    // the slot and play the effect, CheckAllWear to choose the button.
    slot->Response()->SetState(GeneralEquipItem::kWornState);
    slot->SetCanWear(GeneralEquipItem::Worn);
    slot->Refresh();
    CheckAllWear();
    return;
  }
}

// Inactive slots don't count; an active slot without a weapon counts as not worn. With two slots
// worn and a third ready, wear-all shows and is enabled; if the third lacks material, wear-all
// shows disabled. Whether a slot is ready is read from its visible mark, so SetCanWear has to run
// on the slots before this.
void GeneralEquipComponent::CheckAllWear() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  bool allWorn = true;
  bool wearable = false;
  for (const Ref<GeneralEquipItem>& slot : generalEquipItems) {
    if (!slot || !slot->Object().ActiveSelf()) continue;
    if (!slot->Response() || slot->Response()->State() != GeneralEquipItem::kWornState) {
      allWorn = false;
    }
    wearable = wearable || slot->CanWearState();
  }
  BaseExt::SetVisible(*table, WearAllButton, !allWorn);
  BaseExt::SetVisible(*table, UpgradeButton, allWorn);
  if (!allWorn) {
    Ext::SetButtonState(
        *table, WearAllButton,
        wearable ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
  }
}

void GeneralEquipComponent::OnFunction(int code) {
  switch (code) {
    case WearAllKey:
      if (onRequest) onRequest(kWearAll);
      return;
    case UpgradeKey:
      app::GameEventManager::Instance()->Dispatch(app::GameEventConst::General_Frozen,
                                                  app::MakeInput(kFreeze));
      return PlayAnimation1();
    default: break;
  }
}

void GeneralEquipComponent::PlayAnimation1() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Hidden before the flight starts, so that a second tap cannot start another one while the icons
  // are in the air.
  BaseExt::SetVisible(*table, UpgradeButton, false);
  ClearAnimation();
  for (const Ref<GeneralEquipItem>& slot : generalEquipItems) {
    if (!slot || !slot->Object().ActiveSelf()) continue;
    Ref<core::IVTRefData> parts = slot->RefData();
    Ref<engine::SceneObject> icon =
        parts ? parts->GetEngineElementSceneObject(GeneralEquipItem::IconSprite) : nullptr;
    if (!icon) continue;
    Ref<engine::SceneObject> clone = Object().Scene().Clone(*icon, &Object().GetTransform());
    // The clone hangs under this row instead of the slot, so it is moved to the icon's position to
    // start exactly over it.
    clone->GetTransform().SetPosition(icon->GetTransform().Position());
    animationIcons.push_back(clone);
    // Hidden after cloning, since a clone of an already transparent icon would be transparent too.
    // The slot's next Init makes the icon opaque again.
    slot->HideIconSprite();
  }
  animationCount = 0;
  if (animationIcons.empty()) {
    // Nothing to fly: the star-up is asked for at once.
    return OnFlown();
  }
  for (const Ref<engine::SceneObject>& clone : animationIcons) {
    glm::dvec3 up = clone->GetTransform().LocalPosition();
    up.y += kRise;
    up.z = 0;
    Ref<ui::TweenPosition> rise = ui::TweenPosition::Begin(*clone, kRiseSeconds, glm::vec3(up));
    // One shot: the same tween flies the icon next, and must not count as a rise again.
    rise->AddOnFinished(Bind(this, &GeneralEquipComponent::OnRisen), true);
  }
}

void GeneralEquipComponent::OnRisen() {
  // Waits for the slowest icon: with three clones the first two calls stop at counts 1 and 2, and
  // the third starts the flight for all.
  if (++animationCount < static_cast<int>(animationIcons.size())) return;
  animationCount = 0;
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* target = table ? table->GetEngineElementTransform(FlyTarget) : nullptr;
  const glm::vec3 to = target ? glm::vec3(target->Position()) : glm::vec3(0);
  for (size_t i = 0; i < animationIcons.size(); ++i) {
    const Ref<engine::SceneObject>& clone = animationIcons[i];
    if (!clone) continue;
    // The icons leave one after another: the first three wait 0.2, 0.3 and 0.4 seconds, so with a
    // flight of 0.15 the third lands after about 0.55.
    const float delay = kFlyDelay + kFlyStagger * static_cast<float>(i);
    Ref<ui::TweenPosition> fly = ui::TweenPosition::Begin(*clone, kFlySeconds, to, true);
    fly->delay = delay;
    Ref<ui::TweenScale> shrink = ui::TweenScale::Begin(*clone, kFlySeconds, glm::vec3(0));
    shrink->delay = delay;
    // The shrink has the flight's delay and duration, so it alone reports the landing; a handler
    // on both tweens would count an icon twice.
    shrink->AddOnFinished(Bind(this, &GeneralEquipComponent::OnFlown), true);
  }
}

void GeneralEquipComponent::OnFlown() {
  // An empty list skips the count, which lets PlayAnimation1 call this directly when there was no
  // icon to clone.
  if (!animationIcons.empty() && ++animationCount < static_cast<int>(animationIcons.size())) {
    return;
  }
  animationCount = 0;
  if (onRequest) onRequest(kStarLevelUp);
  ClearAnimation();
}

void GeneralEquipComponent::ClearAnimation() {
  for (const Ref<engine::SceneObject>& clone : animationIcons) {
    if (clone) clone->Scene().Destroy(clone);
  }
  animationIcons.clear();
}

void GeneralEquipComponent::PlayAnimation2() {
  animationCount = 0;
  refilled_ = false;
  regrowing_ = 0;
  for (const Ref<GeneralEquipItem>& slot : generalEquipItems) {
    if (!slot || !slot->Object().ActiveSelf()) continue;
    ++regrowing_;
    // The slot grows back blank, without the old star's attribute or quality, until the refill
    // supplies the next weapon.
    slot->ClearAttributeLabel();
    slot->DefaultBackgroundSprite();
    slot->Object().GetTransform().SetLocalScale(glm::vec3(0));
    Ref<ui::TweenScale> grow = ui::TweenScale::Begin(slot->Object(), kRegrowSeconds, glm::vec3(1));
    grow->from = glm::vec3(0);
    grow->method = ui::UITweener::Method::EaseInOut;
    grow->AddOnFinished(Bind(this, &GeneralEquipComponent::OnRegrown), true);
  }
  // With no slot to grow back the next star's slots are filled at once.
  if (regrowing_ == 0 && OnRefreshData) OnRefreshData();
}

// Five growing slots give a threshold of 2, and one slot gives max(1, 0) = 1. The flag is set
// before the refill, so the remaining slots' calls do not ask for it again.
void GeneralEquipComponent::OnRegrown() {
  ++animationCount;
  // Half the slots grown fills the row; a single slot counts as half of itself.
  if (refilled_ || animationCount < std::max(1, regrowing_ / 2)) return;
  refilled_ = true;
  if (OnRefreshData) OnRefreshData();
}

Ptr<app::OutEventParam> GeneralEquipComponent::Step2(const Ptr<app::InputEventParam>&) {
  // A row that is not on display ignores the event and plays nothing.
  if (Object().ActiveInHierarchy()) PlayAnimation2();
  return nullptr;
}

Ptr<app::OutEventParam> GeneralEquipComponent::GeneralUpgrade(const Ptr<app::InputEventParam>&) {
  if (Object().ActiveInHierarchy() && OnRefreshData) OnRefreshData();
  return nullptr;
}

void GeneralEquipComponent::_OnAwake() {
  auto events = app::GameEventManager::Instance();
  events->Register(GeneralInformationView::kStarResultDoneEvent,
                   Bind(this, &GeneralEquipComponent::Step2));
  events->Register(state::GeneralMgr::kLevelOrExpEvent,
                   Bind(this, &GeneralEquipComponent::GeneralUpgrade));
}

void GeneralEquipComponent::_OnEable() {
  if (Ref<core::IVTRefData> table = RefData()) Ext::Reposition(*table, SlotGrid, true, true, true);
}

void GeneralEquipComponent::_OnDestroy() {
  ClearAnimation();
  // Only this row's handlers go: the equipment page and the hub hear the same events.
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    // The event and method must match those registered in _OnAwake, or the manager would keep a
    // handler into a destroyed row.
    events->UnRegister(GeneralInformationView::kStarResultDoneEvent,
                       Bind(this, &GeneralEquipComponent::Step2));
    events->UnRegister(state::GeneralMgr::kLevelOrExpEvent,
                       Bind(this, &GeneralEquipComponent::GeneralUpgrade));
  }
  core::VTRefBehaviour::_OnDestroy();
}

void GeneralEquipComponent::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralEquipComponent>();
}

}  // namespace vt::generals
