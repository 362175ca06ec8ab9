/*
 * Checks how a reported fight action becomes one queue of hit lists per piece, from which the
 * strikes take theirs in turn. The helpers build the report as entries with their hits,
 * PreprocessHarm splits it by the given strike counts, and Take or Peek then reads the result.
 */
#include "actors/vtf_harm_queues.h"

#include <gtest/gtest.h>

#include "base/error.h"
#include "protocol/combat/battle_action.h"

namespace vt::actors {
namespace {

using messages::AttackTarget;
using messages::FightActionResponse;
using messages::HarmTargetResponse;

Ptr<HarmTargetResponse> HitOf(int target, int32_t damage) {
  auto hit = MakePtr<HarmTargetResponse>();
  hit->SetTargetObjectID(target);
  hit->SetDamageHp(damage);
  // The long damage is ten times the plain one, so a test can tell which of the two was split.
  hit->SetDamageHp_long(damage * 10LL);
  hit->SetDead(true);
  hit->SetMaxHp_long(9000);
  return hit;
}

Ptr<FightActionResponse> ActionWith(const std::vector<List<Ptr<HarmTargetResponse>>>& pieces) {
  auto action = MakePtr<FightActionResponse>();
  action->SetAction_id(44);
  auto entries = List<Ptr<AttackTarget>>::Make();
  for (auto& hits : pieces) {
    auto entry = MakePtr<AttackTarget>();
    entry->SetHarmTargetList(hits);
    entries.Add(entry);
  }
  action->SetAttackTargetList(entries);
  return action;
}

TEST(HarmQueuesTest, StrikesShareTheDamageAndOnlyTheLastCarriesTheRest) {
  VTFHarmQueues queues;
  // A fixed seed makes the random shares repeat from run to run; the checks below still use a
  // range and not exact shares.
  queues.SplitRandom().Seed(3);
  auto server = List<Ptr<HarmTargetResponse>>{HitOf(7, -1000)};
  queues.PreprocessHarm({3}, ActionWith({server}));
  EXPECT_EQ(queues.tempActionId, 44);
  ASSERT_EQ(queues.QueueSize(0), 3);

  int32_t total = 0;
  bool isLast = false;
  for (int strike = 0; strike < 3; ++strike) {
    auto hits = queues.Take(0, isLast);
    ASSERT_EQ(hits.Count(), 1);
    const auto& hit = *hits[0];
    total += hit.DamageHp();
    EXPECT_EQ(hit.DamageHp_long(), -10000);
    EXPECT_FALSE(hit.__isset.maxHp_long);  // never copied
    EXPECT_EQ(isLast, strike == 2);
    EXPECT_EQ(hit.__isset.dead, strike == 2);
    if (strike < 2) {
      // The first two strikes take 201 to 250 each, so the last is left with 500 to 598 of the
      // 1000.
      EXPECT_GE(hit.DamageHp(), -250);
      EXPECT_LE(hit.DamageHp(), -201);
    }
  }
  EXPECT_EQ(total, -1000);
  EXPECT_EQ(server[0]->DamageHp(), -1000);  // the report is left as received
}

TEST(HarmQueuesTest, OneStrikeUsesTheServerListAndNoneAFullCopy) {
  VTFHarmQueues queues;
  auto once = List<Ptr<HarmTargetResponse>>{HitOf(1, -5)};
  auto never = List<Ptr<HarmTargetResponse>>{HitOf(2, -5)};
  queues.PreprocessHarm({1, 0}, ActionWith({once, never}));
  // One strike needs no split, so the queue holds the server's own hit object; a count of 0 still
  // queues one list, but of copied hits.
  EXPECT_EQ(queues.Peek(0)[0].Get(), once[0].Get());
  ASSERT_EQ(queues.QueueSize(1), 1);
  EXPECT_NE(queues.Peek(1)[0].Get(), never[0].Get());
  EXPECT_TRUE(queues.Peek(1)[0]->Dead());
}

TEST(HarmQueuesTest, APieceWithoutHitsIsAnErrorTheCallerCanRecoverFrom) {
  VTFHarmQueues queues;
  queues.PreprocessHarm({1}, ActionWith({List<Ptr<HarmTargetResponse>>{HitOf(1, -5)}}));
  bool isLast = false;
  EXPECT_THROW(queues.Take(5, isLast), ArgumentError);
  queues.Take(0, isLast);
  EXPECT_TRUE(isLast);
  EXPECT_TRUE(queues.Take(0, isLast).IsNull());
}

}  // namespace
}  // namespace vt::actors
