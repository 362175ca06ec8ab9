// General duels and comparisons between players.

namespace * com.dromel.messages
namespace py vtq.combat.duel

include "combat/fight_unit.thrift"
include "dungeon/world_map.thrift"
include "family/child_fight.thrift"

/** General duel operations: list, refresh, stages and strategies. */
struct GeneralOneVsOneRequest {
  /** Operation asked for; values in GeneralOneVsOneRequestReqType. */
  1: required i8 reqType
  /** Operation 6: the duel's own general (general_id of the FightAgainst). */
  2: optional i32 general_id
  /** Operation 6: the duel's dungeon_map_id. */
  3: optional i32 parent_general_id
  /** Operations 1 and 3: the Strategy_id of each chosen strategy, at most one per strategy type. */
  4: optional list<i32> strategyList
  /** Always 0 from this client. */
  5: optional i32 clear_up_time
  /** Operation 4: strategy type 1, 2 or 3; otherwise 0. */
  6: optional i8 strategy_type
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of GeneralOneVsOneRequest.reqType. */
enum GeneralOneVsOneRequestReqType {
  LoadDuels = 0
  FightStage = 1
  RefreshDuels = 2
  SweepStage = 3
  ListStrategies = 4
  OpenStages = 6
}

/** The duels, their stages and the strategies to choose from. */
struct GeneralOneVsOneResponse {
  /** Not read by the client. */
  1: required i8 respType
  /** The duels. */
  2: optional list<fight_unit.FightAgainst> fightAgainstList
  /** Gold one refresh of the duel list costs; shown while refreshes are left. */
  3: optional i32 need_gold
  /** The strategies of the type asked by operation 4. */
  4: optional list<world_map.Strategy> strategyList
  /** Not read by the client. */
  5: optional i32 strategy_num
  /** The stages of the duel opened by operation 6. */
  6: optional list<child_fight.ChildFightAgainst> childFightAgainstList
  /** Refreshes left; with fewer than 1 the refresh cost is hidden. */
  7: optional i32 refesh_times
  /** Most refreshes; shown with refesh_times through the format text of ConstDict key 21201. */
  8: optional i32 max_refesh_times
}

/** Compares the player with another player, or one pair of generals. */
struct VTQ_CompareRequest {
  /** Operation asked for; values in VTQ_CompareRequestReqType. */
  1: required i8 reqType
  /** The other player's user id. */
  2: optional i32 target_user_id
  /** Operation 1: the selected entry of the own side, 0 when that side has none; operation 0: 0. */
  3: optional i32 self_general_id
  /** Operation 1: the selected entry of the other side, 0 when that side has none; operation 0: 0. */
  4: optional i32 target_general_id
  /** The own side's user id: the attacker of the battle the comparison was opened from. */
  5: optional i32 attacker_user_id
  /** GeneralType of the entries compared: 0 generals, 1 children. */
  6: optional i8 generalType
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_CompareRequest.reqType. */
enum VTQ_CompareRequestReqType {
  ComparePlayers = 0
  ComparePair = 1
}

/** Both sides of a comparison. */
struct VTQ_CompareResponse {
  /** Kind of answer; values in VTQ_CompareResponseRespType. */
  1: optional i8 respType
  /** The own side's generals or children. */
  2: optional list<CompareGeneralMsg> compareGeneralMsgList
  /** The other side's generals or children. */
  3: optional list<CompareGeneralMsg> targetCompareGeneralMsgList
  /** The comparison rows, top to bottom. */
  4: optional list<CompareMsg> compareMsgList
}

/** Values of VTQ_CompareResponse.respType. */
enum VTQ_CompareResponseRespType {
  Sides = 0
  PairRows = 1
}

/** One general of a comparison side. */
struct CompareGeneralMsg {
  /** Id of the general or child; sent back in self_general_id or target_general_id. */
  1: optional i32 general_id
  /** Name shown on the entry. */
  2: optional string general_name
  /** Potential. */
  3: optional i32 general_potential
}

/** One compared aspect with both sides' values. */
struct CompareMsg {
  /** Row title. */
  1: optional string compareTapName
  /** The own side's value as text. */
  2: optional string selfDesc
  /** The other side's value as text. */
  3: optional string targetDesc
  /** The own side's value: the side with the strictly greater value is shown as the better one. */
  4: optional i64 selfValue
  /** The other side's value. */
  5: optional i64 targetValue
  /** The row has detail lines; its detail key is shown. */
  6: optional bool hasDetailsInfo
  /** The own side's detail lines. */
  7: optional list<string> selfDetailsInfo
  /** The other side's detail lines, paired with the own side's by position. */
  8: optional list<string> targetDetailsInfo
}
