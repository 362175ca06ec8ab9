// Suggestions for growing stronger and the renaming and portrait requests.

namespace * com.dromel.messages
namespace py vtq.session.growth_advice

/** Suggestions for growing stronger, shown in the upgrade tip. */
struct VTQ_playerUpdateNotifyResponse {
  /** Response type; not read by the client. */
  1: required i8 respType
  /** Text of the tip dialog. */
  2: optional string tipsText
  /** The suggested actions, shown in list order. */
  3: optional list<VTQ_playerUpdateNotify> playerUpdateNotifyList
}

/** One suggested action with its goto command. */
struct VTQ_playerUpdateNotify {
  /** Not read by the client. */
  1: optional i32 id
  /** Not read by the client. */
  2: optional string taskName
  /** Icon of the action cell, loaded as a texture image (UI image resource). */
  3: optional i32 icon
  /** Not read by the client. */
  4: optional i32 priority
  /** Text of the action cell. */
  5: optional string describe
  /** Goto command (the goto-command list of) run when the cell is activated. */
  6: optional string questTarget
}

/** Renames the player or changes the portrait. */
struct VTQ_PlayerUpdateRequest {
  /** Operation asked for; values in VTQ_PlayerUpdateRequestReqType. */
  1: required i8 reqType
  /** The new name (reqType 1). */
  2: optional string userName
  /** The new portrait icon id (reqType 2); 0 with reqType 1. */
  3: optional i32 icon
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_PlayerUpdateRequest.reqType. */
enum VTQ_PlayerUpdateRequestReqType {
  ChangeName = 1
  ChangePortrait = 2
}

/** Asks for the guide to growing stronger. */
struct FunctionStrongRequest {
  /** Operation requested. */
  1: required i8 reqType
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** The guide to growing stronger, in groups. */
struct FunctionStrongAllResponse {
  /** Maximum fighting value. */
  1: optional i32 max_fighting
  /** The groups of the guide. */
  2: optional list<FunctionStrongListResponse> allList
}

/** One group of the guide to growing stronger. */
struct FunctionStrongListResponse {
  /** Group name. */
  1: optional string name
  /** Group description. */
  2: optional string desc
  3: optional string find
  /** The entries of the group. */
  4: optional list<FunctionStrongResponse> functionStrongList
  5: optional bool isSelection
}

/** One entry of the guide to growing stronger. */
struct FunctionStrongResponse {
  /** Entry type. */
  1: required i8 type
  /** Entry name. */
  2: optional string name
  /** Icon id. */
  3: optional i32 icon
  /** Entry description. */
  4: optional string desc
  /** Current fighting value. */
  5: optional i32 fighting
  /** Maximum fighting value. */
  6: optional i32 max_fighting
  7: optional string find
  /** Current fighting value as a 64-bit number. */
  8: optional i64 fighting_long
}

/** Asks for the suggestions for growing stronger. */
struct VTQ_playerUpdateNotifyRequest {
  1: optional i8 reqType
  2: optional i32 needLevel
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}
