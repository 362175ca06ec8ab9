#include "ui/framework/components/generals/legend_ladder_general_item.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "protocol/general/general.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"

namespace vt::ui {

void LegendLadderGeneralItem::Init(const Ptr<messages::VTQ_GeneralResponse>& d) {
  general_ = d;
  if (!d) return;
  if (newHalfImageItem) return Fill(false);
  // One card for the item: a list that hands it a new general while the card is on its way has
  // that general shown when it arrives.
  if (loading_) return;
  loading_ = true;
  LoadCard(d->GeneralType() == kChildGeneral ? kChildCard : kCard,
           Bind(this, &LegendLadderGeneralItem::OnCardArrived));
}

void LegendLadderGeneralItem::OnCardArrived(Ref<VTGeneralHalfImageItem> card) {
  loading_ = false;
  newHalfImageItem = card;
  if (card) Fill(true);
}

void LegendLadderGeneralItem::Fill(bool tween) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !general_ || !newHalfImageItem) return;
  const float share = StrengthShare(*general_);
  ShowOnCard(*newHalfImageItem, general_, share);
  VTRefDataExtension::SetSliderValue(*table, StrengthBar, share, tween);
}

void LegendLadderGeneralItem::ResetItem() {
  if (Ref<core::IVTRefData> table = RefData()) {
    core::VTRefDataBaseExtension::SetVisible(*table, FallenMark, false);
  }
}

void LegendLadderGeneralItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LegendLadderGeneralItem>();
}

}  // namespace vt::ui
