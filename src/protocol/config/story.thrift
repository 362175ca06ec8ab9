// The story table: scripted story steps, their trigger conditions and choices.

namespace * com.vantory.data
namespace py vtq.config.story

/** One trigger condition of a story step. */
struct StoryConditionItem {
  /** Kind of event; also the condition's key in the step's conditions. */
  1: required i8 conditionType
  2: required i32 conditionValue
  /** When set, the advance value the event must report. */
  3: optional i8 advanceValue
}

/** One choice of a story step. */
struct StoryOptionItem {
  1: required i32 optionId
  2: optional string optionMessage
  3: optional i32 resId
  4: optional i32 resType
  /** A general whose card or icon the choice shows. */
  5: optional i32 extraId
  6: optional i32 audioId
  /** Step shown after the choice; 0 runs the goto command instead. */
  7: optional i32 nextId
  8: optional i32 prevId
  9: optional string gotoCmd
  10: optional string prevGotoCmd
}

/** One story step. */
struct StoryItem {
  1: required i32 id
  /** Screen id of the step, or the template of its component on a button. */
  2: optional i32 prefabId
  /** 0: the step is a screen; otherwise the function whose button hosts it. */
  3: optional i32 functionId
  4: optional map<i8, StoryConditionItem> conditionDict
  5: optional string message
  6: optional i32 resId
  7: optional i32 resType
  8: optional i32 extraId
  9: optional i32 audioId
  10: optional list<StoryOptionItem> options
  11: optional i32 defaultOptionId
  /** A second text; "1" places a component on a hidden button at the button's position. */
  12: optional string extraMessage
  13: optional i32 nextId
  14: optional string gotoCmd
  /** Milliseconds after which a step screen goes on by itself. */
  15: optional i32 autoCloseDelay
  16: optional bool isRepeatable
  /** Reported to the server once handled. */
  17: optional bool isSavePoint
  18: optional bool isActived
  19: optional i32 prevId
}

/** Root of the story table, rows in file order. */
struct StoryItemList {
  1: required list<StoryItem> items
}
