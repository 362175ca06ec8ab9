#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/render_module.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/texture.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_atlas.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/render/ui_shaders.h"

namespace vt::ui::testing {

// An interface that is really drawn, for the gallery's pictures and the benchmarks: a window
// with no display (SDL_VIDEODRIVER=offscreen), the engine on a clock only the caller moves, the
// render module and renderer, and a root laid out for 1280 x 720 with its camera and a panel.
// Header-only, so that the benchmark program (which builds from bench/ alone) shares it.
class UIStage {
 public:
  static constexpr int kLayer = 5;
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  // Behind the interface: a dark ink that the parchment windows stand out from.
  static constexpr glm::vec4 kBackdrop{0.16f, 0.14f, 0.13f, 1.0f};

  // Null and an error when no GL ES 3 context can be made.
  static std::unique_ptr<UIStage> Open(int width, int height, std::string* error) {
    std::unique_ptr<UIStage> stage(new UIStage());
    engine::WindowOptions options;
    options.width = width;
    options.height = height;
    options.title = "VT-Q widget gallery";
    stage->window_ = engine::Window::Open(options, error);
    if (!stage->window_) return nullptr;
    auto clock = std::make_unique<engine::ManualClock>();
    stage->clock_ = clock.get();
    stage->engine_ = std::make_unique<engine::Engine>(std::move(clock));
    stage->module_ = std::make_unique<engine::RenderModule>(stage->engine_->Scene());
    InstallUIShaders(stage->module_->Shaders());
    stage->module_->Display().UpdateFrom(*stage->window_);
    stage->renderer_ = MakePtr<engine::SceneRenderer>(*stage->module_);
    stage->engine_->SetFrameRenderer(stage->renderer_);
    stage->BuildRoot();
    return stage;
  }

  ~UIStage() {
    // Components first, then the GL objects, the context last.
    engine_.reset();
    renderer_.Reset();
    module_.reset();
    window_.reset();
    UICamera::ResetStatics();
    UIPanel::ResetStatics();
    PralTools::ResetCameraCache();
  }

  engine::Engine& GetEngine() { return *engine_; }
  engine::Scene& Scene() { return engine_->Scene(); }
  engine::RenderModule& Module() { return *module_; }
  engine::SceneRenderer& Renderer() { return *renderer_; }
  UIRoot& Root() { return *root_; }
  UIPanel& RootPanel() { return *panel_; }
  engine::Camera& Camera() { return *camera_; }

  // A child of `parent` (the root panel's object when null) on the UI layer.
  Ref<engine::SceneObject> AddObject(const std::string& name,
                                     engine::SceneObject* parent = nullptr) {
    engine::SceneObject& p = parent != nullptr ? *parent : panel_->Object();
    Ref<engine::SceneObject> go = Scene().CreateObject(name, &p.GetTransform());
    go->SetLayer(kLayer);
    return go;
  }

  void Step(double seconds = kFrameSeconds) {
    clock_->Advance(seconds);
    window_->PumpEvents();
    engine_->Frame();
    window_->SwapBuffers();
  }
  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }

  // Resizes the window; the root scales at the next frame.
  void Resize(int width, int height) {
    window_->Resize(width, height);
    module_->Display().UpdateFrom(*window_);
    root_->UpdateScale();
  }

  // An atlas as the content packer writes it: the picture (PNG) and its sprites (JSON, see
  // docs/ui_theme.md), drawn with the kit's coloured shader. Null and an error when either is
  // unreadable.
  Ptr<PralAtlas> AtlasFrom(const std::string& name, const std::string& png,
                           const std::string& description, std::string* error) {
    engine::Image image = engine::LoadImageBytes(
        std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()), name, error);
    if (image.Empty()) return nullptr;
    auto sprites = nlohmann::json::parse(description, nullptr, false);
    if (!sprites.is_object() || !sprites.contains("sprites")) {
      *error = name + ": not an atlas description";
      return nullptr;
    }
    auto atlas = MakePtr<PralAtlas>();
    atlas->material =
        MakePtr<engine::Material>(module_->FindShader(ui_shader_names::kTransparentColored), name);
    atlas->material->SetMainTexture(engine::Texture::FromImage(name, image));
    atlas->mPixelSize = sprites.value("pixelSize", 1.0f);
    for (const auto& s : sprites["sprites"]) {
      UISpriteData data;
      data.name = s.value("name", "");
      data.SetRect(s.value("x", 0), s.value("y", 0), s.value("width", 0), s.value("height", 0));
      data.SetBorder(s.value("borderLeft", 0), s.value("borderBottom", 0),
                     s.value("borderRight", 0), s.value("borderTop", 0));
      data.paddingLeft = s.value("paddingLeft", 0);
      data.paddingBottom = s.value("paddingBottom", 0);
      data.paddingRight = s.value("paddingRight", 0);
      data.paddingTop = s.value("paddingTop", 0);
      atlas->mSprites.push_back(data);
    }
    atlas->MarkSpriteListAsChanged();
    return atlas;
  }

  // Draws one frame and hands back what it showed.
  engine::Image Capture() {
    renderer_->CaptureNextFrame();
    Step();
    return renderer_->TakeCapture();
  }

 private:
  UIStage() = default;

  void BuildRoot() {
    UICamera::ResetStatics();
    UIPanel::ResetStatics();
    PralTools::ResetCameraCache();
    Ref<engine::SceneObject> rootGo = Scene().CreateObject("UI Root");
    rootGo->SetLayer(kLayer);
    root_ = rootGo->AddComponent<UIRoot>();
    root_->scalingStyle = UIRoot::Scaling::Constrained;
    root_->fitWidth = true;
    root_->fitHeight = true;
    root_->UpdateScale();
    panel_ = rootGo->AddComponent<UIPanel>();
    Ref<engine::SceneObject> camGo = Scene().CreateObject("UI Camera", &rootGo->GetTransform());
    camGo->SetLayer(kLayer);
    camera_ = camGo->AddComponent<engine::Camera>();
    camera_->SetOrthographic(true);
    camera_->SetOrthographicSize(1);
    camera_->SetNearClipPlane(-10);
    camera_->SetFarClipPlane(10);
    camera_->SetCullingMask(1u << kLayer);
    camera_->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera_->SetBackgroundColor(kBackdrop);
    camera_->SetDepth(1);
    camGo->AddComponent<UICamera>();
  }

  std::unique_ptr<engine::Window> window_;
  engine::ManualClock* clock_ = nullptr;  // owned by the engine
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::RenderModule> module_;
  Ptr<engine::SceneRenderer> renderer_;
  Ref<UIRoot> root_;
  Ref<UIPanel> panel_;
  Ref<engine::Camera> camera_;
};

}  // namespace vt::ui::testing
