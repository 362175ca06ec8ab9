/*
 * Runs a show-or-hide tween from the tick helper: SetValue starts the ticks, Tick advances the
 * tween, and OnFinish ends them and applies the stored visibility.
 */
#include "app/tweens/tween_visiable.h"

#include "core/extensions/scene_extensions.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/scene/scene_object.h"
#include "ui/toolkit/controls/ui_table.h"

namespace vt::app {

void TweenVisiable::SetValue(bool visible) {
  value = visible;
  if (disp) disp->Dispose();
  disp = MakePtr<SerialDisposable>();
  core::VTTickHelper::Update(Bind(this, &TweenVisiable::Tick), disp);
}

void TweenVisiable::Tick(float deltaTime) {
  (void)deltaTime;
  if (useFixedUpdate || isDestroying) return;
  DoUpdate();
}

void TweenVisiable::OnFinish() {
  ui::TweenVisiable::OnFinish();
  if (disp) disp->Dispose();
  core::SceneObjectExtension::SetActiveSafe(Object(), value);
  if (!updateTable) return;
  if (Ref<ui::UITable> table = Object().GetComponentInParent<ui::UITable>()) {
    table->Reposition();
  } else {
    // No enclosing table was found, so later finishes skip the search.
    updateTable = false;
  }
}

void TweenVisiable::OnDestroy() {
  // Set before disposing, so a tick arriving during teardown returns without updating.
  isDestroying = true;
  if (disp) disp->Dispose();
  ui::TweenVisiable::OnDestroy();
}

}  // namespace vt::app
