/*
 * Checks how VTRoleLoader turns an id or a template into finished roles. The fixture registers a
 * ModelLoader, a role table and a buff table as services; a load then leaves a held request, and
 * the test calls Answer to deliver or fail it. A role that succeeds lands in finished through
 * Keep, and failures are counted by callbacks of the tests themselves. Since Answer leaves
 * requests made during its run for the next call, a chain of parts advances by one part per
 * Answer, and the state between parts can be checked.
 */
#include "actors/vt_role_loader.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "actors/support/model_loader.h"
#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "actors/vtf_buffer_object.h"
#include "core/components/neighbour_services.h"
#include "core/services/vt_services.h"
#include "core/support/core_test.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/combat/fight_unit.h"
#include "protocol/config/player_state_tables.h"

namespace vt::actors {
namespace {

using engine::SceneObject;
using fakes::PointTable;

constexpr int kSaddle = fakes::ModelLoader::kSaddle;
using fakes::ModelLoader;

class Roles : public IRoleTable {
 public:
  std::map<int, Ptr<VTFRole>> records;
  // An id without a record gives null, which is how a test makes the loader treat the id itself as
  // the model id.
  Ptr<VTFRole> GetItem(int id) override {
    auto found = records.find(id);
    return found == records.end() ? nullptr : found->second;
  }
};

class Buffs : public IBufferTable {
 public:
  // Builds a new buff for whatever id is asked, so no buff lookup comes back empty here.
  Ptr<VTFBuffer> GetItem(int id) override {
    auto buff = MakePtr<VTFBuffer>();
    buff->Id = id;
    return buff;
  }
};

Ptr<VTFRole> Record(int id, int modelId) {
  auto record = MakePtr<VTFRole>();
  record->Id = id;
  record->ModelId = modelId;
  return record;
}

// Turns pairs of item id and child position id into a template, keeping their order, which is the
// order in which the loader chains the parts.
Ptr<data::VTFRoleGenerateTemplete> Template(const std::vector<std::pair<int, int>>& items) {
  auto roleTemplate = MakePtr<data::VTFRoleGenerateTemplete>();
  auto list = List<Ptr<data::VTFModelItem>>::Make();
  for (auto [id, childPos] : items) {
    auto item = MakePtr<data::VTFModelItem>();
    item->SetId(id);
    item->SetChildPosId(childPos);
    list.Add(item);
  }
  roleTemplate->SetItems(list);
  return roleTemplate;
}

class RoleLoaderTest : public testing::CoreTest {
 protected:
  RoleLoaderTest() {
    auto services = core::VTServices::Instance();
    services->Register<core::IResourceLoader>(loader);
    services->Register<IRoleTable>(roles);
    services->Register<IBufferTable>(MakePtr<Buffs>());
  }

  // The callback captures this, so it may run only while the fixture is alive.
  VTRoleLoader::OnFinish Keep() {
    return Unbound<void(const Ref<VTFAIRole>&)>(
        [this](const Ref<VTFAIRole>& role) { finished.push_back(role); });
  }

  Ptr<ModelLoader> loader = MakePtr<ModelLoader>();
  Ptr<Roles> roles = MakePtr<Roles>();
  std::vector<Ref<VTFAIRole>> finished;
};

TEST_F(RoleLoaderTest, AnIdMissingFromTheTableLoadsTheModelOfThatIdBare) {
  auto parent = Scene().CreateObject("parent");
  VTRoleLoader::Load(123, Ref<engine::Transform>(&parent->GetTransform()), Keep());
  ASSERT_EQ(loader->held.size(), 1u);
  const auto& request = loader->held.front().request;
  EXPECT_EQ(request.id, 123);
  EXPECT_EQ(request.resType, VTRoleLoader::kPrefabRole);
  EXPECT_EQ(request.priority, 50);
  EXPECT_TRUE(request.firstPool);
  EXPECT_TRUE(finished.empty()) << "the role arrives in a later step";

  loader->Answer(Scene());
  ASSERT_EQ(finished.size(), 1u);
  Ref<VTFAIRole> role = finished.front();
  EXPECT_EQ(role->Data()->Data(), nullptr);
  EXPECT_EQ(role->GetTransform().Parent(), &parent->GetTransform());
  // The ModelLoader places its models at (5, 5, 5), so a zero here shows that the role was moved
  // to its parent's origin after arriving.
  EXPECT_EQ(role->GetTransform().LocalPosition(), glm::dvec3(0));
}

TEST_F(RoleLoaderTest, ARecordLoadsItsModelWithItsDataResponseAndOwnBuffs) {
  auto record = Record(7, 700);
  record->Buffer = List<int32_t>{11, 12};
  roles->records[7] = record;
  auto unit = MakePtr<messages::FightFriendDataResponse>();
  VTRoleLoader::Load(7, Keep(), unit, nullptr, true);
  // The request names the record's ModelId, 700, and not the role id 7.
  ASSERT_EQ(loader->asked, std::vector<int>{700});
  loader->Answer(Scene());
  ASSERT_EQ(finished.size(), 1u);
  Ref<VTFAIRole> role = finished.front();
  EXPECT_EQ(role->Data()->Data(), record);
  EXPECT_EQ(role->Data()->Response(), unit);
  ASSERT_EQ(role->buffers.buffers.size(), 2u);
  EXPECT_EQ(role->buffers.buffers[0]->bufferType, VTFBufferType::Self);
}

TEST_F(RoleLoaderTest, AFailedPartEndsTheChainWithTheFailureInsteadOfTheRole) {
  int failures = 0;
  // The body arrives with the first Answer and the second part fails in the next one. The finish
  // callback must then stay silent although a body exists, and the failure must be reported once.
  VTRoleLoader::Load(Template({{1, 1}, {200, 1}}), Keep(), nullptr, nullptr, false,
                     Unbound<void()>([&failures] { ++failures; }));
  loader->Answer(Scene());
  loader->Answer(Scene(), true);
  EXPECT_TRUE(finished.empty());
  EXPECT_EQ(failures, 1);
}

TEST_F(RoleLoaderTest, AModelWhoseParentWentAwayMeanwhileIsNotLeftInTheScene) {
  auto parent = Scene().CreateObject("preview");
  int failures = 0;
  VTRoleLoader::Load(5, Ref<engine::Transform>(&parent->GetTransform()), Keep(), false,
                     Unbound<void()>([&failures] { ++failures; }));
  // The parent goes while the request is still held, so the model arrives with nowhere to hang.
  Scene().DestroyImmediate(parent);
  loader->Answer(Scene());
  // A step passes before the search by name, giving a destruction put off to the end of the frame
  // time to take effect.
  Step();
  EXPECT_TRUE(finished.empty());
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(Scene().FindObject("model 5"));
}

TEST_F(RoleLoaderTest, ARoleComesFromThePoolOfItsModelWhenThereIsOne) {
  class OnePool : public core::IVTPool {
   public:
    Ref<SceneObject> unit;
    void Destroy(core::IPoolUnit&) override {}
    // Answers within the call, unlike the ModelLoader, so the role is finished as soon as Load
    // returns and no Answer is needed.
    void Instantiate(Ref<engine::Transform>, bool,
                     Callback<void(core::PoolUnitResult)> onInst) override {
      onInst({unit, false});
    }
  };
  class Pools : public core::IPoolRegistry {
   public:
    int64_t askedFor = 0;
    Ptr<OnePool> pool = MakePtr<OnePool>();
    Ptr<core::IVTPool> GetPool(int64_t resId) override {
      askedFor = resId;
      return Ptr<core::IVTPool>(pool);
    }
  };
  auto pools = MakePtr<Pools>();
  pools->pool->unit = Scene().CreateObject("pooled");
  pools->pool->unit->AddComponent<VTFAIRole>();
  core::VTServices::Instance()->Register<core::IPoolRegistry>(Ptr<core::IPoolRegistry>(pools));

  VTRoleLoader::Load(9, nullptr, Keep());
  // The pool is looked up by a key made from both id and resource kind, so the test builds the
  // same key for comparison.
  EXPECT_EQ(pools->askedFor, core::GetResId(9, VTRoleLoader::kPrefabRole));
  EXPECT_TRUE(loader->asked.empty());
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(&finished.front()->Object(), pools->pool->unit.Get());
}

TEST_F(RoleLoaderTest, ATemplateChainsItsPartsAndCallsBackOnceTheLastHasArrived) {
  // Item 1 has a record and so loads model 100, while 200 has none and is requested as it stands.
  roles->records[1] = Record(1, 100);
  VTRoleLoader::Load(Template({{1, 1}, {200, 1}, {300, 0}}), Keep(), nullptr, nullptr);
  loader->Answer(Scene());  // body
  EXPECT_EQ(loader->asked, (std::vector<int>{100, 200}));
  loader->Answer(Scene());  // mount
  EXPECT_TRUE(finished.empty());
  loader->Answer(Scene());  // rider
  ASSERT_EQ(finished.size(), 1u);
  Ref<VTFAIRole> body = finished.front();
  ASSERT_TRUE(body->ChildRole);
  Ref<VTFAIRole> mount = body->ChildRole;
  ASSERT_TRUE(mount->ChildRole);
  Ref<VTFAIRole> rider = mount->ChildRole;
  EXPECT_EQ(mount->ParentRole, body);
  EXPECT_EQ(rider->ParentRole, mount);
  EXPECT_EQ(mount->Data()->Data(), roles->records[1]) << "parts carry the body's record";
  // An item's child position tells where the next part hangs: the body's 1 places the mount, and
  // the mount's 1 places the rider. The rider's own 0 is followed by no part.
  EXPECT_EQ(mount->GetTransform().Parent(), body->GetSafePosition(1, true).Get());
  EXPECT_EQ(rider->GetTransform().Parent(), mount->GetSafePosition(1, true).Get());
}

// The id 0 in the middle ends the chain, so the body alone counts as the complete role after one
// Answer and 300 is not requested.
TEST_F(RoleLoaderTest, ATemplateEndsEarlyAtAnItemWithoutId) {
  VTRoleLoader::Load(Template({{1, 1}, {0, 1}, {300, 0}}), Keep(), nullptr, nullptr);
  loader->Answer(Scene());
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_FALSE(finished.front()->ChildRole);
  EXPECT_EQ(loader->asked, std::vector<int>{1});
}

TEST_F(RoleLoaderTest, AGeneralCarriesTheMountRecordAndHidesTheMountsSaddle) {
  auto bodyRecord = Record(1, 100);
  auto mountRecord = Record(2, 200);
  roles->records[1] = bodyRecord;
  roles->records[2] = mountRecord;
  // The body item goes through the role table, giving model 100, but the mount item is requested
  // as 2 even though record 2 names model 200. That record is still used, as the data of the
  // finished general.
  VTRoleLoader::LoadGeneralRole(Template({{1, 1}, {2, 0}}), Keep(), nullptr, nullptr);
  loader->Answer(Scene());
  EXPECT_EQ(loader->asked, (std::vector<int>{100, 2})) << "the mount item names a model id";
  loader->Answer(Scene());
  ASSERT_EQ(finished.size(), 1u);
  Ref<VTFAIRole> general = finished.front();
  EXPECT_EQ(general->Data()->Data(), mountRecord);
  ASSERT_TRUE(general->ChildRole);
  auto saddle = general->ChildRole->RefData()->GetEngineElementSceneObject(kSaddle);
  EXPECT_FALSE(saddle->ActiveSelf());
  // The body has a saddle element under the same id, so this makes sure that the mount's one alone
  // was switched off.
  EXPECT_TRUE(general->RefData()->GetEngineElementSceneObject(kSaddle)->ActiveSelf());
}

}  // namespace
}  // namespace vt::actors
