// Server-driven confirmations and the replay of a confirmed request.

namespace * com.dromel.messages
namespace py vtq.session.confirmation

include "item/resource.thrift"

/** The server asks the player to confirm an action. */
struct ConfirmmationResponse {
  /** What confirming does when gotoCmd is empty; values in ConfirmmationResponseRequestType. */
  1: required i8 requestType
  /** Confirmation type, echoed as reqType of the answer for requestType 1, 2 and 5. */
  2: required i8 type
  /** Dialog text. */
  3: required string content
  /** True: the dialog shows a check box, initially unchecked, whose state goes into the answer. */
  4: required bool ischecked
  /** Target id: the fight id of requestType 4, the targetID of the answer for requestType 5. */
  5: optional i32 uiID
  /** True hides the dialog's cancel button. */
  6: optional bool isNoCancel
  /** Goto command (the goto-command list of) run on confirm instead of the requestType action. */
  7: optional string gotoCmd
  /** Dialog component that shows the confirmation. */
  8: optional i32 prefabid
  /** Goto command run on cancel. */
  9: optional string gotoCmdCancel
}

/** Values of ConfirmmationResponse.requestType. */
enum ConfirmmationResponseRequestType {
  Confirm = 1
  ConfirmToo = 2
  CloseOnly = 3
  ReplayFight = 4
  ConfirmWithTarget = 5
  Relogin = 11
  ReloginToo = -2
  ExitGame = 12
  ExitGameToo = -3
  OpenWebPage = 20
  OpenWebPageToo = -1
  ClearAccountAndRelogin = 121
}

/** The player's answer to a confirmation. */
struct ConfirmmationRequest {
  /** The type of the confirmation being answered. */
  1: required i8 reqType
  /** State of the dialog's check box; false when the dialog had none. */
  2: required bool ischecked
  /** UiID of the confirmation for requestType 5, else 0; always written. */
  3: optional i32 targetID
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** A cost confirmation that carries the encoded request to send again once confirmed. */
struct VTQ_ConfirmResponse {
  /** Not read by the client. */
  1: optional i8 respType
  /** Text of the confirmation view. */
  2: optional string confirmDesc
  /** Items shown as item icons in the confirmation view (reward records). */
  3: optional list<resource.VTQ_ResourceResponse> reserveResourceList
  /** Not read by the client. */
  4: optional list<resource.VTQ_ResourceResponse> consumeResourceList
  /** Request id of the carried request (the request id table). */
  5: optional i16 requestType
  /** The carried request: the request message's struct encoded with the Thrift binary protocol. */
  6: optional binary request
  /** Gold the confirmed request will cost. */
  7: optional i32 needGold
}
