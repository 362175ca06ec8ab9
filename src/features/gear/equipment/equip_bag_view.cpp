/*
 * Shows the equipment bag as three tabbed pages: chips, pieces and decomposition. Turning a tab on
 * hides the other pages, shows its own and dispatches a request; the answer comes back to
 * OpenEquipBag, which hands the list to the page the answer names. From then on the chip and piece
 * pages follow single bag changes themselves, as long as they are enabled. Red dots arrive by an
 * event of their own, heard by both the screen, which marks the chip tab, and the chip page, which
 * marks its cells.
 */
#include "features/gear/equipment/equip_bag_view.h"

#include <algorithm>

#include "app/events/game_event_manager.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/gear/equipment/equip_decompose_view.h"
#include "features/gear/equipment/equipment_queries.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "state/equip_bag_manager.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/equipment_dialogs.h"

namespace vt::gear::equipment {
namespace {

using core::VTRefDataBaseExtension;
using state::ToggleItem;
using ui::VTRefDataExtension;

// An empty entry, or one without its detail, is of no kind, so the callers need no check of their
// own.
bool OfKind(const BagEntry& entry, int32_t kind) {
  return entry && entry->Detail() && entry->Detail()->Type() == kind;
}

void Tag(ui::VTUIEventTrigger& button, bool on, int prefab) {
  ui::NewTagInfo layout;
  layout.prefabId = prefab;
  button.OnTagNew(on ? 1 : 0, &layout);
}

// Destroyed at once, so that the Reposition the removal methods run next no longer counts the
// cell.
void Destroy(core::VTRefBehaviour& cell) {
  cell.Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&cell.Object()));
}

// The grid is laid out before the scroll panel, so the panel is adjusted to cells that already
// stand in place. Either part may be absent from the layout.
void RepositionOf(core::VTRefBehaviour& page, int grid, int panel) {
  Ref<core::IVTRefData> table = page.RefData();
  if (!table) return;
  if (table->Exist(grid)) VTRefDataExtension::Reposition(*table, grid, true, true);
  if (table->Exist(panel)) VTRefDataExtension::RepositionUIPanel(*table, panel, false);
}

// Copies the template into the grid and returns the new cell, or null when the grid or the
// template is missing. The copy is switched on explicitly, so it shows even where the template
// itself is kept inactive.
template <class Cell>
Ref<Cell> CloneInto(core::VTRefBehaviour& page, int grid, int cellTemplate) {
  Ref<core::IVTRefData> table = page.RefData();
  if (!table || !table->Exist(grid) || !table->Exist(cellTemplate)) return nullptr;
  Ref<Cell> cell = VTRefDataBaseExtension::Instantiate<Cell>(*table, grid, cellTemplate);
  if (cell) core::SceneObjectExtension::SetActiveSafe(cell->Object(), true);
  return cell;
}

}  // namespace

// A chip. --------------------------------------------------------------------------------------

void EquipChipItem::Init(const BagEntry& entry) {
  // Kept before the check, so a tap acts on the latest entry even when there is no detail to draw.
  entry_ = entry;
  if (!entry_ || !entry_->Detail()) return;
  ShowIcon(IconSprite, entry_->Detail()->IconID());
  ShowFrame(QualityFrame, entry_->Detail()->Trait());
  ShowText(CountLabel, std::to_string(entry_->Num()));
}

void EquipChipItem::RedDot(bool on) {
  if (auto button = Object().GetComponent<ui::VTUIEventTrigger>())
    Tag(*button, on, kNewTagTemplate);
}

void EquipChipItem::OnFunction() {
  if (entry_) ui::ResDetailBagItemHelper::Display(entry_);
}

void EquipChipItem::_OnFunction(int keyEvent) {
  if (keyEvent == TapKey) OnFunction();
}

void EquipChipItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EquipChipItem>([](engine::ComponentDescriber<EquipChipItem>& d) {
    // Registered by name too, so the tap can arrive as a direct call as well as through TapKey.
    d.Method("OnFunction", &EquipChipItem::OnFunction);
  });
}

// The chip page. -------------------------------------------------------------------------------

void EquipChipBagView::_OnAwake() {
  core::VTRefBehaviour::_OnAwake();
  // Held from waking to destruction, not just while enabled, so red dots sent while the page is
  // hidden still reach it.
  app::GameEventManager::Instance()->Register(EquipmentQueries::kChipRedDots,
                                              Bind(this, &EquipChipBagView::EquipRedDot));
}

void EquipChipBagView::_OnDestroy() {
  // Asking Instance() without this test could touch a manager that is already gone at shutdown.
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(EquipmentQueries::kChipRedDots,
                                                  Bind(this, &EquipChipBagView::EquipRedDot));
  }
  // _OnDisable stops it as well; stopping here makes sure no bag change calls into a page being
  // destroyed. Stop must therefore stand being called twice.
  follow_.Stop();
  core::VTRefBehaviour::_OnDestroy();
}

void EquipChipBagView::_OnEable() {
  core::VTRefBehaviour::_OnEable();
  // Bag changes are followed only while the page is enabled. What changes in between is covered by
  // the whole list that OnChip fetches each time the tab is turned on.
  follow_.Start(Bind(this, &EquipChipBagView::AddEquip), Bind(this, &EquipChipBagView::UpdateEquip),
                Bind(this, &EquipChipBagView::RemoveEquip));
}

void EquipChipBagView::_OnDisable() {
  follow_.Stop();
  core::VTRefBehaviour::_OnDisable();
}

void EquipChipBagView::Reposition() {
  RepositionOf(*this, Grid, ScrollPanel);
}

void EquipChipBagView::Init(const List<BagEntry>& list) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(Grid) || !table->Exist(CellTemplate)) return;
  // A null list is bound as an empty one, so the page ends up without entries and does not keep
  // the previous ones.
  VTRefDataExtension::UpdateListRef<EquipChipItem, BagEntry>(
      *table, Grid, CellTemplate, equipChips, list ? list : List<BagEntry>::Make(),
      [](EquipChipItem& cell, const BagEntry& entry) { cell.Init(entry); });
  // Applies the marks that came before there were cells to carry them, then drops the table so
  // that a later Init does not bring old marks back.
  RedDot(initRedDotDict);
  initRedDotDict = nullptr;
  Reposition();
}

Ptr<app::OutEventParam> EquipChipBagView::EquipRedDot(const Ptr<app::InputEventParam>& param) {
  RedDots table = param ? param->GetParam<RedDots>(0) : RedDots();
  // Without cells there is nothing to mark, so the table waits for Init. Only the latest one is
  // kept.
  if (equipChips.empty()) {
    initRedDotDict = table;
  } else {
    RedDot(table);
  }
  return nullptr;
}

void EquipChipBagView::RedDot(const RedDots& table) {
  if (!table) return;
  for (const Ref<EquipChipItem>& cell : equipChips) {
    if (!cell || !cell->_WuQiBagResponse()) continue;
    const int32_t id = cell->_WuQiBagResponse()->Instance_id();
    // An id the table leaves out keeps its mark. With 7 on and 9 off, cell 7 is marked, cell 9 is
    // cleared and cell 12 stays as it was.
    if (table.ContainsKey(id)) cell->RedDot(table.Get(id));
  }
}

void EquipChipBagView::AddEquip(const BagEntry& entry) {
  // A new piece gets no cell on this page: it is passed on as a character equip event, and the
  // grid is left untouched.
  if (OfKind(entry, EquipmentQueries::kPieceKind)) {
    app::GameEventManager::Instance()->Dispatch(
        EquipmentQueries::kCharacterEquip,
        app::MakeInput(entry, state::CharacterEquipOperation::Add));
    return;
  }
  if (!OfKind(entry, EquipmentQueries::kChipKind)) return;
  if (auto cell = CloneInto<EquipChipItem>(*this, Grid, CellTemplate)) {
    cell->Init(entry);
    equipChips.push_back(cell);
  }
  Reposition();
}

void EquipChipBagView::UpdateEquip(const BagEntry& entry) {
  const int i = BagFollow::IndexOf(
      equipChips, entry, [](EquipChipItem& c) -> const BagEntry& { return c._WuQiBagResponse(); });
  // The index is negative when no cell shows the entry, as for a change to an item of another
  // kind.
  if (i >= 0) equipChips[static_cast<size_t>(i)]->Init(entry);
}

void EquipChipBagView::RemoveEquip(const BagEntry& entry) {
  const int i = BagFollow::IndexOf(
      equipChips, entry, [](EquipChipItem& c) -> const BagEntry& { return c._WuQiBagResponse(); });
  if (i >= 0) {
    // This reference keeps the cell alive once its slot is erased. The cell leaves the list before
    // it is destroyed, so the list never holds a destroyed one.
    Ref<EquipChipItem> cell = equipChips[static_cast<size_t>(i)];
    equipChips.erase(equipChips.begin() + i);
    Destroy(*cell);
  }
  Reposition();
}

void EquipChipBagView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EquipChipBagView>();
  EquipChipItem::Describe(registry);
}

// A piece. -------------------------------------------------------------------------------------

void EquipProductItem::Init(const BagEntry& entry) {
  entry_ = entry;
  if (!entry_ || !entry_->Detail()) return;
  const auto& detail = *entry_->Detail();
  ShowName(NameLabel, detail.Trait(), detail.Name().Str());
  ShowIcon(IconSprite, detail.IconID());
  ShowFrame(QualityFrame, detail.Trait());
  // The trait goes in twice, once for the look of the line and once as the value put into its
  // text.
  ShowGradeLine(GradeLabel, detail.Trait(), kGradeText, detail.Trait());
  if (detail.__isset.attributeMap1) {
    // Cells are rebound to other pieces, so old lines go first: a cell that showed three lines and
    // now gets one would otherwise keep the second and third.
    ClearTexts(FirstLine, kClearedLines);
    ShowLines(FirstLine, AttributeLines(detail.AttributeMap1()));
  }
}

void EquipProductItem::OnFunction() {
  // Hands over the cell itself, so the page's single handler can read which entry was tapped.
  if (CallBack) CallBack(Ref<EquipProductItem>(this));
}

void EquipProductItem::_OnFunction(int keyEvent) {
  if (keyEvent == TapKey) OnFunction();
}

void EquipProductItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EquipProductItem>([](engine::ComponentDescriber<EquipProductItem>& d) {
    d.Method("OnFunction", &EquipProductItem::OnFunction);
  });
}

// The attribute pop-up. ------------------------------------------------------------------------

void EquipAttributeDialogView::_OnStart() {
  GearQualityCell::_OnStart();
  core::SceneObjectExtension::SetActiveSafe(Object(), false);
}

void EquipAttributeDialogView::_OnEable() {
  GearQualityCell::_OnEable();
  // Switching the pop-up on is enough to play its opening; ItemClick only has to make it visible.
  if (Has(OpenAnimation)) VTRefDataExtension::StartAnimation(*RefData(), OpenAnimation);
}

void EquipAttributeDialogView::Display(const BagEntry& entry) {
  if (!entry || !entry->Detail()) return;
  const auto& detail = *entry->Detail();
  ShowIcon(IconSprite, detail.IconID());
  ShowFrame(QualityFrame, detail.Trait());
  ShowText(NameLabel, ColouredName(detail.Trait(), detail.Name().Str()));
  std::string text;
  // Every line ends with a line break, the last one included.
  for (const std::string& line : AttributeLines(detail.AttributeMap1())) text += line + "\n";
  ShowText(AttributeLabel, text);
}

void EquipAttributeDialogView::Hide() {
  // Switching the object off waits for the end of the closing animation, which would otherwise be
  // cut short. Without such an animation the same callback runs at once.
  auto hidden = Bind(this, [this] { core::SceneObjectExtension::SetActiveSafe(Object(), false); });
  if (Has(CloseAnimation)) {
    VTRefDataExtension::StartAnimation(*RefData(), CloseAnimation, false, false, hidden);
    return;
  }
  hidden();
}

void EquipAttributeDialogView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) Hide();
}

void EquipAttributeDialogView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EquipAttributeDialogView>(
      [](engine::ComponentDescriber<EquipAttributeDialogView>& d) {
        d.Method("Hide", &EquipAttributeDialogView::Hide);
      });
}

// The equipment page. --------------------------------------------------------------------------

void EquipProductView::_OnEable() {
  core::VTRefBehaviour::_OnEable();
  // Followed only while enabled, as on the chip page; OnProduct fetches the whole list again
  // whenever its tab is turned on.
  follow_.Start(Bind(this, &EquipProductView::AddEquip), Bind(this, &EquipProductView::UpdateEquip),
                Bind(this, &EquipProductView::RemoveEquip));
}

void EquipProductView::_OnDisable() {
  follow_.Stop();
  core::VTRefBehaviour::_OnDisable();
}

void EquipProductView::Reposition() {
  RepositionOf(*this, Grid, ScrollPanel);
}

void EquipProductView::Init(const List<BagEntry>& list) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(Grid) || !table->Exist(CellTemplate)) return;
  VTRefDataExtension::UpdateListRef<EquipProductItem, BagEntry>(
      *table, Grid, CellTemplate, equipProduct, list ? list : List<BagEntry>::Make(),
      [this](EquipProductItem& cell, const BagEntry& entry) { BindData(cell, entry); });
  Reposition();
}

void EquipProductView::BindData(EquipProductItem& cell, const BagEntry& entry) {
  // Set at every bind, because a cell fresh from the template has no handler yet. Both Init and
  // AddEquip go through here; UpdateEquip calls the cell's Init alone, since a listed cell already
  // has its handler.
  cell.CallBack = Bind(this, &EquipProductView::ItemClick);
  cell.Init(entry);
}

void EquipProductView::ItemClick(Ref<EquipProductItem> cell) {
  Ref<core::IVTRefData> table = RefData();
  if (!cell || !table || !table->Exist(Dialog)) return;
  // Visible first, then filled: Display only writes the contents and does not switch the pop-up
  // on.
  VTRefDataBaseExtension::SetVisible(*table, Dialog, true);
  if (auto dialog = table->GetEngineElement<EquipAttributeDialogView>(Dialog)) {
    dialog->Display(cell->_WuQiBagResponse());
  }
}

void EquipProductView::AddEquip(const BagEntry& entry) {
  // Chips and other kinds get no cell here, though the grid is laid out again for them too.
  if (OfKind(entry, EquipmentQueries::kPieceKind)) {
    if (auto cell = CloneInto<EquipProductItem>(*this, Grid, CellTemplate)) {
      BindData(*cell, entry);
      equipProduct.push_back(cell);
    }
  }
  Reposition();
}

void EquipProductView::UpdateEquip(const BagEntry& entry) {
  const int i = BagFollow::IndexOf(equipProduct, entry, [](EquipProductItem& c) -> const BagEntry& {
    return c._WuQiBagResponse();
  });
  if (i >= 0) equipProduct[static_cast<size_t>(i)]->Init(entry);
}

void EquipProductView::RemoveEquip(const BagEntry& entry) {
  const int i = BagFollow::IndexOf(equipProduct, entry, [](EquipProductItem& c) -> const BagEntry& {
    return c._WuQiBagResponse();
  });
  if (i >= 0) {
    // Same order as on the chip page: hold the cell, take it off the list, destroy it, then close
    // the gap.
    Ref<EquipProductItem> cell = equipProduct[static_cast<size_t>(i)];
    equipProduct.erase(equipProduct.begin() + i);
    Destroy(*cell);
  }
  Reposition();
}

void EquipProductView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EquipProductView>();
  EquipProductItem::Describe(registry);
  EquipAttributeDialogView::Describe(registry);
}

// The screen. ----------------------------------------------------------------------------------

bool EquipBagView::Has(int element) {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(element);
}

void EquipBagView::ShowPart(int element, bool shown) {
  if (Has(element)) VTRefDataBaseExtension::SetVisible(*RefData(), element, shown);
}

// A tab missing from the layout counts as off, so its handler merely hides its page.
bool EquipBagView::ToggleOn(int element) {
  return Has(element) && VTRefDataExtension::GetToggleValue(*RefData(), element);
}

template <class Page>
Ref<Page> EquipBagView::PageAt(int element) {
  return Has(element) ? RefData()->GetEngineElement<Page>(element) : nullptr;
}

void EquipBagView::_OnAwake() {
  VTSceneViewerNoneResponse::_OnAwake();
  app::GameEventManager::Instance()->Register(EquipmentQueries::kChipRedDots,
                                              Bind(this, &EquipBagView::EquipRedDot));
}

void EquipBagView::_OnDestroy() {
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(EquipmentQueries::kChipRedDots,
                                                  Bind(this, &EquipBagView::EquipRedDot));
  }
  VTSceneViewerNoneResponse::_OnDestroy();
}

void EquipBagView::_OnEable() {
  VTSceneViewerNoneResponse::_OnEable();
  // Cleared on every showing; otherwise a screen that was closed once and shown again would ignore
  // HideView.
  closing_ = false;
  // The tabs take their first state when they start, after this step and after the opener's
  // settings: the decomposition page is chosen once they have.
  CancelInvoke(kFirstPageMethod);
  // Cancelling the earlier call first leaves a single one pending, even if the screen is enabled
  // twice before it runs. The method is found by name, so it has to stay registered in Describe.
  Invoke(kFirstPageMethod, 0);
  if (Has(OpenAnimation)) VTRefDataExtension::StartAnimation(*RefData(), OpenAnimation);
}

void EquipBagView::ShowFirstPage() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int tab : {ChipTab, ProductTab}) {
    if (table->Exist(tab)) VTRefDataExtension::SetToggleValue(*table, tab, false, false);
  }
  if (table->Exist(DecomposeTab))
    VTRefDataExtension::SetToggleValue(*table, DecomposeTab, true, false);
  ShowPart(ChipPage, false);
  ShowPart(ProductPage, false);
  // Has to follow the toggle settings above, because OnDecompose reads its tab and merely hides
  // the page when that tab is off.
  OnDecompose();
}

void EquipBagView::SetDecomposeType(int32_t type) {
  // Stored before the page is asked again, since Fetch sends this value. With another tab on, the
  // kind simply waits for the next fetch.
  decomposeType_ = type;
  // The opener chooses the kind after the first page was asked for: that page is asked again.
  if (ToggleOn(DecomposeTab)) OnDecompose();
}

void EquipBagView::SetTip(const std::string& text) {
  if (Has(TipLabel)) VTRefDataExtension::SetText(*RefData(), TipLabel, text);
}

// Sends the wanted page and the decomposition kind together. The answer carries its own toggle, so
// OpenEquipBag does not depend on which tab is on when it arrives.
void EquipBagView::Fetch(ToggleItem toggle) {
  app::GameEventManager::Instance()->Dispatch(EquipmentQueries::kOpenEquipBag,
                                              app::MakeInput(toggle, decomposeType_),
                                              Bind(this, &EquipBagView::OpenEquipBag));
}

void EquipBagView::OnChip() {
  // Runs when the tab goes off as well as on. Going off hides only its own page and leaves the
  // shared parts to the tab that went on, so the two handlers may run in either order: from chips
  // to pieces, both orders end with just the piece page shown.
  if (!ToggleOn(ChipTab)) return ShowPart(ChipPage, false);
  ShowPart(SharedPart, true);
  ShowPart(DecomposeHint, false);
  ShowPart(ProductPage, false);
  ShowPart(DecomposePage, false);
  ShowPart(ChipPage, true);
  // Asked for after the page is shown, so the page is already enabled when its list is bound.
  Fetch(ToggleItem::Chip);
}

void EquipBagView::OnProduct() {
  // Works as OnChip does, with the two pages exchanged.
  if (!ToggleOn(ProductTab)) return ShowPart(ProductPage, false);
  ShowPart(SharedPart, true);
  ShowPart(DecomposeHint, false);
  ShowPart(ChipPage, false);
  ShowPart(DecomposePage, false);
  ShowPart(ProductPage, true);
  Fetch(ToggleItem::Product);
}

void EquipBagView::OnDecompose() {
  if (!ToggleOn(DecomposeTab)) return ShowPart(DecomposePage, false);
  // The reverse of the other two tabs: the shared part goes and the hint appears.
  ShowPart(SharedPart, false);
  ShowPart(DecomposeHint, true);
  ShowPart(ChipPage, false);
  ShowPart(ProductPage, false);
  ShowPart(DecomposePage, true);
  Fetch(ToggleItem::Decompose);
  // The tab button shows only for the kinds listed in _buttonShowType. For another kind the page
  // is still open, just without its button.
  ShowPart(DecomposeTab, std::find(std::begin(_buttonShowType), std::end(_buttonShowType),
                                   decomposeType_) != std::end(_buttonShowType));
}

void EquipBagView::OpenEquipBag(const Ptr<app::OutEventParam>& answer) {
  if (!answer) return;
  const auto toggle = answer->GetParam<ToggleItem>(0);
  const auto list = answer->GetParam<List<BagEntry>>(1);
  switch (toggle) {
    case ToggleItem::Decompose:
      // This page needs the kind as well as the list; the other two take the list alone.
      if (auto page = PageAt<EquipDecomposeView>(DecomposePage)) page->Init(list, decomposeType_);
      return;
    case ToggleItem::Product:
      if (auto page = PageAt<EquipProductView>(ProductPage)) page->Init(list);
      return;
    case ToggleItem::Chip:
      if (auto page = PageAt<EquipChipBagView>(ChipPage)) page->Init(list);
      return;
    case ToggleItem::None: return;
  }
}

Ptr<app::OutEventParam> EquipBagView::EquipRedDot(const Ptr<app::InputEventParam>& param) {
  RedDots table = param ? param->GetParam<RedDots>(0) : RedDots();
  // Without a table the tab keeps the mark it has.
  if (!table || !Has(ChipTab)) return nullptr;
  bool mark = false;
  // One entry that is on is enough: 7 off and 9 on marks the tab, while both off clears it.
  for (const auto& [id, on] : table) mark = mark || on;
  if (auto button = RefData()->GetEngineElement<ui::VTUIEventTrigger>(ChipTab)) {
    Tag(*button, mark, kNewTagTemplate);
  }
  return nullptr;
}

void EquipBagView::HideView() {
  // A second press while the closing animation plays is ignored, so OnClose is not asked for
  // twice.
  if (closing_) return;
  closing_ = true;
  if (Has(CloseAnimation)) {
    // The screen closes only when the animation has ended; a layout without one closes directly
    // below.
    VTRefDataExtension::StartAnimation(*RefData(), CloseAnimation, false, false,
                                       Bind(this, [this] { OnClose(); }));
    return;
  }
  OnClose();
}

void EquipBagView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) HideView();
}

void EquipBagView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EquipBagView>([](engine::ComponentDescriber<EquipBagView>& d) {
    ui::DescribeScreen<EquipBagView>(d);
    // The tab handlers and HideView are registered to be called by name, and the last entry is the
    // one Invoke looks up in _OnEable.
    d.Method("OnChip", &EquipBagView::OnChip)
        .Method("OnProduct", &EquipBagView::OnProduct)
        .Method("OnDecompose", &EquipBagView::OnDecompose)
        .Method("HideView", &EquipBagView::HideView)
        .Method(kFirstPageMethod, &EquipBagView::ShowFirstPage);
  });
  // The pages register their own cells and pop-up, so describing the screen covers them all.
  EquipChipBagView::Describe(registry);
  EquipProductView::Describe(registry);
  EquipDecomposeView::Describe(registry);
}

}  // namespace vt::gear::equipment
