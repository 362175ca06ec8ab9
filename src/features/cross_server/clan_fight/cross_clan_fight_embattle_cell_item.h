#pragma once

#include <cstdint>

#include "features/clan_fight/formation/clan_fight_embattle_general_item.h"
#include "features/clan_fight/formation/clan_fight_embattle_menu_item.h"

namespace vt::cross_server {

// One of the four slots of the siege editor's selected troop: the name of the general in it, the
// empty mark while it holds nobody, and the general item that shows him and is dragged. An empty
// slot takes the touches; a troop that cannot be edited takes none.
class CrossClanFightEmbattleCellItem : public clan_fight::ClanFightEmbattleSlot {
 public:
  enum Part { General = PlacedGeneral };

  CrossClanFightEmbattleCellItem() { locksWithEditor = true; }

  // The general item's: the slot keeps no value of its own.
  int32_t GeneralId() override;

 protected:
  // An empty slot takes the touches; a filled one leaves them to its general.
  bool TakesTouches(int32_t generalId) const override { return generalId == 0; }
  bool LetsGeneralMove(int32_t) const override { return true; }
};

// The general standing in a siege slot. A tap takes him out of the slot and nothing more: the
// siege's troop entries count their power from the slots themselves.
class CrossClanFightEmbattleGeneralItem : public clan_fight::ClanFightEmbattleGeneralItem {
 public:
  void OnFunction() override;
};

// The drag of a placed siege general, as the clan war's; the general stands at his slot's origin
// and goes back there after every drag, whether or not one began.
class CrossClanFightEmbattleDragDropItem : public clan_fight::ClanFightEmbattleDragDropItem {
 public:
  CrossClanFightEmbattleDragDropItem() { KeepHome(glm::dvec3(0)); }
};

}  // namespace vt::cross_server
