// The military flag board game: sites, events, bosses, buffs and draws.

include "activity/treasure_chest.thrift"
include "general/general.thrift"
include "general/general_attribute.thrift"
include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.family.military_flag

/** Military flag request (the military flag board game). */
struct VTQ_MilitaryFlagRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The site to move to, the military_id of the tapped site */
  2: optional i32 military_id
  /** 0 in every operation */
  3: optional i32 task_id
  /** The prop to use, the resource_id of its VTQ_ResourceResponse */
  4: optional i32 goods_id
  /** The score threshold of the box to claim, the integral of its MilitaryFlagIntegralInfo */
  5: optional i32 integral
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_MilitaryFlagRequestReqType {
  WholeBoard = 0
  MoveSite = 1
  UseProp = 2
  SettleCurrentEvent = 3
  ClaimScoreBox = 4
  ShowBoardsTeam = 5
  ShowBossDrops = 6
  OpenLottery = 7
  NextLotteryStep = 8
}

/** Military flag record (the military flag board game). */
struct VTQ_MilitaryFlagResponse {
  /** Operation the request asks for */
  1: optional i8 reqType
  /** The board's sites */
  2: optional list<MilitaryFlagInfo> militaryFlagLines
  /** The props that the player can use on the board */
  3: optional list<resource.VTQ_ResourceResponse> reserveResource
  /** Chests on sites */
  4: optional map<i32, i32> chestMap
  /** The sites already visited */
  5: optional list<i32> used_military_ids
  /** Buffs by key */
  6: optional map<i32, MilitaryFlagBufferInfo> bufferList
  /** Score boxes */
  7: optional list<MilitaryFlagIntegralInfo> militaryIntegralList
  /** The link lines between sites */
  8: optional list<MilitaryFlagBlockedInfo> militaryBlockedLines
  /** The player's score on the board */
  9: optional i32 integral
  /** A remaining count */
  10: optional i32 surplus
  /** The site where the avatar stands */
  11: optional i32 military_id
  /** The quest type of the board's prop tasks */
  12: optional i32 questType
  /** The event of the site reached */
  13: optional MilitaryFlagEventInfo militaryFlagEventInfo
  /** The bosses of the board with their drops */
  14: optional list<MilitaryFlagBossInfo> militaryBossList
  /** The generals that the board's team screen lists */
  15: optional list<general.VTQ_GeneralResponse> generalResponses
  /** The avatar's current hit points */
  16: optional i32 militaryHp
  /** The avatar's maximum hit points */
  17: optional i32 militaryMaxHp
  /** Seconds left on the board */
  18: optional i32 countDown
  /** The lottery */
  19: optional MilitaryFlagDrawInfo drawInfo
  /** Hit points just gained */
  20: optional i32 militaryAddHp
}

/** Kinds of answer (reqType) */
enum VTQ_MilitaryFlagResponseReqType {
  BuildsWholeBoard = 0
  EndsWaitMoveKeeps = 1
  PropWasUsed = 2
  EventWasSettled = 3
  ChangedScoreBoxesReplaced = 4
  ListsGenerals = 5
  ListsBossesDrops = 6
  ShowsCards = 7
  RevealsPickedCard = 8
  LotteryChance = 9
  TimeUp = 100
}

/** Military flag info record (the military flag board game). */
struct MilitaryFlagInfo {
  /** The site's id */
  1: required i32 military_id
  /** The site's name */
  2: optional string military_name
  /** The number of the site's sprite */
  3: optional i32 military_icon
  /** A site id */
  4: required i32 after_military_id
  /** A site id */
  5: required i32 left_military_id
  /** 3: the site holds a fight not yet settled, and the whole board shows it with the */
  6: optional i8 military_state
}

/** Military flag blocked info record (the military flag board game). */
struct MilitaryFlagBlockedInfo {
  /** The line's id */
  1: required i32 id
  /** The number of the line's sprite */
  2: optional i32 icon
  /** A site id */
  3: required i32 after_military_id
  /** A site id */
  4: required i32 left_military_id
  /** The line's look */
  5: optional i8 state
}

/** One buff. */
struct MilitaryFlagBufferInfo {
  /** The picture */
  1: optional i32 icon
  /** The second text of the detail dialog */
  2: optional string event_name
  /** The title of the detail dialog */
  3: optional string title
  /** A number shown in the detail dialog with ConstDict text 2214 */
  4: optional i32 integral
  /** Read nowhere by the client */
  5: optional string desc
  /** The buff's picture */
  6: optional i32 buffer_icon
  /** The buff's description */
  7: optional string buffer_desc
}

/** Military flag event info record (the military flag board game). */
struct MilitaryFlagEventInfo {
  /** Read nowhere by the client */
  1: required i32 event_id
  /** The second text of the event dialog */
  2: required string event_name
  /** The title of the event dialog and of the boss-fight dialog */
  3: required string title
  /** The picture */
  4: optional i32 icon
  /** The kind of event */
  5: optional i32 military_type
  /** Points, shown in the event dialog with ConstDict text 2214 */
  6: optional i32 integral
  /** Rewards, shown as item cells in the event dialog */
  7: optional list<resource.VTQ_ResourceResponse> dropResource
  /** The body text of the event dialog */
  8: optional string desc
  /** The kind of special event when military_type is 4 */
  9: optional i32 rule_type
}

/** Values of military flag event type */
enum MilitaryFlagEventType {
  BossFight = 1
  Dialog = 2
  DialogOther = 3
  SpecialEvent = 4
}

/** Values of military flag rule type */
enum MilitaryFlagRuleType {
  Transfer = 0
  LinkLines = 2
  Buffs = 3
}

/** Military flag boss info record (the military flag board game). */
struct MilitaryFlagBossInfo {
  /** Read nowhere by the client */
  1: required i32 military_id
  /** The boss's name */
  2: optional string tarName
  /** The boss's generals */
  3: optional list<general.VTQ_GeneralResponse> dander
  /** Read nowhere by the client */
  4: optional i32 bossFighting
  /** The boss's fighting capacity */
  5: optional i32 fighting
  /** The boss's drops */
  6: optional list<resource.VTQ_ResourceResponse> dropResource
  /** The points that the boss is worth */
  7: optional i32 integral
  /** The property records of the player's generals */
  8: optional general_attribute.UpdateGeneralPropertyListResponse generalList
  /** The formation editor's conditions for this fight, as JSON text */
  9: optional string limitBattle
  /** 1: the boss drop list shows its marker on this boss */
  10: optional i8 state
}

/** Military flag integral info record (the military flag board game). */
struct MilitaryFlagIntegralInfo {
  /** The box's score threshold */
  1: required i32 integral
  /** 1: claimed, the box shows its claimed mark */
  2: optional i32 state
  /** The number of the box's sprite */
  3: optional i32 icon
  /** The box's rewards, previewed when the player taps a box that cannot be claimed */
  4: optional list<resource.VTQ_ResourceResponse> reserveResource
}

/** Military flag draw info record (the military flag board game). */
struct MilitaryFlagDrawInfo {
  /** The lottery's step */
  1: required i32 draw_type
  /** The lottery's cards */
  2: optional list<treasure_chest.DrawResourceResponse> itemResource
  /** The lottery number */
  3: optional i32 num
  /** The cost of one draw */
  4: optional resource.VTQ_ResourceResponse useResource
}

/** Values of military flag draw type */
enum MilitaryFlagDrawType {
  CardsBeforeStart = 0
  NumberBeforeDraw = 1
  NumberAfterDraw = 2
}
