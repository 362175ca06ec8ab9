#pragma once

#include <glm/glm.hpp>

#include "base/ptr.h"
#include "base/ref.h"
#include "engine/render/shader.h"
#include "engine/scene/component.h"

namespace vt::ui {

class UIPanel;

// On a soft-clipped panel: clips the particle effects under it to the panel's area, by giving
// their materials the area-clip particle shader and the area (left, bottom, right, top in the
// world). The area is worked out again when the screen's size changes, and when a screen that
// loaded effects calls `Clip`.
class CustomUIClipper : public engine::Component {
 public:
  static constexpr const char* ShaderName = "Halvorn/Particles Additive Area Clip";
  static constexpr const char* kNoPanelError = "Cann‘t find the right UIPanel";
  static constexpr const char* kNotClippedError = "Don‘t need to clip";
  static constexpr const char* kAreaProperty = "_Area";

  Ref<UIPanel> m_targetPanel;
  Ptr<engine::Shader> m_shader;
  int currentScreenWidth = 0;
  int currentScreenHeight = 0;

  void Clip();
  glm::vec4 CalcClipArea();
  float ScreenWidth();
  float ScreenHeight();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace vt::ui
