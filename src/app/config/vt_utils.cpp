/*
 * Switches scene objects on and off, ignoring empty references; both safe forms end in SetActive,
 * which skips the call when the flag already has the wanted value.
 */
#include "app/config/vt_utils.h"

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace vt::app {

void VTUtils::SetActiveSafe(const Ref<engine::SceneObject>& object, bool state) {
  if (object) SetActive(*object, state);
}

void VTUtils::SetActiveSafe(const Ref<engine::Component>& component, bool state) {
  if (component) SetActive(component->Object(), state);
}

void VTUtils::SetActive(engine::SceneObject& object, bool state) {
  if (object.ActiveSelf() != state) object.SetActive(state);
}

}  // namespace vt::app
