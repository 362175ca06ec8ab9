// The soldier-type page's two dialogs, loaded by the page from the shipped content for the
// answers that open them: the category switch and an effect's levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/loader/load_under.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/army/general_pages/category_switch_viewer.h"
#include "features/army/general_pages/vtq_category_upgrade_viewer.h"
#include "features/army/general_pages/vtq_soldier_type_page.h"
#include "protocol/general/general.h"
#include "protocol/general/skill.h"
#include "protocol/general/soldier_category.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "resources/tips/official_mini_skill_tip.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/generals/soldier_type_item.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/core/ui_sprite.h"

namespace vt::army {
namespace {

using messages::VTQ_GeneralCategoryAllResponse;
using messages::VTQ_GeneralCategoryChangeResponse;
using messages::VTQ_GeneralCategoryEffectResponse;
using messages::VTQ_GeneralCategoryRequest;
using messages::VTQ_ResourceResponse;
using Costs = List<Ptr<VTQ_ResourceResponse>>;
using Ext = ui::VTRefDataExtension;
// The general that the fixture gives the page. The switch request is expected to carry this same
// id back.
constexpr int32_t kGeneral = 190001;
constexpr int32_t kManual = 3101;

// Builds one cost in either of two forms. Cost(500) is of type 1 with no item detail, while
// Cost(5, kManual) is of type 0 and carries a detail for item 3101. An item of 0 selects the first
// form, so 0 cannot stand for a real item here.
Ptr<VTQ_ResourceResponse> Cost(int32_t num, int32_t item = 0) {
  auto cost = MakePtr<VTQ_ResourceResponse>();
  cost->SetType(item == 0 ? 1 : 0);
  cost->SetNum(num);
  if (item != 0) {
    auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
    detail->SetItemId(item);
    cost->SetItemDetail(detail);
  }
  return cost;
}

Ptr<messages::VTQ_GeneralSkillResponse> Skill(int32_t id, const char* name) {
  auto skill = MakePtr<messages::VTQ_GeneralSkillResponse>();
  skill->SetSkill_id(id);
  skill->SetSkill_name(name);
  skill->SetSkill_icon(151);
  return skill;
}

// Makes one side of the switch dialog. Only 1011 gets the first name and icon; any other id gets
// the second pair. Skill ids follow from the category, so 1011 has 10111 and 10112. In these tests
// state 1 marks the category in force and state 0 one that can be switched to.
Ptr<VTQ_GeneralCategoryChangeResponse> Choice(int32_t id, int8_t state, const Costs& costs) {
  auto choice = MakePtr<VTQ_GeneralCategoryChangeResponse>();
  choice->SetCategory_id(id);
  choice->SetCategory_name(id == 1011 ? "Tiger Guard" : "Wolf Riders");
  choice->SetIcon(id == 1011 ? 4060100 : 4060200);
  choice->SetDesc("Soldiers of " + std::to_string(id));
  choice->SetSkillList({Skill(id * 10 + 1, "First"), Skill(id * 10 + 2, "Second")});
  // A null list leaves the condition list unset, whereas a list that exists but is empty is still
  // handed over, which the free-category test relies on.
  if (costs) choice->SetItemConditionList(costs);
  choice->SetState(state);
  return choice;
}

Ptr<VTQ_GeneralCategoryAllResponse> Choices(
    int8_t respType, const std::vector<Ptr<VTQ_GeneralCategoryChangeResponse>>& list) {
  auto answer = MakePtr<VTQ_GeneralCategoryAllResponse>();
  answer->SetRespType(respType);
  auto choices = List<Ptr<VTQ_GeneralCategoryChangeResponse>>::Make();
  for (const auto& c : list) choices.Add(c);
  answer->SetCategoryChangeList(choices);
  return answer;
}

// Levels at the given states; the one given a skill grants it, the others attack.
Ptr<VTQ_GeneralCategoryAllResponse> Levels(int8_t respType, std::vector<int8_t> states,
                                           int skillAt = -1, const Costs& costs = nullptr) {
  auto answer = MakePtr<VTQ_GeneralCategoryAllResponse>();
  answer->SetRespType(respType);
  auto list = List<Ptr<VTQ_GeneralCategoryEffectResponse>>::Make();
  for (size_t i = 0; i < states.size(); ++i) {
    auto level = MakePtr<VTQ_GeneralCategoryEffectResponse>();
    // The same effect id as in FullState. These answers carry no effect name, so the name that the
    // dialog shows has to come from the state the page already holds.
    level->SetCategory_effect_id(202);
    // Levels count from 1 while skillAt is an index from 0: with skillAt 2, the third entry, level
    // 3, grants the skill.
    level->SetCategory_effect_level(static_cast<int32_t>(i + 1));
    level->SetState(states[i]);
    // Without costs of its own, each level asks 500 of the plain cost and 5 of the manual, in that
    // order. The dialog's first and second cost texts follow the order of this list.
    level->SetListResponse(costs ? costs : Costs{Cost(500), Cost(5, kManual)});
    // The cast keeps the comparison signed, so the default of -1 matches no level and all of them
    // get attributes.
    if (static_cast<int>(i) == skillAt) {
      level->SetSkill(Skill(203, "Thunder Charge"));
    } else {
      level->SetAttributeMap({{7, 150}});
    }
    list.Add(level);
  }
  answer->SetCategoryEffectList(list);
  return answer;
}

// The state that the page needs before an effect can be tapped: one category, 1021, holding one
// effect, 202. The ids must agree with those in Levels and with the ones expected in the raise
// request.
Ptr<VTQ_GeneralCategoryAllResponse> FullState() {
  auto effect = MakePtr<messages::VTQ_GeneralCategoryEffectInfoResponse>();
  effect->SetCategory_id(1021);
  effect->SetCategory_effect_id(202);
  effect->SetCategory_effect_name("Lance Drill");
  effect->SetMax_level(3);
  auto category = MakePtr<messages::VTQ_GeneralCategoryResponse>();
  category->SetCategory_id(1021);
  category->SetState(1);
  category->SetCategoryEffectInfoList({effect});
  auto answer = MakePtr<VTQ_GeneralCategoryAllResponse>();
  answer->SetRespType(VTQSoldierTypePage::FullState);
  answer->SetCategoryList({category});
  return answer;
}

// Loads the page under a holder object and feeds it a general and a full state, so that each test
// starts with one effect to tap. Tests then push answers with Show, read the dialogs that the page
// opens, and check the requests that come back through Sent. The dialogs are reached through the
// page, not built by the tests.
class CategoryDialogsTest : public vt::testing::FeatureTest {
 protected:
  CategoryDialogsTest() {
    VTQSoldierTypePage::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(VTQCategoryUpgradeViewer::kCompleteText, "{0} completed!");
    // The leading space matters: this text is appended to the completion text, giving "Lance Drill
    // completed! Gained Thunder Charge."
    SetText(VTQCategoryUpgradeViewer::kSkillGainedText, " Gained {0}.");
    SetText(ui::SoldierTypeItem::kLevelText, "{0}/{1}");
    Ref<engine::SceneObject> holder = Scene().CreateObject("holder");
    // The page is handed over through the callback, which stores it in the fixture; the step after
    // this call comes before its first use.
    app::LoadUnder<VTQSoldierTypePage>(
        VTQSoldierTypePage::kComponentId, holder->GetTransform(),
        Unbound<void(Ref<VTQSoldierTypePage>)>([this](Ref<VTQSoldierTypePage> p) { page = p; }));
    Step();
    auto general = MakePtr<messages::VTQ_GeneralResponse>();
    general->SetGeneral_id(kGeneral);
    general->SetSoldiers_type(3);
    page->SetGeneral(general);
    Show(FullState());
  }
  // The destructor body runs before the members are destroyed, so the components are uninstalled
  // while the fixture still holds them.
  ~CategoryDialogsTest() override { vt::testing::PackedComponents::Uninstall(); }

  // Delivers an answer as the server's category response, then runs three frames so that the page
  // can act on it and its dialog can load before a test looks.
  void Show(const Ptr<VTQ_GeneralCategoryAllResponse>& answer) {
    Push(messages::ResponseId::GeneralCategoryAll, answer);
    StepFrames(3);
  }
  std::vector<Ptr<VTQ_GeneralCategoryRequest>> Sent() {
    return Requests<VTQ_GeneralCategoryRequest>(messages::RequestId::GeneralCategory);
  }
  // Counts category requests of every ReqType, not just page loads: a switch or a raise adds one
  // as well. Tests therefore compare it with a count taken just before the action.
  size_t Loads() { return Sent().size(); }
  static bool Shown(core::IVTRefData& t, int id) {
    return core::VTRefDataBaseExtension::GetVisible(t, id, true);
  }
  // A cost cell says its amount itself, large enough to read.
  static bool WritesItsAmount(const Ref<ui::ItemCellView>& cell) {
    return cell && (cell->IsVisible(ui::ItemCellView::HaveNeedLabel) ||
                    cell->IsVisible(ui::ItemCellView::RequiredLabel));
  }
  // A missing text reads as "(none)", which keeps it apart from a text that is present but empty.
  static std::string Text(core::IVTRefData& t, int id) {
    const std::string* text = Ext::GetText(t, id);
    return text ? *text : std::string("(none)");
  }
  // Taps the page's first item and then supplies the levels, as the dialog opens on the answer.
  // The handle is kept so that a test can still check the dialog after the page has dropped it.
  void OpenLevels(const Ptr<VTQ_GeneralCategoryAllResponse>& answer) {
    page->OnClickSoldierTypeChild(page->Items().front());
    Show(answer);
    upgrade = page->UpgradeTip();
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<VTQSoldierTypePage> page;
  Ref<VTQCategoryUpgradeViewer> upgrade;
};

TEST_F(CategoryDialogsTest, TheSwitchShowsBothCategoriesAndSwitchesToTheOther) {
  ASSERT_TRUE(page);
  Show(Choices(CategorySwitchViewer::Choices,
               {Choice(1011, 0, {Cost(200)}), Choice(1021, 1, {Cost(200)})}));
  Ref<CategorySwitchViewer> dialog = page->SwitchTip();
  ASSERT_TRUE(dialog);
  core::IVTRefData& t = *dialog->RefData();
  EXPECT_EQ(Text(t, CategorySwitchViewer::FirstName), "Tiger Guard");
  EXPECT_EQ(Text(t, CategorySwitchViewer::SecondBottomSkill), "Second");
  // The text is still filled in although its label is hidden, as checked below; the visible amount
  // is the cell's.
  EXPECT_EQ(Text(t, CategorySwitchViewer::FirstCost), "200");
  // The amount is written on its cost cell, not in a figure beside it.
  ASSERT_TRUE(dialog->control);
  ASSERT_EQ(dialog->control->Cells().size(), 1u);
  EXPECT_TRUE(WritesItsAmount(dialog->control->Cells().front()));
  EXPECT_FALSE(Shown(t, CategorySwitchViewer::FirstCost));
  EXPECT_EQ(dialog->SoldierTypeSprite[1]->spriteName(), "4060200");
  // The first may be switched to; the second is in force.
  EXPECT_TRUE(Shown(t, CategorySwitchViewer::FirstSwitchGroup));
  EXPECT_FALSE(Shown(t, CategorySwitchViewer::FirstActiveMark));
  EXPECT_FALSE(Shown(t, CategorySwitchViewer::SecondSwitchGroup));
  EXPECT_TRUE(Shown(t, CategorySwitchViewer::SecondActiveMark));
  EXPECT_FALSE(Shown(t, CategorySwitchViewer::FirstFreeMark));

  const size_t before = Loads();
  dialog->_OnFunction(CategorySwitchViewer::SwitchFirstKey);
  // A fatal check, since the lines below read the last request and would otherwise look at an
  // older one.
  ASSERT_EQ(Loads(), before + 1);
  EXPECT_EQ(Sent().back()->ReqType(), CategorySwitchViewer::kSwitchRequest);
  EXPECT_EQ(Sent().back()->Category_id(), 1011);
  EXPECT_EQ(Sent().back()->General_id(), kGeneral);

  // Switched: the dialog goes and the page asks for its state again.
  Show(Choices(CategorySwitchViewer::Switched,
               {Choice(1011, 1, {Cost(200)}), Choice(1021, 0, {Cost(200)})}));
  EXPECT_FALSE(page->SwitchTip());
  EXPECT_EQ(Sent().back()->ReqType(), VTQSoldierTypePage::Load);
}

TEST_F(CategoryDialogsTest, AFreeOrCostlessCategoryShowsItsMarkAndAnOddCountOnlyStores) {
  ASSERT_TRUE(page);
  // An empty cost list is as free as a cost of 0.
  Show(Choices(CategorySwitchViewer::Choices,
               {Choice(1011, 0, {Cost(0)}), Choice(1021, 0, Costs::Make())}));
  Ref<CategorySwitchViewer> dialog = page->SwitchTip();
  ASSERT_TRUE(dialog);
  core::IVTRefData& t = *dialog->RefData();
  EXPECT_TRUE(Shown(t, CategorySwitchViewer::FirstFreeMark));
  EXPECT_TRUE(Shown(t, CategorySwitchViewer::SecondFreeMark));
  EXPECT_EQ(Text(t, CategorySwitchViewer::FirstCost), "200");  // the template's, untouched

  // One choice instead of two: the data is stored but the display stays as it was. The free mark
  // proves it, because a cost of 50 would have hidden it had the dialog been redrawn.
  dialog->SetData({Choice(1011, 0, {Cost(50)})}, CategorySwitchViewer::Choices);
  EXPECT_EQ(dialog->mData.size(), 1u);
  EXPECT_EQ(Text(t, CategorySwitchViewer::FirstName), "Tiger Guard");
  EXPECT_TRUE(Shown(t, CategorySwitchViewer::FirstFreeMark));
}

// Covers the boundary: 3 of 5 is short and colours only the held number, while exactly 5 of 5 is
// enough and stays plain.
TEST(CategoryUpgradeRules, TheHeldCountOfTheSecondCostIsRedWhileShort) {
  EXPECT_EQ(VTQCategoryUpgradeViewer::HeldOfNeeded(3, 5), "[FF1111]3[-]/5");
  EXPECT_EQ(VTQCategoryUpgradeViewer::HeldOfNeeded(5, 5), "5/5");
}

TEST_F(CategoryDialogsTest, LevelsShowTheNextCostAndTheLastLevelEndsWithAHint) {
  ASSERT_TRUE(page);
  OpenLevels(Levels(VTQSoldierTypePage::Levels, {1, 1, 0}, 2));
  ASSERT_TRUE(upgrade);
  core::IVTRefData& t = *upgrade->RefData();
  EXPECT_EQ(Text(t, VTQCategoryUpgradeViewer::EffectName), "Lance Drill");
  // The dialog offers the first level still at state 0. With states 1, 1, 0 that is level 3, which
  // is also the one granting the skill.
  EXPECT_EQ(upgrade->UpgradeData->Category_effect_level(), 3);
  EXPECT_EQ(Text(t, VTQCategoryUpgradeViewer::FirstCostAmount), "500");
  EXPECT_EQ(Text(t, VTQCategoryUpgradeViewer::SecondCostCount), "[FF1111]0[-]/5");
  EXPECT_TRUE(Shown(t, VTQCategoryUpgradeViewer::UpgradeButton));
  EXPECT_FALSE(Shown(t, VTQCategoryUpgradeViewer::CompleteMark));
  // Five manuals asked, none held: the button does not call for a tap.
  ASSERT_TRUE(upgrade->control);
  EXPECT_FALSE(Shown(t, VTQCategoryUpgradeViewer::UpgradeMark));
  // Each cost cell writes its own amount; no figure of the dialog's stands apart from them.
  ASSERT_EQ(upgrade->control->Cells().size(), 2u);
  for (const Ref<ui::ItemCellView>& cell : upgrade->control->Cells())
    EXPECT_TRUE(WritesItsAmount(cell));
  EXPECT_FALSE(Shown(t, VTQCategoryUpgradeViewer::FirstCostAmount));
  EXPECT_FALSE(Shown(t, VTQCategoryUpgradeViewer::SecondCostCount));
  EXPECT_TRUE(Shown(t, VTQCategoryUpgradeViewer::FirstAttrItem));
  EXPECT_FALSE(Shown(t, VTQCategoryUpgradeViewer::FirstAttrItem + 2));  // the skill's level
  EXPECT_TRUE(Shown(t, VTQCategoryUpgradeViewer::SkillItem));

  // The raise is sent even with 0 of 5 manuals held; the hidden mark does not block the request.
  upgrade->_OnFunction(VTQCategoryUpgradeViewer::UpgradeKey);
  EXPECT_EQ(Sent().back()->ReqType(), VTQCategoryUpgradeViewer::kRaiseRequest);
  EXPECT_EQ(Sent().back()->Category_id(), 1021);
  EXPECT_EQ(Sent().back()->Category_effect_id(), 202);

  // The last level reached: the hint names the effect and the skill, the dialog closes and the
  // page reloads.
  const size_t before = Loads();
  Show(Levels(VTQSoldierTypePage::Raised, {1, 1, 1}, 2));
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0], "Lance Drill completed! Gained Thunder Charge.");
  EXPECT_FALSE(page->UpgradeTip());
  ASSERT_EQ(Loads(), before + 1);
  EXPECT_EQ(Sent().back()->ReqType(), VTQSoldierTypePage::Load);
  // The page lets go of the dialog at once, but the object itself is given more frames to
  // disappear. The kept handle tests false once it is gone.
  StepFrames(30);
  EXPECT_FALSE(upgrade);
}

TEST_F(CategoryDialogsTest, ACompleteEffectOpensWithoutAHintAndShortCostsLeaveTheirTextsEmpty) {
  ASSERT_TRUE(page);
  // Every level is already at state 1, so nothing is left to raise. The answer is of the Levels
  // kind, not Raised, and so brings no completion hint.
  OpenLevels(Levels(VTQSoldierTypePage::Levels, {1, 1}));
  ASSERT_TRUE(upgrade);
  core::IVTRefData& t = *upgrade->RefData();
  EXPECT_TRUE(hints.empty());
  EXPECT_FALSE(Shown(t, VTQCategoryUpgradeViewer::UpgradeButton));
  EXPECT_TRUE(Shown(t, VTQCategoryUpgradeViewer::CompleteMark));
  const size_t before = Loads();
  upgrade->_OnFunction(VTQCategoryUpgradeViewer::UpgradeKey);
  // With no next level the upgrade key sends nothing, so the count stays the same.
  EXPECT_EQ(Loads(), before);

  // A level of a single cost: the amount, and no count of a second.
  upgrade->SetData({});
  // Fills the same open dialog again, now with one level at state 0. It has to leave its complete
  // state and bring the button back. The lambda copies the answer's list into the vector passed to
  // SetData.
  upgrade->SetData([] {
    auto levels = Levels(VTQSoldierTypePage::Levels, {0}, -1, {Cost(800)});
    std::vector<Ptr<VTQ_GeneralCategoryEffectResponse>> out;
    for (const auto& l : levels->CategoryEffectList()) out.push_back(l);
    return out;
  }());
  EXPECT_EQ(Text(t, VTQCategoryUpgradeViewer::FirstCostAmount), "800");
  EXPECT_EQ(Text(t, VTQCategoryUpgradeViewer::SecondCostCount), "");
  EXPECT_TRUE(Shown(t, VTQCategoryUpgradeViewer::UpgradeButton));
}

}  // namespace
}  // namespace vt::army

namespace vt::army {
namespace {

// Here the answers after the tap come from the scenario instead of the builders above. Six rounds
// of AnswerSent serve what the page has requested, and the dialog must then be open at level 4,
// beyond the maximum of 3 that FullState gives.
TEST_F(CategoryDialogsTest, TheScenarioRaisesLanceDrillToItsLastLevel) {
  ASSERT_TRUE(page);
  UseScenario("soldier_type_page.json");
  page->OnClickSoldierTypeChild(page->Items().front());
  for (int k = 0; k < 6; ++k) AnswerSent();
  StepFrames(3);
  ASSERT_TRUE(page->UpgradeTip());
  EXPECT_EQ(page->UpgradeTip()->UpgradeData->Category_effect_level(), 4);
}

}  // namespace
}  // namespace vt::army
