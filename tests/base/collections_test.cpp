/*
 * Checks the collection handles List and Map. Copies of a handle share one set of items, and a
 * default-made handle is absent: Count on it throws, while a walk over it visits nothing. A walk
 * goes over the items as they were when it began, so the loop body may change the collection or
 * even replace the handle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"

namespace vt {
namespace {

TEST(ListTest, AbsentListThrowsOnUseButWalksAsEmpty) {
  List<int> absent;
  EXPECT_TRUE(absent.IsNull());
  EXPECT_THROW(absent.Count(), NullReferenceError);
  EXPECT_THROW(absent.Add(1), NullReferenceError);
  int visited = 0;
  for (int value : absent) visited += value;
  EXPECT_EQ(visited, 0);
}

TEST(ListTest, IsBoundsCheckedAndShared) {
  List<int> list{1, 2, 3};
  List<int> alias = list;
  alias.Add(4);
  EXPECT_EQ(list.Count(), 4);
  EXPECT_THROW(list[4], OutOfRangeError);
  EXPECT_THROW(list[-1], OutOfRangeError);
  EXPECT_THROW(list.Insert(6, 0), OutOfRangeError);
  // With four items, index 4 is one past the end and appends; index 6 would leave a gap and
  // throws.
  list.Insert(4, 5);
  EXPECT_EQ(list[4], 5);
  EXPECT_TRUE(list.Remove(1));
  EXPECT_FALSE(list.Remove(9));
  EXPECT_EQ(list.IndexOf(3), 1);
  List<int> copy = list.Copy();
  copy.Clear();
  EXPECT_EQ(list.Count(), 4);
}

TEST(ListTest, WalkSeesTheItemsAsTheyWereWhenItBegan) {
  auto list = List<std::string>{"a", "b", "c"};
  auto alias = list;
  std::vector<std::string> seen;
  for (const std::string& value : list) {
    if (value == "a") list.Add("d");
    if (value == "b") list.RemoveAt(0);
    seen.push_back(value);  // still valid after the changes above
    // Replacing list only redirects this handle; alias still holds the changed items b, c and d.
    if (value == "c") list = List<std::string>();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(alias.Items(), (std::vector<std::string>{"b", "c", "d"}));
}

TEST(MapTest, KeepsInsertionOrderAcrossUpdatesAndRemovals) {
  auto map = Map<std::string, int>::Make();
  map.Set("b", 1);
  map.Set("a", 2);
  map.Set("c", 3);
  map.Set("b", 4);  // keeps its place
  EXPECT_TRUE(map.Remove("a"));
  EXPECT_FALSE(map.Remove("a"));
  map.Set("a", 5);
  // b kept its place when it was set again, but a was removed and came back at the end, so entry 2
  // is a with 5.
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(map.Get("b"), 4);
  EXPECT_EQ(map.Get("z", -1), -1);
  EXPECT_EQ(*map.Find("c"), 3);
  EXPECT_THROW(map.At("z"), OutOfRangeError);
  EXPECT_FALSE(map.TryAdd("c", 9));
  EXPECT_EQ(map.EntryAt(2).second, 5);
}

TEST(MapTest, PtrKeysCompareByIdentity) {
  auto map = Map<Ptr<std::string>, int>::Make();
  auto first = MakePtr<std::string>("same");
  auto second = MakePtr<std::string>("same");
  map.Set(first, 1);
  map.Set(second, 2);
  EXPECT_EQ(map.Count(), 2);
  EXPECT_EQ(map.Get(first), 1);
}

TEST(MapTest, AbsentMapAndWalkWhileChanging) {
  Map<int, int> absent;
  EXPECT_THROW(absent.Count(), NullReferenceError);
  int walked = 0;
  for (auto& entry : absent) walked += entry.second;
  EXPECT_EQ(walked, 0);
  auto map = Map<int, int>{{1, 10}, {2, 20}};
  for (auto& entry : map) {
    if (entry.first == 1) {
      // Adds 37 keys, so the map ends with 2 + 37 - 1 = 38. The walk still meets the removed 2 and
      // none of the new keys, so it sums 10 + 20 = 30.
      for (int key = 3; key < 40; ++key) map.Set(key, key);  // grows the entries
      map.Remove(2);
    }
    walked += entry.second;  // the entry stays valid
  }
  EXPECT_EQ(walked, 30);
  EXPECT_FALSE(map.ContainsKey(2));
  EXPECT_EQ(map.Count(), 38);
}

}  // namespace
}  // namespace vt
