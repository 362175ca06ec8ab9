#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/singletons/vt_singleton.h"
#include "core/singletons/vt_singleton_helper.h"
#include "core/support/core_test.h"
#include "engine/time/clock.h"
#include "support/log_expectations.h"

namespace vt::core {
namespace {

// What the singletons below did, in order.
std::vector<std::string> journal;

template <char Name>
class Plain : public VTSingleton<Plain<Name>> {
 public:
  void OnSingletonInit() override {
    // Initialised only once it is in the list.
    registeredAtInit = VTSingletonHelper::IsRegistered(this);
    journal.push_back(std::string("init ") + Name);
  }
  void OnSingletonReset() override { journal.push_back(std::string("reset ") + Name); }
  void OnSingletonRelease() override { journal.push_back(std::string("release ") + Name); }
  void OnSingletonDispose() override {
    journal.push_back(std::string("dispose ") + Name);
    VTSingleton<Plain<Name>>::OnSingletonDispose();
  }
  bool registeredAtInit = false;
};

template <char Name>
class Ticking : public VTSingletonUpdate<Ticking<Name>> {
 public:
  void OnSingletonUpdate(float deltaTime) override {
    journal.push_back(std::string("tick ") + Name);
    lastDelta = deltaTime;
    if (throwing) throw std::runtime_error("tick failed");
    if (touchOnTick) Ticking<'D'>::Instance();
  }
  float lastDelta = 0;
  bool throwing = false;
  bool touchOnTick = false;
};

class SingletonTest : public testing::CoreTest {
 protected:
  SingletonTest() { journal.clear(); }
};

TEST_F(SingletonTest, InstanceIsMadeOnceAndInitialisedAfterRegistration) {
  auto first = Plain<'A'>::Instance();
  auto second = Plain<'A'>::Instance();
  EXPECT_EQ(first, second);
  EXPECT_TRUE(first->registeredAtInit);
  EXPECT_TRUE(Plain<'A'>::HasInstance());
  EXPECT_EQ(journal, std::vector<std::string>{"init A"});

  VTSingletonHelper::Register(first);  // already there: changes nothing
  EXPECT_EQ(VTSingletonHelper::Count(), 1);
  EXPECT_EQ(journal, std::vector<std::string>{"init A"});
}

TEST_F(SingletonTest, ResetRunsInRegistrationOrderAndReleaseDisposesThenRebuilds) {
  auto a = Plain<'A'>::Instance();
  Plain<'B'>::Instance();
  Plain<'C'>::Instance();
  journal.clear();

  VTSingletonHelper::SingletonReset();
  EXPECT_EQ(journal, (std::vector<std::string>{"reset A", "reset B", "reset C"}));
  EXPECT_EQ(VTSingletonHelper::Count(), 3);

  journal.clear();
  VTSingletonHelper::Release();
  EXPECT_EQ(journal, (std::vector<std::string>{"release A", "dispose A", "release B", "dispose B",
                                               "release C", "dispose C"}));
  EXPECT_EQ(VTSingletonHelper::Count(), 0);
  EXPECT_FALSE(Plain<'A'>::HasInstance());
  EXPECT_TRUE(VTSingletonHelper::IsDestroyed());

  journal.clear();
  auto again = Plain<'A'>::Instance();
  EXPECT_NE(again, a);
  EXPECT_EQ(journal, std::vector<std::string>{"init A"});
  EXPECT_FALSE(VTSingletonHelper::IsDestroyed());  // a new registry object
}

TEST_F(SingletonTest, ResetAndReleaseBeforeAnyRegistrationMakeNothing) {
  int before = Scene().LiveObjectCount();
  VTSingletonHelper::SingletonReset();
  VTSingletonHelper::Release();
  EXPECT_EQ(Scene().LiveObjectCount(), before);
  EXPECT_TRUE(VTSingletonHelper::IsDestroyed());
}

TEST_F(SingletonTest, PerFrameSingletonsRunLastRegisteredFirstAndSurviveFailures) {
  auto a = Ticking<'A'>::Instance();
  auto b = Ticking<'B'>::Instance();
  auto c = Ticking<'C'>::Instance();
  Plain<'P'>::Instance();  // not per frame: skipped
  b->throwing = true;
  c->touchOnTick = true;  // D is first touched during the pass
  journal.clear();
  {
    testing::ExpectLoggedError error("tick failed");
    Step(0.25);
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"tick C", "tick B", "tick A"}));
  EXPECT_TRUE(Ticking<'D'>::HasInstance());
  EXPECT_FLOAT_EQ(a->lastDelta, 0.25f);
  EXPECT_EQ(a->sceneObject().Get(), &VTSingletonHelper::Instance()->Object());

  b->throwing = false;
  c->touchOnTick = false;
  journal.clear();
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"tick D", "tick C", "tick B", "tick A"}));
}

TEST_F(SingletonTest, PerFramePassUsesScaledTime) {
  auto a = Ticking<'A'>::Instance();
  GetEngine().GetTime().SetTimeScale(0.5);
  Step(0.2);
  EXPECT_FLOAT_EQ(a->lastDelta, 0.1f);
}

TEST_F(SingletonTest, ReleasingOneRunsItsHooksAndTakesItOut) {
  auto a = Plain<'A'>::Instance();
  Plain<'B'>::Instance();
  journal.clear();
  VTSingletonHelper::Release(a);
  EXPECT_EQ(journal, (std::vector<std::string>{"release A", "dispose A"}));
  EXPECT_FALSE(VTSingletonHelper::IsRegistered(a.Get()));
  EXPECT_EQ(VTSingletonHelper::Count(), 1);
}

class Registering : public VTSingleton<Registering> {
 public:
  void OnSingletonReset() override { Plain<'Z'>::Instance(); }
};

TEST_F(SingletonTest, RegisteringDuringResetIsAnError) {
  Registering::Instance();
  EXPECT_THROW(VTSingletonHelper::SingletonReset(), InvalidOperationError);
}

class Duplicate : public VTSingletonBehaviour<Duplicate> {};

TEST_F(SingletonTest, SecondBehaviourSingletonRemovesItsOwnObject) {
  Ref<Duplicate> first = Duplicate::Instance();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Object().Name(), "vt::core::(anonymous namespace)::Duplicate");
  auto other = Scene().CreateObject("other");
  other->AddComponent<Duplicate>();
  Step();
  EXPECT_FALSE(other);
  EXPECT_TRUE(first);
  EXPECT_EQ(Duplicate::Instance(), first);
}

TEST_F(SingletonTest, QuitReleasesEverythingWithoutRaisingTheRegistryFlag) {
  Plain<'A'>::Instance();
  Duplicate::Instance();
  journal.clear();
  GetEngine().RequestQuit();
  EXPECT_EQ(journal, (std::vector<std::string>{"release A", "dispose A"}));
  EXPECT_TRUE(Duplicate::IsQuit());
  EXPECT_FALSE(Duplicate::Instance());
  EXPECT_FALSE(VTSingletonHelper::IsQuit());
}

}  // namespace
}  // namespace vt::core
