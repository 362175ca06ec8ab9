/*
 * Plays the close-up of one skill: it fills in the general's picture and the skill's name,
 * activates the object, and deactivates it again before reporting back. The end comes from the
 * template's own animation group when there is one, otherwise from a fixed wait.
 */
#include "features/battle/vtf_skill_animation_ui.h"

#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "app/paths/vt_l_const.h"
#include "base/utf16.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "protocol/combat/battle_action.h"
#include "protocol/combat/fight_unit.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::battle {

using X = ui::VTRefDataExtension;

void VTFSkillAnimationUI::PlayAnim(const Ref<actors::VTFAIRole>& role,
                                   const Ptr<messages::FightActionResponse>& action,
                                   std::function<void()> onFinish) {
  auto table = RefData();
  // With no elements to fill, the callback runs inside this call, so callers must be ready for it
  // before they call.
  if (!table) return onFinish();
  Ref<actors::VTFAIData> data = role ? role->Data() : nullptr;
  if (data && data->IsGeneral && data->Response()) {
    X::SetTexture(*table, Picture, data->Response()->Icon(),
                  static_cast<int>(app::VTLResType::TextureRoleHalfImage));
  } else {
    // Clears the picture, so a role that is no general does not show the one from the close-up
    // before.
    X::SetTexture(*table, Picture, Ptr<engine::Texture>());
  }
  std::string name = action ? action->SkillName().Str() : std::string();
  if (table->Exist(NameLabel)) {
    X::SetText(*table, NameLabel, name);
  } else {
    // Templates without a name label take one letter per element: a name of three UTF-16 units
    // fills elements 10, 11 and 12.
    int letters = Utf16Length(name);
    for (int i = 0; i < letters; ++i)
      X::SetText(*table, FirstLetter + i, Utf16Substring(name, i, 1));
  }
  // The close-up runs in real time: the battle is frozen while it plays.
  Object().SetActive(true);
  auto done = [this, onFinish] {
    Object().SetActive(false);
    onFinish();
  };
  if (table->Exist(CloseUpGroup)) {
    X::StartAnimation(*table, CloseUpGroup, true, true, Bind(this, done));
    return;
  }
  // Ends the close-up after 1.2 seconds when the template has no animation group.
  core::VTTickHelper::Waitfor(Bind(this, done), kPlainSeconds, this, true);
}

void VTFSkillAnimationUI::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTFSkillAnimationUI>();
}

}  // namespace vt::battle
