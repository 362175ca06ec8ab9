#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/dungeon/dungeon_building.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::ui {
class FeedbackInformationControl;
}

namespace vt::dungeon_city {

class DungeonCityBuildingItem;
class TreeBuildingComponent;

// The window a building of the multi-city map opens (68011 for its information, 68012 to build
// or upgrade it): its picture, name and level, description, owner and output, and in upgrade mode
// what the next level costs and takes, or the main-city level it waits for. Its buttons act
// through the building on the map; the peach tree shows its tree panel here.
class DungeonCityBuildingView : public ui::VTSceneViewer<messages::VTQ_DungeonBuildResponse> {
 public:
  static constexpr int kInfoScene = 68011;
  static constexpr int kUpgradeScene = 68012;
  enum Element {
    TitleLabel = 1,
    Picture = 2,
    NameLabel = 3,
    DescLabel = 4,
    OutputLabel = 10,
    OutputCell = 11,
    SecondDescLabel = 13,
    InfoTable = 15,
    PrivilegeMark = 16,
    SecondPrivilegeMark = 17,
    MainButton = 20,
    DurationLabel = 22,
    RequirementLabel = 24,
    RequiredLevelLabel = 25,
    CostTemplate = 30,
    CostGrid = 32,
    OwnerName = 40,
    OwnerPortrait = 41,
    OwnerGroup = 42,
    CostGroup = 50,
    RequirementGroup = 51,
    TreeMount = 100
  };
  enum Key { BuildKey = 1, GoldKey = 2, MainCityKey = 3, CloseKey = 900 };
  static constexpr int kTypeNames = 20301;
  static constexpr int kTypeLevelText = 20302;
  static constexpr int kMainCityTitle = 20304;
  static constexpr int kOutputText = 20305;
  static constexpr int kMaxOutputText = 20306;
  static constexpr int kAtMainCityLevelText = 20307;
  static constexpr int kNeedsMainCityText = 20308;
  static constexpr int kButtonTexts = 20311;
  static constexpr int kOutputTypeText = 1022;
  static constexpr int kOutputTypeNames = 100044;
  static constexpr int kTreePanel = 6801101;

  Ref<DungeonCityBuildingItem> BuildingItem;

  const std::string& DungeonName() const { return dungeonName; }
  void SetDungeonName(const std::string& value) { dungeonName = value; }
  bool IsUpgrade() const { return isUpgrade; }
  void SetIsUpgrade(bool value) { isUpgrade = value; }
  bool IsSelf() const { return isSelf.value_or(false); }
  void SetIsSelf(bool value) { isSelf = value; }
  int32_t MainCityLevel() const { return mainCityLevel; }
  void SetMainCityLevel(int32_t value) { mainCityLevel = value; }

  std::string GetTitle() const;
  void OnFunction(int keyCode);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

 private:
  void OnTreePanel(Ref<TreeBuildingComponent> panel);
  void AddOutputType(Ptr<messages::VTQ_BuildFunctionResponse> reply);
  void ShowCosts(const messages::VTQ_DungeonBuildResponse& record);

  std::string dungeonName;
  bool isUpgrade = false;
  // Set by the building that opens the window; without one, the record's owner tells.
  std::optional<bool> isSelf;
  int32_t mainCityLevel = 0;
  // The output kind joins the title once, whatever number of replies name it.
  bool titleExtended = false;
};

// The growth display of the peach tree on the map: the experience gained pops up, the bar fills
// once for every level gained while the tree's picture changes, then settles at the new share.
class DungeonCityBuildUpgradItem : public core::VTRefBehaviour {
 public:
  enum Element { Icon = 1, ProgressBar = 2, ProgressLabel = 3 };
  static constexpr int kExpPopup = 88888;
  static constexpr int kExpText = 7038;
  static constexpr int kProgressText = 1005;
  static constexpr float kFillSeconds = 0.2f;

  Callback<void()> onCallBack;
  Callback<void(int32_t)> onUpgradCallback;
  std::vector<int32_t> imgs;

  void Init(int32_t iconId, const Ptr<messages::VTQ_DungeonBuildResponse>& oldResp,
            const Ptr<messages::VTQ_BuildFunctionResponse>& newResp, Callback<void()> callBack,
            Callback<void(int32_t)> upgradCallback);
  void Additional(const Ptr<messages::VTQ_DungeonBuildResponse>& oldResp,
                  const Ptr<messages::VTQ_BuildFunctionResponse>& newResp);

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void Progress(int32_t levels, int32_t current, int32_t maximum);
  void ShowExp(int32_t exp);
};

// The peach tree's panel in the building window: its shakes, its growth towards the next level,
// the gold it holds and the shake button; a shake's rewards float up from it.
class TreeBuildingComponent
    : public core::VTRefThriftBehaviour<messages::VTQ_BuildFunctionResponse> {
 public:
  enum Element {
    ShakeLabel = 1,
    GrowthSlider = 2,
    GrowthLabel = 3,
    ShakeButton = 5,
    GoldGroup = 6,
    GoldLabel = 7,
    EffectMount = 40,
    FeedbackMount = 41,
    RewardMount = 42
  };
  enum Key { ShakeKey = 100 };
  enum Answer : int8_t { TreeState = 0, Shake = 3 };
  static constexpr int kRewardCell = 100010000;
  static constexpr int kShakesOfMax = 1005;
  // The shakes alone; the countdowns of the activities hold the key the count once shared.
  static constexpr int kShakesText = 20330;

  Callback<void(Ptr<messages::VTQ_BuildFunctionResponse>)> NetDataCallBack;

  void OnFunction(int code);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnStart() override;
  void _OnInit() override;
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

 private:
  void ShowShakes(const messages::VTQ_BuildFunctionResponse& reply);
  void ShowEffect(int32_t shakeNum);
  Ref<ui::FeedbackInformationControl> feedbackInformationControl;
};

}  // namespace vt::dungeon_city
