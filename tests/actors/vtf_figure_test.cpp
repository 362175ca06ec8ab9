/*
 * Builds the block figures for generals, soldiers and mounts and checks their parts, colours,
 * attach points and motions, ending with a full melee blow between two of them. MakeFigure puts a
 * binding table, a VTFFigure and a VTFAIRole on one object, wakes them together and then gives the
 * role its record. From there the tests work through the role or the soldier bridge, step frames,
 * and look at named parts of the model. The last test also registers an effect loader and a role
 * directory, which the blow needs to show its sparks and find its target.
 */
#include "actors/vtf_figure.h"

#include <functional>
#include <map>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/soldier.h"
#include "actors/vt_ai_soldier.h"
#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "actors/vtf_built_in_actions.h"
#include "actors/vtf_effect_figure.h"
#include "actors/vtf_particle.h"
#include "core/components/neighbour_services.h"
#include "core/services/vt_services.h"
#include "core/support/core_test.h"
#include "engine/animation/animator.h"
#include "engine/animation/state_machine.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/combat/battle_action.h"
#include "ui/framework/binding/vt_ref_data.h"

namespace vt::actors {
namespace {

class FigureTest : public testing::CoreTest {
 protected:
  // A role model as the content's templates make it: binding table, figure, role.
  Ref<VTFAIRole> MakeFigure(VTFFigure::Kind kind,
                            const std::function<void(VTFFigure&)>& look = nullptr) {
    auto object = Scene().CreateObject("figure");
    // The object stays inactive while it is put together, so the figure wakes with its kind and
    // look already set. Were it active from the start, it could be built before those were known.
    object->SetActive(false);
    object->AddComponent<ui::VTRefData>();
    Ref<VTFFigure> figure = object->AddComponent<VTFFigure>();
    figure->kind = static_cast<int>(kind);
    if (look) look(*figure);
    auto role = object->AddComponent<VTFAIRole>();
    object->SetActive(true);
    // A mount gets the mount's record; a soldier shares the general's.
    int model = kind == VTFFigure::Kind::Mount ? VTFFigure::kMountModel : VTFFigure::kGeneralModel;
    role->Data()->SetData(VTFFigure::RoleRecord(model));
    return role;
  }
};

TEST_F(FigureTest, AFigureHasItsAttachPointsAndPlaysItsMotionsBackToIdle) {
  Ref<VTFAIRole> general = MakeFigure(VTFFigure::Kind::General);
  ASSERT_TRUE(general->CharacterAnimator());
  for (int point : {30001, 30002, 30003}) {
    // GetSafePosition falls back to the role's own transform, so a result that differs from it
    // proves that the point exists.
    EXPECT_NE(general->GetSafePosition(point, false).Get(), &general->GetTransform()) << point;
  }
  general->Hurt();
  EXPECT_EQ(general->currentMotionId, VTFFigure::MotionIdOf(VTFMotionState::Hurt));
  StepFrames(60);
  EXPECT_EQ(general->currentMotionId, VTFFigure::MotionIdOf(VTFMotionState::Idle));
  EXPECT_TRUE(general->IsFree());

  Ref<VTFAIRole> mount = MakeFigure(VTFFigure::Kind::Mount);
  EXPECT_TRUE(mount->RefData()->GetEngineElementSceneObject(40002)) << "the saddle";
  EXPECT_NE(mount->GetSafePosition(70000, false).Get(), &mount->GetTransform())
      << "where the rider sits";
}

TEST_F(FigureTest, TheFigureTakesItsSidesColour) {
  Ref<VTFAIRole> general = MakeFigure(VTFFigure::Kind::General);
  auto torso = Scene().FindObject("torso");
  ASSERT_TRUE(torso);
  // The mesh is fetched anew on each call, so the check holds whether a change of side alters the
  // mesh or replaces it. The first vertex speaks for the whole block.
  auto colourOf = [&] { return torso->GetComponent<engine::MeshFilter>()->GetMesh()->Colors()[0]; };
  general->SetTeamId(1);
  // The colour is read after a frame has passed, which gives the figure time to notice the new
  // side.
  Step();
  glm::vec4 red = colourOf();
  general->SetTeamId(2);
  Step();
  glm::vec4 blue = colourOf();
  EXPECT_GT(red.r, red.b);
  EXPECT_GT(blue.b, blue.r);
}

glm::vec4 ColourOf(const Ref<engine::SceneObject>& block) {
  return block->GetComponent<engine::MeshFilter>()->GetMesh()->Colors()[0];
}

// Gives the first part of that name, or null when there is none. For names used several times,
// such as hoof or leg, one of them stands for the rest. ColourOf does not check for null, so a
// part that may be missing has to be tested first.
Ref<engine::SceneObject> Part(const Ref<VTFAIRole>& role, const std::string& name) {
  for (const Ref<engine::Transform>& at :
       role->Object().GetComponentsInChildren<engine::Transform>(true)) {
    if (at && at->Object().Name() == name) return Ref<engine::SceneObject>(&at->Object());
  }
  return nullptr;
}

// A battle's soldier has no side of its own: it wears its general's, so the enemy's troops read
// apart from the player's.
TEST_F(FigureTest, ASoldierWearsItsGeneralsSide) {
  Ref<VTFAIRole> general = MakeFigure(VTFFigure::Kind::General);
  general->SetTeamId(2);
  Ref<VTFAIRole> soldier = MakeFigure(VTFFigure::Kind::Soldier);
  // No side is set on the soldier, so the link to the general is where its colour comes from.
  soldier->Object().AddComponent<VTAISoldier>()->general = general;
  Step();
  Ref<engine::SceneObject> torso = Part(soldier, "torso");
  ASSERT_TRUE(torso);
  auto colour = [&] { return torso->GetComponent<engine::MeshFilter>()->GetMesh()->Colors()[0]; };
  EXPECT_GT(colour().b, colour().r) << "the defender's soldier in the defender's blue";
  // The side changes on the general alone, and one frame later the soldier must have followed.
  general->SetTeamId(1);
  Step();
  EXPECT_GT(colour().r, colour().b);
}

TEST_F(FigureTest, APlayersFigureWearsTheLookOfItsTemplateWhateverItsSide) {
  Ref<VTFAIRole> lord = MakeFigure(VTFFigure::Kind::General, [](VTFFigure& figure) {
    figure.headgear = static_cast<int>(VTFFigure::Headgear::Crown);
    figure.beard = static_cast<int>(VTFFigure::Beard::Long);
    figure.weapon = static_cast<int>(VTFFigure::Weapon::Sword);
    figure.robe = "6A3D8F";
  });
  for (const char* part : {"eye", "brow", "mouth", "beard", "crown", "blade"}) {
    EXPECT_TRUE(Part(lord, part)) << part;
  }
  EXPECT_FALSE(Part(lord, "helmet")) << "the crown takes the helmet's place";
  // Point 30003 must be the weapon in hand. With a sword chosen that is the blade, not the spear a
  // general carries by default.
  EXPECT_EQ(lord->GetSafePosition(30003, false).Get(), &Part(lord, "blade")->GetTransform())
      << "effects of the weapon rise from the blade";
  Ref<engine::SceneObject> torso = Part(lord, "torso");
  lord->SetTeamId(2);
  Step();
  glm::vec4 robe = ColourOf(torso);
  // Comparing red with blue, 106 / 143 or about 0.74, leaves out any brightness factor common to
  // both channels, so shading does not upset the check.
  EXPECT_NEAR(robe.r / robe.b, 0x6A / static_cast<float>(0x8F), 0.01f)
      << "the own robe keeps its colour on either side";

  // A colour that is not six hexadecimal digits leaves the robe to the side's colour.
  Ref<VTFAIRole> plain =
      MakeFigure(VTFFigure::Kind::General, [](VTFFigure& figure) { figure.robe = "purple"; });
  // The word has the right length of six but contains letters that are not hexadecimal digits, so
  // a check of the length alone would let it through.
  plain->SetTeamId(2);
  Step();
  glm::vec4 blue = ColourOf(Part(plain, "torso"));
  EXPECT_GT(blue.b, blue.r);
  EXPECT_TRUE(Part(plain, "helmet")) << "the general's own helmet and spear";
  EXPECT_TRUE(Part(plain, "spear"));
}

TEST_F(FigureTest, ThePlayersBodiesAndHorsesHaveRoleRecords) {
  // The ends of both ranges must have records, and the ids just outside them, tested below, must
  // give null.
  for (int id : {VTFFigure::kFirstPlayerBody, VTFFigure::kLastPlayerBody,
                 VTFFigure::kFirstPlayerMount, VTFFigure::kLastPlayerMount}) {
    Ptr<VTFRole> record = VTFFigure::RoleRecord(id);
    ASSERT_TRUE(record) << id;
    EXPECT_EQ(record->ModelId, id);
  }
  for (int id : {VTFFigure::kFirstPlayerBody - 1, VTFFigure::kLastPlayerBody + 1,
                 VTFFigure::kLastPlayerMount + 1}) {
    EXPECT_FALSE(VTFFigure::RoleRecord(id)) << id;
  }
  Ref<VTFAIRole> horse =
      MakeFigure(VTFFigure::Kind::Mount, [](VTFFigure& figure) { figure.coat = "#ECE9E0"; });
  glm::vec4 coat = ColourOf(Part(horse, "barrel"));
  // The coat is written with a leading #, the robe above without one; both forms are read. Green
  // is 233 of 255, about 0.91, so 0.7 leaves room for shading. Red and blue differ by only 12 of
  // 255, about 0.05.
  EXPECT_GT(coat.g, 0.7f) << "a white coat";
  EXPECT_NEAR(coat.r, coat.b, 0.1f);
}

// A horse without a coat of its own is one colour from muzzle to tail, its ears up and its hooves
// dark, so that seen side on it reads as a drawn horse, not as blocks with a black box for a head.
TEST_F(FigureTest, AHorsesHeadWearsItsCoatWithItsEarsAndHooves) {
  Ref<VTFAIRole> horse = MakeFigure(VTFFigure::Kind::Mount);
  ASSERT_TRUE(Part(horse, "head") && Part(horse, "barrel"));
  EXPECT_EQ(ColourOf(Part(horse, "head")), ColourOf(Part(horse, "barrel")));
  int ears = 0;
  int hooves = 0;
  for (const Ref<engine::Transform>& at :
       horse->Object().GetComponentsInChildren<engine::Transform>(true)) {
    if (!at) continue;
    // The comparison adds 1 for a match and 0 otherwise.
    ears += at->Object().Name() == "ear";
    hooves += at->Object().Name() == "hoof";
  }
  EXPECT_EQ(ears, 2);
  EXPECT_EQ(hooves, 4);
  glm::vec4 hoof = ColourOf(Part(horse, "hoof"));
  glm::vec4 coat = ColourOf(Part(horse, "leg"));
  EXPECT_LT(hoof.r + hoof.g + hoof.b, coat.r + coat.g + coat.b) << "hooves darker than the legs";
}

// A page still hidden when its figure arrives (a window that shows its content once its first
// answer is drawn) must still seat the rider on the saddle, not inside the horse.
TEST_F(FigureTest, AHorseLoadedOutOfSightStillSeatsItsRiderOnTheSaddle) {
  auto hidden = Scene().CreateObject("hidden page");
  // The mount is created under an inactive parent, so adding its components wakes none of them.
  // The look-up of the seat has to get the figure built by itself.
  hidden->SetActive(false);
  auto object = Scene().CreateObject("mount", &hidden->GetTransform());
  object->AddComponent<ui::VTRefData>();
  object->AddComponent<VTFFigure>()->kind = static_cast<int>(VTFFigure::Kind::Mount);
  Ref<VTFAIRole> mount = object->AddComponent<VTFAIRole>();
  Ref<engine::Transform> seat = mount->GetSafePosition(70000, true);
  ASSERT_TRUE(seat);
  EXPECT_NE(seat.Get(), &mount->GetTransform()) << "the rider point, though nothing woke yet";
  EXPECT_GT(seat->LocalPosition().y, 0.5);
  hidden->SetActive(true);
  Step();
  // Waking later must not build the figure a second time, or a rider already placed on the seat
  // would hang on an outdated point.
  EXPECT_EQ(mount->GetSafePosition(70000, true).Get(), seat.Get()) << "built once, kept";
}

TEST_F(FigureTest, ASoldiersStateMachinePlaysItsReactions) {
  Ref<VTFAIRole> soldier = MakeFigure(VTFFigure::Kind::Soldier);
  auto bridge = soldier->Object().AddComponent<VTAISoldier>();
  // The machine is looked up after one frame, when the soldier has had the chance to set it up and
  // enter its first state.
  Step();
  auto machine = soldier->GetComponent<engine::StateMachine>();
  ASSERT_TRUE(machine);
  EXPECT_EQ(machine->CurrentState(), "ready");
  bridge->Event(SoldierAction::HURT);
  EXPECT_EQ(machine->CurrentState(), "hurt");
  // At 60 frames a second this is about 0.67 s, long enough for the hurt clip to end and the
  // machine to go back by itself.
  StepFrames(40);
  EXPECT_EQ(machine->CurrentState(), "ready") << "back once the hurt clip has played";
  // Taken before the fall, as the height the dead torso must be below.
  double standing = Part(soldier, "torso")->GetTransform().Position().y;
  bridge->Event(SoldierAction::DIE);
  EXPECT_EQ(machine->CurrentState(), "dead");
  EXPECT_TRUE(bridge->IsSoldierDead());
  // The fallen lies on the ground, its body and head beside its legs, none of them sunk below.
  StepFrames(60);
  // Heights are measured from the soldier's own origin. The lower limit of 0.03 catches parts sunk
  // into the ground, the upper one of 0.35 parts still standing or floating.
  double ground = soldier->GetTransform().Position().y;
  for (const char* part : {"torso", "head", "thigh"}) {
    double y = Part(soldier, part)->GetTransform().Position().y - ground;
    EXPECT_GT(y, 0.03) << part;
    EXPECT_LT(y, 0.35) << part;
  }
  EXPECT_LT(Part(soldier, "torso")->GetTransform().Position().y, standing);
}

// The built-in effects, made as the packed templates make them.
class EffectLoader : public core::IResourceLoader {
 public:
  explicit EffectLoader(engine::Scene& scene) : scene(scene) {}
  void Load(const Request& request, Callback<void(core::PoolUnitResult)> onLoaded) override {
    loaded.push_back(request.id);
    auto object = scene.CreateObject("effect", request.parent.Get());
    object->SetActive(false);
    // The kinds count from 1 in the order of the effect ids, so the strike effect is kind 1 and
    // the next id kind 2. As in MakeFigure, the kind is set while the object is inactive.
    object->AddComponent<VTFEffectFigure>()->kind = request.id - VTFEffectFigure::kStrikeEffect + 1;
    object->AddComponent<VTFParticle>();
    object->SetActive(true);
    onLoaded({object, false});
  }
  // Held by reference, so the scene must outlive the loader.
  engine::Scene& scene;
  std::vector<int> loaded;
};

class Directory : public IRoleDirectory {
 public:
  std::map<int, Ref<VTFAIRole>> roles;
  // The test with contains comes first because operator[] would add an empty entry for an unknown
  // id.
  Ref<VTFAIRole> GetRole(int id) override { return roles.contains(id) ? roles[id] : nullptr; }
};

TEST_F(FigureTest, AMeleeBlowOfTheBuiltInActionsLandsItsHitWhenTheSparksStrike) {
  auto effects = MakePtr<EffectLoader>(Scene());
  auto directory = MakePtr<Directory>();
  core::VTServices::Instance()->Register<core::IResourceLoader>(effects);
  core::VTServices::Instance()->Register<IRoleDirectory>(directory);
  Ref<VTFAIRole> attacker = MakeFigure(VTFFigure::Kind::General);
  Ref<VTFAIRole> target = MakeFigure(VTFFigure::Kind::General);
  attacker->SetTeamId(1);
  target->SetTeamId(2);
  target->GetTransform().SetPosition({0, 0, 2});
  attacker->Data()->InstanceId = 1;
  target->Data()->InstanceId = 2;
  target->Data()->MaxHp = 1000;
  target->Data()->Hp = 1000;
  // Filled after the instance ids are set, since the keys have to match them.
  directory->roles = {{1, attacker}, {2, target}};

  auto hit = MakePtr<messages::HarmTargetResponse>();
  hit->SetTargetObjectID(2);
  hit->SetObject_hp_long(640);
  hit->SetDamageHp_long(-360);
  hit->SetDamageHp(-360);
  auto entry = MakePtr<messages::AttackTarget>();
  // The target is named twice, in the entry and in the hit inside it; the hit says who loses
  // points.
  entry->SetTargetObjectID(2);
  entry->SetHarmTargetList(List<Ptr<messages::HarmTargetResponse>>{hit});
  auto response = MakePtr<messages::FightActionResponse>();
  response->SetAttackTargetList(List<Ptr<messages::AttackTarget>>{entry});

  // The report has to be taken in before the action starts, so that its hits are ready when the
  // strike comes.
  attacker->PreprocessHarm({1}, response);
  // As the battle field does: back to idle once the action has played.
  auto backToIdle = VTFActionEvent::Create();
  VTFActionEventExtension::AddStopEvent(
      backToIdle, [](const Ref<VTFAIRole>& host, const VTFActionEvent::ObjectArray&) {
        // The host can be gone by the time the action stops, so it is tested before use.
        if (host) host->Idle(0);
      });
  attacker->ActiveAction(VTFBuiltInActions::Action(VTFBuiltInActions::kMeleeAction), 1, backToIdle,
                         response);
  EXPECT_EQ(attacker->currentMotionId, VTFFigure::MotionIdOf(VTFMotionState::Attack));
  // The blow falls between frame 12, at 0.2 s, and frame 24, at 0.4 s. A change to the timing of
  // the built-in melee action may need these counts adjusted.
  StepFrames(12);
  EXPECT_EQ(target->Data()->Hp, 1000) << "not before the blow";
  StepFrames(12);
  EXPECT_EQ(effects->loaded, std::vector<int>{VTFEffectFigure::kStrikeEffect});
  EXPECT_EQ(target->Data()->Hp, 640) << "assigned from the report";
  // Two more seconds let the action end, the stop event send the attacker to idle, and the role
  // become free.
  StepFrames(120);
  EXPECT_TRUE(attacker->IsFree());
}

}  // namespace
}  // namespace vt::actors
