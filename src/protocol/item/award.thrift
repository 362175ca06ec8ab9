// Award menus and reward messages.

namespace * com.dromel.messages
namespace py vtq.item.award

include "item/resource.thrift"

/** Rewards the player receives and how to show them. */
struct VTQ_AwardResponse {
  /** Kind of answer; values in VTQ_AwardResponseRespType. */
  1: required i8 respType
  /** The rewards. */
  2: optional list<resource.VTQ_ResourceResponse> listResponse
  /** Message that the award dialog RewardAniViewer shows with the rewards, in its element 12. */
  3: optional string award_msg
  /** UI component of the dialog for respType 3. */
  4: optional i32 prefabid
}

/** Values of VTQ_AwardResponse.respType. */
enum VTQ_AwardResponseRespType {
  Hints = 1
  HintsToo = 2
  OwnDialog = 3
  Event = 4
}

/** Asks for an award menu. */
struct AwardMenuRequest {
  /** Award type. */
  1: required i8 award_type
}

/** The entries of the award menu. */
struct AwardMenuListResponse {
  /** The award menu entries. */
  1: required list<AwardMenuResponse> awardMenuList
}

/** One entry of the award menu. */
struct AwardMenuResponse {
  /** Operation id of the entry. */
  1: required i32 opration_id
  /** Award type. */
  2: required i8 award_type
  /** Icon id. */
  3: required i32 icon
  /** Award name. */
  4: required string award_name
}

/** Removes an entry from the award menu. */
struct AwardDeleteResponse {
  /** Award type. */
  1: required i8 award_type
}
