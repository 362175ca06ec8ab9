/*
 * Orders the player's troops, chooses the one to edit and deals generals into their slots, on top
 * of the shared formation editor. The troop list and the formations are held by ClanFightCtrl, so
 * both the listing and the one-key deal write to that controller before anything is selected or
 * saved. RefreshTroops leads to InitMenus, which rebuilds the list and selects an entry once the
 * layout is done.
 */
#include "features/cross_server/clan_fight/cross_clan_fight_battle_array.h"

#include <algorithm>
#include <set>

#include "app/config/const_dict.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/input/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/clan_fight/battle/clan_fight_soldiers.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/formation/clan_fight_battle_array.h"
#include "features/clan_fight/formation/clan_fight_editor_parts.h"
#include "features/clan_fight/formation/clan_fight_embattle_menu_item.h"
#include "features/cross_server/clan_fight/cross_clan_fight_ctrl.h"
#include "features/cross_server/clan_fight/cross_clan_fight_embattle_menu_item.h"
#include "net/request_factory.h"
#include "protocol/config/conditions.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::cross_server {
namespace {

using ClanFightArray = clan_fight::ClanFightBattleArray;
using clan_fight::ClanFightCtrl;
using clan_fight::ClanFightEmbattleMenuItem;
using ui::VTRefDataExtension;

}  // namespace

// ---- The troops ----

void CrossClanFightBattleArray::InitMenus() {
  ClanFightCtrl::TroopList own = ClanFightCtrl::Instance()->SelfTeam();
  Ref<core::IVTRefData> table = RefData();
  if (!own || !table) return;
  // The sorted troops are taken into a separate vector first, because the controller's list is
  // emptied and refilled from it just below.
  const std::vector<TroopRecord> listed =
      OwnTroops([](const TroopRecord&) { return true; }, &TroopOrder);
  // The controller's list takes the order too: the editor's order is the one it saves in.
  own.Clear();
  for (const auto& troop : listed) own.Add(troop);
  ListTroops(listed, true);
  VTRefDataExtension::Reposition(*table, TroopTable, true, true, true);
  if (menus.empty()) return;
  Ref<ClanFightEmbattleMenuItem> chosen = menus.front();
  if (SelectTroopId >= 1) {
    if (Ref<ClanFightEmbattleMenuItem> named = EntryOf(SelectTroopId)) chosen = named;
    // The request counts once: it is dropped even when no entry carries that id, and the next
    // refresh falls back to the default choice.
    SelectTroopId = 0;
  } else {
    // A troop just added here has the lowest temporary id: it is the one to edit.
    int32_t lowest = chosen && chosen->VTThriftData() ? chosen->VTThriftData()->TroopsId() : 0;
    // Entries with ids 12, -1 and -2 start with 12 as the lowest, move to -1 and end on -2.
    // Without a negative id the first entry stays chosen.
    for (const auto& entry : menus) {
      // Hidden entries and entries without data are passed over, so an id left on an inactive row
      // cannot win.
      if (!entry || !entry->Object().ActiveInHierarchy() || !entry->VTThriftData()) continue;
      const int32_t id = entry->VTThriftData()->TroopsId();
      if (id < 0 && id < lowest) {
        lowest = id;
        chosen = entry;
      }
    }
  }
  // Selected once the list has been laid out.
  AfterTroopLayout(Bind(this, [this, chosen] { SelectEntry(chosen); }));
}

// Both a missing formation and a missing slot read as 0, the value for an empty slot.
int32_t CrossClanFightBattleArray::ShownSlot(const Map<int32_t, int32_t>& sites, int32_t slot) {
  return sites ? sites.Get(slot, 0) : 0;
}

// ---- Editing ----

bool CrossClanFightBattleArray::isInEmbattle(int32_t generalId,
                                             const Map<int32_t, int32_t>& embattle) {
  if (!embattle) return false;
  // The general is the map's value and not its key, so every slot has to be looked through.
  for (const auto& [slot, general] : embattle) {
    if (general == generalId) return true;
  }
  return false;
}

void CrossClanFightBattleArray::OnUpdateCell(int32_t index, int32_t generalId) {
  if (IsCanEdit()) ApplySlotChange(index, generalId, true);
}

// Only full teams are dealt. With four slots, three editable troops and ten generals, n is min(3,
// 10 / 4) = 2: the first troop gets candidates 0, 2, 4 and 6, the second 1, 3, 5 and 7, while the
// third troop keeps its formation and the last two generals stay free.
void CrossClanFightBattleArray::OnOneKey() {
  Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
  const ClanFightArray::OneKeyPlan plan = ClanFightArray::PlanOneKey(ValidGenerals());
  const std::vector<int32_t>& editable = plan.troops;
  const std::vector<General>& candidates = plan.generals;
  if (editable.empty()) return;
  // The division rounds down, which also keeps the index s * n + t below the number of candidates.
  const size_t n = std::min(editable.size(), candidates.size() / MaxEmbattleSum);
  // Slot by slot across the troops: the n strongest lead, the next n stand second, and so on.
  for (size_t t = 0; t < n; ++t) {
    auto sites = Map<int32_t, int32_t>::Make();
    for (int32_t s = 0; s < MaxEmbattleSum; ++s) {
      sites.Set(s, candidates[static_cast<size_t>(s) * n + t]->General_id());
    }
    ctrl->UpdateEmbattle(editable[t], sites);
  }
  // Saving comes after the whole deal, so it finds every new formation in the controller. It also
  // runs when n is 0 and nothing was dealt; the hint is then the one for a partial fill.
  OnSave();
  const int32_t text = n < editable.size() ? kSomeFilledText : kAllFilledText;
  AddHint(app::ConstDict::Instance()->Get(text), 0, 0, true, 2, 0);
}

void CrossClanFightBattleArray::Describe(engine::ComponentRegistry& registry) {
  clan_fight::DescribeEditorParts<CrossClanFightEmbattleMenuItem, CrossClanFightEmbattleCellItem,
                                  CrossClanFightEmbattleGeneralItem,
                                  CrossClanFightEmbattleDragDropItem>(registry);
  registry.Register<CrossClanFightBattleArray>(ui::DescribeScreen<CrossClanFightBattleArray>);
}

}  // namespace vt::cross_server
