/*
 * Lists artifacts in rows of cells, filtered by category, identify state, body part and general,
 * and keeps track of which cells are chosen. A changed filter leads to Reselect, which runs the
 * matching menu entry; its action calls ListWith, and the event's result passes through Filter,
 * Fill and Rows to the rows' Init. Values set while _instance is null wait until _OnStart uses
 * them. A listing needs both cType and cKey.
 */
#include "features/gear/godhead/godhead_bag_panel.h"

#include <algorithm>
#include <string>

#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"

namespace vt::gear {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
using ui::components::Consts;
using Item = GodheadBagItem::Item;

constexpr uint8_t kHintIndex = 0;
constexpr int8_t kHintShowType = 2;

// ";"-separated whole numbers; empty pieces and pieces that are no number are skipped.
std::vector<int32_t> Ints(const std::string& text) {
  return TryParseInt32List(text, ';');
}

// The cell writes an artifact's level as a bare figure in its corner; the bag's cells are large
// enough to say what it is ("Lv.40").
void ShowLevel(ui::ItemCellView& cell, const Item& record) {
  Ref<core::IVTRefData> table = cell.RefData();
  // Call this after SetData, as Init does, so that the cell's own figure does not overwrite this
  // one. A required level of 0 leaves the label alone.
  if (!table || !record || !record->Detail() || record->Detail()->RequiredLevel() == 0) return;
  VTRefDataExtension::SetText(*table, ui::ItemCellView::LevelLabel,
                              ui::components::LevelText(record->Detail()->RequiredLevel()));
}

bool Holds(const std::string& text, int32_t value) {
  // Whole numbers are compared, not characters: "12;3" holds 12 and 3 but not 1. An empty text
  // holds nothing.
  const std::vector<int32_t> list = Ints(text);
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// ---- a row ----

// A refill keeps the cells already placed, by slot, and binds them anew: a row scrolled into view
// then costs no cell from the pool. Slots the new records leave empty give theirs back.
void GodheadBagItem::Reset() {
  // Pool cells still on their way carry the old serial and are sent back when they arrive.
  // _selectData is left as it is, so Init can show the marks again for chosen records.
  ++fillSerial_;
  itemData6s.clear();
  contains.clear();
  UnSelectItem();
}

void GodheadBagItem::UnSelectItem() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int n = 1; n <= kCellsPerRow; ++n) {
    VTRefDataBaseExtension::SetVisible(*table, n + kMarkOffset, false);
  }
}

void GodheadBagItem::Init(const List<Item>& records, int lineCount) {
  (void)lineCount;
  Reset();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int serial = fillSerial_;
  int n = 0;
  // n counts the records placed, not those read: nulls and repeats within the row are passed over
  // and take up no slot. Slots start at 1 in the binding table and at 0 in slots_, hence n - 1
  // below.
  for (int i = 0; records && i < records.Count() && n < kCellsPerRow; ++i) {
    const Item& record = records[i];
    if (!record || std::find(contains.begin(), contains.end(), record) != contains.end()) continue;
    ++n;
    contains.push_back(record);
    const bool chosen =
        std::find(_selectData.begin(), _selectData.end(), record) != _selectData.end();
    VTRefDataBaseExtension::SetVisible(*table, n + kMarkOffset, chosen);
    Ref<ui::ItemCellView>& placed = slots_[static_cast<size_t>(n - 1)];
    if (placed) {
      placed->SetData(record);
      ShowLevel(*placed, record);
      itemData6s.push_back(placed);
      continue;
    }
    VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
        *table, n, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
        Bind(this, [this, serial, record, n](Ref<ui::ItemCellView> cell) {
          if (!cell) return;
          Ref<ui::ItemCellView>& slot = slots_[static_cast<size_t>(n - 1)];
          // A cell is unwanted when the row has been refilled since it was asked for, or when its
          // slot already has one; it goes back to the pool before any setup.
          if (serial != fillSerial_ || slot) return cell->PoolPush();
          cell->SetMode(ui::ItemCellView::Mode::Normal);
          cell->SetScale(kCellScale);
          cell->SetData(record);
          ShowLevel(*cell, record);
          // Set when the cell is first placed; later refills take the short path above, which
          // changes the record and level but keeps mode, scale and click event.
          cell->SetClickEvent(Bind(this, &GodheadBagItem::OnCellTapped));
          slot = cell;
          itemData6s.push_back(cell);
        }));
  }
  // With 2 records n is 2, so the slots from index 2 on return their cells. Setting them to null
  // lets a later fill ask the pool again.
  for (size_t k = static_cast<size_t>(n); k < slots_.size(); ++k) {
    if (slots_[k]) slots_[k]->PoolPush();
    slots_[k] = nullptr;
  }
}

void GodheadBagItem::OnCellTapped(Ref<ui::ItemCellView> cell) {
  app::GameEventManager::Instance()->Dispatch(GodheadBagPanel::kCellTappedEvent,
                                              app::MakeInput(cell, Ref<GodheadBagItem>(this)));
}

bool GodheadBagItem::SelectItem(int32_t instanceId, bool select) {
  // The result is true only when a cell of this row shows the record; otherwise neither
  // _selectData nor a mark changes.
  auto found = std::find_if(contains.begin(), contains.end(), [instanceId](const Item& item) {
    return item && item->Instance_id() == instanceId;
  });
  Ref<core::IVTRefData> table = RefData();
  if (found == contains.end() || !table) return false;
  const Item record = *found;
  for (int n = 1; n <= kCellsPerRow; ++n) {
    Ref<ui::ItemCellView> cell = table->GetEngineElement<ui::ItemCellView>(n);
    // The table element may be a holder rather than the cell itself, so the cell is then looked
    // for among the holder's children.
    if (!cell) {
      Ref<engine::SceneObject> holder = table->GetEngineElementSceneObject(n);
      cell = holder ? holder->GetComponentInChildren<ui::ItemCellView>() : nullptr;
    }
    if (!cell || cell->GetResponse<messages::VTQ_WuQiBagResponse>() != record) continue;
    if (select) {
      _selectData.push_back(record);
    } else if (auto at = std::find(_selectData.begin(), _selectData.end(), record);
               at != _selectData.end()) {
      _selectData.erase(at);
    }
    VTRefDataBaseExtension::SetVisible(*table, n + kMarkOffset, select);
    return true;
  }
  return false;
}

void GodheadBagItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GodheadBagItem>();
}

// ---- the panel ----

// The panel's binding table is complete once it starts: the menu and the first listing wait for
// it, and it becomes the live panel then.
void GodheadBagPanel::_OnStart() {
  VTRefBehaviour::_OnStart();
  Ref<core::IVTRefData> table = RefData();
  const int configured = table ? table->GetElement<int32_t>(LineCountValue) : 0;
  // More than five cells cannot be shown by a row, and none at all would list nothing.
  LINE_COUNT =
      std::clamp(configured > 0 ? configured : kDefaultLineCount, 1, GodheadBagItem::kCellsPerRow);
  // The order matters: Reselect walks the entries that BuildMenu makes. _instance comes last; with
  // no live panel the setters just store their values, and the test on cKey and cType picks those
  // up.
  BuildMenu();
  if (cKey && cType) Reselect(true);
  _instance = Ref<GodheadBagPanel>(this);
}

void GodheadBagPanel::_OnDestroy() {
  filtrateList.clear();
  currentPart.reset();
  currentGeneral.reset();
  cKey.reset();
  cType.reset();
  // A newer panel may already have made itself the live one; it must not be unhooked when this one
  // goes.
  if (_instance.Get() == this || !_instance) _instance = nullptr;
  isRecyclePanel = false;
  isOnEquipPanel = false;
  isOpertaing_ = false;
  VTRefBehaviour::_OnDestroy();
}

void GodheadBagPanel::BuildMenu() {
  Map<int32_t, protocol::String> entries = Consts().GetStringDict(kMenuDict);
  auto keys = List<int32_t>::Make();
  if (entries) {
    for (const auto& [key, label] : entries) keys.Add(key);
  }
  VTRefDataExtension::UpdateListRef<ui::EmptyItem, int32_t>(
      *this, Menu, MenuTemplate, menuItems, keys,
      [this, entries](ui::EmptyItem& entry, const int32_t& key) {
        entry.Index = key;
        entry.SetButtonText(entries ? entries.Get(key).Str() : std::string());
        entry.SetAction(Bind(this, [this](int32_t chosen) {
          // Stored before the listing, so a later Reselect finds the same entry again.
          cKey = chosen;
          ListWith(chosen);
        }));
      },
      [self = Ref<GodheadBagPanel>(this)] {
        Ref<core::IVTRefData> table = self ? self->RefData() : nullptr;
        if (table) VTRefDataExtension::Reposition(*table, Menu, true, true);
      });
}

void GodheadBagPanel::Reselect(bool toggle) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisible(*table, Menu, !isRecyclePanel);
  }
  if (!cType || !cKey) return;
  for (const Ref<ui::EmptyItem>& entry : menuItems) {
    if (!entry || entry->Index != *cKey) continue;
    // The entry's action runs from here: a toggle tap only adds its look.
    if (toggle) entry->ResetToggleTween(true);
    return entry->OnFunction();
  }
}

void GodheadBagPanel::SetCurrentType(int32_t type) {
  if (!cType || *cType != type) cType = type;
  if (_instance) _instance->Reselect(true);
}

void GodheadBagPanel::SetCurrentKey(int32_t key) {
  if (!cKey || *cKey != key) cKey = key;
  if (_instance) _instance->Reselect(true);
}

void GodheadBagPanel::SetFiltrateType(int32_t mappingId) {
  // The two flags steer other functions: recycle hides the menu and lists under kEveryKey, equip
  // switches on the part and general tests in Filter. Nothing is listed from here; the new filter
  // counts from the next listing.
  isRecyclePanel = mappingId == Consts().GetI32(kRecycleMapping, 0);
  isOnEquipPanel = mappingId == Consts().GetI32(kEquipMapping, 0);
  if (isOpertaing_) {
    resources::DialogMgr::Instance()->AddHint(Consts().Get(kOperatingHint), kHintIndex, 0, true,
                                              kHintShowType, 0);
    isOpertaing_ = false;
  }
  filtrateList = Ints(Consts().GetStringDictValue(kFilterDict, mappingId).Str());
}

void GodheadBagPanel::SetPartFiltrate(int32_t part) {
  currentPart = part;
  RefreshDisplay();
}

void GodheadBagPanel::RefreshDisplay() {
  if (_instance) _instance->Reselect(false);
}

void GodheadBagPanel::ListWith(int32_t key) {
  if (!cType) return;
  app::GameEventManager::Instance()->Dispatch(
      app::GameEventConst::GET_GODHEAD_WEAPON_ALL_TYPE_KEY,
      app::MakeInput(*cType, isRecyclePanel ? kEveryKey : key),
      Bind(this, [this](const Ptr<app::OutEventParam>& result) {
        List<Item> items = result ? result->GetParam<List<Item>>(0) : List<Item>();
        // A null list leaves the rows as they are; an empty one goes on and clears them.
        if (!items) return;
        Fill(Filter(items));
      }));
}

std::vector<Item> GodheadBagPanel::Filter(const List<Item>& items) {
  std::vector<Item> kept;
  for (int i = 0; items && i < items.Count(); ++i) {
    const Item& item = items[i];
    if (!item || !item->Detail()) continue;
    const messages::VTQ_WuQiDetailResponse& detail = *item->Detail();
    if (!filtrateList.empty() && std::find(filtrateList.begin(), filtrateList.end(),
                                           detail.IdentifyState()) == filtrateList.end()) {
      continue;
    }
    // The next two tests treat an empty text differently: with a part set, an item naming no body
    // parts is dropped, while an item naming no generals fits all of them.
    if (currentPart && isOnEquipPanel && !Holds(detail.NeedBodyParts().Str(), *currentPart)) {
      continue;
    }
    if (currentGeneral && isOnEquipPanel && !detail.NeedGeneralIds().Str().empty() &&
        !Holds(detail.NeedGeneralIds().Str(), *currentGeneral)) {
      continue;
    }
    kept.push_back(item);
  }
  return kept;
}

List<Ptr<GodheadBagPanel::CellData>> GodheadBagPanel::Rows(const std::vector<Item>& sorted,
                                                           int lineCount) {
  auto rows = List<Ptr<CellData>>::Make();
  // At least 1, since a step of 0 would keep the loop from ending. Example: 7 items at 3 per row
  // give rows of 3, 3 and 1, and empty rows follow until there are kLeastRows.
  const size_t perRow = static_cast<size_t>(std::max(1, lineCount));
  for (size_t start = 0; start < sorted.size(); start += perRow) {
    auto row = MakePtr<CellData>();
    row->WuQiBagResponses = List<Item>::Make();
    for (size_t i = start; i < sorted.size() && i < start + perRow; ++i) {
      row->WuQiBagResponses.Add(sorted[i]);
    }
    rows.Add(row);
  }
  while (rows.Count() < kLeastRows) rows.Add(MakePtr<CellData>());
  return rows;
}

void GodheadBagPanel::Fill(std::vector<Item> items) {
  // Highest required level first; equal levels may land in any order, as std::sort is not stable.
  // Detail() is read without a test because Filter has dropped items that have none.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a->Detail()->RequiredLevel() > b->Detail()->RequiredLevel();
  });
  cellLine = Rows(items, LINE_COUNT);
  for (const Ref<GodheadBagItem>& row : bagItems) {
    if (!row) continue;
    // The choice is cleared before the refill, because Init would otherwise mark the same records
    // again.
    row->ClearSelectItems();
    row->UnSelectItem();
  }
  const int lineCount = LINE_COUNT;
  VTRefDataExtension::UpdateWrapListRef<GodheadBagItem, Ptr<CellData>>(
      *this, RowList, RowTemplate, kRowViews, bagItems, cellLine,
      [lineCount](GodheadBagItem& row, const Ptr<CellData>& data) {
        row.Init(data ? data->WuQiBagResponses : List<Item>(), lineCount);
      });
}

std::vector<Ref<ui::ItemCellView>> GodheadBagPanel::GetItemCellViews() {
  std::vector<Ref<ui::ItemCellView>> cells;
  if (!_instance) return cells;
  for (const Ref<GodheadBagItem>& row : _instance->bagItems) {
    if (!row) continue;
    // Covers the cells placed in the current row views; a cell still on its way from the pool is
    // not in the result.
    for (const Ref<ui::ItemCellView>& cell : row->GetItemDatas()) cells.push_back(cell);
  }
  return cells;
}

void GodheadBagPanel::SelectItem(const Item& record) {
  if (!_instance || !record) return;
  for (const Ref<GodheadBagItem>& row : _instance->bagItems) {
    if (!row) continue;
    for (const Ref<ui::ItemCellView>& cell : row->GetItemDatas()) {
      // A record that no placed cell shows is not selected, and the caller gets no sign of it.
      if (cell && cell->GetResponse<messages::VTQ_WuQiBagResponse>() == record) {
        row->SelectItem(record->Instance_id(), true);
        return;
      }
    }
  }
}

void GodheadBagPanel::Describe(engine::ComponentRegistry& registry) {
  GodheadBagItem::Describe(registry);
  registry.Register<GodheadBagPanel>();
}

}  // namespace vt::gear
