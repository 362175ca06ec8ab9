/*
 * Exercises the lookups of the action, role and buffer tables and the reuse of run-time records.
 * Table tests build records by hand, put them in the fake `constants->tables` under the table's
 * name, then ask the managers for them by id. Run-time records are pooled, so the tests on them
 * compare object identity and soil a record before letting it go, to tell a refilled record from a
 * stale one. The two tests at the end need no table and run without the fixture.
 */
#include "features/battle/vtf_action_mgr.h"

#include "battle_test.h"
#include "core/singletons/vt_singleton_helper.h"
#include "features/battle/battle_records.h"

namespace vt::battle::testing {
namespace {

class BattleTablesTest : public BattleTest {
 protected:
  // Runs before the base destructor, so the tables are released while the fake services are still
  // registered. The tables are singletons: without this, records loaded by one test could answer
  // the next.
  ~BattleTablesTest() override {
    for (const Ptr<core::ISingleton>& table : {Ptr<core::ISingleton>(VTFActionTable::Instance()),
                                               Ptr<core::ISingleton>(VTFRoleTable::Instance()),
                                               Ptr<core::ISingleton>(VTFBufferTable::Instance())}) {
      core::VTSingletonHelper::Release(table);
    }
  }

  // Builds an action whose piece `i` holds one data entry with delay 100 * i, so a test can tell
  // the pieces apart: the third piece has delay 200.
  static Ptr<data::VTFAction> Action(int id, int pieces) {
    auto action = MakePtr<data::VTFAction>(id);
    auto list = List<Ptr<data::VTFActionPiece>>::Make();
    for (int i = 0; i < pieces; ++i) {
      auto piece = MakePtr<data::VTFActionPiece>(
          List<Ptr<data::VTFActionData>>{MakePtr<data::VTFActionData>(100 * i)});
      piece->SetDuration(500);
      // The other pieces leave the strike count unset, so one action covers both the set and the
      // default case.
      if (i == 1) piece->SetHarmSum(3);
      list.Add(piece);
    }
    action->SetItems(list);
    return action;
  }
};

TEST_F(BattleTablesTest, ActionsComeFromTheTableOnceAndShared) {
  auto table = MakePtr<data::VTFActionDict>(Map<int32_t, Ptr<data::VTFAction>>{{7, Action(7, 3)}});
  constants->tables["VTFActionDict"] = table;
  Ptr<actors::VTFAction> first = VTFActionMgr::GetItem(7);
  ASSERT_TRUE(first);
  EXPECT_EQ(first, VTFActionMgr::GetItem(7));
  ASSERT_EQ(first->Items.Count(), 3);
  EXPECT_EQ(first->Items[0]->HarmSum, 1) << "an unset strike count is one strike";
  EXPECT_EQ(first->Items[1]->HarmSum, 3);
  EXPECT_EQ(first->Items[2]->Items[0]->Delay, 200);
  EXPECT_FALSE(VTFActionMgr::GetItem(8));

  // Three pieces played for two targets: the third faces nobody; without a server action none.
  auto response = testing::Action(1, 0, 1);
  // Targets go to pieces by position: 31 to piece 0, 32 to piece 1, and piece 2 is left with 0.
  for (int target : {31, 32}) {
    auto entry = MakePtr<messages::AttackTarget>();
    entry->SetTargetObjectID(target);
    response->AttackTargetList().Add(entry);
  }
  auto runtime = VTFActionMgr::GetRuntimeData(first, 2, response);
  ASSERT_EQ(runtime->Items.size(), 3u);
  EXPECT_EQ(runtime->Items[0].TargetInstanceId, 31);
  EXPECT_EQ(runtime->Items[1].TargetInstanceId, 32);
  EXPECT_EQ(runtime->Items[2].TargetInstanceId, 0);
  auto alone = VTFActionMgr::GetRuntimeData(first, 2, nullptr);
  EXPECT_NE(alone, runtime) << "a run-time action still played is not handed out again";
  for (const auto& piece : alone->Items) {
    EXPECT_EQ(piece.TargetInstanceId, 0);
  }
  // Once no role holds it, it comes back filled afresh.
  actors::VTFRTAction* played = runtime.Get();
  // Soils the record so that a reuse without a refill would show. `played` is a raw pointer and
  // does not count as a holder, so clearing `runtime` drops the last reference this test has.
  runtime->Items[0].Items[0].Processed = true;
  runtime = nullptr;
  auto again = VTFActionMgr::GetRuntimeData(first, 2, nullptr);
  EXPECT_EQ(again.Get(), played);
  EXPECT_EQ(again->Items[0].TargetInstanceId, 0);
  EXPECT_FALSE(again->Items[0].Items[0].Processed);
}

TEST_F(BattleTablesTest, RolesTakeTheDefaultMovementAndTheAttackersTheirRushSounds) {
  auto table = MakePtr<data::VTFRoleDict>();
  auto plain = MakePtr<data::VTFRole>(1);
  auto own = MakePtr<data::VTFRole>(2);
  auto ownMoves = MakePtr<data::VTFRoleAttribute>();
  ownMoves->SetRunSpeed(9000);
  own->SetAttribute(ownMoves);
  auto defaults = MakePtr<data::VTFRoleAttribute>();
  defaults->SetRunSpeed(3000);
  table->SetItems({{1, plain}, {2, own}});
  table->SetDefAttribute(defaults);
  // Sets a sound for role 501 among the attackers and none for the defenders, so the same id must
  // give 77 on one side and 0 on the other.
  table->SetAttackerRushAudioIds({{501, 77}});
  constants->tables["VTFRoleDict"] = table;
  VTFRoleMgr roles;
  EXPECT_EQ(roles.GetItem(1)->Attribute->RunSpeed, 3000);
  EXPECT_EQ(roles.GetItem(2)->Attribute->RunSpeed, 9000);
  EXPECT_FALSE(roles.GetItem(3));
  EXPECT_EQ(VTFRoleMgr::GetAttackerRushAudioId(501), 77);
  EXPECT_EQ(VTFRoleMgr::GetAttackerRushAudioId(502), 0);
  EXPECT_EQ(VTFRoleMgr::GetDefenderRushAudioId(501), 0);
}

TEST_F(BattleTablesTest, WithoutTablesNothingIsFoundAndNothingFails) {
  // The fixture's table map is empty here, so the loader answers null for each of these tables.
  VTFRoleMgr roles;
  VTFBufferMgr buffers;
  EXPECT_FALSE(VTFActionMgr::GetItem(1));
  EXPECT_FALSE(roles.GetItem(1));
  EXPECT_FALSE(buffers.GetItem(13));
  EXPECT_EQ(VTFRoleMgr::GetAttackerRushAudioId(1), 0);
}

TEST(BuffRecordTest, AnEffectsPointIsASignedByteAsTheTableHoldsIt) {
  auto buff = MakePtr<data::VTFBuffer>(5);
  auto effects = List<Ptr<data::VTFBufferParticle>>::Make();
  // The bits of -2 read as an unsigned byte give 254, so the negative point shows whether the sign
  // survives the conversion; 2 reads alike either way.
  for (int8_t point : {int8_t{2}, int8_t{-2}}) {
    effects.Add(MakePtr<data::VTFBufferParticle>(7001, point));
  }
  buff->SetPrefabs(effects);
  Ptr<actors::VTFBuffer> shown = ToRoleBuffer(buff);
  ASSERT_EQ(shown->Prefabs.Count(), 2);
  // Element 30002, and 29998 below the mount points rather than 30254 above them.
  EXPECT_EQ(shown->Prefabs[0].PositionIndex, 2);
  EXPECT_EQ(shown->Prefabs[1].PositionIndex, -2);
}

TEST(SkillRecordPoolTest, AReleasedRecordComesBackFreshOnlyOnceNothingElseHoldsIt) {
  auto blow = MakePtr<actors::VTFSkill>();
  auto bolt = MakePtr<actors::VTFSkill>();
  Ptr<actors::VTFRTSkill> first = VTFActionMgr::GetRuntimeData(blow, 2);
  EXPECT_EQ(first->Data, blow);
  EXPECT_EQ(first->PieceIndex, 2);
  // Both flags are raised so that the checks at the end can tell a cleared record from one handed
  // back as it was.
  first->NextTag = first->ReleaseTag = true;
  VTFActionMgr::ReleaseRuntimeData(first);
  // The second release must not add a second entry: with two in the pool, the one reuse below
  // would leave PooledSkills() at 1 instead of 0.
  VTFActionMgr::ReleaseRuntimeData(first);
  // A second effect of the same stage still flies with the record.
  Ptr<actors::VTFRTSkill> stillFlying = first;
  first = nullptr;
  Ptr<actors::VTFRTSkill> other = VTFActionMgr::GetRuntimeData(bolt, 0);
  EXPECT_NE(other, stillFlying);
  EXPECT_EQ(stillFlying->Data, blow) << "the flying effect keeps its stage";
  // With this reference gone the pool alone holds the record, so the next request may take it.
  stillFlying = nullptr;
  Ptr<actors::VTFRTSkill> again = VTFActionMgr::GetRuntimeData(bolt, 1);
  EXPECT_EQ(again->Data, bolt);
  EXPECT_FALSE(again->NextTag);
  EXPECT_FALSE(again->ReleaseTag);
  EXPECT_EQ(VTFActionMgr::PooledSkills(), 0u) << "the one pooled record was taken again";
}

}  // namespace
}  // namespace vt::battle::testing
