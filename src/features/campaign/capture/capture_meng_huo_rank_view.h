#pragma once

#include <cstdint>
#include <vector>

#include "base/ref.h"
#include "protocol/family/capture_meng_huo.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class RankingItem;
}

namespace vt::campaign {

// The capture event's ranking (scene 62912): the player's own row on top and the event's rows
// below in a recycled list. A tap on another player's row opens that player's information.
class CaptureMengHuoRankView : public ui::VTSceneViewer<messages::VTQ_CaptureMengHuoResponse> {
 public:
  static constexpr int32_t kSceneId = 62912;
  static constexpr int8_t kRankingOperation = 90;
  enum Element { OwnRow = 1, RowList = 2, RowTemplate = 10 };
  // The rows the recycled list keeps in view.
  static constexpr int kRowsInView = 10;

  const std::vector<Ref<ui::RankingItem>>& Rows() const { return _rankingItems; }
  void OnItemClick(Ref<ui::RankingItem> row);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  std::vector<Ref<ui::RankingItem>> _rankingItems;
};

}  // namespace vt::campaign
