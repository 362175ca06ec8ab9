/*
 * Creates scene objects from a live object or from a template, places them and reports through a
 * callback. The direct helper does this within the call, while the queued helper stores requests
 * under a lock and passes them to the direct one in small batches from its update. Both routes for
 * live objects therefore place their clones in the same way.
 */
#include "resources/loader/object_instantiate_helper.h"

#include "core/extensions/scene_extensions.h"
#include "core/singletons/engine_host.h"
#include "engine/assets/scene_template.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "resources/loader/template_elements.h"
#include "ui/framework/binding/vt_ref_data.h"

namespace vt::resources {
namespace {

void Place(engine::SceneObject& clone, const glm::dvec3& position, const glm::quat& rotation,
           engine::Transform* parent, bool isWorldSpace) {
  if (parent != nullptr) {
    core::SceneObjectExtension::SetLayer(clone, parent->Object().Layer(), true);
  }
  // The flag affects only how the position is read; the rotation is relative to the parent in both
  // cases.
  if (isWorldSpace) {
    clone.GetTransform().SetPosition(position);
  } else {
    clone.GetTransform().SetLocalPosition(position);
  }
  clone.GetTransform().SetLocalRotation(rotation);
}

}  // namespace

void ObjectInstantiateHelper::Instantiate(const engine::SceneObject& obj,
                                          const InstantiateDone& onComplete,
                                          const glm::dvec3& position, const glm::quat& rotation,
                                          engine::Transform* parent, bool isWorldSpace) {
  Ref<engine::SceneObject> clone = obj.Scene().Clone(obj, parent);
  if (clone) Place(*clone, position, rotation, parent, isWorldSpace);
  onComplete(clone, false);
}

void ObjectInstantiateHelper::Instantiate(const engine::SceneTemplate& obj,
                                          const InstantiateDone& onComplete,
                                          const glm::dvec3& position, const glm::quat& rotation,
                                          engine::Transform* parent, bool isWorldSpace) {
  // Without a scene, or when the template yields no root, the callback still runs, with a null
  // instance and the error flag set.
  engine::Scene* scene = core::EngineHost::Scene();
  if (scene == nullptr) return onComplete(nullptr, true);
  engine::TemplateInstance instance = obj.InstantiateAsleep(*scene, parent);
  if (!instance.root) return onComplete(nullptr, true);
  // Under a parent already on screen the tree wakes as soon as its root is active: its binding
  // table is whole by then, so what a component writes to its parts on waking stays.
  TemplateElements::Attach(instance);
  ui::VTRefData::Bind(instance);
  // A template whose root was saved inactive stays inactive, and the receiver has to wake it.
  if (instance.rootActive) instance.root->SetActive(true);
  Place(*instance.root, position, rotation, parent, isWorldSpace);
  onComplete(instance.root, false);
}

void ObjectInstantiateAsyncHelper::Instantiate(Ref<engine::SceneObject> obj,
                                               InstantiateDone onComplete,
                                               const glm::dvec3& position,
                                               const glm::quat& rotation,
                                               Ref<engine::Transform> parent, bool isWorldSpace) {
  std::lock_guard guard(lock_);
  tasks_.push_back(
      {std::move(obj), std::move(onComplete), position, rotation, std::move(parent), isWorldSpace});
}

int ObjectInstantiateAsyncHelper::QueuedCount() {
  std::lock_guard guard(lock_);
  return static_cast<int>(tasks_.size());
}

void ObjectInstantiateAsyncHelper::OnSingletonUpdate(float deltaTime) {
  delayTime_ -= deltaTime;
  // The timer starts at zero, so the first update with a positive step already makes a batch. It
  // restarts even when the queue is empty, so a request that arrives just afterwards waits almost
  // the full delay.
  if (delayTime_ >= 0.0f) return;
  delayTime_ = Delay;
  std::vector<InstantiateTask> batch;
  {
    std::lock_guard guard(lock_);
    // Twelve queued requests go out as five, five and two over three rounds, oldest first. Taking
    // the smaller number also keeps the iterators below within the queue.
    const std::size_t count = std::min<std::size_t>(tasks_.size(), Max);
    batch.assign(std::make_move_iterator(tasks_.begin()),
                 std::make_move_iterator(tasks_.begin() + static_cast<std::ptrdiff_t>(count)));
    tasks_.erase(tasks_.begin(), tasks_.begin() + static_cast<std::ptrdiff_t>(count));
  }
  // The lock is released before cloning, because a completion callback may queue another request
  // and would block forever on this non-recursive mutex. New requests wait for a later round.
  for (InstantiateTask& task : batch) {
    // A source destroyed meanwhile (its pool was dropped) makes nothing.
    if (!task.obj) continue;
    ObjectInstantiateHelper::Instantiate(*task.obj, task.onComplete, task.position, task.rotation,
                                         task.parent.Get(), task.isWorldSpace);
  }
}

void ObjectInstantiateAsyncHelper::OnSingletonRelease() {
  std::lock_guard guard(lock_);
  // Requests still waiting are dropped without their callbacks being told.
  tasks_.clear();
}

}  // namespace vt::resources
