// Clans: the clan request, clan lists and clan records.

include "clan/notice.thrift"
include "session/ranking.thrift"

namespace * com.dromel.messages
namespace py vtq.clan.clan

/** Clan request (clans). */
struct ClanRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** A country id */
  2: optional i32 clan_id
  /** A player name */
  3: optional string user_name
  /** The new notice text, or the new election manifesto */
  4: optional string notice
  /** Money donated */
  5: optional i32 donate_money
  /** Gold donated */
  6: optional i32 donate_gold
  /** 1 money donation, 2 gold donation */
  7: optional i8 donate_type
  /** The new reign title of the country */
  8: optional string reign_title
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum ClanRequestReqType {
  Country = 0
  Join = 1
  PostNotice = 3
  Donate = 6
  Move = 7
  Election = 8
  Vote = 9
  ChangeManifesto = 10
  ContributionFirst = 11
  ContributionSecond = 12
  GroupMembers = 15
  ElectionAction = 16
  ChangeReignTitle = 17
}

/** Clan list answer (clans). */
struct ClanListResponse {
  /** Kind of answer */
  1: required i8 respType
  /** All countries */
  2: optional list<ClanResponse> clanList
  /** Carried, read by no screen */
  3: optional bool isNotice
  /** Kept by the overview as its IsWorship property */
  4: optional bool isWorship
  /** A text that the overview puts into its scrolling text label when the record arrives */
  5: optional string voteMsg
  /** The member list of the group panel */
  6: optional list<DungeonAllyResponse> dungeonAllyList
  /** The player's own country notice */
  7: optional string notice
  /** Contribution log */
  8: optional map<i64, string> event_map
  /** The contribution ranking */
  9: optional ranking.TopTypeResponse topTypeResponse
  /** The country's treasury */
  10: optional i64 treasury_resources
  /** Carried, read by no screen */
  11: optional i32 tatol_knowledge_level
  /** Carried, read by no screen */
  12: optional i32 weapon_num
  /** Carried, read by no screen */
  13: optional string postion
  /** The player's own contribution */
  14: optional i32 contribute
  /** Player id of the country's king */
  15: optional i32 kingUserId
  /** The country's reign title */
  16: optional string reign_title
}

/** Clan record (clans). */
struct ClanResponse {
  /** The country id */
  1: required i32 clan_id
  /** The country's name */
  2: required string clan_name
  /** Carried, read by no screen */
  3: optional i64 treasury_money
  /** Carried, read by no screen */
  4: optional i32 worship_num
  /** The country's notice */
  5: optional string notice
  /** The country's officers */
  6: optional list<notice.ClanOfficerResponse> officerList
  /** Carried, read by no screen */
  7: optional i32 rule_days
  /** Carried, read by no screen */
  8: optional i32 icon
  /** Carried, read by no screen */
  9: optional i8 stateNum
  /** Carried, read by no screen */
  10: optional list<notice.ClanNoticeResponse> noticeList
  /** The reign title shown */
  11: optional string reign_title
  /** True when the reign title may be edited now */
  12: optional bool reign_title_update
}

/** Dungeon ally record (clans). */
struct DungeonAllyResponse {
  /** The member's player id */
  1: required i32 user_id
  /** The member's name */
  3: required string userName
  /** The member's head icon */
  4: required i32 icon
  /** The member's level */
  5: required i32 playerLevel
  /** Carried, read by no screen */
  6: required i8 sex
  /** The name of the member's ally group */
  7: required string dungeonAlly
  /** Carried, read by no screen */
  8: required i32 dungeon_id
}
