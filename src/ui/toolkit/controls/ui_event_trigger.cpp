/*
 * Turns input events on an object into runs of bound callback lists, and times the long press
 * itself in `Update`. The event handlers end in `Run`, whose static `current` is shared by all
 * triggers and blocks nested runs. The press and drag-start handlers write the press state that
 * `Update` reads.
 */
#include "ui/toolkit/controls/ui_event_trigger.h"

#include <utility>

#include "engine/input/collider.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"

namespace vt::ui {

Ref<UIEventTrigger> UIEventTrigger::current;

void UIEventTrigger::Run(EventDelegateList& list) {
  // An event raised by a running callback, on this trigger or another, finds `current` set: its
  // list is skipped, not queued.
  if (current) return;
  Ref<engine::Collider> collider = GetComponent<engine::Collider>();
  if (collider && !collider->Enabled()) return;
  current = Ref<UIEventTrigger>(this);
  EventDelegate::Execute(list);
  current = nullptr;
}

void UIEventTrigger::OnCloned(const engine::Component& source, const engine::CloneMap& map) {
  const auto& original = static_cast<const UIEventTrigger&>(source);
  const std::pair<const EventDelegateList*, EventDelegateList*> lists[] = {
      {&original.onHoverOver, &onHoverOver}, {&original.onHoverOut, &onHoverOut},
      {&original.onPress, &onPress},         {&original.onRelease, &onRelease},
      {&original.onSelect, &onSelect},       {&original.onDeselect, &onDeselect},
      {&original.onClick, &onClick},         {&original.onDoubleClick, &onDoubleClick},
      {&original.onDragStart, &onDragStart}, {&original.onDragEnd, &onDragEnd},
      {&original.onDragOver, &onDragOver},   {&original.onDragOut, &onDragOut},
      {&original.onDrag, &onDrag},           {&original.onLongPress, &onLongPress}};
  for (const auto& [from, to] : lists) EventDelegate::CopyNamed(*from, *to, map);
}

void UIEventTrigger::OnHover(bool isOver) {
  Run(isOver ? onHoverOver : onHoverOut);
}

void UIEventTrigger::OnPress(bool pressed) {
  mPressed = pressed;
  mLongPressed = false;
  // Unscaled time lets a hold count while the game's time scale is 0.
  mPressTime = Scene().GetTime().UnscaledTime();
  Run(pressed ? onPress : onRelease);
}

void UIEventTrigger::OnSelect(bool selected) {
  Run(selected ? onSelect : onDeselect);
}
void UIEventTrigger::OnClick() {
  Run(onClick);
}
void UIEventTrigger::OnDoubleClick() {
  Run(onDoubleClick);
}
void UIEventTrigger::OnDragStart() {
  mPressed = false;  // a drag is no long press
  Run(onDragStart);
}
void UIEventTrigger::OnDragEnd() {
  Run(onDragEnd);
}
void UIEventTrigger::OnDragOver(const Ref<engine::SceneObject>& go) {
  (void)go;
  Run(onDragOver);
}
void UIEventTrigger::OnDragOut(const Ref<engine::SceneObject>& go) {
  (void)go;
  Run(onDragOut);
}
void UIEventTrigger::OnDrag(glm::vec2 delta) {
  (void)delta;
  Run(onDrag);
}

void UIEventTrigger::Update() {
  if (!mPressed || mLongPressed) return;
  if (Scene().GetTime().UnscaledTime() - mPressTime >= kLongPressSeconds) {
    // Set before the list runs, so one hold fires once: a press at 10.0 s fires in the first
    // update at 10.6 s or later. If `Run` returns early, the long press is spent all the same.
    mLongPressed = true;
    Run(onLongPress);
  }
}

}  // namespace vt::ui
