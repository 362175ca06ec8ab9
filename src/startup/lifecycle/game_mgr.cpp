/*
 * Takes the client from the SDK's first answer into the game, back to login and out of the
 * program. Start-up is a chain of callbacks: OnSDKInited fills the SDK information, StartGame
 * loads the notice overlay, and its callback opens the first screen. Entering the game goes from
 * InitGuide through GotoGame to EntryFrame, which polls isFinishForceLoad each frame and ends in
 * FinishEntry. Guide steps are run by activeGuide, with a watchdog that restores input. Stored
 * routine handles keep one entry, poll, prompt or watchdog alive at a time.
 */
#include "startup/lifecycle/game_mgr.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/config/const_dict.h"
#include "app/config/game_cache.h"
#include "app/config/vt_const.h"
#include "app/config/vt_game_info.h"
#include "app/config/vt_user_info.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/helpers/business_center_loader_manager.h"
#include "app/helpers/vt_capture.h"
#include "app/helpers/vt_fps.h"
#include "app/icons/vt_general_icon_loader.h"
#include "app/loader/vt_loader.h"
#include "app/paths/vt_l_const.h"
#include "app/screens/scene_ids.h"
#include "app/story/story_mgr.h"
#include "core/lifecycle/vt_configure.h"
#include "core/lifecycle/vt_game_life_cycle.h"
#include "core/logging/x_logger.h"
#include "core/services/vt_services.h"
#include "core/singletons/engine_host.h"
#include "core/singletons/vt_singleton_helper.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/assets/asset_system.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "net/connect_monitor_manager.h"
#include "net/connection_state.h"
#include "net/net_mgr.h"
#include "net/net_setting.h"
#include "net/protocol_managers.h"
#include "net/request_factory.h"
#include "net/response_parser.h"
#include "net/socket_client.h"
#include "net/vt_url.h"
#include "protocol/combat/battle_report.h"
#include "protocol/config/guide_tables.h"
#include "protocol/config/server_info.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/dialogs/notice_scene_view.h"
#include "resources/guide/abstract_guide_scene.h"
#include "resources/loader/bundle_manager.h"
#include "resources/loader/vt_pool.h"
#include "resources/loading/ui_load_level.h"
#include "resources/screens/scene_mgr.h"
#include "resources/screens/scene_prefab_manager.h"
#include "startup/boot/vt_main.h"
#include "startup/screens/agreement_view.h"
#include "startup/screens/login_core_ui.h"
#include "startup/screens/sync_viewer.h"
#include "startup/sdk/client_log_helper.h"
#include "startup/sdk/sdk_info.h"
#include "startup/sdk/vt_game_sdk_callback_handler.h"
#include "startup/sdk/vt_game_sdk_monitor.h"
#include "startup/sdk/vt_game_sdk_plugin.h"
#include "startup/sdk/vt_permission_ctrl.h"
#include "startup/startup_services.h"
#include "startup/tables/play_setting.h"
#include "startup/tables/url_mgr.h"
#include "startup/update/app_info_ctrl.h"
#include "startup/update/i_update_questions.h"
#include "startup/update/version_ctrl.h"
#include "startup/update/version_manager.h"
#include "state/state_services.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/controls/ui_close_button.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/text/emoji_provider_impl.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::startup {
namespace {

using app::VTLResType;
using core::GameLifeCycle;
using resources::UILoadLevel;

constexpr const char* kPleaseLoginAgain = "Please login again";
// The table record of the first fight, whose resources are kept ready for a new player.
constexpr const char* kFirstFight = "FirstRpgFight";
constexpr const char* kExitQuestion = "Leave the game?";
constexpr float kSequencePollSeconds = 1.0f;
// What the desktop platform keeps in its data folder beside the downloads.
constexpr const char* kPlatformFiles[] = {"preferences.json", "credentials", "installation.id"};
constexpr float kWatchdogFirstCheck = 0.1f;
constexpr float kWatchdogInterval = 0.05f;

void SetLifeCycle(GameLifeCycle stage) {
  core::VTGameLifeCycle::Instance()->SetLifeCycle(stage);
}

// The loading screen's `Load`, whose start action runs only once the overlay has come up; with
// no overlay there is nothing to wait for and the action runs at once.
void WithLoadingScreen(UILoadLevel::LoadingStyle style, float progress, Callback<void()> onUp) {
  if (!UILoadLevel::IsValid()) {
    if (onUp) onUp();
    return;
  }
  UILoadLevel::Load(nullptr, std::move(onUp), style, progress);
}

// Without an overlay onFaded still runs, at once, because FinishEntry activates the guide and sets
// the Game stage from it.
void FadeOutLoading(Callback<void()> onFaded) {
  if (!UILoadLevel::IsValid()) {
    if (onFaded) onFaded();
    return;
  }
  UILoadLevel::FadeOut(std::move(onFaded), false);
}

// Null while no guide engine is registered, so each use has to test the result.
Ptr<state::IGuideEngine> Guide() {
  return core::VTServices::Find<state::IGuideEngine>();
}

// Gives 0 without a guide engine, the same value as for a player who has finished no guide.
int32_t LatestGuidId() {
  Ptr<state::IGuideEngine> guide = Guide();
  return guide ? guide->LastFinishedGuideId() : 0;
}

void ActivateGuide(int32_t guideId) {
  if (Ptr<state::IGuideEngine> guide = Guide()) guide->ActiveGuide(guideId, nullptr);
}

// Restarts the client in place, through the start-up screens' host when they have one.
void ReloadClient() {
  if (auto host = core::VTServices::Find<IUpdateQuestions>()) return host->ReloadGame();
  startup::VTMain::ReloadGame();
}

// Copies the table's address into the plain form that the socket takes. Addresses are read only
// when the field was set, and null entries are dropped, so the result may hold a Url alone.
net::VTURL ToSocketUrl(const data::VTURL& url) {
  net::VTURL plain;
  plain.Url = url.Url().Str();
  if (url.__isset.address && url.Address()) {
    for (const Ptr<data::VTAddress>& address : url.Address()) {
      if (address) plain.Address.push_back({address->Ip().Str(), address->Port()});
    }
  }
  return plain;
}

std::string ConstText(int key) {
  return app::ConstDict::Instance()->Get(key);
}

// The screen on top, as the screen manager in service sees it.
Ref<ui::IVTSceneViewer> TopScreen() {
  if (auto screens = core::VTServices::Find<ui::IScreenManager>()) return screens->TopScene();
  return resources::SceneMgr::Instance()->TopScene();
}

}  // namespace

// Start-up. ---------------------------------------------------------------------------------

Ref<GameMgr> GameMgr::Live() {
  // Prefers the singleton and otherwise searches the scene for the component. Both can be missing,
  // so callers must test the result for null.
  if (HasInstance()) return Instance();
  engine::Scene* scene = core::EngineHost::Scene();
  return scene != nullptr ? scene->FindComponent<GameMgr>() : nullptr;
}

void GameMgr::_OnAwake() {
  Singleton::_OnAwake();
  Setup();
}

void GameMgr::_OnDestroy() {
  // The callbacks behind these handles use this object's fields, so they are stopped before the
  // component goes.
  for (DisposablePtr* routine : {&entryRoutine_, &watchdog_, &sequencePoll_, &installPrompt_}) {
    if (*routine) (*routine)->Dispose();
    *routine = nullptr;
  }
  Singleton::_OnDestroy();
}

void GameMgr::Setup() {
  // With no engine the frame rate is left alone, but the services are still set up.
  if (engine::Engine* engine = core::EngineHost::Get()) {
    engine->SetTargetFrameRate(app::VTConst::TargetFrameRate);
  }
  // A desktop keeps running in the background and never dims the screen on its own.
  InitServices();
}

void GameMgr::InitServices() {
  // Registered before the plugin starts, so that the handler is already in place should the plugin
  // call back during Init.
  core::VTServices::Instance()->Register<core::ISDKCallback>(VTGameSdkCallbackHandler::Instance());
  VTGameSdkPlugin::Init(Bind(this, &GameMgr::OnSDKInited));
  net::ConnectMonitorManager::Create();
  app::VTFPS::Instance();
  // Emptied again on a later start when it cannot be now; the clearing itself never throws.
  app::VTCapture::Clear();
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the bridge's callback type takes it by value
void GameMgr::OnSDKInited(std::string info) {
  // Must come before StartGame, which leads to LoadLogoLoginBackground, and that reads the logo
  // and background ids from SDKInfo.
  SDKInfo::Instance()->Init(info);
  std::string logUpload = ConstText(kLogUploadUrl);
  if (!logUpload.empty()) VTGameSdkPlugin::SetLogUploadURL(logUpload);
  StartGame();
}

void GameMgr::StartGame() {
  // The screen manager gets its roots before the first screen is requested from it.
  resources::SceneMgr::Instance()->Init(uiRoot, uiCacheRoot);
  // The results are dropped: these calls make sure that the network singletons exist before a
  // screen can use them.
  net::ResponseParser::Instance();
  net::NetMgr::Instance();
  net::ResponseProtocolManager::Instance();
  app::VTLRequest overlay;
  overlay.id = kNoticeOverlayTemplate;
  overlay.resType = VTLResType::PrefabScene;
  overlay.priority = kNoticeOverlayPriority;
  overlay.parent = uiRoot;
  // The error flag is ignored here. Without an object noticeView keeps its old value, and the
  // backgrounds, the first screen and the splash are requested all the same.
  app::VTLoader::Load(overlay, Bind(this, [this](const app::VTLAsset& asset, bool) {
                        if (asset.object) {
                          noticeView = asset.object->GetComponent<resources::NoticeSceneView>();
                        }
                        LoadLogoLoginBackground();
                        LoadFirstUI();
                        app::VTLRequest splash;
                        splash.id = kSplashTemplate;
                        splash.resType = VTLResType::PrefabScene;
                        splash.priority = kSplashPriority;
                        splash.parent = uiRoot;
                        // Both arguments are ignored, so the Splash stage is set whenever this
                        // callback runs, whether or not the template is usable.
                        app::VTLoader::Load(splash, Bind(this, [](const app::VTLAsset&, bool) {
                                              SetLifeCycle(GameLifeCycle::Splash);
                                            }));
                      }));
}

void GameMgr::LoadLogoLoginBackground() {
  Ptr<SDKInfo> info = SDKInfo::Instance();
  // These loads have no callback: they only get the three textures under way early, with this
  // object as their user.
  for (int32_t id : {info->LogoId(), info->LoginBackgroundId(), info->LoadingBackgroundId()}) {
    app::VTLoader::LoadAsset(id, VTLResType::TexturePublisherAsset, app::VTLAssetKind::Texture,
                             nullptr, Ref<Trackable>(this), kPublisherTexturePriority);
  }
}

void GameMgr::LoadFirstUI() {
  VTGameSdkPlugin::OnLoaded();
  AppInfoCtrl::Instance()->OnGetAppInfo(Bind(this, [this](bool, Ptr<data::VTAPPInfo>) {
    VTGameSdkMonitor::Instance()->OnUpdateAppInfo();
    // The agreement is asked for whether or not the application information came: a failed
    // fetch must not let the player past it.
    if (app::VTGameInfo::PermissionVersion() == 0 && isNeedPrivancy()) {
      resources::SceneMgr::Instance()->LoadAsync(
          PrivacyAgreementView::kSceneId, Bind(this, [](Ref<ui::IVTSceneViewer> screen) {
            // The agreement screen is told where to go on, so that both roads out of this callback
            // lead to SyncViewer. The cast keeps the code independent of the concrete screen type.
            if (Ref<IAgreementScreen> agreement = RefCast<IAgreementScreen>(screen)) {
              agreement->SetNextSceneId(SyncViewer::kSceneId);
            }
          }));
      return;
    }
    resources::SceneMgr::Instance()->LoadAsync(SyncViewer::kSceneId);
  }));
}

bool GameMgr::isNeedPrivancy() {
  return VTPermissionCtrl::IsNeedPrivancy();
}

// Before login. ---------------------------------------------------------------------------------

void GameMgr::OnPreload(Callback<void()> onFinish) {
  setAutoRotationModel();
  SetLifeCycle(GameLifeCycle::Preload);
  resources::PoolMgr::Create();
  setNetSetting();
  // Comes last because Preload is what calls onFinish: whoever waits for it continues with the
  // pool created and the network overrides applied.
  Preload(std::move(onFinish));
}

void GameMgr::setAutoRotationModel() {
  // The desktop window is landscape and never turns: there is no orientation to lock.
}

void GameMgr::setNetSetting() {
  net::NetSetting::ApplyOverrides(
      app::ConstDict::Instance()->GetI32Dict(net::NetSetting::kOverrideDictionary));
}

// Preloading is best effort. The portraits and the icon cache are only requested, an exception is
// logged, and onFinish runs either way without waiting for the loads to arrive.
void GameMgr::Preload(Callback<void()> onFinish) {
  try {
    List<int32_t> portraits = app::ConstDict::Instance()->GetI32List(kPreloadPortraits);
    if (portraits) {
      for (int32_t id : portraits) {
        app::VTLoader::LoadAsset(id, VTLResType::TextureRoleHalfImage, app::VTLAssetKind::Texture,
                                 nullptr, Ref<Trackable>(this), app::VTLoader::MinPriority);
      }
    }
    app::VTGeneralIconLoader::Cache(nullptr, this);
  } catch (...) {
    core::XLogger::LogException(std::current_exception());
  }
  if (onFinish) onFinish();
}

// The road into the game. ---------------------------------------------------------------------

void GameMgr::InToGameServer() {
  // The stage is set before CREATE_MAINUI goes out, so that a listener building the main interface
  // already sees ForceLoad. All of it waits for the overlay, which hides the change of screens.
  WithLoadingScreen(
      UILoadLevel::LoadingStyle::BlackAlpha, kEntryProgressStart, Bind(this, [] {
        SetLifeCycle(GameLifeCycle::ForceLoad);
        app::GameEventManager::Instance()->Dispatch(app::GameEventConst::CREATE_MAINUI);
        app::BusinessCenterLoaderManager::Create();
      }));
}

// Picks the guide to resume and hands it to GotoGame. A rectify row with a corrected id wins: with
// guide 40 finished last and 30 as the correction, guideId is 30, activate is true and the
// engine's latest id is set to 0. Without a correction guideId is the last finished guide and
// nothing is activated. With guides switched off, or no engine, it stays 0.
void GameMgr::InitGuide() {
  resources::DialogMgr::Instance()->SetPriority(kEntryDialogPriority);
  resources::DialogMgr::Instance()->Pop();
  Ptr<SDKInfo> info = SDKInfo::Instance();
  ClientLogHelper::SendLog(kEnterGameLog, info->mPublisher, app::VTUserInfo::GameServerId,
                           info->OpenUserId(), "");
  int32_t guideId = 0;
  bool activate = false;
  std::string command;
  Ptr<state::IGuideEngine> guide = Guide();
  if (PlaySetting::IsOpenGuide() && !app::VTGameInfo::DisableGuid() && guide) {
    guide->RegisterCtrl(Ref<state::ISceneGuideController>(this));
    Ptr<data::GuideIdRectifyItem> rectify = guide->FindRectify();
    if (rectify && rectify->__isset.correctGuideId) {
      guideId = rectify->CorrectGuideId();
      guide->SetLatestGuidId(0);
      activate = true;
    } else {
      guideId = LatestGuidId();
    }
    if (rectify) {
      core::XLogger::LogFormat("-----> Guide Goto {0} / {1}", {guideId, rectify->ToString()});
      // The row's command is taken even when the row corrects no id; a null string is tested
      // first, since it has no text to ask about.
      if (!rectify->GotoCmd().IsNull() && !rectify->GotoCmd().Empty()) {
        command = rectify->GotoCmd().Str();
      }
    }
  }
  // The function states are set up even when guides are switched off; guideId is then 0.
  if (guide) guide->InitFunctionState(guideId);
  GotoGame(activate, command, guideId);
  // Asks the engine again instead of using guideId, which may hold a corrected id. The limit is
  // inclusive: with a limit of 20, guide 20 still loads the fight and guide 21 does not.
  if (LatestGuidId() <= app::ConstDict::Instance()->GetI32(kFirstFightMaxGuide, 0)) {
    LoadFirstFightRes(nullptr);
  }
}

// Hands onFinish to the battle hooks only when both the record and the hooks exist. Otherwise
// there is nothing to cache, and it is called at once so that a caller is not left waiting.
void GameMgr::LoadFirstFightRes(Callback<void()> onFinish) {
  Ptr<messages::RpgFightResponse> fight =
      VersionManager::Instance()->GetResVersionData<messages::RpgFightResponse>(kFirstFight);
  auto battle = core::VTServices::Find<IGuideBattleHooks>();
  if (fight && battle) return battle->CacheFightResources(fight, std::move(onFinish));
  if (onFinish) onFinish();
}

// Starts an entry and returns; EntryFrame completes it. A second call replaces the first, whose
// routine is disposed so that two routines cannot both reach FinishEntry.
void GameMgr::GotoGame(bool activeGuid, std::string cmd, int32_t guideId) {
  if (entryRoutine_) entryRoutine_->Dispose();
  entry_ = Entry{activeGuid, std::move(cmd), guideId, kEntryProgressStart, 0, 0};
  resources::SceneMgr& screens = *resources::SceneMgr::Instance();
  // The clearing has to come before the loop below, or it would take the entry screens just
  // requested with it.
  screens.ClearAllScene(0, false);
  List<int32_t> scenes = app::ConstDict::Instance()->GetI32List(kEntryScenes);
  if (scenes) {
    for (int32_t id : scenes) screens.LoadAsync(id, nullptr, false, true);
  }
  Forceload();
  // Taken after Forceload has returned, so the time spent issuing the requests does not count
  // against the waiting limit.
  entry_.startTime = Now();
  entryRoutine_ = core::VTTickHelper::Update(Bind(this, &GameMgr::EntryFrame), this);
}

// Requests the resources that must be present before the game is shown and reports through
// isFinishForceLoad alone. The flag is lowered first, because an earlier entry may have left it
// raised. Should the emoji provider or a load never answer, the time limit in EntryFrame ends the
// wait.
void GameMgr::Forceload() {
  isFinishForceLoad = false;
  ui::EmojiProviderImpl::Instance().Init(Bind(this, [this] {
    Map<int32_t, int32_t> resources = app::ConstDict::Instance()->GetI32Dict(kForceLoadResources);
    // Nothing to load is a finished load, not ten seconds of waiting.
    if (!resources || resources.Count() == 0) {
      isFinishForceLoad = true;
      return;
    }
    // The counter holds the full number before the first request goes out, so a load that
    // completes at once cannot bring it to zero early. With three resources it goes 3, 2, 1, 0,
    // and only the last answer raises the flag.
    auto pending = std::make_shared<int>(resources.Count());
    auto done = [this, pending] {
      if (--*pending == 0) isFinishForceLoad = true;
    };
    // The dictionary's key is the resource id and its value the number of the VTLResType.
    for (const auto& [id, type] : resources) {
      app::VTLRequest request;
      request.id = id;
      request.resType = static_cast<VTLResType>(type);
      request.kind = app::VTLAssetKind::Texture;
      request.user = Ref<Trackable>(this);
      // A failed load counts as answered too; otherwise one missing picture would hold the entry
      // until the time limit.
      request.onFailed = Bind(this, done);
      app::VTLoader::Load(request, Bind(this, [done](const app::VTLAsset&, bool) { done(); }));
    }
  }));
}

void GameMgr::EntryFrame(float) {
  ++entry_.frames;
  // Only the first entry waits for bundle tasks, since FinishEntry clears isFirstInGame. A queue
  // of exactly kEntryBundleTasks no longer counts as busy.
  const bool bundlesBusy =
      isFirstInGame && resources::BundleManager::Instance()->TaskSize() > kEntryBundleTasks;
  if (!isFinishForceLoad || bundlesBusy) {
    // Once the limit has passed, control falls through to the finish even though loads are still
    // open, so a slow or lost resource delays the player but does not lock them out.
    if (Now() - entry_.startTime <= kEntryWaitSeconds) {
      // The bar moves by frame count, not by how much has loaded: one step every
      // kEntryProgressFrames frames, held at kEntryProgressMax while the wait lasts.
      if (entry_.frames % kEntryProgressFrames == 0) {
        entry_.progress = std::min(entry_.progress + kEntryProgressStep, kEntryProgressMax);
        UILoadLevel::SetProgress(entry_.progress);
      }
      return;
    }
  }
  // The routine is stopped and forgotten before FinishEntry, so the next frame cannot finish the
  // same entry again, and a new entry started from there keeps its own handle.
  entryRoutine_->Dispose();
  entryRoutine_ = nullptr;
  FinishEntry();
}

// Ends the entry in one of three ways: a command leads to its screen, an activated guide starts
// over the screens already loaded, and otherwise the world map is opened.
void GameMgr::FinishEntry() {
  // The entry state is held twice, in VTGameInfo for the application and in ConnectionState for
  // the network. Both pairs have to change together here, as they do in releaseToLogin.
  app::VTGameInfo::IsEnteringGameServer = false;
  app::VTGameInfo::IsEnterGameServer = true;
  net::ConnectionState::IsEnteringGameServer = false;
  net::ConnectionState::IsEnterGameServer = true;
  isFirstInGame = false;
  VTGameSdkPlugin::payQuery();
  // Copied out of entry_, because the callbacks below run later and a new GotoGame may have
  // overwritten it by then.
  const bool activate = entry_.activate;
  const int32_t guideId = entry_.guideId;
  if (!entry_.command.empty()) {
    // The order is screen, fade, guide: the overlay goes only when the target has been reached,
    // and the guide begins once the fade has finished.
    resources::SceneMgr::Instance()->Goto(entry_.command, Bind(this, [activate, guideId] {
                                            FadeOutLoading(Unbound<void()>([activate, guideId] {
                                              if (!activate) return;
                                              ActivateGuide(guideId);
                                              SetLifeCycle(GameLifeCycle::Game);
                                            }));
                                          }));
    return;
  }
  if (activate) {
    FadeOutLoading(Unbound<void()>([guideId] {
      ActivateGuide(guideId);
      SetLifeCycle(GameLifeCycle::Game);
    }));
    return;
  }
  // The fade does not wait for the world map here; the Game stage is set only when that screen's
  // load calls back.
  FadeOutLoading(nullptr);
  resources::SceneMgr::Instance()->LoadAsync(
      app::SceneIds::kWorldMap,
      Bind(this, [](Ref<ui::IVTSceneViewer>) { SetLifeCycle(GameLifeCycle::Game); }));
}

// Relogin and reset. ----------------------------------------------------------------------------

void GameMgr::Relogin(bool) {
  // The session is taken down only once the overlay is up, so the player does not watch the
  // screens disappear. Without an overlay it happens at once.
  WithLoadingScreen(UILoadLevel::LoadingStyle::None, 0.0f, Bind(this, [this] {
                      releaseToLogin();
                      resources::SceneMgr::Instance()->LoadAsync(
                          LoginCoreUI::kSceneId, Bind(this, [](Ref<ui::IVTSceneViewer>) {
                            // Asked again, because the overlay may have gone while the login
                            // screen was loading.
                            if (UILoadLevel::IsValid()) UILoadLevel::FadeOut(nullptr, true);
                          }));
                    }));
}

// Ends the session in place, without the full restart of ReloadClient. The connection flags and
// the server address go first, then the main interface and the battle are told to leave, and only
// after that are the cache, the socket, the singletons and the screens cleared. The order lets
// those listeners still find the data they were built on.
void GameMgr::releaseToLogin() {
  app::VTGameInfo::IsConnectedToGameServer = false;
  app::VTGameInfo::IsLogined = false;
  app::VTGameInfo::IsEnteringGameServer = false;
  app::VTGameInfo::IsEnterGameServer = false;
  net::ConnectionState::Clear();
  app::VTUserInfo::GameServerHost.clear();
  app::VTUserInfo::GameServerPort = 0;
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::DELETE_MAINUI);
  if (auto battle = core::VTServices::Find<IGuideBattleHooks>()) battle->ExitBattle();
  app::GameCache::Clear();
  net::NetMgr::Instance()->Socket().Reset();
  if (Ptr<state::IGuideEngine> guide = Guide()) guide->SetLatestGuidId(0);
  // HasInstance is asked first, because Instance() could create the manager just to release it.
  if (app::BusinessCenterLoaderManager::HasInstance()) {
    core::VTSingletonHelper::Release(app::BusinessCenterLoaderManager::Instance());
  }
  core::VTSingletonHelper::SingletonReset();
  resources::SceneMgr::Instance()->ClearAll();
  // Features are told last, when the screens and the shared state of the old session are already
  // cleared.
  if (auto features = core::VTServices::Find<IReturnToLogin>()) features->OnReturnToLogin();
  // What the last session held and no one holds any more.
  if (resources::BundleManager::HasInstance())
    resources::BundleManager::Instance()->Assets().UnloadUnusedAssets();
}

void GameMgr::ResendLoginRequest() {
  int expected = 0;
  // Only the caller that changes the counter from 0 to 1 goes on; further requests return until
  // the reload has run and set it back to 0. Several failures in a row therefore cause one
  // restart, not one each.
  if (!ResendCount.compare_exchange_strong(expected, 1)) return;
  // Not bound to this component, because the reload may destroy the scene it lives in, and the
  // toast and the counter reset still have to follow.
  core::VTTickHelper::Shot(Unbound<void()>([] {
    ReloadClient();
    VTGameSdkPlugin::ShowToast(kPleaseLoginAgain);
    ResendCount = 0;
  }));
}

// An empty url means the configured login server, and port is then ignored. A given url is used as
// a bare host with that port, leaving the target's Url empty.
void GameMgr::ConnectToLoginServer(const std::string& url, int32_t port) {
  net::VTURL target;
  if (url.empty()) {
    Ptr<data::VTURLItem> current = URLMgr::Instance()->Current();
    if (!current || !current->Login()) {
      core::XLogger::LogWarning("no login server is configured");
      return;
    }
    target = ToSocketUrl(*current->Login());
  } else {
    target.Address.push_back({url, port});
  }
  net::NetMgr::Instance()->Socket().Connect(target);
}

// Puts the client back to its first state and restarts it: downloads and preferences go, while the
// account name, the password and the three progress maxima are carried over.
void GameMgr::RevertGame() {
  namespace fs = std::filesystem;
  const std::string root = app::VTLConst::DownloadRootPath();
  std::error_code error;
  if (!root.empty() && fs::is_directory(root, error)) {
    // The error-code forms are used so that file trouble does not throw: a failed listing ends the
    // loop, and an entry that cannot be removed is passed over. The preferences are reset and the
    // client restarted either way.
    for (auto it = fs::directory_iterator(root, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
      // On a desktop the download root is also the platform's data folder: its preferences,
      // protected credentials and installation id are not downloads and stay.
      const std::string name = it->path().filename().string();
      if (std::find(std::begin(kPlatformFiles), std::end(kPlatformFiles), name) !=
          std::end(kPlatformFiles)) {
        continue;
      }
      std::error_code ignored;
      fs::remove_all(it->path(), ignored);
    }
  }
  // These values are read before Reset and DeleteAll wipe them and written back only after both. A
  // further value that should survive has to be added on both sides.
  const std::string userName = app::VTUserInfo::UserName();
  const std::string password = app::VTUserInfo::Password();
  const int32_t maxGuide = app::VTUserInfo::MaxGuideId();
  const int32_t maxLevel = app::VTUserInfo::MaxPlayerLevel();
  const int32_t maxDungeon = app::VTUserInfo::MaxDungeonMapId();
  app::VTUserInfo::Reset();
  core::EnginePrefs().DeleteAll();
  app::VTUserInfo::SetUserName(userName);
  app::VTUserInfo::SetPassword(password);
  app::VTUserInfo::SetMaxGuideId(maxGuide);
  app::VTUserInfo::SetMaxPlayerLevel(maxLevel);
  app::VTUserInfo::SetMaxDungeonMapId(maxDungeon);
  ReloadClient();
}

// Back key and exit. ----------------------------------------------------------------------------

void GameMgr::ProcessBackKey() {
  // A prompt of the overlay stands over every screen and holds the focus: the key answers it.
  if (UILoadLevel::IsValid() && UILoadLevel::Instance()->AnswerPrompt()) return;
  const Ref<ui::IVTSceneViewer> top = TopScreen();
  if (!top) return;
  const Ptr<data::ScenePrefabItem>& row = top->GetConfigure();
  // A screen without a table row counts as state 0. States not named in the switch lead to the
  // question about leaving the game.
  const int state = row ? row->BackKeyState() : 0;
  switch (state) {
    case resources::SceneMgr::kBackKeyClose:
    case resources::SceneMgr::kBackKeyCloseToo:
      // A window shown inside the screen closes before the screen does.
      if (Ref<engine::SceneObject> root = top->GetSceneObject();
          root && ui::UICloseButton::PressInnermost(*root)) {
        // One press closes one thing: when an inner window took the key, the screen itself stays
        // until the next press.
        return;
      }
      return top->OnBack();
    case resources::SceneMgr::kBackKeyIgnore: return;
    case resources::SceneMgr::kBackKeyOwnHook: return top->_OnProcessBackKey();
    default:
      // An SDK that brings its own exit dialog replaces the client's question entirely.
      if (SDKInfo::Instance()->mUseSdkExitUI) return VTGameSdkPlugin::exitSdk();
      return LoadExitView();
  }
}

void GameMgr::LoadExitView() {
  // Without an exit screen of its own the client asks with the shared question dialog, so that
  // the back key on the world map still leads out of the game.
  if (!resources::ScenePrefabManager::Instance()->Contains(app::SceneIds::kExitGameTip)) {
    resources::DialogMgr::Instance()->OpenDialog(kExitQuestion,
                                                 Bind(this,
                                                      [this](bool yes) {
                                                        if (yes) ExitGame();
                                                      }),
                                                 false);
    return;
  }
  core::VTTickHelper::Shot(Unbound<void()>(
      [] { resources::SceneMgr::Instance()->LoadAsync(app::SceneIds::kExitGameTip); }));
}

// Tells the server, waits kExitDelay and then quits. The wait gives the request time to go out
// before the sockets are stopped.
void GameMgr::ExitGame() {
  auto quit = [] {
    // Quitting is allowed first and the sockets are stopped and released before the platform is
    // asked to exit, so that no network work is left running at that point.
    core::VTConfigure::SetIsCanQuit(true);
    net::NetMgr::Instance()->Socket().StopALL();
    net::NetMgr::Instance()->Socket().Release();
    VTGameSdkPlugin::exitGame();
  };
  try {
    net::RequestFactory::sendExitGameRequest(nullptr);
  } catch (const std::exception& error) {
    // The server not hearing of it must not keep the player from quitting.
    core::XLogger::LogError(std::string("ExitGame error:") + error.what());
  }
  try {
    core::VTTickHelper::WaitforNoBind(Unbound<void()>(quit), kExitDelay);
  } catch (const std::exception& error) {
    core::XLogger::LogError(std::string("ExitGame error:") + error.what());
    // If even the timer cannot be set, the quit runs at once without the delay; the player's wish
    // to leave must not depend on it.
    quit();
  }
}

void GameMgr::ForceExitGame() {
  // Both flags, this class's and VTMain's, are raised before ExitGame, so code that asks during
  // the exit already sees it as forced.
  ForceExit = true;
  startup::VTMain::SetForceExitGame(true);
  ExitGame();
}

// Version update hand-offs. ---------------------------------------------------------------------

void GameMgr::UpdateVersionConfig() {
  VersionCtrl::Instance()->OnStart(true);
}

void GameMgr::InstallNewVerApp(const std::string& apkPath) {
  // A newer call replaces a prompt that is still waiting, so only the latest package path is
  // offered.
  if (installPrompt_) installPrompt_->Dispose();
  installPrompt_ = core::VTTickHelper::Waitfor(
      Bind(this,
           [apkPath] {
             resources::DialogMgr::Instance()->OpenDialog(
                 ConstText(kInstallQuestion), Unbound<void(bool)>([apkPath](bool confirmed) {
                   if (confirmed) return VTGameSdkPlugin::CallInstallApp(apkPath);
                   // Declining an update of type Must ends the program; declining any other lets
                   // the version check continue.
                   if (app::VTGameInfo::UpdateType == app::AppUpdateType::Must) {
                     // Looked up afresh, because the dialog's answer is not bound to this
                     // component and may come after it has gone.
                     if (Ref<GameMgr> game = GameMgr::Live()) game->ExitGame();
                     return;
                   }
                   VersionCtrl::Instance()->OnContinue();
                 }),
                 false, resources::DialogMgr::kConfirmDialog, kInstallDialogPriority, false);
           }),
      kInstallDelay, this);
}

// Background warning. ---------------------------------------------------------------------------

void GameMgr::Update() {
  // Null means the interface has no input to read, and the frame is skipped.
  engine::Input* input = ui::UICamera::GetInput();
  if (input == nullptr) return;
  if (input->GetKeyDown(engine::KeyCode::Escape) || input->GetKeyDown(engine::KeyCode::Home)) {
    OnUserKey();
  }
}

void GameMgr::OnUserKey() {
  // Remembers that the player pressed a key that leads out of the game, which the next pause takes
  // as a deliberate departure.
  if (app::VTGameInfo::EnableWarningAppInBackground()) IsUserOp = true;
}

// Warns when the game goes to the background without the player's doing. Home followed by a pause
// shows nothing and clears the mark; a second pause without a key shows the toast. Resuming is
// ignored, as is everything while the warning is switched off.
void GameMgr::OnApplicationPause(bool paused) {
  if (!paused || !app::VTGameInfo::EnableWarningAppInBackground()) return;
  if (!IsUserOp) VTGameSdkPlugin::ShowToast(ConstText(kBackgroundWarning));
  IsUserOp = false;
}

// Guide steps. ----------------------------------------------------------------------------------

GuideStep GameMgr::StepOf(const Ptr<data::GuideItem>& item) {
  GuideStep step;
  // A null item gives a default step whose callbacks are empty, which is why activeGuide and
  // OpenGuideScreen test them before calling.
  if (!item) return step;
  step.guideId = item->GuideId();
  step.prefabId = item->PrefabId();
  step.extraPrefabId = item->ExtraPrefabId();
  step.extraData = item->ExtraData();
  // A null string becomes an empty one, the form in which activeGuide tests for a missing command
  // or message.
  step.gotoCmd = item->GotoCmd().IsNull() ? std::string() : item->GotoCmd().Str();
  step.message = item->Message().IsNull() ? std::string() : item->Message().Str();
  step.autoCloseDelay = item->AutoCloseDelay();
  step.functionId = item->FunctionId();
  // Both callbacks capture item by value, so the table row stays alive as long as a step or a
  // pending load holds them.
  step.continueGuide = Unbound<void()>([item] {
    if (Ptr<state::IGuideEngine> guide = Guide()) guide->HandleGuide(item, true);
  });
  step.bindScreen = Unbound<void(const Ref<ui::IVTSceneViewer>&, Callback<void()>)>(
      [item](const Ref<ui::IVTSceneViewer>& screen, Callback<void()> onFinish) {
        if (Ref<resources::AbstractGuideScene> guideScreen =
                RefCast<resources::AbstractGuideScene>(screen)) {
          // Set before the data, so that the handler is already in place should Set_Data finish
          // the step at once.
          guideScreen->SetOnFinish(std::move(onFinish));
          guideScreen->Set_Data(item);
        }
      });
  return step;
}

void GameMgr::activeGuide(const Ptr<data::GuideItem>& item, Callback<void()> onFinish) {
  activeGuide(StepOf(item), std::move(onFinish));
}

void GameMgr::saveGuide(const Ptr<data::GuideItem>& item) {
  saveGuide(StepOf(item));
}

// Treats prefabId first as a code and only then as a screen: the cases run an action, anything
// else opens a screen. Actions go on through next, directly or when their work reports back,
// whereas onFinish is passed on only where a screen is opened.
void GameMgr::activeGuide(const GuideStep& item, Callback<void()> onFinish) {
  // Captures a copy of the step, because next may run long after the caller's reference has ended.
  auto next = [item] {
    if (item.continueGuide) item.continueGuide();
  };
  // The extra id wins when it is set: with extraPrefabId 620 screen 620 is opened, with 0 the one
  // named by prefabId.
  const int32_t screenId = item.extraPrefabId != 0 ? item.extraPrefabId : item.prefabId;
  switch (item.prefabId) {
    case kGuideNothing:
    case kGuideNothingToo:
    case kGuideNothingMap:
    // These codes neither continue the guide nor call onFinish; the step stays current until
    // something outside this method moves it on.
    case kGuideNothingTip: return;
    case kGuideSequence:
      // Without a sequence id there is nothing to play, so the step is treated as an ordinary
      // screen. The goto code does the same when its command is empty.
      if (item.extraData == 0) return OpenGuideScreen(item, screenId, std::move(onFinish));
      return StartSequence(item);
    case kGuideGoto:
      if (item.gotoCmd.empty()) return OpenGuideScreen(item, screenId, std::move(onFinish));
      resources::SceneMgr::Instance()->Goto(item.gotoCmd, Bind(this, next));
      return;
    case kGuideContinue:
    case kGuideContinueToo: return next();
    case kGuideExitBattleGuide:
      // The guide moves on before the battle guide is left. The freeze and idle-dungeon steps work
      // the other way round: their action comes first.
      next();
      if (auto battle = core::VTServices::Find<IGuideBattleHooks>()) battle->ExitBattleGuide();
      return;
    case kGuideFreezeBattle:
      if (auto battle = core::VTServices::Find<IGuideBattleHooks>()) {
        // An extraData of 1 freezes the clock; any other value lets it run.
        battle->FreezeBattleClock(item.extraData == 1);
      }
      return next();
    case kGuideEnterIdleDungeon:
      if (auto battle = core::VTServices::Find<IGuideBattleHooks>()) battle->EnterIdleDungeon();
      return next();
    case kGuideServerMessage: {
      if (!item.message.empty()) {
        // The step's JSON text is turned into a response and put into the network queue, so it
        // takes the same path as one from the server. Text that cannot be parsed is logged, and
        // the guide goes on regardless.
        net::ResponseWrapperPtr response =
            net::ResponseProtocolManager::Instance()->Json2Response(item.message);
        if (response) {
          net::NetMgr::Instance()->enqueueResponse(response);
        } else {
          core::XLogger::LogWarning("JsonParse Error [" + item.message + "]");
        }
      }
      if (item.autoCloseDelay != 0) {
        // The delay is stored in milliseconds: 1500 becomes 1.5 seconds. A delay of 0 continues at
        // once below.
        core::VTTickHelper::Waitfor(Bind(this, next), item.autoCloseDelay / 1000.0f, this, true);
        return;
      }
      return next();
    }
    // The setting outlasts this step, so a guide that mutes the network needs a later step with
    // the unmute code.
    case kGuideMuteNetwork: net::NetMgr::Instance()->SetIgnoreReqResp(true); return next();
    case kGuideUnmuteNetwork: net::NetMgr::Instance()->SetIgnoreReqResp(false); return next();
    case kGuideStory:
      next();
      app::StoryMgr::Instance()->ActiveStory(item.functionId, nullptr);
      return;
    default: return OpenGuideScreen(item, screenId, std::move(onFinish));
  }
}

void GameMgr::OpenGuideScreen(const GuideStep& item, int32_t sceneId, Callback<void()> onFinish) {
  // With false this only extends a watchdog that is already running, giving the new screen a full
  // interval to appear; it does not start one.
  GuideStateRevise(false);
  // Copied into the callback, since item is a reference that may be gone when the screen has
  // loaded.
  auto bind = item.bindScreen;
  resources::SceneMgr::Instance()->LoadAsync(
      sceneId, Bind(this, [bind, onFinish](Ref<ui::IVTSceneViewer> screen) {
        if (bind) bind(screen, onFinish);
      }));
}

void GameMgr::StartSequence(const GuideStep& item) {
  auto next = [item] {
    if (item.continueGuide) item.continueGuide();
  };
  const int32_t sequence = item.extraData;
  // A sequence that already exists is started directly, and the guide continues when it ends; only
  // a missing one needs the poll below.
  if (ui::nTweenGroup::Exist(sequence)) {
    ui::nTweenGroup::StartAnimation(sequence, true, true, Bind(this, next));
    return;
  }
  // The sequence's screen may not be up yet: look again every second until it is.
  if (sequencePoll_) sequencePoll_->Dispose();
  // The single handle means that only one sequence is waited for at a time: a later step's wait
  // replaces an earlier one.
  sequencePoll_ = core::VTTickHelper::Repeat(Bind(this,
                                                  [this, sequence, next] {
                                                    if (!ui::nTweenGroup::Exist(sequence)) return;
                                                    sequencePoll_->Dispose();
                                                    sequencePoll_ = nullptr;
                                                    ui::nTweenGroup::StartAnimation(
                                                        sequence, true, true, Bind(this, next));
                                                  }),
                                             kSequencePollSeconds, kSequencePollSeconds, this);
}

void GameMgr::saveGuide(const GuideStep& item) {
  net::RequestFactory::SendOprationRequest(kGuideSaveType, 0, item.guideId, 0, false);
}

// With true it starts the watchdog unless one is running. Either value moves the deadline of a
// running watchdog to MAX_TICK_INTERVAL from now, so repeated calls keep putting it off. With
// false and no watchdog nothing happens.
void GameMgr::GuideStateRevise(bool start) {
  if (start && !_isTicking) {
    _isTicking = true;
    watchdog_ = core::VTTickHelper::Repeat(Bind(this, &GameMgr::OnGuideWatchdog),
                                           kWatchdogFirstCheck, kWatchdogInterval, this);
  }
  if (_isTicking) _guideTimeTick = GameTime() + MAX_TICK_INTERVAL;
}

// Does nothing until the deadline has passed, then repairs the top screen's input once and stops
// itself. The next GuideStateRevise(true) starts a new one.
void GameMgr::OnGuideWatchdog() {
  if (GameTime() < _guideTimeTick) return;
  const Ref<ui::IVTSceneViewer> top = TopScreen();
  const bool guideOnTop = static_cast<bool>(RefCast<resources::AbstractGuideScene>(top));
  // A guide screen on top is left alone, since it controls input itself while its step lasts.
  if (top && !guideOnTop && top->GetSceneObject()) {
    engine::Camera* camera = top->GetCam();
    Ref<ui::UICamera> uiCamera = top->GetUICam();
    // The interface camera again receives events on exactly the layers that the screen's camera
    // draws, whatever mask was left behind.
    if (camera != nullptr && uiCamera) uiCamera->eventReceiverMask = camera->CullingMask();
  }
  _isTicking = false;
  _guideTimeTick = 0;
  if (watchdog_) watchdog_->Dispose();
  watchdog_ = nullptr;
}

// Unscaled time, so the entry's waiting limit is not stretched or stopped by a changed time scale.
// Without an engine it is 0.
double GameMgr::Now() {
  engine::Engine* engine = core::EngineHost::Get();
  return engine ? engine->GetTime().UnscaledTime() : 0.0;
}

// Scaled time, unlike Now: the watchdog's deadline stands still while the game's time is stopped.
// Deadline and comparison must both use this clock.
float GameMgr::GameTime() {
  engine::Engine* engine = core::EngineHost::Get();
  return engine ? static_cast<float>(engine->GetTime().ScaledTime()) : 0.0f;
}

}  // namespace vt::startup
