#pragma once

#include <cstdint>
#include <random>

namespace vt {

// A seedable source of random numbers. The same seed gives the same sequence on every machine,
// so tests and replays can fix it; the default seed comes from the system's entropy.
class Random {
 public:
  Random();
  explicit Random(uint64_t seed);

  void Seed(uint64_t seed) { engine_.seed(seed); }

  // A non-negative 31-bit integer, in [0, 2^31 - 1).
  int32_t Next();
  // An integer in [0, maxExclusive); 0 when `maxExclusive` is 0 or less.
  int32_t Next(int32_t maxExclusive);
  // An integer in [min, maxExclusive); `min` when the range is empty.
  int32_t Next(int32_t min, int32_t maxExclusive);
  // A double in [0, 1).
  double NextDouble();
  // A float in [min, max], both ends included.
  float Range(float min, float max);

 private:
  std::mt19937_64 engine_;
};

}  // namespace vt
