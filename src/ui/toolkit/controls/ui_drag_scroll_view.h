#pragma once

#include "base/ref.h"
#include "engine/scene/component.h"
#include "ui/toolkit/core/ui_event_receiver.h"

namespace vt::ui {

class UIScrollView;

// On an item inside a scroll view: presses, drags and the wheel on the item move the view.
class UIDragScrollView : public engine::Component, public IUIEventReceiver {
 public:
  Ref<UIScrollView> scrollView;

  void OnPress(bool isPressed) override;
  void OnDrag(glm::vec2 delta) override;
  void OnScroll(float delta) override;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void FindScrollView();
  bool mPressed = false;
};

}  // namespace vt::ui
