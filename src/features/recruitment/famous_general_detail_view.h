#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/family/child_fight.h"
#include "protocol/general/famous_general.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ResourcePrefabControl;
}

namespace vt::recruitment {

class FamousGeneralIEnemytem;
class FamousGeneralItem;

// The stages of one famous general, slid out beside its ladder item: the chain of stages with
// their stars and boxes, and for the chosen stage its restrictions, drops, the food of a sweep
// and the button that challenges it (through the formation editor) or sweeps it.
class FamousGeneralDetailView : public core::VTRefThriftBehaviour<messages::FamousGeneral> {
 public:
  enum Element {
    TitleLabel = 1,
    SelectionMarker = 2,
    SoldiersLabel = 3,
    ClanLabel = 4,
    FoodLabel = 5,
    ActionButton = 6,
    DropMount = 7,
    StageList = 8,
    OpenAnimation = 20,
    CloseAnimation = 21,
    StageTemplate = 101
  };
  enum StageState : int8_t { LockedStage = 0, OpenStage = 1, WonStage = 2 };
  static constexpr int kTitleText = 20805;
  static constexpr int kFullStars = 3;
  static constexpr int64_t kPlainFoodLimit = 99999;
  // Large enough for a drop's count to read in its corner.
  static constexpr float kDropScale = 0.9f;

  Ref<FamousGeneralItem> Parent;
  int32_t times = 0;
  int32_t dungeonId = 0;
  int32_t gotoFunctionId = 0;
  std::vector<Ref<FamousGeneralIEnemytem>> items;
  Ref<FamousGeneralIEnemytem> current;

  void SetVisible(bool visible, Callback<void()> onFinish = nullptr);
  void UpdateGeneral(Ref<FamousGeneralIEnemytem> item);
  void setButtonState(int state, int triggerState);
  // Challenges or sweeps the chosen stage.
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void ShowDrops(const Ptr<messages::ChildFamousGeneral>& stage);
  void OpenSweep(const Ptr<messages::ChildFamousGeneral>& stage);
  Ref<ui::ResourcePrefabControl> drops_;
  bool dropsLoading_ = false;
  // The stages the list made, shown or spare.
  std::vector<Ref<FamousGeneralIEnemytem>> copies_;
};

// One stage in a famous general's chain: its general, stars, box and whether it is the next one
// to fight or won.
class FamousGeneralIEnemytem : public core::VTRefThriftBehaviour<messages::ChildFamousGeneral> {
 public:
  enum Element {
    NameLabel = 1,
    IconSprite = 2,
    BoxSprite = 3,
    TargetMark = 4,
    WonMark = 5,
    BoxAnimation = 6,
    BoxPart = 7,
    FirstStar = 10,
    LastStar = 12
  };
  enum Key { ChooseKey = 1, BoxKey = 2 };
  static constexpr int kStarSprites = 100020;
  static constexpr int kEarnedStar = 1;
  static constexpr int kMissingStar = 0;

  Ref<FamousGeneralDetailView> Parent;
  bool isCanFight = false;

  bool IsCanFight() const { return isCanFight; }
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
};

}  // namespace vt::recruitment
