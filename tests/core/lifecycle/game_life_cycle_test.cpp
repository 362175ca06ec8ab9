#include <gtest/gtest.h>

#include <vector>

#include "core/lifecycle/vt_game_life_cycle.h"
#include "core/support/core_test.h"

namespace vt::core {
namespace {

class Follower : public Trackable, public IGameLifeCycle {
 public:
  Follower(int name, std::vector<std::pair<int, GameLifeCycle>>& heard)
      : name_(name), heard_(heard) {}
  void UpdateGameLifeCycle(GameLifeCycle lifeCycle) override {
    heard_.emplace_back(name_, lifeCycle);
  }

 private:
  int name_;
  std::vector<std::pair<int, GameLifeCycle>>& heard_;
};

class GameLifeCycleTest : public testing::CoreTest {
 protected:
  std::vector<std::pair<int, GameLifeCycle>> heard;
  Follower one{1, heard}, two{2, heard};
};

TEST_F(GameLifeCycleTest, ChangesReachTheLastRegisteredFirstAndRepeatsNobody) {
  auto cycle = VTGameLifeCycle::Instance();
  cycle->Regist(&one, false);
  cycle->Regist(&two, false);
  cycle->SetLifeCycle(GameLifeCycle::Ready);
  cycle->SetLifeCycle(GameLifeCycle::Ready);
  using P = std::pair<int, GameLifeCycle>;
  EXPECT_EQ(heard, (std::vector<P>{P{2, GameLifeCycle::Ready}, P{1, GameLifeCycle::Ready}}));
  cycle->UnRegist(&two);
  cycle->SetLifeCycle(GameLifeCycle::Game);
  EXPECT_EQ(heard.back(), (P{1, GameLifeCycle::Game}));
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(GameLifeCycleTest, RegisteringWithTheValueNowTellsNoneOnceOnly) {
  auto cycle = VTGameLifeCycle::Instance();
  cycle->Regist(&one, true);
  cycle->Regist(&one, true);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].second, GameLifeCycle::None);
}

TEST_F(GameLifeCycleTest, ResetKeepsTheStageAndARestartStartsOver) {
  auto cycle = VTGameLifeCycle::Instance();
  cycle->Regist(&one, false);
  cycle->SetLifeCycle(GameLifeCycle::Preload);
  VTSingletonHelper::SingletonReset();
  EXPECT_EQ(VTGameLifeCycle::Instance()->LifeCycle(), GameLifeCycle::Preload);
  VTSingletonHelper::Release();
  EXPECT_EQ(VTGameLifeCycle::Instance()->LifeCycle(), GameLifeCycle::None);
  EXPECT_EQ(VTGameLifeCycle::Instance()->ListenerCount(), 0);
  EXPECT_EQ(GameLifeCycleName(GameLifeCycle::FirstClanFigh), "FirstClanFigh");
}

}  // namespace
}  // namespace vt::core
