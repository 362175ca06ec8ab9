#pragma once

#include "base/ptr.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "protocol/general/general.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class UILabel;
class UISprite;
}  // namespace vt::ui

namespace vt::generals {

// The parts of a general's shard tip that its template names: his name and two portraits; it
// keeps the general it was given and hides itself on back.
class VTQGeneralFragmentTip : public engine::Component {
 public:
  Ref<ui::UILabel> GeneralName;
  Ref<ui::UISprite> GeneralIcon;
  Ref<ui::UISprite> GeneralIcon2;
  Ptr<messages::VTQ_GeneralResponse> General;

  void SetData(const Ptr<messages::VTQ_GeneralResponse>& general) { General = general; }
  void OnBack();

  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::generals
