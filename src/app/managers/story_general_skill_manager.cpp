/*
 * Selects rows of the story skill table, either those open to one general or those named by a list
 * of ids. For a general, the skill named by its info row comes first, without a check of filter or
 * condition; a scan of the table then adds the rows that pass the filter and whose condition text
 * the general's attributes meet.
 */
#include "app/managers/story_general_skill_manager.h"

#include "app/managers/general_info_manager.h"
#include "app/services/app_services.h"
#include "app/utils/utils.h"
#include "protocol/general/general.h"

namespace vt::app {
namespace {

// Whether the general meets every (attribute, minimum) pair of the condition text.
bool MeetsCondition(const Ptr<messages::VTQ_GeneralResponse>& general,
                    const protocol::String& condition) {
  if (condition.IsNull() || condition.Empty()) return true;
  // The shared list of the splitter: its pairs are read before anything else refills it.
  List<int32_t> numbers = Utils::StringToIntList(condition.View(), false,
                                                 StoryGeneralSkillManager::kConditionSeparator);
  Ptr<IGeneralAttributes> attributes = FindService<IGeneralAttributes>();
  // With "101#50#102#80" the general needs at least 50 in attribute 101 and 80 in attribute 102. A
  // last number without a partner is ignored. Without the attribute service each value counts as
  // 0, so a minimum above 0 fails.
  for (int32_t k = 0; 2 * k + 1 < numbers.Count(); ++k) {
    int32_t value = attributes ? attributes->GetAttributeI32(general, numbers[2 * k]) : 0;
    if (value < numbers[2 * k + 1]) return false;
  }
  return true;
}

}  // namespace

List<Ptr<data::StoryGeneralSkillItem>> StoryGeneralSkillManager::GetSkills(
    const Ptr<messages::VTQ_GeneralResponse>& general, const List<int32_t>& includeSkills) {
  auto skills = List<Ptr<data::StoryGeneralSkillItem>>::Make();
  if (general) {
    Ptr<data::GeneralInfoItem> info =
        GeneralInfoManager::Instance()->GetItem(general->General_id());
    if (info && info->StorySkillId() != 0) {
      if (Ptr<data::StoryGeneralSkillItem> own = GetItem(info->StorySkillId())) skills.Add(own);
    }
  }
  const Dict& rows = _Dict();
  if (!rows) return skills;
  for (const auto& [id, row] : rows) {
    if (!row) continue;
    if (includeSkills && !includeSkills.Contains(row->SkillId())) continue;
    if (!MeetsCondition(general, row->Condition())) continue;
    skills.Add(row);
  }
  return skills;
}

List<Ptr<data::StoryGeneralSkillItem>> StoryGeneralSkillManager::GetSkills(
    const List<int32_t>& skillIds) {
  auto skills = List<Ptr<data::StoryGeneralSkillItem>>::Make();
  if (!skillIds) return skills;
  // An id given twice adds its row twice.
  for (int32_t id : skillIds) {
    if (Ptr<data::StoryGeneralSkillItem> row = GetItem(id)) skills.Add(row);
  }
  return skills;
}

}  // namespace vt::app
