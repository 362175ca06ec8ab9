/*
 * Keeps keys sorted by time with no two at the same time, so evaluation can clamp at the ends and
 * find a segment by binary search. The constructor and both factories go through AddKey, so keys
 * may come in any order and the later of two at the same time wins.
 */
#include "engine/animation/curve.h"

#include <algorithm>

namespace vt::engine {

Curve::Curve(const std::vector<Keyframe>& keys) {
  keys_.reserve(keys.size());
  for (const Keyframe& key : keys) AddKey(key);
}

Curve Curve::Constant(float value) {
  return Curve({Keyframe{0, value, CurveMode::Constant}});
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  return Curve({Keyframe{t0, v0}, Keyframe{t1, v1}});
}

void Curve::AddKey(const Keyframe& key) {
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float time) { return k.time < time; });
  if (at != keys_.end() && at->time == key.time) {
    *at = key;
    return;
  }
  keys_.insert(at, key);
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key after `time`; the segment runs from the key before it.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  // The early returns leave `time` strictly between the first and last key, so `next` is neither
  // begin nor end.
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  float s = (time - a.time) / span;
  switch (a.mode) {
    case CurveMode::Constant: return a.value;
    case CurveMode::Linear: return a.value + (b.value - a.value) * s;
    // Tangents are per second, so `span` scales them to the segment: from 0 to 10 over 2 seconds
    // with out-tangent 4 and in-tangent 0, time 1 gives 5 + 0.125 * 2 * 4 = 6.
    case CurveMode::Cubic: {
      float s2 = s * s;
      float s3 = s2 * s;
      float h00 = 2 * s3 - 3 * s2 + 1;
      float h10 = s3 - 2 * s2 + s;
      float h01 = -2 * s3 + 3 * s2;
      float h11 = s3 - s2;
      return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
    }
  }
  return a.value;
}

}  // namespace vt::engine
