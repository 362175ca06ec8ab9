/*
 * Lists the bag's entries of one kind, moves picked ones into five slots and sends their ids in
 * one decompose request. Taps, the one-key pick, clearing and removals pass through the page's
 * SelectNotify, which keeps decomposeList, the slots, the marks and the aquireds sum in step.
 * While enabled, the page listens for entries leaving the bag: each one takes its cell away and
 * restarts a short timer, and the timer's end unpicks what is left. Cells and slots hold an entry
 * and draw it; they leave the choice to the page.
 */
#include "features/gear/equipment/equip_decompose_view.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/gear/equipment/equipment_queries.h"
#include "features/gear/gear.h"
#include "net/request_factory.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/equip_bag_manager.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"

namespace vt::gear::equipment {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

// Keys for the settings.buttons map in ShowArtifact; they have to match the button numbers the
// godhead operation view works with.
enum GodheadButton { OperateButton = 3, ViewWithOwnerButton = 9, CloseButton = 10 };

bool Contains(const std::vector<int32_t>& list, int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// An empty slot has a null entry, so the null tests let a tap on it pass without effect.
bool IsArtifact(const BagEntry& entry) {
  return entry && entry->Detail() && entry->Detail()->Type() == EquipDecomposeItem::kArtifactKind;
}

}  // namespace

// A listed entry. -------------------------------------------------------------------------------

void EquipDecomposeItem::Init(const BagEntry& entry) {
  entry_ = entry;
  // The mark goes before the early return, so a reused cell never shows the pick of the entry it
  // held before, even when the new one has no detail.
  Show(PickedMark, false);
  if (!entry_ || !entry_->Detail()) return;
  const auto& detail = *entry_->Detail();
  ShowName(NameLabel, detail.Trait(), detail.Name().Str());
  ShowIcon(IconSprite, detail.IconID());
  ShowFrame(QualityFrame, detail.Trait());
  // Both kinds colour the line by trait, but an artifact prints its required level where other
  // entries print the trait itself.
  if (detail.Type() == kArtifactKind) {
    ShowGradeLine(GradeLabel, detail.Trait(), kArtifactGradeText, detail.RequiredLevel());
  } else {
    ShowGradeLine(GradeLabel, detail.Trait(), kGradeText, detail.Trait());
  }
  if (detail.__isset.attributeMap1) {
    ClearTexts(FirstLine, kClearedLines);
    ShowLines(FirstLine, AttributeLines(detail.AttributeMap1()));
  }
}

void EquipDecomposeItem::OnFunction() {
  // Only reports the wish, the opposite of the present mark. The page sets the mark itself, so
  // with all slots taken a tap asks for true and the cell stays unpicked.
  if (SelectNotify) SelectNotify(Ref<EquipDecomposeItem>(this), !IsPicked());
}

void EquipDecomposeItem::OnClickIcon() {
  if (IsArtifact(entry_)) EquipDecomposeView::ShowArtifact(entry_);
}

void EquipDecomposeItem::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case TapKey: return OnFunction();
    case IconKey: return OnClickIcon();
    default: break;
  }
}

void EquipDecomposeItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EquipDecomposeItem>([](engine::ComponentDescriber<EquipDecomposeItem>& d) {
    d.Method("OnFunction", &EquipDecomposeItem::OnFunction)
        .Method("OnClickIcon", &EquipDecomposeItem::OnClickIcon);
  });
}

// A slot. --------------------------------------------------------------------------------------

void EquipDecomposeIndexItem::_OnStart() {
  GearQualityCell::_OnStart();
  DefaultView();
}

void EquipDecomposeIndexItem::FillData(const BagEntry& entry) {
  // Kept even when there is no detail to draw: the page takes a slot as used by its entry, not by
  // its picture.
  entry_ = entry;
  if (!entry_ || !entry_->Detail()) return;
  Show(IconSprite, true);
  ShowIcon(IconSprite, entry_->Detail()->IconID());
  ShowFrame(QualityFrame, entry_->Detail()->Trait());
}

// Resets the look only. The entry stays until ClearData, so calling this alone would leave a slot
// that looks empty but still counts as taken. The icon is hidden here and FillData shows it again.
void EquipDecomposeIndexItem::DefaultView() {
  ClearSprite(IconSprite);
  ClearSprite(QualityFrame);
  Show(IconSprite, false);
}

void EquipDecomposeIndexItem::ClearData() {
  entry_ = nullptr;
  DefaultView();
}

void EquipDecomposeIndexItem::OnFunction() {
  if (IsArtifact(entry_)) EquipDecomposeView::ShowArtifact(entry_);
}

void EquipDecomposeIndexItem::_OnFunction(int keyEvent) {
  if (keyEvent == TapKey) OnFunction();
}

void EquipDecomposeIndexItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EquipDecomposeIndexItem>(
      [](engine::ComponentDescriber<EquipDecomposeIndexItem>& d) {
        d.Method("OnFunction", &EquipDecomposeIndexItem::OnFunction);
      });
}

// The page. ------------------------------------------------------------------------------------

void EquipDecomposeView::ShowArtifact(const BagEntry& entry) {
  // Static, because list cells and slots both call it without knowing their page.
  GodheadOperationSettings settings;
  settings.firstTitle = ui::components::Consts().Get(kArtifactTitleText);
  settings.item = entry;
  settings.showPlanLabel = false;
  // To look at only: none of the view's operations is offered.
  settings.buttons = {{ViewWithOwnerButton, false}, {OperateButton, false}, {CloseButton, true}};
  OpenGodheadOperation(std::move(settings));
}

// Slot i has element number FirstSlot + i, so the five are 100 to 104. A number absent from the
// layout gives null, which callers skip.
Ref<EquipDecomposeIndexItem> EquipDecomposeView::Slot(int i) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(FirstSlot + i)) return nullptr;
  return table->GetEngineElement<EquipDecomposeIndexItem>(FirstSlot + i);
}

// Tells whether an entry adds to aquireds; by default only kind 101 does. Picking and unpicking
// must use this same test, or the sum would not return to zero.
bool EquipDecomposeView::Counts(const BagEntry& entry) const {
  return entry && entry->Detail() && Contains(aquiredsKey, entry->Detail()->Type());
}

void EquipDecomposeView::_OnEable() {
  core::VTRefBehaviour::_OnEable();
  // Keeps a repeated enable from registering the handler twice, which would handle each removal
  // twice.
  if (following_) return;
  following_ = true;
  app::GameEventManager::Instance()->Register(state::EquipBagManager::kEntryRemovedEvent,
                                              Bind(this, &EquipDecomposeView::OnRemoved));
}

void EquipDecomposeView::_OnDisable() {
  // The manager is asked for only if it still exists, and with the same target and method that
  // were registered.
  if (following_ && app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(state::EquipBagManager::kEntryRemovedEvent,
                                                  Bind(this, &EquipDecomposeView::OnRemoved));
  }
  following_ = false;
  // Unpicks everything while the cells are still there, so the page opens next time with free
  // slots and a zero sum.
  Clear();
  core::VTRefBehaviour::_OnDisable();
}

Ptr<app::OutEventParam> EquipDecomposeView::OnRemoved(const Ptr<app::InputEventParam>& param) {
  if (param) RemoveEquip(param->GetParam<BagEntry>(0));
  return nullptr;
}

void EquipDecomposeView::Init(const List<BagEntry>& list, int32_t dType) {
  // For the kinds in notFilterList, 101 and 6, OneKey takes entries of any level.
  _isNotFilter = Contains(notFilterList, dType);
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(Grid)) return;
  // Lowest quality first; entries of one quality keep the bag's order.
  std::vector<std::pair<int, BagEntry>> order;
  if (list) {
    for (int i = 0; i < list.Count(); ++i) order.emplace_back(i, list[i]);
  }
  auto traitOf = [](const BagEntry& e) { return e && e->Detail() ? e->Detail()->Trait() : 0; };
  // std::sort does not keep equal elements in order, so the bag index decides ties: traits 3, 1, 3
  // at indexes 0, 1, 2 come out as indexes 1, 0, 2. An entry without detail sorts as trait 0.
  std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
    const int ta = traitOf(a.second), tb = traitOf(b.second);
    return ta != tb ? ta < tb : a.first < b.first;
  });
  // A new list is filled, so the caller's list keeps its own order.
  List<BagEntry> sorted = List<BagEntry>::Make();
  for (const auto& [i, entry] : order) sorted.Add(entry);

  // Kinds 101 and 6 map to template 11, any other kind falls back to 10.
  const auto node = nodes.find(dType);
  const int cellTemplate = node != nodes.end() ? node->second : CellTemplate;
  if (!table->Exist(cellTemplate)) return;
  // Going from kind 101 to 6 keeps the cells, since both use template 11. cellTemplate_ starts at
  // 0, so the first call also enters here, with no cells to destroy.
  if (cellTemplate != cellTemplate_) {
    // Another kind's cells have another layout: they are not reused.
    for (Ref<EquipDecomposeItem>& cell : equipProduct) {
      if (cell) cell->Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&cell->Object()));
    }
    equipProduct.clear();
    cellTemplate_ = cellTemplate;
  }
  VTRefDataExtension::UpdateListRef<EquipDecomposeItem, BagEntry>(
      *table, Grid, cellTemplate, equipProduct, sorted,
      [this](EquipDecomposeItem& cell, const BagEntry& entry) { BindData(cell, entry); });
  VTRefDataExtension::Reposition(*table, Grid, true, true);
}

void EquipDecomposeView::BindData(EquipDecomposeItem& cell, const BagEntry& entry) {
  cell.SelectNotify = Bind(this, &EquipDecomposeView::SelectNotify);
  cell.Init(entry);
}

void EquipDecomposeView::Clear() {
  // Walks a copy, so a change to equipProduct during the calls cannot upset the loop. Cells that
  // are not picked may be passed too: SelectNotify lowers the sum only for a marked one.
  for (const Ref<EquipDecomposeItem>& cell : std::vector<Ref<EquipDecomposeItem>>(equipProduct)) {
    if (cell) SelectNotify(cell, false);
  }
}

void EquipDecomposeView::ShowTotal(bool fadeIn) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(TotalLabel)) return;
  // The text is chosen by the first counted kind, 101 giving text 7094. With no counted kind the
  // key is 0, which has no entry in tips, and the label keeps its text.
  const auto tip = tips.find(aquiredsKey.empty() ? 0 : aquiredsKey.front());
  if (tip != tips.end()) {
    VTRefDataExtension::SetText(*table, TotalLabel,
                                ui::components::ConstFormat(tip->second, aquireds));
  }
  // The tween is for a label that was hidden; a later change of the sum replaces only the text.
  if (!fadeIn) return;
  VTRefDataBaseExtension::SetVisible(*table, TotalLabel, true);
  VTRefDataExtension::StartTween(*table, TotalLabel, true, true);
}

void EquipDecomposeView::SelectNotify(Ref<EquipDecomposeItem> cell, bool picked) {
  if (!cell) return;
  const BagEntry entry = cell->_WuQiBagResponse();
  if (!entry) return;
  Ref<core::IVTRefData> table = RefData();
  if (picked) {
    // The first free slot is taken, so a gap left by an unpicked entry is filled before the slots
    // after it.
    Ref<EquipDecomposeIndexItem> free;
    for (int i = 0; i < kSlotCount && !free; ++i) {
      Ref<EquipDecomposeIndexItem> slot = Slot(i);
      if (slot && !slot->wuQiBagResponse()) free = slot;
    }
    // Five taken: the sixth stays unpicked.
    if (!free || decomposeList.Count() >= kSlotCount) return;
    free->FillData(entry);
    decomposeList.Add(entry->Instance_id());
    cell->SelectThis(true);
    if (Counts(entry)) {
      aquireds += entry->Detail()->Synthesis_money();
      // Must be read before ShowTotal makes the label visible. Picking entries worth 30 and then
      // 20 fades the label in at 30 and then just changes it to 50.
      const bool wasHidden = !table || !table->Exist(TotalLabel) ||
                             !VTRefDataBaseExtension::GetVisible(*table, TotalLabel, true);
      ShowTotal(wasHidden);
    }
    return;
  }
  decomposeList.Remove(entry->Instance_id());
  // The mark tells whether this entry was added to the sum, so it has to be read before
  // SelectThis(false) below. With 50 shown, unpicking 20 leaves 30 in view; unpicking the other 30
  // reaches 0 and hides the label.
  if (cell->IsPicked() && Counts(entry)) {
    aquireds -= entry->Detail()->Synthesis_money();
    ShowTotal(false);
    if (table && table->Exist(TotalLabel)) {
      VTRefDataBaseExtension::SetVisible(*table, TotalLabel, aquireds > 0);
    }
  }
  // Slots do not know their cell, so the one to empty is found by the entry's instance. Later
  // slots are not moved up.
  for (int i = 0; i < kSlotCount; ++i) {
    Ref<EquipDecomposeIndexItem> slot = Slot(i);
    if (slot && slot->wuQiBagResponse() &&
        BagFollow::SameInstance(*slot->wuQiBagResponse(), *entry)) {
      slot->ClearData();
    }
  }
  cell->SelectThis(false);
}

void EquipDecomposeView::RemoveEquip(const BagEntry& entry) {
  const int i = BagFollow::IndexOf(
      equipProduct, entry,
      [](EquipDecomposeItem& cell) -> const BagEntry& { return cell._WuQiBagResponse(); });
  if (i >= 0) {
    // This reference keeps the cell reachable after it leaves the list. SelectNotify still needs
    // its entry and mark, so the object is destroyed only after that call.
    Ref<EquipDecomposeItem> cell = equipProduct[static_cast<size_t>(i)];
    equipProduct.erase(equipProduct.begin() + i);
    SelectNotify(cell, false);
    cell->Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&cell->Object()));
    // Sent only for an entry this page listed, so other listeners learn that it is gone.
    app::GameEventManager::Instance()->Dispatch(
        EquipmentQueries::kCharacterEquip,
        app::MakeInput(entry, state::CharacterEquipOperation::Remove));
  }
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(Grid)) {
    VTRefDataExtension::Reposition(*table, Grid, true, true);
  }
  // Restarting the timer joins a run of removals into one clean-up: removals at 0, 0.1 and 0.2
  // seconds lead to a single DelayInvoke at 0.55.
  CancelInvoke(kDelayMethod);
  Invoke(kDelayMethod, kClearDelay);
}

void EquipDecomposeView::DelayInvoke() {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(ScrollView)) {
    VTRefDataExtension::RepositionUIPanel(*table, ScrollView, false);
  }
  // What is still listed as picked after the removals is unpicked too, so the marks, the
  // slots and what a decompose sends stay one and the same.
  Clear();
  // Clear reaches only ids that still have a cell; this drops the rest.
  decomposeList.Clear();
}

// Fills the free slots from the top of the list, which Init sorted by trait, so the lowest
// qualities go first.
void EquipDecomposeView::OneKey() {
  const int already = decomposeList.Count();
  if (already > kSlotCount - 1) return;
  std::vector<Ref<EquipDecomposeItem>> queue;
  for (const Ref<EquipDecomposeItem>& cell : equipProduct) {
    if (!cell || !cell->Object().ActiveSelf()) continue;
    const BagEntry& entry = cell->_WuQiBagResponse();
    if (!entry || !entry->Detail() || decomposeList.Contains(entry->Instance_id())) continue;
    // Outside the unfiltered kinds only entries up to level 2 are taken; higher ones must be
    // picked by hand.
    if (_isNotFilter || entry->Detail()->Level() <= kLevelFilter) queue.push_back(cell);
  }
  // With two picked already, three are wanted; from seven candidates the first three are taken,
  // from two candidates both.
  const int wanted = kSlotCount - already;
  for (int taken = 0; taken < wanted && taken < static_cast<int>(queue.size()); ++taken) {
    // Goes the same way as a tap. Entries already in decomposeList were left out above, as the
    // toggle would unpick them.
    queue[static_cast<size_t>(taken)]->OnFunction();
  }
}

void EquipDecomposeView::Send() {
  // The request holds its own copy of the ids: the page goes on changing its list.
  List<int32_t> ids = List<int32_t>::Make();
  for (int32_t id : decomposeList) ids.Add(id);
  net::RequestFactory::Send_WuQi_Request(kDecomposeOperation, 0, 0, ids, 0, 0);
  // Only the label is hidden. The picks and aquireds stay until removals or the delayed clear undo
  // them.
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(TotalLabel)) {
    VTRefDataBaseExtension::SetVisible(*table, TotalLabel, false);
  }
}

void EquipDecomposeView::Decompose() {
  if (decomposeList.Empty()) return;
  List<int32_t> precious = ui::components::Consts().GetI32List(kConfirmTraits);
  bool ask = false;
  for (int32_t id : decomposeList) {
    // decomposeList holds bare ids, so the trait has to be looked up in the cells. One precious
    // entry is enough to ask, and the question is put once for the whole batch.
    for (const Ref<EquipDecomposeItem>& cell : equipProduct) {
      const BagEntry& entry = cell ? cell->_WuQiBagResponse() : nullptr;
      if (!entry || entry->Instance_id() != id || !entry->Detail()) continue;
      if (precious && precious.Contains(entry->Detail()->Trait())) ask = true;
    }
  }
  if (!ask) return Send();
  resources::DialogMgr::Instance()->OpenDialog(ui::components::Consts().Get(kConfirmText),
                                               Bind(this,
                                                    [this](bool yes) {
                                                      if (yes) Send();
                                                    }),
                                               false);
}

void EquipDecomposeView::OnFunction(int code) {
  switch (code) {
    // DecomposeKey has the same number as the cells' TapKey; they do not clash, because each class
    // handles keys in its own _OnFunction.
    case DecomposeKey: return Decompose();
    case OneKeyKey: return OneKey();
    case GotoKey: return EquipmentRules::Goto(kGotoText);
    default: break;
  }
}

void EquipDecomposeView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EquipDecomposeView>([](engine::ComponentDescriber<EquipDecomposeView>& d) {
    // Registered under the constant that Invoke and CancelInvoke use, so the timer finds the
    // method by the same name.
    d.Method(kDelayMethod, &EquipDecomposeView::DelayInvoke);
  });
  EquipDecomposeItem::Describe(registry);
  EquipDecomposeIndexItem::Describe(registry);
}

}  // namespace vt::gear::equipment
