/*
 * Makes battle data for the playback tests: an action record with a single strike, and whole
 * reports whose course follows from a seed. MakeReport fights the battle in numbers while it
 * writes the actions, so the expected hit points are known without playing anything. The actions
 * name their record only by `skillId`, so a record with that id, such as one from StrikeAction,
 * must be registered before the report is played.
 */
#pragma once

#include <map>
#include <random>
#include <vector>

#include "actors/action_records.h"
#include "actors/skill_records.h"
#include "protocol/combat/battle_action.h"
#include "protocol/combat/battle_report.h"
#include "protocol/combat/fight_unit.h"

namespace vt::battle::testing {

// The action record every generated attack plays: one piece whose skill strikes 0.2 s in.
inline Ptr<actors::VTFAction> StrikeAction(int id) {
  auto stage = MakePtr<actors::VTFSkillData>();
  stage->LanuchType = actors::VTFTargetType::Attacker;
  stage->TargetType = actors::VTFTargetType::Target;
  stage->IsValid = true;
  // The times are in milliseconds and nest: the strike at 200 falls within the stage of 300, which
  // ends within the piece of 600.
  stage->ValidDelay = 200;
  stage->Duration = 300;
  auto skill = MakePtr<actors::VTFSkill>();
  skill->Current = stage;
  auto item = MakePtr<actors::VTFActionData>();
  item->Skill = skill;
  auto piece = MakePtr<actors::VTFActionPiece>();
  piece->Duration = 600;
  piece->Items = List<Ptr<actors::VTFActionData>>{item};
  auto action = MakePtr<actors::VTFAction>();
  action->Id = id;
  action->Items = List<Ptr<actors::VTFActionPiece>>{piece};
  return action;
}

// A battle report made from a seed: `perSide` units a side, attacks back and forth until one side
// falls or `most` actions are made. The units' hit points after the last action are kept.
struct MadeReport {
  Ptr<messages::RpgFightResponse> report;
  // Keyed by unit id; a fallen unit stays in the map with 0.
  std::map<int, int64_t> finalHp;
};

// Equal arguments give an equal report, and `most` only cuts the list short: 0 gives the units
// alone, 1 the first attack of the longer battle. The generator's raw output is used with a
// remainder because the standard fixes mt19937's sequence but not that of its distributions.
inline MadeReport MakeReport(unsigned seed, int perSide, int most, int skillId) {
  std::mt19937 random(seed);
  MadeReport made;
  auto report = MakePtr<messages::RpgFightResponse>(int8_t{0});
  auto attackers = Map<int32_t, Ptr<messages::FightFriendDataResponse>>::Make();
  auto defenders = Map<int32_t, Ptr<messages::FightFriendDataResponse>>::Make();
  std::vector<int> sides[2];
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < perSide; ++i) {
      // Unit 2 of the second side gets id 202 and map key 12. More than ten units a side would
      // make the keys of the two sides overlap.
      int id = (side + 1) * 100 + i;
      auto unit = MakePtr<messages::FightFriendDataResponse>();
      unit->SetRole_instance_id(id);
      unit->SetImage(500 + i);
      unit->SetGeneral_id(1000 + id);
      unit->SetMaxHp_long(1000);
      unit->SetHp_long(1000);
      unit->SetState(0);
      (side == 0 ? attackers : defenders).Set(side * 10 + i, unit);
      sides[side].push_back(id);
      made.finalHp[id] = 1000;
    }
  }
  report->SetAttackerFriend(attackers);
  report->SetTargetFriend(defenders);
  auto actions = List<Ptr<messages::FightActionResponse>>::Make();
  int side = 0;
  for (int n = 1; n <= most; ++n, side = 1 - side) {
    auto alive = [&](int s) {
      std::vector<int> ids;
      for (int id : sides[s]) {
        if (made.finalHp[id] > 0) ids.push_back(id);
      }
      return ids;
    };
    auto mine = alive(side), theirs = alive(1 - side);
    // Also keeps the remainders below from dividing by zero.
    if (mine.empty() || theirs.empty()) break;
    int attacker = mine[random() % mine.size()];
    int target = theirs[random() % theirs.size()];
    // From 150 to 549, so a unit with 1000 hit points falls after two to seven hits.
    int64_t damage = 150 + static_cast<int64_t>(random() % 400);
    int64_t left = std::max<int64_t>(0, made.finalHp[target] - damage);
    made.finalHp[target] = left;
    auto hit = MakePtr<messages::HarmTargetResponse>();
    hit->SetTargetObjectID(target);
    hit->SetObject_hp_long(left);
    // Damage is negative and is not cut to what was left: a unit at 200 hit for 320 reports -320,
    // 0 left and dead.
    hit->SetDamageHp_long(-damage);
    hit->SetDamageHp(static_cast<int32_t>(-damage));
    hit->SetDead(left == 0);
    auto entry = MakePtr<messages::AttackTarget>();
    entry->SetTargetObjectID(target);
    entry->SetHarmTargetList(List<Ptr<messages::HarmTargetResponse>>{hit});
    auto action = MakePtr<messages::FightActionResponse>(int8_t{1});
    action->SetAction_id(n);
    action->SetAttackerObjectID(attacker);
    action->SetSkillID(skillId);
    // Two actions make a round, one from each side: 1 and 2 give round 1, 3 and 4 give round 2.
    action->SetRound((n + 1) / 2);
    action->SetAttackTargetList(List<Ptr<messages::AttackTarget>>{entry});
    actions.Add(action);
  }
  report->SetFightActionList(actions);
  report->SetLast_action(true);
  // One standing attacker is enough for state 1, even when `most` stopped the battle with both
  // sides still up.
  bool attackersStand = false;
  for (int id : sides[0]) attackersStand |= made.finalHp[id] > 0;
  report->SetFight_state(attackersStand ? 1 : 0);
  report->SetGeneral_id(7);
  made.report = report;
  return made;
}

}  // namespace vt::battle::testing
