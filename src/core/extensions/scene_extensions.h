#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "base/disposable.h"
#include "base/list.h"
#include "base/map.h"
#include "base/ref.h"
#include "core/services/i_service.h"
#include "engine/describe/value.h"
#include "engine/scene/scene.h"

namespace vt::core {

// Sets the render queue of every material of every renderer on one object; the rendering
// services fill it. With none installed, render queues stay as they are.
class IRenderQueues : public IService {
 public:
  virtual void SetRenderQueue(engine::SceneObject& object, int renderQ) = 0;
};

// What the animator completion check reads of an animator component other than the engine's own
// `engine::Animator`, which it reads directly.
class IAnimatorState {
 public:
  virtual ~IAnimatorState() = default;
  // The current state's normalised time on `layer`: 1 at the end of one pass.
  virtual float CurrentStateNormalizedTime(int layer) const = 0;
  virtual bool IsInTransition(int layer) const = 0;
};

// Null-safe and idempotent operations on scene objects that return their subject for chaining.
class SceneObjectExtension {
 public:
  static constexpr std::string_view S_Default = "default";
  // The layer that name stands for.
  static constexpr int kDefaultLayer = 0;

  static engine::SceneObject& Name(engine::SceneObject& object, std::string name);
  static engine::SceneObject& Show(engine::SceneObject& object);
  static engine::SceneObject& Hide(engine::SceneObject& object);
  static bool IsShow(const engine::SceneObject& object, bool isSelf);
  static bool IsHide(const engine::SceneObject& object, bool isSelf) {
    return !IsShow(object, isSelf);
  }
  static engine::SceneObject& SetActiveSafe(engine::SceneObject& object, bool val);
  // Nothing for a missing object; in safe mode it is deactivated before it is destroyed.
  static void DestroySceneObject(const Ref<engine::SceneObject>& object, bool safeMode);
  static engine::SceneObject& SetLayer(engine::SceneObject& object, int layer, bool recursion);
  // On the object and its active descendants; `recursion` changes nothing.
  static void SetRenderQueue(engine::SceneObject& object, int renderQ, bool recursion);
  static engine::SceneObject& SetScale(engine::SceneObject& object, const glm::vec3& scale);
  static engine::SceneObject& SetPosition(engine::SceneObject& object, const glm::dvec3& position,
                                          bool isLocal);
  static engine::SceneObject& SendMessageSafe(engine::SceneObject& object,
                                              std::string_view methodName,
                                              const engine::Value& value = engine::Value());

  // For a component type: its T, added in safe mode when missing; for any other type, null.
  template <class T>
  static Ref<T> GetComponentSafe(engine::SceneObject& object, bool safeMode) {
    if constexpr (std::is_base_of_v<engine::Component, T>) {
      Ref<T> found = object.GetComponent<T>();
      if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        if (!found && safeMode) found = object.AddComponent<T>();
      }
      return found;
    } else if constexpr (std::is_same_v<T, engine::SceneObject>) {
      // Asked for the object itself (a unit whose parts are found later), it is the answer.
      (void)safeMode;
      return Ref<engine::SceneObject>(&object);
    } else {
      return nullptr;
    }
  }
  template <class T>
  static std::vector<Ref<T>> GetComponentsSafe(const engine::SceneObject& object) {
    if constexpr (std::is_base_of_v<engine::Component, T>) {
      return object.GetComponents<T>();
    } else {
      return {};
    }
  }
  template <class T>
  static Ref<T> GetComponentInChildrenSafe(const engine::SceneObject& object,
                                           bool includeInactive) {
    if constexpr (std::is_base_of_v<engine::Component, T>) {
      return object.GetComponentInChildren<T>(includeInactive);
    } else {
      return nullptr;
    }
  }
  template <class T>
  static Ref<T> GetComponentInParentSafe(const engine::SceneObject& object) {
    if constexpr (std::is_base_of_v<engine::Component, T>) {
      return object.GetComponentInParent<T>();
    } else {
      return nullptr;
    }
  }
  template <class T>
  static std::vector<Ref<T>> GetComponentsInChildrenSafe(const engine::SceneObject& object,
                                                         bool includeInactive) {
    if constexpr (std::is_base_of_v<engine::Component, T>) {
      return object.GetComponentsInChildren<T>(includeInactive);
    } else {
      return {};
    }
  }

  // A clone of `source` as a child of `object`, shown, with the given local placement; with
  // `rebuildLayer` it takes `object`'s layer unless that is the default layer.
  static Ref<engine::SceneObject> InstantiateChild(engine::SceneObject& object,
                                                   const engine::SceneObject& source);
  static Ref<engine::SceneObject> InstantiateChild(engine::SceneObject& object,
                                                   const engine::SceneObject& source,
                                                   const glm::dvec3& position,
                                                   const glm::vec3& scale,
                                                   const glm::quat& rotation, bool rebuildLayer);
  template <class T>
  static Ref<T> InstantiateChild(engine::SceneObject& object, const engine::SceneObject& source) {
    Ref<engine::SceneObject> clone = InstantiateChild(object, source);
    return clone ? GetComponentSafe<T>(*clone, true) : nullptr;
  }
  template <class T>
  static Ref<T> InstantiateChild(engine::SceneObject& object, const engine::SceneObject& source,
                                 const glm::dvec3& position, const glm::vec3& scale,
                                 const glm::quat& rotation, bool rebuildLayer) {
    Ref<engine::SceneObject> clone =
        InstantiateChild(object, source, position, scale, rotation, rebuildLayer);
    return clone ? GetComponentSafe<T>(*clone, true) : nullptr;
  }

  static std::string ToDebug(const engine::SceneObject& object);
};

class TransformExtension {
 public:
  static constexpr std::string_view S_D_1 = "[{0}]=>";

  static engine::Transform& SetPosition(engine::Transform& transform, const glm::dvec3& position,
                                        bool local);
  static engine::Transform& SetSize(engine::Transform& transform, const glm::vec3& size);
  static engine::Transform& SetRotation(engine::Transform& transform, const glm::quat& rotation,
                                        bool local);
  // Under `parent` (when given) with an identity local placement; with `setLayer` and a parent,
  // the whole subtree takes the parent's layer.
  static engine::Transform& Default(engine::Transform& transform, engine::Transform* parent,
                                    bool setLayer);
  static void Zero(engine::Transform* transform);
  // The ancestors, parent first and root last; nothing for a root.
  static std::optional<std::vector<Ref<engine::Transform>>> GetParents(
      const engine::Transform& transform);
  static engine::Transform& ClearChildren(engine::Transform& transform);
  // With `recursion`: `root` and all its descendants breadth first; else its direct children.
  static std::vector<Ref<engine::Transform>> ListChildren(engine::Transform& root, bool recursion);
  template <class T>
  static std::vector<Ref<T>> ListComponents(engine::Transform& root, bool recursion) {
    if (!recursion) return root.Object().GetComponents<T>();
    std::vector<Ref<T>> found;
    for (const Ref<engine::Transform>& at : ListChildren(root, true)) {
      for (Ref<T>& component : at->Object().GetComponents<T>()) found.push_back(component);
    }
    return found;
  }
  static Ref<engine::SceneObject> InstantiateChild(engine::Transform& transform,
                                                   const engine::SceneObject& source) {
    return SceneObjectExtension::InstantiateChild(transform.Object(), source);
  }
  template <class T>
  static Ref<T> InstantiateChild(engine::Transform& transform, const engine::SceneObject& source) {
    return SceneObjectExtension::InstantiateChild<T>(transform.Object(), source);
  }
  // "[A]=>[B]=>[C]": the path from the root down to the transform.
  static std::string ToDebug(const engine::Transform& transform);
};

class ComponentExtension {
 public:
  template <class T>
  static Ref<T> GetComponentSafe(engine::Component& component, bool safeMode) {
    return SceneObjectExtension::GetComponentSafe<T>(component.Object(), safeMode);
  }
  template <class T>
  static std::vector<Ref<T>> GetComponentsSafe(const engine::Component& component) {
    return SceneObjectExtension::GetComponentsSafe<T>(component.Object());
  }
  template <class T>
  static Ref<T> GetComponentInChildrenSafe(const engine::Component& component,
                                           bool includeInactive) {
    return SceneObjectExtension::GetComponentInChildrenSafe<T>(component.Object(), includeInactive);
  }
  template <class T>
  static Ref<T> GetComponentInParentSafe(const engine::Component& component) {
    return SceneObjectExtension::GetComponentInParentSafe<T>(component.Object());
  }
  template <class T>
  static std::vector<Ref<T>> GetComponentsInChildrenSafe(const engine::Component& component,
                                                         bool includeInactive) {
    return SceneObjectExtension::GetComponentsInChildrenSafe<T>(component.Object(),
                                                                includeInactive);
  }
  static void DestroySceneObject(const Ref<engine::Component>& component, bool safeMode);
  static std::string ToDebug(const engine::Component& component) {
    return TransformExtension::ToDebug(component.GetTransform());
  }
};

class CommExtension {
 public:
  template <class T>
  static List<T> ClearSafe(List<T> list) {
    if (list) list.Clear();
    return list;
  }
  template <class K, class V>
  static Map<K, V> ClearSafe(Map<K, V> map) {
    if (map) map.Clear();
    return map;
  }
  // A new collection holding the same elements (shared) in the same order.
  template <class T>
  static List<T> Clone(const List<T>& list) {
    return list.Copy();
  }
  template <class K, class V>
  static Map<K, V> Clone(const Map<K, V>& map) {
    return map.Copy();
  }
};

class ReactiveAnimatorExtension {
 public:
  // Calls `onCompleted` once the animator's current state on layer 0 has run one full pass,
  // unless a transition is under way then. Ends with the animator's object. `animator` is an
  // `engine::Animator` or an `IAnimatorState`; for anything else nothing is checked.
  static DisposablePtr OnCurrentStateComplete(const Ref<engine::Component>& animator,
                                              std::function<void()> onCompleted);

 private:
  // The frame-stepped check: true once layer 0's current state has passed its end.
  static bool DoCheckCurrentAnimationComplete(const engine::Component& animator);
};

}  // namespace vt::core
