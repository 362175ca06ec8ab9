#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "base/ptr.h"
#include "base/ref.h"
#include "engine/time/clock.h"
#include "support/log_expectations.h"

namespace vt::engine {
class Camera;
class FontLibrary;
class SceneObject;
class SceneRenderer;
class Window;
}  // namespace vt::engine
namespace vt::main {
class ClientHost;
}
namespace vt::peer {
class PeerServer;
}
namespace vt::ui {
class VTSceneViewerCore;
}

namespace vt::testing {

class InputInjection;

// A journey plays the whole client as a player would: the client runs in this process, started
// through its real start against the scripted peer, which listens on free loopback ports (login
// server, game server, HTTP endpoints) over real sockets and HTTP. Taps go by element id through
// the interface camera's ray cast; the clock moves by hand, a frame at a time, while real time
// passes for the sockets and the bundle reads.
//
//   Journey journey({.gameScenario = "sign_in_game.json"});
//   journey.Start();
//   ASSERT_TRUE(journey.WaitUntilScreen(50002));
//   journey.Tap(1);
//   journey.ExpectText(2, "Spend 40 gold?");
class Journey {
 public:
  struct Options {
    // Scenario files of the peer (under content/peer/, or paths); empty: a peer that answers
    // only heartbeats. "${game_port}" in the login scenario is the game server's port.
    std::string loginScenario;
    std::string gameScenario;
    // Launch words of the client (`debug=true`, `sdkInfo=...`).
    std::vector<std::string> launchWords;
    // The clock a frame moves on by; with `realClock`, frames follow real time instead.
    double frameSeconds = 1.0 / 60.0;
    bool realClock = false;
    // The client's writable folder (preferences, credentials, downloads). Empty: a fresh
    // temporary folder, removed at the end. A folder given here is kept, so that a second
    // journey on it is the same installation started again.
    std::filesystem::path dataDir;
    // Opens an offscreen window and lays out every frame for it, so that `Screenshot` can take
    // pictures; only the frames of those pictures are drawn.
    bool draw = false;
    // The most requests each server of the peer keeps for `Requests()` (0: all); a long run
    // bounds it so that the peer's log does not grow in the client's process.
    std::size_t keptRequests = 0;
    // The game peer's clock in epoch milliseconds (empty: the system's): a journey moves it on
    // to come back to a screen an hour later.
    std::function<int64_t()> peerClock;
    // Whether the lord enters with the guide progress the game scenario saves (a new lord is led
    // down the guide's road). A journey plays a lord who has walked the road unless it asks,
    // since a guide step over the map takes every press but one; the guide stays on, so the
    // functions its steps unlock are open.
    bool guide = false;
  };

  Journey();
  explicit Journey(Options options);
  ~Journey();
  Journey(const Journey&) = delete;
  Journey& operator=(const Journey&) = delete;

  // Starts the peer and the client, and runs frames until the client's start has brought up its
  // first scene (fails the test after `seconds` of real time).
  void Start(double seconds = 20.0);
  // A return to login: the client restarts in place; runs frames until it is back.
  void Reload(double seconds = 20.0);
  // Runs frames.
  void Step(int frames = 1);
  // Frames from now on move the client's clock by `seconds`: a wait of minutes on the client's
  // clock takes fewer frames.
  void SetFrameSeconds(double seconds) { options_.frameSeconds = seconds; }
  // Runs frames until `done` holds; false once `seconds` have passed both on the real clock and
  // on the client's, so that a loaded machine's slow frames cannot cut a wait short.
  bool WaitUntil(const std::function<bool()>& done, double seconds = 10.0);
  // Runs frames until the client stops making or destroying objects for half a second of frames
  // and its update check has been answered (the start's own screens have come); false after
  // `seconds` of real time. A quiet spell alone is no sign: the check's requests are tried again
  // after a pause, and the screen that follows waits for their answer.
  bool Settle(double seconds = 10.0);
  // Whether the start-up's application information request is still on its way.
  static bool UpdateCheckPending();
  // Runs frames until screen `sceneId` is open, loaded and on top.
  bool WaitUntilScreen(int sceneId, double seconds = 10.0);
  // Taps element `id` of the top screen (or of the dialog it hosts) through the interface
  // camera, once it shows. Fails the test when it never shows.
  void Tap(int id);
  // Taps `object` (a part of any view, the HUD's for one) through the interface camera. Fails
  // the test when it is hidden or covered.
  void TapObject(const Ref<engine::SceneObject>& object);
  // Runs frames until `find` gives an object that shows (a HUD button the server's functions
  // make late, for one), then taps it as `TapObject` does. False, with nothing tapped, when none
  // shows within `seconds`.
  [[nodiscard]] bool TapWhenShown(const std::function<Ref<engine::SceneObject>()>& find,
                                  double seconds = 10.0);
  // Taps the middle of `object` as a finger does, whatever takes the tap there (a mark drawn
  // over a larger button), and answers what the finger met.
  Ref<engine::SceneObject> TapOver(const Ref<engine::SceneObject>& object);
  // Drags from the middle of `object` by `by` screen points, as a finger does.
  void DragObject(const Ref<engine::SceneObject>& object, glm::vec2 by);
  // A drag from a point of the screen (in its pixels) by `by`.
  void DragAt(glm::vec2 from, glm::vec2 by);
  // Presses the middle of `object`, holds it for `seconds` of the client's clock and lets go.
  void HoldObject(const Ref<engine::SceneObject>& object, double seconds);
  // The text of label element `id` of the top screen, once it exists; empty when it never does.
  std::string TextOf(int id);
  // Fails the test unless element `id` shows `text` within a few seconds.
  void ExpectText(int id, std::string_view text);
  // The back key, as the player presses it.
  void PressBack();
  // Writes a picture of the next frame to `file` (PNG); the journey must draw (`Options::draw`).
  void Screenshot(const std::filesystem::path& file);

  // The same, within a part of a screen (a page, a panel, a list cell) whose binding table
  // holds element `id`; for parts whose ids repeat those of the screen around them.
  void TapIn(const Ref<engine::SceneObject>& part, int id);
  std::string TextIn(const Ref<engine::SceneObject>& part, int id);
  // Taps text input `id` of `part` and types `text` into it, as the player does.
  void TypeIn(const Ref<engine::SceneObject>& part, int id, std::string_view text);
  // Taps text input `id` of `part` and deletes what it holds, a key press a character.
  void ClearIn(const Ref<engine::SceneObject>& part, int id);
  // Taps `object` itself (a list cell, a part found otherwise) through the interface camera.
  void TapPart(const Ref<engine::SceneObject>& object);
  // Element `id` of `part`'s binding tables; null when none holds it.
  static Ref<engine::SceneObject> FindElementIn(const Ref<engine::SceneObject>& part, int id);
  // Element `id` of any binding table in the scene whose object shows (an overlay's prompt,
  // which is no screen); null when none shows.
  Ref<engine::SceneObject> FindShown(int id);
  // The first object of the scene named `name`, shown or not; null when there is none.
  Ref<engine::SceneObject> FindNamed(std::string_view name);

  // The scene id of the top screen; 0 with none.
  int TopSceneId();
  // Runs frames until `peer` has received a request of id `requestId`.
  bool WaitForRequest(peer::PeerServer& peer, int requestId, double seconds = 10.0);
  // How many requests of id `requestId` `peer` has received.
  int RequestCount(peer::PeerServer& peer, int requestId);

  main::ClientHost& Client();
  // The client's clock: hand-stepped unless the journey runs on real time.
  const engine::Clock& ClientClock();
  // The interface camera of the client's first scene.
  Ref<engine::Camera> UICamera();
  InputInjection& Player();
  peer::PeerServer& LoginPeer();
  peer::PeerServer& GamePeer();
  int HttpPort() const;
  // The HTTP endpoints' base address, "http://127.0.0.1:PORT"; known from construction, so that
  // what the test serves can name it.
  std::string HttpBase() const;
  // Serves `body` at `path` (as "/conf_1.1.zip"), over any scenario endpoint of that path; may be
  // called before `Start` and at any time after.
  void Serve(const std::string& path, std::string body, int status = 200,
             std::string contentType = "application/octet-stream");
  // How many HTTP requests of `path` arrived.
  int HttpRequests(const std::string& path);
  // While down, every HTTP request is answered 503 (the endpoints are unreachable).
  void SetHttpDown(bool down);
  const std::filesystem::path& DataDir() const { return dataDir_; }
  // The client's writable root below the data folder (downloads go below it).
  std::filesystem::path ClientRoot() const { return dataDir_ / "data"; }

  // Forgets what the client's process keeps outside its objects (the account and session
  // flags, the connection state), as a new process would start: a journey does it when it
  // starts and when it ends.
  static void ForgetProcessState();

 private:
  struct Peers;
  struct Served {
    std::string body;
    std::string contentType;
    int status = 200;
  };
  void WaitForFirstScene(int startsBefore, double seconds);
  // Opens the offscreen window and the fonts of a drawing journey.
  void OpenWindow();
  Ref<engine::SceneObject> FindElement(int id);
  void TapObject(const Ref<engine::SceneObject>& object, int id);
  void Frame();
  // How far a frame moves the client's clock (see Frame()).
  double ClientStep();

  Options options_;
  std::chrono::steady_clock::time_point lastFrame_ = std::chrono::steady_clock::now();
  std::filesystem::path dataDir_;
  bool ownDataDir_ = true;
  std::unique_ptr<Peers> peers_;
  engine::ManualClock* clock_ = nullptr;  // the client's
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::FontLibrary> fonts_;
  Ptr<engine::SceneRenderer> renderer_;
  std::unique_ptr<main::ClientHost> client_;
  std::unique_ptr<InputInjection> player_;
};

}  // namespace vt::testing

namespace vt::startup {
class LoginComponent;
}

namespace vt::testing {

// The start-up road of a first start, step by step, for the journeys of the start-up and for
// those that begin in the game: agreement, update check, login screen pages, the server page's
// enter button and the entry up to the world map. Each step fails the test when the client does
// not get there.
class StartupRoad {
 public:
  // Elements and scenes the road passes.
  static constexpr int kAgreementScene = 50003;
  static constexpr int kLoginScene = 50101;
  static constexpr int kWorldMapScene = 68020;
  static constexpr int kDialogHostScene = 50002;
  static constexpr int kAcceptButton = 10;
  static constexpr int kDialogText = 1;
  static constexpr int kDialogConfirm = 10;
  static constexpr int kDialogCancel = 11;
  static constexpr int kFastStartButton = 101;
  static constexpr int kMyAccountButton = 102;
  static constexpr int kAccountEnterButton = 105;
  static constexpr int kAccountRegisterButton = 106;
  static constexpr int kRegisterSubmitButton = 105;
  static constexpr int kEnterServerButton = 110;
  static constexpr int kServerListButton = 111;
  static constexpr int kLoginRequest = 5;
  static constexpr int kServerRequest = 4;
  static constexpr int kEnterGameRequest = 6;

  explicit StartupRoad(Journey& journey) : journey_(journey) {}

  // The agreement screen comes and the player accepts it.
  void AcceptAgreement(double seconds = 30.0);
  // The update check ends on the login screen.
  void PassUpdateCheck(double seconds = 30.0);
  // The login screen's page shown now; null while none is.
  Ref<startup::LoginComponent> Page();
  // Runs frames until the page shown is a `T`.
  template <class T>
  Ref<T> WaitForPage(double seconds = 10.0) {
    Ref<T> page;
    journey_.WaitUntil([&] { return bool(page = RefCast<T>(Page())); }, seconds);
    return page;
  }
  // The page's part of the screen, for `Journey::TapIn` and the like.
  Ref<engine::SceneObject> PagePart();
  // On the server page: enter, the hand-over to the game server and the entry up to the world
  // map.
  void EnterGame(double seconds = 30.0);
  // The whole road of a first start with fast start, up to the world map.
  void FastStartToWorldMap();

 private:
  Journey& journey_;
};

}  // namespace vt::testing
