/*
 * Carries a skill button from its general's rage to a queued skill. _OnInit reads the rage the
 * skill needs, and UpdateDander compares against it to draw the parts and decide whether the
 * button is usable. A click on a usable button offers it to the fight loader, and only if the
 * loader accepts is it marked as queued, its role tagged and a short lock started. UseSkill, too
 * little rage or death clears the mark again. The lock flags are kept apart but drawn as one mask.
 */
#include "features/battle/vtf_skill_ui.h"

#include <algorithm>

#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "actors/vtf_buffer_object.h"
#include "actors/vtf_particle.h"
#include "app/tweens/value_tweens.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "features/battle/battle_services.h"
#include "features/battle/i_fight_loader.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/core/ui_basic_sprite.h"
#include "ui/toolkit/tween/tween_more_kinds.h"

namespace vt::battle {
namespace {

using X = ui::VTRefDataExtension;
using B = core::VTRefDataBaseExtension;

Ptr<IFightLoader> Loader() {
  return core::VTServices::Find<IFightLoader>();
}

}  // namespace

int VTFSkillUI::RoleInstanceId() const {
  return VTThriftData() ? VTThriftData()->Role_instance_id() : 0;
}

int VTFSkillUI::SkillId() const {
  return VTThriftData() ? VTThriftData()->Skill_id() : 0;
}

Ref<actors::VTFAIRole> VTFSkillUI::Role() {
  // A found role is kept for later calls; a failed lookup is not, so the next call asks the loader
  // again.
  if (!mRole_) {
    if (auto loader = Loader()) mRole_ = loader->GetRole(RoleInstanceId());
  }
  return mRole_;
}

void VTFSkillUI::_OnInit() {
  auto table = RefData();
  auto loader = Loader();
  if (!table || !loader || !VTThriftData()) return;
  Ptr<messages::FightFriendDataResponse> role = loader->GetAttackerDataResponse(RoleInstanceId());
  if (!role) return;
  MaxDander = role->Release_skill_dander();
  X::SetText(*table, NameLabel, role->Role_name().Str());
  X::SetGeneralSpriteIcon(*table, PortraitTexture, role->Icon());
  auto guide = core::VTServices::Find<IBattleGuide>();
  // The button gets a guide id only while the latest guide is 1999 or lower: general 12 would get
  // 500012.
  if (guide && guide->LatestGuidId() <= kLastEarlyGuide) {
    if (auto button = table->GetEngineElement<ui::VTGuideNotify>(Button)) {
      button->SetGuid(role->General_id() + kGuideBase);
    }
  }
}

void VTFSkillUI::UpdateDander(int dander) {
  // A skill that needs no rage is ready at once.
  float share = MaxDander > 0 ? std::min(static_cast<float>(dander) / MaxDander, 1.0f) : 1.0f;
  if (auto table = RefData()) {
    // The veil runs against the other two parts: at 300 of 1000 rage it goes to 0.7 while they go
    // to 0.3.
    TweenPart(*table, RageVeil, 1 - share);
    TweenPart(*table, RageGrey, share);
    TweenPart(*table, SecondPicture, share);
  }
  // Compares the raw values, so a requirement of 0 is met at 0 rage.
  SetIsUsable(dander >= MaxDander);
}

void VTFSkillUI::TweenPart(core::IVTRefData& table, int id, float value) {
  Ref<engine::SceneObject> part = table.GetEngineElementSceneObject(id);
  if (!part) return;
  // The part's own tween when its template gives it one; else a bar springs, and a filled
  // sprite fills, to the value.
  auto restart = [value](auto& tween) {
    // Starts from the value now shown, so frequent rage updates do not make the part jump back.
    tween.from = tween.value();
    tween.to = value;
    tween.ResetToBeginning();
    tween.PlayForward();
  };
  // The first tween found wins, in the order fill, grey, slider; the plain bar or sprite below is
  // used only when the part has none of them.
  if (Ref<ui::TweenFill> fill = part->GetComponent<ui::TweenFill>()) return restart(*fill);
  if (Ref<app::TweenGray> gray = part->GetComponent<app::TweenGray>()) return restart(*gray);
  if (Ref<ui::TweenSlider> slide = part->GetComponent<ui::TweenSlider>()) return restart(*slide);
  if (part->GetComponent<ui::UIProgressBar>()) {
    X::SetSliderValue(table, id, value, true);
  } else if (part->GetComponent<ui::UIBasicSprite>()) {
    ui::TweenFill::Begin(*part, X::kSliderSpringSeconds, value);
  }
}

void VTFSkillUI::SetIsUsable(bool value) {
  if (value == mUsable_) return;
  mUsable_ = value;
  // A queued button that loses its rage drops the queued mark as well.
  if (!value && mSubscribe_) SetIsSubscribe(false);
  if (auto table = RefData()) B::SetVisible(*table, ReadyMark, value);
}

void VTFSkillUI::SetIsSubscribe(bool value) {
  mSubscribe_ = value;
  if (auto table = RefData()) B::SetVisible(*table, QueuedMark, value);
}

void VTFSkillUI::UpdateDeadState(bool isDead) {
  SetIsDead(isDead);
}

void VTFSkillUI::SetIsDead(bool value) {
  // Repeated reports of the same state stop here; otherwise each would restart the animation.
  if (value == mDead_) return;
  mDead_ = value;
  auto table = RefData();
  if (!value) {
    if (table) X::StartAnimation(*table, RevivedGroup, true, true);
    return;
  }
  if (mSubscribe_) {
    SetIsSubscribe(false);
    // A fallen general's skill must also leave the loader's queue, not just lose its mark on the
    // button.
    if (auto loader = Loader()) loader->OnCancelSubscribeSkill(Ref<IFightSkillButton>(this));
  }
  if (table) X::StartAnimation(*table, DiedGroup, true, true);
}

void VTFSkillUI::UpdateSkillLockState(bool isLock) {
  SetIsLockByBuffer(isLock);
}

void VTFSkillUI::SetIsLocked(bool value) {
  mLocked_ = value;
  RefreshLock();
}

void VTFSkillUI::SetIsLockByBuffer(bool value) {
  mLockedByBuffer_ = value;
  RefreshLock();
}

void VTFSkillUI::SetIsLockByCD(bool value) {
  mLockedByCD_ = value;
  RefreshLock();
}

void VTFSkillUI::RefreshLock() {
  auto table = RefData();
  if (!table) return;
  // Recomputed from all flags on each change, so releasing one lock keeps the mask up while
  // another still holds.
  bool locked = IsAnyLocked();
  B::SetVisible(*table, LockMask, locked);
  X::SetButtonState(*table, Button,
                    locked ? ui::VTUITriggerState::ShowButDisable : ui::VTUITriggerState::Normal);
}

void VTFSkillUI::OnFunction() {
  // Pressing a button that is already queued does nothing; it does not cancel the skill.
  if (!mSubscribe_) OnClickButton(true);
}

void VTFSkillUI::OnClickButton(bool userAction) {
  if (!mUsable_) return;
  auto table = RefData();
  // Only a player's press shows the effect, and it comes before the loader is asked, so it plays
  // even if the skill is refused.
  if (userAction && table) {
    B::SetVisible(*table, PressEffect, true);
    if (auto effect = table->GetEngineElement<actors::VTFParticle>(PressEffect)) {
      effect->Pretreat();
      effect->Replay();
    }
    StartCoroutineWaitForSeconds(kPressEffectSeconds, [this] {
      if (auto table = RefData()) B::SetVisible(*table, PressEffect, false);
    });
  }
  auto loader = Loader();
  // A refusal leaves the button as it was: no mark, no tag, no lock.
  if (!loader || !loader->OnSubscribeSkill(Ref<IFightSkillButton>(this))) return;
  SetIsSubscribe(true);
  SetTagBuffer(true);
  SetIsLockByCD(true);
  // The lock taken above is released after one second, independently of when the skill is used.
  StartCoroutineWaitForSeconds(kPressLockSeconds, [this] { SetIsLockByCD(false); });
}

void VTFSkillUI::UseSkill() {
  SetIsSubscribe(false);
}

void VTFSkillUI::SetTagBuffer(bool visible) {
  Ref<actors::VTFAIRole> role = Role();
  if (!role) return;
  if (!visible) {
    role->buffers.CancelBuffer(kTagBuffer);
    return;
  }
  auto loader = Loader();
  // With automatic skills on, the role is not tagged.
  if (loader && loader->UserAutoUseSkill()) return;
  role->buffers.ActiveBuffer(Ref<actors::VTFRoleHost>(&*role), kTagBuffer,
                             actors::VTFBufferType::Op);
  // The tag ends by itself after five seconds, unless SetTagBuffer(false) cancels it earlier.
  StartCoroutineWaitForSeconds(kTagBufferSeconds, [this] {
    if (Ref<actors::VTFAIRole> role = Role()) role->buffers.CancelBuffer(kTagBuffer);
  });
}

void VTFSkillUI::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTFSkillUI>([](engine::ComponentDescriber<VTFSkillUI>& d) {
    // Registers the handler under its name, next to the key route through _OnFunction.
    d.Method("OnFunction", &VTFSkillUI::OnFunction);
  });
}

}  // namespace vt::battle
