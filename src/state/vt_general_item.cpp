/*
 * Merges server records into a general in place and drives its weapon slots and recruiting from
 * bag counts. SetData keeps the first record or merges a later one, then fills the slots; setting
 * a slot to Unknow registers it with the bag, whose counts arrive through UpdatePackageNum and
 * settle the slot's state. InitListener does the like for the fragments of a general not yet
 * owned, whose counts move the record between collecting and ready. Attribute changes are
 * announced through GeneralMgr, and slot states also go to the slot's own listeners. SetData has
 * to come before InitListener, which does nothing without a record.
 */
#include "state/vt_general_item.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/data/player_data.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "core/logging/x_logger.h"
#include "net/request_factory.h"
#include "protocol/general/skill.h"
#include "protocol/general/soul.h"
#include "protocol/general/star_record.h"
#include "protocol/item/resource.h"
#include "state/general_mgr.h"
#include "state/player_bag_mgr.h"
#include "state/state_services.h"

namespace vt::state {
namespace {

using Attr = messages::GeneralAttribute;
using Update = Ptr<UpdateGeneralAttributeResponse>;

constexpr int8_t kRecruitRequest = 1;
// Values of the record's State. UpdatePackageNum moves a record between collecting and ready but
// never sets it to owned.
constexpr int32_t kOwned = 0;
constexpr int32_t kCollecting = 1;
constexpr int32_t kReadyToRecruit = 2;

// Leaves the value empty; the three helpers below each fill the one value field that fits the
// attribute's type.
Update Change(int32_t generalId, Attr id) {
  auto update = MakePtr<UpdateGeneralAttributeResponse>();
  update->SetGeneral_id(generalId);
  update->SetAttribute_id(static_cast<int16_t>(id));
  return update;
}

Update IntChange(int32_t generalId, Attr id, int32_t value) {
  Update update = Change(generalId, id);
  update->SetAttribute_value(value);
  return update;
}

Update LongChange(int32_t generalId, Attr id, int64_t value) {
  Update update = Change(generalId, id);
  update->SetAttribute_value_long(value);
  return update;
}

Update TextChange(int32_t generalId, Attr id, const protocol::String& value) {
  Update update = Change(generalId, id);
  update->SetAttribute_str(value);
  return update;
}

}  // namespace

// ---- star-weapon slot ----

int32_t VTGeneralWeaponItem::GeneralId() const {
  // The owner may be gone or still without a record; both give id 0.
  VTGeneralItem* owner = general.Get();
  return owner && owner->Data() ? owner->Data()->General_id() : 0;
}

void VTGeneralWeaponItem::SetGeneralLevel(int32_t level) {
  generalLevel = level;
  updateState();
}

void VTGeneralWeaponItem::updateState() {
  // Wear is sticky: neither a level change nor a bag count moves a worn slot. It leaves that state
  // through a direct SetState, as FillWeapons does.
  if (!mData || mState == GeneralWeaponItemState::Wear) return;
  // Level is tested before material. With a required level of 30, a general at level 25 gets
  // LimitLevel however much material is held, and LessNum or EnoughNum is decided from level 30
  // on.
  if (generalLevel < mData->RequiredLevel()) return SetState(GeneralWeaponItemState::LimitLevel);
  if (itemNum < mData->ItemNum()) return SetState(GeneralWeaponItemState::LessNum);
  SetState(GeneralWeaponItemState::EnoughNum);
}

void VTGeneralWeaponItem::SetState(GeneralWeaponItemState state) {
  // Set before anyone is told, so a callback that reads State, or a bag count arriving during the
  // registration below, already meets the new state.
  mState = state;
  // shared_from_this needs a slot that is already owned by a shared pointer, so slots are created
  // with MakePtr and never on the stack.
  Ptr<VTGeneralWeaponItem> self(shared_from_this());
  // Unknow is a passing state that means the count is still to come, so it isn't announced.
  if (state != GeneralWeaponItemState::Unknow && general) {
    const int32_t generalId = GeneralId();
    GeneralMgr::Instance()->CallUpdateAttribute(self, std::any(), generalId,
                                                static_cast<int32_t>(Attr::wearWeaponState),
                                                AttributeValueType::Object);
    // Walks a copy, since a listener may register or unregister from inside its callback.
    const auto walk = listeners;
    for (const auto& listener : walk) {
      if (listener)
        listener->UpdateGeneralWeapon(self, state, generalId, AttributeValueType::Object);
    }
  }
  if (!mData) return;
  // Entering Unknow starts following the material and entering Wear stops it. The states in
  // between leave the registration alone, so a change from LessNum to EnoughNum keeps the slot
  // listening.
  if (state == GeneralWeaponItemState::Unknow) {
    PlayerBagMgr::Instance()->Register(static_cast<BagListener*>(this), mData->ItemId(), true);
  } else if (state == GeneralWeaponItemState::Wear) {
    PlayerBagMgr::Instance()->Unregister(static_cast<BagListener*>(this), mData->ItemId());
  }
}

void VTGeneralWeaponItem::Register(IGeneralWeaponUpdateListener* listener, bool getValueNow) {
  if (listener == nullptr) return;
  Ref<IGeneralWeaponUpdateListener> ref(listener);
  if (std::find(listeners.begin(), listeners.end(), ref) == listeners.end()) {
    listeners.push_back(ref);
  }
  // Runs for a listener that was already registered too, and reports the current state even when
  // it is Unknow.
  if (getValueNow) {
    listener->UpdateGeneralWeapon(Ptr<VTGeneralWeaponItem>(shared_from_this()), mState, GeneralId(),
                                  AttributeValueType::Object);
  }
}

void VTGeneralWeaponItem::Unregister(IGeneralWeaponUpdateListener* listener) {
  auto found =
      std::find(listeners.begin(), listeners.end(), Ref<IGeneralWeaponUpdateListener>(listener));
  if (found != listeners.end()) listeners.erase(found);
}

void VTGeneralWeaponItem::UpdatePackageNum(int32_t count, int32_t itemId,
                                           const Ptr<messages::VTQ_BagResponse>& item) {
  (void)item;
  // The slot reacts to its own material and ignores counts of other items.
  if (!mData || mState == GeneralWeaponItemState::Wear || itemId != mData->ItemId()) return;
  itemNum = count;
  updateState();
}

// ---- general ----

VTGeneralItem::VTGeneralItem() {
  // Trackable is a base class, so it is fully constructed by the time this body takes a reference
  // to the general.
  Ref<VTGeneralItem> self(this);
  for (int i = 0; i < kWeaponSlots; ++i) weapons.push_back(MakePtr<VTGeneralWeaponItem>(self));
}

void VTGeneralItem::SetData(const Ptr<messages::VTQ_GeneralResponse>& value) {
  if (!value) return;
  if (!mData) {
    mData = value;
    // The slots need the level before FillWeapons gives them their weapons, or their first
    // evaluation would compare against level 0. They hold no weapon yet, so this call changes no
    // state.
    for (const auto& slot : weapons) slot->SetGeneralLevel(mData->Level());
  } else {
    Merge(value);
  }
  FillWeapons();
  if (!mData->GeneralAdvanceInfoResponse() && value->GeneralAdvanceInfoResponse()) {
    mData->SetGeneralAdvanceInfoResponse(value->GeneralAdvanceInfoResponse());
  }
}

void VTGeneralItem::Merge(const Ptr<messages::VTQ_GeneralResponse>& value) {
  auto& stored = *mData;
  const VTQ_GeneralResponse& fresh = *value;
  const int32_t id = stored.General_id();
  // Differences are collected here and applied at the end. The stored fields must keep their old
  // values until then, because each comparison reads them.
  auto changes = List<Update>::Make();
  if (fresh.Level() != stored.Level()) {
    changes.Add(IntChange(id, Attr::level, fresh.Level()));
    // The slots get the new level directly, so their states can change before the level attribute
    // itself is announced.
    for (const auto& slot : weapons) slot->SetGeneralLevel(fresh.Level());
  }
  if (fresh.Exp() != stored.Exp()) changes.Add(LongChange(id, Attr::exp, fresh.Exp()));
  if (fresh.UpgradeNeedExp() != stored.UpgradeNeedExp()) {
    changes.Add(LongChange(id, Attr::upgradeNeedExp, fresh.UpgradeNeedExp()));
  }
  if (fresh.Star_lvl() != stored.Star_lvl()) {
    changes.Add(IntChange(id, Attr::star_lvl, fresh.Star_lvl()));
  }
  if (fresh.Awaken_lvl() != stored.Awaken_lvl()) {
    changes.Add(IntChange(id, Attr::awaken_lvl, fresh.Awaken_lvl()));
  }
  if (fresh.Trait() != stored.Trait()) changes.Add(IntChange(id, Attr::trait, fresh.Trait()));
  if (!(fresh.General_intro() == stored.General_intro())) {
    changes.Add(TextChange(id, Attr::general_intro, fresh.General_intro()));
  }
  if (!(fresh.Category_intro() == stored.Category_intro())) {
    changes.Add(TextChange(id, Attr::category_intro, fresh.Category_intro()));
  }
  if (fresh.Category_id() != stored.Category_id()) {
    changes.Add(IntChange(id, Attr::category_id, fresh.Category_id()));
  }
  if (fresh.General_fighting_capacity_long() != stored.General_fighting_capacity_long()) {
    changes.Add(
        LongChange(id, Attr::general_fighting_capacity, fresh.General_fighting_capacity_long()));
  }
  if (fresh.State() != stored.State()) changes.Add(IntChange(id, Attr::state, fresh.State()));
  if (fresh.Potential() != stored.Potential()) {
    changes.Add(IntChange(id, Attr::potential, fresh.Potential()));
  }
  if (fresh.Category_level() != stored.Category_level()) {
    changes.Add(IntChange(id, Attr::category_lv, fresh.Category_level()));
  }
  // Attributes the server lists explicitly join the list after the field differences.
  if (auto attributes = fresh.AttributeList(); attributes && !attributes.Empty()) {
    for (const Update& attribute : attributes) {
      if (attribute) changes.Add(attribute);
    }
  }

  auto storedSkills = stored.ListResponse();
  auto freshSkills = fresh.ListResponse();
  if (storedSkills && freshSkills) {
    std::vector<int32_t> changed;
    // Just the positions both lists share are compared. Stored skills 11, 12, 13 against fresh 11,
    // 15 give a count of 2 and changed = {1}; the third stored skill stays.
    const int count = std::min(storedSkills.Count(), freshSkills.Count());
    for (int i = 0; i < count; ++i) {
      const bool differs = !storedSkills[i] || !freshSkills[i] ||
                           storedSkills[i]->Skill_id() != freshSkills[i]->Skill_id();
      if (differs) changed.push_back(i);
      // Replaced even when the ids agree, so other data of the same skill is refreshed, though
      // without an event.
      storedSkills[i] = freshSkills[i];
    }
    if (!changed.empty()) {
      // Carries positions in the skill list, not skill ids. It goes out before the collected
      // changes are applied, so a handler reading the record still finds the old level or state.
      app::GameEventManager::Instance()->Dispatch(app::GameEventConst::GENERAL_SKILL_CHANGE,
                                                  app::MakeInput(id, changed));
    }
  }
  // These nested records are replaced whole when sent and kept when absent. The star weapon must
  // be in place before FillWeapons runs, as that reads it from the stored record.
  if (fresh.GeneralAdvanceInfoResponse()) {
    stored.SetGeneralAdvanceInfoResponse(fresh.GeneralAdvanceInfoResponse());
  }
  if (fresh.GeneralSoulResponse()) stored.SetGeneralSoulResponse(fresh.GeneralSoulResponse());
  if (fresh.GeneralStarWeapon()) stored.SetGeneralStarWeapon(fresh.GeneralStarWeapon());

  // Each change goes through the attribute update, so listeners see old and new values. The
  // stored attribute list keeps every attribute it had: the changes update its entries or join
  // it, and the field changes stay in their fields.
  List<Update> widened = app::PlayerData::GeneralI32ToI64(changes);
  auto store = GeneralMgr::Instance();
  if (widened) {
    for (const Update& change : widened) {
      if (change) store->ApplyAttribute(change, true);
    }
  }
}

void VTGeneralItem::FillWeapons() {
  auto star = mData->GeneralStarWeapon();
  if (!star) return;
  auto required = star->RequiredWeapon();
  // Without star-weapon data the slots keep whatever they held.
  if (!required || required.Empty()) return;
  auto worn = mData->WeaponOnBody();
  try {
    for (int i = 0; i < required.Count(); ++i) {
      // With five required weapons, indexes 0 to 3 are filled and index 4 throws. The exception is
      // logged below and the four filled slots stay as they are.
      if (i >= kWeaponSlots) throw OutOfRangeError("more required weapons than weapon slots");
      const auto& weapon = required[i];
      const auto& slot = weapons[static_cast<std::size_t>(i)];
      // The weapon goes in before SetState, which takes from it the item id to register or
      // unregister with the bag.
      slot->SetData(weapon);
      bool wearing = false;
      if (worn && weapon) {
        for (const auto& on : worn) {
          if (on && on->Detail() && on->Detail()->WeaponId() == weapon->WeaponId()) wearing = true;
        }
      }
      // A weapon that isn't worn starts from Unknow, which also takes a slot out of an earlier
      // Wear so that updateState can evaluate it again.
      slot->SetState(wearing ? GeneralWeaponItemState::Wear : GeneralWeaponItemState::Unknow);
    }
  } catch (const std::exception& error) {
    (void)error;
    core::XLogger::LogException(std::current_exception());
  }
}

void VTGeneralItem::InitListener() {
  if (!mData) return;
  if (mData->GeneralType() == static_cast<int8_t>(GeneralType::Child)) return;
  auto bag = PlayerBagMgr::Instance();
  auto resource = mData->ItemResource();
  if (mData->State() != kOwned) {
    if (!resource) return;
    // Seeded before registering, so a general that already had enough fragments at this point
    // doesn't count as having just reached the number.
    soulNum = bag->GetItemNumByK2(resource->Resource_id());
    bag->Register(static_cast<BagListener*>(this), resource->Resource_id(), true);
    return;
  }
  // Reached when the general is owned: its fragment count no longer matters, so that registration
  // is dropped before the items of owned generals are registered.
  if (resource) bag->Unregister(static_cast<BagListener*>(this), resource->Resource_id());
  auto ownedItems = app::ConstDict::Instance()->GetI32Dict(kOwnedBagItems);
  if (!ownedItems) return;
  for (const auto& [itemId, value] : ownedItems) {
    (void)value;
    bag->Register(static_cast<BagListener*>(this), itemId, false);
  }
}

void VTGeneralItem::UpdatePackageNum(int32_t itemNum, int32_t itemId,
                                     const Ptr<messages::VTQ_BagResponse>& item) {
  (void)item;
  if (!mData || mData->State() == kOwned) return;
  auto resource = mData->ItemResource();
  if (!resource || resource->Resource_id() != itemId) return;
  auto store = GeneralMgr::Instance();
  const int32_t id = mData->General_id();
  const int32_t need = resource->Num();
  const int32_t old = generalSoulProgress;
  // Progress is in thousandths: 30 of 80 fragments give 30 * 1000 / 80 = 375. It isn't capped, so
  // 100 of 80 give 1250. The product is taken in 64 bits because 3,000,000 * 1000 would overflow
  // 32, and a need of 0 gives 0 instead of a division by zero.
  generalSoulProgress = need == 0 ? 0 : static_cast<int32_t>(int64_t{itemNum} * 1000 / need);
  if (generalSoulProgress != old) {
    store->CallUpdateAttribute(generalSoulProgress, old, id,
                               static_cast<int32_t>(Attr::generalSoulProgress),
                               AttributeValueType::I32);
  }
  // Read once, so a general sent back to collecting in the first branch isn't tested for
  // recruiting in the same call.
  const int32_t state = mData->State();
  // Fragments can be spent elsewhere, so a ready general whose count drops below the need goes
  // back to collecting.
  if (state == kReadyToRecruit && itemNum < need) {
    mData->SetState(kCollecting);
    store->CallUpdateAttribute(kCollecting, kReadyToRecruit, id, static_cast<int32_t>(Attr::state),
                               AttributeValueType::I32);
  } else if (state == kCollecting) {
    if (itemNum >= need) {
      if (mData->Potential() <= kAutoRecruitPotential) {
        // Set before the request goes out. A further bag update then finds the general ready, not
        // collecting, and doesn't send a second request.
        mData->SetState(kReadyToRecruit);
        store->CallUpdateAttribute(kReadyToRecruit, kCollecting, id,
                                   static_cast<int32_t>(Attr::state), AttributeValueType::I32);
        net::RequestFactory::SendNewGeneralRequest(kRecruitRequest, 0, id, nullptr, 0);
      } else if (soulNum < need) {
        if (auto screens = FindOwner<IGeneralScreens>("The new-general dialog")) {
          screens->QueueNewGeneralDialog(mData);
        }
      }
    }
    // Updated last, because the crossing test above needs the previous count.
    soulNum = itemNum;
  }
}

}  // namespace vt::state
