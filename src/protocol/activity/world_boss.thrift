// The world boss fight: menus, bosses, players, inspiration, rankings and awards.

include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.activity.world_boss

/** World boss fight request (the world boss fight). */
struct WorldBossFightRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** Activity id */
  2: optional i8 activity_id
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** The envelope of every world boss reply. */
struct WorldBossFightResponse {
  /** Kind of answer */
  1: required i8 respType
  /** The activity's menu */
  2: optional WorldBossMenuResponse bossMenu
  /** The fight menu */
  3: optional BossFightMenuResponse bossFightMenu
  /** The fight's state and rankings */
  4: optional BossFightResponse bossFight
  /** Bosses */
  5: optional list<BossInfoResponse> bossInfoList
  /** Players */
  6: optional list<PlayerBossFightResponse> bossPlayerList
  /** One player */
  7: optional PlayerBossFightResponse bossPlayer
  /** One player's damage */
  8: optional PlayerBossFightHarmResponse playerBossFightHarm
  /** The end of a fight with its awards */
  9: optional BossFightTheEndResponse bossFightTheEnd
  /** Inspiration offers */
  10: optional BossFightMenuInspireResponse bossFightMenuInspire
}

/** The activity's menu. */
struct WorldBossMenuResponse {
  /** Activity id */
  1: optional i32 activity_id
  /** Activity name */
  2: required string activity_name
  /** State */
  3: optional i32 state
  /** Times */
  4: optional i32 times
  /** The last ranking of players */
  5: optional list<PlayerBossFightResponse> lastPlayerRanking
  /** Rules text */
  6: optional string rules
  /** The boss */
  7: optional BossInfoResponse bossInfo
}

/** One boss. */
struct BossInfoResponse {
  /** Boss id */
  1: required i32 boss_id
  /** Maximum hit points */
  2: optional i32 maxHp
  /** Hit points */
  3: optional i32 hp
  /** State */
  4: optional i8 sate
  /** Image id */
  5: optional i32 image
  /** Picture index */
  6: optional i32 chartlet_index
  /** Name */
  7: optional string name
  /** Buff ids */
  8: optional list<i32> buff
}

/** One player. */
struct PlayerBossFightResponse {
  /** Operation the request asks for */
  1: optional i8 reqType
  /** Player id */
  2: optional i32 user_id
  /** Player name */
  3: optional string name
  /** Rank */
  4: optional i32 ranking
  /** Image id */
  5: optional i32 image
  /** Effect */
  6: optional i8 effect
  /** Issue */
  7: optional i8 issue
  /** Specialty */
  8: optional i32 specialty
  /** Equipment ids */
  9: optional list<i32> equipment
}

/** One player's damage. */
struct PlayerBossFightHarmResponse {
  /** Player id */
  1: required i32 user_id
  /** Damage */
  2: required i32 harm
  /** Hit points */
  3: required i32 hp
}

/** A list of players. */
struct ListPlayerBossFightResponse {
  /** Players */
  1: required list<PlayerBossFightResponse> bossPlayer
}

/** The fight menu. */
struct BossFightMenuResponse {
  /** Activity id */
  1: required i8 activityId
  /** Boss name */
  2: required string bossName
  /** Icon id */
  3: required i32 icon
  /** Date and time */
  4: required i32 dateTime
  /** Inspiration offers */
  5: optional BossFightMenuInspireResponse bossFightMenuInspire
  /** Number of players */
  6: optional i32 number_of_people
  /** The fight's state and rankings */
  7: optional BossFightResponse bossFightResponse
  /** Players */
  8: optional list<PlayerBossFightResponse> bossPlayer
}

/** The inspiration offers. */
struct BossFightMenuInspireResponse {
  /** Inspiration */
  1: optional i8 inspire
  /** Forces time */
  2: optional i32 forcesTime
  /** Gold inspiration */
  3: optional i32 inspireGold
  /** Its probability, as text */
  4: optional string inspireGoldProbability
  /** Its bonus */
  5: optional i32 inspireGoldAdd
  /** Legion inspiration */
  6: optional i32 inspireLegion
  /** Its probability, as text */
  7: optional string inspireLegionProbability
  /** Its bonus */
  8: optional i32 inspireLegionAdd
}

/** The fight's state. */
struct BossFightResponse {
  /** Number of players */
  1: optional i16 number_of_people
  /** Damage ranking */
  2: optional list<BossFightRankingResponse> harmRanking
  /** Hit-combo ranking */
  3: optional list<BossFightRankingResponse> hitComboRanking
  /** Damage */
  4: optional i32 harm
  /** Damage share */
  5: optional double harm_percent
  /** Hit combo */
  6: optional i32 hitCombo
  /** Cooldown time */
  7: optional i32 cdTime
}

/** One ranking entry. */
struct BossFightRankingResponse {
  /** Rank */
  1: required i8 rankingID
  /** Player name */
  2: required string name
  /** Damage */
  3: optional i32 harm
  /** Damage share */
  4: optional double harm_percent
  /** Hit combo */
  5: optional i32 hitCombo
  /** Player id */
  6: optional i32 userid
  /** The entry is the player's own */
  7: optional bool isSelf
}

/** The end of a fight. */
struct BossFightTheEndResponse {
  /** Result text */
  1: optional string result
  /** Rewards */
  2: optional list<resource.VTQ_ResourceResponse> listResponse
  /** Damage awards */
  3: optional list<BossFightAwardResponse> bossHarmAward
  /** Hit-combo awards */
  4: optional list<BossFightAwardResponse> bossComboAward
  /** Awards for the kill */
  5: optional list<BossFightAwardResponse> killBossAward
}

/** One award to one player. */
struct BossFightAwardResponse {
  /** Index */
  1: required i32 index
  /** Player id */
  2: required i32 user_id
  /** Player name */
  3: required string name
  /** Rewards */
  4: optional list<resource.VTQ_ResourceResponse> resourceList
}
