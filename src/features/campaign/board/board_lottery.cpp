/*
 * Runs the parts of a lottery that both boards share. The deriving screen supplies the sending and
 * closing of a draw and passes on the cost, prize and number to show. Cost cells and prize cell
 * load on first use; until they arrive, the newest record waits in a field, and a loading flag
 * holds off a second request. A drawn number is either written at once or rolled by a routine that
 * ends in the finish stage.
 */
#include "features/campaign/board/board_lottery.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"

namespace vt::campaign::board {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

constexpr int kHintIndex = 0;
constexpr int8_t kHintShowType = 2;
constexpr int32_t kDecimal = 10;
constexpr int kShownPlaces = 3;

}  // namespace

// The lottery is no counted object itself, so the callback keeps a reference to the screen and
// casts from it to the lottery when it runs; if the screen is gone, the step is skipped. The
// type_identity_t keeps the argument types from being deduced from the lambda, so callers name
// them, as in Later<bool>.
template <class... A>
Callback<void(A...)> BoardLottery::Later(
    std::type_identity_t<std::function<void(BoardLottery&, A...)>> step) {
  Ref<core::VTBaseRefBehaviour> owner(&LotteryOwner());
  return Bind(&LotteryOwner(), [owner, step = std::move(step)](A... args) {
    if (auto* lottery = dynamic_cast<BoardLottery*>(owner.Get())) step(*lottery, args...);
  });
}

// Takes digits from the right until two are stored, then adds the last digit of what remains. 1234
// gives 4, 3 and then 12 % 10 = 2, so {4, 3, 2}; 45 gives {5, 4}; 0 and negative numbers give {0}.
// The result has one to three entries.
std::vector<int32_t> BoardLottery::DigitsOf(int32_t num) {
  int32_t value = std::max(num, 0);
  std::vector<int32_t> digits;
  while (value > kDecimal - 1 && static_cast<int>(digits.size()) < kShownPlaces - 1) {
    digits.push_back(value % kDecimal);
    value /= kDecimal;
  }
  digits.push_back(value % kDecimal);
  return digits;
}

Ref<core::IVTRefData> BoardLottery::LotteryTable() {
  return LotteryOwner().RefData();
}

void BoardLottery::ShowParts(std::initializer_list<int> shown, std::initializer_list<int> hidden) {
  Ref<core::IVTRefData> table = LotteryTable();
  if (!table) return;
  for (int id : shown) VTRefDataBaseExtension::SetVisible(*table, id, true);
  for (int id : hidden) VTRefDataBaseExtension::SetVisible(*table, id, false);
}

void BoardLottery::HintNoCost() {
  resources::DialogMgr::Instance()->AddHint(app::ConstDict::Instance()->Get(kNoCostText),
                                            kHintIndex, 0, true, kHintShowType, 0);
}

// Nothing in this class sets _sendRequest back to false. The deriving screen has to do so, or Roll
// and Finish stay blocked.
void BoardLottery::StartDraw() {
  SendDraw();
  _sendRequest = true;
}

void BoardLottery::Roll() {
  if (_sendRequest) return;
  ShowParts({}, {RollStage});
  StartDraw();
}

void BoardLottery::Finish() {
  if (_sendRequest) return;
  ShowParts({}, {FinishStage});
  StartDraw();
  // Closing comes last, once the draw has gone out through the screen.
  CloseLottery();
}

// Has three cases: cells that exist are rebuilt at once, cells still loading pick up the new cost
// from pendingCost, and otherwise loading starts here.
void BoardLottery::BuildCost(const Ptr<messages::VTQ_ResourceResponse>& cost) {
  pendingCost = cost;
  if (_consumablePrefab) {
    _consumablePrefab->Build(cost, &ui::ItemCellView::UseSixNodeIds);
    return;
  }
  Ref<core::IVTRefData> table = LotteryTable();
  if (_isLoading || !table || !table->Exist(CostMount)) return;
  _isLoading = true;
  auto loaded = Later<Ref<ui::ConsumablePrefabControl>>(
      [](BoardLottery& lottery, Ref<ui::ConsumablePrefabControl> cells) {
        // Cleared even when the load brought nothing, so the next cost can try again.
        lottery._isLoading = false;
        lottery._consumablePrefab = cells;
        if (!cells) return;
        // The check is attached before Build, so that a result from the first build already
        // reaches _costSatisfied.
        cells->AttachCheckCallBack(lottery.Later<bool>(
            [](BoardLottery& owner, bool satisfied) { owner._costSatisfied = satisfied; }));
        // The cost of the latest answer, which may have come while the cells loaded.
        cells->Build(lottery.pendingCost, &ui::ItemCellView::UseSixNodeIds);
      });
  ui::ViewUtils::LoadConsumable(Ref<engine::Transform>(table->GetEngineElementTransform(CostMount)),
                                [loaded](const Ref<ui::ConsumablePrefabControl>& cells) {
                                  if (loaded) loaded(cells);
                                });
}

void BoardLottery::ShowPrize(const Ptr<messages::VTQ_ResourceResponse>& prize) {
  Ref<core::IVTRefData> table = LotteryTable();
  if (!table) return;
  // Stored before any cell exists, because the cell callback reads this field and not the prize of
  // the call that asked for it.
  shownPrize = prize;
  // A null prize shows a count of 0 and an empty name.
  const int32_t count = prize ? prize->Num() : 0;
  VTRefDataExtension::SetText(*table, PrizeCountLabel, std::to_string(count));
  VTRefDataExtension::SetText(*table, PrizeNameLabel, prize ? prize->Resource().Str() : "");
  if (_item) {
    _item->SetData(prize);
    return;
  }
  if (prizeCellLoading || !table->Exist(PrizeCellHolder)) return;
  prizeCellLoading = true;
  VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
      *table, PrizeCellHolder, ui::ItemCellView::kCellPrefab,
      VTRefDataExtension::kUIComponentResType,
      Later<Ref<ui::ItemCellView>>([](BoardLottery& lottery, Ref<ui::ItemCellView> cell) {
        lottery.prizeCellLoading = false;
        if (!cell) return;
        lottery._item = cell;
        cell->SetScale(kPrizeCellScale);
        cell->SetMode(ui::ItemCellView::Mode::Simple);
        cell->SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
            [](Ref<ui::ItemCellView> tapped) { ui::ViewUtils::ShowItemTip(tapped); }));
        // The prize of the latest answer, which may have come while the cell loaded.
        cell->SetData(lottery.shownPrize);
      }));
}

void BoardLottery::SetLotteryNum(int32_t num, bool animate) {
  _nums = DigitsOf(num);
  Ref<core::IVTRefData> table = LotteryTable();
  if (!table) return;
  if (!animate) {
    for (size_t k = 0; k < _nums.size(); ++k) {
      // The label ids fall as the places rise: index 0 goes to 83, 1 to 82 and 2 to 81.
      VTRefDataExtension::SetText(*table, UnitsLabel - static_cast<int>(k),
                                  std::to_string(_nums[k]));
    }
    return;
  }
  // Hundreds, tens and units; a place the number does not reach rolls to 0.
  std::vector<int32_t> places(kShownPlaces, 0);
  // Fills from the right end: 45 is stored as {5, 4} and becomes {0, 4, 5}.
  for (size_t k = 0; k < _nums.size(); ++k) places[kShownPlaces - 1 - k] = _nums[k];
  // After an animated call _nums runs from the highest place down, while after a plain call it
  // starts with the units.
  std::reverse(_nums.begin(), _nums.end());
  rolling = true;
  LotteryOwner().StartRoutine(RollDigits(std::move(places)));
}

// Rolls one label after another: two passes from 0 to 8, one value a frame, then a slow count from
// 0 up to the digit. A digit of 5 takes 18 frames and then six steps of 0.1 seconds. The places
// come by value, so the routine owns them across its waits.
engine::Routine BoardLottery::RollDigits(std::vector<int32_t> placesHighFirst) {
  const int labels[kShownPlaces] = {HundredsLabel, TensLabel, UnitsLabel};
  for (int place = 0; place < kShownPlaces; ++place) {
    const int label = labels[place];
    const int32_t digit = placesHighFirst[static_cast<size_t>(place)];
    for (int pass = 0; pass < kDigitWarmUpPasses; ++pass) {
      for (int shown = 0; shown <= kDigitWarmUpTop; ++shown) {
        // The table is looked up at each step, since the routine spans many frames. A missing
        // table skips the text but not the timing.
        if (Ref<core::IVTRefData> table = LotteryTable()) {
          VTRefDataExtension::SetText(*table, label, std::to_string(shown));
        }
        co_await engine::NextFrame();
      }
    }
    for (int32_t shown = 0; shown <= digit; ++shown) {
      co_await engine::WaitSeconds(kDigitStepSeconds);
      if (Ref<core::IVTRefData> table = LotteryTable()) {
        VTRefDataExtension::SetText(*table, label, std::to_string(shown));
      }
    }
  }
  // Cleared before OnNumberRolled, so that DigitsRolling already answers false there.
  rolling = false;
  ShowParts({FinishStage}, {RollStage});
  OnNumberRolled();
}

}  // namespace vt::campaign::board
