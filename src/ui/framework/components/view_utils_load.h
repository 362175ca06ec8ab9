/*
 * Turns a loaded scene object into its T component before the caller's callbacks see it. The
 * untyped loader gets a lambda whose boolean says whether the object was taken up.
 */
#pragma once

#include "app/paths/vt_l_const.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/components/view_utils.h"

namespace vt::ui {

// ViewUtils names this template a friend, which is what lets Load reach the private
// LoadComponentOf.
template <class T>
struct ViewUtilsLoad {
  static bool Load(int32_t id, const Ref<engine::Transform>& mountPoint, app::VTLResType type,
                   std::function<bool(const Ref<engine::SceneObject>&)> deliver) {
    return ViewUtils::LoadComponentOf(id, mountPoint, type, deliver);
  }
};

template <class T>
bool ViewUtils::LoadComponent(int32_t id, const Ref<engine::Transform>& mountPoint,
                              std::function<void(const Ref<T>&)> onFinish,
                              std::function<void(int32_t, const Ref<T>&)> onComplete,
                              app::VTLResType type) {
  // The callbacks and id are captured by value because the object arrives after this call has
  // returned.
  return ViewUtilsLoad<T>::Load(id, mountPoint, type,
                                [onFinish, onComplete, id](const Ref<engine::SceneObject>& object) {
                                  Ref<T> component = object->GetComponent<T>();
                                  // False reports the object as not taken, and neither callback
                                  // runs.
                                  if (!component) return false;
                                  if (onFinish) onFinish(component);
                                  if (onComplete) onComplete(id, component);
                                  return true;
                                });
}

}  // namespace vt::ui
