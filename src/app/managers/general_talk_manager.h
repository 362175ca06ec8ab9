#pragma once

#include "core/tables/thrift_data_manager.h"
#include "protocol/config/general_tables.h"

namespace vt::app {

// Speech-bubble lines of the generals by talk event.
class GeneralTalkManager final
    : public core::DefaultThriftDictDataManager<data::GeneralTalkItemList, data::GeneralTalkItem,
                                                int16_t, GeneralTalkManager> {
 public:
  // The lines of talk event `id` under `flagId` (the table's own list), or null.
  List<protocol::String> GetTalkDicByEventId(int16_t id, int32_t flagId) {
    Ptr<data::GeneralTalkItem> item = GetItem(id);
    if (!item || !item->__isset.generalTalkMsg) return nullptr;
    Map<int32_t, List<protocol::String>> lines = item->GeneralTalkMsg();
    return lines ? lines.Get(flagId) : nullptr;
  }
};

}  // namespace vt::app
