/*
 * Turns both press entry points into one kModelPressEvent whose single parameter is the pressed
 * flag, which OnFunction fixes at true.
 */
#include "ui/toolkit/render/model_physics.h"

#include "core/services/vt_services.h"

namespace vt::ui {

void ModelPhysics::OnPress(bool isPress) {
  sendEvent(isPress);
}

void ModelPhysics::OnFunction() {
  sendEvent(true);
}

void ModelPhysics::sendEvent(bool isPress) {
  if (Ptr<IGameEventDispatch> bus = core::VTServices::Find<IGameEventDispatch>()) {
    bus->DispatchEvent(kModelPressEvent, {engine::Value(isPress)});
  }
}

}  // namespace vt::ui
