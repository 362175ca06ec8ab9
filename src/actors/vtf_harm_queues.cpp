/*
 * Turns the hits of one server action into a queue of strikes for each piece. PreprocessHarm
 * throws away the queues of the action before and fills new ones; Peek, Take and QueueSize read
 * them by piece index, which is the position of the target entry in the response. Take shortens a
 * queue but leaves its key in the map, so a used-up piece stays distinct from an unknown one.
 */
#include "actors/vtf_harm_queues.h"

#include <algorithm>

#include "base/error.h"
#include "base/format.h"
#include "protocol/combat/battle_action.h"

namespace vt::actors {

// The flags in __isset guard the optional fields, so a field the server left out stays out of the
// copy too.
Ptr<VTFHarmQueues::Hit> VTFHarmQueues::cloneHarmResponse(const Hit& hit, bool isLast) {
  auto copy = MakePtr<Hit>();
  copy->SetTargetObjectID(hit.TargetObjectID());
  copy->SetDamageType(hit.DamageType());
  copy->SetMaxAddHp(hit.MaxAddHp());
  const auto& set = hit.__isset;
  if (set.damageHp) copy->SetDamageHp(hit.DamageHp());
  if (set.damageHp_long) copy->SetDamageHp_long(hit.DamageHp_long());
  if (set.object_hp) copy->SetObject_hp(hit.Object_hp());
  if (set.object_hp_long) copy->SetObject_hp_long(hit.Object_hp_long());
  if (set.target) copy->SetTarget(hit.Target());
  if (!isLast) return copy;
  if (set.targetDander) copy->SetTargetDander(hit.TargetDander());
  if (set.dead) copy->SetDead(hit.Dead());
  if (set.bufferList) copy->SetBufferList(hit.BufferList());
  if (set.changeDander) copy->SetChangeDander(hit.ChangeDander());
  if (set.defenseType) copy->SetDefenseType(hit.DefenseType());
  if (set.defenseValue) copy->SetDefenseValue(hit.DefenseValue());
  if (set.maxHp) copy->SetMaxHp(hit.MaxHp());
  if (set.maxAddHp_long) copy->SetMaxAddHp_long(hit.MaxAddHp_long());
  if (set.attribute_list) copy->SetAttribute_list(hit.Attribute_list());
  return copy;
}

VTFHarmQueues::HitList VTFHarmQueues::cloneHarmResponse(const HitList& hits) {
  auto copies = HitList::Make();
  for (const auto& hit : hits) {
    if (hit) copies.Add(cloneHarmResponse(*hit, true));
  }
  return copies;
}

void VTFHarmQueues::PreprocessHarm(const std::vector<int>& harmSums,
                                   const Ptr<messages::FightActionResponse>& response) {
  harms_.clear();
  tempResponse = response;
  if (!response) return;
  tempActionId = response->Action_id();
  int index = 0;
  for (const auto& entry : response->AttackTargetList()) {
    // The index moves on for a null entry too, so later entries keep the piece numbers that
    // harmSums and Take use.
    int piece = index++;
    if (!entry) continue;
    HitList hits = entry->HarmTargetList();
    int strikes = piece < static_cast<int>(harmSums.size()) ? harmSums[piece] : 1;
    std::deque<HitList> queue;
    // One strike queues the server's own records; with more, copies are divided, so that the
    // response keeps its damage.
    if (strikes == 1) {
      queue.push_back(hits);
    } else {
      HitList rest = cloneHarmResponse(hits);
      for (int strike = 1; strike < strikes; ++strike) {
        auto share = HitList::Make();
        for (int x = 0; x < rest.Count(); ++x) {
          const Ptr<Hit>& last = rest[x];
          int32_t damage = last->DamageHp();
          int32_t original = x < hits.Count() && hits[x] ? hits[x]->DamageHp() : damage;
          // With 100 damage and 3 strikes, a is 100 / 5 = 20 and b is 100 / 4 = 25: two strikes
          // draw from that range and the last keeps the 50 to 60 left. For -100 the bounds are -20
          // and -25, hence min and max below.
          int32_t a = original / (strikes + 2);
          int32_t b = original / (strikes + 1);
          Ptr<Hit> part = cloneHarmResponse(*last, false);
          part->SetDamageHp(random_.Next(std::min(a, b), std::max(a, b)));
          last->SetDamageHp(damage - part->DamageHp());
          share.Add(part);
        }
        queue.push_back(share);
      }
      queue.push_back(rest);
    }
    harms_[piece] = std::move(queue);
  }
}

VTFHarmQueues::HitList VTFHarmQueues::Peek(int pieceIndex) const {
  auto found = harms_.find(pieceIndex);
  if (found == harms_.end() || found->second.empty()) return nullptr;
  return found->second.front();
}

VTFHarmQueues::HitList VTFHarmQueues::Take(int pieceIndex, bool& isLast) {
  auto found = harms_.find(pieceIndex);
  if (found == harms_.end()) {
    throw ArgumentError(Format("no hits for action piece {0}", pieceIndex));
  }
  auto& queue = found->second;
  if (queue.empty()) {
    isLast = true;
    return nullptr;
  }
  HitList hits = queue.front();
  queue.pop_front();
  isLast = queue.empty();
  return hits;
}

int VTFHarmQueues::QueueSize(int pieceIndex) const {
  auto found = harms_.find(pieceIndex);
  return found == harms_.end() ? 0 : static_cast<int>(found->second.size());
}

}  // namespace vt::actors
