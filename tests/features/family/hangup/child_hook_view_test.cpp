// The hang-up screen from the shipped template: its fight is drawn by the fight's own cameras,
// after the screen, with the roles on the world layer and the damage numbers on the top layer.
#include <gtest/gtest.h>

#include "actors/actors_install.h"
#include "engine/render/camera.h"
#include "engine/render/render_components.h"
#include "engine/scene/scene.h"
#include "features/battle/battle_install.h"
#include "features/family/family_install.h"
#include "features/family/hangup/child_hook_fight_simulator.h"
#include "features/family/hangup/child_hook_view.h"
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

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(ChildHookViewTest, TheFightIsDrawnByItsOwnCamerasAfterTheScreen) {
  auto view = RefCast<ChildHookView>(
      OpenTemplate(ChildHookView::kSceneId, vt::testing::PackedTemplate(ChildHookView::kSceneId),
                   Row(ChildHookView::kSceneId, {messages::ResponseId::ChildrenBandit})));
  ASSERT_TRUE(view);
  // The client names its interface layers; the top one is 15.
  Scene().SetLayerName(15, ChildHookView::kNumberLayer);
  const int world = Scene().NameToLayer(ChildHookView::kFightLayer);
  const int top = Scene().NameToLayer(ChildHookView::kNumberLayer);
  // The screen manager gives every screen a camera of its own before it layers it.
  Ref<engine::SceneObject> cameraNode =
      Scene().CreateObject("Screen Camera", &view->Object().GetTransform());
  cameraNode->AddComponent<engine::Camera>();
  cameraNode->AddComponent<ui::UICamera>();
  view->SetLayer(view->Object().Layer(), 2);
  StepFrames(2);
  Ref<Sim> fight = view->FightSimulator();
  ASSERT_TRUE(fight);
  Ref<core::IVTRefData> table = fight->RefData();
  ASSERT_TRUE(table);
  Ref<engine::Camera> battle = table->GetEngineElement<engine::Camera>(Sim::BattleCamera);
  Ref<engine::Camera> numbers = table->GetEngineElement<engine::Camera>(Sim::NumberCamera);
  ASSERT_TRUE(battle);
  ASSERT_TRUE(numbers);
  Ref<ui::UICamera> uiCamera = view->GetUICam();
  ASSERT_TRUE(uiCamera);
  engine::Camera* own = uiCamera->cachedCamera();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(battle->Depth(), own->Depth() + 1);
  EXPECT_EQ(numbers->Depth(), own->Depth() + 2);
  EXPECT_TRUE(battle->Sees(world));
  EXPECT_FALSE(own->Sees(world));
  EXPECT_TRUE(numbers->Sees(top));
  EXPECT_EQ(table->GetEngineElementSceneObject(Sim::ChildParent)->Layer(), world);
  EXPECT_EQ(table->GetEngineElementSceneObject(Sim::Panel)->Layer(), top);
  EXPECT_EQ(table->GetEngineElementSceneObject(Sim::NumberParent)->Layer(), top);
  // The battle camera draws only the field, not the whole screen over the screen's texts.
  const glm::vec4 rect = battle->Rect();
  EXPECT_LT(rect.z, 0.6f);
  EXPECT_NE(battle->ClearFlags(), engine::CameraClearFlags::SolidColor);
}

}  // namespace
}  // namespace vt::family
