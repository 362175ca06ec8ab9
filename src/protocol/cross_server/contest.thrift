// The cross-server contest: registration, preliminaries, finals and rankings.

include "general/general.thrift"
include "item/resource.thrift"
include "session/player_attribute.thrift"

namespace * com.dromel.messages
namespace py vtq.cross_server.contest

/** Cross service fight request (the cross-server contest). */
struct VTQ_CrossServiceFightRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** Which contest ranking reqType 6 asks for */
  2: optional i8 rankingType
  /** Formations to save */
  3: optional map<i32, map<i32, i32>> genrealMap
  /** The first of the two neighbouring preliminary formations to swap */
  4: optional i8 replaceFormationIndex
  /** The battle to replay */
  5: optional i64 fight_id
  /** The other player the operation is about */
  6: optional i32 userId
  /** Finals stage */
  7: optional i32 groupId
  /** Finals pairing id */
  8: optional i32 against_id
  /** Finals war zone the operation refers to */
  9: optional i32 warZone
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_CrossServiceFightRequestReqType {
  GetCurrentStage = 0
  RegisterContest = 1
  SavePreliminaryFormations = 2
  SwapTwoNeighbouringPreliminary = 3
  FightNextPreliminaryRound = 4
  ListPlayersBattleReports = 5
  ShowContestRanking = 6
  WorshipTopPlayerServer = 7
  ReplayBattle = 8
  LikeRankedPlayer = 9
  OpenFinalsPairing = 10
  SupportPlayerFinalsPairing = 11
  ShowAdvanceAwards = 12
  BrowseBracket = 14
  SaveFinalsFormations = 15
}

/** Cross service fight answer (the cross-server contest). */
struct VTQ_CrossServiceFightResponse {
  /** Kind of answer */
  1: required i8 respType
  /** Registration stage data */
  2: optional PlayerRegister playerRegister
  /** Preliminary stage data */
  3: optional PreliminaryRound preliminaryRound
  /** Finals data */
  4: optional FinalsInfo finalsInfo
  /** The stage to show */
  5: optional i8 showType
  /** Ranking rows for RespType 6 */
  6: optional list<PlayerCrossServiceRanking> playerCrossServiceRankingList
  /** The first of the two swapped formations */
  7: optional i8 successIndex
  /** Battle reports for RespType 5 */
  8: optional list<PlayerBattleReport> playerBattleReportList
  /** War zone of the data shown */
  9: optional i32 warZone
  /** Ranking screen countdown, in seconds */
  10: optional i32 countdown
  /** Likes the player has left to give in the ranking */
  11: optional i32 surplusLikeNum
}

/** Kinds of answer (respType) */
enum VTQ_CrossServiceFightResponseRespType {
  GetCurrentStage = 0
  SavePreliminaryFormations = 2
  SwapTwoNeighbouringPreliminary = 3
  FightNextPreliminaryRound = 4
  ListPlayersBattleReports = 5
  ShowContestRanking = 6
  OpenFinalsPairing = 10
  SupportPlayerFinalsPairing = 11
  ShowAdvanceAwards = 12
  BrowseBracket = 14
  SaveFinalsFormations = 15
}

/** Player register record (the cross-server contest). */
struct PlayerRegister {
  /** The contest's rewards */
  1: optional list<resource.VTQ_ResourceResponse> awardList
  /** The best players of the player's own server */
  2: optional list<ThisServerTopPlayer> thisServerTopPlayerList
  /** 0: not registered, the register button */
  3: optional i8 registerState
  /** Seconds counted down on the registration screen, one per second */
  4: optional i32 countdown
  /** 1: the screen uses its first layout */
  5: optional i8 isFirst
  /** A number shown through the format text of constant 7074 */
  6: optional i32 activity_num
}

/** Element of PlayerRegister.ThisServerTopPlayerList. */
struct ThisServerTopPlayer {
  /** The player's name */
  1: optional string name
  /** The player's id */
  2: optional i32 userId
  /** Appearance of the 3D figure */
  3: optional list<player_attribute.UpdatePlayerAttributeResponse> attribute
  /** Text shown verbatim under the figure */
  4: optional string warZoneProgress
  /** Non-zero */
  5: optional i8 isWorship
}

/** Preliminary round record (the cross-server contest). */
struct PreliminaryRound {
  /** The player's own entry */
  1: optional list<PlayerAgainstDate> playerAgainstDateList
  /** Preliminary rounds the player may still fight */
  2: optional i8 laveNum
  /** Shown through the format text of constant 7067 */
  3: optional i8 totalRounds
  /** The player's preliminary formations */
  4: optional map<i32, map<i32, i32>> generalMaps
  /** In the reply to reqType 4 */
  5: optional list<i32> stateList
}

/** Element of PreliminaryRound.PlayerAgainstDateList. */
struct PlayerAgainstDate {
  /** The contestant's id */
  1: optional i32 user_id
  /** Name shown on the opponent's portrait */
  2: optional string userName
  /** The contestant's preliminary points */
  3: optional i32 integralNum
  /** The contestant's rank in the preliminaries */
  4: optional i32 ranking
  /** The contestant's formations in this round */
  5: optional list<GeneralFormation> generalFormationList
  /** The opponent's server */
  6: optional string serverIdStr
  /** Portrait icon id of the contestant */
  7: optional i32 icon
}

/** Element of PlayerAgainstDate.GeneralFormationList. */
struct GeneralFormation {
  /** Pairing key */
  1: optional i32 against_id
  /** Formation index */
  2: optional i8 index
  /** The generals of the formation */
  3: optional list<general.VTQ_GeneralResponse> generalList
}

/** Finals info record (the cross-server contest). */
struct FinalsInfo {
  /** The players of the bracket being shown */
  1: optional list<EnterPlayerInfo> enterPlayerInfoList
  /** The player's current stage of the finals */
  2: optional i32 groupPropress
  /** Seconds */
  3: optional i32 countdown
  /** The player's finals formations */
  4: optional map<i32, map<i32, i32>> generalFormation
  /** The player's war zone */
  5: optional i32 warZone
  /** The rows of the advance awards window */
  6: optional list<AdvanceAward> advanceAwardList
  /** Text shown on the finals screen */
  7: optional string content
  /** The highest war zone */
  8: optional i32 maxWarZone
  /** The highest stage that can be browsed */
  9: optional i32 maxPropress
  /** The lowest stage that can be browsed */
  10: optional i32 minPropress
  /** In reply 10 */
  11: optional i64 fightId
  /** 1: the formations may be changed now, the formation button is active */
  12: optional i8 layoutState
}

/** Element of FinalsInfo.EnterPlayerInfoList and of the kings-fight arena's list. */
struct EnterPlayerInfo {
  /** The player's rank in the arena's entry list */
  1: optional i32 rankingId
  /** The player's id */
  2: optional i32 user_id
  /** The player's name */
  3: optional string userName
  /** Number shown on the arena's entry row */
  4: optional i32 contribute
  /** The player's reward */
  5: optional list<resource.VTQ_ResourceResponse> award
  /** The pairing's id */
  6: optional i32 against_id
  /** Portrait icon id */
  7: optional i32 user_icon
  /** Support state as seen by the viewing player */
  8: optional i8 isBet
  /** 1 shows the win mark on the versus card */
  9: optional i8 state
  /** Text shown on the portrait of the versus card */
  10: optional string cabinet
  /** The player's generals */
  11: optional list<general.VTQ_GeneralResponse> generalList
  /** Supports the player has received */
  12: optional i32 supportNum
  /** Appearance of the player's 3D figure on the bracket */
  13: optional list<player_attribute.UpdatePlayerAttributeResponse> attributeList
}

/** Element of FinalsInfo.AdvanceAwardList and of the kings-fight arena's award list. */
struct AdvanceAward {
  /** The row's title */
  1: optional string name
  /** The row's text */
  2: optional string content
  /** The row's rewards */
  3: optional list<resource.VTQ_ResourceResponse> award
}

/** Element of the response's PlayerBattleReportList. */
struct PlayerBattleReport {
  /** The entry's headline */
  1: optional string fightMsg
  /** The battles of the entry, in order */
  2: optional list<PlayerBattleReportInfo> playerBattleReportInfoList
}

/** Element of PlayerBattleReport.PlayerBattleReportInfoList. */
struct PlayerBattleReportInfo {
  /** Outcome for the player */
  1: optional i8 fightState
  /** The battle's id for the replay */
  2: optional i64 fightId
  /** The player's portrait */
  3: optional i32 icon
  /** The opponent's portrait, same kind */
  4: optional i32 targetIcon
}

/** Element of the response's PlayerCrossServiceRankingList. */
struct PlayerCrossServiceRanking {
  /** Rank, the first column of war-zone rows */
  1: optional i32 rankingId
  /** The player's name */
  2: optional string name
  /** The player's fighting power, on war-zone rows */
  3: optional i64 fighting
  /** The player's server */
  4: optional string serverId
  /** The player's clan */
  5: optional i8 clanId
  /** Number of rounds */
  6: optional i32 roundsNum
  /** Points */
  7: optional i32 integral
  /** The reward for the row's rank */
  8: optional list<resource.VTQ_ResourceResponse> award
  /** The player's war zone */
  9: optional i32 warZone
  /** Likes received */
  10: optional i32 likeNum
  /** The viewer has already liked this row */
  11: optional bool isLike
  /** Text of the player's advancement */
  12: optional string advanceStr
  /** The player's id */
  13: optional i32 userId
  /** Shown in the first column of the own server's list and of the own row */
  14: optional i32 level
  /** 1: row of the war-zone ranking */
  15: optional i8 type
  /** Sprite id of the reward badge on war-zone rows */
  16: optional i32 awardIcon
}
