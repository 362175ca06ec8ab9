/*
 * Fills the lower-level parts of the satrap city screen: yields, garrison seats, the upgrade with
 * its cost, and the chosen strategies. Yields and seats are bound from lists of records. The cost
 * cells are loaded once and then rebuilt, and their check result flows through OnCostChecked to
 * both the hold helper and the upgrade button. Press, release and frame updates are passed on to
 * that helper, while ProcessLogic sends the upgrade request. Strategies picked in the list view
 * are kept by type in strategys, from which GetStrategyList gathers the ids.
 */
#include "features/world_map/satrap/satrap_new_view.h"

#include <algorithm>
#include <utility>

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "app/managers/general_talk_manager.h"
#include "app/utils/utils.h"
#include "base/random.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/world_map/satrap/defend_troops_item.h"
#include "features/world_map/satrap/garrison_formation.h"
#include "features/world_map/satrap/satrap_cards.h"
#include "features/world_map/satrap/satrap_new_view_shared.h"
#include "features/world_map/vt_conquer_ctrl.h"
#include "features/world_map/vt_conquer_view.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/player_mgr.h"
#include "state/vt_general_item.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/duel/general_one_vs_strategy.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/tween/ui_tweener.h"

namespace vt::world_map {
namespace {

using namespace satrap_city;

}  // namespace

// Yields. ------------------------------------------------------------------------------------

void SatrapNewView::GetOutputResourceList(const Resources& list) {
  // The grid is laid out again in the closing callback, once the cells exist, since their number
  // decides the positions.
  Ext::UpdateListRef<ui::ItemCellView, Ptr<VTQ_ResourceResponse>>(
      *this, OutputGrid, OutputTemplate, outputItems, list,
      [this](ui::ItemCellView& cell, const Ptr<VTQ_ResourceResponse>& record) {
        BindOutputCell(cell, record, false);
      },
      [this] {
        if (Ref<core::IVTRefData> table = RefData()) Ext::Reposition(*table, OutputGrid);
      });
}

// Uses the same cell template as the plain yields but its own grid and item list, so that neither
// update reuses the other's cells. It reads response directly, which must therefore be set before
// the call.
void SatrapNewView::GetSpecialOutputResourceList() {
  Ext::UpdateListRef<ui::ItemCellView, Ptr<VTQ_ResourceResponse>>(
      *this, SpecialOutputGrid, OutputTemplate, specialOutputItems,
      response->SpecialOutputResourceList(),
      [this](ui::ItemCellView& cell, const Ptr<VTQ_ResourceResponse>& record) {
        BindOutputCell(cell, record, true);
      },
      [this] {
        if (Ref<core::IVTRefData> table = RefData()) Ext::Reposition(*table, SpecialOutputGrid);
      });
}

// The record's ExpandStr carries "kind:flag". For "10:0" the kind is "10" and the flag "0", so the
// parts turn grey and, for a special yield, a tap explains why it is inactive. With "10:1" the
// parts keep their colours and a tap opens the item's tip.
void SatrapNewView::BindOutputCell(ui::ItemCellView& cell, const Ptr<VTQ_ResourceResponse>& record,
                                   bool special) {
  cell.SetMode(ui::ItemCellView::Mode::Normal);
  cell.SetData(record);
  cell.SetScale(kOutputScale);
  // The kind and flag are the cell's state, not a text for the player.
  cell.ShowExpandStrTag(false);
  const std::string expand = record ? record->ExpandStr().Str() : std::string();
  const size_t colon = expand.find(':');
  // Text without a colon has no state to show, so the cell ends here as a plain item, before the
  // grey parts and the tap handler are touched.
  if (colon == std::string::npos) return;
  const std::string kind = expand.substr(0, colon);
  const std::string flag = expand.substr(colon + 1);
  if (Ref<core::IVTRefData> parts = cell.RefData()) {
    for (int part : kGreyParts) {
      if (parts->Exist(part)) Ext::SetSpriteGray(*parts, part, flag == "0");
    }
    // The cells' tag (40) would spell the kind and flag out: it stays hidden, active or not.
    if (special && flag != "1") BaseExt::SetVisible(*parts, kActiveTag, false);
  }
  // Kind and flag are copied into the handler, but the satrap is looked up at the time of the tap,
  // so an appointment made after binding counts. The missing satrap is checked first and its hint
  // outranks the item's tip even for an active yield.
  cell.SetClickEvent(Bind(this, [this, kind, flag, special](Ref<ui::ItemCellView> tapped) {
    if (!response || response->General_id() < 1) return Hint(kNoSatrapHint);
    if (flag == "1") return ui::ViewUtils::ShowItemTip(tapped);
    if (!special || flag != "0") return;
    if (kind == "10") return Hint(kInactiveKindTenHint);
    if (kind == "12") return Hint(kInactiveKindTwelveHint);
  }));
}

// Garrison. ----------------------------------------------------------------------------------

void SatrapNewView::UpdateDefendTroops(const List<Ptr<VTQ_GeneralResponse>>& list) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(SeatGrid)) return;
  const int seats = GarrisonSeats(embattleCount);
  List<Ptr<VTQ_GeneralResponse>> data = List<Ptr<VTQ_GeneralResponse>>::Make();
  // A null list means no generals. The rest is padded with null entries, each drawn as a seat
  // without a general: two generals and six seats give four nulls. A list longer than the seats is
  // not cut.
  if (list) {
    for (const auto& general : list) data.Add(general);
  }
  while (data.Count() < seats) data.Add(nullptr);
  const bool six = seats == kSixSeats;
  if (Ref<ui::UIGrid> grid = table->GetEngineElement<ui::UIGrid>(SeatGrid)) {
    // The cell width must be set before the Reposition at the end, which lays the seats out; the
    // narrower step goes with the smaller scale given to each seat.
    grid->cellWidth = six ? kSixSeatWidth : kSeatWidth;
  }
  // The binder counts through a reference to this local, so the seats have to be bound before this
  // method returns. The increment comes first, which numbers the seats from 1.
  int index = 0;
  Ext::UpdateListRef<DefendTroopsItem, Ptr<VTQ_GeneralResponse>>(
      *table, SeatGrid, SeatTemplate, troopItems, data,
      [this, &index, six](DefendTroopsItem& seat, const Ptr<VTQ_GeneralResponse>& general) {
        seat.Index = ++index;
        seat.onAdd = Bind(this, &SatrapNewView::OnAddTroop);
        seat.GetTransform().SetLocalScale(glm::vec3(six ? kSixSeatScale : 1.0f));
        seat.Show(general);
      });
  Ext::Reposition(*table, SeatGrid);
}

// The tip's text is set in either case; `show` only switches its tween on or off and does not hide
// the tip.
void SatrapNewView::PlayAnimationOrShowTip(int key, bool show) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ext::SetText(*table, GarrisonTip,
               ui::components::Consts().GetStringDictValue(kGarrisonTips, key).Str());
  if (Ref<engine::SceneObject> tip = table->GetEngineElementSceneObject(GarrisonTip)) {
    if (Ref<ui::UITweener> tween = tip->GetComponent<ui::UITweener>()) tween->SetEnabled(show);
  }
}

void SatrapNewView::OnAddTroop(Ref<DefendTroopsItem>) {
  // Seats can be filled only under a satrap, and general id 0 stands for none.
  if (!response || response->General_id() == 0) {
    resources::DialogMgr::Instance()->OpenMessage(
        ui::components::Consts().Get(kNoSatrapGarrisonText), true,
        resources::DialogMgr::kMessageDialog, kMessagePriority);
    return;
  }
  GarrisonOpener opener;
  opener.selectedCity = DungeonId();
  opener.seatLimit = embattleCount;
  opener.closeAfterSave = true;
  // The helper is made on the first use and kept for later openings, while the opener is filled
  // anew so that the current city and seat count apply.
  if (!garrison) garrison = MakePtr<GarrisonFormation>();
  garrison->Open(opener);
}

// Upgrade. -----------------------------------------------------------------------------------

void SatrapNewView::BuildCost() {
  Resources costs = response ? response->NextResourceList() : nullptr;
  // With nothing to pay, the cells already built are left as they are.
  if (!costs || costs.Empty()) return;
  if (control) return control->Build(costs);
  Ref<core::IVTRefData> table = RefData();
  // While the first load is under way further calls stop here, or each would put another set of
  // cells under the mount.
  if (loadingCost || !table || !table->Exist(CostMount)) return;
  loadingCost = true;
  ui::ViewUtils::LoadConsumable(
      Ref<engine::Transform>(table->GetEngineElementTransform(CostMount)),
      [self = Ref<SatrapNewView>(this)](const Ref<ui::ConsumablePrefabControl>& cells) {
        // The load can end after the screen has gone, so the handle is tested before any member is
        // touched.
        if (!self) return;
        // Cleared before the result is tested, so that a failed load can be tried again by the
        // next BuildCost.
        self->loadingCost = false;
        if (!cells) return;
        self->control = cells;
        cells->StylePivot(ui::Pivot::TopRight);
        cells->StyleItemScale(kCostScale);
        cells->AttachCheckCallBack(Bind(self.Get(), &SatrapNewView::OnCostChecked));
        // The list is read again from response rather than captured, because a newer response may
        // have arrived during the load. The callback is attached before this, so a check made
        // while building is not missed.
        if (self->response) cells->Build(self->response->NextResourceList());
      });
}

void SatrapNewView::OnCostChecked(bool owned) {
  // The hold helper is told first and without regard to the table, so its view of the cost does
  // not depend on the widgets.
  hold->OnCostChecked(owned);
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // An item's cell reads "8/1", what the lord holds against what the level needs: the caption
  // says so whenever a cell shows such a pair.
  bool pairs = false;
  // One visible, non-empty pair is enough to change the caption. Inactive cells are passed over,
  // since they may still carry text from a longer cost.
  for (const Ref<ui::ItemCellView>& cell :
       control ? control->Cells() : std::vector<Ref<ui::ItemCellView>>{}) {
    Ref<core::IVTRefData> parts = cell && cell->Object().ActiveSelf() ? cell->RefData() : nullptr;
    if (!parts || !BaseExt::GetVisible(*parts, ui::ItemCellView::HaveNeedLabel, false)) continue;
    const std::string* text = Ext::GetText(*parts, ui::ItemCellView::HaveNeedLabel);
    if (text && !text->empty()) pairs = true;
  }
  if (table->Exist(CostCaption))
    Ext::SetText(*table, CostCaption,
                 ui::components::Consts().Get(pairs ? kCostPairText : kCostText));
  // Owning the cost is not sufficient: the response must allow the upgrade as well. Otherwise the
  // button stays in view in its disabled state.
  const bool canUpgrade = owned && response && response->IsCanUpgrade();
  Ext::SetButtonState(
      *table, UpgradeButton,
      canUpgrade ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
}

void SatrapNewView::OnClickUpgrade() {
  // Press and OnFrame hand over the same scaled clock, so the helper can compare the two times.
  hold->Press(static_cast<float>(Scene().GetTime().ScaledTime()));
}

void SatrapNewView::OnReleaseUpgrade() {
  hold->Release();
}

void SatrapNewView::StopState() {
  hold->Stop();
}

void SatrapNewView::ProcessLogic(bool isFull) {
  net::RequestFactory::SendVTQ_WorldMapUpgradeLevelRequest(UpgradeRequest, DungeonId(), isFull);
}

void SatrapNewView::OnFrame(float deltaTime) {
  hold->Update(deltaTime, static_cast<float>(Scene().GetTime().ScaledTime()));
}

// Strategies. --------------------------------------------------------------------------------

void SatrapNewView::OnClickBuyStrategy(int keyEvent) {
  // Keys 4 to 6 double as the strategy types, so key 5 opens the picker for type 5 and other keys
  // do nothing.
  if (keyEvent >= 4 && keyEvent <= 6) OnBuyStrategy(static_cast<int8_t>(keyEvent));
}

void SatrapNewView::OnBuyStrategy(int8_t type) {
  ui::StrategyPickerSettings settings;
  settings.strategyType = type;
  settings.select = Bind(this, &SatrapNewView::OnSelectStrategy);
  ui::GeneralOneVsStrategyListView::Open(std::move(settings));
}

void SatrapNewView::OnSelectStrategy(Ptr<messages::Strategy> strategy, int8_t type) {
  // A null strategy means the choice was cleared. Its entry is removed, which lets strategys
  // become empty again, and the slot is then shown with null.
  if (strategy) {
    strategys.Set(type, strategy);
  } else {
    strategys.Remove(type);
  }
  Ref<core::IVTRefData> table = RefData();
  const int slot = StrategySlot(type);
  if (table && table->Exist(slot)) {
    if (auto item = table->GetEngineElement<ui::GeneralOneVsStrategyItem>(slot))
      item->Show(strategy);
  }
}

List<int32_t> SatrapNewView::GetStrategyList() const {
  // No choice is reported as a null list, not as an empty one, so callers must test for it.
  if (strategys.Empty()) return nullptr;
  auto ids = List<int32_t>::Make();
  for (const auto& [type, strategy] : strategys) {
    if (strategy) ids.Add(strategy->Strategy_id());
  }
  return ids;
}

}  // namespace vt::world_map
