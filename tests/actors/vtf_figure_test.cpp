#include "actors/vtf_figure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/soldier.h"
#include "actors/vt_ai_solider.h"
#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "core/support/core_test.h"
#include "engine/animation/animator.h"
#include "engine/animation/state_machine.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/framework/binding/vt_ref_data.h"

namespace vt::actors {
namespace {

class FigureTest : public testing::CoreTest {
 protected:
  // A role model as the content's templates make it: binding table, figure, role.
  Ref<VTFAIRole> MakeFigure(VTFFigure::Kind kind) {
    auto object = Scene().CreateObject("figure");
    object->SetActive(false);
    object->AddComponent<ui::VTRefData>();
    object->AddComponent<VTFFigure>()->kind = static_cast<int>(kind);
    auto role = object->AddComponent<VTFAIRole>();
    object->SetActive(true);
    int model = kind == VTFFigure::Kind::Mount ? VTFFigure::kMountModel : VTFFigure::kGeneralModel;
    role->Data()->SetData(VTFFigure::RoleRecord(model));
    return role;
  }
};

TEST_F(FigureTest, AFigureHasItsAttachPointsAndPlaysItsMotionsBackToIdle) {
  Ref<VTFAIRole> general = MakeFigure(VTFFigure::Kind::General);
  ASSERT_TRUE(general->CharacterAnimator());
  for (int point : {30001, 30002, 30003}) {
    EXPECT_NE(general->GetSafePosition(point, false), nullptr) << point;
  }
  general->Hurt();
  EXPECT_EQ(general->currentMotionId, VTFFigure::MotionIdOf(VTFMotionState::Hurt));
  StepFrames(60);
  EXPECT_EQ(general->currentMotionId, VTFFigure::MotionIdOf(VTFMotionState::Idle));
  EXPECT_TRUE(general->IsFree());

  Ref<VTFAIRole> mount = MakeFigure(VTFFigure::Kind::Mount);
  EXPECT_TRUE(mount->RefData()->GetEngineElementSceneObject(40002)) << "the saddle";
  EXPECT_NE(mount->GetSafePosition(70000, false), nullptr) << "where the rider sits";
}

TEST_F(FigureTest, TheFigureTakesItsSidesColour) {
  Ref<VTFAIRole> general = MakeFigure(VTFFigure::Kind::General);
  auto torso = Scene().FindObject("torso");
  ASSERT_TRUE(torso);
  auto colourOf = [&] { return torso->GetComponent<engine::MeshFilter>()->GetMesh()->Colors()[0]; };
  general->SetTeamId(1);
  Step();
  glm::vec4 red = colourOf();
  general->SetTeamId(2);
  Step();
  glm::vec4 blue = colourOf();
  EXPECT_GT(red.r, red.b);
  EXPECT_GT(blue.b, blue.r);
}

TEST_F(FigureTest, ASoldiersStateMachinePlaysItsReactions) {
  Ref<VTFAIRole> soldier = MakeFigure(VTFFigure::Kind::Soldier);
  auto bridge = soldier->Object().AddComponent<VTAISolider>();
  Step();
  auto machine = soldier->GetComponent<engine::StateMachine>();
  ASSERT_TRUE(machine);
  EXPECT_EQ(machine->CurrentState(), "ready");
  bridge->Event(SoliderAction::HURT);
  EXPECT_EQ(machine->CurrentState(), "hurt");
  StepFrames(40);
  EXPECT_EQ(machine->CurrentState(), "ready") << "back once the hurt clip has played";
  bridge->Event(SoliderAction::DIE);
  EXPECT_EQ(machine->CurrentState(), "dead");
  EXPECT_TRUE(bridge->IsSoldierDead());
}

}  // namespace
}  // namespace vt::actors
