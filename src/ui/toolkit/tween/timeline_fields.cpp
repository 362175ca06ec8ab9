/*
 * Translates a timeline between the nTweener steps it runs and the value maps that templates hold.
 * TimelineSteps writes one map per step, SetTimelineSteps reads such maps back, and
 * DescribeTimelines joins the two as the "tweens" property, so both must agree on each key and the
 * form of its value. The helpers come in pairs for that reason: Named and NameOf for enums, Vector
 * and List4 for the ends, ReadCurve and WriteCurve for easing curves. Input that fails a check
 * throws ArgumentError before the group is changed.
 */
#include "ui/toolkit/tween/timeline_fields.h"

#include <array>
#include <utility>

#include "base/error.h"
#include "engine/animation/curve.h"
#include "engine/describe/component_registry.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::ui {
namespace {

using engine::Value;
using engine::ValueKind;
using engine::ValueList;
using engine::ValueMap;

// The strings are what templates contain, so changing one breaks the templates that use it. The
// size is written out: a row beyond the 40 does not compile, and a size raised without a new row
// leaves an entry with an empty name. A style without a row can still be given, and is written, as
// its number.
constexpr std::array<std::pair<std::string_view, nTweenStyle>, 40> kStyles{{
    {"Position", nTweenStyle::Position},
    {"Scale", nTweenStyle::Scale},
    {"Rotation", nTweenStyle::Rotation},
    {"Alpha", nTweenStyle::Alpha},
    {"Color", nTweenStyle::Color},
    {"Slider", nTweenStyle::Slider},
    {"CameraOrthoSize", nTweenStyle::CameraOrthoSize},
    {"Volume", nTweenStyle::Volume},
    {"Blur", nTweenStyle::Blur},
    {"Label", nTweenStyle::Label},
    {"Visible", nTweenStyle::Visible},
    {"RoleLoad", nTweenStyle::RoleLoad},
    {"RoleMotion", nTweenStyle::RoleMotion},
    {"PrefabLoad", nTweenStyle::PrefabLoad},
    {"ClearChild", nTweenStyle::ClearChild},
    {"Delay", nTweenStyle::Delay},
    {"CameraDepth", nTweenStyle::CameraDepth},
    {"TimeScale", nTweenStyle::TimeScale},
    {"Width", nTweenStyle::Width},
    {"Height", nTweenStyle::Height},
    {"Destroy", nTweenStyle::Destroy},
    {"WaitFor", nTweenStyle::WaitFor},
    {"PanelClipSize", nTweenStyle::PanelClipSize},
    {"Gray", nTweenStyle::Gray},
    {"Fill", nTweenStyle::Fill},
    {"UVScroll", nTweenStyle::UVScroll},
    {"Focus", nTweenStyle::Focus},
    {"SendSignal", nTweenStyle::SendSignal},
    {"LockCamera", nTweenStyle::LockCamera},
    {"GuideCondition", nTweenStyle::GuideCondition},
    {"PlayerLoad", nTweenStyle::PlayerLoad},
    {"PlayAudio", nTweenStyle::PlayAudio},
    {"StopAudio", nTweenStyle::StopAudio},
    {"PlayAudioEx", nTweenStyle::PlayAudioEx},
    {"SendMessage", nTweenStyle::SendMessage},
    {"ReplayParticle", nTweenStyle::ReplayParticle},
    {"LineMove", nTweenStyle::LineMove},
    {"Shiny", nTweenStyle::Shiny},
    {"WidgetDepth", nTweenStyle::WidgetDepth},
    {"AnimCtrl", nTweenStyle::AnimCtrl},
}};

constexpr std::array<std::pair<std::string_view, UITweener::Method>, 6> kMethods{{
    {"Linear", UITweener::Method::Linear},
    {"EaseIn", UITweener::Method::EaseIn},
    {"EaseOut", UITweener::Method::EaseOut},
    {"EaseInOut", UITweener::Method::EaseInOut},
    {"BounceIn", UITweener::Method::BounceIn},
    {"BounceOut", UITweener::Method::BounceOut},
}};

// A name of `table` or its number; anything else is an authoring fault.
template <class E, std::size_t N>
E Named(const std::array<std::pair<std::string_view, E>, N>& table, const Value& value,
        const char* what) {
  if (value.Kind() == ValueKind::String) {
    for (const auto& [name, item] : table) {
      // The match is exact, case included: "EaseIn" is found, "easein" ends in the throw below.
      if (name == value.AsString()) return item;
    }
    throw ArgumentError(std::string("unknown timeline ") + what + " '" + value.AsString() + "'");
  }
  // Numbers skip the table, which lets a value that NameOf wrote as a number come back unchanged.
  return static_cast<E>(value.AsInt());
}

// The reverse of Named: the name of the first row that holds the value, or the plain number when
// no row does, so writing a step never fails for want of a name.
template <class E, std::size_t N>
Value NameOf(const std::array<std::pair<std::string_view, E>, N>& table, E value) {
  for (const auto& [name, item] : table) {
    if (item == value) return Value(name);
  }
  return Value(static_cast<int>(value));
}

// One to four numbers; the missing ones stay 0.
glm::vec4 Vector(const Value& value) {
  glm::vec4 result(0);
  if (value.IsNull()) return result;
  if (value.Kind() != ValueKind::List) {
    // A bare number sets x alone, so "to: 5" gives (5, 0, 0, 0), the same as "to: [5]".
    result.x = static_cast<float>(value.AsDouble());
    return result;
  }
  const ValueList& list = value.AsList();
  // The count is checked before the loop because it indexes the four components of the vector
  // directly; a fifth number would land outside it.
  if (list.Count() > 4) throw ArgumentError("a timeline value has at most four numbers");
  for (int i = 0; i < list.Count(); ++i) result[i] = static_cast<float>(list[i].AsDouble());
  return result;
}

// Writes all four components whatever was authored: [1] comes back as [1, 0, 0, 0], which Vector
// reads as the same value.
Value List4(const glm::vec4& v) {
  ValueList list = ValueList::Make();
  for (int i = 0; i < 4; ++i) list.Add(Value(static_cast<double>(v[i])));
  return Value(list);
}

// A step's easing as keys of [time, value] and, optionally, the key's mode (0 constant,
// 1 linear, 2 cubic) and its in and out tangents; two numbers make a linear key. A bump that
// rises and falls back takes a curve, which no named method gives.
engine::Curve ReadCurve(const Value& value) {
  if (value.Kind() != ValueKind::List) throw ArgumentError("a timeline curve is a list of keys");
  engine::Curve curve;
  for (const Value& entry : value.AsList()) {
    if (entry.Kind() != ValueKind::List || entry.AsList().Count() < 2 ||
        entry.AsList().Count() > 5) {
      throw ArgumentError("a timeline curve key is [time, value, mode, in, out]");
    }
    const ValueList& numbers = entry.AsList();
    engine::Keyframe key;
    key.time = static_cast<float>(numbers[0].AsDouble());
    key.value = static_cast<float>(numbers[1].AsDouble());
    // Position gives each optional number its meaning, so a key that sets its out tangent must
    // also give mode and in tangent. For example, [0.5, 1, 2] is a cubic key at time 0.5 with
    // value 1 that keeps the default tangents of Keyframe.
    if (numbers.Count() > 2) {
      const auto mode = numbers[2].AsInt();
      // The range is checked here because the cast below would accept any integer.
      if (mode < 0 || mode > 2) throw ArgumentError("a timeline curve key's mode is 0, 1 or 2");
      key.mode = static_cast<engine::CurveMode>(mode);
    }
    if (numbers.Count() > 3) key.inTangent = static_cast<float>(numbers[3].AsDouble());
    if (numbers.Count() > 4) key.outTangent = static_cast<float>(numbers[4].AsDouble());
    curve.AddKey(key);
  }
  return curve;
}

// Each key is written with all five numbers, so reading it back does not depend on the defaults of
// Keyframe. A curve without keys becomes an empty list, which ReadCurve turns into a curve without
// keys again.
Value WriteCurve(const engine::Curve& curve) {
  ValueList keys = ValueList::Make();
  for (const engine::Keyframe& key : curve.Keys()) {
    ValueList numbers = ValueList::Make();
    numbers.Add(Value(static_cast<double>(key.time)));
    numbers.Add(Value(static_cast<double>(key.value)));
    numbers.Add(Value(static_cast<int>(key.mode)));
    numbers.Add(Value(static_cast<double>(key.inTangent)));
    numbers.Add(Value(static_cast<double>(key.outTangent)));
    keys.Add(Value(numbers));
  }
  return Value(keys);
}

// A key that is missing and a key set to null both give the fallback, but a zero is kept:
// "duration: 0" stays 0 and does not become the default 1.
double Number(const ValueMap& map, const char* key, double fallback) {
  const Value* value = map.Find(key);
  return value == nullptr || value->IsNull() ? fallback : value->AsDouble();
}

}  // namespace

ValueList TimelineSteps(const nTweenGroup& group) {
  ValueList steps = ValueList::Make();
  for (std::size_t i = 0; i < group.tweens.size(); ++i) {
    const nTweener& step = group.tweens[i];
    ValueMap map = ValueMap::Make();
    map.Set("style", NameOf(kStyles, step.nStyle));
    map.Set("group", step.groupId);
    map.Set("id", step.selfId);
    map.Set("callback", step.callback);
    // A live reference wins over the authored name. The index is checked because the steps and the
    // names are separate vectors, and the steps may be the longer one. With neither, the key is
    // left out.
    if (step.target) {
      map.Set("target", Value(step.target));
    } else if (i < group.authoredTargets.size() && !group.authoredTargets[i].empty()) {
      map.Set("target", Value(group.authoredTargets[i]));
    }
    map.Set("from", List4(step.tweener.from));
    map.Set("to", List4(step.tweener.to));
    map.Set("duration", static_cast<double>(step.tweener.duration));
    map.Set("delay", static_cast<double>(step.tweener.delay));
    map.Set("method", NameOf(kMethods, step.tweener.method));
    map.Set("loop", static_cast<int>(step.tweener.style));
    map.Set("ignoreTimeScale", step.tweener.ignoreTimeScale);
    map.Set("text", step.tweener.text);
    map.Set("curve", WriteCurve(step.tweener.animationCurve));
    steps.Add(Value(map));
  }
  return steps;
}

// Replaces the whole timeline, never merging with the steps already there; a null list leaves it
// empty. Keys other than "style" may be absent.
void SetTimelineSteps(nTweenGroup& group, const ValueList& list) {
  // Everything is built in these locals and moved into the group at the end, so a throw halfway
  // through the list leaves the old steps and names as they were.
  std::vector<nTweener> steps;
  std::vector<std::string> names;
  if (list) {
    for (const Value& item : list) {
      const ValueMap& map = item.AsMap();
      nTweener step;
      const Value* style = map.Find("style");
      if (style == nullptr) throw ArgumentError("a timeline step names its style");
      step.nStyle = Named(kStyles, *style, "style");
      // Whole numbers pass through double here, and the cast drops a fraction toward zero: 2.7
      // becomes group 2.
      step.groupId = static_cast<int>(Number(map, "group", 0));
      step.selfId = static_cast<int>(Number(map, "id", 0));
      if (const Value* callback = map.Find("callback")) step.callback = callback->AsBool();
      // A target is an object reference, or a node's name looked for once the whole template
      // is built; without one the step animates the timeline's own object.
      const Value* target = map.Find("target");
      std::string targetName;
      if (target != nullptr && target->Kind() == ValueKind::ObjectRef) {
        step.target = target->AsObject();
      } else if (target != nullptr && target->Kind() == ValueKind::String) {
        // Only the name is kept for now, and step.target is not set, since the node may not have
        // been built yet.
        targetName = target->AsString();
      } else {
        step.target = Ref<engine::SceneObject>(&group.Object());
      }
      // One entry per step, empty when the target is already an object, so that authoredTargets[i]
      // belongs to tweens[i]. Skipping the empty ones would shift the later names onto the wrong
      // steps.
      names.push_back(std::move(targetName));
      if (const Value* from = map.Find("from")) step.tweener.from = Vector(*from);
      if (const Value* to = map.Find("to")) step.tweener.to = Vector(*to);
      step.tweener.duration = static_cast<float>(Number(map, "duration", 1));
      step.tweener.delay = static_cast<float>(Number(map, "delay", 0));
      // Without the key the step keeps the method that nTweener starts with.
      if (const Value* method = map.Find("method")) {
        step.tweener.method = Named(kMethods, *method, "method");
      }
      // The loop style has no table of names, so it is read and written as a number only.
      step.tweener.style = static_cast<UITweener::Style>(static_cast<int>(Number(map, "loop", 0)));
      if (const Value* ignore = map.Find("ignoreTimeScale")) {
        step.tweener.ignoreTimeScale = ignore->AsBool();
      }
      if (const Value* text = map.Find("text"); text != nullptr && !text->IsNull()) {
        step.tweener.text = text->AsString();
      }
      // Null counts as absent, as it does for the text above, and leaves the default curve of the
      // step in place.
      if (const Value* curve = map.Find("curve"); curve != nullptr && !curve->IsNull()) {
        step.tweener.animationCurve = ReadCurve(*curve);
      }
      steps.push_back(std::move(step));
    }
  }
  // Both vectors are replaced together, because names left from the old list would be matched by
  // index to the new steps.
  group.tweens = std::move(steps);
  group.authoredTargets = std::move(names);
}

// The steps go through a property with a getter and a setter, not a plain field, because they need
// the translation above. The methods are registered by name beside the data.
void DescribeTimelines(engine::ComponentRegistry& registry) {
  registry.Register<nTweenGroup>([](engine::ComponentDescriber<nTweenGroup>& d) {
    d.Field("sequenceId", &nTweenGroup::sequenceId)
        .Field("isAuto", &nTweenGroup::isAuto)
        .Field("mMode", &nTweenGroup::mMode)
        .Field("fromNow", &nTweenGroup::fromNow)
        .Property("tweens", &TimelineSteps, &SetTimelineSteps)
        .Method("OnActive", &nTweenGroup::OnActive)
        .Method("OnRevert", &nTweenGroup::OnRevert)
        .Method("StopImmediate", &nTweenGroup::StopImmediate)
        .Method("ResetToBegin", &nTweenGroup::ResetToBegin);
  });
}

}  // namespace vt::ui
