// The treasure hunt board, its prizes, target awards and lucky heroes.

include "general/general.thrift"
include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.activity.treasure_hunt

/** One operation of the treasure hunt. */
struct VTQ_TreasureRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The awardId of the target award to claim */
  2: optional i32 awardId
  /** The player's skip-animation choice */
  3: optional bool isSkip
  /** The questId of the lucky-hero quest to claim */
  4: optional i32 questId
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_TreasureRequestReqType {
  DrawFirst = 1
  DrawSecond = 2
  ClaimTarget = 3
  PreviewGenerals = 5
  Log = 6
  ClaimLuckyHeroQuest = 7
}

/** The whole state of the treasure hunt (respType 0) or the answer to one operation, carrying only the. */
struct VTQ_TreasureResponse {
  /** Kind of answer */
  1: required i8 respType
  /** The cells of the board with their rewards */
  2: optional list<LatticeItemResponse> latticeItemList
  /** The gridId of the cell that each draw of the request landed on, in draw order */
  3: optional list<i32> awardIndexList
  /** The costs of the two draw operations */
  4: optional list<resource.VTQ_ResourceResponse> consumeItem
  /** The theme prize and its progress */
  5: optional MainItemResponse mainItem
  /** The target awards */
  6: optional list<ReceiveAwardResponse> receiveAwardList
  /** Seconds until the treasure hunt ends */
  7: optional i32 endTime
  /** The help text of the activity */
  8: optional string questionDesc
  /** Goto command run by the screen's shop button */
  9: optional string gotoShop
  /** New lines of the winners' log */
  10: optional list<LuckyHeroResponse> luckyHeroList
  /** A tip text shown on the screen */
  11: optional string tips
  /** A text shown on the screen */
  12: optional string smokeNumDesc
  /** State of the reqType 1 button */
  13: optional i8 firstFree
  /** The generals of the theme */
  14: optional list<general.VTQ_GeneralResponse> generalList
  /** All lucky-hero quests */
  15: optional list<LuckyHeroQuest> luckyHeroQuestList
}

/** Kinds of answer (respType) */
enum VTQ_TreasureResponseRespType {
  WholeState = 0
  FirstDrawResults = 1
  SecondDrawResults = 2
  TargetWasClaimed = 3
  NewWinnersLogLines = 4
  PreviewGenerals = 5
  Log = 6
  QuestWasClaimed = 7
}

/** One cell of the board. */
struct LatticeItemResponse {
  /** Number of the cell on the board, counted from 1 */
  1: required i32 gridId
  /** The reward in the cell */
  2: optional resource.VTQ_ResourceResponse response
}

/** The theme prize. */
struct MainItemResponse {
  /** The theme prize */
  1: optional resource.VTQ_ResourceResponse response
  /** Progress needed for the prize */
  2: optional i32 maxNum
  /** Progress reached */
  3: optional i32 haveNum
  /** Description of the prize */
  4: optional string desc
  /** 1 = the prize is won */
  5: optional i8 state
}

/** One target award. */
struct ReceiveAwardResponse {
  /** The rewards of the target */
  1: optional list<resource.VTQ_ResourceResponse> responseList
  /** The condition of the target, as text */
  2: optional string termDesc
  /** 1 = claimable */
  3: optional i32 state
  /** Identifies the target */
  4: optional i32 awardId
}

/** One line of the winners' log. */
struct LuckyHeroResponse {
  /** The line as shown */
  1: optional string winningDesc
  /** Not read by the client */
  2: optional i32 index
}

/** One lucky-hero quest, shown with the name and portrait of a player. */
struct LuckyHeroQuest {
  /** Not read by the client */
  1: optional i32 userId
  /** Name of the player the quest belongs to */
  2: optional string userName
  /** That player's portrait, a general icon id */
  3: optional i32 image
  /** Name of the quest */
  4: optional string questName
  /** Description of the quest */
  5: optional string desc
  /** The quest's rewards */
  6: optional list<resource.VTQ_ResourceResponse> awardList
  /** Identifies the quest */
  7: optional i32 questId
  /** 0 = not yet achieved */
  8: optional i8 state
}
