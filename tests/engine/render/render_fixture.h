/*
 * Gives rendering tests an engine scene, a render module and a scene renderer that draws into one
 * shared hidden window. Setup connects the renderer to the engine, so stepping a frame also draws
 * it. Tests fill the scene through the camera and quad helpers, then capture a frame and check its
 * pixels by channel.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/offscreen_window.h"
#include "engine/render/render_module.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_renderer.h"
#include "support/engine_fixture.h"

namespace vt::engine::testing {

// An engine on a manual clock that draws into the shared hidden offscreen window.
class RenderTest : public vt::testing::EngineTest {
 public:
  static constexpr int kWidth = kWindowWidth;
  static constexpr int kHeight = kWindowHeight;

 protected:
  void SetUp() override {
    Window* window = SharedOffscreenWindow();
    // GoogleTest still runs TearDown after a skip, so TearDown has to cope with a renderer that
    // was never made.
    if (window == nullptr) GTEST_SKIP() << "no GL context";
    module_ = std::make_unique<RenderModule>(Scene());
    module_->Display().Set(kWidth, kHeight, 1.0f);
    renderer_ = MakePtr<SceneRenderer>(*module_);
    GetEngine().SetFrameRenderer(renderer_);
  }
  void TearDown() override {
    // The engine lets go of the renderer before the fixture drops its own reference.
    GetEngine().SetFrameRenderer(nullptr);
    renderer_.Reset();
  }

  // Runs one frame and reads back what it drew.
  Image DrawAndRead() {
    // The capture has to be requested before the step, since it applies to the next frame drawn.
    renderer_->CaptureNextFrame();
    Step();
    return renderer_->TakeCapture();
  }

  Ref<Camera> AddCamera(const std::string& name, glm::dvec3 position, bool orthographic = true) {
    Ref<SceneObject> object = Scene().CreateObject(name);
    object->GetTransform().SetPosition(position);
    Ref<Camera> camera = object->AddComponent<Camera>();
    camera->SetOrthographic(orthographic);
    camera->SetBackgroundColor(glm::vec4(0, 0, 0, 1));
    return camera;
  }

  // A quad of `size` at `position`, drawn with `shader` in `color`.
  Ref<MeshRenderer> AddQuad(const std::string& name, glm::dvec3 position, float size,
                            glm::vec4 color, std::string_view shader = shader_names::kUnlitColor) {
    Ref<SceneObject> object = Scene().CreateObject(name);
    object->GetTransform().SetPosition(position);
    object->AddComponent<MeshFilter>()->SetMesh(Mesh::Quad(size, size));
    Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
    // Each quad gets a material of its own, so recolouring one or changing its queue leaves the
    // others alone.
    auto material = MakePtr<Material>(module_->FindShader(shader), name);
    material->SetColor(color);
    renderer->SetSharedMaterial(material);
    return renderer;
  }

  std::unique_ptr<RenderModule> module_;
  // Built on the module, so it is declared after it and destroyed before it.
  Ptr<SceneRenderer> renderer_;
};

// Colour channels of a read-back pixel.
inline int Red(std::uint32_t rgba) {
  // Red is the top byte: 0x0a141e28 gives red 10, green 20 and blue 30, with alpha 40 lowest.
  return static_cast<int>(rgba >> 24);
}
inline int Green(std::uint32_t rgba) {
  return static_cast<int>((rgba >> 16) & 0xff);
}
inline int Blue(std::uint32_t rgba) {
  return static_cast<int>((rgba >> 8) & 0xff);
}

}  // namespace vt::engine::testing
