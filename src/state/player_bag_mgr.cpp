#include "state/player_bag_mgr.h"

#include <algorithm>
#include <vector>

#include "protocol/item/general_weapon.h"
#include "protocol/item/item_detail.h"

namespace vt::state {
namespace {

using messages::VTQ_BagResponse;
using messages::VTQ_ItemDetailResponse;

void CopyDetail(VTQ_ItemDetailResponse& to, const VTQ_ItemDetailResponse& from) {
  to.SetInstanceID(from.InstanceID());
  to.SetItemId(from.ItemId());
  to.SetGoodsName(from.GoodsName());
  to.SetTrait(from.Trait());
  to.SetType(from.Type());
  to.SetIconID(from.IconID());
  to.SetPrice(from.Price());
  to.SetRequiredLevel(from.RequiredLevel());
  to.SetDescription(from.Description());
  const auto& set = from.__isset;
  if (set.specialEfficiencyID) to.SetSpecialEfficiencyID(from.SpecialEfficiencyID());
  if (set.displayEfficiencyID) to.SetDisplayEfficiencyID(from.DisplayEfficiencyID());
  if (set.singleGoodsType) to.SetSingleGoodsType(from.SingleGoodsType());
  if (set.isCanSellNpc) to.SetIsCanSellNpc(from.IsCanSellNpc());
  if (set.isCanUse) to.SetIsCanUse(from.IsCanUse());
  if (set.findMap) to.SetFindMap(from.FindMap());
  if (set.goodsType) to.SetGoodsType(from.GoodsType());
  if (set.stackNums) to.SetStackNums(from.StackNums());
  if (set.exp) to.SetExp(from.Exp());
  if (set.iconID2) to.SetIconID2(from.IconID2());
  if (set.cmdGoTo) to.SetCmdGoTo(from.CmdGoTo());
}

// Every field but the count, which moves the totals and goes through the store.
void CopyFields(VTQ_BagResponse& to, const VTQ_BagResponse& from) {
  to.SetInstanceID(from.InstanceID());
  to.SetOwnerUserID(from.OwnerUserID());
  to.SetItemId(from.ItemId());
  to.SetType(from.Type());
  to.SetIndex(from.Index());
  to.SetContainerType(from.ContainerType());
  to.SetGeneralID(from.GeneralID());
  if (from.ItemDetail()) {
    // An item held without a description takes the new one whole.
    if (to.ItemDetail()) {
      CopyDetail(*to.ItemDetail(), *from.ItemDetail());
    } else {
      to.SetItemDetail(from.ItemDetail());
    }
  }
  const auto& set = from.__isset;
  if (set.isNew) to.SetIsNew(from.IsNew());
  if (set.effectiveTime) to.SetEffectiveTime(from.EffectiveTime());
  if (set.synthesis_num) to.SetSynthesis_num(from.Synthesis_num());
  if (set.combineMap) to.SetCombineMap(from.CombineMap());
}

}  // namespace

void PlayerBagMgr::OnSingletonInit() {
  onGetFirstKey = [](const Item& item) { return item->InstanceID(); };
  onGetSecondKey = [](const Item& item) { return item->ItemId(); };
}

void PlayerBagMgr::Update(const Ptr<messages::VTQ_PlayerBagResponse>& response) {
  if (response->PlayerBag()) {
    // A whole bag replaces the items, not who follows them: the listeners of item ids (a general
    // collecting his fragments, a weapon slot waiting for its material) stay and hear the new
    // totals, whether the bag came before or after what registered them.
    auto kept = Map<int32_t, std::vector<Ref<PackageListener>>>::Make();
    for (const auto& [itemId, listeners] : designatedListeners) kept.Set(itemId, listeners);
    Init(response->PlayerBag(), true);
    for (const auto& [itemId, listeners] : kept) {
      for (const Ref<PackageListener>& listener : listeners) {
        if (!listener) continue;
        if (!designatedListeners.ContainsKey(itemId)) designatedListeners.Set(itemId, {});
        auto& now = designatedListeners.At(itemId);
        if (std::find(now.begin(), now.end(), listener) != now.end()) continue;
        now.push_back(listener);
        listener->UpdatePackageNum(GetItemNumByK2(itemId), itemId, GetByK2(itemId));
      }
    }
  }
  if (response->BagResponse()) Add(response->BagResponse(), true);
  if (auto updates = response->ItemsList()) {
    for (const auto& update : updates) {
      if (update) Update(update);
    }
  }
}

void PlayerBagMgr::Update(const Ptr<messages::VTQ_PlayerBagItemUpdateResponse>& update) {
  Item stored = GetByK1(update->Instance_id());
  if (!stored) return;
  if (update->Nums() != 0) {
    Update(stored, update->Nums());
  } else {
    Remove(stored);
  }
}

void PlayerBagMgr::Update(const Ptr<messages::VTQ_PlayerBagUpdateResponse>& response) {
  auto items = response->PlayerBag();
  if (!items) return;
  for (const Item& fresh : items) {
    if (!fresh) continue;
    Item stored = GetByK1(fresh->InstanceID());
    if (!stored) continue;
    if (stored->ItemId() != fresh->ItemId()) {
      // Another kind: the instance leaves the old kind's total and joins the new one.
      Remove(stored);
      CopyFields(*stored, *fresh);
      stored->SetNums(fresh->Nums());
      Add(stored, true);
      continue;
    }
    CopyFields(*stored, *fresh);
    if (stored->Nums() != fresh->Nums()) {
      // The total follows the new count, and the count listeners hear of it.
      Update(stored, fresh->Nums());
      continue;
    }
    const auto walk = listeners;
    for (const auto& listener : walk) {
      if (listener) {
        listener->UpdateItem(stored, stored->InstanceID(), stored->ItemId(),
                             core::EUpdateType::Update);
      }
    }
  }
}

void PlayerWeaponBagMgr::OnSingletonInit() {
  onGetFirstKey = [](const Item& item) { return item->Instance_id(); };
  onGetSecondKey = [](const Item& item) { return item->Weapon_id(); };
}

void PlayerWeaponBagMgr::Update(
    const List<Ptr<messages::DeletePlayerGeneralWeaponBagResponse>>& deleteList) {
  if (!deleteList) return;
  for (const auto& entry : deleteList) {
    if (!entry) continue;
    Item stored = GetByK1(entry->Instance_id());
    if (!stored) continue;
    if (entry->Num() != 0) {
      Update(stored, 0);
    } else {
      Remove(stored);
    }
  }
}

void PlayerWeaponBagMgr::UpdateWeapon(const Item& weapon) {
  Item stored = GetByK1(weapon->Instance_id());
  if (!stored) {
    Add(weapon, true);
    return;
  }
  if (stored->Weapon_id() != weapon->Weapon_id()) {
    Remove(stored);
    Add(weapon, true);
    return;
  }
  // The received weapon becomes the stored one, so that later counts start from its count.
  const int32_t num = weapon->Num();
  weapon->SetNum(stored->Num());
  ReplaceStored(weapon);
  Update(weapon, num);
}

}  // namespace vt::state
