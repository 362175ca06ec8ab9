#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/error.h"
#include "base/format.h"
#include "base/ptr.h"
#include "protocol/general/general_attribute.h"

namespace vt::messages {
class VTQ_GeneralResponse;
class VTQ_GeneralSkillResponse;
}  // namespace vt::messages

// The rules the skill cells, the skill dialog and the ability pages share: what a general still
// lacks for a skill, and how many levels a held press buys.
namespace vt::generals {

// An attribute of `general`: the general store's value when the store holds the general (it
// follows the server's pushes), else the record's own; 0 without a record.
int32_t GeneralAttributeOf(const Ptr<messages::VTQ_GeneralResponse>& general,
                           messages::GeneralAttribute attribute);

// The first requirement of a skill that the general does not meet, in the order the cells show
// them: trait (only when `checkTrait`), star level, level.
enum class SkillShortfall { None, Trait, Star, Level };
SkillShortfall FirstShortfall(const messages::VTQ_GeneralSkillResponse& skill,
                              const Ptr<messages::VTQ_GeneralResponse>& general, bool checkTrait);
// Whether the general meets every requirement of the skill: level, trait and star level.
bool MeetsAllRequirements(const messages::VTQ_GeneralSkillResponse& skill,
                          const Ptr<messages::VTQ_GeneralResponse>& general);

// One buying step of a held press, raising from `level`. `cost` is what raising from `level`
// costs; `cap` the highest level allowed; `wanted` the most levels this step may buy.
struct HeldStep {
  int32_t level = 0;
  int32_t cap = 0;
  int64_t money = 0;
  int32_t cost = 0;
  int wanted = 0;
};
struct HeldPurchase {
  int32_t levels = 0;
  int64_t money = 0;
  // What raising from the last level bought costs.
  int32_t nextCost = 0;
};
// Buys level after level, each for its own cost (`costFrom(level)` is the cost of raising from
// that level), until the cap is reached, `wanted` levels are bought or the money no longer pays
// the next one. Buys nothing when the first level is not affordable or not allowed.
HeldPurchase BuyLevels(const HeldStep& step, const std::function<int32_t(int32_t)>& costFrom);

// A pattern from data, formatted; a pattern that does not format is shown as it stands.
template <class... Args>
std::string SafeFormat(const std::string& pattern, const Args&... args) {
  try {
    return Format(pattern, args...);
  } catch (const FormatError&) {
    return pattern;
  }
}

}  // namespace vt::generals
