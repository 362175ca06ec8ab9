/*
 * Builds the clan-war side of the formation editor: which troops are listed and chosen, what a
 * slot shows, and which generals may still be placed. A formation maps slots 0 to 3 to a general
 * id, to 0 for empty or to -1 for not open yet. ClanFightCtrl holds these maps, so an edit goes
 * there first and the screen is redrawn from them. The static helpers carry the rules that
 * ClanFightEmbattleEditor calls back into, and both automatic fills write all their slots before a
 * single OnSave.
 */
#include "features/clan_fight/formation/clan_fight_battle_array.h"

#include <algorithm>
#include <set>

#include "app/config/const_dict.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/clan_fight/battle/clan_fight_soldiers.h"
#include "features/clan_fight/formation/clan_fight_editor_parts.h"
#include "features/clan_fight/formation/clan_fight_embattle_general_item.h"
#include "features/clan_fight/formation/clan_fight_embattle_menu_item.h"
#include "net/request_factory.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/general_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_scroll_view.h"

namespace vt::clan_fight {
namespace {

using ui::VTRefDataExtension;
using General = ClanFightEmbattleEditor::General;

constexpr int64_t kPowerThreshold = 99999;
constexpr int32_t kMessagePriority = 60;

}  // namespace

int32_t ClanFightBattleArray::PlayerLevel() const {
  return state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::playerLevel);
}

// A level equal to the unlock entry opens the slot: if the dictionary gives 30 for slot 2, level
// 29 yields -1 and level 30 yields 0.
int32_t ClanFightBattleArray::OpenSlotValue(int32_t slot, int32_t level) {
  return level < app::ConstDict::Instance()->GetI32DictValue(kUnlockLevels, slot, 0) ? -1 : 0;
}

std::vector<General> ClanFightBattleArray::Sorted(std::vector<General> list) {
  // GeneralMgr::Sort compares three ways, so only a result below 0 means "before"; counting 0 as
  // well would break the strict order std::sort requires.
  std::sort(list.begin(), list.end(),
            [](const General& a, const General& b) { return state::GeneralMgr::Sort(a, b) < 0; });
  return list;
}

// ---- Opening and closing ----

void ClanFightBattleArray::ArrangeLists(ui::VTSceneViewerNoneResponse& editor) {
  Ref<core::IVTRefData> table = editor.RefData();
  if (!table) return;
  if (table->Exist(GeneralGrid)) {
    VTRefDataExtension::SetCustomSort(*table, GeneralGrid,
                                      Bind(&editor, [](engine::Transform& a, engine::Transform& b) {
                                        return CompareGeneralCells(a, b);
                                      }));
  }
  if (!table->Exist(TroopTable)) return;
  if (auto grid = table->GetEngineElement<ui::UIGrid>(TroopTable)) {
    grid->onReposition = Bind(&editor, [&editor] {
      if (Ref<core::IVTRefData> t = editor.RefData()) ShiftAddEntry(*t);
    });
  }
}

int ClanFightBattleArray::CompareGeneralCells(engine::Transform& a, engine::Transform& b) {
  auto generalOf = [](engine::Transform& cell) -> General {
    Ref<ui::VTGeneralIconItem> icon = cell.Object().GetComponent<ui::VTGeneralIconItem>();
    if (!icon || !cell.Object().ActiveSelf()) return nullptr;
    return state::GeneralMgr::Instance()->GetGeneralResponse(icon->GeneralId());
  };
  General left = generalOf(a);
  General right = generalOf(b);
  // With one general missing the difference decides: only the left known gives 0 - 1 = -1 and it
  // goes first, only the right known gives 1, and two unknown cells give 0 and count as equal.
  if (!left || !right) return (left ? 0 : 1) - (right ? 0 : 1);
  return state::GeneralMgr::Sort(left, right);
}

void ClanFightBattleArray::KeepAddEntryLast(core::IVTRefData& table) {
  if (engine::Transform* entry = table.GetEngineElementTransform(FewTroopsPart)) {
    entry->SetAsLastSibling();
  }
}

void ClanFightBattleArray::ShiftAddEntry(core::IVTRefData& table) {
  engine::Transform* entry = table.GetEngineElementTransform(FewTroopsPart);
  // A hidden entry has no cell of the layout to move from.
  if (!entry || !entry->Object().ActiveSelf() || !table.Exist(FewTroopsShift)) return;
  const glm::dvec3 at = entry->LocalPosition();
  entry->SetLocalPosition({at.x, at.y + table.GetElement<float>(FewTroopsShift), 0});
}

// ---- The troops ----

void ClanFightBattleArray::InitMenus(bool isUpdate) {
  if (!ClanFightCtrl::Instance()->SelfTeam()) return;
  // Saved troops only, by id.
  const std::vector<TroopRecord> listed =
      OwnTroops([](const TroopRecord& troop) { return troop->TroopsId() > 0; },
                [](int32_t a, int32_t b) { return a < b; });
  // With isUpdate false, as after a slot edit, the entries only receive their records again: no
  // callbacks are bound, and this method neither lays out the table nor selects a troop.
  ListTroops(listed, isUpdate);
  Ref<core::IVTRefData> table = RefData();
  if (!table || !isUpdate) return;
  VTRefDataExtension::Reposition(*table, TroopTable);
  if (listed.empty()) return;
  // The troop is chosen when the wait ends, so that an opener naming it after the start is heard.
  AfterTroopLayout(Bind(this, &ClanFightBattleArray::SelectNamedTroop));
}

void ClanFightBattleArray::SelectNamedTroop() {
  // An id below 1 names no troop. That case and an id no longer listed both fall back to the first
  // entry; with an empty list SelectEntry gets null and ignores it.
  Ref<ClanFightEmbattleMenuItem> entry = SelectTroopId >= 1 ? EntryOf(SelectTroopId) : nullptr;
  if (!entry && !menus.empty()) entry = menus[0];
  // Cleared before the selection, because OnSelectMenu stores the chosen troop's id here; clearing
  // it afterwards would lose that id, and the next rebuild would jump to the first troop.
  SelectTroopId = 0;
  SelectEntry(entry);
}

void ClanFightBattleArray::SetSelectTroopId(int32_t troopId) {
  SelectTroopId = troopId;
  // The screen opens before its opener names the troop; a choice already made moves to it.
  if (currentMenu) SelectNamedTroop();
}

void ClanFightBattleArray::OnSelectMenu(Ref<ClanFightEmbattleMenuItem> item) {
  // The chosen troop stays chosen when the list is built again.
  if (item && item->VTThriftData()) SelectTroopId = item->VTThriftData()->TroopsId();
  ClanFightEmbattleEditor::OnSelectMenu(item);
}

// A stored value is shown as it stands, and the level decides only for a slot the formation lacks.
// With {0: 1203, 1: 0}, slot 0 shows 1203, slot 1 shows 0, and slot 3 shows 0 or -1 by level.
int32_t ClanFightBattleArray::ShownSlot(const Map<int32_t, int32_t>& sites, int32_t slot) {
  if (slot < 0 || slot >= MaxEmbattleSum) return 0;
  return sites && sites.ContainsKey(slot) ? sites.Get(slot) : OpenSlotValue(slot, PlayerLevel());
}

void ClanFightBattleArray::ShowTroopFigures(core::IVTRefData& table,
                                            const messages::ClanFightTroopsResponse& troop,
                                            int64_t totalPower) {
  VTRefDataExtension::SetText(table, LevelLabel, std::to_string(troop.Level()));
  VTRefDataExtension::SetText(table, ForcesLabel,
                              app::Utils::GetValString(troop.Forces(), kPowerThreshold));
  VTRefDataExtension::SetText(table, StartPowerLabel,
                              app::Utils::GetValString(troop.StartFighting(), kPowerThreshold));
  VTRefDataExtension::SetText(table, TotalPowerLabel,
                              app::Utils::GetValString(totalPower, kPowerThreshold));
}

// An empty slot (0), a closed one (-1) and an id the roster does not know all end in the call with
// null, so the previous troop's squad is not kept by mistake.
void ClanFightBattleArray::LoadLeaderSquad(ClanFightSoldiers& squad, int32_t leader) {
  General general =
      leader >= 1 ? state::GeneralMgr::Instance()->GetGeneralResponse(leader) : nullptr;
  if (!general) return squad.LoadRole(nullptr, false);
  // The role lists are looked up by soldier type, counted from the base id: type 3 reads entry
  // 22753.
  squad.LoadRole(app::ConstDict::Instance()->GetI32List(kSquadRoles + general->Soldiers_type()),
                 false);
}

// ---- The generals ----

Map<int32_t, General> ClanFightBattleArray::TroopGenerals() {
  auto valid = Map<int32_t, General>::Make();
  for (const General& general : state::GeneralMgr::Instance()->AllGenerals()) {
    if (general && general->State() == 0 && general->GeneralType() == 0) {
      valid.Set(general->General_id(), general);
    }
  }
  return valid;
}

List<General> ClanFightBattleArray::FreeGenerals(const Map<int32_t, General>& valid,
                                                 int8_t soldierType) {
  List<int32_t> busy = ClanFightCtrl::Instance()->GetBusyGenerals();
  std::set<int32_t> taken;
  for (int i = 0; busy && i < busy.Count(); ++i) taken.insert(busy[i]);
  std::vector<General> free;
  for (const auto& [id, general] : valid) {
    if (taken.count(id) != 0) continue;
    if (soldierType != 0 && general->Soldiers_type() != soldierType) continue;
    free.push_back(general);
  }
  List<General> shown = List<General>::Make();
  for (const General& general : Sorted(std::move(free))) shown.Add(general);
  return shown;
}

bool ClanFightBattleArray::TakesTappedGeneral() {
  Ref<ClanFightEmbattleMenuItem> menu = currentMenu;
  return menu && menu->VTThriftData() && menu->VTThriftData()->State() == kTroopWithoutPoint;
}

void ClanFightBattleArray::SayNoFreeSlot() {
  resources::DialogMgr::Instance()->OpenMessage(app::ConstDict::Instance()->Get(kNoFreeSlotText),
                                                false, resources::DialogMgr::kMessageDialog,
                                                kMessagePriority);
}

// ---- Editing ----

void ClanFightBattleArray::OnUpdateCell(int32_t index, int32_t generalId) {
  // (-1, -1) only redraws.
  if (ApplySlotChange(index, generalId, index != -1 && generalId != -1)) InitMenus(false);
}

void ClanFightBattleArray::UnGeneral(int32_t siteIdx) {
  if (Ref<ClanFightEmbattleMenuItem> menu = currentMenu) menu->UnGeneral(siteIdx);
}

void ClanFightBattleArray::OnSaved(bool sent) {
  if (!sent) OnUpdateCell(-1, -1);
}

// Fills only the empty slots of the selected troop. With {0: 1203, 1: 0, 2: 0, 3: -1} and free
// generals A, B and C from best to worst, A and B take slots 1 and 2, slot 3 stays closed and C is
// left over.
void ClanFightBattleArray::OnRecommendGeneral() {
  Ref<ClanFightEmbattleMenuItem> menu = currentMenu;
  if (!menu || !menu->VTThriftData() || menu->VTThriftData()->State() != kTroopWithoutPoint) return;
  Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
  const int32_t troopId = menu->VTThriftData()->TroopsId();
  Map<int32_t, int32_t> sites = ctrl->GetEmbattle(troopId);
  if (!sites) return;
  std::vector<int32_t> empty;
  for (const auto& [slot, value] : sites) {
    if (value == 0) empty.push_back(slot);
  }
  if (empty.empty()) return;
  std::set<int32_t> taken;
  // All formations count here, the selected troop's own included, so a general already placed
  // somewhere is not put in a second time.
  for (const auto& [id, formation] : ctrl->Embattles()) {
    for (const auto& [slot, value] : formation) {
      if (value != 0) taken.insert(value);
    }
  }
  std::vector<General> candidates;
  for (const auto& [id, general] : ValidGenerals()) {
    if (taken.count(id) == 0) candidates.push_back(general);
  }
  if (candidates.empty()) return;
  candidates = Sorted(std::move(candidates));
  for (size_t i = 0; i < empty.size() && i < candidates.size(); ++i) {
    ctrl->UpdateEmbattle(troopId, empty[i], candidates[i]->General_id());
  }
  OnSave();
}

ClanFightBattleArray::OneKeyPlan ClanFightBattleArray::PlanOneKey(
    const Map<int32_t, General>& valid) {
  Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
  OneKeyPlan plan;
  // Only troops that may not be edited hold their generals back; the others are emptied by
  // OnOneKey before dealing. If troop 5 is editable with 1203 and troop 6 is not with 1340, then
  // 1203 can be dealt again and 1340 cannot.
  std::set<int32_t> held;
  for (const auto& [troopId, formation] : ctrl->Embattles()) {
    if (ctrl->IsCanEdit(troopId)) {
      plan.troops.push_back(troopId);
      continue;
    }
    for (const auto& [slot, value] : formation) {
      if (value > 0) held.insert(value);
    }
  }
  if (plan.troops.empty()) return plan;
  std::sort(plan.troops.begin(), plan.troops.end(), &TroopOrder);
  for (const auto& [id, general] : valid) {
    if (held.count(id) == 0) plan.generals.push_back(general);
  }
  plan.generals = Sorted(std::move(plan.generals));
  return plan;
}

void ClanFightBattleArray::OnOneKey() {
  Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
  OneKeyPlan plan = PlanOneKey(ValidGenerals());
  const std::vector<int32_t>& editable = plan.troops;
  const std::vector<General>& candidates = plan.generals;
  // Checked before the reset below, so that a fill with nobody to deal does not wipe the
  // formations.
  if (editable.empty() || candidates.empty()) return;
  const int32_t level = PlayerLevel();
  for (int32_t troopId : editable) {
    auto fresh = Map<int32_t, int32_t>::Make();
    for (int32_t s = 0; s < MaxEmbattleSum; ++s) fresh.Set(s, OpenSlotValue(s, level));
    ctrl->UpdateEmbattle(troopId, fresh);
  }
  size_t next = 0;
  // Dealt slot by slot across the troops, not troop by troop, so the best generals go to slot 0,
  // the leader's. With troops 5 and 8, all slots open and generals A to E, troop 5 gets A, C and E
  // and troop 8 gets B and D.
  for (int32_t s = 0; s < MaxEmbattleSum && next < candidates.size(); ++s) {
    for (int32_t troopId : editable) {
      if (next >= candidates.size()) break;
      Map<int32_t, int32_t> sites = ctrl->GetEmbattle(troopId);
      // A slot missing from the map reads as -1 and is passed over like a closed one. The index
      // into the candidates moves on only with a placement, so such a slot costs no general.
      if (sites && sites.Get(s, -1) == 0) {
        ctrl->UpdateEmbattle(troopId, s, candidates[next++]->General_id());
      }
    }
  }
  OnSave();
}

void ClanFightBattleArray::OnOwnKey(int keyEvent) {
  if (keyEvent == RecommendKey) OnRecommendGeneral();
}

void ClanFightBattleArray::Describe(engine::ComponentRegistry& registry) {
  ClanFightSoldiers::Describe(registry);
  // The order of the classes counts: the third must offer OnFunction, which is described by name.
  DescribeEditorParts<ClanFightEmbattleMenuItem, ClanFightEmbattleCellItem,
                      ClanFightEmbattleGeneralItem, ClanFightEmbattleDragDropItem>(registry);
  registry.Register<ClanFightBattleArray>(ui::DescribeScreen<ClanFightBattleArray>);
}

}  // namespace vt::clan_fight
