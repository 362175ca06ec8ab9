// Skill descriptions with their parameters by star and level.

namespace * com.vantory.data
namespace py vtq.config.skill_desc

/** The parameters of one star and level. */
struct SkillDescLevelItem {
  /** Numeric parameters in ten-thousandths. */
  1: optional list<i32> i32Vals
  /** Text parameters; formulas in the level variable x in the second table. */
  2: optional list<string> strVals
  /** Upgrade cost of this level. */
  3: optional i32 cost
}

/** The parameters of one star by skill level. */
struct SkillDescStarLevelItem {
  1: optional map<i32, SkillDescLevelItem> levels
}

/** The description of one skill. */
struct SkillDescItem {
  /** Format with numbered placeholders "{0}", "{1}", ... */
  1: optional string desc
  /** Parameters by star level. */
  2: optional map<i32, SkillDescStarLevelItem> stars
}

/** Root of the first skill description table, by skill id. */
struct SkillDescItemList {
  1: required map<i32, SkillDescItem> items
}

/** Root of the second skill description table, by skill id. */
struct SkillDescItemList2 {
  1: required map<i32, SkillDescItem> items
}
