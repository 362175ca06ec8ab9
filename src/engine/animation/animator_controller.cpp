/*
 * Builds a controller from JSON and keeps its list of named states. FromJson reads the clips
 * first, then the states that refer to them by name, and adds each through AddState, which also
 * serves callers building a controller in code. Each AddState raises version_, from which an
 * Animator learns that it must bind again. Pointers returned by FindState lead into states_ and
 * may dangle after a later AddState.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>

#include "base/error.h"
#include "engine/animation/animation_json_reader.h"
#include "engine/animation/animator.h"

namespace vt::engine {
namespace {

struct PropertyName {
  const char* name;
  AnimatedProperty property;
};
// The property names a file may use; matching is exact and case-sensitive.
constexpr PropertyName kProperties[] = {
    {"position.x", AnimatedProperty::PositionX}, {"position.y", AnimatedProperty::PositionY},
    {"position.z", AnimatedProperty::PositionZ}, {"rotation.x", AnimatedProperty::RotationX},
    {"rotation.y", AnimatedProperty::RotationY}, {"rotation.z", AnimatedProperty::RotationZ},
    {"scale.x", AnimatedProperty::ScaleX},       {"scale.y", AnimatedProperty::ScaleY},
    {"scale.z", AnimatedProperty::ScaleZ},       {"color.r", AnimatedProperty::ColorR},
    {"color.g", AnimatedProperty::ColorG},       {"color.b", AnimatedProperty::ColorB},
    {"color.a", AnimatedProperty::ColorA},       {"float", AnimatedProperty::Float},
};

AnimationClipPtr ReadClip(const AnimationJsonReader& reader, const Json& json) {
  // The library itself throws when "loop" is not a boolean; FromJson turns that into an error
  // naming the file.
  auto clip = MakePtr<AnimationClip>(reader.Text(json, "name", true),
                                     reader.Number(json, "length", 0), json.value("loop", false));
  for (const Json& entry : reader.List(json, "curves")) {
    ClipCurve curve;
    curve.path = reader.Text(entry, "path");
    std::string property = reader.Text(entry, "property", true);
    const PropertyName* found = nullptr;
    for (const PropertyName& known : kProperties) {
      if (property == known.name) found = &known;
    }
    if (found == nullptr) reader.Fail(fmt::format("unknown property \"{}\"", property));
    curve.property = found->property;
    // Only "float" curves need a "name", since the other properties already say what they drive.
    if (curve.property == AnimatedProperty::Float) {
      curve.propertyName = reader.Text(entry, "name", true);
    }
    for (const Json& key : reader.List(entry, "keys")) {
      // Missing fields fall back to 0 and a linear curve, so an empty key is value 0 at time 0.
      curve.curve.AddKey({reader.Number(key, "time", 0), reader.Number(key, "value", 0),
                          reader.Mode(key), reader.Number(key, "in", 0),
                          reader.Number(key, "out", 0)});
    }
    clip->AddCurve(std::move(curve));
  }
  for (const Json& entry : reader.List(json, "events")) {
    clip->AddEvent(reader.Event(entry, "function"));
  }
  return clip;
}

}  // namespace

Ptr<AnimatorController> AnimatorController::FromJson(std::string_view text,
                                                     std::string_view fileName) {
  AnimationJsonReader reader(fileName);
  Json json = ParseAnimationJson(reader, text);
  auto controller = MakePtr<AnimatorController>(std::string(fileName));
  // Catches the library's exceptions only; errors raised by reader.Fail are of another type and
  // pass through unchanged.
  try {
    std::vector<AnimationClipPtr> clips;
    for (const Json& entry : reader.List(json, "clips")) clips.push_back(ReadClip(reader, entry));
    for (const Json& entry : reader.List(json, "states")) {
      std::string name = reader.Text(entry, "name", true);
      std::string clipName = reader.Text(entry, "clip", true);
      // If two clips share a name, the first one in the file is used.
      auto clip = std::find_if(clips.begin(), clips.end(),
                               [&](const AnimationClipPtr& c) { return c->Name() == clipName; });
      if (clip == clips.end()) {
        reader.Fail(fmt::format("state \"{}\" plays unknown clip \"{}\"", name, clipName));
      }
      // States may share a clip. One that repeats an earlier name replaces that state's clip and
      // speed.
      controller->AddState(std::move(name), *clip, reader.Number(entry, "speed", 1));
    }
  } catch (const Json::exception& error) {
    reader.Fail(error.what());
  }
  return controller;
}

void AnimatorController::AddState(std::string name, AnimationClipPtr clip, float speed) {
  if (!clip) throw ArgumentError("animator state " + name + " has no clip");
  // Computed before the name is moved into the list.
  int hash = Animator::StringToHash(name);
  ++version_;
  for (AnimatorStateData& state : states_) {
    // Replacing in place keeps the state's position and hash, so its order among the states does
    // not change.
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

// If two names hash alike, the state added first is found.
const AnimatorStateData* AnimatorController::FindState(int hash) const {
  for (const AnimatorStateData& state : states_) {
    if (state.hash == hash) return &state;
  }
  return nullptr;
}

// Lists each clip once, in order of first use: states playing A, B and A give A and B. Clips are
// compared by pointer, not by name.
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
