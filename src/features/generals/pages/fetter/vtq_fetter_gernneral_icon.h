#pragma once

#include <cstdint>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "protocol/general/general.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::ui {
class UILabel;
class UISprite;
class UITable;
}  // namespace vt::ui

namespace vt::generals {

// A fetter general's portrait with his level, name and a row of his stars, its parts set in the
// template: grey, without a level, for a general not owned.
class VTQFetterGernneralIcon : public engine::Component {
 public:
  Ref<ui::UISprite> GeneralIcon;
  Ref<ui::UILabel> LevelLabel;
  Ref<ui::UILabel> NameLabel;
  Ref<ui::UITable> StarTable;
  Ref<engine::SceneObject> StarObj;
  std::vector<Ref<engine::SceneObject>> tmpObjects;

  void SetData(int32_t iconId, int32_t level, const Ptr<messages::VTQ_GeneralResponse>& general);

  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::generals
