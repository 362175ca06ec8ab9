/*
 * Follows a buff from its start on a role to its end, first as a single VTFBufferObject and then
 * as part of the set a role carries. Active looks the row up, the next frame asks the loader for
 * the effects, and Cancel hands loaded effects back to their pool and starts the finish effects
 * and motion. The loader holds requests until a test calls Answer, so hiding or cancelling can be
 * placed before or after an effect arrives. RoleBuffersTest adds the server's id lists, the source
 * filter and the skill lock.
 */
#include "actors/vtf_buffer_object.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "actors/support/fake_role.h"
#include "actors/vtf_ai_data.h"
#include "actors/vtf_particle.h"
#include "actors/vtf_role_buffers.h"
#include "core/components/neighbour_services.h"
#include "core/services/vt_services.h"
#include "core/support/core_test.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vt::actors {
namespace {

using engine::SceneObject;
using engine::Transform;

constexpr int kShield = 501;
// Marks loaded effects as belonging to a pool. GetPool ignores the number and returns the one
// CountingPool, so its value does not matter here.
constexpr int64_t kEffectPool = 77;

class Buffs : public IBufferTable {
 public:
  std::map<int, Ptr<VTFBuffer>> rows;
  Ptr<VTFBuffer> GetItem(int id) override {
    auto found = rows.find(id);
    return found == rows.end() ? nullptr : found->second;
  }
};

// Hands out effects when the test says, as a loader answering in a later frame would.
class HeldLoader : public core::IResourceLoader {
 public:
  // The request is stored by value, since the reference passed to Load may be gone by the time
  // Answer runs.
  struct Held {
    Request request;
    Callback<void(core::PoolUnitResult)> onLoaded;
  };
  std::vector<Held> held;
  void Load(const Request& request, Callback<void(core::PoolUnitResult)> onLoaded) override {
    held.push_back({request, std::move(onLoaded)});
  }
  void Answer(engine::Scene& scene) {
    // The list is moved out before the callbacks run, so a callback that asks for another effect
    // adds to the emptied list and does not disturb the loop. Such a request waits for the next
    // Answer.
    auto pending = std::move(held);
    held.clear();
    for (auto& item : pending) {
      auto object = scene.CreateObject("effect", item.request.parent.Get());
      object->AddComponent<VTFParticle>()->SetPoolID(kEffectPool);
      item.onLoaded({object, false});
    }
  }
};

// Serves as both the pool and the registry that finds it, and counts the effects handed back.
// Instantiate does nothing because effects come from HeldLoader in these tests.
class CountingPool : public core::IVTPool, public core::IPoolRegistry {
 public:
  int taken = 0;
  void Destroy(core::IPoolUnit& unit) override {
    ++taken;
    unit.OnPoolPush();
    unit.PoolObj()->SetActive(false);
  }
  void Instantiate(Ref<Transform>, bool, Callback<void(core::PoolUnitResult)>) override {}
  // The pool hands out a shared pointer to itself. The link is weak so that the pool does not keep
  // itself alive, and it has to be set before anyone asks; until then the answer is null.
  Ptr<core::IVTPool> GetPool(int64_t) override { return Ptr<core::IVTPool>(self.lock()); }
  std::weak_ptr<CountingPool> self;
};

using fakes::FakeRole;

Ptr<VTFMotion> Motion(int id) {
  auto motion = MakePtr<VTFMotion>();
  motion->Id = id;
  return motion;
}

class BufferObjectTest : public testing::CoreTest {
 protected:
  BufferObjectTest() {
    auto shield = MakePtr<VTFBuffer>();
    shield->Id = kShield;
    shield->Prefabs = List<VTFBufferParticle>{VTFBufferParticle{9001, 1, false, {}, {}}};
    // The finish effect lives for 2000 ms, while the start effect above has no life time and stays
    // until the buff ends. The different ids 9001 and 9002 let a test tell which one was asked
    // for.
    shield->FinishPrefabs = List<VTFBufferParticle>{VTFBufferParticle{9002, 1, false, 2000, {}}};
    shield->Motion = Motion(11);
    shield->FinishMotion = Motion(12);
    buffs->rows[kShield] = shield;
    pool->self = pool.Shared();
    auto services = core::VTServices::Instance();
    services->Register<IBufferTable>(buffs);
    services->Register<core::IResourceLoader>(loader);
    services->Register<core::IPoolRegistry>(Ptr<core::IPoolRegistry>(pool));
    role = Scene().CreateObject("role")->AddComponent<FakeRole>();
  }

  Ref<VTFBufferObject> Start() {
    auto buffer = VTFBufferObject::Active(Ref<VTFRoleHost>(&*role), kShield, VTFBufferType::Self);
    Step();  // the first frame starts the loads
    return buffer;
  }

  Ptr<Buffs> buffs = MakePtr<Buffs>();
  Ptr<HeldLoader> loader = MakePtr<HeldLoader>();
  Ptr<CountingPool> pool = MakePtr<CountingPool>();
  Ref<FakeRole> role;
};

TEST_F(BufferObjectTest, AnUnknownBuffGivesNoObject) {
  EXPECT_FALSE(VTFBufferObject::Active(Ref<VTFRoleHost>(&*role), 404, VTFBufferType::Normal));
}

TEST_F(BufferObjectTest, StartLoadsEffectsAndPlaysTheMotionAndHiddenEffectsArriveHidden) {
  auto buffer = Start();
  ASSERT_TRUE(buffer);
  EXPECT_EQ(buffer->bufferType, VTFBufferType::Self);
  EXPECT_EQ(buffer->GetTransform().Parent(), &role->GetTransform());
  ASSERT_EQ(loader->held.size(), 1u);
  EXPECT_EQ(loader->held[0].request.id, 9001);
  EXPECT_EQ(role->motions, (std::vector<int>{11}));

  // Hiding comes before the answer, so the effect arrives at a buff that is already hidden. It
  // must be switched off on arrival, and showing the buff again must bring it back.
  buffer->SetVisible(false);
  loader->Answer(Scene());
  ASSERT_EQ(buffer->particles.size(), 1u);
  EXPECT_FALSE(buffer->particles[0]->Object().ActiveSelf());
  buffer->SetVisible(true);
  EXPECT_TRUE(buffer->particles[0]->Object().ActiveSelf());
}

TEST_F(BufferObjectTest, CancellingAHiddenBuffPlaysTheFinishMotionOnly) {
  auto buffer = Start();
  loader->Answer(Scene());
  buffer->SetVisible(false);
  buffer->Cancel();
  // The start effect still goes back to the pool, but a hidden buff must not ask for its finish
  // effect. The finish motion 12 plays all the same.
  EXPECT_EQ(pool->taken, 1);
  EXPECT_TRUE(loader->held.empty());
  EXPECT_EQ(role->motions, (std::vector<int>{11, 12}));
  Step();
  EXPECT_FALSE(buffer);
}

TEST_F(BufferObjectTest, AnEffectAlreadyBackInItsPoolIsNotSentBackAgain) {
  auto buffer = Start();
  loader->Answer(Scene());
  ASSERT_EQ(buffer->particles.size(), 1u);
  // The effect returns by itself first, which counts 1. Cancel must notice that it is already in
  // the pool, or the count would reach 2.
  buffer->particles[0]->PoolPush();  // its life time ran out
  EXPECT_TRUE(buffer->particles[0]->IsInPool());
  EXPECT_EQ(pool->taken, 1);
  buffer->Cancel();
  EXPECT_EQ(pool->taken, 1);
}

TEST_F(BufferObjectTest, FinishEffectsKeepTheirLifeTimeAfterTheBuffObjectIsGone) {
  auto buffer = Start();
  loader->Answer(Scene());
  buffer->Cancel();
  Step();
  ASSERT_FALSE(buffer);
  ASSERT_EQ(loader->held.size(), 1u);
  EXPECT_EQ(loader->held[0].request.id, 9002);
  // The finish effect arrives after the buff object is gone, so its life time cannot depend on
  // that object. The count of 1 is the start effect; at 1.9 s it is unchanged, and at 2.1 s the
  // finish effect has gone back too.
  loader->Answer(Scene());
  EXPECT_EQ(pool->taken, 1);
  StepFrames(19, 0.1);
  EXPECT_EQ(pool->taken, 1);
  StepFrames(2, 0.1);
  EXPECT_EQ(pool->taken, 2);
}

class RoleBuffersTest : public BufferObjectTest {
 protected:
  RoleBuffersTest() {
    for (int id : {5, 7, 9}) {
      auto row = MakePtr<VTFBuffer>();
      row->Id = id;
      // Buff 9 comes from source 2 and the others from source 1, for the filter test. Buff 7 alone
      // locks skills.
      row->SrcType = static_cast<uint8_t>(id == 9 ? 2 : 1);
      row->LockSkill = id == 7;
      buffs->rows[id] = row;
    }
    data = role->Object().AddComponent<VTFAIData>();
    data->SetSkillListener(Ref<VTFRoleSkillListener>(&*button));
  }

  std::vector<std::pair<int, VTFBufferType>> Carried() {
    std::vector<std::pair<int, VTFBufferType>> carried;
    carried.reserve(set.buffers.size());
    for (const auto& buffer : set.buffers)
      carried.emplace_back(buffer->Data->Id, buffer->bufferType);
    return carried;
  }

  class Button : public engine::Component, public VTFRoleSkillListener {
   public:
    std::vector<bool> locks;
    void UpdateDander(int) override {}
    void UpdateDeadState(bool) override {}
    void UpdateSkillLockState(bool isLock) override { locks.push_back(isLock); }
  };

  Ref<VTFRoleHost> Host() { return Ref<VTFRoleHost>(&*role); }

  VTFRoleBuffers set;
  // The base constructor has already created the role when this member is initialised, and the
  // button exists before the constructor body passes it on as the listener. The order of the two
  // classes matters here.
  Ref<Button> button = role->Object().AddComponent<Button>();
  Ref<VTFAIData> data;
};

TEST_F(RoleBuffersTest, TheServersListKeepsStartsAndCancelsBuffsOfItsCategoryOnly) {
  set.ActiveBuffer(Host(), 5, VTFBufferType::Normal);
  set.ActiveBuffer(Host(), 9, VTFBufferType::Normal);
  set.ActiveBuffer(Host(), 7, VTFBufferType::Self);
  // The list stands for the Normal category: 5 stays, 9 is cancelled because it is missing, and 7
  // is started. The 7 of category Self neither counts as that 7 nor is touched.
  set.HandleBuffer(Host(), List<int32_t>{5, 7}, VTFBufferType::Normal, data);
  using T = VTFBufferType;
  EXPECT_EQ(Carried(),
            (std::vector<std::pair<int, T>>{{5, T::Normal}, {7, T::Self}, {7, T::Normal}}));
  EXPECT_EQ(button->locks, (std::vector<bool>{true}));

  // An empty list ends all buffs of category Self. The lock is reported as true once more because
  // the Normal 7 is still carried.
  set.HandleBuffer(Host(), List<int32_t>(), T::Self, data);
  EXPECT_EQ(Carried(), (std::vector<std::pair<int, T>>{{5, T::Normal}, {7, T::Normal}}));
  set.CancelBuffer(7);
  // A null list is accepted as well. With 7 cancelled no locking buff is left, so the last report
  // is false.
  set.HandleBuffer(Host(), nullptr, T::Op, data);
  EXPECT_EQ(button->locks, (std::vector<bool>{true, true, false}));
  set.ClearBuffer(T::All);
  EXPECT_TRUE(set.buffers.empty());
}

TEST_F(RoleBuffersTest, TheSourceFilterShowsOnlyBuffsOfOneSource) {
  set.ActiveBuffer(Host(), 5, VTFBufferType::Normal);
  set.ActiveBuffer(Host(), 9, VTFBufferType::Normal);
  set.SetBufferSrcType(2);
  EXPECT_FALSE(set.buffers[0]->isVisible);
  EXPECT_TRUE(set.buffers[1]->isVisible);
  // The filter also applies to buffs started after it was set. Starting 5 again adds a second
  // object beside the first, which is why it sits at index 2.
  set.ActiveBuffer(Host(), 5, VTFBufferType::Normal);
  EXPECT_FALSE(set.buffers[2]->isVisible);
  // Source 0 lifts the filter and shows the hidden buffs again.
  set.SetBufferSrcType(0);
  EXPECT_TRUE(set.buffers[0]->isVisible && set.buffers[2]->isVisible);
}

}  // namespace
}  // namespace vt::actors
