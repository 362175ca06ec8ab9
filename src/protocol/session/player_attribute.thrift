// Player attribute records and the level-up notice.

namespace * com.dromel.messages
namespace py vtq.session.player_attribute

include "item/resource.thrift"

/** One attribute record */
struct UpdatePlayerAttributeResponse {
  /** Attribute id. In a record list, a negative id marks a 64-bit companion entry */
  1: required i16 attribute_id
  /** Value of a 32-bit integer attribute (value type I32) */
  2: optional i32 attribute_value
  /** Value of a 64-bit integer attribute (value type I64) */
  3: optional i64 attribute_value_long
  /** Value of a text attribute (value type String) */
  4: optional string attribute_str
  /** Value of an integer-list attribute (value type ListI32) */
  5: optional list<i32> attribute_list
  /** Value of an integer-to-integer map attribute (value type MapI32I32) */
  6: optional map<i32, i32> attribute_map
}

/** Server answer of the player attribute updates and upgrade hints exchange */
struct UpdatePLayerAttributeListResponse {
  /** Attribute records, applied in list order */
  1: required list<UpdatePlayerAttributeResponse> attrList
}

/** The level-up notice */
struct PlayerUpgradeHintListResponse {
  /** The player's new level, shown as the level-up dialog's number */
  1: optional i32 new_level
  /** Level-up rewards (reward records): shown as item cells in the level-up dialog and, when the field is set */
  2: optional list<resource.VTQ_ResourceResponse> awardResourceList
  /** Text of the new-function tip */
  3: optional string desc
  /** Picture of the new-function tip: a UI texture image id */
  4: optional i32 icon
  /** Goto command (the goto-command list of) of the new-function tip */
  5: optional string ui_id
  /** Info rows of the level-up dialog */
  6: optional list<string> clanFingInfo
}
