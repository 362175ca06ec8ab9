#pragma once

#include <vector>

#include "core/services/i_service.h"
#include "engine/describe/value.h"
#include "engine/scene/component.h"
#include "ui/toolkit/core/ui_event_receiver.h"

namespace vt::ui {

// The game's event bus as the kit needs it; the client's event manager fills it. With nothing
// installed events go nowhere.
class IGameEventDispatch : public core::IService {
 public:
  virtual void DispatchEvent(int eventId, const std::vector<engine::Value>& params) = 0;
};

// On a 3D model: relays presses on it to the game's event bus, where screens that react to
// presses on models listen.
class ModelPhysics : public engine::Component, public IUIEventReceiver {
 public:
  static constexpr int kModelPressEvent = 99999;

  void OnPress(bool isPress) override;
  // The same as a press, for templates that bind it to a callback list.
  void OnFunction();
  void sendEvent(bool isPress);
};

}  // namespace vt::ui
