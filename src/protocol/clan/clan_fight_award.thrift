// Clan-fight task rewards, rankings and the clan entrance list.

include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.clan.clan_fight_award

/** One clan-fight task reward. */
struct ClanFightAward {
  /** The task's id */
  1: required i32 quest_id
  /** The task's name */
  2: required string questName
  /** Number of the sprite shown on the row */
  3: optional i32 icon
  /** 0 and 1: not claimable, a press opens the reward preview of listAward */
  4: optional i32 state
  /** Progress text shown on the row as it comes */
  5: optional string progressDesc
  /** The rewards */
  6: optional list<resource.VTQ_ResourceResponse> listAward
}

/** One ranking row. */
struct ClanFightRanking {
  /** The rank */
  1: required i32 ranking_id
  /** The player */
  2: optional i32 user_id
  /** The player's name */
  3: optional string playerName
  /** The player's clan */
  4: optional i32 clan_id
  /** The player's position text */
  5: optional string position
  /** The contribution the ranking is by */
  6: optional i32 contribute
  /** The rank's reward */
  7: optional resource.VTQ_ResourceResponse resourceResponse
}

/** The clan entrance list. */
struct ClanInviteListResponse {
  /** The clans the player can join */
  1: required list<ClanInviteResponse> listClan
}

/** One clan of the entrance list. */
struct ClanInviteResponse {
  /** The clan's id */
  1: required i32 clan_id
  /** The clan's name */
  2: required string clan_name
  /** Text about the reward for joining */
  3: required string award
  /** Id of the half-body role picture shown when the clan is selected */
  4: required i32 icon
  /** 1: the recommended clan, selected when the screen fills */
  5: required i8 recommend
}
