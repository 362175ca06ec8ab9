// Famous-general stages and duel opponents of the children.

include "general/awakening_extras.thrift"
include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.family.child_fight

/** Child famous general record (famous-general stages and duel opponents of the children). */
struct ChildFamousGeneral {
  /** The stage's general */
  1: required i32 general_id
  /** The famous general the stage belongs to */
  2: required i32 parent_general_id
  /** The stage's name on its cell */
  3: required string general_name
  /** The stage cell's icon sprite id */
  4: required i32 icon
  /** 0 locked */
  5: required i8 state
  /** Stars earned on the stage, 0 to 3 */
  6: required i32 star_nun
  /** The stage's drops */
  7: optional list<resource.VTQ_ResourceResponse> dropResource
  /** The stage's reward box */
  8: optional awakening_extras.VTQ_AwardBoxRensponse awardBox
  /** The text of the stage's soldier-type restriction */
  9: optional string not_soldiers_type
  /** The text of the stage's clan restriction */
  10: optional string not_clan
  /** The fight's formation conditions, handed to the formation editor as its condition text */
  11: optional string prohibit_json
  /** The food that sweeping the stage costs */
  12: optional i32 need_food
}

/** Child fight against record (famous-general stages and duel opponents of the children). */
struct ChildFightAgainst {
  /** The player's own general for this duel */
  1: required i32 general_id
  /** Given back as the parent general id of the duel request */
  2: required i32 parent_general_id
  /** The opponent */
  3: optional i32 target_general_id
  /** The opponent's name */
  4: optional string target_general_name
  /** Id of the opponent's half-length picture */
  5: optional i32 target_general_icon
  /** The opponent's fighting capacity */
  6: optional i32 target_fighting
  /** The opponent's soldier type */
  7: optional i32 target_soldiers_type
  /** The opponent's level */
  8: optional i32 target_general_level
  /** 0 not open */
  9: required i8 state
  /** The rewards of the duel */
  10: optional list<resource.VTQ_ResourceResponse> dropResource
  /** The entry's label in the opponent list */
  11: optional string dungeon_general_name
}
