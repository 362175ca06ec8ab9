#pragma once

#include <string>

#include "engine/scene/component.h"
#include "ui/toolkit/core/ui_event_receiver.h"

namespace vt::ui {

// The close button of a window or dialog: a click asks the nearest object above it that answers
// `message` (a screen's "OnBack") to leave. With `message` empty it does nothing of its own, for
// a window whose screen closes it through a key of its own.
class UICloseButton : public engine::Component, public IUIEventReceiver {
 public:
  std::string message = "OnBack";

  void OnClick() override;
};

}  // namespace vt::ui
