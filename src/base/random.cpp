#include "base/random.h"

namespace vt {

Random::Random() : engine_(std::random_device()()) {}
Random::Random(uint64_t seed) : engine_(seed) {}

int32_t Random::Next() {
  return static_cast<int32_t>(engine_() % 2147483647u);
}

int32_t Random::Next(int32_t maxExclusive) {
  if (maxExclusive <= 0) return 0;
  return static_cast<int32_t>(NextDouble() * maxExclusive);
}

int32_t Random::Next(int32_t min, int32_t maxExclusive) {
  if (maxExclusive <= min) return min;
  int64_t range = int64_t(maxExclusive) - min;
  return static_cast<int32_t>(min + static_cast<int64_t>(NextDouble() * double(range)));
}

double Random::NextDouble() {
  // 53 random bits give every double in [0, 1) on a 2^-53 grid.
  return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
}

float Random::Range(float min, float max) {
  // 24 bits over [0, 2^24] so that both ends can come out.
  uint64_t draw = engine_() % ((1u << 24) + 1);
  float unit = static_cast<float>(draw) / static_cast<float>(1u << 24);
  return min + (max - min) * unit;
}

}  // namespace vt
