/*
 * Hands one registry in turn to the Animator, SkeletonAnimation and StateMachine types, each of
 * which registers itself there.
 */
#include "engine/animation/animation_install.h"

#include "engine/animation/animator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/state_machine.h"

namespace vt::engine {

void InstallAnimation(ComponentRegistry& registry) {
  Animator::Register(registry);
  SkeletonAnimation::Register(registry);
  StateMachine::Register(registry);
}

}  // namespace vt::engine
