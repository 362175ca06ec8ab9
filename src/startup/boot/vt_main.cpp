/*
 * Builds the client's static state in a fixed order and tears it down again. Ready sets the paths,
 * the built-in files and the launch words, then calls InitServices and InitABS; once the bundle
 * manifest is read, the atlases are listed and GamePostProcess requests the start-up template.
 * ReloadGame runs the same chain again with the host that Attach stored, while Detach undoes it
 * and forgets that host. The later stages are driven by callbacks, so Init may return before the
 * start is complete.
 */
#include "startup/boot/vt_main.h"

#include <memory>

#include "app/app_install.h"
#include "app/config/vt_game_info.h"
#include "app/icons/vt_general_icon_loader.h"
#include "app/loader/vt_loader.h"
#include "app/paths/vt_l_const.h"
#include "app/platform/app_platform.h"
#include "app/tweens/tween_wait_for_signal.h"
#include "base/log.h"
#include "core/extensions/scene_extensions.h"
#include "core/lifecycle/vt_configure.h"
#include "core/lifecycle/vt_game_life_cycle.h"
#include "core/logging/x_file_runtime_logger.h"
#include "core/services/vt_services.h"
#include "core/singletons/engine_host.h"
#include "core/singletons/vt_singleton_helper.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/platform/platform_services.h"
#include "engine/scene/scene.h"
#include "resources/guide/guide_install.h"
#include "resources/hints/ui_hint_position.h"
#include "resources/loader/bundle_manager.h"
#include "resources/loader/pool_life_cycle_ctrl.h"
#include "resources/loader/vt_labs_loader.h"
#include "resources/resources_install.h"
#include "startup/boot/builtin_files.h"
#include "startup/boot/startup_steps.h"
#include "startup/boot/ui_atlases.h"
#include "startup/boot/vt_env.h"
#include "startup/update/staged_install.h"
#include "startup/update/version_manager.h"
#include "state/state_install.h"
#include "ui/toolkit/core/pral_runtime.h"
#include "ui/toolkit/core/shader_handler.h"

namespace vt::startup {
namespace {

constexpr std::chrono::milliseconds kHttpConnectTimeout{3'000};
constexpr std::chrono::milliseconds kHttpRequestTimeout{5'000};
constexpr int kHttpRetries = 3;

// The owner of what the start hooks into the platform, so that each hook can be found and taken
// out again by its owner and method.
struct QuitHooks : Trackable {
  bool Quit() { return VTMain::QuitGame(); }
  bool BeforeQuit() { return VTMain::OnHttpBeforeQuit(); }
};
QuitHooks quitHooks;

// The built-in files, installed for the table look-ups while a host is attached.
std::unique_ptr<BuiltinFiles> builtinFiles;

template <class Step>
void WithSteps(Step step) {
  // Without a registered IStartupSteps the step is skipped silently, so a start also works without
  // that service.
  if (Ptr<IStartupSteps> steps = core::VTServices::Find<IStartupSteps>()) step(*steps);
}

}  // namespace

void VTMain::Attach(Host host) {
  host_ = std::move(host);
}

void VTMain::Detach() {
  // Needs host_.platform, so it has to run before the host is reset at the end.
  UnhookQuitRequests();
  ui::PralRuntime::Detach();
  core::VTSingletonHelper::Release();
  app::VTGeneralIconLoader::Release();
  app::VTLoader::SetLoader(nullptr);
  core::XFileRuntimeLogger::Unregister();
  app::Uninstall();
  // The look-ups were given a raw pointer into builtinFiles, so it is withdrawn before the object
  // is destroyed.
  core::SetBuiltinResources(nullptr);
  builtinFiles.reset();
  host_ = Host();
}

void VTMain::Init() {
  Ready([] { GamePostProcess(); });
}

void VTMain::Ready(std::function<void()> onFinish) {
  // The device facts first: the roots below are read from them.
  if (host_.platform != nullptr) app::AttachPlatform(*host_.platform);
  core::VTConfigure::SetProjectNickName(kProductCode);
  core::VTPath::SetDownloadRootPath(app::VTLConst::DownloadRootPath());
  std::string builtin = app::AppPlatform::Parts().streamingAssetsPath;
  app::VTLConst::SetStreamingAssetsPath(builtin);
  core::VTPath::SetStreamingAssetsPath(builtin);
  builtinFiles = std::make_unique<BuiltinFiles>(builtin);
  // On a restart the assignment above has just destroyed the previous BuiltinFiles, so the new
  // pointer must replace the old one before any look-up.
  core::SetBuiltinResources(builtinFiles.get());
  WithSteps([](IStartupSteps& steps) {
    steps.FixBugs();
    steps.Bootstrap();
  });
  VTEnv::InitEnv();
  HookQuitRequests();
  // Begins from a blank request, so nothing set through SetHttpDefaults survives a restart.
  httpDefaults_ = engine::HttpRequest();
  httpDefaults_.keepAlive = true;
  httpDefaults_.useCache = false;
  httpDefaults_.useCookies = true;
  httpDefaults_.connectTimeout = kHttpConnectTimeout;
  httpDefaults_.totalTimeout = kHttpRequestTimeout;
  httpDefaults_.maxRetries = kHttpRetries;
  core::VTGameLifeCycle::Instance()->SetLifeCycle(core::GameLifeCycle::Ready);
  InitServices();
  // InitEnv has set the switch above. The logger is registered only after InitServices, because
  // the host's own service list runs at the end of that call.
  if (VTEnv::EnableRuntimeLog()) {
    WithSteps([](IStartupSteps& steps) { steps.RegisterRuntimeLogger(); });
  }
  InitABS(std::move(onFinish));
}

void VTMain::InitServices() {
  Ptr<core::VTServices> services = core::VTServices::Instance();
  // An update that a crash interrupted is finished before any table is read.
  startup::FinishInterruptedInstalls(app::VTLConst::DownloadRootPath());
  // The table-loading service before the constant dictionary, whose first use loads its table.
  startup::VersionManager::Install();
  app::InstallServices();
  services->Register<core::IPrefs>(MakePtr<core::EnginePrefs>());
  // The loader, the screen manager, the dialog queue, the audio controller and their services.
  resources::Install();
  if (app::VTGameInfo::IsTest()) {
    core::XFileRuntimeLogger::Register();
    core::VTTickHelper::Repeat(
        Unbound<void()>([] { core::XFileRuntimeLogger::Instance().OnUpdate(); }),
        kFileLogFlushSeconds, kFileLogFlushSeconds, Unbound<bool()>([] { return false; }), nullptr,
        nullptr);
  }
  resources::PoolLifeCycleCtrl::Instance();
  state::StateInstall::Install();
  resources::GuideInstall::Install();
  // The widget runtime takes both by reference, so a host that lacks either one starts without it.
  if (host_.module != nullptr && host_.input != nullptr) {
    ui::PralRuntime::Attach(*host_.module, *host_.input);
  }
  if (host_.installServices) host_.installServices();
}

void VTMain::InitABS(std::function<void()> onFinish) {
  // The callback owns onFinish, since InitABS may have returned by the time the manifest is read.
  resources::BundleManager::Instance()->Init([onFinish = std::move(onFinish)] {
    // The kit's shared atlases come with the manifest, before anything is drawn with them.
    if (host_.module != nullptr)
      UiAtlases::Load(*host_.module, app::VTLConst::StreamingAssetsPath());
    if (onFinish) onFinish();
  });
}

// Requests the start-up template only after the shader handler reports back. A failure can arrive
// through onFailed, through the error flag or as an asset without an object; all three end in
// OnStartupTemplate(false), which logs and does not count the start.
void VTMain::GamePostProcess() {
  ui::ShaderHandler::Init(Unbound<void()>([] {
    app::VTLRequest request;
    request.id = kStartupTemplate;
    request.resType = app::VTLResType::PrefabScene;
    request.priority = kStartupTemplatePriority;
    request.firstPool = true;
    request.isWorldSpace = false;
    request.onFailed = Unbound<void()>([] { OnStartupTemplate(false); });
    app::VTLoader::Load(
        request, app::VTLLoaded::FromFunction({}, [](const app::VTLAsset& asset, bool error) {
          if (!asset.object || error) return OnStartupTemplate(false);
          WithSteps([](IStartupSteps& steps) { steps.OnSdkMonitorSetup(); });
          core::TransformExtension::Default(asset.object->GetTransform(), nullptr, true);
          OnStartupTemplate(true);
        }));
  }));
}

void VTMain::OnStartupTemplate(bool loaded) {
  if (!loaded) return LogWarning("the start-up template {} did not load", kStartupTemplate);
  ++startsCompleted_;
}

bool VTMain::QuitGame() {
  ++quitRequests_;
  return true;
}

bool VTMain::OnHttpBeforeQuit() {
  return true;
}

void VTMain::HookQuitRequests() {
  // Without a platform there is no life cycle to hook, and the start goes on without quit filters.
  if (host_.platform == nullptr) return;
  engine::ApplicationLifecycle& lifecycle = host_.platform->Lifecycle();
  // Taken out first, so that a start after a restart keeps one of each.
  UnhookQuitRequests();
  lifecycle.AddQuitFilter(Bind(&quitHooks, &QuitHooks::Quit));
  lifecycle.AddQuitFilter(Bind(&quitHooks, &QuitHooks::BeforeQuit));
}

void VTMain::UnhookQuitRequests() {
  if (host_.platform == nullptr) return;
  engine::ApplicationLifecycle& lifecycle = host_.platform->Lifecycle();
  // A freshly made Bind finds the registered filter because it names the same owner and method.
  // That is why quitHooks is one object with static lifetime.
  lifecycle.RemoveQuitFilter(Bind(&quitHooks, &QuitHooks::Quit));
  lifecycle.RemoveQuitFilter(Bind(&quitHooks, &QuitHooks::BeforeQuit));
}

void VTMain::ClearScene() {
  engine::Scene* scene = core::EngineHost::Scene();
  if (scene == nullptr) return;
  // An exception ends the loop and leaves the remaining roots in place, but it is logged here so
  // that ReloadGame still reaches Init.
  try {
    for (const Ref<engine::SceneObject>& root : scene->RootObjects()) {
      if (root) scene->DestroyImmediate(root);
    }
  } catch (const std::exception& fault) {
    LogError("clearing the scene: {}", fault.what());
  }
}

// host_ is deliberately left alone, so Init can run again without another Attach. The scene and
// the registries are emptied first, so that the new start does not meet objects of the old one.
void VTMain::ReloadGame() {
  core::VTSingletonHelper::Release();
  app::VTGeneralIconLoader::Release();
  ClearScene();
  // The class-wide registries of the scene just emptied.
  resources::UIHintPosition::Clear();
  app::TweenWaitForSignal::Reset();
  Init();
}

}  // namespace vt::startup
