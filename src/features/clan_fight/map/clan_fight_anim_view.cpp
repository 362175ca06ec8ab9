#include "features/clan_fight/map/clan_fight_anim_view.h"

#include "core/timing/vt_tick_helper.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_animation_state.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"

namespace vt::clan_fight {

void ClanFightAnimView::_OnFunction(int keyEvent) {
  VTSceneViewerNoneResponse::_OnFunction(keyEvent);
  // One intro a view: later taps while it plays change nothing.
  if (playing_) return;
  playing_ = true;
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(IntroSkeleton)) {
    if (auto intro = table->GetEngineElement<engine::SkeletonAnimation>(IntroSkeleton)) {
      intro->State().ClearTracks();
      intro->State().SetAnimation(0, kIntro, false);
    }
  }
  // Without its skeleton the intro still ends, or the player would be left on it.
  core::VTTickHelper::Waitfor(Bind(this, &ClanFightAnimView::OnBack), kCloseDelay, this);
}

void ClanFightAnimView::OnUnload() {
  if (onFinish) onFinish();
  onFinish = nullptr;
  VTSceneViewerNoneResponse::OnUnload();
}

void ClanFightAnimView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanFightAnimView>(ui::DescribeScreen<ClanFightAnimView>);
}

}  // namespace vt::clan_fight
