/*
 * Checks how the battle overlays follow a role's state: a health bar that moves over time, the
 * parts hidden when a role falls, and a skill button's rage display. The nodes with the ids the
 * components use are built first, then the component is added and one frame is stepped before it
 * is called. StepFrames drives the timed moves, so the expected values depend on the frame counts.
 */
#include "features/battle/vtf_role_ui.h"

#include "battle_test.h"
#include "engine/scene/scene_object.h"
#include "ui/toolkit/controls/ui_progress_bar.h"

namespace vt::battle::testing {
namespace {

class RoleUITest : public BattleTest {
 protected:
  RoleUITest() {
    Ref<engine::SceneObject> node = Scene().CreateObject("overlay");
    vt::testing::ScreenBuilder parts(Scene(), *node, kUILayer);
    bar = parts.Node(VTFRoleUI::HpBar)->AddComponent<ui::UIProgressBar>();
    overlay = node->AddComponent<VTFRoleUI>();
    StepFrames(1);
  }
  Ref<ui::UIProgressBar> bar;
  Ref<VTFRoleUI> overlay;
};

TEST_F(RoleUITest, AHitMovesTheBarOverAQuarterSecondAndAResetSetsItAtOnce) {
  bar->SetValue(1);
  constexpr int8_t kNoNumber = 11;
  // 50 of 100 makes the target 0.5, so the bar slides down from 1. After 6 frames it is between
  // the two; after 18 frames, 0.3 s, the quarter second is over.
  overlay->UpdateHp(50, 100, -50, kNoNumber, 0, 0, 0);
  StepFrames(6);  // 0.1 s
  EXPECT_GT(bar->value(), 0.5f) << "still on its way";
  EXPECT_LT(bar->value(), 1.0f);
  StepFrames(12);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);

  overlay->UpdateHp(50, 100, 0, kNoNumber, 0, 0, 0);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f) << "no change: the bar stays";
  overlay->UpdateHp(20, 100, -30, kNoNumber, 0, 0, 0);
  // The return to the pool falls at the start of the move to 0.2. The 18 frames after it would
  // show a move still running, as that would pull the bar below 1.
  overlay->OnPoolPush();
  StepFrames(18);
  EXPECT_FLOAT_EQ(bar->value(), 1.0f) << "back in the pool the bar is full, its move stopped";
}

// A label whose template has no death animation still hides a fallen role's bars and figure at
// once, and shows them again when he rises.
TEST_F(RoleUITest, AFallenRoleLosesHisBarsWithoutADeathAnimation) {
  Ref<engine::SceneObject> node = Scene().CreateObject("label");
  vt::testing::ScreenBuilder parts(Scene(), *node, kUILayer);
  Ref<engine::SceneObject> bars = parts.Node(VTFRoleUI::Bars);
  Ref<engine::SceneObject> body = parts.Node(VTFRoleUI::Body);
  Ref<VTFRoleUI> label = node->AddComponent<VTFRoleUI>();
  StepFrames(1);
  label->UpdateDeadState(true, true);
  StepFrames(2);
  EXPECT_FALSE(bars->ActiveSelf());
  EXPECT_FALSE(body->ActiveSelf());
  // The parts are checked with no frame in between, so they have to come back within this call.
  label->UpdateDeadState(false, false);
  EXPECT_TRUE(bars->ActiveSelf());
  EXPECT_TRUE(body->ActiveSelf());
}

}  // namespace
}  // namespace vt::battle::testing

#include "features/battle/vtf_skill_ui.h"
#include "ui/toolkit/core/ui_sprite.h"

namespace vt::battle::testing {
namespace {

TEST_F(RoleUITest, ASkillButtonsVeilAndBarFollowTheRage) {
  Ref<engine::SceneObject> node = Scene().CreateObject("skill");
  vt::testing::ScreenBuilder parts(Scene(), *node, kUILayer);
  Ref<ui::UISprite> veil = parts.Sprite(VTFSkillUI::RageVeil, "white");
  veil->SetType(ui::UIBasicSprite::Type::Filled);
  veil->SetFillAmount(1);
  Ref<ui::UIProgressBar> rage = parts.Node(VTFSkillUI::RageGrey)->AddComponent<ui::UIProgressBar>();
  Ref<VTFSkillUI> button = node->AddComponent<VTFSkillUI>();
  StepFrames(1);
  // Full rage is 1000: 250 fills a quarter of the bar and leaves 1 - 0.25 = 0.75 of the veil.
  button->UpdateDander(250);
  StepFrames(30);
  EXPECT_FLOAT_EQ(veil->fillAmount(), 0.75f) << "the veil covers what is still missing";
  EXPECT_FLOAT_EQ(rage->value(), 0.25f);
  EXPECT_FALSE(button->IsUsable());
  button->UpdateDander(1000);
  StepFrames(30);
  EXPECT_FLOAT_EQ(veil->fillAmount(), 0.0f);
  EXPECT_TRUE(button->IsUsable());
}

}  // namespace
}  // namespace vt::battle::testing
