/*
 * Gathers the features' hook sets into one vector, built anew and returned by value on each call.
 */
#include "feature_samples.h"

namespace vt::screenshot {

std::vector<FeatureSamples> AllFeatureSamples() {
  // A feature takes part only once its function is called here; declaring it in the header adds
  // nothing.
  return {
      WelfareSamples(),     RecruitmentSamples(),  ArmySamples(),         ArmyDrumSamples(),
      ArmySoldierSamples(), PlayerSamples(),       GeneralsSamples(),     ActivitiesSamples(),
      BattleSamples(),      ClanFightSamples(),    GearSamples(),         GearEquipmentSamples(),
      DungeonCitySamples(), DungeonTradeSamples(), ArmyTrainingSamples(), BagSamples(),
      ContestSamples(),     WorldMapSamples(),     ClanSamples(),         CountrySamples(),
      CrossServerSamples(), AlliesSamples(),       RechargeSamples(),     PveSamples(),
      ChatSamples(),        CaptureStorySamples(), CampaignSamples(),     FamilySamples(),
      ChildrenSamples(),    MainSamples(),
  };
}

}  // namespace vt::screenshot
