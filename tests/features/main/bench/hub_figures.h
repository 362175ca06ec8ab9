#pragma once

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/fonts/font.h"
#include "engine/input/input_system.h"
#include "engine/platform/window.h"
#include "engine/render/render_module.h"
#include "engine/render/scene_renderer.h"
#include "features/support/hub_road.h"
#include "net/net_pool_helper.h"
#include "net/response_case_registry.h"
#include "protocol/session/chat.h"
#include "startup/boot/ui_atlases.h"
#include "support/bench_clock.h"
#include "ui/toolkit/ui_asset_library.h"

namespace vt::main::bench {

// The hub's figures: the whole client entered into the game against the scripted peer, the
// world map under the HUD dragged back and forth while chat lines arrive, a frame at a time at
// 35 frames a second.
//   hub_frame_share: the main thread's 99th-percentile processor time of such a frame, drawing
//     aside (no renderer attached), as a share of the 1/35 s a frame has.
//   hub_draw_calls: the draw calls of a drawn frame of the world map under the HUD.
//   hub_memory_mib: the resident memory then, above that of the same process with an empty
//     window open, in MiB.
struct HubFigures {
  double frameShare = -1;
  int drawCalls = -1;
  double memoryMiB = -1;

  static constexpr double kFramesPerSecond = 35.0;
  static constexpr int kFrames = 350;
  static constexpr int kDragFrames = 40;
  static constexpr int kChatEveryFrames = 7;

  static double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
  }

  void Measure() {
    std::string error;
    engine::WindowOptions options;
    std::unique_ptr<engine::Window> window = engine::Window::Open(options, &error);
    if (!window) {
      std::fprintf(stderr, "hub figures: no window: %s\n", error.c_str());
      return;
    }
    std::unique_ptr<engine::FontLibrary> fonts = engine::FontLibrary::Create(&error);
    if (fonts) {
      if (Ptr<engine::Font> font = fonts->Load("Noto Sans", &error)) {
        ui::UIAssetLibrary::SetDefaultFont(font);
      }
      if (Ptr<engine::Font> theme = fonts->Load("Noto Serif CJK SC", &error)) {
        ui::UIAssetLibrary::SetFont("Noto Serif CJK SC", theme);
      }
    }
    const double emptyWindow = ResidentMiB();
    {
      // The road in goes at the journeys' own step, whose clock runs no faster than real time
      // while the client waits on a server (a longer step keeps its length, and on a loaded
      // machine the client's thirty seconds for the game server's answer ran out before the
      // peer's threads had answered); the frames measured then go at the hub's rate.
      testing::HubRoad road(
          {.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
      road.EnterTheGame();
      testing::Journey& journey = road.journey;
      if (!journey.WaitUntilScreen(world_map::VTConquerView::kSceneId, 30.0)) return;
      journey.SetFrameSeconds(1.0 / kFramesPerSecond);
      journey.Step(60);
      Ref<engine::SceneObject> land = road.MapLand();
      Ref<engine::Camera> camera = journey.UICamera();
      Ref<ui::UIWidget> widget = land ? land->GetComponent<ui::UIWidget>() : nullptr;
      if (!widget || !camera) return;
      const glm::vec2 middle = testing::ScreenMiddle(*camera, *widget);
      engine::InputSystem& input = journey.Client().Input();

      std::vector<double> frames;
      int64_t line = 0;
      for (int frame = 0; frame < kFrames; ++frame) {
        // The finger goes down, sweeps one way and back over `kDragFrames` frames, and lifts.
        const int phase = frame % kDragFrames;
        const float sweep = phase < kDragFrames / 2 ? phase : kDragFrames - phase;
        const glm::vec2 at = middle + glm::vec2(-12.0f * sweep, 0);
        if (phase == 0) input.InjectMouseButton(0, true, at);
        input.InjectMouseMove(at);
        if (phase == kDragFrames - 1) input.InjectMouseButton(0, false, at);
        if (frame % kChatEveryFrames == 0) Say(++line);
        const double start = vt::testing::ThreadSeconds();
        journey.Step(1);
        frames.push_back(vt::testing::ThreadSeconds() - start);
      }
      frameShare = vt::testing::Quantile(frames, 0.99) * kFramesPerSecond;

      // A drawn frame of the same scene.
      engine::RenderModule& module = journey.Client().Module();
      module.Display().UpdateFrom(*window);
      auto renderer = MakePtr<engine::SceneRenderer>(module);
      journey.Client().GetEngine().SetFrameRenderer(renderer);
      journey.Step(3);
      drawCalls = renderer->Statistics().drawCalls;
      // What the hub holds once the start-up has packed the pictures no screen showed yet, as
      // it has long before a player looks at the hub: the frames here are stepped without
      // waiting, some four seconds of real time from the start, and on a busy machine the
      // packing thread was then still decoding.
      startup::UiAtlases::WaitUntilPacked();
      memoryMiB = ResidentMiB() - emptyWindow;
      journey.Client().GetEngine().SetFrameRenderer(nullptr);
    }
    ui::UIAssetLibrary::Reset();
  }

  // A world-channel line from another player, as the game server pushes it.
  static void Say(int64_t id) {
    auto said = MakePtr<messages::ChatResponse>();
    said->SetChatType(1);
    said->SetId(100000 + id);
    said->SetUser_id(2002);
    said->SetUser_name("Guan Yu");
    said->SetContent("To arms at dawn, line " + std::to_string(id) + " #smile");
    net::ResponseCaseRegistry::Instance()->Run(
        net::NetPoolHelper::CreateResponse(static_cast<int16_t>(messages::ResponseId::Chat), said));
  }
};

}  // namespace vt::main::bench
