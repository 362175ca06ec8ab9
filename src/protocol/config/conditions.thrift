// Conditions kept as JSON in the constant dictionary: formations, child study, clan-fight cells.

namespace * com.vantory.data
namespace py vtq.config.conditions

/** One condition that a general must meet to join a formation. */
struct EmbattleConditionItem {
  /** The general attribute tested (522: the general's id). */
  1: required i32 key
  /** The comparison; 3: the value must not be among the values. */
  2: required i16 opType
  3: optional list<i32> values
  /** Text shown for a general that breaks the condition. */
  4: optional string desc
  5: optional string gotoCmd
}

/** A formation's conditions. */
struct EmbattleConditionItemList {
  1: required list<EmbattleConditionItem> items
  /** When above 0, the most generals the formation may hold. */
  2: optional i32 max
  /** Generals sorted first and reported when missing. */
  3: optional list<i32> generals
}

/** One limit on who may teach a child skill. */
struct ChildStudySkillConditionItem {
  /** The attribute of the teaching general that is tested. */
  1: required i32 key
  /** Accepted values. */
  2: optional list<i32> values
  3: optional string desc
}

/** The study limits of a child skill. */
struct ChildStudySkillConditionItemList {
  1: required list<ChildStudySkillConditionItem> items
}

/** One cell of the clan-fight formation. */
struct ClanFightEmbattleCell {
  1: required i8 index
  2: optional string cellName
  /** The cell's share of a placed general's capacity, in thousandths. */
  3: optional i32 opRate
}
