/*
 * Drives whole frames through the engine and checks the order of work inside a frame, the refusal
 * of a frame within a frame, the pacing of the run loop and the release of a scene with its
 * engine. The frame tests step a fixture's engine by hand, while the life tests build their own,
 * on a real clock for Run and a manual one for release. Hooks, frame steps and the posted task
 * append to one shared journal, so its order is the order in which they ran.
 */
#include <time.h>

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "support/engine_fixture.h"
#include "support/log_expectations.h"

namespace vt::engine {
namespace {

using testing::EngineTest;

std::vector<std::string> journal;

class Script : public Component {
 protected:
  void Update() override { journal.emplace_back("Update"); }
  void LateUpdate() override { journal.emplace_back("LateUpdate"); }
  void OnBeforeDraw() override { journal.emplace_back("OnBeforeDraw"); }
};

// Engine work outside components, bound to an owner that may go.
class Module : public Trackable {
 public:
  explicit Module(std::string name) : name_(std::move(name)) {}
  void Step() { journal.push_back(name_); }

 private:
  std::string name_;
};

// Calls back into the engine whose frame is running it. The pointer must be set before the first
// step, since Update uses it unchecked.
class Nested : public Component {
 public:
  Engine* engine = nullptr;

 protected:
  void Update() override { engine->Frame(); }
};

class EngineFrameTest : public EngineTest {
 protected:
  // The journal outlives each test, so it is emptied before every test body; the exact comparisons
  // would otherwise see old entries.
  EngineFrameTest() { journal.clear(); }
};

TEST_F(EngineFrameTest, FrameStepsRunAtTheirStagesWhileTheirOwnersLive) {
  Scene().CreateObject("script")->AddComponent<Script>();
  Module early("early");
  Module after("after update");
  Module late("after late update");
  // On the heap so that the test can destroy it between the two frames.
  auto end = std::make_unique<Module>("end");
  GetEngine().MainThread().Post([] { journal.emplace_back("posted"); });
  // The steps are added in the reverse of their stage order, so the expected journal can come only
  // from the stages.
  GetEngine().AddFrameStep(FrameStage::EndOfFrame, Bind(end.get(), &Module::Step));
  GetEngine().AddFrameStep(FrameStage::AfterLateUpdate, Bind(&late, &Module::Step));
  GetEngine().AddFrameStep(FrameStage::AfterUpdate, Bind(&after, &Module::Step));
  int earlyStep = GetEngine().AddFrameStep(FrameStage::EarlyUpdate, Bind(&early, &Module::Step));

  Step();
  EXPECT_EQ(journal,
            (std::vector<std::string>{"posted", "early", "Update", "after update", "LateUpdate",
                                      "after late update", "OnBeforeDraw", "end"}));
  journal.clear();
  // Two ways for a step to end: one is removed by its id while its owner lives, the other is never
  // removed but loses its owner.
  GetEngine().RemoveFrameStep(earlyStep);
  end.reset();
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"Update", "after update", "LateUpdate",
                                               "after late update", "OnBeforeDraw"}));
}

TEST_F(EngineFrameTest, AFrameCannotRunInsideAFrame) {
  Scene().CreateObject("nested")->AddComponent<Nested>()->engine = &GetEngine();
  {
    vt::testing::ExpectLoggedError expected("a frame cannot run inside another frame");
    Step();
  }
  // Only the outer frame counts; the refused inner call adds nothing.
  EXPECT_EQ(GetTime().FrameCount(), 1);
  // With the nested component gone, this step shows that the engine still runs frames after a
  // refusal.
  Scene().ClearScene();
  Step();
  EXPECT_EQ(GetTime().FrameCount(), 2);
}

// Asks to quit on its third frame.
class Quitter : public Component {
 public:
  Engine* engine = nullptr;
  int frames = 0;

 protected:
  void Update() override {
    if (++frames == 3) engine->RequestQuit();
  }
};

TEST(EngineLifeTest, RunKeepsToItsRateUntilAQuitIsAsked) {
  constexpr int kRate = 100;
  Engine engine(std::make_unique<RealClock>());
  Ref<Quitter> quitter = engine.Scene().CreateObject("quitter")->AddComponent<Quitter>();
  quitter->engine = &engine;
  engine.SetTargetFrameRate(kRate);
  engine.Run();
  EXPECT_EQ(quitter->frames, 3);
  // Three periods of 0.01 s make 0.03 s; the bound of 0.025 s leaves half a period of slack.
  EXPECT_GE(engine.GetTime().RealtimeSinceStartup(), 2.5 / kRate);
}

// Between frames the loop sleeps to its rate: the thread uses little processor time, and the
// frames keep to the rate without drifting.
TEST(EngineLifeTest, RunSleepsBetweenFramesUntilItIsDone) {
  constexpr int kRate = 100;
  constexpr int kFrames = 30;
  Engine engine(std::make_unique<RealClock>());
  int frames = 0;
  timespec cpuBefore{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuBefore);
  const auto began = std::chrono::steady_clock::now();
  engine.SetTargetFrameRate(kRate);
  engine.Run([&] { return ++frames == kFrames; });
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  timespec cpuAfter{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuAfter);
  // The nanosecond part may be negative: from 1.9 s to 2.1 s it is 1 - 0.8 = 0.2 s.
  const double cpu = static_cast<double>(cpuAfter.tv_sec - cpuBefore.tv_sec) +
                     static_cast<double>(cpuAfter.tv_nsec - cpuBefore.tv_nsec) / 1e9;
  EXPECT_EQ(frames, kFrames);
  EXPECT_EQ(engine.GetTime().FrameCount(), kFrames);
  EXPECT_GE(wall, (kFrames - 1.5) / kRate);
  EXPECT_LT(cpu, wall / 2) << "the loop spins between frames";
  // Ending through the predicate is not a quit request.
  EXPECT_FALSE(engine.QuitRequested());
}

TEST(EngineLifeTest, EnginesAreMadeAndReleasedByTheirOwners) {
  for (int round = 0; round < 2; ++round) {
    auto engine = std::make_unique<Engine>(std::make_unique<ManualClock>());
    Ref<SceneObject> object = engine->Scene().CreateObject("object");
    object->AddComponent<Script>();
    // The script and the object's own transform.
    EXPECT_EQ(engine->Scene().LiveComponentCount(), 2);
    engine.reset();
    EXPECT_FALSE(object) << "the engine's scene goes with it";
  }
}

}  // namespace
}  // namespace vt::engine
