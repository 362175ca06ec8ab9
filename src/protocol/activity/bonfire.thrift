// The allies' bonfire barbecue.

include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.activity.bonfire

/** One operation on the bonfire. */
struct VTQ_BonfireBarbecueRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** Always 0 from the client */
  2: optional i32 dungeon_id
  /** User id of the player whose grill spot the operation aims at */
  3: optional i32 allyUserId
  /** Ingredient type id */
  4: optional i32 id
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_BonfireBarbecueRequestReqType {
  State = 0
  RefreshPick = 1
  OtherSpot = 2
  Rekindle = 3
  TakeDish = 4
  CountdownOver = 5
  Grill = 6
  IngredientPanel = 7
  SelectIngredientType = 8
}

/** The answer to one operation, carrying only the fields that the operation concerns. */
struct VTQ_BonfireBarbecueResponse {
  /** Kind of answer */
  1: required i8 respType
  /** Not read by the client */
  2: optional i32 allyId
  /** Grill spots of the allied players, the player's own included */
  3: optional list<AllyBonfireInfo> allyBonfireInfoList
  /** Seconds the bonfire still burns */
  4: optional i32 countdown
  /** Seconds until the player may rekindle the bonfire */
  5: optional i32 kindleCountdown
  /** Icon id shown in a bubble over the dungeon city's grill building */
  6: optional i32 icon
  /** Seconds until the player's dish is done */
  7: optional i32 bakedCountdown
  /** Lines of the bonfire's activity log */
  8: optional list<string> logMsgList
  /** Function id of the dungeon city building that is the grill */
  9: optional i32 funcionId
  /** Full length of the bonfire countdown */
  10: optional i32 maxCountdown
  /** The ingredient types, in display order */
  11: optional list<BarbecueTypeInfo> barbecueTypeInfoList
  /** The player's dish selection */
  12: optional BarbecueRefreshInfo barbecueRefreshInfo
  /** Tip text shown with the dungeon city's bonfire countdown */
  13: optional string bonfireText
}

/** One player's grill spot. */
struct AllyBonfireInfo {
  /** The player's user id */
  1: optional i32 userid
  /** The player's name */
  2: optional string userName
  /** The player's portrait id */
  3: optional i32 icon
  /** The dish on the grill */
  4: optional resource.VTQ_ResourceResponse itemResource
  /** Seconds until the dish is done */
  6: optional i32 countdown
  /** 0 grilling, 1 done */
  7: optional i8 state
  /** Full grilling time */
  8: optional i32 maxCountdown
}

/** One ingredient type. */
struct BarbecueTypeInfo {
  /** Type id, sent back as id of operations 1, 6 and 8 */
  1: optional i32 id
  /** Not read by the client */
  2: optional i32 icon
  /** Type name */
  3: optional string name
  /** Type description */
  4: optional string desc
}

/** The player's dish selection within the selected ingredient type. */
struct BarbecueRefreshInfo {
  /** Refresh count */
  1: optional i32 refreshNum
  /** The most refreshes allowed */
  2: optional i32 maxRefreshNum
  /** Resource id of the dish that the last refresh picked */
  3: optional i32 refreshId
  /** Resource id of the dish chosen for grilling */
  4: optional i32 barbecueId
  /** Cost of grilling */
  5: optional resource.VTQ_ResourceResponse barbecueConsume
  /** The dishes of the selected type, in display order */
  6: optional list<resource.VTQ_ResourceResponse> barbecueResource
  /** Cost of one refresh */
  7: optional resource.VTQ_ResourceResponse refreshConsume
  /** Free refreshes left */
  8: optional i8 freeNum
}
