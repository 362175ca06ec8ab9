/*
 * Checks how the fight loader turns a battle report into placed roles, and what it answers about
 * them afterwards. A test builds units and scene points, hands over a report and then lets the
 * held model requests be answered, so it chooses when a role arrives or fails. Points are
 * registered before the load, since the roles already stand in place when the loading helper
 * returns. The loader is a shared instance that the fixture installs and removes, and its roles
 * and response last from one step of a test to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actors/soldier.h"
#include "actors/support/model_loader.h"
#include "actors/support/point_table.h"
#include "actors/vt_ai_soldier.h"
#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "actors/vtf_battle_position.h"
#include "features/battle/fight_loader.h"
#include "protocol/combat/battle_action.h"
#include "protocol/combat/battle_report.h"
#include "protocol/combat/fight_unit.h"
#include "state/support/state_test.h"
#include "support/log_expectations.h"

namespace vt::battle {
namespace {

using actors::VTFAIRole;
using actors::VTFBattlePosition;
using messages::FightFriendDataResponse;
using messages::RpgFightResponse;
using Units = Map<int32_t, Ptr<FightFriendDataResponse>>;

// A living unit with full hit points, 1000 of 1000. State 0 means it stands at its fight point
// from the start instead of running in. Tests find the finished role by the instance id and
// recognise its model request by the image.
Ptr<FightFriendDataResponse> Unit(int instanceId, int image, int generalId = 100) {
  auto unit = MakePtr<FightFriendDataResponse>();
  unit->SetRole_instance_id(instanceId);
  unit->SetImage(image);
  unit->SetGeneral_id(generalId);
  unit->SetMaxHp_long(1000);
  unit->SetHp_long(1000);
  unit->SetState(0);
  return unit;
}

class FightRolesTest : public state::testing::StateTest {
 protected:
  // Members with initializers are built before this body runs, so the model loader already exists
  // when it is registered. Installing comes first because the last line already works on the
  // instance.
  FightRolesTest() {
    VTFightLoader::Install();
    core::VTServices::Instance()->Register<core::IResourceLoader>(models);
    // The battle field with its points: cells 3 wide, 5 deep.
    auto field = Scene().CreateObject("field");
    table = field->AddComponent<actors::fakes::PointTable>();
    auto position = field->AddComponent<VTFBattlePosition>();
    position->cellWidth = 3;
    position->cellHeight = 5;
    // With soldiers hidden, tests deal with generals and mounts alone; the soldier test switches
    // them back on before it loads.
    loader()->SetIsHideSoldier(true);
  }
  // The instance is reached through a static call, so one left installed would still be there for
  // the next test.
  ~FightRolesTest() override { VTFightLoader::Uninstall(); }

  static Ptr<VTFightLoader> loader() { return VTFightLoader::Instance(); }

  // Enters the point in the table under its id and returns its transform, so a test can still turn
  // it before loading.
  Ref<engine::Transform> Point(int id, glm::dvec3 at) {
    auto point = Scene().CreateObject(std::to_string(id));
    point->GetTransform().SetPosition(at);
    table->SetElement(id, Ref<engine::SceneObject>(point));
    return Ref<engine::Transform>(&point->GetTransform());
  }

  // Loads a report of these units and answers every model.
  void LoadBattle(Units attackers, Units defenders) {
    // The response must be set before Load, which reads the units from it. The models are answered
    // before this returns, so callers can check roles at once. Either side may be empty, and the
    // defenders may be null.
    auto report = MakePtr<RpgFightResponse>();
    report->SetRespType(0);
    report->SetAttackerFriend(std::move(attackers));
    report->SetTargetFriend(std::move(defenders));
    loader()->SetResponse(report);
    loader()->Load(Unbound<void()>([this] { ++finished; }));
    models->AnswerAll(Scene());
  }

  Ptr<actors::fakes::ModelLoader> models = MakePtr<actors::fakes::ModelLoader>();
  Ref<actors::fakes::PointTable> table;
  // Counts the calls of the finish callback, which shows a load that ends twice as well as one
  // that never ends.
  int finished = 0;
};

TEST_F(FightRolesTest, EveryUnitBecomesAPlacedRoleAndTheLoadFinishesOnceAfterTheLast) {
  Point(VTFBattlePosition::FightPointId(0), {1, 0, 0});
  Point(VTFBattlePosition::FightPointId(4), {4, 0, 0});
  // The start point lies at x = 40 and the fight point of the same cell at x = 4, so a runner put
  // straight on its fighting place would fail the position check.
  Point(VTFBattlePosition::StartPointId(2, 4), {40, 0, 0});
  auto running = Unit(12, 502);
  running->SetState(2);
  LoadBattle(Units{{0, Unit(11, 501)}}, Units{{4, running}});
  EXPECT_EQ(finished, 1);
  ASSERT_EQ(loader()->Roles().size(), 2u);

  Ref<VTFAIRole> standing = loader()->GetRole(11);
  ASSERT_TRUE(standing);
  EXPECT_EQ(standing->TeamId(), 1);
  // The key in the report's map becomes the cell, here 0; the runner's key 4 shows in the position
  // it moves to.
  EXPECT_EQ(standing->Grid(), 0);
  EXPECT_EQ(standing->GetTransform().Position(), glm::dvec3(1, 0, 0));

  Ref<VTFAIRole> runner = loader()->GetRole(12);
  ASSERT_TRUE(runner);
  EXPECT_EQ(runner->TeamId(), 2);
  EXPECT_EQ(runner->GetTransform().Position(), glm::dvec3(40, 0, 0)) << "enters from its start";
  EXPECT_EQ(runner->Data()->moveToPosition.Get(), VTFBattlePosition::GetFightPosition(4).Get());
  EXPECT_TRUE(loader()->IsRunToEnter);
  // An id without a role gives an empty reference, not an error, so callers have to test the
  // result.
  EXPECT_FALSE(loader()->GetRole(0));
  EXPECT_FALSE(loader()->GetRole(99));
}

TEST_F(FightRolesTest, AReinforcementStandsAtItsPointWithItsTurn) {
  // The unit is listed under key 3, but its reinforce flag makes this point decide both place and
  // rotation.
  auto point = Point(VTFConst::RefId_Reinforce, {9, 0, 9});
  point->SetRotation(glm::quat(glm::vec3(0, 1.0f, 0)));
  auto unit = Unit(21, 601);
  unit->SetReinforce(1);
  LoadBattle(Units{{3, unit}}, Units::Make());
  Ref<VTFAIRole> role = loader()->GetRole(21);
  ASSERT_TRUE(role);
  EXPECT_EQ(role->GetTransform().Position(), glm::dvec3(9, 0, 9));
  // The dot product of two unit quaternions is 1 when they are equal, so one comparison covers all
  // four parts and leaves room for rounding.
  EXPECT_NEAR(glm::dot(role->GetTransform().Rotation(), point->Rotation()), 1.0f, 1e-5f);
}

TEST_F(FightRolesTest, AMountedGeneralArrivesAsItsMountCarryingTheRider) {
  auto unit = Unit(41, 501);
  unit->SetMounts_image(700);
  LoadBattle(Units{{0, unit}}, Units::Make());
  EXPECT_EQ(finished, 1);
  // One unit costs two model requests, the mount first and then the rider, yet the load still
  // finishes once. The instance id leads to the mount's role, and the rider hangs below it as the
  // child.
  EXPECT_EQ(models->asked, (std::vector<int>{700, 501}));
  Ref<VTFAIRole> general = loader()->GetRole(41);
  ASSERT_TRUE(general);
  EXPECT_EQ(general->Data()->GeneralMountImageId, 700);
  ASSERT_TRUE(general->ChildRole) << "the rider";
  EXPECT_EQ(general->ChildRole->ParentRole, general);
}

TEST_F(FightRolesTest, AFailedModelOrAnEmptyReportStillFinishesTheLoad) {
  {
    vt::testing::ExpectLoggedError failed("failed to load");
    auto report = MakePtr<RpgFightResponse>();
    report->SetAttackerFriend(Units{{0, Unit(1, 501)}, {1, Unit(2, 502)}});
    loader()->SetResponse(report);
    loader()->Load(Unbound<void()>([this] { ++finished; }));
    // Model 501 arrives and 502 fails. The failure still counts as an answer, otherwise the load
    // would wait forever; one role remains.
    models->Answer(Scene(), false, {502});
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(loader()->Roles().size(), 1u);
  }
  loader()->ClearAll(false);
  {
    vt::testing::ExpectLoggedError empty("without units");
    // No model is requested here, so no answer can end the load: the loader has to finish by
    // itself, bringing the counter from 1 to 2.
    LoadBattle(Units::Make(), nullptr);
    EXPECT_EQ(finished, 2);
  }
}

TEST_F(FightRolesTest, ARoleArrivingAfterTheBattleWasClearedGoesBackInsteadOfJoining) {
  auto report = MakePtr<RpgFightResponse>();
  report->SetAttackerFriend(Units{{0, Unit(1, 501)}});
  loader()->SetResponse(report);
  loader()->Load(Unbound<void()>([this] { ++finished; }));
  // Clearing comes between request and answer. The late model must neither add a role to the
  // emptied list nor run the finish callback of the dropped load.
  loader()->ClearAll(false);
  models->AnswerAll(Scene());
  EXPECT_TRUE(loader()->Roles().empty());
  EXPECT_EQ(finished, 0);
}

TEST_F(FightRolesTest, SoldiersPerUnitFollowTheDevice) {
  struct Case {
    int potential;
    bool limited, lowFrameRate;
    int expected;
  };
  // The same potential of 40 gives 30 soldiers, 28 at a low frame rate and 15 on a limited device.
  // Small units can get more than their potential, as 3 becomes 5 at a low frame rate, but 0 stays
  // 0.
  const Case cases[] = {
      {3, true, false, 3},   {3, false, true, 5},  {40, false, false, 30}, {40, true, false, 15},
      {40, false, true, 28}, {0, false, false, 0}, {5, true, false, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VTFightLoader::SoldierCount(c.potential, c.limited, c.lowFrameRate), c.expected)
        << "potential " << c.potential;
  }
}

TEST_F(FightRolesTest, SoldiersShareTheUnitsHitPointsAndStandOnTheirSidesSide) {
  loader()->SetIsHideSoldier(false);
  auto unit = Unit(31, 501);
  unit->SetSoldier_image(900);
  unit->SetPotential(30);
  unit->SetSoldier_buff(7);
  LoadBattle(Units{{0, unit}}, Units::Make());
  Ref<VTFAIRole> general = loader()->GetRole(31);
  ASSERT_TRUE(general);
  ASSERT_EQ(general->soldiers.size(), 30u);
  auto bridge = general->soldiers.front()->SoldierObject()->GetComponent<actors::VTAISoldier>();
  ASSERT_TRUE(bridge);
  Ref<actors::Soldier> soldier = bridge->soldier();
  // 1000 hit points over 30 soldiers is 33.3, cut to 33, so the soldiers together hold 990.
  EXPECT_EQ(soldier->Hp, 33);
  EXPECT_EQ(soldier->BufferId, 7);
  EXPECT_TRUE(soldier->IsAttackerSide);
  EXPECT_EQ(soldier->TargetTag, "Defender");
  EXPECT_EQ(bridge->general, general);
  EXPECT_GT(bridge->GetTransform().LocalPosition().z, general->GetTransform().LocalPosition().z)
      << "attackers' soldiers stand on the +z side";
}

TEST_F(FightRolesTest, TargetsAndCentresCountLiveGeneralsOnly) {
  Point(VTFBattlePosition::FightPointId(0), {0, 0, 0});
  Point(VTFBattlePosition::FightPointId(1), {0, 0, 4});
  Point(VTFBattlePosition::FightPointId(2), {0, 0, -4});
  loader()->SetTeamCenterOffsets(0.5f, -1);
  glm::vec3 center, size;
  // Without roles the centre is the bare offset, and the size is minus infinity instead of zero,
  // so it can't be used as a width unchecked.
  loader()->UpdateTeamCenter(center, size, 0);
  EXPECT_EQ(center, glm::vec3(0.5f, 0, -1));
  EXPECT_TRUE(std::isinf(size.x) && size.x < 0);

  LoadBattle(Units{{0, Unit(1, 501)}}, Units{{1, Unit(2, 502)}, {2, Unit(3, 503)}});
  Ref<VTFAIRole> attacker = loader()->GetRole(1);
  EXPECT_EQ(loader()->GetNearestTarget(attacker), loader()->GetRole(2))
      << "equal distances: the one loaded first";

  auto next = MakePtr<messages::FightActionResponse>();
  next->SetAction_id(1);
  // The coming action belongs to role 2, not to the asking role 1, so it names no target for it
  // and the search falls back on distance.
  next->SetAttackerObjectID(2);
  loader()->Response()->SetFightActionList(List<Ptr<messages::FightActionResponse>>{next});
  EXPECT_EQ(loader()->FindNextTarget(attacker), loader()->GetRole(2))
      << "the next action is another's: the nearest enemy";

  loader()->GetRole(2)->Data()->SetIsDead(true);
  EXPECT_EQ(loader()->GetNearestTarget(attacker), loader()->GetRole(3));
  loader()->UpdateTeamCenter(center, size, 2);
  // Role 3 at z = -4 is the one live defender, and the offset -1 makes -5. Had the dead role at z
  // = 4 counted, the two would balance at 0 and give -1.
  EXPECT_EQ(center, glm::vec3(0.5f, 0, -5));
  EXPECT_FALSE(loader()->AllEnemyIsDead());
  // Team 0 takes in both sides: three generals were loaded and one is dead, which leaves two.
  EXPECT_EQ(loader()->GetGenerals(0).size(), 2u);
}

TEST_F(FightRolesTest, ClearingABattlePutsEachRoleBackOnceAndPassesOverOneAlreadyGone) {
  LoadBattle(Units{{0, Unit(61, 501)}, {1, Unit(62, 502)}, {2, Unit(63, 503)}},
             Units{{4, Unit(64, 504)}});
  ASSERT_EQ(loader()->Roles().size(), 4u);
  std::vector<Ref<VTFAIRole>> kept;
  // These references are taken before clearing, as the loader can't find the roles afterwards.
  // Role 62 is left out; it sits between the others, so clearing must get past the gap to reach
  // 63.
  for (int id : {61, 63, 64}) kept.push_back(loader()->GetRole(id));
  // The second role's figure is already gone: the list alone still names it.
  Ref<VTFAIRole> gone = loader()->GetRole(62);
  Scene().DestroyImmediate(Ref<engine::SceneObject>(&gone->Object()));
  gone = nullptr;
  Scene().RunEndOfFrame();
  loader()->ClearAll(false);
  EXPECT_TRUE(loader()->Roles().empty());
  // Without a pool to take them back, each role put back leaves the scene.
  Scene().RunEndOfFrame();
  for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_FALSE(kept[i]) << "role " << i;
}

}  // namespace
}  // namespace vt::battle
