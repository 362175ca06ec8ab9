// Tables of texts: random name parts, item descriptions, review texts and dungeon tips.

namespace * com.vantory.data
namespace py vtq.config.text_tables

/** One row of name parts for random player names. */
struct PlayerNameItemList {
  1: required string firstName
  2: required string secondName
  3: required string thirdName
}

/** Root of the name table, rows in file order. */
struct PlayerNameItemDataList {
  1: required list<PlayerNameItemList> items
}

/** Name and description shown for an item icon. */
struct ResourseDes {
  /** Icon id of the item or resource. */
  1: required i32 resId
  2: optional string idName
  3: optional string description
}

/** Root of the item description table. */
struct ResourseDesList {
  1: required list<ResourseDes> items
}

/** A text of the monthly review screen. */
struct EvaluateItem {
  1: required i16 id
  /** The text; "{0}" takes the role name outside group 0. */
  2: optional string content
  3: required i8 groupId
  /** Lowest value of this row's range, inclusive. */
  4: optional i16 rangeMin
  /** Highest value of this row's range, inclusive. */
  5: optional i16 rangeMax
}

/** Root of the review text table. */
struct EvaluateItemList {
  1: required list<EvaluateItem> items
}

/** The tip shown when the next dungeon of the conquest map is tapped. */
struct DungeonLevelTipItem {
  1: optional i32 dungeonGeneralId
  2: optional i32 dungeonId
  3: optional string levelName
  /** Sprite id of the tip picture. */
  4: optional i32 levelImageId
  5: optional string description
  /** Goto command run when the player confirms the tip. */
  6: optional string gotoCmd
}

/** Root of the dungeon tip table, by dungeon id. */
struct DungeonLevelTipItemList {
  1: optional map<i32, DungeonLevelTipItem> items
}
