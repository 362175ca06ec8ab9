/*
 * Checks the medal panel against pushed medal answers: the level texts, the locked and unlocked
 * groups, the skills' states and the tip that a skill opens. The fixture sets the texts first,
 * then loads the panel under a host node and gives it a general. Later answers build on the page
 * left by earlier ones, so the order of pushes within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/loader/load_under.h"
#include "features/generals/pages/medal/general_medal_panel.h"
#include "features/generals/pages/pages_install.h"
#include "protocol/general/general.h"
#include "protocol/general/growth_line.h"
#include "protocol/general/medal.h"
#include "resources/tips/official_mini_skill_tip.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::generals {
namespace {

using messages::GenralMedalSkill;
using messages::VTQ_GenralMedalResponse;
using Panel = GeneralMedalPanel;

constexpr int kHostScene = 160002;

class HostView : public ui::VTSceneViewerNoneResponse {};

// Builds three skills needing levels 1, 3 and 5, and marks as open those the level reaches. Level
// 2 gives states 1, 0, 0 and level 3 gives 1, 1, 0, while -1 leaves them all at 0.
Ptr<VTQ_GenralMedalResponse> Medal(int32_t level, int32_t next) {
  auto medal = MakePtr<VTQ_GenralMedalResponse>(int8_t{0});
  medal->SetMedalLevel(level);
  medal->SetNextMedalLevel(next);
  auto skills = List<Ptr<GenralMedalSkill>>::Make();
  for (int32_t required : {1, 3, 5}) {
    auto skill = MakePtr<GenralMedalSkill>();
    skill->SetName("Skill at " + std::to_string(required));
    skill->SetDesc("Defence +8%.");
    skill->SetRequiredLevel(required);
    skill->SetState(required <= level ? 1 : 0);
    skills.Add(skill);
  }
  medal->SetGenralMedalSkillList(skills);
  return medal;
}

class MedalTest : public vt::testing::FeatureTest {
 protected:
  MedalTest() {
    InstallPages(Scene().Registry());
    // The skills' tip is one of the shared tips, which the client's resources install.
    resources::OfficialMiniSkillTip::Describe(Scene().Registry());
  }
  void SetUp() override {
    vt::testing::PackedComponents::Install(packed);
    // The level text has a place for the number, so a next level of 3 reads "Level 3". The
    // requirement text starts with a space because it is joined straight onto such a level.
    SetText(Panel::kLevelText, "Level {0}");
    SetText(Panel::kTopLevelText, "Top level");
    SetText(Panel::kRequirementText, " is needed.");
    host = OpenScreen<HostView>(kHostScene, [](vt::testing::ScreenBuilder& b) { b.Node(18); });
    app::LoadUnder<Panel>(Panel::kComponentId, *host->RefData()->GetEngineElementTransform(18),
                          Bind(&*host, [this](Ref<Panel> loaded) { panel = loaded; }));
    Step();
    ASSERT_TRUE(panel);
    auto zhao = MakePtr<messages::VTQ_GeneralResponse>();
    zhao->SetGeneral_id(190001);
    panel->SetGeneral(zhao);
  }
  void TearDown() override { vt::testing::PackedComponents::Uninstall(); }
  std::string Text(int id) { return *ui::VTRefDataExtension::GetText(*panel->RefData(), id); }
  bool Shown(int id) { return panel->RefData()->GetEngineElementSceneObject(id)->ActiveSelf(); }
  // Reads the states from the records the items hold, in item order, so it also shows that the
  // items were given the new answer's records.
  std::vector<int8_t> States() {
    std::vector<int8_t> states;
    for (const auto& item : panel->Skills()) states.push_back(item->Resp->State());
    return states;
  }

  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<HostView> host;
  Ref<Panel> panel;
};

TEST_F(MedalTest, ALockedMedalShowsLevelZeroAndItsUnlockCostAndARaiseOpensTheSkillsItReaches) {
  // Level -1 is the locked medal, and the page must show it as 0, not as the raw number.
  Push(messages::ResponseId::GenralMedal, Medal(-1, 0));
  EXPECT_EQ(Text(Panel::LevelNumber), "0");
  EXPECT_TRUE(Shown(Panel::LockedGroup));
  EXPECT_FALSE(Shown(Panel::UnlockedGroup));

  Push(messages::ResponseId::GenralMedal, Medal(2, 3));
  EXPECT_EQ(Text(Panel::NextLevelLabel), "Level 3");
  EXPECT_EQ(States(), (std::vector<int8_t>{1, 0, 0}));
  panel->OnFunction(71);  // raise
  // The next level equals the level reached, which is how an answer says that nothing higher is
  // left; the label then changes from "Level 3" to "Top level".
  Push(messages::ResponseId::GenralMedal, Medal(3, 3));
  for (int i = 0; i < 60; ++i) Step();  // the raise's animation, then the page
  EXPECT_EQ(Text(Panel::LevelNumber), "3");
  EXPECT_EQ(Text(Panel::NextLevelLabel), "Top level");
  EXPECT_EQ(States(), (std::vector<int8_t>{1, 1, 0})) << "level 3 opens the skills up to 3";
}

TEST_F(MedalTest, ASkillsTipTellsTheLevelItStillNeeds) {
  Push(messages::ResponseId::GenralMedal, Medal(3, 4));
  struct Case {
    size_t skill;
    std::string desc;
  };
  // At level 3 the skill at index 2 needs 5, so its tip gains the red line. The skill at index 1
  // needs exactly 3, which counts as reached, so its description stays bare.
  for (const Case& c :
       {Case{2, "Defence +8%.\n\n[FF0000]Level 5 is needed.[-]"}, Case{1, "Defence +8%."}}) {
    panel->Skills().at(c.skill)->_OnFunction(GeneralMedalItem::TipKey);
    Step();
    Ref<resources::OfficialMiniSkillTip> tip =
        panel->RefData()
            ->GetEngineElementSceneObject(Panel::TipParent)
            ->GetComponentInChildren<resources::OfficialMiniSkillTip>();
    ASSERT_TRUE(tip);
    EXPECT_EQ(*ui::VTRefDataExtension::GetText(*tip->RefData(),
                                               resources::OfficialMiniSkillTip::SkillDescLabel),
              c.desc);
    // The lookup above takes a single tip under the parent, so the old one must be gone at once or
    // the next case could read its text.
    tip->Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&tip->Object()));
  }
}

}  // namespace
}  // namespace vt::generals
