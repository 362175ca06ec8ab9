#pragma once

#include <cstdint>

#include "base/ref.h"
#include "features/clan_fight/formation/clan_fight_embattle_general_item.h"
#include "features/clan_fight/formation/clan_fight_embattle_menu_item.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::cross_server {

class CrossClanFightEmbattleGeneralItem;

// One of the four slots of the siege editor's selected troop: the name of the general in it, the
// empty mark while it holds nobody, and the general item that shows him and is dragged. An empty
// slot takes the touches; a troop that cannot be edited takes none.
class CrossClanFightEmbattleCellItem : public clan_fight::ClanFightEmbattleSlot {
 public:
  enum Part { General = 20 };

  int32_t GeneralId() override;
  void SetEnable(bool enable);
  void UpdateGeneral(int32_t generalId, bool callback) override;
  Ref<CrossClanFightEmbattleGeneralItem> GeneralItem();

  static void Describe(engine::ComponentRegistry& registry);
};

// The general standing in a siege slot. A tap takes him out of the slot and nothing more: the
// siege's troop entries count their power from the slots themselves.
class CrossClanFightEmbattleGeneralItem : public clan_fight::ClanFightEmbattleGeneralItem {
 public:
  void OnFunction() override;

  static void Describe(engine::ComponentRegistry& registry);
};

// The drag of a placed siege general, as the clan war's; the general stands at his slot's origin
// and goes back there after every drag, whether or not one began.
class CrossClanFightEmbattleDragDropItem : public clan_fight::ClanFightEmbattleDragDropItem {
 public:
  CrossClanFightEmbattleDragDropItem() { KeepHome(glm::dvec3(0)); }
  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::cross_server
