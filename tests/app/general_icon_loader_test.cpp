/*
 * Drives the portrait icon loader against in-memory services that replace resource loading, asset
 * bundles and the icon widgets. Template loads wait until the test calls Finish, whereas bundle
 * loads answer at once, so a test can look at the state between request and completion. Caching
 * combines the two: atlas templates are cloned and given the textures from the bundle, and later
 * loads pick from the resulting atlases. The loader's state is static, so the fixture releases it
 * after each test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/icons/vt_general_icon_loader.h"
#include "core/components/neighbour_services.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/app_test.h"
#include "support/log_expectations.h"

namespace vt::app {
namespace {

// The atlas component of a template: which portrait its material shows.
class FakeAtlas : public engine::Component {
 public:
  Ptr<engine::Texture> texture;
};

// Queues the answer to each request instead of giving it at once, and notes the ids in the order
// they were asked for.
class Templates final : public core::IResourceLoader {
 public:
  explicit Templates(engine::Scene& scene) : scene_(scene) {}
  // A set failNext spoils one request only and clears itself. The other requests get a fresh
  // object carrying a FakeAtlas, which the clone made from it later has to provide.
  void Load(const Request& request, Callback<void(core::PoolUnitResult)> onLoaded) override {
    ids.push_back(request.id);
    if (failNext) {
      failNext = false;
      pending.push_back([onLoaded] { onLoaded(core::PoolUnitResult{nullptr, true}); });
      return;
    }
    Ref<engine::SceneObject> object = scene_.CreateObject("atlas");
    object->AddComponent<FakeAtlas>();
    pending.push_back([onLoaded, object] { onLoaded(core::PoolUnitResult{object, false}); });
  }
  void Finish() {
    // The list is moved out first, so a callback that asks for another load appends to a new list
    // and does not disturb the loop.
    auto calls = std::move(pending);
    for (auto& call : calls) call();
  }
  std::vector<int> ids;
  std::vector<std::function<void()>> pending;
  bool failNext = false;

 private:
  engine::Scene& scene_;
};

class Bundle final : public IBundleTask {
 public:
  // Only counts the calls, so a test can check that the loader tied the bundle to its user.
  void Retain(Trackable*) override { ++retained; }
  std::vector<BundleAsset> LoadAllAssets() override { return assets; }
  std::vector<BundleAsset> assets;
  int retained = 0;
};

class Bundles final : public IAssetBundles {
 public:
  std::string GetAssetName(std::string_view id) override { return std::string(id) + ".bytes"; }
  // Calls back before returning, so whatever starts a bundle load also sees it finish within the
  // same call.
  void Load(const std::string& name, int priority,
            Callback<void(Ptr<IBundleTask>)> onLoaded) override {
    loaded.push_back(name);
    onLoaded(bundle);
  }
  Ptr<Bundle> bundle = MakePtr<Bundle>();
  std::vector<std::string> loaded;
};

class Widgets final : public IIconWidgets {
 public:
  Ref<engine::Component> MakePortraitAtlas(engine::SceneObject& clone,
                                           const Ptr<engine::Texture>& texture) override {
    // Relies on the clone having inherited the FakeAtlas that Templates put on the object. The
    // texture is kept there so AtlasTexture can hand it back.
    Ref<FakeAtlas> made = clone.GetComponent<FakeAtlas>();
    made->texture = texture;
    return made;
  }
  void SetSprite(const Ref<engine::Component>&, const Ref<engine::Component>& atlas,
                 std::string_view name, bool gray) override {
    names.emplace_back(name);
    lastAtlas = atlas;
  }
  Ptr<engine::Texture> AtlasTexture(const Ref<engine::Component>& atlas) override {
    return Ref<FakeAtlas>(dynamic_cast<FakeAtlas*>(atlas.Get()))->texture;
  }
  void SetMainTexture(const Ref<engine::Component>&, const Ptr<engine::Texture>&) override {}
  std::vector<std::string> names;
  Ref<engine::Component> lastAtlas;
};

class GeneralIconLoaderTest : public testing::AppTest {
 protected:
  // The loader looks its services up in VTServices, so all three are registered before a test body
  // can call it.
  GeneralIconLoaderTest() {
    core::VTServices::Instance()->Register<core::IResourceLoader>(templates);
    core::VTServices::Instance()->Register<IAssetBundles>(bundles);
    core::VTServices::Instance()->Register<IIconWidgets>(widgets);
  }
  // Drops the cached atlases and templates, which would otherwise carry over into the next test.
  ~GeneralIconLoaderTest() override { VTGeneralIconLoader::Release(); }

  Ptr<engine::Texture> Portrait() {
    return MakePtr<engine::Texture>("portrait", 4, 4, engine::TextureFormat::Rgba8);
  }

  Ptr<Templates> templates = MakePtr<Templates>(Scene());
  Ptr<Bundles> bundles = MakePtr<Bundles>();
  Ptr<Widgets> widgets = MakePtr<Widgets>();
};

TEST_F(GeneralIconLoaderTest, InitLoadsBothTemplatesAndLaterCallsFinishAtOnce) {
  int finished = 0;
  auto count = Unbound<void()>([&] { ++finished; });
  VTGeneralIconLoader::Init(count);
  EXPECT_EQ(templates->ids, (std::vector<int>{1001, 1011}));
  EXPECT_EQ(finished, 0);
  templates->Finish();
  EXPECT_EQ(finished, 1);
  // With the templates present, Init finishes immediately. Passing null does not clear the
  // callback given earlier, so the counter rises to 2 and no further ids are requested.
  VTGeneralIconLoader::Init(nullptr);
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(templates->ids.size(), 2u);
}

TEST_F(GeneralIconLoaderTest, AFailedTemplateLoadIsTriedAgainByTheNextInit) {
  int finished = 0;
  // Applies to 1001 alone, while 1011 loads normally. One failure is enough to hold back the
  // callback, and the next Init asks for both ids again.
  templates->failNext = true;
  VTGeneralIconLoader::Init(Unbound<void()>([&] { ++finished; }));
  templates->Finish();
  EXPECT_EQ(finished, 0);
  VTGeneralIconLoader::Init(nullptr);
  EXPECT_EQ(templates->ids, (std::vector<int>{1001, 1011, 1001, 1011}));
  templates->Finish();
  EXPECT_EQ(finished, 1);
}

TEST_F(GeneralIconLoaderTest, CacheMakesASquareAndACircularAtlasPerNumberedPortrait) {
  Ptr<engine::Texture> p101 = Portrait();
  // Only 101 and 102 can become atlases, as "frame" is no number and 103 has no texture. Four
  // assets times two templates announce eight atlases but make four, so cacheCallback, which waits
  // for the full number, does not fire.
  bundles->bundle->assets = {
      {"101", p101}, {"102", Portrait()}, {"frame", Portrait()}, {"103", nullptr}};
  int finished = 0;
  int cached = 0;
  VTGeneralIconLoader::cacheCallback = [&] { ++cached; };
  Trackable user;
  VTGeneralIconLoader::Cache(Unbound<void()>([&] { ++finished; }), &user);
  // The bundle answers within this call, so one Finish takes the loader through templates, bundle
  // and atlases.
  templates->Finish();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(bundles->loaded, (std::vector<std::string>{"vtroleicons.bytes"}));
  EXPECT_EQ(bundles->bundle->retained, 1);
  for (int general : {101, 102}) {
    EXPECT_TRUE(VTGeneralIconLoader::GetUIAtlas(1001, general)) << general;
    EXPECT_TRUE(VTGeneralIconLoader::GetUIAtlas(1011, general)) << general;
  }
  EXPECT_FALSE(VTGeneralIconLoader::GetUIAtlas(1001, 103));
  EXPECT_EQ(cached, 0);  // eight atlases announced, four made

  Ref<engine::SceneObject> sprite = Scene().CreateObject("sprite");
  // Any component will do as the sprite, because the fake SetSprite ignores its first argument.
  Ref<engine::Component> spriteWidget(&sprite->GetTransform());
  VTGeneralIconLoader::Load(spriteWidget, 101, true, false);
  EXPECT_EQ(widgets->names, (std::vector<std::string>{"010", "1001"}));
  // The true passed to Load selects the 1011 atlas of the portrait and not the 1001 one.
  EXPECT_EQ(widgets->lastAtlas, VTGeneralIconLoader::GetUIAtlas(1011, 101));

  Ptr<engine::Texture> handed;
  bool zero = false;
  Trackable receiver;
  auto take = Bind(&receiver, [&](Ptr<engine::Texture> texture, bool isZero) {
    handed = texture;
    zero = isZero;
  });
  VTGeneralIconLoader::LoadIconTexture(101, take);
  EXPECT_EQ(handed, p101);
  // Id 0 hands over no texture and sets the flag, which lets the receiver tell "no portrait" from
  // a real one.
  VTGeneralIconLoader::LoadIconTexture(0, take);
  EXPECT_TRUE(zero);
  EXPECT_FALSE(handed);

  VTGeneralIconLoader::Load(spriteWidget, 0, false, false);  // nothing, nothing logged
  VTGeneralIconLoader::Release();
  // Release has emptied the cache, so portrait 101, found a moment ago, is now reported as
  // missing. The expectation has to exist before the call that logs.
  testing::ExpectLoggedError expected("Not found cache generalIcon [101]");
  VTGeneralIconLoader::Load(spriteWidget, 101, false, false);
}

}  // namespace
}  // namespace vt::app
