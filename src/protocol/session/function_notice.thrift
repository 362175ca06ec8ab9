// Function buttons of the main screen, operations and function icon states.

namespace * com.dromel.messages
namespace py vtq.session.function_notice

/** Adds, removes or updates function buttons of the main screen. */
struct OprationNotifyListResponse {
  /** Kind of answer; values in OprationNotifyListResponseRespType. */
  1: optional i8 respType
  /** The notices of a list message (respType 0). */
  2: optional list<OprationNotifyResponse> oprationNotifyList
  /** The single notice of respType 1, 2 and 3. */
  3: optional OprationNotifyResponse oprationNotifyResponse
}

/** Values of OprationNotifyListResponse.respType. */
enum OprationNotifyListResponseRespType {
  List = 0
  Add = 1
  Remove = 2
  Update = 3
}

/** One function button of the main screen. */
struct OprationNotifyResponse {
  /** Function id of the button. */
  1: optional i32 id
  /** Menu type: the group of main-screen buttons the button joins. */
  2: optional i8 type
  /** Icon id, drawn as iconType says; 0 = no icon. */
  3: optional i32 icon
  /** Goto command (the goto-command list of) run when the button is activated. */
  4: optional string cmd
  /** Guide step id that may point at this button; 0 = none. */
  5: optional i32 guid
  /** Button label. */
  6: optional string funcName
  /** Template id of the button view; 0 = the default template 101. */
  7: optional i32 prefabId
  /** Parent id, copied into the function-menu entry. */
  8: optional i32 parentId
  /** Order of the buttons of one menu type, ascending. */
  9: optional i32 priority
  /** How icon is drawn; values in OprationNotifyResponseIconType. */
  10: optional i8 iconType
  /** Icon size in pixels: width and height separated by "&", applied for iconType 1 and 2. */
  11: optional string iconSize
  /** Sprite id of the button's background image; 0 = none. */
  12: optional i32 iconBgImage
  /** Size of the background image, in the form of iconSize. */
  13: optional string iconBgImageSize
  /** Sprite id of a text image on the button; 0 = none. */
  14: optional i32 textImage
  /** Countdown in seconds. */
  15: optional i32 downTime
  /** Position of the button in its container. */
  16: optional string itemOffset
  /** Positions of parts of the button. */
  17: optional string item_childOffset
  /** Colour of the main label as six hex digits (red, green, blue). */
  18: optional string funcNameColor
  /** Text of the button's tag label (a mark such as new); unset clears it. */
  19: optional string isNew
  /** Red-dot count: from 1 on the button shows the red-dot tag with the number. */
  20: optional i8 hintNum
  /** Tip text shown while the pointer rests on the button. */
  21: optional string desc
  /** Address of an image fetched from the web and shown as the icon; empty = none. */
  22: optional string webIconUrl
}

/** Values of OprationNotifyResponse.iconType. */
enum OprationNotifyResponseIconType {
  GeneralPortrait = 1
  Texture = 2
}

/** Asks about a function notice or reports its countdown ended. */
struct OprationNotifyRequest {
  /** Operation asked for; values in OprationNotifyRequestReqType. */
  1: optional i32 reqType
  /** Function id. */
  2: optional i32 id
  /** Menu type of the button for reqType 0; 0 for reqType 1. */
  3: optional i8 type
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of OprationNotifyRequest.reqType. */
enum OprationNotifyRequestReqType {
  CountdownEnded = 0
  AskNotice = 1
}

/** Reports a completed guide step or a story save point. */
struct OprationRequest {
  /** Operation asked for; values in OprationRequestReqType. */
  1: required i8 reqType
  /** Operation id; 0 from both senders. */
  2: optional i32 opration_id
  /** The guide step id (reqType 2) or the story id (reqType 13). */
  3: optional i32 id
  /** General id; 0 from both senders. */
  4: optional i32 general_id
  /** Success flag; false from both senders. */
  5: optional bool isSuccess
}

/** Values of OprationRequest.reqType. */
enum OprationRequestReqType {
  GuideStepDone = 2
  StorySavePoint = 13
}

/** States of several function buttons. */
struct IconListResponse {
  /** Function states, applied in list order. */
  1: required list<IconResponse> iconList
}

/** The state of one function button: shown, highlighted or hidden, with a countdown. */
struct IconResponse {
  /** New state of the function's button; values in IconResponseState. */
  1: required i8 state
  /** No part of the client reads it. */
  2: optional i8 activityId
  /** No part of the client reads it. */
  3: optional i32 cd_time
  /** No part of the client reads it. */
  4: optional i32 icon
  /** No part of the client reads it. */
  5: optional string msg
  /** Function id (of the function table) whose button state changes. */
  6: required i32 operation_id
}

/** Values of IconResponse.state. */
enum IconResponseState {
  Normal = 0
  EnableAndHightLight = 100
  Hide = -100
}

/** A list of operation ids. */
struct OprationIdListResponse {
  /** Operation ids. */
  1: required list<i32> oprationIdList
}
