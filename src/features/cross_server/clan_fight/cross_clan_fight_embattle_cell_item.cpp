#include "features/cross_server/clan_fight/cross_clan_fight_embattle_cell_item.h"

#include "engine/describe/component_registry.h"

namespace vt::cross_server {

// ---- The slot ----

int32_t CrossClanFightEmbattleCellItem::GeneralId() {
  Ref<clan_fight::ClanFightEmbattleGeneralItem> general = GeneralItem();
  return general ? general->GeneralId() : 0;
}

void CrossClanFightEmbattleCellItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CrossClanFightEmbattleCellItem>();
}

// ---- The placed general ----

void CrossClanFightEmbattleGeneralItem::OnFunction() {
  Ref<clan_fight::ClanFightEmbattleSlot> cell = Cell();
  if (!cell || GeneralId() <= 0 || !CanEdit()) return;
  cell->UpdateGeneral(0, true);
}

void CrossClanFightEmbattleGeneralItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CrossClanFightEmbattleGeneralItem>(
      [](engine::ComponentDescriber<CrossClanFightEmbattleGeneralItem>& d) {
        d.Method("OnFunction", &CrossClanFightEmbattleGeneralItem::OnFunction);
      });
}

// ---- Its drag ----

void CrossClanFightEmbattleDragDropItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CrossClanFightEmbattleDragDropItem>();
}

}  // namespace vt::cross_server
