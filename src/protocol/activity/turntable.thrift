// The lucky wheel and the turnplate with its ranking.

namespace * com.dromel.messages
namespace py vtq.activity.turntable

/** Turntable request (the lucky wheel and the turnplate with its ranking). */
struct TurntableRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** The client's code names none). */
struct TurntableResponse {
  /** Kind of answer */
  1: required i8 respType
  /** The wheel's slots */
  2: optional map<i32, i32> awardList
  /** The slot the pointer stands on, that is the last spin's result */
  3: optional i32 resualt
  /** Spins left */
  4: optional i32 times
  /** Spins allowed */
  5: optional i32 maxTimes
  /** Description text shown by the screen at respType 0 */
  6: optional string desc
}

/** Turnplate request (the lucky wheel and the turnplate with its ranking). */
struct TurnplateRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** The turnplate's state. */
struct TurnplateResponse {
  /** Money pool */
  1: optional i32 moeny_pond
  /** Gold pool */
  2: optional i32 gold_pond
  /** Id */
  3: optional i32 id
  /** Awards */
  4: optional list<TurnplateResourceResponse> award
  /** The ranking */
  5: optional TurnplateRankingListResponse turnplate_ranking
  /** Money award entry */
  6: optional TurnplateRankingResponse money_award
  /** Money cost */
  7: optional i32 money_consume
  /** Gold cost */
  8: optional i32 gold_consume
}

/** One award. */
struct TurnplateResourceResponse {
  /** Award type */
  1: required i8 type
  /** Resource */
  2: optional string resource
  /** Amount */
  3: required i32 num
  /** Icon id */
  4: optional i32 icon
}

/** One ranking. */
struct TurnplateRankingListResponse {
  /** Ranking type */
  1: required i8 Ranking_type
  /** The entries */
  2: optional list<TurnplateRankingResponse> ranking_list
  /** Last entry */
  3: optional TurnplateRankingResponse last_msg
}

/** One ranking entry. */
struct TurnplateRankingResponse {
  /** Rank */
  1: optional i32 ranking_id
  /** Player name */
  2: optional string name
  /** Number */
  3: optional i32 num
  /** Award type, as text */
  4: optional string award_type
}
