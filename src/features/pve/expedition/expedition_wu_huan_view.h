#pragma once

#include <cstdint>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/combat/expedition.h"
#include "protocol/combat/fight_unit.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class AccumulatedAwardStepItem;
}

namespace vt::pve {

class GrottoChallengeItem;

// One stage of the expedition's map: its name and power tip, locked beyond the current stage,
// marked once passed; the current one opens the formation editor for its fight.
class ExpeditionWuHuanDungeonItem : public core::VTRefBehaviour {
 public:
  enum Element {
    FirstAnimation = 1,
    LastAnimation = 6,
    LockMark = 100,
    NameLabel = 101,
    PowerTip = 102,
    PassedMark = 103,
    CurrentMark = 104,
    // The card's tap area, over the whole card.
    TapArea = 105
  };
  enum Key { FightKey = 100 };
  static constexpr int32_t kLockedHint = 6127;
  static constexpr int32_t kPassedHint = 6128;
  static constexpr int8_t kPassed = 1;

  Ptr<messages::VTQ_ExpeditionDungeonPassItem> Response;

  void Init(const Ptr<messages::VTQ_ExpeditionDungeonPassItem>& stage);
  void UpdateData(const Ptr<messages::VTQ_ExpeditionDungeonPassItem>& stage);
  void UnLockState(int32_t currentId);
  void CurrentFight(int32_t currentId);
  void OnFunction(int keyEvent);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
};

// The expedition (its scene id is the screen row's): a chapter's stages on fixed slots of a
// map, the award steps that fill as stages fall, the fight tip and the ranking; a stage won in
// the battle is marked on the way back, then the next one becomes current. A cleared chapter
// shows its own panel and award steps.
class ExpeditionWuHuanView : public ui::VTSceneViewer<messages::VTQ_ExpeditionAllReponse> {
 public:
  static constexpr int kSceneId = 6811301;
  enum Element {
    ChapterLabel = 2,
    FightTipLabel = 3,
    StepList = 4,
    StepButton = 5,
    StepTemplate = 6,
    ClearedStepList = 7,
    ClearedStepButton = 8,
    StageTemplate = 10,
    FirstSlot = 20,
    StageMap = 50,
    ClearedPanel = 51,
    RebuildAnimation = 100,
    RankTemplate = 200,
    RankTable = 201,
    OwnRank = 202
  };
  enum Key { TipKey = 100, StepsKey = 101, CloseKey = 900 };
  enum Answer : int8_t { WholeState = 0, StageResult = 1, TipOnly = 2, StepsOnly = 3 };
  enum ReqType : int8_t { StateReq = 0, FightReq = 1, TipReq = 2, StepsReq = 3 };
  static constexpr int32_t kCleared = -1;
  static constexpr int32_t kNoStage = -9999;
  static constexpr int32_t kAtOnce = 66;
  static constexpr float kMarkDelay = 0.25f;
  static constexpr float kStepsDelay = 0.55f;

  std::vector<Ref<ExpeditionWuHuanDungeonItem>> passItems;
  // The stage whose pass is being shown: the award icons fly from it.
  Ref<ExpeditionWuHuanDungeonItem> passedItem;
  std::vector<Ref<ui::AccumulatedAwardStepItem>> accumulativeItems;
  std::vector<Ref<GrottoChallengeItem>> rankingList;
  Ptr<messages::VTQ_ExpeditionDungeonPassItem> updateData;
  int32_t nextPassItemId = kNoStage;
  List<Ptr<messages::HeapAward>> accumulativeAwards;

  void CurrentItem(int32_t stageId);
  void PassLevel();
  // Back from the battle: the stage just won is marked.
  void _OnCachePop() override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnFunction(int keyEvent) override;

 private:
  void BuildMap(const messages::VTQ_ExpeditionAllReponse& state);
  void FillSteps(int listId, int buttonId, bool growth);
  void FillRanking();
  void MarkPassed();
  void RefillSteps();
};

}  // namespace vt::pve
