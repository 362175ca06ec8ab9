// Award menus and reward messages.

namespace * com.dromel.messages
namespace py vtq.item.award

include "item/resource.thrift"

/** Server answer of the award exchange */
struct VTQ_AwardResponse {
  /** Kind of answer; values in VTQ_AwardResponseRespType */
  1: required i8 respType
  /** The rewards */
  2: optional list<resource.VTQ_ResourceResponse> listResponse
  /** Message that the award dialog RewardAniViewer shows with the rewards, in its element 12 */
  3: optional string award_msg
  /** UI component of the dialog for respType 3; the UI template id that each hint takes as its PrefabId for */
  4: optional i32 prefabid
}

/** Values of VTQ_AwardResponse.respType. */
enum VTQ_AwardResponseRespType {
  HintPerRewardRaised = 1
  HintPerRewardRaised2 = 2
  DialogUIComponentPrefabid = 3
  GlobalEventRewardList = 4
}

/** Client request of the award exchange */
struct AwardMenuRequest {
  /** Award type */
  1: required i8 award_type
}

/** Response */
struct AwardMenuListResponse {
  /** The award menu entries */
  1: required list<AwardMenuResponse> awardMenuList
}

/** Record, one award menu entry, carried only by AwardMenuListResponse */
struct AwardMenuResponse {
  /** Operation id of the entry */
  1: required i32 opration_id
  /** Award type */
  2: required i8 award_type
  /** Icon id */
  3: required i32 icon
  /** Award name */
  4: required string award_name
}

/** Response */
struct AwardDeleteResponse {
  /** Award type */
  1: required i8 award_type
}
