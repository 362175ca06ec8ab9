#pragma once

#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::generals {

// The roster: the player's owned generals and those not yet owned, by soldier type.
class VTGeneralListView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 60201;
  enum Element { CloseButton = 900 };
  enum Key { CloseKey = 900 };

  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
};

}  // namespace vt::generals
