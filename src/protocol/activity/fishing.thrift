// Fishing spots and catch rewards.

include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.activity.fishing

/** One fishing operation. */
struct VTQ_FishingRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The spot cast at */
  2: optional i32 index
  /** Never set by the client */
  3: optional i32 fish_type
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_FishingRequestReqType {
  State = 0
  Fish = 1
  Ranking = 2
  ClaimReward = 3
}

/** Fishing answer (fishing spots and catch rewards). */
struct VTQ_FishingResponse {
  /** Operation the request asks for */
  1: optional i8 reqType
  /** The spots with fish */
  2: optional list<FishingInfo> fishingInfoList
  /** The reward steps, in ascending order of fishNumber */
  3: optional list<FishingNumberRewardInfo> rewardInfoList
  /** A count shown after top_desc */
  4: optional i32 times
  /** The player's fish total */
  5: optional i32 fishNumber
  /** Resource id of the fish template the pond draws */
  6: optional i32 fish_icon
  /** Resource id of the spot-group template */
  7: optional i32 map_icon
  /** Texture id of the pond's background */
  8: optional i32 back_image
  /** Spot number to the number of fish that swim there from the spot cast at */
  9: optional map<i32, i32> updateFishing
  /** Help text of the screen */
  10: optional string desc
  /** Label shown before times */
  11: optional string top_desc
  /** Label shown before fishNumber */
  12: optional string reward_desc
  /** Unit shown after fish numbers */
  13: optional string unit_desc
  /** Outcome for the spot cast at */
  14: optional i8 state
}

/** One spot. */
struct FishingInfo {
  /** Spot number, 1 to 12 */
  1: required i32 index
  /** Fish at the spot */
  2: optional i32 fishNumber
  /** Text shown with the spot */
  3: optional string percentage
  /** Not read by the client */
  4: optional i32 fishIcon
}

/** One reward step. */
struct FishingNumberRewardInfo {
  /** Step id, sent back as index of operation 3 */
  1: required i32 id
  /** Fish total at which the step unlocks */
  2: required i32 fishNumber
  /** 0 not yet unlocked */
  3: optional i32 state
  /** Sprite of the step */
  4: optional i32 icon
  /** The step's rewards */
  5: optional list<resource.VTQ_ResourceResponse> reserveResource
}
