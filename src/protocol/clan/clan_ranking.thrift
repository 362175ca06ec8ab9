// Clan rankings and their detail rows.

namespace * com.dromel.messages
namespace py vtq.clan.clan_ranking

/** Clan ranking request (clan rankings and their detail rows). */
struct ClanRankingRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The country whose ranking is meant */
  2: optional i32 clan_id
  /** The position challenged */
  3: optional i32 clan_ranking_id
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum ClanRankingRequestReqType {
  Ranking = 0
  Challenge = 1
  RankingAction = 5
}

/** Clan ranking list record (clan rankings and their detail rows). */
struct ClanRankingListResponse {
  /** The country the ranking belongs to */
  1: required i32 clan_id
  /** The position holders */
  2: optional list<ClanRankingResponse> listRanking
  /** A reward text shown in the ranking panel */
  3: optional string award_msg
  /** Challenges used */
  4: optional i32 times
  /** Challenges allowed, kept likewise */
  5: optional i32 max_times
  /** The player's own position */
  6: optional i32 clan_ranking_id
}

/** Clan ranking record (clan rankings and their detail rows). */
struct ClanRankingResponse {
  /** The position number */
  1: required i32 clan_ranking_id
  /** Carried, read by no screen */
  2: optional string name
  /** Carried, read by no screen */
  3: required i32 image
  /** The holder's name */
  4: optional string playerName
  /** The holder's head icon */
  5: optional i32 icon
  /** Carried, read by no screen */
  6: optional i32 playerLevel
  /** The holder's player id */
  7: optional i32 userId
  /** Carried, read by no screen */
  8: optional i32 fightNum
  /** First title sprite, used when titleMap is empty */
  9: optional i32 title_icon1
  /** Second title sprite, used when titleMap is empty */
  10: optional i32 title_icon2
  /** Third title sprite, used when titleMap is empty */
  11: optional i32 title_icon3
  /** Title decorations */
  12: optional map<i32, i32> titleMap
  /** The holder's fighting power */
  13: optional i64 fightNum_long
}

/** Clan ranking detail record (clan rankings and their detail rows). */
struct ClanRankingDetailResponse {
  /** The country */
  1: required i32 clan_id
  /** The position number */
  2: required i32 clan_ranking_id
  /** The position's name */
  3: required string clan_ranking_name
  /** The holder's player id */
  4: required i32 user_id
  /** The holder's name */
  5: required string name
  /** A ranking number */
  6: required i32 ranking
  /** The position's salary as text */
  7: required string salary
  /** The holder's picture */
  8: required i32 image
}
