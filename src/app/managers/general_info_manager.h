#pragma once

#include "core/tables/thrift_data_manager.h"
#include "protocol/config/general_tables.h"

namespace vt::app {

// Display information of the generals by general id.
class GeneralInfoManager final
    : public core::DefaultThriftDictDataManager<data::GeneralInfoItemList, data::GeneralInfoItem,
                                                int32_t, GeneralInfoManager> {};

}  // namespace vt::app
