// Frame time of the renderer with the offscreen driver, at the layout size: an empty frame, and
// four full-screen blended layers (the load of a screen over a dimmed scene) with the plain
// blended shader and with the interface shader. Prints one `name value` line per figure: the
// median wall time of a frame, and the processor time a frame costs on all threads together
// (the software rasteriser's included), which a machine busy with other work changes little.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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

double ProcessCpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct FrameCost {
  double medianMs = 0;  // wall time, drawn, finished and shown
  double cpuMs = 0;     // processor time of all threads, per frame
};

// What a frame costs with `layers` layers.
FrameCost MeasureLayers(Window& window, int layers, std::string_view shader) {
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
  constexpr int kSide = 256;
  std::vector<std::uint8_t> pixels(std::size_t{kSide} * kSide * 4, 200);
  auto texture = Texture::FromPixels("layer", kSide, kSide, pixels);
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
  double cpuStart = 0;
  for (int frame = 0; frame < kWarmUpFrames + kMeasuredFrames; ++frame) {
    if (frame == kWarmUpFrames) cpuStart = ProcessCpuMilliseconds();
    auto began = std::chrono::steady_clock::now();
    manual.Advance(kFrameSeconds);
    // The layers stand still: every frame is drawn all the same, since its cost is measured.
    renderer->Invalidate();
    engine.Frame();
    renderer->Finish();
    window.SwapBuffers();
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    if (frame >= kWarmUpFrames) times.push_back(ms);
  }
  double cpu = (ProcessCpuMilliseconds() - cpuStart) / kMeasuredFrames;
  engine.SetFrameRenderer(nullptr);
  const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
  std::nth_element(times.begin(), middle, times.end());
  return {*middle, cpu};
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
  FrameCost empty = MeasureLayers(*window, 0, shader_names::kUnlitTransparent);
  FrameCost blended = MeasureLayers(*window, 4, shader_names::kUnlitTransparent);
  FrameCost interface = MeasureLayers(*window, 4, shader_names::kTransparentColored);
  std::printf("render_empty_frame_ms %.3f\n", empty.medianMs);
  std::printf("render_four_blended_layers_ms %.3f\n", blended.medianMs);
  std::printf("render_four_interface_layers_ms %.3f\n", interface.medianMs);
  std::printf("render_four_blended_layers_cpu_ms %.3f\n", blended.cpuMs);
  std::printf("render_four_interface_layers_cpu_ms %.3f\n", interface.cpuMs);
  return 0;
}
