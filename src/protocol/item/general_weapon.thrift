// Weapon operations for generals.

namespace * com.dromel.messages
namespace py vtq.item.general_weapon

include "general/star_record.thrift"
include "item/weapon.thrift"

/** Weapon operations for a general. */
struct PlayerWeaponRequest {
  /** Operation asked for; values in PlayerWeaponRequestReqType. */
  1: required i8 reqType
  /** The general whose weapons are concerned. */
  2: optional i32 general_id
  /** Always 0 as sent. */
  3: optional i32 instance_id
  /** Always 0 as sent. */
  4: optional i16 index
  /** The weapon to put on (operation 8: the weaponId of the required weapon's description). */
  5: optional i32 weapon_id
  /** Always 0 as sent. */
  6: optional i32 num
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of PlayerWeaponRequest.reqType. */
enum PlayerWeaponRequestReqType {
  RaiseStar = 6
  PutOnOne = 8
  PutOnAll = 9
}

/** Weapons of the bag and of a general. */
struct PlayerWeaponResponse {
  /** Not read by the client. */
  1: required i8 respType
  /** The whole weapon bag, replacing the one held. */
  2: optional PlayerWeaponBagResponse weaponBag
  /** The weapons that one general now wears. */
  3: optional PlayerGeneralWeaponBagResponse generalWeapon
  /** Weapons that leave the weapon bag. */
  4: optional list<DeletePlayerGeneralWeaponBagResponse> deleteList
  /** One changed weapon: worn by a general, or held in the bag. */
  5: optional weapon.WeaponBagResponse weapon
  /** A general's new weapon star state. */
  6: optional star_record.GeneralStarResponse generalStarWeapon
  /** Several changed weapons, each as weapon. */
  7: optional list<weapon.WeaponBagResponse> weaponList
}

/** The weapon bag. */
struct PlayerWeaponBagResponse {
  /** Not read by the client. */
  1: required i32 size
  /** The weapons held in the weapon bag. */
  2: required list<weapon.WeaponBagResponse> playerBag
}

/** The weapons of one general. */
struct PlayerGeneralWeaponBagResponse {
  /** The general. */
  1: optional i32 general_id
  /** The weapons that the general wears. */
  2: required list<weapon.WeaponBagResponse> playerBag
}

/** Removes weapons from a general. */
struct DeletePlayerGeneralWeaponBagResponse {
  /** Not read by the client. */
  1: optional i32 general_id
  /** The weapon bag entry concerned (its instance_id). */
  2: optional i32 instance_id
  /** 0: the entry leaves the weapon bag. */
  3: optional i32 num
}
