/*
 * Writes a requested queue number onto materials, either by a component that polls its own setting
 * or by a direct call for one object.
 */
#include "ui/toolkit/render/render_queue_setting.h"

#include "core/extensions/scene_extensions.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"

namespace vt::ui {

void RenderQueueSetting::Start() {
  if (delay <= 0) {
    setRenderQueue();
  } else {
    mDelayUntil = Scene().GetTime().ScaledTime() + delay;
  }
}

void RenderQueueSetting::Update() {
  // Tried every frame: a queue set while the object is inactive lands once it is active.
  if (mDelayUntil > 0 && Scene().GetTime().ScaledTime() >= mDelayUntil) mDelayUntil = 0;
  setRenderQueue();
}

void RenderQueueSetting::setRenderQueue() {
  // Zero or less requests nothing and leaves the materials as they are. _rendQ is recorded after
  // the visibility check, so a hidden object is retried on the next Update; renderers added after
  // a successful pass wait until rendQ changes.
  if (rendQ <= 0 || rendQ == _rendQ) return;
  if (!core::SceneObjectExtension::IsShow(Object(), true)) return;
  _rendQ = rendQ;
  core::SceneObjectExtension::SetRenderQueue(Object(), rendQ, true);
}

void UIRenderQueues::SetRenderQueue(engine::SceneObject& object, int renderQ) {
  for (const Ref<engine::Renderer>& r : object.GetComponents<engine::Renderer>()) {
    if (!r) continue;
    for (const Ptr<engine::Material>& m : r->GetMaterials()) {
      if (m) m->SetRenderQueue(renderQ);
    }
  }
}

}  // namespace vt::ui
