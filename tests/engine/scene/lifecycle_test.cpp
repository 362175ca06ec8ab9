/*
 * Pins down when component hooks run and what destruction leaves behind. Recording components
 * write each hook they receive to a shared journal, and the tests step frames, take the journal
 * and compare it with the expected order. The first tests cover frame order, activation, late
 * additions and throwing hooks; the next cover immediate and deferred destruction, also from
 * within hooks; the last covers pause and quit. Taking the journal also empties it, so each
 * comparison sees only what happened since the last one.
 */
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

// What the hooks of the components below saw, in order.
std::vector<std::string> journal;

// Writes each hook as tag and name, such as "r.Update". The tag is read when the hook runs, so
// hooks that run inside AddComponent still carry the default "r", even if the caller sets another
// tag right after.
class Recorder : public Component {
 public:
  std::string tag = "r";

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnBeforeDraw() override { Note("OnBeforeDraw"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Note(const char* hook) { journal.push_back(tag + "." + hook); }
};

// Marks in the journal where the renderer is called, so drawing can be placed among the hooks.
class Drawer final : public FrameRenderer {
 public:
  void DrawFrame(Scene&) override { journal.push_back("draw"); }
};

class LifecycleTest : public EngineTest {
 protected:
  LifecycleTest() { journal.clear(); }
  // The journal so far, emptied.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
  // The same without the hooks every running component sees each frame.
  std::vector<std::string> TakeChanges() {
    // Update is kept on purpose, since the tests use it to place Start before the first update.
    // The leading dot in each suffix ties the match to the whole hook name.
    std::vector<std::string> changes;
    for (std::string& entry : Take()) {
      bool everyFrame = entry.ends_with(".FixedUpdate") || entry.ends_with(".LateUpdate") ||
                        entry.ends_with(".OnBeforeDraw");
      if (!everyFrame) changes.push_back(std::move(entry));
    }
    return changes;
  }
};

// Steps through a frame with a routine and an end-of-frame wait, to see where they fall.
class FrameWatcher : public Recorder {
 public:
  // Its entry falls between Update and LateUpdate, in each frame from the first step after it is
  // started.
  Routine Watch() {
    for (;;) {
      co_await NextFrame();
      journal.push_back("routine");
    }
  }
  // Its entry comes after the draw, as the last of the frame.
  Routine AtEnd() {
    for (;;) {
      co_await WaitEndOfFrame();
      journal.push_back("end of frame");
    }
  }
};

TEST_F(LifecycleTest, HooksRunInTheFrameOrder) {
  GetEngine().SetFrameRenderer(MakePtr<Drawer>());
  // With this fixed step the expected lists hold exactly one FixedUpdate per frame; another length
  // could give several or none.
  GetEngine().GetTime().SetFixedDeltaTime(kFrameSeconds);
  Ref<SceneObject> object = Scene().CreateObject("watched");
  Ref<FrameWatcher> watcher = object->AddComponent<FrameWatcher>();
  // Woken and enabled before AddComponent returns.
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  watcher->StartRoutine(watcher->Watch());
  watcher->StartRoutine(watcher->AtEnd());

  Step();
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "routine",
                                      "r.LateUpdate", "r.OnBeforeDraw", "draw", "end of frame"}));
  // The second frame repeats the first without Start, which runs once, ahead of the first
  // FixedUpdate.
  Step();
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"r.FixedUpdate", "r.Update", "routine", "r.LateUpdate",
                                      "r.OnBeforeDraw", "draw", "end of frame"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenActivatedAndDisabledComponentsStartWhenEnabled) {
  Ref<SceneObject> parent = Scene().CreateObject("parent");
  // The parent is switched off before the child exists, so the recorder is added to an object that
  // is inactive through its parent and does not wake.
  parent->SetActive(false);
  Ref<SceneObject> child = Scene().CreateObject("child", &parent->GetTransform());
  Ref<Recorder> recorder = child->AddComponent<Recorder>();
  StepFrames(2);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(child->ActiveInHierarchy());

  parent->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  // Disabled before any frame has run, so Start is still owed.
  recorder->SetEnabled(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable"}));
  Step();
  EXPECT_TRUE(Take().empty()) << "a disabled component neither starts nor updates";

  recorder->SetEnabled(true);
  Step();
  // OnEnable comes again but Awake does not, and the owed Start runs in the step, before the first
  // Update.
  EXPECT_EQ(TakeChanges(), (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update"}));
}

// Adds a recorder during its own update: the new one starts in the next frame, before it updates.
class Spawner : public Component {
 protected:
  void Update() override {
    // Without this guard each frame would add another recorder.
    if (spawned_) return;
    spawned_ = true;
    Object().AddComponent<Recorder>()->tag = "late";
  }

 private:
  bool spawned_ = false;
};

TEST_F(LifecycleTest, AComponentAddedDuringUpdateStartsBeforeItsFirstUpdate) {
  Scene().CreateObject("spawner")->AddComponent<Spawner>();
  Step();
  // Its tag was set after Awake and OnEnable ran inside AddComponent.
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  // The full journal just compared also lacks LateUpdate and OnBeforeDraw: the newcomer gets no
  // frame hook until it has started.
  Step();
  EXPECT_EQ(TakeChanges(), (std::vector<std::string>{"late.Start", "late.Update"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndReparentingUnderItToo) {
  Ref<SceneObject> parent = Scene().CreateObject("parent");
  Ref<SceneObject> child = Scene().CreateObject("child", &parent->GetTransform());
  child->AddComponent<Recorder>();
  Ref<SceneObject> loose = Scene().CreateObject("loose");
  loose->AddComponent<Recorder>()->tag = "loose";
  // Drops the Awake and OnEnable entries from the setup.
  Take();

  parent->SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable"}));
  // The child's own flag is unchanged; it is inactive only through its parent.
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());

  // An active object moved under an inactive parent is disabled at once, with no frame in between.
  loose->GetTransform().SetParent(&parent->GetTransform(), true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"loose.OnDisable"}));
  parent->SetActive(true);
  // Both were already awake, so reactivation brings OnEnable alone, in the order of the children.
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnEnable", "loose.OnEnable"}));
}

// A hook that throws is logged with its context, and the rest of the frame runs.
class Faulty : public Component {
 protected:
  void Update() override { throw ArgumentError("broken on purpose"); }
};

TEST_F(LifecycleTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
  Scene().CreateObject("faulty")->AddComponent<Faulty>();
  Scene().CreateObject("fine")->AddComponent<Recorder>();
  Take();
  {
    // The logged text names the hook, the component type and the object, then gives the
    // exception's message.
    vt::testing::ExpectLoggedError expected(
        "Update of Faulty on 'faulty' failed: broken on purpose");
    Step();
  }
  std::vector<std::string> seen = Take();
  // The first check shows that other components still got their Update, the second that later
  // stages of the same frame ran.
  EXPECT_NE(std::find(seen.begin(), seen.end(), "r.Update"), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "r.OnBeforeDraw"), seen.end());
}

// --- Destruction -------------------------------------------------------------------------------

// Destroys its own object from one of its hooks, then keeps using its members.
class SelfDestroyer : public Recorder {
 public:
  bool immediate = true;
  int countAfter = 0;
  // Should be dropped with its component while it waits; if it ever resumed, "never" would show up
  // in the journal.
  Routine Linger() {
    co_await WaitSeconds(10.0);
    journal.push_back("never");
  }
  void Tick() { journal.push_back("tick"); }

 protected:
  void Update() override {
    Recorder::Update();
    // Built from the object reference because both destroy calls take a Ref.
    Ref<SceneObject> self(&Object());
    if (immediate) {
      Scene().DestroyImmediate(self);
    } else {
      Scene().Destroy(self);
    }
    // Storage lives to the end of the frame, so members stay usable after the call.
    countAfter = static_cast<int>(tag.size());
  }
};

// InvokeRepeating finds its method by name, so Tick must be described before the test schedules
// it.
void DescribeSelfDestroyer(ComponentRegistry& registry) {
  registry.Register<SelfDestroyer>(
      [](ComponentDescriber<SelfDestroyer>& d) { d.Method("Tick", &SelfDestroyer::Tick); });
}

TEST_F(LifecycleTest, DestroyingItselfInItsOwnHookWithRoutinesAndTimersPendingIsClean) {
  DescribeSelfDestroyer(GetEngine().Registry());
  for (bool immediate : {true, false}) {
    Ref<SceneObject> object = Scene().CreateObject("doomed");
    // The child's recorder shows that destruction reaches the whole tree and runs its hooks.
    Scene().CreateObject("child", &object->GetTransform())->AddComponent<Recorder>()->tag = "kid";
    Ref<SelfDestroyer> doomed = object->AddComponent<SelfDestroyer>();
    doomed->immediate = immediate;
    doomed->StartRoutine(doomed->Linger());
    doomed->InvokeRepeating("Tick", 5.0, 1.0);
    // Only the routine is counted here; the repeating call has its own count, checked below.
    EXPECT_EQ(Scene().Routines().RoutineCount(), 1);
    Take();

    Step();
    std::vector<std::string> seen = Take();
    // Both ways of destroying must have emptied the references by the end of the step, along with
    // the routine and the timer.
    EXPECT_FALSE(object) << "immediate " << immediate;
    EXPECT_FALSE(doomed);
    EXPECT_EQ(Scene().Routines().RoutineCount(), 0);
    EXPECT_EQ(Scene().Routines().InvokeCount(), 0);
    EXPECT_NE(std::find(seen.begin(), seen.end(), "r.OnDestroy"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "kid.OnDestroy"), seen.end());
    if (!immediate) {
      // Deferred: it still ran the rest of its frame before going.
      auto late = std::find(seen.begin(), seen.end(), "r.LateUpdate");
      auto gone = std::find(seen.begin(), seen.end(), "r.OnDestroy");
      // If LateUpdate were missing, find would return the end, which is not before OnDestroy, so
      // the check would fail then too.
      EXPECT_LT(late, gone);
    }
    // A routine or timer that had outlived its component could write "never" or "tick" during
    // these frames.
    StepFrames(600);
    EXPECT_TRUE(Take().empty());
    // Each round must leave the scene empty, or the counts of the second round would be off.
    EXPECT_EQ(Scene().LiveObjectCount(), 0);
    EXPECT_EQ(Scene().LiveComponentCount(), 0);
  }
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsTheObjectAndNeverWokenOnesGetNoDestroyHook) {
  Ref<SceneObject> object = Scene().CreateObject("holder");
  Ref<Recorder> recorder = object->AddComponent<Recorder>();
  Ref<SceneObject> sleeper = Scene().CreateObject("sleeper");
  // Inactive before its recorder is added, so that recorder never wakes.
  sleeper->SetActive(false);
  sleeper->AddComponent<Recorder>()->tag = "sleeper";
  Take();

  Scene().Destroy(Ref<Component>(recorder));
  EXPECT_TRUE(recorder) << "destruction waits for the end of the frame";
  Scene().Destroy(Ref<Component>(recorder));  // asked twice: destroyed once
  Step();
  EXPECT_FALSE(recorder);
  EXPECT_TRUE(object);
  // What remains is the object's transform, which counts as a component.
  EXPECT_EQ(object->ComponentCount(), 1);
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);

  Scene().DestroyImmediate(sleeper);
  std::vector<std::string> seen = Take();
  // The journal covers both the step and the immediate destruction, so one entry proves that the
  // double request ran the hook once.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "r.OnDestroy"), 1);
  EXPECT_EQ(std::find(seen.begin(), seen.end(), "sleeper.OnDestroy"), seen.end());
  EXPECT_EQ(Scene().LiveObjectCount(), 1);
  EXPECT_EQ(Scene().LiveComponentCount(), 1);
}

// Destroys other objects from its destroy hook: a sibling, and the object it sits on again.
class Chain : public Component {
 public:
  Ref<SceneObject> next;

 protected:
  void OnDestroy() override {
    Scene().Destroy(next);
    // The object is already being destroyed, so this call must do nothing; if it ran the hook
    // again, the hook would call itself without end.
    Scene().DestroyImmediate(Ref<SceneObject>(&Object()));
  }
};

TEST_F(LifecycleTest, DestroyHooksThatDestroyMoreAreFollowedInTheSamePass) {
  Ref<SceneObject> first = Scene().CreateObject("first");
  Ref<SceneObject> second = Scene().CreateObject("second");
  Ref<SceneObject> third = Scene().CreateObject("third");
  first->AddComponent<Chain>()->next = second;
  second->AddComponent<Chain>()->next = third;
  // Only the first object is asked for; the other two go through the hooks, one after the other. A
  // request made during the destruction pass must be handled in that pass, since just one frame is
  // stepped.
  Scene().Destroy(first);
  Step();
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_FALSE(third);
  EXPECT_EQ(Scene().LiveObjectCount(), 0);
}

TEST_F(LifecycleTest, ClearSceneKeepsWhatIsKeptAcrossLoads) {
  Ref<SceneObject> screen = Scene().CreateObject("screen");
  Ref<SceneObject> manager = Scene().CreateObject("manager", &screen->GetTransform());
  Scene().KeepAcrossLoads(manager);
  // Keeping the manager takes it out from under the screen; as a child it would have gone with its
  // parent.
  EXPECT_EQ(manager->GetTransform().Parent(), nullptr);
  Scene().ClearScene();
  EXPECT_FALSE(screen);
  EXPECT_TRUE(manager);
  EXPECT_EQ(Scene().RootCount(), 1);
}

// --- Application events ------------------------------------------------------------------------

class AppListener : public Component {
 protected:
  void OnApplicationPause(bool paused) override {
    journal.push_back(paused ? "paused" : "resumed");
  }
  void OnApplicationQuit() override { journal.push_back("quit"); }
};

TEST_F(LifecycleTest, PauseAndQuitReachAwakeComponentsOncePerChange) {
  Scene().CreateObject("listener")->AddComponent<AppListener>();
  // Repeated calls with the same state are not passed on. No frame is stepped in this test, so the
  // events arrive during the calls themselves.
  GetEngine().SetApplicationPaused(true);
  GetEngine().SetApplicationPaused(true);
  GetEngine().SetApplicationPaused(false);
  GetEngine().RequestQuit();
  GetEngine().RequestQuit();
  EXPECT_EQ(Take(), (std::vector<std::string>{"paused", "resumed", "quit"}));
  EXPECT_TRUE(GetEngine().QuitRequested());
}

}  // namespace
}  // namespace vt::engine
