#pragma once

#include <cstdint>

namespace vt::engine {

// Keys the client reads. Printable keys carry their lower-case ASCII code; the others numbers of
// their own above that range. Escape is the device's back key.
enum class KeyCode : std::int32_t {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Digit0 = '0',
  Digit9 = '9',
  A = 'a',
  Q = 'q',
  Z = 'z',
  Delete = 127,
  Up = 256,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  F1,
  F12 = F1 + 11,
  KeypadEnter,
  Menu,
};

// The key of a printable character ('a' to 'z', digits, punctuation), or None.
constexpr KeyCode KeyOfCharacter(char c) {
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return c > ' ' && c < 127 ? static_cast<KeyCode>(c) : KeyCode::None;
}

// Upper bound of the key numbers, for tables indexed by key.
constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Menu) + 1;

}  // namespace vt::engine
