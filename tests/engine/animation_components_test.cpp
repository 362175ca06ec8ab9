/*
 * Runs the skeleton player and the event-driven state machine as components in a scene, stepping
 * frames and watching what reaches a listener on the object. The listener receives calls by method
 * name and finished meshes, so the tests see the same effects as game code would. The skeleton
 * test follows one JSON skeleton from loading to mesh output. The state machine test sends named
 * events and checks both the machine's state and the animator on a child object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_install.h"
#include "engine/animation/animator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/state_machine.h"
#include "engine/describe/component_registry.h"
#include "engine/render/skeleton_renderer.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

namespace vt::engine {
namespace {

// The logo is 10 wide and centred on x = 5, so its corners lie at x = 0 and x = 10. The mesh
// checks below rely on these numbers.
constexpr const char* kIntroJson = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "logo", "bone": "root", "attachment": "logo"}],
  "skins": [{"name": "default", "attachments": [
    {"slot": "logo", "name": "logo", "texture": "intro", "x": 5, "width": 10, "height": 10}]}],
  "animations": [
    {"name": "idle", "duration": 1},
    {"name": "go", "duration": 0.5, "events": [{"time": 0.25, "name": "Flash", "int": 2}]}
  ]
})";

// Collects what the skeleton and the state machine call by name on the object.
class Listener : public Component, public SkeletonMeshSink {
 public:
  void Flash(const Value& value) { calls.push_back("Flash " + value.ToString()); }
  void Vanish() { calls.push_back("Vanish"); }
  // Counts every mesh but keeps the vertices of the latest one only.
  void OnSkeletonMesh(const SkeletonMesh& mesh) override { ++meshes, vertices = mesh.vertices; }
  std::vector<std::string> calls;
  int meshes = 0;
  std::vector<SkeletonVertex> vertices;
};

class AnimationComponentsTest : public vt::testing::EngineTest {
 protected:
  AnimationComponentsTest() {
    InstallAnimation(GetEngine().Registry());
    // Calls by name find only methods described here, so the registration has to come before a
    // test makes such a call.
    GetEngine().Registry().Register<Listener>([](ComponentDescriber<Listener>& d) {
      d.Method("Flash", &Listener::Flash).Method("Vanish", &Listener::Vanish);
    });
  }
};

TEST_F(AnimationComponentsTest, SkeletonPlaysOnceAfterClearingItsTracks) {
  auto object = Scene().CreateObject("intro");
  auto listener = object->AddComponent<Listener>();
  auto renderer = object->AddComponent<SkeletonRenderer>();
  auto skeleton = object->AddComponent<SkeletonAnimation>();
  // The name is set before the data, because setting the data starts the named animation and poses
  // it without waiting for a frame.
  skeleton->animationName = "idle";
  skeleton->SetSkeletonData(SkeletonData::FromJson(kIntroJson, "intro.skel"));
  EXPECT_EQ(skeleton->State().Current(0)->Name(), "idle");
  EXPECT_EQ(listener->meshes, 1);  // posed at once
  // The intro view's tap: clear the tracks, play "go" once.
  skeleton->State().ClearTracks();
  auto go = skeleton->State().SetAnimation(0, "go", false);
  // Twenty frames of 1/30 s make about 0.67 s, past the 0.5 s of "go", so its event at 0.25 is
  // crossed once and the track completes.
  StepFrames(20, 1.0 / 30);
  EXPECT_TRUE(go->IsComplete());
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"Flash 2"}));
  // One mesh came from the setup and at least one more from each of the 20 frames.
  EXPECT_GT(listener->meshes, 20);
  ASSERT_EQ(listener->vertices.size(), 4u);
  EXPECT_FLOAT_EQ(listener->vertices[0].position.x, 0);
  skeleton->SetFlipX(true);  // a portrait on the other side
  // Advancing by zero rebuilds the mesh with the flip while leaving the animation time alone.
  skeleton->Advance(0);
  EXPECT_FLOAT_EQ(listener->vertices[0].position.x, 0);
  // The corner that was at x = 10 is mirrored to -10, while the one at 0 stays in place.
  EXPECT_FLOAT_EQ(listener->vertices[1].position.x, -10);
  // The skeleton renderer draws the same triangles.
  ASSERT_TRUE(renderer->DrawMesh());
  EXPECT_EQ(renderer->DrawMesh()->VertexCount(), 4);
  EXPECT_EQ(renderer->DrawMesh()->Indices().size(), 6u);
  EXPECT_FLOAT_EQ(renderer->DrawMesh()->Vertices()[1].x, -10);
}

// The soldier's behaviour: reactions to the battle's named events.
Ptr<StateMachineDefinition> SoldierMachine() {
  using Kind = StateMachineAction::Kind;
  auto definition = MakePtr<StateMachineDefinition>();
  definition->startState = "ready";
  // An action holds its kind, its text, its seconds and whether to wait for the clip's end. "hurt"
  // waits for its clip and then sends DONE, which leads back to "ready"; without the wait it would
  // leave at once. "dead" runs its three actions in order, so Vanish comes only after the clip and
  // the pause.
  definition->states = {
      {"ready", {{Kind::Play, "idle"}}, {}},
      {"hurt", {{Kind::Play, "hurt", 0, true}, {Kind::Send, "DONE"}}, {{"DONE", "ready"}}},
      {"dead", {{Kind::Play, "die", 0, true}, {Kind::Wait, "", 0.5f}, {Kind::Call, "Vanish"}}, {}},
      {"cheer", {{Kind::Play, "win"}}, {}},
  };
  // These events work whatever the current state is, unlike DONE, which is listed under "hurt"
  // alone.
  definition->fromAnyState = {{"DIE", "dead"},     {"ESCAPE", "dead"}, {"HURT", "hurt"},
                              {"READY", "ready"},  {"RESET", "ready"}, {"WIN", "cheer"},
                              {"UNDIZZY", "ready"}};
  definition->Validate("soldier");
  return definition;
}

TEST_F(AnimationComponentsTest, SoldierMachineDrivesItsAnimator) {
  auto clip = [](const char* name, float length, bool loop) {
    return MakePtr<AnimationClip>(name, length, loop);
  };
  auto controller = MakePtr<AnimatorController>("soldier");
  controller->AddState("idle", clip("idle", 1, true));
  controller->AddState("hurt", clip("hurt", 0.3f, false));
  controller->AddState("die", clip("die", 0.6f, false));
  controller->AddState("win", clip("win", 1, true));
  auto soldier = Scene().CreateObject("soldier");
  auto listener = soldier->AddComponent<Listener>();
  // The animator sits on a child while the machine sits on the parent, so the machine has to find
  // it below its own object.
  auto model = Scene().CreateObject("model", &soldier->GetTransform());
  auto animator = model->AddComponent<Animator>();
  animator->SetController(controller);
  auto machine = soldier->AddComponent<StateMachine>();
  machine->SetDefinition(SoldierMachine());
  // Sent by name before the first frame, as the battle does through messages.
  soldier->SendMessage("SendEvent", Value("HURT"));
  // The event sent before the first frame must not be lost: the machine ends this step in "hurt",
  // not in its start state.
  Step();
  EXPECT_EQ(machine->CurrentState(), "hurt");
  EXPECT_TRUE(animator->CurrentState().IsName("hurt"));
  // 30 frames are 0.5 s, longer than the 0.3 s hurt clip.
  StepFrames(30, 1.0 / 60);  // the hurt clip ends: back to ready
  EXPECT_EQ(machine->CurrentState(), "ready");
  EXPECT_TRUE(animator->CurrentState().IsName("idle"));
  EXPECT_TRUE(machine->SendEvent("DIE"));
  // 40 frames are about 0.67 s: past the 0.6 s clip but short of 1.1 s, where the 0.5 s wait ends.
  // The next 40 frames reach about 1.33 s.
  StepFrames(40, 1.0 / 60);  // the death clip, not yet the wait after it
  EXPECT_TRUE(listener->calls.empty());
  StepFrames(40, 1.0 / 60);
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"Vanish"}));
  // An event that no transition answers is reported with false.
  EXPECT_FALSE(machine->SendEvent("FLY"));
  // The transition and its Play action take effect within the call, so no frame is stepped before
  // the check.
  EXPECT_TRUE(machine->SendEvent("RESET"));
  EXPECT_TRUE(animator->CurrentState().IsName("idle"));
}

}  // namespace
}  // namespace vt::engine
