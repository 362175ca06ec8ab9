// The guide tables: the steps of the tutorial guide and the rules that move an account's guide
// progress to a consistent step at game entry.

namespace * com.vantory.data
namespace py vtq.config.guide

/** One condition of a guide step; the step starts when all of its conditions are attained. */
struct GuideConditionItem {
  /** Kind of report (level, quest, battle moment, screen shown, step finished, ...). */
  1: required i8 conditionType
  2: required i32 conditionValue
  /** Compared by the kind's rule; 0 when absent. */
  3: optional i8 advanceValue
  /** Set at run time when the condition was reported; normally absent in the table. */
  4: optional bool attained
}

/** One line of a dialog step. */
struct GuideDialogItem {
  /** Portrait animation of the speaker; 0: the line shows nothing. */
  1: optional i32 icon
  /** 4 left, 5 right; -4 and -5 the same sides mirrored. */
  2: optional i8 position
  3: optional i32 audioId
  4: optional string dialogContent
  5: optional string roleName
}

/** One guide step. */
struct GuideItem {
  1: required i32 guideId
  /** What the step does: 90001 unlocks `functionId`; 90002 to 90012 are built-in actions; 0, 100,
      80004 and 80010 do nothing; any other value is the scene of the guide screen. */
  2: required i32 prefabId
  /** Carried with the row; the conditions in force are those of `conditionDict`. */
  3: optional list<GuideConditionItem> conditions
  /** The target button's function id; for the general screen the general's id. */
  4: optional i32 functionId
  5: optional string message
  6: optional i32 icon
  /** 1: a save point, sent to the server when it finishes. */
  7: optional i8 saveState
  8: optional i32 audioId
  /** Milliseconds after which the guide screen ends itself. */
  9: optional i32 autoCloseDelay
  10: optional list<GuideDialogItem> dialogContents
  /** For unlock rows: the function's state until the step is passed (0 hidden, -200 disabled). */
  11: optional i32 functionType
  12: optional string description
  /** 0 main line, 2 side step, other values only started by id. */
  13: optional i8 guideOpType
  /** The step started right after this one; 0 or absent reports "step finished" instead. */
  14: optional i32 nextGuidId
  15: optional double editorColorR
  16: optional double editorColorG
  17: optional double editorColorB
  /** Started; true in the table keeps the step from starting by conditions. */
  18: optional bool isActived
  19: optional map<i8, GuideConditionItem> conditionDict
  20: optional string gotoCmd
  /** The guide screen's scene instead of `prefabId`, when not 0. */
  21: optional i32 extraPrefabId
  22: optional bool showMainUI
  23: optional string extraMsg
  24: optional i32 extraData
  /** Milliseconds of input lock after the step finishes; below 500 gives 500. */
  25: optional i32 lockDuration
}

/** Root of the guide table, steps in the order the engine walks them. */
struct GuideItemList {
  1: required list<GuideItem> items
}

/** One correction rule; a range takes part only when both of its bounds are set. */
struct GuideIdRectifyItem {
  1: required i32 id
  2: optional i32 minGuideId
  3: optional i32 maxGuideId
  4: optional i32 minPlayerLevel
  5: optional i32 maxPlayerLevel
  6: optional i32 minDungeonGeneralId
  7: optional i32 maxDungeonGeneralId
  /** The step to restart from; absent keeps the progress. */
  8: optional i32 correctGuideId
  /** Run at game entry for a matching account. */
  9: optional string gotoCmd
}

/** Root of the correction table, rules in the order they are tried. */
struct GuideIdRectifyItemList {
  1: required list<GuideIdRectifyItem> items
}
