// Clan notices, officers, votes and worship of the kings.

namespace * com.dromel.messages
namespace py vtq.clan.notice

/** Clan officer record (clan notices, officers, votes and worship of the kings). */
struct ClanOfficerResponse {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The person's player id */
  2: optional i32 user_id
  /** The person's name */
  3: optional string user_name
  /** The office title */
  4: required string officer_name
  /** Carried, read by no screen */
  5: required i32 sex
  /** Carried, read by no screen */
  6: optional i32 contribute
  /** A candidate's contribution figure */
  7: optional i32 vote_contribute
  /** Votes received */
  8: optional i32 vote_num
  /** A candidate's election manifesto */
  9: optional string manifesto
  /** Model id of the person's figure */
  10: optional i32 image
  /** Carried, read by no screen */
  11: optional string officer_name2
  /** Buff ids applied to the shown role as normal buffs once its model has loaded */
  12: optional list<i32> equipment_buff
  /** Carried, read by no screen */
  13: optional i8 chartlet_index
  /** Model id of the person's mount */
  14: optional i32 mounts_image
  /** Model id of the person's banner */
  15: optional i32 signals
  /** The office position */
  16: optional i32 clan_ranking_id
  /** A count shown on the officer place through a constant format text when it is 1 or more */
  17: optional i32 challengeNum
  /** 1 shows the candidate's marker in the election row */
  18: optional i8 isOriginator
  /** Carried, read by no screen */
  19: optional string voteAwardText
}

/** Clan vote list answer (clan notices, officers, votes and worship of the kings). */
struct ClanVoteListResponse {
  /** The candidates in display order */
  1: optional list<ClanOfficerResponse> officerList
  /** True when the player has already voted */
  2: optional bool isVote
  /** The text of the king's term */
  3: optional string kingTimeText
  /** The voting period text */
  4: optional string voteTimeText
  /** The cost of a vote as text */
  5: optional string voteConsume
  /** The help text that the election screen's help control opens */
  6: optional string questionText
  /** The election phase 1 to 4 */
  7: optional i8 state
  /** Seconds until the end in state 3 */
  8: optional i32 voteEndTime
}

/** Clan notice record (clan notices, officers, votes and worship of the kings). */
struct ClanNoticeResponse {
  /** The notice id */
  1: required i32 id
  /** The notice text */
  2: required string content
  /** The notice time as text */
  3: required string time
}

/** Clan notice list record (clan notices, officers, votes and worship of the kings). */
struct ClanNoticeListResponse {
  /** A sex code */
  1: required i32 sex
  /** A player name */
  2: required string name
  /** The notices */
  3: required list<ClanNoticeResponse> noticeList
  /** Buff ids */
  4: optional list<i32> equipment_buff
  /** A picture index */
  5: optional i8 chartlet_index
}

/** Kings mo bai record (clan notices, officers, votes and worship of the kings). */
struct KingsMoBaiResponse {
  /** The first player's id */
  1: required i32 user_id
  /** The first player's icon */
  2: required i32 icon
  /** The first player's name */
  3: required string user_name
  /** The worship count */
  4: required i32 mobai_times
  /** The second player's id */
  5: required i32 secend_user_id
  /** The second player's icon */
  6: required i32 secend_icon
  /** The second player's name */
  7: required string secend_user_name
  /** The worship reward as text */
  8: required string award_str
  /** Whether the player may worship now */
  9: required bool isCan
  /** The first player's equipment ids */
  10: optional list<i32> equipment
  /** The first player's specialty */
  11: optional i32 specialty
  /** The second player's equipment ids */
  12: optional list<i32> secend_equipment
  /** The second player's specialty */
  13: optional i32 secend_specialty
}
