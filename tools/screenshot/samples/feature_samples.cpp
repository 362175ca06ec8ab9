#include "feature_samples.h"

namespace vt::screenshot {

std::vector<FeatureSamples> AllFeatureSamples() {
  return {
      WelfareSamples(),     RecruitmentSamples(), ArmySamples(),     ArmyDrumSamples(),
      ArmySoldierSamples(), PlayerSamples(),      GeneralsSamples(), ActivitiesSamples(),
      BattleSamples(),      ClanFightSamples(),
      BattleSamples(),      GearSamples(),
      WelfareSamples(),     RecruitmentSamples(), ArmySamples(),          ArmyDrumSamples(),
      ArmySoldierSamples(), PlayerSamples(),      GeneralsSamples(),      ActivitiesSamples(),
      BattleSamples(),      GearSamples(),        GearEquipmentSamples(),
      BattleSamples(),      DungeonCitySamples(),
  };
}

}  // namespace vt::screenshot
