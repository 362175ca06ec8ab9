// Team dungeons of the clan: dungeons, rooms and their rewards.

include "clan/clan_fight_point.thrift"
include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.clan.team_dungeon

/** The sender RequestFactory.SendVTQ_ClanFightCopyRequest takes (reqType, instanceId, user_id, copyId. */
struct VTQ_ClanFightCopyRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The room the operation concerns */
  2: optional i32 instanceId
  /** The member the operation concerns */
  3: optional i32 user_id
  /** The dungeon the operation concerns */
  4: optional i32 copyId
  /** Ids of the player's own troops sent into the dungeon battle */
  5: optional list<i32> troopsIdList
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_ClanFightCopyRequestReqType {
  Rooms = 0
  Dungeons = 1
  Rewards = 2
  ClaimReward = 3
  OpenRoom = 4
  StartFight = 5
  MemberAction = 6
  LeaveRoom = 7
  SendTroops = 8
  RecallTroops = 9
  StartRoomFight = 10
  JoinRoom = 11
  RefillDungeon = 12
  LeaveBattle = 13
  Attempts = 14
}

/** Clan fight copy answer (team dungeons of the clan). */
struct VTQ_ClanFightCopyResponse {
  /** Kind of answer */
  1: required i8 respType
  /** The dungeons the player can choose from */
  2: optional list<ClanFightCopy> clanFightCopyList
  /** The player's room rewards */
  3: optional list<ClanFightCopyAward> clanFightCopyAwardList
  /** The current rooms */
  4: optional list<ClanFightCopyInstance> clanFightCopyInstanceList
  /** The number of team-dungeon attempts the player has left */
  5: optional i32 times
  /** A text about the dungeons' times */
  6: optional string timeDesc
  /** A text about what the dungeons yield */
  7: optional string outPutDesc
  /** The one room the message concerns */
  8: optional ClanFightCopyInstance clanFightCopyInstance
  /** The one reward the message concerns */
  9: optional ClanFightCopyAward clanFightCopyAward
  /** One dungeon */
  10: optional ClanFightCopy clanFightCopy
  /** The room the message concerns */
  11: optional i32 instanceId
  /** The player the message concerns */
  12: optional i32 user_id
}

/** Kinds of answer (respType) */
enum VTQ_ClanFightCopyResponseRespType {
  Rooms = 0
  Dungeons = 1
  Rewards = 2
  RewardUpdate = 3
  StartFight = 4
  RoomClosed = 6
  LeftRoom = 7
  RoomUpdate = 11
  DungeonsRefill = 12
  Attempts = 14
}

/** One dungeon. */
struct ClanFightCopy {
  /** Dungeon id */
  1: optional i32 copyId
  /** Dungeon name */
  2: optional string copyName
  /** Id of the half-body role picture shown for the dungeon */
  3: optional i32 image
  /** Description */
  4: optional string desc
  /** 0 and 1: shown normally, with the status texts ConstDict 6158 and 6159 */
  5: optional i8 state
  /** Gold price */
  6: optional i32 needGold
  /** The rewards the dungeon can give */
  7: optional list<resource.VTQ_ResourceResponse> awardsList
  /** The dungeon's grade */
  8: optional i8 trait
  /** Reward-box icon */
  9: optional i32 awardBoxIcon
  /** Count */
  10: optional i32 num
  /** Limit of num */
  11: optional i32 max_num
}

/** One room. */
struct ClanFightCopyInstance {
  /** Room id */
  1: optional i32 instanceId
  /** The room's dungeon */
  2: optional i32 copyId
  /** The dungeon's name */
  3: optional string copyName
  /** General portrait icon shown on the room's row */
  4: optional i32 icon
  /** Carried, not shown */
  5: optional string desc
  /** The leader's name */
  6: optional string leaderName
  /** Members in the room */
  7: optional i32 num
  /** The room's size */
  8: optional i32 max_num
  /** 0: the room shows the preparation panel */
  9: optional i8 state
  /** The player has joined this room */
  10: optional bool jion
  /** The members, each shown with headIcon and playerName */
  11: optional list<clan_fight_point.ClanFightPointLeader> attackLeaderList
  /** The dungeon's battle point */
  12: optional clan_fight_point.ClanFightPointResponse clanFightPointResponse
  /** The leader's player id */
  13: optional i32 user_id
  /** The dungeon's grade, as in ClanFightCopy */
  14: optional i8 trait
  /** Shows a mark on the room's row */
  15: optional bool ally
}

/** The reward of one finished room. */
struct ClanFightCopyAward {
  /** The dungeon */
  1: optional i32 copyId
  /** The dungeon's name, after the grade's colour tag */
  2: optional string copyName
  /** General portrait icon */
  3: optional i32 icon
  /** Text shown on the reward's row */
  4: optional string desc
  /** 0: claimable */
  5: optional i8 state
  /** The rewards */
  6: optional list<resource.VTQ_ResourceResponse> awardsList
  /** The dungeon's grade */
  7: optional i8 trait
  /** The finished room */
  8: optional i32 instanceId
}
