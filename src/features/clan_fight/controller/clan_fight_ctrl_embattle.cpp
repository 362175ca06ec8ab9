/*
 * Keeps editable copies of the own troops' formations and sends the server those that differ from
 * its records. InitEmbattle fills the copies and locks from selfTeams, the editor changes the
 * copies, and SaveEmbattle compares them with the records still in selfTeams. Troops added in the
 * editor carry negative numbers, which keeps them apart from the server's. In a formation 0 is an
 * empty slot, -1 a locked one and a positive value a general id.
 */
#include <algorithm>
#include <map>

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "base/format.h"
#include "features/army/formation/multi_embattle_view.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "net/request_factory.h"
#include "protocol/clan/clan_fight_troop.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/player_mgr.h"

// The formations of the own troops: the editable copies, the editing locks, the troop limit and
// the troops added in the editor before they are saved.

namespace vt::clan_fight {
namespace {

namespace Events = app::GameEventConst;
using messages::ClanFightTroopsResponse;

// Slot index -> player level that unlocks it.
constexpr int32_t kSlotUnlockLevels = 7139;
// Player level -> number of troops allowed from that level on.
constexpr int32_t kTroopLimits = 22706;
// Number of own troops -> name of a troop added in the editor.
constexpr int32_t kNewTroopNames = 22707;
// Formatted with the level that grants the wanted number of troops; the next text is used when no
// level does.
constexpr int32_t kLimitReachedAtLevelText = 22708;
constexpr int32_t kLimitReachedText = 22709;
constexpr int32_t kReasonMessage = 50002002;
constexpr int32_t kReasonPriority = 60;
constexpr int32_t kClientSlots = 4;
constexpr int32_t kLockedSlot = -1;
// The troop state in which a formation may be edited.
constexpr int8_t kEditableState = 5;

int32_t PlayerLevel() {
  return state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::playerLevel);
}

// Slots 0 to 3, each locked while the player is below its unlock level.
Map<int32_t, int32_t> DefaultFormation(int32_t level) {
  Map<int32_t, int32_t> unlock = app::ConstDict::Instance()->GetI32Dict(kSlotUnlockLevels);
  auto slots = Map<int32_t, int32_t>::Make();
  for (int32_t slot = 0; slot < kClientSlots; ++slot) {
    // A missing table or slot entry counts as level 0 and leaves the slot open. If slot 2 needed
    // level 30, a player of level 29 would get -1 there and one of level 30 would get 0.
    const int32_t needed = unlock ? unlock.Get(slot, 0) : 0;
    slots.Set(slot, level < needed ? kLockedSlot : 0);
  }
  return slots;
}

// Slot 0 is never locked: a -1 there is an empty slot.
Map<int32_t, int32_t> Normalised(const Map<int32_t, int32_t>& site) {
  // A new map is built so that the troop's record keeps the server's values, which SaveEmbattle
  // compares against.
  auto slots = Map<int32_t, int32_t>::Make();
  for (const auto& [slot, general] : site) {
    slots.Set(slot, slot == 0 && general == kLockedSlot ? 0 : general);
  }
  return slots;
}

}  // namespace

void ClanFightCtrl::InitEmbattle() {
  // The first troop added after this gets number -1, the next -2.
  tempTroopId = 0;
  embattles.Clear();
  embattleStates.Clear();
  const int32_t level = PlayerLevel();
  for (int i = selfTeams.Count() - 1; i >= 0; --i) {
    const Ptr<ClanFightTroopsResponse>& troop = selfTeams[i];
    if (!troop) continue;
    Map<int32_t, int32_t> site = troop->General_site();
    embattles.Set(troop->TroopsId(),
                  site && !site.Empty() ? Normalised(site) : DefaultFormation(level));
    // Troops added later get no entry here, and IsCanEdit treats a missing entry as editable.
    embattleStates.Set(troop->TroopsId(), troop->State() == kEditableState);
  }
}

void ClanFightCtrl::SaveEmbattle(OnSaveEmbattleCallback callback) {
  auto changed = FormationTable::Make();
  for (const auto& [troopId, slots] : embattles) {
    // Leaves the negative numbers given out by AddEmbattle out of the request.
    if (troopId < 1) continue;
    // The server's -1 in slot 0 is the empty slot the editor shows as 0, not a change.
    Map<int32_t, int32_t> old = GetOldEmbattle(troopId);
    // A server formation of {0: -1, 1: 12} is compared as {0: 0, 1: 12}, so an untouched copy is
    // not sent. A null one is passed on as it is, since Normalised walks its argument.
    if (!army::MultiEmbattleView::IsEqual(slots, old ? Normalised(old) : old)) {
      changed.Set(troopId, slots);
    }
  }
  const bool send = !changed.Empty();
  if (send) {
    net::RequestFactory::SendVTQ_ClanFightRequest(SaveFormationReq, 0, 0, changed, nullptr, 0, 0, 0,
                                                  0, 0);
  }
  // Runs at once, without waiting for the server: the first argument is true on every call, and
  // the second tells whether a request went out.
  if (callback) callback(true, send);
}

bool ClanFightCtrl::IsEmptyEmbattle(const Map<int32_t, int32_t>& site) {
  // Slot 0 alone decides: {0: 0, 1: 15} counts as empty, and so does a null map.
  const int32_t first = site ? site.Get(0, 0) : 0;
  return first == 0 || first == kLockedSlot;
}

bool ClanFightCtrl::IsLessGeneralEmbattle(const Map<int32_t, int32_t>& site) const {
  // Narrower than IsEmptyEmbattle: slot 0 must be present and hold exactly 0, so a null map or a
  // -1 gives false.
  return site && site.ContainsKey(0) && site.Get(0) == 0;
}

void ClanFightCtrl::RemoveAllTempEmbattle() {
  // Collected first, because removing from selfTeams while walking it would disturb the loop.
  std::vector<Ptr<ClanFightTroopsResponse>> temporary;
  for (const auto& troop : selfTeams) {
    if (troop && troop->TroopsId() < 0) temporary.push_back(troop);
  }
  for (const auto& troop : temporary) selfTeams.Remove(troop);
}

int32_t TroopLimitOfLevel() {
  Map<int32_t, int32_t> limits = app::ConstDict::Instance()->GetI32Dict(kTroopLimits);
  int32_t limit = 1;
  if (limits) {
    // Sorted by level, since the loop below stops at the first level above the player's. With {1:
    // 1, 20: 2, 40: 3}, a player of level 25 gets 2.
    std::map<int32_t, int32_t> byLevel;
    for (const auto& [from, troops] : limits) byLevel.emplace(from, troops);
    const int32_t level = PlayerLevel();
    for (const auto& [from, troops] : byLevel) {
      if (from > level) break;
      limit = troops;
    }
  }
  return limit;
}

std::optional<int32_t> LevelGrantingTroops(int32_t troops) {
  Map<int32_t, int32_t> limits = app::ConstDict::Instance()->GetI32Dict(kTroopLimits);
  if (!limits) return std::nullopt;
  for (const auto& [level, limit] : limits) {
    // Needs an exact match: if the table went from 2 troops straight to 4, asking for 3 would find
    // no level.
    if (limit == troops) return level;
  }
  return std::nullopt;
}

void SayTroopLimitReason(int32_t troops, bool quietWithoutText) {
  const std::optional<int32_t> granting = LevelGrantingTroops(troops);
  auto constants = app::ConstDict::Instance();
  const std::string text = granting ? Format(constants->Get(kLimitReachedAtLevelText), *granting)
                                    : constants->Get(kLimitReachedText);
  if (!granting && quietWithoutText && text.empty()) return;
  resources::DialogMgr::Instance()->OpenMessage(text, false, kReasonMessage, kReasonPriority);
}

void ClanFightCtrl::AddEmbattle() {
  if (selfTeams.Empty()) return;
  const int32_t wanted = selfTeams.Count() + 1;
  // MaxTroops caches its result, so a level gained meanwhile does not count until maxTroops is
  // back at 0.
  if (MaxTroops() < wanted) return ShowTroopLimitReason();
  const Ptr<ClanFightTroopsResponse> first = selfTeams[0];
  auto troop = MakePtr<ClanFightTroopsResponse>();
  tempTroopId -= 1;
  troop->SetTroopsId(tempTroopId);
  troop->SetGeneral_site(Map<int32_t, int32_t>::Make());
  // The name is picked by the new troop count: the third troop takes entry 3.
  troop->SetTroopsName(app::ConstDict::Instance()->GetStringDictValue(kNewTroopNames, wanted));
  if (first) {
    troop->SetForces(first->Forces());
    troop->SetStartFighting(first->StartFighting());
    troop->SetLevel(first->Level());
    troop->SetTatolFighting(first->StartFighting());
  }
  selfTeams.Add(troop);
  embattles.Set(tempTroopId, DefaultFormation(PlayerLevel()));
  app::GameEventManager::Instance()->Dispatch(Events::ClanFight_Add_Troop,
                                              app::MakeInput(selfTeams));
}

void ClanFightCtrl::UpdateTroop(const Ptr<ClanFightTroopsResponse>& r) {
  if (!r) return;
  for (int i = selfTeams.Count() - 1; i >= 0; --i) {
    if (selfTeams[i] && selfTeams[i]->TroopsId() == r->TroopsId()) {
      // The whole record is replaced, not merged. The edited copy in embattles stays, and
      // SaveEmbattle then compares it with this newer record.
      selfTeams[i] = r;
      app::GameEventManager::Instance()->Dispatch(Events::ClanFight_Update_Troop,
                                                  app::MakeInput(r));
      return;
    }
  }
  // An unknown number is appended, and the event carries the whole list instead of the one record.
  selfTeams.Add(r);
  app::GameEventManager::Instance()->Dispatch(Events::ClanFight_InitTroop,
                                              app::MakeInput(selfTeams));
}

}  // namespace vt::clan_fight
