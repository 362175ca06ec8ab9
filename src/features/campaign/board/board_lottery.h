#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "engine/routines/routine.h"

namespace vt::core {
class IVTRefData;
class VTBaseRefBehaviour;
}  // namespace vt::core

namespace vt::messages {
class VTQ_ResourceResponse;
}

namespace vt::ui {
class ConsumablePrefabControl;
class ItemCellView;
}  // namespace vt::ui

namespace vt::campaign::board {

// What both boards' lotteries share: the stage parts, the cost cells and whether the player owns
// the cost, the prize's cell with its count and name, the draw request that blocks the roll and
// finish keys until its answer, and the three digit labels that roll to the drawn number. A
// lottery screen derives from it beside its screen base, lays out its own slots or cards and
// says how a draw goes out.
class BoardLottery {
 public:
  enum Element {
    PrizePart = 20,
    CostMount = 49,
    SpinStage = 50,
    PickStage = 51,
    RollStage = 52,
    FinishStage = 53,
    HundredsLabel = 81,
    TensLabel = 82,
    UnitsLabel = 83,
    PrizeCellHolder = 150,
    PrizeCountLabel = 151,
    PrizeNameLabel = 152
  };
  enum Key { SpinKey = 101, RollKey = 102, FinishKey = 103 };
  // The lottery's stages as the server names them; any other value is the pick stage.
  enum DrawType : int32_t { SpinDraw = 0, PrizeDrawn = 1, NumberDrawn = 2 };
  enum Operation : int8_t { OpenLottery = 7, Draw = 8 };
  // A slot or card record marked with this state holds the prize.
  static constexpr int32_t kPrizeState = 1;
  static constexpr int32_t kNoCostText = 6289;
  static constexpr float kDigitStepSeconds = 0.1f;
  static constexpr int kDigitWarmUpPasses = 2;
  static constexpr int kDigitWarmUpTop = 8;
  static constexpr float kPrizeCellScale = 0.8f;

  virtual ~BoardLottery() = default;

  bool CostSatisfied() const { return _costSatisfied; }
  bool DigitsRolling() const { return rolling; }

  // The digits of a drawn number, units first. The three labels show the number's last three
  // places: a number of four digits or more is read as those three, a negative one as 0.
  static std::vector<int32_t> DigitsOf(int32_t num);

 protected:
  // The screen the lottery lives in.
  virtual core::VTBaseRefBehaviour& LotteryOwner() = 0;
  virtual void SendDraw() = 0;
  virtual void CloseLottery() = 0;
  // The animated number has reached its last label.
  virtual void OnNumberRolled() {}

  Ref<core::IVTRefData> LotteryTable();
  void ShowParts(std::initializer_list<int> shown, std::initializer_list<int> hidden);

  // Key 101 without the cost: the hint, nothing sent.
  void HintNoCost();
  // Keys 102 and 103: ignored while a draw waits for its answer; the finish key also closes.
  void Roll();
  void Finish();
  // Sends a draw and blocks the roll and finish keys until its answer.
  void StartDraw();

  // Rebuilds the cost cells from the cost of a draw, loading them under part 49 the first time.
  void BuildCost(const Ptr<messages::VTQ_ResourceResponse>& cost);
  // The prize's cell under part 150 (made once), its count and its name.
  void ShowPrize(const Ptr<messages::VTQ_ResourceResponse>& prize);
  // Shows the drawn number at once (labels of missing places keep their text) or rolls every
  // label in turn, hundreds first, then runs `OnNumberRolled`.
  void SetLotteryNum(int32_t num, bool animate);

  bool _sendRequest = false;
  bool _costSatisfied = false;
  std::vector<int32_t> _nums;

 private:
  engine::Routine RollDigits(std::vector<int32_t> placesHighFirst);
  // A callback bound to the lottery's screen that finds the lottery again when it runs.
  template <class... A>
  Callback<void(A...)> Later(std::type_identity_t<std::function<void(BoardLottery&, A...)>> step);

  Ref<ui::ItemCellView> _item;
  bool prizeCellLoading = false;
  Ptr<messages::VTQ_ResourceResponse> shownPrize;
  Ref<ui::ConsumablePrefabControl> _consumablePrefab;
  bool _isLoading = false;
  Ptr<messages::VTQ_ResourceResponse> pendingCost;
  bool rolling = false;
};

}  // namespace vt::campaign::board
