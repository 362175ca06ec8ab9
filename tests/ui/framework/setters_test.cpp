/*
 * Drives the VTRefDataExtension setters and getters against the element table of a real open
 * screen. Table opens a TimerView and hands out its table; tests then read or change elements by
 * id, and add components or objects of their own where the screen has none. An object made by a
 * test must be registered with SetElement before a setter can find it. Effects that take time are
 * checked by stepping frames, 60 to a second, while loads are answered inside the call.
 * ScrollPanelTest adds a scrolling list on top of the same screen.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "app/loader/vt_loader.h"
#include "engine/assets/asset.h"
#include "engine/render/image.h"
#include "screen_fixtures.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/tween/tween_kinds.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::ui::testing {
namespace {

using X = VTRefDataExtension;

class SettersTest : public vt::testing::ScreenTest {
 protected:
  // Opens a new screen on each call, so a test calls it once and keeps the table. No message is
  // delivered, so both labels are still empty when the test begins.
  Ref<core::IVTRefData> Table() {
    Ref<TimerView> view = OpenScreen<TimerView>(kTimerScene, BuildTimerView, TimerRow());
    return view->RefData();
  }
};

TEST_F(SettersTest, MissingElementsAnswerTheirDefaults) {
  Ref<core::IVTRefData> t = Table();
  constexpr int kNone = 4242;
  ASSERT_FALSE(t->Exist(kNone));
  // NaN is not equal even to itself, so this default needs isnan; an EXPECT_EQ could not pass.
  EXPECT_TRUE(std::isnan(X::GetAlpha(*t, kNone)));
  EXPECT_EQ(X::GetPivot(*t, kNone), Pivot::Center);
  EXPECT_EQ(X::GetColor(*t, kNone), glm::vec4(1));
  EXPECT_EQ(X::GetDefaultColor(*t, kNone), glm::vec4(1));
  EXPECT_EQ(X::GetWidth(*t, kNone), 0);
  EXPECT_EQ(X::GetDepth(*t, kNone), 0);
  EXPECT_EQ(X::GetSliderValue(*t, kNone), 0);
  // A null pointer tells a missing element from a label whose text is empty.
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
  // The pattern asks for argument 2 while only argument 0 is given, so formatting fails and the
  // raw pattern becomes the text.
  X::SetTextFormat(*t, TimerName, "{2} broken", 1);
  EXPECT_EQ(*X::GetText(*t, TimerName), "{2} broken") << "a bad pattern from data shows as is";
  X::SetColor(*t, TimerName, {1, 0, 0, 1});
  glm::vec4 before = X::GetColor(*t, TimerName);
  X::SetColor(*t, TimerName, {1, 0.000001f, 0, 1});
  EXPECT_EQ(X::GetColor(*t, TimerName), before) << "a change below the threshold is not written";
  // A numeric id is accepted as a sprite name and reads back as its decimal text.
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
  // 12 frames are 0.2 s, enough for the 0.1 s tween to end and run its finish action.
  StepFrames(12);
  EXPECT_TRUE(finished);
  EXPECT_FLOAT_EQ(X::GetAlpha(*t, TimerName), 1);
  bool called = false;
  // TimerLeft has no TweenAlpha, and none is added for it: the function that sets the values is
  // not run either.
  X::StartTween<TweenAlpha>(*t, TimerLeft, [&](TweenAlpha&) { called = true; });
  EXPECT_FALSE(called);

  // Without setting values: the element's tweener, whatever its kind, plays back in reverse.
  finished = false;
  // Played in reverse, the tween ends at its from value, so the alpha goes from 1 back to 0. The
  // flag was cleared first because the forward play had already set it.
  X::StartTween(*t, TimerName, false, false, Unbound<void()>([&] { finished = true; }));
  StepFrames(12);
  EXPECT_TRUE(finished);
  EXPECT_FLOAT_EQ(X::GetAlpha(*t, TimerName), 0);
  X::StartTween(*t, TimerLeft, true, true, Unbound<void()>([&] { called = true; }));
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace vt::ui::testing

namespace vt::ui::testing {
namespace {

// A loader that answers a picture request with a 2 x 2 PNG, or with an error.
class PictureLoader final : public app::IVTL {
 public:
  // Answers before returning, so a test can check the result without stepping a frame. The id is
  // noted before the outcome is decided, so a failed load is listed too; on failure the asset
  // stays empty and the flag is passed on.
  void Load(const app::VTLRequest& request, app::VTLLoaded onLoaded) override {
    requests.push_back(request.id);
    app::VTLAsset asset;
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
  // 2 x 2 pixels of 4 bytes each make the 16 bytes.
  engine::Image image{2, 2, std::vector<std::uint8_t>(16, 255)};
  return engine::EncodePng(image, nullptr);
}

TEST_F(SettersTest, APictureByIdReachesItsTextureOnlyWhenItLoads) {
  Ref<core::IVTRefData> t = Table();
  Ref<engine::SceneObject> node = t->GetEngineElementSceneObject(TimerName);
  Ref<UITexture> texture = node->AddComponent<UITexture>();
  auto loader = MakePtr<PictureLoader>();
  app::VTLoader::SetLoader(loader);
  int finished = 0;
  X::SetTexture(*t, TimerName, 5001, X::kTextureUIImage, Unbound<void()>([&] { ++finished; }));
  EXPECT_TRUE(texture->mainTexture());
  EXPECT_EQ(finished, 1);
  loader->fail = true;
  X::SetTexture(*t, TimerName, 5002, X::kTextureUIImage, Unbound<void()>([&] { ++finished; }));
  EXPECT_EQ(finished, 1) << "an error skips the finish action";
  // Element 4242 does not exist and picture id 0 means no picture. Both calls end before the
  // loader is asked, and the finish action does not run.
  X::SetTexture(*t, 4242, 5003);
  X::SetTexture(*t, TimerName, 0, X::kTextureUIImage, Unbound<void()>([&] { ++finished; }));
  EXPECT_EQ(loader->requests, (std::vector<int>{5001, 5002})) << "no widget or no picture, no load";
  EXPECT_EQ(finished, 1);
  // The loader is shared by the whole program, so it is taken out again before other tests run.
  // The checks above are EXPECTs, so a failed one still gets here.
  app::VTLoader::SetLoader(nullptr);
}

TEST_F(SettersTest, ChildrenFadeInOneAfterAnother) {
  Ref<core::IVTRefData> t = Table();
  Ref<engine::SceneObject> parent = t->GetEngineElementSceneObject(TimerName);
  for (int i = 0; i < 3; ++i) {
    Scene().CreateObject("c", &parent->GetTransform())->AddComponent<UILabel>();
  }
  // Child i starts i x 0.1 s late while each fade lasts 0.2 s, so the fades overlap. The delays
  // can be read at once, with no frame stepped.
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

TEST_F(SettersTest, HiddenChildrenShowOneAfterAnotherOnceTheDurationHasPassed) {
  Ref<core::IVTRefData> t = Table();
  Ref<engine::SceneObject> parent = t->GetEngineElementSceneObject(TimerName);
  std::vector<Ref<engine::SceneObject>> children;
  children.reserve(3);
  for (int i = 0; i < 3; ++i) {
    children.push_back(Scene().CreateObject("c", &parent->GetTransform()));
  }
  // With this style the first child shows at about 0.4 s: 0.2 s of waiting, then its own 0.2 s.
  // The checks at 0.3 s and 0.45 s lie on either side of that moment, and the last one falls at
  // 0.75 s.
  X::TweenChildren(*t, TimerName, X::TweenStyle::Visible, 0.2f, 0.1f);
  auto shown = [&] {
    int count = 0;
    // ActiveSelf reads the child's own flag, so the state of its parents does not change the
    // count.
    for (const auto& child : children) count += child->ActiveSelf() ? 1 : 0;
    return count;
  };
  EXPECT_EQ(shown(), 0) << "every child is hidden at once";
  StepFrames(18);  // 0.3 s
  EXPECT_EQ(shown(), 0) << "the first waits the duration before its own 0.2 s";
  StepFrames(9);  // 0.45 s
  EXPECT_EQ(shown(), 1);
  StepFrames(18);
  EXPECT_EQ(shown(), 3);
}

}  // namespace
}  // namespace vt::ui::testing

namespace vt::ui::testing {
namespace {

// A vertical list: a clipping panel of 400 x 400 with a scroll view and rows down to -900.
class ScrollPanelTest : public SettersTest {
 protected:
  static constexpr int kList = 700;
  static constexpr int kPlainPanel = 701;
  // The view covers y from -200 to 200. Rows are 80 high and 100 apart, so row 0 spans -40 to 40
  // in the middle, and row 3 spans -340 to -260, wholly below the view. The plain panel gets no
  // clipping and stands for one that cannot scroll.
  Ref<core::IVTRefData> List() {
    Ref<core::IVTRefData> t = Table();
    Ref<engine::SceneObject> list =
        Scene().CreateObject("list", &TopScreen()->Object().GetTransform());
    Ref<UIPanel> panel = list->AddComponent<UIPanel>();
    panel->SetClipping(UIPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, 400, 400});
    Ref<UIScrollView> scroll = list->AddComponent<UIScrollView>();
    scroll->movement = UIScrollView::Movement::Vertical;
    for (int i = 0; i < 10; ++i) {
      Ref<engine::SceneObject> row = Scene().CreateObject("row", &list->GetTransform());
      row->GetTransform().SetLocalPosition({0, -100.0 * i, 0});
      Ref<UISprite> sprite = row->AddComponent<UISprite>();
      sprite->SetDimensions(300, 80);
      rows.push_back(row);
    }
    t->SetElement(kList, engine::Value(Ref<engine::SceneObject>(list)));
    Ref<engine::SceneObject> plain =
        Scene().CreateObject("plain", &TopScreen()->Object().GetTransform());
    plain->AddComponent<UIPanel>();
    t->SetElement(kPlainPanel, engine::Value(Ref<engine::SceneObject>(plain)));
    Step();
    return t;
  }
  std::vector<Ref<engine::SceneObject>> rows;
};

TEST_F(ScrollPanelTest, APanelMovesToItsTargetAtOnceOrNotAtAllWhenItCannotScroll) {
  Ref<core::IVTRefData> t = List();
  int finished = 0;
  // Makes a new callback for each call, all adding to the same counter, so the expected number
  // grows through the test.
  auto done = [&] { return Unbound<void()>([&] { ++finished; }); };
  X::MovePanelTo(*t, kPlainPanel, &rows[3]->GetTransform(), false, done());
  EXPECT_EQ(finished, 0) << "a panel that does not clip does not move";
  X::MovePanelToHotArea(*t, kPlainPanel, &rows[3]->GetTransform(), true, done());
  EXPECT_EQ(finished, 1) << "the hot-area move reports at once";

  Ref<UIPanel> panel = t->GetEngineElement<UIPanel>(kList);
  // Row 3 lies at y -300, so the panel rises by 300 to bring it to the middle. The clip offset
  // takes the opposite value, which keeps the visible window in place while the rows move under
  // it.
  X::MovePanelTo(*t, kList, &rows[3]->GetTransform(), false, done());
  EXPECT_EQ(finished, 2);
  EXPECT_NEAR(panel->GetTransform().LocalPosition().y, 300, 1e-3);
  EXPECT_NEAR(panel->GetTransform().LocalPosition().x, 0, 1e-3) << "a vertical list stays in x";
  EXPECT_NEAR(panel->clipOffset().y, -300, 1e-3);
  X::RepositionUIPanel(*t, kList);
  EXPECT_NEAR(panel->clipOffset().y, 0, 1e-3);
  EXPECT_NEAR(panel->GetTransform().LocalPosition().y, 0, 1e-3);
}

TEST_F(ScrollPanelTest, TheHotAreaIsTheViewsMiddleAndARowOutsideItIsBroughtIn) {
  Ref<core::IVTRefData> t = List();
  Ref<UIPanel> panel = t->GetEngineElement<UIPanel>(kList);
  // The area runs from y -80 to 80. A box reaching 140 sticks out by 140 - 80 = 60 and shifts by
  // -60; one starting at -150 is 70 short of -80 and shifts by 70.
  struct Case {
    float lo, hi, shift;
  } cases[] = {
      {-40, 40, 0},      // inside the middle 160 units
      {100, 140, -60},   // above: down by what sticks out
      {-150, -100, 70},  // below: up to the area's edge
  };
  for (const Case& c : cases) {
    glm::vec3 shift = X::CalculateHotAreaOffset(*panel, {-10, c.lo, 0}, {10, c.hi, 0});
    EXPECT_NEAR(shift.y, c.shift, 1e-3) << c.lo;
  }
  EXPECT_TRUE(X::IsInHotArea(*t, kList, &rows[0]->GetTransform()));
  EXPECT_FALSE(X::IsInHotArea(*t, kList, &rows[3]->GetTransform()));
  // Row 3 needs at least 260 upwards to bring its lower edge from -340 to -80. The move is not
  // animated, so the next check holds without a frame between.
  X::MovePanelToHotArea(*t, kList, &rows[3]->GetTransform(), false);
  EXPECT_TRUE(X::IsInHotArea(*t, kList, &rows[3]->GetTransform()));
}

TEST_F(SettersTest, TimelinesClearAndResetTweensStopAndShadersOutsideTheListAreIgnored) {
  Ref<core::IVTRefData> t = Table();
  Ref<engine::SceneObject> node =
      Scene().CreateObject("timeline", &TopScreen()->Object().GetTransform());
  Ref<nTweenGroup> group = node->AddComponent<nTweenGroup>();
  nTweener step;
  step.target = node;
  step.nStyle = nTweenStyle::Position;
  step.tweener.to = glm::vec4(0, 50, 0, 0);
  group->tweens.push_back(step);
  t->SetElement(800, engine::Value(Ref<engine::SceneObject>(node)));
  X::StartAnimation(*t, 800, true, true);
  // Lets the timeline run for about a sixth of a second, so the reset has a started animation to
  // undo.
  StepFrames(10);
  X::ResetAnimation(*t, 800);
  EXPECT_NEAR(node->GetTransform().LocalPosition().y, 0, 1e-3) << "back to its start";
  EXPECT_EQ(group->tweens.size(), 1u);
  // Resetting keeps the tween component that the timeline put on its target; clearing removes it.
  // Without this check the one after ClearAnimation would also pass if the tween had never been
  // made.
  ASSERT_TRUE(node->GetComponent<TweenPosition>());
  X::ClearAnimation(*t, 800);
  Step();
  EXPECT_FALSE(node->GetComponent<TweenPosition>()) << "its steps' tweens are gone";

  Ref<TweenAlpha> fade = node->AddComponent<TweenAlpha>();
  // The same node gets a second id, so the calls below reach the fade and the picture through 801.
  t->SetElement(801, engine::Value(Ref<engine::SceneObject>(node)));
  X::StopTween(*t, 801);
  // Stopping disables the tween but leaves the component on its object.
  EXPECT_FALSE(fade->Enabled());

  Ref<UITexture> picture = node->AddComponent<UITexture>();
  Ptr<engine::Shader> before = picture->shader();
  // Neither 99 nor -1 is an index in the shader list, so the texture keeps the very shader object
  // it had.
  X::SetTextureShader(*t, 801, 99);
  X::SetTextureShader(*t, 801, -1);
  EXPECT_EQ(picture->shader(), before);
}

}  // namespace
}  // namespace vt::ui::testing
