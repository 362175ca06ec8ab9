#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ref.h"
#include "engine/describe/value.h"
#include "engine/scene/component.h"

namespace vt::engine {

class Transform;
class Scene;

// Layers run from 0 to 31, so that a camera's culling mask can hold one bit for each.
constexpr int kLayerCount = 32;

// A thing in the scene: a name, a layer, an active flag, a `Transform` (always its first
// component) and the components that give it behaviour. The scene owns it; everyone else holds
// a `Ref`, which goes null once it is destroyed.
class SceneObject final : public Trackable {
 public:
  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Layer() const { return layer_; }
  // Throws `ArgumentError` outside 0..31.
  void SetLayer(int layer);
  InstanceId Id() const { return id_; }

  // Its own flag, and whether it and all its parents are active: only then do its components
  // wake, enable and run.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsDestroyed() const { return destroyed_; }

  Transform& GetTransform() const;
  vt::engine::Scene& Scene() const { return *scene_; }

  // Adds a component, which wakes and enables at once when the object is active in the hierarchy
  // and starts before its first active frame.
  template <class T, class... Args>
  Ref<T> AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* added = component.get();
    Attach(std::move(component), ComponentTypeReader::Facts<T>(), typeid(T));
    return Ref<T>(added);
  }
  // By registered type name; null (and an error logged) for a name nobody registered.
  Ref<Component> AddComponent(std::string_view typeName);

  // `T` may be a component type or an interface that components implement.
  template <class T>
  Ref<T> GetComponent() const {
    return Ref<T>(dynamic_cast<T*>(Find(&Matches<T>)));
  }
  // The first component whose registered type name is `typeName`, or null.
  Ref<Component> GetComponent(std::string_view typeName) const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    return Cast<T>(FindAll(&Matches<T>, false, false));
  }
  // Searches this object, then its children depth first.
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const {
    return Ref<T>(dynamic_cast<T*>(FindInChildren(&Matches<T>, includeInactive)));
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
    return Cast<T>(FindAll(&Matches<T>, true, includeInactive));
  }
  // Searches this object, then its parents upwards.
  template <class T>
  Ref<T> GetComponentInParent() const {
    return Ref<T>(dynamic_cast<T*>(FindInParents(&Matches<T>)));
  }

  // Live components, the transform included.
  int ComponentCount() const;
  // Throws `OutOfRangeError` outside 0..ComponentCount()-1. The transform is at 0.
  Component& GetComponentAt(int index) const;
  bool IsKeptAcrossLoads() const { return keptAcrossLoads_; }

  // Calls the described method `name` on every live component of this object that has one, with
  // `argument` for a `void(Value)` method. Nobody needs to answer; returns how many did. Each call
  // is guarded.
  int SendMessage(std::string_view name, const Value& argument = Value()) const;
  // The same for this object and all its descendants, active or not.
  int BroadcastMessage(std::string_view name, const Value& argument = Value()) const;

 private:
  friend class vt::engine::Scene;
  friend class Transform;
  friend class Component;
  friend class SceneHooks;

  using Matcher = bool (*)(const Component&);
  template <class T>
  static bool Matches(const Component& component) {
    return dynamic_cast<const T*>(&component) != nullptr;
  }
  template <class T>
  static std::vector<Ref<T>> Cast(const std::vector<Component*>& found) {
    std::vector<Ref<T>> result;
    result.reserve(found.size());
    for (Component* component : found) result.emplace_back(dynamic_cast<T*>(component));
    return result;
  }

  explicit SceneObject(vt::engine::Scene& scene, std::string name);

  void Attach(std::unique_ptr<Component> component, ComponentTypeFacts facts,
              const std::type_info& type);
  Component* Find(Matcher matches) const;
  Component* FindInChildren(Matcher matches, bool includeInactive) const;
  Component* FindInParents(Matcher matches) const;
  std::vector<Component*> FindAll(Matcher matches, bool children, bool includeInactive) const;

  vt::engine::Scene* scene_;  // the owner, which outlives it
  std::string name_;
  InstanceId id_ = 0;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  bool destroyPending_ = false;
  bool keptAcrossLoads_ = false;
  bool purgePending_ = false;  // holds destroyed components, taken out at the end of the frame
  int sceneSlot_ = -1;         // index in the scene's list of live objects
  // In order of adding, the transform first. Destroyed ones stay (skipped by every look-up)
  // until the end of the frame, so that walks by index stay valid within a frame.
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace vt::engine

namespace vt::engine {

template <class T>
Ref<T> Component::GetComponent() const {
  return Object().GetComponent<T>();
}
template <class T>
std::vector<Ref<T>> Component::GetComponents() const {
  return Object().GetComponents<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
  return Object().GetComponentInChildren<T>(includeInactive);
}
template <class T>
Ref<T> Component::GetComponentInParent() const {
  return Object().GetComponentInParent<T>();
}

}  // namespace vt::engine
