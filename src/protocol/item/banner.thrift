// The war flag and its levels.

namespace * com.dromel.messages
namespace py vtq.item.banner

include "item/resource.thrift"

/** Loads the war flag or upgrades the current flag. */
struct VTQ_BannerRequest {
  /** Operation asked for; values in VTQ_BannerRequestReqType. */
  1: optional i8 reqType
  /** The flag to upgrade. */
  2: optional i32 banner_id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_BannerRequest.reqType. */
enum VTQ_BannerRequestReqType {
  Load = 0
  Upgrade = 1
}

/** The war flags and the current flag's level and experience. */
struct VTQ_BannerAllResponse {
  /** Never tested by the client. */
  1: optional i8 respType
  /** Flags to add to or replace in the tab's list of flags; when absent the tab keeps its list. */
  2: optional list<VTQ_BannerResponse> bannerResponseList
  /** The player's current flag. */
  3: optional i32 banner_id
  /** Never read by the client. */
  4: optional i32 banner_level
  /** Experience of the current flag, shown over that flag's max_exp. */
  5: optional i32 exp
}

/** One war flag. */
struct VTQ_BannerResponse {
  /** Flag id; key of the tab's list. */
  1: optional i32 banner_id
  /** Flag name, shown on its cell, on the current flag and in the detail panel. */
  2: optional string banner_name
  /** Never read by the client. */
  3: optional i8 trait
  /** Id of the flag's model, loaded as a role model. */
  4: optional i32 banner_icon
  /** Never read by the client. */
  5: optional i32 upgrade_image
  /** Never read by the client. */
  8: optional i32 upgrade_exp
  /** Experience needed; the tab shows exp of the response, "/" and max_exp. */
  9: optional i32 max_exp
  /** Text shown under the upgrade bar. */
  11: optional string probability_desc
  /** Levels of the flag: entry 0 is the current level (level text, addition text, upgrade cost). */
  12: optional list<VTQ_BannerLevelResponse> bannerList
  /** Skill text of the detail panel; a cell offers the detail panel only when this is not empty. */
  13: optional string skill_desc
  /** The flag that follows; 0 marks the last flag. */
  14: optional i32 next_banner_id
}

/** One level of a war flag. */
struct VTQ_BannerLevelResponse {
  /** Never read by the client. */
  1: optional i32 banner_id
  /** Level number, shown through the format of ConstDict text 7017. */
  6: optional i32 level
  /** Addition text of the level. */
  10: optional string add_desc
  /** Cost of the upgrade (read from entry 0 only), shown as consumables. */
  12: optional list<resource.VTQ_ResourceResponse> resourceList
  /** Never read by the client. */
  13: optional i32 requiredLevel
}
