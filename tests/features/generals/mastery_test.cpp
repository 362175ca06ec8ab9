#include <gtest/gtest.h>

#include <string>

#include "features/generals/pages/mastery/general_mastery_attribute_panel.h"
#include "features/generals/pages/pages_install.h"
#include "protocol/general/general.h"
#include "protocol/general/growth_line.h"
#include "protocol/general/mastery.h"
#include "protocol/item/resource.h"
#include "resources/loader/load_under.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::generals {
namespace {

using messages::GeneralMasterySkill;
using messages::VTQ_GeneralMasteryResponse;
using Panel = GeneralMasteryAttributePanel;

constexpr int kHostScene = 160002;

class HostView : public ui::VTSceneViewerNoneResponse {};

Ptr<GeneralMasterySkill> Ability(int32_t id, const char* condition) {
  auto skill = MakePtr<GeneralMasterySkill>(id);
  skill->SetSkill_name("Ability " + std::to_string(id));
  skill->SetUnlockCondition(condition);
  return skill;
}

class MasteryTest : public vt::testing::FeatureTest {
 protected:
  MasteryTest() { InstallPages(Scene().Registry()); }
  void SetUp() override {
    vt::testing::PackedComponents::Install(packed);
    host = OpenScreen<HostView>(kHostScene, [](vt::testing::ScreenBuilder& b) { b.Node(210); });
    resources::LoadUnder<Panel>(Panel::kComponentId,
                                *host->RefData()->GetEngineElementTransform(210),
                                Bind(&*host, [this](Ref<Panel> loaded) { panel = loaded; }));
    Step();
    ASSERT_TRUE(panel);
    auto zhao = MakePtr<messages::VTQ_GeneralResponse>();
    zhao->SetGeneral_id(190001);
    panel->SetGeneral(zhao);
  }
  void TearDown() override { vt::testing::PackedComponents::Uninstall(); }
  bool Shown(int id) { return panel->RefData()->GetEngineElementSceneObject(id)->ActiveSelf(); }

  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<HostView> host;
  Ref<Panel> panel;
};

TEST_F(MasteryTest, AnswersFillTheAbilitiesAndTheCostAndAChangeTouchesOnlyTheAbilitiesItNames) {
  EXPECT_FALSE(Shown(Panel::RestraintGroup)) << "hidden until an answer brings the icon";
  auto full = MakePtr<VTQ_GeneralMasteryResponse>();
  full->SetReqType(Panel::WholeList);
  full->SetGeneralMasterySkills({Ability(701, ""), Ability(702, "Opens at mastery 3")});
  auto money = MakePtr<messages::VTQ_ResourceResponse>(int8_t{1});
  money->SetNum(25000);
  full->SetUpResource(List<Ptr<messages::VTQ_ResourceResponse>>{money});
  full->SetRestraint_icon(155);
  Push(messages::ResponseId::GeneralMastery, full);
  ASSERT_EQ(panel->Abilities().size(), 2u);
  EXPECT_TRUE(Shown(Panel::CostGroup));
  EXPECT_TRUE(Shown(Panel::RestraintGroup));
  Ref<core::IVTRefData> locked = panel->Abilities()[1]->RefData();
  EXPECT_TRUE(
      locked->GetEngineElementSceneObject(GeneralMasteryAttributeAbilityItem::ConditionLabel)
          ->ActiveSelf());

  auto change = MakePtr<VTQ_GeneralMasteryResponse>();
  change->SetReqType(Panel::Changed);
  change->SetGeneralMasterySkills({Ability(702, ""), Ability(799, "")});
  change->SetUpResource({});
  Push(messages::ResponseId::GeneralMastery, change);
  EXPECT_FALSE(
      locked->GetEngineElementSceneObject(GeneralMasteryAttributeAbilityItem::ConditionLabel)
          ->ActiveSelf());
  EXPECT_EQ(panel->Abilities().size(), 2u) << "an ability no item holds adds none";
  EXPECT_FALSE(Shown(Panel::CostGroup)) << "an empty cost hides the cost";
}

}  // namespace
}  // namespace vt::generals
