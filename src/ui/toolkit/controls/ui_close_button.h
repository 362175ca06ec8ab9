#pragma once

#include <string>
#include <vector>

#include "base/ref.h"
#include "engine/scene/component.h"
#include "ui/toolkit/core/ui_event_receiver.h"

namespace vt::ui {

// The close button of a window or dialog: a click asks the nearest object above it that answers
// one of `messages` to leave, the first of them it answers (a dialog's "OnClose", a screen's
// "OnBack"). With no messages it does nothing of its own, for a window whose screen closes it
// through a key of its own.
//
// A dialog shown inside a window (a popup of the same screen) is what the player answers first:
// while its close button shows, the close buttons of the windows around it hide, as a screen's
// do under another screen, and they come back when the dialog goes.
class UICloseButton : public engine::Component, public IUIEventReceiver {
 public:
  std::vector<std::string> messages = {"OnClose", "OnBack"};
  // Hidden by its screen's base while another screen stands on top (it would do nothing there),
  // to be shown again once the screen is on top; one hidden for a reason of its own stays so.
  bool hiddenUnderAnother = false;

  // What the back key closes first in a screen: a popup or a window or dialog shown inside it,
  // the one nested deepest: a popup is dismissed, a window's close button clicked as the player
  // would. Says so; with none of them it leaves the back key to the screen itself.
  static bool PressInnermost(engine::SceneObject& screenRoot);

  void OnClick() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The close buttons of the windows around this one's dialog that it hid while it shows.
  std::vector<Ref<UICloseButton>> covered_;
};

}  // namespace vt::ui
