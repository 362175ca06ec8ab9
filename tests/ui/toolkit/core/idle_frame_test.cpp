// Proves that frames of an unchanged UI allocate nothing and rebuild no geometry: this program's
// global operator new counts the allocations made while a test has counting switched on.
#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "support/counting_new.h"
#include "ui/toolkit/controls/ui_button.h"
#include "ui/toolkit/controls/ui_drag_scroll_view.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/ui_atlas.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/ui_test_fixture.h"

using vt::testing::counting_new::allocations;
using vt::testing::counting_new::counting;

namespace vt::ui::testing {
namespace {

constexpr int kWidgets = 1000;
constexpr int kWarmUpFrames = 10;
constexpr int kCountedFrames = 60;

TEST_F(UITest, FramesOfAnUnchangedUIAllocateNothing) {
  Ref<UIAtlas> atlas = AddObject("atlas")->AddComponent<UIAtlas>();
  atlas->material = MakeMaterial("atlas");
  for (const char* name : {"a", "b", "c"}) {
    UISpriteData s;
    s.name = name;
    s.SetRect(0, 0, 2, 2);
    atlas->mSprites.push_back(s);
  }
  Ref<engine::SceneObject> viewGo = AddObject("view");
  Ref<UIPanel> view = viewGo->AddComponent<UIPanel>();
  view->SetClipping(UIPanel::Clipping::SoftClip);
  view->SetBaseClipRegion({0, 0, 1200, 700});
  viewGo->AddComponent<UIScrollView>()->movement = UIScrollView::Movement::Vertical;
  std::vector<Ref<UISprite>> sprites;
  for (int i = 0; i < kWidgets; ++i) {
    // Rows of 40 sprites, 30 units apart, from the top left.
    const int column = i % 40;
    const int row = i / 40;
    Ref<UISprite> s = AddWidget<UISprite>("s", {column * 30.0f - 600, row * -30.0f + 300}, {28, 28},
                                          i % 7, viewGo.Get(), i % 10 == 0);
    s->SetAtlas(atlas);
    s->SetSpriteName(i % 2 == 0 ? "a" : "b");
    s->SetType(i % 3 == 0 ? UIBasicSprite::Type::Sliced : UIBasicSprite::Type::Simple);
    if (i % 10 == 0) {
      s->Object().AddComponent<UIButton>();
      s->Object().AddComponent<UIDragScrollView>();
    }
    sprites.push_back(s);
  }
  // The pointer rests over the UI, so the input camera casts its ray every frame.
  InputSystem().InjectMouseMove({500, 300});
  StepFrames(kWarmUpFrames);
  int rebuilds = UIPanel::RebuildCount();
  int fills = 0;
  for (const Ref<UISprite>& s : sprites) fills += s->FillCount();

  // The counter counts: one allocation shows as one.
  allocations = 0;
  counting = true;
  int* volatile probe = new int(1);
  delete probe;
  counting = false;
  ASSERT_EQ(allocations.load(), 1);

  allocations = 0;
  counting = true;
  StepFrames(kCountedFrames);
  counting = false;

  EXPECT_EQ(allocations.load(), 0);
  EXPECT_EQ(UIPanel::RebuildCount(), rebuilds);
  int after = 0;
  for (const Ref<UISprite>& s : sprites) after += s->FillCount();
  EXPECT_EQ(after, fills);
  EXPECT_EQ(view->drawCalls.size(), 1u);
}

}  // namespace
}  // namespace vt::ui::testing
