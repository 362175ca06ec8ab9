#include "ui/toolkit/tween/tween_description.h"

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

}  // namespace

void DescribeTweens(engine::ComponentRegistry& registry) {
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
