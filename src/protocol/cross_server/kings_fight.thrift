// The kings-fight arena with its stages, bets and constructions.

include "clan/notice.thrift"
include "cross_server/contest.thrift"

namespace * com.dromel.messages
namespace py vtq.cross_server.kings_fight

/** Kings fight request (the kings-fight arena with its stages, bets and constructions). */
struct KingsFightRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** A match: the Against_id that the two entries of a pair share */
  2: optional i32 against_id
  /** The player bet on */
  3: optional i32 bet_user_id
  /** Stake */
  4: optional i32 bet_money
  /** Server of the player bet on */
  5: optional i32 bet_user_server_id
  /** A stage */
  6: optional i32 groupId
  /** The player's formations as the multi-formation editor returns them */
  7: optional map<i32, map<i32, i32>> generalFormation
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum KingsFightRequestReqType {
  Arena = 0
  Stage = 1
  Match = 2
  Bet = 3
  MatchAction = 4
  Awards = 5
  SaveFormations = 6
  FormationState = 7
}

/** Kings fight answer (the kings-fight arena with its stages, bets and constructions). */
struct KingsFightResponse {
  /** Kind of reply */
  1: required i8 resType
  /** No reader */
  2: optional string title
  /** A text: for resType 1 the stage's notice */
  3: optional string content
  /** No reader */
  4: optional i8 state
  /** No reader */
  5: optional list<string> betList
  /** No reader */
  6: optional list<string> bodyValueList
  /** No reader */
  7: optional list<KingsFightLogResponse> kingsFightLogList
  /** No reader */
  8: optional list<KingsResponse> kingsList
  /** No reader */
  9: optional list<KingsFightTableResponse> kingsFightList
  /** No reader */
  10: optional i32 fight_times
  /** No reader */
  11: optional i8 fight_propress
  /** No reader */
  12: optional notice.KingsMoBaiResponse kingsMoBaiResponse
  /** No reader */
  13: optional i8 kings_fight_type
  /** The stages, one button each, in list order */
  14: optional list<AdvanceGroup> advanceGroupList
  /** ResType 0 */
  15: optional i32 groupPropress
  /** State of the formation controls */
  16: optional i8 formationState
  /** Entered players */
  17: optional list<contest.EnterPlayerInfo> enterPlayerInfoList
  /** ResType 1 */
  18: optional i32 countdown
  /** The player's formations */
  19: optional map<i32, map<i32, i32>> generalFormation
  /** ResType 5 */
  20: optional list<contest.AdvanceAward> advanceAwardList
}

/** Values of kings fight formation state */
enum KingsFightFormationState {
  Inactive = 0
  Active = 1
  SecondHidden = 2
  BothHidden = 3
}

/** Kinds of answer (resType) */
enum KingsFightResponseResType {
  FormationsReplaced = 0
  PanelStageGroupPropressShown = 1
  MatchWindowOpensItem = 2
  BetUpdate = 3
  DetailWindowOpensText = 5
  FormationsSaved = 6
  MakesSecondFormationControl = 7
}

/** A stage. */
struct AdvanceGroup {
  /** Stage id */
  1: optional i32 groupId
  /** The stage button's label */
  2: optional string groupName
}

/** Element of KingsList. */
struct KingsResponse {
  1: required string fight_times
  2: required i32 user_id
  3: required string user_name
  4: optional string server_name
  5: optional i8 type
}

/** Element of KingsFightList. */
struct KingsFightTableResponse {
  1: required i32 against_id
  2: required i32 user_id
  3: required string user_name
  4: required i32 target_user_id
  5: required string target_name
  6: required i8 state
  7: required i64 fight_id
  8: required bool isFinish
  9: required i8 isBet
  10: optional i32 user_icon
  11: optional i32 target_user_icon
}

/** Element of KingsFightLogList. */
struct KingsFightLogResponse {
  1: required string fight_name
  2: required i32 user_id
  3: required string user_name
  4: required i32 target_user_id
  5: required string target_name
  6: required i8 state
  7: required i64 fight_id
}

/** Bet msg record (the kings-fight arena with its stages, bets and constructions). */
struct BetMsgResponse {
  1: required i32 against_id
  2: required i32 user_id
  3: required string user_name
  4: required i32 user_level
  5: required i32 user_fighting_capacity
  6: required i32 body_price
  7: required i32 target_user_id
  8: required string target_name
  9: required i32 target_level
  10: required i32 target_fighting_capacity
  11: required i32 target_body_price
  12: required i32 bet_money_one
  13: required i32 bet_money_two
  14: required i32 bet_money_three
  15: optional i32 user_server_id
  16: optional i32 target_user_server_id
}

/** Construct record (the kings-fight arena with its stages, bets and constructions). */
struct ConstructResponse {
  1: required i8 constructType
  2: required string name
  3: required i32 level
  4: required string desc
  5: required i32 needMoney
  6: required i32 cdTime
  7: optional string needCondition
  8: optional string quickUpgrade
  9: optional i32 image
}
