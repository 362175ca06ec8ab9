/*
 * Runs the whole client without a window on a clock the tests move by hand. The tests check that a
 * start runs its steps, that a restart in place leaves no extra objects or quit hooks, and that a
 * missing start-up scene stops the start early. Make builds the host and registers the counting
 * steps; the test then calls Start, and RunStart steps frames until the count of completed starts
 * moves. That count belongs to VTMain and not to a host, so a test must read it before it triggers
 * a start.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>

#include "app/config/vt_const.h"
#include "core/lifecycle/vt_configure.h"
#include "core/services/vt_services.h"
#include "engine/platform/platform_services.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "main/client_host.h"
#include "startup/boot/startup_steps.h"
#include "startup/boot/vt_main.h"
#include "support/log_expectations.h"

// The client's start and its restart in place, without a window.
namespace vt::main {
namespace {

namespace fs = std::filesystem;

// Counts the calls instead of doing the work, so a test can tell that a step ran once and not
// merely that it ran. The same object stays registered across restarts, so the counts add up over
// all starts of a test.
class CountingSteps final : public startup::IStartupSteps {
 public:
  void FixBugs() override { ++fixes; }
  void Bootstrap() override { ++bootstraps; }
  void SetEnableRuntimeLog(bool on) override { runtimeLog = on; }
  void InitSdkInfo(std::string_view) override {}
  void RegisterRuntimeLogger() override { ++loggers; }
  void OnSdkMonitorSetup() override { ++monitors; }

  int fixes = 0;
  int bootstraps = 0;
  int loggers = 0;
  int monitors = 0;
  bool runtimeLog = false;
};

class ClientStartTest : public ::testing::Test {
 protected:
  ClientStartTest() {
    std::random_device seed;
    dataDir_ = fs::temp_directory_path() / ("vtq-start-" + std::to_string(seed()));
  }
  ~ClientStartTest() override {
    // The host goes before its data folder, so nothing of the client is still using the files when
    // they are removed.
    host_.reset();
    std::error_code ignored;
    fs::remove_all(dataDir_, ignored);
  }

  // A client on a hand-stepped clock over `builtin` (the build's packed content when empty).
  void Make(std::vector<std::string> words, fs::path builtin = {},
            std::optional<int> frameRate = std::nullopt) {
    ClientHost::Options options;
    options.frameRate = frameRate;
    options.dataDir = dataDir_;
    options.builtinDir = std::move(builtin);
    options.launchWords = std::move(words);
    auto clock = std::make_unique<engine::ManualClock>();
    // The host takes ownership of the clock, so this plain pointer is good only while host_ lives.
    clock_ = clock.get();
    options.clock = std::move(clock);
    host_ = std::make_unique<ClientHost>(std::move(options));
    core::VTServices::Instance()->Register<startup::IStartupSteps>(steps_);
  }
  // Runs frames until the start completes (or a second of frames passed).
  bool RunStart(int startsBefore) {
    // The limit is 2000 frames of 1/60 second, about 33 seconds on the client's clock. With the
    // 300 microsecond pause in Frame, a start that never completes costs at least 0.6 seconds of
    // real time before this gives false.
    for (int i = 0; i < 2000 && startup::VTMain::StartsCompleted() == startsBefore; ++i) Frame();
    return startup::VTMain::StartsCompleted() > startsBefore;
  }
  void Frame() {
    clock_->Advance(1.0 / 60.0);
    host_->Frame();
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }

  fs::path dataDir_;
  engine::ManualClock* clock_ = nullptr;
  std::unique_ptr<ClientHost> host_;
  Ptr<CountingSteps> steps_ = MakePtr<CountingSteps>();
};

TEST_F(ClientStartTest, TheStartRunsItsStepsAndARestartHooksTheQuitOnce) {
  Make({"DEBUG=true"});
  int starts = startup::VTMain::StartsCompleted();
  host_->Start();
  ASSERT_TRUE(RunStart(starts));
  EXPECT_EQ(core::VTConfigure::ProjectNickName(), startup::VTMain::kProductCode);
  EXPECT_EQ(steps_->fixes, 1);
  EXPECT_EQ(steps_->bootstraps, 1);
  EXPECT_TRUE(steps_->runtimeLog);
  EXPECT_EQ(steps_->loggers, 1) << "the debug word registers the runtime log";
  EXPECT_EQ(steps_->monitors, 1);
  EXPECT_EQ(startup::VTMain::HttpDefaults().connectTimeout, std::chrono::milliseconds(3000));
  EXPECT_EQ(startup::VTMain::HttpDefaults().maxRetries, 3);
  // The baseline is taken after the first complete start; each restart has to come back to exactly
  // this number, so an object that survives a reload shows up.
  const int objects = host_->GetEngine().Scene().LiveObjectCount();

  for (int restart = 0; restart < 2; ++restart) {
    // Read again before each reload: with the older value the previous start would already satisfy
    // RunStart, and no frame would run.
    starts = startup::VTMain::StartsCompleted();
    startup::VTMain::ReloadGame();
    // The restart released the services: the start-up services install themselves again.
    core::VTServices::Instance()->Register<startup::IStartupSteps>(steps_);
    ASSERT_TRUE(RunStart(starts));
  }
  EXPECT_EQ(host_->GetEngine().Scene().LiveObjectCount(), objects);
  // Only the difference counts. A hook added by each of the three starts would raise it by 3 for a
  // single quit request.
  const int quits = startup::VTMain::QuitRequests();
  EXPECT_TRUE(host_->Platform().Lifecycle().RequestQuit());
  EXPECT_EQ(startup::VTMain::QuitRequests(), quits + 1) << "one quit hook after two restarts";
}

// The start paces the engine at the game's own rate unless the settings name one, and a restart
// keeps the settings' rate rather than going back to the game's.
TEST_F(ClientStartTest, TheStartPacesFramesAtTheSettingsRateOrTheGames) {
  // Kept from before the first host, to compare with once that host is gone.
  const int gameRate = app::VTConst::TargetFrameRate;
  for (std::optional<int> settings : {std::optional<int>(), std::optional<int>(50)}) {
    SCOPED_TRACE(settings ? "the settings' rate" : "the game's rate");
    Make({}, {}, settings);
    // Zero clears whatever rate the engine had, so the value read after the start must have been
    // set by the start itself. The same is done again before the reload.
    host_->GetEngine().SetTargetFrameRate(0);
    int starts = startup::VTMain::StartsCompleted();
    host_->Start();
    ASSERT_TRUE(RunStart(starts));
    // Without a setting this expects gameRate; with the setting 50 it expects 50.
    EXPECT_EQ(host_->GetEngine().TargetFrameRate(), settings.value_or(gameRate));
    host_->GetEngine().SetTargetFrameRate(0);
    starts = startup::VTMain::StartsCompleted();
    startup::VTMain::ReloadGame();
    core::VTServices::Instance()->Register<startup::IStartupSteps>(steps_);
    ASSERT_TRUE(RunStart(starts));
    EXPECT_EQ(host_->GetEngine().TargetFrameRate(), settings.value_or(gameRate));
    host_.reset();
    EXPECT_EQ(app::VTConst::TargetFrameRate, gameRate) << "the game's own rate comes back";
  }
}

TEST_F(ClientStartTest, WithoutItsFirstSceneTheStartStopsBeforeTheMonitor) {
  // The packed content without the start-up template.
  fs::path builtin = dataDir_ / "builtin";
  // The recursive copy makes the folder "builtin" but not its parent, so the data folder has to
  // exist first.
  fs::create_directories(dataDir_);
  fs::copy(DefaultBuiltinDir(), builtin, fs::copy_options::recursive);
  fs::remove(builtin / "abs" / "1200000000000000101.bytes");
  Make({}, builtin);
  testing::ExpectLoggedError missing("1200000000000000101.bytes");
  int starts = startup::VTMain::StartsCompleted();
  host_->Start();
  // Here the wait is meant to run through all its frames, since the start must never complete.
  EXPECT_FALSE(RunStart(starts));
  EXPECT_EQ(steps_->monitors, 0);
  EXPECT_FALSE(steps_->runtimeLog);
}

}  // namespace
}  // namespace vt::main
