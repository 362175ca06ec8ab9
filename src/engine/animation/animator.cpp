/*
 * Turns a controller's states into node poses, frame by frame. Rebind resolves curve paths and
 * properties into indices held in nodes_, floats_ and stateCurves_; Advance then moves time, calls
 * events and end listeners, and writes the result through Sample and ApplyPose. current_ is the
 * state being played and previous_ the one fading out. The bindings point into the controller's
 * data, so Begin and Advance call KeepBound before relying on them. A listener may start another
 * state in the middle of a step, which playSerial_ makes visible.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "base/log.h"
#include "engine/animation/animated_property_target.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"

namespace vt::engine {
namespace {

// Tests the upper bound only, so it relies on the position members coming first in the enum.
bool IsPosition(AnimatedProperty p) {
  return p <= AnimatedProperty::PositionZ;
}
bool IsRotation(AnimatedProperty p) {
  return p >= AnimatedProperty::RotationX && p <= AnimatedProperty::RotationZ;
}
bool IsScale(AnimatedProperty p) {
  return p >= AnimatedProperty::ScaleX && p <= AnimatedProperty::ScaleZ;
}
bool IsColor(AnimatedProperty p) {
  return p >= AnimatedProperty::ColorR && p <= AnimatedProperty::ColorA;
}

// Gives null both for an empty reference and for a component that does not implement the
// interface.
AnimatedPropertyTarget* TargetOf(const Ref<Component>& component) {
  return dynamic_cast<AnimatedPropertyTarget*>(component.Get());
}

}  // namespace

// The result is often negative, since the upper half of the unsigned range wraps: "a" hashes to
// 3826002220 and is returned as -468965076.
int Animator::StringToHash(std::string_view name) {
  // 32-bit FNV-1a: stable across runs and builds, as stored motion tables need.
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    // Without the cast, a byte of 0x80 or above would be sign-extended where char is signed, and
    // the hash would differ between platforms.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

void Animator::Register(ComponentRegistry& registry) {
  registry.Register<Animator>([](ComponentDescriber<Animator>& d) {
    d.Property("speed", &Animator::Speed, &Animator::SetSpeed)
        .Method("Play", &Animator::PlayByName);
  });
}

// The bool from Play is dropped here, so an unknown name shows up only as the logged warning.
void Animator::PlayByName(const Value& state) {
  Play(state.AsString());
}

void Animator::Awake() {
  if (controller_ && nodes_.empty()) Rebind();
}

// Shares the controller and continues from the source's state and time. A fade in progress is not
// carried over, so the copy shows the incoming state at full weight. Listeners are not copied
// here.
void Animator::OnCloned(const Component& source, const CloneMap& map) {
  const auto& original = static_cast<const Animator&>(source);
  controller_ = original.controller_;
  speed_ = original.speed_;
  current_ = original.current_;
  previous_ = {};
  // Bound to the copy's own nodes; Awake would otherwise find them bound already.
  Rebind();
}

void Animator::SetController(AnimatorControllerPtr controller) {
  controller_ = std::move(controller);
  // Cleared before binding, because both hold pointers into the states of the controller being
  // replaced.
  current_ = {};
  previous_ = {};
  Rebind();
  if (controller_ && controller_->DefaultState() != nullptr) {
    Begin(controller_->DefaultState()->name, 0, 0);
  }
}

void Animator::Rebind() {
  nodes_.clear();
  floats_.clear();
  stateCurves_.clear();
  if (!controller_) return;
  Transform& root = GetTransform();
  // Returns the index of the node's binding, creating it on first use, or -1 when the path finds
  // nothing. Comparing nodes rather than paths gives one binding to a node reached by several
  // curves or states.
  auto nodeIndex = [&](const std::string& path) -> int {
    Transform* node = path.empty() ? &root : root.Find(path);
    if (node == nullptr) return -1;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
      if (nodes_[i].node.Get() == node) return static_cast<int>(i);
    }
    NodeBinding binding;
    binding.node = Ref<Transform>(node);
    binding.restPosition = node->LocalPosition();
    binding.restEuler = node->LocalEulerAngles();
    binding.restScale = node->LocalScale();
    for (const Ref<Component>& component : node->Object().GetComponents<Component>()) {
      if (AnimatedPropertyTarget* target = TargetOf(component)) {
        // The first target supplies the rest colour for the whole node; ApplyPose later gives one
        // colour to all its targets.
        if (binding.targets.empty()) binding.restColor = target->AnimatedColor();
        binding.targets.push_back(component);
      }
    }
    nodes_.push_back(std::move(binding));
    return static_cast<int>(nodes_.size() - 1);
  };
  for (const AnimatorStateData& state : controller_->States()) {
    std::vector<CurveBinding> curves;
    for (const ClipCurve& clipCurve : state.clip->Curves()) {
      int node = nodeIndex(clipCurve.path);
      if (node < 0) continue;  // a path the model lacks animates nothing
      // Keeps a pointer to the curve inside the clip, so the binding is good only while the clip's
      // curves stay where they are.
      CurveBinding binding{node, clipCurve.property, -1, &clipCurve.curve};
      NodeBinding& bound = nodes_[static_cast<std::size_t>(node)];
      AnimatedProperty p = clipCurve.property;
      // Channels add up over all states. If one state moves a node and another does not, the
      // second still writes the position, which returns the node to rest instead of leaving it
      // where the first put it.
      if (IsPosition(p)) bound.channels |= kPosition;
      if (IsRotation(p)) bound.channels |= kRotation;
      if (IsScale(p)) bound.channels |= kScale;
      if (IsColor(p)) bound.channels |= kColor;
      if (p == AnimatedProperty::Float) {
        // States that animate the same float of the same node share one slot, so a blend can pair
        // their values by index.
        for (std::size_t i = 0; i < floats_.size(); ++i) {
          if (floats_[i].node == node && floats_[i].name == clipCurve.propertyName) {
            binding.floatIndex = static_cast<int>(i);
          }
        }
        if (binding.floatIndex < 0) {
          // Taken from the first target that knows the name, and 0 when none does.
          float rest = 0;
          for (const Ref<Component>& target : bound.targets) {
            if (TargetOf(target)->GetAnimatedFloat(clipCurve.propertyName, rest)) break;
          }
          floats_.push_back({node, clipCurve.propertyName, rest});
          binding.floatIndex = static_cast<int>(floats_.size() - 1);
        }
      }
      curves.push_back(binding);
    }
    // Added even when empty, because Sample looks this list up by the state's position in the
    // controller.
    stateCurves_.push_back(std::move(curves));
  }
  boundSignature_ = Signature();
  poseA_.resize(nodes_.size());
  poseB_.resize(nodes_.size());
  floatsA_.resize(floats_.size());
  floatsB_.resize(floats_.size());
}

// Folds the controller's and clips' versions into one number to compare. With controller version 2
// and clip versions 1 and 3 it is (2 * 31 + 1) * 31 + 3 = 1956. Unsigned overflow merely wraps.
std::uint64_t Animator::Signature() const {
  if (!controller_) return 0;
  std::uint64_t signature = controller_->Version();
  for (const AnimatorStateData& state : controller_->States()) {
    signature = signature * 31 + state.clip->Version();
  }
  return signature;
}

void Animator::KeepBound() {
  if (!controller_ || Signature() == boundSignature_) return;
  Rebind();
  // Adding a state can move the others in memory, so the old pointer is only tested for null and
  // the state is looked up again by hash.
  current_.state = current_.state ? controller_->FindState(current_.hash) : nullptr;
  previous_.state = previous_.state ? controller_->FindState(previous_.hash) : nullptr;
}

bool Animator::HasState(std::string_view state) const {
  return controller_ && controller_->FindState(state) != nullptr;
}

bool Animator::Play(std::string_view state, float normalizedTime) {
  return Begin(state, 0, normalizedTime);
}

bool Animator::CrossFade(std::string_view state, float fadeSeconds, float normalizedTime) {
  return Begin(state, fadeSeconds, normalizedTime);
}

// Shared by Play, CrossFade and SetController. An unknown name leaves whatever is playing
// untouched.
bool Animator::Begin(std::string_view name, float fadeSeconds, float normalizedTime) {
  const AnimatorStateData* state = controller_ ? controller_->FindState(name) : nullptr;
  if (state == nullptr) {
    LogWarning("{}: animator has no state \"{}\"", Object().Name(), name);
    return false;
  }
  // Only one outgoing state is kept: a fade begun during another starts from the state that was
  // fading in, and the older one drops out at once. With no fade time or nothing playing, this is
  // a plain cut.
  if (fadeSeconds > 0 && current_.state != nullptr) {
    previous_ = current_;
    fadeTime_ = 0;
    fadeDuration_ = fadeSeconds;
  } else {
    previous_ = {};
  }
  // Runs after previous_ is set, so that its pointer is refreshed too if the controller has
  // changed.
  KeepBound();
  // Starting at 0.5 of a 2 second clip sets the time to 1 second. The fresh flag lets an event
  // lying exactly on the start time fire in the first step.
  current_ = {state, state->hash, static_cast<double>(normalizedTime) * state->clip->Length(),
              true};
  ++playSerial_;
  return true;
}

void Animator::Stop() {
  current_ = {};
  previous_ = {};
  ++playSerial_;
}

AnimatorStateInfo Animator::CurrentState() const {
  // By hash, since the controller's states may have moved since the last frame.
  const AnimatorStateData* state =
      current_.state != nullptr && controller_ ? controller_->FindState(current_.hash) : nullptr;
  if (state == nullptr) return {};
  const AnimationClip& clip = *state->clip;
  float length = clip.Length();
  // A clip without length reports 1, as finished, which also avoids dividing by zero.
  return {state->name, state->hash,  length > 0 ? static_cast<float>(current_.time / length) : 1.0f,
          length,      state->speed, clip.Looping()};
}

void Animator::AddStateEndListener(std::string_view state,
                                   Callback<void(const std::string&)> listener) {
  stateEndListeners_.push_back({std::string(state), std::move(listener)});
}

void Animator::AddEventListener(std::string_view functionName,
                                Callback<void(const ClipEvent&)> listener) {
  eventListeners_.push_back({std::string(functionName), std::move(listener)});
}

void Animator::LateUpdate() {
  Advance(static_cast<float>(Scene().GetTime().DeltaTime()));
}

void Animator::Advance(float seconds) {
  KeepBound();
  if (current_.state != nullptr) {
    const AnimatorStateData& state = *current_.state;
    const AnimationClip& clip = *state.clip;
    double from = current_.time;
    // The step never goes below zero, so a negative speed holds the state still instead of playing
    // it backwards.
    double to = from + std::max(0.0, static_cast<double>(seconds) * speed_ * state.speed);
    bool fresh = current_.fresh;
    current_.fresh = false;
    // Stored before any listener runs, so a listener reads the new time and a state it starts is
    // not overwritten afterwards.
    current_.time = to;
    // On a fresh start from zero the earlier count is taken as 0 without asking the clip, so a
    // pass it already counts at time zero is still reported.
    std::int64_t passes =
        clip.PassesCompleted(to) - (fresh && from == 0 ? 0 : clip.PassesCompleted(from));
    // A clip with length that has not moved yet, as after Play and Advance(0), has not ended.
    if (fresh && from == 0 && clip.Length() > 0 && to == 0) passes = 0;
    Fire(clip, from, to, fresh);
    NotifyStateEnd(state, passes);
  }
  if (previous_.state != nullptr) {
    // The fade runs on the animator's speed alone, while the outgoing clip also uses its state's
    // speed. At animator speed 2, a fade of 0.3 seconds takes 0.15 seconds of frame time.
    double step = std::max(0.0, static_cast<double>(seconds) * speed_);
    previous_.time += step * previous_.state->speed;
    fadeTime_ += step;
    if (fadeTime_ >= fadeDuration_) previous_ = {};
  }
  ApplyPose();
}

// Events of the state fading out are not called: its part is over once the fade begins.
void Animator::Fire(const AnimationClip& clip, double from, double to, bool includeFrom) {
  if (clip.Events().empty()) return;
  std::uint64_t serial = playSerial_;
  Ref<Animator> self(this);
  clip.ForEachEventCrossed(from, to, includeFrom, [&](const ClipEvent& event) {
    Object().SendMessage(event.functionName, EventArgument(event));
    // Goes by index and reads the size again each time, because a listener may add another and
    // make the vector reallocate.
    for (std::size_t i = 0; i < eventListeners_.size() && self; ++i) {
      if (eventListeners_[i].functionName.empty() ||
          eventListeners_[i].functionName == event.functionName) {
        // Called through a copy, since the stored entry may move while the callback runs.
        auto call = eventListeners_[i].call;
        call(event);
      }
    }
    // A receiver that started another state (or destroyed us) ends this clip's events.
    return self && serial == playSerial_;
  });
}

void Animator::NotifyStateEnd(const AnimatorStateData& state, std::int64_t passes) {
  // Caps the calls when a long step crosses a very short looping clip many times.
  passes = std::min<std::int64_t>(passes, AnimationClip::kMaxPassesPerStep);
  Ref<Animator> self(this);
  for (std::int64_t pass = 0; pass < passes && self; ++pass) {
    for (std::size_t i = 0; i < stateEndListeners_.size() && self; ++i) {
      if (stateEndListeners_[i].state.empty() || stateEndListeners_[i].state == state.name) {
        auto call = stateEndListeners_[i].call;
        call(state.name);
      }
    }
  }
  if (self) {
    // Dead callbacks are dropped only after the loops, where erasing cannot shift an index in use.
    // This also happens in steps that complete no pass.
    std::erase_if(stateEndListeners_, [](const auto& l) { return !l.call.IsAlive(); });
    std::erase_if(eventListeners_, [](const auto& l) { return !l.call.IsAlive(); });
  }
}

void Animator::Sample(const Playing& playing, std::vector<Pose>& poses,
                      std::vector<float>& floats) const {
  // Starts from rest values, so whatever this state has no curve for keeps them.
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const NodeBinding& node = nodes_[i];
    poses[i] = {node.restPosition, node.restEuler, node.restScale, node.restColor};
  }
  for (std::size_t i = 0; i < floats_.size(); ++i) floats[i] = floats_[i].rest;
  // The subtraction is valid only if playing.state points into the controller's present list,
  // which KeepBound restores after a change.
  auto index = static_cast<std::size_t>(playing.state - controller_->States().data());
  const AnimationClip& clip = *playing.state->clip;
  auto time = static_cast<float>(clip.LocalTime(playing.time));
  for (const CurveBinding& binding : stateCurves_[index]) {
    float value = binding.curve->Evaluate(time);
    Pose& pose = poses[static_cast<std::size_t>(binding.node)];
    switch (binding.property) {
      case AnimatedProperty::PositionX: pose.position.x = value; break;
      case AnimatedProperty::PositionY: pose.position.y = value; break;
      case AnimatedProperty::PositionZ: pose.position.z = value; break;
      case AnimatedProperty::RotationX: pose.euler.x = value; break;
      case AnimatedProperty::RotationY: pose.euler.y = value; break;
      case AnimatedProperty::RotationZ: pose.euler.z = value; break;
      case AnimatedProperty::ScaleX: pose.scale.x = value; break;
      case AnimatedProperty::ScaleY: pose.scale.y = value; break;
      case AnimatedProperty::ScaleZ: pose.scale.z = value; break;
      case AnimatedProperty::ColorR: pose.color.r = value; break;
      case AnimatedProperty::ColorG: pose.color.g = value; break;
      case AnimatedProperty::ColorB: pose.color.b = value; break;
      case AnimatedProperty::ColorA: pose.color.a = value; break;
      case AnimatedProperty::Float: floats[static_cast<std::size_t>(binding.floatIndex)] = value;
    }
  }
}

void Animator::ApplyPose() {
  // After Stop nothing is written, which is why the last pose stays.
  if (current_.state == nullptr || nodes_.empty()) return;
  Sample(current_, poseB_, floatsB_);
  float weight = 1;
  if (previous_.state != nullptr && fadeDuration_ > 0) {
    Sample(previous_, poseA_, floatsA_);
    // The weight is the incoming state's share: 0.1 seconds into a fade of 0.4 gives 0.25.
    weight = static_cast<float>(std::clamp(fadeTime_ / fadeDuration_, 0.0, 1.0));
  }
  bool blending = weight < 1;
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    NodeBinding& node = nodes_[i];
    Transform* transform = node.node.Get();
    if (transform == nullptr) continue;
    const Pose& b = poseB_[i];
    // Without a blend both names refer to the same pose, so the mixes below return it unchanged.
    const Pose& a = blending ? poseA_[i] : b;
    // Channels that no state animates are left alone, so values set elsewhere survive.
    if (node.channels & kPosition) {
      transform->SetLocalPosition(glm::mix(a.position, b.position, static_cast<double>(weight)));
    }
    if (node.channels & kRotation) {
      // Angles are in degrees and blended as quaternions, which takes the short way round: halfway
      // from 350 to 10 is 0, not 180.
      glm::quat qb(glm::radians(b.euler));
      transform->SetLocalRotation(
          blending ? glm::slerp(glm::quat(glm::radians(a.euler)), qb, weight) : qb);
    }
    if (node.channels & kScale) transform->SetLocalScale(glm::mix(a.scale, b.scale, weight));
    if (node.channels & kColor) {
      glm::vec4 color = glm::mix(a.color, b.color, weight);
      for (const Ref<Component>& target : node.targets) {
        if (AnimatedPropertyTarget* t = TargetOf(target)) t->SetAnimatedColor(color);
      }
    }
  }
  for (std::size_t i = 0; i < floats_.size(); ++i) {
    float value = blending ? glm::mix(floatsA_[i], floatsB_[i], weight) : floatsB_[i];
    for (const Ref<Component>& target : nodes_[static_cast<std::size_t>(floats_[i].node)].targets) {
      if (AnimatedPropertyTarget* t = TargetOf(target)) t->SetAnimatedFloat(floats_[i].name, value);
    }
  }
}

}  // namespace vt::engine
