#pragma once

namespace vt::ui {

// A part that stands over its screen until it is closed (a picker, a menu): the back key closes
// the one nested deepest before it closes any window or the screen.
class IUIPopup {
 public:
  virtual ~IUIPopup() = default;
  virtual bool PopupShows() const = 0;
  virtual void ClosePopup() = 0;
};

}  // namespace vt::ui
