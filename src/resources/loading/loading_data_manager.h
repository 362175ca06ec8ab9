#pragma once

#include "core/tables/thrift_data_manager.h"
#include "protocol/config/resource_tables.h"

namespace vt::resources {

// The loading tips table: records valid for a stage of the game, drawn by weight.
class LoadingDataManager final
    : public core::DefaultThriftDictDataManager<data::LoadingItemList, data::LoadingItem, int32_t,
                                                LoadingDataManager> {
 public:
  static constexpr int32_t kFallbackId = 1;

  // One record for the player now: the only valid one, else one drawn with a chance of its
  // priority over the sum, else record 1; null when none of these exists.
  Ptr<data::LoadingItem> Get();
  static bool IsValid(const data::LoadingItem& record, int32_t guidId, int32_t dungeonGeneralId,
                      int32_t playerLevel);
};

}  // namespace vt::resources
