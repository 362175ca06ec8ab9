#pragma once

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"

namespace vt::testing {

// A gtest fixture with a fresh engine on a clock that only the test moves, and a temporary data
// folder removed afterwards. Frames run only when the test steps them.
class EngineTest : public ::testing::Test {
 protected:
  // One frame at 60 frames a second, the step `StepFrames` takes by default.
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  EngineTest();
  ~EngineTest() override;

  vt::engine::Engine& GetEngine() { return *engine_; }
  vt::engine::Scene& Scene() { return engine_->Scene(); }
  const vt::engine::Time& GetTime() { return engine_->GetTime(); }
  vt::engine::ManualClock& Clock() { return *clock_; }
  const std::filesystem::path& DataFolder() const { return dataFolder_; }

  // Moves the clock on by `seconds`, then runs one frame.
  void Step(double seconds = kFrameSeconds);
  // Runs `frames` frames, each `secondsPerFrame` after the one before.
  void StepFrames(int frames, double secondsPerFrame = kFrameSeconds);

 private:
  std::filesystem::path dataFolder_;
  vt::engine::ManualClock* clock_ = nullptr;  // owned by the engine
  std::unique_ptr<vt::engine::Engine> engine_;
};

}  // namespace vt::testing
