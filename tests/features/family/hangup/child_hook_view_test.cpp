// The hang-up screen from the shipped template: its fight is drawn by the fight's own cameras,
// after the screen, with the roles on the world layer and the damage numbers on a layer of their
// own.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "actors/actors_install.h"
#include "app/app_install.h"
#include "engine/render/camera.h"
#include "engine/render/render_components.h"
#include "engine/scene/scene.h"
#include "features/battle/battle_install.h"
#include "features/battle/vtf_blood_ui.h"
#include "features/family/family_install.h"
#include "features/family/hangup/child_hook_fight_simulator.h"
#include "features/family/hangup/child_hook_view.h"
#include "features/family/hangup/child_roles_fixture.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/toolkit/core/ui_camera.h"

namespace vt::family {
namespace {

using Sim = ChildHookFightSimulator;

class ChildHookViewTest : public vt::testing::FeatureTest {
 protected:
  ChildHookViewTest() {
    actors::ActorsInstall::Install(Scene().Registry());
    engine::InstallRenderComponents(Scene().Registry());
    battle::Install(Scene().Registry());
    Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
  }
  ~ChildHookViewTest() override {
    vt::testing::PackedComponents::Uninstall();
    actors::ActorsInstall::Uninstall();
  }

  Ref<ChildHookView> OpenHangUp() {
    return RefCast<ChildHookView>(
        OpenTemplate(ChildHookView::kSceneId, vt::testing::PackedTemplate(ChildHookView::kSceneId),
                     Row(ChildHookView::kSceneId, {messages::ResponseId::ChildrenBandit})));
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

void ExpectFightCameras(ChildHookView& view, engine::Camera& own) {
  Ref<Sim> fight = view.FightSimulator();
  ASSERT_TRUE(fight);
  Ref<core::IVTRefData> table = fight->RefData();
  ASSERT_TRUE(table);
  Ref<engine::Camera> battle = table->GetEngineElement<engine::Camera>(Sim::BattleCamera);
  Ref<engine::Camera> numbers = table->GetEngineElement<engine::Camera>(Sim::NumberCamera);
  ASSERT_TRUE(battle);
  ASSERT_TRUE(numbers);
  const int world = 0;
  const int top = ChildHookView::kNumberLayer;
  EXPECT_EQ(battle->Depth(), own.Depth() + 1);
  EXPECT_EQ(numbers->Depth(), own.Depth() + 2);
  EXPECT_TRUE(battle->Sees(world));
  EXPECT_FALSE(own.Sees(world));
  // Only the number camera draws the numbers: drawn by the screen's camera as well they would
  // show twice, once away from the fight.
  EXPECT_EQ(numbers->CullingMask(), 1u << static_cast<unsigned>(top));
  EXPECT_FALSE(own.Sees(top));
  EXPECT_FALSE(battle->Sees(top));
  // The numbers' camera sees the screen's space as the screen's camera does, so that numbers and
  // loot placed through it land where the fight is, also after the screen's layout moved the
  // field that holds the number camera.
  EXPECT_NEAR(glm::distance(numbers->GetTransform().Position(), own.GetTransform().Position()), 0,
              1e-6);
  EXPECT_FLOAT_EQ(numbers->OrthographicSize(), own.OrthographicSize());
  EXPECT_EQ(table->GetEngineElementSceneObject(Sim::ChildParent)->Layer(), world);
  EXPECT_EQ(table->GetEngineElementSceneObject(Sim::Panel)->Layer(), top);
  EXPECT_EQ(table->GetEngineElementSceneObject(Sim::NumberParent)->Layer(), top);
  // The battle camera draws only the field, not the whole screen over the screen's texts.
  const glm::vec4 rect = battle->Rect();
  EXPECT_LT(rect.z, 0.6f);
  EXPECT_NE(battle->ClearFlags(), engine::CameraClearFlags::SolidColor);
  // A screen over the hang-up hides the fight; back on top, it shows again.
  view._OnBackground(false, ChildHookView::kSceneId + 3);
  EXPECT_FALSE(battle->Enabled());
  EXPECT_FALSE(numbers->Enabled());
  view._OnForceground(false);
  EXPECT_TRUE(battle->Enabled());
  EXPECT_TRUE(numbers->Enabled());
}

// The screen's layout moves the field, the fight and its number camera with it.
void MoveField(ChildHookView& view) {
  Ref<Sim> fight = view.FightSimulator();
  ASSERT_TRUE(fight);
  engine::Transform& field = *fight->GetTransform().Parent();
  field.SetLocalPosition(field.LocalPosition() + glm::dvec3(-270, -28, 0));
}

// The screen sweep gives the screen a camera of its own before it layers it.
TEST_F(ChildHookViewTest, TheFightIsDrawnByItsOwnCamerasAfterTheScreen) {
  Ref<ChildHookView> view = OpenHangUp();
  ASSERT_TRUE(view);
  Ref<engine::SceneObject> cameraNode =
      Scene().CreateObject("Screen Camera", &view->Object().GetTransform());
  cameraNode->AddComponent<engine::Camera>();
  cameraNode->AddComponent<ui::UICamera>();
  view->SetLayer(view->Object().Layer(), 2);
  MoveField(*view);
  StepFrames(2);
  Ref<ui::UICamera> uiCamera = view->GetUICam();
  ASSERT_TRUE(uiCamera);
  ASSERT_NE(uiCamera->cachedCamera(), nullptr);
  ExpectFightCameras(*view, *uiCamera->cachedCamera());
}

// In the client's window no screen has a camera of its own: one interface camera, on the
// interface root, draws every screen's layer.
TEST_F(ChildHookViewTest, TheFightIsDrawnAfterTheClientsInterfaceCamera) {
  Camera().SetCullingMask(0xff00u);
  Ref<ChildHookView> view = OpenHangUp();
  ASSERT_TRUE(view);
  ASSERT_FALSE(view->GetUICam() && view->GetUICam()->cachedCamera() != &Camera());
  view->SetLayer(view->Object().Layer(), 2);
  MoveField(*view);
  StepFrames(2);
  ExpectFightCameras(*view, Camera());
}

// The damage numbers stand at the size of the screen's own text, and the children are drawn in
// their side's colour beside the bandits.
TEST_F(ChildHookViewTest, DamageNumbersKeepTheScreensScaleAndTheChildrenAreDrawn) {
  app::RegisterComponents(Scene().Registry());
  ChildRoles::Install();
  SetText(Sim::kFormationsText,
          R"([{"roleType":0,"formationType":4,"gridDistance":1400,"secondParameter":2,"count":2},)"
          R"({"roleType":1,"formationType":3,"gridDistance":1200,"secondParameter":2,"count":4,)"
          R"("modelId":9002,"skillId":120}])");
  Camera().SetCullingMask(0xff00u);  // the client's one interface camera
  Ref<ChildHookView> view = OpenHangUp();
  ASSERT_TRUE(view);
  view->SetLayer(view->Object().Layer(), 2);
  Ref<Sim> fight = view->FightSimulator();
  ASSERT_TRUE(fight);
  std::vector<Ref<battle::VTFBloodUI>> numbers;
  for (int frame = 0; frame < 600 && numbers.empty(); ++frame) {
    Step(0.05);
    numbers = fight->Object().GetComponentsInChildren<battle::VTFBloodUI>(false);
  }
  int children = 0;
  for (const auto& role : fight->roles) children += role->teamId == Sim::kChildTeam ? 1 : 0;
  EXPECT_EQ(children, fight->realChildCount);
  EXPECT_GT(children, 0);
  ASSERT_FALSE(numbers.empty());
  const glm::vec3 screen = view->Object().GetTransform().LossyScale();
  const glm::vec3 number = numbers[0]->GetTransform().LossyScale();
  EXPECT_NEAR(number.x / screen.x, 1.0, 0.01);
  EXPECT_NEAR(number.y / screen.y, 1.0, 0.01);
  // On the numbers' own layer, which the number camera draws and the battle camera does not.
  const int layer = numbers[0]->Object().Layer();
  EXPECT_EQ(layer, fight->RefData()->GetEngineElementSceneObject(Sim::NumberParent)->Layer());
  EXPECT_TRUE(fight->RefData()->GetEngineElement<engine::Camera>(Sim::NumberCamera)->Sees(layer));
  EXPECT_FALSE(fight->RefData()->GetEngineElement<engine::Camera>(Sim::BattleCamera)->Sees(layer));
  EXPECT_FALSE(Camera().Sees(layer));
}

// The shipped fight keeps its place: the move targets' noise spreads around a target instead of
// pushing every move the same way, so the children reach the bandits, kill them and new waves
// come, for a minute and more, inside the field.
TEST_F(ChildHookViewTest, TheFightStaysOnTheFieldAndTheWavesKeepComing) {
  app::RegisterComponents(Scene().Registry());
  ChildRoles::Install();
  SetText(Sim::kFormationsText,
          R"([{"roleType":0,"formationType":4,"gridDistance":1400,"secondParameter":2,"count":2},)"
          R"({"roleType":1,"formationType":3,"gridDistance":1200,"secondParameter":3,"count":9,)"
          R"("modelId":9002,"skillId":120}])");
  auto view = RefCast<ChildHookView>(
      OpenTemplate(ChildHookView::kSceneId, vt::testing::PackedTemplate(ChildHookView::kSceneId),
                   Row(ChildHookView::kSceneId, {messages::ResponseId::ChildrenBandit})));
  ASSERT_TRUE(view);
  Ref<Sim> fight = view->FightSimulator();
  ASSERT_TRUE(fight);
  EXPECT_LT(fight->noisy.x, 0.0f);
  EXPECT_GT(fight->noisy.y, 0.0f);
  int fewest = 1000;
  int lastSeconds = 0;
  // Counted every frame: a wave tops the count up within the wave check's period, so a count
  // taken once a second can miss every dip below the limit.
  for (int second = 1; second <= 60; ++second) {
    for (int frame = 0; frame < 20; ++frame) {
      Step(0.05);
      if (second > 20) fewest = std::min(fewest, fight->BanditCount());
    }
    lastSeconds = second;
  }
  ASSERT_EQ(lastSeconds, 60);
  // Bandits died after the first waves stood at the limit, so waves went on coming.
  EXPECT_LT(fewest, fight->maxEnemyCount);
  for (const auto& role : fight->roles) {
    if (role->teamId != Sim::kChildTeam || !role->Role) continue;
    const glm::dvec3 at = role->Role->Position() - role->bornPosition;
    EXPECT_LT(glm::length(at), 2.0 * fight->revertDistance) << "a child left the field";
  }
}

}  // namespace
}  // namespace vt::family
