#pragma once

#include <string>

#include "base/ref.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"

namespace vt::engine {
class Animator;
}
namespace vt::core {
class IVTRefData;
}

namespace vt::ui {

// How one die of a screen rolls: a state per face named by `clipPattern` ("{0}" is the face),
// each two turns about the die's centre that grow it to `lift` half-way and land it upright.
struct DieRoll {
  const char* controllerName = "Die";
  const char* clipPattern = "{0}";
  int faces = 6;
  float rollSeconds = 1;
  float lift = 1.25f;
};

// The face states of a die, with an idle state to rest in between rolls.
class DieFaces {
 public:
  static constexpr const char* kIdleState = "Idle";

  static engine::AnimationClipPtr RollClip(const std::string& name, float length, float lift);
  static engine::AnimatorControllerPtr Controller(const DieRoll& roll);
  // The animator of `table`'s element `element`, added when the template gives it none; null
  // when the element is missing.
  static Ref<engine::Animator> Animator(core::IVTRefData& table, int element);
  // Plays the die's clip of `face` and answers its length; 0 when its controller has none.
  static float Play(engine::Animator& die, const char* clipPattern, int face);
};

}  // namespace vt::ui
