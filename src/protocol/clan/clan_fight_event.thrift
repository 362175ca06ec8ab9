// Clan-fight map events, first-fight awards and fight logs.

include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.clan.clan_fight_event

/** Clan fight event record (clan-fight map events, first-fight awards and fight logs). */
struct ClanFightEventResponse {
  /** Event number */
  1: optional i32 eventId
  /** Event title */
  2: optional string eventName
  /** Description */
  3: optional string eventDesc
  /** Seconds left */
  4: optional i32 eventTime
  /** Event state */
  5: optional i8 state
  /** Point where the event happens */
  6: optional i32 point_id
  /** That point's name, coloured by the point's owner */
  7: optional string pointName
  /** That point's icon sprite id */
  8: optional i32 pointIcon
}

/** Clan fight first fight award record (clan-fight map events, first-fight awards and fight logs). */
struct ClanFightFirstFightAward {
  /** The award's rewards */
  1: optional list<resource.VTQ_ResourceResponse> awards
  /** Set once the award has been won */
  2: optional list<ClanFightLog> fightLogs
  /** Faction that won the award */
  3: optional i32 clanId
  /** 0 = not yet due, 1 = can be taken, 2 = taken */
  4: optional i32 state
  /** Seconds left of the award's countdown */
  5: optional i32 cdTime
}

/** Values of first fight award state */
enum FirstFightAwardState {
  NotReached = 0
  Claimable = 1
  Claimed = 2
}

/** Clan fight log record (clan-fight map events, first-fight awards and fight logs). */
struct ClanFightLog {
  /** Player's user id */
  1: required i32 userId
  /** Player's name */
  2: required string playerName
  /** Kills */
  3: required i32 killNum
  /** Player's faction */
  4: optional i32 clanId
}
