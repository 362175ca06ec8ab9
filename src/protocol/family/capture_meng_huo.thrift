// The campaign to capture Meng Huo: map sites, events, bosses, buffs, draws and war reports.

include "activity/treasure_chest.thrift"
include "item/resource.thrift"
include "session/ranking.thrift"

namespace * com.dromel.messages
namespace py vtq.family.capture_meng_huo

/** Capture meng huo request (the campaign to capture Meng Huo). */
struct VTQ_CaptureMengHuoRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** A site of the map by its capture_id */
  2: optional i32 capture_id
  /** The troop */
  3: optional i32 task_id
  /** The resource id of the medicament used */
  4: optional i32 goods_id
  /** The score threshold of the score box claimed */
  5: optional i32 integral
  /** The player's troops, each a list of six general ids by formation position, 0 for an empty */
  6: optional list<list<i32>> battleList
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_CaptureMengHuoRequestReqType {
  WalkSite = 1
  ConfirmEvent = 3
  ClaimScoreBox = 4
  ListTroopsTroopEditor = 5
  ListBossesDrops = 6
  OpenLottery = 7
  Draw = 8
  SaveTroops = 9
  ChallengeBoss = 10
  Fight = 11
  ListTroopsMedicaments = 20
  UseMedicament = 21
  ListWarReport = 22
  ListRanking = 90
}

/** Capture meng huo record (the campaign to capture Meng Huo). */
struct VTQ_CaptureMengHuoResponse {
  /** Operation the request asks for */
  1: optional i8 reqType
  /** The sites of the map */
  2: optional list<CaptureMengHuoInfo> captureMengHuoLines
  /** The event's medicaments */
  3: optional list<resource.VTQ_ResourceResponse> reserveResource
  /** Chests on sites */
  4: optional map<i32, i32> chestMap
  /** Sites already passed */
  5: optional list<i32> used_capture_ids
  /** Buffs. Kind 0 */
  6: optional map<i32, CaptureMengHuoBufferInfo> bufferList
  /** Score boxes */
  7: optional list<CaptureMengHuoIntegralInfo> captureIntegralList
  /** The lines between sites */
  8: optional list<CaptureMengHuoBlockedInfo> captureBlockedLines
  /** The player's event score */
  9: optional i32 integral
  /** A remaining count shown with the format of ConstDict text 21422 */
  10: optional i32 surplus
  /** The avatar's site */
  11: optional i32 capture_id
  /** The quest type of the event's prop tasks, sent as the quest type of the activity quest */
  12: optional i32 questType
  /** The event of the site reached */
  13: optional CaptureMengHuoEventInfo captureMengHuoEventInfo
  /** Bosses. Entry 0 is the boss of a fight event */
  14: optional list<CaptureMengHuoBossInfo> captureBossList
  /** The state of the player's generals by general id */
  15: optional map<i32, CaptureMengHuoGeneralInfo> generalMap
  /** The player's troops in the form of the request's battleList */
  16: optional list<list<i32>> battleList
  /** The number of troops the player may form */
  17: optional i8 battleMaxSize
  /** Seconds until the event ends */
  18: optional i32 countDown
  /** The lottery */
  19: optional CaptureMengHuoDrawInfo drawInfo
  /** Health added to the avatar */
  20: optional i32 captureAddHp
  /** The boss's troops, in the form of battleList */
  21: optional list<list<i32>> tarBattleList
  /** The state of the boss's generals by general id */
  22: optional map<i32, CaptureMengHuoGeneralInfo> tarGeneralMap
  /** The event's ranking rows */
  23: optional list<ranking.TopPlayerResponse> tops
  /** The rows of the war report */
  24: optional list<CaptureMengHuoFightRecord> fightRecord
}

/** Kinds of answer (reqType) */
enum VTQ_CaptureMengHuoResponseReqType {
  FullStateMap = 0
  AnswerWalk = 1
  BuffsChanged = 2
  EventConfirmed = 3
  ScoreBoxClaimed = 4
  Troops = 5
  Bosses = 6
  LotteryOpened = 7
  DrawResult = 8
  TroopsSaved = 9
  BattlePrepared = 10
  BattleResult = 11
  TroopsMedicaments = 20
  MedicamentUsed = 21
  WarReport = 22
  LotteryAvailable = 23
  SitesReset = 24
  Ranking = 90
  EventOver = 100
}

/** One site (node) of the map. */
struct CaptureMengHuoInfo {
  /** The site's id, by which the walk request */
  1: required i32 capture_id
  /** The name shown on the site */
  2: optional string capture_name
  /** The site's sprite number */
  3: optional i32 capture_icon
  /** A site id, kept up to date by updates and not otherwise read by the client */
  4: required i32 after_capture_id
  /** A site id, kept up to date by updates and not otherwise read by the client */
  5: required i32 left_capture_id
  /** The site's state */
  6: optional i8 capture_state
}

/** One line drawn between sites. */
struct CaptureMengHuoBlockedInfo {
  /** The line's id */
  1: required i32 id
  /** The line's sprite number */
  2: optional i32 icon
  /** A site id, kept up to date by updates and not otherwise read by the client */
  3: required i32 after_capture_id
  /** A site id, kept up to date by updates and not otherwise read by the client */
  4: required i32 left_capture_id
  /** The line's look */
  5: optional i8 state
}

/** The event of the site the avatar reached. */
struct CaptureMengHuoEventInfo {
  /** The event's id */
  1: required i32 event_id
  /** The event's name */
  2: required string event_name
  /** The title of the event dialog and of the fight dialog */
  3: required string title
  /** The event's picture */
  4: optional i32 icon
  /** The kind of event */
  5: optional i32 capture_type
  /** The score of the event */
  6: optional i32 integral
  /** The event's rewards, one item cell each */
  7: optional list<resource.VTQ_ResourceResponse> dropResource
  /** The event's description */
  8: optional string desc
  /** The rule of a special event */
  9: optional i32 rule_type
}

/** One boss, shown like a player (name, server, portrait) and naming a user id. */
struct CaptureMengHuoBossInfo {
  /** The boss's site */
  1: required i32 capture_id
  /** The boss's name */
  2: optional string tarName
  /** The boss's portrait */
  3: optional i32 icon
  /** The level shown */
  4: optional i32 level
  /** The server of the boss's player */
  5: optional string serverName
  /** The combat power shown */
  6: optional i64 fighting
  /** The boss's drops, one item cell each in the fight dialog */
  7: optional list<resource.VTQ_ResourceResponse> dropResource
  /** The score for the boss */
  8: optional i32 integral
  /** 1 shows the boss's state mark in the boss drop list */
  9: optional i8 state
  /** The user id of the boss's player */
  10: optional i32 userId
}

/** One buff. */
struct CaptureMengHuoBufferInfo {
  /** The picture of the event that gave the buff */
  1: optional i32 icon
  /** The event's name */
  2: optional string event_name
  /** The buff dialog's title */
  3: optional string title
  /** The score */
  4: optional i32 integral
  /** Not read by the client */
  5: optional string desc
  /** The buff's icon */
  6: optional i32 buffer_icon
  /** The buff's description */
  7: optional string buffer_desc
}

/** One score box. */
struct CaptureMengHuoIntegralInfo {
  /** The score the box needs */
  1: required i32 integral
  /** 0 not claimed */
  2: optional i32 state
  /** The box's sprite number */
  3: optional i32 icon
  /** The box's rewards, previewed when the box is tapped while not claimable */
  4: optional list<resource.VTQ_ResourceResponse> reserveResource
}

/** The lottery. */
struct CaptureMengHuoDrawInfo {
  /** The lottery's stage */
  1: required i32 draw_type
  /** The slots of the wheel in list order */
  2: optional list<treasure_chest.DrawResourceResponse> itemResource
  /** The number drawn */
  3: optional i32 num
  /** The cost of one item draw */
  4: optional resource.VTQ_ResourceResponse useResource
}

/** The state of one general in the event. */
struct CaptureMengHuoGeneralInfo {
  /** The general's health */
  1: optional i64 hp
  /** The general's full health */
  2: optional i64 maxHp
  /** The general's combat power */
  3: optional i64 fighting
  /** The level shown on the boss's general icons */
  4: optional i32 level
}

/** One row of the war report. */
struct CaptureMengHuoFightRecord {
  /** The battle's id */
  1: required i64 fight_id
  /** The outcome */
  2: optional i8 fight_state
  /** The opponent's user id */
  3: optional i32 target_user_id
  /** The opponent's name */
  4: optional string targetName
  /** The opponent's level */
  5: optional i32 targetLvl
  /** The row's text */
  6: optional string fightDesc
  /** The combat power shown in the row */
  7: optional i64 fighting
  /** The opponent's general portrait id */
  8: optional i32 targetIcon
}
