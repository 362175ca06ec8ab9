#include "feature_samples.h"

namespace vt::screenshot {

std::vector<FeatureSamples> AllFeatureSamples() {
  return {
      WelfareSamples(),
      ArmySamples(),
  };
}

}  // namespace vt::screenshot
