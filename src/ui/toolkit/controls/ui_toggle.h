#pragma once

#include <string>
#include <vector>

#include "base/callback.h"
#include "base/ref.h"
#include "engine/scene/scene_object.h"
#include "ui/toolkit/controls/event_delegate.h"
#include "ui/toolkit/core/ui_event_receiver.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/core/ui_widget_container.h"
#include "ui/toolkit/tween/ui_tweener.h"

namespace vt::ui {

// A check box or tab button: clicking it flips its state, shown by its active sprite. Toggles
// of one group (a group number above 0) behave as radio buttons: checking one unchecks the
// others, and the checked one cannot be unchecked unless `optionCanBeNone`.
class UIToggle : public UIWidgetContainer, public IUIEventReceiver {
 public:
  using Validator = Callback<bool(bool choice)>;

  // How long the active sprite takes to fade in or out.
  static constexpr float kSpriteFadeSeconds = 0.15f;

  // All enabled toggles, and the toggle whose change notifications are running.
  static std::vector<Ref<UIToggle>>& list() { return sList; }
  static Ref<UIToggle> current;
  // The checked toggle of `group`, or null.
  static Ref<UIToggle> GetActiveToggle(int group);

  int group = 0;
  Ref<UIWidget> activeSprite;
  bool invertSpriteState = false;
  Ref<UITweener> tween;
  bool startsActive = false;
  bool instantTween = false;
  bool optionCanBeNone = false;
  EventDelegateList onChange = EventDelegateList::Make();
  Validator validator;
  Ref<engine::SceneObject> eventReceiver;
  std::string functionName = "OnActivate";

  bool value() const { return mStarted ? mIsActive : startsActive; }
  void SetValue(bool state);
  bool isColliderEnabled() const;
  void Set(bool state, bool notify = true);
  // Marks the toggle as started, so that its first update keeps the state set before it.
  void PassOnStart() { mStarted = true; }
  void ProcessTween(bool state);

  void OnClick() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnCloned(const engine::Component& source, const engine::CloneMap& map) override;

 private:
  void ShowActiveSprite(bool state, bool instant);

  static inline std::vector<Ref<UIToggle>> sList;
  int mIgnoreFrame = -1;
  bool mIsActive = true;
  bool mStarted = false;
};

}  // namespace vt::ui
