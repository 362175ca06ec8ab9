#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "ui/toolkit/core/ui_event_receiver.h"

namespace vt::ui {

// The close button of a window or dialog: a click asks the nearest object above it that answers
// one of `messages` to leave, the first of them it answers (a dialog's "OnClose", a screen's
// "OnBack"). With no messages it does nothing of its own, for a window whose screen closes it
// through a key of its own.
class UICloseButton : public engine::Component, public IUIEventReceiver {
 public:
  std::vector<std::string> messages = {"OnClose", "OnBack"};
  // Hidden by its screen's base while another screen stands on top (it would do nothing there),
  // to be shown again once the screen is on top; one hidden for a reason of its own stays so.
  bool hiddenUnderAnother = false;

  void OnClick() override;
};

}  // namespace vt::ui
