#pragma once

namespace vt::app {

// Registers the timeline step kinds of this folder's tweens in the widget kit's registry: the
// typing effect, the time-scale ramp, the grey fade, the UV scroll, the two signal steps and the
// show-or-hide step that ticks while its target is hidden.
void InstallTimelineSteps();

}  // namespace vt::app
