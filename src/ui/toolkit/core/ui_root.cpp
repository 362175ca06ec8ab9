/*
 * Turns the screen's pixel size into a layout height, and that height into one uniform scale on
 * the root's transform. The scale is worked out again on enable, at start and on every update, so
 * a resized window or a changed setting takes effect without any notification. Enabled roots also
 * keep themselves in a static list shared by the whole class.
 */
#include "ui/toolkit/core/ui_root.h"

#include <algorithm>

#include "engine/render/render_module.h"
#include "engine/scene/scene.h"
#include "ui/toolkit/core/pral_math.h"

namespace vt::ui {

std::vector<Ref<UIRoot>>& UIRoot::list() {
  return sList;
}

glm::vec2 UIRoot::screenSize() const {
  // An override counts only when both sides are above zero; otherwise the display is asked.
  if (mScreenOverride.x > 0 && mScreenOverride.y > 0) return mScreenOverride;
  if (const engine::RenderModule* module = engine::RenderModule::For(Scene())) {
    const engine::Display& display = module->Display();
    return {display.Width(), display.Height()};
  }
  return {kDesignWidth, kDesignHeight};
}

int UIRoot::activeHeight() const {
  glm::vec2 screen = screenSize();
  // The floor of 2 keeps the aspect division below away from zero.
  float height = std::max(2.0f, screen.y);
  if (scalingStyle == Scaling::Flexible) {
    if (height < minimumHeight) return minimumHeight;
    if (height > maximumHeight) return maximumHeight;
    return PralMath::RoundToInt(height);
  }
  // Constrained: the design rectangle fits the screen on the sides asked for.
  float aspect = screen.x / height;
  float designAspect = static_cast<float>(manualWidth) / manualHeight;
  if (fitWidth && fitHeight) {
    // A 1024 x 768 screen (aspect 1.33) against 1280 x 720 (1.78) gives 1280 / 1.33 = 960 units of
    // height; a wider 1920 x 800 screen keeps 720.
    return aspect < designAspect ? PralMath::RoundToInt(manualWidth / aspect) : manualHeight;
  }
  if (fitWidth) return PralMath::RoundToInt(manualWidth / aspect);
  return manualHeight;
}

glm::vec2 UIRoot::activeSize() const {
  glm::vec2 screen = screenSize();
  float h = static_cast<float>(activeHeight());
  return {screen.y > 0 ? screen.x * h / screen.y : h, h};
}

float UIRoot::GetPixelSizeAdjustment(int height) const {
  height = std::max(2, height);
  if (scalingStyle == Scaling::Constrained || scalingStyle == Scaling::ConstrainedOnMobiles) {
    // Units per pixel: a layout 720 high on 1440 pixels gives 0.5.
    return static_cast<float>(activeHeight()) / height;
  }
  if (height < minimumHeight) return static_cast<float>(minimumHeight) / height;
  if (height > maximumHeight) return static_cast<float>(maximumHeight) / height;
  return 1;
}

float UIRoot::pixelSizeAdjustment() const {
  int height = PralMath::RoundToInt(screenSize().y);
  return GetPixelSizeAdjustment(height == -1 ? 1 : height);
}

void UIRoot::UpdateScale() {
  if (mTrans == nullptr) mTrans = &GetTransform();
  // One world unit is half the screen's height, which the UI camera's size of 1 shows.
  float size = static_cast<float>(activeHeight());
  if (size <= 0) return;
  float s = 2.0f / size;
  glm::vec3 scale = mTrans->LocalScale();
  // The transform is written only on a real difference, as this runs every frame.
  if (std::abs(scale.x - s) > 1e-9f || std::abs(scale.y - s) > 1e-9f ||
      std::abs(scale.z - s) > 1e-9f) {
    mTrans->SetLocalScale(glm::vec3(s));
  }
}

void UIRoot::Awake() {
  mTrans = &GetTransform();
}

void UIRoot::OnEnable() {
  Ref<UIRoot> self(this);
  // Enabling a root that is already listed must not add it twice.
  if (std::find(sList.begin(), sList.end(), self) == sList.end()) sList.push_back(self);
  UpdateScale();
}

void UIRoot::OnDisable() {
  std::erase(sList, Ref<UIRoot>(this));
}

void UIRoot::Start() {
  UpdateScale();
}

void UIRoot::Update() {
  UpdateScale();
}

}  // namespace vt::ui
