#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/ptr.h"
#include "engine/animation/curve.h"
#include "engine/describe/value.h"

namespace vt::engine {

// What a clip curve drives on its node. Rotations are Euler angles in degrees, applied in the
// order of `glm::quat(glm::vec3)`; colour channels and named floats go to the node's
// `AnimatedPropertyTarget` components.
enum class AnimatedProperty : std::uint8_t {
  PositionX,
  PositionY,
  PositionZ,
  RotationX,
  RotationY,
  RotationZ,
  ScaleX,
  ScaleY,
  ScaleZ,
  ColorR,
  ColorG,
  ColorB,
  ColorA,
  Float,  // a named float property (`ClipCurve::propertyName`)
};

// One animated channel: a node found by its path below the animated object ("" for the
// object itself, "body/arm" for a descendant), a property of it and the curve of its value.
struct ClipCurve {
  std::string path;
  AnimatedProperty property = AnimatedProperty::PositionX;
  std::string propertyName;
  Curve curve;
};

// The single argument an event hands to the method it calls.
using ClipEventParameter = std::variant<std::monostate, std::int64_t, double, std::string>;

// A call made when the playhead crosses `time`: the method `functionName` of the animated
// object's components, with `parameter`, and the animator's listeners of that name.
struct ClipEvent {
  float time = 0;
  std::string functionName;
  ClipEventParameter parameter;
};

// A keyframed clip: curves of named nodes and events at times. Shared by every animator that
// plays it, so adding an event affects them all.
class AnimationClip {
 public:
  explicit AnimationClip(std::string name, float length = 0, bool looping = false);

  const std::string& Name() const { return name_; }
  // The clip's duration: the one given, or else the time of its last key or event.
  float Length() const { return length_; }
  void SetLength(float seconds) { length_ = seconds; }
  bool Looping() const { return looping_; }
  void SetLooping(bool looping) { looping_ = looping; }

  void AddCurve(ClipCurve curve);
  // Changes with every curve added, so animators bound to the clip know to bind again.
  std::uint64_t Version() const { return version_; }
  const std::vector<ClipCurve>& Curves() const { return curves_; }

  // Inserts in time order; events at one time keep the order they were added in.
  void AddEvent(ClipEvent event);
  const std::vector<ClipEvent>& Events() const { return events_; }

  // Calls `fire(event)` for every event the playhead crosses between the times `from` and `to`
  // (seconds since the clip started, counted past its end: a looping clip's second pass runs
  // from Length() to 2 * Length()). An event fires when the playhead moves from before its time
  // to at or after it, so each event fires once per pass however large the step; `includeFrom`
  // also fires events lying exactly at `from` (the first step after a start). A step longer
  // than kMaxPassesPerStep passes fires only the last ones, so a stalled frame cannot loop for
  // long. Calls stop early when `fire` returns false.
  template <class Fire>
  void ForEachEventCrossed(double from, double to, bool includeFrom, Fire&& fire) const;

  // The clip-local time (0 .. Length()) of a time since the start.
  double LocalTime(double sinceStart) const;
  // How many whole passes a time since the start has completed (0 for a clip that does not loop
  // and has not reached its end, 1 once it has).
  std::int64_t PassesCompleted(double sinceStart) const;

  static constexpr int kMaxPassesPerStep = 8;

 private:
  void GrowLengthTo(float time);

  std::string name_;
  float length_;
  bool explicitLength_;
  bool looping_;
  std::uint64_t version_ = 0;
  std::vector<ClipCurve> curves_;
  std::vector<ClipEvent> events_;
};

using AnimationClipPtr = Ptr<AnimationClip>;

// The argument an event's method is called with.
Value EventArgument(const ClipEvent& event);

// The crossing rule of AnimationClip::ForEachEventCrossed for any list of events in time order,
// shared with the skeleton's animations.
template <class Fire>
void ForEachEventCrossed(const std::vector<ClipEvent>& events, double length, bool looping,
                         double from, double to, bool includeFrom, Fire&& fire) {
  if (events.empty() || to < from) return;
  auto crossed = [&](double at) { return (includeFrom ? at >= from : at > from) && at <= to; };
  if (!looping || length <= 0) {
    for (const ClipEvent& event : events) {
      if (crossed(event.time) && !fire(event)) return;
    }
    return;
  }
  constexpr int kMaxPasses = AnimationClip::kMaxPassesPerStep;
  if (to - from > kMaxPasses * length) {
    from = to - kMaxPasses * length;
    includeFrom = false;
  }
  // Pass k covers [k * length, (k + 1) * length]; an event at the clip's very end belongs to
  // the pass it ends, one at 0 to the pass it starts.
  auto first = static_cast<std::int64_t>(std::floor(from / length)) - 1;
  auto last = static_cast<std::int64_t>(std::floor(to / length));
  for (std::int64_t pass = std::max<std::int64_t>(first, 0); pass <= last; ++pass) {
    for (const ClipEvent& event : events) {
      double at = static_cast<double>(pass) * length + event.time;
      if (crossed(at) && !fire(event)) return;
    }
  }
}

template <class Fire>
void AnimationClip::ForEachEventCrossed(double from, double to, bool includeFrom,
                                        Fire&& fire) const {
  engine::ForEachEventCrossed(events_, length_, looping_, from, to, includeFrom,
                              std::forward<Fire>(fire));
}

}  // namespace vt::engine
