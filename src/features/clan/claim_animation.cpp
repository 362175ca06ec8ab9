/*
 * Plays a row's closing flight and then hides the row and reports back, or does both at once when
 * there is no timeline.
 */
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

void PlayClaimAnimation(core::VTBaseRefBehaviour& row, Callback<void()> done) {
  Ref<core::IVTRefData> table = row.RefData();
  Ref<ui::nTweenGroup> timeline = table && table->Exist(kTimeline)
                                      ? table->GetEngineElement<ui::nTweenGroup>(kTimeline)
                                      : nullptr;
  Ref<core::VTBaseRefBehaviour> self(&row);
  // The row may be gone when the animation ends; `done` still runs then. Hiding comes first, so
  // `done` finds the row already inactive.
  auto finish = [self, done] {
    if (self) self->Object().SetActive(false);
    if (done) done();
  };
  if (!timeline) return finish();
  // The start position must be set before the animation starts.
  timeline->PlaceFrom(glm::vec3(row.GetTransform().LocalPosition()),
                      {kFlyGroups[0], kFlyGroups[1]});
  ui::VTRefDataExtension::StartAnimation(*table, kTimeline, false, false, Unbound<void()>(finish));
}

}  // namespace vt::clan
