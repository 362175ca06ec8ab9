#pragma once

#include <utility>

#include "base/callback.h"
#include "base/ref.h"

namespace vt::engine {
class Component;
class SceneObject;
}  // namespace vt::engine

namespace vt::app {

// Null-safe callback invocation and activation of scene objects.
class VTUtils {
 public:
  // Calls the action when it is set and bound to an owner that is still alive; an action bound
  // to no object is not called.
  template <class... Args>
  static void DoCallback(const Callback<void(Args...)>& action, Args... args) {
    if (IsValid(action)) action(std::forward<Args>(args)...);
  }
  template <class... Args>
  static bool IsValid(const Callback<void(Args...)>& action) {
    return action.IsBound() && action.IsAlive();
  }

  static void SetActiveSafe(const Ref<engine::SceneObject>& object, bool state);
  static void SetActiveSafe(const Ref<engine::Component>& component, bool state);
  // Changes the object's own active flag only when it differs from `state`.
  static void SetActive(engine::SceneObject& object, bool state);
};

}  // namespace vt::app
