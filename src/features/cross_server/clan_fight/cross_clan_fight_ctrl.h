#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "core/components/response_parser.h"
#include "core/singletons/vt_singleton.h"
#include "features/clan_fight/controller/clan_fight_ctrl_common.h"

namespace vt::messages {
class FightWayResponse;
class LuoyangTroopsAction;
class PointResponse;
class TroopsResponse;
class VTQ_LuoyangResponse;
}  // namespace vt::messages

namespace vt::cross_server {
struct CrossClanFightTroopSelectorSettings;
}

namespace vt::cross_server {

// `VTQ_LuoyangFightRequest.reqType` values.
enum CrossClanFightReq : int8_t {
  EnterFightReq = 0,
  PointFullReq = 1,
  MarchReq = 2,
  SaveFormationReq = 3,
  StopPointReq = 4,
  MarkPointReq = 5,
  PersonalRankReq = 7,
  LeaveFightReq = 11,
  ReplayFightReq = 12,
  SeasonRankReq = 14,
  FightLogReq = 15,
  MarchFiguresReq = 17,
  BackToBaseReq = 18,
};

// Kinds of point and states of troop the client tells apart.
enum CrossPointType : int8_t {
  BaseCampPoint = 1,
  LightPoint3 = 3,
  LightPoint4 = 4,
  MonsterPoint = 8
};
enum CrossTroopState : int8_t {
  TroopMarked = 1,
  TroopCanReturn = 2,
  TroopMarching = 3,
  TroopNotSendable = 5
};

// Where a march stands on its route at the current fight-clock time.
struct CrossWayInfo {
  // Taken from the shared list pool; the caller gives it back (`ReleaseWays`).
  Ptr<std::vector<Ptr<messages::FightWayResponse>>> ways;
  int32_t totalTime = 0;
  int32_t fromPointId = 0;
  int32_t toPointId = 0;
  // -1 once the march is over or when the route is empty.
  int32_t wayIndex = -1;
  float wayTime = 0;
  float progress = 0;
};

// The client's whole state of the cross-server clan fight, a war of two sides over a map of points
// joined by ways: the fight clock, the player's side, the scores, points, ways, the revive
// cool-downs of the player's generals and the player's own troops. It takes every fight answer
// while the map or the rule page is open, merges it field by field into what it holds (screens
// keep the stored records and see every later change) and announces each change as a game event.
// It belongs to the signed-in account: a return to login leaves nothing of it behind.
class CrossClanFightCtrl final
    : public core::VTSingletonUpdate<CrossClanFightCtrl>,
      public core::IResponseParser,
      public clan_fight::ClanFightCtrlCommon<messages::PointResponse, messages::TroopsResponse> {
 public:
  using WayTable = Map<int32_t, Ptr<messages::FightWayResponse>>;
  using WayList = std::vector<Ptr<messages::FightWayResponse>>;
  using OnSaveEmbattleCallback = Callback<void(bool)>;

  // The siege locks no slot: every value but 0 in its formations is a general.
  CrossClanFightCtrl() {
    slotsBelowZeroAreLocks = false;
    quietWithoutLimitText = true;
  }

  // Constants of the configuration the fight reads.
  static constexpr int32_t kStoreGoto = 27006;
  static constexpr int32_t kFullReviveSeconds = 27001;
  // The rule page stays the entry until this many whole seconds after the begin time.
  static constexpr int32_t kRulePageGrace = -5;
  // Delays of the fight's end: the map closes, then the end tip opens.
  static constexpr float kMapCloseDelay = 0.15f;
  static constexpr float kEndTipDelay = 0.3f;

  void OnSingletonReset() override;
  void OnSingletonUpdate(float deltaTime) override;
  void OnParseResponse(const core::ResponseWrapper& resp) override;
  void ParseResponse(const messages::VTQ_LuoyangResponse& message);

  // Entering and leaving.
  void OnEnterCrossClanFight();
  void OnEnterCrossClanFight(int64_t nowMs);
  void OpenClanRuleView();
  // The rule page hands its hold on the fight's answers back when it closes.
  void OnRuleViewClosed();
  void OnEnter();
  void OnExit();
  void Clear();
  bool IsListening() const { return mapHolds_ || ruleHolds_; }

  // Points, battles and troops.
  void OnOpenPointMenu(int32_t pointId);
  void OnEnterPoint(int32_t pointId);
  void OnEnterBattle(int32_t pointId);
  void OnExitPoint(int32_t pointId, int32_t dungeonInstanceId);
  void ResetPointBattle(int32_t pointId, int32_t dungeonInstanceId);
  void OnMarkPoint(int32_t pointId);
  int32_t GetClanTypeByPointId(int32_t pointId) const;
  // 0 nobody, 1 the player's own side, 2 the other side, from a side number (1 or 2).
  int32_t GetClanType(int32_t clanId) const;
  Ptr<messages::TroopsResponse> GetTroopByInstance(int32_t instanceId) const;
  TroopList GetCanOperationTroops() const;
  int32_t GetGeneralRevertCDTime(int32_t generalId) const;
  int32_t GetServerDurationTime(int64_t startTime) const;
  void UpdateCDTime(int32_t time);
  void UpdatePointResponse(const Ptr<messages::PointResponse>& r);
  Ptr<messages::PointResponse> UpdatePoint(const Ptr<messages::PointResponse>& stored,
                                           const Ptr<messages::PointResponse>& r) const;
  static void UpdateTroop(const Ptr<messages::TroopsResponse>& r,
                          const Ptr<messages::TroopsResponse>& updateData);
  static bool IsOwn(const messages::TroopsResponse& troop);

  // Ways and marches.
  Ptr<WayList> GetWays(const List<int32_t>& wayIds) const;
  static void ReleaseWays(Ptr<WayList> ways);
  static int32_t GetWayTotalTime(const WayList& ways);
  CrossWayInfo GetWayInfo(int64_t startTime, const List<int32_t>& wayIds) const;
  const WayList& GetConnetPathIds();

  // Other screens.
  void OnOpenSeasonRank();
  void OnOpenPersonalRank();
  void OnOpenFightLog();
  void OnOpenStore();
  void OpenEmbattle(int32_t troopId);

  // Formations: the server's of each own troop, the edited ones kept here, the troop limit.
  // Sends the edited formations that differ from the server's (247/3); one with too few generals
  // asks first and sends nothing. `callback` hears whether the save went through.
  void SaveEmbattle(OnSaveEmbattleCallback callback);
  static bool IsEmptyEmbattle(const Map<int32_t, int32_t>& site);
  static bool IsLessGeneralEmbattle(const Map<int32_t, int32_t>& site);
  // The mode makes no temporary troops.
  void AddEmbattle() {}
  void RemoveAllTempEmbattle() {}
  void SetEmbattles(FormationTable table) { embattles = table ? table : FormationTable::Make(); }
  void SetEmbattleStates(Map<int32_t, bool> states) {
    embattleStates = states ? states : Map<int32_t, bool>::Make();
  }
  // The ordinary clan fight's troop screens are opened from here as they are there; the simple
  // troop list goes without a stationed point.
  void OnOpenSelfTeamListSimple();

  // The watch of a clan dungeon point (type 7): the troop choice to join an instance and the
  // recall go to the callbacks given on entry.
  using OnJoinDungeonCallback = Callback<void(int32_t instanceId, List<int32_t> troopIds)>;
  using OnDungeonCallback = Callback<void(int32_t instanceId)>;
  void OnEnterDungeon(const Ptr<messages::PointResponse>& resp, OnJoinDungeonCallback onJoin,
                      OnDungeonCallback onRecall, OnDungeonCallback onExit);
  void OnOpenDungeonSelfTeamList(int32_t instanceId);

  // Moves the open map to a point.
  void FocusToBasePoint(int32_t pointId);
  // Opens the troop selector and fills it once it is loaded.
  void OnOpenTroopSelector(CrossClanFightTroopSelectorSettings settings);

  // The tables, in place.
  int64_t ServerTime() const { return serverTime; }
  void SetServerTime(int64_t time) { serverTime = time; }
  int32_t CdTime() const { return cdTime; }
  bool IsAttacker() const { return isAttacker_; }
  void SetIsAttacker(bool attacker) { isAttacker_ = attacker; }
  int32_t SelfClanId() const { return selfClanId_; }
  // The side number: the points name their holders by side.
  int32_t OwnSide() const override { return selfClanId_; }
  void SetSelfClanId(int32_t side) { selfClanId_ = side; }
  int32_t AttackScore() const { return attackScoreValue; }
  int32_t DefendScore() const { return defendScoreValue; }
  const WayTable& Ways() const { return ways; }
  const Map<int32_t, int32_t>& GeneralRevertCDTimes() const { return generalRevertCDTimes; }

 private:
  void Listen();
  void Unlisten();
  void EndFight();
  void MergeOwnTroops(const TroopList& troops, int8_t respType);
  // Merges each troop into the own troop of its instance, where there is one.
  void MergeIntoOwnTroops(const TroopList& troops) const;
  void ApplyActions(const List<Ptr<messages::LuoyangTroopsAction>>& actions);
  void OpenFightResult(const messages::VTQ_LuoyangResponse& message);

  int64_t serverTime = 0;
  int32_t cdTime = 0;
  bool isAttacker_ = false;
  int32_t selfClanId_ = 0;
  int32_t attackScoreValue = 0;
  int32_t defendScoreValue = 0;
  WayTable ways = WayTable::Make();
  Map<int32_t, int32_t> generalRevertCDTimes = Map<int32_t, int32_t>::Make();
  std::vector<int32_t> pathIds;
  WayList connetList;
  float _tempDeltaTime = 0;
  TroopList addList = TroopList::Make();
  // Who holds the answer registration: the map between its entry and exit, the rule page while it
  // is open. The registration ends only once neither does.
  bool mapHolds_ = false;
  bool ruleHolds_ = false;
};

}  // namespace vt::cross_server
