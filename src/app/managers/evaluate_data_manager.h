#pragma once

#include "app/managers/list_table_manager.h"
#include "protocol/config/text_tables.h"

namespace vt::app {

// The texts of the monthly review screen, by row id, group and value range.
class EvaluateDataManager final
    : public ListTableManager<data::EvaluateItemList, data::EvaluateItem, int16_t,
                              EvaluateDataManager> {
 public:
  bool IsMatch(const Ptr<data::EvaluateItem>& kValue, const int16_t& key) override {
    return kValue && kValue->Id() == key;
  }
  // Every row of the group, in table order; empty when none.
  List<Ptr<data::EvaluateItem>> GetItemsByGroupId(int8_t groupId);
  // The group of the first row whose range holds `containId` (bounds inclusive); -1 for none.
  int8_t GetGroupId(int16_t containId);
};

}  // namespace vt::app
