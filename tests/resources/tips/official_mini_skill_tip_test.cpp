/*
 * Checks a skill tip that is filled either from loose values through Init or from a skill record
 * through SetSkillData, and that its close key removes it. SetUp opens one empty host, and MakeTip
 * hangs a tip with sample words under it, so sample words still standing after a call show that
 * the input was ignored. Text looks at whichever tip the fixture holds at that moment.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "protocol/general/skill.h"
#include "resources/tips/official_mini_skill_tip.h"
#include "ui/framework/components/component_fixture.h"

namespace vt::resources::testing {
namespace {

using Tip = OfficialMiniSkillTip;

class OfficialMiniSkillTipTest : public ui::testing::ComponentTest {
 protected:
  void SetUp() override {
    host = OpenScreen<ui::testing::HostView>(ui::testing::kHostScene,
                                             [](vt::testing::ScreenBuilder&) {});
    tip = MakeTip();
  }
  // A tip laid out as its template lays it out, but for the icon.
  Ref<Tip> MakeTip() {
    Ref<engine::SceneObject> node = Scene().CreateObject("tip", &host->Object().GetTransform());
    node->SetLayer(kUILayer);
    vt::testing::ScreenBuilder parts(Scene(), *node, kUILayer);
    parts.Node(Tip::OwnFrame);
    parts.Label(Tip::SkillNameLabel, "Name");
    parts.Label(Tip::SkillDescLabel, "Description");
    return node->AddComponent<Tip>();
  }
  std::string Text(int id) { return LabelText(*tip->RefData(), id); }

  Ref<ui::testing::HostView> host;
  Ref<Tip> tip;
};

TEST_F(OfficialMiniSkillTipTest, TheSubViewContainersValuesFillTheTipWithoutItsOwnFrame) {
  struct Case {
    const char* what;
    std::vector<std::any> datas;
    std::string name, desc;
  };
  const std::vector<Case> cases = {
      {"name, description and icon",
       {std::string("Dragon Charge"), std::string("Stuns for one turn."), int32_t{153}},
       "Dragon Charge",
       "Stuns for one turn."},
      {"too few values",
       {std::string("Dragon Charge"), std::string("Stuns.")},
       "Name",
       "Description"},
      {"values that are no texts", {int32_t{1}, 2.5, int32_t{153}}, "Name", "Description"},
  };
  for (const Case& c : cases) {
    // A fresh tip for each case: on a shared one, \"Dragon Charge\" from the first case would
    // still stand where the later cases expect \"Name\".
    tip = MakeTip();
    tip->Init(c.datas);
    // The frame goes even when the values themselves are refused.
    EXPECT_FALSE(Shown(*tip->RefData(), Tip::OwnFrame)) << c.what;
    EXPECT_EQ(Text(Tip::SkillNameLabel), c.name) << c.what;
    EXPECT_EQ(Text(Tip::SkillDescLabel), c.desc) << c.what;
  }
}

TEST_F(OfficialMiniSkillTipTest, ASkillRecordFillsItAndItsCloseButtonRemovesIt) {
  auto skill = MakePtr<messages::VTQ_GeneralSkillResponse>();
  skill->SetSkill_name("Iron Wall");
  skill->SetDesc("Raises defence by 30% for two turns.");
  tip->SetSkillData(skill);
  // A null record after a real one must leave the texts alone, so the checks follow both calls.
  tip->SetSkillData(nullptr);
  EXPECT_EQ(Text(Tip::SkillNameLabel), "Iron Wall");
  EXPECT_EQ(Text(Tip::SkillDescLabel), "Raises defence by 30% for two turns.");
  EXPECT_TRUE(Shown(*tip->RefData(), Tip::OwnFrame)) << "standing on its own";

  // This Ref turns false once the object is destroyed, which is how the removal is seen; the steps
  // below give a destroy time to take effect.
  Ref<engine::SceneObject> object(&tip->Object());
  tip->_OnFunction(Tip::CloseKey + 1);
  Step();
  EXPECT_TRUE(object) << "another key does nothing";
  tip->_OnFunction(Tip::CloseKey);
  Step();
  EXPECT_FALSE(object);
}

}  // namespace
}  // namespace vt::resources::testing
