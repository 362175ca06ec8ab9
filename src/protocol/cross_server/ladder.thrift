// The cross-server ladder: seats, rankings and fight records.

include "general/general.thrift"
include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.cross_server.ladder

/** Cross service ladder request (the cross-server ladder). */
struct VTQ_CrossServiceLadderRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** Layer to show */
  2: optional i32 layerNum
  /** Seat to challenge */
  3: optional i32 ranking_id
  /** A player */
  4: optional i32 user_id
  /** Message left for the opponent */
  5: optional string leavingMsg
  /** A fight (6, 8, 9) */
  6: optional i64 fight_id
  /** The ladder the request is about */
  7: optional i8 ladderType
  /** The general whose match page is asked for */
  8: optional i32 general_id
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_CrossServiceLadderRequestReqType {
  Ladder = 0
  Challenge = 1
  Ranking = 2
  FightRecords = 3
  SaveDefence = 4
  MyLayer = 5
  FightAction = 6
  RankingAward = 7
  RecordOpponent = 8
  QuickMessage = 9
  Layer = 10
  LayerOverview = 11
  OtherOperation = 14
  GeneralMatchFirstPart = 15
  GeneralMatchSecondPart = 16
}

/** The reply to request 218. */
struct VTQ_CrossServiceLadderResponse {
  /** Kind of answer */
  1: required i8 respType
  /** The seats of one layer, in display order */
  2: optional list<PlayerLadderInfo> playerLadderInfoList
  /** The layer that PlayerLadderInfoList belongs to */
  3: optional i32 layerNum
  /** The layer of the player's own seat */
  4: optional i32 myLayerNum
  /** Number of layers */
  5: optional i32 tatolLayerNum
  /** Challenges the player has left */
  6: optional i32 challengeNum
  /** Seconds the player's seat has been producing */
  7: optional i32 duration
  /** The items the player's seat yields */
  8: optional list<resource.VTQ_ResourceResponse> resourceList
  /** Ranking rows */
  9: optional list<LadderRanking> ladderRankingList
  /** The player's fight records */
  10: optional list<FightRecord> fightRecordList
  /** The opponent whose seat is marked */
  11: optional i32 target_user_id
  /** Seconds of a countdown that the client lowers by one every second */
  12: optional i32 countDown
  /** Result of a challenge */
  13: optional i8 state
  /** The fight of a challenge result */
  14: optional i64 fight_id
  /** The opponent's seat in a challenge result */
  15: optional PlayerLadderInfo playerLadderInfo
  /** State of the ranking panel's award control */
  16: optional i8 award_state
  /** The generals of a challenge result, each with its attributes */
  17: optional list<general.VTQ_GeneralResponse> generalList
  /** Layer number to the number of players on it */
  18: optional map<i32, i32> layerPlayerNumMap
  /** Seats per layer */
  19: optional i32 maxPlayerNum
  /** The ladder the reply is about */
  20: optional i8 ladderType
  /** The names of the ladders that run */
  21: optional list<string> ladderList
  /** Goto command run by the ladder screen's shop control */
  22: optional string shopCmdGoTo
  /** General match page */
  23: optional i32 user_id
  /** General match page */
  24: optional string rankingStr
  /** General match page */
  25: optional string userName
  /** General match page */
  26: optional map<i8, string> recommendTitle
}

/** Kinds of answer (respType) */
enum VTQ_CrossServiceLadderResponseRespType {
  LadderPage = 0
  ChallengeResult = 1
  RankingList = 2
  FightRecords = 3
  LayerLayerNumBecomesSelected = 5
  AwardCountdownAwardState = 7
  FightRecordPanelCloses = 8
  SeatsChosenLayer = 10
  LayerMapMarkedFull = 11
  ListLadders = 13
  GeneralMatchPagesFirst = 15
  GeneralMatchPagesSecond = 16
}

/** A seat. */
struct PlayerLadderInfo {
  /** Seat id */
  1: optional i32 ranking_id
  /** The holder */
  2: optional i32 user_id
  /** The holder's portrait */
  3: optional i32 icon
  /** Two parts joined by '#' */
  4: optional string userName
  /** No reader */
  5: optional i32 fighting
  /** No reader */
  6: optional i32 level
  /** The items the seat yields, each shown as a rate like the reply's ResourceList */
  7: optional list<resource.VTQ_ResourceResponse> resourceList
  /** No reader */
  8: optional string clan_name
  /** The seat's trait */
  9: optional i8 trait
  /** The holder's fighting capacity shown on the card */
  10: optional i64 fighting_long
}

/** A ranking row. */
struct LadderRanking {
  /** Rank */
  1: required i32 ranking_id
  /** The player */
  2: optional i32 user_id
  /** Name */
  3: optional string playerName
  /** Score */
  4: optional i32 score
  /** Items shown on the row */
  5: optional list<resource.VTQ_ResourceResponse> resourceList
}

/** A fight record row. */
struct FightRecord {
  /** The fight */
  1: required i64 fight_id
  /** 1: the row shows the first result text */
  2: optional i8 fight_state
  /** The opponent */
  3: optional i32 target_user_id
  /** The opponent's name */
  4: optional string targetName
  /** The opponent's level */
  5: optional i32 targetLvl
  /** Description line */
  6: optional string fightDesc
  /** Message the opponent left */
  7: optional string leavingMsg
  /** Seconds since the fight */
  8: optional i32 fightTime
  /** No reader */
  9: optional i32 attanker_user_id
  /** No reader */
  10: optional string attankerName
  /** No reader */
  11: optional i32 attankerLvl
}
