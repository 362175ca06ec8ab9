/*
 * Dresses an existing card object to show a general in the list layout. The overload taking an id
 * looks the general up in the store, sets the wanted star level on a copy and hands that to the
 * overload taking a record, so both draw the same way. A null card, a card without the item
 * component or a general not held changes nothing.
 */
#include "resources/tips/result_tip_cards.h"

#include <iterator>

#include "engine/scene/scene_object.h"
#include "protocol/general/general.h"
#include "protocol/runtime/records.h"
#include "state/general_mgr.h"
#include "ui/framework/components/generals/vt_general_abstract_item.h"

namespace vt::resources {

void ResultTipCards::ShowListCard(const Ref<engine::SceneObject>& card,
                                  const Ptr<messages::VTQ_GeneralResponse>& general) {
  if (!card || !general) return;
  Ref<ui::VTGeneralAbstractItem> item = card->GetComponent<ui::VTGeneralAbstractItem>();
  if (!item) return;
  item->SetMode(ui::VTGeneralAbstractItem::Mode::GeneralList);
  item->SetInvisible(std::vector<int>(std::begin(kHiddenParts), std::end(kHiddenParts)));
  item->SetVTThriftData(general);
}

void ResultTipCards::ShowListCard(const Ref<engine::SceneObject>& card, int32_t generalId,
                                  int32_t starLevel) {
  Ptr<messages::VTQ_GeneralResponse> held =
      state::GeneralMgr::Instance()->GetGeneralResponse(generalId);
  if (!held) return;
  // A copy, so that the store's record keeps its own star level.
  auto shown = PtrCast<messages::VTQ_GeneralResponse>(protocol::Records::Clone(*held));
  // With a held general at 3 stars and a starLevel of 4, the card shows 4 while the store still
  // says 3.
  shown->SetStar_lvl(starLevel);
  ShowListCard(card, shown);
}

}  // namespace vt::resources
