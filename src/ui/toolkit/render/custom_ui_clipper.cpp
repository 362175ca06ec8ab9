/*
 * Turns a panel's clip region into a world-space rectangle and hands it to the materials of the
 * renderers below it. Start checks the panel and fetches the shader but does not clip; Update
 * clips only once the screen size differs from the stored one. The first clipping on an unchanged
 * screen therefore depends on a call to Clip from outside.
 */
#include "ui/toolkit/render/custom_ui_clipper.h"

#include <algorithm>

#include "base/error.h"
#include "engine/render/render_module.h"
#include "engine/render/renderer.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_root.h"

namespace vt::ui {

void CustomUIClipper::Start() {
  m_targetPanel = GetComponent<UIPanel>();
  glm::vec2 screen = PralTools::screenSize(Scene());
  currentScreenWidth = static_cast<int>(screen.x);
  currentScreenHeight = static_cast<int>(screen.y);
  if (!m_targetPanel) throw ArgumentError(kNoPanelError);
  // The component demands a soft-clipped panel, and a wrong setup throws before the shader is
  // fetched.
  if (m_targetPanel->clipping() != UIPanel::Clipping::SoftClip) {
    throw InvalidOperationError(kNotClippedError);
  }
  if (const engine::RenderModule* module = engine::RenderModule::For(Scene())) {
    m_shader = module->FindShader(ShaderName);
  }
}

void CustomUIClipper::Update() {
  glm::vec2 screen = PralTools::screenSize(Scene());
  int w = static_cast<int>(screen.x);
  int h = static_cast<int>(screen.y);
  if (w == currentScreenWidth && h == currentScreenHeight) return;
  currentScreenWidth = w;
  currentScreenHeight = h;
  Clip();
}

float CustomUIClipper::ScreenWidth() {
  Ref<UIRoot> root = Object().GetComponentInParent<UIRoot>();
  float manual = root ? static_cast<float>(root->manualWidth) : UIRoot::kDesignWidth;
  // The smaller of the two wins: a manual width of 1000 on an 800 pixel screen gives 800, on a
  // 2000 pixel screen 1000.
  return std::min(manual, PralTools::screenSize(Scene()).x);
}

float CustomUIClipper::ScreenHeight() {
  Ref<UIRoot> root = Object().GetComponentInParent<UIRoot>();
  float manual = root ? static_cast<float>(root->manualHeight) : UIRoot::kDesignHeight;
  return std::min(manual, PralTools::screenSize(Scene()).y);
}

glm::vec4 CustomUIClipper::CalcClipArea() {
  if (!m_targetPanel) m_targetPanel = GetComponent<UIPanel>();
  UIPanel* panel = m_targetPanel.Get();
  if (panel == nullptr) return glm::vec4(0);
  glm::vec4 r = panel->finalClipRegion();
  glm::vec3 p = glm::vec3(panel->GetTransform().Position());
  float w = ScreenWidth();
  float h = ScreenHeight();
  Ref<UIRoot> root = panel->root();
  float m = root ? static_cast<float>(root->manualWidth) : UIRoot::kDesignWidth;
  float n = root ? static_cast<float>(root->manualHeight) : UIRoot::kDesignHeight;
  float c = (w / h) * 2 / m;
  float d = 2 / n;
  // Scale from panel units to world units. With a manual size of 1000 by 500 and an 800 by 500
  // screen, w / h is 1.6, c is 0.0032 and d is 0.004; 1.6 is below 2, so s is 0.0032. A region 400
  // wide, centred on the panel, then reaches 0.64 to each side of p.x.
  float s = w / h < m / n ? std::min(c, d) : std::max(c, d);
  return {p.x + (r.x - r.z / 2) * s, p.y + (r.y - r.w / 2) * s, p.x + (r.x + r.z / 2) * s,
          p.y + (r.y + r.w / 2) * s};
}

void CustomUIClipper::Clip() {
  glm::vec4 area = CalcClipArea();
  // CalcClipArea returns all zeros when there is no panel, and the materials then keep what they
  // had. One edge at exactly 0 is enough to stop here.
  if (area.x == 0 || area.y == 0 || area.z == 0 || area.w == 0) return;
  for (const Ref<engine::Renderer>& r : Object().GetComponentsInChildren<engine::Renderer>(false)) {
    if (!r) continue;
    Ptr<engine::Material> mat = r->GetMaterial();
    if (!mat) continue;
    // Without the shader (the start failed) only the area is given.
    if (m_shader && (!mat->GetShader() || mat->GetShader()->Name() != ShaderName)) {
      mat->SetShader(m_shader);
    }
    mat->SetVector(kAreaProperty, area);
  }
}

}  // namespace vt::ui
