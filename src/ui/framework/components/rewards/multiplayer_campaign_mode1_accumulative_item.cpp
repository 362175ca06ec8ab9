/*
 * Fills one row from a step: the progress text and the reward cell, or a switched-off object when
 * the step is null or its goal is not above zero.
 */
#include "ui/framework/components/rewards/multiplayer_campaign_mode1_accumulative_item.h"

#include "app/config/const_dict.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_data6.h"

namespace vt::ui {

void MultiplayerCampaignMode1AccumulativeItem::Init(const Ptr<messages::HeapAward>& step) {
  // The old step is kept before the early returns, so Previous and Data move on even when the row
  // ends up hidden or has no table.
  Previous = Data;
  Data = step;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const bool shown = step && step->MaxNum() > 0;
  Object().SetActive(shown);
  if (!shown) return;
  VTRefDataExtension::SetText(
      *table, ProgressLabel,
      Format(app::ConstDict::Instance()->Get(kProgressFormat), step->Num(), step->MaxNum()));
  if (Ref<ItemData6> cell = table->GetEngineElement<ItemData6>(AwardCell))
    cell->SetData(step->Award());
}

void MultiplayerCampaignMode1AccumulativeItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<MultiplayerCampaignMode1AccumulativeItem>();
}

}  // namespace vt::ui
