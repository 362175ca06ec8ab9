/*
 * Builds a small UI scene around a running engine, so that toolkit tests can place widgets and
 * point at them. The constructor wires the runtime to a render module and an input system, then
 * makes a root with a panel and a camera under it; the helpers hang objects below that panel and
 * turn a widget's place into screen pixels. The destructor clears the kit's static state, which
 * would otherwise carry over into the next test.
 */
#include "ui/toolkit/ui_test_fixture.h"

#include "engine/input/collider.h"
#include "engine/render/texture.h"
#include "ui/toolkit/core/pral_runtime.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/render/ui_shaders.h"

namespace vt::ui::testing {

UITest::UITest() {
  PralRuntime::Detach();
  module_ = std::make_unique<engine::RenderModule>(Scene());
  input_ = std::make_unique<engine::InputSystem>(GetEngine());
  player_ = std::make_unique<vt::testing::InputInjection>(*input_, [this] { Step(); });
  PralRuntime::Attach(*module_, input_->GetInput());

  Ref<engine::SceneObject> rootGo = Scene().CreateObject("UI Root");
  rootGo->SetLayer(kUILayer);
  root_ = rootGo->AddComponent<UIRoot>();
  root_->scalingStyle = UIRoot::Scaling::Constrained;
  root_->fitWidth = true;
  root_->fitHeight = true;
  root_->UpdateScale();
  panel_ = rootGo->AddComponent<UIPanel>();

  Ref<engine::SceneObject> camGo = Scene().CreateObject("Camera", &rootGo->GetTransform());
  camGo->SetLayer(kUILayer);
  camera_ = camGo->AddComponent<engine::Camera>();
  camera_->SetOrthographic(true);
  camera_->SetOrthographicSize(1);
  // Planes on both sides of the camera keep objects at its own depth, z = 0, in view.
  camera_->SetNearClipPlane(-10);
  camera_->SetFarClipPlane(10);
  // The mask holds one bit, 1u << 5 = 32, so the camera draws the UI layer and leaves other layers
  // out.
  camera_->SetCullingMask(1u << kUILayer);
  camera_->SetClearFlags(engine::CameraClearFlags::Depth);
  camera_->SetDepth(1);
  uiCamera_ = camGo->AddComponent<UICamera>();
}

UITest::~UITest() {
  UICamera::ResetStatics();
  UIPanel::ResetStatics();
  PralTools::ResetCameraCache();
}

void UITest::SetScreen(int width, int height) {
  module_->Display().Set(width, height, 1.0f);
  root_->UpdateScale();
}

Ref<engine::SceneObject> UITest::AddObject(const std::string& name, engine::SceneObject* parent) {
  engine::SceneObject& p = parent != nullptr ? *parent : panel_->Object();
  Ref<engine::SceneObject> go = Scene().CreateObject(name, &p.GetTransform());
  go->SetLayer(kUILayer);
  return go;
}

void UITest::AddCollider(engine::SceneObject& go) {
  PralTools::AddWidgetCollider(go);
}

glm::vec2 UITest::ScreenPointOf(UIWidget& w) {
  const std::array<glm::vec3, 4>& c = w.worldCorners();
  // Corners 0 and 2 lie opposite each other, so their midpoint is the centre.
  glm::dvec3 center = glm::dvec3((c[0] + c[2]) * 0.5f);
  glm::dvec3 screen = camera_->WorldToScreenPoint(center);
  return {static_cast<float>(screen.x), static_cast<float>(screen.y)};
}

Ptr<engine::Material> UITest::MakeMaterial(const std::string& name) {
  auto material =
      MakePtr<engine::Material>(module_->FindShader(ui_shader_names::kTransparentColored), name);
  material->SetMainTexture(MakePtr<engine::Texture>(name, 4, 4, engine::TextureFormat::Rgba8));
  return material;
}

}  // namespace vt::ui::testing
