#include "main/client_host.h"

#include "app/config/vt_const.h"
#include "core/singletons/engine_host.h"
#include "engine/input/input_system.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/window.h"
#include "engine/render/render_module.h"
#include "engine/runtime/engine.h"
#include "main/installs.h"
#include "startup/boot/vt_env.h"
#include "startup/boot/vt_main.h"
#include "startup/startup_install.h"
#include "ui/toolkit/render/ui_shaders.h"

namespace vt::main {
namespace {

constexpr const char* kApplication = "vtq";
constexpr const char* kPackageId = "com.vantory.vtq";

}  // namespace

std::filesystem::path DefaultBuiltinDir() {
  engine::AppPaths paths = engine::AppPaths::ForDesktop(kApplication);
  std::error_code error;
  if (std::filesystem::is_directory(paths.builtinFolder, error)) return paths.builtinFolder;
#ifdef VT_BUILD_BUILTIN_DIR
  return VT_BUILD_BUILTIN_DIR;
#else
  return paths.builtinFolder;
#endif
}

ClientHost::ClientHost(Options options) : window_(options.window) {
  builtinDir_ = options.builtinDir.empty() ? DefaultBuiltinDir() : options.builtinDir;
  engine::AppPaths paths = engine::AppPaths::ForDesktop(kApplication);
  paths.dataFolder = options.dataDir;
  paths.builtinFolder = builtinDir_;
  paths.cacheFolder = options.dataDir / "cache";

  engine::EngineOptions engineOptions;
  engineOptions.dataFolder = options.dataDir;
  std::unique_ptr<engine::Clock> clock = std::move(options.clock);
  if (!clock) clock = std::make_unique<engine::RealClock>();
  engine_ = std::make_unique<engine::Engine>(std::move(clock), engineOptions);
  core::EngineHost::Attach(*engine_);
  // Work the platform's threads hand over is dropped once the engine is gone.
  platform_ = engine::MakeDesktopPlatform(
      paths, kPackageId,
      [](std::function<void()> work) { core::EngineHost::PostToMainThread(std::move(work)); },
      options.launchWords);
  core::EngineHost::AttachPreferences(&platform_->Prefs());
  InstallComponents(engine_->Registry());
  module_ = std::make_unique<engine::RenderModule>(engine_->Scene());
  ui::InstallUIShaders(module_->Shaders());
  input_ = std::make_unique<engine::InputSystem>(*engine_);
  if (window_ != nullptr) {
    window_->AddEventListener(Bind(this, &ClientHost::OnWindowEvent));
  }
  // The start sets the engine's rate from the game's constant, so a rate of the settings goes
  // there rather than to the engine, where the start would overwrite it.
  gameFrameRate_ = app::VTConst::TargetFrameRate;
  if (options.frameRate) app::VTConst::TargetFrameRate = *options.frameRate;
  startup::VTEnv::SetCommandLine(options.launchWords);
  startup::VTMain::Host host;
  host.platform = platform_.get();
  host.module = module_.get();
  host.input = &input_->GetInput();
  host.installServices = InstallServices;
  startup::StartupInstall::AttachPlatform(*platform_);
  // The client's own exit (the player said yes to leaving) ends the frames as a closed window
  // does.
  platform_->Lifecycle().AddQuitListener(Bind(this, [this] { engine_->RequestQuit(); }));
  startup::VTMain::Attach(std::move(host));
}

ClientHost::~ClientHost() {
  startup::VTMain::Detach();
  // Scene objects go before the services and the module they use, the engine before the
  // platform whose main-thread post it serves.
  startup::VTMain::ClearScene();
  input_.reset();
  core::EngineHost::AttachPreferences(nullptr);
  core::EngineHost::Detach(*engine_);
  engine_.reset();
  module_.reset();
  platform_.reset();
  app::VTConst::TargetFrameRate = gameFrameRate_;
}

void ClientHost::Start() {
  startup::VTMain::Init();
}

void ClientHost::Frame() {
  engine_->Frame();
}

void ClientHost::WindowClosed() {
  if (platform_->Lifecycle().RequestQuit()) engine_->RequestQuit();
}

void ClientHost::OnWindowEvent(const SDL_Event& event) {
  if (!taken_ || !taken_(event)) input_->HandleEvent(event);
  platform_->Lifecycle().HandleSdlEvent(event);
  if (platform_->Lifecycle().IsQuitting()) engine_->RequestQuit();
}

}  // namespace vt::main
