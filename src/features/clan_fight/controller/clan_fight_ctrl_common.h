#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "features/clan_fight/controller/clan_fight_kinds.h"

namespace vt::clan_fight {

class ClanFightBattleTroopItem;

// The troop limit of the player's level (22706: from a level on, so many troops); 1 below every
// level the table names.
int32_t TroopLimitOfLevel();
// The level from which that table allows `troops` troops, the first it names in its order; none
// when no level does.
std::optional<int32_t> LevelGrantingTroops(int32_t troops);
// Says at which level `troops` troops are allowed, or that no level allows them; with
// `quietWithoutText` the latter says nothing while its text is empty.
void SayTroopLimitReason(int32_t troops, bool quietWithoutText);

// In a merge of one record `from` into another `to` of either fight: copies `Field` when the
// message carries it (its is-set `flag`), leaving the stored value otherwise.
#define VT_CLAN_FIGHT_COPY_IF_SET(Field, flag) \
  if (from.__isset.flag) to.Set##Field(from.Field());

// Merges into `to` the fields that a clan war point and a siege point have alike, those `from`
// carries; the fields it leaves out keep their value.
template <class Point>
void MergeCommonPointFields(Point& to, const Point& from) {
  const auto& set = from.__isset;
  if (set.pointName) to.SetPointName(from.PointName());
  if (set.clan_id) to.SetClan_id(from.Clan_id());
  if (set.level) to.SetLevel(from.Level());
  if (set.state) to.SetState(from.State());
  if (set.fireEffect) to.SetFireEffect(from.FireEffect());
  if (set.mass) to.SetMass(from.Mass());
  if (set.attack_troops) to.SetAttack_troops(from.Attack_troops());
  if (set.defend_troops) to.SetDefend_troops(from.Defend_troops());
  if (set.description) to.SetDescription(from.Description());
  if (set.pointIcon) to.SetPointIcon(from.PointIcon());
}

// The rules over the clan war's troop records that a point's battle lists use, in either fight.
class ClanFightTroopRecords {
 public:
  using BattleTroops = List<Ptr<messages::ClanFightTroopsResponse>>;

  // The same troop: the same owner and the same troop number.
  static bool IsEqual(const Ptr<messages::ClanFightTroopsResponse>& a,
                      const Ptr<messages::ClanFightTroopsResponse>& b);
  // Removes the last troop of `troops` equal to `data`.
  static bool Remove(BattleTroops& troops, const Ptr<messages::ClanFightTroopsResponse>& data);
  static int32_t GetTroopListNotNpcSize(const BattleTroops& troops);
  // Whether `a` comes before `b` in a battle's troop list.
  static bool CompareTroopList(const Ptr<messages::ClanFightTroopsResponse>& a,
                               const Ptr<messages::ClanFightTroopsResponse>& b);
  // The last cell of `list` that shows the role's troop (or holds it as an NPC's); null for none.
  static Ref<ClanFightBattleTroopItem> FindRole(
      const std::vector<Ref<ClanFightBattleTroopItem>>& list,
      const Ptr<app::ClanFightBattleRole>& role);
};

// The troop screens of the clan war, which the siege opens as they are.
struct ClanFightTroopScreens {
  static void OnOpenSelfTeamList(int32_t pointId, Callback<void(List<int32_t>)> callback);
  static void OnOpenClanInArmyList();
  static void OnOpenClanOutTeamList(int32_t pointId);
  static void OnEditSelfTeamList(int32_t troopId);
  static void OpenClanDungeonView();
};

// What the clan war's controller and the siege's keep alike, each over its own point and troop
// records: the point table, the player's own troops, their formations as the editor changes
// them with the editing locks, the troop limit of the player's level, and the callbacks of a
// watched dungeon.
template <class Point, class Troop>
class ClanFightCtrlCommon : public ClanFightTroopRecords, public ClanFightTroopScreens {
 public:
  using PointTable = Map<int32_t, Ptr<Point>>;
  using TroopList = List<Ptr<Troop>>;
  using FormationTable = Map<int32_t, Map<int32_t, int32_t>>;

  virtual ~ClanFightCtrlCommon() = default;

  // The tables, in place.
  const PointTable& Points() const { return points; }
  const TroopList& SelfTeam() const { return selfTeams; }
  const FormationTable& Embattles() const { return embattles; }
  const Map<int32_t, bool>& EmbattleStates() const { return embattleStates; }

  Ptr<Point> GetPoint(int32_t id) const { return points.Get(id); }
  // The last own troop of that number.
  Ptr<Troop> GetTroop(int32_t troopId) const {
    for (int i = selfTeams.Count() - 1; i >= 0; --i) {
      if (selfTeams[i] && selfTeams[i]->TroopsId() == troopId) return selfTeams[i];
    }
    return nullptr;
  }

  // Orders the own troops by number; an insertion sort, so that troops of one number keep the
  // order they came in.
  void SortTroop() {
    std::vector<Ptr<Troop>>& troops = selfTeams.Items();
    auto id = [](const Ptr<Troop>& troop) { return troop ? troop->TroopsId() : 0; };
    for (size_t i = 1; i < troops.size(); ++i) {
      for (size_t j = i; j > 0 && id(troops[j]) < id(troops[j - 1]); --j) {
        std::swap(troops[j], troops[j - 1]);
      }
    }
  }

  // Formations of the own troops, by troop number: slot number to general id.
  Map<int32_t, int32_t> GetEmbattle(int32_t troopId) const { return embattles.Get(troopId); }
  // A troop without a lock may be edited.
  bool IsCanEdit(int32_t troopId) const {
    const bool* editable = embattleStates.Find(troopId);
    return editable == nullptr || *editable;
  }
  // The formation the server holds for the troop.
  Map<int32_t, int32_t> GetOldEmbattle(int32_t troopId) const {
    Ptr<Troop> troop = GetTroop(troopId);
    return troop ? troop->General_site() : nullptr;
  }
  // A troop without an edited formation is left as it is.
  void UpdateEmbattle(int32_t troopId, int32_t index, int32_t generalId) {
    if (Map<int32_t, int32_t> slots = embattles.Get(troopId)) slots.Set(index, generalId);
  }
  void UpdateEmbattle(int32_t troopId, Map<int32_t, int32_t> sites) {
    embattles.Set(troopId, std::move(sites));
  }
  // The number of troops the player's level allows, worked out once a visit.
  int32_t MaxTroops() {
    if (maxTroops == 0) maxTroops = TroopLimitOfLevel();
    return maxTroops;
  }
  // Removes the last own troop of that number.
  void RemoveTempEmptyEmbattle(int32_t troopId) {
    for (int i = selfTeams.Count() - 1; i >= 0; --i) {
      if (selfTeams[i] && selfTeams[i]->TroopsId() == troopId) return selfTeams.RemoveAt(i);
    }
  }
  bool IsCanAddEmbattle() {
    return selfTeams && !selfTeams.Empty() && MaxTroops() >= selfTeams.Count() + 1;
  }
  // Whether one more troop is allowed; when the limit stands in the way the player is told why.
  bool IsCanAddEmbattleOrShowReason() {
    if (!selfTeams || selfTeams.Empty()) return false;
    if (IsCanAddEmbattle()) return true;
    ShowTroopLimitReason();
    return false;
  }

  // Forgets the points, the own troops with their edited formations and locks, and the troop
  // limit, as a fight's visit ends.
  void ClearCommonTables() {
    maxTroops = 0;
    points.Clear();
    selfTeams.Clear();
    embattles.Clear();
    embattleStates.Clear();
  }

  // The player's side as the point records name their holders.
  virtual int32_t OwnSide() const = 0;
  // The first point in table order of `pointType` that the player's side holds, else 0.
  int32_t FirstOwnPoint(int32_t pointType) const { return FirstPointHeld(pointType, OwnSide()); }
  int32_t GetSelfBasePoint() const { return FirstOwnPoint(BaseCampPoint); }
  int32_t GetSelfDungeonPoint() const { return FirstOwnPoint(DungeonPoint); }

  void OnDungeonRecall(int32_t instanceId) {
    if (onRecallDungeon) onRecallDungeon(instanceId);
  }
  // Keeps the callbacks of a dungeon watch entered, replacing the last one's.
  void KeepDungeonCallbacks(Callback<void(int32_t, List<int32_t>)> onJoin,
                            Callback<void(int32_t)> onRecall, Callback<void(int32_t)> onExit) {
    onJoinDungeon = std::move(onJoin);
    onRecallDungeon = std::move(onRecall);
    onExitDungeon = std::move(onExit);
  }

  // The generals placed in the edited formations, formation by formation in map order (one placed
  // twice is listed twice). Where a slot below 0 is a lock (`slotsBelowZeroAreLocks`, the clan
  // war's), it holds nobody; elsewhere every value but 0 is a general.
  List<int32_t> GetBusyGenerals() const {
    auto busy = List<int32_t>::Make();
    for (const auto& [troopId, slots] : embattles) {
      if (!slots) continue;
      for (const auto& [slot, general] : slots) {
        if (general > 0 || (general < 0 && !slotsBelowZeroAreLocks)) busy.Add(general);
      }
    }
    return busy;
  }

  // The watch of a dungeon: the troop choice to join an instance, the recall and the exit.
  Callback<void(int32_t, List<int32_t>)> onJoinDungeon;
  Callback<void(int32_t)> onRecallDungeon;
  Callback<void(int32_t)> onExitDungeon;

 protected:
  // Says at which level one more troop is allowed, or that no level allows it.
  void ShowTroopLimitReason() { SayTroopLimitReason(selfTeams.Count() + 1, quietWithoutLimitText); }
  // The first point in table order of `pointType` that the side `clanId` holds, else 0.
  int32_t FirstPointHeld(int32_t pointType, int32_t clanId) const {
    for (const auto& [id, point] : points) {
      if (point && point->PointType() == pointType && point->Clan_id() == clanId) return id;
    }
    return 0;
  }

  PointTable points = PointTable::Make();
  TroopList selfTeams = TroopList::Make();
  FormationTable embattles = FormationTable::Make();
  Map<int32_t, bool> embattleStates = Map<int32_t, bool>::Make();
  // The cached troop limit; 0 until it is worked out.
  int32_t maxTroops = 0;
  bool slotsBelowZeroAreLocks = true;
  // The siege says nothing when no level allows another troop and that text is empty.
  bool quietWithoutLimitText = false;
};

}  // namespace vt::clan_fight
