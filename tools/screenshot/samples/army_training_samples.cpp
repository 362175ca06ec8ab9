#include "feature_samples.h"

#include "features/army/character/concrete_solider_panel.h"
#include "features/army/character/solider_view.h"
#include "protocol/general/soldier_training.h"
#include "protocol/item/resource.h"

// The player's five soldier kinds, the footmen at level 3 of 5 with four of its ten nodes
// trained, and their summed attributes.
namespace vt::screenshot {
namespace {

using messages::VTQ_PlayerSoldiersTrainResponse;
using messages::VTQ_PlayerSoldiersTrainTypeResponse;

constexpr const char* kKinds[] = {"Footmen", "Spearmen", "Cavalry", "Archers", "Crossbowmen"};
constexpr const char* kBonuses[] = {"Attack +30",  "Defence +20", "Troops +120", "Attack +40",
                                    "Speed +5",    "Defence +30", "Troops +160", "Attack +50",
                                    "Defence +40", "Crit +2%"};

Ptr<VTQ_PlayerSoldiersTrainTypeResponse> Kind(int32_t id, int32_t level) {
  auto kind = MakePtr<VTQ_PlayerSoldiersTrainTypeResponse>();
  kind->SetSoldiers_id(id);
  kind->SetLevel(level);
  kind->SetName(kKinds[id - 1]);
  kind->SetMax_level(5);
  kind->SetEffect(0);
  return kind;
}

List<Ptr<VTQ_PlayerSoldiersTrainTypeResponse>> Kinds() {
  return {Kind(1, 3), Kind(2, 1), Kind(3, 2), Kind(4, 5), Kind(5, 1)};
}

List<Ptr<VTQ_PlayerSoldiersTrainResponse>> Nodes() {
  List<Ptr<VTQ_PlayerSoldiersTrainResponse>> nodes =
      List<Ptr<VTQ_PlayerSoldiersTrainResponse>>::Make();
  for (int32_t i = 0; i < 10; ++i) {
    auto node = MakePtr<VTQ_PlayerSoldiersTrainResponse>();
    node->SetSoldiers_id(1);
    node->SetLevel(3);
    node->SetTrain_id(301 + i);
    node->SetDesc(kBonuses[i]);
    node->SetState(i < 4 ? 1 : 0);
    node->SetUpgradeConditionList({SampleEntry(2001, "Coins", 1500 + 250 * i, 0)});
    nodes.Add(node);
  }
  return nodes;
}

void Part(const Ref<engine::SceneObject>& part) {
  if (!part) return;
  if (auto tab = part->GetComponent<army::SoliderView1>()) {
    auto answer = MakePtr<messages::VTQ_PlayerSoldiersTrainAllResponse>();
    answer->SetRespType(army::SoliderView1::Kinds);
    answer->SetTypeListResponse(Kinds());
    tab->SetVTThriftData(answer);
  }
  if (auto panel = part->GetComponent<army::ConcreteSoliderPanel>()) {
    panel->CurrentSoliderLv = 3;
    panel->Init(Kinds()[0]);
    panel->Init(Nodes());
  }
  if (auto panel = part->GetComponent<army::SoliderAttributePanel>()) {
    auto att = MakePtr<messages::VTQ_PlayerSoldiersTrainAttResponse>();
    att->SetSoldiers_id(1);
    att->SetTotal_property({{7, 420}, {5, 1800}, {14, 25}, {19, 60}});
    att->SetAll_desc("Every footman of yours fights with these, at every level trained.");
    panel->Open(1);
    panel->Init(att);
  }
}

}  // namespace

FeatureSamples ArmyTrainingSamples() {
  FeatureSamples samples;
  samples.part = Part;
  return samples;
}

}  // namespace vt::screenshot
