#pragma once

#include "base/callback.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::clan_fight {

// The clan war's intro (scene 68068), which the map opens once its tutorial is skipped: a tap
// plays the intro ("go" of the skeleton at element 1) and the view closes a second later; its
// unloading hands control back to the map (`onFinish`).
class ClanFightAnimView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 68068;
  enum Element { IntroSkeleton = 1 };
  static constexpr const char* kIntro = "go";
  static constexpr float kCloseDelay = 1.0f;

  Callback<void()> onFinish;
  void _OnFunction(int keyEvent) override;
  void OnUnload() override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  bool playing_ = false;
};

}  // namespace vt::clan_fight
