/*
 * Keeps one general card for a formation slot and points it at whichever general was asked for
 * last. Show stores the id first, then reuses the card, waits for a load under way or starts one;
 * the load callback prepares the card once and reads the stored id, so the latest request wins
 * over the one that began the load.
 */
#include "features/clan_fight/formation/embattle_general_card.h"

#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"

namespace vt::clan_fight {

void EmbattleGeneralCard::Show(core::VTRefBehaviour& owner, int32_t generalId) {
  // Stored before every early return: a call made during the load leaves at the `loading_` check,
  // and this id is all the callback has to go by.
  shown_ = generalId;
  if (generalId <= 0) {
    if (item) item->Object().SetActive(false);
    return;
  }
  if (item) return Bind();
  Ref<core::IVTRefData> table = owner.RefData();
  if (!table || loading_) return;
  loading_ = true;
  engine::Transform* place = &Place(owner);
  core::VTRefDataBaseExtension::InstantiatePoolUnit<ui::VTGeneralIconItem>(
      *table, place, kIconCard, ui::VTRefDataExtension::kUIComponentResType,
      vt::Bind(&owner, [this, &owner](Ref<ui::VTGeneralIconItem> card) {
        // Cleared before the null check, so that after a failed load the next Show can try again.
        loading_ = false;
        if (!card) return;
        card->SetMode(ui::VTGeneralAbstractItem::Mode::Embattle);
        for (int part : kHiddenParts) card->SetVisible(part, false);
        // Without a click of its own the card's click area goes: the touches reach the item.
        card->SetClickEvent(nullptr);
        core::TransformExtension::Default(card->Object().GetTransform(), &Place(owner), true);
        item = card;
        // The slot may have been emptied during the load; the card is then kept, hidden, for later
        // use.
        if (shown_ <= 0) return card->Object().SetActive(false);
        Bind();
      }));
}

void EmbattleGeneralCard::Bind() {
  Ref<ui::VTGeneralIconItem> card = item;
  if (!card) return;
  card->Object().SetActive(true);
  card->SetGeneral(state::GeneralMgr::Instance()->GetGeneralResponse(shown_), false);
}

engine::Transform& EmbattleGeneralCard::Place(core::VTRefBehaviour& owner) {
  Ref<core::IVTRefData> table = owner.RefData();
  engine::Transform* place =
      table && table->Exist(IconParent) ? table->GetEngineElementTransform(IconParent) : nullptr;
  return place ? *place : owner.GetTransform();
}

}  // namespace vt::clan_fight
