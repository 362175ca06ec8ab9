#pragma once

#include "core/tables/thrift_data_manager.h"
#include "protocol/config/skill_desc.h"

namespace vt::app {

// Skill descriptions, whose text parameters are formulas in the level x. A missing star falls back
// to star 1, a missing level to the next lower one; every skill costs the same at a level (the
// constant dictionary's table 100201).
class SkillDescManager final
    : public core::DefaultThriftDictDataManager<data::SkillDescItemList2, data::SkillDescItem,
                                                int32_t, SkillDescManager> {
 public:
  static constexpr int32_t kCostDict = 100201;

  protocol::String GetDesc(int32_t skillId, int32_t level, int32_t starLevel);
  int32_t GetCost(int32_t skillId, int32_t level, int32_t starLevel);
  int32_t GetParamCount(int32_t skillId, int32_t level, int32_t starLevel);
};

}  // namespace vt::app
