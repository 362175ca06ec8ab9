/*
 * Collects the records of the chosen bag category from the bag and equipment stores, orders them
 * and shows them in a small set of rows that are reused while scrolling. A category change runs
 * through SetPackageType to InitPackage, which gathers, sorts, resets the scroll position and
 * fills the rows; further rows are filled from onInitializeItem as they scroll in. The shared
 * state is items, the ordered list behind the grid, from which selling and recycling also take
 * their records. Changes in the bag store are patched into items and the visible cells one by one,
 * while equipment events schedule a full rebuild. CacheLayout has to run before the first list is
 * shown, because the rows, the panel and their resting places come from it.
 */
#include "features/bag/player_package_viewer.h"

#include <algorithm>
#include <cstdlib>

#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "protocol/item/item_detail.h"
#include "state/equip_bag_manager.h"
#include "state/package_start_toggle.h"
#include "state/player_bag_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/equipment_dialogs.h"
#include "ui/framework/components/items/item_cell_list.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/vt_ui_background.h"
#include "ui/toolkit/controls/spring_panel.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_wrap_content.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::bag {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_BagResponse;
using messages::VTQ_WuQiBagResponse;
using messages::WeaponBagResponse;
using state::EquipBagManager;

// Equipment types of the equipment store, by family.
enum EquipType : int32_t {
  // These values are the keys passed to GetAllTypeEquipData, and OnSelection's helpers compare the
  // same numbers with a detail's Type(), so they cannot be renumbered here alone.
  PieceType = 0,
  ChipType = 1,
  GemType = 2,
  TechniquePartType = 3,
  HexagramType = 4,
  HexagramChipType = 5,
  ChildPieceType = 6,
  ChildChipType = 7,
  GodheadPlanType = 100,
  GodheadArtifactType = 101
};
// The cost configuration of the technique parts' counters: the screen id times this, plus 16.
constexpr int kCostConfigScale = 100;

// The number by which a record is found again when its store reports a change. A record of none of
// the three types gives 0.
int32_t InstanceOf(const Ptr<protocol::TBase>& record) {
  if (auto bag = PtrCast<VTQ_BagResponse>(record)) return bag->InstanceID();
  if (auto weapon = PtrCast<WeaponBagResponse>(record)) return weapon->Instance_id();
  if (auto entry = PtrCast<VTQ_WuQiBagResponse>(record)) return entry->Instance_id();
  return 0;
}

// A WeaponBagResponse has no case here and sorts as 0, ahead of positive ids among the records
// that cannot be used.
int32_t SortId(const Ptr<protocol::TBase>& record) {
  if (auto bag = PtrCast<VTQ_BagResponse>(record)) return bag->ItemId();
  if (auto entry = PtrCast<VTQ_WuQiBagResponse>(record)) return entry->Wuqi_id();
  return 0;
}

bool CanUse(const Ptr<protocol::TBase>& record) {
  auto bag = PtrCast<VTQ_BagResponse>(record);
  return bag && bag->ItemDetail() && bag->ItemDetail()->IsCanUse();
}

// Level, then quality, both highest first.
bool LevelThenTrait(const Ptr<protocol::TBase>& a, const Ptr<protocol::TBase>& b) {
  // A record without details counts as level 0 and quality 0. Level 5 with quality 1 comes before
  // level 3 with quality 4; quality decides only between equal levels. Two equal records compare
  // false both ways, as std::sort requires.
  auto x = PtrCast<VTQ_WuQiBagResponse>(a);
  auto y = PtrCast<VTQ_WuQiBagResponse>(b);
  auto dx = x ? x->Detail() : nullptr;
  auto dy = y ? y->Detail() : nullptr;
  const int32_t lx = dx ? dx->Level() : 0, ly = dy ? dy->Level() : 0;
  if (lx != ly) return lx > ly;
  return (dx ? dx->Trait() : 0) > (dy ? dy->Trait() : 0);
}

bool IsBagCategory(int32_t category) {
  return category == PlayerPackageViewer::AllCategory ||
         category == PlayerPackageViewer::GoodsCategory ||
         category == PlayerPackageViewer::MaterialCategory;
}

bool IsEquipmentCategory(int32_t category) {
  // Relies on the equipment categories being consecutive enumerators, as the loop in ShowMarker
  // does too.
  return category >= PlayerPackageViewer::EquipmentCategory &&
         category <= PlayerPackageViewer::ChildCategory;
}

// The goods type a goods category takes; -1 for the other categories.
int GoodsTypeOf(int32_t category) {
  if (category == PlayerPackageViewer::GoodsCategory) return 0;
  if (category == PlayerPackageViewer::MaterialCategory) return 1;
  return -1;
}

}  // namespace

// Sets the screen's flag and the shared one together. _OnAwake takes over the shared flag,
// _OnStart reads the result to hold back the first toggle, and _OnDestroy clears both.
void PlayerPackageViewer::PassStartToggle() {
  _passToggle = true;
  state::PackageStartToggle::PassStartToggle();
}

// Wake -------------------------------------------------------------------------------------------

void PlayerPackageViewer::_OnAwake() {
  VTSceneViewer::_OnAwake();
  // The gear pages pass the flag below the features; the screen keeps it as its own.
  if (state::PackageStartToggle::IsPassed()) _passToggle = true;
  auto* events = app::GameEventManager::Instance().Get();
  events->Register(EquipBagManager::kEntryAddedEvent, Bind(this, &PlayerPackageViewer::AddEquip));
  events->Register(EquipBagManager::kEntryReplacedEvent,
                   Bind(this, &PlayerPackageViewer::UpdateEquip));
  events->Register(EquipBagManager::kEntryRemovedEvent,
                   Bind(this, &PlayerPackageViewer::RemoveEquip));
}

// The parts of the grid and where the rows and the panel stand before any scrolling, taken once
// the binding table is complete, when the screen starts.
void PlayerPackageViewer::CacheLayout() {
  Ref<core::IVTRefData> table = RefData();
  if (table) {
    if (Ref<engine::SceneObject> first = table->GetEngineElementSceneObject(FirstToggle)) {
      _categroyBtnGrid = first->GetComponentInParent<ui::UIGrid>();
      // With this set, buttons that are switched off take no slot, so the repeated RepositionGrid
      // closes the gaps they leave.
      if (_categroyBtnGrid) _categroyBtnGrid->hideInactive = true;
    }
    for (int i = 0; i < WrapCount; ++i) {
      if (engine::Transform* row = table->GetEngineElementTransform(FirstRow + i)) {
        cacheWrapChildPosition[static_cast<size_t>(i)] = row->LocalPosition();
        rows[static_cast<size_t>(i)] = row->Object().GetComponent<ui::ItemCellList>();
        if (rows[static_cast<size_t>(i)])
          rows[static_cast<size_t>(i)]->SetParent(Ref<IBagView>(this));
      }
    }
    if (engine::Transform* panel = table->GetEngineElementTransform(PanelElement)) {
      cachePanelPosition = panel->LocalPosition();
      mPanel = panel->Object().GetComponent<ui::UIPanel>();
      // This template keeps the equipment categories' buttons beneath the grid, not over it:
      // both kinds of category clip to the whole panel as laid out.
      if (mPanel) bagClip = equipmentClip = mPanel->baseClipRegion();
    }
    if (table->Exist(WrapElement)) mWrap = table->GetEngineElement<ui::UIWrapContent>(WrapElement);
  }
}

void PlayerPackageViewer::_OnStart() {
  VTSceneViewer::_OnStart();
  started = true;
  // Has to come before the toggle fires below: the list is laid out with the rows and resting
  // places that are read here.
  CacheLayout();
  // The screen implements the listener interface twice, once for each record type; the cast picks
  // the base to register. _OnDestroy has to unregister through the same casts.
  state::PlayerBagMgr::Instance()->Register(
      static_cast<state::IPackageUpdateListener<VTQ_BagResponse>*>(this), false);
  state::PlayerWeaponBagMgr::Instance()->Register(
      static_cast<state::IPackageUpdateListener<WeaponBagResponse>*>(this), false);
  // A page that passed the flag lets its goto pick the category; a flag whose goto picked none
  // (it led to another screen first) leaves the bag on its first category, not empty.
  if (!_passToggle || mCurrentPackageType == NoCategory) FireToggle(FirstToggle);
  gridRepeat = core::VTTickHelper::Repeat(Bind(this, &PlayerPackageViewer::RepositionGrid),
                                          kGridRepeat, kGridRepeat, this);
}

void PlayerPackageViewer::_OnEable() {
  VTSceneViewer::_OnEable();
  // Gathers from the stores again, so changes made while the screen was disabled show up.
  InitPackage();
}

void PlayerPackageViewer::_OnCachePop() {
  VTSceneViewer::_OnCachePop();
  // SetPackageType returns early for the category already on show, so AllCategory is redrawn
  // directly, from the records still in items. From any other category the bag goes back to its
  // first toggle.
  if (mCurrentPackageType == AllCategory) {
    reposition();
    initList();
    return;
  }
  FireToggle(FirstToggle);
}

void PlayerPackageViewer::_OnDestroy() {
  // Left set, the flags would hold back the first toggle the next time the bag opens.
  _passToggle = false;
  state::PackageStartToggle::Clear();
  auto* events = app::GameEventManager::Instance().Get();
  events->UnRegister(EquipBagManager::kEntryAddedEvent, Bind(this, &PlayerPackageViewer::AddEquip));
  events->UnRegister(EquipBagManager::kEntryReplacedEvent,
                     Bind(this, &PlayerPackageViewer::UpdateEquip));
  events->UnRegister(EquipBagManager::kEntryRemovedEvent,
                     Bind(this, &PlayerPackageViewer::RemoveEquip));
  // Stores already released (back to login) are not made again to forget this screen.
  if (state::PlayerBagMgr::HasInstance()) {
    state::PlayerBagMgr::Instance()->Unregister(
        static_cast<state::IPackageUpdateListener<VTQ_BagResponse>*>(this));
  }
  if (state::PlayerWeaponBagMgr::HasInstance()) {
    state::PlayerWeaponBagMgr::Instance()->Unregister(
        static_cast<state::IPackageUpdateListener<WeaponBagResponse>*>(this));
  }
  // The counters sit on the background and not in the grid, so they are taken off explicitly,
  // before the base class is destroyed.
  if (costList) ShowCosts(false);
  VTSceneViewer::_OnDestroy();
}

// The goto's extra id is used directly as the element id of a toggle. FireToggle ignores an id
// that the binding table does not have.
void PlayerPackageViewer::HandleGotoExtraEvent(int extraId) {
  FireToggle(extraId);
}

void PlayerPackageViewer::FireToggle(int elementId) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(elementId)) return;
  if (Ref<ui::VTUIEventTrigger> toggle = table->GetEngineElement<ui::VTUIEventTrigger>(elementId)) {
    toggle->HandleTriggers(true, true);
  }
}

void PlayerPackageViewer::RepositionGrid() {
  if (_categroyBtnGrid) _categroyBtnGrid->RepositionFrames();
}

// Categories -------------------------------------------------------------------------------------

void PlayerPackageViewer::SetPackageType(int32_t packageType) {
  // Pressing the category already on show changes nothing, so the player keeps the scroll
  // position.
  if (packageType == mCurrentPackageType) return;
  mCurrentPackageType = packageType;
  InitPackage();
  for (const Ref<ui::ItemCellList>& row : rows) {
    // Rows that checkItemsPosition switched off during scrolling are made available again for the
    // new category.
    if (row) row->Object().SetActive(true);
  }
}

void PlayerPackageViewer::DelayInvoke(float waitTime) {
  // A pending call is cancelled first, so a burst of changes leads to a single rebuild, waitTime
  // after the last of them.
  CancelInvoke(kDelayMethod);
  Invoke(kDelayMethod, waitTime);
}

void PlayerPackageViewer::DelayExecute() {
  InitPackage();
}

void PlayerPackageViewer::InitPackage() {
  if (mCurrentPackageType == NoCategory) return;
  // Gather appends to items, so the list must be empty before it runs; the records of the previous
  // category would otherwise stay in front.
  items.Clear();
  ShowMarker(NoCategory);
  // ShowCosts reads costList, so the counters come off the background while the list is still set.
  // Clearing it first would leave them standing there.
  if (costList) {
    ShowCosts(false);
    costList = nullptr;
  }
  Gather();
  // These two leave Gather already ordered by level and quality, an order that sort() would
  // replace with one by id.
  if (mCurrentPackageType != GodheadCategory && mCurrentPackageType != ChildCategory &&
      items.Count() > 0) {
    // sort() brings usable stacks to the front, and the split below also those that can be
    // synthesised or combined. Take id 10 with nothing to do, id 20 holding 7 where synthesis
    // needs 5, and id 30 usable: sort() gives 30, 10, 20 and the split gives 30, 20, 10.
    sort();
    // Usable, synthesisable and combinable stacks before all others, in their sorted order.
    Records first = Records::Make();
    Records rest = Records::Make();
    for (const Ptr<protocol::TBase>& record : items) {
      (PullForward(record) ? first : rest).Add(record);
    }
    items.Clear();
    for (const auto& record : first) items.Add(record);
    for (const auto& record : rest) items.Add(record);
  }
  // The rows return to their resting places before they are filled, because initList puts the
  // first records into the first rows.
  reposition();
  initList();
}

void PlayerPackageViewer::Gather() {
  const int32_t category = mCurrentPackageType;
  if (mPanel && IsBagCategory(category)) mPanel->SetBaseClipRegion(bagClip);
  if (mPanel && IsEquipmentCategory(category)) mPanel->SetBaseClipRegion(equipmentClip);
  ShowMarker(category);
  switch (category) {
    case AllCategory:
      for (const auto& bag : state::PlayerBagMgr::Instance()->Values()) items.Add(bag);
      if (const auto& all = EquipBagManager::Instance()->GetAllEquipData()) {
        for (const auto& entry : all) items.Add(entry);
      }
      return;
    case GoodsCategory:
    case MaterialCategory: {
      // GoodsTypeOf gives 0 or 1 here. A stack without details has no goods type and is left out,
      // though AllCategory lists it.
      const int goodsType = GoodsTypeOf(category);
      for (const auto& bag : state::PlayerBagMgr::Instance()->Values()) {
        if (bag->ItemDetail() && bag->ItemDetail()->GoodsType() == goodsType) items.Add(bag);
      }
      return;
    }
    case EquipmentCategory: AppendEquipment(PieceType); return AppendEquipment(ChipType);
    case GemCategory: return AppendEquipment(GemType);
    case TechniqueCategory: {
      // costList must be set before ShowCosts(true), which returns at once without it. The next
      // InitPackage takes the counters off again.
      costList = ui::ViewUtils::GetCostConfig(kSceneId * kCostConfigScale + TechniqueCategory);
      ShowCosts(true);
      auto parts = EquipBagManager::Instance()->GetAllTypeEquipData(TechniquePartType);
      if (parts) {
        std::vector<Ptr<VTQ_WuQiBagResponse>> sorted(parts.begin(), parts.end());
        // Lowest quality first; an entry without details counts as 0.
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
          return (a->Detail() ? a->Detail()->Trait() : 0) <
                 (b->Detail() ? b->Detail()->Trait() : 0);
        });
        for (const auto& entry : sorted) items.Add(entry);
      }
      // An open recycle view is refilled at this point, before InitPackage sorts items by use and
      // id, so it receives the entries in ascending quality.
      if (rv) {
        rv->Reset();
        auto entries = List<Ptr<VTQ_WuQiBagResponse>>::Make();
        for (const auto& record : items) {
          if (auto entry = PtrCast<VTQ_WuQiBagResponse>(record)) entries.Add(entry);
        }
        rv->InitData(entries);
      }
      return;
    }
    case HexagramCategory: AppendEquipment(HexagramType); return AppendEquipment(HexagramChipType);
    case GodheadCategory: {
      AppendEquipment(GodheadPlanType);
      AppendEquipment(GodheadArtifactType);
      // Sorts the whole of items, not just the entries added above, and so counts on the list
      // having been empty when Gather began.
      std::vector<Ptr<protocol::TBase>> sorted(items.begin(), items.end());
      std::sort(sorted.begin(), sorted.end(), LevelThenTrait);
      items.Clear();
      for (const auto& record : sorted) items.Add(record);
      return;
    }
    case ChildCategory: {
      AppendEquipment(ChildPieceType);
      AppendEquipment(ChildChipType);
      std::vector<Ptr<protocol::TBase>> sorted(items.begin(), items.end());
      std::sort(sorted.begin(), sorted.end(), LevelThenTrait);
      items.Clear();
      for (const auto& record : sorted) items.Add(record);
      return;
    }
    default: return;
  }
}

void PlayerPackageViewer::AppendEquipment(int32_t type) {
  if (auto list = EquipBagManager::Instance()->GetAllTypeEquipData(type)) {
    for (const auto& entry : list) items.Add(entry);
  }
}

void PlayerPackageViewer::ShowMarker(int32_t category) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The marker elements must be numbered in the same order as the categories: the category two
  // after EquipmentCategory owns FirstMarker + 2. A category outside the range matches none, which
  // switches them all off.
  for (int c = EquipmentCategory; c <= ChildCategory; ++c) {
    const int marker = FirstMarker + (c - EquipmentCategory);
    if (table->Exist(marker)) VTRefDataBaseExtension::SetVisible(*table, marker, c == category);
  }
}

void PlayerPackageViewer::ShowCosts(bool show) {
  Ref<ui::VTUIBackground> background = BackgroundComp();
  if (!background || !costList) return;
  for (const auto& cost : costList) {
    if (!cost) continue;
    // A cost with item details counts a bag item, one without counts a player attribute. The type
    // is worked out once for both branches, because a counter has to be removed under the type it
    // was added with.
    const auto type = cost->ItemDetail() ? ui::VTUIBackground::AttributeType::BagItem
                                         : ui::VTUIBackground::AttributeType::PlayerAttribute;
    if (show) {
      background->AddRightAttribute(type, cost);
    } else {
      background->RemoveRightAttribute(type, cost);
    }
  }
}

// Order ------------------------------------------------------------------------------------------

void PlayerPackageViewer::sort() {
  std::vector<Ptr<protocol::TBase>> sorted(items.begin(), items.end());
  // Usable stacks first, then ascending id. std::sort is not stable, so the order of two stacks of
  // the same item is not fixed.
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    const bool ua = CanUse(a), ub = CanUse(b);
    if (ua != ub) return ua;
    return SortId(a) < SortId(b);
  });
  items.Clear();
  for (const auto& record : sorted) items.Add(record);
}

bool PlayerPackageViewer::PullForward(const Ptr<protocol::TBase>& record) {
  auto bag = PtrCast<VTQ_BagResponse>(record);
  if (!bag || !bag->ItemDetail()) return false;
  if (bag->ItemDetail()->IsCanUse()) return true;
  // A Synthesis_num of 0 has to be excluded, since any stack satisfies Nums() >= 0. Where 5 are
  // needed, a stack of 4 fails and one of 5 passes.
  if (bag->Synthesis_num() > 0 && bag->Nums() >= bag->Synthesis_num()) return true;
  return bag->__isset.combineMap && bag->CombineMap() && CheckCombineMap(bag);
}

// Decides the mark on a cell. Unlike in PullForward, a stack with a combination is judged by its
// ingredients alone; its usable flag and its synthesis number are not consulted.
bool PlayerPackageViewer::UsableMark(const Ptr<VTQ_BagResponse>& bag) {
  if (!bag->ItemDetail()) return false;
  if (bag->__isset.combineMap && bag->CombineMap()) return CheckCombineMap(bag);
  return bag->ItemDetail()->IsCanUse() ||
         (bag->Synthesis_num() >= 1 && bag->Nums() >= bag->Synthesis_num());
}

// Rows -------------------------------------------------------------------------------------------

void PlayerPackageViewer::reposition() {
  if (mPanel) {
    // The spring is stopped first, because one still running would go on moving the panel after
    // its position has been set.
    ui::SpringPanel::Stop(mPanel->Object());
    mPanel->GetTransform().SetLocalPosition(cachePanelPosition);
    mPanel->SetClipOffset({0, 0});
  }
  for (int i = 0; i < WrapCount; ++i) {
    if (const Ref<ui::ItemCellList>& row = rows[static_cast<size_t>(i)]) {
      row->GetTransform().SetLocalPosition(cacheWrapChildPosition[static_cast<size_t>(i)]);
    }
  }
}

void PlayerPackageViewer::SetRange() {
  ShowEmptyHint();
  // Rounds up to whole rows. If COLUMNS were 5, 11 records would give (11 + 4) / 5 = 3 rows.
  mRealRows = (items.Count() + COLUMNS - 1) / COLUMNS;
  if (!mWrap) return;
  // Rows count downwards from 0, so 12 rows span -11 to 0. A single row would give 0 and gets -1
  // instead; two rows arrive at -1 by the formula. In both cases onInitializeItem leaves the rows
  // as initList filled them.
  mWrap->minIndex = mRealRows == 1 ? -1 : 1 - mRealRows;
  mWrap->maxIndex = 0;
}

void PlayerPackageViewer::ShowEmptyHint() {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(EmptyHint)) {
    VTRefDataBaseExtension::SetVisible(*table, EmptyHint, items.Count() == 0);
  }
}

void PlayerPackageViewer::initList() {
  // Hidden first, so that rows beyond the last record do not keep the cells of the previous list.
  for (const Ref<ui::ItemCellList>& row : rows) {
    if (row) row->Hide();
  }
  // The range is set before the wrap content gets its callback, because onInitializeItem checks
  // against mRealRows and minIndex.
  SetRange();
  if (mWrap) {
    mWrap->onInitializeItem = Bind(this, &PlayerPackageViewer::onInitializeItem);
    mWrap->SortAlphabetically();
  }
  const int count = items.Count();
  int filled = 0;
  // Takes the full rows, then the test below adds at most one partly filled row. If COLUMNS were
  // 5, 12 records would fill rows 0 and 1; the loop stops since 15 > 12, and row 2 gets the last
  // 2. With 10 records 2 * 5 < 10 is false and no further row is filled.
  for (; filled < WrapCount && (filled + 1) * COLUMNS <= count; ++filled) {
    if (const Ref<ui::ItemCellList>& row = rows[static_cast<size_t>(filled)]) {
      row->SetData(GetRowData(filled));
    }
  }
  if (filled < WrapCount && filled * COLUMNS < count) {
    if (const Ref<ui::ItemCellList>& row = rows[static_cast<size_t>(filled)]) {
      row->SetData(GetRowData(filled));
    }
  }
}

void PlayerPackageViewer::onInitializeItem(const Ref<engine::SceneObject>& row, int,
                                           int realIndex) {
  // Indexes run negative on the way down, so the absolute value is the row of records: -7 shows
  // row 7. Indexes past the last row are left alone.
  realIndex = std::abs(realIndex);
  if (realIndex >= mRealRows || !mWrap || mWrap->minIndex == -1 || !row) return;
  if (Ref<ui::ItemCellList> list = row->GetComponent<ui::ItemCellList>()) {
    list->SetData(GetRowData(realIndex));
  }
  checkItemsPosition();
}

void PlayerPackageViewer::checkItemsPosition() {
  // Of two rows standing at exactly the same position, the one with the higher index is switched
  // off, so that they are not drawn over each other.
  for (int i = 0; i < WrapCount; ++i) {
    const Ref<ui::ItemCellList>& a = rows[static_cast<size_t>(i)];
    if (!a) continue;
    for (int j = i + 1; j < WrapCount; ++j) {
      const Ref<ui::ItemCellList>& b = rows[static_cast<size_t>(j)];
      if (b && b->GetTransform().LocalPosition() == a->GetTransform().LocalPosition()) {
        b->Object().SetActive(false);
      }
    }
  }
}

PlayerPackageViewer::Records PlayerPackageViewer::GetRowData(int rowIndex) const {
  Records row = Records::Make();
  // Also stops at the end of items, so the last row may be short and a row past the end comes back
  // empty.
  for (int i = rowIndex * COLUMNS; i < (rowIndex + 1) * COLUMNS && i < items.Count(); ++i) {
    row.Add(items[i]);
  }
  return row;
}

const List<Ptr<VTQ_BagResponse>>& PlayerPackageViewer::GetAllVTQ_BagResponse() {
  // tempList is refilled by each call, so the returned reference changes with the next one;
  // callers copy what they want to keep.
  tempList.Clear();
  for (const auto& record : items) {
    if (auto bag = PtrCast<VTQ_BagResponse>(record)) tempList.Add(bag);
  }
  return tempList;
}

// Combinations -----------------------------------------------------------------------------------

// Every stack of an ingredient counts towards the number listed, as the bag holds them.
bool PlayerPackageViewer::CheckCombineMap(const Ptr<VTQ_BagResponse>& item) {
  // An empty map has to be refused here, because the loop below would find nothing missing and
  // report the combination as complete.
  if (!item || !item->__isset.combineMap || !item->CombineMap() ||
      item->CombineMap().Count() == 0) {
    return false;
  }
  Ptr<state::PlayerBagMgr> bag = state::PlayerBagMgr::Instance();
  for (const auto& [itemId, number] : item->CombineMap()) {
    // The total over all stacks counts: if 3 are needed, two stacks of 2 are enough with 4.
    if (!bag->Contains(itemId) || bag->GetItemNumByK2(itemId) < number) return false;
  }
  return true;
}

void PlayerPackageViewer::CheckCombineMapChange(const Ptr<VTQ_BagResponse>& record) {
  if (!record || !record->__isset.combineMap || !record->CombineMap()) return;
  // The same rule as the mark of a filled row: the bag's totals of each ingredient.
  if (!CheckCombineMap(record)) return;
  // Takes the first shown stack of each ingredient. The vector keeps its own pointers, since
  // tempList is filled anew for every ingredient.
  std::vector<Ptr<VTQ_BagResponse>> found;
  for (const auto& [itemId, number] : record->CombineMap()) {
    (void)number;
    for (const auto& bag : GetAllVTQ_BagResponse()) {
      if (bag->ItemId() == itemId) {
        found.push_back(bag);
        break;
      }
    }
  }
  for (const Ref<ui::ItemCellList>& row : rows) {
    if (!row || !row->Object().ActiveSelf()) continue;
    for (const Ref<ui::ItemCellView>& cell : row->Datas()) {
      if (!cell || !cell->Object().ActiveSelf()) continue;
      for (const auto& bag : found) {
        // Compares the record itself and not its id, so a cell is marked only if it already shows
        // the current record of the stack.
        if (cell->Response() == bag) cell->SetIsCanUse(true);
      }
    }
  }
}

// Store changes ----------------------------------------------------------------------------------

void PlayerPackageViewer::UpdateItem(const Ptr<VTQ_BagResponse>& item, int32_t key, int32_t,
                                     core::EUpdateType type) {
  switch (type) {
    case core::EUpdateType::Update: UpdateItem(key, item); break;
    case core::EUpdateType::Remove: RemoveItem(key); break;
    case core::EUpdateType::Add: AddItem(item); break;
    default: break;
  }
  // Comes after the switch, so that items and the cells already hold the new record when the
  // ingredients are looked up. A null item is ignored there.
  CheckCombineMapChange(item);
}

void PlayerPackageViewer::UpdateItem(const Ptr<WeaponBagResponse>& item, int32_t key, int32_t,
                                     core::EUpdateType type) {
  switch (type) {
    case core::EUpdateType::Update: return UpdateItem(key, item);
    case core::EUpdateType::Remove: return RemoveItem(key);
    case core::EUpdateType::Add: return AddItem(item);
    default: return;
  }
}

// Looks through active rows and cells only, so a record that is scrolled out of view gives null.
Ref<ui::ItemCellView> PlayerPackageViewer::FindCell(int32_t instanceId) const {
  for (const Ref<ui::ItemCellList>& row : rows) {
    if (!row || !row->Object().ActiveSelf()) continue;
    for (const Ref<ui::ItemCellView>& cell : row->Datas()) {
      if (cell && cell->Object().ActiveSelf() && cell->Response() &&
          InstanceOf(cell->Response()) == instanceId) {
        return cell;
      }
    }
  }
  return nullptr;
}

void PlayerPackageViewer::UpdateItem(int32_t id, const Ptr<protocol::TBase>& record) {
  // The list is updated even if no cell shows the record; onInitializeItem then reads the new one
  // when its row scrolls in.
  for (int i = 0; i < items.Count(); ++i) {
    if (InstanceOf(items[i]) == id) {
      items[i] = record;
      break;
    }
  }
  Ref<ui::ItemCellView> cell = FindCell(id);
  if (!cell) return;
  cell->SetResponse(record);
  if (auto bag = PtrCast<VTQ_BagResponse>(record)) cell->SetIsCanUse(UsableMark(bag));
}

void PlayerPackageViewer::RemoveItem(int32_t id) {
  for (int i = 0; i < items.Count(); ++i) {
    if (InstanceOf(items[i]) == id) {
      items.RemoveAt(i);
      break;
    }
  }
  // The stack's cell goes; its gap stays until the list is built again.
  if (Ref<ui::ItemCellView> cell = FindCell(id)) cell->Object().SetActive(false);
  // Only the hint is refreshed. The number of rows stays as it was, until an added record or a
  // rebuild calls SetRange.
  ShowEmptyHint();
}

void PlayerPackageViewer::AddItem(const Ptr<protocol::TBase>& record) {
  const int32_t category = mCurrentPackageType;
  if (PtrCast<WeaponBagResponse>(record)) {
    if (category != AllCategory && category != WeaponCategory) return;
  } else if (auto bag = PtrCast<VTQ_BagResponse>(record)) {
    if (std::find(filterAddPage.begin(), filterAddPage.end(), category) != filterAddPage.end()) {
      return;
    }
    // Follows the rule of Gather: under MaterialCategory this is 1, so a stack of goods type 0 or
    // without details is refused. A result of -1 lets through any stack that filterAddPage did not
    // stop.
    const int goodsType = GoodsTypeOf(category);
    if (goodsType >= 0 && (!bag->ItemDetail() || bag->ItemDetail()->GoodsType() != goodsType)) {
      return;
    }
  } else {
    return;
  }
  // The record goes to the end, whatever its id, and takes its sorted place at the next
  // InitPackage. If no row accepts it below, it stays in the list and appears once its row is
  // scrolled in.
  items.Add(record);
  SetRange();
  for (const Ref<ui::ItemCellList>& row : rows) {
    if (row && row->AddData(record)) return;
  }
}

Ptr<app::OutEventParam> PlayerPackageViewer::AddEquip(const Ptr<app::InputEventParam>&) {
  // Equipment changes are not patched into a cell: the whole category is rebuilt after a delay,
  // which further events restart. Nothing is scheduled while the screen is not shown. The same
  // holds for the two handlers below.
  if (IsShow()) DelayInvoke(kEquipDelay);
  return nullptr;
}

Ptr<app::OutEventParam> PlayerPackageViewer::UpdateEquip(const Ptr<app::InputEventParam>&) {
  if (IsShow()) DelayInvoke(kEquipDelay);
  return nullptr;
}

Ptr<app::OutEventParam> PlayerPackageViewer::RemoveEquip(const Ptr<app::InputEventParam>&) {
  if (IsShow()) DelayInvoke(kEquipDelay);
  return nullptr;
}

void PlayerPackageViewer::Describe(engine::ComponentRegistry& registry) {
  registry.Register<PlayerPackageViewer>([](engine::ComponentDescriber<PlayerPackageViewer>& d) {
    ui::DescribeScreen<PlayerPackageViewer>(d);
    // DelayInvoke passes kDelayMethod to Invoke by name, so DelayExecute has to stay registered
    // under that same constant.
    d.Method(kDelayMethod, &PlayerPackageViewer::DelayExecute)
        .Method(kGridMethod, &PlayerPackageViewer::RepositionGrid)
        .Method("SellAll", &PlayerPackageViewer::SellAll);
  });
}

}  // namespace vt::bag
