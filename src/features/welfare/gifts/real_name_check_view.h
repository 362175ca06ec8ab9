#pragma once

#include <cstdint>
#include <vector>

#include "protocol/session/download_and_link.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
}

namespace vt::welfare {

// The real-name reward whose check happens on an outside page: the server's texts and rewards,
// and one button that claims the reward once verified or leads to the check before.
class RealNameCheckView : public ui::VTSceneViewer<messages::VTQ_PlayerRealResponse> {
 public:
  static constexpr int kSceneId = 60728;
  enum Element {
    CellGrid = 1,
    NotVerifiedPart = 2,
    VerifiedPart = 3,
    DescLabel = 20,
    ContentLabel = 21,
    CloseButton = 900
  };
  enum Key { ActionKey = 1 };
  static constexpr int8_t kClaim = 1;
  static constexpr int8_t kDone = 1;

  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void Act();

  std::vector<Ref<ui::ItemCellView>> _cells;
};

}  // namespace vt::welfare
