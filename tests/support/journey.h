#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "base/ref.h"
#include "engine/time/clock.h"

namespace vt::engine {
class Camera;
class SceneObject;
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
  // Runs frames until `done` holds; false after `seconds` of real time.
  bool WaitUntil(const std::function<bool()>& done, double seconds = 10.0);
  // Runs frames until the client stops making or destroying objects for half a second of frames
  // (the start's own screens have come); false after `seconds` of real time.
  bool Settle(double seconds = 10.0);
  // Runs frames until screen `sceneId` is open, loaded and on top.
  bool WaitUntilScreen(int sceneId, double seconds = 10.0);
  // Taps element `id` of the top screen (or of the dialog it hosts) through the interface
  // camera, once it shows. Fails the test when it never shows.
  void Tap(int id);
  // Taps `object` (a part of any view, the HUD's for one) through the interface camera. Fails
  // the test when it is hidden or covered.
  void TapObject(const Ref<engine::SceneObject>& object);
  // Drags from the middle of `object` by `by` screen points, as a finger does.
  void DragObject(const Ref<engine::SceneObject>& object, glm::vec2 by);
  // The text of label element `id` of the top screen, once it exists; empty when it never does.
  std::string TextOf(int id);
  // Fails the test unless element `id` shows `text` within a few seconds.
  void ExpectText(int id, std::string_view text);
  // The back key, as the player presses it.
  void PressBack();

  main::ClientHost& Client();
  // The client's clock: hand-stepped unless the journey runs on real time.
  const engine::Clock& ClientClock();
  // The interface camera of the client's first scene.
  Ref<engine::Camera> UICamera();
  InputInjection& Player();
  peer::PeerServer& LoginPeer();
  peer::PeerServer& GamePeer();
  int HttpPort() const;
  const std::filesystem::path& DataDir() const { return dataDir_; }

 private:
  struct Peers;
  void WaitForFirstScene(int startsBefore, double seconds);
  Ref<engine::SceneObject> FindElement(int id);
  void Frame();

  Options options_;
  std::filesystem::path dataDir_;
  std::unique_ptr<Peers> peers_;
  engine::ManualClock* clock_ = nullptr;  // the client's
  std::unique_ptr<main::ClientHost> client_;
  std::unique_ptr<InputInjection> player_;
};

}  // namespace vt::testing
