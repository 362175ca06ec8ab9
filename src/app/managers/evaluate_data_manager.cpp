/*
 * Answers group and range queries by scanning the table's rows in order, skipping null rows.
 */
#include "app/managers/evaluate_data_manager.h"

namespace vt::app {

List<Ptr<data::EvaluateItem>> EvaluateDataManager::GetItemsByGroupId(int8_t groupId) {
  auto items = List<Ptr<data::EvaluateItem>>::Make();
  const Items& list = _List();
  if (!list) return items;
  for (const Ptr<data::EvaluateItem>& item : list) {
    if (item && item->GroupId() == groupId) items.Add(item);
  }
  return items;
}

int8_t EvaluateDataManager::GetGroupId(int16_t containId) {
  const Items& list = _List();
  if (!list) return -1;
  // Where ranges overlap the earlier row wins: with 1 to 10 before 10 to 20, a value of 10 gives
  // the first row's group.
  for (const Ptr<data::EvaluateItem>& item : list) {
    // An unset bound reads 0.
    if (item && item->RangeMin() <= containId && containId <= item->RangeMax()) {
      return item->GroupId();
    }
  }
  return -1;
}

}  // namespace vt::app
