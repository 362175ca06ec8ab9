#pragma once

#include "base/ref.h"
#include "engine/scene/component.h"
#include "ui/toolkit/controls/event_delegate.h"
#include "ui/toolkit/core/ui_event_receiver.h"

namespace vt::ui {

// Runs a callback list for each input event on its object, so that templates can bind any
// event to any method without code.
class UIEventTrigger : public engine::Component, public IUIEventReceiver {
 public:
  // How long a press must last to count as a long press.
  static constexpr double kLongPressSeconds = 0.6;

  // The trigger whose list is running.
  static Ref<UIEventTrigger> current;

  EventDelegateList onHoverOver = EventDelegateList::Make();
  EventDelegateList onHoverOut = EventDelegateList::Make();
  EventDelegateList onPress = EventDelegateList::Make();
  EventDelegateList onRelease = EventDelegateList::Make();
  EventDelegateList onSelect = EventDelegateList::Make();
  EventDelegateList onDeselect = EventDelegateList::Make();
  EventDelegateList onClick = EventDelegateList::Make();
  EventDelegateList onDoubleClick = EventDelegateList::Make();
  EventDelegateList onDragStart = EventDelegateList::Make();
  EventDelegateList onDragEnd = EventDelegateList::Make();
  EventDelegateList onDragOver = EventDelegateList::Make();
  EventDelegateList onDragOut = EventDelegateList::Make();
  EventDelegateList onDrag = EventDelegateList::Make();
  EventDelegateList onLongPress = EventDelegateList::Make();

  void OnHover(bool isOver) override;
  void OnPress(bool pressed) override;
  void OnSelect(bool selected) override;
  void OnClick() override;
  void OnDoubleClick() override;
  void OnDragStart() override;
  void OnDragEnd() override;
  void OnDragOver(const Ref<engine::SceneObject>& go) override;
  void OnDragOut(const Ref<engine::SceneObject>& go) override;
  void OnDrag(glm::vec2 delta) override;

 protected:
  void Update() override;
  // A copy answers with its own components what the template bound on the original.
  void OnCloned(const engine::Component& source, const engine::CloneMap& map) override;

 private:
  // Runs `list` with this trigger as `current`, unless another trigger is running or the
  // object's collider is off.
  void Run(EventDelegateList& list);
  bool mPressed = false;
  bool mLongPressed = false;
  double mPressTime = 0;
};

}  // namespace vt::ui
