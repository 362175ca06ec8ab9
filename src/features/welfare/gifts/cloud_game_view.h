#pragma once

#include <cstdint>
#include <vector>

#include "protocol/activity/activity_quest.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
}

namespace vt::welfare {

// The gift for playing through the cloud-game service: the rewards of its one activity quest and
// the button that claims them.
class CloudGameView : public ui::VTSceneViewer<messages::ActivityQuestResponse> {
 public:
  static constexpr int kSceneId = 60726;
  enum Element { CellGrid = 1, ClaimButton = 10, CloseButton = 900 };
  static constexpr int8_t kClaim = 1;
  static constexpr int8_t kClaimed = 1;

  int32_t QuestId() const { return _questId; }
  int32_t QuestType() const { return _questType; }
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  int32_t _questId = 0;
  int32_t _questType = 0;
  std::vector<Ref<ui::ItemCellView>> _cells;
};

}  // namespace vt::welfare
