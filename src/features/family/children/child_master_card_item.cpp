/*
 * Shows one general on a half-body card that is loaded on demand and then reused. Init stores the
 * general and either rebinds the card or starts the load; OnCardLoaded finishes the setup from
 * Resp, and a tap passes Resp on to OnClickMaster.
 */
#include "features/family/children/child_master_card_item.h"

#include "app/loader/load_under.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/general/general.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"

namespace vt::family {

using BaseExt = core::VTRefDataBaseExtension;

void ChildMasterCardItem::Init(const Ptr<messages::VTQ_GeneralResponse>& general) {
  Resp = general;
  Select(false);
  if (_card) return _card->SetGeneral(general, false);
  // A load under way will pick up the new Resp itself; a second one would put two cards on the
  // mount.
  if (_isLoading) return;
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(CardMount) : nullptr;
  if (!mount) return;
  _isLoading = true;
  app::LoadUnder<ui::VTGeneralHalfImageItem>(kCardComponent, *mount,
                                             Bind(this, &ChildMasterCardItem::OnCardLoaded));
}

void ChildMasterCardItem::OnCardLoaded(Ref<ui::VTGeneralHalfImageItem> card) {
  // Cleared even when the load failed, so that a later Init can try again.
  _isLoading = false;
  if (!card) return;
  _card = card;
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(CardScale)) {
    const float scale = table->GetElement<float>(CardScale);
    // A scale of zero or less keeps the card's own size; 0.8 gives (0.8, 0.8, 1), leaving depth
    // alone.
    if (scale > 0) card->Object().GetTransform().SetLocalScale(glm::dvec3(scale, scale, 1));
  }
  card->SetMode(ui::VTGeneralAbstractItem::Mode::EntertainGeneral);
  // The general of this moment: a rebind during the load has replaced the first one.
  card->SetGeneral(Resp, false);
  card->SetClickEvent(Bind(this, &ChildMasterCardItem::OnCardClick));
}

void ChildMasterCardItem::OnCardClick(Ref<ui::VTGeneralAbstractItem> card) {
  (void)card;
  if (Resp && OnClickMaster) OnClickMaster(Resp);
}

void ChildMasterCardItem::Select(bool selected) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(SelectMark)) BaseExt::SetVisible(*table, SelectMark, selected);
}

void ChildMasterCardItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildMasterCardItem>();
}

}  // namespace vt::family
