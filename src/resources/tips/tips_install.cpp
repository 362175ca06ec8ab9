#include "resources/tips/tips_install.h"

#include "engine/describe/component_registry.h"
#include "resources/tips/reward_ani_viewer.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::resources {
namespace {

// What every dialog view's template sets: its two timelines, and the close action.
template <class T>
void DescribeTip(engine::ComponentDescriber<T>& d) {
  d.Field("openAnim", &T::openAnim)
      .Field("closeAnim", &T::closeAnim)
      .Method("OnClose", &T::OnClose);
}

}  // namespace

void InstallTipComponents(engine::ComponentRegistry& registry) {
  if (registry.Find("RewardAniViewer") != nullptr) return;  // installed already
  registry.Register<RewardAniViewer>([](engine::ComponentDescriber<RewardAniViewer>& d) {
    DescribeTip(d);
    d.Method("OnBack", &RewardAniViewer::OnBack);
  });
}

}  // namespace vt::resources
