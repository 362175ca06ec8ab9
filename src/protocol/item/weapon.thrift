// Weapons of generals and attribute totals.

namespace * com.dromel.messages
namespace py vtq.item.weapon

include "item/item_detail.thrift"

/** One entry of the bag. */
struct VTQ_BagResponse {
  /** Id of this bag entry; the bag store's first key. */
  1: required i32 instanceID
  /** User id of the owner; the client does not read it. */
  2: required i32 ownerUserID
  /** Item template id; the bag store's second key. */
  3: required i32 itemId
  /** Item type; copied by updates, not otherwise read. */
  4: required i8 type
  /** Count held in this entry. */
  5: required i32 nums
  /** Slot index of the entry; the bag screen sends it with the entry's instance id in its sell and use operations. */
  6: required i32 index
  /** Container type; the client does not read it. */
  7: required i8 containerType
  /** The item's template data (name, icon, quality, usable flag, goto command). */
  8: optional item_detail.VTQ_ItemDetailResponse itemDetail
  /** General id carried with the entry; copied by updates, not otherwise read. */
  9: required i32 generalID
  /** New-item mark; the bag screen's item list sets it to 0 when the player selects the entry. */
  10: optional i8 isNew
  /** Expiry time of the entry in milliseconds since the Unix epoch. */
  11: optional i64 effectiveTime
  /** Count of this item that one combination consumes. */
  12: optional i32 synthesis_num
  /** Further items that a combination needs: item id to count. */
  13: optional map<i32, i32> combineMap
}

/** One general's weapon in the bag or worn. */
struct WeaponBagResponse {
  /** Id of this weapon entry; the weapon store's first key. */
  1: required i32 instance_id
  /** Owner's user id; the client does not read it. */
  2: required i32 user_id
  /** Weapon template id; the weapon store's second key. */
  3: required i32 weapon_id
  /** General who wears the weapon; 0 means the weapon lies in the weapon bag. */
  4: required i32 generalID
  /** Slot index; the client does not read it. */
  5: required i16 index
  /** Container type; the client does not read it. */
  6: required i8 containerType
  /** The weapon's data. */
  7: optional item_detail.WeaponDetailResponse detail
  /** New mark; the client does not read it. */
  8: optional i8 isNew
  /** Count; the weapon store reads and sets the count through this field. */
  9: optional i32 num
}

/** Total additions of the artifices. */
struct AttributesAll {
  /** Level; shown formatted with constant-dictionary text 7073. */
  1: optional i32 level
  /** Number; shown as constant-dictionary text 6144 followed by text 1005 formatted with Num and SumNum. */
  2: optional i32 num
  /** Total number. */
  3: optional i32 sumNum
  /** Ready-made text line, shown unchanged. */
  4: optional string renownStr
  /** Ready-made text line, shown unchanged. */
  5: optional string childStr
  /** Ready-made text line, shown unchanged. */
  6: optional string partStr
}
