#include "engine/runtime/engine.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "base/error.h"
#include "base/log.h"
#include "engine/platform/large_blocks.h"

namespace vt::engine {

Engine::Engine(std::unique_ptr<Clock> clock, EngineOptions options)
    : options_(std::move(options)), clock_(std::move(clock)) {
  ReturnLargeBlocksToTheSystem();
  if (!clock_) clock_ = std::make_unique<RealClock>();
  time_ = std::make_unique<vt::engine::Time>(*clock_);
  time_->startedAt_ = clock_->Now();
  time_->lastNow_ = time_->startedAt_;
  registry_ = std::make_unique<ComponentRegistry>();
  mainThread_ = std::make_unique<vt::engine::MainThread>();
  scene_ = std::make_unique<vt::engine::Scene>(*time_, *registry_);
}

Engine::~Engine() {
  // The scene first: its components' destroy hooks may still read the time or post work.
  scene_.reset();
  renderer_.Reset();
}

int Engine::AddFrameStep(FrameStage stage, Callback<void()> step) {
  int handle = nextStepHandle_++;
  steps_.push_back({handle, stage, std::move(step), false});
  return handle;
}

void Engine::RemoveFrameStep(int handle) {
  for (Step& step : steps_) {
    if (step.handle == handle) step.removed = true;
  }
  if (stepDepth_ == 0) std::erase_if(steps_, [](const Step& step) { return step.removed; });
}

void Engine::RunSteps(FrameStage stage) {
  ++stepDepth_;
  std::size_t count = steps_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (steps_[i].removed || steps_[i].stage != stage) continue;
    // Copied out, since a step added during the call may move the list; a `Callback` copy
    // allocates nothing.
    Callback<void()> call = steps_[i].call;
    GuardedCall("frame step", call);
  }
  --stepDepth_;
  if (stepDepth_ == 0) std::erase_if(steps_, [](const Step& step) { return step.removed; });
}

void Engine::Frame() {
  if (inFrame_) throw InvalidOperationError("a frame cannot run inside another frame");
  inFrame_ = true;
  // Reset however the frame ends, so that one escaped error does not stop every later frame.
  struct FrameScope {
    bool& inFrame;
    ~FrameScope() { inFrame = false; }
  } scope{inFrame_};
  time_->BeginFrame();
  mainThread_->RunPending();
  RunSteps(FrameStage::EarlyUpdate);
  scene_->RunStarts();
  for (int steps = time_->TakeFixedSteps(); steps > 0; --steps) {
    time_->EnterFixedStep();
    scene_->RunFixedUpdate();
    time_->LeaveFixedStep();
  }
  scene_->RunUpdate();
  scene_->RunRoutines();
  RunSteps(FrameStage::AfterUpdate);
  scene_->RunLateUpdate();
  RunSteps(FrameStage::AfterLateUpdate);
  scene_->RunBeforeDraw();
  if (renderer_) GuardedCall("drawing", [&] { renderer_->DrawFrame(*scene_); });
  scene_->RunEndOfFrame();
  RunSteps(FrameStage::EndOfFrame);
}

void Engine::Run(const std::function<bool()>& done) {
  using Steady = std::chrono::steady_clock;
  Steady::time_point next = Steady::now();
  while (!quitRequested_) {
    Frame();
    if (done && done()) break;
    if (targetFrameRate_ <= 0) continue;
    // Paced from when each frame was due, so that sleeping's lateness does not add up; a frame
    // that ran long starts the count again rather than making later frames hurry.
    next += std::chrono::duration_cast<Steady::duration>(
        std::chrono::duration<double>(1.0 / targetFrameRate_));
    Steady::time_point now = Steady::now();
    if (next <= now) {
      next = now;
      continue;
    }
    std::this_thread::sleep_until(next);
  }
}

void Engine::SetApplicationPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  scene_->NotifyApplicationPause(paused);
}

void Engine::RequestQuit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  scene_->NotifyApplicationQuit();
}

}  // namespace vt::engine
