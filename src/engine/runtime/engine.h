#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "engine/describe/component_registry.h"
#include "engine/runtime/frame_renderer.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "engine/time/main_thread.h"

namespace vt::engine {

// Places in the frame where other parts of the engine do their own per-frame work: input and
// platform events before anything reads them, audio and animation after the scripts.
enum class FrameStage {
  EarlyUpdate,      // after posted work, before starts: input, window and platform events
  AfterUpdate,      // after update and routines, before late update: animation sampling
  AfterLateUpdate,  // before before-draw: audio listeners, camera-following work
  EndOfFrame,       // after deferred destruction: frame statistics
};

struct EngineOptions {
  // Where preferences, caches and downloads go; the fixture gives a fresh temporary folder.
  std::filesystem::path dataFolder;
};

// The engine: owns the clock, the frame's `Time`, the registry of component types, the scene
// and the main-thread queue, and runs frames. Its owner makes and releases it (a test makes a
// fresh one each time); nothing in it is a process-wide static.
//
// One `Frame()` runs: posted work; early-update steps; `Start` of components new since the last
// frame; fixed steps; `Update`; routines and calls by name; after-update steps; `LateUpdate`;
// after-late-update steps; `OnBeforeDraw`; drawing; end of frame (end-of-frame waits, deferred
// destruction, freeing storage); end-of-frame steps.
class Engine {
 public:
  explicit Engine(std::unique_ptr<Clock> clock, EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  vt::engine::Scene& Scene() { return *scene_; }
  const vt::engine::Time& GetTime() const { return *time_; }
  vt::engine::Time& GetTime() { return *time_; }
  ComponentRegistry& Registry() { return *registry_; }
  vt::engine::MainThread& MainThread() { return *mainThread_; }
  const Clock& GetClock() const { return *clock_; }
  const std::filesystem::path& DataFolder() const { return options_.dataFolder; }

  // The renderer that draws each frame; none draws nothing.
  void SetFrameRenderer(Ptr<FrameRenderer> renderer) { renderer_ = std::move(renderer); }
  const Ptr<FrameRenderer>& GetFrameRenderer() const { return renderer_; }

  // Adds per-frame work at `stage`, called (guarded) every frame while its owner lives. Returns
  // a handle for `RemoveFrameStep`.
  int AddFrameStep(FrameStage stage, Callback<void()> step);
  void RemoveFrameStep(int handle);

  // Runs one frame.
  void Frame();
  // Runs frames until `RequestQuit`, or until `done` (asked after every frame) holds, sleeping
  // between frames to keep to the target rate (0: as fast as possible): a frame begins a whole
  // frame's time after the one before, or at once after a frame that took longer.
  void Run(const std::function<bool()>& done = {});
  void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
  int TargetFrameRate() const { return targetFrameRate_; }

  // The platform reports a pause (the window hidden or minimised) and resume; every component
  // hears of it, once per change.
  void SetApplicationPaused(bool paused);
  bool ApplicationPaused() const { return paused_; }
  // Tells every component that the application quits, once, and makes `Run` return after the
  // frame under way.
  void RequestQuit();
  bool QuitRequested() const { return quitRequested_; }

 private:
  struct Step {
    int handle = 0;
    FrameStage stage = FrameStage::EarlyUpdate;
    Callback<void()> call;
    bool removed = false;
  };
  void RunSteps(FrameStage stage);

  EngineOptions options_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<vt::engine::Time> time_;
  std::unique_ptr<ComponentRegistry> registry_;
  std::unique_ptr<vt::engine::MainThread> mainThread_;
  std::unique_ptr<vt::engine::Scene> scene_;
  Ptr<FrameRenderer> renderer_;
  std::vector<Step> steps_;
  int nextStepHandle_ = 1;
  int stepDepth_ = 0;
  int targetFrameRate_ = 0;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool inFrame_ = false;
};

}  // namespace vt::engine
