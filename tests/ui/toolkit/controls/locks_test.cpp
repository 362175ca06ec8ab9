/*
 * Drives real controls through injected taps and drags to check that three separate input locks
 * each block all of them, and that input works again once the locks are off. The fixture builds
 * the scene once per test, and Work() plays the same gestures on it every time. The test runs
 * Work() under each lock in turn, comparing clicks, toggle values, list height and the card's
 * parent with their starting state. A last unlocked run must change all four, which proves the
 * gestures really reach the controls.
 */
#include <gtest/gtest.h>

#include "ui/toolkit/controls/ui_button.h"
#include "ui/toolkit/controls/ui_drag_drop_item.h"
#include "ui/toolkit/controls/ui_drag_scroll_view.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/quad_widget.h"
#include "ui/toolkit/ui_test_fixture.h"

namespace vt::ui::testing {
namespace {

// One screen with a button, two grouped toggles, a scrolled list and a card to drop on a
// target, worked by injected input; each input lock must stop every one of them.
class LocksTest : public UITest {
 protected:
  LocksTest() {
    mat = MakeMaterial("screen");
    button = Widget("button", {-500, 250}, {120, 60});
    EventDelegate::Add(button->Object().AddComponent<UIButton>()->onClick,
                       Unbound<void()>([this] { ++clicks; }));
    // Only the first tab starts on. Both share group 1, so choosing the second must also switch
    // the first off, as the last run expects.
    for (int i = 0; i < 2; ++i) {
      Ref<QuadWidget> tab = Widget("tab", {-300.0f + 150 * i, 250}, {120, 60});
      Ref<UIToggle> t = tab->Object().AddComponent<UIToggle>();
      t->group = 1;
      t->startsActive = i == 0;
      tabs.push_back(t);
    }
    Ref<engine::SceneObject> viewGo = AddObject("list");
    viewGo->GetTransform().SetLocalPosition({-300, -100, 0});
    Ref<UIPanel> panel = viewGo->AddComponent<UIPanel>();
    panel->SetDepth(1);
    panel->SetClipping(UIPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, 300, 300});
    list = viewGo->AddComponent<UIScrollView>();
    list->movement = UIScrollView::Movement::Vertical;
    // Row centres run from 120 down to -1020 in a clip 300 high, so the list has plenty of room to
    // scroll.
    for (int i = 0; i < 20; ++i) {
      Ref<QuadWidget> row = Widget("row", {0, 120.0f - 60 * i}, {280, 56}, viewGo.Get());
      row->Object().AddComponent<UIDragScrollView>();
      rows.push_back(row);
    }
    target = Widget("target", {400, -100}, {300, 300});
    target->Object().AddComponent<UIDragDropContainer>();
    // The card starts under a parent of its own, so a drop shows as a change of parent.
    Ref<engine::SceneObject> home = AddObject("home");
    card = Widget("card", {300, 200}, {100, 60}, home.Get());
    card->Object().AddComponent<UIDragDropItem>();
    Step();
  }
  Ref<QuadWidget> Widget(const char* name, glm::vec2 pos, glm::ivec2 size,
                         engine::SceneObject* parent = nullptr) {
    Ref<QuadWidget> w = AddWidget<QuadWidget>(name, pos, size, 3, parent, true);
    w->SetMaterial(mat);
    return w;
  }
  // Taps the button and the second tab, flicks the list, drops the card on the target.
  void Work() {
    glm::vec2 b = ScreenPointOf(*button);
    Player().Tap(b.x, b.y);
    glm::vec2 t = ScreenPointOf(*tabs[1]->Object().GetComponent<UIWidget>());
    Player().Tap(t.x, t.y);
    // Row 2 sits at 120 - 60 * 2 = 0, the middle of the clip, so the drag starts on a visible row.
    glm::vec2 r = ScreenPointOf(*rows[2]);
    Player().Drag(r, r + glm::vec2(0, 100), 3);
    StepFrames(20);
    Player().Drag(ScreenPointOf(*card), ScreenPointOf(*target), 5);
    StepFrames(2);
  }
  bool Dropped() { return card->GetTransform().Parent() == &target->GetTransform(); }
  double ListY() { return list->GetTransform().LocalPosition().y; }

  Ptr<engine::Material> mat;
  Ref<QuadWidget> button;
  std::vector<Ref<UIToggle>> tabs;
  Ref<UIScrollView> list;
  std::vector<Ref<QuadWidget>> rows;
  Ref<QuadWidget> target;
  Ref<QuadWidget> card;
  int clicks = 0;
};

TEST_F(LocksTest, EveryLockStopsEveryControlAndUnlockingRestoresThem) {
  struct Lock {
    const char* name;
    void (*set)(bool);
  } locks[] = {{"system", &UICamera::SetIsLockBySys},
               {"guide", &UICamera::SetIsLockByGuide},
               {"network", &UICamera::SetIsLockByNet}};
  double listY = ListY();
  for (const Lock& lock : locks) {
    lock.set(true);
    Work();
    // Unlocking before the checks leaves the next pass with just its own lock set.
    lock.set(false);
    EXPECT_EQ(clicks, 0) << lock.name;
    EXPECT_TRUE(tabs[0]->value()) << lock.name;
    EXPECT_FALSE(tabs[1]->value()) << lock.name;
    EXPECT_EQ(ListY(), listY) << lock.name;
    EXPECT_FALSE(Dropped()) << lock.name;
  }
  Work();
  // The count is never reset, so exactly 1 also shows that no tap made under a lock was delivered
  // late.
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(tabs[0]->value());
  EXPECT_TRUE(tabs[1]->value());
  // The flick carried the list on past where the finger let go.
  EXPECT_GT(ListY(), listY + 80);
  EXPECT_TRUE(Dropped());
}

}  // namespace
}  // namespace vt::ui::testing
