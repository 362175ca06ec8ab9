#pragma once

#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::cross_server {

// The rules of the cross-server clan fight (scene 68208): the mode's rule text, which is the
// screen's own help text, and the way to the fight's store. It is the fight's entry while the
// fight has not begun, and where the player lands once it has ended.
class CrossClanRuleView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 68208;
  enum Element { RuleLabel = 1, CloseButton = 900 };
  enum Key {
    SeasonRankKey = 100,
    FightLogKey = 101,
    PersonalRankKey = 102,
    StoreKey = 103,
    CloseKey = 900
  };

  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
};

}  // namespace vt::cross_server
