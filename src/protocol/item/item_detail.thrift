// Detail records of items, weapons and equipment that a reward can carry.

namespace * com.dromel.messages
namespace py vtq.item.item_detail

/** Details of a general's weapon. */
struct WeaponDetailResponse {
  /** Weapon template id; matched against the detail of worn weapons. */
  1: required i32 weaponId
  /** Weapon name (item cells show it as the item name). */
  2: required string name
  /** Star level; the client does not read it. */
  3: required i32 starLvl
  /** Quality grade. */
  4: required i8 trait
  /** Weapon type; the client does not read it. */
  5: required i8 type
  /** Body part (equipment slot kind); the client does not read it. */
  6: optional i8 bodyPart
  /** Icon id; its decimal text is the sprite name. */
  7: required i32 iconID
  /** Special effect id; the client does not read it. */
  8: optional i32 specialEfficiencyID
  /** Display effect id; the client does not read it. */
  9: optional i32 displayEfficiencyID
  /** Price; the client does not read it. */
  10: required i32 price
  /** General level needed to wear the weapon. */
  11: required i32 requiredLevel
  /** Description text. */
  12: required string description
  /** Attributes the weapon gives: attribute id to value. */
  13: optional map<i8, i32> attributeMap
  /** Whether it can be sold to the shop; the client does not read it. */
  14: optional bool isCanSellNpc
  /** Where it can be found; the client does not read it. */
  15: optional string find_dungeon
  /** Small icon id. */
  16: required i32 iconID2
  /** Wear state: 2 = worn by the general. */
  17: optional i8 state
  /** Bag item needed to put the weapon on. */
  18: optional i32 itemId
  /** Name of that item; the client does not read it. */
  19: optional string goodsName
  /** Icon of that item; the client does not read it. */
  20: optional i32 itemIcon
  /** Count of that item needed. */
  21: optional i32 itemNum
  /** Cost; the client does not read it. */
  22: optional i32 cost
  /** Quality of that item; the client does not read it. */
  23: optional i8 itemTrait
}

/** Details of one kind of item. */
struct VTQ_ItemDetailResponse {
  /** Not read by the client (a bag entry is identified by the instanceID of the VTQ_BagResponse around it). */
  1: required i32 instanceID
  /** The item id (configuration id). */
  2: required i32 itemId
  /** The item's name: the item cell's name (part 1). */
  3: required string goodsName
  /** Quality, mapped to frame sprite, name colour and points as states. */
  4: required i8 trait
  /** Not read by the client. */
  5: required i8 type
  /** The item's icon: a sprite name (as a number) of the item atlas, or. */
  8: required i32 iconID
  /** Not read by the client. */
  9: optional i32 specialEfficiencyID
  /** Not read by the client. */
  10: optional i32 displayEfficiencyID
  /** Not read by the client. */
  11: required i32 price
  /** Level: the item cell shows it on part 4, empty when 0. */
  12: required i32 requiredLevel
  /** Description: the item cell (part 5, hidden when empty), the item detail dialog (part 2). */
  13: required string description
  /** The item's sub-kind, see the; values in SingleGoodsType. */
  21: optional i8 singleGoodsType
  /** The item may be sold: the item detail dialog enables its sell button (part 4) only then. */
  22: optional bool isCanSellNpc
  /** The item may be used: the item detail dialog's use button. */
  23: optional bool isCanUse
  /** Goto command: when the player uses the item from the bag and this is not empty. */
  25: optional string findMap
  /** The bag page that lists the item: the bag's page 5 lists items with 0, page 6 items with 1. */
  26: optional i8 goodsType
  /** Not read by the client. */
  27: optional i32 stackNums
  /** Not read by the client. */
  28: optional i32 exp
  /** Tiny icon: a sprite shown on the item cell's part 10, hidden when 0. */
  29: optional i32 iconID2
  /** Goto command run when the player taps the item in the bag, if the field is set. */
  30: optional string cmdGoTo
}

/** Values of VTQ_ItemDetailResponse.singleGoodsType. */
enum SingleGoodsType {
  SoulStone = 8
  PortraitExchange = 10
  PortraitPlus = 11
  Portrait = 15
  PortraitHolding = 99
}

/** Details of a piece of equipment. */
struct VTQ_WuQiDetailResponse {
  /** The item's definition id: items with the same id are the same kind. */
  1: optional i32 id
  /** Display name; screens show it in the quality colour. */
  2: optional string name
  /** The item's level: a gem's level (gems of one level combine into the next). */
  3: optional i32 level
  /** Quality grade; higher is better. */
  5: optional i8 trait
  /** The kind of item; values in EquipmentKind. */
  6: optional i8 type
  /** The part the item belongs to. */
  7: optional i32 bodyPart
  /** Icon sprite of the item. */
  8: optional i32 iconID
  /** Not read by the client. */
  9: optional i32 specialEfficiencyID
  /** Not read by the client. */
  10: optional i32 displayEfficiencyID
  /** Money received for selling one (the sell dialog shows count times price). */
  11: optional i32 price
  /** Level needed to use the item. */
  12: optional i32 requiredLevel
  /** Description text. */
  13: optional string description
  /** The item's attributes. */
  14: optional map<i8, i32> attributeMap1
  /** How many of the item one composition consumes. */
  17: optional i32 synthesis_num
  /** The money one composition costs. */
  18: optional i32 synthesis_money
  /** For a gem: the attributes of the gem that combining it makes. */
  19: optional map<i8, i32> nextAttributeMap
  /** For a gem: the name of that gem. */
  20: optional string next_name
  /** For a gem: the quality of that gem. */
  21: optional i8 next_trait
  /** For a gem: the icon of that gem. */
  22: optional i32 next_iconID
  /** Small mark sprite shown in the corner of the item cell. */
  23: optional i32 iconId2
  /** Godhead artifact: the requirement text, shown after its label. */
  24: optional string needStr
  /** Godhead artifact: the soldier kinds it serves, ";"-separated integers. */
  25: optional string needSoldiersIdList
  /** Godhead artifact: display lines of its attributes, separated by "#" (empty pieces skipped). */
  26: optional string attributeStr
  /** Godhead artifact: display lines of its special attributes, separated by "#". */
  27: optional string specialAttributeStr
  /** Godhead artifact: the arms name, shown in brackets, and the key of the artifact build table. */
  28: optional string armsName
  /** Godhead artifact: 0 not identified, 1 identified. */
  29: optional i8 identifyState
  /** Godhead artifact: build name; its label is shown only when the field was sent. */
  30: optional string buildName
  /** Godhead artifact: identification name; its label is shown only when the field was sent. */
  31: optional string identifyName
  /** Godhead artifact: display lines of the attributes it grants, separated by "#". */
  32: optional string obtainAttributeStr
  /** Godhead artifact: the model shown on the godhead pages. */
  33: optional i32 modelId
  /** Godhead artifact: the positions it can be put on, ";"-separated. */
  34: optional string needBodyParts
  /** Godhead artifact: the generals who may wear it, ";"-separated general ids. */
  35: optional string needGeneralIds
  /** Godhead artifact: name of its position, shown in brackets. */
  36: optional string bodyPartStr
  /** Godhead artifact: the sexes allowed to wear it, ";"-separated. */
  37: optional string needSex
  /** Children's equipment: the suite (set) the piece belongs to. */
  38: optional i32 suitPart
}

/** Values of VTQ_WuQiDetailResponse.type. */
enum EquipmentKind {
  Piece = 0
  Chip = 1
  Gem = 2
  TechniqueMaterial = 3
  HexagramMaterial = 4
  Hexagram = 5
  ChildPiece = 6
  ChildMaterial = 7
  GodheadPlan = 100
  GodheadArtifact = 101
}
