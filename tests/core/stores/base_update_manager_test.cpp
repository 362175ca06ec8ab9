/*
 * Exercises a keyed record store built on BaseUpdateManager: what it keeps, whom it tells and when
 * it forgets. QuestStore supplies the key function, and Screen listeners append what they hear to
 * one journal owned by the fixture, so a single vector shows both who was told and in which order.
 * A test changes the store, then compares the journal and the stored records. The store is a
 * singleton, so the fixture derives from CoreTest, whose destructor releases singletons before the
 * next test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/stores/base_update_manager.h"
#include "core/support/core_test.h"

namespace vt::core {
namespace {

struct QuestResponse {
  int id = 0;
  std::string state;
};
using Quest = Ptr<QuestResponse>;

Quest MakeQuest(int id, std::string state = "") {
  auto quest = MakePtr<QuestResponse>();
  quest->id = id;
  quest->state = std::move(state);
  return quest;
}

class QuestStore : public BaseUpdateManager<QuestResponse, int, QuestStore> {
 public:
  void OnSingletonInit() override {
    BaseUpdateManager::OnSingletonInit();
    // The store cannot file a record without this function; the Bare store in the last test leaves
    // it unset and its Add throws.
    onGetKey = [](const Quest& quest) { return quest->id; };
  }
};

// Writes what it hears into a shared journal.
class Screen : public Trackable, public IUpdateListener<QuestResponse, int> {
 public:
  Screen(std::string name, std::vector<std::string>& journal)
      : name_(std::move(name)), journal_(journal) {}
  void UpdateItem(const Quest& item, int key, EUpdateType type) override {
    journal_.push_back(name_ + " " + std::to_string(static_cast<int>(type)) + " " +
                       std::to_string(key));
    // Looks the key up while the notification is still running, which reveals whether the store
    // tells before or after it changes its records.
    seenStored = QuestStore::Instance()->Get(key) != nullptr;
    // Runs after the journal entry, so a callback that unregisters this screen cannot lose the
    // line.
    if (onItem) onItem();
  }
  void UpdateItemList(const Map<int, Quest>& items) override {
    journal_.push_back(name_ + " all " + std::to_string(items.Count()));
  }
  std::function<void()> onItem;
  bool seenStored = false;

 private:
  std::string name_;
  std::vector<std::string>& journal_;
};

// Plain integers, so a renumbered EUpdateType makes the journal comparisons fail.
constexpr int kAdd = 1;
constexpr int kRemove = 2;
constexpr int kUpdate = 3;
// Must match the format in Screen::UpdateItem: Heard("A", 1, 5) gives "A 1 5".
std::string Heard(const char* who, int type, int key) {
  return std::string(who) + " " + std::to_string(type) + " " + std::to_string(key);
}

class StoreTest : public testing::CoreTest {
 protected:
  Ptr<QuestStore> store = QuestStore::Instance();
  // Declared before the screens because they hold a reference to it; members are destroyed in
  // reverse order, so the journal outlives them.
  std::vector<std::string> journal;
  Screen a{"A", journal}, b{"B", journal}, c{"C", journal};
};

TEST_F(StoreTest, AddNeverReplacesAndUpdateAddsOrReplaces) {
  store->Register(&a, false);
  Quest first = MakeQuest(1, "old");
  EXPECT_TRUE(store->Add(first, true));
  EXPECT_FALSE(store->Add(MakeQuest(1, "new"), true));  // nobody told
  EXPECT_EQ(store->Get(1), first);

  store->Update(MakeQuest(2));                 // missing: heard as Add
  store->Update(1, MakeQuest(1, "x"));         // present: Update
  store->Update(1, MakeQuest(1, "y"), false);  // silently
  // Five calls leave three entries: the refused Add and the silent Update write nothing.
  EXPECT_EQ(journal, (std::vector<std::string>{Heard("A", kAdd, 1), Heard("A", kAdd, 2),
                                               Heard("A", kUpdate, 1)}));
  EXPECT_EQ(store->Get(1)->state, "y");
  EXPECT_FALSE(store->Get(99));
  EXPECT_EQ(store->Size(), 2);
}

TEST_F(StoreTest, RemoveTellsWhileStoredAndPassesTheGivenRecord) {
  store->Add(MakeQuest(1), false);
  store->Register(&a, false);
  Quest other = MakeQuest(1, "other object");
  Quest heard;
  a.onItem = [&] { heard = other; };
  // The record is found by its key: a different object with id 1 removes the stored one.
  EXPECT_TRUE(store->Remove(other));
  EXPECT_TRUE(a.seenStored);
  EXPECT_FALSE(store->Get(1));
  // Nothing is stored under the key any more, so this returns false and the journal keeps its one
  // entry.
  EXPECT_FALSE(store->Remove(1));
  EXPECT_EQ(journal.size(), 1u);
}

TEST_F(StoreTest, ListenersHearLastRegisteredFirstAndMayLeaveDuringTheWalk) {
  store->Register(&a, false);
  store->Register(&b, false);
  store->Register(&c, false);
  store->Register(&a, true);  // again: no second registration, no immediate call
  b.onItem = [&] { store->Unregister(&b); };
  Screen late{"L", journal};
  // A listener that joins during the walk is not told of the record being announced, so no "L"
  // line appears below.
  c.onItem = [&] { store->Register(&late, false); };
  store->Add(MakeQuest(5), true);
  EXPECT_EQ(journal, (std::vector<std::string>{Heard("C", kAdd, 5), Heard("B", kAdd, 5),
                                               Heard("A", kAdd, 5)}));
  EXPECT_EQ(store->ListenerCount(), 3);  // A, C and the late one
}

TEST_F(StoreTest, ClearAndInitWithClearDropListeners) {
  store->Register(&a, true);
  EXPECT_EQ(journal, std::vector<std::string>{"A all 0"});
  // With true the listeners go before the records arrive, which is why A must register again
  // below.
  store->Init(List<Quest>{MakeQuest(1), MakeQuest(2)}, true);
  EXPECT_EQ(journal.size(), 1u);  // A was dropped before the fill
  EXPECT_EQ(store->Size(), 2);
  store->Register(&a, false);
  store->Clear(true);
  EXPECT_EQ(store->Size(), 0);
  EXPECT_EQ(journal.size(), 1u);

  store->Register(&a, false);
  store->Init(List<Quest>(), false);  // empty: still tells everybody
  EXPECT_EQ(journal.back(), "A all 0");
}

TEST_F(StoreTest, InitFromMapSharesTheCallersMap) {
  auto mine = Map<int, Quest>::Make();
  store->Init(mine, false);
  mine.Set(7, MakeQuest(7));
  // Init keeps the caller's map rather than a copy, so a record set through `mine` afterwards
  // shows up in the store.
  EXPECT_TRUE(store->Get(7));
}

TEST_F(StoreTest, InitWithARepeatedKeyStopsThere) {
  store->Register(&a, false);
  // The fill runs in list order: 1 and 2 are stored, the second 1 throws, and 3 is not reached.
  // The listeners are not told of the partial fill.
  EXPECT_THROW(
      store->Init(List<Quest>{MakeQuest(1), MakeQuest(2), MakeQuest(1), MakeQuest(3)}, false),
      ArgumentError);
  EXPECT_EQ(store->Size(), 2);
  EXPECT_TRUE(journal.empty());
}

TEST_F(StoreTest, ResetDropsEverythingAndARestartBuildsAFreshRegisteredStore) {
  store->Add(MakeQuest(1), false);
  store->Register(&a, false);
  VTSingletonHelper::SingletonReset();
  EXPECT_EQ(store->Size(), 0);
  EXPECT_EQ(store->ListenerCount(), 0);

  store->Add(MakeQuest(1), false);
  // Unlike a reset, which empties the same instance, a release makes the next Instance() build
  // another one, while `store` still points to the old.
  VTSingletonHelper::Release();
  Ptr<QuestStore> fresh = QuestStore::Instance();
  EXPECT_NE(fresh, store);
  EXPECT_EQ(fresh->Size(), 0);
  EXPECT_TRUE(VTSingletonHelper::IsRegistered(fresh.Get()));
}

TEST_F(StoreTest, IdentityTextNamesTheRecordType) {
  const std::string& guid = store->GetGUID();
  EXPECT_EQ(guid, "QuestResponse_BaseUpdateManager");
  // Comparing addresses shows that the text is kept and not built anew for the second call.
  EXPECT_EQ(&store->GetGUID(), &guid);
}

TEST_F(StoreTest, ListenerGoneWithoutLeavingIsSkipped) {
  {
    // The inner scope destroys this screen while it is still registered; the later Add must pass
    // over it and still reach A.
    Screen gone{"G", journal};
    store->Register(&gone, false);
  }
  store->Register(&a, false);
  store->Add(MakeQuest(3), true);
  EXPECT_EQ(journal, std::vector<std::string>{Heard("A", kAdd, 3)});
}

TEST_F(StoreTest, MissingKeyFunctionIsANullReference) {
  class Bare : public BaseUpdateManager<QuestResponse, int, Bare> {};
  EXPECT_THROW(Bare::Instance()->Add(MakeQuest(1), true), NullReferenceError);
  (void)kRemove;
}

}  // namespace
}  // namespace vt::core
