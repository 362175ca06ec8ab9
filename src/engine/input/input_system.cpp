/*
 * Drives Input once per frame: the last frame's state is cleared, pump_ runs, then injected events
 * are replayed into Input in the order they were queued. Window events go through HandleEvent to
 * the source, while the Inject functions just append to pending_, so their effect shows at the
 * next BeginFrame.
 */
#include "engine/input/input_system.h"

#include "engine/input/sdl_input_source.h"
#include "engine/runtime/engine.h"

namespace vt::engine {

// source_ is built on *input_, so input_ must be declared before source_ in the class.
InputSystem::InputSystem(Engine& engine)
    : input_(std::make_unique<Input>()), source_(std::make_unique<SdlInputSource>(*input_)) {
  engine.AddFrameStep(FrameStage::EarlyUpdate, Bind(this, &InputSystem::BeginFrame));
}

InputSystem::~InputSystem() {
  ReleaseRefs();
}

void InputSystem::HandleEvent(const SDL_Event& event) {
  source_->Handle(event);
}

void InputSystem::SetFallbackSize(int width, int height) {
  source_->SetFallbackSize(width, height);
}

void InputSystem::BeginFrame() {
  // Clearing comes first; done after pump_, it would wipe any presses and text delivered there.
  input_->BeginFrame();
  pump_();
  // Swapped out first: an injection made while applying waits for the next frame.
  std::swap(applying_, pending_);
  Input& input = *input_;
  for (const Injected& event : applying_) {
    switch (event.kind) {
      case Injected::Kind::Key: input.KeyEvent(static_cast<KeyCode>(event.code), event.down); break;
      case Injected::Kind::MouseMove: input.MouseMoved(event.position); break;
      case Injected::Kind::MouseButton:
        input.MouseButtonEvent(event.code, event.down, event.position);
        break;
      case Injected::Kind::Scroll: input.Scrolled(event.position); break;
      case Injected::Kind::Touch: input.TouchEvent(event.code, event.phase, event.position); break;
      case Injected::Kind::Text: input.TextCommitted(event.text); break;
      case Injected::Kind::Composition: input.CompositionChanged(event.text, event.code); break;
    }
  }
  // The next swap hands this vector to pending_, so it must be empty or these events would be
  // replayed in a later frame.
  applying_.clear();
}

void InputSystem::InjectKey(KeyCode key, bool down) {
  pending_.push_back({Injected::Kind::Key, static_cast<int>(key), down});
}

void InputSystem::InjectMouseMove(glm::vec2 position) {
  pending_.push_back({Injected::Kind::MouseMove, 0, false, TouchPhase::Began, position});
}

void InputSystem::InjectMouseButton(int button, bool down, glm::vec2 position) {
  pending_.push_back({Injected::Kind::MouseButton, button, down, TouchPhase::Began, position});
}

// The delta travels in the `position` field, which BeginFrame passes to Scrolled.
void InputSystem::InjectScroll(glm::vec2 delta) {
  pending_.push_back({Injected::Kind::Scroll, 0, false, TouchPhase::Began, delta});
}

void InputSystem::InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
  pending_.push_back({Injected::Kind::Touch, fingerId, false, phase, position});
}

void InputSystem::InjectText(std::string_view text) {
  pending_.push_back(
      {Injected::Kind::Text, 0, false, TouchPhase::Began, {0, 0}, std::string(text)});
}

// `code` carries the cursor, still counted in code points; CompositionChanged converts it to
// UTF-16 units.
void InputSystem::InjectComposition(std::string_view text, int cursor) {
  pending_.push_back(
      {Injected::Kind::Composition, cursor, false, TouchPhase::Began, {0, 0}, std::string(text)});
}

}  // namespace vt::engine
