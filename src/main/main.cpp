// The client program: opens the window, makes the client (platform, engine, modules, what the
// tiers install) and runs its start and its frames. `--demo` shows the engine's demonstration
// scene instead.
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "app/config/vt_const.h"
#include "base/file_io.h"
#include "base/log.h"
#include "core/settings/deployment_settings.h"
#include "engine/describe/component_registry.h"
#include "engine/describe/description_json.h"
#include "engine/fonts/font.h"
#include "engine/overlay/debug_overlay.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/window.h"
#include "engine/render/image.h"
#include "engine/render/render_components.h"
#include "engine/render/render_module.h"
#include "engine/render/scene_renderer.h"
#include "engine/runtime/engine.h"
#include "features/player/console/console_overlay.h"
#include "main/client_host.h"
#include "main/client_options.h"
#include "main/data_folder_lock.h"
#include "main/demo_scene.h"
#include "main/installs.h"
#include "main/window_frames.h"
#include "resources/loader/bundle_manager.h"
#include "startup/boot/vt_start_settings.h"
#include "ui/toolkit/ui_asset_library.h"

namespace vt::main {
namespace {

constexpr const char* kDefaultFontFamily = "Noto Sans";
// The family the theme's labels name (content/ui/theme/theme.yaml).
constexpr const char* kThemeFontFamily = "Noto Serif CJK SC";
// How often the debug log reports frame figures.
constexpr int kStatisticsEveryFrames = 120;
// A run of a fixed number of frames steps time by this much each, so that its pictures are the
// same on every machine.
constexpr double kFixedFrameSeconds = 1.0 / 60.0;

int Fail(const std::string& reason) {
  std::cerr << "vtq-client: " << reason << "\n";
  return 1;
}

// Everything the frame steps reach, owned by `Run` and living longer than the engine's frames.
struct Client : Trackable {
  ClientOptions options;
  bool debug = false;
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::FontLibrary> fonts;
  std::unique_ptr<ClientHost> host;
  engine::Engine* engine = nullptr;        // the host's
  engine::RenderModule* module = nullptr;  // the host's
  Ptr<engine::SceneRenderer> renderer;
  std::unique_ptr<WindowFrames> windowFrames;
  std::unique_ptr<engine::DebugOverlay> overlay;  // with `debug=true`: the debug console
  int framesRun = 0;
  bool captureLast = false;
  engine::ManualClock* fixedClock = nullptr;  // owned by the engine, when frames are counted

  void BeginFrame() {
    if (fixedClock != nullptr) fixedClock->Advance(kFixedFrameSeconds);
    bool lastFrame = options.frames > 0 && framesRun + 1 == options.frames;
    if (!options.screenshot.empty() && (lastFrame || captureLast)) renderer->CaptureNextFrame();
  }

  void EndFrame() {
    ++framesRun;
    if (debug && framesRun % kStatisticsEveryFrames == 0) {
      const auto& statistics = renderer->Statistics();
      LogInfo("frame {}: {} cameras, {} draw calls, {:.2f} ms drawing; {} frames drawn, {} still",
              framesRun, statistics.cameras, statistics.drawCalls, statistics.milliseconds,
              statistics.framesDrawn, statistics.framesStill);
    }
    if (options.frames > 0 && framesRun >= options.frames) engine->RequestQuit();
  }

  // The debug console over every frame, with this machine's facts and the client's actions.
  void AttachConsole() {
    overlay = std::make_unique<engine::DebugOverlay>(*window);
    renderer->SetOverlay([this](int width, int height) {
      overlay->Draw(width, height, engine->GetTime().UnscaledDeltaTime());
    });
    player::ConsoleEnvironment environment;
    environment.facts = [this] { return host->Platform().Device().Facts(); };
    environment.resolution = [this] {
      return fmt::format("{} x {}", window->DrawableWidth(), window->DrawableHeight());
    };
    environment.unloadUnused = [] {
      if (resources::BundleManager::HasInstance())
        resources::BundleManager::Instance()->UnloadUnusedBundle(true);
    };
    environment.collectGarbage = [this] { renderer->Device().CollectGarbage(); };
    environment.toggleFullScreen = [this] { window->ToggleFullScreen(); };
    environment.quit = [this] { engine->RequestQuit(); };
    environment.productName = "VT-Q";
    environment.companyName = "VT-Q";
    environment.version = "development build";
    environment.engineVersion = "development build";
    player::AttachConsole(*overlay, std::move(environment));
    host->SetEventFilter(
        [this](const SDL_Event& event) { return overlay && overlay->TakesEvent(event); });
  }
};

// The servers of a settings file, over the built-in ones.
void ApplyServerSettings(const ClientOptions& options) {
  startup::VTStartSettings servers;
  if (!options.loginServer.empty()) {
    std::size_t colon = options.loginServer.rfind(':');
    servers.loginHost = options.loginServer.substr(0, colon);
    servers.loginPort = std::stoi(options.loginServer.substr(colon + 1));
  }
  servers.httpBaseUrl = options.httpServer;
  startup::VTStartSettings::Set(servers);
  if (!options.digestSalt.empty()) {
    core::DeploymentSettings deployment = core::Deployment();
    deployment.digestSalt = options.digestSalt;
    core::SetDeployment(deployment);
  }
}

int Run(const ClientOptions& options) {
  Client client;
  client.options = options;
  LaunchArguments launch = options.Launch();
  client.debug = launch.GetBoolean(LaunchArguments::kDebug);
  if (client.debug) {
    AddLogSink([](LogLevel level, std::string_view message) {
      if (level < LogLevel::Warning)
        std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    });
  }
  std::string sdkInfo = launch.GetStringJson(LaunchArguments::kSdkInfo);
  if (!sdkInfo.empty()) LogInfo("platform SDK information given ({} characters)", sdkInfo.size());

  std::string error;
  std::error_code failed;
  std::filesystem::create_directories(options.dataDir, failed);
  if (failed) {
    return Fail(fmt::format("{}: cannot make the data folder: {}", options.dataDir.string(),
                            failed.message()));
  }
  // Held until the client ends; a second client on the same folder stops here.
  std::optional<DataFolderLock> folderLock = DataFolderLock::Take(options.dataDir, &error);
  if (!folderLock) return Fail(error);

  engine::WindowOptions windowOptions;
  windowOptions.width = options.width;
  windowOptions.height = options.height;
  windowOptions.vsync = options.vsync && options.frames == 0;
  client.window = engine::Window::Open(windowOptions, &error);
  if (!client.window) return Fail(error);
  client.fonts = engine::FontLibrary::Create(&error);
  if (!client.fonts) return Fail("no fonts: " + error);
  Ptr<engine::Font> font = client.fonts->Load(kDefaultFontFamily, &error);
  if (!font) return Fail("no font: " + error);

  ApplyServerSettings(options);
  ClientHost::Options hostOptions;
  hostOptions.dataDir = options.dataDir;
  hostOptions.launchWords = options.launchWords;
  if (!options.sdkInfo.empty()) hostOptions.launchWords.push_back("sdkInfo=" + options.sdkInfo);
  hostOptions.window = client.window.get();
  hostOptions.frameRate = options.frameRate;
  if (options.frames > 0) {
    auto fixed = std::make_unique<engine::ManualClock>();
    client.fixedClock = fixed.get();
    hostOptions.clock = std::move(fixed);
  }
  client.host = std::make_unique<ClientHost>(std::move(hostOptions));
  client.engine = &client.host->GetEngine();
  client.module = &client.host->Module();
  client.module->Display().UpdateFrom(*client.window);
  client.renderer = MakePtr<engine::SceneRenderer>(*client.module);
  client.engine->SetFrameRenderer(client.renderer);
  // Until the start sets the game's rate (or that of the settings); counted frames run unpaced.
  client.engine->SetTargetFrameRate(options.frames > 0 ? 0 : app::VTConst::TargetFrameRate);
  client.windowFrames = std::make_unique<WindowFrames>(
      *client.engine, *client.module, *client.window, client.renderer,
      Bind(client.host.get(), &ClientHost::WindowClosed));
  client.engine->AddFrameStep(engine::FrameStage::EarlyUpdate, Bind(&client, &Client::BeginFrame));
  client.engine->AddFrameStep(engine::FrameStage::EndOfFrame, Bind(&client, &Client::EndFrame));
  LogInfo("{} on {}, {}x{} pixels", client.window->GlVersion(), client.window->VideoDriver(),
          client.window->DrawableWidth(), client.window->DrawableHeight());

  if (options.demo) {
    BuildDemoScene(client.engine->Scene(), *client.module, font);
  } else {
    ui::UIAssetLibrary::SetDefaultFont(font);
    std::string themeError;
    if (Ptr<engine::Font> theme = client.fonts->Load(kThemeFontFamily, &themeError)) {
      ui::UIAssetLibrary::SetFont(kThemeFontFamily, theme);
    } else {
      LogWarning("the theme's font is missing, labels use {}: {}", kDefaultFontFamily, themeError);
    }
    client.host->Start();
    if (client.debug) client.AttachConsole();
  }
  client.engine->Run();
  if (!options.screenshot.empty() && !client.renderer->HasCapture()) {
    // Closed by the user: draw once more to have the last frame.
    client.captureLast = true;
    client.engine->Frame();
  }

  int exitCode = 0;
  if (!options.screenshot.empty()) {
    engine::Image picture = client.renderer->TakeCapture();
    if (!engine::WritePng(picture, options.screenshot.string(), &error)) {
      exitCode = Fail(error);
    }
  }
  // The engine's components go before the module they are listed in, the GL objects before the
  // context, the context last.
  client.engine->SetFrameRenderer(nullptr);
  client.renderer->SetOverlay(nullptr);
  client.host->SetEventFilter(nullptr);
  client.overlay.reset();
  client.windowFrames.reset();
  client.host.reset();
  client.renderer.Reset();
  ui::UIAssetLibrary::Reset();
  client.window.reset();
  return exitCode;
}

// Writes what the packer checks templates against; needs no window.
int DescribeComponents(const std::filesystem::path& file) {
  engine::ComponentRegistry registry;
  InstallComponents(registry);
  try {
    WriteFileAtomic(file.string(), engine::DescribeComponentsAsJson(registry));
  } catch (const std::exception& error) {
    return Fail(error.what());
  }
  return 0;
}

}  // namespace
}  // namespace vt::main

// Under the address sanitizer: the system's D-Bus library, which SDL's X11 driver loads, keeps
// its connection until the process ends, which is no leak of the client's.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

int main(int argc, char** argv) {
  vt::main::ParsedOptions parsed = vt::main::ParseClientOptions(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  if (!parsed.options->describeComponents.empty()) {
    return vt::main::DescribeComponents(parsed.options->describeComponents);
  }
  return vt::main::Run(*parsed.options);
}
