// Awakening special attributes, the soul overview and reward boxes.

namespace * com.dromel.messages
namespace py vtq.general.awakening_extras

include "item/resource.thrift"

/** A special attribute unlocked at an awakening level. */
struct SpecialAttribute {
  /** The awakening level at which the effect unlocks. */
  1: optional i32 needLvl
  /** The effect's description. */
  2: optional string desc
}

/** Overview of all general souls. */
struct SoulFullView {
  /** Help text; the consume panel's help button (key 100) opens the help view with it. */
  1: optional string haveDesc
  /** Description lines, one text item each, in list order. */
  2: optional list<string> generalsSoulDesc
  /** The items the soul consumes, one item cell each (normal mode, tap shows the item tip). */
  3: optional list<resource.VTQ_ResourceResponse> itemList
}

/** One reward box and its state. */
struct VTQ_AwardBoxRensponse {
  /** The box's id; sent back when the box is claimed. */
  1: required i32 award_id
  /** Sprite id of the box. */
  2: required i32 award_icon
  /** The box's name. */
  3: required string award_name
  /** 0 not yet earned, 1 ready to claim, 2 or more claimed. */
  4: required i8 state
  /** The box's rewards. */
  5: optional list<resource.VTQ_ResourceResponse> resourceList
}
