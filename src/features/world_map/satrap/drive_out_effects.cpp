/*
 * Plays a short effect under a screen's transform and tells the guide when its timeline has ended.
 * `effects` holds the loaded effects that are still running. The timeline's end and a timer both
 * take an effect out through Drop, and DropAll takes out all of them; being in the list is what
 * lets a timeline's end still report.
 */
#include "features/world_map/satrap/drive_out_effects.h"

#include <algorithm>

#include "app/loader/load_under.h"
#include "app/paths/vt_l_const.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/world_map/satrap/satrap_new_view_shared.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::world_map {

using satrap_city::kDriveEffect;
using satrap_city::kDriveEffectSeconds;
using satrap_city::kDriveOutAdvance;
using satrap_city::kDriveOutGuide;

// An effect joins the list in the load's callback, so Count() leaves out one that is still
// loading.
void DriveOutEffects::Play(engine::Transform& mount, int32_t guideCity) {
  constexpr int kEffectPriority = 50;
  app::LoadUnder<engine::SceneObject>(
      kDriveEffect, mount,
      Bind(this,
           [this, guideCity](Ref<engine::SceneObject> effect) {
             if (!effect) return;
             effects.push_back(effect);
             // The guide moves on once the effect has played; an effect without a timeline
             // only stands for its while.
             if (Ref<ui::nTweenGroup> group = effect->GetComponent<ui::nTweenGroup>()) {
               ui::nTweenGroup::StartAnimation(
                   group, true, true, Bind(this, [this, effect, guideCity] {
                     // Each of the timeline's last steps hands on at its end: the first ends it.
                     if (std::find(effects.begin(), effects.end(), effect) == effects.end()) return;
                     if (auto guide = ui::Service<ui::IGuideService>()) {
                       guide->UpdateGuideCondition(kDriveOutGuide, guideCity, kDriveOutAdvance, 0,
                                                   0, false, false);
                     }
                     // Taking the effect off the list here is what makes a second end callback
                     // return early, so the guide is told once per effect.
                     Drop(effect);
                   }));
             }
             // The timer runs for effects with a timeline too. If it fires first, the effect is
             // gone from the list and the guide is not told, so kDriveEffectSeconds has to outlast
             // the timeline.
             core::VTTickHelper::Waitfor(Bind(this, [this, effect] { Drop(effect); }),
                                         kDriveEffectSeconds);
           }),
      app::VTLResType::PrefabUIParticle, kEffectPriority);
}

// No new timer is set: the one started in Play still bounds each effect.
void DriveOutEffects::Restart() {
  for (const Ref<engine::SceneObject>& effect : effects) {
    if (!effect) continue;
    if (Ref<ui::nTweenGroup> group = effect->GetComponent<ui::nTweenGroup>()) {
      group->OnStart(true, 1.0f);
    }
  }
}

void DriveOutEffects::DropAll() {
  std::vector<Ref<engine::SceneObject>> going;
  // The list is emptied before anything is destroyed, so a callback that runs during the
  // destruction finds no effect to report and cannot change the vector being walked.
  going.swap(effects);
  for (const Ref<engine::SceneObject>& effect : going) {
    if (effect) effect->Scene().DestroyImmediate(effect);
  }
}

// Pass a separate handle, as Play's callbacks do, not an element of `effects`: the erase would
// shift or end that element before it is used below.
void DriveOutEffects::Drop(const Ref<engine::SceneObject>& effect) {
  std::erase(effects, effect);
  if (effect) effect->Scene().Destroy(effect);
}

}  // namespace vt::world_map
