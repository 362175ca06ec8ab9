#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/ref.h"
#include "engine/describe/value.h"
#include "engine/routines/routine.h"
#include "engine/scene/component_hooks.h"
#include "engine/scene/instance_id.h"

namespace vt::engine {

class SceneObject;
class Transform;
class Scene;
class ComponentDescription;
class CloneMap;

// A piece of behaviour or data on a scene object. The scene calls its hooks in a fixed order:
// `Awake` and `OnEnable` at once when it is added to an active object, `Start` before its first
// active frame, then each frame `FixedUpdate`, `Update`, `LateUpdate` and `OnBeforeDraw` (only
// for types that override them), and `OnDisable`/`OnDestroy` when it goes. Every hook runs
// inside a guard: an exception is logged and the frame goes on.
class Component : public Trackable {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& Object() const { return *object_; }
  Transform& GetTransform() const;
  vt::engine::Scene& Scene() const;
  InstanceId Id() const { return id_; }
  // The registered type name, or the class name for a type with no description.
  std::string TypeName() const;
  // Null for a type that was never registered.
  const ComponentDescription* Description() const { return description_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not destroyed.
  bool IsActiveAndEnabled() const;
  // True from `Destroy`/`DestroyImmediate` on, although the storage lives to the end of the frame.
  bool IsDestroyed() const { return destroyed_; }

  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const;
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  Ref<T> GetComponentInParent() const;

  // Routines run in this component's scene and end with it, and when its object is deactivated;
  // disabling the component alone keeps them. Starting one on an inactive object does nothing
  // but warn. See routines/routine.h.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Calls the described method `name` (a `void()` method) after `delay` seconds of scaled time,
  // once or every `interval` seconds. Cancelled by name, or all of them, and when the component
  // goes. An unknown name is logged as an error and nothing is scheduled; an interval that is not
  // above 0 throws `ArgumentError`. Like routines, calls never run in the frame that asked.
  void Invoke(std::string_view name, double delay);
  void InvokeRepeating(std::string_view name, double delay, double interval);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;

  // Sends a message by name to every component of this object (see SceneObject::SendMessage).
  void SendMessage(std::string_view name, const Value& argument = Value()) const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnBeforeDraw() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}
  // Called on a clone after its described fields were copied from `source` (already remapped):
  // state the description does not list (meshes, materials, built data) is copied here. `map`
  // gives the copy of any object or component of the cloned tree.
  virtual void OnCloned(const Component& source, const CloneMap& map) {
    (void)source;
    (void)map;
  }

 private:
  friend class SceneObject;
  friend class vt::engine::Scene;
  friend class SceneHooks;
  friend struct ComponentTypeReader;
  friend class RoutineRunner;

  SceneObject* object_ = nullptr;  // the owner; set once, before any hook runs
  const ComponentDescription* description_ = nullptr;
  ComponentTypeFacts facts_;
  InstanceId id_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
  bool destroyPending_ = false;
  // Index on each hook list of the scene while on it, else -1; lets removal be O(1).
  int hookSlot_[4] = {-1, -1, -1, -1};
  int startSlot_ = -1;
  // Routines and calls by name of this component still under way, kept by the runner so that
  // destroying a component with none costs nothing there.
  int routineCount_ = 0;
  int invokeCount_ = 0;
};

template <class T>
constexpr ComponentTypeFacts ComponentTypeReader::Facts() {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  using Base = void (Component::*)();
  ComponentTypeFacts facts;
  // A hook that cannot be named here was redeclared non-publicly below `Component`; one that can
  // be named belongs to `Component` itself exactly when nobody overrode it.
  if constexpr (!requires { &T::FixedUpdate; }) {
    facts.hooks |= kFixedUpdateHook;
  } else if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Base>) {
    facts.hooks |= kFixedUpdateHook;
  }
  if constexpr (!requires { &T::Update; }) {
    facts.hooks |= kUpdateHook;
  } else if constexpr (!std::is_same_v<decltype(&T::Update), Base>) {
    facts.hooks |= kUpdateHook;
  }
  if constexpr (!requires { &T::LateUpdate; }) {
    facts.hooks |= kLateUpdateHook;
  } else if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Base>) {
    facts.hooks |= kLateUpdateHook;
  }
  if constexpr (!requires { &T::OnBeforeDraw; }) {
    facts.hooks |= kBeforeDrawHook;
  } else if constexpr (!std::is_same_v<decltype(&T::OnBeforeDraw), Base>) {
    facts.hooks |= kBeforeDrawHook;
  }
  if constexpr (std::is_default_constructible_v<T>) {
    facts.create = +[]() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
  }
  return facts;
}

}  // namespace vt::engine

// The templates above that forward to the object are defined at the end of scene_object.h.
#include "engine/scene/scene_object.h"
