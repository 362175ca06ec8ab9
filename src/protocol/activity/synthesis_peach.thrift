// The synthesis activity and peach picking.

include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.activity.synthesis_peach

/** One synthesis activity. */
struct ActivityInfo {
  /** Activity id */
  1: optional i32 activity_id
  /** The synthesis screen's title */
  2: optional string activity_name
  /** The synthesis screen's description */
  3: optional string activity_desc
  /** Goto command run by the screen's button with key 100 */
  4: optional string gotoCmd
  /** The activity's recipes, one row each */
  5: optional list<SynthesisInfo> synthesisInfo
  /** Remaining seconds of the activity */
  6: optional i32 times
}

/** One operation of the synthesis activity. */
struct VTQ_SynthesisActivityRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The activity's activity_id */
  2: optional i32 activity_id
  /** The recipe's synthesis_id */
  3: optional i32 synthesis_id
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_SynthesisActivityRequestReqType {
  Synthesize = 1
}

/** The activity with all its recipes, or recipes that changed. */
struct VTQ_SynthesisActivityResponse {
  /** Kind of answer */
  1: optional i8 respType
  /** The activity */
  2: optional ActivityInfo activityInfo
  /** Recipes that changed */
  3: optional list<SynthesisInfo> synthesisInfo
}

/** One recipe. */
struct SynthesisInfo {
  /** Identifies the recipe */
  1: optional i32 synthesis_id
  /** Not read by the client */
  2: optional string synthesisName
  /** 1 = the recipe can be synthesized now */
  3: optional i8 state
  /** The materials */
  4: optional list<resource.VTQ_ResourceResponse> changeResourceList
  /** The products */
  5: optional list<resource.VTQ_ResourceResponse> getResourceList
  /** Description of the recipe */
  6: optional string synthesisDesc
}

/** One operation of the peach picking. */
struct PickPeachRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum PickPeachRequestReqType {
  Pick = 1
  SecondButton = 2
}

/** The state of the current stage and a preview of the next one. */
struct PickPeachResponse {
  /** Kind of answer */
  1: optional i8 respType
  /** Id of the current stage */
  2: required i32 id
  /** Name of the current stage */
  3: optional string name
  /** Not read by the client */
  4: optional i32 requiredLevel
  /** Rewards of the current stage */
  5: optional list<resource.VTQ_ResourceResponse> awardList
  /** First-clear rewards of the current stage */
  6: optional list<resource.VTQ_ResourceResponse> firstAwardList
  /** Not read by the client */
  7: optional i32 nextId
  /** Name of the next stage */
  8: optional string nextName
  /** Not read by the client */
  9: optional i32 nextRequiredLevel
  /** Rewards of the next stage */
  10: optional list<resource.VTQ_ResourceResponse> nextAwardList
  /** Not read by the client */
  11: optional list<resource.VTQ_ResourceResponse> nextFirstAwardList
  /** The points of the current stage, in display order */
  12: optional list<PickPeachPoint> pickPeachPointList
  /** Not read by the client */
  13: optional i32 surplus_num
  /** A cost shown as an item */
  14: optional resource.VTQ_ResourceResponse consumeResource
  /** When 1 or more, the second count */
  15: optional i32 invite_num
  /** Shown on the screen, and 5 minus it is shown as a second count */
  16: optional i32 garrison_num
  /** Not read by the client */
  17: optional i8 is_upgrade
  /** Id of the half-length role picture shown on the screen */
  18: optional i32 image_id
  /** A speech text shown beside that picture */
  19: optional string talk_context
  /** When set, the screen keeps it and hands it to the formation editor as its CanEmbattle */
  20: optional bool canEmbattle
}

/** One point of the stage. */
struct PickPeachPoint {
  /** Not read by the client */
  1: optional i32 dungeon_general_id
  /** Not read by the client */
  2: optional string dungeon_general_name
  /** Not read by the client */
  3: optional i32 requiredLevel
  /** The figure on the point */
  4: optional i32 image
  /** 1 = open to challenge */
  5: optional i32 state
  /** When set, the point shows the general icon with this id */
  6: optional i32 garrison_icon
}
