/*
 * Drives soldiers, player avatars and animals directly through their own calls and checks how they
 * react to the roles around them. A stub directory, registered as a service, answers with whatever
 * roles a test has put in it, so a test fills `directory->roles` before it calls `FollowTeam` or
 * `Step`. Soldiers are watched through the events that reach their state machine, avatars through
 * their cell and whether they move, and the animal through its activation and later disappearance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/soldier.h"
#include "actors/support/point_table.h"
#include "actors/vt_ai_soldier.h"
#include "actors/vtf_ai_animal.h"
#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_player.h"
#include "actors/vtf_ai_role.h"
#include "actors/vtf_battle_position.h"
#include "core/services/vt_services.h"
#include "core/support/core_test.h"
#include "engine/animation/state_machine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vt::actors {
namespace {

using engine::SceneObject;

// A soldier's state machine that takes every event it is sent, so the test reads what arrived.
constexpr const char* kListeningMachine = R"({
  "start": "idle",
  "states": [{"name": "idle", "actions": []}],
  "anyState": {"DIE": "idle", "HURT": "idle", "UNDIZZY": "idle", "READY": "idle",
               "RESET": "idle", "ESCAPE": "idle", "WIN": "idle"}})";

// Ignores the team and role it is asked about: `GetGenerals` returns the full list for either
// side, so a test must put in only the roles that suit its question.
class Directory : public IRoleDirectory {
 public:
  std::vector<Ref<VTFAIRole>> roles;
  Ref<VTFAIRole> next;
  Ref<VTFAIRole> GetRole(int) override { return nullptr; }
  std::vector<Ref<VTFAIRole>> Roles() override { return roles; }
  std::vector<Ref<VTFAIRole>> GetGenerals(int) override { return roles; }
  Ref<VTFAIRole> FindNextTarget(const Ref<VTFAIRole>&) override { return next; }
};

class CompanionTest : public testing::CoreTest {
 protected:
  CompanionTest() { core::VTServices::Instance()->Register<IRoleDirectory>(directory); }

  Ref<VTFAIRole> MakeRole(const std::string& name, int team, int grid) {
    auto object = Scene().CreateObject(name);
    object->AddComponent<fakes::PointTable>();
    auto role = object->AddComponent<VTFAIRole>();
    role->SetTeamId(team);
    role->SetGrid(grid);
    // Roles are generals unless a test says otherwise; `MakeAvatar` takes this back.
    role->Data()->IsGeneral = true;
    return role;
  }

  // A soldier whose state machine records the events it receives.
  Ref<VTAISoldier> MakeSoldier(std::vector<std::string>& events) {
    auto object = Scene().CreateObject("soldier");
    auto machine = object->AddComponent<engine::StateMachine>();
    machine->SetDefinition(engine::StateMachineDefinition::FromJson(kListeningMachine, "soldier"));
    // A frame passes before the recorder is attached, so whatever the machine does on starting is
    // not among the events.
    Step();
    machine->Machine()->onTransition =
        Unbound<void(const std::string&, const std::string&, const std::string&)>(
            [&events](const std::string&, const std::string&, const std::string& event) {
              // Every event leads back to "idle", so only the event's name tells one transition
              // from another. `events` is held by reference and must outlive the machine's use of
              // it.
              events.push_back(event);
            });
    return object->AddComponent<VTAISoldier>();
  }

  Ptr<Directory> directory = MakePtr<Directory>();
};

TEST_F(CompanionTest, SoldierActionsBecomeEventsOnlyInTheRightLifeState) {
  struct Case {
    bool dead;
    SoldierAction action;
    const char* event;  // null: none sent
    bool deadAfter;
  };
  // A dead soldier ignores DIE, HURT, UNDIZZY, Escape and Win. REBORN works only on a dead one,
  // which it revives while sending READY; READY itself sends the same event but leaves the soldier
  // dead. Escape marks a living soldier dead.
  const Case cases[] = {
      {false, SoldierAction::DIE, "DIE", true},
      {true, SoldierAction::DIE, nullptr, true},
      {true, SoldierAction::HURT, nullptr, true},
      {true, SoldierAction::UNDIZZY, nullptr, true},
      {true, SoldierAction::Escape, nullptr, true},
      {true, SoldierAction::Win, nullptr, true},
      {false, SoldierAction::Escape, "ESCAPE", true},
      {false, SoldierAction::REBORN, nullptr, false},
      {true, SoldierAction::REBORN, "READY", false},
      {true, SoldierAction::Reset, "RESET", false},
      {true, SoldierAction::READY, "READY", true},
      {false, SoldierAction::DIZZY, nullptr, false},
  };
  // Each case gets its own soldier and event list, so no life state carries over. Comparing whole
  // lists also catches an extra event.
  for (const auto& c : cases) {
    std::vector<std::string> events;
    Ref<VTAISoldier> soldier = MakeSoldier(events);
    soldier->soldier()->IsDead = c.dead;
    soldier->Event(c.action);
    std::vector<std::string> expected;
    if (c.event) expected.push_back(c.event);
    EXPECT_EQ(events, expected) << "action " << static_cast<int>(c.action) << " dead " << c.dead;
    EXPECT_EQ(soldier->soldier()->IsDead, c.deadAfter);
  }
}

TEST_F(CompanionTest, ARevivedSoldierIsShownAgainBesideItsGeneral) {
  std::vector<std::string> events;
  Ref<VTAISoldier> soldier = MakeSoldier(events);
  Ref<VTFAIRole> general = MakeRole("general", 1, 0);
  // Kept away from the origin so that a soldier left at 0 would fail: its offset would be -10 on
  // both axes, outside the 2 allowed in x and below 0 in z.
  general->GetTransform().SetLocalPosition({10, 0, 10});
  soldier->general = general;
  soldier->soldier()->IsDead = true;
  soldier->Object().SetActive(false);
  soldier->Event(SoldierAction::Reset);
  EXPECT_TRUE(soldier->Object().ActiveSelf());
  glm::dvec3 offset = soldier->GetTransform().LocalPosition() - glm::dvec3(10, 0, 10);
  EXPECT_LE(std::abs(offset.x), 2.0);
  EXPECT_GT(offset.z, 0) << "an attacker's soldier stands on the +z side";
}

// Lays out a grid 3 wide and 5 high whose cell number is y * 3 + x. Each cell's point stands at x
// = its number and is entered in the table under its fight point id.
class AvatarTest : public CompanionTest {
 protected:
  AvatarTest() {
    auto field = Scene().CreateObject("field");
    table = field->AddComponent<fakes::PointTable>();
    auto position = field->AddComponent<VTFBattlePosition>();
    position->cellWidth = 3;
    position->cellHeight = 5;
    for (int grid = 0; grid < 15; ++grid) {
      auto point = Scene().CreateObject("cell " + std::to_string(grid));
      point->GetTransform().SetPosition({grid, 0, 0});
      table->SetElement(VTFBattlePosition::FightPointId(grid), Ref<SceneObject>(point));
    }
  }
  Ref<VTFAIPlayer> MakeAvatar(int team) {
    Ref<VTFAIRole> role = MakeRole("avatar", team, 0);
    role->Data()->IsGeneral = false;
    return role->Object().AddComponent<VTFAIPlayer>();
  }
  Ref<fakes::PointTable> table;
};

TEST_F(AvatarTest, TheAttackersAvatarKeepsOneRowBehindTheFrontGeneral) {
  // Cell 7 is row 2, column 1, and cell 10 is row 3, column 1. The expected row 1 is therefore
  // counted from cell 7: 2 - 1.
  directory->roles = {MakeRole("front", 1, 7), MakeRole("back", 1, 10)};
  Ref<VTFAIPlayer> avatar = MakeAvatar(1);
  // Seeds the column draw; the check below still accepts either of the two columns.
  VTFAIPlayer::ColumnRandom() = Random(1);
  avatar->FollowTeam();
  EXPECT_EQ(avatar->y, 1);
  EXPECT_TRUE(avatar->x == 0 || avatar->x == 1);
  EXPECT_TRUE(avatar->Role()->IsMoving());
  int column = avatar->x;

  // Ending the move counts as arriving: row 1 gives cell 1 * 3 + column.
  avatar->Role()->StopMove();
  EXPECT_EQ(avatar->Role()->Grid(), 3 + column) << "the arrival sets the cell";
  avatar->FollowTeam();
  EXPECT_FALSE(avatar->Role()->IsMoving()) << "the front stayed: the avatar stays";
}

TEST_F(AvatarTest, TheDefendersAvatarStaysWhenTheRowBehindLiesOutsideTheGrid) {
  // Cell 13 is row 4, the last of five. The row behind a defender would be 5, outside 0 to 4, so
  // no move starts and `y` keeps its 0.
  directory->roles = {MakeRole("rear", 2, 13)};
  Ref<VTFAIPlayer> avatar = MakeAvatar(2);
  avatar->FollowTeam();
  EXPECT_FALSE(avatar->Role()->IsMoving());
  EXPECT_EQ(avatar->y, 0);
}

TEST_F(CompanionTest, AnAnimalFleesOnceARoleComesNearAndIsGoneLater) {
  Ref<VTFAIRole> role = MakeRole("rider", 1, 0);
  role->GetTransform().SetPosition({3.9, 0, 0});
  directory->roles = {role};
  auto animal = Scene().CreateObject("deer")->AddComponent<VTFAIAnimal>();
  // Refers to the object itself, so the test can still ask whether it exists after the animal has
  // gone.
  Ref<SceneObject> deer(&animal->Object());
  animal->Step(0.4f);
  EXPECT_FALSE(animal->Activated()) << "no check before the tick";
  // Brings the total to 0.6 s; the look for nearby roles falls between 0.4 and 0.6.
  animal->Step(0.2f);
  EXPECT_TRUE(animal->Activated());
  // The deer is still there after 540 frames and gone after 660 in all.
  StepFrames(60 * 9);
  EXPECT_TRUE(deer);
  StepFrames(60 * 2);
  EXPECT_FALSE(deer);
}

}  // namespace
}  // namespace vt::actors
