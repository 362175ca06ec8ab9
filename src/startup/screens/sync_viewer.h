#pragma once

#include <mutex>
#include <string>

#include "base/ptr.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::data {
class VTAPPInfo;
}
namespace vt::engine {
class ComponentRegistry;
}

namespace vt::startup {

// The start-up sync screen (scene 50006): the publisher's logo and background, the full version
// and a bar with a status line over a normal run of the version update. It asks about
// application updates, preloads when the run is over, then opens the login screen and closes.
class SyncViewer final : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 50006;
  enum Element {
    VersionLabel = 1,
    StatusLabel = 2,
    ProgressBar = 3,
    ClearedLabel = 4,
    ReviewHidden = 10,
    BackgroundTexture = 100,
    LogoTexture = 101,
  };
  enum Key { RepairKey = 1 };
  static constexpr const char* S_T_M = "{0} {1}";
  // The bar climbs at most this much every tick.
  static constexpr float kBarStep = 0.1f;
  static constexpr float kBarTickSeconds = 0.05f;
  static constexpr float kBarMoveSeconds = 0.25f;
  static constexpr int kPublisherTextureType = 34;
  static constexpr int kAppUpdateDialog = 50002103;
  static constexpr int kAppUpdateDialogPriority = 99;
  static constexpr int kRepairText = 500003;
  static constexpr int kRepairLogEvent = -60;
  static constexpr int kPreloadFrames = 5;
  static constexpr float kPreloadStep = 0.01f;
  static constexpr float kPreloadCap = 0.9f;
  static constexpr int kPendingBundleTasks = 10;
  static constexpr int8_t kUpdateOutside = 1;
  static constexpr int kMustUpdate = 2;
  // The animated background of login scene version 1, a UI component template.
  static constexpr int kAnimatedBackground = 5010102;
  static constexpr int kComponentResourceType = 16;
  static constexpr int kBackgroundPriority = 100;
  static constexpr int kLoginMusic = 50101;

  void StartSync();
  // May come from the threads that unpack bundles: it only stores what the frame step shows.
  void OnProgress(float progress, std::string message, int step, std::string speed);
  void OnAppUpdate(int state, Ptr<data::VTAPPInfo> info);
  void OnPreload();
  void updateProgress();
  void OnFinish();
  void LoadLoginView();
  void OnRevertGame();
  // For the template: goes on to the login screen; the launch words are read at the start.
  void CheckEnvironmentArgs();
  // The login music, looping, faded in.
  void _playAudio() override;
  void _OnFunction(int keyEvent) override;

  float ShownProgress() const { return _currentProgress; }
  float TargetProgress();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;
  void LateUpdate() override;

 private:
  void Exit();
  void LoadAnimatedBackground();

  std::mutex progressLock_;
  float _progress = 0;
  std::string _message;
  std::string _speed;
  int _step = -1;
  float _currentProgress = 0;
  float _progressTick = 0;
  float preloadCounter_ = 0;
  bool loginOpened_ = false;
};

}  // namespace vt::startup
