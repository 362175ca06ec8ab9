#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/stores/base_update_manager.h"
#include "protocol/general/general.h"
#include "protocol/general/growth_line.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/weapon.h"
#include "state/attribute_value_type.h"
#include "state/package_mgr.h"

namespace vt::state {

class VTGeneralItem;
class VTGeneralWeaponItem;

enum class GeneralWeaponItemState : int {
  Unknow = 0,
  LessNum = 1,
  EnoughNum = 2,
  LimitLevel = 3,
  Wear = 10,
};

// Hears the state of one star-weapon slot.
class IGeneralWeaponUpdateListener : public core::IUpdateListener<VTGeneralWeaponItem, int32_t> {
 public:
  virtual void UpdateGeneralWeapon(const Ptr<VTGeneralWeaponItem>& val,
                                   GeneralWeaponItemState state, int32_t generalId,
                                   AttributeValueType attributeValueType) = 0;
  // Never called by a slot.
  void UpdateItem(const Ptr<VTGeneralWeaponItem>&, int32_t, core::EUpdateType) override {}
  void UpdateItemList(const Map<int32_t, Ptr<VTGeneralWeaponItem>>&) override {}
};

using BagListener = IPackageUpdateListener<messages::VTQ_BagResponse>;

// One star-weapon slot of a general: the weapon it asks for, and whether the general can make it
// (level and material count) or already wears it. It follows the count of its material in the
// bag while it is not worn.
class VTGeneralWeaponItem final : public Trackable,
                                  public BagListener,
                                  public std::enable_shared_from_this<VTGeneralWeaponItem> {
 public:
  explicit VTGeneralWeaponItem(const Ref<VTGeneralItem>& owner) : general(owner) {}

  GeneralWeaponItemState State() const { return mState; }
  // Tells the owner's store and the slot's listeners, also when the state stays the same.
  void SetState(GeneralWeaponItemState state);
  int32_t WeaponId() const { return mData ? mData->WeaponId() : 0; }
  const Ptr<messages::WeaponDetailResponse>& Data() const { return mData; }
  void SetData(Ptr<messages::WeaponDetailResponse> data) { mData = std::move(data); }
  int32_t GeneralLevel() const { return generalLevel; }
  void SetGeneralLevel(int32_t level);
  int32_t ItemNum() const { return itemNum; }
  Ref<VTGeneralItem> General() const { return general; }
  int32_t GeneralId() const;

  // Listeners must be trackable.
  void Register(IGeneralWeaponUpdateListener* listener, bool getValueNow);
  void Unregister(IGeneralWeaponUpdateListener* listener);

  void UpdatePackageNum(int32_t, int32_t, int32_t, const Ptr<messages::VTQ_BagResponse>&) override {
  }
  void UpdatePackageNum(int32_t itemNum, int32_t itemId,
                        const Ptr<messages::VTQ_BagResponse>& item) override;

  void updateState();

 private:
  std::vector<Ref<IGeneralWeaponUpdateListener>> listeners;
  GeneralWeaponItemState mState = GeneralWeaponItemState::Unknow;
  Ptr<messages::WeaponDetailResponse> mData;
  int32_t generalLevel = 0;
  int32_t itemNum = 0;
  Ref<VTGeneralItem> general;
};

// One general of the player: the server's record, kept and changed in place, with four
// star-weapon slots, the soul-fragment progress of a general still being collected and the
// review of its skill growth lines. A general not owned follows its fragment count in the bag
// and asks the server to recruit it once enough are held.
class VTGeneralItem final : public Trackable, public BagListener {
 public:
  static constexpr int kWeaponSlots = 4;
  // Item ids an owned general registers with the bag for.
  static constexpr int32_t kOwnedBagItems = 22010;
  // A general of this potential or less is recruited at once when its fragments are complete.
  static constexpr int32_t kAutoRecruitPotential = 11;

  VTGeneralItem();

  const std::vector<Ptr<VTGeneralWeaponItem>>& Weapons() const { return weapons; }
  int32_t GeneralSoulProgress() const { return generalSoulProgress; }
  const Ptr<messages::VTQ_GeneralResponse>& Data() const { return mData; }
  // A new item takes the record; an item with a record merges the new one into it field by
  // field, telling listeners of every change.
  void SetData(const Ptr<messages::VTQ_GeneralResponse>& value);
  const List<Ptr<messages::GrowthLineResponse>>& SkillReviewData() const {
    return mSkillReviewData;
  }
  void SetSkillReviewData(List<Ptr<messages::GrowthLineResponse>> data) {
    mSkillReviewData = std::move(data);
  }

  void InitListener();
  // Fills the slots from the record's star weapons.
  void FillWeapons();

  void UpdatePackageNum(int32_t, int32_t, int32_t, const Ptr<messages::VTQ_BagResponse>&) override {
  }
  void UpdatePackageNum(int32_t itemNum, int32_t itemId,
                        const Ptr<messages::VTQ_BagResponse>& item) override;

 private:
  void Merge(const Ptr<messages::VTQ_GeneralResponse>& value);

  std::vector<Ptr<VTGeneralWeaponItem>> weapons;
  int32_t generalSoulProgress = 0;
  int32_t soulNum = 0;
  Ptr<messages::VTQ_GeneralResponse> mData;
  List<Ptr<messages::GrowthLineResponse>> mSkillReviewData;
};

}  // namespace vt::state
