#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "engine/runtime/engine.h"
#include "engine/time/clock.h"

union SDL_Event;

namespace vt::engine {
class Engine;
class InputSystem;
class PlatformServices;
class RenderModule;
class Window;
}  // namespace vt::engine

namespace vt::main {

// The whole client in one object: the platform services, the engine, the render module, the
// input, the components of every folder, then the client's start. The program runs one in a
// window; journeys run one without, on a clock they step by hand. The window and its drawing
// stay with the program.
class ClientHost : public Trackable {
 public:
  struct Options {
    std::filesystem::path dataDir;
    // The packed built-in files; empty: those of the build, or beside the program.
    std::filesystem::path builtinDir;
    std::vector<std::string> launchWords;
    // Null: the real clock.
    std::unique_ptr<engine::Clock> clock;
    // Events of this window reach the input and the quit requests; not owned, may be null.
    engine::Window* window = nullptr;
    // The frames a second the start paces the engine at, on every start and restart; none: the
    // game's own rate.
    std::optional<int> frameRate;
  };

  explicit ClientHost(Options options);
  ~ClientHost() override;
  ClientHost(const ClientHost&) = delete;
  ClientHost& operator=(const ClientHost&) = delete;

  // Runs the client's start.
  void Start();
  void Frame();
  // The player closed the window: the quit filters decide whether the engine stops.
  void WindowClosed();

  engine::Engine& GetEngine() { return *engine_; }
  engine::RenderModule& Module() { return *module_; }
  engine::InputSystem& Input() { return *input_; }
  engine::PlatformServices& Platform() { return *platform_; }
  // Events that `taken` answers true for stay away from the game's input: a layer drawn over
  // the game (the debug console) takes them. None: every event reaches the game.
  void SetEventFilter(std::function<bool(const SDL_Event&)> taken) { taken_ = std::move(taken); }
  const std::filesystem::path& BuiltinDir() const { return builtinDir_; }

 private:
  void OnWindowEvent(const SDL_Event& event);

  engine::Window* window_ = nullptr;
  std::filesystem::path builtinDir_;
  std::unique_ptr<engine::PlatformServices> platform_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::RenderModule> module_;
  std::unique_ptr<engine::InputSystem> input_;
  std::function<bool(const SDL_Event&)> taken_;
  // The game's own frame rate from before this host, given back when it goes.
  int gameFrameRate_ = 0;
};

// The built-in folder the client reads when none is given: VTQ_BUILTIN_DIR, the build's packed
// content, else "data" beside the program.
std::filesystem::path DefaultBuiltinDir();

}  // namespace vt::main
