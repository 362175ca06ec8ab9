/*
 * Lists gem cells to pick from and hands the picked one to a callback. Init fills the grid from a
 * bag list, AddUseGem puts a separate cell in front for the gem already in a hole, and between
 * enable and disable the bag-following handlers add, refresh and remove cells. Binding a cell
 * compares it with the gem in use, so that gem has to be set before Init. A tap goes from the
 * cell's key event through its Callback to ClickItem, which reports the cell and starts hiding;
 * Hidden finishes the job, at once or when the closing animation ends.
 */
#include "features/gear/equipment/equip_gem_select_view.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/gear/equipment/equipment_queries.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"

namespace vt::gear::equipment {
namespace {

// The inlay's word is also the inlay panel's title ending (" inlay" after the part's name): on a
// button it reads as a button's word, without the space and in sentence case.
std::string ButtonText(std::string text) {
  // For " inlay" the first non-space is at 1, which leaves "inlay" and then "Inlay". Text of
  // spaces alone has no such position and becomes empty, because substr would throw on npos.
  const size_t start = text.find_first_not_of(' ');
  text = start == std::string::npos ? std::string() : text.substr(start);
  // Only a plain a to z is raised; a capital, a digit or the first byte of a multi-byte character
  // passes through unchanged.
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

}  // namespace

// A gem cell. ----------------------------------------------------------------------------------

void GemSelectItem::SetGemOperation(GemOperation operation) {
  gemOperation = operation;
  // Text 0 stands for no word: None keeps it and gets an empty label instead of a lookup. The
  // sprite starts as the choose one, so only Compose has to change it.
  int32_t text = 0;
  int32_t sprite = kChooseSprite;
  switch (operation) {
    case GemOperation::Compose:
      text = kComposeText;
      sprite = kComposeSprite;
      break;
    case GemOperation::Replace: text = kReplaceText; break;
    case GemOperation::Inlay: text = kInlayText; break;
    case GemOperation::None: break;
  }
  ShowText(ButtonLabel, text == 0 ? std::string() : ButtonText(ui::components::Consts().Get(text)));
  ShowIcon(ButtonSprite, sprite);
}

void GemSelectItem::ShowDetail(const messages::VTQ_WuQiDetailResponse& detail) {
  ShowName(NameLabel, detail.Trait(), detail.Name().Str());
  ShowGradeLine(GradeLabel, detail.Trait(), kGradeText, detail.Level());
  ShowIcon(IconSprite, detail.IconID());
  ShowFrame(QualityFrame, detail.Trait());
  // UpdateEquip draws again into a cell that is already filled, so old lines are cleared first; a
  // gem without attributes then shows none of its predecessor's.
  ClearTexts(FirstLine, kClearedLines);
  if (detail.__isset.attributeMap1) ShowLines(FirstLine, AttributeLines(detail.AttributeMap1()));
}

void GemSelectItem::Init(const BagEntry& gem) {
  // Stored before the check, so Gem() answers with the new entry even when there is no detail to
  // draw.
  gem_ = gem;
  if (!gem_ || !gem_->Detail()) return;
  ShowDetail(*gem_->Detail());
  ShowText(CountLabel, std::to_string(gem_->Num()));
}

// Fills the cell from a hole's gem, which has no bag entry: the count is blanked and the recommend
// mark is off, as this is the gem others are measured against.
void GemSelectItem::Init(const GemIndexItem::Gem& detail) {
  dGem_ = detail;
  if (!dGem_) return;
  ShowDetail(*dGem_);
  Show(RecommendMark, false);
  ShowText(CountLabel, std::string());
}

int32_t GemSelectItem::Level() const {
  // A hole's gem takes precedence over a bag entry.
  if (dGem_) return dGem_->Level();
  return gem_ && gem_->Detail() ? gem_->Detail()->Level() : 0;
}

void GemSelectItem::OnFunction() {
  if (Callback) Callback(Ref<GemSelectItem>(this));
}

void GemSelectItem::_OnFunction(int keyEvent) {
  if (keyEvent == TapKey) OnFunction();
}

void GemSelectItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GemSelectItem>([](engine::ComponentDescriber<GemSelectItem>& d) {
    d.Method("OnFunction", &GemSelectItem::OnFunction);
  });
}

// The choice. ----------------------------------------------------------------------------------

void EquipGemSelectView::_OnEable() {
  ui::VTRefComponentView::_OnEable();
  // Hidden only deactivates the object, so the view can be shown again; with the flag left set,
  // ClickItem would ignore every tap.
  hiding_ = false;
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(OpenAnimation)) {
    VTRefDataExtension::StartAnimation(*table, OpenAnimation);
  }
  follow_.Start(Bind(this, &EquipGemSelectView::AddEquip),
                Bind(this, &EquipGemSelectView::UpdateEquip),
                Bind(this, &EquipGemSelectView::RemoveEquip));
}

void EquipGemSelectView::_OnDisable() {
  follow_.Stop();
  ui::VTRefComponentView::_OnDisable();
}

void EquipGemSelectView::Reposition() {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(Grid)) {
    VTRefDataExtension::Reposition(*table, Grid, true, true);
  }
}

void EquipGemSelectView::BindData(GemSelectItem& cell, const BagEntry& gem) {
  cell.Callback = Bind(this, &EquipGemSelectView::ClickItem);
  cell.SetGemOperation(operation);
  cell.Init(gem);
  // -1 means there is no gem to compare with, and the mark is then left alone. The composing
  // cell's gem is tried first, then the hole's. The comparison is strict: against a gem in use at
  // level 3, a level 4 gem is recommended and another level 3 gem is not.
  int32_t reference = -1;
  if (useItem && useItem->DGem()) {
    reference = useItem->DGem()->Level();
  } else if (currentUseGem && currentUseGem->gem()) {
    reference = currentUseGem->gem()->Level();
  }
  if (reference < 0) return;
  cell.Recommend(gem && gem->Detail() && reference < gem->Detail()->Level());
}

void EquipGemSelectView::Init(GemOperation op, const List<BagEntry>& gems) {
  // Set before the list is built, because BindData reads it for each cell, including those
  // AddEquip creates later.
  operation = op;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(Grid) || !table->Exist(CellTemplate)) return;
  VTRefDataExtension::UpdateListRef<GemSelectItem, BagEntry>(
      *table, Grid, CellTemplate, gemSelects, gems,
      [this](GemSelectItem& cell, const BagEntry& gem) { BindData(cell, gem); });
  Reposition();
  if (table->Exist(ScrollPanel)) VTRefDataExtension::RepositionUIPanel(*table, ScrollPanel, false);
}

void EquipGemSelectView::AddUseGem(GemOperation op, const Ref<GemIndexItem>& hole) {
  Ref<core::IVTRefData> table = RefData();
  if (!hole || !table || !table->Exist(Grid) || !table->Exist(CellTemplate)) return;
  // This cell is kept outside gemSelects, so the list and the bag handlers never remove it; a
  // former one has to be destroyed here or two would stand in the grid.
  if (useItem)
    useItem->Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&useItem->Object()));
  useItem = VTRefDataBaseExtension::Instantiate<GemSelectItem>(*table, Grid, CellTemplate);
  if (!useItem) return;
  core::SceneObjectExtension::SetActiveSafe(useItem->Object(), true);
  // Index 0 puts the cell ahead of the bag's gems, and it has to be set before Reposition lays the
  // grid out.
  useItem->Object().GetTransform().SetSiblingIndex(0);
  useItem->SetGemOperation(op);
  useItem->Callback = Bind(this, &EquipGemSelectView::ClickItem);
  useItem->Init(hole->gem());
  Reposition();
}

void EquipGemSelectView::ClickItem(Ref<GemSelectItem> cell) {
  // The cells stay on screen during the closing animation; without this test a second tap would
  // report a second pick.
  if (hiding_) return;
  // Reported before Hide, because without a closing animation Hide destroys useItem at once, and
  // that may be the very cell being passed.
  if (Callback) Callback(cell);
  Hide();
}

void EquipGemSelectView::Hide() {
  Ref<core::IVTRefData> table = RefData();
  hiding_ = true;
  if (table && table->Exist(CloseAnimation)) {
    VTRefDataExtension::StartAnimation(*table, CloseAnimation, false, false,
                                       Bind(this, &EquipGemSelectView::Hidden));
    return;
  }
  Hidden();
}

void EquipGemSelectView::Hidden() {
  if (useItem)
    useItem->Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&useItem->Object()));
  // Cleared along with its object, so a later BindData does not take the old gem's level as its
  // reference.
  useItem = nullptr;
  core::SceneObjectExtension::SetActiveSafe(Object(), false);
}

void EquipGemSelectView::AddEquip(const BagEntry& entry) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !entry || !entry->Detail()) return;
  // Only gems of the listed part get a cell: with partId 3, a gem for part 5 is passed over. A new
  // cell goes at the end of gemSelects, whatever its level.
  if (entry->Detail()->Type() == EquipmentQueries::kGemKind &&
      entry->Detail()->BodyPart() == partId && table->Exist(Grid) && table->Exist(CellTemplate)) {
    if (auto cell =
            VTRefDataBaseExtension::Instantiate<GemSelectItem>(*table, Grid, CellTemplate)) {
      core::SceneObjectExtension::SetActiveSafe(cell->Object(), true);
      BindData(*cell, entry);
      gemSelects.push_back(cell);
    }
  }
  Reposition();
}

// Redraws the matching cell in place, keeping its callback, operation and recommend mark, since
// BindData is not run again. A negative index means the entry has no cell here, as with a gem of
// another part.
void EquipGemSelectView::UpdateEquip(const BagEntry& entry) {
  const int i = BagFollow::IndexOf(
      gemSelects, entry, [](GemSelectItem& cell) -> const BagEntry& { return cell.Gem(); });
  if (i >= 0) gemSelects[static_cast<size_t>(i)]->Init(entry);
}

void EquipGemSelectView::RemoveEquip(const BagEntry& entry) {
  const int i = BagFollow::IndexOf(
      gemSelects, entry, [](GemSelectItem& cell) -> const BagEntry& { return cell.Gem(); });
  if (i >= 0) {
    // This reference keeps the cell reachable after the erase, so that its object can still be
    // destroyed.
    Ref<GemSelectItem> cell = gemSelects[static_cast<size_t>(i)];
    gemSelects.erase(gemSelects.begin() + i);
    cell->Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&cell->Object()));
  }
  Reposition();
}

void EquipGemSelectView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) Hide();
}

void EquipGemSelectView::Describe(engine::ComponentRegistry& registry) {
  // Hide is registered under its name for callers that look methods up by text, so the string has
  // to stay in step with them.
  registry.Register<EquipGemSelectView>([](engine::ComponentDescriber<EquipGemSelectView>& d) {
    d.Method("Hide", &EquipGemSelectView::Hide);
  });
  GemSelectItem::Describe(registry);
}

}  // namespace vt::gear::equipment
