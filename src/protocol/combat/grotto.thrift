// The grotto tower, its elite generals, quests and ranking.

namespace * com.dromel.messages
namespace py vtq.combat.grotto

include "item/resource.thrift"

/** Grotto operations: fight, reset, sweep, quests and the hard grotto. */
struct MagicCaveRequest {
  /** Operation asked for; values in MagicCaveRequestReqType. */
  1: required i8 reqType
  /** Id of the layer (reqType 1) or of the elite general (reqType 7, 8) acted on; 0 otherwise. */
  2: optional i32 dungeon_general_id
  /** Map id of that layer or elite general; 0 otherwise. */
  3: optional i32 dungeon_map_id
  /** Number of sweeps: 1 for reqType 7, 0 otherwise. */
  4: optional i32 clear_up_time
  /** QuestID of the quest whose reward is claimed (reqType 6); 0 otherwise. */
  5: optional i32 quest_id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of MagicCaveRequest.reqType. */
enum MagicCaveRequestReqType {
  Load = 0
  FightLayer = 1
  Reset = 2
  LoadHard = 3
  Sweep = 4
  Quests = 5
  ClaimQuest = 6
  SweepHardGeneral = 7
  FightHardGeneral = 8
  SpareKey = 9
  MoreHardFights = 10
}

/** State of the grotto tower and the answers to its operations. */
struct MagicCaveResponse {
  /** Kind of answer; values in MagicCaveResponseRespType. */
  1: required i8 respType
  /** The grotto ranking rows. */
  2: optional list<MagicCaveRanking> magicCaveRankingList
  /** The layers of the current page in tower order (respType 0, 2). */
  3: optional list<MagicCaveLayer> magicCaveLayerList
  /** Display text of the resets left. */
  4: optional string reset_times
  /** Display text of the layer fights left. */
  5: optional string fight_times
  /** First tip text of the grotto screen. */
  6: optional string tip_1
  /** Second tip text. */
  7: optional string tip_2
  /** Third tip text. */
  8: optional string tip_3
  /** All grotto quests (respType 5); the changed quest as first element (respType 6). */
  9: optional list<MagicCaveQuest> magicCaveQuestList
  /** The elite generals in display order (respType 3). */
  10: optional list<MagicCaveGeneral> magicCaveGeneralList
  /** Fight power in 32 bits; not read by the client. */
  11: optional i32 fighting
  /** True: layers can still be fought (challenge mode); false: only sweeping is left (sweep mode). */
  12: optional bool fight_state
  /** The rewards of a sweep (respType 4), shown when the sweep has run through its layers. */
  13: optional list<resource.VTQ_ResourceResponse> awardResourceList
  /** Not read by the client. */
  14: optional string tip_4
  /** Display text of the elite fights left. */
  15: optional string elite_fight_times
  /** The player's fight power, shown as decimal text. */
  16: optional i64 fighting_long
}

/** Values of MagicCaveResponse.respType. */
enum MagicCaveResponseRespType {
  FullState = 0
  LayerResult = 1
  TowerReset = 2
  HardList = 3
  SweepResult = 4
  Quests = 5
  QuestChanged = 6
  EliteFightsLeft = 7
  EliteResult = 8
  EliteFightsLeftToo = 10
  ResultAtOnce = 66
}

/** One layer of the grotto tower. */
struct MagicCaveLayer {
  /** Id of the layer. */
  1: optional i32 dungeon_general_id
  /** Map id of the layer; the pair of both ids identifies a layer. */
  2: optional i32 dungeon_map_id
  /** Name shown on the layer. */
  3: optional string dungeon_general_name
  /** Not read by the client. */
  4: required string signal
  /** Half-length portrait of the layer's general. */
  5: optional i32 image
  /** Enemy fight power, shown as text when the layer becomes the current one. */
  6: optional i32 fighting
  /** Soldier type of the enemy camp. */
  7: optional i32 soldiers_type
  /** Not read by the client. */
  8: optional i32 level
  /** 1 the current layer (the next to fight), 2 passed, 3 to be cleared by a sweep. */
  9: required i8 state
  /** Drop rewards previewed for the current layer. */
  10: optional list<resource.VTQ_ResourceResponse> dropResource
  /** The layer's treasure chest. */
  11: optional list<resource.VTQ_ResourceResponse> awardBoxResource
  /** Number of enemy soldier figures shown (no more than the figure slots of the camp). */
  12: optional i32 soldiers_num
}

/** One elite general of the hard grotto. */
struct MagicCaveGeneral {
  /** Id of the elite general; sent back with reqType 7 and 8. */
  1: optional i32 dungeon_general_id
  /** Its map id; the pair of both ids identifies the entry. */
  2: optional i32 dungeon_map_id
  /** Name. */
  3: optional string general_name
  /** General icon id, drawn gray while state is 0. */
  4: optional i32 icon
  /** Half-length portrait texture id. */
  5: optional i32 image
  /** 0 locked, 1 open, 2 passed. */
  6: optional i8 state
  /** Stars earned, shown as up to three star marks. */
  7: optional i32 star_nun
  /** First-clear rewards: previewed, and shown as an award when the general turns to passed. */
  8: optional list<resource.VTQ_ResourceResponse> firstAwardResource
  /** Drop rewards preview. */
  9: optional list<resource.VTQ_ResourceResponse> dropResource
  /** Soldier type, shown as the icon that the constant dictionary's integer map 100032 gives. */
  10: optional i32 soldiers_type
  /** Not read by the client. */
  11: optional i32 fighting
  /** Recommended fight power, shown as text. */
  12: optional i32 recommend_fighting
  /** The general's level, shown as text. */
  13: optional i32 level
  /** Unlock requirement text, shown while state is 0. */
  14: optional string required_desc
}

/** One grotto quest. */
struct MagicCaveQuest {
  /** Quest id; sent as quest_id to claim; the quest panel orders by it within a state. */
  1: required i32 questID
  /** Name. */
  2: required string questName
  /** Description. */
  3: required string questDesc
  /** 0 not yet claimable, 1 claimable (the claim button is enabled only then). */
  4: required i8 questState
  /** The quest's rewards. */
  5: optional list<resource.VTQ_ResourceResponse> resourceList
}

/** One row of the grotto ranking. */
struct MagicCaveRanking {
  /** Rank, shown as a number and as the badge that the constant dictionary's integer map 100030 gives for it. */
  1: required i32 ranking_id
  /** Player id; the row whose id equals the player's own game user id. */
  2: required i32 user_id
  /** Player name. */
  3: required string user_name
  /** The player's clan (faction) id. */
  4: required i8 clan
  /** Display text of the progress reached (the grotto layer; the expedition's stage). */
  5: required string layer_num
}
