// Tables of the player state: the function menu, the new-tag marks, the feature notices and the
// role-model template of the player.

namespace * com.vantory.data
namespace py vtq.config.player_state_tables

/** One function entry: a button that opens a game function. */
struct FunctionItem {
  /** Function id; the key of the table. */
  1: required i32 id
  /** Menu type: the group of buttons that lists the entry. */
  2: required i8 type
  /** Icon of the button (see iconType). */
  3: required i32 icon
  /** Goto command run when the entry is used; empty runs the built-in action of the id. */
  4: optional string cmd
  /** Function id of the button's guide anchor. */
  5: optional i32 guid
  /** Caption; a "|" splits it into the caption and a second label. */
  6: optional string funcName
  /** Template of the button. */
  7: optional i32 prefabId
  8: optional i32 parentId
  /** Order within the menu type, smaller first. */
  9: optional i32 priority
  /** 2 a UI image, 1 a general's icon, any other value a sprite of the button's atlas. */
  10: optional i8 iconType
  /** Width and height separated by "&". */
  11: optional string iconSize
  12: optional i32 iconBgImage
  13: optional string iconBgImageSize
  14: optional i32 textImage
  /** Countdown in seconds shown on the button. */
  15: optional i32 downTime
  /** Local position of the button: x and y separated by "&". */
  16: optional string itemOffset
  /** Positions of parts: items separated by "#", each part id ":" x "&" y. */
  17: optional string item_childOffset
  /** One colour, or top and bottom colours separated by "&", six hexadecimal digits each. */
  18: optional string funcNameColor
  /** Text of the corner label. */
  19: optional string isNew
  /** Red-dot count. */
  20: optional i8 hintNum
  21: optional bool isHiden
  /** Hover text. */
  22: optional string desc
  /** Web address of an icon picture that replaces the icon when not empty. */
  23: optional string webIconUrl
}

/** Root of the function table. */
struct FunctionItemList {
  1: required map<i32, FunctionItem> items
}

/** One new-tag mark definition. */
struct VTNewTagItem {
  /** Tag id; the key of the table. */
  1: required i32 tagId
  /** Tag id of the parent mark; 0 for none. */
  2: optional i32 parentId
  3: optional list<i32> children
  /** Guide anchor id of the button that shows the mark; 0 for none. */
  4: optional i32 functionId
  /** Context in which the mark applies; unset for every context. */
  5: optional i32 extraId
  /** Template of the dot; 0 for the button's default. */
  6: optional i32 prefabId
  7: optional double tagOffsetX
  8: optional double tagOffsetY
  9: optional double boundOffsetX
  10: optional double boundOffsetY
  11: optional double boundSizeX
  12: optional double boundSizeY
}

/** Root of the new-tag table. */
struct VTNewTagItemList {
  1: required map<i32, VTNewTagItem> items
}

/** One feature notice of the main screen. */
struct FeatureNoticeItem {
  1: required i32 id
  2: optional i32 icon
  3: optional string title
  4: optional string condition
  5: optional string description
  6: optional string shortDesc
  7: optional i32 resType
  /** Player level from which the notice fits. */
  8: optional i32 playerLevel
  /** Dungeon progress from which the notice fits. */
  9: optional i32 dungeonGeneralId
  /** Finished guide step from which the notice fits. */
  10: optional i32 guideId
}

/** Root of the feature-notice table. */
struct FeatureNoticeItemList {
  1: required list<FeatureNoticeItem> items
  /** Notices apply while the player's level is below it. */
  2: optional i32 maxPlayerLevel
}

/** One model of a role template. */
struct VTFModelItem {
  /** Model or role id. */
  1: required i32 id
  /** Attachment position. */
  2: optional i32 childPosId
}

/** A role-generation template: the models a role is put together from. */
struct VTFRoleGenerateTemplete {
  1: optional list<VTFModelItem> items
}
