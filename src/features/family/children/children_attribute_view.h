#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ref.h"
#include "protocol/family/family.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}  // namespace vt::engine

namespace vt::ui {
class UILabel;
}  // namespace vt::ui

namespace vt::family {

// The bonuses that all family members give (scene 6091101): one line per text of a type-13 family
// answer.
class ChildrenAttributeView : public ui::VTSceneViewer<messages::VTQ_FamilyResponse> {
 public:
  static constexpr int kSceneId = 6091101;
  static constexpr int8_t kAttributeType = 13;
  enum Element { RowParent = 1, RowTemplate = 2 };

  std::vector<Ref<ui::UILabel>> rows;

  void Init(const std::vector<std::string>& texts);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
};

}  // namespace vt::family
