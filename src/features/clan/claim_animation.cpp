#include "features/clan/claim_animation.h"

#include "core/components/vt_ref_behaviour.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::clan {
namespace {

constexpr int kTimeline = 100;
constexpr int kFlyGroups[] = {1, 2};

}  // namespace

void PlayClaimAnimation(core::VTRefBehaviour& row, Callback<void()> done) {
  Ref<core::IVTRefData> table = row.RefData();
  Ref<ui::nTweenGroup> timeline = table && table->Exist(kTimeline)
                                      ? table->GetEngineElement<ui::nTweenGroup>(kTimeline)
                                      : nullptr;
  Ref<core::VTRefBehaviour> self(&row);
  auto finish = [self, done] {
    if (self) self->Object().SetActive(false);
    if (done) done();
  };
  if (!timeline) return finish();
  const glm::dvec3 at = row.GetTransform().LocalPosition();
  const glm::vec4 shift(static_cast<float>(at.x), static_cast<float>(at.y),
                        static_cast<float>(at.z), 0);
  for (ui::nTweener& step : timeline->tweens) {
    if (step.nStyle != ui::nTweenStyle::Position) continue;
    if (step.groupId != kFlyGroups[0] && step.groupId != kFlyGroups[1]) continue;
    step.tweener.from = glm::vec4(glm::vec3(step.tweener.from) + glm::vec3(shift), 0);
    step.tweener.to = glm::vec4(glm::vec3(step.tweener.to) + glm::vec3(shift), 0);
  }
  ui::VTRefDataExtension::StartAnimation(*table, kTimeline, false, false, Unbound<void()>(finish));
}

}  // namespace vt::clan
