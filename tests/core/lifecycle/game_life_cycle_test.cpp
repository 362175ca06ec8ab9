/*
 * Checks how a change of game stage reaches registered listeners and how followers are collected
 * from the type registry along the way. Listeners write their number and the stage into one shared
 * list, so tests can see order as well as values. The monitor fixture empties the registry and the
 * monitor before and after each test, because both are process-wide and would carry over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/lifecycle/vt_game_life_cycle.h"
#include "core/support/core_test.h"
#include "core/utility/type_registry.h"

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
  // Declared before the followers, which hold a reference to it: members are built in this order
  // and destroyed in reverse.
  std::vector<std::pair<int, GameLifeCycle>> heard;
  Follower one{1, heard}, two{2, heard};
};

TEST_F(GameLifeCycleTest, ChangesReachTheLastRegisteredFirstAndRepeatsNobody) {
  auto cycle = VTGameLifeCycle::Instance();
  cycle->Register(&one, false);
  cycle->Register(&two, false);
  cycle->SetLifeCycle(GameLifeCycle::Ready);
  cycle->SetLifeCycle(GameLifeCycle::Ready);
  using P = std::pair<int, GameLifeCycle>;
  // The listener registered last hears first. Setting Ready a second time adds nothing, so there
  // are two entries and not four.
  EXPECT_EQ(heard, (std::vector<P>{P{2, GameLifeCycle::Ready}, P{1, GameLifeCycle::Ready}}));
  cycle->UnRegister(&two);
  cycle->SetLifeCycle(GameLifeCycle::Game);
  EXPECT_EQ(heard.back(), (P{1, GameLifeCycle::Game}));
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(GameLifeCycleTest, RegisteringWithTheValueNowTellsNoneOnceOnly) {
  auto cycle = VTGameLifeCycle::Instance();
  cycle->Register(&one, true);
  cycle->Register(&one, true);
  // Passing true tells the listener the current stage at once. Registering the same listener again
  // is ignored, even with true.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].second, GameLifeCycle::None);
}

TEST_F(GameLifeCycleTest, ResetKeepsTheStageAndARestartStartsOver) {
  auto cycle = VTGameLifeCycle::Instance();
  cycle->Register(&one, false);
  cycle->SetLifeCycle(GameLifeCycle::Preload);
  // A reset keeps the stored stage, while Release leads to a new instance with stage None and no
  // listeners, though one was never unregistered.
  VTSingletonHelper::SingletonReset();
  EXPECT_EQ(VTGameLifeCycle::Instance()->LifeCycle(), GameLifeCycle::Preload);
  VTSingletonHelper::Release();
  EXPECT_EQ(VTGameLifeCycle::Instance()->LifeCycle(), GameLifeCycle::None);
  EXPECT_EQ(VTGameLifeCycle::Instance()->ListenerCount(), 0);
  // The text must match the enumerator letter for letter.
  EXPECT_EQ(GameLifeCycleName(GameLifeCycle::FirstClanFigh), "FirstClanFigh");
}

class AutoFollower : public IAuto {
 public:
  int OnXAuto(int state) override { return ++calls + state; }
  int calls = 0;
};

class MonitorTest : public GameLifeCycleTest {
 protected:
  void SetUp() override {
    GameLifeCycleTest::SetUp();
    ClearTypeRegistry();
    GameLifeCycleMonitor::Reset();
  }
  void TearDown() override {
    ClearTypeRegistry();
    GameLifeCycleMonitor::Reset();
    GameLifeCycleTest::TearDown();
  }
  static void RegisterFollower(std::string name, std::function<std::any()> getInstance) {
    RegisterType("Game.Auto", {std::move(name), true, {"XAuto.IAuto"}, std::move(getInstance)});
  }
};

TEST_F(MonitorTest, FollowersComeFromTheTypeRegistryOnceAndAreNeverCalled) {
  auto follower = MakePtr<AutoFollower>();
  int asked = 0;
  RegisterFollower("Game.Follower", [&] {
    ++asked;
    return std::any(Ptr<IAuto>(follower));
  });
  // This type implements another interface and is passed over. Taking it as a follower would
  // throw, as it has no way to give an instance.
  RegisterType("Game.Auto", {"Game.Other", true, {"XAuto.Other"}, nullptr});
  auto cycle = VTGameLifeCycle::Instance();
  cycle->SetLifeCycle(GameLifeCycle::Ready);
  cycle->SetLifeCycle(GameLifeCycle::Splash);
  ASSERT_EQ(GameLifeCycleMonitor::Followers().size(), 1u);
  EXPECT_EQ(GameLifeCycleMonitor::Followers()[0], Ptr<IAuto>(follower));
  EXPECT_EQ(asked, 1);  // a filled table is not scanned again
  EXPECT_EQ(follower->calls, 0);
}

TEST_F(MonitorTest, AFollowerWithoutItsInstanceStopsTheStageChangeAfterTheStageIsStored) {
  RegisterFollower("Game.NoInstance", nullptr);
  auto cycle = VTGameLifeCycle::Instance();
  cycle->Register(&one, false);
  EXPECT_THROW(cycle->SetLifeCycle(GameLifeCycle::Ready), InvalidOperationError);
  // The order of steps shows here: the stage is stored, then followers are gathered, and listeners
  // are told last. The throw in the middle leaves Ready set and the list empty.
  EXPECT_EQ(cycle->LifeCycle(), GameLifeCycle::Ready);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace vt::core
