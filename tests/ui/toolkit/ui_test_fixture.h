#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_module.h"
#include "support/engine_fixture.h"
#include "support/input_injection.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::ui::testing {

// A fresh engine with a render module (for shaders and the screen's size), the engine's input
// fed by injected events, and a UI: a root laid out for 1280 x 720, its camera with an input
// camera, and a panel at the root. Widgets made with `AddWidget` sit under the panel.
class UITest : public vt::testing::EngineTest {
 public:
  static constexpr int kUILayer = 5;

  UITest();
  ~UITest() override;

  engine::RenderModule& Module() { return *module_; }
  engine::InputSystem& InputSystem() { return *input_; }
  vt::testing::InputInjection& Player() { return *player_; }
  UIRoot& Root() { return *root_; }
  UIPanel& RootPanel() { return *panel_; }
  engine::Camera& Camera() { return *camera_; }
  UICamera& InputCamera() { return *uiCamera_; }

  // Sets the display's size in pixels.
  void SetScreen(int width, int height);
  // A child object of `parent` (the root panel's object when null) on the UI layer.
  Ref<engine::SceneObject> AddObject(const std::string& name,
                                     engine::SceneObject* parent = nullptr);
  // A widget of type T of the given size at a local position, with a box collider when asked.
  template <class T>
  Ref<T> AddWidget(const std::string& name, glm::vec2 position, glm::ivec2 size, int depth,
                   engine::SceneObject* parent = nullptr, bool collider = false) {
    Ref<engine::SceneObject> go = AddObject(name, parent);
    go->GetTransform().SetLocalPosition(glm::dvec3(position, 0));
    Ref<T> w = go->AddComponent<T>();
    w->SetDimensions(size.x, size.y);
    w->SetDepth(depth);
    if (collider) AddCollider(*go);
    return w;
  }
  void AddCollider(engine::SceneObject& go);
  // Where a widget's centre is on the screen, in pixels from the bottom left.
  glm::vec2 ScreenPointOf(UIWidget& w);
  // A material of the kit's coloured shader with a texture of its own, as an atlas would have.
  Ptr<engine::Material> MakeMaterial(const std::string& name);

 private:
  std::unique_ptr<engine::RenderModule> module_;
  std::unique_ptr<engine::InputSystem> input_;
  std::unique_ptr<vt::testing::InputInjection> player_;
  Ref<UIRoot> root_;
  Ref<UIPanel> panel_;
  Ref<engine::Camera> camera_;
  Ref<UICamera> uiCamera_;
};

}  // namespace vt::ui::testing
