#include <cmath>

#include <gtest/gtest.h>

#include "engine/assets/asset.h"
#include "engine/render/image.h"
#include "resources/loader/vt_loader.h"
#include "screen_fixtures.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::ui::testing {
namespace {

using X = VTRefDataExtension;

class SettersTest : public vt::testing::ScreenTest {
 protected:
  Ref<core::IVTRefData> Table() {
    Ref<TimerView> view = OpenScreen<TimerView>(kTimerScene, BuildTimerView, TimerRow());
    return view->RefData();
  }
};

TEST_F(SettersTest, MissingElementsAnswerTheirDefaults) {
  Ref<core::IVTRefData> t = Table();
  constexpr int kNone = 4242;
  ASSERT_FALSE(t->Exist(kNone));
  EXPECT_TRUE(std::isnan(X::GetAlpha(*t, kNone)));
  EXPECT_EQ(X::GetPivot(*t, kNone), Pivot::Center);
  EXPECT_EQ(X::GetColor(*t, kNone), glm::vec4(1));
  EXPECT_EQ(X::GetDefultColor(*t, kNone), glm::vec4(1));
  EXPECT_EQ(X::GetWidth(*t, kNone), 0);
  EXPECT_EQ(X::GetDepth(*t, kNone), 0);
  EXPECT_EQ(X::GetSliderValue(*t, kNone), 0);
  EXPECT_EQ(X::GetText(*t, kNone), nullptr);
  EXPECT_EQ(X::GetSpriteName(*t, kNone), nullptr);
  bool called = false;
  X::SetSliderValue(*t, kNone, 1, Unbound<void()>([&] { called = true; }));
  EXPECT_FALSE(called);
  // Setters chain and do nothing on a missing element.
  X::SetText(X::SetWidth(*t, kNone, 5), kNone, "x");
}

TEST_F(SettersTest, TextsColoursAndNumbers) {
  Ref<core::IVTRefData> t = Table();
  X::SetTextFormat(*t, TimerName, "{0} of {1}", 3, 5);
  EXPECT_EQ(*X::GetText(*t, TimerName), "3 of 5");
  X::SetTextFormat(*t, TimerName, "{2} broken", 1);
  EXPECT_EQ(*X::GetText(*t, TimerName), "{2} broken") << "a bad pattern from data shows as is";
  X::SetColor(*t, TimerName, {1, 0, 0, 1});
  glm::vec4 before = X::GetColor(*t, TimerName);
  X::SetColor(*t, TimerName, {1, 0.000001f, 0, 1});
  EXPECT_EQ(X::GetColor(*t, TimerName), before) << "a change below the threshold is not written";
  X::SetSpriteName(*t, RefreshButton, 1001);
  EXPECT_EQ(*X::GetSpriteName(*t, RefreshButton), "1001");
}

}  // namespace
}  // namespace vt::ui::testing

namespace vt::ui::testing {
namespace {

TEST_F(SettersTest, ATweenIsSetAndPlayedAndAMissingOneIsSkipped) {
  Ref<core::IVTRefData> t = Table();
  Ref<engine::SceneObject> label = t->GetEngineElementSceneObject(TimerName);
  Ref<TweenAlpha> tween = label->AddComponent<TweenAlpha>();
  tween->duration = 0.1f;
  bool finished = false;
  X::StartTween<TweenAlpha>(
      *t, TimerName, [](TweenAlpha& a) { a.from = 0, a.to = 1; }, true, true,
      Unbound<void()>([&] { finished = true; }));
  StepFrames(12);
  EXPECT_TRUE(finished);
  EXPECT_FLOAT_EQ(X::GetAlpha(*t, TimerName), 1);
  bool called = false;
  X::StartTween<TweenAlpha>(*t, TimerLeft, [&](TweenAlpha&) { called = true; });
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace vt::ui::testing

namespace vt::ui::testing {
namespace {

// A loader that answers a picture request with a 2 x 2 PNG, or with an error.
class PictureLoader final : public resources::IVTL {
 public:
  void Load(const resources::VTLRequest& request, resources::VTLLoaded onLoaded) override {
    requests.push_back(request.id);
    resources::VTLAsset asset;
    if (!fail) {
      asset.asset =
          MakePtr<engine::Asset>("picture", engine::AssetType::Texture, "pictures", Png(), nullptr);
    }
    if (onLoaded) onLoaded(asset, fail);
  }
  static std::vector<std::uint8_t> Png();
  std::vector<int> requests;
  bool fail = false;
};

std::vector<std::uint8_t> PictureLoader::Png() {
  engine::Image image{2, 2, std::vector<std::uint8_t>(16, 255)};
  return engine::EncodePng(image, nullptr);
}

TEST_F(SettersTest, APictureByIdReachesItsTextureOnlyWhenItLoads) {
  Ref<core::IVTRefData> t = Table();
  Ref<engine::SceneObject> node = t->GetEngineElementSceneObject(TimerName);
  Ref<UITexture> texture = node->AddComponent<UITexture>();
  auto loader = MakePtr<PictureLoader>();
  resources::VTLoader::SetLoader(loader);
  int finished = 0;
  X::SetTexture(*t, TimerName, 5001, X::kTextureUIImage, Unbound<void()>([&] { ++finished; }));
  EXPECT_TRUE(texture->mainTexture());
  EXPECT_EQ(finished, 1);
  loader->fail = true;
  X::SetTexture(*t, TimerName, 5002, X::kTextureUIImage, Unbound<void()>([&] { ++finished; }));
  EXPECT_EQ(finished, 1) << "an error skips the finish action";
  X::SetTexture(*t, 4242, 5003);
  EXPECT_EQ(loader->requests, (std::vector<int>{5001, 5002})) << "no widget, no load";
  resources::VTLoader::SetLoader(nullptr);
}

TEST_F(SettersTest, ChildrenFadeInOneAfterAnother) {
  Ref<core::IVTRefData> t = Table();
  Ref<engine::SceneObject> parent = t->GetEngineElementSceneObject(TimerName);
  for (int i = 0; i < 3; ++i) {
    Scene().CreateObject("c", &parent->GetTransform())->AddComponent<UILabel>();
  }
  X::TweenChildren(*t, TimerName, X::TweenStyle::Alpha, 0.2f, 0.1f);
  std::vector<float> delays;
  for (int i = 0; i < 3; ++i) {
    Ref<TweenAlpha> tween = parent->GetTransform().GetChild(i).Object().GetComponent<TweenAlpha>();
    ASSERT_TRUE(tween);
    delays.push_back(tween->delay);
  }
  EXPECT_FLOAT_EQ(delays[0], 0);
  EXPECT_FLOAT_EQ(delays[1], 0.1f);
  EXPECT_FLOAT_EQ(delays[2], 0.2f);
}

}  // namespace
}  // namespace vt::ui::testing
