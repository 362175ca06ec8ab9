#include "feature_samples.h"

namespace vt::screenshot {

std::vector<FeatureSamples> AllFeatureSamples() {
  return {
      WelfareSamples(),
      RecruitmentSamples(),
      ArmySamples(),
      PlayerSamples(),
  };
}

}  // namespace vt::screenshot
