/*
 * Checks the lifecycle rules of the component base classes in a test scene: destroy and quit
 * hooks, bound subscriptions, delayed routines, record binding, pooling and singletons. Small
 * subclasses write a word to a shared journal when one of their hooks runs, and the tests compare
 * that list, which checks both the order and the number of calls. The tests move frames on
 * themselves with Step and StepFrames, so deferred work is looked at only after a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/components/singleton.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "core/prefs/vt_setting_helper.h"
#include "core/support/core_test.h"
#include "protocol/framework/id_tables.h"

namespace vt::core {
namespace {

using messages::RequestItem;
using messages::VTRequestWrapData;

// Emptied by the fixture's constructor, so no entry passes from one test to the next. A test with
// a second phase clears it again itself.
std::vector<std::string> journal;

class Panel : public VTMono {
 protected:
  void _OnDestroy() override { journal.push_back("destroy"); }
  void _OnQuit() override { journal.push_back("quit"); }
  void __s_auto_handle() override { journal.push_back("auto"); }
};

class ItemView : public VTRefThriftBehaviour<RequestItem> {
 public:
  bool rejectNext = false;

 protected:
  void _OnPreprocesseData(const Ptr<RequestItem>& data) override {
    // The base step runs first, so a rejection below is the last word on the flag.
    VTRefThriftBehaviour<RequestItem>::_OnPreprocesseData(data);
    journal.push_back("preprocess");
    if (rejectNext) this->isValidThriftData_ = false;
  }
  // Reads the id back from the view, which shows that the record is already stored when this hook
  // runs.
  void _OnInit() override { journal.push_back("init " + std::to_string(VTThriftData()->Id())); }
  void _OnStart() override { journal.push_back("start"); }
};

class ComponentTest : public testing::CoreTest {
 protected:
  ComponentTest() { journal.clear(); }
  template <class T>
  Ref<T> Make(const char* name = "object") {
    // Each component gets a scene object of its own, so destroying one object leaves the others
    // alone.
    return Scene().CreateObject(name)->template AddComponent<T>();
  }
  // Destroys the whole object and not just the component. Tests call Step after it before they
  // look at the journal.
  void Destroy(engine::Component& component) {
    Scene().Destroy(Ref<engine::SceneObject>(&component.Object()));
  }
};

TEST_F(ComponentTest, DestroyStepRunsOnceAndNeverAfterTheQuit) {
  Ref<Panel> panel = Make<Panel>();
  Scene().DestroyImmediate(Ref<engine::Component>(panel.Get()));
  // Destroying the same component again must add no second entry.
  Scene().DestroyImmediate(Ref<engine::Component>(panel.Get()));
  EXPECT_EQ(journal, std::vector<std::string>{"destroy"});

  journal.clear();
  Ref<Panel> other = Make<Panel>();
  // The quit comes before the destruction, so "quit" is recorded and the destroy hook stays
  // silent.
  GetEngine().RequestQuit();
  Destroy(*other);
  Step();
  EXPECT_EQ(journal, std::vector<std::string>{"quit"});
}

TEST_F(ComponentTest, BoundSubscriptionsEndBeforeTheDestroyHookAndLateOnesAtOnce) {
  Ref<Panel> panel = Make<Panel>();
  DisposablePtr early = MakeDisposable([] { journal.push_back("disposed"); });
  ReactiveDisposableExtension::AddTo(early, panel.Get());
  Destroy(*panel);
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"disposed", "destroy"}));
}

TEST_F(ComponentTest, SubscriptionAddedAfterDestructionIsDisposedAtOnce) {
  Ref<Panel> panel = Make<Panel>();
  // Taken before the destruction, since a Ref tests false once its component is gone.
  Panel* raw = panel.Get();
  Scene().DestroyImmediate(Ref<engine::Component>(panel.Get()));
  // The storage lives until the end of the frame, as for a component destroyed in its own call.
  bool disposed = false;
  ReactiveDisposableExtension::AddTo(MakeDisposable([&] { disposed = true; }), raw);
  EXPECT_TRUE(disposed);
  bool unbound = false;
  // With no owner there is nothing to wait for, so the subscription ends at once.
  ReactiveDisposableExtension::AddTo(MakeDisposable([&] { unbound = true; }), nullptr);
  EXPECT_TRUE(unbound);
}

TEST_F(ComponentTest, ForceRaiseDisposeEndsTheSetAndStartsANewOne) {
  Ref<Panel> panel = Make<Panel>();
  int ended = 0;
  panel->AddDisposableOnDestroy(MakeDisposable([&] { ++ended; }));
  panel->ForceRaiseDispose();
  EXPECT_EQ(ended, 1);
  // This one joins the new set and must wait for the destruction. The final count of 2 also shows
  // that the first was not disposed again, which would give 3.
  panel->AddDisposableOnDestroy(MakeDisposable([&] { ++ended; }));
  EXPECT_EQ(ended, 1);
  Scene().DestroyImmediate(Ref<engine::Component>(panel.Get()));
  EXPECT_EQ(ended, 2);
}

TEST_F(ComponentTest, EndOfFrameRoutineRunsAtOnceOrAfterTheGivenEnds) {
  Ref<Panel> panel = Make<Panel>();
  // With 0 frame ends to wait for, the action runs before the call returns and needs no Step.
  panel->StartCoroutineWaitEndOfFrame([] { journal.push_back("now"); }, 0);
  EXPECT_EQ(journal, std::vector<std::string>{"now"});
  // Two frame ends are asked for: after the first Step the journal still holds "now" alone.
  panel->StartCoroutineWaitEndOfFrame([] { journal.push_back("later"); }, 2);
  Step();
  EXPECT_EQ(journal.size(), 1u);
  Step();
  EXPECT_EQ(journal.back(), "later");
}

TEST_F(ComponentTest, RepeatingRoutineWhoseTestHoldsFinishesAfterTheDelayWithoutActing) {
  Ref<Panel> panel = Make<Panel>();
  // The delay is 0.2 s and the interval 0.1 s. After 0.1 s nothing has happened; by 0.3 s the
  // delay is over, and since the test holds from the start, "finish" comes without an "act".
  panel->StartCoroutineRepeatWaitForSeconds(
      0.2f, 0.1f, [] { journal.push_back("act"); }, [] { return true; },
      [] { journal.push_back("finish"); });
  Step(0.1);
  EXPECT_TRUE(journal.empty());
  StepFrames(2, 0.1);
  EXPECT_EQ(journal, std::vector<std::string>{"finish"});
}

TEST_F(ComponentTest, RepeatingRoutineActsEveryDurationUntilItsTestHolds) {
  Ref<Panel> panel = Make<Panel>();
  int acts = 0;
  // Each act adds the bound argument 2, so the sum goes 2, 4, 6 and the test ends it there. The
  // ten frames leave time for further acts, which would show as a sum above 6.
  panel->StartCoroutineRepeatWaitForSeconds(
      0.0f, 0.1f, [&](const VTBaseMono::ObjectArray& args) { acts += std::any_cast<int>(args[0]); },
      [&](const VTBaseMono::ObjectArray&) { return acts >= 6; }, {std::any(2)});
  StepFrames(10, 0.1);
  EXPECT_EQ(acts, 6);
}

TEST_F(ComponentTest, BindingARecordPreprocessesThenInitialisesEachTimeEvenBeforeStart) {
  Ref<ItemView> view = Make<ItemView>();
  // Neither binding waits for a frame: both are complete before the first Step, and "start"
  // follows only then.
  view->SetVTThriftData(MakePtr<RequestItem>(7, "A"));
  view->SetVTThriftData(MakePtr<RequestItem>(8, "B"));
  EXPECT_EQ(journal, (std::vector<std::string>{"preprocess", "init 7", "preprocess", "init 8"}));
  Step();
  EXPECT_EQ(journal.back(), "start");
  view->rejectNext = true;
  view->SetVTThriftData(MakePtr<RequestItem>(9, "C"));
  EXPECT_EQ(journal.back(), "preprocess");  // rejected: stored, but not initialised
  EXPECT_EQ(view->VTThriftData()->Id(), 9);
}

TEST_F(ComponentTest, ResponsesOfTheRecordTypeRebindAndOthersAreIgnored) {
  Ref<ItemView> view = Make<ItemView>();
  // All three responses carry the same code, 258, so the type of the record alone decides. Another
  // type and a null record leave the view untouched.
  view->OnParseResponse(ResponseWrapper{258, MakePtr<VTRequestWrapData>(), false});
  view->OnParseResponse(ResponseWrapper{258, nullptr, false});
  EXPECT_TRUE(journal.empty());
  view->OnParseResponse(ResponseWrapper{258, MakePtr<RequestItem>(3, "R"), false});
  EXPECT_EQ(journal.back(), "init 3");
}

class FakePool : public IVTPool {
 public:
  // Counts the return and notifies the unit but does not destroy it, which is why the pooled unit
  // is still valid after the step.
  void Destroy(IPoolUnit& unit) override {
    ++taken;
    unit.OnPoolPush();
  }
  void Instantiate(Ref<engine::Transform>, bool, Callback<void(PoolUnitResult)>) override {}
  int taken = 0;
};

class FakePools : public IPoolRegistry {
 public:
  // Any id other than 42 finds no pool; the orphan below relies on this.
  Ptr<IVTPool> GetPool(int64_t resId) override { return resId == kPoolId ? pool : nullptr; }
  static constexpr int64_t kPoolId = 42;
  Ptr<FakePool> pool = MakePtr<FakePool>();
};

class Unit : public VTRefPoolBehaviour {};

TEST_F(ComponentTest, PooledUnitsGoBackToTheirPoolOrAreUnloaded) {
  auto pools = MakePtr<FakePools>();
  VTServices::Instance()->Register<IPoolRegistry>(pools);
  // Three cases: an id with a pool, no id set, and an id without a pool. Only the first unit is
  // taken back; the other two have nowhere to go and are gone after the step.
  Ref<Unit> pooled = Make<Unit>("pooled");
  pooled->SetPoolID(FakePools::kPoolId);
  Ref<Unit> loose = Make<Unit>("loose");
  Ref<Unit> orphan = Make<Unit>("orphan");
  orphan->SetPoolID(7);  // its pool is gone
  pooled->PoolPush();
  loose->PoolPush();
  orphan->PoolPush();
  Step();
  EXPECT_EQ(pools->pool->taken, 1);
  EXPECT_TRUE(pooled);
  EXPECT_FALSE(loose);
  EXPECT_FALSE(orphan);

  GetEngine().RequestQuit();
  // Once the quit is requested, a unit without a pool is left in place instead of being unloaded.
  Ref<Unit> late = Make<Unit>("late");
  late->PoolPush();
  Step();
  EXPECT_TRUE(late);
}

TEST_F(ComponentTest, OwnersPushTheirUnitsBackWhenDestroyed) {
  auto pools = MakePtr<FakePools>();
  VTServices::Instance()->Register<IPoolRegistry>(pools);
  Ref<ItemView> owner = Make<ItemView>("owner");
  Ref<Unit> unit = Make<Unit>("unit");
  unit->SetPoolID(FakePools::kPoolId);
  owner->AddPoolUnits(*unit);
  // Adding the same unit again keeps a single entry, so the pool receives it once when the owner
  // goes.
  owner->AddPoolUnits(*unit);
  EXPECT_EQ(owner->PoolUnitCount(), 1);
  Scene().DestroyImmediate(Ref<engine::Component>(owner.Get()));
  EXPECT_EQ(pools->pool->taken, 1);
}

class Manager : public Singleton<Manager> {};
class Loading : public SingletonRef<Loading> {};

TEST_F(ComponentTest, DestroyingASecondSingletonClearsTheStoredInstance) {
  // Access creates the manager when there is none, and later access returns the same one.
  Ref<Manager> first = Manager::Instance();
  ASSERT_TRUE(first);
  EXPECT_EQ(Manager::Instance(), first);
  Ref<Manager> second = Make<Manager>("second");
  Scene().DestroyImmediate(Ref<engine::SceneObject>(&second->Object()));
  // The first object is still alive although the stored instance counts as destroyed, so
  // IsDestroyed does not prove that no manager exists.
  EXPECT_TRUE(first);
  EXPECT_TRUE(Manager::IsDestroyed());

  EXPECT_FALSE(Loading::Instance());  // never made by access
  Ref<Loading> shown = Make<Loading>("one");
  Ref<Loading> latest = Make<Loading>("two");
  // The stored instance is the one made last. Destroying the older one still empties the slot.
  EXPECT_EQ(Loading::Instance(), latest);
  Scene().DestroyImmediate(Ref<engine::SceneObject>(&shown->Object()));
  EXPECT_FALSE(Loading::HasInstance());
}

TEST_F(ComponentTest, AutoModeRunsTheAutoHandleOnceAfterItsDelay) {
  Ref<Panel> panel = Make<Panel>();
  // Auto mode is not switched on yet, so this call has no effect, even after a full second of
  // frames.
  panel->__s_call_auto__();
  StepFrames(10, 0.1);
  EXPECT_TRUE(journal.empty());
  VTSettingHelper::SetBool(VTSettingHelper::Code::AutoMode, true);
  panel->__s_call_auto__();
  // The delay lies between 0.4 s and 0.7 s: nothing after four steps of 0.1 s, and exactly one
  // entry after seven.
  StepFrames(4, 0.1);
  EXPECT_TRUE(journal.empty());
  StepFrames(3, 0.1);
  EXPECT_EQ(journal, std::vector<std::string>{"auto"});
}

}  // namespace
}  // namespace vt::core
