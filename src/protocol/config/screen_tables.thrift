// Tables and records of screens, dialogs, loading screens and pools: screen configuration rows
// with their window backgrounds, goto commands, loading records, preloaded pools and floating
// hints.

namespace * com.vantory.data
namespace py vtq.config.screen_tables

/** A placement in thousandths of a unit; an unset field leaves that property as it is. */
struct VTUIRect {
  1: optional i32 x
  2: optional i32 y
  3: optional i32 z
  /** Widget width in the kit's pixels. */
  4: optional i32 w
  5: optional i32 h
  /** Scale factor in thousandths, applied to x and y. */
  6: optional i32 s
}

/** A template element placed under a parent element. */
struct VTUIElement {
  1: required i32 prefabId
  2: required i32 parentRefId
  3: optional VTUIRect rect
  4: optional map<string, string> data
}

/** A resource counter of a window background. */
struct VTPlayerAttribute {
  /** Player attribute shown; 0 means none. */
  1: required i32 attributeId
  /** Player attribute taken as the maximum; 0 means none. */
  2: optional i32 maxAttributeId
  /** Template of a left counter; 100 when 0. */
  3: optional i32 prefabId
}

/** The common window background of a screen. */
struct VTUIBackgroundData {
  1: required i32 sceneId
  2: optional string title
  /** Picture id; 0 shows the plain background. */
  3: optional i32 backgroundImage
  4: optional VTUIRect frameworkInfo
  5: optional list<VTPlayerAttribute> leftAttributes
  6: optional list<VTPlayerAttribute> rightAttributes
  7: optional i8 functionType
  8: optional i32 functionPrefabId
  /** Template of the background component; 3001 when unset. */
  9: optional i32 prefabId
  /** RRGGBB. */
  10: optional string backgroundColor
}

/** Configuration of one screen, keyed by its scene id (also its template's resource id). */
struct ScenePrefabItem {
  1: required i32 id
  /** Stacking level: opening a screen closes those of the same or a higher level. */
  2: optional i16 level
  /** Components loaded into the screen when it is configured. */
  3: optional list<i32> componentIds
  /** 0 or 1 close, 2 ignore, 4 the screen's own hook, anything else leaves the game. */
  4: optional i8 backKeyState
  5: optional bool fullScreen
  /** 0 destroys on close; 1 caches until trimmed; 2 and above survive trimming. */
  6: optional i8 cacheInMemory
  /** Dialog priority: a queued dialog shows only above it. */
  7: optional i32 priority
  8: optional list<i32> audioIds
  9: optional list<i16> responseTypes
  /** Loading screen style while the template loads; 0 none. */
  10: optional i8 loadStyle
  11: optional VTUIBackgroundData background
  /** 2: reopened after a fight scene replaced every screen. */
  12: optional i8 logType
  13: optional bool showMainUI
  14: optional string help
  15: optional string script
  16: optional bool enableHightLight
  17: optional i32 helpI32Localization
}

/** Root of the screen configuration table, by scene id. */
struct ScenePrefabItemList {
  1: required map<i32, ScenePrefabItem> items
}

/** One goto command: where to take the player and what to do there. */
struct VTGotoCmd {
  /** A screen to open (>= 0), to close (< 0), or a special action. */
  1: optional i32 sid
  2: optional i32 guid
  3: optional i32 extraId
  /** Milliseconds the screen waits before acting. */
  4: optional i32 delay
  5: optional string msg
  /** A request as JSON with RequestType and Request. */
  6: optional string request
  7: optional i32 functionId
  8: optional string script
}

/** A list of goto commands, run one after the other. */
struct VTGotoCmdList {
  1: required list<VTGotoCmd> items
}

/** One record of the loading tips table. */
struct LoadingItem {
  1: required i32 id
  /** Loading style the record is drawn in. */
  2: required i8 type
  3: optional i32 minGuidId
  4: optional i32 maxGuideId
  5: optional i32 minDungeonId
  6: optional i32 maxDungeonId
  7: optional i32 minPlayerLevel
  8: optional i32 maxPlayerLevel
  9: optional i32 image
  /** A general id whose half-body picture, name and description are shown. */
  10: optional i32 halfImage
  11: optional string title
  /** Lines separated by "/". */
  12: optional string desc
  13: optional string tip
  /** Draw weight. */
  14: optional i32 priority
}

/** Root of the loading tips table, by record id. */
struct LoadingItemList {
  1: required map<i32, LoadingItem> items
}

/** A pool of scene objects made at a stage of the game's life. */
struct PreloadPoolItem {
  1: required i32 id
  2: required i32 resType
  3: optional i32 capacity
  4: optional i32 preloadCount
  5: optional i32 priority
  /** Trim period in milliseconds. */
  6: optional i32 lifeTime
  7: optional i32 maxCapacity
  8: optional i16 lifeCycle
}

/** Root of the preload pool table, in table order. */
struct PreloadPoolItemList {
  1: required list<PreloadPoolItem> items
}

/** One floating hint. */
struct UIHintItem {
  /** 2 text with icon, 254 item cells from ExtraData, 255 a texture icon. */
  1: required i8 showType
  2: required i32 sceneId
  3: optional i32 index
  4: optional string message
  5: optional i32 icon
  6: optional i32 modelId
  7: optional bool waitfor
  /** Component that draws the hint; 2001 when 0. */
  8: optional i32 prefabId
  9: optional string extraData
}
