/*
 * Drives VTFAIRole in a small scene and checks what it does with hit reports, links, soldiers,
 * mount points, moves, actions and clips. The fixture registers a role directory as a service, and
 * MakeRole enters the roles it builds there, so a hit that names a target by id can reach it. A
 * report takes two steps: PreprocessHarm takes it in, then ProcessHarm, or the strike of a running
 * skill, lands the hits. ActionTest adds a buff table that records requests and a loader that
 * answers at once, both registered before an action runs. Time passes through Step and StepFrames,
 * so delays are checked by counting frames.
 */
#include "actors/vtf_ai_role.h"

#include <gtest/gtest.h>

#include <map>

#include "actors/support/point_table.h"
#include "actors/vtf_ai_data.h"
#include "actors/vtf_skill_object.h"
#include "core/components/neighbour_services.h"
#include "core/services/vt_services.h"
#include "core/support/core_test.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/combat/battle_action.h"
#include "support/log_expectations.h"

namespace vt::actors {
namespace {

using engine::SceneObject;
using engine::Transform;
using fakes::PointTable;
using messages::AttackTarget;
using messages::FightActionResponse;
using messages::HarmTargetResponse;

// An id that was never entered gives null instead of an error; the hit test below counts on that
// for target 99.
class Directory : public IRoleDirectory {
 public:
  std::map<int, Ref<VTFAIRole>> roles;
  Ref<VTFAIRole> GetRole(int id) override {
    auto found = roles.find(id);
    return found == roles.end() ? nullptr : found->second;
  }
};

// Stands in for a soldier by storing the events it gets. It reports itself alive even after an
// event, so a test can count what was sent without the soldier's state changing in between.
class Soldier : public engine::Component, public IRoleSoldier {
 public:
  std::vector<SoldierAction> got;
  Ref<SceneObject> SoldierObject() const override { return Ref<SceneObject>(&Object()); }
  bool IsSoldierDead() const override { return false; }
  void OnSoldierEvent(SoldierAction action) override { got.push_back(action); }
};

class RoleTest : public testing::CoreTest {
 protected:
  RoleTest() { core::VTServices::Instance()->Register<IRoleDirectory>(directory); }

  // The point table is added before the role, so it is already there when the role is created.
  // InstanceId and the directory key must be the same number, because reports name their targets
  // by it. A second role with the same id would take the first one's place in the directory.
  Ref<VTFAIRole> MakeRole(int instanceId, int team = 1) {
    auto object = Scene().CreateObject("role " + std::to_string(instanceId));
    object->AddComponent<PointTable>();
    auto role = object->AddComponent<VTFAIRole>();
    role->SetTeamId(team);
    role->Data()->InstanceId = instanceId;
    role->Data()->MaxHp = 1000;
    role->Data()->Hp = 1000;
    directory->roles[instanceId] = role;
    return role;
  }

  // hpAfter is what the target has left, not what it loses. The damage goes into a 64-bit and a
  // 32-bit field, so it has to fit into 32 bits or the second copy is cut.
  static Ptr<HarmTargetResponse> Hit(int target, int64_t hpAfter, int64_t damage) {
    auto hit = MakePtr<HarmTargetResponse>();
    hit->SetTargetObjectID(target);
    hit->SetObject_hp_long(hpAfter);
    hit->SetDamageHp_long(damage);
    hit->SetDamageHp(static_cast<int32_t>(damage));
    return hit;
  }

  // All hits go into one target entry, and the entry's own target id stays unset. A test whose
  // action must find its main target sets that id itself.
  static Ptr<FightActionResponse> Action(std::vector<Ptr<HarmTargetResponse>> hits) {
    auto action = MakePtr<FightActionResponse>();
    auto entry = MakePtr<AttackTarget>();
    entry->SetHarmTargetList(List<Ptr<HarmTargetResponse>>(std::move(hits)));
    action->SetAttackTargetList(List<Ptr<AttackTarget>>{entry});
    return action;
  }

  // Members are initialised before the constructor body runs, so the directory exists by the time
  // the constructor registers it.
  Ptr<Directory> directory = MakePtr<Directory>();
};

TEST_F(RoleTest, HitsAssignTheReportsHitPointsAndSkipUnknownTargets) {
  auto attacker = MakeRole(1);
  auto target = MakeRole(2, 2);
  // The report says 640 left after 300 damage: 640 it is, whatever the role held before.
  attacker->PreprocessHarm({1}, Action({Hit(99, 0, -5), Hit(2, 640, -300)}));
  // The hit on the unknown 99 comes first and must not stop the one behind it. The target goes
  // from 1000 to the reported 640; subtracting the damage would have given 700.
  attacker->ProcessHarm(0);
  EXPECT_EQ(target->Data()->Hp, 640);
}

TEST_F(RoleTest, AFailedStrikeIsLoggedAndTheWholeActionIsShownAtOnce) {
  auto attacker = MakeRole(1);
  auto target = MakeRole(2, 2);
  attacker->PreprocessHarm({1}, Action({Hit(2, 100, -900)}));
  {
    ::vt::testing::ExpectLoggedError error("ProcessHarm Error [0] [role 1] [4]");
    ::vt::testing::ExpectLoggedError reason("no hits for action piece 4");
    // Piece 4 has no hits prepared. The inner block limits the two expected errors to this one
    // call, and the hit must still land: the reported 100 is in place afterwards and neither role
    // is left busy.
    attacker->ProcessHarm(4);
  }
  EXPECT_EQ(target->Data()->Hp, 100);
  EXPECT_TRUE(target->IsFree());
  EXPECT_TRUE(attacker->IsFree());
}

TEST_F(RoleTest, ARevivedUnitIsNotKilledAgainByItsNextHit) {
  auto attacker = MakeRole(1);
  auto target = MakeRole(2, 2);
  auto killing = Hit(2, 0, -1000);
  killing->SetDead(true);
  // Harm is called directly here, without the directory or the two-step report, so the test covers
  // the hit and the dead flag alone.
  target->Harm(*killing, true);
  EXPECT_TRUE(target->Data()->IsDead());
  target->Reborn();
  EXPECT_FALSE(target->Data()->IsDead());
  EXPECT_FALSE(target->waitforDelete());
  // Setting the limit again keeps the 700 expected below independent of what Reborn left in MaxHp.
  target->Data()->MaxHp = 1000;
  // This hit carries no dead flag and leaves 700 points, so a role that dies here would be dying
  // from something left over from the first blow.
  target->Harm(*Hit(2, 700, -300), true);
  EXPECT_FALSE(target->Data()->IsDead());
  EXPECT_EQ(target->Data()->Hp, 700);
}

TEST_F(RoleTest, ABusyRoleIsFreedAfterFiveSecondsAndDropsItsLinks) {
  auto role = MakeRole(1);
  auto other = MakeRole(2);
  role->AddLinkRole(other);
  // Adding the same role twice must leave a single link.
  role->AddLinkRole(other);
  EXPECT_EQ(role->links.size(), 1u);
  other->SetIsFree(false);
  // The role itself has not been made busy yet; its busy link alone is enough to make the answer
  // false.
  EXPECT_FALSE(role->IsAllFree());
  role->SetIsFree(false);
  // 48 steps of 0.1 s make 4.8 s, just short of the limit, and four more make 5.2 s. Staying 0.2 s
  // away on both sides keeps rounding in the summed steps from deciding the result.
  StepFrames(48, 0.1);
  EXPECT_FALSE(role->IsFree());
  StepFrames(4, 0.1);
  EXPECT_TRUE(role->IsFree());
  EXPECT_TRUE(role->links.empty());
}

TEST_F(RoleTest, SoldierSizeSendsEventsToTheFirstShownSoldiers) {
  auto role = MakeRole(1);
  std::vector<Ref<Soldier>> soldiers;
  for (int i = 0; i < 11; ++i) {
    auto soldier = Scene().CreateObject("soldier")->AddComponent<Soldier>();
    soldiers.push_back(soldier);
    role->soldiers.emplace_back(&*soldier);
  }
  soldiers[1]->Object().SetActive(false);  // hidden: skipped and not counted
  role->SetSoldierSize(4);
  for (int i = 0; i < 11; ++i) {
    // Ten of the eleven soldiers are shown and four are to remain, so six get an event: 0 and 2 to
    // 6. Number 1 is passed over without using up one of the six.
    bool dies = i != 1 && i <= 6;
    EXPECT_EQ(soldiers[i]->got.size(), dies ? 1u : 0u) << "soldier " << i;
  }
}

TEST_F(RoleTest, MountPointsFallBackToTheChildTheDefaultAndTheRoleItself) {
  auto role = MakeRole(1);
  auto table = role->GetComponent<PointTable>();
  auto point = Scene().CreateObject("mount 2", &role->GetTransform());
  table->SetElement(30002, Ref<SceneObject>(point));
  // The point is stored under 30002 but asked for as 2, so short numbers and full ids must lead to
  // the same entry.
  EXPECT_EQ(role->GetSafePosition(2, true).Get(), &point->GetTransform());
  // Neither 30005 nor the default 30001 is in the table yet, so the role's own transform is the
  // answer whatever the flag says. Callers therefore get a usable transform in this case, not
  // null.
  EXPECT_EQ(role->GetSafePosition(30005, true).Get(), &role->GetTransform());
  EXPECT_EQ(role->GetSafePosition(30005, false).Get(), &role->GetTransform());
  auto fallback = Scene().CreateObject("default", &role->GetTransform());
  // Once 30001 exists it serves as the default for missing points, but the second argument must be
  // true for it to be used.
  table->SetElement(30001, Ref<SceneObject>(fallback));
  EXPECT_EQ(role->GetSafePosition(7, true).Get(), &fallback->GetTransform());
  EXPECT_EQ(role->GetSafePosition(7, false).Get(), &role->GetTransform()) << "no default then";

  // A rider's points count before the default; a point neither has falls back as before.
  auto rider = MakeRole(3);
  role->ChildRole = rider;
  auto riderPoint = Scene().CreateObject("rider 5", &rider->GetTransform());
  rider->GetComponent<PointTable>()->SetElement(30005, Ref<SceneObject>(riderPoint));
  // The rider's point is found although the flag is false: the flag governs the default, not the
  // search in the rider's table.
  EXPECT_EQ(role->GetSafePosition(30005, false).Get(), &riderPoint->GetTransform());
  EXPECT_EQ(role->GetSafePosition(7, true).Get(), &fallback->GetTransform());
  EXPECT_EQ(role->GetSafePosition(8, false).Get(), &role->GetTransform());
}

TEST_F(RoleTest, AMoveTakesItsStepBeforeItEndsAndUsesTheWalkSpeedByDefault) {
  auto role = MakeRole(1);
  auto attribute = MakePtr<VTFRoleAttribute>();
  // Speeds are in thousandths of a unit per second, so 2000 is 2 units a second. The run speed is
  // set far away from it so that a mix-up would show in the distance covered.
  attribute->WalkSpeed = 2000;
  attribute->RunSpeed = 9000;
  role->Data()->SetAttribute(attribute);
  int stops = 0;
  auto event = VTFActionEvent::Create();
  VTFActionEventExtension::AddStopEvent(event, [&](const auto&, const auto&) { ++stops; });
  role->Move(glm::dvec3(0, 0, 0.4), event, true, false, VTFMotionState::Walk, 0, 0.5f);
  EXPECT_TRUE(role->IsMoving());
  // One step covers 0.2 of the 0.4 units to the goal, and the move is then over with its stop
  // event sent once. Ending before the step was taken would leave z at 0.
  Step(0.1);
  EXPECT_FALSE(role->IsMoving());
  EXPECT_EQ(stops, 1);
  EXPECT_NEAR(role->GetTransform().Position().z, 0.2, 1e-6);  // 2 units a second for 0.1 s

  // A null event is accepted. Five steps at the walk speed add 1.0 to the 0.2 already covered,
  // giving 1.2 even though the motion is RunFaster; the run speed would have given 4.7.
  role->Move(glm::dvec3(0, 0, 10), nullptr, false, false, VTFMotionState::RunFaster, 0, 0.5f);
  StepFrames(5, 0.1);
  EXPECT_NEAR(role->GetTransform().Position().z, 1.2, 1e-6);
  role->StopMove();
  EXPECT_FALSE(role->IsMoving());
}

// Records which buffs were asked for, in order, as a sign of which items fired.
class AskedBuffs : public IBufferTable {
 public:
  std::vector<int> asked;
  // The request is recorded and then answered as an unknown buff, so the list of ids is the whole
  // effect of a fired item.
  Ptr<VTFBuffer> GetItem(int id) override {
    asked.push_back(id);
    return nullptr;
  }
};

// Calls back before Load returns, so a test needs no extra frame for loading. The scene pointer is
// used unchecked and has to be set before the first load, which the ActionTest constructor does.
class LoadAtOnce : public core::IResourceLoader {
 public:
  engine::Scene* scene = nullptr;
  void Load(const Request& request, Callback<void(core::PoolUnitResult)> onLoaded) override {
    auto object = scene->CreateObject("effect", request.parent.Get());
    onLoaded({object, false});
  }
};

class ActionTest : public RoleTest {
 protected:
  ActionTest() {
    core::VTServices::Instance()->Register<IBufferTable>(asked);
    loader->scene = &Scene();
    core::VTServices::Instance()->Register<core::IResourceLoader>(loader);
  }

  // Delay is in milliseconds from the start of the piece. The buff id serves as the item's label,
  // since it turns up in the asked list when the item fires.
  static Ptr<VTFActionData> BuffItem(int delay, int bid) {
    auto item = MakePtr<VTFActionData>();
    item->Delay = delay;
    item->Buffer = MakePtr<VTFBufferTrigger>();
    item->Buffer->ActiveAttackerBID = bid;
    return item;
  }
  static Ptr<VTFActionPiece> Piece(int duration, std::vector<Ptr<VTFActionData>> items) {
    auto piece = MakePtr<VTFActionPiece>();
    piece->Duration = duration;
    piece->Items = List<Ptr<VTFActionData>>(std::move(items));
    return piece;
  }

  Ptr<AskedBuffs> asked = MakePtr<AskedBuffs>();
  Ptr<LoadAtOnce> loader = MakePtr<LoadAtOnce>();
};

TEST_F(ActionTest, ItemsFireAtTheirDelaysAndPiecesFollowOneAnother) {
  auto role = MakeRole(1);
  auto action = MakePtr<VTFAction>();
  action->Items = List<Ptr<VTFActionPiece>>{Piece(0, {BuffItem(0, 1)}),
                                            Piece(250, {BuffItem(0, 2), BuffItem(150, 3)})};
  std::vector<std::string> seen;
  auto event = VTFActionEvent::Create();
  // The text keeps the number of buffs asked for at the moment of the event, which fixes the
  // order: the first item fires before the action reports itself active.
  VTFActionEventExtension::AddActiveEvent(event, [&](const auto&, const auto&) {
    seen.push_back("active after " + std::to_string(asked->asked.size()));
  });
  VTFActionEventExtension::AddStopEvent(event,
                                        [&](const auto&, const auto&) { seen.push_back("stop"); });
  role->ActiveAction(action, 2, event, nullptr);
  // The first piece lasts nothing: it ends in the step that started it.
  EXPECT_EQ(seen, (std::vector<std::string>{"active after 1"}));
  EXPECT_FALSE(role->IsFree());
  // The second piece has its items at 0 and 150 ms and ends at 250 ms. At 100 ms buff 2 has been
  // asked for and 3 is not due, at 200 ms 3 has fired while the action still runs, and at 300 ms
  // the action has stopped.
  Step(0.1);
  EXPECT_EQ(asked->asked, (std::vector<int>{1, 2}));
  Step(0.1);
  EXPECT_EQ(asked->asked, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(role->IsActing());
  Step(0.1);
  EXPECT_FALSE(role->IsActing());
  EXPECT_EQ(seen.back(), "stop");
}

TEST_F(ActionTest, HitsLandWhenTheSkillStrikes) {
  auto attacker = MakeRole(1);
  auto target = MakeRole(2, 2);
  auto response = Action({Hit(2, 250, -750)});
  // The entry needs its own target id here, because the action must set TargetRole from the report
  // as soon as it starts.
  response->AttackTargetList()[0]->SetTargetObjectID(2);
  auto stage = MakePtr<VTFSkillData>();
  stage->LanuchType = VTFTargetType::Attacker;
  stage->TargetType = VTFTargetType::Target;
  stage->IsValid = true;
  // The strike comes at 200 ms while the piece lasts 1000 ms. The check after three steps, at 300
  // ms, therefore sees the hit brought by the strike and not by the end of the action.
  stage->ValidDelay = 200;
  auto skill = MakePtr<VTFSkill>();
  skill->Current = stage;
  auto item = MakePtr<VTFActionData>();
  item->Skill = skill;
  auto action = MakePtr<VTFAction>();
  action->Items = List<Ptr<VTFActionPiece>>{Piece(1000, {item})};

  attacker->PreprocessHarm({1}, response);
  attacker->ActiveAction(action, 1, nullptr, response);
  EXPECT_EQ(attacker->TargetRole.Get(), target.Get());
  EXPECT_EQ(target->Data()->Hp, 1000);  // nothing lands before the strike
  StepFrames(3, 0.1);
  EXPECT_EQ(target->Data()->Hp, 250);
}

// A model with an animated body: an idle loop (101) and a hurt clip of half a second (501).
constexpr const char* kBodyClips = R"({
  "clips": [{"name": "idle", "length": 1, "loop": true}, {"name": "hurt", "length": 0.5}],
  "states": [{"name": "101", "clip": "idle"}, {"name": "501", "clip": "hurt"}]})";

TEST_F(RoleTest, AHurtClipEndsIntoIdleAndTheRoleIsFreeHalfASecondLater) {
  auto object = Scene().CreateObject("animated");
  auto table = object->AddComponent<PointTable>();
  auto body = Scene().CreateObject("body", &object->GetTransform());
  body->AddComponent<engine::Animator>()->SetController(
      engine::AnimatorController::FromJson(kBodyClips, "body"));
  // The body is entered in the table before the role is added, so the role can find its animator
  // through ModelElement from the start.
  table->SetElement(VTFAIRole::ModelElement, Ref<SceneObject>(body));
  auto role = object->AddComponent<VTFAIRole>();
  auto record = MakePtr<VTFRole>();
  // The motion ids must match the state names in the controller, since 501 is both the motion for
  // Hurt here and the name of the state that plays the hurt clip.
  record->MotionList =
      List<Ptr<VTFRoleMotion>>{MakePtr<VTFRoleMotion>(VTFRoleMotion{101, VTFMotionState::Idle}),
                               MakePtr<VTFRoleMotion>(VTFRoleMotion{501, VTFMotionState::Hurt})};
  role->Data()->SetData(record);

  role->Hurt();
  EXPECT_FALSE(role->IsFree());
  EXPECT_EQ(role->currentMotionId, 501);
  StepFrames(36);  // 0.6 s: the hurt clip has ended
  EXPECT_EQ(role->currentMotionId, 101);
  EXPECT_FALSE(role->IsFree());
  // The clip ends at 0.5 s and the role is to be free at about 1 s. The checks at 0.6 s and 1.2 s
  // lie on either side of that.
  StepFrames(36);
  EXPECT_TRUE(role->IsFree());
  StepFrames(120);  // the idle loops on its own
  EXPECT_EQ(role->currentMotionId, 101);
  EXPECT_TRUE(role->IsFree());
}

TEST_F(RoleTest, AScaleMotionGrowsTheRoleStepByStepToItsGoal) {
  Ref<VTFAIRole> role = MakeRole(1);
  auto grow = MakePtr<VTFMotion>();
  // Scale is in thousandths, so 2000 asks for twice the size.
  grow->Scale = 2000;
  role->ProcessVTFMotion(grow);
  Step();
  float early = role->GetTransform().LocalScale().x;
  EXPECT_GT(early, 1.0f);
  EXPECT_LT(early, 1.5f) << "a share of the way each frame";
  StepFrames(120);
  // Moving a share of the remaining way each frame slows down near the goal, hence the tolerance
  // of 0.1 after 120 frames.
  EXPECT_NEAR(role->GetTransform().LocalScale().x, 2.0f, 0.1f);
}

}  // namespace
}  // namespace vt::actors
