/*
 * Turns each gesture into events injected into the engine's input system, calling the frame
 * callback after each stage so that a press, a move and a release never share a frame.
 */
#include "support/input_injection.h"

#include <utility>

namespace vt::testing {
namespace {

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "é" is 0xC3 0xA9, two bytes
// but a count of 1.
int CodePoints(std::string_view text) {
  int count = 0;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

InputInjection::InputInjection(engine::InputSystem& input, std::function<void()> stepFrame)
    : input_(input), stepFrame_(std::move(stepFrame)) {}

// Only injects; the caller must run the frame.
void InputInjection::Pointer(bool down, glm::vec2 point) {
  if (!touch_) {
    input_.InjectMouseMove(point);
    input_.InjectMouseButton(static_cast<int>(engine::MouseButton::Left), down, point);
    return;
  }
  using engine::TouchPhase;
  input_.InjectTouch(kFinger, down ? TouchPhase::Began : TouchPhase::Ended, point);
}

void InputInjection::Press(float x, float y) {
  Pointer(true, {x, y});
  stepFrame_();
}

void InputInjection::Release(float x, float y) {
  Pointer(false, {x, y});
  stepFrame_();
}

void InputInjection::Tap(float x, float y) {
  Press(x, y);
  Release(x, y);
}

void InputInjection::Drag(glm::vec2 from, glm::vec2 to, int steps) {
  Press(from.x, from.y);
  for (int i = 1; i <= steps; ++i) {
    // The last step has fraction 1, so the pointer reaches `to` before the release: 0 to 100 in 5
    // steps gives 20, 40, 60, 80, 100. With `steps` at 0 the loop, and so the division, is
    // skipped.
    glm::vec2 point = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
    if (touch_) {
      input_.InjectTouch(kFinger, engine::TouchPhase::Moved, point);
    } else {
      input_.InjectMouseMove(point);
    }
    stepFrame_();
  }
  Release(to.x, to.y);
}

// Uses the mouse even in touch mode.
void InputInjection::MoveTo(float x, float y) {
  input_.InjectMouseMove({x, y});
  stepFrame_();
}

void InputInjection::Key(engine::KeyCode key) {
  input_.InjectKey(key, true);
  stepFrame_();
  input_.InjectKey(key, false);
  stepFrame_();
}

void InputInjection::Type(std::string_view text) {
  input_.InjectText(text);
  stepFrame_();
}

void InputInjection::Compose(std::string_view text) {
  // The caret is passed in code points, not bytes.
  input_.InjectComposition(text, CodePoints(text));
  stepFrame_();
}

}  // namespace vt::testing
