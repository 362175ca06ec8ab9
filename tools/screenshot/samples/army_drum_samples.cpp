#include "feature_samples.h"

#include <string>

#include "features/army/character/drum_page.h"
#include "features/army/character/war_drum_view.h"
#include "protocol/item/resource.h"
#include "protocol/item/war_drum.h"

// The lord's war drum page, bought and raised to level 5 of 9: two drums, the bonus of every level.
namespace vt::screenshot {
namespace {

// The drum every level shows, as the drum page's model.
constexpr int32_t kDrumModel = 6803110;

Ptr<messages::VTQ_FightDrumAllResponse> DrumAnswer() {
  auto answer = MakePtr<messages::VTQ_FightDrumAllResponse>();
  answer->SetRespType(army::DrumPage::FullAnswer);
  answer->SetLevel(5);
  answer->SetMax_level(9);
  const char* bonuses[] = {"Attack +2%", "Defence +2%", "Attack +4%",
                           "Troops +3%", "Attack +6%",  "Defence +5%",
                           "Speed +2%",  "Attack +9%",  "All attributes +5%\\nTroops +5%"};
  auto levels = List<Ptr<messages::VTQ_FightDrumResponse>>::Make();
  for (int32_t level = 1; level <= 9; ++level) {
    auto record = MakePtr<messages::VTQ_FightDrumResponse>();
    record->SetLevel(level);
    record->SetName("Level " + std::to_string(level));
    record->SetDesc(bonuses[level - 1]);
    record->SetIcon(kDrumModel);
    auto gold = MakePtr<messages::VTQ_ResourceResponse>();
    gold->SetType(1);
    gold->SetNum(500 * level);
    record->SetUpgradeConditionList(List<Ptr<messages::VTQ_ResourceResponse>>{gold});
    levels.Add(record);
  }
  answer->SetDrumList(levels);
  return answer;
}

// The drum page, and the lord's war drum tab (68031) that holds it.
void Part(const Ref<engine::SceneObject>& part) {
  if (!part) return;
  if (Ref<army::DrumPage> page = part->GetComponent<army::DrumPage>()) page->SetData(DrumAnswer());
  if (Ref<army::WarDrumTabView> tab = part->GetComponent<army::WarDrumTabView>()) {
    tab->SetVTThriftData(DrumAnswer());
  }
}

}  // namespace

FeatureSamples ArmyDrumSamples() {
  FeatureSamples samples;
  samples.part = Part;
  return samples;
}

}  // namespace vt::screenshot
