#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/pve/fight/pve_fight.h"
#include "protocol/combat/grotto.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ResourcePrefabControl;
}

namespace vt::pve {

// The card of the hard grotto's selected general: name, level, soldier type, recommended power
// and half-length picture.
class GrottoChallengeGeneralItem : public core::VTRefPoolBehaviour {
 public:
  enum Element { NameLabel = 1, LevelLabel = 2, SoldierSprite = 3, PowerLabel = 4, HalfImage = 5 };
  static constexpr int kSoldierSpriteDict = 100032;
  static constexpr int kImagePriority = 50;

  void Init(const std::string& name, int32_t image, int32_t soldierType, int32_t recommend,
            int32_t level);
};

// A general of the hard grotto's list: portrait (grey while locked), name, the level it opens at
// and the stars earned.
class HardGrottoChallengeItem : public core::VTRefBehaviour {
 public:
  enum Element { IconSprite = 1, NameLabel = 2, LevelLabel = 3, FirstStar = 10 };
  static constexpr int kStars = 3;
  static constexpr int kLevelText = 7009;

  Ptr<messages::MagicCaveGeneral> MagicCaveGeneral;
  Callback<void(Ref<HardGrottoChallengeItem>)> Callback;

  void Init(const Ptr<messages::MagicCaveGeneral>& general);
  void OnFunction();
  void _OnFunction(int keyEvent) override;
};

// The hard grotto (scene 69062): the grotto's elite generals, each fought once to open the next
// and swept once it has three stars, with the selected general's card, rewards and the elite
// fights left.
class HardGrottoChallengePanel : public ui::VTSceneViewer<messages::MagicCaveResponse> {
 public:
  static constexpr int kSceneId = 69062;
  enum Element {
    ListPanel = 1,
    GeneralGrid = 2,
    GeneralTemplate = 3,
    SelectionFrame = 4,
    PowerLabel = 5,
    FirstClearMount = 6,
    DropMount = 7,
    FightsLeftLabel = 8,
    GeneralCard = 9,
    BeatenStamp = 10,
    SweepButton = 100,
    RequirementLabel = 101,
    OpenPart = 102,
    FightButton = 103,
    CloseButton = 900
  };
  enum Key { SweepKey = 100, FightKey = 101, MoreFightsKey = 102, CloseKey = 900 };
  enum Request : int8_t {
    ListRequest = 3,
    SweepRequest = 7,
    FightRequest = 8,
    MoreFightsRequest = 10
  };
  enum Answer : int8_t {
    ListAnswer = 3,
    SweepAnswer = 7,
    FightAnswer = 8,
    FightsLeftAnswer = 10,
    FightAtOnceAnswer = 66
  };
  enum GeneralState : int8_t { Locked = 0, Open = 1, Beaten = 2 };
  static constexpr const char* kDelayMethod = "DelayInvoke";
  static constexpr float kSelectDelay = 0.3f;
  static constexpr float kCellScale = 0.7f;
  static constexpr int kFullStars = 3;

  std::vector<Ref<HardGrottoChallengeItem>> hardGrottoChallengeItems;
  Ref<HardGrottoChallengeItem> current;
  Ref<ui::ResourcePrefabControl> firstClearCells;
  Ref<ui::ResourcePrefabControl> dropCells;
  Ptr<messages::MagicCaveGeneral> cacheMagicCaveGeneral;
  std::string cacheEliteFightTimes;

  void Init(const List<Ptr<messages::MagicCaveGeneral>>& generals);
  void ItemClick(Ref<HardGrottoChallengeItem> row);
  void AutoGotoNextItem();
  void DelayInvoke();
  void OnBattleVictory();
  void FillFightPowerData(const std::string& text);
  void FillGrottoChallengeCount(const std::string& text);
  void CacheUpdateData(const std::string& text) { cacheEliteFightTimes = text; }

  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnInit() override;
  void _OnCachePop() override;
  void OnUnload() override;

 private:
  void HandleFight(const messages::MagicCaveResponse& answer, bool atOnce);
  void BuildCells(int mount, Ref<ui::ResourcePrefabControl>& cells, bool& loading,
                  const List<Ptr<messages::VTQ_ResourceResponse>>& list);
  void OpenFight();

  HeldFightAnswer<messages::MagicCaveResponse> heldFight;
  bool firstLoading = false;
  bool dropLoading = false;
};

}  // namespace vt::pve
