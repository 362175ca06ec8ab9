#pragma once

#include "app/loader/vt_loader.h"
#include "core/tables/thrift_data_manager.h"
#include "protocol/config/screen_config.h"

namespace vt::resources {

// The screen configuration table by scene id. A scene id without a row still opens, with a new
// default row each time: level 50 and dialog priority 50.
class ScenePrefabManager final
    : public core::DefaultThriftDictDataManager<data::ScenePrefabItemList, data::ScenePrefabItem,
                                                int32_t, ScenePrefabManager> {
 public:
  static constexpr int16_t kDefaultLevel = 50;
  static constexpr int32_t kDefaultPriority = 50;

  bool Contains(int32_t key);
  // Never null.
  Ptr<data::ScenePrefabItem> GetItem(int32_t key) override;
  // Loads the screen's template (resource type `PrefabUIScene`) at priority 50, pooled first.
  // `onFailed` hears of a load that can never answer.
  static void LoadAsync(const Ptr<data::ScenePrefabItem>& p, app::VTLLoaded onLoaded,
                        Callback<void()> onFailed = nullptr);
};

}  // namespace vt::resources
