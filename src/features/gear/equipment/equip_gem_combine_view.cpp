/*
 * Shows the bag's gems, lets one be chosen, previews what it combines into and sends the combine
 * request. A tap runs from the cell's Callback to ItemClick, which sets currentSelect, fills the
 * preview and enables the button; the requests for a single gem kind read that choice. While the
 * screen is enabled, follow_ passes bag changes to the add, update and remove handlers, and each
 * ends the choice through Clear. A choice therefore has to be tested again after any wait, such as
 * an open question.
 */
#include "features/gear/equipment/equip_gem_combine_view.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/gear/equipment/equipment_queries.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::gear::equipment {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

// Gives 0 for a cell without a gem or without detail, which places it behind gems of a positive
// level.
int32_t LevelOf(engine::Transform& cell) {
  auto item = cell.Object().GetComponent<GemItem>();
  if (!item || !item->GemData() || !item->GemData()->Detail()) return 0;
  return item->GemData()->Detail()->Level();
}

}  // namespace

// A gem cell. ----------------------------------------------------------------------------------

std::vector<std::string> GemItem::Lines(const Map<int8_t, int32_t>& attributes) {
  std::vector<std::string> lines;
  // A null map gives no lines, so callers need no test of their own.
  if (!attributes) return lines;
  const std::string format = ui::components::Consts().Get(kLineText);
  for (const auto& [id, amount] : attributes) {
    lines.push_back(ui::components::SafeFormat(format, ui::AttributeCtrl::GetAttributeName(id),
                                               std::to_string(amount)));
  }
  return lines;
}

void GemItem::Init(const BagEntry& entry) {
  // Stored before the test, so the cell answers for its new entry even when there is no detail to
  // draw.
  gem_ = entry;
  if (!gem_ || !gem_->Detail()) return;
  const auto& detail = *gem_->Detail();
  ShowIcon(IconSprite, detail.IconID());
  ShowText(NameLabel, ColouredName(detail.Trait(), detail.Name().Str()));
  // Old lines are emptied first, or a gem with one attribute would keep the second line of the gem
  // shown before it. The count is written before the attributes so that a third line can replace
  // it.
  ClearTexts(FirstLine, kClearedLines);
  ShowText(CountLabel, std::to_string(gem_->Num()));
  // A third attribute line takes the count's place, as the cell has room for two.
  if (detail.__isset.attributeMap1) ShowLines(FirstLine, Lines(detail.AttributeMap1()));
  ShowFrame(QualityFrame, detail.Trait());
}

// Draws the result from the Next fields of the source gem's detail. gem_ is not touched and no
// count is written, since the result is not yet an entry of the bag.
void GemItem::InitNext(const messages::VTQ_WuQiDetailResponse& detail) {
  ShowIcon(IconSprite, detail.Next_iconID());
  ShowText(NameLabel, ColouredName(detail.Next_trait(), detail.Next_name().Str()));
  ClearTexts(FirstLine, kClearedLines);
  if (detail.__isset.nextAttributeMap) ShowLines(FirstLine, Lines(detail.NextAttributeMap()));
  ShowFrame(QualityFrame, detail.Next_trait());
}

void GemItem::OnFunction() {
  // Only cells that went through BindData are given a Callback on this screen. The input and
  // output cells are filled directly, so a tap on them does nothing.
  if (Callback) Callback(Ref<GemItem>(this));
}

void GemItem::_OnFunction(int keyEvent) {
  if (keyEvent == TapKey) OnFunction();
}

void GemItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GemItem>(
      [](engine::ComponentDescriber<GemItem>& d) { d.Method("OnFunction", &GemItem::OnFunction); });
}

// The screen. ----------------------------------------------------------------------------------

void EquipGemCombineView::Open(const List<BagEntry>& gems) {
  auto screens = core::VTServices::Find<ui::IScreenManager>();
  if (!screens) return;
  // Loading ends later, so the lambda holds its own handle to the list. The cast gives null if the
  // opened viewer is not this screen, and the list is then dropped.
  screens->LoadAsync(kSceneId,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>([gems](Ref<ui::IVTSceneViewer> opened) {
                       if (auto* view = dynamic_cast<EquipGemCombineView*>(opened.Get())) {
                         view->Init(gems);
                       }
                     }));
}

// Works out how many gems of a stack can be combined and what that costs, in whole groups. Taking
// three gems per combination, 8 gems at price 100 make 2 groups: count 6, cost 200, and 2 gems are
// left over.
void EquipGemCombineView::Estimate(int32_t num, int32_t price, int64_t money, int64_t& count,
                                   int64_t& cost) {
  // A negative number counts as 0, giving no groups and no cost.
  const int64_t groups = std::max<int32_t>(num, 0) / kGemsPerCombination;
  count = kGemsPerCombination * groups;
  // Widened before the multiplication, so a large price times many groups does not overflow 32
  // bits.
  cost = static_cast<int64_t>(price) * groups;
  // Leaves the full amount when the money is enough. A price of zero or less returns here too,
  // which keeps it out of the division below.
  if (money >= cost || price <= 0) return;
  // Whole groups the money does not reach, in whole numbers: no rounding of large sums.
  const int64_t missing = cost - money;
  // Rounds up, as a partly paid group cannot be made. With cost 200 and money 150, 50 is missing
  // and (50 + 99) / 100 gives 1 group less: count 3, cost 100. The minimum keeps count from going
  // below zero when the money is negative.
  const int64_t shortGroups = std::min(groups, (missing + price - 1) / price);
  count -= kGemsPerCombination * shortGroups;
  cost = static_cast<int64_t>(price) * (count / kGemsPerCombination);
}

// A true answer also means RefData() is not null, which is why callers dereference it right after
// this test.
bool EquipGemCombineView::Has(int element) {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(element);
}

void EquipGemCombineView::ShowPart(int element, bool shown) {
  if (Has(element)) VTRefDataBaseExtension::SetVisible(*RefData(), element, shown);
}

void EquipGemCombineView::_OnAwake() {
  VTSceneViewerNoneResponse::_OnAwake();
  if (!Has(Grid)) return;
  VTRefDataExtension::SetCustomSort(*RefData(), Grid,
                                    Unbound<int(engine::Transform&, engine::Transform&)>(
                                        [](engine::Transform& a, engine::Transform& b) {
                                          // Highest level first: 5 against 3 gives -1 and puts a
                                          // in front. Equal levels give 0.
                                          const int32_t la = LevelOf(a), lb = LevelOf(b);
                                          return la > lb ? -1 : la < lb ? 1 : 0;
                                        }));
}

void EquipGemCombineView::_OnEable() {
  VTSceneViewerNoneResponse::_OnEable();
  // HideView leaves this set, so without the reset a reopened screen could not be closed again.
  closing_ = false;
  if (Has(OpenAnimation)) VTRefDataExtension::StartAnimation(*RefData(), OpenAnimation);
  // Drops the choice of an earlier showing before bag changes start to arrive.
  Clear();
  follow_.Start(Bind(this, &EquipGemCombineView::AddEquip),
                Bind(this, &EquipGemCombineView::UpdateEquip),
                Bind(this, &EquipGemCombineView::RemoveEquip));
}

void EquipGemCombineView::_OnDisable() {
  // Stopped first, so no bag change reaches the handlers while the screen is being disabled.
  follow_.Stop();
  VTSceneViewerNoneResponse::_OnDisable();
}

void EquipGemCombineView::Reposition() {
  if (Has(Grid)) VTRefDataExtension::Reposition(*RefData(), Grid, true, true);
}

void EquipGemCombineView::Init(const List<BagEntry>& gems) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !Has(Grid) || !Has(CellTemplate)) return;
  VTRefDataExtension::UpdateListRef<GemItem, BagEntry>(
      *table, Grid, CellTemplate, gemItems, gems,
      [this](GemItem& cell, const BagEntry& entry) { BindData(cell, entry); });
  Reposition();
}

void EquipGemCombineView::BindData(GemItem& cell, const BagEntry& entry) {
  // Init and AddEquip both fill list cells through here, so each of them reports its taps to this
  // screen.
  cell.Callback = Bind(this, &EquipGemCombineView::ItemClick);
  cell.Init(entry);
}

// Returns to the state without a choice: the hint is visible, the preview is hidden and the button
// is shown but disabled. The marker is hidden but stays attached to its cell.
void EquipGemCombineView::Clear() {
  currentSelect = nullptr;
  ShowPart(ChooseHint, true);
  // The inputs are named one by one here, while ItemClick shows kGemsPerCombination of them; both
  // must cover the same cells.
  for (int element : std::initializer_list<int>{FewTip, SelectMarker, FirstInput, FirstInput + 1,
                                                FirstInput + 2, OutputCell, Preview}) {
    ShowPart(element, false);
  }
  if (Has(CombineButton)) {
    VTRefDataExtension::SetButtonState(*RefData(), CombineButton,
                                       ui::VTUITriggerState::ShowButDisable);
  }
}

void EquipGemCombineView::ItemClick(Ref<GemItem> cell) {
  Ref<core::IVTRefData> table = RefData();
  if (!cell || !table || !cell->GemData() || !cell->GemData()->Detail()) return;
  const BagEntry gem = cell->GemData();
  // Too few gems for one combination: the tip appears for a while and an earlier choice stays as
  // it was.
  if (gem->Num() < kGemsPerCombination) {
    // Without this, the timer of an earlier tap would hide the tip before its full time.
    CancelInvoke(kInvisibleMethod);
    ShowPart(FewTip, true);
    Invoke(kInvisibleMethod, kTipSeconds);
    return;
  }
  currentSelect = cell;
  if (engine::Transform* marker =
          Has(SelectMarker) ? table->GetEngineElementTransform(SelectMarker) : nullptr) {
    // The marker becomes a child of the chosen cell and so moves with it when the grid is laid
    // out; position zero puts it at the cell's origin.
    marker->SetParent(&cell->Object().GetTransform(), false);
    marker->SetLocalPosition(glm::dvec3(0));
  }
  ShowPart(SelectMarker, true);
  // All inputs show the same entry, because one stack supplies every gem of a combination.
  for (int i = 0; i < kGemsPerCombination; ++i) {
    ShowPart(FirstInput + i, true);
    if (Has(FirstInput + i)) {
      if (auto input = table->GetEngineElement<GemItem>(FirstInput + i)) input->Init(gem);
    }
  }
  ShowPart(OutputCell, true);
  if (Has(OutputCell)) {
    if (auto output = table->GetEngineElement<GemItem>(OutputCell))
      output->InitNext(*gem->Detail());
  }
  ShowPart(Preview, true);
  ShowPart(ChooseHint, false);
  // The price of a single combination; the cost for the whole stack is worked out in CombineAllOf.
  if (Has(CostLabel)) {
    VTRefDataExtension::SetText(*table, CostLabel,
                                std::to_string(gem->Detail()->Synthesis_money()));
  }
  if (Has(CombineButton)) {
    VTRefDataExtension::SetButtonState(*table, CombineButton, ui::VTUITriggerState::Normal);
  }
}

void EquipGemCombineView::Invisible() {
  ShowPart(FewTip, false);
}

void EquipGemCombineView::AddEquip(const BagEntry& entry) {
  Ref<core::IVTRefData> table = RefData();
  // Additions of other kinds get no cell, but they still end the choice and lay out the grid
  // below.
  if (table && entry && entry->Detail() && entry->Detail()->Type() == EquipmentQueries::kGemKind &&
      Has(Grid) && Has(CellTemplate)) {
    if (auto cell = VTRefDataBaseExtension::Instantiate<GemItem>(*table, Grid, CellTemplate)) {
      core::SceneObjectExtension::SetActiveSafe(cell->Object(), true);
      BindData(*cell, entry);
      gemItems.push_back(cell);
    }
  }
  Clear();
  Reposition();
}

void EquipGemCombineView::UpdateEquip(const BagEntry& entry) {
  const int i = BagFollow::IndexOf(gemItems, entry,
                                   [](GemItem& cell) -> const BagEntry& { return cell.GemData(); });
  // The cell already has its Callback, so only its entry and look are renewed. An index below zero
  // means the entry is not listed.
  if (i >= 0) gemItems[static_cast<size_t>(i)]->Init(entry);
  // The count may have dropped below what a combination needs, so the gem must be chosen again.
  Clear();
}

void EquipGemCombineView::ParkMarker() {
  // Hides the marker and hangs it under the screen's own transform, out of the cell that carried
  // it. Left there, it would be destroyed with the cell and later choices would have no marker.
  ShowPart(SelectMarker, false);
  if (engine::Transform* marker =
          Has(SelectMarker) ? RefData()->GetEngineElementTransform(SelectMarker) : nullptr) {
    marker->SetParent(&Object().GetTransform(), false);
  }
}

void EquipGemCombineView::RemoveEquip(const BagEntry& entry) {
  const int i = BagFollow::IndexOf(gemItems, entry,
                                   [](GemItem& cell) -> const BagEntry& { return cell.GemData(); });
  if (i >= 0) {
    // Keeps the cell reachable between its leaving the list and its destruction.
    Ref<GemItem> cell = gemItems[static_cast<size_t>(i)];
    gemItems.erase(gemItems.begin() + i);
    // The marker belongs to the screen: it comes back before its cell goes.
    ParkMarker();
    cell->Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&cell->Object()));
  }
  // currentSelect may still refer to the destroyed cell; Clear lets go of it.
  Clear();
  Reposition();
}

void EquipGemCombineView::CombineAllOf() {
  if (!currentSelect || !currentSelect->GemData() || !currentSelect->GemData()->Detail()) return;
  const BagEntry gem = currentSelect->GemData();
  // Without a player manager the money counts as 0, so a gem with a price gives count 0 and cost
  // 0.
  int64_t money = 0;
  if (state::PlayerMgr::HasInstance()) {
    money = state::PlayerMgr::Instance()->GetAttributeI64(messages::PlayerAttribute::money);
  }
  int64_t count = 0, cost = 0;
  Estimate(gem->Num(), gem->Detail()->Synthesis_money(), money, count, cost);
  // Names the affordable amount, not the whole stack: 8 gems, price 100 and money 150 ask about 3
  // gems for 100, again with three per combination.
  const std::string text =
      ui::components::ConstFormat(kConfirmText, count, gem->Detail()->Name().Str(), cost);
  resources::DialogMgr::Instance()->OpenDialog(text,
                                               Bind(this,
                                                    [this](bool yes) {
                                                      if (yes) Affirm();
                                                    }),
                                               false);
}

void EquipGemCombineView::Affirm() {
  // A bag change while the question was open cleared the choice: nothing to combine then.
  if (!currentSelect || !currentSelect->GemData()) return;
  const BagEntry& gem = currentSelect->GemData();
  // Sends which gem to combine but not how many; the estimate serves only the text of the
  // question.
  EquipmentRules::Send(CombineAllOfOperation, gem->Instance_id(), gem->Wuqi_id());
}

void EquipGemCombineView::HideView() {
  // A second press during the closing animation is ignored, so OnClose is not reached twice.
  if (closing_) return;
  closing_ = true;
  if (Has(CloseAnimation)) {
    // OnClose waits for the end of the animation; a layout without one closes at once below.
    VTRefDataExtension::StartAnimation(*RefData(), CloseAnimation, false, false,
                                       Bind(this, [this] { OnClose(); }));
    return;
  }
  OnClose();
}

void EquipGemCombineView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case CombineKey:
      // The key can arrive with nothing chosen, as Clear drops the choice on each bag change.
      if (!currentSelect || !currentSelect->GemData()) return;
      return EquipmentRules::Send(CombineOnceOperation, currentSelect->GemData()->Instance_id(),
                                  currentSelect->GemData()->Wuqi_id());
    case CombineAllOfKey: return CombineAllOf();
    // Needs no choice, since only the operation is sent, and it asks no question first.
    case CombineEveryKey: return EquipmentRules::Send(CombineEveryOperation);
    case CloseKey: return HideView();
    default: break;
  }
}

void EquipGemCombineView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EquipGemCombineView>([](engine::ComponentDescriber<EquipGemCombineView>& d) {
    ui::DescribeScreen<EquipGemCombineView>(d);
    // Invoke and CancelInvoke look the method up by this constant, so the tip's timer depends on
    // this registration.
    d.Method(kInvisibleMethod, &EquipGemCombineView::Invisible)
        .Method("HideView", &EquipGemCombineView::HideView);
  });
  GemItem::Describe(registry);
}

}  // namespace vt::gear::equipment
