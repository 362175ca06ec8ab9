// Attribute and property updates of generals.

namespace * com.dromel.messages
namespace py vtq.general.general_attribute

/** The current value of one attribute of one general. */
struct UpdateGeneralAttributeResponse {
  /** The general the value belongs to. */
  1: required i32 general_id
  /** The attribute number (GeneralAttribute); values in GeneralAttribute. */
  2: required i16 attribute_id
  /** A 32-bit value. */
  3: optional i32 attribute_value
  /** A 64-bit value. */
  4: optional i64 attribute_value_long
  /** A text value. */
  5: optional string attribute_str
  /** A list value. */
  6: optional list<i32> attribute_list
}

/** Values of UpdateGeneralAttributeResponse.attribute_id. */
enum GeneralAttribute {
  unknow = 0
  power = 1
  magic = 2
  skill = 3
  maxHp = 4
  initiative = 5
  addDander = 6
  potential = 7
  trait = 8
  physicsAttack = 9
  physicsDefense = 10
  eviteRate = 11
  criticalHitRate = 12
  turnBackRate = 13
  hitRate = 14
  tenacityRate = 15
  destroyRate = 16
  criticalHarmRate = 17
  criticalTenacityRate = 18
  attack_speed = 19
  move_speed = 20
  attack_range = 21
  name = 22
  level = 23
  category = 24
  exp = 25
  upgradeNeedExp = 26
  cell = 27
  star_lvl = 28
  general_intro = 29
  category_intro = 30
  general_fighting_capacity = 31
  food = 32
  state = 33
  image = 34
  official_level = 35
  prefect_dungeon_id = 36
  equip_buffer = 37
  soldier_image = 38
  fight_skill_ids = 39
  fight_buffer_ids = 40
  category_id = 41
  icon = 42
  visible = 43
  awaken_lvl = 44
  category_lv = 45
  medal_level = 46
  hp = 47
  soul_level = 48
  fight_image = 52
  maxDander = 53
  mastery = 54
  mounts_image = 55
  general_image = 56
  specialty = 502
  specialty_type = 503
  soldiers_type = 504
  find = 505
  dungeon_general_id = 506
  chartlet_index = 507
  generalStarWeapon = 508
  weaponOnBody = 509
  itemResource = 510
  sex = 520
  clan = 521
  generalId = 522
  crossClanFightRevertCDTime = 523
  wearWeaponState = 601
  generalSoulProgress = 602
  generalUpgradeStarState = 603
  generalUpgradeSoul = 604
  generalUpgradeSoulSkill = 605
  newTag = 700
}

/** Several general attribute records, applied in order. */
struct UpdateGeneralAttributeListResponse {
  /** Updates of one or more generals, applied in list order after widening. */
  1: required list<UpdateGeneralAttributeResponse> attrList
}

/** A general's experience and a map of attribute values. */
struct UpdateGeneralPropertyResponse {
  /** The general. */
  1: required i32 general_id
  /** New experience (attribute 25). */
  2: optional i64 exp
  /** New experience needed for the next level (attribute 26). */
  3: optional i64 upgradeNeedExp
  /** 32-bit attribute values keyed by attribute number; values in GeneralAttribute. */
  4: optional map<i8, i32> attributeMap
  /** Not read by the client. */
  5: optional list<i32> equipment_buff
  /** 64-bit attribute values, keyed by the negated attribute number (or by the number itself). */
  6: optional map<i8, i64> attributeMap_long
}

/** Property updates of several generals. */
struct UpdateGeneralPropertyListResponse {
  /** Property updates of several generals, applied in list order. */
  1: required list<UpdateGeneralPropertyResponse> generalList
}
