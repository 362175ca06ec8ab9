// Frame time of the renderer with the offscreen driver, at the layout size: an empty frame, and
// four full-screen blended layers (the load of a screen over a dimmed scene) with the plain
// blended shader and with the interface shader. Prints one `name value` line per figure.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/render_module.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/runtime/engine.h"

namespace vt::engine {
namespace {

constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 300;
constexpr double kFrameSeconds = 1.0 / 60;

// The median milliseconds of a frame (drawn, finished and shown) with `layers` layers.
double MeasureLayers(Window& window, int layers, std::string_view shader) {
  auto clock = std::make_unique<ManualClock>();
  ManualClock& manual = *clock;
  Engine engine(std::move(clock));
  RenderModule module(engine.Scene());
  module.Display().UpdateFrom(window);
  auto renderer = MakePtr<SceneRenderer>(module);
  engine.SetFrameRenderer(renderer);

  Ref<SceneObject> cameraObject = engine.Scene().CreateObject("Camera");
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  cameraObject->AddComponent<Camera>()->SetOrthographic(true);
  std::vector<std::uint8_t> pixels(256 * 256 * 4, 200);
  auto texture = Texture::FromPixels("layer", 256, 256, pixels);
  for (int i = 0; i < layers; ++i) {
    Ref<SceneObject> layer = engine.Scene().CreateObject("Layer");
    layer->GetTransform().SetPosition({0, 0, static_cast<double>(i)});
    // Larger than the view, so every layer covers every pixel.
    layer->AddComponent<MeshFilter>()->SetMesh(Mesh::Quad(20, 12));
    auto material = MakePtr<Material>(module.FindShader(shader));
    material->SetMainTexture(texture);
    material->SetColor({1, 1, 1, 0.5f});
    layer->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
  }
  std::vector<double> times;
  for (int frame = 0; frame < kWarmUpFrames + kMeasuredFrames; ++frame) {
    auto began = std::chrono::steady_clock::now();
    manual.Advance(kFrameSeconds);
    engine.Frame();
    renderer->Finish();
    window.SwapBuffers();
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    if (frame >= kWarmUpFrames) times.push_back(ms);
  }
  engine.SetFrameRenderer(nullptr);
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  return times[times.size() / 2];
}

}  // namespace
}  // namespace vt::engine

int main() {
  using namespace vt::engine;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowOptions options;
  options.hidden = true;
  std::string error;
  auto window = Window::Open(options, &error);
  if (!window) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::printf("render_empty_frame_ms %.3f\n",
              MeasureLayers(*window, 0, shader_names::kUnlitTransparent));
  std::printf("render_four_blended_layers_ms %.3f\n",
              MeasureLayers(*window, 4, shader_names::kUnlitTransparent));
  std::printf("render_four_interface_layers_ms %.3f\n",
              MeasureLayers(*window, 4, shader_names::kTransparentColored));
  return 0;
}
