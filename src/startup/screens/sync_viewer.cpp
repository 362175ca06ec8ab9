/*
 * Shows the progress of the version update and hands over to the login screen. StartSync hooks the
 * screen to VersionCtrl, whose reports OnProgress stores under progressLock_; LateUpdate then
 * moves the bar towards the stored value in small steps and updateProgress draws it. When
 * VersionCtrl calls for the preload, OnPreload waits for the bundle tasks and LoadLoginView opens
 * the login screen; this one closes from that load's callback. A newer application takes the path
 * through OnAppUpdate, which installs it or asks the player.
 */
#include "startup/screens/sync_viewer.h"

#include "app/config/const_dict.h"
#include "app/config/vt_game_info.h"
#include "app/paths/vt_l_const.h"
#include "app/services/app_services.h"
#include "base/format.h"
#include "core/components/neighbour_services.h"
#include "core/lifecycle/vt_game_life_cycle.h"
#include "core/services/vt_services.h"
#include "core/singletons/engine_host.h"
#include "engine/describe/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/config/app_info.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/loader/bundle_manager.h"
#include "startup/boot/vt_main.h"
#include "startup/screens/login_background.h"
#include "startup/screens/login_core_ui.h"
#include "startup/screens/startup_screen_services.h"
#include "startup/startup_services.h"
#include "startup/update/version_ctrl.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/resources_services.h"

namespace vt::startup {
namespace {

using Ext = ui::VTRefDataExtension;
using Base = core::VTRefDataBaseExtension;

void SetStage(core::GameLifeCycle stage) {
  core::VTGameLifeCycle::Instance()->SetLifeCycle(stage);
}

}  // namespace

void SyncViewer::_OnStart() {
  ui::VTSceneViewerNoneResponse::_OnStart();
  Ptr<IStartupHost> host = StartupHost();
  if (Ref<core::IVTRefData> table = RefData()) {
    int32_t logo = host->LogoId();
    // The logo's element follows the logo; the bar stays, as it is the player's only sign of
    // progress.
    Base::SetVisible(*table, LogoTexture, logo > 0);
    if (logo > 0) Ext::SetTexture(*table, LogoTexture, logo, kPublisherTextureType);
    if (int32_t background = host->LoginBackgroundId(); background > 0) {
      Ext::SetTexture(*table, BackgroundTexture, background, kPublisherTextureType);
    }
    if (host->IsVerifyingSoftware()) Base::SetVisible(*table, ReviewHidden, false);
    if (std::string version = host->ClientVersionText(); !version.empty()) {
      Ext::SetText(*table, VersionLabel, version);
    }
    Ext::SetText(*table, ClearedLabel, std::string());
  }
  if (app::VTGameInfo::LoginSceneVersion() == 1) LoadAnimatedBackground();
  StartCoroutineWaitEndOfFrame([this] { StartSync(); }, 1);
}

void SyncViewer::LoadAnimatedBackground() {
  Ptr<core::IResourceLoader> loader = core::VTServices::Find<core::IResourceLoader>();
  if (!loader) return;
  core::IResourceLoader::Request request;
  request.id = kAnimatedBackground;
  request.resType = kComponentResourceType;
  request.parent = Ref<engine::Transform>(&cachedTransform());
  request.priority = kBackgroundPriority;
  // One that does not arrive leaves the plain background.
  loader->Load(request, Bind(this, [this](core::PoolUnitResult result) {
                 if (result.error || !result.object) return;
                 if (Ref<core::IVTRefData> table = RefData()) {
                   Base::SetVisible(*table, BackgroundTexture, false);
                 }
                 engine::Transform& transform = result.object->GetTransform();
                 // The parent comes first because the local values below are relative to it; the
                 // quaternion takes w first, so 1, 0, 0, 0 is no rotation.
                 transform.SetParent(&cachedTransform(), false);
                 transform.SetLocalPosition({0, 0, 0});
                 transform.SetLocalRotation(glm::dquat(1, 0, 0, 0));
                 transform.SetLocalScale({1, 1, 1});
                 result.object->SetLayer(Object().Layer());
                 PrepareAnimatedBackground(*result.object, true);
               }));
}

void SyncViewer::_playAudio() {
  ui::VTSceneViewerNoneResponse::_playAudio(kLoginMusic);
}

void SyncViewer::StartSync() {
  SetStage(core::GameLifeCycle::Sync);
  StartupHost()->ShowGame();
  if (Ref<core::IVTRefData> table = RefData()) {
    Ext::SetSliderValue(*table, ProgressBar, 0, true, kBarMoveSeconds);
  }
  {
    // No step has been reported yet: with -1 here a first report of step 0 already counts as a
    // change and starts the bar from 0.
    std::lock_guard<std::mutex> lock(progressLock_);
    _step = -1;
    _currentProgress = 0;
  }
  auto versions = VersionCtrl::Instance();
  // The callbacks are in place before OnStart, so that a report made during that call is not lost.
  versions->onAppUpdate = Bind(
      this, [this](int state, Ptr<data::VTAPPInfo> info) { OnAppUpdate(state, std::move(info)); });
  versions->onProgress =
      Bind(this, [this](float progress, std::string message, int step, std::string speed) {
        OnProgress(progress, std::move(message), step, std::move(speed));
      });
  versions->onPreload = Bind(this, [this] { OnPreload(); });
  versions->OnStart(false);
}

// Only stores the report; LateUpdate draws it. A new step sets the bar's own count back to 0 so
// that it runs up afresh, while a lower progress within the same step does not move the bar back.
void SyncViewer::OnProgress(float progress, std::string message, int step, std::string speed) {
  std::lock_guard<std::mutex> lock(progressLock_);
  _progress = progress;
  _message = std::move(message);
  _speed = std::move(speed);
  if (step != _step) {
    _step = step;
    _currentProgress = 0;
  }
}

float SyncViewer::TargetProgress() {
  std::lock_guard<std::mutex> lock(progressLock_);
  return _progress;
}

// Moves the bar at most kBarStep per tick, however far the target jumps. Time gathers only while
// the bar is behind, and min stops it at the target: at 0.5 with a target of 0.5 the method
// returns early. The lock is let go before updateProgress, which takes it again; one thread must
// not lock a std::mutex twice.
void SyncViewer::LateUpdate() {
  float target = 0;
  {
    std::lock_guard<std::mutex> lock(progressLock_);
    target = _progress;
    if (target <= _currentProgress) return;
  }
  engine::Engine* engine = core::EngineHost::Get();
  _progressTick += engine ? static_cast<float>(engine->GetTime().DeltaTime()) : 0.0f;
  if (_progressTick < kBarTickSeconds) return;
  _progressTick = 0;
  {
    std::lock_guard<std::mutex> lock(progressLock_);
    _currentProgress = std::min(_currentProgress + kBarStep, target);
  }
  updateProgress();
}

void SyncViewer::updateProgress() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  std::string message;
  std::string speed;
  float shown = 0;
  {
    // Copies under the lock and draws after it, so that text and value belong to the same moment
    // and a new report need not wait for the drawing.
    std::lock_guard<std::mutex> lock(progressLock_);
    message = _message;
    speed = _speed;
    shown = _currentProgress;
  }
  Ext::SetSliderValue(*table, ProgressBar, shown, true, kBarMoveSeconds);
  Ext::SetText(*table, StatusLabel, speed.empty() ? message : Format(S_T_M, message, speed));
}

// Installs at once, without asking, when the package is ready and the update is not an outside
// one; a missing info or an unset type counts as not outside. Otherwise the dialog decides: yes
// downloads, or for an outside update opens its page and exits; no exits when state is kMustUpdate
// and else lets VersionCtrl go on.
void SyncViewer::OnAppUpdate(int state, Ptr<data::VTAPPInfo> info) {
  app::VTGameInfo::UpdateType = static_cast<app::AppUpdateType>(state);
  const bool outside = info && info->__isset.updateType && info->UpdateType() == kUpdateOutside;
  if (!outside && VersionCtrl::IsReadyInstallApplication()) {
    if (auto life = FindStartupService<ILifeCycle>()) {
      life->InstallNewVerApp(Format(VersionCtrl::Path_AppFile, app::VTLConst::DownloadRootPath(),
                                    info ? info->Lastest().Str() : std::string()));
    }
    return;
  }
  resources::DialogMgr::Instance()->OpenAppUpdateDialog(
      state, info,
      Bind(this,
           [this, state, info, outside](bool yes) {
             if (yes && !outside) return VersionCtrl::Instance()->OnDownloadApp();
             if (yes) {
               if (auto pages = ui::Find<ui::IPlatformPages>()) {
                 pages->OpenWeb(info ? info->Url().Str() : std::string());
               }
               return Exit();
             }
             if (state == kMustUpdate) return Exit();
             VersionCtrl::Instance()->OnContinue();
           }),
      kAppUpdateDialog, kAppUpdateDialogPriority);
}

void SyncViewer::Exit() {
  if (auto life = FindStartupService<ILifeCycle>()) return life->ExitGame();
  if (auto game = ui::Find<ui::IGameControl>()) game->ExitGame();
}

void SyncViewer::OnPreload() {
  SetStage(core::GameLifeCycle::SyncLoad);
  StartupHost()->OnPreload(Bind(this, [this] {
    preloadCounter_ = 0;
    // The counter is for show: it rises on frames whose number divides by kPreloadFrames, so if
    // that were 10, frames 20 and 30 would count and 25 would not. The end is decided by the
    // bundle manager's task count, and only then is the progress set to 1.
    StartCoroutineRepeatWaitEndOfFrame(
        [this] {
          engine::Engine* engine = core::EngineHost::Get();
          if (engine && engine->GetTime().FrameCount() % kPreloadFrames == 0) {
            preloadCounter_ += kPreloadStep;
            std::lock_guard<std::mutex> lock(progressLock_);
            _progress = std::min(preloadCounter_, kPreloadCap);
          }
        },
        [] { return resources::BundleManager::Instance()->TaskSize() < kPendingBundleTasks; },
        [this] {
          {
            std::lock_guard<std::mutex> lock(progressLock_);
            _progress = 1;
          }
          LoadLoginView();
        });
  }));
}

void SyncViewer::LoadLoginView() {
  // The preload, OnFinish and CheckEnvironmentArgs can each lead here; the flag lets only the
  // first go on to open the login screen.
  if (loginOpened_) return;
  loginOpened_ = true;
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(LoginCoreUI::kSceneId,
                     Bind(this, [this](Ref<ui::IVTSceneViewer>) { OnBack(); }));
}

void SyncViewer::OnFinish() {
  {
    std::lock_guard<std::mutex> lock(progressLock_);
    _progress = 1;
  }
  LoadLoginView();
}

void SyncViewer::OnRevertGame() {
  // Logged before the question, so the entry does not depend on what the player answers.
  StartupHost()->SendClientLog(kRepairLogEvent);
  resources::DialogMgr::Instance()->OpenDialog(app::ConstDict::Instance()->Get(kRepairText),
                                               Unbound<void(bool)>([](bool yes) {
                                                 if (yes) StartupHost()->RevertGame();
                                               }),
                                               false);
}

void SyncViewer::CheckEnvironmentArgs() {
  LoadLoginView();
}

void SyncViewer::_OnFunction(int keyEvent) {
  if (keyEvent == RepairKey) OnRevertGame();
}

void SyncViewer::_OnDestroy() {
  // VersionCtrl can outlive this screen, so its callbacks are cleared before the base is torn down
  // and no later report goes to a screen that is gone.
  if (VersionCtrl::HasInstance()) {
    auto versions = VersionCtrl::Instance();
    versions->onAppUpdate = nullptr;
    versions->onProgress = nullptr;
    versions->onPreload = nullptr;
  }
  ui::VTSceneViewerNoneResponse::_OnDestroy();
}

void SyncViewer::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SyncViewer>([](engine::ComponentDescriber<SyncViewer>& d) {
    ui::DescribeScreen(d);
    // These methods are registered under their names, so renaming one here changes what a lookup
    // by name finds. The cast picks the form of _playAudio without arguments, as the base has one
    // that takes the music.
    d.Method("OnRevertGame", &SyncViewer::OnRevertGame)
        .Method("OnFinish", &SyncViewer::OnFinish)
        .Method("CheckEnvironmentArgs", &SyncViewer::CheckEnvironmentArgs)
        .Method("_playAudio", static_cast<void (SyncViewer::*)()>(&SyncViewer::_playAudio));
  });
}

}  // namespace vt::startup
