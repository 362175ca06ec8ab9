#pragma once

#include <string>

#include "features/gear/godhead/godhead_furnace_panel.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::gear {

// The forging tab of the godhead screen: a godhead plan put into the furnace is forged into an
// artifact, which opens in the operation view; the player's forging level shows above.
class GodheadForgePanel : public GodheadFurnacePanel {
 public:
  static constexpr int32_t kComponentId = 6812012;
  enum Element {
    PlanParent = 1,
    CostMount = 2,
    ForgeButton = 3,
    CostSpacing = 4,
    RatioLabel = 100,
    LevelLabel = 101,
    ExpBar = 102,
    PlacedAnimation = 199
  };
  enum Key { ForgeKey = 1, HelpKey = 2 };
  enum Request : int8_t { LoadRequest = 2, PreviewRequest = 3, ForgeRequest = 4 };
  enum Answer : int8_t { LoadAnswer = 2, ForgedAnswer = 4 };
  // The forge's own event: the operation view's Furnace button puts its plan in with it.
  static constexpr int kPutInEvent = 6812002;
  static constexpr int kPlanTitle = 6230;
  static constexpr int kCostCellPrefab = 100010004;
  static constexpr float kCostCellScale = 0.8f;
  static constexpr int kCostColumns = 3;

  std::string _helpText;

  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  const Slots& Ids() const override;
  GodheadOperationSettings PreviewSettings(const Item& item) override;
  void OnPutIn(const Item& item) override;
  void StyleCosts(ui::ConsumablePrefabControl& list) override;
  void ClearOwn() override;
  void _OnInit() override;

 private:
  void ShowLevel(const messages::VTQ_ArtifactMakeResponse& answer);
  void OnForgedShown(const Item& result);
};

}  // namespace vt::gear
