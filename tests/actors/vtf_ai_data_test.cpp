/*
 * Checks VTFAIData, which keeps a role's motion tables, hit points and rage and passes changes on.
 * Tests feed it through SetData, SetResponse, SetHp and the other setters, then read its fields or
 * what the fakes on the same object recorded: the label and button for display updates, the
 * FakeRole for soldier sizes and events. Attaching a listener can already report the current
 * state, so several tests clear the recordings afterwards and count just what follows.
 */
#include "actors/vtf_ai_data.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "actors/support/fake_role.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "protocol/combat/battle_action.h"
#include "protocol/combat/fight_unit.h"
#include "support/engine_fixture.h"

namespace vt::actors {
namespace {

using messages::FightFriendDataResponse;
using messages::HarmTargetResponse;

struct HpCall {
  int64_t hp, maxHp, change;
  bool operator==(const HpCall&) const = default;
};

class FakeLabel : public engine::Component, public VTFRoleUIListener {
 public:
  std::vector<HpCall> hp;
  std::vector<std::vector<int>> dander;
  std::vector<int> skillDander;
  // Keeps the first three values; the remaining arguments are ignored and so go unchecked by these
  // tests.
  void UpdateHp(int64_t h, int64_t m, int64_t c, int8_t, int8_t, int64_t, int64_t) override {
    hp.push_back({h, m, c});
  }
  void UpdateDander(int d, int m, int c) override { dander.push_back({d, m, c}); }
  void UpdateSkillDander(int c) override { skillDander.push_back(c); }
  void UpdateDefense(int8_t, int) override {}
  void UpdateAttributeList(const List<std::string>&) override {}
  void UpdateMP(int) override {}
};

class FakeButton : public engine::Component, public VTFRoleSkillListener {
 public:
  std::vector<int> dander;
  std::vector<bool> dead;
  void UpdateDander(int d) override { dander.push_back(d); }
  void UpdateDeadState(bool d) override { dead.push_back(d); }
  void UpdateSkillLockState(bool) override {}
};

using fakes::FakeRole;

Ptr<VTFRole> RoleWithMotions(int id, const std::vector<std::pair<int, VTFMotionState>>& motions) {
  auto role = MakePtr<VTFRole>();
  role->Id = id;
  role->MotionList = List<Ptr<VTFRoleMotion>>::Make();
  for (auto [motionId, state] : motions) {
    role->MotionList.Add(MakePtr<VTFRoleMotion>(VTFRoleMotion{motionId, state}));
  }
  return role;
}

class VTFAIDataTest : public testing::EngineTest {
 protected:
  VTFAIDataTest() {
    auto object = Scene().CreateObject("role");
    data = object->AddComponent<VTFAIData>();
    role = object->AddComponent<FakeRole>();
    label = object->AddComponent<FakeLabel>();
    button = object->AddComponent<FakeButton>();
    data->SetHost(Ref<VTFRoleHost>(&*role));
  }

  // Builds a hit report. Without maxHp the field stays unset, which is not the same as a maximum
  // of zero: SetHp keeps the old maximum in the first case and takes the new one in the second.
  void Hit(int64_t objectHp, int64_t damage, std::optional<int64_t> maxHp = std::nullopt) {
    HarmTargetResponse hit;
    hit.SetObject_hp_long(objectHp);
    hit.SetDamageHp_long(damage);
    if (maxHp) hit.SetMaxHp_long(*maxHp);
    data->SetHp(hit);
  }

  Ref<VTFAIData> data;
  Ref<FakeRole> role;
  Ref<FakeLabel> label;
  Ref<FakeButton> button;
};

TEST_F(VTFAIDataTest, MotionTablesAreGroupedSortedAndBuiltOncePerRoleRecord) {
  auto role = RoleWithMotions(7, {{103, VTFMotionState::Idle},
                                  {101, VTFMotionState::Idle},
                                  {102, VTFMotionState::Idle},
                                  {201, VTFMotionState::Attack}});
  data->SetData(role);
  ASSERT_EQ(data->GetMotionSize(VTFMotionState::Idle), 3);
  // The motions were listed as 103, 101, 102, so this order shows sorting by id within a state.
  const auto& idle = data->motions[VTFMotionState::Idle];
  EXPECT_EQ((std::vector<int>{idle[0]->Id, idle[1]->Id, idle[2]->Id}),
            (std::vector<int>{101, 102, 103}));
  EXPECT_EQ(data->GetMotion(VTFMotionState::Attack)->Id, 201);
  EXPECT_FALSE(data->GetMotion(VTFMotionState::Dead));
  EXPECT_EQ(data->GetMotionSize(VTFMotionState::Dead), 0);
  // A motion's hash is that of its id written as decimal text; a hash that belongs to no motion
  // gives -1.
  EXPECT_EQ(data->GetMotionIdFromHash(engine::Animator::StringToHash("102")), 102);
  EXPECT_EQ(data->GetMotionIdFromHash(engine::Animator::StringToHash("999")), -1);
  EXPECT_EQ(data->GetMotion(103)->Id, 103);
  EXPECT_FALSE(data->GetMotion(999));

  std::vector<bool> drawn(3);
  // The fixed seed makes the draws repeatable. Sixty draws over three motions must reach each of
  // them, and id - 101 maps 101 to 103 onto the flags 0 to 2.
  data->MotionRandom().Seed(5);
  for (int i = 0; i < 60; ++i) drawn[data->GetMotion(VTFMotionState::Idle)->Id - 101] = true;
  EXPECT_EQ(drawn, (std::vector<bool>{true, true, true}));

  // The same record again keeps the tables, even if its list changed meanwhile.
  role->MotionList.Add(MakePtr<VTFRoleMotion>(VTFRoleMotion{104, VTFMotionState::Idle}));
  data->SetData(role);
  EXPECT_EQ(data->GetMotionSize(VTFMotionState::Idle), 3);
  // Another record rebuilds every table from it alone.
  data->SetData(RoleWithMotions(8, {{301, VTFMotionState::Run}}));
  EXPECT_EQ(data->GetMotionSize(VTFMotionState::Idle), 0);
  EXPECT_EQ(data->GetMotionIdFromHash(engine::Animator::StringToHash("102")), -1);
  EXPECT_EQ(data->GetMotion(VTFMotionState::Run)->Id, 301);
}

TEST_F(VTFAIDataTest, UnitRecordFillsTheNumbersAndItsAbsenceGivesFullHp) {
  // Without a unit record the role counts as unhurt at 100 of 100.
  data->SetResponse(nullptr);
  EXPECT_EQ(data->Hp, 100);
  EXPECT_EQ(data->MaxHp, 100);

  auto unit = MakePtr<FightFriendDataResponse>();
  unit->SetRole_instance_id(31);
  unit->SetDander(20);
  unit->SetRelease_skill_dander(100);
  unit->SetGeneral_id(5);
  unit->SetReinforce(1);
  unit->SetMaxHp_long(5000);
  unit->SetHp_long(4200);
  data->SetResponse(unit);
  EXPECT_EQ(data->InstanceId, 31);
  EXPECT_EQ(data->Dander, 20);
  EXPECT_EQ(data->MaxDander, 100);
  EXPECT_TRUE(data->IsGeneral);
  EXPECT_TRUE(data->IsReinforce);
  EXPECT_EQ(data->MaxHp, 5000);
  EXPECT_EQ(data->Hp, 4200);

  // The player's own figure (general id 1) is no general; absent 64-bit hit points are zero.
  auto own = MakePtr<FightFriendDataResponse>();
  own->SetGeneral_id(1);
  data->SetResponse(own);
  EXPECT_FALSE(data->IsGeneral);
  EXPECT_EQ(data->Hp, 0);
}

TEST_F(VTFAIDataTest, HitAssignsHpFromTheReportClampedAndShowsTheChange) {
  data->MaxHp = 1000;
  data->SetUIListener(Ref<VTFRoleUIListener>(&*label));
  label->hp.clear();
  // The reported 1200 is cut to the maximum of 1000. The label still gets -300 as the change,
  // taken from the report and not worked out from the old and new hit points.
  Hit(1200, -300);
  EXPECT_EQ(data->Hp, 1000);
  ASSERT_EQ(label->hp.size(), 1u);
  EXPECT_EQ(label->hp[0], (HpCall{1000, 1000, -300}));

  // A hit that changes nothing and brings no maximum shows nothing, yet still takes the value.
  Hit(700, 0);
  EXPECT_EQ(data->Hp, 700);
  EXPECT_EQ(label->hp.size(), 1u);
  // A maximum of zero is a value, not an absence: it is taken and shown.
  Hit(0, 0, 0);
  EXPECT_EQ(data->MaxHp, 0);
  EXPECT_EQ(label->hp.size(), 2u);
}

TEST_F(VTFAIDataTest, SoldiersFollowTheHpRatioWithAFloorAndFleeAtZero) {
  data->MaxHp = 1000;
  // With the fake role's 12 soldiers, 400 of 1000 gives 4.8 and so 4. The next hit leaves 100,
  // which would give 1.2, but the size is held at 3.
  Hit(400, -100);
  Hit(100, -300);
  EXPECT_EQ(role->sizes, (std::vector<int>{4, 3}));
  // At zero hit points no further size is sent; the soldiers get an escape event instead.
  Hit(0, -100);
  ASSERT_EQ(role->events.size(), 1u);
  EXPECT_EQ(role->events[0].first, SoldierAction::Escape);

  // A zero maximum divides nothing: the hit points clamp to it and the soldiers flee.
  Hit(50, -10, 0);
  EXPECT_EQ(data->Hp, 0);
  EXPECT_EQ(role->events.size(), 2u);
}

TEST_F(VTFAIDataTest, RageIsClampedAndTheChangeIsTheUnclampedDifference) {
  data->MaxDander = 100;
  data->Dander = 40;
  data->SetUIListener(Ref<VTFRoleUIListener>(&*label));
  data->SetSkillListener(Ref<VTFRoleSkillListener>(&*button));
  label->dander.clear();
  button->dander.clear();
  // Stored rage stops at 100, but the change is taken before the limit applies: 150 - 40 = 110.
  // The button is told the limited value alone.
  data->SetDander(150);
  EXPECT_EQ(data->Dander, 100);
  EXPECT_EQ(label->dander, (std::vector<std::vector<int>>{{100, 100, 110}}));
  EXPECT_EQ(button->dander, (std::vector<int>{100}));
  // A change of zero is not passed on, so the label records just the -20.
  data->SetSkillDander(0);
  data->SetSkillDander(-20);
  EXPECT_EQ(label->skillDander, (std::vector<int>{-20}));
}

TEST_F(VTFAIDataTest, DeathAndRevivalReachTheButtonAndDeathDoesNotOutliveRevival) {
  data->MaxHp = 900;
  data->Hp = 300;
  data->SetSkillListener(Ref<VTFRoleSkillListener>(&*button));
  data->SetUIListener(Ref<VTFRoleUIListener>(&*label));
  // Attaching the button tells it the current state at once, which accounts for the first false
  // here and in the list checked after the revival.
  EXPECT_EQ(button->dead, (std::vector<bool>{false}));
  label->hp.clear();

  data->SetIsDead(true);
  EXPECT_TRUE(data->IsDead());
  EXPECT_EQ(data->Hp, 0);
  // Death empties the hit points from 300, yet the label is shown a change of 0, so no loss is
  // reported for it.
  EXPECT_EQ(label->hp, (std::vector<HpCall>{{0, 900, 0}}));
  EXPECT_EQ(role->events.size(), 1u);
  data->SetIsDead(false);
  EXPECT_FALSE(data->IsDead());
  EXPECT_EQ(button->dead, (std::vector<bool>{false, true, false}));

  // The role is dead when it is reset, so the checks below show that ResetData clears the flag and
  // lets go of both listeners.
  data->SetIsDead(true);
  data->ResetData();
  EXPECT_FALSE(data->IsDead());
  EXPECT_TRUE(data->isEnemyLeader);
  EXPECT_FALSE(data->UIListener());
  EXPECT_FALSE(data->SkillListener());
}

TEST_F(VTFAIDataTest, ListenersGoneOrNeverSetAreSkipped) {
  data->SetUIListener(Ref<VTFRoleUIListener>(&*label));
  // The label is destroyed while the data still refers to it, and no button was ever attached. The
  // step lets the destruction finish before the setters run, so both cases are met by the calls
  // below.
  Scene().Destroy(Ref<engine::Component>(&*label));
  Step();
  data->MaxHp = 100;
  Hit(50, -50);
  data->SetDander(5);
  data->SetIsDead(true);
  EXPECT_TRUE(data->IsDead());
}

}  // namespace
}  // namespace vt::actors
