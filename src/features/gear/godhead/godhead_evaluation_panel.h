#pragma once

#include <string>

#include "features/gear/godhead/godhead_furnace_panel.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::gear {

// The identification tab of the godhead screen: an artifact put into its slot is identified or,
// once identified, recast; the player's identification level of the artifact's arms kind shows
// above, and the result opens in the operation view.
class GodheadEvaluationPanel : public GodheadFurnacePanel {
 public:
  static constexpr int32_t kComponentId = 6812011;
  enum Element {
    TitleLabel = 1,
    LevelLabel = 2,
    ExpBar = 3,
    PlanParent = 4,
    CostMount = 5,
    IdentifyButton = 6,
    RecastButton = 7,
    RatioLabel = 8,
    FadePart = 9
  };
  enum Key { LevelsKey = 1, IdentifyKey = 6, RecastKey = 7, HelpKey = 100 };
  enum Request : int8_t {
    LoadRequest = 5,
    IdentifyRequest = 6,
    PreviewRequest = 10,
    RecastRequest = 11
  };
  enum Answer : int8_t {
    LoadAnswer = 5,
    IdentifiedAnswer = 6,
    RecastAnswer = 11,
    ChoiceAnswer = 13
  };
  // The evaluation's own event: the operation view's Fitting and identify buttons put their
  // artifact in with it.
  static constexpr int kPutInEvent = 6812003;
  static constexpr int kLevelText = 6241;
  static constexpr int kRecastTitle = 6233;
  static constexpr int kRecastNewVersionTitle = 6234;
  static constexpr int kCostColumns = 3;

  using Builds = Map<protocol::String, Ptr<messages::ArtifactBuildInfo>>;

  std::string _helpTxt;
  Builds _artifactInfo;

  void FillEvaluationInfo(const Ptr<messages::ArtifactBuildInfo>& info);
  void ShowIdentifyButton(bool show);
  void ShowRecastButton(bool show);
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  const Slots& Ids() const override;
  GodheadOperationSettings PreviewSettings(const Item& item) override;
  void OnPutIn(const Item& item) override;
  void StyleCosts(ui::ConsumablePrefabControl& list) override;
  void ClearOwn() override;
  void _OnAwake() override;
  void _OnInit() override;

 private:
  void ShowBuild(const Ptr<messages::ArtifactBuildInfo>& info);
  void OnIdentified(const messages::VTQ_ArtifactMakeResponse& answer);
  void OnRecast(const messages::VTQ_ArtifactMakeResponse& answer);
};

}  // namespace vt::gear
