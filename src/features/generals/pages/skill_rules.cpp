/*
 * Works out what a general lacks for a skill and how many levels a sum of money buys. The
 * requirement checks share one attribute lookup that prefers the general store's record to the
 * caller's; the purchase works only on its arguments.
 */
#include "features/generals/pages/skill_rules.h"

#include "protocol/general/general.h"
#include "protocol/general/skill.h"
#include "state/general_mgr.h"
#include "state/vt_general_item.h"

namespace vt::generals {

int32_t GeneralAttributeOf(const Ptr<messages::VTQ_GeneralResponse>& general,
                           messages::GeneralAttribute attribute) {
  if (!general) return 0;
  Ptr<messages::VTQ_GeneralResponse> record = general;
  if (Ptr<state::VTGeneralItem> stored = state::GeneralMgr::Instance()->Get(general->General_id());
      stored && stored->Data()) {
    record = stored->Data();
  }
  // The trait is no attribute the store reads by number.
  if (attribute == messages::GeneralAttribute::trait) return record->Trait();
  return state::GeneralMgr::GetAttributeI32(record, static_cast<int32_t>(attribute));
}

SkillShortfall FirstShortfall(const messages::VTQ_GeneralSkillResponse& skill,
                              const Ptr<messages::VTQ_GeneralResponse>& general, bool checkTrait) {
  using messages::GeneralAttribute;
  // Without a general each attribute reads 0, so a requirement above 0 falls short.
  if (checkTrait && GeneralAttributeOf(general, GeneralAttribute::trait) < skill.RequiredTrait()) {
    return SkillShortfall::Trait;
  }
  if (GeneralAttributeOf(general, GeneralAttribute::star_lvl) < skill.RequiredStar()) {
    return SkillShortfall::Star;
  }
  if (GeneralAttributeOf(general, GeneralAttribute::level) < skill.RequiredLevel()) {
    return SkillShortfall::Level;
  }
  return SkillShortfall::None;
}

bool MeetsAllRequirements(const messages::VTQ_GeneralSkillResponse& skill,
                          const Ptr<messages::VTQ_GeneralResponse>& general) {
  // The null test matters: a skill whose requirements are all 0 would otherwise pass without a
  // general.
  return general && FirstShortfall(skill, general, true) == SkillShortfall::None;
}

// With level 3, cap 10, money 100, cost 30, wanted 5 and costs of 40 from level 4 and 50 from
// level 5, two levels leave 30, which is below 50: the result is 2 levels, money 30, nextCost 50.
HeldPurchase BuyLevels(const HeldStep& step, const std::function<int32_t(int32_t)>& costFrom) {
  HeldPurchase out{0, step.money, step.cost};
  if (step.wanted < 1 || step.level >= step.cap || step.money < step.cost) return out;
  for (int i = 1;; ++i) {
    out.money -= out.nextCost;
    out.nextCost = costFrom(step.level + i);
    out.levels = i;
    if (step.level + i >= step.cap || i == step.wanted || out.money < out.nextCost) break;
  }
  return out;
}

}  // namespace vt::generals
