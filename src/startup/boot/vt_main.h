#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/callback.h"
#include "engine/platform/http_client.h"

namespace vt::engine {
class Input;
class PlatformServices;
class RenderModule;
}  // namespace vt::engine

namespace vt::startup {

// What the program's owner gives the client's start: the platform, the render module and the
// input the widget kit hooks onto, and the one list that installs every folder's services. Not
// owned.
struct VTMainHost {
  engine::PlatformServices* platform = nullptr;
  engine::RenderModule* module = nullptr;
  engine::Input* input = nullptr;
  // Every folder's and feature's `Install()`, run after the built-in services on every start.
  std::function<void()> installServices;
};

// The client's start: runs once after the first scene's objects exist, and again in place after
// every full restart (`ReloadGame`). It fixes the roots, reads the launch words, hooks the quit
// requests, registers and installs the services, reads the bundle manifest and then loads the
// start-up template, whose start-up manager carries on (SDK, application information, version
// check, login).
class VTMain {
 public:
  static constexpr const char* kProductCode = "VT-Q";
  // The start-up template (a scene template) that carries the start-up manager.
  static constexpr int kStartupTemplate = 101;
  static constexpr int kStartupTemplatePriority = 50;
  // The test build writes its buffered file log this often, first after as long.
  static constexpr float kFileLogFlushSeconds = 5.0f;
  // Kept from the client's settings; nothing reads it.
  static inline int cancelQuitCount = -10;

  using Host = VTMainHost;
  static void Attach(Host host);
  // Undoes what the last start installed and forgets the host; the owner's last call before the
  // engine goes.
  static void Detach();

  static void Init();
  static void Ready(std::function<void()> onFinish);
  static void InitServices();
  static void InitABS(std::function<void()> onFinish);
  static void GamePostProcess();
  // The engine's quit request: quitting is always allowed.
  static bool QuitGame();
  // The before-quit hook of the HTTP client: always lets the quit go on.
  static bool OnHttpBeforeQuit();
  // Destroys at once every scene object that exists.
  static void ClearScene();
  // Restarts the client in place: every singleton released, the portrait atlases dropped, the
  // scene emptied, then `Init` again.
  static void ReloadGame();

  static bool ExitGame() { return exitGame_; }
  static void SetExitGame(bool exit) { exitGame_ = exit; }
  // Raised by the start-up manager's forced exit, so that the exit asks for no confirmation.
  static bool ForceExitGame() { return forceExitGame_; }
  static void SetForceExitGame(bool force) { forceExitGame_ = force; }

  // What every HTTP request of the client starts from: kept alive, no caches, cookies, 3 s to
  // connect, 5 s in all, 3 retries.
  static engine::HttpRequest HttpDefaults() { return httpDefaults_; }
  // Replaces them until the next start (the start sets its own).
  static void SetHttpDefaults(engine::HttpRequest defaults) { httpDefaults_ = std::move(defaults); }

  // Times the quit request was asked since the program started (a test's count of the hooks).
  static int QuitRequests() { return quitRequests_; }
  // Starts completed: `Init` ran and the start-up template arrived.
  static int StartsCompleted() { return startsCompleted_; }

 private:
  static void HookQuitRequests();
  static void UnhookQuitRequests();
  static void OnStartupTemplate(bool loaded);

  static inline Host host_;
  static inline bool exitGame_ = false;
  static inline bool forceExitGame_ = false;
  static inline int quitRequests_ = 0;
  static inline int startsCompleted_ = 0;
  static inline engine::HttpRequest httpDefaults_;
};

}  // namespace vt::startup
