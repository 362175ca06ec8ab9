#include "engine/animation/animator_controller.h"

#include <algorithm>

#include "base/error.h"
#include "engine/animation/animator.h"

namespace vt::engine {

void AnimatorController::AddState(std::string name, AnimationClipPtr clip, float speed) {
  if (!clip) throw ArgumentError("animator state " + name + " has no clip");
  int hash = Animator::StringToHash(name);
  for (AnimatorStateData& state : states_) {
    if (state.name == name) {
      state.clip = std::move(clip);
      state.speed = speed;
      return;
    }
  }
  states_.push_back({std::move(name), hash, std::move(clip), speed});
}

const AnimatorStateData* AnimatorController::FindState(std::string_view name) const {
  for (const AnimatorStateData& state : states_) {
    if (state.name == name) return &state;
  }
  return nullptr;
}

const AnimatorStateData* AnimatorController::FindState(int hash) const {
  for (const AnimatorStateData& state : states_) {
    if (state.hash == hash) return &state;
  }
  return nullptr;
}

std::vector<AnimationClipPtr> AnimatorController::Clips() const {
  std::vector<AnimationClipPtr> clips;
  for (const AnimatorStateData& state : states_) {
    if (std::find(clips.begin(), clips.end(), state.clip) == clips.end()) {
      clips.push_back(state.clip);
    }
  }
  return clips;
}

}  // namespace vt::engine
