#pragma once

#include <string>

#include "base/ref.h"
#include "core/components/i_vt_ref_data.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

// The activity hub's challenge rows as the journeys of its challenges find them.
namespace vt::pve::journeys {

inline constexpr int kActivityHub = 69011;
inline constexpr int kChallengeButton = 6;
inline constexpr int kChallengeName = 1;

// The shown row of the hub whose name reads `name`, searched below `at`.
inline Ref<engine::SceneObject> RowNamed(engine::Transform& at, const std::string& name) {
  for (int i = 0; i < at.ChildCount(); ++i) {
    engine::SceneObject& child = at.GetChild(i).Object();
    if (Ref<core::IVTRefData> table = child.GetComponent<core::IVTRefData>()) {
      const std::string* text = ui::VTRefDataExtension::GetText(*table, kChallengeName);
      if (text && *text == name && child.ActiveInHierarchy())
        return Ref<engine::SceneObject>(&child);
    }
    if (Ref<engine::SceneObject> found = RowNamed(child.GetTransform(), name)) return found;
  }
  return nullptr;
}

}  // namespace vt::pve::journeys
