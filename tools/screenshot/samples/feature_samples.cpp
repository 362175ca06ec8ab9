#include "feature_samples.h"

namespace vt::screenshot {

std::vector<FeatureSamples> AllFeatureSamples() {
  return {
      WelfareSamples(),
      BattleSamples(),
  };
}

}  // namespace vt::screenshot
