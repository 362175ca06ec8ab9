// Allied forces of the clan fight and the sponsorship events.

include "activity/quest.thrift"
include "clan/clan_fight_point.thrift"
include "item/resource.thrift"
include "session/mail.thrift"

namespace * com.dromel.messages
namespace py vtq.clan.clan_fight_forces

/** Clan fight new request (allied forces of the clan fight and the sponsorship events). */
struct VTQ_ClanFightNewRequest {
  /** Operation the request asks for */
  1: optional i8 reqType
  /** The forces */
  2: optional i32 forces_id
  /** A forces event */
  3: optional i32 eventId
  /** Donation type of the donation button pressed */
  4: optional i8 donateType
  /** The ten-times donation toggle */
  5: optional bool ischecked
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_ClanFightNewRequestReqType {
  ForcesList = 0
  Donate = 1
  NpcLevel = 3
  SponsorEvents = 4
  CloseNpcLevel = 7
  MajorEvents = 8
  DonationRanking = 9
  ClaimQuest = 11
  ForcesInformation = 12
}

/** Clan fight new record (allied forces of the clan fight and the sponsorship events). */
struct VTQ_ClanFightNewResponse {
  /** Kind of answer */
  1: optional i8 respType
  /** All forces */
  2: optional list<ClanFightForces> clanFightForcesList
  /** Events of a forces */
  3: optional list<ForcesEvent> forcesEventList
  /** A forces id */
  4: optional i32 forces_id
  /** Picture: the forces' half-body role picture on the sponsor screen */
  5: optional i32 image_id
  /** Major events, each a title and a text joined by a number sign */
  6: optional list<string> bigEventContentList
  /** NPC level points */
  7: optional list<clan_fight_point.ClanFightPointResponse> pointList
  /** UI component id of the NPC level map */
  8: optional i32 map_prefab_id
  /** NPC level points that carry the marker */
  9: optional list<i32> point_id_list
  /** NPC level points that are locked */
  10: optional list<i32> lock_point_id_list
  /** Donation ranking of an event */
  11: optional list<DonateData> donateDataList
  /** Sponsor mails */
  12: optional list<mail.ShortMsgResponse> shortMsgResponseList
  /** Sponsorship quests of an event */
  13: optional list<quest.ActivityQuestMsgResponse> activityQuestMsgList
  /** Relationship lines shown in the relationship dialog */
  14: optional list<string> relationshipValueList
  /** The forces' speech line on the sponsor screen */
  15: optional string speak_content
}

/** Kinds of answer (respType) */
enum VTQ_ClanFightNewResponseRespType {
  ForcesList = 0
  EventUpdate = 1
  NpcLevel = 3
  SponsorEvents = 4
  ForcesMerge = 6
  MajorEvents = 8
  DonationRanking = 9
  QuestSpeech = 11
  ForcesInformation = 12
  QuestPanelRefill = 13
  QuestPanelReload = 15
  OtherQuestPanelRefill = 14
}

/** Clan fight forces record (allied forces of the clan fight and the sponsorship events). */
struct ClanFightForces {
  /** Forces id */
  1: optional i32 id
  /** Name */
  2: optional string forcesName
  /** The forces' own map point */
  3: optional i32 point_id
  /** Points it holds */
  4: optional list<i32> point_id_list
  /** Troops number */
  5: optional i32 troops_num
  /** 0, 4, 5: not shown on the forces map */
  6: optional i8 state
  /** Flag picture, used while the forces holds no point */
  7: optional i32 flag_icon_id
  /** Flag */
  8: optional bool show
  /** Tile position, horizontal */
  9: optional i32 map_x
  /** Tile position, vertical */
  10: optional i32 map_y
  /** Colour of its points and marker, as 24-bit hex text */
  11: optional string pointColor
  /** Flag name */
  12: optional string flag_name
  /** Description on the sponsor screen */
  13: optional string forcesDesc
  /** Number of points */
  14: optional i32 point_num
  /** Relation value with the player's clan */
  15: optional i32 relationship_num
  /** Troop strength figure shown in the forces list */
  16: optional i32 troops_quantity
  /** Maximum troops */
  17: optional i32 max_troops_num
  /** Star level */
  18: optional i32 starLvl
  /** The forces' goal text */
  19: optional string forcesTargetDesc
  /** Points the forces attacks */
  20: optional list<i32> attank_point_id_list
  /** Strength reached */
  21: optional i32 strength
  /** Strength at full */
  22: optional i32 max_strength
  /** Star level text of the tip */
  23: optional string starLvlDesc
}

/** One sponsorship event. */
struct ForcesEvent {
  /** Event id */
  1: optional i32 eventId
  /** Caption of the event's tab */
  2: optional string eventName
  /** Carried */
  3: optional i8 eventType
  /** Start of the event, in milliseconds */
  4: optional i64 startTime
  /** End of the event, in milliseconds */
  5: optional i64 endTime
  /** The event's donation count */
  6: optional i32 donate_number
  /** Copied on update */
  7: optional i8 state
  /** The event's donation options */
  8: optional list<NewDonateForces> newDonateForcesList
  /** Description of the event */
  9: optional string eventDesc
  /** Line spoken in the screen's speech bubble */
  10: optional string speak_content
  /** Copied on update */
  11: optional string donateDesc
  /** Copied on update */
  12: optional i32 troops_num
  /** Copied on update */
  13: optional i32 max_troops_num
  /** Element id, in the sponsorship screen's template, of the sub-panel that shows the event */
  14: optional i32 prefab_id
  /** Star-level descriptions */
  15: optional list<string> starLvlDescList
  /** Copied on update */
  16: optional i32 starLvl
  /** Caption of the donate button */
  17: optional string button_text
  /** Carried */
  18: optional i32 target_icon
  /** Carried */
  19: optional string target_name
  /** Carried as text, not as a number */
  20: optional string target_num
  /** Carried */
  21: optional i32 strength
  /** Carried */
  22: optional i32 max_strength
  /** Carried */
  23: optional string starLvlDesc
}

/** One donation option of an event. */
struct NewDonateForces {
  /** The item or resource given with each donation */
  1: optional resource.VTQ_ResourceResponse resourceResponse
  /** Donations made so far */
  2: optional i32 donate_num
  /** Donation cap of the option */
  3: optional i32 max_donate_num
  /** Amount given by one donation */
  4: optional i32 every_time_num
  /** Kind of donation */
  5: optional i8 donateType
}

/** One row of an event's donation ranking. */
struct DonateData {
  /** Donor's player id */
  1: optional i32 user_id
  /** Donor's name */
  2: optional string userName
  /** Donor's clan */
  3: optional i32 clan_id
  /** Donor's portrait id */
  4: optional i32 user_icon
  /** Rank of the row */
  5: optional i32 ranking_id
  /** What the donor has given */
  6: optional resource.VTQ_ResourceResponse resourceResponse
}
