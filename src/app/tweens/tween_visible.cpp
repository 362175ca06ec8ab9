/*
 * SetValue records the visibility and subscribes Tick, which advances the tween until OnFinish
 * drops the subscription and switches the object.
 */
#include "app/tweens/tween_visible.h"

#include "core/extensions/scene_extensions.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/scene/scene_object.h"
#include "ui/toolkit/controls/ui_table.h"

namespace vt::app {

void TweenVisible::SetValue(bool visible) {
  value = visible;
  // Ends the earlier subscription first; two live ones would advance the tween twice a frame.
  if (disp) disp->Dispose();
  disp = MakePtr<SerialDisposable>();
  core::VTTickHelper::Update(Bind(this, &TweenVisible::Tick), disp);
}

void TweenVisible::Tick(float deltaTime) {
  (void)deltaTime;
  if (useFixedUpdate || isDestroying) return;
  DoUpdate();
}

void TweenVisible::OnFinish() {
  ui::TweenVisible::OnFinish();
  if (disp) disp->Dispose();
  core::SceneObjectExtension::SetActiveSafe(Object(), value);
  if (!updateTable) return;
  if (Ref<ui::UITable> table = Object().GetComponentInParent<ui::UITable>()) {
    table->Reposition();
  } else {
    // Cleared so that further finishes don't search the parents again.
    updateTable = false;
  }
}

void TweenVisible::OnDestroy() {
  isDestroying = true;
  if (disp) disp->Dispose();
  ui::TweenVisible::OnDestroy();
}

}  // namespace vt::app
