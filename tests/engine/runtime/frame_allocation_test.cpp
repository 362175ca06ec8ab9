// Proves that a frame of an idle scene allocates nothing: this program's global operator new
// counts the allocations made while a test has counting switched on.
#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "support/counting_new.h"
#include "support/engine_fixture.h"

using vt::testing::counting_new::allocations;
using vt::testing::counting_new::counting;

namespace vt::engine {
namespace {

using testing::EngineTest;

constexpr int kObjects = 300;
constexpr int kFrames = 300;
constexpr int kWarmUpFrames = 10;

// A component of a busy but idle screen: hooks every frame, routines that wake now and then,
// and a repeating call by name.
class Busy : public Component {
 public:
  int ticks = 0;
  double moved = 0.0;
  void Tick() { ++ticks; }
  Routine Pulse() {
    for (;;) {
      co_await WaitSeconds(0.25);
      ++ticks;
      co_await NextFrame();
      co_await WaitFrames(2);
      co_await WaitEndOfFrame();
    }
  }
  Routine Sleep() { co_await WaitSeconds(1000.0); }

 protected:
  void Update() override {
    moved += Scene().GetTime().DeltaTime();
    GetTransform().SetLocalPosition({moved, 0.0, 40000.0});
  }
  void LateUpdate() override { GetTransform().Position(); }
};

class Quiet : public Component {};

// Stands for per-frame engine work outside components: a renderer walking the scene.
class Counter : public Trackable {
 public:
  explicit Counter(const vt::engine::Scene& scene) : scene_(scene) {}
  int steps = 0;
  int visited = 0;
  void Step() {
    ++steps;
    visited = 0;
    scene_.VisitComponents<Busy>([this](Busy&) { ++visited; });
  }

 private:
  const vt::engine::Scene& scene_;
};

class FrameAllocationTest : public EngineTest {};

TEST_F(FrameAllocationTest, AFrameOfAnIdleSceneAllocatesNothing) {
  GetEngine().Registry().Register<Busy>(
      [](ComponentDescriber<Busy>& d) { d.Method("Tick", &Busy::Tick); });
  Counter counter(Scene());
  GetEngine().AddFrameStep(FrameStage::EarlyUpdate, Bind(&counter, &Counter::Step));
  std::vector<Ref<Busy>> busy;
  Ref<SceneObject> root = Scene().CreateObject("root");
  for (int i = 0; i < kObjects; ++i) {
    Ref<SceneObject> object = Scene().CreateObject("item", &root->GetTransform());
    object->AddComponent<Quiet>();
    Ref<Busy> component = object->AddComponent<Busy>();
    component->StartRoutine(component->Pulse());
    component->StartRoutine(component->Sleep());
    component->InvokeRepeating("Tick", 0.1, 0.5);
    busy.push_back(component);
  }
  StepFrames(kWarmUpFrames);

  allocations = 0;
  counting = true;
  StepFrames(kFrames);
  counting = false;

  EXPECT_EQ(allocations.load(), 0) << "allocations over " << kFrames << " frames";
  EXPECT_GT(busy.front()->ticks, 0);
  EXPECT_EQ(counter.steps, kWarmUpFrames + kFrames);
  EXPECT_EQ(counter.visited, kObjects);
  EXPECT_EQ(Scene().LiveComponentCount(), 1 + 3 * kObjects);
}

// The counter itself works: a frame that creates an object is seen.
TEST_F(FrameAllocationTest, TheCounterSeesAllocations) {
  allocations = 0;
  counting = true;
  Scene().CreateObject("new");
  Step();
  counting = false;
  EXPECT_GT(allocations.load(), 0);
}

}  // namespace
}  // namespace vt::engine
