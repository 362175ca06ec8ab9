/*
 * Fills a troop's row from its server record and holds the troop's power: the server's total from
 * the start, replaced by a local sum once UpdateTeamOp runs.
 */
#include "features/cross_server/clan_fight/cross_clan_fight_embattle_menu_item.h"

#include "features/cross_server/clan_fight/cross_clan_fight_ctrl.h"
#include "features/cross_server/clan_fight/cross_clan_fight_embattle_cell_item.h"
#include "protocol/config/conditions.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::cross_server {

void CrossClanFightEmbattleMenuItem::_OnInit() {
  const Ptr<messages::ClanFightTroopsResponse>& troop = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!troop || !table) return;
  // The siege names its troops itself and has the server count their power.
  ui::VTRefDataExtension::SetText(*table, NameLabel, troop->TroopsName().Str());
  ShowState(*table, troop->State(), false);
  totalOp = troop->TatolFighting();
}

void CrossClanFightEmbattleMenuItem::UpdateTeamOp() {
  const Ptr<messages::ClanFightTroopsResponse>& troop = VTThriftData();
  if (!troop) return;
  int64_t total = troop->StartFighting();
  // Without a formation for this troop the total stays at the starting power.
  Map<int32_t, int32_t> sites = CrossClanFightCtrl::Instance()->GetEmbattle(troop->TroopsId());
  if (sites) {
    // Fetched once ahead of the loop, so the shares of this sum are read from the same table.
    const auto cells = CrossClanFightEmbattleCellItem::Dict();
    for (const auto& [slot, general] : sites) total += ExactSlotShare(cells, slot, general);
  }
  totalOp = total;
}

}  // namespace vt::cross_server
