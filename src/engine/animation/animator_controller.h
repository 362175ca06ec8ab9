#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ptr.h"
#include "engine/animation/animation_clip.h"

namespace vt::engine {

// A named state of an animator: the clip it plays and at what speed.
struct AnimatorStateData {
  std::string name;
  int hash = 0;  // Animator::StringToHash(name)
  AnimationClipPtr clip;
  float speed = 1;
};

// The states an animator can play, shared by every animator of the same model. The first state
// added is the one an animator starts in.
class AnimatorController {
 public:
  explicit AnimatorController(std::string name = "Controller") : name_(std::move(name)) {}

  // Reads a controller file (JSON: its clips with curves and events, and its states); errors
  // throw ArgumentError naming `fileName`:
  //   {"clips": [{"name": "idle", "length": 1, "loop": true,
  //               "curves": [{"path": "body/arm", "property": "rotation.z",
  //                           "keys": [{"time": 0, "value": 0, "curve": "linear"}]},
  //                          {"path": "", "property": "float", "name": "_Glow", "keys": []}],
  //               "events": [{"time": 0.5, "function": "Hit", "int": 2}]}],
  //    "states": [{"name": "101", "clip": "idle", "speed": 1}]}
  // Properties: position, rotation (degrees), scale and color, each with .x .y .z or .r .g .b
  // .a, and "float" with a "name".
  static Ptr<AnimatorController> FromJson(std::string_view text, std::string_view fileName);

  const std::string& Name() const { return name_; }
  // Adds or replaces the state of that name. Throws ArgumentError for a null clip.
  void AddState(std::string name, AnimationClipPtr clip, float speed = 1);
  const std::vector<AnimatorStateData>& States() const { return states_; }
  const AnimatorStateData* FindState(std::string_view name) const;
  const AnimatorStateData* FindState(int hash) const;
  const AnimatorStateData* DefaultState() const {
    return states_.empty() ? nullptr : &states_.front();
  }
  // Every clip once, in the order of the states that first use it.
  std::vector<AnimationClipPtr> Clips() const;
  // Changes with every state added, so animators bound to it know to bind again.
  std::uint64_t Version() const { return version_; }

 private:
  std::string name_;
  std::vector<AnimatorStateData> states_;
  std::uint64_t version_ = 0;
};

using AnimatorControllerPtr = Ptr<AnimatorController>;

}  // namespace vt::engine
