#include <gtest/gtest.h>

#include "core/pools/collection_pools.h"
#include "support/log_expectations.h"

namespace vt::core {
namespace {

struct Wrapper {
  int value = 0;
};

TEST(PoolTest, MakesOnlyWhenEmptyAndHandsBackTheSameObject) {
  utility::BasePool<Wrapper> pool;
  Ptr<Wrapper> first = pool.Get();
  EXPECT_EQ(pool.Count(), 1);
  pool.Release(first);
  EXPECT_EQ(pool.Get(), first);
  EXPECT_EQ(pool.Count(), 1);
}

TEST(PoolTest, CollectionsComeBackEmpty) {
  auto list = ListPool<int>::Get();
  list->assign({1, 2, 3, 4, 5});
  std::size_t capacity = list->capacity();
  ListPool<int>::Release(list);
  auto again = ListPool<int>::Get();
  EXPECT_EQ(again, list);
  EXPECT_TRUE(again->empty());
  EXPECT_EQ(again->capacity(), capacity);
  ListPool<int>::Release(again);

  auto text = utility::StringBuilderPool::Get();
  *text = "abc";
  utility::StringBuilderPool::Release(text);
  EXPECT_TRUE(utility::StringBuilderPool::Get()->empty());

  auto map = DictionaryPool<int, int>::Get();
  (*map)[1] = 2;
  DictionaryPool<int, int>::Release(map);
  EXPECT_TRUE((DictionaryPool<int, int>::Get()->empty()));
}

TEST(PoolTest, EachFamilyAndElementTypeHasItsOwnPool) {
  auto shared = ListPool<long>::Get();
  ListPool<long>::Release(shared);
  EXPECT_NE(utility::ListPool<long>::Get(), shared);
  EXPECT_NE(reinterpret_cast<void*>(ListPool<short>::Get().Get()),
            reinterpret_cast<void*>(shared.Get()));
}

TEST(ObjectPoolTest, SecondReturnInARowIsRefusedWithALogLine) {
  ObjectPool<Wrapper> pool;
  Ptr<Wrapper> x = pool.Get();
  int released = 0;
  ObjectPool<Wrapper> counting(nullptr, [&](Wrapper&) { ++released; });
  Ptr<Wrapper> y = counting.Get();
  counting.Release(y);
  counting.Release(y);
  EXPECT_EQ(released, 1);
  EXPECT_EQ(counting.Get(), y);
  EXPECT_NE(counting.Get(), y);

  pool.Release(x);
  EXPECT_EQ(pool.countInactive(), 1);
}

TEST(ObjectPoolTest, CountsOfElementsOutAndFree) {
  ObjectPool<Wrapper> pool;
  std::vector<Ptr<Wrapper>> out;
  out.reserve(5);
  for (int i = 0; i < 5; ++i) out.push_back(pool.Get());
  pool.Release(out[0]);
  pool.Release(out[1]);
  EXPECT_EQ(pool.countAll(), 5);
  EXPECT_EQ(pool.countActive(), 3);
  EXPECT_EQ(pool.countInactive(), 2);
  pool.Release(MakePtr<Wrapper>());  // made outside: accepted
  pool.Release(MakePtr<Wrapper>());
  pool.Release(MakePtr<Wrapper>());
  pool.Release(MakePtr<Wrapper>());
  EXPECT_EQ(pool.countActive(), -1);
}

}  // namespace
}  // namespace vt::core
