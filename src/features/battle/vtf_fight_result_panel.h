#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "core/components/vt_ref_behaviour.h"
#include "protocol/combat/battle_report.h"
#include "protocol/combat/fight_unit.h"
#include "protocol/general/general.h"
#include "protocol/item/resource.h"
#include "ui/framework/components/generals/result_general_card.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::ui {
class ResourcePrefabControl;
class VTGeneralHalfImageItem;
}  // namespace vt::ui

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::battle {

// A general's card on the result panel: the half-body card, the strength left and the level-up
// mark.
class VTFightResultGeneralItem : public ui::ResultGeneralCard {
 public:
  enum Element { HintAnchor = 2, StrengthBar = 3, LevelUpLabel = 5 };
  static constexpr int kLevelUpText = 6096;
  static constexpr int kWideCard = 100030008;

  int index = 0;
  int EmbattleCount = 0;
  Ptr<messages::VTQ_GeneralResponse> data;
  // The general's half-body card, once it has arrived.
  Ref<ui::VTGeneralHalfImageItem> halfImageItem;

  void SetData(const Ptr<messages::VTQ_GeneralResponse>& general, bool isAttacker);
  void AddExp(int addExp);
  int Index() const { return index; }
  void SetIndex(int value) { index = value; }
};

// One advice entry after a lost battle: where to grow stronger.
class AdvanceItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, PromoteMark = 2, IconTexture = 3 };
  Ptr<messages::PlayerFightScoreResponse> Response;
  std::function<void(AdvanceItem&)> OnClickItem;

  void Init(const Ptr<messages::PlayerFightScoreResponse>& record);
  void OnFunction();
};

// The panel over a finished battle: outcome, stars, both sides' hit points, rewards, both sides'
// generals with their strength left, advice after a defeat; its buttons leave, replay, open the
// statistics and the log and compare the two players.
class VTFightResultPanel : public ui::VTSceneViewer<messages::RpgFightResponse> {
 public:
  enum Element {
    RewardMount = 1,
    CompareButton = 2,
    WonText = 3,
    LostText = 4,
    SlotRow = 5,
    LostBanner = 10,
    CountPage = 15,
    LogPage = 16,
    LostToComputer = 20,
    WonAgainstComputer = 21,
    LostToPlayer = 22,
    WonAgainstPlayer = 23,
    AttackerName = 101,
    AttackerHpBar = 102,
    AttackerHpLabel = 103,
    AttackerButton = 104,
    AttackerCards = 105,
    AttackerSlots = 106,
    DefenderName = 201,
    DefenderHpBar = 202,
    DefenderHpLabel = 203,
    DefenderButton = 204,
    DefenderCards = 205,
    DefenderSlots = 206,
    FirstStar = 300,
    AdviceList = 500,
    TitleLabel = 501,
  };
  enum Child { SlotChild = 5, CardChild = 13, WideCardChild = 14 };
  enum Key { ExitKey = 1, ReplayKey = 2, LogKey = 3, StatisticsKey = 4, CompareKey = 5 };
  static constexpr int kUnsetEmbattle = std::numeric_limits<int32_t>::max();

  std::vector<Ptr<messages::VTQ_ResourceResponse>> GeneralClipList;
  int addExp = 0;
  std::vector<Ref<VTFightResultGeneralItem>> playerGenerals;
  std::vector<Ref<VTFightResultGeneralItem>> enemyGenerals;
  bool mInst = false;
  int EmbattleCount = kUnsetEmbattle;
  int8_t generalType = 0;
  bool mProcessedTempResponse = false;
  std::vector<Ref<AdvanceItem>> advanceItems;

  void DungeonTypeLogicProess(const Ptr<messages::RpgFightResponse>& resp);
  // The battle's result arrived while the panel shows the report as it stood before it.
  void TakeResult(const Ptr<messages::RpgFightResponse>& result);
  void PlayWinCardAnimation();
  void PlayFailCardAnimation();
  // Whether the player `userId` watches the battle as its defender: the record tells the outcome
  // for the attacker, so such a player reads it the other way round.
  static bool WatchedAsDefender(const messages::RpgFightResponse& report, int32_t userId);
  // The outcome for the player `userId`: the record's for the attacker or anyone else, the
  // opposite one for the defender (a third outcome is the same on both sides).
  static int8_t OutcomeFor(const messages::RpgFightResponse& report, int32_t userId);
  // The last general with the lowest fighting capacity; null for none.
  static Ptr<messages::VTQ_GeneralResponse> WeakestGeneral(
      const List<Ptr<messages::VTQ_GeneralResponse>>& generals);

  static void Describe(engine::ComponentRegistry& registry);
  // The back key closes the statistics or log page open over the report, else leaves the
  // battle as the leave button does.
  void _OnProcessBackKey() override;

 protected:
  void _OnStart() override;
  void _OnInit() override;
  void _OnFunction(int keyEvent) override;

 private:
  void Layout();
  // Both sides' hit points, or neither side's bar and figures when the record lacks any of them.
  void ShowHitPoints(const messages::RpgFightResponse& report);
  void FillCards(int gridId, const List<Ptr<messages::VTQ_GeneralResponse>>& generals,
                 std::vector<Ref<VTFightResultGeneralItem>>& cards, bool attacker);
  void StarAnimation(int count, int idNum);
  void ShowAdvice();
  void Exit();
  void Compare();
  void CardAnimation(std::vector<Ref<VTFightResultGeneralItem>>& cards, bool addExperience);

  bool adviceShown_ = false;
  // The reward cells of a won battle, under element 1.
  void ShowRewards(const Ptr<messages::RpgFightResponse>& report);
  Ref<ui::ResourcePrefabControl> rewards_;
  bool rewardsLoading_ = false;
};

}  // namespace vt::battle
