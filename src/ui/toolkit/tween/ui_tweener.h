#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include <typeinfo>

#include "base/callback.h"
#include "base/log.h"
#include "base/ref.h"
#include "engine/animation/curve.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "ui/toolkit/controls/event_delegate.h"

namespace vt::ui {

// The timing half of every tween of the kit: delay, duration, easing, curve, play style,
// direction and speed, and the listeners told when a one-shot tween ends. Each kind supplies
// the property it moves in `OnUpdate`.
class UITweener : public engine::Component {
 public:
  enum class Method {
    Linear = 0,
    EaseIn = 1,
    EaseOut = 2,
    EaseInOut = 3,
    BounceIn = 4,
    BounceOut = 5
  };
  enum class Style { Once = 0, Loop = 1, PingPong = 2 };
  enum class DelayAffects { Forward = 0, Reverse = 1, Both = 2 };
  enum class Direction { Reverse = -1, Toggle = 0, Forward = 1 };

  // The tweener whose finish listeners are running; null outside them.
  static inline UITweener* current = nullptr;
  // The step of a tween whose duration is 0: it ends in its first update.
  static constexpr float kInstantStep = 1000;

  Method method = Method::Linear;
  Style style = Style::Once;
  engine::Curve animationCurve = DefaultCurve();
  bool ignoreTimeScale = true;
  float delay = 0;
  DelayAffects delayAffects = DelayAffects::Both;
  float duration = 1;
  bool steeperCurves = false;
  int tweenGroup = 0;
  bool useFixedUpdate = false;
  EventDelegateList onFinished = EventDelegateList::Make();
  Ref<engine::SceneObject> eventReceiver;
  std::string callWhenFinished;
  float timeScale = 1;

  static engine::Curve DefaultCurve();

  float amountPerDelta();
  float tweenFactor() const { return mFactor; }
  void SetTweenFactor(float value);
  Direction direction() { return amountPerDelta() < 0 ? Direction::Reverse : Direction::Forward; }

  void Play() { Play(true); }
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  virtual void Play(bool forward);
  void Toggle();
  virtual void ResetToBeginning();
  // Jumps to the end of the current direction without telling the listeners.
  void Finish();
  void Sample(float factor, bool isFinished);
  void RandomFactor();
  // Before the first start, takes both ends from the current value.
  void Reset();

  void SetOnFinished(Callback<void()> callback);
  void SetOnFinished(const Ptr<EventDelegate>& del);
  void AddOnFinished(Callback<void()> callback, bool oneShot = false);
  void AddOnFinished(const Ptr<EventDelegate>& del);
  void RemoveOnFinished(const Ptr<EventDelegate>& del);
  void RemoveAllOnFinished();

  virtual void SetStartToCurrentValue() {}
  virtual void SetEndToCurrentValue() {}

  // The tweener of kind `T` on `go` (one of group 0 when the first found has a group), added
  // when missing, reset to run `duration` seconds after `delayTime`.
  template <class T>
  static Ref<T> Begin(engine::SceneObject& go, float duration, float delayTime = 0);

  // The eased factor for `factor` (0..1), before the curve.
  float Ease(float factor) const;
  static float BounceLogic(float value);

 protected:
  // A tween already played before its first frame has counted that frame's time once.
  void Start() override {
    if (!mStarted) DoUpdate();
  }
  void Update() override {
    if (!useFixedUpdate) DoUpdate();
  }
  void FixedUpdate() override {
    if (useFixedUpdate) DoUpdate();
  }
  void OnDisable() override { mStarted = false; }
  // Called when a one-shot tween ends, before its listeners.
  virtual void OnFinish() {}
  virtual void OnUpdate(float factor, bool isFinished) = 0;

  void DoUpdate();
  void RunFinish();
  void ResetForBegin(float durationTime, float delayTime);

  bool mStarted = false;
  float mStartTime = 0;
  float mDuration = 0;
  float mAmountPerDelta = kInstantStep;
  float mFactor = 0;
  EventDelegateList mTemp;
};

// The object's names from the root down, for messages.
std::string HierarchyPath(const engine::SceneObject& go);
// A type's readable name ("vt::ui::TweenAlpha"), for messages.
std::string TypeNameOf(const std::type_info& type);
template <class T>
std::string TweenKindName() {
  return TypeNameOf(typeid(T));
}

template <class T>
Ref<T> UITweener::Begin(engine::SceneObject& go, float durationTime, float delayTime) {
  std::vector<Ref<T>> found = go.GetComponents<T>();
  Ref<T> tween;
  for (const Ref<T>& candidate : found) {
    if (candidate && !candidate->IsDestroyed() && candidate->tweenGroup == 0) {
      tween = candidate;
      break;
    }
  }
  if (!tween) tween = go.AddComponent<T>();
  if (!tween) {
    LogError("Unable to add {} to {}", TweenKindName<T>(), HierarchyPath(go));
    return tween;
  }
  tween->ResetForBegin(durationTime, delayTime);
  return tween;
}

}  // namespace vt::ui
