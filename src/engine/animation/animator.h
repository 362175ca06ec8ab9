#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "base/callback.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/scene/component.h"

namespace vt::engine {

class AnimatedPropertyTarget;
class ComponentRegistry;

// What an animator is playing.
struct AnimatorStateInfo {
  std::string_view name;
  int shortNameHash = 0;
  // Seconds played / clip length, counting passes: 2.25 is a quarter into the third pass.
  float normalizedTime = 0;
  float length = 0;
  float speed = 1;
  bool loop = false;

  bool IsName(std::string_view other) const { return name == other; }
};

// Plays the named states of a controller on the node hierarchy below its object: positions,
// rotations and scales of nodes found by path, and the colour and named floats of their
// `AnimatedPropertyTarget` components. Switches at once (`Play`) or blends (`CrossFade`); calls
// the clips' events as methods by name on its object and to listeners; tells listeners when a
// state reaches its end. Advances in the late update, after the scripts' updates.
class Animator : public Component {
 public:
  // The hash of a state name, as roles store motion ids; stable across runs.
  static int StringToHash(std::string_view name);

  const AnimatorControllerPtr& Controller() const { return controller_; }
  // Binds the controller's curves to the nodes and starts its first state.
  void SetController(AnimatorControllerPtr controller);
  bool HasState(std::string_view state) const;

  // Starts a state at once, at `normalizedTime` of its clip; false (and a warning) for a state
  // the controller lacks. Restarts a state already playing.
  bool Play(std::string_view state, float normalizedTime = 0);
  // Starts a state blending over `fadeSeconds` from the pose now playing.
  bool CrossFade(std::string_view state, float fadeSeconds, float normalizedTime = 0);
  // Nothing plays until the next Play; the pose stays.
  void Stop();

  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  // Moves time on by `seconds` (times the speed) and poses the nodes; the frame does this
  // itself, and Advance(0) poses at once after a Play.
  void Advance(float seconds);

  bool IsPlaying() const { return current_.state != nullptr; }
  AnimatorStateInfo CurrentState() const;
  bool IsInTransition() const { return previous_.state != nullptr; }

  // Called when `state` ("" for any) completes a pass: once for a clip that does not loop,
  // at the end of every pass for one that does.
  void AddStateEndListener(std::string_view state, Callback<void(const std::string&)> listener);
  // Called for every event of `functionName` ("" for all) that the playhead crosses.
  void AddEventListener(std::string_view functionName, Callback<void(const ClipEvent&)> listener);

  // Finds the nodes again (after the hierarchy below changed).
  void Rebind();

  static void Register(ComponentRegistry& registry);

 protected:
  void Awake() override;
  void LateUpdate() override;
  // A cloned model plays the same controller on its own nodes.
  void OnCloned(const Component& source, const CloneMap& map) override;

 private:
  struct Playing {
    const AnimatorStateData* state = nullptr;
    int hash = 0;     // finds the state again when the controller's states move
    double time = 0;  // seconds into the clip since it started, counted past its end
    bool fresh = true;
  };
  // Which parts of a node some state of the controller animates.
  enum Channel : std::uint8_t {
    kPosition = 1,
    kRotation = 2,
    kScale = 4,
    kColor = 8,
  };
  struct NodeBinding {
    Ref<Transform> node;
    std::vector<Ref<Component>> targets;  // its AnimatedPropertyTarget components
    std::uint8_t channels = 0;
    // Values where no state animates them, read at binding.
    glm::dvec3 restPosition{0};
    glm::vec3 restEuler{0};
    glm::vec3 restScale{1};
    glm::vec4 restColor{1};
  };
  struct FloatBinding {
    int node = 0;
    std::string name;
    float rest = 0;
  };
  struct CurveBinding {
    int node = 0;
    AnimatedProperty property = AnimatedProperty::PositionX;
    int floatIndex = -1;
    const Curve* curve = nullptr;
  };
  // A node's values sampled from one state.
  struct Pose {
    glm::dvec3 position;
    glm::vec3 euler;
    glm::vec3 scale;
    glm::vec4 color;
  };

  bool Begin(std::string_view state, float fadeSeconds, float normalizedTime);
  void Fire(const AnimationClip& clip, double from, double to, bool includeFrom);
  void NotifyStateEnd(const AnimatorStateData& state, std::int64_t passes);
  void Sample(const Playing& playing, std::vector<Pose>& poses, std::vector<float>& floats) const;
  void ApplyPose();
  void PlayByName(const Value& state);
  // Binds again when states or curves were added since the last binding.
  void KeepBound();
  std::uint64_t Signature() const;

  AnimatorControllerPtr controller_;
  float speed_ = 1;
  Playing current_;
  Playing previous_;
  double fadeTime_ = 0;
  double fadeDuration_ = 0;
  std::uint64_t playSerial_ = 0;
  std::uint64_t boundSignature_ = 0;  // bumped by every start, so a listener's Play is noticed

  std::vector<NodeBinding> nodes_;
  std::vector<FloatBinding> floats_;
  // Per state of the controller, in the same order: its curves bound to nodes.
  std::vector<std::vector<CurveBinding>> stateCurves_;
  std::vector<Pose> poseA_;
  std::vector<Pose> poseB_;
  std::vector<float> floatsA_;
  std::vector<float> floatsB_;

  struct StateEndListener {
    std::string state;
    Callback<void(const std::string&)> call;
  };
  struct EventListener {
    std::string functionName;
    Callback<void(const ClipEvent&)> call;
  };
  std::vector<StateEndListener> stateEndListeners_;
  std::vector<EventListener> eventListeners_;
};

}  // namespace vt::engine
