/*
 * Builds an engine on a hand-moved clock with a temporary folder of its own, and takes both down
 * afterwards.
 */
#include "support/engine_fixture.h"

#include "engine/runtime/engine.h"

#include <unistd.h>
#include <atomic>
#include <string>
#include <system_error>

namespace vt::testing {
namespace {

// Tests of one program may run in parallel processes; the pid and a counter keep folders apart.
std::atomic<int> serial{0};

std::filesystem::path NewDataFolder() {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("vt-engine-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial.fetch_add(1)));
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace

EngineTest::EngineTest() : dataFolder_(NewDataFolder()) {
  auto clock = std::make_unique<vt::engine::ManualClock>();
  // Taken before the move below hands the clock to the engine; valid only as long as `engine_`
  // lives.
  clock_ = clock.get();
  vt::engine::EngineOptions options;
  options.dataFolder = dataFolder_;
  engine_ = std::make_unique<vt::engine::Engine>(std::move(clock), options);
}

EngineTest::~EngineTest() {
  // The engine goes before the folder it was given. The error code keeps a failed removal from
  // throwing out of the destructor.
  engine_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(dataFolder_, ignored);
}

void EngineTest::Step(double seconds) {
  clock_->Advance(seconds);
  engine_->Frame();
}

void EngineTest::StepFrames(int frames, double secondsPerFrame) {
  for (int i = 0; i < frames; ++i) Step(secondsPerFrame);
}

}  // namespace vt::testing
