/*
 * Plays a cell's tween timeline from the cell's current local position and makes sure that the
 * caller's end step runs even when the timeline is missing or does not start.
 */
#include "features/bag/shops/shop_fly_out.h"

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/scene_object.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::bag {

void PlayFromCell(core::VTRefBehaviour& cell, int id, std::initializer_list<int> steps, bool reset,
                  std::function<void()> onEnd) {
  Ref<core::IVTRefData> table = cell.RefData();
  Ref<ui::nTweenGroup> timeline =
      table && table->Exist(id) ? table->GetEngineElement<ui::nTweenGroup>(id) : nullptr;
  if (!timeline) {
    if (onEnd) onEnd();
    return;
  }
  // The array behind an initializer list does not outlive the call, so the end step, which runs
  // later, needs its own copy.
  const std::vector<int> moved(steps);
  timeline->PlaceFrom(glm::vec3(cell.Object().GetTransform().LocalPosition()), steps);
  auto end = [timeline, moved, onEnd = std::move(onEnd)] {
    // Back to the template's offsets, so that a later play of a reused cell adds up nothing.
    if (timeline) {
      for (int step : moved) timeline->PlaceFrom(glm::vec3(0), {step});
    }
    if (onEnd) onEnd();
  };
  // When nothing starts, the end step is called by hand, so the offsets are still put back.
  if (!ui::nTweenGroup::StartAnimation(timeline, true, reset, Unbound<void()>(end))) end();
}

void PlayShopFlyOut(core::VTRefBehaviour& cell, int id, std::function<void()> onEnd) {
  PlayFromCell(cell, id, {1, 2}, false,
               [self = Ref<core::VTRefBehaviour>(&cell), onEnd = std::move(onEnd)] {
                 if (self) self->Object().SetActive(false);
                 if (onEnd) onEnd();
               });
}

}  // namespace vt::bag
