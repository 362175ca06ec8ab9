#pragma once

#include <vector>

namespace vt::engine {

// How a curve moves from one key to the next.
enum class CurveMode {
  Constant,  // holds the key's value until the next key
  Linear,    // straight line to the next key
  Cubic,     // Hermite spline through both keys with their tangents
};

// One key of a curve. The mode and the out-tangent shape the segment that starts at this key;
// the in-tangent shapes the cubic segment that ends at it. Tangents are in value per second.
struct Keyframe {
  float time = 0;
  float value = 0;
  CurveMode mode = CurveMode::Linear;
  float inTangent = 0;
  float outTangent = 0;
};

// A value over time, given by keys sorted by time. Before the first key it holds the first
// value, after the last key the last value; an empty curve is 0 everywhere.
class Curve {
 public:
  Curve() = default;
  explicit Curve(const std::vector<Keyframe>& keys);

  // A curve holding one value.
  static Curve Constant(float value);
  // A straight line from (t0, v0) to (t1, v1).
  static Curve Linear(float t0, float v0, float t1, float v1);

  // Inserts a key in time order; a key at the time of an existing one replaces it.
  void AddKey(const Keyframe& key);

  float Evaluate(float time) const;

  bool Empty() const { return keys_.empty(); }
  int KeyCount() const { return static_cast<int>(keys_.size()); }
  const std::vector<Keyframe>& Keys() const { return keys_; }
  float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace vt::engine
