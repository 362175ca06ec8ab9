#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/routines/routine_runner.h"
#include "engine/runtime/engine.h"
#include "support/engine_fixture.h"
#include "support/log_expectations.h"

namespace vt::engine {
namespace {

using testing::EngineTest;

// Runs the routines the tests hand it and counts what they reached.
class Runner : public Component {
 public:
  int reached = 0;
  std::int64_t resumedInFrame = -1;

  Routine AfterSeconds(double seconds) {
    co_await WaitSeconds(seconds);
    Reached();
  }
  Routine AfterRealSeconds(double seconds) {
    co_await WaitRealSeconds(seconds);
    Reached();
  }
  Routine AfterFrames(int frames) {
    co_await WaitFrames(frames);
    Reached();
  }
  Routine Until(const bool& flag) {
    co_await WaitUntil([&flag] { return flag; });
    Reached();
  }
  // Loops on 0-second waits: each must end in a later frame, or this would hang the frame.
  Routine Spin() {
    for (;;) {
      co_await WaitSeconds(0.0);
      Reached();
    }
  }
  Routine Inner() {
    co_await NextFrame();
    ++reached;
    co_await NextFrame();
    ++reached;
  }
  Routine Outer() {
    co_await Inner();
    reached += 10;
  }
  Routine Throws() {
    co_await NextFrame();
    throw ArgumentError("routine broke");
  }
  Routine ThrowsInside() {
    co_await Throws();
    reached = 100;  // never: the nested failure ends the outer routine too
  }
  Routine StopsItself() {
    co_await NextFrame();
    StopAllRoutines();
    ++reached;  // the rest of this step still runs; the routine ends at its next wait
    co_await NextFrame();
    reached = 100;
  }
  Routine DestroysItsObject() {
    co_await NextFrame();
    Scene().DestroyImmediate(Ref<SceneObject>(&Object()));
    ++reached;
    co_await NextFrame();
    reached = 100;
  }

 private:
  void Reached() {
    ++reached;
    resumedInFrame = Scene().GetTime().FrameCount();
  }
};

class RoutineTest : public EngineTest {
 protected:
  Ref<Runner> MakeRunner(std::string name = "runner") {
    return Scene().CreateObject(std::move(name))->AddComponent<Runner>();
  }
};

TEST_F(RoutineTest, AWaitOfZeroSecondsResumesInALaterFrame) {
  Ref<Runner> runner = MakeRunner();
  Step();
  runner->StartRoutine(runner->Spin());
  EXPECT_EQ(runner->reached, 0);
  Step();
  EXPECT_EQ(runner->reached, 1);
  EXPECT_EQ(runner->resumedInFrame, 2);
  StepFrames(3);
  EXPECT_EQ(runner->reached, 4) << "once a frame, never twice in one";
}

TEST_F(RoutineTest, WaitsFollowTheirClocks) {
  Ref<Runner> scaled = MakeRunner("scaled");
  Ref<Runner> real = MakeRunner("real");
  Ref<Runner> frames = MakeRunner("frames");
  scaled->StartRoutine(scaled->AfterSeconds(1.0));
  real->StartRoutine(real->AfterRealSeconds(1.0));
  frames->StartRoutine(frames->AfterFrames(3));

  GetEngine().GetTime().SetTimeScale(0.5);
  StepFrames(2, 0.1);
  EXPECT_EQ(frames->reached, 0);
  Step(0.1);
  EXPECT_EQ(frames->reached, 1);
  StepFrames(7, 0.1);  // one real second so far, half a scaled one
  EXPECT_EQ(real->reached, 1);
  EXPECT_EQ(scaled->reached, 0);
  GetEngine().GetTime().SetTimeScale(0.0);
  StepFrames(20, 0.1);
  EXPECT_EQ(scaled->reached, 0) << "held while time stands still";
  GetEngine().GetTime().SetTimeScale(1.0);
  StepFrames(4, 0.1);
  EXPECT_EQ(scaled->reached, 0);
  Step(0.1);
  EXPECT_EQ(scaled->reached, 1);
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrameOn) {
  Ref<Runner> runner = MakeRunner();
  bool flag = true;
  runner->StartRoutine(runner->Until(flag));
  EXPECT_EQ(runner->reached, 0);
  Step();
  EXPECT_EQ(runner->reached, 1);
  flag = false;
  runner->StartRoutine(runner->Until(flag));
  StepFrames(3);
  EXPECT_EQ(runner->reached, 1);
  flag = true;
  Step();
  EXPECT_EQ(runner->reached, 2);
}

TEST_F(RoutineTest, ANestedRoutineRunsToItsEndFirst) {
  Ref<Runner> runner = MakeRunner();
  RoutineHandle handle = runner->StartRoutine(runner->Outer());
  Step();
  EXPECT_EQ(runner->reached, 1);
  Step();
  EXPECT_EQ(runner->reached, 12);
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, EndingAnOuterRoutineFreesTheNestedOneItWaitsOn) {
  // The sanitizer's leak check sees any coroutine frame left behind.
  Ref<Runner> destroyed = MakeRunner("destroyed");
  Ref<Runner> stopped = MakeRunner("stopped");
  destroyed->StartRoutine(destroyed->Outer());
  RoutineHandle handle = stopped->StartRoutine(stopped->Outer());
  Step();
  EXPECT_EQ(destroyed->reached, 1);
  Scene().DestroyImmediate(Ref<SceneObject>(&destroyed->Object()));
  stopped->StopRoutine(handle);
  StepFrames(3);
  EXPECT_EQ(stopped->reached, 1);
  EXPECT_EQ(Scene().Routines().RoutineCount(), 0);
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEndedAndTheFrameGoesOn) {
  Ref<Runner> failing = MakeRunner("failing");
  Ref<Runner> nested = MakeRunner("nested");
  Ref<Runner> healthy = MakeRunner("healthy");
  RoutineHandle direct = failing->StartRoutine(failing->Throws());
  RoutineHandle outer = nested->StartRoutine(nested->ThrowsInside());
  healthy->StartRoutine(healthy->Spin());
  {
    vt::testing::ExpectLoggedError expected("routine broke");
    Step();
  }
  EXPECT_EQ(vt::testing::LoggedErrors().size(), 2u);
  EXPECT_FALSE(direct.IsRunning());
  EXPECT_FALSE(outer.IsRunning());
  EXPECT_EQ(nested->reached, 0);
  EXPECT_EQ(healthy->reached, 1);
  StepFrames(2);
  EXPECT_EQ(healthy->reached, 3);
}

TEST_F(RoutineTest, RoutinesEndWithTheirComponentOrItsObjectsDeactivation) {
  Ref<Runner> destroyed = MakeRunner("destroyed");
  Ref<Runner> deactivated = MakeRunner("deactivated");
  Ref<Runner> disabled = MakeRunner("disabled");
  RoutineHandle a = destroyed->StartRoutine(destroyed->AfterSeconds(0.5));
  RoutineHandle b = deactivated->StartRoutine(deactivated->AfterSeconds(0.5));
  RoutineHandle c = disabled->StartRoutine(disabled->AfterSeconds(0.5));
  Scene().Destroy(Ref<Component>(destroyed));
  deactivated->Object().SetActive(false);
  disabled->SetEnabled(false);  // a disabled component keeps its routines
  StepFrames(60);
  EXPECT_FALSE(a.IsRunning());
  EXPECT_FALSE(b.IsRunning());
  EXPECT_EQ(deactivated->reached, 0);
  EXPECT_EQ(disabled->reached, 1);
  EXPECT_FALSE(c.IsRunning());

  {
    // Nor does an inactive object start new ones.
    RoutineHandle refused = deactivated->StartRoutine(deactivated->Spin());
    EXPECT_FALSE(refused);
  }
  EXPECT_EQ(Scene().Routines().RoutineCount(), 0);
}

TEST_F(RoutineTest, ARoutineMayStopItselfOrDestroyItsObjectMidStep) {
  Ref<Runner> stopper = MakeRunner("stopper");
  Ref<Runner> destroyer = MakeRunner("destroyer");
  Runner* destroyerStorage = destroyer.Get();
  RoutineHandle stops = stopper->StartRoutine(stopper->StopsItself());
  destroyer->StartRoutine(destroyer->DestroysItsObject());
  Step();
  EXPECT_FALSE(stops.IsRunning());
  EXPECT_EQ(stopper->reached, 1);
  EXPECT_FALSE(destroyer);
  (void)destroyerStorage;  // its storage outlived the step that used it; ASan would tell
  StepFrames(3);
  EXPECT_EQ(stopper->reached, 1);
  EXPECT_EQ(Scene().Routines().RoutineCount(), 0);
  EXPECT_EQ(Scene().LiveObjectCount(), 1);
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatOne) {
  Ref<Runner> runner = MakeRunner();
  RoutineHandle first = runner->StartRoutine(runner->Spin());
  RoutineHandle second = runner->StartRoutine(runner->AfterFrames(2));
  runner->StopRoutine(first);
  EXPECT_FALSE(first.IsRunning());
  EXPECT_TRUE(second.IsRunning());
  StepFrames(2);
  EXPECT_EQ(runner->reached, 1);
}

// --- Calls by name -----------------------------------------------------------------------------

class Caller : public Component {
 public:
  int once = 0;
  int repeated = 0;
  void Once() { ++once; }
  void Repeat() { ++repeated; }
  void Fail() { throw ArgumentError("call failed"); }
};

class InvokeTest : public EngineTest {
 protected:
  InvokeTest() {
    GetEngine().Registry().Register<Caller>([](ComponentDescriber<Caller>& d) {
      d.Method("Once", &Caller::Once)
          .Method("Repeat", &Caller::Repeat)
          .Method("Fail", &Caller::Fail);
    });
    caller = Scene().CreateObject("caller")->AddComponent<Caller>();
  }
  Ref<Caller> caller;
};

TEST_F(InvokeTest, CallsByNameRunOnceOrRepeatUntilCancelledByName) {
  caller->Invoke("Once", 0.5);
  caller->InvokeRepeating("Repeat", 0.25, 0.25);
  EXPECT_TRUE(caller->IsInvoking("Once"));
  StepFrames(4, 0.1);  // 0.4 s
  EXPECT_EQ(caller->once, 0);
  EXPECT_EQ(caller->repeated, 1);
  Step(0.1);
  EXPECT_EQ(caller->once, 1);
  EXPECT_FALSE(caller->IsInvoking("Once"));
  StepFrames(5, 0.1);  // 1.0 s
  EXPECT_EQ(caller->repeated, 4);

  caller->CancelInvoke("Repeat");
  EXPECT_FALSE(caller->IsInvoking());
  StepFrames(10, 0.1);
  EXPECT_EQ(caller->repeated, 4);
}

TEST_F(InvokeTest, ADelayOfZeroRunsInTheNextFrameAndCallsEndWithTheComponent) {
  caller->Invoke("Once", 0.0);
  EXPECT_EQ(caller->once, 0);
  Step();
  EXPECT_EQ(caller->once, 1);

  caller->InvokeRepeating("Repeat", 0.0, 0.1);
  Ref<SceneObject> object(&caller->Object());
  Scene().DestroyImmediate(object);
  StepFrames(5, 0.1);
  EXPECT_EQ(Scene().Routines().InvokeCount(), 0);
}

TEST_F(InvokeTest, UnknownNamesAndFailingCallsAreLogged) {
  {
    vt::testing::ExpectLoggedError expected("has no described method Missing");
    caller->Invoke("Missing", 0.1);
  }
  EXPECT_FALSE(caller->IsInvoking("Missing"));
  caller->InvokeRepeating("Fail", 0.0, 0.1);
  caller->Invoke("Once", 0.0);
  {
    vt::testing::ExpectLoggedError expected("call by name Fail of Caller on 'caller' failed");
    Step(0.1);
  }
  EXPECT_EQ(caller->once, 1);
  EXPECT_TRUE(caller->IsInvoking("Fail")) << "a failing repeat keeps its schedule";
  EXPECT_THROW(caller->InvokeRepeating("Repeat", 0.0, 0.0), ArgumentError);
}

// --- Messages by name --------------------------------------------------------------------------

class Listener : public Component {
 public:
  std::vector<std::string> heard;
  void OnTab(const Value& value) { heard.push_back(value.AsString()); }
  void Ping() { heard.emplace_back("ping"); }
};

TEST_F(InvokeTest, MessagesByNameNeedNoReceiver) {
  GetEngine().Registry().Register<Listener>([](ComponentDescriber<Listener>& d) {
    d.Method("OnTab", &Listener::OnTab).Method("Ping", &Listener::Ping);
  });
  Ref<SceneObject> root = Scene().CreateObject("root");
  Ref<Listener> near = root->AddComponent<Listener>();
  Ref<SceneObject> child = Scene().CreateObject("child", &root->GetTransform());
  child->SetActive(false);
  Ref<Listener> far = child->AddComponent<Listener>();

  EXPECT_EQ(root->SendMessage("Nobody"), 0);
  EXPECT_EQ(root->SendMessage("OnTab", Value("gear")), 1);
  EXPECT_EQ(root->BroadcastMessage("Ping"), 2);
  EXPECT_EQ(near->heard, (std::vector<std::string>{"gear", "ping"}));
  EXPECT_EQ(far->heard, (std::vector<std::string>{"ping"}));
  EXPECT_TRUE(vt::testing::LoggedErrors().empty());
}

}  // namespace
}  // namespace vt::engine
