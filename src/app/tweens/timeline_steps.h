#pragma once

namespace vt::app {

// Registers the timeline step kinds of this folder's tweens in the widget kit's registry: the
// typing effect, the time-scale ramp, the grey fade, the UV scroll, the camera blur, the two
// signal steps and the show-or-hide step that ticks while its target is hidden; and, unless one
// is there, the timeline's sounds through the client's audio service.
void InstallTimelineSteps();

}  // namespace vt::app
