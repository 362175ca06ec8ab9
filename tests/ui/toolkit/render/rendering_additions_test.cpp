#include <gtest/gtest.h>

#include <array>

#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "ui/toolkit/render/custom_ui_clipper.h"
#include "ui/toolkit/render/link_particle.h"
#include "ui/toolkit/render/model_over_panel.h"
#include "ui/toolkit/render/render_queue_setting.h"
#include "ui/toolkit/render/skeleton_ui_draw_call.h"
#include "ui/toolkit/render/weapon_particle.h"
#include "ui/toolkit/ui_test_fixture.h"

namespace vt::ui::testing {
namespace {

class RenderingAdditionsTest : public UITest {
 protected:
  Ref<UIPanel> ClippedPanel(const char* name, engine::SceneObject* parent, glm::vec2 pos,
                            glm::vec4 region, glm::vec2 soft) {
    Ref<engine::SceneObject> go = AddObject(name, parent);
    go->GetTransform().SetLocalPosition(glm::dvec3(pos, 0));
    Ref<UIPanel> p = go->AddComponent<UIPanel>();
    p->SetClipping(UIPanel::Clipping::SoftClip);
    p->SetBaseClipRegion(region);
    p->SetClipSoftness(soft);
    return p;
  }
  Ref<engine::MeshRenderer> Model(engine::SceneObject& parent) {
    Ref<engine::SceneObject> go = AddObject("model", &parent);
    go->AddComponent<engine::MeshFilter>();
    Ref<engine::MeshRenderer> r = go->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(MakeMaterial("model"));
    return r;
  }
};

TEST_F(RenderingAdditionsTest, SkeletonInNestedPanelsGetsALevelForEach) {
  Ref<UIPanel> outer = ClippedPanel("outer", nullptr, {0, 0}, {0, 0, 400, 400}, {0, 10});
  Ref<UIPanel> inner = ClippedPanel("inner", &outer->Object(), {50, 0}, {0, 0, 100, 100}, {4, 4});
  Ref<engine::MeshRenderer> renderer = Model(inner->Object());
  Ref<SkeletonUIDrawCall> clip = renderer->Object().AddComponent<SkeletonUIDrawCall>();
  Step();
  ASSERT_EQ(clip->panel, inner);
  const Ptr<engine::Material>& m = clip->mMaterial;
  ASSERT_TRUE(m);
  EXPECT_EQ(m->GetVector("_ClipRange0"), glm::vec4(0, 0, 1.0f / 50, 1.0f / 50));
  EXPECT_EQ(m->GetVector("_ClipArgs0"), glm::vec4(50.0f / 4, 50.0f / 4, 0, 1));
  // The outer level is seen from the inner panel, 50 to its left; its softness of 0 is hard.
  EXPECT_EQ(m->GetVector("_ClipRange1"), glm::vec4(50.0f / 200, 0, 1.0f / 200, 1.0f / 200));
  EXPECT_EQ(m->GetVector("_ClipArgs1"), glm::vec4(1000, 20, 0, 1));
  EXPECT_EQ(m->GetVector("_ClipRange2"), glm::vec4(0));
}

// A model standing in a framed scene is clipped to what every clipping panel around it leaves
// (a figure walking into the scene does not draw over the window beside it), and to nothing
// once it leaves the panels.
TEST_F(RenderingAdditionsTest, AModelOverAPanelIsClippedToItsClippingPanels) {
  Ref<UIPanel> outer = ClippedPanel("outer", nullptr, {0, 0}, {0, 0, 400, 200}, {0, 0});
  Ref<UIPanel> inner = ClippedPanel("inner", &outer->Object(), {150, 0}, {0, 0, 200, 400}, {2, 2});
  Ref<engine::MeshRenderer> renderer = Model(inner->Object());
  Ref<ModelOverPanel> over = renderer->Object().AddComponent<ModelOverPanel>();
  Step();
  const std::array<glm::vec3, 4>& o = outer->worldCorners();
  const std::array<glm::vec3, 4>& i = inner->worldCorners();
  // Left and right from the inner panel, bottom and top from the outer one; the inner panel's
  // right half lies outside the outer one.
  const glm::vec4 expected(i[0].x, o[0].y, o[2].x, o[2].y);
  ASSERT_LT(expected.x, expected.z);
  EXPECT_EQ(over->appliedClip(), expected);
  EXPECT_EQ(renderer->GetMaterial()->GetVector(engine::shader_properties::kClipArea), expected);

  renderer->Object().GetTransform().SetParent(nullptr);
  Step();
  EXPECT_EQ(over->appliedClip(), glm::vec4(0));
  EXPECT_EQ(renderer->GetMaterial()->GetVector(engine::shader_properties::kClipArea), glm::vec4(0));
}

TEST_F(RenderingAdditionsTest, AreaClipScalesByTheDesignSize) {
  SetScreen(1920, 1080);
  Ref<UIPanel> panel = ClippedPanel("clipped", nullptr, {0, 0}, {0, 0, 360, 180}, {4, 4});
  Root().manualWidth = 1280;
  Root().manualHeight = 720;
  Ref<engine::MeshRenderer> renderer = Model(panel->Object());
  Ref<CustomUIClipper> clipper = panel->Object().AddComponent<CustomUIClipper>();
  Step();
  EXPECT_FLOAT_EQ(clipper->ScreenWidth(), 1280);
  EXPECT_FLOAT_EQ(clipper->ScreenHeight(), 720);
  glm::vec4 area = clipper->CalcClipArea();
  glm::vec3 p = glm::vec3(panel->GetTransform().Position());
  float s = 2.0f / 720;
  EXPECT_NEAR(area.x, p.x - 180 * s, 1e-6);
  EXPECT_NEAR(area.w, p.y + 90 * s, 1e-6);
  clipper->Clip();
  // An area edge exactly 0 leaves the renderers alone: the panel here sits at the origin.
  EXPECT_NE(renderer->GetMaterial()->GetVector("_Area"), glm::vec4(0));
  EXPECT_EQ(renderer->GetMaterial()->GetShader()->Name(), CustomUIClipper::ShaderName);
}

TEST_F(RenderingAdditionsTest, RenderQueueAppliesOnceTheObjectIsActive) {
  Ref<engine::SceneObject> go = AddObject("effects");
  Ref<engine::MeshRenderer> renderer = Model(*go);
  Ref<RenderQueueSetting> none = go->AddComponent<RenderQueueSetting>();
  Step();
  int before = renderer->GetMaterial()->RenderQueue();
  EXPECT_EQ(none->appliedQueue(), 0);
  Ref<engine::SceneObject> hidden = AddObject("hidden");
  Ref<engine::MeshRenderer> later = Model(*hidden);
  Ref<RenderQueueSetting> set = hidden->AddComponent<RenderQueueSetting>();
  set->rendQ = 3100;
  hidden->SetActive(false);
  Step();
  EXPECT_EQ(set->appliedQueue(), 0);
  hidden->SetActive(true);
  Step();
  EXPECT_EQ(set->appliedQueue(), 3100);
  EXPECT_EQ(later->GetMaterial()->RenderQueue(), 3100);
  EXPECT_EQ(renderer->GetMaterial()->RenderQueue(), before);
}

TEST_F(RenderingAdditionsTest, LightningWithDetailEqualToDisplacementHasThreePoints) {
  Ref<engine::SceneObject> go = AddObject("bolt");
  Ref<linkParticle> link = go->AddComponent<linkParticle>();
  link->displacement = 1;
  link->detail = 1;
  link->CollectLinPos({0, 0, 0}, {10, 0, 0}, link->displacement);
  EXPECT_EQ(link->linePositions().size(), 2u);  // start and the midpoint; dest comes after
  // A detail of 0 would never stop: it is taken as the default when the effect starts.
  link->detail = 0;
  Step();
  EXPECT_EQ(link->detail, linkParticle::kDefaultDetail);
}

TEST_F(RenderingAdditionsTest, WeaponTraitsPickTheirColours) {
  Ref<WeaponParticle> weapon = AddObject("sword")->AddComponent<WeaponParticle>();
  weapon->weaponTrait = 2;
  EXPECT_EQ(weapon->TraitColor(), glm::vec4(0));
  weapon->weaponTrait = 21;
  EXPECT_EQ(weapon->TraitColor(), glm::vec4(1, 0.5f, 0, 1));
  weapon->weaponTrait = 2;
  EXPECT_EQ(weapon->TraitColor(), glm::vec4(1, 0.5f, 0, 1));
}

}  // namespace
}  // namespace vt::ui::testing
