// Gold-consumption ranking and its rewards.

namespace * com.dromel.messages
namespace py vtq.item.gold_consume_rank

include "item/resource.thrift"

/** Claims a gold-spending reward. */
struct VTQ_GoldConsumeRankRequest {
  /** Operation asked for; values in VTQ_GoldConsumeRankRequestReqType. */
  1: required i8 reqType
  /** Id of the reward row claimed. */
  2: optional i32 id
  /** AwardId of the reward row claimed. */
  3: optional i32 awardId
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_GoldConsumeRankRequest.reqType. */
enum VTQ_GoldConsumeRankRequestReqType {
  Claim = 1
}

/** The gold-spending ranking and its rewards. */
struct VTQ_GoldConsumeRankResponse {
  /** Kind of answer; values in VTQ_GoldConsumeRankResponseRespType. */
  1: required i8 respType
  /** The reward tiers of the ranking (first reward tab). */
  2: optional list<GoldConsumeRankInfo> awardRankList
  /** The ranking rows, shown in the order received. */
  3: optional list<GoldConsumeRankInfo> playerRankList
  /** The player's spending rewards (second reward tab). */
  4: optional list<GoldConsumeRankInfo> playerAwardList
  /** Two texts joined by "#"; when it splits into two or more parts. */
  5: optional string desc
  /** Seconds until the event ends, shown once as a remaining time (largest units first). */
  6: optional i32 countdown
  /** RespType 1: awardId of the reward just claimed. */
  7: optional i32 awardId
  /** Help text of the screen; when empty the screen's default help is shown. */
  8: optional string concent
}

/** Values of VTQ_GoldConsumeRankResponse.respType. */
enum VTQ_GoldConsumeRankResponseRespType {
  Ranking = 0
  Claimed = 1
}

/** One row of the gold-spending ranking. */
struct GoldConsumeRankInfo {
  /** Ranking rows: place; 1 to 3 show a medal. */
  1: optional i32 rank
  /** Ranking rows: the player. */
  2: optional i32 userId
  /** Ranking rows: player name; the own row's name is drawn in the own-name colour. */
  3: optional string name
  /** Ranking rows: gold spent; 0 shows "-". */
  4: optional i32 pay_gold
  /** Reward rows: description, laid out from pieces. */
  5: optional string desc
  /** Reward rows: the rewards. */
  6: optional list<resource.VTQ_ResourceResponse> award
  /** Spending rewards: progress toward the target. */
  7: optional i32 num
  /** Spending rewards: the target; shown with num as "{0}/{1}". */
  8: optional i32 maxNum
  /** Reward rows: reward id; sent in a claim; the key by which respType 1 removes the row. */
  9: optional i32 awardId
  /** Reward rows: row id; sent in a claim. */
  10: optional i32 id
  /** Ranking rows: the player's server name. */
  11: optional string server_name
}
