/*
 * Runs the whole client in each test, lets it settle, and then has ui::ViewUtils load prefabs
 * under a scene object made by the test. What was loaded arrives later, while the journey steps
 * the client, so the callbacks store it in locals and the tests wait on those before they check
 * parent, layer or cell size.
 */
#include <gtest/gtest.h>

#include "app/utils/utils.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "main/client_host.h"
#include "support/journey.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"

// The shared helpers over the client's real loader and bundles.
namespace vt::main {
namespace {

constexpr int kCommonBackground = 3001;

TEST(ClientHelpersTest, AComponentArrivesUnderItsMountPointUnlessTheMountPointWentFirst) {
  testing::Journey journey;
  journey.Start();
  engine::Scene& scene = journey.Client().GetEngine().Scene();
  // The mount point goes while the component is on its way from its bundle: nothing is called,
  // nothing stays.
  ASSERT_TRUE(journey.Settle());
  // Counted once the client has settled, so that objects of its own start do not shift the number,
  // and before "gone" exists, so that the count has to return to exactly this value.
  const int objects = scene.LiveObjectCount();
  Ref<engine::SceneObject> gone = scene.CreateObject("gone");
  bool called = false;
  ui::ViewUtils::LoadComponent(kCommonBackground, Ref<engine::Transform>(&gone->GetTransform()),
                               [&](const Ref<engine::SceneObject>&) { called = true; });
  scene.DestroyImmediate(gone);
  // The steps give the load time to come through; checked at once, called would be false merely
  // because nothing had arrived yet.
  journey.Step(30);
  EXPECT_FALSE(called);
  EXPECT_EQ(scene.LiveObjectCount(), objects);

  // Loaded again, it arrives under the mount point with the mount point's layer.
  Ref<engine::SceneObject> panel = scene.CreateObject("panel");
  panel->SetLayer(9);
  Ref<engine::SceneObject> arrived;
  int completed = 0;
  // The last callback adds 1 only for the id that was asked for, so a total of 1 means one
  // completion for 3001; a call with another id would add 0.
  ui::ViewUtils::LoadComponent(
      kCommonBackground, Ref<engine::Transform>(&panel->GetTransform()),
      [&](const Ref<engine::SceneObject>& object) { arrived = object; }, {},
      [&](int32_t id, const Ref<engine::SceneObject>&) { completed += id == kCommonBackground; });
  ASSERT_TRUE(journey.WaitUntil([&] { return bool(arrived); }));
  // No step lies between the wait and this check, so the completion must have come by the time the
  // wait saw the object.
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(&arrived->GetTransform().Parent()->Object(), panel.Get());
  EXPECT_EQ(arrived->Layer(), 9) << "the mount point's layer";
  scene.DestroyImmediate(panel);
}

TEST(ClientHelpersTest, CostAndRewardListsArriveWithTheirCellSizes) {
  testing::Journey journey;
  journey.Start();
  engine::Scene& scene = journey.Client().GetEngine().Scene();
  ASSERT_TRUE(journey.Settle());
  Ref<engine::SceneObject> panel = scene.CreateObject("panel");
  Ref<ui::ConsumablePrefabControl> costs;
  Ref<ui::ResourcePrefabControl> rewards;
  bool loading = false;
  ui::ViewUtils::LoadConsumable(
      Ref<engine::Transform>(&panel->GetTransform()),
      [&](const Ref<ui::ConsumablePrefabControl>& made) { costs = made; });
  ui::ViewUtils::LoadAwards(Ref<engine::Transform>(&panel->GetTransform()), loading,
                            [&](const Ref<ui::ResourcePrefabControl>& made) { rewards = made; });
  EXPECT_TRUE(loading) << "set as soon as the load is asked for";
  // Both loads are under way together and may finish in either order; each Ref stays empty until
  // its callback fills it.
  ASSERT_TRUE(journey.WaitUntil([&] { return costs && rewards; }));
  EXPECT_EQ(costs->ItemScale(), ui::ViewUtils::kConsumableItemScale);
  EXPECT_EQ(rewards->ItemScale(), ui::ViewUtils::kAwardItemScale);
  EXPECT_EQ(&costs->GetTransform().Parent()->Object(), panel.Get());
  EXPECT_EQ(&rewards->GetTransform().Parent()->Object(), panel.Get());
  scene.DestroyImmediate(panel);
}

}  // namespace
}  // namespace vt::main
