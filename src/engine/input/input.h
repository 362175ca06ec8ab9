#pragma once

#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "base/callback.h"
#include "base/ref.h"
#include "engine/input/key_code.h"

namespace vt::engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A finger on the screen. Positions are in drawable pixels with the origin at the bottom left
// and y upwards, as the cameras' screen points are.
struct Touch {
  int fingerId = 0;
  glm::vec2 position{0};
  glm::vec2 deltaPosition{0};
  TouchPhase phase = TouchPhase::Began;
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

// The state of touch, mouse, keys and text entry as of this frame. Events from the window (or
// injected by tests) change it as they come; BeginFrame, at the start of every frame, ends the
// "this frame" facts of the last one. Main thread only.
class Input : public Trackable {
 public:
  static constexpr int kMouseButtons = 3;

  Input();

  // Ends the last frame's presses, releases, typed text and finished touches.
  void BeginFrame();

  // Keys: held, pressed this frame, released this frame.
  bool GetKey(KeyCode key) const { return Bit(held_, key); }
  bool GetKeyDown(KeyCode key) const { return Bit(pressed_, key); }
  bool GetKeyUp(KeyCode key) const { return Bit(released_, key); }
  // Pressed this frame, or repeated by the keyboard while held (text fields delete on it).
  bool GetKeyTyped(KeyCode key) const { return Bit(typedKeys_, key); }
  bool AnyKey() const { return held_.any() || mouseHeld_.any(); }
  bool AnyKeyDown() const { return pressed_.any() || mousePressed_.any(); }
  // The back key (Escape) was released this frame.
  bool BackPressed() const { return GetKeyUp(KeyCode::Escape); }

  bool GetMouseButton(int button) const { return Button(mouseHeld_, button); }
  bool GetMouseButtonDown(int button) const { return Button(mousePressed_, button); }
  bool GetMouseButtonUp(int button) const { return Button(mouseReleased_, button); }
  glm::vec2 MousePosition() const { return mousePosition_; }
  // Wheel movement this frame (y positive away from the player).
  glm::vec2 MouseScrollDelta() const { return scroll_; }

  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const;
  bool TouchSupported() const { return touchSeen_; }

  // Text entry: while active, typed and composed text arrives here instead of as keys to the
  // game. The window's input method shows its candidates near `SetCompositionArea`.
  void StartTextInput();
  void StopTextInput();
  bool TextInputActive() const { return textInput_; }
  // Text committed this frame (UTF-8).
  const std::string& InputString() const { return typed_; }
  // The text the input method is composing, not yet committed, and the caret within it in
  // UTF-16 units.
  const std::string& CompositionString() const { return composition_; }
  int CompositionCursor() const { return compositionCursor_; }
  void SetCompositionArea(int x, int y, int width, int height);
  // Whether text entry brings up a keyboard on the screen (a phone's); a desktop has none and
  // answers false.
  bool ScreenKeyboardAvailable() const { return screenKeyboard_; }
  void SetScreenKeyboardAvailable(bool available) { screenKeyboard_ = available; }

  // Told at once of committed text and composition changes, for text fields.
  Callback<void(const std::string& text)> onTextCommitted;
  Callback<void(const std::string& composition, int cursor)> onCompositionChanged;
  // The platform layer that opens and closes the input method (set by the window's source).
  Callback<void(bool active)> onTextInputChanged;
  Callback<void(int x, int y, int width, int height)> onCompositionAreaChanged;

  // Events, from the window or injected by tests. Positions as for `Touch`.
  // `repeat` marks the keyboard's own repeats of a held key.
  void KeyEvent(KeyCode key, bool down, bool repeat = false);
  void MouseMoved(glm::vec2 position);
  void MouseButtonEvent(int button, bool down, glm::vec2 position);
  void Scrolled(glm::vec2 delta);
  void TouchEvent(int fingerId, TouchPhase phase, glm::vec2 position);
  void TextCommitted(std::string_view text);
  // `cursor` counts characters (code points), as input methods report it.
  void CompositionChanged(std::string_view text, int cursor);
  // Forgets every held key, button and touch (the window lost focus).
  void ReleaseAll();

 private:
  using KeySet = std::bitset<kKeyCodeCount>;
  static bool Bit(const KeySet& set, KeyCode key);
  static bool Button(const std::bitset<kMouseButtons>& set, int button);
  Touch* FindTouch(int fingerId);

  KeySet held_;
  KeySet pressed_;
  KeySet released_;
  KeySet typedKeys_;
  std::bitset<kMouseButtons> mouseHeld_;
  std::bitset<kMouseButtons> mousePressed_;
  std::bitset<kMouseButtons> mouseReleased_;
  glm::vec2 mousePosition_{0};
  glm::vec2 scroll_{0};
  std::vector<Touch> touches_;
  // Touches that ended in the frame they began: they show as began this frame, ended the next.
  std::vector<Touch> endedEarly_;
  bool touchSeen_ = false;
  bool textInput_ = false;
  bool screenKeyboard_ = false;
  std::string typed_;
  std::string composition_;
  int compositionCursor_ = 0;
};

}  // namespace vt::engine
