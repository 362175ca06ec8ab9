/*
 * Registers the timeline, sequence and tween components with the component registry, giving the
 * fields and methods by which templates can reach them. DescribeTweens is the one entry point: it
 * first runs DescribeTimelines, then registers each type with a lambda that fills in its
 * describer. Tween types build on shared layers, DescribeTweener at the bottom, DescribeEnds for
 * those with two ends and DescribeSide for width and height, and then add what is their own.
 */
#include "ui/toolkit/tween/tween_description.h"

#include "engine/describe/value.h"
#include "engine/scene/scene_object.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/tween/n_tween_sequence.h"
#include "ui/toolkit/tween/n_tween_step_kinds.h"
#include "ui/toolkit/tween/timeline_fields.h"
#include "ui/toolkit/tween/tween_kinds.h"
#include "ui/toolkit/tween/tween_more_kinds.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::ui {
namespace {

using engine::ComponentDescriber;

// A tween of one value, authored by its two ends.
template <class T>
void DescribeEnds(ComponentDescriber<T>& d) {
  // The shared tween description goes in first, so a caller must not call DescribeTweener again
  // for the same type. T needs accessible members called from and to, whose type may differ from
  // one tween to the next.
  DescribeTweener(d);
  d.Field("from", &T::from).Field("to", &T::to);
}

// Shared by TweenWidth and TweenHeight, which carry the same extra members; a field added here
// appears on both.
template <class T>
void DescribeSide(ComponentDescriber<T>& d) {
  DescribeEnds(d);
  d.Field("fromTarget", &T::fromTarget)
      .Field("toTarget", &T::toTarget)
      .Field("updateTable", &T::updateTable);
}

}  // namespace

void DescribeTweens(engine::ComponentRegistry& registry) {
  DescribeTimelines(registry);
  // Their lists of timelines and sequences are set by code; a copy keeps them, pointing into
  // the copy.
  registry.Register<nTweenSequence>([](ComponentDescriber<nTweenSequence>& d) {
    // The quoted names are the keys, independent of the C++ members, so renaming a member needs no
    // change to the string.
    d.Field("groups", &nTweenSequence::groups)
        .Field("sequenceId", &nTweenSequence::sequenceId)
        .Field("id", &nTweenSequence::id)
        .Field("isBeginSelf", &nTweenSequence::isBeginSelf)
        .Method("OnStart", &nTweenSequence::OnStart);
  });
  registry.Register<nTweenAnimation>([](ComponentDescriber<nTweenAnimation>& d) {
    // Described separately from nTweenSequence although the fields nearly match: there is no "id"
    // here.
    d.Field("groups", &nTweenAnimation::groups)
        .Field("sequenceId", &nTweenAnimation::sequenceId)
        .Field("isBeginSelf", &nTweenAnimation::isBeginSelf)
        .Method("OnStart", &nTweenAnimation::OnStart);
  });
  registry.Register<UIUVAnimation>([](ComponentDescriber<UIUVAnimation>& d) {
    // This one does not go through DescribeTweener, so its duration has to be listed with its own
    // fields.
    d.Field("texture", &UIUVAnimation::texture)
        .Field("uvWidth", &UIUVAnimation::uvWidth)
        .Field("uvHeight", &UIUVAnimation::uvHeight)
        .Field("duration", &UIUVAnimation::duration)
        .Field("playtype", &UIUVAnimation::playtype)
        .Field("isPlaying", &UIUVAnimation::isPlaying);
  });
  registry.Register<TweenPosition>([](ComponentDescriber<TweenPosition>& d) {
    // The pattern for tweens with options of their own: the shared ends first, then the extra
    // fields on the same describer.
    DescribeEnds(d);
    d.Field("worldSpace", &TweenPosition::worldSpace);
  });
  registry.Register<TweenScale>([](ComponentDescriber<TweenScale>& d) {
    DescribeEnds(d);
    d.Field("updateTable", &TweenScale::updateTable);
  });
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
  // There are no ends to describe, since the update of TweenDelay ignores its factor; just the
  // shared tween settings matter.
  registry.Register<TweenDelay>([](ComponentDescriber<TweenDelay>& d) { DescribeTweener(d); });
  // Its messages come from the timeline step that adds it.
  registry.Register<TweenSendMessage>(
      [](ComponentDescriber<TweenSendMessage>& d) { DescribeTweener(d); });
}

}  // namespace vt::ui
