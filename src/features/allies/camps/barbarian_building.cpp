/*
 * Shows one barbarian camp: its name, its countdown, its life bar and its destroyed look. _OnAwake
 * starts loading the life bar and registers for two events; Init then stores the camp's data,
 * starts the countdown and sets the bar. Progress events update the bar and may switch the camp to
 * its destroyed look, while an award event hides it. The bar loads separately, so EffectState does
 * nothing until `effect` is set, and OnLifeBarLoaded applies the stored state when it arrives.
 */
#include "features/allies/camps/barbarian_building.h"

#include "app/config/const_dict.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::allies {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_ClanFightBarbariansInfo;
using ui::VTRefDataExtension;

}  // namespace

void BarbarianBuilding::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  ReadName();
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(LifeMount)) {
    if (engine::Transform* mount = table->GetEngineElementTransform(LifeMount))
      app::LoadUnder<core::IVTRefData>(kLifeBar, *mount,
                                       Bind(this, &BarbarianBuilding::OnLifeBarLoaded));
  }
  auto events = app::GameEventManager::Instance();
  events->Register(app::GameEventConst::UPDATE_BARARIAN_PROGRESS,
                   Bind(this, &BarbarianBuilding::OnProgress));
  events->Register(app::GameEventConst::COLLECTED_BARBARIAN_AWARD,
                   Bind(this, &BarbarianBuilding::OnAwardCollected));
}

void BarbarianBuilding::_OnDestroy() {
  // The manager may already be gone at teardown, so it's asked for only if it still exists. Each
  // removal names the same event and method as its registration in _OnAwake.
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(app::GameEventConst::UPDATE_BARARIAN_PROGRESS,
                       Bind(this, &BarbarianBuilding::OnProgress));
    events->UnRegister(app::GameEventConst::COLLECTED_BARBARIAN_AWARD,
                       Bind(this, &BarbarianBuilding::OnAwardCollected));
  }
  VTRefBehaviour::_OnDestroy();
}

// The template's own name, kept before any state writes over it.
void BarbarianBuilding::ReadName() {
  // Without a table or label the flag stays false and a later call tries again. Once read, the
  // name is never read again, because the label may by then hold the destroyed wording.
  if (nameRead_) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(NameLabel)) return;
  if (const std::string* name = VTRefDataExtension::GetText(*table, NameLabel))
    buildingName = *name;
  nameRead_ = true;
}

void BarbarianBuilding::OnLifeBarLoaded(Ref<core::IVTRefData> bar) {
  effect = bar;
  // If Init ran before the bar was there, its EffectState call returned early, so the state kept
  // in Resp is applied now.
  if (effect && Resp) EffectState(Resp->State(), Resp->Npc_num(), Resp->Npc_max_num());
}

void BarbarianBuilding::Init(const Ptr<VTQ_ClanFightBarbariansInfo>& info, int32_t seconds) {
  if (!info) return;
  Resp = info;
  NormalState(seconds);
  EffectState(info->State(), info->Npc_num(), info->Npc_max_num());
}

// Undoes what DestroyState did to the looks and the name, so a camp can be initialised again after
// it was destroyed.
void BarbarianBuilding::NormalState(int32_t seconds) {
  ReadName();
  if (Ref<core::IVTRefData> table = RefData()) {
    if (table->Exist(NormalLook)) VTRefDataBaseExtension::SetVisible(*table, NormalLook, true);
    if (table->Exist(DestroyedLook))
      VTRefDataBaseExtension::SetVisible(*table, DestroyedLook, false);
    if (table->Exist(NameLabel)) VTRefDataExtension::SetText(*table, NameLabel, buildingName);
  }
  timeTick = seconds;
  // A camp that is already ticking only gets its new timeTick. A second repeating call would lower
  // the count twice a second.
  if (!IsInvoking(kTickMethod)) InvokeRepeating(kTickMethod, 0, 1);
}

// A countdown of 3 shows 3, 2 and 1, and the fourth tick ends the camp.
void BarbarianBuilding::TickTime() {
  // A countdown started at 0 or below ends on its first tick. The callback runs before the ticking
  // stops and the camp is hidden.
  if (timeTick < 1) {
    if (OperationCallBack) OperationCallBack(kCountdownOver);
    CancelInvoke(kTickMethod);
    Object().SetActive(false);
  }
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(TimeLabel))
    VTRefDataExtension::SetText(*table, TimeLabel, app::Utils::GetTimeHHMMSS(timeTick, true));
  // Lowered after the label is written, so the first tick shows the full starting time.
  --timeTick;
}

void BarbarianBuilding::EffectState(int8_t state, int32_t hp, int32_t maxHp) {
  if (!effect) return;
  engine::SceneObject& bar = effect->Object();
  // DestroyState switches the whole bar off, so it has to be switched on again before its parts
  // can be seen.
  if (!bar.ActiveSelf()) bar.SetActive(true);
  // A camp without a known size shows an empty bar rather than dividing by nothing.
  const float life = maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.0f;
  // The bar moves to the new life rather than jumping, so a hit reads as a loss.
  if (effect->Exist(LifeSlider))
    VTRefDataExtension::SetSliderValue(*effect, LifeSlider, life, true);
  const bool attacked = state == UnderAttack;
  // A camp under attack shows its life whatever the value; a waiting one only when it's damaged.
  // Waiting with 30 of 40 gives 0.75 and a visible slider, waiting with 40 of 40 hides it, and any
  // other state hides it too.
  if (effect->Exist(LifeSlider))
    VTRefDataBaseExtension::SetVisible(*effect, LifeSlider,
                                       attacked || (state == Waiting && hp != maxHp));
  if (effect->Exist(AttackMark)) VTRefDataBaseExtension::SetVisible(*effect, AttackMark, attacked);
}

void BarbarianBuilding::DestroyState() {
  ReadName();
  // Were the ticking to go on, TickTime would write a time into the label emptied below and later
  // report the countdown as over.
  CancelInvoke(kTickMethod);
  if (Ref<core::IVTRefData> table = RefData()) {
    // The wording is added to the kept buildingName, not to the label's present text, so a
    // repeated call doesn't add it twice.
    if (table->Exist(NameLabel))
      VTRefDataExtension::SetText(*table, NameLabel,
                                  buildingName + app::ConstDict::Instance()->Get(kDestroyedText));
    if (table->Exist(TimeLabel)) VTRefDataExtension::SetText(*table, TimeLabel, "");
    if (table->Exist(NormalLook)) VTRefDataBaseExtension::SetVisible(*table, NormalLook, false);
    if (table->Exist(DestroyedLook))
      VTRefDataBaseExtension::SetVisible(*table, DestroyedLook, true);
  }
  if (effect) effect->Object().SetActive(false);
}

void BarbarianBuilding::OnFunction(int32_t code) {
  // Button codes and kCountdownOver go through the same callback, so its receiver tells them apart
  // by the code alone.
  if (OperationCallBack) OperationCallBack(code);
}

Ptr<app::OutEventParam> BarbarianBuilding::OnProgress(const Ptr<app::InputEventParam>& param) {
  auto info = param ? param->GetParam<Ptr<VTQ_ClanFightBarbariansInfo>>(0) : nullptr;
  if (!info) return nullptr;
  // This must come before DestroyState: EffectState switches the bar on and DestroyState switches
  // it off, so the reverse order would leave a destroyed camp with its bar showing.
  EffectState(info->State(), info->Npc_num(), info->Npc_max_num());
  if (info->State() == Destroyed) DestroyState();
  return nullptr;
}

Ptr<app::OutEventParam> BarbarianBuilding::OnAwardCollected(const Ptr<app::InputEventParam>&) {
  Object().SetActive(false);
  return nullptr;
}

void BarbarianBuilding::Describe(engine::ComponentRegistry& registry) {
  registry.Register<BarbarianBuilding>([](engine::ComponentDescriber<BarbarianBuilding>& d) {
    // InvokeRepeating, IsInvoking and CancelInvoke refer to the tick by kTickMethod, so TickTime
    // is registered under that same name.
    d.Method(kTickMethod, &BarbarianBuilding::TickTime);
  });
}

}  // namespace vt::allies
