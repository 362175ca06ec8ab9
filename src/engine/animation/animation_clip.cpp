#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace vt::engine {

AnimationClip::AnimationClip(std::string name, float length, bool looping)
    : name_(std::move(name)), length_(length), explicitLength_(length > 0), looping_(looping) {}

void AnimationClip::AddCurve(ClipCurve curve) {
  GrowLengthTo(curve.curve.EndTime());
  ++version_;
  curves_.push_back(std::move(curve));
}

void AnimationClip::AddEvent(ClipEvent event) {
  GrowLengthTo(event.time);
  auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](float time, const ClipEvent& e) { return time < e.time; });
  events_.insert(at, std::move(event));
}

void AnimationClip::GrowLengthTo(float time) {
  if (!explicitLength_) length_ = std::max(length_, time);
}

double AnimationClip::LocalTime(double sinceStart) const {
  if (length_ <= 0) return 0;
  if (!looping_) return std::clamp(sinceStart, 0.0, static_cast<double>(length_));
  double local = std::fmod(sinceStart, static_cast<double>(length_));
  return local < 0 ? local + length_ : local;
}

Value EventArgument(const ClipEvent& event) {
  return std::visit(
      [](const auto& value) -> Value {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>) {
          return Value();
        } else {
          return Value(value);
        }
      },
      event.parameter);
}

std::int64_t AnimationClip::PassesCompleted(double sinceStart) const {
  if (sinceStart < 0) return 0;
  if (length_ <= 0) return 1;
  if (!looping_) return sinceStart >= length_ ? 1 : 0;
  return static_cast<std::int64_t>(std::floor(sinceStart / length_));
}

}  // namespace vt::engine
