#pragma once

#include "core/tables/thrift_data_manager.h"
#include "protocol/config/skill_desc.h"

namespace vt::app {

// Skill descriptions of the first table: the description of a skill at one star and level with
// its parameters filled in, its upgrade cost and its number of parameters.
class SkillDescManager final
    : public core::DefaultThriftDictDataManager<data::SkillDescItemList, data::SkillDescItem,
                                                int32_t, SkillDescManager> {
 public:
  static constexpr int32_t kMaxStarLevel = 5;

  // Null when the skill, the star or the level is missing.
  protocol::String GetDesc(int32_t skillId, int32_t level, int32_t starLevel);
  int32_t GetCost(int32_t skillId, int32_t level, int32_t starLevel);
  int32_t GetParamCount(int32_t skillId, int32_t level, int32_t starLevel);
};

// The skill description helpers both tables share.
namespace SkillDescText {

// The level entry under the star min(starLevel, 5) and `level` exactly, or null.
Ptr<data::SkillDescLevelItem> ExactLevel(const Ptr<data::SkillDescItem>& row, int32_t level,
                                         int32_t starLevel);
// A value in ten-thousandths printed with two decimals, trailing zeros and point dropped.
std::string TenThousandths(int32_t value);
// A number printed with two decimals, trailing zeros and point dropped.
std::string TwoDecimals(float value);
// `desc` with "{0}", "{1}", ... replaced by the arguments; a description that the arguments do
// not fit is answered as it stands.
std::string Fill(const protocol::String& desc, const std::vector<std::string>& args);
// The number of numeric parameters when there are any, else of text parameters.
int32_t ParamCount(const Ptr<data::SkillDescLevelItem>& entry);

}  // namespace SkillDescText

}  // namespace vt::app
