#pragma once

#include <functional>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/input/input_system.h"
#include "engine/input/key_code.h"

namespace vt::testing {

// A player's input for engine tests: taps, presses, drags, keys, typed and composed text, each
// spread over frames the way the window delivers them. Points are screen points (pixels, origin
// bottom left). Presses go through the mouse, or through a finger after `UseTouch(true)`.
class InputInjection {
 public:
  // `stepFrame` runs one frame (the fixture's Step).
  InputInjection(engine::InputSystem& input, std::function<void()> stepFrame);

  void UseTouch(bool touch) { touch_ = touch; }

  // Each runs the frames it needs: the press (or release) is seen in the first of them.
  void Press(float x, float y);
  void Release(float x, float y);
  // Press, a frame, release, a frame.
  void Tap(float x, float y);
  // Press at `from`, `steps` moves to `to`, one a frame, and release there.
  void Drag(glm::vec2 from, glm::vec2 to, int steps = 5);
  // The mouse moved to (x, y) with no button held, in one frame: what it rests on is hovered.
  void MoveTo(float x, float y);
  // Down, a frame, up, a frame.
  void Key(engine::KeyCode key);
  // Commits `text` as typed, in one frame.
  void Type(std::string_view text);
  // Shows `text` as the input method's composition, the caret at its end, in one frame.
  void Compose(std::string_view text);

 private:
  void Pointer(bool down, glm::vec2 point);

  engine::InputSystem& input_;
  std::function<void()> stepFrame_;
  bool touch_ = false;
  static constexpr int kFinger = 1;
};

}  // namespace vt::testing
