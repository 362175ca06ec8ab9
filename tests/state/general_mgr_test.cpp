// The general store: seeding, whole-record merges, attribute pushes, soul fragments followed in
// the bag, star-weapon slots and the sort order.
#include <gtest/gtest.h>

#include "protocol/general/general.h"
#include "protocol/general/general_attribute.h"
#include "protocol/general/growth_line.h"
#include "protocol/general/star_record.h"
#include "protocol/item/bag.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "state/diff_attribute_mgr.h"
#include "state/embattle_mgr.h"
#include "state/general_mgr.h"
#include "state/player_bag_mgr.h"
#include "support/state_test.h"

namespace vt::state {
namespace {

using messages::ResponseId;
using Attr = messages::GeneralAttribute;

// Writes every call of the store to the shared journal, so a test can check the order of these
// calls against events, dialogs and story steps. The n-th "attr" line since construction belongs
// to values[n] and olds[n]; clearing the journal does not clear those two lists.
struct GeneralLog : Trackable, IGeneralUpdateListener {
  testing::Journal* journal = nullptr;
  std::vector<std::any> values, olds;
  void UpdateItem(const Ptr<VTGeneralItem>& item, int32_t key, core::EUpdateType type) override {
    journal->Add("item " + std::to_string(key) + " " + std::to_string(static_cast<int>(type)));
  }
  void UpdateItemList(const Map<int32_t, Ptr<VTGeneralItem>>& items) override {
    journal->Add("all " + std::to_string(items.Count()));
  }
  void UpdateGeneralAttribute(const std::any& val, const std::any& old, int32_t key, int32_t t,
                              AttributeValueType kind) override {
    journal->Add("attr " + std::to_string(key) + " " + std::to_string(t) + " " +
                 std::to_string(static_cast<int>(kind)));
    values.push_back(val);
    olds.push_back(old);
  }
};

// Keeps each reported change as "id old>new", so a level change from 10 to 11 under text id 50
// reads "50 10>11".
struct Texts : Trackable, IDiffAttributeListener {
  std::vector<std::string> changes;
  void UpdateDiffAttribute(const Ptr<DiffAttribute>& c) override {
    changes.push_back(std::to_string(c->attributeId) + " " + std::to_string(c->oldVal) + ">" +
                      std::to_string(c->newVal));
  }
};

// Builds a record in state 0; tests about collecting generals overwrite that with state 1 and add
// the fragment resource.
Ptr<messages::VTQ_GeneralResponse> General(int32_t id, int16_t level) {
  auto g = MakePtr<messages::VTQ_GeneralResponse>();
  g->SetGeneral_id(id);
  g->SetName("general " + std::to_string(id));
  g->SetLevel(level);
  g->SetState(0);
  return g;
}

// Fills only the 32-bit value. A test that needs the 64-bit form builds its record by hand.
Ptr<UpdateGeneralAttributeResponse> Attribute(int32_t general, int16_t id, int32_t value) {
  auto a = MakePtr<UpdateGeneralAttributeResponse>();
  a->SetGeneral_id(general);
  a->SetAttribute_id(id);
  a->SetAttribute_value(value);
  return a;
}

// The two ids serve different lookups: count pushes name the instance, while fragments and weapon
// materials are matched by itemId. With BagItem(1, 800, 39), SetCount(1, 40) is what moves item
// 800.
Ptr<messages::VTQ_BagResponse> BagItem(int32_t instance, int32_t itemId, int32_t nums) {
  auto item = MakePtr<messages::VTQ_BagResponse>();
  item->SetInstanceID(instance);
  item->SetItemId(itemId);
  item->SetNums(nums);
  return item;
}

// The level is what the general must reach, and need is how many of the material item must be in
// the bag.
Ptr<messages::WeaponDetailResponse> Weapon(int32_t weaponId, int32_t level, int32_t material,
                                           int32_t need) {
  auto w = MakePtr<messages::WeaponDetailResponse>();
  w->SetWeaponId(weaponId);
  w->SetName("blade");
  w->SetDescription("");
  w->SetRequiredLevel(level);
  w->SetItemId(material);
  w->SetItemNum(need);
  return w;
}

class GeneralMgrTest : public testing::StateTest {
 protected:
  GeneralMgrTest() {
    // The callbacks use this pointer without a check, so it has to be set before the store can
    // call the log.
    log.journal = &journal;
    store->Register(&log, false);
  }

  void Seed(List<Ptr<messages::VTQ_GeneralResponse>> generals) {
    messages::VTQ_GeneralListResponse list;
    list.SetGeneralList(std::move(generals));
    Receive(ResponseId::GeneralList, list);
  }
  void LoadBag(List<Ptr<messages::VTQ_BagResponse>> items) {
    messages::VTQ_PlayerBagResponse bag;
    bag.SetPlayerBag(std::move(items));
    Receive(ResponseId::PlayerBag, bag);
  }
  // Callers pass the new count, not the difference: going from 39 to 40 is SetCount(1, 40).
  void SetCount(int32_t instance, int32_t nums) {
    messages::VTQ_PlayerBagItemUpdateResponse update;
    update.SetInstance_id(instance);
    update.SetNums(nums);
    Receive(ResponseId::PlayerBagItemUpdate, update);
  }

  Ptr<GeneralMgr> store = GeneralMgr::Instance();
  GeneralLog log;
};

TEST_F(GeneralMgrTest, SeedingTellsTheWholeStoreAndKeepsTheFirstItems) {
  Seed({General(1, 5), General(2, 6)});
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"all 2"}));
  auto first = store->Get(1);
  // General 1 is already stored, so this record is not taken over: the same item object stays, and
  // its level remains 5 instead of 9.
  Seed({General(1, 9)});
  EXPECT_TRUE(store->Get(1) == first);
  EXPECT_EQ(store->GetAttributeI32(1, static_cast<int32_t>(Attr::level)), 5);
  // An empty list changes nothing and tells nobody.
  journal.lines.clear();
  Seed(List<Ptr<messages::VTQ_GeneralResponse>>::Make());
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_EQ(store->Size(), 2);
}

// Follows one general through a full record that changes two fields and brings one new listed
// attribute, checking listeners, change texts and the stored record in turn.
TEST_F(GeneralMgrTest, WholeRecordMergeTellsEachChangeAndKeepsTheAttributeList) {
  Texts texts;
  DiffAttributeMgr::Instance()->Register(&texts);
  testing::StateTest::EventLog events;
  ListenEvent(events, GeneralMgr::kLevelOrExpEvent);
  auto stored = General(7, 10);
  stored->SetGeneral_fighting_capacity_long(500);
  stored->SetAttributeList({Attribute(7, 1, 5)});
  Seed({stored});
  // Drops the line written by seeding, so the comparison below holds only what the merge causes.
  journal.lines.clear();

  auto fresh = General(7, 11);
  fresh->SetGeneral_fighting_capacity_long(600);
  // The fresh list leaves out attribute 1 on purpose: a missing entry must not remove the stored
  // one, which is still 5 at the end.
  fresh->SetAttributeList({Attribute(7, 2, 8)});
  Receive(ResponseId::General, *fresh);

  // The order is part of the check: the level (23) is told first and followed by its event and
  // story condition, then come the fighting capacity (31), the listed attribute 2, and the item as
  // a whole at the end. The last number of an "attr" line is the value kind: 3 goes with int16_t,
  // 2 with int64_t and 1 with int32_t.
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"attr 7 23 3", "event 16000204", "story condition 7 7 11",
                                      "attr 7 31 2", "attr 7 2 1", "item 7 3"}));
  // The any_cast throws if the held type differs, so these lines check the type as well as the
  // value. Index 0 is the level change because seeding delivered no attribute to the log.
  EXPECT_EQ(std::any_cast<int16_t>(log.values[0]), 11);
  EXPECT_EQ(std::any_cast<int16_t>(log.olds[0]), 10);
  EXPECT_EQ(std::any_cast<int64_t>(log.values[1]), 600);
  EXPECT_EQ(std::any_cast<int32_t>(log.olds[2]), 0);
  // Texts use their own ids, 50 for the level and 51 for the fighting capacity, not 23 and 31. The
  // new listed attribute 2 produces no text.
  EXPECT_EQ(texts.changes, (std::vector<std::string>{"50 10>11", "51 500>600"}));
  // The first record object stays, with every attribute it had and the new one, and without
  // the field changes.
  auto record = store->GetGeneralResponse(7);
  EXPECT_TRUE(record.Get() != fresh.Get());
  EXPECT_EQ(record->Level(), 11);
  EXPECT_EQ(store->GetAttributeI32(7, 1), 5);
  EXPECT_EQ(store->GetAttributeI32(7, 2), 8);
  // Only ids 1 and 2 are in the list: the level and capacity changes went to the record's fields
  // and added no entries.
  EXPECT_EQ(record->AttributeList().Count(), 2);
  // A recruited general's record opens no dialog.
  EXPECT_FALSE(journal.Has("dialog acquired"));
}

TEST_F(GeneralMgrTest, AttributePushesByTheFieldTable) {
  auto g = General(3, 20);
  g->SetCategory_level(4);
  g->SetAttributeList({Attribute(3, 1, 5)});
  Seed({g});
  journal.lines.clear();
  // Unchanged category level: not told; changed: told with new and old.
  Receive(ResponseId::UpdateGeneralAttribute, *Attribute(3, 45, 4));
  EXPECT_TRUE(journal.lines.empty());
  // Id 45 is the category level, a field of the record, so the old value heard is the 4 set before
  // seeding.
  Receive(ResponseId::UpdateGeneralAttribute, *Attribute(3, 45, 5));
  EXPECT_EQ(std::any_cast<int32_t>(log.olds.back()), 4);
  // An id outside the field table and the list joins the list, heard with old value 0.
  Receive(ResponseId::UpdateGeneralAttribute, *Attribute(3, 12, 30));
  EXPECT_EQ(journal.lines.back(), "attr 3 12 1");
  EXPECT_EQ(std::any_cast<int32_t>(log.olds.back()), 0);
  EXPECT_EQ(store->GetAttributeI32(3, 12), 30);
  // A list of updates with a 64-bit form under the negated id reaches the store merged.
  messages::UpdateGeneralAttributeListResponse list;
  auto wide = MakePtr<UpdateGeneralAttributeResponse>();
  wide->SetGeneral_id(3);
  wide->SetAttribute_id(-1);
  // 1 << 33 is 8589934592, too large for 32 bits, so reading it back proves that the wide value
  // won over the 6 sent under the same id.
  wide->SetAttribute_value_long(1LL << 33);
  list.SetAttrList({Attribute(3, 1, 6), wide});
  Receive(ResponseId::UpdateGeneralAttributeList, list);
  EXPECT_EQ(store->GetAttributeI64(3, 1), 1LL << 33);
  // A general not stored is ignored.
  Receive(ResponseId::UpdateGeneralAttribute, *Attribute(99, 45, 1));
  // The last line is still the one from the list push, so general 99 caused no call. It also shows
  // the merged value was told under the positive id 1, with the 64-bit kind 2.
  EXPECT_EQ(journal.lines.back(), "attr 3 1 2");
}

// Two generals each miss one fragment of 40. Their potentials, 11 and 12, select what happens when
// the last one arrives: a request at once, or a question to the player.
TEST_F(GeneralMgrTest, FragmentsCompleteACollectingGeneral) {
  LoadBag({BagItem(1, 800, 39), BagItem(2, 801, 39)});
  auto collecting = [](int32_t id, int32_t potential, int32_t fragment) {
    auto g = General(id, 1);
    g->SetState(1);
    g->SetPotential(potential);
    auto resource = MakePtr<messages::VTQ_ResourceResponse>();
    resource->SetResource_id(fragment);
    // The number of fragments needed, which is the divisor of the progress.
    resource->SetNum(40);
    g->SetItemResource(resource);
    return g;
  };
  Seed({collecting(5, 11, 800), collecting(6, 12, 801)});
  // Progress counts in thousandths: 39 of 40 fragments give 39 * 1000 / 40 = 975.
  EXPECT_EQ(store->GetAttributeI32(5, static_cast<int32_t>(Attr::generalSoulProgress)), 975);
  journal.lines.clear();

  SetCount(1, 40);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"attr 5 602 1", "attr 5 33 1"}));
  // The last value told is the one under id 33, which becomes 2 as the recruit request goes out.
  EXPECT_EQ(std::any_cast<int32_t>(log.values.back()), 2);
  auto recruit = requests->Last<messages::NewGeneralRequest>(messages::RequestId::NewGeneral);
  ASSERT_TRUE(recruit);
  EXPECT_EQ(recruit->ReqType(), 1);
  EXPECT_EQ(recruit->General_id(), 5);

  // A general of potential 12 asks the player instead, and sends nothing.
  journal.lines.clear();
  // Instance 2 holds item 801, the fragment of general 6, so only he is completed here.
  SetCount(2, 40);
  EXPECT_TRUE(journal.Has("dialog new general"));
  // The single request is the one sent for general 5. General 6 stays in state 1 until the player
  // answers.
  EXPECT_EQ(requests->Count(messages::RequestId::NewGeneral), 1);
  EXPECT_EQ(store->GetGeneralResponse(6)->State(), 1);
}

// The sign-in may deliver the whole bag after the generals: a collecting general still follows
// his fragments, in the count the new bag holds and in the pushes after it.
TEST_F(GeneralMgrTest, AWholeBagAfterTheGeneralsKeepsTheFragmentListeners) {
  auto collecting = General(5, 1);
  collecting->SetState(1);
  collecting->SetPotential(11);
  auto resource = MakePtr<messages::VTQ_ResourceResponse>();
  resource->SetResource_id(800);
  resource->SetNum(40);
  collecting->SetItemResource(resource);
  Seed({collecting});
  // The bag holds no item 800 yet, but the general must already be listening for it; otherwise the
  // later bag would find nobody to tell.
  ASSERT_EQ(PlayerBagMgr::Instance()->DesignatedCount(800), 1);

  LoadBag({BagItem(1, 800, 20)});
  // Still exactly one: loading the bag neither drops the listener nor registers it a second time.
  EXPECT_EQ(PlayerBagMgr::Instance()->DesignatedCount(800), 1);
  // Loading the bag alone refreshes the progress, with no count push needed: 20 of 40 is 500.
  EXPECT_EQ(store->GetAttributeI32(5, static_cast<int32_t>(Attr::generalSoulProgress)), 500);

  SetCount(1, 40);
  EXPECT_EQ(store->GetAttributeI32(5, static_cast<int32_t>(Attr::generalSoulProgress)), 1000);
  auto recruit = requests->Last<messages::NewGeneralRequest>(messages::RequestId::NewGeneral);
  ASSERT_TRUE(recruit) << "the completed general was not recruited";
  EXPECT_EQ(recruit->General_id(), 5);
}

// Walks one slot through its states, from a level too low, to too little material, to enough
// material, to worn, beside a second slot that is worn from the start.
TEST_F(GeneralMgrTest, StarWeaponSlotsFollowLevelAndMaterials) {
  LoadBag({BagItem(1, 900, 2)});
  auto g = General(8, 25);
  auto star = MakePtr<messages::GeneralStarResponse>();
  star->SetGeneral_id(8);
  // Weapon 41 needs level 30 and three of item 900, while the general has level 25 and the bag
  // holds two. Both conditions fail at first, which shows that the level is judged before the
  // material.
  star->SetRequiredWeapon({Weapon(41, 30, 900, 3), Weapon(42, 1, 901, 1)});
  g->SetGeneralStarWeapon(star);
  auto worn = MakePtr<messages::WeaponBagResponse>();
  worn->SetDetail(Weapon(42, 1, 901, 1));
  g->SetWeaponOnBody({worn});
  Seed({g});
  // The slots keep the order of the required weapons. They are fetched once, so the later checks
  // also prove that the same objects are updated in place.
  auto slot = store->Get(8)->Weapons()[0];
  auto wornSlot = store->Get(8)->Weapons()[1];
  EXPECT_EQ(slot->State(), GeneralWeaponItemState::LimitLevel);
  // Weapon 42 counts as worn because it is on the body, although the bag has none of its material
  // 901.
  EXPECT_EQ(wornSlot->State(), GeneralWeaponItemState::Wear);

  // Id 23 is the level. Reaching exactly 30 is enough, and the two items 900 now fall short of
  // three.
  Receive(ResponseId::UpdateGeneralAttribute, *Attribute(8, 23, 30));
  EXPECT_EQ(slot->State(), GeneralWeaponItemState::LessNum);
  // Three held against three needed: an equal count is sufficient.
  SetCount(1, 3);
  EXPECT_EQ(slot->State(), GeneralWeaponItemState::EnoughNum);
  EXPECT_EQ(wornSlot->State(), GeneralWeaponItemState::Wear);
  // The weapon is made and worn: the slot stops following its material.
  messages::PlayerWeaponResponse weapons;
  auto made = MakePtr<messages::WeaponBagResponse>();
  made->SetGeneralID(8);
  made->SetDetail(Weapon(41, 30, 900, 3));
  weapons.SetWeapon(made);
  Receive(ResponseId::PlayerWeapon, weapons);
  EXPECT_EQ(slot->State(), GeneralWeaponItemState::Wear);
  // A listener left behind could move a worn slot back to a material state on the next count push.
  EXPECT_EQ(PlayerBagMgr::Instance()->DesignatedCount(900), 0);
}

TEST_F(GeneralMgrTest, SortOrderAndGrowthLines) {
  auto a = General(1, 10);
  a->SetGeneral_fighting_capacity_long(500);
  a->SetPotential(10);
  auto b = General(2, 10);
  b->SetGeneral_fighting_capacity_long(500);
  b->SetPotential(12);
  // Level and fighting capacity are equal, so a later rule decides and b, with potential 12
  // against 10, comes first. A positive result puts the second argument ahead.
  EXPECT_GT(GeneralMgr::Sort(a, b), 0);
  EXPECT_LT(GeneralMgr::Sort(b, a), 0);
  EmbattleMgr::Instance()->UpdateEmbattleTemp(EmbattleType::PVE, {{1, 1}}, nullptr, nullptr,
                                              nullptr);
  // With the third argument true, general 1, now in the PVE formation, goes ahead of b in spite of
  // his lower potential.
  EXPECT_LT(GeneralMgr::Sort(a, b, true), 0);

  Seed({General(4, 1)});
  testing::StateTest::EventLog events;
  ListenEvent(events, GeneralMgr::kGrowthLinesEvent);
  auto line = [](int32_t id) {
    auto l = MakePtr<messages::GrowthLineResponse>();
    l->SetGrowthLineId(id);
    return l;
  };
  messages::VTQ_GrowthLineResponse growth;
  growth.SetReqType(2);
  growth.SetGeneral_id(4);
  growth.SetGrowthLineList({line(3)});
  // Type 2 adds to a list that must already have come with type 1. None has, so no event is
  // raised.
  Receive(ResponseId::GrowthLine, growth);
  EXPECT_TRUE(events.params.empty());
  growth.SetReqType(1);
  growth.SetGrowthLineList({line(5), line(2)});
  Receive(ResponseId::GrowthLine, growth);
  growth.SetReqType(2);
  growth.SetGrowthLineList({line(3)});
  Receive(ResponseId::GrowthLine, growth);
  auto review = store->Get(4)->SkillReviewData();
  ASSERT_EQ(review.Count(), 3);
  EXPECT_EQ(review[0]->GrowthLineId(), 2);
  EXPECT_EQ(review[1]->GrowthLineId(), 3);
  EXPECT_EQ(events.params.size(), 2u);
}

}  // namespace
}  // namespace vt::state
