#pragma once

#include "base/ref.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "ui/toolkit/controls/event_delegate.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/core/ui_widget_container.h"

namespace vt::ui {

// A bar that shows a value from 0 to 1 by the size (or fill) of its foreground widget and the
// place of an optional thumb; optionally in steps. Scroll views use two of them as scroll bars.
class UIProgressBar : public UIWidgetContainer {
 public:
  enum class FillDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  // The bar whose change notifications are running.
  static Ref<UIProgressBar> current;

  Callback<void()> onDragFinished;
  Ref<engine::Transform> thumb;
  Ref<UIWidget> mBG;
  Ref<UIWidget> mFG;
  FillDirection mFill = FillDirection::LeftToRight;
  int numberOfSteps = 0;
  EventDelegateList onChange = EventDelegateList::Make();

  float value() const;
  void SetValue(float v) { Set(v, true); }
  void Set(float v, bool notify);
  // The bar's share of the whole, for scroll bars: how much of the content shows.
  float alpha() const;
  void SetAlpha(float a);
  bool isHorizontal() const {
    return mFill == FillDirection::LeftToRight || mFill == FillDirection::RightToLeft;
  }
  bool isInverted() const {
    return mFill == FillDirection::RightToLeft || mFill == FillDirection::TopToBottom;
  }
  // Brings the foreground and thumb in line with the value.
  virtual void ForceUpdate();
  // The value under a screen point, from the bar's widgets.
  float ScreenToValue(glm::vec2 screenPos);

 protected:
  void Start() override;
  void OnCloned(const engine::Component& source, const engine::CloneMap& map) override;
  void Update() override;
  virtual void OnStart() {}
  void SetThumbPosition(const glm::vec3& worldPos);

  float mValue = 1;
  bool mStarted = false;
  bool mIsDirty = false;
  float mOffset = 0;
};

}  // namespace vt::ui
