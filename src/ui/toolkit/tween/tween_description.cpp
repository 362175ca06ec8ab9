#include "ui/toolkit/tween/tween_description.h"

#include "engine/describe/value.h"
#include "engine/scene/scene_object.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/tween/n_tween_sequence.h"
#include "ui/toolkit/tween/n_tween_step_kinds.h"
#include "ui/toolkit/tween/tween_kinds.h"
#include "ui/toolkit/tween/tween_more_kinds.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::ui {
namespace {

using engine::ComponentDescriber;

// A tween of one value, authored by its two ends.
template <class T>
void DescribeEnds(ComponentDescriber<T>& d) {
  DescribeTweener(d);
  d.Field("from", &T::from).Field("to", &T::to);
}

template <class T>
void DescribeSide(ComponentDescriber<T>& d) {
  DescribeEnds(d);
  d.Field("fromTarget", &T::fromTarget)
      .Field("toTarget", &T::toTarget)
      .Field("updateTable", &T::updateTable);
}

// A timeline's steps as a template writes them: one map per step with its group, id, kind,
// target (a node's name), hand-off flag and the tween's data.
engine::Value VectorValue(const glm::vec4& v) {
  engine::ValueList list = engine::ValueList::Make();
  for (int i = 0; i < 4; ++i) list.Add(engine::Value(v[i]));
  return list;
}

glm::vec4 VectorOf(const engine::Value& value) {
  glm::vec4 v(0);
  if (value.Kind() != engine::ValueKind::List) return v;
  const engine::ValueList& list = value.AsList();
  for (int i = 0; i < 4 && i < list.Count(); ++i) v[i] = static_cast<float>(list[i].AsDouble());
  return v;
}

engine::Value StepsOf(const nTweenGroup& group) {
  engine::ValueList steps = engine::ValueList::Make();
  for (std::size_t i = 0; i < group.tweens.size(); ++i) {
    const nTweener& step = group.tweens[i];
    std::string target = step.target                        ? step.target->Name()
                         : i < group.authoredTargets.size() ? group.authoredTargets[i]
                                                            : std::string();
    engine::ValueMap data = engine::ValueMap::Make();
    data.Set("method", engine::Value(static_cast<int>(step.tweener.method)));
    data.Set("style", engine::Value(static_cast<int>(step.tweener.style)));
    data.Set("ignoreTimeScale", engine::Value(step.tweener.ignoreTimeScale));
    data.Set("delay", engine::Value(step.tweener.delay));
    data.Set("duration", engine::Value(step.tweener.duration));
    data.Set("steeperCurves", engine::Value(step.tweener.steeperCurves));
    data.Set("from", VectorValue(step.tweener.from));
    data.Set("to", VectorValue(step.tweener.to));
    data.Set("text", engine::Value(step.tweener.text));
    engine::ValueMap map = engine::ValueMap::Make();
    map.Set("groupId", engine::Value(step.groupId));
    map.Set("selfId", engine::Value(step.selfId));
    map.Set("target", engine::Value(target));
    map.Set("nStyle", engine::Value(static_cast<int>(step.nStyle)));
    map.Set("callback", engine::Value(step.callback));
    map.Set("tweener", engine::Value(data));
    steps.Add(engine::Value(map));
  }
  return steps;
}

void SetSteps(nTweenGroup& group, const engine::Value& value) {
  group.tweens.clear();
  group.authoredTargets.clear();
  if (value.Kind() != engine::ValueKind::List) return;
  for (const engine::Value& item : value.AsList()) {
    if (item.Kind() != engine::ValueKind::Map) continue;
    const engine::ValueMap& map = item.AsMap();
    auto get = [](const engine::ValueMap& from, const char* key) {
      return from.Get(key, engine::Value());
    };
    nTweener step;
    if (auto v = get(map, "groupId"); !v.IsNull()) step.groupId = static_cast<int>(v.AsInt());
    if (auto v = get(map, "selfId"); !v.IsNull()) step.selfId = static_cast<int>(v.AsInt());
    if (auto v = get(map, "nStyle"); !v.IsNull()) step.nStyle = static_cast<nTweenStyle>(v.AsInt());
    if (auto v = get(map, "callback"); !v.IsNull()) step.callback = v.AsBool();
    engine::Value data = get(map, "tweener");
    if (data.Kind() == engine::ValueKind::Map) {
      const engine::ValueMap& d = data.AsMap();
      nTweenData& t = step.tweener;
      if (auto v = get(d, "method"); !v.IsNull())
        t.method = static_cast<UITweener::Method>(v.AsInt());
      if (auto v = get(d, "style"); !v.IsNull()) t.style = static_cast<UITweener::Style>(v.AsInt());
      if (auto v = get(d, "ignoreTimeScale"); !v.IsNull()) t.ignoreTimeScale = v.AsBool();
      if (auto v = get(d, "delay"); !v.IsNull()) t.delay = static_cast<float>(v.AsDouble());
      if (auto v = get(d, "duration"); !v.IsNull()) t.duration = static_cast<float>(v.AsDouble());
      if (auto v = get(d, "steeperCurves"); !v.IsNull()) t.steeperCurves = v.AsBool();
      t.from = VectorOf(get(d, "from"));
      t.to = VectorOf(get(d, "to"));
      if (auto v = get(d, "text"); v.Kind() == engine::ValueKind::String) t.text = v.AsString();
    }
    engine::Value target = get(map, "target");
    group.authoredTargets.push_back(target.Kind() == engine::ValueKind::String ? target.AsString()
                                                                               : std::string());
    group.tweens.push_back(std::move(step));
  }
  // The targets are looked for when the timeline wakes, once its whole template is built.
}

}  // namespace

void DescribeTweens(engine::ComponentRegistry& registry) {
  registry.Register<nTweenGroup>([](ComponentDescriber<nTweenGroup>& d) {
    d.Field("sequenceId", &nTweenGroup::sequenceId)
        .Field("isAuto", &nTweenGroup::isAuto)
        .Field("mMode", &nTweenGroup::mMode)
        .Field("fromNow", &nTweenGroup::fromNow)
        .Property("tweens", &StepsOf, &SetSteps)
        .Method("OnActive", &nTweenGroup::OnActive)
        .Method("OnRevert", &nTweenGroup::OnRevert)
        .Method("StopImmediate", &nTweenGroup::StopImmediate)
        .Method("ResetToBegin", &nTweenGroup::ResetToBegin);
  });
  // Their lists of timelines and sequences are set by code; a copy keeps them, pointing into
  // the copy.
  registry.Register<nTweenSequence>([](ComponentDescriber<nTweenSequence>& d) {
    d.Field("groups", &nTweenSequence::groups)
        .Field("sequenceId", &nTweenSequence::sequenceId)
        .Field("id", &nTweenSequence::id)
        .Field("isBeginSelf", &nTweenSequence::isBeginSelf)
        .Method("OnStart", &nTweenSequence::OnStart);
  });
  registry.Register<nTweenAnimation>([](ComponentDescriber<nTweenAnimation>& d) {
    d.Field("groups", &nTweenAnimation::groups)
        .Field("sequenceId", &nTweenAnimation::sequenceId)
        .Field("isBeginSelf", &nTweenAnimation::isBeginSelf)
        .Method("OnStart", &nTweenAnimation::OnStart);
  });
  registry.Register<UIUVAnimation>([](ComponentDescriber<UIUVAnimation>& d) {
    d.Field("texture", &UIUVAnimation::texture)
        .Field("uvWidth", &UIUVAnimation::uvWidth)
        .Field("uvHeight", &UIUVAnimation::uvHeight)
        .Field("duration", &UIUVAnimation::duration)
        .Field("playtype", &UIUVAnimation::playtype)
        .Field("isPlaying", &UIUVAnimation::isPlaying);
  });
  registry.Register<TweenPosition>([](ComponentDescriber<TweenPosition>& d) {
    DescribeEnds(d);
    d.Field("worldSpace", &TweenPosition::worldSpace);
  });
  registry.Register<TweenScale>([](ComponentDescriber<TweenScale>& d) { DescribeEnds(d); });
  registry.Register<TweenRotation>([](ComponentDescriber<TweenRotation>& d) {
    DescribeEnds(d);
    d.Field("quaternionLerp", &TweenRotation::quaternionLerp);
  });
  registry.Register<TweenAlpha>([](ComponentDescriber<TweenAlpha>& d) {
    DescribeEnds(d);
    d.Field("autoCleanup", &TweenAlpha::autoCleanup)
        .Field("colorProperty", &TweenAlpha::colorProperty);
  });
  registry.Register<TweenColor>([](ComponentDescriber<TweenColor>& d) { DescribeEnds(d); });
  registry.Register<TweenWidth>([](ComponentDescriber<TweenWidth>& d) { DescribeSide(d); });
  registry.Register<TweenHeight>([](ComponentDescriber<TweenHeight>& d) { DescribeSide(d); });
  registry.Register<TweenFill>([](ComponentDescriber<TweenFill>& d) { DescribeEnds(d); });
  registry.Register<TweenSlider>([](ComponentDescriber<TweenSlider>& d) {
    DescribeEnds(d);
    d.Field("updateTable", &TweenSlider::updateTable);
  });
  registry.Register<TweenOrthoSize>([](ComponentDescriber<TweenOrthoSize>& d) { DescribeEnds(d); });
  registry.Register<TweenVolume>([](ComponentDescriber<TweenVolume>& d) { DescribeEnds(d); });
  registry.Register<TweenGradientTopColor>(
      [](ComponentDescriber<TweenGradientTopColor>& d) { DescribeEnds(d); });
  registry.Register<TweenGradientBottomColor>(
      [](ComponentDescriber<TweenGradientBottomColor>& d) { DescribeEnds(d); });
  registry.Register<TweenPanelClipSize>(
      [](ComponentDescriber<TweenPanelClipSize>& d) { DescribeEnds(d); });
  registry.Register<TweenDelay>([](ComponentDescriber<TweenDelay>& d) { DescribeTweener(d); });
  // Its messages come from the timeline step that adds it.
  registry.Register<TweenSendMessage>(
      [](ComponentDescriber<TweenSendMessage>& d) { DescribeTweener(d); });
}

}  // namespace vt::ui
