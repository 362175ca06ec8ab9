// Screen configuration rows, their common background, goto commands and floating hints.

namespace * com.vantory.data
namespace py vtq.config.screen_config

/** A placement in thousandths of a unit; a field that is not set leaves that property alone. */
struct VTUIRect {
  /** Local position x, in thousandths. */
  1: optional i32 x
  /** Local position y, in thousandths. */
  2: optional i32 y
  /** Local position z, in thousandths. */
  3: optional i32 z
  /** Widget width in pixels. */
  4: optional i32 w
  /** Widget height in pixels. */
  5: optional i32 h
  /** Scale of x and y, in thousandths. */
  6: optional i32 s
}

/** A counter of the common background: one player attribute, optionally over a maximum. */
struct VTPlayerAttribute {
  /** The player attribute shown. */
  1: required i32 attributeId
  /** A second attribute shown as the maximum. */
  2: optional i32 maxAttributeId
  /** Template of the counter in the left group; 100 when 0 or unset. */
  3: optional i32 prefabId
}

/** A template element placed under a parent element. */
struct VTUIElement {
  1: required i32 prefabId
  2: required i32 parentRefId
  3: optional VTUIRect rect
  4: optional map<string, string> data
}

/** The common window background of a screen. */
struct VTUIBackgroundData {
  /** The screen that owns the background. */
  1: required i32 sceneId
  /** Title text; empty or unset hides the title. */
  2: optional string title
  /** Picture id; 0 shows the plain background. */
  3: optional i32 backgroundImage
  /** Placement of the frame; unset hides the frame. */
  4: optional VTUIRect frameworkInfo
  /** Counters of the left group. */
  5: optional list<VTPlayerAttribute> leftAttributes
  /** Counters of the right group. */
  6: optional list<VTPlayerAttribute> rightAttributes
  /** Carried; not read. */
  7: optional byte functionType
  /** Carried; not read. */
  8: optional i32 functionPrefabId
  /** Template of the background itself; 3001 when unset. */
  9: optional i32 prefabId
  /** Colour of the shown background element, hexadecimal digits. */
  10: optional string backgroundColor
}

/** The configuration row of one screen, keyed by scene id. */
struct ScenePrefabItem {
  /** Scene id; also the resource id of the screen's template. */
  1: required i32 id
  /** Stacking level. */
  2: optional i16 level
  /** UI components loaded into the screen when it is configured. */
  3: optional list<i32> componentIds
  /** What the back key does while the screen is on top. */
  4: optional byte backKeyState
  /** The screen hides every screen below it. */
  5: optional bool fullScreen
  /** Cache level: 0 destroys the screen when it closes. */
  6: optional byte cacheInMemory
  /** Dialog priority of the screen. */
  7: optional i32 priority
  /** Background music, one drawn at random. */
  8: optional list<i32> audioIds
  /** Response ids the screen handles while it lives. */
  9: optional list<i16> responseTypes
  /** Loading-screen style while the template loads; 0 none. */
  10: optional byte loadStyle
  /** The common background. */
  11: optional VTUIBackgroundData background
  /** 2 marks a screen reopened after a fight. */
  12: optional byte logType
  /** The main screen's HUD stays shown under this screen. */
  13: optional bool showMainUI
  /** Help text. */
  14: optional string help
  /** Carried; not read. */
  15: optional string script
  /** Adds the outline effect to the screen's UI camera. */
  16: optional bool enableHightLight
  /** Carried; not read. */
  17: optional i32 helpI32Localization
}

/** The screen configuration table. */
struct ScenePrefabItemList {
  1: required map<i32, ScenePrefabItem> items
}

/** One step of a goto command list. */
struct VTGotoCmd {
  /** Scene to open and act in (>= 0), to close (< 0), or a special action. */
  1: optional i32 sid
  /** Function id of a guide target to click. */
  2: optional i32 guid
  /** Argument of the screen's extra-event hook. */
  3: optional i32 extraId
  /** Milliseconds the screen waits before it acts. */
  4: optional i32 delay
  /** Argument of the screen's message hook. */
  5: optional string msg
  /** A request to send, as JSON. */
  6: optional string request
  /** Function id whose guide target the screen clicks. */
  7: optional i32 functionId
  /** Free JSON for the receiving screen. */
  8: optional string script
}

/** A goto command list. */
struct VTGotoCmdList {
  1: required list<VTGotoCmd> items
}

/** One queued floating hint. */
struct UIHintItem {
  /** How the hint view draws it. */
  1: required byte showType
  /** The screen that shows it. */
  2: required i32 sceneId
  /** Hint position slot. */
  3: optional i32 index
  4: optional string message
  5: optional i32 icon
  6: optional i32 modelId
  /** Waits until its position is free. */
  7: optional bool waitfor
  /** The component that draws it; 2001 when 0 or unset. */
  8: optional i32 prefabId
  /** JSON payload. */
  9: optional string extraData
}
