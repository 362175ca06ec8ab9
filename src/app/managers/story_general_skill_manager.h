#pragma once

#include "core/tables/thrift_data_manager.h"
#include "protocol/config/general_tables.h"

namespace vt::messages {
class VTQ_GeneralResponse;
}

namespace vt::app {

// The skills of the story mini-games by skill id, and those a general may use.
class StoryGeneralSkillManager final
    : public core::DefaultThriftDictDataManager<data::StoryGeneralSkillItemList,
                                                data::StoryGeneralSkillItem, int32_t,
                                                StoryGeneralSkillManager> {
 public:
  static constexpr char kConditionSeparator = '#';

  // The general's own story skill first, then every skill in table order that `includeSkills`
  // (when given) holds and whose conditions the general meets.
  List<Ptr<data::StoryGeneralSkillItem>> GetSkills(
      const Ptr<messages::VTQ_GeneralResponse>& general, const List<int32_t>& includeSkills);
  // The rows of the ids in order, leaving out ids without a row.
  List<Ptr<data::StoryGeneralSkillItem>> GetSkills(const List<int32_t>& skillIds);
};

}  // namespace vt::app
