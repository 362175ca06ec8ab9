#include "features/bag/shops/shop_fly_out.h"

#include <glm/glm.hpp>

#include "engine/scene/scene_object.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::bag {
namespace {

constexpr int kLeavingSteps[] = {1, 2};

}  // namespace

void PlayShopFlyOut(core::VTRefBehaviour& cell, int id, std::function<void()> onEnd) {
  auto finish = [self = Ref<core::VTRefBehaviour>(&cell), onEnd = std::move(onEnd)] {
    if (self) self->Object().SetActive(false);
    if (onEnd) onEnd();
  };
  Ref<core::IVTRefData> table = cell.RefData();
  Ref<ui::nTweenGroup> timeline =
      table && table->Exist(id) ? table->GetEngineElement<ui::nTweenGroup>(id) : nullptr;
  if (!timeline) return finish();
  timeline->PlaceFrom(glm::vec3(cell.Object().GetTransform().LocalPosition()),
                      {kLeavingSteps[0], kLeavingSteps[1]});
  if (!ui::nTweenGroup::StartAnimation(timeline, true, false, Unbound<void()>(finish))) finish();
}

}  // namespace vt::bag
