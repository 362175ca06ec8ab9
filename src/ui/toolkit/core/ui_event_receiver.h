#pragma once

#include <glm/glm.hpp>

#include "base/ref.h"
#include "engine/input/key_code.h"
#include "engine/scene/scene_object.h"

namespace vt::ui {

// What a component implements to hear the input camera's events on its object: presses, clicks,
// drags, drops, selection, hover, the wheel and keys. Every handler does nothing by default, so a
// component overrides only what it needs. The same events also go out as messages by name
// ("OnClick", "OnPress", ...) to methods that components describe for templates.
class IUIEventReceiver {
 public:
  virtual ~IUIEventReceiver() = default;

  virtual void OnHover(bool isOver) { (void)isOver; }
  virtual void OnPress(bool isPressed) { (void)isPressed; }
  virtual void OnClick() {}
  virtual void OnDoubleClick() {}
  virtual void OnSelect(bool selected) { (void)selected; }
  virtual void OnDragStart() {}
  virtual void OnDrag(glm::vec2 delta) { (void)delta; }
  virtual void OnDragOver(const Ref<engine::SceneObject>& dragged) { (void)dragged; }
  virtual void OnDragOut(const Ref<engine::SceneObject>& dragged) { (void)dragged; }
  virtual void OnDragEnd() {}
  virtual void OnDrop(const Ref<engine::SceneObject>& dragged) { (void)dragged; }
  virtual void OnScroll(float delta) { (void)delta; }
  virtual void OnKey(engine::KeyCode key) { (void)key; }
  virtual void OnTooltip(bool show) { (void)show; }
};

// Marks a component that takes typed text while its object is selected, so that the input
// camera knows the selection has input focus and leaves typed keys to it.
class IUITextInput {
 public:
  virtual ~IUITextInput() = default;
};

}  // namespace vt::ui
