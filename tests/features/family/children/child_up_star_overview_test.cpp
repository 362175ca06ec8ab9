// The star abilities overview from the shipped template: one row per star ability, locked ones
// grey and red.
#include <gtest/gtest.h>

#include "features/family/children/child_up_star_all_ability_view.h"
#include "features/family/family_install.h"
#include "protocol/family/child_growth.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::family {
namespace {

using messages::ChildrenAdvanceInfo;
using messages::StudySkill;
using View = ChildUpStarAllAbilityView;
using Row = ChildUpStarAllAbilityItem;

// Only the name, state and star level vary between abilities; the description and icon are fixed.
// The test below treats state 1 as unlocked and state 0 as locked.
Ptr<StudySkill> Ability(const std::string& name, int8_t state, int32_t star) {
  auto skill = MakePtr<StudySkill>();
  skill->SetSkill_name(name);
  skill->SetDesc("Strikes twice.");
  skill->SetSkill_icon(7001);
  skill->SetState(state);
  skill->SetStarLvl(star);
  return skill;
}

class ChildUpStarOverviewTest : public vt::testing::FeatureTest {
 protected:
  ChildUpStarOverviewTest() {
    Install(Scene().Registry());
    // The components member is initialised before this body runs, so it is already built when it
    // is installed.
    vt::testing::PackedComponents::Install(components);
  }
  // The destructor body runs before the members are destroyed, so the components are uninstalled
  // while the object still exists.
  ~ChildUpStarOverviewTest() override { vt::testing::PackedComponents::Uninstall(); }
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(ChildUpStarOverviewTest, ListsEveryStarAbilityLockedOnesRed) {
  Ref<View> view = RefCast<View>(OpenTemplate(
      View::kSceneId, vt::testing::PackedTemplate(View::kSceneId), Row(View::kSceneId)));
  ASSERT_TRUE(view);
  auto advance = MakePtr<ChildrenAdvanceInfo>();
  advance->SetSpecial_addStr(
      List<Ptr<StudySkill>>({Ability("Twin Blade", 1, 2), Ability("Iron Wall", 0, 5)}));
  view->Init(advance);
  ASSERT_EQ(view->childUpStarAllAbilityItems.size(), 2u);
  auto label = [&](size_t k) {
    return view->childUpStarAllAbilityItems[k]->RefData()->GetEngineElement<ui::UILabel>(
        Row::TextLabel);
  };
  // A row joins name and description with a colon and no space. The star levels 2 and 5 do not
  // show up in this text.
  EXPECT_EQ(label(0)->text(), "Twin Blade:Strikes twice.");
  EXPECT_EQ(label(0)->color(), glm::vec4(1, 1, 1, 1));
  EXPECT_EQ(label(1)->text(), "Iron Wall:Strikes twice.");
  EXPECT_EQ(label(1)->color(), glm::vec4(1, 0.47f, 0.42f, 1));
  EXPECT_FALSE(view->RefData()->GetEngineElementSceneObject(View::EmptyLabel)->ActiveSelf());
  // The same view is initialised again with a record that has no ability list, so the empty label
  // must come on although rows were shown before.
  view->Init(MakePtr<ChildrenAdvanceInfo>());
  EXPECT_TRUE(view->RefData()->GetEngineElementSceneObject(View::EmptyLabel)->ActiveSelf());
}

}  // namespace
}  // namespace vt::family
