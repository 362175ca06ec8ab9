/*
 * Draws one equipment slot: the worn piece or the empty state, the intensify level, the refine
 * stars and the gems in its holes. Init takes the slot record and draws everything; afterwards
 * each update method replaces one part of the record and redraws just that part, so slot_ remains
 * what later redraws read. The update methods do nothing until Init has supplied a record. Screen
 * elements are optional and are tested before use, so one layout may leave out what another shows.
 */
#include "features/gear/equipment/equip_item.h"

#include <string>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/gear/equipment/equipment_queries.h"
#include "features/gear/equipment/equipment_rules.h"
#include "features/gear/gear_quality_cell.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "state/new_tag_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::gear::equipment {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

}  // namespace

// A missing table counts as a missing element, which is why callers may dereference RefData() once
// this has returned true.
bool EquipItem::Has(int element) {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(element);
}

void EquipItem::_OnAwake() {
  core::VTRefBehaviour::_OnAwake();
  // These start hidden because the later steps touch them only when there is data: without an
  // intensify record, for example, the label is never set and has to be out of sight already.
  for (int element : {WornGroup, CanEquipMark, BetterMark, IntensifyLabel}) {
    if (Has(element)) VTRefDataBaseExtension::SetVisible(*RefData(), element, false);
  }
}

void EquipItem::Init(const Slot& record) {
  slot_ = record;
  if (!slot_) return;
  // The argument means empty, the opposite of what the method's name suggests, hence the negation:
  // a slot with a piece passes false.
  HaveEquip(!slot_->Wuqi());
  FillData();
  UpdateIntensifyData(slot_->WuqiIntensify());
  UpdateRefineData(slot_->WuqiRefine());
  InitInlayData();
}

// Switches between the two states. With a piece, the worn group shows and the bag is searched for
// a better one; without, the empty group shows and the mark tells whether the bag holds a piece
// for this slot, the slot's index serving as the part number.
void EquipItem::HaveEquip(bool isEmpty) {
  if (!slot_) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (Has(WornGroup)) VTRefDataBaseExtension::SetVisible(*table, WornGroup, !isEmpty);
  if (!isEmpty) {
    ShowAdvance();
    if (Has(EmptyGroup)) VTRefDataBaseExtension::SetVisible(*table, EmptyGroup, false);
    return;
  }
  if (Has(EmptyGroup)) VTRefDataBaseExtension::SetVisible(*table, EmptyGroup, true);
  const bool canEquip =
      EquipmentQueries::HavePartItem(slot_->Index(), EquipmentQueries::kPieceKind);
  if (Has(CanEquipMark)) VTRefDataBaseExtension::SetVisible(*table, CanEquipMark, canEquip);
}

// Reads the can-equip mark back from the screen: true says that the mark is showing, not that a
// piece is worn.
bool EquipItem::HaveEquip() {
  return Has(CanEquipMark) && VTRefDataBaseExtension::GetVisible(*RefData(), CanEquipMark, true);
}

// Better is judged by the worn piece's trait among pieces for the same body part.
void EquipItem::ShowAdvance() {
  if (!slot_ || !slot_->Wuqi() || !slot_->Wuqi()->Detail()) return;
  const auto& detail = *slot_->Wuqi()->Detail();
  const bool better =
      EquipmentQueries::HaveBetter(detail.Trait(), detail.BodyPart(), EquipmentQueries::kPieceKind);
  if (Has(BetterMark)) VTRefDataBaseExtension::SetVisible(*RefData(), BetterMark, better);
}

// Checks the marks again for the same record, for use when the bag has changed but the slot has
// not; icon and frame are not redrawn.
void EquipItem::EquipAlteration() {
  if (slot_) HaveEquip(!slot_->Wuqi());
}

void EquipItem::FillData() {
  if (!slot_ || !slot_->Wuqi() || !slot_->Wuqi()->Detail()) return;
  const auto& detail = *slot_->Wuqi()->Detail();
  if (Has(IconSprite)) VTRefDataExtension::SetSpriteName(*RefData(), IconSprite, detail.IconID());
  if (Has(QualityFrame)) {
    VTRefDataExtension::SetSpriteName(*RefData(), QualityFrame,
                                      GearQualityCell::FrameSprite(detail.Trait()));
  }
}

void EquipItem::UpdateIntensifyData(const Ptr<messages::VTQ_WuQiIntensifyResponse>& record) {
  if (!slot_) return;
  // Stored even when null, though the label is then left as it is. At level 0 the label is hidden,
  // from level 1 it shows.
  slot_->SetWuqiIntensify(record);
  if (!record || !Has(IntensifyLabel)) return;
  VTRefDataExtension::SetText(*RefData(), IntensifyLabel,
                              EquipmentRules::IntensifyText(record->Level()));
  VTRefDataBaseExtension::SetVisible(*RefData(), IntensifyLabel, record->Level() != 0);
}

void EquipItem::UpdateRefineData(const Ptr<messages::VTQ_WuQiRefineResponse>& record) {
  if (!slot_) return;
  slot_->SetWuqiRefine(record);
  if (!record) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const bool shown = record->Refine_level() != 0;
  // The stars are consecutive elements counted from FirstStar. All are switched together first,
  // and DrawStars then sets them for the level; at level 0 they are hidden and not drawn.
  for (int i = 0; i < EquipmentRules::kStarCount; ++i) {
    if (Has(FirstStar + i)) VTRefDataBaseExtension::SetVisible(*table, FirstStar + i, shown);
  }
  if (shown) EquipmentRules::DrawStars(*table, FirstStar, record->Refine_level());
}

void EquipItem::InitInlayData() {
  if (!slot_ || !slot_->__isset.wuqiGem || !slot_->WuqiGem()) return;
  for (const auto& [hole, gem] : slot_->WuqiGem()) FillGemData(hole, gem);
}

void EquipItem::FillGemData(int32_t hole, const Ptr<messages::VTQ_WuQiDetailResponse>& gem) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Null and id 0 both mean an empty hole. The hole number is an offset, so hole 2 uses
  // FirstGemIcon + 2 and FirstGemFrame + 2. An empty hole hides its icon, while its frame gets the
  // no-frame sprite.
  const bool isGem = gem && gem->Id() != 0;
  if (Has(FirstGemIcon + hole)) {
    VTRefDataBaseExtension::SetVisible(*table, FirstGemIcon + hole, isGem);
    VTRefDataExtension::SetSpriteName(*table, FirstGemIcon + hole,
                                      isGem ? std::to_string(gem->IconID()) : std::string());
  }
  if (Has(FirstGemFrame + hole)) {
    VTRefDataExtension::SetSpriteName(
        *table, FirstGemFrame + hole,
        GearQualityCell::FrameSprite(isGem ? gem->Trait() : GearQualityCell::kNoFrame));
  }
}

void EquipItem::UpdateInlayData(int32_t hole, const Ptr<messages::VTQ_WuQiDetailResponse>& gem) {
  // Only holes already in the record are updated; a number it does not hold is ignored, so no hole
  // is ever added here.
  if (!slot_ || !slot_->WuqiGem() || !slot_->WuqiGem().ContainsKey(hole)) return;
  Ptr<messages::VTQ_WuQiDetailResponse> shown = gem;
  if (!shown) {
    // A hole emptied: an empty-hole description, id 0.
    shown = MakePtr<messages::VTQ_WuQiDetailResponse>();
    shown->SetId(0);
  }
  slot_->WuqiGem().Set(hole, shown);
  FillGemData(hole, shown);
}

void EquipItem::AdornOrUnsnatchEquip(const Ptr<messages::VTQ_WuQiBagResponse>& entry) {
  if (!slot_) return;
  // The record changes first, because HaveEquip and FillData read the piece from slot_, not from
  // the argument. A null entry takes the piece off.
  slot_->SetWuqi(entry);
  HaveEquip(!entry);
  FillData();
}

// The part number comes from the layout's own table, so it can be read before Init; 0 means the
// layout gives none.
int32_t EquipItem::PartId() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(PartValue)) return 0;
  return table->GetElement<int32_t>(PartValue);
}

void EquipItem::OnFunction() {
  if (!slot_) return;
  // The listener gets the item itself and runs before the slot's index is passed to the tag
  // manager, which is skipped when no instance exists.
  if (PitchOn) PitchOn(Ref<EquipItem>(this));
  if (state::NewTagMgr::HasInstance()) state::NewTagMgr::Instance()->SetExtraId(slot_->Index());
}

void EquipItem::_OnFunction(int keyEvent) {
  if (keyEvent == TapKey) OnFunction();
}

void EquipItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EquipItem>([](engine::ComponentDescriber<EquipItem>& d) {
    d.Method("OnFunction", &EquipItem::OnFunction);
  });
}

}  // namespace vt::gear::equipment
