#pragma once

#include "app/managers/list_table_manager.h"
#include "protocol/config/text_tables.h"

namespace vt::app {

// Names and descriptions shown for item icons, found by icon id in table order.
class ResourseDesManager final : public ListTableManager<data::ResourseDesList, data::ResourseDes,
                                                         int32_t, ResourseDesManager> {
 public:
  bool IsMatch(const Ptr<data::ResourseDes>& kValue, const int32_t& key) override {
    return kValue && kValue->ResId() == key;
  }
  Ptr<data::ResourseDes> GetItemByIconId(int32_t iconId) { return GetItem(iconId); }
};

}  // namespace vt::app
