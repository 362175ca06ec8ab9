// Player attribute records and the level-up notice.

namespace * com.dromel.messages
namespace py vtq.session.player_attribute

include "item/resource.thrift"

/** The whole current value of one player attribute. */
struct UpdatePlayerAttributeResponse {
  /** Attribute id; values in PlayerAttribute. */
  1: required i16 attribute_id
  /** Value of a 32-bit integer attribute (value type I32). */
  2: optional i32 attribute_value
  /** Value of a 64-bit integer attribute (value type I64). */
  3: optional i64 attribute_value_long
  /** Value of a text attribute (value type String). */
  4: optional string attribute_str
  /** Value of an integer-list attribute (value type ListI32). */
  5: optional list<i32> attribute_list
  /** Value of an integer-to-integer map attribute (value type MapI32I32). */
  6: optional map<i32, i32> attribute_map
}

/** Values of UpdatePlayerAttributeResponse.attribute_id. */
enum PlayerAttribute {
  unknow = 0
  user_id = 1
  user_long_id = 2
  playerLevel = 3
  exp = 4
  upgrade_exp = 5
  vipLvl = 6
  pay_gold = 7
  money = 8
  gold = 9
  food = 10
  prestige = 11
  token = 12
  maxToken = 13
  qiao_dao_num = 14
  active_degree = 18
  contribute = 21
  build_clear_cd = 22
  max_money = 23
  max_food = 24
  max_embattle_count = 25
  forces = 26
  fighting_capacity = 30
  clan = 31
  dungeon_id = 32
  dungeon_map_id = 33
  dungeon_general_id = 34
  opration_id = 35
  iron = 36
  lead = 37
  stone = 38
  wood = 39
  max_iron = 40
  max_lead = 41
  max_stone = 42
  max_wood = 43
  country_coin = 44
  technical_integral = 45
  ladder_score = 46
  today_pay_money = 55
  month_card = 100
  lifetime_month_card = 101
  buy_list = 102
  month_card_date = 103
  month_card_level = 104
  total_fighting = 105
  player_image = 106
  player_mounts_image = 107
  player_signals = 108
  equipBuffer = 124
  legion_name = 138
  roleCreateTime = 143
  clan_ranking_id = 144
  clan_contribute = 145
  clan_ranking_name = 146
  next_dungeon_id = 147
  forever_month_card = 149
  military = 150
  maxMilitary = 151
  max_fighting = 152
  book = 153
  icon = 154
  sex = 155
  userName = 156
  nobility = 157
  food_hour = 158
  money_hour = 159
  forces_hour = 160
  expAdding = 161
  worldDungeonState = 163
  countyResourcesState = 164
  payToken = 165
  playerPrivilege = 166
  cabinet = 167
  clanFightMyPointId = 168
  privilegeBuildNum = 169
  redenvelopeNum = 170
  clanFightAutoJoin = 171
  clanFightStationedPointId = 172
  clanFightStationNum = 173
  clanFightStationMax = 174
  belleFighting = 175
  childrenFighting = 176
  physicalStrength = 177
  playerBuffText = 178
  childCrossScore = 179
  childCoin1 = 180
  childCoin2 = 181
  voskIcon = 182
  lumoIcon = 183
  lumoTile = 184
  superGameLevle = 185
  month_card_date2 = 186
  month_card_level2 = 187
  crossClanFightBeginTime = 188
  month_card2 = 189
  brannickSuperLevel = 190
  userlocation = 191
  titleMap = 192
  story_id = 193
  buy_gold = 194
  kfzKingTip = 300
  nameColor = 501
  signal = 503
  serverName = 504
  serverId = 505
  account_id = 506
  clan_name = 507
}

/** Several player attribute records, applied in order. */
struct UpdatePLayerAttributeListResponse {
  /** Attribute records, applied in list order. */
  1: required list<UpdatePlayerAttributeResponse> attrList
}

/** The level-up notice: new level, rewards, info rows and a new-function tip. */
struct PlayerUpgradeHintListResponse {
  /** The player's new level, shown as the level-up dialog's number. */
  1: optional i32 new_level
  /** Level-up rewards (reward records). */
  2: optional list<resource.VTQ_ResourceResponse> awardResourceList
  /** Text of the new-function tip. */
  3: optional string desc
  /** Picture of the new-function tip: a UI texture image id. */
  4: optional i32 icon
  /** Goto command (the goto-command list of) of the new-function tip. */
  5: optional string ui_id
  /** Info rows of the level-up dialog. */
  6: optional list<string> clanFingInfo
}
