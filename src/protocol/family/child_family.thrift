// A child's own record, family entries and tasks.

include "general/general.thrift"
include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.family.child_family

/** Children data record (a child's own record, family entries and tasks). */
struct ChildrenData {
  /** The child's id */
  1: required i32 id
  /** Not read by the client */
  2: optional string name
  /** The child's general portrait id, drawn in the concubine's row of children */
  3: optional i32 icon
  /** Not read by the client */
  4: optional i32 image
  /** Not read by the client */
  5: optional i32 level
  /** Not read by the client */
  6: optional i32 maxLevel
  /** Not read by the client */
  7: optional i8 state
  /** Not read by the client */
  8: optional i32 knowledge
  /** Not read by the client */
  9: optional i32 maxKnowledge
  /** Not read by the client */
  10: optional list<string> attrList
  /** The child's mark in the concubine list */
  11: optional i32 sex
}

/** Children info record (a child's own record, family entries and tasks). */
struct ChildrenInfo {
  /** Not read by the client */
  1: required i32 id
  /** A goto command */
  2: optional string skipStr
  /** The relationship text shown on the entry */
  3: optional string relationship
  /** The child as a general record */
  4: optional general.VTQ_GeneralResponse childrenData
}

/** Children task record (a child's own record, family entries and tasks). */
struct ChildrenTask {
  /** The task */
  1: required i32 task_id
  /** The task's name */
  2: optional string task_name
  /** The task's icon sprite id */
  3: required i32 icon
  /** The task's rewards */
  4: optional list<resource.VTQ_ResourceResponse> itemCondition
  /** What the task consumes */
  5: optional list<resource.VTQ_ResourceResponse> consumeCondition
  /** Seconds left until the task is finished */
  6: optional i32 consume_sencond
  /** 1 open, not started */
  7: optional i8 state
  /** The button text of a task under way */
  8: optional string button
  /** The task's grade */
  9: optional i32 trait
}
