#pragma once

#include "core/tables/thrift_data_manager.h"
#include "protocol/config/player_state_tables.h"

namespace vt::state {

// Picks the feature notice that fits the player's level, dungeon progress and finished guide
// steps and announces it to the main screen's strip, while the player is below the table's
// maximum level.
class FeatureNoticeMgr final
    : public core::DefaultThriftListDataManager<
          data::FeatureNoticeItemList, data::FeatureNoticeItem, int32_t, FeatureNoticeMgr> {
 public:
  // Carries the chosen notice, or nothing once notices no longer apply.
  static constexpr int kNoticeEvent = 1012;

  bool IsValid();
  void UpdateData();
};

}  // namespace vt::state
