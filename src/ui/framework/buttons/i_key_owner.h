#pragma once

namespace vt::ui {

// The close key that the theme's close button of a window or dialog sends.
inline constexpr int kCloseKey = 900;

// A button's owner that takes its keys through a step of its own around `_OnFunction`: screens
// and dialogs close on the close key when their handler leaves it unanswered.
class IKeyOwner {
 public:
  virtual ~IKeyOwner() = default;
  virtual void PressKey(int keyEvent) = 0;
};

}  // namespace vt::ui
