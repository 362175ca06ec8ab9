#pragma once

#include <glm/glm.hpp>

#include "base/ref.h"
#include "engine/scene/scene_object.h"
#include "ui/toolkit/core/ui_event_receiver.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/core/ui_widget_container.h"

namespace vt::ui {

// Tints a target widget by the state of the pointer over this object: normal, hovered,
// pressed or disabled, fading between the colours over `duration`.
class UIButtonColor : public UIWidgetContainer, public IUIEventReceiver {
 public:
  enum class State { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

  static constexpr float kDefaultDuration = 0.2f;

  Ref<engine::SceneObject> tweenTarget;
  glm::vec4 hover{225 / 255.0f, 200 / 255.0f, 150 / 255.0f, 1};
  glm::vec4 pressed{183 / 255.0f, 163 / 255.0f, 123 / 255.0f, 1};
  glm::vec4 disabledColor{0.5f, 0.5f, 0.5f, 1};
  float duration = kDefaultDuration;

  State state() const { return mState; }
  void SetState(State value, bool instant);
  // The colour the target has in the normal state.
  const glm::vec4& defaultColor();
  void SetDefaultColor(const glm::vec4& value);
  virtual bool isEnabled() const;
  virtual void SetIsEnabled(bool value);
  void ResetDefaultColor();

  void OnHover(bool isOver) override;
  void OnPress(bool isPressed) override;
  void OnDragOver(const Ref<engine::SceneObject>& dragged) override;
  void OnDragOut(const Ref<engine::SceneObject>& dragged) override;
  void OnSelect(bool selected) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  virtual void OnInit();
  virtual void OnStateChanged(State state, bool instant) {
    (void)state;
    (void)instant;
  }
  // The widget being tinted, or null.
  UIWidget* TargetWidget() const;

  bool mInitDone = false;
  State mState = State::Normal;
  glm::vec4 mDefaultColor{1};
  glm::vec4 mStartingColor{1};
  glm::vec4 mFrom{1};
  glm::vec4 mTo{1};
  float mElapsed = 0;
  bool mFading = false;
};

}  // namespace vt::ui
