#include "features/cross_server/clan_fight/cross_clan_fight_embattle_cell_item.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::cross_server {
namespace {

using clan_fight::EnableCollider;
using core::VTRefDataBaseExtension;

}  // namespace

// ---- The slot ----

Ref<CrossClanFightEmbattleGeneralItem> CrossClanFightEmbattleCellItem::GeneralItem() {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(General)
             ? table->GetEngineElement<CrossClanFightEmbattleGeneralItem>(General)
             : nullptr;
}

int32_t CrossClanFightEmbattleCellItem::GeneralId() {
  Ref<CrossClanFightEmbattleGeneralItem> general = GeneralItem();
  return general ? general->GeneralId() : 0;
}

void CrossClanFightEmbattleCellItem::SetEnable(bool enable) {
  EnableCollider(RefData(), Collider, Object(), enable);
}

void CrossClanFightEmbattleCellItem::UpdateGeneral(int32_t generalId, bool callback) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // An empty slot takes the touches; a filled one leaves them to its general.
  SetEnable(generalId == 0);
  ShowHeld(*table, generalId);
  // A slot the player's level has not opened yet holds -1: it shows its lock, not a blank.
  if (table->Exist(LockMark)) VTRefDataBaseExtension::SetVisible(*table, LockMark, generalId < 0);
  Ref<CrossClanFightEmbattleGeneralItem> general = GeneralItem();
  if (general) {
    general->SetEnable(true);
    general->UpdateGeneral(generalId);
  }
  if (callback && onUpdateCell) onUpdateCell(Index(), generalId);
  Ref<clan_fight::IClanFightEmbattleEditor> editor = Parent;
  if (editor && !editor->IsCanEdit()) {
    SetEnable(false);
    if (general) general->SetEnable(false);
  }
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
