#include "core/utility/random_sources.h"

#include "base/random.h"

namespace vt::core {
namespace {

class OwnSource final : public IRandomSource {
 public:
  int32_t Next(int32_t maxExclusive) override { return random_.Next(maxExclusive); }
  float Range(float min, float max) override { return random_.Range(min, max); }

 private:
  Random random_;
};

OwnSource ownSource;
IRandomSource* installed = nullptr;

}  // namespace

IRandomSource& EngineRandom() {
  return installed ? *installed : ownSource;
}
void SetEngineRandom(IRandomSource* source) {
  installed = source;
}

}  // namespace vt::core
