// The new cross-server kings fight: fights, bets, scores, tables and weed-out rounds.

include "cross_server/kings_fight.thrift"

namespace * com.dromel.messages
namespace py vtq.cross_server.new_kings_fight

/** New cross server kings fight request (the new cross-server kings fight). */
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

/** New cross server kings fight record (the new cross-server kings fight). */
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

/** New cross server kings fight log record (the new cross-server kings fight). */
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

/** New cross server fight konckout match record (the new cross-server kings fight). */
struct NewCrossServerFightKonckoutMatchResponse {
  1: required string fight_name
  2: required i32 win_num
  3: required i32 fail_num
  /** Text, not an integer */
  4: required string require_num
  5: required string promoted
  6: optional list<NewCrossServerKingsFightLogResponse> listFightLog
}

/** New cross score rank record (the new cross-server kings fight). */
struct NewCrossScoreRankResponse {
  /** Element record */
  1: required list<NewCrossWeedOutScoreRankPlayerResponse> playerRankList
  2: required list<NewCrossPlayerFightLogResponse> logList
}

/** New cross player fight log record (the new cross-server kings fight). */
struct NewCrossPlayerFightLogResponse {
  1: required i32 id
  2: required i32 wheelNum
  3: required string fight_msg
  4: required i64 create_time
}

/** New cross fight result confirm record (the new cross-server kings fight). */
struct NewCrossFightResultConfirmResponse {
  1: required i32 score
  2: required i32 freeFightNum
  3: optional i32 ranking
}

/** New cross refresh foe record (the new cross-server kings fight). */
struct NewCrossRefreshFoeResponse {
  1: required bool flag
}

/** New cross bet msg record (the new cross-server kings fight). */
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
  1: required i8 type
  2: optional NewCrossServerKingsFightResponse newCrossServerKingsFightResponse
  3: optional NewCrossServerKingsFightTableListResponse newCrossServerKingsFightTableResponse
  4: optional list<NewCrossServerKingsFightLogResponse> listFightLog
  5: optional list<NewCrossServerKingsFightLogResponse> listAgainst
  6: optional NewCrossServerKingsFightWeedOutResponse fightWeedOut
  7: optional NewCrossServerKingsFightWeedOutResultResponse weeOutResult
  8: optional NewCrossScoreRankResponse scoreRankResponse
  9: optional NewCrossFightResultConfirmResponse fightResultConfirmResponse
  10: optional NewCrossRefreshFoeResponse refreshFoeResponse
  11: optional list<kings_fight.KingsResponse> kingsList
  12: optional list<string> betList
  13: optional list<string> bodyValueList
  14: optional NewCrossBetMsgResponse newCrossBetMsgResponse
  15: optional i32 mobai_num
}

/** New cross server kings fight table list record (the new cross-server kings fight). */
struct NewCrossServerKingsFightTableListResponse {
  1: optional string title
  2: optional string content
  3: optional string fight_times
  4: optional list<NewCrossServerKingsFightTableResponse> listTable
  5: optional list<NewCrossServerFightKonckoutMatchResponse> konckoutMatch
  6: optional NewCrossWeedOutPlayerResponse kingUser
  7: optional i32 activityNum
  8: optional i64 nextActiviTime
  9: optional list<NewCrossServerKingsFightLogResponse> championListFightLog
  10: optional string nextGameMsg
  11: optional i64 nextGameTime
  12: optional i32 war_zone
  13: optional i32 my_war_zone
}

/** Element of ListTable of the table list. */
struct NewCrossServerKingsFightTableResponse {
  1: required i32 against_id
  2: required i64 user_id
  3: required string user_name
  4: required i64 target_user_id
  5: required string target_name
  6: required i8 state
  7: required i64 fight_id
  8: required bool isFinish
  9: optional i32 user_icon
  10: optional i32 target_user_icon
  11: optional i32 war_zone
  12: optional i32 attack_image_id
  13: optional i32 defend_image_id
  14: optional i8 attack_chartlet_index
  15: optional i8 defend_chartlet_index
  16: optional list<i32> attack_buffer_ids
  17: optional list<i32> defend_buffer_ids
  18: optional i32 attack_playerLevel
  19: optional i32 defend_playerLevel
  20: optional i8 isBet
}

/** New cross server kings fight weed out record (the new cross-server kings fight). */
struct NewCrossServerKingsFightWeedOutResponse {
  1: optional i32 score
  2: optional i32 ranking
  3: optional i32 war_zone
  4: optional list<NewCrossWeedOutPlayerResponse> playerList
  5: optional i32 surplusNum
  6: optional i32 freeFightNum
  7: optional i32 inspire
  8: optional i32 fighting_capacity
  9: optional i64 attack_user_id
  10: optional i8 state
  11: optional i64 fighting_capacity_long
}

/** New cross server kings fight weed out result record (the new cross-server kings fight). */
struct NewCrossServerKingsFightWeedOutResultResponse {
  1: optional i32 score
  2: optional i32 ranking
  3: optional i32 war_zone
  4: optional i32 freeFightNum
  5: optional list<NewCrossServerKingsFightLogResponse> listFightLog
  6: optional list<NewCrossWeedOutPlayerResponse> playerList
  7: optional i32 inspire
  8: optional i32 fighting_capacity
  9: optional i64 attack_user_id
  10: optional i8 state
}

/** New cross weed out player record (the new cross-server kings fight). */
struct NewCrossWeedOutPlayerResponse {
  1: required i64 user_id
  2: required i32 icon
  3: required string userName
  4: required i32 fighting_capacity
  5: optional i32 image_id
  6: optional i8 chartlet_index
  7: optional list<i32> buffer_ids
  8: optional i32 playerLevel
  9: optional i64 fighting_capacity_long
}

/** Element of HonorPlayerList, field 3 of NewCrossServerKingsFightResponse. */
struct NewCrossServerKingsHonorPlayerResponse {
  1: required i32 user_id
  2: required string userName
  3: required i32 playerLvl
  4: required i32 war_zone
  5: required i32 score
  6: required bool isCanSupport
  7: required i32 support_num
  8: optional string gameFlag
}

/** Element of ListTrophy, field 4 of NewCrossServerKingsFightResponse. */
struct NewCrossServerKingsTrophyResponse {
  1: required string activity_num
  2: required i8 trophy_type
  3: required i32 user_id
  4: required string userName
}

/** New cross server kings user record (the new cross-server kings fight). */
struct NewCrossServerKingsUserResponse {
  1: required i32 user_id
  2: required i32 icon
  3: required string userName
  4: required i32 flower_num
}

/** Element of PlayerRankList, field 1 of NewCrossScoreRankResponse. */
struct NewCrossWeedOutScoreRankPlayerResponse {
  1: required i64 user_id
  2: required string userName
  3: required i32 score
  4: required i32 wheelNum
  5: required i32 ranking
}
