/*
 * Drives the helpers for a table of numbered scene parts against a small in-memory table and a
 * live test scene, covering visibility, scale, children, cloning, pooled or loaded units and typed
 * reads. The fixture binds a screen, two objects under it and one plain number to small ids, and
 * the tests use those ids or absent ones. The fake pool and loader hold each request until the
 * test releases it, so the scene can change between asking for a unit and its arrival.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/support/core_test.h"
#include "support/log_expectations.h"

namespace vt::core {
namespace {

using engine::SceneObject;
using engine::Value;

// A binding table over a plain map, as a template's table would be filled.
class TestRefData : public IVTRefData {
 public:
  bool Exist(int id) const override { return values_.contains(id); }
  // An absent id gives null and leaves the map as it was, where operator[] would insert an empty
  // value. The pointer reaches into the map and stays good until that id is removed.
  const Value* GetElement(int id) const override {
    auto found = values_.find(id);
    return found == values_.end() ? nullptr : &found->second;
  }
  const Value* GetElement(std::string_view) const override { return nullptr; }
  void SetElement(int id, Value val) override { values_[id] = std::move(val); }
  void RemoveElement(int id) override { values_.erase(id); }
  // Ids come out ascending because std::map iterates in key order. The test of removal by type
  // depends on this, since it expects Root (1) to be met before List (2).
  std::vector<int> Ids() const override {
    std::vector<int> ids;
    ids.reserve(values_.size());
    for (auto& [id, value] : values_) ids.push_back(id);
    return ids;
  }

 private:
  std::map<int, Value> values_;
};

// Unscoped, so the names convert to the int ids that the table takes. The ids 77 and 99 must stay
// unbound, as tests use them for missing parts.
enum Element { Root = 1, List = 2, Template = 3, Label = 4 };

class Item : public VTRefPoolBehaviour {};
class Owner : public VTRefBehaviour {};

class RefDataTest : public testing::CoreTest {
 protected:
  // The screen comes first because the other two objects take its transform as their parent.
  RefDataTest() {
    screen = Scene().CreateObject("screen");
    data = screen->AddComponent<TestRefData>();
    list = Scene().CreateObject("list", &screen->GetTransform());
    prefab = Scene().CreateObject("template", &screen->GetTransform());
    data->SetElement(Root, Ref<SceneObject>(screen));
    data->SetElement(List, Ref<SceneObject>(list));
    data->SetElement(Template, Ref<SceneObject>(prefab));
    data->SetElement(Label, 12);  // a plain value
  }
  Ref<SceneObject> screen, list, prefab;
  Ref<TestRefData> data;
};

TEST_F(RefDataTest, VisibilityChangesOnlyPartsThatExistAndDiffer) {
  // Id 99 has no entry and Label holds the number 12, so these two calls must pass without any
  // effect. Only the call for List reaches an object.
  VTRefDataBaseExtension::SetVisibleX(*data, 99, false);
  VTRefDataBaseExtension::SetVisible(*data, Label, false);  // no scene object
  VTRefDataBaseExtension::SetVisibleX(*data, List, false);
  EXPECT_FALSE(list->ActiveSelf());
  EXPECT_FALSE(VTRefDataBaseExtension::GetVisible(*data, List, true));
  // The result is false although true is passed, so the last argument is not a fallback for
  // missing parts.
  EXPECT_FALSE(VTRefDataBaseExtension::GetVisible(*data, 99, true));
}

TEST_F(RefDataTest, MissingPartsGiveZeroVectors) {
  // The vector of fours does not come back for an absent id. The caller gets zero and can't tell
  // it from a part whose scale really is zero.
  EXPECT_EQ(VTRefDataBaseExtension::GetScale(*data, 99, glm::vec3(4)), glm::vec3(0));
  EXPECT_EQ(VTRefDataBaseExtension::GetPosition(*data, 99, true), glm::dvec3(0));
  VTRefDataBaseExtension::SetScale(*data, List, glm::vec3(2));
  EXPECT_EQ(VTRefDataBaseExtension::GetScale(*data, List), glm::vec3(2));
}

TEST_F(RefDataTest, ChildVisibilityAndDestruction) {
  for (int i = 0; i < 5; ++i) Scene().CreateObject("row", &list->GetTransform());
  // With five rows and a count of 2, children 0 and 1 stay active and 2 to 4 are switched off.
  // Hidden rows remain children, which is why the loop below can still read all five.
  VTRefDataBaseExtension::SetChildVisibleNum(*data, List, 2);
  std::vector<bool> shown;
  shown.reserve(5);
  for (int i = 0; i < 5; ++i)
    shown.push_back(list->GetTransform().GetChild(i).Object().ActiveSelf());
  EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false, false}));
  VTRefDataBaseExtension::DestroyChild(*data, List);
  // The count is read after a frame step, so the check doesn't depend on the children leaving at
  // the moment of the call.
  Step();
  EXPECT_EQ(list->GetTransform().ChildCount(), 0);
}

TEST_F(RefDataTest, ClonesOfTemplatePartsAreShownUnderTheirParent) {
  // The template is hidden and only the list gets layer 4, so an active clone on layer 4 shows
  // that both were set during cloning and not copied from the template.
  prefab->SetActive(false);
  list->SetLayer(4);
  Ref<Item> clone = VTRefDataBaseExtension::Instantiate<Item>(*data, List, Template);
  ASSERT_TRUE(clone);
  EXPECT_TRUE(clone->Object().ActiveSelf());
  EXPECT_EQ(clone->GetTransform().Parent(), &list->GetTransform());
  EXPECT_EQ(clone->Object().Layer(), 4);

  // Has to be in place before the failing call, whose log line it waits for. The number in
  // brackets is the id that was not found.
  testing::ExpectLoggedError error("VTRefData:::InstantiateAsync:::child is null [77] ");
  EXPECT_FALSE(VTRefDataBaseExtension::Instantiate<Item>(*data, List, 77));
}

class FakePool : public IVTPool {
 public:
  // Counts the return and tells the unit about it, but leaves the scene object in existence.
  void Destroy(IPoolUnit& unit) override {
    ++returned;
    unit.OnPoolPush();
  }
  // Parent and callback are captured by value because this call has returned long before the step
  // runs. No unit exists until Deliver.
  void Instantiate(Ref<engine::Transform> parent, bool,
                   Callback<void(PoolUnitResult)> onInst) override {
    pending.push_back([parent, onInst, this] {
      Ref<SceneObject> unit = scene->CreateObject("unit", parent.Get());
      // The id is set before the callback runs, so the receiver already gets a unit marked with
      // the id under which FakePools finds this pool.
      unit->AddComponent<Item>()->SetPoolID(kId);
      onInst(PoolUnitResult{unit, false});
    });
  }
  // The queue is moved out before it is walked. A callback that asks for another unit then adds to
  // the emptied queue, not to the vector being iterated, and that unit waits for the next Deliver.
  void Deliver() {
    auto work = std::move(pending);
    pending.clear();
    for (auto& step : work) step();
  }
  // Built from the same pair, 5 and 3, that the pool tests request. Change both together, or
  // FakePools answers null.
  static constexpr int64_t kId = GetResId(5, 3);
  // Null until a test sets it, which must happen before Deliver creates units through it.
  engine::Scene* scene = nullptr;
  std::vector<std::function<void()>> pending;
  int returned = 0;
};

class FakePools : public IPoolRegistry {
 public:
  Ptr<IVTPool> GetPool(int64_t resId) override {
    return resId == FakePool::kId ? Ptr<IVTPool>(pool) : nullptr;
  }
  Ptr<FakePool> pool = MakePtr<FakePool>();
};

TEST_F(RefDataTest, PooledUnitsArriveUnderTheirParentAndNeedOne) {
  auto pools = MakePtr<FakePools>();
  pools->pool->scene = &Scene();
  VTServices::Instance()->Register<IPoolRegistry>(pools);
  auto owner = MakePtr<int>(0);
  Ref<Item> arrived;
  VTRefDataBaseExtension::InstantiatePoolUnit<Item>(
      *data, nullptr, 5, 3, Bind(owner, [&](Ref<Item> item) { arrived = item; }));
  EXPECT_TRUE(pools->pool->pending.empty());  // no parent: nothing at all
  VTRefDataBaseExtension::InstantiatePoolUnit<Item>(
      *data, List, 5, 3, Bind(owner, [&](Ref<Item> item) { arrived = item; }));
  // Up to here the request is only a queued step and arrived is still null.
  pools->pool->Deliver();
  ASSERT_TRUE(arrived);
  EXPECT_EQ(arrived->GetTransform().Parent(), &list->GetTransform());
}

// Loads what no pool holds, remembering each request and its answer.
class FakeLoader : public IResourceLoader {
 public:
  // Both vectors grow together, so requests[n] and answers[n] belong to the same load and a test
  // can answer in whatever order it likes.
  void Load(const Request& request, Callback<void(PoolUnitResult)> onLoaded) override {
    requests.push_back(request);
    answers.push_back(std::move(onLoaded));
  }
  std::vector<Request> requests;
  std::vector<Callback<void(PoolUnitResult)>> answers;
};

TEST_F(RefDataTest, UnitsWithoutAPoolAreLoadedAndPlacedUnderTheirParent) {
  auto loader = MakePtr<FakeLoader>();
  VTServices::Instance()->Register<IResourceLoader>(loader);
  auto owner = MakePtr<int>(0);
  Ref<Item> arrived;
  VTRefDataBaseExtension::InstantiatePoolUnit<Item>(
      *data, List, 6, 3, Bind(owner, [&](Ref<Item> item) { arrived = item; }));
  Ref<Owner> keeper = screen->AddComponent<Owner>();
  int bound = 0;
  // This form is handed the owner and not the table, yet List still resolves: the owner sits on
  // the screen, beside the table.
  VTRefDataBaseExtension::InstantiatePoolUnitRef<Item, int>(
      *keeper, List, 6, 3, 4, [&](Item&, const int& value) { bound = value; });
  ASSERT_EQ(loader->requests.size(), 2u);
  // The plain form asks at priority 50 and may take a pooled copy; the bound one asks for a
  // fresh load at 0.
  EXPECT_EQ(loader->requests[0].id, 6);
  EXPECT_EQ(loader->requests[0].resType, 3);
  EXPECT_EQ(loader->requests[0].priority, 50);
  EXPECT_TRUE(loader->requests[0].firstPool);
  EXPECT_EQ(loader->requests[1].priority, 0);
  EXPECT_FALSE(loader->requests[1].firstPool);

  // Starts hidden, without a parent and without an Item, so all three have to be supplied when the
  // answer is handled.
  Ref<SceneObject> loaded = Scene().CreateObject("loaded");
  loaded->SetActive(false);
  loader->answers[0](PoolUnitResult{loaded, false});
  ASSERT_TRUE(arrived);
  EXPECT_EQ(loaded->GetTransform().Parent(), &list->GetTransform());
  EXPECT_TRUE(loaded->ActiveSelf());
  Ref<SceneObject> fresh = Scene().CreateObject("bound");
  loader->answers[1](PoolUnitResult{fresh, false});
  EXPECT_EQ(bound, 4);
  EXPECT_EQ(fresh->GetTransform().Parent(), &list->GetTransform());
}

TEST_F(RefDataTest, UnitsOfAnOwnerGoneBeforeTheyArriveGoStraightBack) {
  auto pools = MakePtr<FakePools>();
  pools->pool->scene = &Scene();
  VTServices::Instance()->Register<IPoolRegistry>(pools);
  Ref<Owner> owner = screen->AddComponent<Owner>();
  bool set = false;
  VTRefDataBaseExtension::InstantiatePoolUnitRef<Item, int>(*owner, List, 5, 3, 1,
                                                            [&](Item&, const int&) { set = true; });
  // The owner goes while its unit is still queued. Deliver then creates the unit anyway, and it
  // must go back to the pool (returned becomes 1) without the setter being called.
  Scene().DestroyImmediate(Ref<engine::Component>(owner.Get()));
  pools->pool->Deliver();
  EXPECT_FALSE(set);
  EXPECT_EQ(pools->pool->returned, 1);

  Ref<Owner> living = screen->AddComponent<Owner>();
  VTRefDataBaseExtension::InstantiatePoolUnitRef<Item, int>(*living, List, 5, 3, 1,
                                                            [&](Item&, const int&) { set = true; });
  pools->pool->Deliver();
  EXPECT_TRUE(set);
  EXPECT_EQ(living->PoolUnitCount(), 1);
  Scene().DestroyImmediate(Ref<engine::Component>(living.Get()));
  EXPECT_EQ(pools->pool->returned, 2);  // its destroy step gave the unit back
}

}  // namespace
}  // namespace vt::core

namespace vt::core {
namespace {

TEST_F(RefDataTest, PlainValuesAndArraysReadByType) {
  // The text between the numbers is skipped and the order kept, so four entries read as int give
  // 1, 2, 3. A single value such as Label is no array and reads as empty.
  data->SetElement(10, engine::ValueList{1, 2, "x", 3});
  EXPECT_EQ(data->GetArrayElement<int>(10), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(data->GetArrayElement<int>(Label).empty());
  int seen = 0;
  data->VTRefSet<int>(Label, [&](const int& value) { seen = value; });
  EXPECT_EQ(seen, 12);
  data->VTRefSet<std::string>(Label, [&](const std::string&) { seen = -1; });  // another kind
  EXPECT_EQ(seen, 12);
  EXPECT_TRUE(data->IsThat<engine::Transform>(List));
  EXPECT_FALSE(data->IsThat<engine::Transform>(Label));
  // Reading through the base type is needed because the GetElement overrides in TestRefData hide
  // the templated overloads of the same name.
  IVTRefData& table = *data;
  EXPECT_EQ(table.GetElement<int>(Label), 12);
  EXPECT_EQ(table.GetElement<std::string>(Label), "");  // another kind
  EXPECT_EQ(table.GetElement<int>(99), 0);
}

TEST_F(RefDataTest, ElementsOfATypeAreFoundAndRemovedInTableOrder) {
  IVTRefData& table = *data;
  // Root, List and Template could each supply a transform, and the lowest id wins. Removal by type
  // follows the same order and stops after one entry, leaving 2, 3 and 4.
  EXPECT_EQ(table.GetElement<engine::Transform>(), Ref<engine::Transform>(&screen->GetTransform()));
  EXPECT_FALSE(table.GetElement<Item>());
  table.RemoveElement<engine::Transform>();  // the root, the first in order
  EXPECT_FALSE(table.Exist(Root));
  EXPECT_TRUE(table.Exist(List));
  table.RemoveElement<Item>();  // none: nothing changes
  EXPECT_EQ(table.Ids(), (std::vector<int>{List, Template, Label}));
}

}  // namespace
}  // namespace vt::core
