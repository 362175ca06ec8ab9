/*
 * Runs the equipment tab of the character screen: it loads the slots, passes clicks to the
 * operation view, and applies each server answer to the cell it concerns. Load sends the first
 * request; answers come back through _OnInit to Apply, which updates cells, then the operation
 * view, and usually asks for the resonance list again. The operation view, piece list and summary
 * load asynchronously, so the slots may arrive before or after the view, and the code handles both
 * orders. indexSlot is the record set given to cells and view alike.
 */
#include "features/gear/equipment/equipment_tab.h"

#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/gear/equipment/equip_item.h"
#include "features/gear/equipment/equip_list_view.h"
#include "features/gear/equipment/equipment_queries.h"
#include "features/gear/equipment/equipment_rules.h"
#include "protocol/item/item_detail.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/package_start_toggle.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

namespace vt::gear::equipment {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_WuQiAllResponse;

}  // namespace

// Also false when there is no table at all, so code that has passed this check may dereference
// RefData().
bool EquipmentTab::Has(int element) {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(element);
}

Ref<EquipItem> EquipmentTab::CellOf(int32_t part) {
  // Parts count from 1: part 1 is element 10 and part 8 is element 17.
  const int element = part + kFirstCell - 1;
  if (!Has(element)) return nullptr;
  return RefData()->GetEngineElement<EquipItem>(element);
}

void EquipmentTab::_OnAwake() {
  CharacterTab::_OnAwake();
  auto events = app::GameEventManager::Instance();
  events->Register(EquipmentQueries::kCharacterEquip, Bind(this, &EquipmentTab::RefreshEquipUI));
  events->Register(EquipmentQueries::kChipRedDots, Bind(this, &EquipmentTab::EquipRedDot));
  for (int element : kHiddenElements) {
    if (Has(element)) VTRefDataBaseExtension::SetVisible(*RefData(), element, false);
  }
  // Only starts the load; equipOperationView stays null until the callback runs, which is why the
  // other methods check it.
  ShowEquipOpertationView();
}

void EquipmentTab::_OnDestroy() {
  // Only the tab's own handlers: the slot cells of the operation view hear the same events.
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(EquipmentQueries::kCharacterEquip,
                       Bind(this, &EquipmentTab::RefreshEquipUI));
    events->UnRegister(EquipmentQueries::kChipRedDots, Bind(this, &EquipmentTab::EquipRedDot));
  }
  // The base class goes last, after the bus has let go of this object.
  CharacterTab::_OnDestroy();
}

void EquipmentTab::ShowEquipOpertationView() {
  app::LoadUnder<EquipOperationView>(EquipOperationView::kComponentId, Object().GetTransform(),
                                     Bind(this,
                                          [this](Ref<EquipOperationView> view) {
                                            if (!view) return;
                                            equipOperationView = view;
                                            // Set before Init and before the first selection
                                            // below, so that no choice made in the view goes
                                            // unheard.
                                            view->OnSelectEquip =
                                                Bind(this, &EquipmentTab::OnSelectEquip);
                                            // No slots are given yet; EquipClick passes indexSlot
                                            // once a cell is selected.
                                            view->Init(nullptr, ViewType::Feature, nullptr);
                                            // A resonance list that came before the view is shown
                                            // now.
                                            if (pendingResonance_) {
                                              view->SetResonateList(pendingResonance_);
                                              view->InitResonateLevel();
                                              // Cleared once shown. Later lists go straight to the
                                              // view, because Apply finds it loaded.
                                              pendingResonance_ = nullptr;
                                            }
                                            // Loaded after the slots: the first part is selected
                                            // now.
                                            if (Ref<EquipItem> first = CellOf(1))
                                              first->OnFunction();
                                          }),
                                     app::VTLResType::PrefabUIComponent, kLoadPriority);
}

void EquipmentTab::ShowLoaded() {
  if (Has(LoadedPart)) VTRefDataBaseExtension::SetVisible(*RefData(), LoadedPart, true);
  if (Has(LoadingPart)) VTRefDataBaseExtension::SetVisible(*RefData(), LoadingPart, false);
}

void EquipmentTab::Load() {
  EquipmentRules::Send(LoadSlots);
  ShowLoaded();
}

void EquipmentTab::ReleasePanels() {
  auto drop = [](auto& panel) {
    // Destroys the whole scene object, not just the component. The reference is then nulled so
    // that the next request for the panel loads a new one.
    if (panel) panel->Object().Scene().Destroy(Ref<engine::SceneObject>(&panel->Object()));
    panel = nullptr;
  };
  drop(equipAttributeInfoView);
  drop(equipListView);
}

void EquipmentTab::EquipClick(Ref<EquipItem> equip) {
  // A click before the view has loaded is dropped; the load callback makes up for it by selecting
  // part 1.
  if (!equipOperationView || !equip) return;
  core::SceneObjectExtension::SetActiveSafe(equipOperationView->Object(), true);
  // The record is read now and captured, so the callback picks the slot that was clicked even if
  // the cell has changed by then.
  SlotRecord record = equip->vTQ_WuQiIndex();
  Ref<EquipOperationView> view = equipOperationView;
  view->Init(indexSlot, ViewType::Feature, Bind(this, [view, record] {
               // The view is checked again because it may be gone when Init runs the callback.
               if (view) view->PitchOn(record);
             }));
}

void EquipmentTab::OnSelectEquip(SlotRecord selectItem) {
  if (!selectItem) return;
  int32_t better = 0;
  // The worn piece goes along so that the bag can count the better ones; it may be null for an
  // empty slot.
  List<BagEntry> pieces =
      EquipmentQueries::PiecesOf(selectItem->Index(), selectItem->Wuqi(), better);
  ShowList(pieces, better);
}

// An existing list is shown again and refilled; otherwise one is loaded under its mount, if the
// template has it.
void EquipmentTab::ShowList(List<BagEntry> pieces, int32_t better) {
  if (equipListView) {
    core::SceneObjectExtension::SetActiveSafe(equipListView->Object(), true);
    return equipListView->Init(pieces, better);
  }
  if (loadingList_ || !Has(ListMount)) return;
  engine::Transform* mount = RefData()->GetEngineElementTransform(ListMount);
  if (!mount) return;
  // Set before the load starts, so that a second request cannot create a second list.
  loadingList_ = true;
  app::LoadUnder<EquipListView>(EquipListView::kComponentId, *mount,
                                Bind(this,
                                     [this, pieces, better](Ref<EquipListView> list) {
                                       // Cleared before the null check, so a failed load can be
                                       // tried again.
                                       loadingList_ = false;
                                       if (!list) return;
                                       equipListView = list;
                                       list->Init(pieces, better);
                                     }),
                                app::VTLResType::PrefabUIComponent, kLoadPriority);
}

void EquipmentTab::OpenSummary() {
  if (equipAttributeInfoView) {
    core::SceneObjectExtension::SetActiveSafe(equipAttributeInfoView->Object(), true);
    // The panel is already there, so only fresh figures are requested; they arrive in Apply as
    // Totals.
    return EquipmentRules::Send(Totals);
  }
  if (loadingSummary_ || !Has(SummaryMount)) return;
  engine::Transform* mount = RefData()->GetEngineElementTransform(SummaryMount);
  if (!mount) return;
  loadingSummary_ = true;
  app::LoadUnder<EquipAttributeInfoView>(EquipAttributeInfoView::kComponentId, *mount,
                                         Bind(this,
                                              [this](Ref<EquipAttributeInfoView> summary) {
                                                loadingSummary_ = false;
                                                if (!summary) return;
                                                equipAttributeInfoView = summary;
                                                // Sent only once the panel is stored, because Apply
                                                // discards a Totals answer while there is no panel.
                                                EquipmentRules::Send(Totals);
                                              }),
                                         app::VTLResType::PrefabUIComponent, kLoadPriority);
}

void EquipmentTab::OnFunction(int key) {
  switch (key) {
    case BagKey:
      state::PackageStartToggle::PassStartToggle();
      return EquipmentRules::Goto(kBagGotoText);
    case SummaryKey: return OpenSummary();
    case ResonateKey:
      // Both keys that need the operation view do nothing until it has loaded.
      if (!equipOperationView) return;
      core::SceneObjectExtension::SetActiveSafe(equipOperationView->Object(), true);
      return equipOperationView->OnResonate();
    case BackToFeatureKey:
      if (!equipOperationView) return;
      core::SceneObjectExtension::SetActiveSafe(equipOperationView->Object(), true);
      // Hands the view the current slots again, with no callback, so unlike EquipClick no
      // particular part is picked.
      equipOperationView->Init(indexSlot, ViewType::Feature, nullptr);
      return ShowLoaded();
    default: break;
  }
}

// Handles a bag event about one piece. The piece's body part names the cell: one that already
// wears something calls ShowAdvance, an empty one EquipAlteration. The null result means the event
// gets no answer.
Ptr<app::OutEventParam> EquipmentTab::RefreshEquipUI(const Ptr<app::InputEventParam>& param) {
  auto entry = param ? param->GetParam<BagEntry>(0) : nullptr;
  if (!entry || !entry->Detail()) return nullptr;
  Ref<EquipItem> cell = CellOf(entry->Detail()->BodyPart());
  if (!cell) return nullptr;
  if (cell->vTQ_WuQiIndex() && cell->vTQ_WuQiIndex()->Wuqi()) {
    cell->ShowAdvance();
  } else {
    cell->EquipAlteration();
  }
  return nullptr;
}

Ptr<app::OutEventParam> EquipmentTab::EquipRedDot(const Ptr<app::InputEventParam>& param) {
  auto table = param ? param->GetParam<Map<int32_t, bool>>(0) : Map<int32_t, bool>();
  if (!table || !Has(BagButton)) return nullptr;
  bool mark = false;
  // One true entry is enough: {1: false, 2: true} sets the mark, while an empty or all-false map
  // clears it. A missing map returns earlier and leaves the mark as it was.
  for (const auto& [id, on] : table) mark = mark || on;
  if (auto button = RefData()->GetEngineElement<ui::VTUIEventTrigger>(BagButton)) {
    ui::NewTagInfo layout;
    layout.prefabId = kNewTagTemplate;
    button->OnTagNew(mark ? 1 : 0, &layout);
  }
  return nullptr;
}

void EquipmentTab::Refresh(const Ref<EquipItem>& cell) {
  // A hidden view is not updated here; EquipClick and BackToFeatureKey give it indexSlot again
  // when they show it.
  if (!cell || !equipOperationView || !equipOperationView->Object().ActiveInHierarchy()) return;
  equipOperationView->UpdateData(cell->vTQ_WuQiIndex());
}

void EquipmentTab::_OnInit() {
  CharacterTab::_OnInit();
  // There may be no answer yet when the tab is initialised; then nothing is applied.
  if (const Ptr<VTQ_WuQiAllResponse>& answer = VTThriftData()) Apply(*answer);
}

// Each case checks that its field is set and, where it dereferences it, not null. Cases that
// change a slot end by requesting Resonance, since the resonance list may have changed with it;
// the Resonance case sends nothing, which ends the chain.
void EquipmentTab::Apply(const VTQ_WuQiAllResponse& answer) {
  switch (answer.RespType()) {
    case LoadSlots: {
      if (!answer.__isset.indexList || !answer.IndexList()) return;
      // Stored before any cell is selected, because EquipClick passes indexSlot to the operation
      // view.
      indexSlot = answer.IndexList();
      ShowLoaded();
      for (int i = 0; i < indexSlot.Count(); ++i) {
        const SlotRecord& record = indexSlot[i];
        if (!record) continue;
        Ref<EquipItem> cell = CellOf(record->Index());
        if (!cell) continue;
        cell->Init(record);
        // Bound before OnFunction below, so that selecting the first cell reaches EquipClick.
        cell->PitchOn = Bind(this, &EquipmentTab::EquipClick);
        if (i == 0) cell->OnFunction();
      }
      return EquipmentRules::Send(Resonance);
    }
    case PutOn:
    case TakeOff: {
      if (!answer.__isset.bagResponse || !answer.BagResponse()) return;
      const BagEntry& entry = answer.BagResponse();
      // The entry names its slot in both cases: a piece for body part 3 leads to element 12,
      // whether it was put on or taken off.
      Ref<EquipItem> cell = entry->Detail() ? CellOf(entry->Detail()->BodyPart()) : nullptr;
      // Null empties the cell after TakeOff.
      if (cell) cell->AdornOrUnsnatchEquip(answer.RespType() == PutOn ? entry : nullptr);
      Refresh(cell);
      return EquipmentRules::Send(Resonance);
    }
    case Intensify: {
      if (!answer.__isset.intensifyResponse || !answer.IntensifyResponse()) return;
      Ref<EquipItem> cell = CellOf(answer.IntensifyResponse()->BodyPartId());
      if (cell) cell->UpdateIntensifyData(answer.IntensifyResponse());
      Refresh(cell);
      return EquipmentRules::Send(Resonance);
    }
    case Totals:
      if (!equipAttributeInfoView) return;
      // The two maps are tested separately, so an answer with only one of them leaves the other
      // section untouched.
      if (answer.__isset.totalAttributeMap) {
        equipAttributeInfoView->InitNomalAttribute(answer.TotalAttributeMap());
      }
      if (answer.__isset.specialAttributeMap) {
        equipAttributeInfoView->InitSpecialAttribute(answer.SpecialAttributeMap());
      }
      return;
    case Refine: {
      if (!answer.__isset.refineResponse || !answer.RefineResponse()) return;
      Ref<EquipItem> cell = CellOf(answer.RefineResponse()->BodyPartId());
      if (cell) cell->UpdateRefineData(answer.RefineResponse());
      Refresh(cell);
      return EquipmentRules::Send(Resonance);
    }
    case Inlay:
    case Compose:
    case TakeOut: {
      if (!answer.__isset.wuqiGem || !answer.WuqiGem()) return;
      Ref<EquipItem> last;
      // The map goes from hole to gem. A TakeOut answer still carries the removed gem, because its
      // body part is what finds the cell; the cell itself is given null for that hole.
      for (const auto& [hole, gem] : answer.WuqiGem()) {
        last = gem ? CellOf(gem->BodyPart()) : nullptr;
        if (!last) continue;
        last->UpdateInlayData(hole, answer.RespType() == TakeOut ? nullptr : gem);
      }
      // Done once after the loop, when all holes are up to date; Refresh ignores a null cell.
      Refresh(last);
      return EquipmentRules::Send(Resonance);
    }
    case Resonance:
      if (!answer.__isset.resonateList) return;
      if (!equipOperationView) {
        // Kept until the operation view has loaded. A newer list replaces an older one, so only
        // the latest is shown.
        pendingResonance_ = answer.ResonateList();
        return;
      }
      equipOperationView->SetResonateList(answer.ResonateList());
      return equipOperationView->InitResonateLevel();
    case ResonanceRaised:
      if (!answer.__isset.resonateList || !answer.ResonateList()) return;
      // Each raised resonance goes to the dialog manager on its own; the request that follows
      // brings the levels in the view up to date.
      for (const auto& record : answer.ResonateList()) {
        if (record) resources::DialogMgr::Instance()->Response(record);
      }
      return EquipmentRules::Send(Resonance);
    default: break;
  }
}

void EquipmentTab::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EquipmentTab>(
      [](engine::ComponentDescriber<EquipmentTab>& d) { army::DescribeTab<EquipmentTab>(d); });
}

}  // namespace vt::gear::equipment
