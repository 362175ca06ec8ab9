// Tables of generals: display information, story skills and speech-bubble lines.

namespace * com.vantory.data
namespace py vtq.config.general_tables

/** One general's display information. */
struct GeneralInfoItem {
  1: required i32 generalId
  /** Display name; may carry colour symbols. */
  2: optional string generalName
  3: optional i32 image
  4: optional string desc
  /** Tag shown in square brackets on a line of its own. */
  5: optional string specialTag
  /** The general's own story skill; 0 for none. */
  6: optional i32 storySkillId
}

/** Root of the general information table, by general id. */
struct GeneralInfoItemList {
  1: required map<i32, GeneralInfoItem> items
}

/** A skill of the story mini-games. */
struct StoryGeneralSkillItem {
  1: required i32 skillId
  2: optional string skillName
  /** Sprite id of the skill icon. */
  3: optional i32 icon
  4: optional string desc
  /** With category, selects the frame sprite of the skill cell. */
  5: optional i8 trait
  /** Pairs of attribute id and minimum value, all separated by "#". */
  6: optional string condition
  7: optional i8 category
}

/** Root of the story skill table, by skill id. */
struct StoryGeneralSkillItemList {
  1: required map<i32, StoryGeneralSkillItem> items
}

/** Speech-bubble lines of one talk event. */
struct GeneralTalkItem {
  1: required i16 eventId
  /** Lines by flag id (a general id, a portrait id). */
  2: optional map<i32, list<string>> generalTalkMsg
  3: optional i16 rate
  /** How long a line stays up, in milliseconds. */
  4: optional i16 duration
}

/** Root of the talk table, by talk event id. */
struct GeneralTalkItemList {
  1: required map<i16, GeneralTalkItem> items
}
