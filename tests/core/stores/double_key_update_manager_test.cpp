/*
 * Exercises a store that files each record under two keys: the first identifies one record, the
 * second its kind, with a running total of item counts per kind. Bag supplies both key functions
 * and the count accessors, and BagScreen journals the notifications together with what the bag
 * held at that moment. The tests follow the totals through add, update, remove and init, and pin
 * down the order of listeners. Bag is an ordinary fixture member, while the singleton variant at
 * the end needs CoreTest to release it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/stores/double_key_update_manager.h"
#include "core/support/core_test.h"

namespace vt::core {
namespace {

struct BagItem {
  int instanceId = 0;
  int itemId = 0;
  int num = 0;
};
using Item = Ptr<BagItem>;

Item MakeItem(int instanceId, int itemId, int num) {
  auto item = MakePtr<BagItem>();
  *item = BagItem{instanceId, itemId, num};
  return item;
}

class Bag : public DoubleKeyUpdateManager<BagItem, int, int> {
 public:
  Bag() {
    onGetFirstKey = [](const Item& item) { return item->instanceId; };
    onGetSecondKey = [](const Item& item) { return item->itemId; };
  }
  // The kind totals are built from this value, and Update writes the new one back through
  // SetItemNum.
  int GetItemNum(const Item& t) override { return t->num; }
  void SetItemNum(const Item& t, int num) override { t->num = num; }
};

class BagScreen : public Trackable, public IDoubleKeyUpdateListener<BagItem, int, int> {
 public:
  BagScreen(std::string name, std::vector<std::string>& journal, Bag& bag)
      : name_(std::move(name)), journal_(journal), bag_(bag) {}
  void UpdateItem(const Item& item, int key, int kind, EUpdateType type) override {
    journal_.push_back(name_ + " " + std::to_string(static_cast<int>(type)) + " " +
                       std::to_string(key) + "/" + std::to_string(kind));
    // Looks the record up during the call; after a removal it is false, because the record has
    // left before the listeners are told.
    storedWhenTold = bag_.GetByK1(key) != nullptr;
    if (onItem) onItem();
  }
  void UpdateK1ItemList(const Map<int, Item>& items) override {
    journal_.push_back(name_ + " k1 " + std::to_string(items.Count()));
  }
  void UpdateK2ItemList(const Map<int, Item>& items) override {
    journal_.push_back(name_ + " k2 " + std::to_string(items.Count()));
  }
  std::function<void()> onItem;
  bool storedWhenTold = false;

 private:
  std::string name_;
  std::vector<std::string>& journal_;
  Bag& bag_;
};

class DoubleKeyTest : public ::testing::Test {
 protected:
  // Declared first, since the screens keep references to the bag and the journal.
  Bag bag;
  std::vector<std::string> journal;
  BagScreen a{"A", journal, bag}, b{"B", journal, bag}, c{"C", journal, bag};
};

constexpr int kSword = 100;

// The total goes 3 + 4 = 7, then 4 once the first record leaves, then 0, at which point the kind
// itself is dropped.
TEST_F(DoubleKeyTest, KindTotalsFollowRemovalsAndTheFirstRecordStaysTheKinds) {
  Item first = MakeItem(1, kSword, 3);
  bag.Add(first, true);
  bag.Add(MakeItem(2, kSword, 4), true);
  EXPECT_EQ(bag.GetItemNumByK2(kSword), 7);
  bag.Remove(first);
  EXPECT_EQ(bag.GetItemNumByK2(kSword), 4);
  EXPECT_TRUE(bag.Contains(kSword));
  EXPECT_EQ(bag.GetByK2(kSword), first);  // kept while others of the kind remain
  bag.Remove(bag.GetByK1(2));
  EXPECT_FALSE(bag.Contains(kSword));
  EXPECT_EQ(bag.GetItemNumByK2(kSword), 0);
}

TEST_F(DoubleKeyTest, AddAlwaysTellsAndNeverCountsAStoredRecordAgain) {
  bag.Register(&a, false);
  bag.Add(MakeItem(1, kSword, 3), false);
  // Instance 1 is already stored, so its 9 is not added and the total stays 3, not 12. The
  // listener still hears both calls, whichever flag they pass.
  bag.Add(MakeItem(1, kSword, 9), true);
  EXPECT_EQ(bag.GetItemNumByK2(kSword), 3);
  EXPECT_EQ(journal, (std::vector<std::string>{"A 1 1/100", "A 1 1/100"}));
}

TEST_F(DoubleKeyTest, RemoveTellsAfterTheRecordLeftAndIgnoresUnknownRecords) {
  bag.Add(MakeItem(1, kSword, 3), false);
  bag.Register(&a, false);
  // Removing an unknown record returns true as well, so the result does not tell whether something
  // was removed; the empty journal does.
  EXPECT_TRUE(bag.Remove(MakeItem(5, kSword, 1)));
  EXPECT_TRUE(journal.empty());
  bag.Remove(MakeItem(1, kSword, 3));
  EXPECT_FALSE(a.storedWhenTold);
}

TEST_F(DoubleKeyTest, UpdateMovesTheKindTotal) {
  bag.Add(MakeItem(1, kSword, 4), false);
  bag.Add(MakeItem(2, kSword, 5), false);
  bag.Register(&a, false);
  Item stored = bag.GetByK1(1);
  // The total starts at 4 + 5 = 9; the old count leaves and the new one enters: 9 - 4 + 10 = 15.
  bag.Update(stored, 10);
  EXPECT_EQ(stored->num, 10);
  EXPECT_EQ(bag.GetItemNumByK2(kSword), 15);
  bag.Update(MakeItem(9, 200, 2), 6);  // not stored: no count, but the kind's record is set
  EXPECT_EQ(bag.GetItemNumByK2(200), 0);
  EXPECT_TRUE(bag.Contains(200));
  EXPECT_EQ(journal, (std::vector<std::string>{"A 3 1/100", "A 3 9/200"}));
}

TEST_F(DoubleKeyTest, InitAndClearTellEveryListenerTheWholeMaps) {
  bag.Register(&a, false);
  bag.Init(List<Item>{MakeItem(1, kSword, 2), MakeItem(2, kSword, 3)}, true);
  // With true the clearing is announced first, as two empty maps, and then the filled ones: two
  // records by first key, one kind by second key.
  EXPECT_EQ(journal, (std::vector<std::string>{"A k1 0", "A k2 0", "A k1 2", "A k2 1"}));
  EXPECT_EQ(bag.GetByK2(kSword), bag.GetByK1(2));  // the later one of a kind
  EXPECT_EQ(bag.GetItemNumByK2(kSword), 5);
  journal.clear();
  bag.Clear(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"A k1 0", "A k2 0"}));
  bag.Add(MakeItem(1, kSword, 1), false);
  EXPECT_EQ(journal.size(), 3u);  // still registered
}

TEST_F(DoubleKeyTest, InitOverAStoredRecordReplacesItsCountInsteadOfAddingIt) {
  bag.Init(List<Item>{MakeItem(1, kSword, 4)}, false);
  // The stored count of 4 is taken out before 6 goes in, so the total is 6 and not 10. A total
  // left too high would keep the kind alive after the removal below.
  bag.Init(List<Item>{MakeItem(1, kSword, 6)}, false);
  EXPECT_EQ(bag.GetItemNumByK2(kSword), 6);
  bag.Remove(bag.GetByK1(1));
  EXPECT_FALSE(bag.Contains(kSword));
}

TEST_F(DoubleKeyTest, ListenersHearFirstRegisteredFirstAndMayNotLeaveDuringTheWalk) {
  bag.Register(&a, false);
  bag.Register(&b, false);
  bag.Register(&c, false);
  bag.Add(MakeItem(1, kSword, 1), false);
  EXPECT_EQ(journal, (std::vector<std::string>{"A 1 1/100", "B 1 1/100", "C 1 1/100"}));
  journal.clear();
  // Unlike BaseUpdateManager, this store does not accept a change to its listeners during the
  // walk: B is told, the walk then throws, and C hears nothing.
  b.onItem = [&] { bag.Unregister(&b); };
  EXPECT_THROW(bag.Add(MakeItem(2, kSword, 1), false), InvalidOperationError);
  EXPECT_EQ(journal, (std::vector<std::string>{"A 1 2/100", "B 1 2/100"}));
  // The record and its count were entered before the walk began: 1 + 1 = 2.
  EXPECT_EQ(bag.GetItemNumByK2(kSword), 2);  // the change itself stays made
}

TEST_F(DoubleKeyTest, RemovingARecordOfADroppedKindFailsAtTheCount) {
  bag.Add(MakeItem(1, kSword, 3), false);
  bag.Add(MakeItem(2, kSword, 0), false);
  bag.Remove(bag.GetByK1(1));  // the kind's total falls to 0 and the kind goes
  // Record 2 is still filed under its first key, but the kind's count entry went with record 1, so
  // the look-up of the total throws.
  EXPECT_THROW(bag.Remove(bag.GetByK1(2)), OutOfRangeError);
}

class Default : public DefaultDoubleKeyUpdateManager<BagItem, int, int, Default> {
 public:
  void OnSingletonInit() override {
    onGetFirstKey = [](const Item& item) { return item->instanceId; };
    onGetSecondKey = [](const Item& item) { return item->itemId; };
  }
};

class DefaultDoubleKeyTest : public testing::CoreTest {};

TEST_F(DefaultDoubleKeyTest, NeutralCountsAndResetClears) {
  auto store = Default::Instance();
  store->Add(MakeItem(1, kSword, 5), false);
  // Default does not override the count accessors, so the 5 in the record adds nothing to the
  // total.
  EXPECT_EQ(store->GetItemNumByK2(kSword), 0);
  EXPECT_EQ(store->GetGUID(), "BagItem_DoubleKeyUpdateManager");
  // The reset empties the store in place; the release after it makes Instance() build another one.
  VTSingletonHelper::SingletonReset();
  EXPECT_EQ(store->Size(), 0);
  VTSingletonHelper::Release();
  EXPECT_NE(Default::Instance(), store);
}

}  // namespace
}  // namespace vt::core
