// The famous-generals ladder.

namespace * com.dromel.messages
namespace py vtq.general.famous_general

include "family/child_fight.thrift"
include "general/awakening_extras.thrift"

/** Famous-generals ladder operations: ladder, challenges, boxes and sweeps. */
struct FamousGeneralRequest {
  /** Operation asked for; values in FamousGeneralRequestReqType. */
  1: required i8 reqType
  /** The stage (General_id of a ChildFamousGeneral) the operation concerns. */
  2: optional i32 general_id
  /** The famous general (General_id of a FamousGeneral) the operation concerns. */
  3: optional i32 parent_general_id
  /** The box (Award_id of a VTQ_AwardBoxRensponse) to open; 0 for the other operations. */
  4: optional i32 award_id
  /** Number of sweeps; 0 for the other operations. */
  5: optional i32 clear_up_time
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of FamousGeneralRequest.reqType. */
enum FamousGeneralRequestReqType {
  Ladder = 0
  ChallengeStage = 1
  OpenBox = 2
  SweepStage = 3
  Refresh = 4
}

/** The famous-generals ladder, one changed famous general and the challenges left. */
struct FamousGeneralResponse {
  /** The operation answered; the client does not read it. */
  1: optional i8 reqType
  /** The whole ladder in display order. */
  2: optional list<FamousGeneral> famousGeneralList
  /** Remaining count. */
  3: optional i32 times
  /** The maximum of times; the screen keeps the last one received. */
  4: optional i32 max_times
  /** One changed famous general. */
  5: optional FamousGeneral famousGeneral
  /** Id of the ladder's dungeon. */
  6: optional i32 dungeon_id
}

/** One famous general of the ladder, with its stages and reward boxes. */
struct FamousGeneral {
  /** Id of the famous general: entries are matched by it (a changed record, a goto's target). */
  1: required i32 general_id
  /** Name, on the entry and in the stage panel's title (ConstDict text 20805 formatted with it). */
  2: required string general_name
  /** Description, shown while the entry is closed. */
  3: required string general_desc
  /** Texture id of the half-figure image (role half-image texture). */
  4: required i32 image_id
  /** The stages in display order. */
  7: optional list<child_fight.ChildFamousGeneral> childFamousGeneralList
  /** The famous general's own boxes; shown while any box has State below 2. */
  8: optional list<awakening_extras.VTQ_AwardBoxRensponse> awardBoxList
  /** Player level (player attribute 3) that the entry needs. */
  9: optional i32 requiredLevel
  /** The server's open flag; the entry is open exactly when the player's level is at least requiredLevel and isOpen is true. */
  10: optional bool isOpen
}
