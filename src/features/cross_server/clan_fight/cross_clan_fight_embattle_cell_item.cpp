/*
 * Finds out who stands in a siege slot by asking the general item placed there, and empties that
 * slot when an editable troop's general is tapped.
 */
#include "features/cross_server/clan_fight/cross_clan_fight_embattle_cell_item.h"

namespace vt::cross_server {

// ---- The slot ----

int32_t CrossClanFightEmbattleCellItem::GeneralId() {
  Ref<clan_fight::ClanFightEmbattleGeneralItem> general = GeneralItem();
  return general ? general->GeneralId() : 0;
}

// ---- The placed general ----

void CrossClanFightEmbattleGeneralItem::OnFunction() {
  Ref<clan_fight::ClanFightEmbattleSlot> cell = Cell();
  if (!cell || GeneralId() <= 0 || !CanEdit()) return;
  cell->UpdateGeneral(0, true);
}

}  // namespace vt::cross_server
