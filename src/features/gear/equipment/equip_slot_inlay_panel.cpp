/*
 * Shows the gem holes of the selected slot and turns a tap on one into a request. Init fills one
 * cell for each hole and binds its callback to SlotClick, which opens the gem choice and keeps the
 * tapped hole in choosingFor_. The choice then calls Picked, which takes the hole's index from
 * choosingFor_, so nothing is sent unless a hole was tapped first. Sending leaves the cells as
 * they are; they change when Init runs again with a new record.
 */
#include "features/gear/equipment/equip_slot_inlay_panel.h"

#include "app/events/game_event_manager.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/gear/equipment/equip_gem_combine_view.h"
#include "features/gear/equipment/equip_gem_select_view.h"
#include "features/gear/equipment/equip_operation_view.h"
#include "features/gear/equipment/equipment_queries.h"
#include "features/gear/equipment/equipment_rules.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"

namespace vt::gear::equipment {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

}  // namespace

// A hole. --------------------------------------------------------------------------------------

bool GemIndexItem::HoldsGem() const {
  // A record whose id is 0 counts as an empty hole, just as a null record does.
  return gem_ && gem_->Id() != 0;
}

void GemIndexItem::Init(int32_t partId, int32_t gemIndex, const Gem& gem) {
  gem_ = gem;
  gemIndex_ = gemIndex;
  partId_ = partId;
  const bool isGem = HoldsGem();
  Show(IconSprite, isGem);
  if (isGem) ShowIcon(IconSprite, gem_->IconID());
  // The bag is searched only for an empty hole, since the test of isGem comes first.
  Show(CanInlayMark, !isGem && EquipmentQueries::HavePartItem(partId_, EquipmentQueries::kGemKind));
  ShowFrame(QualityFrame, gem_ ? gem_->Trait() : GearQualityCell::kNoFrame);
  if (isGem) {
    ShowName(NameLabel, gem_->Trait(), gem_->Name().Str());
  } else {
    ShowText(NameLabel, std::string());
  }
  // Cells are filled again and again, so the old lines go first; a gem without attributes would
  // otherwise keep those of the gem before it.
  ClearTexts(FirstLine, kClearedLines);
  if (gem_ && gem_->__isset.attributeMap1)
    ShowLines(FirstLine, AttributeLines(gem_->AttributeMap1()));
}

void GemIndexItem::OnFunction() {
  // The operation follows from the hole alone: a held gem gives Replace, an empty hole Inlay.
  // Compose is chosen later, in the gem choice.
  if (Callback)
    Callback(Ref<GemIndexItem>(this), HoldsGem() ? GemOperation::Replace : GemOperation::Inlay);
}

void GemIndexItem::_OnFunction(int keyEvent) {
  if (keyEvent == TapKey) OnFunction();
}

void GemIndexItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GemIndexItem>([](engine::ComponentDescriber<GemIndexItem>& d) {
    d.Method("OnFunction", &GemIndexItem::OnFunction);
  });
}

// The panel. -----------------------------------------------------------------------------------

void EquipSlotInlayPanel::_OnStart() {
  EquipFeaturePanel::_OnStart();
  if (Has(GemChoice)) VTRefDataBaseExtension::SetVisible(*RefData(), GemChoice, false);
  if (Has(Spare)) VTRefDataBaseExtension::SetVisible(*RefData(), Spare, false);
}

void EquipSlotInlayPanel::Init(Ref<EquipSubItem> item) {
  currentPitchOn = item;
  SlotRecord r = item ? item->wuQiIndexResponse() : nullptr;
  Ref<core::IVTRefData> table = RefData();
  if (!r || !table) return;
  EquipmentRules::ShowPartHeader(*table, TitleLabel, kTitleText, PartName, PartIcon, r->Index());
  ShowText(SetLabel, ui::components::ConstFormat(kSetText, r->Gem_name().Str()));
  if (Has(SetIcon)) VTRefDataExtension::SetSpriteName(*table, SetIcon, r->Gem_icon());
  if (!r->__isset.wuqiGem || !r->WuqiGem()) return;
  for (const auto& [hole, gem] : r->WuqiGem()) {
    // The hole's key is an offset from FirstHole: key 2 is element 12. Key 3 would reach element
    // 13, which is PartName.
    if (!Has(FirstHole + hole)) continue;
    if (auto cell = table->GetEngineElement<GemIndexItem>(FirstHole + hole)) {
      cell->Init(r->Index(), hole, gem);
      cell->Callback = Bind(this, &EquipSlotInlayPanel::SlotClick);
    }
  }
}

void EquipSlotInlayPanel::SlotClick(Ref<GemIndexItem> hole, GemIndexItem::GemOperation op) {
  if (!hole || !Has(GemChoice)) return;
  List<BagEntry> gems = EquipmentQueries::GemsOf(hole->PartId());
  VTRefDataBaseExtension::SetVisible(*RefData(), GemChoice, true);
  auto choice = RefData()->GetEngineElement<EquipGemSelectView>(GemChoice);
  if (!choice) return;
  // Picked needs this hole later, because the request carries the hole's index and the picked cell
  // is not asked for it.
  choosingFor_ = hole;
  // A fresh opening compares with this hole alone: an earlier replacement's gem no longer counts.
  choice->currentUseGem = nullptr;
  choice->partId = hole->PartId();
  if (op == GemOperation::Replace && hole->gem()) {
    BagEntry same;
    // The first bag entry of the inlaid gem's level decides. With a level 3 gem in the hole and a
    // first level 3 entry of two pieces, compose is offered; with one piece, or no such entry, the
    // hole is handed over as the gem in use.
    for (const BagEntry& gem : gems) {
      if (gem && gem->Detail() && gem->Detail()->Level() == hole->gem()->Level()) {
        same = gem;
        break;
      }
    }
    if (same && same->Num() > 1) {
      choice->AddUseGem(GemOperation::Compose, hole);
    } else {
      choice->CurrentUseItem(hole);
    }
  }
  choice->Callback = Bind(this, &EquipSlotInlayPanel::Picked);
  choice->Init(op, gems);
}

void EquipSlotInlayPanel::Picked(Ref<GemSelectItem> cell) {
  if (!cell || !choosingFor_) return;
  switch (cell->Operation()) {
    case GemOperation::Inlay:
    case GemOperation::Replace:
      if (!cell->Gem()) return;
      // Inlay and replace send the same request: the picked gem's instance id and the hole's
      // index, without the part.
      return EquipmentRules::Send(InlayOperation, cell->Gem()->Instance_id(), 0,
                                  choosingFor_->GemIndex());
    case GemOperation::Compose: {
      // The compose request names the inlaid gem's part, which is the slot the hole belongs to.
      const auto& inlaid = cell->DGem();
      // An inlaid gem with body part 5 sends 5; a null gem or body part 0 falls back to the hole's
      // own part.
      const int32_t part =
          inlaid && inlaid->BodyPart() != 0 ? inlaid->BodyPart() : choosingFor_->PartId();
      return EquipmentRules::Send(ComposeOperation, part, 0, choosingFor_->GemIndex());
    }
    case GemOperation::None: return;
  }
}

void EquipSlotInlayPanel::OnFunction(int code) {
  switch (code) {
    case GotoKey: return EquipmentRules::Goto(kGotoText);
    // Combining works on the gems of the whole bag, not only those that fit the selected slot.
    case CombineKey: return EquipGemCombineView::Open(EquipmentQueries::AllGems());
    default: break;
  }
}

void EquipSlotInlayPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EquipSlotInlayPanel>();
  // The hole cells are registered along with the panel, so one call covers both.
  GemIndexItem::Describe(registry);
}

}  // namespace vt::gear::equipment
