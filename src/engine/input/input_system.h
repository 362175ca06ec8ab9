#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "base/ref.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"

union SDL_Event;

namespace vt::engine {

class Engine;
class SdlInputSource;

// The engine's input: an `Input` renewed at the start of every frame (before anything reads
// it), fed by the window's events and by injected ones. Injected events (tests, replays) wait
// for the next frame and are taken there in order, as the window's are.
class InputSystem : public Trackable {
 public:
  explicit InputSystem(Engine& engine);
  ~InputSystem() override;

  Input& GetInput() { return *input_; }
  const Input& GetInput() const { return *input_; }

  // The window's event listener.
  void HandleEvent(const SDL_Event& event);
  // Called each frame after the input was renewed, to take the window's events off its queue.
  void SetEventPump(Callback<void()> pump) { pump_ = std::move(pump); }
  // The size assumed for events that name no window.
  void SetFallbackSize(int width, int height);

  void InjectKey(KeyCode key, bool down);
  void InjectMouseMove(glm::vec2 position);
  void InjectMouseButton(int button, bool down, glm::vec2 position);
  void InjectScroll(glm::vec2 delta);
  void InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position);
  void InjectText(std::string_view text);
  // `cursor` in characters, as input methods report it.
  void InjectComposition(std::string_view text, int cursor);
  int PendingInjected() const { return static_cast<int>(pending_.size()); }

 private:
  struct Injected {
    enum class Kind { Key, MouseMove, MouseButton, Scroll, Touch, Text, Composition } kind;
    int code = 0;  // key, button, finger or cursor
    bool down = false;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0};
    std::string text;
  };

  void BeginFrame();

  std::unique_ptr<Input> input_;
  std::unique_ptr<SdlInputSource> source_;
  Callback<void()> pump_;
  std::vector<Injected> pending_;
  std::vector<Injected> applying_;
};

}  // namespace vt::engine
