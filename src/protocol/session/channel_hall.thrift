// Channel reward halls and their tabs.

namespace * com.dromel.messages
namespace py vtq.session.channel_hall

include "session/channel_privilege.thrift"

/** Opens a tab of a channel reward hall or claims a hall's reward. */
struct VTQ_LumoHallRequest {
  /** Operation asked for; values in VTQ_LumoHallRequestReqType. */
  1: required i8 reqType
  /** The hall to claim (reqType 2); 0 with reqType 1. */
  2: optional i32 hallID
  /** The tab: the buttonID of the selected VTQ_LumoHallbutton. */
  3: optional i32 buttonID
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_LumoHallRequest.reqType. */
enum VTQ_LumoHallRequestReqType {
  OpenTab = 1
  Claim = 2
}

/** The tabs and reward halls of a channel hall screen. */
struct VTQ_LumoHallResponse {
  /** Kind of answer; values in VTQ_LumoHallResponseRespType. */
  1: optional i8 respType
  /** The tabs of the screen in display order (respType 0). */
  2: optional list<VTQ_LumoHallbutton> hallButtonList
  /** The halls of the current tab in display order (respType 1). */
  3: optional list<VTQ_LumoHall> hallList
  /** The tab to select when the screen opens (respType 0); absent keeps the screen's current tab. */
  4: optional i32 buttonID
  /** Texts keyed by number; the client reads no entry. */
  5: optional map<i32, string> url
}

/** Values of VTQ_LumoHallResponse.respType. */
enum VTQ_LumoHallResponseRespType {
  Opening = 0
  TabHalls = 1
}

/** One tab of a channel hall screen. */
struct VTQ_LumoHallbutton {
  /** Tab id; it also names the panel that shows the tab's halls. */
  1: required i32 buttonID
  /** Tab label. */
  2: optional string buttonName
  /** Art of the tab's panel in the Lumo hall. */
  3: optional i32 icon
  /** Description text of the tab, shown on the Lumo hall's panels 6701403 to 6701405. */
  4: optional string desc
}

/** One reward row of a channel hall and its state. */
struct VTQ_LumoHall {
  /** Hall id; a claim (reqType 2) carries it. */
  1: required i32 hallID
  /** Title of the row. */
  2: optional string hallName
  /** Coded value; values in VTQ_LumoHallHallState. */
  3: optional i8 hallState
  /** The rewards of the hall in display order, each with its hover tip. */
  4: optional list<channel_privilege.HoverResource> hoverList
  /** Link text that a web-player hall row opens when it is activated while not claimable. */
  5: optional string gotoCmd
  /** Sprite id of the row's icon in the rows of the web-player and Zarek halls. */
  6: optional i32 icon
}

/** Values of VTQ_LumoHall.hallState. */
enum VTQ_LumoHallHallState {
  NotAchieved = 0
  Claimable = 1
  Claimed = 2
}
