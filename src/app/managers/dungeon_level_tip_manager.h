#pragma once

#include "core/tables/thrift_data_manager.h"
#include "protocol/config/text_tables.h"

namespace vt::app {

// The tips of the conquest map's dungeons by dungeon id.
class DungeonLevelTipManager final
    : public core::DefaultThriftDictDataManager<data::DungeonLevelTipItemList,
                                                data::DungeonLevelTipItem, int32_t,
                                                DungeonLevelTipManager> {};

}  // namespace vt::app
