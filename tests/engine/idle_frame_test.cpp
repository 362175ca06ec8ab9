/*
 * Counts the heap allocations made during 60 frames of a settled scene and demands none. The count
 * comes from the address sanitizer's allocator hooks, so the test is compiled out of other builds.
 * The scene is built and run for ten frames first, which keeps the cost of setting it up out of
 * the count.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "engine/animation/animator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/state_machine.h"
#include "engine/audio/audio_source.h"
#include "engine/input/collider.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VT_COUNTS_ALLOCATIONS 1
#include <sanitizer/allocator_interface.h>
#endif
#endif

namespace vt::engine {
namespace {

#ifdef VT_COUNTS_ALLOCATIONS
// Atomic because the hook runs on whichever thread allocates.
std::atomic<long> allocations{0};
// Runs as part of malloc, so it must not allocate itself.
void CountMalloc(const volatile void*, std::size_t) {
  allocations.fetch_add(1);
}
// The hooks are installed as a pair; frees are not counted.
void IgnoreFree(const volatile void*) {}

constexpr const char* kSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
  "slots": [{"name": "hand", "bone": "arm", "attachment": "hand"}],
  "skins": [{"name": "default", "attachments": [
    {"slot": "hand", "name": "hand", "texture": "t", "width": 4, "height": 4}]}],
  "animations": [{"name": "idle", "duration": 1, "bones": [{"bone": "arm", "kind": "rotate",
    "keys": [{"time": 0, "x": 0}, {"time": 1, "x": 360}]}]}]
})";

class IdleFrameTest : public vt::testing::EngineTest {};

// A scene that idles (a looping animation, a looping skeleton, a state machine at rest, input
// with nothing happening) allocates nothing per frame once it has settled.
TEST_F(IdleFrameTest, SettledSceneAllocatesNothingPerFrame) {
  InputSystem input(GetEngine());
  auto model = Scene().CreateObject("model");
  auto arm = Scene().CreateObject("arm", &model->GetTransform());
  auto clip = MakePtr<AnimationClip>("idle", 1.0f, true);
  // The name "arm" is that of the child made above. Going from 0 to 360 over one second ends in
  // the pose it began with, so the loop has no jump.
  clip->AddCurve({"arm", AnimatedProperty::RotationY, "", Curve::Linear(0, 0, 1, 360)});
  auto controller = MakePtr<AnimatorController>();
  controller->AddState("idle", clip);
  model->AddComponent<Animator>()->SetController(controller);
  auto skeleton = model->AddComponent<SkeletonAnimation>();
  skeleton->animationName = "idle";
  skeleton->SetSkeletonData(SkeletonData::FromJson(kSkeleton, "idle.skel"));
  auto definition = MakePtr<StateMachineDefinition>();
  definition->startState = "ready";
  definition->states = {{"ready", {{StateMachineAction::Kind::Play, "idle"}}, {}}};
  model->AddComponent<StateMachine>()->SetDefinition(definition);
  model->AddComponent<BoxCollider>();
  model->AddComponent<AudioSource>();
  StepFrames(10);  // starts, first bindings, buffers grown

  __sanitizer_install_malloc_and_free_hooks(&CountMalloc, &IgnoreFree);
  // Zeroed after the hooks go in, so that only the frames below count.
  allocations = 0;
  StepFrames(60);
  // Taken before the check, which may allocate while it builds its message.
  long counted = allocations.load();
  __sanitizer_install_malloc_and_free_hooks(nullptr, nullptr);
  EXPECT_EQ(counted, 0) << "allocations in 60 idle frames";
}
#endif

}  // namespace
}  // namespace vt::engine
