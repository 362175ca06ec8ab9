#pragma once

#include "core/tables/thrift_data_manager.h"
#include "protocol/config/skill_desc.h"

namespace vt::app {

// Skill descriptions of the second table, whose text parameters are formulas in the level x.
// A missing star falls back to star 1, a missing level to the next lower one; every skill of this
// table costs the same at a level (the constant dictionary's table 100201).
class SkillDescManager2 final
    : public core::DefaultThriftDictDataManager<data::SkillDescItemList2, data::SkillDescItem,
                                                int32_t, SkillDescManager2> {
 public:
  static constexpr int32_t kCostDict = 100201;

  protocol::String GetDesc(int32_t skillId, int32_t level, int32_t starLevel);
  int32_t GetCost(int32_t skillId, int32_t level, int32_t starLevel);
  int32_t GetParamCount(int32_t skillId, int32_t level, int32_t starLevel);
};

}  // namespace vt::app
