/*
 * Lets the player pick how many times to sweep a stage, then sends that count off. Binding an
 * offer runs _OnInit, which announces the dialog by event, works out a starting count and calls
 * updateState. The click handlers change the count and leave updateState to bring it back into
 * range and redraw the labels and buttons. While app::GameCache::findTarget is set, the start is
 * the number of sweeps the hunted item still needs, cut to what the player's food pays for.
 * Sending checks the food again, hands the count to OnSend or to the dungeon request, and closes
 * the dialog.
 */
#include "features/pve/sweep/suppress_send_tip.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/config/game_cache.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/screens/scene_ids.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/pve/sweep/sweep_screens.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/player_bag_mgr.h"
#include "state/player_mgr.h"
#include "state/state_services.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"

namespace vt::pve {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
constexpr int8_t kSweepReq = 5;
constexpr glm::vec4 kShortColour{1, 1, 1, 1};
constexpr glm::vec4 kReachedColour{0, 1, 0, 1};
// Set in _OnAwake and cleared in _OnDestroy, so Open() gives null when no dialog is up.
Ref<SuppressSendTip> openDialog;

int32_t PlayerFood() {
  return state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::food);
}

// The item the finder hunts, its count read again from the bag; null when none is hunted.
Ptr<messages::VTQ_ResourceResponse> RefreshedTarget() {
  // The count is written into the cached record itself, so other readers of findTarget see the new
  // number too.
  Ptr<messages::VTQ_ResourceResponse> target = app::GameCache::findTarget;
  if (target)
    target->SetNum(state::PlayerBagMgr::Instance()->GetItemNumByK2(target->Resource_id()));
  return target;
}

}  // namespace

Ref<SuppressSendTip> SuppressSendTip::Open() {
  return openDialog;
}

void SuppressSendTip::_OnAwake() {
  VTSceneViewer::_OnAwake();
  openDialog = Ref<SuppressSendTip>(this);
}

void SuppressSendTip::_OnDestroy() {
  // A newer dialog may have taken the slot already; clearing it without this test would lose that
  // one.
  if (openDialog.Get() == this) openDialog = nullptr;
  VTSceneViewer::_OnDestroy();
}

int32_t SuppressSendTip::MaxCount() {
  // Zero stands for no limit yet. The first read then takes the template's value, or 99 without
  // one, and keeps it; a limit set earlier through SetMaxCount wins over both.
  if (maxCount != 0) return maxCount;
  Ref<core::IVTRefData> table = RefData();
  maxCount = table && table->Exist(MaxCountValue) ? table->GetElement<int32_t>(MaxCountValue)
                                                  : kDefaultMaxCount;
  return maxCount;
}

Ref<ui::ItemCellView> SuppressSendTip::TargetItemCell() const {
  Ref<core::IVTRefData> table = const_cast<SuppressSendTip*>(this)->RefData();
  return table ? table->GetEngineElement<ui::ItemCellView>(TargetCell) : nullptr;
}

// Expects findTarget to be set, which _OnInit ensures by calling this only while hunting. Besides
// the count it leaves oldNum and addNum filled for updateState.
int32_t SuppressSendTip::StartCount(const messages::VTQ_DungeonGeneralClearResponse& offer) {
  Ptr<messages::VTQ_ResourceResponse> target = RefreshedTarget();
  Ref<ui::ItemCellView> cell = TargetItemCell();
  if (cell) cell->SetData(target);
  oldNum = target->Num();
  if (offer.OutputList()) {
    for (const Ptr<messages::VTQ_ResourceResponse>& drop : offer.OutputList()) {
      if (!drop || drop->Resource_id() != target->Resource_id()) continue;
      // The first drop with the target's id settles the gain per sweep; a marked one counts
      // double, so 3 become 6.
      addNum = drop->Num();
      if (drop->FootMarkId() == app::ConstDict::Instance()->GetI32(kDoubleMarkKey, -1)) addNum *= 2;
      break;
    }
  }
  // The stage does not bring the item, so one sweep is offered; this also keeps zero out of the
  // division below.
  if (addNum < 1) return 1;
  const int32_t required = cell ? cell->ItemNumReq() : target->Extra_num();
  const int32_t need = required - oldNum;
  // Rounds up: with 25 required, 4 owned and 4 per sweep, 21 are missing, which gives 5 and a
  // remainder, hence 6 sweeps.
  int32_t n = Divide(need, addNum) + (Modulo(need, addNum) != 0 ? 1 : 0);
  const int32_t food = PlayerFood();
  // With 50 food and 12 a sweep, those 6 sweeps would cost 72, so the count falls to 50 / 12 = 4.
  // A stage that costs no food skips the cut.
  const int32_t perSweep = offer.Food();
  // Food for fewer sweeps than the item needs: as many as the food pays for.
  if (perSweep > 0 && static_cast<int64_t>(food) < static_cast<int64_t>(n) * perSweep)
    n = Divide(food, perSweep);
  // One is also the answer when enough of the item is already owned or the food does not pay for a
  // single sweep; in the latter case OnClickSend refuses.
  return n < 2 ? 1 : n;
}

void SuppressSendTip::_OnInit() {
  const Ptr<messages::VTQ_DungeonGeneralClearResponse>& offer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Sent before the count is worked out, so a listener can still set OnSend or a limit and have it
  // respected below.
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::SUPPRESS_SEND_TIP,
                                              app::MakeInput(Ref<SuppressSendTip>(this)));
  // StartCount fills these only while hunting with an offer; a refill without either must not keep
  // the last offer's numbers.
  addNum = 0;
  oldNum = 0;
  int32_t start = 1;
  const bool hunting = static_cast<bool>(app::GameCache::findTarget);
  if (hunting && offer) start = StartCount(*offer);
  VTRefDataBaseExtension::SetVisible(*table, NoTarget, !hunting);
  VTRefDataBaseExtension::SetVisible(*table, TargetCell, hunting);
  // StartCount does not look at the limit, so 120 sweeps needed become 99 under the default one.
  count = std::min(start, MaxCount());
  selfFood = PlayerFood();
  VTRefDataExtension::SetText(*table, FoodLabel,
                              app::Utils::GetValString(selfFood, kUnitThreshold));
  if (MaxCount() <= kAddTenStep) VTRefDataBaseExtension::SetVisible(*table, AddTenButton, false);
  updateState();
}

void SuppressSendTip::updateState() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Comes first because the click handlers step the count without checking it: 95 plus ten is 105
  // and becomes 99 here.
  if (count < 1) {
    count = 1;
  } else if (count > MaxCount()) {
    count = MaxCount();
  }
  const Ptr<messages::VTQ_DungeonGeneralClearResponse>& offer = VTThriftData();
  const int32_t food = offer ? offer->Food() : 0;
  if (app::GameCache::findTarget) {
    if (Ref<ui::ItemCellView> cell = TargetItemCell()) {
      // What the player would own afterwards: 4 in the bag and 6 sweeps of 4 make 28, which meets
      // a requirement of 25 and turns the label green.
      const int64_t reached = static_cast<int64_t>(oldNum) + static_cast<int64_t>(count) * addNum;
      cell->SetItemNum(reached);
      if (Ref<core::IVTRefData> cellTable = cell->RefData()) {
        VTRefDataExtension::SetColor(*cellTable, kCellCountLabel,
                                     reached < cell->ItemNumReq() ? kShortColour : kReachedColour);
      }
    }
  }
  VTRefDataExtension::SetText(*table, CountLabel, std::to_string(count));
  // Widened before multiplying so a large count cannot overflow. It is compared with selfFood, the
  // amount read in _OnInit.
  const int64_t cost = static_cast<int64_t>(count) * food;
  std::string costText = app::Utils::GetValString(cost, kUnitThreshold);
  if (selfFood < cost)
    costText = Format(app::ConstDict::Instance()->Get(kUnaffordableFormat), costText);
  VTRefDataExtension::SetText(*table, CostLabel, costText);
  VTRefDataExtension::SetButtonState(
      *table, AddButton,
      count < MaxCount() ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
  VTRefDataExtension::SetButtonState(
      *table, MinusButton,
      count < 2 ? ui::VTUITriggerState::ShowButDisable : ui::VTUITriggerState::Normal);
}

void SuppressSendTip::OnClickMinutes() {
  --count;
  updateState();
}

void SuppressSendTip::OnClickAdd() {
  ++count;
  updateState();
}

void SuppressSendTip::OnClickAddTen() {
  count += kAddTenStep;
  updateState();
}

void SuppressSendTip::OnClickSend() {
  const Ptr<messages::VTQ_DungeonGeneralClearResponse>& offer = VTThriftData();
  // The food is read afresh here, since it may have changed after _OnInit stored it. Too little
  // shows a message and leaves the dialog open with its count.
  const int64_t cost = static_cast<int64_t>(count) * (offer ? offer->Food() : 0);
  if (PlayerFood() < cost) {
    return resources::DialogMgr::Instance()->OpenMessage(
        app::ConstDict::Instance()->Get(kFoodShortText), false);
  }
  // OnSend replaces the request altogether and runs even without an offer. With neither, nothing
  // is sent and the dialog still closes.
  if (OnSend) {
    OnSend(count);
  } else if (offer) {
    net::RequestFactory::Send_VTQ_DungeonRequest(kSweepReq, offer->Dungeon_id(),
                                                 offer->Dungeon_map_id(), 0, count, 0, 0, 0, 0);
  }
  // The finder was open for the item these sweeps bring; one that is not open is left alone.
  auto opened = state::FindService<state::IStateScreens>();
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (opened && screens && opened->IsSceneOpen(app::SceneIds::kGeneralFinder))
    screens->Remove(app::SceneIds::kGeneralFinder, false, true);
  OnBack();
}

void SuppressSendTip::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SuppressSendTip>([](engine::ComponentDescriber<SuppressSendTip>& d) {
    ui::DescribeScreen(d);
    d.Method("OnClickMinutes", &SuppressSendTip::OnClickMinutes)
        .Method("OnClickAdd", &SuppressSendTip::OnClickAdd)
        .Method("OnClickAddTen", &SuppressSendTip::OnClickAddTen)
        .Method("OnClickSend", &SuppressSendTip::OnClickSend);
  });
}

}  // namespace vt::pve
