#include <gtest/gtest.h>

#include "engine/assets/picture_cache.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "resources/loader/loaded_bundle.h"
#include "resources/loader/template_elements.h"
#include "resources/loader/vt_pool.h"
#include "resources/support/resources_test.h"
#include "support/log_expectations.h"

namespace vt::resources {
namespace {

using testing::ResourcesTest;

constexpr int64_t kScreen = app::VTLOp::GetResId(7, app::VTLResType::PrefabUIScene);
constexpr int64_t kAtlas = app::VTLOp::GetResId(8, app::VTLResType::PrefabUIAtlas);

TEST(VTLOpTest, PacksTypeAndIdIntoOneNumber) {
  EXPECT_EQ(kScreen, 15 * app::VTLOp::RID_BASE + 7);
  EXPECT_EQ(app::VTLOp::GetResType(kScreen), app::VTLResType::PrefabUIScene);
  EXPECT_EQ(app::VTLOp::GetBaseId(kScreen), 7);
  EXPECT_EQ(BundleManager::GetAssetName(kScreen), "1500000000000000007.bytes");
}

class LoaderTest : public ResourcesTest {
 protected:
  struct Answer {
    int calls = 0;
    Ref<engine::SceneObject> object;
    bool error = false;
  };
  app::VTLLoaded Into(Answer& answer) {
    return app::VTLLoaded::FromFunction({}, [&answer](const app::VTLAsset& asset, bool error) {
      ++answer.calls;
      answer.object = asset.object;
      answer.error = error;
    });
  }
};

TEST_F(LoaderTest, ATemplateLoadsFromItsBundleAfterTheTickAndThenInsideTheCall) {
  WriteTemplate(kScreen, TemplateJson(7, R"([{"id": 300, "name": "throw"}])"));
  Answer first;
  app::VTLoader::Load(7, app::VTLResType::PrefabUIScene, Into(first));
  EXPECT_EQ(first.calls, 0);  // nothing is read before the manager's next five-frame tick
  StepUntil([&] { return first.calls == 1; });
  ASSERT_TRUE(first.object);
  EXPECT_FALSE(first.error);
  auto elements = first.object->GetComponent<TemplateElements>();
  ASSERT_TRUE(elements);
  EXPECT_EQ(elements->Element(300)->Name(), "throw");

  Answer second;
  app::VTLoader::Load(7, app::VTLResType::PrefabUIScene, Into(second));
  EXPECT_EQ(second.calls, 1);  // a loaded bundle answers inside the call
  EXPECT_NE(second.object, first.object);
  // Both instances keep the bundle; its file was closed after the first instance.
  Ptr<LoadedBundle> record =
      BundleManager::Instance()->GetBundleInfo(BundleManager::GetAssetName(kScreen));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->UpdateReference(), 2);
  EXPECT_FALSE(record->bundle);
  EXPECT_FALSE(record->LoadAsset(nullptr, "main"));
}

TEST_F(LoaderTest, DependenciesLoadFirstAndAreHeldByTheirDependents) {
  engine::BundleManifest manifest;
  manifest.Set(BundleManager::GetAssetName(kScreen), {{BundleManager::GetAssetName(kAtlas)}, ""});
  WriteManifest(manifest);
  WriteTemplate(kScreen);
  WriteBundle(BundleManager::GetAssetName(kAtlas), engine::AssetType::Text, "atlas");
  Answer answer;
  app::VTLoader::Load(7, app::VTLResType::PrefabUIScene, Into(answer));
  StepUntil([&] { return answer.calls == 1; });
  auto atlas = BundleManager::Instance()->GetBundleInfo(BundleManager::GetAssetName(kAtlas));
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->refCount(), 1);
  EXPECT_EQ(atlas->DepChildren(), std::vector<std::string>{BundleManager::GetAssetName(kScreen)});

  // Unused and past the minimum life: one forced pass unloads the screen, then its atlas.
  Scene().DestroyImmediate(answer.object);
  BundleManager::Instance()->UnloadUnusedBundle(true);
  EXPECT_EQ(BundleManager::Instance()->LoadedCount(), 0);
}

TEST_F(LoaderTest, AMissingOrCorruptBundleCallsNobodyAndStaysFailed) {
  WriteFile(AbsFolder() / BundleManager::GetAssetName(kAtlas), "VTQB broken");
  testing::ExpectLoggedError missing("cannot open");
  testing::ExpectLoggedError corrupt("truncated");
  for (int64_t id : {kScreen, kAtlas}) {
    Answer answer;
    app::VTLoader::Load(app::VTLOp::GetBaseId(id), app::VTLOp::GetResType(id), Into(answer));
    Settle();
    EXPECT_EQ(answer.calls, 0);
    Ptr<BundleLoader> loader =
        BundleManager::Instance()->CreateLoader(BundleManager::GetAssetName(id));
    EXPECT_EQ(loader->State(), BundleLoadState::Error);
  }
  EXPECT_EQ(BundleManager::Instance()->RequestRemain(), ABSSetting::MAX_REQUEST);
}

TEST_F(LoaderTest, RequestsBeforeTheTickShareOneLoaderAndEachHandlerRunsOnce) {
  WriteTemplate(kScreen);
  int calls = 0;
  auto mgr = BundleManager::Instance();
  auto a = mgr->Load(kScreen, 100, [&](const Ptr<LoadedBundle>& abi) { calls += abi ? 1 : 100; });
  auto b = mgr->Load(kScreen, 0, [&](const Ptr<LoadedBundle>& abi) { calls += abi ? 1 : 100; });
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->Priority(), 0);  // the last request's priority wins
  EXPECT_FALSE(mgr->TryGetCache(kScreen, 0));
  Settle();
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(mgr->TryGetCache(kScreen, 0));
}

TEST_F(LoaderTest, TheLowMemorySignalDropsThePicturesKeptForTheNextScreen) {
  BundleManager::Instance();
  engine::Image image{2, 2, std::vector<std::uint8_t>(16, 255)};
  std::string error;
  const std::vector<std::uint8_t> png = engine::EncodePng(image, &error);
  engine::PictureCache& pictures = engine::PictureCache::Shared();
  ASSERT_TRUE(pictures.Get(png, "kept"));
  ASSERT_GT(pictures.Count(), 0u);
  ui::VTSimpleSignals::Instance()->Send(typeid(ui::VTGCMemLevel),
                                        std::any(ui::VTGCMemLevel::GC_Low));
  EXPECT_EQ(pictures.Count(), 0u);
}

TEST_F(LoaderTest, UnusedBundlesUnloadAfterTheirMinimumLifeFiveAPass) {
  auto mgr = BundleManager::Instance();
  for (int i = 1; i <= 7; ++i) {
    WriteBundle(
        BundleManager::GetAssetName(app::VTLOp::GetResId(i, app::VTLResType::TextureUIImage)),
        engine::AssetType::Text, "x");
    app::VTLoader::LoadAsset(i, app::VTLResType::TextureUIImage, app::VTLAssetKind::Texture,
                             nullptr);
  }
  Settle();
  ASSERT_EQ(mgr->LoadedCount(), 7);
  // The manager's own passes, every 15 s outside loading: none unloads a bundle younger than its
  // 30 s minimum life, and one pass unloads at most five.
  std::vector<int> counts;
  for (int frame = 0; frame < 400; ++frame) {
    Step(0.25);
    if (counts.empty() || counts.back() != mgr->LoadedCount()) counts.push_back(mgr->LoadedCount());
    if (frame < 118) EXPECT_EQ(mgr->LoadedCount(), 7) << "at frame " << frame;
  }
  EXPECT_EQ(counts, (std::vector<int>{7, 2, 0}));
}

TEST_F(LoaderTest, AReceiverThatFailsOnADestroyedObjectLeavesNoInstanceBehind) {
  WriteTemplate(kScreen);
  Ref<engine::SceneObject> made;
  app::VTLoader::Load(7, app::VTLResType::PrefabUIScene,
                      app::VTLLoaded::FromFunction({}, [&](const app::VTLAsset& asset, bool) {
                        made = asset.object;
                        Ref<engine::SceneObject> gone;
                        gone->Name();  // throws as a destroyed screen would
                      }));
  StepUntil([&] { return made.Get() != nullptr || !made; });
  Settle();
  EXPECT_FALSE(made);
}

class PoolTest : public LoaderTest {
 protected:
  void SetUp() override { WriteTemplate(app::VTLOp::GetResId(5, app::VTLResType::PrefabRole)); }
};

TEST_F(PoolTest, APoolLoadsItsSourceOnceAndFillsToItsCapacity) {
  Ptr<VTPool> pool = PoolMgr::CreatePool(5, app::VTLResType::PrefabRole, 3);
  EXPECT_EQ(PoolMgr::GetPool(5, app::VTLResType::PrefabRole), pool);
  EXPECT_FALSE(PoolMgr::GetPool(6, app::VTLResType::PrefabRole));
  // Two requests before the source has loaded: one load, two clones.
  int answered = 0;
  auto count =
      PoolCloned::FromFunction({}, [&](Ref<IPoolUnit> unit, bool) { answered += unit ? 1 : 0; });
  EXPECT_FALSE(pool->Instantiate(count));
  EXPECT_FALSE(pool->Instantiate(count));
  StepUntil([&] { return answered == 2; });
  EXPECT_EQ(pool->LinkSum(), 0);  // fresh clones are not counted as handed out
  // Refill runs one clone per pool second, through the queue of five clones per three seconds.
  StepUntil([&] { return pool->Cached() >= 3; }, 400, 0.5);
  StepFrames(100, 0.5);
  EXPECT_EQ(pool->Cached(), 3);
  // An idle unit is handed out inside the call; a fourth unit beyond the maximum is destroyed.
  Ref<IPoolUnit> out;
  EXPECT_TRUE(
      pool->Instantiate(PoolCloned::FromFunction({}, [&](Ref<IPoolUnit> u, bool) { out = u; })));
  ASSERT_TRUE(out);
  EXPECT_EQ(pool->LinkSum(), 1);
  out->PoolPush();
  EXPECT_EQ(pool->Cached(), 3);
  testing::ExpectLoggedError twice("Push same obj");
  pool->Destroy(*out);
  EXPECT_EQ(pool->Cached(), 3);  // pushed twice: refused
}

// A unit lent again takes the layer of the screen it goes to, not the one it was lent to before.
TEST_F(PoolTest, AUnitHandedOutAgainTakesItsNewParentsLayer) {
  Ptr<VTPool> pool = PoolMgr::CreatePool(5, app::VTLResType::PrefabRole, 1);
  StepUntil([&] { return pool->Cached() >= 1; }, 400, 0.5);
  Ref<engine::SceneObject> lower = Scene().CreateObject("lower screen");
  Ref<engine::SceneObject> upper = Scene().CreateObject("upper screen");
  lower->SetLayer(9);
  upper->SetLayer(12);
  Ref<IPoolUnit> unit;
  auto take = PoolCloned::FromFunction({}, [&](Ref<IPoolUnit> u, bool) { unit = u; });
  ASSERT_TRUE(pool->Instantiate(take, Ref<engine::Transform>(&lower->GetTransform())));
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->PoolObj()->Layer(), 9);
  unit->PoolPush();
  ASSERT_TRUE(pool->Instantiate(take, Ref<engine::Transform>(&upper->GetTransform())));
  ASSERT_TRUE(unit);
  Ref<engine::SceneObject> object = unit->PoolObj();
  EXPECT_EQ(object->Layer(), 12);
  for (int i = 0; i < object->GetTransform().ChildCount(); ++i) {
    EXPECT_EQ(object->GetTransform().GetChild(i).Object().Layer(), 12);
  }
}

TEST_F(PoolTest, TheLoaderServesFromAPoolAndAMarkedPoolEmptiesUnlessUsed) {
  Ptr<VTPool> pool = PoolMgr::CreatePool(5, app::VTLResType::PrefabRole, 1);
  StepUntil([&] { return pool->Cached() >= 1; }, 400, 0.5);
  Answer answer;
  app::VTLoader::Load(5, app::VTLResType::PrefabRole, Into(answer));
  EXPECT_EQ(answer.calls, 1);
  ASSERT_TRUE(answer.object);
  answer.object->GetComponent<IPoolUnit>()->PoolPush();
  pool->SetUnloadTag(true);
  StepFrames(30, 0.1);  // pool time runs at a fifth of real time
  EXPECT_FALSE(pool->RemoveTag());
  StepFrames(300, 0.1);
  EXPECT_FALSE(PoolMgr::GetPool(5, app::VTLResType::PrefabRole));
}

}  // namespace
}  // namespace vt::resources
