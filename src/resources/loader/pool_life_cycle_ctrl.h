#pragma once

#include "core/lifecycle/vt_game_life_cycle.h"
#include "core/singletons/vt_singleton.h"
#include "core/tables/thrift_data_manager.h"
#include "protocol/config/resource_tables.h"

namespace vt::resources {

// The preload table: pools to make at given stages of the game's life.
class PreloadPoolManager final
    : public core::DefaultThriftListDataManager<data::PreloadPoolItemList, data::PreloadPoolItem,
                                                int32_t, PreloadPoolManager> {};

// Makes the preload table's pools when the game reaches their stage.
class PoolLifeCycleCtrl final : public core::VTSingleton<PoolLifeCycleCtrl>,
                                public core::IGameLifeCycle {
 public:
  void OnSingletonInit() override;
  void OnSingletonRelease() override;
  void UpdateGameLifeCycle(core::GameLifeCycle stage) override;
};

}  // namespace vt::resources
