/*
 * Shows the medicament bag and the player's troops, and sends the request when a medicament is
 * used. A reply's general states are first merged into the event's map, if one is registered. The
 * opening reply then fills the troop list and the bag cells; a use goes from the item's dialog
 * through OnUseCallBack to the server, and the bag changes when the reply reaches
 * UpdateMedicament. _bagDictionary records which cell holds which item and _currentMedicaments
 * lists the same items for lookup by id, so both must change together when one is added or spent.
 */
#include "features/campaign/capture/capture_meng_huo_prop_view.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/campaign/capture/capture_meng_huo_parent.h"
#include "features/campaign/capture/capture_meng_huo_team_item.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/items/equipment_dialogs.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::campaign {
namespace {

// The count label of an item cell.
Ref<ui::UILabel> CountOf(ui::ItemCellView& cell) {
  Ref<core::IVTRefData> table = cell.RefData();
  return table && table->Exist(ui::ItemCellView::CountLabel)
             ? table->GetEngineElement<ui::UILabel>(ui::ItemCellView::CountLabel)
             : nullptr;
}

using messages::VTQ_CaptureMengHuoResponse;
using messages::VTQ_ResourceResponse;
using ui::VTRefDataExtension;
using Kind = messages::VTQ_CaptureMengHuoResponseReqType;
using Op = messages::VTQ_CaptureMengHuoRequestReqType;

}  // namespace

// A medicament of the bag. ---------------------------------------------------------------------

void CaptureMengHuoMedicamentItem::Init(const Ptr<VTQ_ResourceResponse>& data) {
  response_ = data;
  if (_item) return _item->SetData(data);
  Ref<core::IVTRefData> table = RefData();
  // While a cell is loading, a further Init only replaces response_; without the flag a second
  // cell would be put into the same mount.
  if (!table || loading_) return;
  loading_ = true;
  core::VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
      *table, CellMount, kItemCell, VTRefDataExtension::kUIComponentResType,
      Bind(this, [this](Ref<ui::ItemCellView> cell) {
        // Cleared before the null check, so that a later Init can try again after a failed load.
        loading_ = false;
        if (!cell) return;
        _item = cell;
        cell->SetMode(ui::ItemCellView::Mode::Package);
        cell->Object().GetTransform().SetLocalScale(glm::vec3(kCellScale, kCellScale, 1));
        if (Ref<ui::UILabel> count = CountOf(*cell)) {
          // The cell's own size has to be read before it is overwritten, because _OnDestroy puts
          // it back.
          cellCountFontSize_ = count->fontSize();
          count->SetFontSize(kShrunkCountFontSize);
        }
        // The newest count, should one have come while the cell was on its way.
        cell->SetData(response_);
      }));
}

void CaptureMengHuoMedicamentItem::_OnDestroy() {
  if (_item && cellCountFontSize_ > 0) {
    if (Ref<ui::UILabel> count = CountOf(*_item)) count->SetFontSize(cellCountFontSize_);
  }
  core::VTRefBehaviour::_OnDestroy();
}

void CaptureMengHuoMedicamentItem::_OnFunction(int keyEvent) {
  (void)keyEvent;
  if (!_item || !response_) return;
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(ui::UseItemView::kSceneId, Bind(this, [this](Ref<ui::IVTSceneViewer> opened) {
                       Ref<ui::UseItemView> dialog = RefCast<ui::UseItemView>(opened);
                       if (!dialog) return;
                       // The dialog calls through this item, so OnUseCallBack is looked up when
                       // the dialog reports a use, not when it opens.
                       dialog->OnUseCallBack = Bind(this, [this](int32_t id) {
                         if (OnUseCallBack) OnUseCallBack(id);
                       });
                       dialog->Init(response_);
                     }));
}

void CaptureMengHuoMedicamentItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CaptureMengHuoMedicamentItem>();
}

// The bag. -------------------------------------------------------------------------------------

void CaptureMengHuoPropView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<VTQ_CaptureMengHuoResponse>& reply = VTThriftData();
  if (!reply) return;
  Ptr<ICaptureMengHuoParent> parent = core::VTServices::Find<ICaptureMengHuoParent>();
  // Merged before the switch because FillTroops sorts with this map, and the reply to a use
  // redraws the selected troop.
  if (parent && reply->GeneralMap()) parent->UpdateAttributesValue(reply->GeneralMap());
  InitBagMapping();
  switch (static_cast<Kind>(reply->ReqType())) {
    case Kind::TroopsMedicaments: {
      ui::VTGeneralIconItem::SetRelevantNodes(ui::VTGeneralIconItem::kCaptureBoard);
      const bool noTroops = !reply->BattleList() || reply->BattleList().Empty();
      if (Ref<core::IVTRefData> table = RefData()) {
        if (auto empty = table->GetEngineElementSceneObject(NoTroops)) empty->SetActive(noTroops);
      }
      if (!noTroops) FillTroops(reply->BattleList());
      if (reply->ReserveResource() && !reply->ReserveResource().Empty()) {
        FillMedicaments(reply->ReserveResource());
      }
      return;
    }
    case Kind::MedicamentUsed:
      if (reply->ReserveResource() && !reply->ReserveResource().Empty()) {
        UpdateMedicament(reply->ReserveResource()[0]);
      }
      return;
    default: return;
  }
}

void CaptureMengHuoPropView::InitBagMapping() {
  // Called for each reply but builds the cells once; rebuilding would lose the record of which are
  // taken. If nothing could be built, the next reply tries again.
  if (!_bagDictionary.empty()) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int row = 0; row < kBagRows; ++row) {
    // Rows are elements 20 to 26 and each holds cells 1 to 7, so the third row's fourth cell is
    // element 4 of the table on element 22. Appending in this order makes GetEmptyCell fill one
    // row before the next.
    Ref<engine::SceneObject> node = table->GetEngineElementSceneObject(FirstBagRow + row);
    Ref<core::IVTRefData> cells = node ? node->GetComponent<core::IVTRefData>() : nullptr;
    if (!cells) continue;
    for (int cell = 1; cell <= kBagColumns; ++cell) {
      if (engine::Transform* place = cells->GetEngineElementTransform(cell)) {
        _bagDictionary.emplace_back(Ref<engine::Transform>(place), nullptr);
      }
    }
  }
}

// Takes the first place without an item in row order, so a cell freed by a spent medicament is
// used again before later ones; null means the bag is full.
engine::Transform* CaptureMengHuoPropView::GetEmptyCell() {
  for (auto& [cell, item] : _bagDictionary) {
    if (cell && !item) return cell.Get();
  }
  return nullptr;
}

void CaptureMengHuoPropView::FillTroops(const TroopList& battleList) {
  Ptr<ICaptureMengHuoParent> parent = core::VTServices::Find<ICaptureMengHuoParent>();
  // Two orders are in use: the sorted list decides what is shown, the server's list gives the
  // index. If the second of three troops is sorted to the front, it still gets index 1.
  _indexList = SortFightingFirst(parent.Get(), battleList);
  // The old choice is dropped before the items are filled again; the first troop is selected once
  // the list is done.
  _currentSelectTroop = nullptr;
  VTRefDataExtension::UpdateListRef<CaptureMengHuoTeamItem, TroopIds>(
      *this, TroopGrid, kTroopTemplate, _currentTroops, _indexList,
      [this, battleList](CaptureMengHuoTeamItem& item, const TroopIds& troop) {
        // The troop's place in the server's list, by the list object itself: two troops of the
        // same generals are still two places.
        int32_t index = -1;
        for (int32_t k = 0; k < battleList.Count(); ++k) {
          if (battleList[k] == troop) {
            index = k;
            break;
          }
        }
        item.OnSelect = Bind(this, &CaptureMengHuoPropView::OnSelectTeam);
        item.Init(index, troop);
      },
      [this] {
        if (Ref<core::IVTRefData> table = RefData())
          VTRefDataExtension::Reposition(*table, TroopGrid);
        if (!_currentTroops.empty() && _currentTroops.front())
          _currentTroops.front()->OnHandleSelect();
      });
}

void CaptureMengHuoPropView::FillMedicaments(const List<Ptr<VTQ_ResourceResponse>>& records) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (const auto& record : records) {
    engine::Transform* cell = GetEmptyCell();
    if (cell == nullptr) return;
    Ref<CaptureMengHuoMedicamentItem> item =
        core::VTRefDataBaseExtension::Instantiate<CaptureMengHuoMedicamentItem>(*table, cell,
                                                                                MedicamentTemplate);
    if (!item) return;
    for (auto& [place, shown] : _bagDictionary) {
      // Marks the cell as taken before the next record asks GetEmptyCell, which would otherwise
      // return the same one.
      if (place.Get() == cell) shown = item;
    }
    item->OnUseCallBack = Bind(this, &CaptureMengHuoPropView::OnUseCallBack);
    item->Init(record);
    _currentMedicaments.push_back(item);
  }
}

void CaptureMengHuoPropView::UpdateMedicament(const Ptr<VTQ_ResourceResponse>& record) {
  if (!record) return;
  // Items that are gone are removed first, as the search below dereferences the entries.
  _currentMedicaments.erase(std::remove_if(_currentMedicaments.begin(), _currentMedicaments.end(),
                                           [](const auto& item) { return !item; }),
                            _currentMedicaments.end());
  auto found = std::find_if(_currentMedicaments.begin(), _currentMedicaments.end(),
                            [&record](const Ref<CaptureMengHuoMedicamentItem>& item) {
                              return item->Response() &&
                                     item->Response()->Resource_id() == record->Resource_id();
                            });
  if (found != _currentMedicaments.end()) {
    // Holds the item by its own reference: erasing the entry invalidates found, and the item is
    // still needed for Destroy.
    Ref<CaptureMengHuoMedicamentItem> item = *found;
    // A count below 1 means spent: the cell is freed for GetEmptyCell and the item's object
    // destroyed. Going from 3 to 2 only refreshes the item.
    if (record->Num() < 1) {
      for (auto& [place, shown] : _bagDictionary) {
        if (shown == item) shown = nullptr;
      }
      // The spent medicament leaves the list too, so a later one of its id finds the new item.
      _currentMedicaments.erase(found);
      Scene().Destroy(Ref<engine::SceneObject>(&item->Object()));
    } else {
      item->Init(record);
    }
  }
  // Outside the search, so the troop is redrawn even when the record's medicament is not in the
  // bag.
  if (_currentSelectTroop) {
    _currentSelectTroop->PlayAnim(CaptureMengHuoTeamItem::SelectedAnim);
    _currentSelectTroop->RefreshAttbriteDisplay();
  }
}

void CaptureMengHuoPropView::OnSelectTeam(Ref<CaptureMengHuoTeamItem> sel) {
  _currentSelectTroop = std::move(sel);
}

void CaptureMengHuoPropView::OnUseCallBack(int32_t medicamentId) {
  const List<int32_t> untargeted = app::ConstDict::Instance()->GetI32List(kUntargetedList);
  // There is no target in either of two cases: the id is in the untargeted list, or no troop is
  // selected. Both send -1; the second test also guards the dereference on the next line.
  const bool noTarget = (untargeted && untargeted.Contains(medicamentId)) || !_currentSelectTroop;
  const int32_t target = noTarget ? kNoTarget : _currentSelectTroop->TeamId();
  net::RequestFactory::SendVTQ_CaptureMengHuoRequest(static_cast<int8_t>(Op::UseMedicament), 0,
                                                     target, medicamentId, 0, nullptr, 0);
}

void CaptureMengHuoPropView::_OnDestroy() {
  ReleaseEventParts();
  VTSceneViewer::_OnDestroy();
}

void CaptureMengHuoPropView::Describe(engine::ComponentRegistry& registry) {
  CaptureMengHuoMedicamentItem::Describe(registry);
  CaptureMengHuoTeamItem::Describe(registry);
  registry.Register<CaptureMengHuoPropView>(ui::DescribeScreen<CaptureMengHuoPropView>);
}

}  // namespace vt::campaign
