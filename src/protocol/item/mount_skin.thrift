// Mount skins and team attributes.

namespace * com.dromel.messages
namespace py vtq.item.mount_skin

include "item/resource.thrift"

/** One mount. */
struct VTQ_MountsSkinResponse {
  /** The mount's id. */
  1: optional i32 mounts_skin_id
  /** The mount's name, shown by every mount screen. */
  2: optional string name
  /** Not read by the client. */
  3: optional i8 trait
  /** Portrait icon id, loaded through the general-portrait sprite loader. */
  4: optional i32 icon
  /** 3D model id: the role loader shows this model on the general's mount page. */
  5: optional i32 image
  /** Description of what the mount adds, shown by the list screen for the selected mount. */
  7: optional string add_desc
  /** What unlocking a mount that is not yet owned costs. */
  10: optional list<resource.VTQ_ResourceResponse> resourceList
  /** Not read by the client. */
  11: optional i32 requiredLevel
  /** Coded value; values in VTQ_MountsSkinResponseState. */
  12: optional i8 state
  /** Taming level of the mount. */
  13: optional i32 tame_animals_level
  /** The mount's current team attributes, one row each in list order. */
  14: optional list<MountsAddTemaAtt> mountsAddTemaAtts
  /** The result of a single training that is still pending (neither adopted nor discarded). */
  15: optional list<MountsAddTemaAtt> nextMountsAddTemaAtts
  /** Taming experience gathered toward the next level. */
  16: optional i32 level_exp
  /** Experience the current level needs. */
  17: optional i32 max_exp
  /** Cost of one single training, before any lock cost. */
  18: optional list<resource.VTQ_ResourceResponse> temaResourceList
  /** Who rides the mount: 0 nobody, -1 the lord (the player's own character). */
  19: optional i32 general_id
  /** Number of team attribute slots. */
  20: optional i32 upper_limit
  /** Requirement text shown with the taming level. */
  21: optional string requiredLevelDesc
  /** The pending results of a ten-times training. */
  22: optional map<i32, list<MountsAddTemaAtt>> nextMountsAddTemaAttsMap
  /** Cost of one ten-times training, before any lock cost. */
  23: optional list<resource.VTQ_ResourceResponse> onekeyTemaResourceList
}

/** Values of VTQ_MountsSkinResponse.state. */
enum VTQ_MountsSkinResponseState {
  NotOwned = 0
  Owned = 1
  Riding = 2
}

/** One team attribute of the mounts. */
struct MountsAddTemaAtt {
  /** Slot number of the attribute among the mount's team attributes, counted from 0. */
  1: optional i32 add_id
  /** First label of the attribute's row, formatted by the server. */
  2: optional string limit_desc
  /** Second label of the attribute's row (what the attribute adds), formatted by the server. */
  3: optional string add_desc
  /** Not read by the client. */
  4: optional i32 state
  /** Not read by the client. */
  5: optional i32 trait
}
