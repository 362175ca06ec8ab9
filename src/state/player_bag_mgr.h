#pragma once

#include "protocol/item/bag.h"
#include "protocol/item/general_weapon.h"
#include "protocol/item/weapon.h"
#include "state/package_mgr.h"

namespace vt::state {

// The player's bag: items by instance id and by item id, with the count held of every item.
class PlayerBagMgr final : public PackageMgr<messages::VTQ_BagResponse, PlayerBagMgr> {
 public:
  using PackageMgr::Update;

  void OnSingletonInit() override;

  int GetItemNum(const Item& t) override { return t->Nums(); }
  void SetItemNum(const Item& t, int num) override { t->SetNums(num); }

  // The whole bag, a new item and count changes (response 307).
  void Update(const Ptr<messages::VTQ_PlayerBagResponse>& response);
  // One count change; 0 removes the instance (response 310).
  void Update(const Ptr<messages::VTQ_PlayerBagItemUpdateResponse>& update);
  // Fresh fields of stored items (response 404).
  void Update(const Ptr<messages::VTQ_PlayerBagUpdateResponse>& response);
};

// The weapons of the weapon bag, those no general wears.
class PlayerWeaponBagMgr final
    : public PackageMgr<messages::WeaponBagResponse, PlayerWeaponBagMgr> {
 public:
  using PackageMgr::Update;

  void OnSingletonInit() override;

  int GetItemNum(const Item& t) override { return t->Num(); }
  void SetItemNum(const Item& t, int num) override { t->SetNum(num); }

  // Weapons taken from the bag: a count left keeps the weapon at 0, none removes it.
  void Update(const List<Ptr<messages::DeletePlayerGeneralWeaponBagResponse>>& deleteList);
  // A weapon of the bag as the server now has it: stored, or replacing the stored instance.
  void UpdateWeapon(const Item& weapon);
};

}  // namespace vt::state
