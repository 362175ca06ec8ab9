// The new cross-server kings fight: fights, bets, scores, tables and weed-out rounds.

include "cross_server/kings_fight.thrift"

namespace * com.dromel.messages
namespace py vtq.cross_server.new_kings_fight

/** Request of the new cross-server kings fight. */
struct NewCrossServerKingsFightRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  2: optional i32 user_id
  3: optional i64 user_id2
  4: optional i64 fight_id
  5: optional i32 war_zone
  6: optional list<i64> fightPlayerList
  7: optional i32 check
  8: optional i32 against_id
  9: optional i64 bet_user_id
  10: optional i32 bet_money
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Record of the new cross-server kings fight. */
struct NewCrossServerKingsFightResponse {
  1: required i32 active_state
  2: required bool isApply
  /** Element record */
  3: optional list<NewCrossServerKingsHonorPlayerResponse> honorPlayerList
  /** Element record */
  4: optional list<NewCrossServerKingsTrophyResponse> listTrophy
  5: optional i32 surplusSupportNum
  6: optional i64 taoTaiTime
  7: optional string activeDesc
  8: optional string prompt_message
}

/** Record of the new cross-server kings fight. */
struct NewCrossServerKingsFightLogResponse {
  1: required string fight_name
  2: required i64 user_id
  3: required string user_name
  4: required i64 target_user_id
  5: required string target_name
  6: required i8 state
  7: required i64 fight_id
  8: optional i32 score
  9: optional i32 user_icon
  10: optional i32 target_user_icon
}

/** Record of the new cross-server kings fight. */
struct NewCrossServerFightKonckoutMatchResponse {
  1: required string fight_name
  2: required i32 win_num
  3: required i32 fail_num
  /** Text, not an integer */
  4: required string require_num
  5: required string promoted
  6: optional list<NewCrossServerKingsFightLogResponse> listFightLog
}

/** Record of the new cross-server kings fight. */
struct NewCrossScoreRankResponse {
  /** Element record */
  1: required list<NewCrossWeedOutScoreRankPlayerResponse> playerRankList
  2: required list<NewCrossPlayerFightLogResponse> logList
}

/** Record of the new cross-server kings fight. */
struct NewCrossPlayerFightLogResponse {
  1: required i32 id
  2: required i32 wheelNum
  3: required string fight_msg
  4: required i64 create_time
}

/** Record of the new cross-server kings fight. */
struct NewCrossFightResultConfirmResponse {
  1: required i32 score
  2: required i32 freeFightNum
  3: optional i32 ranking
}

/** Record of the new cross-server kings fight. */
struct NewCrossRefreshFoeResponse {
  1: required bool flag
}

/** Record of the new cross-server kings fight. */
struct NewCrossBetMsgResponse {
  1: required i32 against_id
  2: required i64 user_id
  3: required string user_name
  4: required i32 user_level
  5: required i32 user_fighting_capacity
  6: required i32 body_price
  7: required i64 target_user_id
  8: required string target_name
  9: required i32 target_level
  10: required i32 target_fighting_capacity
  11: required i32 target_body_price
  12: required i32 bet_money_one
  13: required i32 bet_money_two
  14: required i32 bet_money_three
  15: optional i32 attack_image_id
  16: optional i32 defend_image_id
  17: optional i8 attack_chartlet_index
  18: optional i8 defend_chartlet_index
  19: optional list<i32> attack_buffer_ids
  20: optional list<i32> defend_buffer_ids
  /** A field of its own */
  21: optional i64 user_fighting_capacity_long
  /** A field of its own */
  22: optional i64 target_fighting_capacity_long
}

/** The root. */
struct NewCrossServerKingsResponse {
  /** Required */
  1: required i8 type
  /** Optional */
  2: optional NewCrossServerKingsFightResponse newCrossServerKingsFightResponse
  /** Optional */
  3: optional NewCrossServerKingsFightTableListResponse newCrossServerKingsFightTableResponse
  /** Optional */
  4: optional list<NewCrossServerKingsFightLogResponse> listFightLog
  /** Optional */
  5: optional list<NewCrossServerKingsFightLogResponse> listAgainst
  /** Optional */
  6: optional NewCrossServerKingsFightWeedOutResponse fightWeedOut
  /** Optional */
  7: optional NewCrossServerKingsFightWeedOutResultResponse weeOutResult
  /** Optional */
  8: optional NewCrossScoreRankResponse scoreRankResponse
  /** Optional */
  9: optional NewCrossFightResultConfirmResponse fightResultConfirmResponse
  /** Optional */
  10: optional NewCrossRefreshFoeResponse refreshFoeResponse
  /** Optional */
  11: optional list<kings_fight.KingsResponse> kingsList
  /** Optional */
  12: optional list<string> betList
  /** Optional */
  13: optional list<string> bodyValueList
  /** Optional */
  14: optional NewCrossBetMsgResponse newCrossBetMsgResponse
  /** Optional */
  15: optional i32 mobai_num
}

/** Record of the new cross-server kings fight. */
struct NewCrossServerKingsFightTableListResponse {
  /** Optional */
  1: optional string title
  /** Optional */
  2: optional string content
  /** Optional */
  3: optional string fight_times
  /** Optional */
  4: optional list<NewCrossServerKingsFightTableResponse> listTable
  /** Optional */
  5: optional list<NewCrossServerFightKonckoutMatchResponse> konckoutMatch
  /** Optional */
  6: optional NewCrossWeedOutPlayerResponse kingUser
  /** Optional */
  7: optional i32 activityNum
  /** Optional */
  8: optional i64 nextActiviTime
  /** Optional */
  9: optional list<NewCrossServerKingsFightLogResponse> championListFightLog
  /** Optional */
  10: optional string nextGameMsg
  /** Optional */
  11: optional i64 nextGameTime
  /** Optional */
  12: optional i32 war_zone
  /** Optional */
  13: optional i32 my_war_zone
}

/** Element of ListTable of the table list. */
struct NewCrossServerKingsFightTableResponse {
  /** Required */
  1: required i32 against_id
  /** Required */
  2: required i64 user_id
  /** Required */
  3: required string user_name
  /** Required */
  4: required i64 target_user_id
  /** Required */
  5: required string target_name
  /** Required */
  6: required i8 state
  /** Required */
  7: required i64 fight_id
  /** Required */
  8: required bool isFinish
  /** Optional */
  9: optional i32 user_icon
  /** Optional */
  10: optional i32 target_user_icon
  /** Optional */
  11: optional i32 war_zone
  /** Optional */
  12: optional i32 attack_image_id
  /** Optional */
  13: optional i32 defend_image_id
  /** Optional */
  14: optional i8 attack_chartlet_index
  /** Optional */
  15: optional i8 defend_chartlet_index
  /** Optional */
  16: optional list<i32> attack_buffer_ids
  /** Optional */
  17: optional list<i32> defend_buffer_ids
  /** Optional */
  18: optional i32 attack_playerLevel
  /** Optional */
  19: optional i32 defend_playerLevel
  /** Optional */
  20: optional i8 isBet
}

/** Record of the new cross-server kings fight. */
struct NewCrossServerKingsFightWeedOutResponse {
  /** Optional */
  1: optional i32 score
  /** Optional */
  2: optional i32 ranking
  /** Optional */
  3: optional i32 war_zone
  /** Optional */
  4: optional list<NewCrossWeedOutPlayerResponse> playerList
  /** Optional */
  5: optional i32 surplusNum
  /** Optional */
  6: optional i32 freeFightNum
  /** Optional */
  7: optional i32 inspire
  /** Optional */
  8: optional i32 fighting_capacity
  /** Optional */
  9: optional i64 attack_user_id
  /** Optional */
  10: optional i8 state
  /** Optional */
  11: optional i64 fighting_capacity_long
}

/** Record of the new cross-server kings fight. */
struct NewCrossServerKingsFightWeedOutResultResponse {
  /** Optional */
  1: optional i32 score
  /** Optional */
  2: optional i32 ranking
  /** Optional */
  3: optional i32 war_zone
  /** Optional */
  4: optional i32 freeFightNum
  /** Optional */
  5: optional list<NewCrossServerKingsFightLogResponse> listFightLog
  /** Optional */
  6: optional list<NewCrossWeedOutPlayerResponse> playerList
  /** Optional */
  7: optional i32 inspire
  /** Optional */
  8: optional i32 fighting_capacity
  /** Optional */
  9: optional i64 attack_user_id
  /** Optional */
  10: optional i8 state
}

/** Record of the new cross-server kings fight. */
struct NewCrossWeedOutPlayerResponse {
  /** Required */
  1: required i64 user_id
  /** Required */
  2: required i32 icon
  /** Required */
  3: required string userName
  /** Required */
  4: required i32 fighting_capacity
  /** Optional */
  5: optional i32 image_id
  /** Optional */
  6: optional i8 chartlet_index
  /** Optional */
  7: optional list<i32> buffer_ids
  /** Optional */
  8: optional i32 playerLevel
  /** Optional */
  9: optional i64 fighting_capacity_long
}

/** Element of HonorPlayerList, field 3 of NewCrossServerKingsFightResponse. */
struct NewCrossServerKingsHonorPlayerResponse {
  /** Required */
  1: required i32 user_id
  /** Required */
  2: required string userName
  /** Required */
  3: required i32 playerLvl
  /** Required */
  4: required i32 war_zone
  /** Required */
  5: required i32 score
  /** Required */
  6: required bool isCanSupport
  /** Required */
  7: required i32 support_num
  /** Optional */
  8: optional string gameFlag
}

/** Element of ListTrophy, field 4 of NewCrossServerKingsFightResponse. */
struct NewCrossServerKingsTrophyResponse {
  /** Required */
  1: required string activity_num
  /** Required */
  2: required i8 trophy_type
  /** Required */
  3: required i32 user_id
  /** Required */
  4: required string userName
}

/** Record of the new cross-server kings fight. */
struct NewCrossServerKingsUserResponse {
  /** Required */
  1: required i32 user_id
  /** Required */
  2: required i32 icon
  /** Required */
  3: required string userName
  /** Required */
  4: required i32 flower_num
}

/** Element of PlayerRankList, field 1 of NewCrossScoreRankResponse. */
struct NewCrossWeedOutScoreRankPlayerResponse {
  /** Required */
  1: required i64 user_id
  /** Required */
  2: required string userName
  /** Required */
  3: required i32 score
  /** Required */
  4: required i32 wheelNum
  /** Required */
  5: required i32 ranking
}
