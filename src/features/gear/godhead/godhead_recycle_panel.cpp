/*
 * Gathers artifacts tapped in the bag into five slots and sends their ids off in one recycle
 * request. A bag tap arrives as an event in OnCellTapped, goes through PutIn and then into
 * _cycleList; TakeOut reverses both steps. slotItems_, cells_ and _cycleList describe the same
 * choice and have to change together. Recycle plays the effects, waits and sends; the answer comes
 * back through _OnInit, which clears the slots and has the bag list again.
 */
#include "features/gear/godhead/godhead_recycle_panel.h"

#include <algorithm>

#include "app/events/game_event_manager.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "features/gear/godhead/godhead_bag_panel.h"
#include "net/request_factory.h"
#include "protocol/item/equipment.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/items/item_cell_view.h"

namespace vt::gear {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

}  // namespace

void GodheadRecyclePanel::_OnAwake() {
  VTRefThriftBehaviour::_OnAwake();
  _OnRegisterResponseHandler(kArtifactResponse);
}

// The binding table is complete once the panel starts: the first clear waits for it.
void GodheadRecyclePanel::_OnStart() {
  VTRefThriftBehaviour::_OnStart();
  Clear();
}

// The panel comes up with empty slots and listens for bag taps only until _OnDisable, so taps made
// while it is hidden do not land in its slots.
void GodheadRecyclePanel::_OnEable() {
  VTRefThriftBehaviour::_OnEable();
  Clear();
  app::GameEventManager::Instance()->Register(GodheadBagPanel::kCellTappedEvent,
                                              Bind(this, &GodheadRecyclePanel::OnCellTapped));
}

void GodheadRecyclePanel::_OnDisable() {
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(GodheadBagPanel::kCellTappedEvent,
                                                  Bind(this, &GodheadRecyclePanel::OnCellTapped));
  }
  VTRefThriftBehaviour::_OnDisable();
}

void GodheadRecyclePanel::_OnDestroy() {
  _OnUnregisterResponseHandler(kArtifactResponse);
  VTRefThriftBehaviour::_OnDestroy();
}

// The bag lists again when the tab is shown: the fill button follows it a moment later.
void GodheadRecyclePanel::ComponentLoadFinish() {
  core::VTTickHelper::Waitfor(Bind(this, &GodheadRecyclePanel::SetFillState), kLoadedDelay, this);
}

Ptr<app::OutEventParam> GodheadRecyclePanel::OnCellTapped(const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  Ref<ui::ItemCellView> cell = param->GetParam<Ref<ui::ItemCellView>>(0);
  Ref<GodheadBagItem> row = param->GetParam<Ref<GodheadBagItem>>(1);
  // The row is remembered before PutIn runs, because PutIn looks through _godheadBagItems to mark
  // the artifact as chosen; Clear uses the same list to undo the marks.
  if (row &&
      std::find(_godheadBagItems.begin(), _godheadBagItems.end(), row) == _godheadBagItems.end()) {
    _godheadBagItems.push_back(row);
  }
  Item item = cell ? cell->GetResponse<messages::VTQ_WuQiBagResponse>() : nullptr;
  // An id already in _cycleList is skipped, so a second tap adds nothing. The id is recorded only
  // when PutIn found a slot, which keeps the list within the five slots.
  if (item &&
      std::find(_cycleList.begin(), _cycleList.end(), item->Instance_id()) == _cycleList.end()) {
    if (PutIn(item)) _cycleList.push_back(item->Instance_id());
  }
  SetRecycleState();
  return nullptr;
}

bool GodheadRecyclePanel::PutIn(const Item& item) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return false;
  int slot = -1;
  // Takes the lowest free slot whose element exists in the binding table. With slots 0 and 2 taken
  // the result is 1, so the cell goes to element 101 and its effect is 201.
  for (int i = 0; i < kSlots; ++i) {
    if (table->Exist(FirstSlot + i) && !slotItems_[static_cast<size_t>(i)]) {
      slot = i;
      break;
    }
  }
  // Five are in already: the sixth is refused without a word.
  if (slot < 0) return false;
  // The slot is claimed before its cell loads, because the load callback below compares against
  // this entry to see whether the cell is still wanted.
  slotItems_[static_cast<size_t>(slot)] = item;
  VTRefDataBaseExtension::SetVisible(*table, PutInEffect + slot, true);
  VTRefDataExtension::StartAnimation(*table, PutInEffect + slot, true, true);
  for (const Ref<GodheadBagItem>& row : _godheadBagItems) {
    if (row && row->SelectItem(item->Instance_id(), true)) break;
  }
  VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
      *table, FirstSlot + slot, ui::ItemCellView::kCellPrefab,
      VTRefDataExtension::kUIComponentResType,
      Bind(this, [this, slot, item](Ref<ui::ItemCellView> cell) {
        if (!cell) return;
        // Taken out or cleared while the cell loaded: it goes back unused.
        if (slotItems_[static_cast<size_t>(slot)] != item) return cell->PoolPush();
        cell->SetMode(ui::ItemCellView::Mode::Simple);
        cell->SetData(item);
        cell->SetClickEvent(Bind(this, &GodheadRecyclePanel::TakeOut));
        cells_[static_cast<size_t>(slot)] = cell;
      }));
  return true;
}

// Returns -1 when no slot holds the id; callers test for that before using the index.
int GodheadRecyclePanel::SlotOf(int32_t instanceId) {
  for (int i = 0; i < kSlots; ++i) {
    const Item& item = slotItems_[static_cast<size_t>(i)];
    if (item && item->Instance_id() == instanceId) return i;
  }
  return -1;
}

// Undoes PutIn for one cell. Nothing can be taken out while recycling_ is set, since the pending
// send reads _cycleList only when its delay ends.
void GodheadRecyclePanel::TakeOut(Ref<ui::ItemCellView> cell) {
  Item item = cell ? cell->GetResponse<messages::VTQ_WuQiBagResponse>() : nullptr;
  Ref<core::IVTRefData> table = RefData();
  if (!item || !table || recycling_) return;
  const int slot = SlotOf(item->Instance_id());
  if (slot >= 0) {
    VTRefDataBaseExtension::SetVisible(*table, PutInEffect + slot, false);
    slotItems_[static_cast<size_t>(slot)] = nullptr;
    cells_[static_cast<size_t>(slot)] = nullptr;
  }
  for (const Ref<GodheadBagItem>& row : _godheadBagItems) {
    if (row && row->SelectItem(item->Instance_id(), false)) break;
  }
  cell->PoolPush();
  std::erase(_cycleList, item->Instance_id());
  SetRecycleState();
}

void GodheadRecyclePanel::Fill() {
  // Works on the room left: with three ids in _cycleList, free is 2 and the search ends after two
  // cells. Cells already chosen are passed over without using up the count.
  const int free = kSlots - static_cast<int>(_cycleList.size());
  if (free < 1 || recycling_) return;
  std::vector<Ref<ui::ItemCellView>> picked;
  for (const Ref<ui::ItemCellView>& cell : GodheadBagPanel::GetItemCellViews()) {
    if (static_cast<int>(picked.size()) >= free) break;
    Item item = cell ? cell->GetResponse<messages::VTQ_WuQiBagResponse>() : nullptr;
    if (!item ||
        std::find(_cycleList.begin(), _cycleList.end(), item->Instance_id()) != _cycleList.end()) {
      continue;
    }
    picked.push_back(cell);
  }
  // The cells are tapped in a second pass, so the picking above runs against lists that none of
  // these taps has changed yet.
  for (const Ref<ui::ItemCellView>& cell : picked) {
    if (cell) cell->OnFunction();
  }
}

// Plays the effect of each filled slot and sends the ids after kRecycleDelay, half a second, so
// the effects can be seen before the answer clears the slots.
void GodheadRecyclePanel::Recycle() {
  Ref<core::IVTRefData> table = RefData();
  if (_cycleList.empty() || !table || recycling_) return;
  bool started = false;
  for (int32_t id : _cycleList) {
    const int slot = SlotOf(id);
    if (slot < 0) continue;
    VTRefDataBaseExtension::SetVisible(*table, RecycleEffect + slot, true);
    VTRefDataExtension::StartAnimation(*table, RecycleEffect + slot, true, true);
    started = true;
  }
  // With no slot to animate there is nothing to wait for, so the ids go out at once and recycling_
  // stays false.
  if (!started) return Send(_cycleList);
  // One tap, one request: the button rests until the answer clears the slots.
  recycling_ = true;
  VTRefDataExtension::SetButtonState(*table, RecycleButton, VTUITriggerState::ShowButDisable);
  core::VTTickHelper::Waitfor(Bind(this, [this] { Send(_cycleList); }), kRecycleDelay, this);
}

void GodheadRecyclePanel::Send(const std::vector<int32_t>& ids) {
  auto list = List<int32_t>::Make();
  for (int32_t id : ids) list.Add(id);
  net::RequestFactory::SendVTQ_ArtifactMakeRequest(RecycleRequest, 0, 0, 0, list, 0);
}

void GodheadRecyclePanel::OnFunction(int keyEvent) {
  switch (keyEvent) {
    case FillKey: return Fill();
    case RecycleKey: return Recycle();
    default: break;
  }
}

// The same message type also answers other godhead requests, so anything but RecycledAnswer is
// left alone and the chosen artifacts stay in their slots.
void GodheadRecyclePanel::_OnInit() {
  VTRefThriftBehaviour::_OnInit();
  Ptr<messages::VTQ_ArtifactMakeResponse> answer = VTThriftData();
  if (!answer || answer->RespType() != RecycledAnswer) return;
  Clear();
  // The button follows the cells the list shows before it lists again.
  SetFillState();
  GodheadBagPanel::RefreshDisplay();
}

// The button stays grey for an empty list and during a running recycle, so a bag tap in that time
// cannot bring it back to normal.
void GodheadRecyclePanel::SetRecycleState() {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetButtonState(*table, RecycleButton,
                                       _cycleList.empty() || recycling_
                                           ? VTUITriggerState::ShowButDisable
                                           : VTUITriggerState::Normal);
  }
}

void GodheadRecyclePanel::SetFillState() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetButtonState(*table, FillButton,
                                     GodheadBagPanel::GetItemCellViews().empty()
                                         ? VTUITriggerState::ShowButDisable
                                         : VTUITriggerState::Normal);
}

// Runs on start, on enable and after a recycle answer. The flag and the id list are reset even
// when there is no binding table to update.
void GodheadRecyclePanel::Clear() {
  recycling_ = false;
  _cycleList.clear();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetButtonState(*table, RecycleButton, VTUITriggerState::ShowButDisable);
  for (int i = 0; i < kSlots; ++i) {
    if (engine::Transform* slot = table->Exist(FirstSlot + i)
                                      ? table->GetEngineElementTransform(FirstSlot + i)
                                      : nullptr) {
      slot->SetLocalPosition(glm::dvec3(0));
      slot->SetLocalScale(glm::vec3(1));
    }
    if (Ref<ui::ItemCellView>& cell = cells_[static_cast<size_t>(i)]) cell->PoolPush();
    cells_[static_cast<size_t>(i)] = nullptr;
    // With the item gone, a cell still loading for this slot fails the comparison in PutIn's
    // callback and goes back to the pool.
    slotItems_[static_cast<size_t>(i)] = nullptr;
    VTRefDataExtension::SetAlpha(*table, FirstSlot + i, 1.0f);
    VTRefDataBaseExtension::SetVisible(*table, PutInEffect + i, false);
    VTRefDataBaseExtension::SetVisible(*table, RecycleEffect + i, false);
  }
  for (const Ref<GodheadBagItem>& row : _godheadBagItems) {
    if (!row) continue;
    row->ClearSelectItems();
    row->UnSelectItem();
  }
  _godheadBagItems.clear();
}

void GodheadRecyclePanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GodheadRecyclePanel>([](engine::ComponentDescriber<GodheadRecyclePanel>& d) {
    d.Method("ComponentLoadFinish", &GodheadRecyclePanel::ComponentLoadFinish);
  });
}

}  // namespace vt::gear
