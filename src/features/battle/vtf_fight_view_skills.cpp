// The HUD's skill bar: the buttons of the player's generals and the close-ups of skills.
#include "actors/vel_studio_time_scale.h"
#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "core/services/vt_services.h"
#include "features/battle/battle_ids.h"
#include "features/battle/i_fight_loader.h"
#include "features/battle/vtf_fight_view.h"
#include "features/battle/vtf_skill_animation_ui.h"
#include "features/battle/vtf_skill_ui.h"
#include "protocol/combat/battle_action.h"
#include "protocol/combat/fight_unit.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::battle {
namespace {

enum SkillAudio { kOwnCommanderAudio = 6, kSkillOneAudio = 4, kOtherSkillAudio = 5 };
constexpr int kOwnCommanderGeneral = 1;
constexpr int kCloseUpOwnSide = 1;
constexpr int kCloseUpOtherSide = 2;
constexpr int kCloseUpFactor = 1000;

}  // namespace

// Buttons without bound skill data are passed over, and if two carry the same role instance id the
// first one wins.
Ref<VTFSkillUI> VTFightView::GetSkillButton(int roleInstanceId) {
  for (const Ref<VTFSkillUI>& button : skills) {
    if (button && button->VTThriftData() &&
        button->VTThriftData()->Role_instance_id() == roleInstanceId) {
      return button;
    }
  }
  return nullptr;
}

Ref<actors::VTFRoleSkillListener> VTFightView::GetSkillUI(int roleInstanceId) {
  Ref<VTFSkillUI> button = GetSkillButton(roleInstanceId);
  return button ? Ref<actors::VTFRoleSkillListener>(&*button) : nullptr;
}

// Starts at most one skill per call, and none while the loader reports IsSubscribeSkill.
void VTFightView::AutoUseSkill() {
  auto loader = core::VTServices::Find<IFightLoader>();
  if (!loader || loader->IsSubscribeSkill()) return;
  for (const Ref<VTFSkillUI>& button : skills) {
    if (button && !button->IsLocked() && !button->IsLockByBuffer() && button->IsUsable() &&
        !button->IsDead()) {
      // The false marks this as no press of the player, so the press effect stays off. The pass
      // ends here even if the loader then turns the button down.
      return button->OnClickButton(false);
    }
  }
}

void VTFightView::PlaySkillUIAnimation(const Ptr<messages::FightActionResponse>& action,
                                       Callback<void()> onFinish) {
  auto loader = core::VTServices::Find<IFightLoader>();
  // Wraps the callback so that every exit below can call it without testing for an empty one.
  auto finish = [onFinish] {
    if (onFinish) onFinish();
  };
  // A role can only come from a non-null action with a non-zero attacker id, so once the role
  // check has passed, action is read without another test.
  Ref<actors::VTFAIRole> role = loader && action && action->AttackerObjectID() != 0
                                    ? loader->GetRole(action->AttackerObjectID())
                                    : nullptr;
  if (!role) return finish();
  Ref<actors::VTFAIData> data = role->Data();
  int general = data && data->Response() ? data->Response()->General_id() : 0;
  // The commander test comes first: general 1 gets sound 6 even for skill type 1. Any other
  // general gets 4 for type 1 and 5 for the rest; a role without data counts as general 0 and goes
  // by skill type.
  int audio = general == kOwnCommanderGeneral ? kOwnCommanderAudio
              : action->Skill_type() == 1     ? kSkillOneAudio
                                              : kOtherSkillAudio;
  if (auto sound = ui::Service<ui::IAudioCtrl>())
    sound->Play(audio, ui::IAudioCtrl::kSound, false, false);
  // Skill type 2 gives element 2001 for the attacker's team and 2002 for the other.
  int element = action->Skill_type() * kCloseUpFactor +
                (role->TeamId() == kAttackerTeam ? kCloseUpOwnSide : kCloseUpOtherSide);
  auto table = RefData();
  Ref<VTFSkillAnimationUI> closeUp =
      table ? table->GetEngineElement<VTFSkillAnimationUI>(element) : nullptr;
  if (!closeUp) return finish();
  // Freeze before PlayAnim, not after: without an element table PlayAnim calls back at once, and a
  // later freeze would then have nothing left to lift it.
  actors::VelStudioTimeScale::SetFrozen(true);
  closeUp->PlayAnim(role, action, [finish] {
    // Time runs again before finish, so whatever the caller starts there does not begin in a
    // frozen battle.
    actors::VelStudioTimeScale::SetFrozen(false);
    finish();
  });
}

}  // namespace vt::battle
