// Clan cabinet posts and the members who hold them.

namespace * com.dromel.messages
namespace py vtq.clan.clan_cabinet

/** Clan cabinet request (clan cabinet posts and the members who hold them). */
struct VTQ_ClanCabinetRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The player acted on */
  2: optional i32 user_id
  /** The clan whose cabinet is asked for */
  3: optional i8 clanId
  /** The post number */
  4: optional i8 index
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_ClanCabinetRequestReqType {
  Cabinet = 0
  CabinetButton = 1
  Appoint = 2
  Dismiss = 3
  Candidates = 4
}

/** Clan cabinet answer (clan cabinet posts and the members who hold them). */
struct VTQ_ClanCabinetResponse {
  /** Kind of answer */
  1: required i8 respType
  /** The seats */
  2: optional list<CabinetMemberInfo> memberInfoList
  /** Text about the player's own post */
  3: optional string myCabinetDesc
  /** 1 when the cabinet button's action is available */
  4: optional i8 state
  /** Help text of the panel */
  5: optional string questionDesc
  /** The clan whose cabinet this is */
  6: optional i8 clanId
}

/** Kinds of answer (respType) */
enum VTQ_ClanCabinetResponseRespType {
  FullCabinet = 0
  ButtonState = 1
  Appointed = 2
  Dismissed = 3
  Candidates = 4
}

/** Cabinet member info record (clan cabinet posts and the members who hold them). */
struct CabinetMemberInfo {
  /** Post number */
  1: optional i8 index
  /** Title of the post */
  2: optional string cabinetName
  /** Troop bonus of the post, as text */
  3: optional string forcesAddition
  /** Reward of the post, as text */
  4: optional string cabinetAward
  /** For a vacant seat */
  5: optional i8 state
  /** Condition under which the post opens, as text */
  6: optional string openDesc
  /** The holder */
  7: optional CabinetPlayerInfo playerInfo
  /** Background sprite of the seat, named by the number's decimal text */
  8: optional i32 bgImage
  /** The member's rank */
  9: optional i8 trait
}

/** Cabinet player info record (clan cabinet posts and the members who hold them). */
struct CabinetPlayerInfo {
  /** Portrait id */
  1: optional i32 icon
  /** Player id */
  2: optional i32 user_id
  /** Player name */
  3: optional string user_name
  /** Merit in total */
  4: optional i64 efficacyNum
  /** Highest fighting capacity */
  5: optional i64 max_fighting_capacity
  /** Merit of today */
  6: optional i64 efficacyNumToDay
  /** Name of the map point the player stands on */
  7: optional string point_name
}
