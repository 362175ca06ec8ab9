// The formation store and the two-key bags.
#include <gtest/gtest.h>

#include "protocol/combat/formation.h"
#include "protocol/item/bag.h"
#include "protocol/item/general_weapon.h"
#include "protocol/item/item_detail.h"
#include "state/embattle_mgr.h"
#include "state/player_bag_mgr.h"
#include "support/state_test.h"

namespace vt::state {
namespace {

using messages::RequestId;
using messages::ResponseId;
using Site = Map<int32_t, int32_t>;

// The journal must be set before the log is registered, since registering can call the listener at
// once.
struct FormationLog : Trackable, IEmbattleUpdateListener {
  testing::Journal* journal = nullptr;
  void UpdateItem(const Ptr<NewPlayerEmbattleSequenceResponse>&, int32_t key,
                  core::EUpdateType) override {
    journal->Add("item " + std::to_string(key));
  }
  void UpdateEmbattle(const Ptr<NewPlayerEmbattleSequenceResponse>& val,
                      EmbattleType type) override {
    // Writes the number of places in the first site, or -1 when that site is null, so an empty
    // formation and an unset one read differently.
    journal->Add("formation " + std::to_string(static_cast<int>(type)) + " " +
                 std::to_string(val->General_site() ? val->General_site().Count() : -1));
  }
};

Ptr<NewPlayerEmbattleSequenceResponse> Formation(EmbattleType type, Site site) {
  auto f = MakePtr<NewPlayerEmbattleSequenceResponse>();
  f->SetEmbattle_type(static_cast<int32_t>(type));
  f->SetGeneral_site(std::move(site));
  return f;
}

class FormationTest : public testing::StateTest {
 protected:
  Ptr<EmbattleMgr> store = EmbattleMgr::Instance();
};

TEST_F(FormationTest, ServerFormationsReachTheListenersOfTheirType) {
  FormationLog log;
  log.journal = &journal;
  // With true the listener is told at once. No formation has come yet, so it gets an empty site,
  // hence the count 0, and not a null one.
  store->Register(&log, EmbattleType::PVE, true);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"formation 1 0"}));
  journal.lines.clear();
  messages::NewPlayerEmbattleResponse response;
  response.SetType(0);
  response.SetSequence({Formation(EmbattleType::PVE, {{1, 11}, {2, 12}}),
                        Formation(EmbattleType::LadderAttack, {{1, 13}})});
  Receive(ResponseId::NewPlayerEmbattle, response);
  // The log is registered for PVE alone. It hears the single item change of the other formation as
  // well, "item 42", but no formation line for it.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"item 1", "formation 1 2", "item 42"}));
  // One request for the whole answer, although it carried two formations.
  EXPECT_EQ(requests->Count(RequestId::PlayerCity), 1);
  EXPECT_TRUE(store->IsInEmbatle(EmbattleType::PVE, 12));
  // Formations of others change nothing.
  response.SetType(1);
  Receive(ResponseId::NewPlayerEmbattle, response);
  EXPECT_EQ(requests->Count(RequestId::PlayerCity), 1);
}

TEST_F(FormationTest, SitesAndDefenceTypes) {
  // Place 2 holds general 0, which means nobody stands there, so no list below contains it. The
  // third site is never set and has to be skipped.
  auto f = Formation(EmbattleType::ClanRank, {{1, 11}, {2, 0}});
  f->SetGeneral_site2(Site{{1, 21}});
  f->SetGeneral_site4(Site{{3, 41}});
  store->Update(f);
  using V = std::vector<int32_t>;
  // The key counts the sites from 0: key 1 leaves out the second site with general 21, and key 0
  // leaves out the first with 11. Key 7 names no site, so nothing is left out.
  EXPECT_EQ(store->GetSiteAllGeneralExcludeKey(EmbattleType::ClanRank, 1).Items(), (V{11, 41}));
  EXPECT_EQ(store->GetSiteAllGeneralExcludeKey(EmbattleType::ClanRank, 0).Items(), (V{21, 41}));
  EXPECT_EQ(store->GetSiteAllGeneralExcludeKey(EmbattleType::ClanRank, 7).Items(), (V{11, 21, 41}));
  // A site number that does not exist falls back to the first site.
  EXPECT_TRUE(store->GetSite(EmbattleType::ClanRank, 5) == f->General_site());
  // General 21 stands in the second site, and this check looks at the first one only.
  EXPECT_FALSE(store->IsInEmbatle(EmbattleType::ClanRank, 21));

  // The list has two numbers, yet three types pass below, so not every defence type depends on it.
  // Type 199 is in neither group.
  SetI32List(EmbattleMgr::kDefenceTypes, {43, 9999999});
  EXPECT_TRUE(EmbattleMgr::IsDefenseEmbattle(EmbattleType::SupremacyDefense));
  EXPECT_TRUE(EmbattleMgr::IsDefenseEmbattle(EmbattleType::LadderDefense));
  EXPECT_TRUE(EmbattleMgr::IsDefenseEmbattle(EmbattleType::LocalEmbattleType));
  EXPECT_FALSE(EmbattleMgr::IsDefenseEmbattle(static_cast<EmbattleType>(199)));
}

TEST_F(FormationTest, LocalEditIsSilentUntilCommitted) {
  FormationLog log;
  log.journal = &journal;
  store->Register(&log, EmbattleType::PVE, false);
  store->Register(&log, EmbattleType::LocalEmbattleType, false);
  // Only the first site is given. The three null ones matter for the request that is sent later.
  store->UpdateEmbattleTemp(EmbattleType::PVE, {{1, 5}}, nullptr, nullptr, nullptr);
  EXPECT_TRUE(journal.lines.empty());
  // The commit both tells the listeners and sends the request. The log is registered for two
  // types, yet it hears the item change once.
  store->SendRealEmbattleRequest(EmbattleType::PVE);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"item 1", "formation 1 1"}));
  auto sent = requests->Last<messages::NewPlayerEmbattleRequest>(RequestId::NewPlayerEmbattle);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->ReqType(), 1);
  EXPECT_EQ(sent->General_site().Get(1), 5);
  // A null site goes out as an empty map, so the server gets a map for it in any case.
  EXPECT_TRUE(sent->General_site3() && sent->General_site3().Empty());

  // The local type takes the same path up to the listeners, but it is never sent: the request
  // count stays at 1.
  store->UpdateEmbattleTemp(EmbattleType::LocalEmbattleType, {{1, 6}}, nullptr, nullptr, nullptr);
  store->SendRealEmbattleRequest(EmbattleType::LocalEmbattleType);
  EXPECT_EQ(requests->Count(RequestId::NewPlayerEmbattle), 1);
  EXPECT_EQ(journal.lines.back(), "formation 9999999 1");
}

// ---- bags ----

struct CountLog : Trackable, IPackageUpdateListener<messages::VTQ_BagResponse> {
  testing::Journal* journal = nullptr;
  void UpdateItem(const Ptr<messages::VTQ_BagResponse>& item, int32_t k1, int32_t k2,
                  core::EUpdateType type) override {
    journal->Add("item " + std::to_string(k1) + " " + std::to_string(static_cast<int>(type)));
  }
  // The two overloads write different words, so the journal shows which kind of registration was
  // served: "count" for listeners of the whole bag, "kind" for those of one item id.
  void UpdatePackageNum(int32_t num, int32_t k1, int32_t k2,
                        const Ptr<messages::VTQ_BagResponse>&) override {
    journal->Add("count " + std::to_string(k1) + " " + std::to_string(num));
  }
  void UpdatePackageNum(int32_t num, int32_t k2,
                        const Ptr<messages::VTQ_BagResponse>& item) override {
    // An item id with no entry in the bag is reported with a null item, which adds " none".
    journal->Add("kind " + std::to_string(k2) + " " + std::to_string(num) + (item ? "" : " none"));
  }
};

Ptr<messages::VTQ_BagResponse> BagItem(int32_t instance, int32_t itemId, int32_t nums) {
  auto item = MakePtr<messages::VTQ_BagResponse>();
  item->SetInstanceID(instance);
  item->SetItemId(itemId);
  item->SetNums(nums);
  return item;
}

class BagTest : public testing::StateTest {
 protected:
  BagTest() { log.journal = &journal; }
  // Sends the whole bag, which replaces what was stored. Single additions go through another field
  // of the same message.
  void Load(List<Ptr<messages::VTQ_BagResponse>> items) {
    messages::VTQ_PlayerBagResponse bag;
    bag.SetPlayerBag(std::move(items));
    Receive(ResponseId::PlayerBag, bag);
  }
  // The update carries just an instance and its new count. The item id has to come from the stored
  // entry, so an unknown instance can't be added this way.
  void SetCount(int32_t instance, int32_t nums) {
    messages::VTQ_PlayerBagItemUpdateResponse update;
    update.SetInstance_id(instance);
    update.SetNums(nums);
    Receive(ResponseId::PlayerBagItemUpdate, update);
  }
  Ptr<PlayerBagMgr> bag = PlayerBagMgr::Instance();
  CountLog log;
};

TEST_F(BagTest, TotalsPerItemFollowLoadsUpdatesAndRemovals) {
  // Two instances of one item id: the total is 3 + 4 = 7, and after a whole load the entry for the
  // item id is the last one loaded, instance 2.
  Load({BagItem(1, 500, 3), BagItem(2, 500, 4)});
  EXPECT_EQ(bag->GetItemNumByK2(500), 7);
  EXPECT_EQ(bag->GetByK2(500)->InstanceID(), 2);
  bag->Register(&log, false);
  // The count is the new value, not a difference: the total becomes 3 + 1 = 4. The line "item 2 3"
  // ends in the number of the update type, here a change.
  SetCount(2, 1);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"item 2 3", "count 2 4"}));
  journal.lines.clear();
  // A count of 0 removes the instance, which shows as type 2, and leaves the total at 3.
  SetCount(2, 0);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"item 2 2", "count 2 3"}));
  // The kind's entry names an instance still in the bag.
  ASSERT_TRUE(bag->GetByK2(500));
  EXPECT_EQ(bag->GetByK2(500)->InstanceID(), 1);
  // The last instance takes the item id with it, so no entry with a total of 0 is left behind.
  SetCount(1, 0);
  EXPECT_FALSE(bag->Contains(500));
  EXPECT_EQ(bag->GetItemNumByK2(500), 0);
  // An update for an instance not stored is skipped.
  SetCount(9, 4);
  EXPECT_EQ(bag->Size(), 0);
}

TEST_F(BagTest, ItemListenersAndWholeBagLoads) {
  bag->Register(&log, 500, true);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"kind 500 0 none"}));
  Load({BagItem(1, 500, 3)});
  // A whole-bag load keeps the listeners of item ids, and they hear the new total once.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"kind 500 0 none", "kind 500 3"}));
  // Registered again, a listener is still told once.
  bag->Register(&log, 500, false);
  messages::VTQ_PlayerBagResponse add;
  add.SetBagResponse(BagItem(2, 500, 2));
  Receive(ResponseId::PlayerBag, add);
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"kind 500 0 none", "kind 500 3", "kind 500 5"}));
  // A single addition raises the total to 5 but does not take over the item id's entry, which
  // stays with the instance that was there first.
  EXPECT_EQ(bag->GetByK2(500)->InstanceID(), 1);
}

TEST_F(BagTest, FieldRefreshKeepsTotalsInStepWithCounts) {
  Load({BagItem(1, 500, 3)});
  // Kept to show that the refresh copies fields into the stored record, so that references handed
  // out earlier see the new values.
  auto stored = bag->GetByK1(1);
  bag->Register(&log, false);
  bag->Register(&log, 500, false);
  auto fresh = BagItem(1, 500, 5);
  fresh->SetIndex(9);
  auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
  detail->SetGoodsName("Jade");
  detail->SetDescription("");
  fresh->SetItemDetail(detail);
  messages::VTQ_PlayerBagUpdateResponse refresh;
  // Instance 7 is not stored and a refresh adds nothing, so its 1 is missing from the total: 5,
  // not 6.
  refresh.SetPlayerBag({fresh, BagItem(7, 500, 1)});
  Receive(ResponseId::PlayerBagUpdate, refresh);
  EXPECT_TRUE(bag->GetByK1(1) == stored);
  EXPECT_EQ(stored->Index(), 9);
  EXPECT_EQ(stored->ItemDetail()->GoodsName().Str(), "Jade");
  EXPECT_EQ(bag->GetItemNumByK2(500), 5);
  // The count went from 3 to 5 by way of a field copy, and still both kinds of listener hear the
  // new total.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"item 1 3", "count 1 5", "kind 500 5"}));
  EXPECT_EQ(bag->Size(), 1);
}

TEST_F(BagTest, WeaponBagInsertsNewWeaponsAndCountsFromTheStoredOnes) {
  auto weapons = PlayerWeaponBagMgr::Instance();
  auto weapon = [](int32_t instance, int32_t weaponId, int32_t num) {
    auto w = MakePtr<messages::WeaponBagResponse>();
    w->SetInstance_id(instance);
    w->SetWeapon_id(weaponId);
    w->SetNum(num);
    return w;
  };
  messages::PlayerWeaponResponse response;
  auto whole = MakePtr<messages::PlayerWeaponBagResponse>();
  whole->SetPlayerBag({weapon(1, 70, 1), weapon(2, 71, 2)});
  response.SetWeaponBag(whole);
  Receive(ResponseId::PlayerWeapon, response);
  EXPECT_EQ(weapons->GetItemNumByK2(71), 2);

  messages::PlayerWeaponResponse more;
  // Unlike the refresh of the other bag, this list adds what it does not know: weapon 3 joins and
  // brings weapon id 70 to 2. Weapon 2 goes from 2 to 5, and the total moves by the difference
  // from the stored count.
  more.SetWeaponList({weapon(3, 70, 1), weapon(2, 71, 5)});
  Receive(ResponseId::PlayerWeapon, more);
  ASSERT_TRUE(weapons->GetByK1(3));
  EXPECT_EQ(weapons->GetItemNumByK2(70), 2);
  EXPECT_EQ(weapons->GetItemNumByK2(71), 5);
  // The same count again moves nothing.
  Receive(ResponseId::PlayerWeapon, more);
  EXPECT_EQ(weapons->GetItemNumByK2(71), 5);

  auto taken = [](int32_t instance, int32_t num) {
    auto d = MakePtr<messages::DeletePlayerGeneralWeaponBagResponse>();
    d->SetInstance_id(instance);
    d->SetNum(num);
    return d;
  };
  messages::PlayerWeaponResponse deletions;
  // A deletion with count 0 takes the weapon out of the bag, so losing weapon 3 brings weapon id
  // 70 from 2 down to 1. One with another count leaves the record in place, and instance 9 is not
  // held and is skipped.
  deletions.SetDeleteList({taken(2, 2), taken(3, 0), taken(9, 0)});
  Receive(ResponseId::PlayerWeapon, deletions);
  ASSERT_TRUE(weapons->GetByK1(2));
  EXPECT_EQ(weapons->GetByK1(2)->Num(), 0);
  EXPECT_FALSE(weapons->GetByK1(3));
  EXPECT_EQ(weapons->GetItemNumByK2(70), 1);
}

}  // namespace
}  // namespace vt::state
