/*
 * Keeps one line of the battle field, with a column of cells for each side, and shows the result
 * of a point. Preload places the line and builds both columns, and the second column to finish
 * reports back to the field. Afterwards troops are put into cells, moved or removed by setting the
 * cells' data, while the cells themselves remain. The cell at index 0 of each column is the
 * fighting position, and CheckLoopFight decides from those two cells whether the line fights. The
 * result screen works on its own from the point's record and an optional code.
 */
#include "features/clan_fight/battle/clan_fight_battle_line_view.h"

#include "app/config/const_dict.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/clan_fight/battle/clan_fight_battle_troop_item.h"
#include "features/clan_fight/battle/clan_fight_battle_view.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "protocol/session/player_attribute.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::clan_fight {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

constexpr int kColumns = 2;

}  // namespace

// The count and callback are stored before the columns are built, because a column reports through
// OnEndPreload as soon as it is ready.
void ClanFightBattleLineView::Preload(Callback<void()> callback) {
  preload = kColumns;
  onPreloaded = std::move(callback);
  onPreloadedRan_ = false;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (engine::Transform* body = table->GetEngineElementTransform(LineBody)) {
    body->SetLocalScale(InitScale);
    glm::dvec3 at = body->LocalPosition();
    at.x = Index % 2 == 1 ? -kSideShift : kSideShift;
    body->SetLocalPosition(at);
  }
  BuildColumn(true);
  BuildColumn(false);
}

void ClanFightBattleLineView::BuildColumn(bool isAttacker) {
  std::vector<Ref<ClanFightBattleTroopItem>>& column = Column(isAttacker);
  const int anchorBase = isAttacker ? FirstAttackerAnchor : FirstDefenderAnchor;
  Ref<ClanFightBattleView> parent = Parent;
  VTRefDataExtension::UpdateListRef<ClanFightBattleTroopItem, ClanFightBattleLineView>(
      *this, isAttacker ? AttackerColumn : DefenderColumn, CellTemplate, kCells, column,
      [this, parent](ClanFightBattleTroopItem& cell) {
        cell.Parent = parent;
        cell.Line = Ref<ClanFightBattleLineView>(this);
        cell.SetVTThriftData(nullptr);
      },
      [this, isAttacker, anchorBase] {
        Ref<core::IVTRefData> table = RefData();
        std::vector<Ref<ClanFightBattleTroopItem>>& cells = Column(isAttacker);
        for (size_t i = 0; i < cells.size(); ++i) {
          if (!cells[i]) continue;
          // Anchors are numbered in the order of the cells: cell 2 of the attackers uses
          // FirstAttackerAnchor + 2. A cell without an anchor keeps its place in the column.
          const int anchor = anchorBase + static_cast<int>(i);
          if (table && table->Exist(anchor)) {
            cells[i]->Object().GetTransform().SetLocalPosition(
                VTRefDataBaseExtension::GetPosition(*table, anchor, true));
          }
          // Position and side are set before OnEndPreload, since the last report can lead straight
          // to the field filling these cells.
          cells[i]->IsFightPosition = i == 0;
          cells[i]->IsAttacker = isAttacker;
        }
        OnEndPreload();
      });
}

// Runs the callback when the second column reports, and once at most for each Preload. This
// matters because the field counts one report for each line.
void ClanFightBattleLineView::OnEndPreload() {
  if (preload <= 0) return;
  if (--preload == 0 && onPreloaded && !onPreloadedRan_) {
    onPreloadedRan_ = true;
    onPreloaded();
  }
}

void ClanFightBattleLineView::Remove() {
  for (bool side : {true, false}) {
    for (const Ref<ClanFightBattleTroopItem>& cell : Column(side)) {
      if (cell) cell->SetVTThriftData(nullptr);
    }
  }
}

// Cells beyond the last troop receive null, so a shorter list also clears troops from an earlier
// one; troops beyond the last cell are not shown.
void ClanFightBattleLineView::Fill(std::vector<Ref<ClanFightBattleTroopItem>>& column,
                                   const Troops& troops) {
  const int count = troops ? troops.Count() : 0;
  for (size_t i = 0; i < column.size(); ++i) {
    if (!column[i]) continue;
    const int k = static_cast<int>(i);
    column[i]->SetVTThriftData(k < count ? troops[k] : nullptr);
  }
}

void ClanFightBattleLineView::UpdateAttackers(const Troops& troops) {
  Fill(attackers, troops);
  // Checked after either side is filled: with the other front cell still empty the fight stays
  // off, and filling that side then starts it.
  CheckLoopFight();
}

void ClanFightBattleLineView::UpdateDefenders(const Troops& troops) {
  Fill(defenders, troops);
  CheckLoopFight();
}

// The loop needs a troop in both front cells, both of them shown and neither busy. LoopFight is
// called in either case, so a false isStart reaches the cells too and the check serves to end a
// fight as well as to begin one. A special troop on one side makes the loop special for both.
void ClanFightBattleLineView::CheckLoopFight() {
  if (attackers.empty() || defenders.empty()) return;
  Ref<ClanFightBattleTroopItem> a = attackers.front();
  Ref<ClanFightBattleTroopItem> d = defenders.front();
  if (!a || !d) return;
  const bool isStart = a->VTThriftData() && d->VTThriftData() && a->IsShown() && d->IsShown() &&
                       !a->IsBusy() && !d->IsBusy();
  const bool isSpecial = isStart && (a->VTThriftData()->ObjectType() == kSpecialObject ||
                                     d->VTThriftData()->ObjectType() == kSpecialObject);
  a->LoopFight(isStart, true, isSpecial);
  d->LoopFight(isStart, true, isSpecial);
}

Ref<ClanFightBattleTroopItem> ClanFightBattleLineView::GetRole(bool isAttacker, int32_t index) {
  std::vector<Ref<ClanFightBattleTroopItem>>& column = Column(isAttacker);
  if (index < 0 || index >= static_cast<int32_t>(column.size())) return nullptr;
  return column[static_cast<size_t>(index)];
}

// Puts the role into the cell named by updateIndex, replacing what that cell held. The new line
// and index are written back to the role, since ClanFightBattleView::GetRole starts its search
// from the line and RemoveRole clears by the index.
Ref<ClanFightBattleTroopItem> ClanFightBattleLineView::AddRole(
    const Ptr<app::ClanFightAction>& action) {
  if (!action || !action->role) return nullptr;
  Ref<ClanFightBattleTroopItem> cell = GetRole(action->role->isAttacker, action->updateIndex);
  if (!cell) return nullptr;
  cell->SetVTThriftData(action->role->data);
  cell->role = action->role;
  action->role->lineId = action->updateLineId;
  action->role->index = action->updateIndex;
  return cell;
}

// Clears the cell at the role's current index, not at updateIndex. The callback runs even when
// there was nothing to clear, so a chain of steps does not stop here.
void ClanFightBattleLineView::RemoveRole(const Ptr<app::ClanFightAction>& action,
                                         Callback<void()> callback) {
  if (action && action->role) {
    if (Ref<ClanFightBattleTroopItem> cell =
            GetRole(action->role->isAttacker, action->role->index)) {
      cell->SetVTThriftData(nullptr);
    }
  }
  if (callback) callback();
}

void ClanFightBattleLineView::MoveRole(const Ptr<app::ClanFightAction>& action,
                                       Callback<void()> callback) {
  // The old cell must be cleared first, because AddRole overwrites role->index. For a move from
  // index 2 to 1, the removal clears cell 2 and AddRole then fills cell 1; in the reverse order
  // the removal would clear cell 1, the one just filled.
  RemoveRole(action, Bind(this, [this, action, callback] {
               Ref<ClanFightBattleTroopItem> cell = AddRole(action);
               if (cell) return cell->OnEndMove(action, callback);
               // A slot outside the column ends the move there and frees the role.
               if (action->role) action->role->SetIsBusy(false);
               if (callback) callback();
             }));
}

Ref<ClanFightBattleTroopItem> ClanFightBattleLineView::FindRole(
    const Ptr<app::ClanFightBattleRole>& role) {
  if (!role) return nullptr;
  return ClanFightCtrl::FindRole(Column(role->isAttacker), role);
}

void ClanFightBattleLineView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanFightBattleLineView>();
}

// ---- Result ----

void ClanFightBattleResultView::_OnInit() {
  const Ptr<messages::ClanFightPointResponse>& point = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!point || !table) return;
  Ptr<app::ConstDict> constants = app::ConstDict::Instance();
  VTRefDataExtension::SetText(*table, PointNameLabel, point->PointName().Str());
  VTRefDataBaseExtension::SetVisible(*table, HiddenPart, false);
  int picture = HeldPicture;
  std::string text;
  bool withText = true;
  // Without a code the result is worked out from the record, and the order of the tests matters:
  // with no defending troops the NoDefenders text appears even if Npc_num is 0 too. Troops left
  // but no NPCs gives TakenPicture without text, and otherwise the holder's clan is compared with
  // the player's own.
  if (showCode_ == kUnsetCode) {
    if (point->Defend_troops() < 1) {
      text = constants->GetStringDictValue(kPointResultTexts, NoDefenders).Str();
    } else if (point->Npc_num() < 1) {
      picture = TakenPicture;
      withText = false;
    } else {
      const int32_t clan =
          state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::clan);
      text = constants
                 ->GetStringDictValue(kPointResultTexts,
                                      point->Clan_id() == clan ? ClanHolds : EnemyHolds)
                 .Str();
    }
  } else {
    // A given code overrides the record's numbers: 2 selects TakenPicture, any other code
    // HeldPicture, and the text is looked up under the code itself.
    picture = showCode_ == 2 ? TakenPicture : HeldPicture;
    text = constants->GetStringDictValue(kCodeResultTexts, showCode_).Str();
  }
  // Exactly one of the two elements is visible, so a result without text does not leave an old
  // label showing.
  VTRefDataBaseExtension::SetVisible(*table, ResultLabel, withText);
  VTRefDataBaseExtension::SetVisible(*table, SilentResult, !withText);
  if (withText) VTRefDataExtension::SetText(*table, ResultLabel, text);
  VTRefDataExtension::SetTexture(*table, ResultPicture, picture);
}

void ClanFightBattleResultView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case CloseKey: {
      // Held by value rather than by reference, so that the record is still there for the test
      // after OnBack has closed this screen.
      const Ptr<messages::ClanFightPointResponse> point = VTThriftData();
      OnBack();
      // A side with no troops left has nothing more to watch.
      if (point && (point->Defend_troops() < 1 || point->Attack_troops() < 1)) {
        if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
          screens->Remove(ClanFightBattleView::kSceneId, false, true);
        }
      }
      return;
    }
    default: break;
  }
}

void ClanFightBattleResultView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanFightBattleResultView>(ui::DescribeScreen<ClanFightBattleResultView>);
}

}  // namespace vt::clan_fight
