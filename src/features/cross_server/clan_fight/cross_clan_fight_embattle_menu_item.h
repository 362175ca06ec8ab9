#pragma once

#include <cstdint>

#include "features/clan_fight/formation/clan_fight_embattle_menu_item.h"

namespace vt::cross_server {

// One troop of a siege formation list: its name, the state that keeps it from being edited, and
// its total power, which counts the generals of the siege's own formations; a tap selects it.
class CrossClanFightEmbattleMenuItem : public clan_fight::ClanFightEmbattleMenuItem {
 public:
  CrossClanFightEmbattleMenuItem() { marksSelection = false; }

  int64_t TotalOp() const override { return totalOp; }
  // The starting power and each slot's share of its general's power, by the slot's rate.
  void UpdateTeamOp() override;

 protected:
  void _OnInit() override;
};

}  // namespace vt::cross_server
