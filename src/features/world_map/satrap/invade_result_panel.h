#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "protocol/dungeon/world_map.h"
#include "protocol/general/general.h"
#include "ui/framework/components/generals/result_general_card.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
class VTGeneralHalfImageItem;
}  // namespace vt::ui

namespace vt::world_map {

// One general of either side after a satrap battle: the half-body card, the strength left
// (bar 3) and the defeat mark (100).
class SatrapExpulsionOrInvadeGeneralItem : public ui::ResultGeneralCard {
 public:
  enum Element { HealthBar = 3 };
  static constexpr int kWideCard = 100030008;

  Ref<ui::VTGeneralHalfImageItem> newHalfImageItem;
  int32_t EmbattleCount = 0;

  void Init(const Ptr<messages::VTQ_GeneralResponse>& general);
  void ResetItem() {}
  // The card that shows `general` with `seats` per side.
  static int CardTemplate(const messages::VTQ_GeneralResponse& general, int32_t seats);

 private:
  void Show(const Ptr<messages::VTQ_GeneralResponse>& general, bool tween);

  Ptr<messages::VTQ_GeneralResponse> data;
  bool loadingCard = false;
};

// The outcome of a satrap battle (component 6802701): an invasion of another player's city,
// opened by the invasion screen, or an expulsion fought from the satrap city screen. Won or lost
// with the battle text, both sides' generals with the strength they kept, the rewards and, for a
// won invasion, what occupying the city yields; replay, occupy and close.
class SatrapExpulsionOrInvadeResultPanel : public ui::VTRefComponentView {
 public:
  static constexpr int32_t kComponentId = 6802701;
  enum Element {
    OutcomePart = 1,
    RewardPart = 2,
    RewardList = 4,
    OccupyYieldList = 5,
    WonText = 6,
    LostText = 7,
    OccupyButton = 8,
    SeatFrame = 9,
    LostPicture = 10,
    WonPicture = 11,
    ExpulsionLostAnimation = 20,
    ExpulsionWonAnimation = 21,
    InvasionLostAnimation = 22,
    InvasionWonAnimation = 23,
    SeatTemplate = 52,
    CardTemplate = 50,
    WideCardTemplate = 51,
    RewardTemplate = 60,
    AttackerList = 100,
    AttackerName = 101,
    AttackerRow = 105,
    AttackerWell = 104,
    AttackerSeats = 106,
    DefenderList = 200,
    DefenderName = 201,
    DefenderRow = 205,
    DefenderWell = 204,
    DefenderSeats = 206,
    RewardTitle = 501
  };
  enum Code { OccupyCode = 1, ReplayCode = 2, CloseCode = 3 };
  enum Kind : int32_t { Invasion = 0, Expulsion = 1 };
  static constexpr int8_t kWon = 1;
  static constexpr int8_t kRefreshMapOp = 0;
  static constexpr int8_t kTroopListOp = 14;
  static constexpr int8_t kReplayOp = 18;
  static constexpr int kRewardTitles = 22787;
  // The reward titles of the two kinds of battle in the dictionary above.
  static constexpr int kInvasionTitle = 0;
  static constexpr int kExpulsionTitle = 1;
  static constexpr int32_t kUnsetSeats = std::numeric_limits<int32_t>::max();

  std::vector<Ref<SatrapExpulsionOrInvadeGeneralItem>> attankGeneralItems;
  std::vector<Ref<SatrapExpulsionOrInvadeGeneralItem>> defendGeneralItems;
  std::vector<Ref<ui::ItemCellView>> outputItems;
  std::vector<Ref<ui::ItemCellView>> occupyOutputItems;
  int32_t CountDownTime = 0;
  int32_t DungeonId = 0;
  int32_t AttackedId = 0;
  int32_t AttckType = Invasion;
  int32_t State = 0;
  int64_t fightId = 0;
  bool islock = false;

  int32_t EmbattleCount() const { return embattleCount; }
  void Init(const Ptr<messages::VTQ_WorldMapResponse>& response, int32_t attckType);
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void OnClose();
  void SetLayoutPersonal(int width, int height, int cellWidth, const glm::dvec3& attackerRow,
                         const glm::dvec3& defenderRow);
  // The side's generals as they are shown: those without attributes left out, the defeated
  // first in their order, then the others by the strength they kept, the strongest first.
  static List<Ptr<messages::VTQ_GeneralResponse>> ShownOrder(
      const List<Ptr<messages::VTQ_GeneralResponse>>& generals);

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void LayOut();
  glm::dvec3 RowOverWell(int well, glm::dvec3 row, int seats, int cellWidth);
  void FillSide(int listId, const List<Ptr<messages::VTQ_GeneralResponse>>& generals,
                std::vector<Ref<SatrapExpulsionOrInvadeGeneralItem>>& items);
  void FillCells(int listId, const List<Ptr<messages::VTQ_ResourceResponse>>& resources,
                 std::vector<Ref<ui::ItemCellView>>& cells);

  int32_t embattleCount = kUnsetSeats;
};

}  // namespace vt::world_map
