#include <gtest/gtest.h>

#include <vector>

#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/quad_widget.h"
#include "ui/toolkit/ui_test_fixture.h"

namespace vt::ui::testing {
namespace {

// A row of grouped tabs, each lit by a mark of its own, made as a screen makes them: cloned,
// shown and one of them chosen before any has started.
class ToggleTest : public UITest {
 protected:
  std::vector<Ref<UIToggle>> Row(int count, int group = 8) {
    std::vector<Ref<UIToggle>> row;
    for (int i = 0; i < count; ++i) {
      Ref<QuadWidget> tab = AddWidget<QuadWidget>("tab", {150.0f * i, 0}, {120, 60}, 1);
      Ref<QuadWidget> mark = AddWidget<QuadWidget>("on", {0, 0}, {120, 60}, 2, &tab->Object());
      Ref<UIToggle> toggle = tab->Object().AddComponent<UIToggle>();
      toggle->group = group;
      toggle->activeSprite = mark;
      row.push_back(toggle);
    }
    return row;
  }
  static float Mark(const Ref<UIToggle>& toggle) { return toggle->activeSprite->alpha(); }
};

// The market makes its quality tabs again when a shop's answer follows the opening one in the
// same frame: the old row goes at the frame's end and the new row's first tab is chosen. The
// old row's start must not take the choice back.
TEST_F(ToggleTest, TheLatestChoiceOfAGroupHoldsThoughTheTabsStartLater) {
  std::vector<Ref<UIToggle>> old = Row(3);
  old[0]->Set(true, false);
  for (const Ref<UIToggle>& t : old) Scene().Destroy(Ref<engine::SceneObject>(&t->Object()));
  std::vector<Ref<UIToggle>> shown = Row(3);
  shown[0]->Set(true, false);
  Step();
  Step();
  EXPECT_TRUE(shown[0]->value());
  EXPECT_FLOAT_EQ(Mark(shown[0]), 1.0f) << "the chosen tab is not lit";
  for (int i : {1, 2}) {
    EXPECT_FALSE(shown[i]->value()) << i;
    EXPECT_FLOAT_EQ(Mark(shown[i]), 0.0f) << i;
  }
}

// The second of one row chosen before the row starts wins over a first chosen earlier; a
// toggle of another group keeps its own choice.
TEST_F(ToggleTest, ChoosingAnotherTabBeforeTheStartUnchoosesTheFirstOnly) {
  std::vector<Ref<UIToggle>> row = Row(3);
  std::vector<Ref<UIToggle>> other = Row(1, 9);
  other[0]->Set(true, false);
  row[0]->Set(true, false);
  row[2]->Set(true, false);
  Step();
  EXPECT_FALSE(row[0]->value());
  EXPECT_FLOAT_EQ(Mark(row[0]), 0.0f);
  EXPECT_TRUE(row[2]->value());
  EXPECT_FLOAT_EQ(Mark(row[2]), 1.0f);
  EXPECT_TRUE(other[0]->value());
  // Once started, a tap's choice moves the mark as before.
  row[1]->Set(true, false);
  Step();
  EXPECT_TRUE(row[1]->value());
  EXPECT_FALSE(row[2]->value());
}

}  // namespace
}  // namespace vt::ui::testing
