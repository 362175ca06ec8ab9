// Frame time of the renderer with the offscreen driver: full-screen blended layers at the
// layout size (four is the load of a screen over a dimmed scene), against an empty frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/render_module.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/runtime/engine.h"

namespace vt::engine {
namespace {

constexpr int kLayers = 4;

// Arguments: the number of layers, and whether they use the interface shader (grey, shine and
// clipping) rather than the plain blended one.
void BM_FullScreenBlendedLayers(benchmark::State& state) {
  auto layers = static_cast<int>(state.range(0));
  bool interfaceShader = state.range(1) != 0;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowOptions options;
  options.hidden = true;
  std::string error;
  auto window = Window::Open(options, &error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto clock = std::make_unique<ManualClock>();
  ManualClock& manual = *clock;
  Engine engine(std::move(clock));
  RenderModule module(engine.Scene());
  module.Display().UpdateFrom(*window);
  auto renderer = MakePtr<SceneRenderer>(module);
  engine.SetFrameRenderer(renderer);

  Ref<SceneObject> cameraObject = engine.Scene().CreateObject("Camera");
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  Ref<Camera> camera = cameraObject->AddComponent<Camera>();
  camera->SetOrthographic(true);
  std::vector<std::uint8_t> pixels(256 * 256 * 4, 200);
  auto texture = Texture::FromPixels("layer", 256, 256, pixels);
  for (int i = 0; i < layers; ++i) {
    Ref<SceneObject> layer = engine.Scene().CreateObject("Layer");
    layer->GetTransform().SetPosition({0, 0, static_cast<double>(i)});
    // Larger than the view, so every layer covers every pixel.
    layer->AddComponent<MeshFilter>()->SetMesh(Mesh::Quad(20, 12));
    auto material = MakePtr<Material>(module.FindShader(
        interfaceShader ? shader_names::kTransparentColored : shader_names::kUnlitTransparent));
    material->SetMainTexture(texture);
    material->SetColor({1, 1, 1, 0.5f});
    layer->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
  }
  for (auto _ : state) {
    manual.Advance(1.0 / 60);
    engine.Frame();
    renderer->Finish();
    window->SwapBuffers();
  }
  state.counters["draw_calls"] = renderer->Statistics().drawCalls;
  engine.SetFrameRenderer(nullptr);
}
BENCHMARK(BM_FullScreenBlendedLayers)
    ->ArgNames({"layers", "ui_shader"})
    ->Args({0, 0})
    ->Args({kLayers, 0})
    ->Args({kLayers, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
}  // namespace vt::engine

BENCHMARK_MAIN();
