/*
 * Loads a scene object through Utils and hands its component of type T to the caller's callbacks.
 * LoadComponent wraps the callbacks in one function, which UtilsLoad<T> passes on.
 */
#pragma once

#include "app/utils/utils.h"
#include "engine/scene/scene_object.h"

namespace vt::app {

// The general form doesn't use T, so a specialisation can load one type differently; it must be
// declared before LoadComponent is first instantiated for that type.
template <class T>
struct UtilsLoad {
  static bool Load(int32_t id, const Ref<engine::Transform>& mountPoint, VTLResType type,
                   std::function<bool(const Ref<engine::SceneObject>&)> deliver) {
    return Utils::LoadComponentOf(id, mountPoint, type, deliver);
  }
};

template <class T>
bool Utils::LoadComponent(int32_t id, const Ref<engine::Transform>& mountPoint,
                          std::function<void(const Ref<T>&)> onFinish,
                          std::function<void(int32_t, const Ref<T>&)> onComplete, VTLResType type) {
  return UtilsLoad<T>::Load(id, mountPoint, type,
                            [onFinish, onComplete, id](const Ref<engine::SceneObject>& object) {
                              Ref<T> component = object->GetComponent<T>();
                              // False reports that the object lacks the component, and neither
                              // callback runs. Otherwise onFinish runs before onComplete, and
                              // either may be empty.
                              if (!component) return false;
                              if (onFinish) onFinish(component);
                              if (onComplete) onComplete(id, component);
                              return true;
                            });
}

}  // namespace vt::app
