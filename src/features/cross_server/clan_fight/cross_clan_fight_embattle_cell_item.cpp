#include "features/cross_server/clan_fight/cross_clan_fight_embattle_cell_item.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/input/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/clan_fight/formation/clan_fight_embattle_general_item.h"
#include "features/clan_fight/formation/clan_fight_embattle_menu_item.h"
#include "features/cross_server/clan_fight/cross_clan_fight_battle_array.h"
#include "protocol/config/conditions.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::cross_server {
namespace {

using clan_fight::EnableCollider;
using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

}  // namespace

// ---- The slot ----

Map<int32_t, Ptr<data::ClanFightEmbattleCell>> CrossClanFightEmbattleCellItem::Dict() {
  return clan_fight::ClanFightEmbattleCellItem::Dict();
}

int32_t CrossClanFightEmbattleCellItem::Index() {
  Ref<core::IVTRefData> table = RefData();
  return table ? table->GetElement<int32_t>(IndexValue) : 0;
}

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
  VTRefDataBaseExtension::SetVisible(*table, EmptyMark, generalId == 0);
  // A slot the player's level has not opened yet holds -1: it shows its lock, not a blank.
  if (table->Exist(LockMark)) VTRefDataBaseExtension::SetVisible(*table, LockMark, generalId < 0);
  Ptr<state::GeneralMgr> generals = state::GeneralMgr::Instance();
  VTRefDataExtension::SetText(*table, GeneralName,
                              generalId > 0
                                  ? generals->GetAttributeString(generalId, kNameAttribute).Str()
                                  : std::string());
  Ref<CrossClanFightEmbattleGeneralItem> general = GeneralItem();
  if (general) {
    general->SetEnable(true);
    general->UpdateGeneral(generalId);
  }
  if (callback && onUpdateCell) onUpdateCell(Index(), generalId);
  Ref<CrossClanFightBattleArray> editor = Parent;
  if (editor && !editor->IsCanEdit()) {
    SetEnable(false);
    if (general) general->SetEnable(false);
  }
}

void CrossClanFightEmbattleCellItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CrossClanFightEmbattleCellItem>();
}

// ---- The placed general ----

Ref<CrossClanFightEmbattleCellItem> CrossClanFightEmbattleGeneralItem::Cell() {
  return Object().GetComponentInParent<CrossClanFightEmbattleCellItem>();
}

bool CrossClanFightEmbattleGeneralItem::CanEdit() {
  Ref<CrossClanFightEmbattleCellItem> cell = Cell();
  Ref<CrossClanFightBattleArray> editor = cell ? cell->Parent : nullptr;
  return editor && editor->IsCanEdit();
}

void CrossClanFightEmbattleGeneralItem::SetEnable(bool enable) {
  EnableCollider(RefData(), Collider, Object(), enable);
}

void CrossClanFightEmbattleGeneralItem::UpdateGeneral(int32_t generalId) {
  mGeneralId = generalId;
  card.Show(*this, generalId);
}

void CrossClanFightEmbattleGeneralItem::OnFunction() {
  Ref<CrossClanFightEmbattleCellItem> cell = Cell();
  if (!cell || mGeneralId <= 0 || !CanEdit()) return;
  cell->UpdateGeneral(0, true);
}

void CrossClanFightEmbattleGeneralItem::DoDragTween(bool forward) {
  const glm::vec3 rest(1, 1, 1);
  const glm::vec3 carried(kCarriedScale, kCarriedScale, 1);
  GetTransform().SetLocalScale(forward ? rest : carried);
  ui::TweenScale::Begin(Object(), forward ? kLiftSeconds : kSettleSeconds,
                        forward ? carried : rest);
}

void CrossClanFightEmbattleGeneralItem::Swap(CrossClanFightEmbattleCellItem& target) {
  Ref<CrossClanFightEmbattleCellItem> own = Cell();
  clan_fight::MoveToSlot(own.Get(), target, mGeneralId, own && own.Get() != &target && CanEdit());
}

void CrossClanFightEmbattleGeneralItem::Swap(CrossClanFightEmbattleGeneralItem& other) {
  Ref<CrossClanFightEmbattleCellItem> own = Cell();
  Ref<CrossClanFightEmbattleCellItem> theirs = other.Cell();
  if (!own || !theirs || own == theirs || !CanEdit()) return;
  clan_fight::TradeSlots(*own, *theirs, mGeneralId, other.GeneralId());
}

void CrossClanFightEmbattleGeneralItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CrossClanFightEmbattleGeneralItem>(
      [](engine::ComponentDescriber<CrossClanFightEmbattleGeneralItem>& d) {
        d.Method("OnFunction", &CrossClanFightEmbattleGeneralItem::OnFunction);
      });
}

// ---- Its drag ----

Ref<CrossClanFightEmbattleGeneralItem> CrossClanFightEmbattleDragDropItem::Self() {
  if (!_self) _self = Object().GetComponent<CrossClanFightEmbattleGeneralItem>();
  return _self;
}

void CrossClanFightEmbattleDragDropItem::OnClick() {
  UIDragDropItem::OnClick();
  if (isDragging()) return;
  if (Ref<CrossClanFightEmbattleGeneralItem> general = Self()) general->OnFunction();
}

void CrossClanFightEmbattleDragDropItem::OnDragDropStart() {
  UIDragDropItem::OnDragDropStart();
  if (Ref<CrossClanFightEmbattleGeneralItem> general = Self()) general->DoDragTween(true);
}

void CrossClanFightEmbattleDragDropItem::OnDragDropRelease(
    const Ref<engine::SceneObject>& surface) {
  UIDragDropItem::OnDragDropRelease(surface);
  Ref<CrossClanFightEmbattleGeneralItem> general = Self();
  if (!general || !surface) return;
  Ref<CrossClanFightEmbattleCellItem> cell =
      surface->GetComponent<CrossClanFightEmbattleCellItem>();
  Ref<CrossClanFightEmbattleGeneralItem> other =
      surface->GetComponent<CrossClanFightEmbattleGeneralItem>();
  // A slot takes its touches on its collider part, which lies inside it.
  if (!cell && !other) cell = surface->GetComponentInParent<CrossClanFightEmbattleCellItem>();
  if (cell) {
    general->Swap(*cell);
    general->DoDragTween(false);
  } else if (other && other != general) {
    general->Swap(*other);
    general->DoDragTween(false);
    other->DoDragTween(false);
  }
}

void CrossClanFightEmbattleDragDropItem::OnDragDropEnd(const Ref<engine::SceneObject>& surface) {
  UIDragDropItem::OnDragDropEnd(surface);
  Tran().SetLocalPosition({0, 0, 0});
  ui::TweenScale::Begin(Object(), CrossClanFightEmbattleGeneralItem::kSettleSeconds,
                        glm::vec3(1, 1, 1));
}

void CrossClanFightEmbattleDragDropItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CrossClanFightEmbattleDragDropItem>();
}

}  // namespace vt::cross_server
