#pragma once

#include <cstdint>

namespace vt::core {

// The engine's global random source, of which the library needs two draws. The engine installs
// its own at start; until then a source of the library's own serves.
class IRandomSource {
 public:
  virtual ~IRandomSource() = default;
  // An integer in [0, maxExclusive).
  virtual int32_t Next(int32_t maxExclusive) = 0;
  // A float in [min, max], both ends included.
  virtual float Range(float min, float max) = 0;
};

IRandomSource& EngineRandom();
// Installs `source` (not owned; null restores the library's own).
void SetEngineRandom(IRandomSource* source);

}  // namespace vt::core
