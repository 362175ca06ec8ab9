#include "support/journey.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/config/vt_game_info.h"
#include "app/config/vt_user_info.h"
#include "app/loader/vt_loader.h"
#include "app/paths/vt_l_const.h"
#include "core/components/i_vt_ref_data.h"
#include "core/extensions/scene_extensions.h"
#include "core/lifecycle/vt_game_life_cycle.h"
#include "core/singletons/engine_host.h"
#include "engine/fonts/font.h"
#include "engine/input/input_system.h"
#include "engine/input/key_code.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/render_module.h"
#include "engine/render/scene_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "main/client_host.h"
#include "net/connect_monitor_manager.h"
#include "net/connection_state.h"
#include "peer/peer_server.h"
#include "resources/loading/ui_load_level.h"
#include "resources/screens/scene_mgr.h"
#include "startup/boot/vt_main.h"
#include "startup/boot/vt_start_settings.h"
#include "startup/lifecycle/game_mgr.h"
#include "startup/screens/login_component.h"
#include "startup/screens/login_core_ui.h"
#include "startup/tables/play_setting.h"
#include "startup/update/app_info_ctrl.h"
#include "support/http_servers.h"
#include "support/input_injection.h"
#include "support/screen_test.h"
#include "ui/framework/screens/vt_scene_viewer.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_input.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/ui_asset_library.h"

namespace vt::testing {
namespace {

namespace fs = std::filesystem;
using Seconds = std::chrono::duration<double>;

constexpr const char* kUICacheRoot = "UI Cache Root";
// The fonts of a drawing journey, as the client program loads them.
constexpr const char* kDefaultFontFamily = "Noto Sans";
constexpr const char* kThemeFontFamily = "Noto Serif CJK SC";
// The notice overlay, which the start-up manager places over the screens.
constexpr int kNoticeOverlay = 102;
// Real time left to the sockets and the bundle reads between frames.
// How long a tap or a look waits for its element to appear.
constexpr double kElementWaitSeconds = 5.0;
constexpr auto kRealTimePerFrame = std::chrono::microseconds(500);
// The client's clock step of a frame unless a journey chooses another.
constexpr double kDefaultFrameSeconds = 1.0 / 60.0;

std::string ScenarioPath(const std::string& name) {
  if (name.empty() || fs::exists(name)) return name;
  return (fs::path(VT_JOURNEY_CONTENT_DIR) / "peer" / name).string();
}

peer::Scenario LoadScenario(const std::string& name,
                            const std::map<std::string, std::string>& variables) {
  if (name.empty()) return peer::Scenario::Parse("{\"rules\": []}");
  return peer::Scenario::Load(ScenarioPath(name), variables);
}

// The enter-game answer, which carries the guide progress the server saved for the lord.
constexpr int16_t kEnterGameResponse = 306;
// The save point of the last main-line step of the guide's road (the word on quests): a lord
// saved there has walked it, so the entry starts no step and every function the road's steps
// unlock is open.
constexpr int32_t kGuideRoadWalked = 90202;

// Every entry the rules answer gives the lord a walked guide road, whatever progress the
// scenario keeps for a new one.
void WalkGuideRoad(std::vector<peer::Rule>& rules) {
  for (peer::Rule& rule : rules) {
    for (peer::ScriptMessage& message : rule.send) {
      if (message.response != kEnterGameResponse) continue;
      for (std::string* text : {&message.json, &message.keptTemplate, &message.timed}) {
        if (text->empty()) continue;
        nlohmann::json record = nlohmann::json::parse(*text);
        record["Opration_id"] = kGuideRoadWalked;
        *text = record.dump();
      }
    }
    WalkGuideRoad(rule.then);
  }
}

peer::Scenario LoadGameScenario(const Journey::Options& options) {
  peer::Scenario scenario = LoadScenario(options.gameScenario, {});
  if (!options.guide) WalkGuideRoad(scenario.rules);
  return scenario;
}

// The interface root of the client's first scene.
Ref<engine::SceneObject> FindUIRoot(engine::Scene& scene) {
  for (const Ref<engine::SceneObject>& root : scene.RootObjects()) {
    if (!root) continue;
    for (const Ref<ui::UIRoot>& found : root->GetComponentsInChildren<ui::UIRoot>(true)) {
      if (found) return Ref<engine::SceneObject>(&found->Object());
    }
  }
  return nullptr;
}

Ref<engine::SceneObject> FindDeep(engine::Scene& scene, std::string_view name) {
  for (const Ref<engine::SceneObject>& root : scene.RootObjects()) {
    if (!root) continue;
    for (const Ref<engine::Transform>& node :
         root->GetComponentsInChildren<engine::Transform>(true)) {
      if (node && node->Object().Name() == name) return Ref<engine::SceneObject>(&node->Object());
    }
  }
  return nullptr;
}

bool HasStartupManager(engine::Scene& scene) {
  for (const Ref<engine::SceneObject>& root : scene.RootObjects()) {
    if (root && !root->GetComponentsInChildren<startup::GameMgr>(true).empty()) return true;
  }
  return false;
}

}  // namespace

// The scripted peer on loopback: the game server first, so that the login scenario can name its
// port, then the login server and the HTTP endpoints of both scenarios.
struct Journey::Peers {
  std::unique_ptr<peer::PeerServer> game;
  std::unique_ptr<peer::PeerServer> login;
  httplib::Server http;
  std::thread httpThread;
  int httpPort = 0;
  // Files the test serves, over the scenarios' endpoints, and the requests seen by path.
  std::mutex filesMutex;
  std::map<std::string, Served> files;
  std::map<std::string, int> hits;
  bool down = false;

  Peers(const Options& options) {
    PrepareHttpServers();
    http.set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
          std::lock_guard lock(filesMutex);
          ++hits[request.path];
          if (down) {
            response.status = 503;
            return httplib::Server::HandlerResponse::Handled;
          }
          auto found = files.find(request.path);
          if (found == files.end()) return httplib::Server::HandlerResponse::Unhandled;
          response.status = found->second.status;
          response.set_content(found->second.body, found->second.contentType);
          return httplib::Server::HandlerResponse::Handled;
        });
    peer::PeerOptions peerOptions;
    peerOptions.keptRequests = options.keptRequests;
    peer::PeerOptions gameOptions = peerOptions;
    gameOptions.wallClock = options.peerClock;
    game = std::make_unique<peer::PeerServer>(
        std::make_shared<peer::ScriptedPeer>(LoadGameScenario(options), gameOptions));
    std::map<std::string, std::string> variables{{"game_port", std::to_string(game->Port())}};
    peer::Scenario loginScenario = LoadScenario(options.loginScenario, variables);
    login = std::make_unique<peer::PeerServer>(
        std::make_shared<peer::ScriptedPeer>(loginScenario, peerOptions));
    for (const peer::Scenario* scenario :
         {static_cast<const peer::Scenario*>(&loginScenario), &game->Peer().GetScenario()}) {
      for (const auto& [path, endpoint] : scenario->http) {
        http.Get(path, [endpoint](const httplib::Request&, httplib::Response& response) {
          response.status = endpoint.status;
          response.set_content(endpoint.body, endpoint.contentType);
        });
      }
    }
    httpPort = http.bind_to_any_port("127.0.0.1");
    httpThread = std::thread([this] { http.listen_after_bind(); });
  }
  ~Peers() {
    http.stop();
    if (httpThread.joinable()) httpThread.join();
  }
};

Journey::Journey() : Journey(Options()) {}

Journey::Journey(Options options) : options_(std::move(options)) {
  if (!options_.dataDir.empty()) {
    dataDir_ = options_.dataDir;
    ownDataDir_ = false;
  } else {
    std::random_device seed;
    dataDir_ = fs::temp_directory_path() / ("vtq-journey-" + std::to_string(seed()));
  }
  fs::create_directories(dataDir_);
  peers_ = std::make_unique<Peers>(options_);
}

void Journey::Serve(const std::string& path, std::string body, int status,
                    std::string contentType) {
  std::lock_guard lock(peers_->filesMutex);
  peers_->files[path] = Served{std::move(body), std::move(contentType), status};
}

int Journey::HttpRequests(const std::string& path) {
  std::lock_guard lock(peers_->filesMutex);
  auto found = peers_->hits.find(path);
  return found == peers_->hits.end() ? 0 : found->second;
}

void Journey::SetHttpDown(bool down) {
  std::lock_guard lock(peers_->filesMutex);
  peers_->down = down;
}

std::string Journey::HttpBase() const {
  return "http://127.0.0.1:" + std::to_string(peers_->httpPort);
}

void Journey::ForgetProcessState() {
  app::VTUserInfo::ResetForTests();
  app::VTGameInfo::ResetForTests();
  app::VTLConst::ResetForTests();
  startup::PlaySetting::ResetForTests();
  net::ConnectionState::Clear();
  startup::GameMgr::ResendCount = 0;
}

Journey::~Journey() {
  player_.reset();
  // The engine's renderer before the module, the GL objects before the context, the context last.
  if (client_ && renderer_) client_->GetEngine().SetFrameRenderer(nullptr);
  client_.reset();
  renderer_.Reset();
  if (window_) ui::UIAssetLibrary::Reset();
  fonts_.reset();
  window_.reset();
  peers_.reset();
  startup::VTStartSettings::Set({});
  ForgetProcessState();
  std::error_code ignored;
  if (ownDataDir_) fs::remove_all(dataDir_, ignored);
}

void Journey::Start(double seconds) {
  ForgetProcessState();
  startup::VTStartSettings servers;
  servers.loginHost = "127.0.0.1";
  servers.loginPort = peers_->login->Port();
  servers.httpBaseUrl = "http://127.0.0.1:" + std::to_string(peers_->httpPort);
  startup::VTStartSettings::Set(servers);

  main::ClientHost::Options host;
  host.dataDir = ClientRoot();
  if (options_.draw) {
    OpenWindow();
    host.window = window_.get();
  }
  host.launchWords = options_.launchWords;
  if (!options_.realClock) {
    auto clock = std::make_unique<engine::ManualClock>();
    clock_ = clock.get();
    host.clock = std::move(clock);
  }
  client_ = std::make_unique<main::ClientHost>(std::move(host));
  if (window_) {
    client_->Module().Display().UpdateFrom(*window_);
    renderer_ = MakePtr<engine::SceneRenderer>(client_->Module());
    // Only the pictures that `Screenshot` takes are drawn; every frame is still laid out.
    renderer_->DrawOnlyCapturedFrames(true);
    client_->GetEngine().SetFrameRenderer(renderer_);
  }
  player_ = std::make_unique<InputInjection>(client_->Input(), [this] { Frame(); });
  const int startsBefore = startup::VTMain::StartsCompleted();
  client_->Start();
  WaitForFirstScene(startsBefore, seconds);
}

void Journey::Reload(double seconds) {
  const int startsBefore = startup::VTMain::StartsCompleted();
  startup::VTMain::ReloadGame();
  WaitForFirstScene(startsBefore, seconds);
}

void Journey::WaitForFirstScene(int startsBefore, double seconds) {
  ASSERT_TRUE(WaitUntil([&] { return startup::VTMain::StartsCompleted() > startsBefore; }, seconds))
      << "the client's first scene never came up";
  // Until the start-up manager sits in the first scene, hands its roots to the screen manager
  // and places the notice overlay, the journey does it the same way. A manager that is there
  // does it once the platform SDK has answered, a few frames on.
  auto screens = resources::SceneMgr::Instance();
  if (HasStartupManager(client_->GetEngine().Scene())) {
    ASSERT_TRUE(WaitUntil([&] { return !screens->Layers().empty(); }, seconds))
        << "the start-up manager never set up the screens";
    // Its overlays come after the screens: the loading screen, last of them, is what a battle
    // or an entry fades in before anything else.
    ASSERT_TRUE(WaitUntil([] { return resources::UILoadLevel::IsValid(); }, seconds))
        << "the start-up manager never put up the loading screen";
  }
  if (screens->Layers().empty()) {
    engine::Scene& scene = client_->GetEngine().Scene();
    Ref<engine::SceneObject> root = FindUIRoot(scene);
    Ref<engine::SceneObject> cache = FindDeep(scene, kUICacheRoot);
    ASSERT_TRUE(root && cache) << "the first scene lacks its interface roots";
    screens->Init(Ref<engine::Transform>(&root->GetTransform()),
                  Ref<engine::Transform>(&cache->GetTransform()));
    // The overlay above every screen, which hears the back key.
    auto overlay = std::make_shared<bool>(false);
    app::VTLoader::Load(
        kNoticeOverlay, app::VTLResType::PrefabScene,
        app::VTLLoaded::FromFunction({}, [overlay, root](const app::VTLAsset& asset, bool error) {
          if (asset.object && !error && root) {
            core::TransformExtension::Default(asset.object->GetTransform(), &root->GetTransform(),
                                              false);
          }
          *overlay = true;
        }));
    ASSERT_TRUE(WaitUntil([&] { return *overlay; }, seconds)) << "the notice overlay never came";
  }
}

void Journey::OpenWindow() {
  std::string error;
  engine::WindowOptions options;
  options.hidden = true;
  window_ = engine::Window::Open(options, &error);
  ASSERT_TRUE(window_) << error;
  fonts_ = engine::FontLibrary::Create(&error);
  ASSERT_TRUE(fonts_) << error;
  if (Ptr<engine::Font> font = fonts_->Load(kDefaultFontFamily, &error)) {
    ui::UIAssetLibrary::SetDefaultFont(font);
  }
  if (Ptr<engine::Font> theme = fonts_->Load(kThemeFontFamily, &error)) {
    ui::UIAssetLibrary::SetFont(kThemeFontFamily, theme);
  }
}

void Journey::Screenshot(const std::filesystem::path& file) {
  ASSERT_TRUE(renderer_) << "the journey does not draw";
  renderer_->CaptureNextFrame();
  Frame();
  engine::Image picture = renderer_->TakeCapture();
  fs::create_directories(file.parent_path());
  std::string error;
  EXPECT_TRUE(engine::WritePng(picture, file.string(), &error)) << error;
}

double Journey::ClientStep() {
  const auto now = std::chrono::steady_clock::now();
  const double real = Seconds(now - lastFrame_).count();
  lastFrame_ = now;
  // While the client waits on a server's answer, its clock runs no faster than real time: the
  // scripted peers answer in real time, and a loaded machine must not let the client's wait run
  // out before the answer can come. A journey that chose a longer step keeps it.
  const bool waiting = net::ConnectMonitorManager::HasInstance() &&
                       !net::ConnectMonitorManager::Instance()->Pending().empty();
  if (waiting && options_.frameSeconds <= kDefaultFrameSeconds) {
    return std::min(options_.frameSeconds, real);
  }
  return options_.frameSeconds;
}

void Journey::Frame() {
  if (clock_ != nullptr) clock_->Advance(ClientStep());
  if (window_) {
    window_->PumpEvents();
    client_->Module().Display().UpdateFrom(*window_);
  }
  client_->Frame();
  if (window_) window_->SwapBuffers();
  std::this_thread::sleep_for(kRealTimePerFrame);
}

void Journey::Step(int frames) {
  for (int i = 0; i < frames; ++i) Frame();
}

bool Journey::WaitUntil(const std::function<bool()>& done, double seconds) {
  auto start = std::chrono::steady_clock::now();
  const double clientStart = clock_ != nullptr ? clock_->Now() : 0.0;
  while (!done()) {
    // A wait is over once both clocks have run its length: the peer's threads need the real
    // time, the client's animations and timers its own, which a loaded machine slows down.
    const bool realOver = Seconds(std::chrono::steady_clock::now() - start).count() > seconds;
    const bool clientOver = clock_ == nullptr || clock_->Now() - clientStart > seconds;
    if (realOver && clientOver) return false;
    Frame();
  }
  return true;
}

bool Journey::UpdateCheckPending() {
  return startup::AppInfoCtrl::Instance()->sentReq();
}

bool Journey::Settle(double seconds) {
  constexpr int kQuietFrames = 30;
  engine::Scene& scene = client_->GetEngine().Scene();
  int quiet = 0;
  int last = scene.LiveObjectCount();
  return WaitUntil(
      [&] {
        int now = scene.LiveObjectCount();
        // The quiet spell starts once the check is answered: its screen follows the answer.
        quiet = now == last && !UpdateCheckPending() ? quiet + 1 : 0;
        last = now;
        return quiet >= kQuietFrames;
      },
      seconds);
}

bool Journey::WaitUntilScreen(int sceneId, double seconds) {
  bool shown = WaitUntil(
      [&] {
        auto screens = resources::SceneMgr::Instance();
        return screens->TopSceneId() == sceneId && !screens->IsLoading(sceneId) &&
               screens->TopScene();
      },
      seconds);
  // The ordering pass and the open animation's first frames.
  if (shown) Step(2);
  return shown;
}

Ref<engine::SceneObject> Journey::FindElement(int id) {
  Ref<resources::IVTSceneViewer> top = resources::SceneMgr::Instance()->TopScene();
  Ref<ui::VTSceneViewerCore> screen = RefCast<ui::VTSceneViewerCore>(top);
  if (!screen) return nullptr;
  // The screen's own table first, then those of the parts it holds (a hosted dialog).
  for (const Ref<core::IVTRefData>& table :
       screen->Object().GetComponentsInChildren<core::IVTRefData>(false)) {
    if (table && table->Exist(id)) {
      if (Ref<engine::SceneObject> object = table->GetEngineElementSceneObject(id)) return object;
    }
  }
  return nullptr;
}

Ref<engine::SceneObject> Journey::FindElementIn(const Ref<engine::SceneObject>& part, int id) {
  if (!part) return nullptr;
  for (const Ref<core::IVTRefData>& table :
       part->GetComponentsInChildren<core::IVTRefData>(false)) {
    if (table && table->Exist(id)) {
      if (Ref<engine::SceneObject> object = table->GetEngineElementSceneObject(id)) return object;
    }
  }
  return nullptr;
}

void Journey::Tap(int id) {
  // As a player does, wait for the button to show.
  WaitUntil(
      [&] {
        Ref<engine::SceneObject> shown = FindElement(id);
        return shown && shown->ActiveInHierarchy();
      },
      kElementWaitSeconds);
  TapObject(FindElement(id), id);
}

void Journey::TapIn(const Ref<engine::SceneObject>& part, int id) {
  WaitUntil(
      [&] {
        Ref<engine::SceneObject> shown = FindElementIn(part, id);
        return shown && shown->ActiveInHierarchy();
      },
      kElementWaitSeconds);
  TapObject(FindElementIn(part, id), id);
}

std::string Journey::TextIn(const Ref<engine::SceneObject>& part, int id) {
  Ref<engine::SceneObject> object = FindElementIn(part, id);
  if (!object) return {};
  Ref<ui::UILabel> label = object->GetComponent<ui::UILabel>();
  if (!label) label = object->GetComponentInChildren<ui::UILabel>(false);
  return label ? label->text() : std::string();
}

void Journey::TypeIn(const Ref<engine::SceneObject>& part, int id, std::string_view text) {
  TapIn(part, id);
  Step(2);
  player_->Type(text);
  Step(2);
  Ref<engine::SceneObject> object = FindElementIn(part, id);
  Ref<ui::UIInput> input = object ? object->GetComponent<ui::UIInput>() : nullptr;
  ASSERT_TRUE(input) << "element " << id << " takes no text";
  EXPECT_EQ(input->value(), text) << "element " << id << " did not take the typed text";
}

void Journey::ClearIn(const Ref<engine::SceneObject>& part, int id) {
  TapIn(part, id);
  Step(2);
  Ref<engine::SceneObject> object = FindElementIn(part, id);
  Ref<ui::UIInput> input = object ? object->GetComponent<ui::UIInput>() : nullptr;
  ASSERT_TRUE(input) << "element " << id << " takes no text";
  for (std::size_t left = input->value().size(); left > 0 && !input->value().empty(); --left) {
    player_->Key(engine::KeyCode::Backspace);
  }
  EXPECT_EQ(input->value(), "") << "element " << id << " kept text";
}

void Journey::TapPart(const Ref<engine::SceneObject>& object) {
  TapObject(object, 0);
}

Ref<engine::SceneObject> Journey::FindShown(int id) {
  for (const Ref<engine::SceneObject>& root : client_->GetEngine().Scene().RootObjects()) {
    if (!root) continue;
    for (const Ref<core::IVTRefData>& table :
         root->GetComponentsInChildren<core::IVTRefData>(true)) {
      if (!table || !table->Exist(id)) continue;
      Ref<engine::SceneObject> object = table->GetEngineElementSceneObject(id);
      if (object && object->ActiveInHierarchy()) return object;
    }
  }
  return nullptr;
}

Ref<engine::SceneObject> Journey::FindNamed(std::string_view name) {
  return FindDeep(client_->GetEngine().Scene(), name);
}

int Journey::TopSceneId() {
  Ref<resources::IVTSceneViewer> top = resources::SceneMgr::Instance()->TopScene();
  return top ? top->SceneId() : 0;
}

int Journey::RequestCount(peer::PeerServer& peer, int requestId) {
  return peer.Peer().RequestCount(static_cast<int16_t>(requestId));
}

bool Journey::WaitForRequest(peer::PeerServer& peer, int requestId, double seconds) {
  return WaitUntil([&] { return RequestCount(peer, requestId) > 0; }, seconds);
}

void Journey::TapObject(const Ref<engine::SceneObject>& object, int id) {
  ASSERT_TRUE(object) << "the top screen shows no element " << id;
  ASSERT_TRUE(object->ActiveInHierarchy()) << "element " << id << " is not shown";
  Ref<engine::Camera> camera = UICamera();
  ASSERT_TRUE(camera) << "the client has no interface camera";
  // Through the camera's ray cast, as a finger: a covered button fails the journey.
  std::string problem = TapThroughCamera(*player_, *camera, *object);
  ASSERT_TRUE(problem.empty()) << "element " << id << ": " << problem;
}

void Journey::TapObject(const Ref<engine::SceneObject>& object) {
  WaitUntil([&] { return object && object->ActiveInHierarchy(); }, kElementWaitSeconds);
  ASSERT_TRUE(object) << "the object to tap is gone";
  Ref<engine::Camera> camera = UICamera();
  ASSERT_TRUE(camera) << "the client has no interface camera";
  std::string problem = TapThroughCamera(*player_, *camera, *object);
  ASSERT_TRUE(problem.empty()) << problem;
}

bool Journey::TapWhenShown(const std::function<Ref<engine::SceneObject>()>& find, double seconds) {
  Ref<engine::SceneObject> object;
  if (!WaitUntil(
          [&] {
            object = find();
            return object && object->ActiveInHierarchy();
          },
          seconds)) {
    return false;
  }
  TapObject(object);
  return true;
}

Ref<engine::SceneObject> Journey::TapOver(const Ref<engine::SceneObject>& object) {
  WaitUntil([&] { return object && object->ActiveInHierarchy(); }, kElementWaitSeconds);
  Ref<engine::Camera> camera = UICamera();
  if (!object || !camera) {
    ADD_FAILURE() << "nothing to tap over";
    return nullptr;
  }
  return TapOverObject(*player_, *camera, *object);
}

void Journey::DragObject(const Ref<engine::SceneObject>& object, glm::vec2 by) {
  ASSERT_TRUE(object) << "the object to drag is gone";
  Ref<ui::UIWidget> widget = object->GetComponent<ui::UIWidget>();
  Ref<engine::Camera> camera = UICamera();
  ASSERT_TRUE(widget && camera) << object->Name() << " has no widget to drag";
  glm::vec2 from = ScreenMiddle(*camera, *widget);
  player_->Drag(from, from + by, 10);
}

void Journey::DragAt(glm::vec2 from, glm::vec2 by) {
  player_->Drag(from, from + by, 10);
}

void Journey::HoldObject(const Ref<engine::SceneObject>& object, double seconds) {
  ASSERT_TRUE(object) << "the object to hold is gone";
  Ref<ui::UIWidget> widget = object->GetComponent<ui::UIWidget>();
  Ref<engine::Camera> camera = UICamera();
  ASSERT_TRUE(widget && camera) << object->Name() << " has no widget to hold";
  const glm::vec2 at = ScreenMiddle(*camera, *widget);
  player_->Press(at.x, at.y);
  // Held until the client's clock has run the time, not for a count of frames: while an answer
  // is awaited the clock keeps to real time, and a quick machine's frames then move it less.
  const engine::Clock& clock = ClientClock();
  const double until = clock.Now() + seconds;
  Frame();
  while (clock.Now() < until) Frame();
  player_->Release(at.x, at.y);
}

std::string Journey::TextOf(int id) {
  WaitUntil([&] { return bool(FindElement(id)); }, kElementWaitSeconds);
  Ref<engine::SceneObject> object = FindElement(id);
  if (!object) return {};
  Ref<ui::UILabel> label = object->GetComponent<ui::UILabel>();
  return label ? label->text() : std::string();
}

void Journey::ExpectText(int id, std::string_view text) {
  // A screen that is still closing may show the old text for a few frames.
  WaitUntil([&] { return TextOf(id) == text; }, kElementWaitSeconds);
  EXPECT_EQ(TextOf(id), text) << "element " << id;
}

void Journey::PressBack() {
  player_->Key(engine::KeyCode::Escape);
}

main::ClientHost& Journey::Client() {
  return *client_;
}
const engine::Clock& Journey::ClientClock() {
  return client_->GetEngine().GetClock();
}
InputInjection& Journey::Player() {
  return *player_;
}
peer::PeerServer& Journey::LoginPeer() {
  return *peers_->login;
}
peer::PeerServer& Journey::GamePeer() {
  return *peers_->game;
}
int Journey::HttpPort() const {
  return peers_->httpPort;
}

Ref<engine::Camera> Journey::UICamera() {
  Ref<engine::SceneObject> root = FindUIRoot(client_->GetEngine().Scene());
  if (!root) return nullptr;
  for (const Ref<engine::Camera>& camera : root->GetComponentsInChildren<engine::Camera>(false)) {
    if (camera) return camera;
  }
  return nullptr;
}

}  // namespace vt::testing

namespace vt::testing {

void StartupRoad::AcceptAgreement(double seconds) {
  ASSERT_TRUE(journey_.WaitUntilScreen(kAgreementScene, seconds))
      << "no agreement; top screen " << journey_.TopSceneId();
  journey_.Tap(kAcceptButton);
}

void StartupRoad::PassUpdateCheck(double seconds) {
  ASSERT_TRUE(journey_.WaitUntilScreen(kLoginScene, seconds))
      << "the update check did not end on the login screen; top screen " << journey_.TopSceneId()
      << (journey_.TopSceneId() == kDialogHostScene ? " saying " + journey_.TextOf(kDialogText)
                                                    : std::string());
}

Ref<startup::LoginComponent> StartupRoad::Page() {
  Ref<startup::LoginCoreUI> login = startup::LoginCoreUI::Current();
  return login ? login->currentComp : nullptr;
}

Ref<engine::SceneObject> StartupRoad::PagePart() {
  Ref<startup::LoginComponent> page = Page();
  return page ? Ref<engine::SceneObject>(&page->Object()) : nullptr;
}

void StartupRoad::EnterGame(double seconds) {
  ASSERT_TRUE(WaitForPage<startup::ServerScript>()) << "not on the server page";
  const int choicesBefore = journey_.RequestCount(journey_.LoginPeer(), kServerRequest);
  journey_.TapIn(PagePart(), kEnterServerButton);
  ASSERT_TRUE(journey_.WaitUntil([&] {
    return journey_.RequestCount(journey_.LoginPeer(), kServerRequest) > choicesBefore;
  })) << "enter sends no server choice";
  ASSERT_TRUE(journey_.WaitForRequest(journey_.GamePeer(), kEnterGameRequest, seconds))
      << "the client never reached the game server";
  if (!journey_.WaitUntilScreen(kWorldMapScene, seconds)) {
    std::string asked;
    for (const peer::PeerRequest& request : journey_.GamePeer().Peer().Requests()) {
      asked += " " + std::to_string(request.id);
    }
    FAIL() << "the entry did not reach the world map; top screen " << journey_.TopSceneId()
           << (journey_.TopSceneId() == kDialogHostScene ? " saying " + journey_.TextOf(kDialogText)
                                                         : std::string())
           << ", stage " << core::GameLifeCycleName(core::VTGameLifeCycle::Instance()->LifeCycle())
           << ", the game server was asked" << asked;
  }
  // Shown: the loading screen of the entry has gone.
  EXPECT_TRUE(journey_.WaitUntil([] { return !resources::UILoadLevel::IsLoading(); }, seconds))
      << "the loading screen stays over the world map";
}

void StartupRoad::FastStartToWorldMap() {
  AcceptAgreement();
  PassUpdateCheck();
  ASSERT_TRUE(WaitForPage<startup::FastGameScript>()) << "a first start shows the start page";
  journey_.TapIn(PagePart(), kFastStartButton);
  EnterGame();
}

}  // namespace vt::testing
