/*
 * Holds a scene object's components and answers look-ups and messages over them and over the
 * object's subtree. New components come in through `Attach`, which fills in their links to the
 * object and then lets the scene wake them. The look-ups skip destroyed components, which keep
 * their places in `components_` for the rest of the frame. Tree searches follow the transforms'
 * children and parents, and activation is handed to the scene's `Refresh`.
 */
#include "engine/scene/scene_object.h"

#include <fmt/format.h>

#include "base/error.h"
#include "base/log.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_hooks.h"
#include "engine/scene/transform.h"

namespace vt::engine {

SceneObject::SceneObject(vt::engine::Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), id_(NewInstanceId()) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount) {
    throw ArgumentError(fmt::format("layer {} is outside 0..{}", layer, kLayerCount - 1));
  }
  layer_ = layer;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // The scene carries the change down the subtree and runs the hooks that follow from it; a
  // destroyed object just records the flag.
  if (!destroyed_) scene_->Refresh(*this);
}

// The unchecked cast relies on the transform having been attached before any other component.
Transform& SceneObject::GetTransform() const {
  return static_cast<Transform&>(*components_[0]);
}

// Takes ownership, so a component that is refused here is freed by the throw. Both checks come
// before anything changes.
void SceneObject::Attach(std::unique_ptr<Component> component, ComponentTypeFacts facts,
                         const std::type_info& type) {
  if (destroyed_) {
    throw InvalidOperationError(fmt::format("cannot add a component to destroyed '{}'", name_));
  }
  if (type == typeid(Transform) && !components_.empty()) {
    throw ArgumentError(fmt::format("'{}' already has its transform", name_));
  }
  Component& added = *component;
  added.object_ = this;
  added.facts_ = facts;
  added.id_ = NewInstanceId();
  // Null for an unregistered type; such a component still works, but look-ups by name and messages
  // pass it by.
  added.description_ = scene_->Registry().Find(type);
  components_.push_back(std::move(component));
  ++scene_->liveComponents_;
  // Last, because this may run the component's own hooks, which need its object, facts and place
  // in the list.
  scene_->RefreshComponent(added);
}

Ref<Component> SceneObject::AddComponent(std::string_view typeName) {
  const ComponentDescription* description = scene_->Registry().Find(typeName);
  if (description == nullptr) {
    LogError("no component type is registered as {} (adding it to '{}')", typeName, name_);
    return nullptr;
  }
  if (!description->CanCreate()) {
    LogError("component type {} cannot be made by name (adding it to '{}')", typeName, name_);
    return nullptr;
  }
  std::unique_ptr<Component> component = description->Facts().create();
  // Kept before the move below empties the pointer; the component itself stays at the same
  // address.
  Component* added = component.get();
  Attach(std::move(component), description->Facts(), description->Type());
  return Ref<Component>(added);
}

Ref<Component> SceneObject::GetComponent(std::string_view typeName) const {
  for (const auto& component : components_) {
    if (component->destroyed_) continue;
    const ComponentDescription* description = component->description_;
    // Compares the exact registered name, so the name of a base type does not find a derived
    // component.
    if (description != nullptr && description->Name() == typeName) return component.get();
  }
  return nullptr;
}

int SceneObject::ComponentCount() const {
  int count = 0;
  for (const auto& component : components_) count += !component->destroyed_;
  return count;
}

// Counts live components and not slots: with a transform, a destroyed component and a live one,
// index 1 gives the third slot. A negative or too large index matches nothing and ends in the
// throw.
Component& SceneObject::GetComponentAt(int index) const {
  int live = 0;
  for (const auto& component : components_) {
    if (component->destroyed_) continue;
    if (live++ == index) return *component;
  }
  ThrowOutOfRange(index, ComponentCount());
}

Component* SceneObject::Find(Matcher matches) const {
  for (const auto& component : components_) {
    if (!component->destroyed_ && matches(*component)) return component.get();
  }
  return nullptr;
}

Component* SceneObject::FindInChildren(Matcher matches, bool includeInactive) const {
  // An inactive object makes its whole subtree inactive in the hierarchy, so the search can stop
  // here without looking at the children.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (Component* found = Find(matches)) return found;
  const Transform& transform = GetTransform();
  for (int i = 0; i < transform.ChildCount(); ++i) {
    if (Component* found =
            transform.GetChild(i).Object().FindInChildren(matches, includeInactive)) {
      return found;
    }
  }
  return nullptr;
}

Component* SceneObject::FindInParents(Matcher matches) const {
  for (const Transform* at = &GetTransform(); at != nullptr; at = at->Parent()) {
    const SceneObject& object = at->Object();
    // Goes on upwards instead of stopping, since an inactive object may have active parents.
    if (!object.activeInHierarchy_) continue;
    if (Component* found = object.Find(matches)) return found;
  }
  return nullptr;
}

std::vector<Component*> SceneObject::FindAll(Matcher matches, bool children,
                                             bool includeInactive) const {
  std::vector<Component*> found;
  auto collect = [&](const SceneObject& object, auto& self) -> void {
    // The active check applies to subtree searches alone; asking an inactive object for its own
    // components still finds them.
    if (children && !includeInactive && !object.activeInHierarchy_) return;
    for (const auto& component : object.components_) {
      if (!component->destroyed_ && matches(*component)) found.push_back(component.get());
    }
    if (!children) return;
    const Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) self(transform.GetChild(i).Object(), self);
  };
  collect(*this, collect);
  return found;
}

int SceneObject::SendMessage(std::string_view name, const Value& argument) const {
  int answered = 0;
  // By index: a receiver may add components, which join the end and are not called this time.
  std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Fetched anew by index, since an earlier receiver may have grown the vector and moved its
    // storage. One that an earlier receiver destroyed is skipped below.
    Component& component = *components_[i];
    if (component.destroyed_ || component.description_ == nullptr) continue;
    const MethodDescription* method = component.description_->FindMethod(name);
    if (method == nullptr) continue;
    // Counted before the guarded call, so a receiver that throws still counts as having answered.
    ++answered;
    SceneHooks::Guard(name, component, [&] { method->call(component, argument); });
  }
  return answered;
}

int SceneObject::BroadcastMessage(std::string_view name, const Value& argument) const {
  // This object answers before the snapshot below, so children its receivers add are included.
  int answered = SendMessage(name, argument);
  const Transform& transform = GetTransform();
  // A snapshot, since a receiver may move or destroy children.
  std::vector<Ref<SceneObject>> children;
  children.reserve(static_cast<std::size_t>(transform.ChildCount()));
  for (int i = 0; i < transform.ChildCount(); ++i) {
    children.emplace_back(&transform.GetChild(i).Object());
  }
  for (const auto& child : children) {
    if (child && !child->destroyed_) answered += child->BroadcastMessage(name, argument);
  }
  return answered;
}

}  // namespace vt::engine
