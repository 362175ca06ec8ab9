/*
 * Carries out the steps of a timeline, with one handler object for each step style, kept in a map
 * that is filled on first use. A group finds the handler by style and has it start, pause, reset
 * or delete the step, or jump to its end state. Handlers that animate put a tween component on an
 * object, give it its values and pass it to StartTween; instant ones act and call HandOffNow. Both
 * routes lead to the group's hand-off, which lets the timeline go on. Handlers are shared by all
 * steps of their style, so anything that belongs to one step must live in the step or its
 * component.
 */
#include "ui/toolkit/tween/n_tween_step_kinds.h"

#include <cmath>
#include <random>

#include "base/numbers.h"
#include "core/components/neighbour_services.h"
#include "core/extensions/scene_extensions.h"
#include "core/services/vt_services.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/core/ui_basic_sprite.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_rect.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/core/vt_pral_utils.h"
#include "ui/toolkit/render/render_queue_setting.h"
#include "ui/toolkit/tween/n_tween.h"
#include "ui/toolkit/tween/tween_kinds.h"
#include "ui/toolkit/tween/tween_more_kinds.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::ui {
namespace {

// Ints kept in the steps' float fields, by truncation toward zero; a value that is no number or
// does not fit (a broken template) is clamped rather than undefined.
int IntOf(float value) {
  return SaturateToInt32(value);
}

// Reuses a component already there, so playing a step again drives the same tween instead of
// piling up new ones. Two steps of one style on one target therefore share a component, and the
// later start sets its values anew.
template <class T>
Ref<T> GetOrAdd(engine::SceneObject& go) {
  Ref<T> found = go.GetComponent<T>();
  return found ? found : go.AddComponent<T>();
}

// The nearest screen on `go` or above it, or null.
ITimelineScreen* EnclosingScreen(engine::SceneObject& go) {
  // The walk begins at `go` itself, so a screen on the object wins over one above it.
  for (engine::Transform* t = &go.GetTransform(); t != nullptr; t = t->Parent()) {
    for (const Ref<ITimelineScreen>& screen : t->Object().GetComponents<ITimelineScreen>()) {
      if (screen) return screen.Get();
    }
  }
  return nullptr;
}

// The camera of the interface of the screen that encloses `go`, or null.
engine::Camera* ScreenCamera(engine::SceneObject& go) {
  ITimelineScreen* screen = EnclosingScreen(go);
  if (screen == nullptr) return nullptr;
  Ref<UICamera> input = screen->TimelineCamera();
  // The pointer is borrowed from the input camera; callers use it at once and do not keep it.
  return input ? input->cachedCamera() : nullptr;
}

// Looks the component up without adding it, so pausing a step that has not been started leaves its
// target unchanged. The tween is switched off where it stands and not rewound.
template <class T>
void PauseComponent(nTweener& step) {
  if (!step.target) return;
  if (Ref<T> t = step.target->GetComponent<T>()) t->SetEnabled(false);
}

template <class T>
void ResetComponent(nTweener& step) {
  if (!step.target) return;
  if (Ref<T> t = step.target->GetComponent<T>()) {
    // Rewound first and then switched off, so that the tween rests at its beginning and does not
    // play on from there.
    t->ResetToBeginning();
    t->SetEnabled(false);
  }
}

// Removes just the tween component and leaves the target object in place. The removal is
// immediate, so a step started right afterwards gets a new component and not one about to go.
template <class T>
void DeleteComponent(nTweener& step) {
  if (!step.target) return;
  if (Ref<T> t = step.target->GetComponent<T>())
    t->Scene().DestroyImmediate(Ref<engine::Component>(t));
}

// A kind that drives tween component T, with the kit's pause, reset and delete rules.
template <class T>
class TweenKind : public nTweenStepKind {
 public:
  bool Start(nTweenGroup& group, nTweener& step, bool taken, bool isRevert) override {
    (void)taken;
    // The step must have a target here. `taken` plays no part: StartTween decides by the step's
    // `callback` alone whether this step gets the hand-off.
    Ref<T> tween = GetOrAdd<T>(*step.target);
    if (!tween) return false;
    SetValues(group, step, *tween, isRevert);
    return nTweenStepKinds::StartTween(group, step, tween.Get(), isRevert);
  }
  void Pause(nTweenGroup& group, nTweener& step) override {
    (void)group;
    PauseComponent<T>(step);
  }
  void Reset(nTweenGroup& group, nTweener& step) override {
    (void)group;
    ResetComponent<T>(step);
  }
  void Delete(nTweenGroup& group, nTweener& step) override {
    (void)group;
    DeleteComponent<T>(step);
  }

 protected:
  // Fills in both ends of the tween, swapped when isRevert is set. It runs before StartTween
  // because a tween without duration ends inside that call and has to find its values in place.
  virtual void SetValues(nTweenGroup& group, nTweener& step, T& tween, bool isRevert) = 0;
};

// The w parts are switches here and not coordinates: from.w of 1 moves in world space, and to.w of
// 1 starts from where the target is now. The group's fromNow, which the other value kinds go by,
// is not consulted.
class PositionKind : public TweenKind<TweenPosition> {
  void SetValues(nTweenGroup& group, nTweener& step, TweenPosition& tween, bool isRevert) override {
    (void)group;
    const nTweenData& d = step.tweener;
    tween.worldSpace = d.from.w == 1;
    bool fromCurrent = d.to.w == 1;
    glm::vec3 a = isRevert ? glm::vec3(d.to) : glm::vec3(d.from);
    glm::vec3 b = isRevert ? glm::vec3(d.from) : glm::vec3(d.to);
    // Starting from the current place replaces just the start; the goal still follows the
    // direction. For a move from x 0 to x 100 with the target at 30, forward play runs from 30 to
    // 100 and backward play from 30 to 0.
    tween.from = fromCurrent ? tween.value() : a;
    tween.to = b;
  }
  void SetState(nTweenGroup& group, nTweener& step, bool isRevert) override {
    (void)group;
    // A state is where play in the given direction would end: `to` forward and `from` backward.
    // The other kinds choose it the same way.
    glm::vec4 v = isRevert ? step.tweener.from : step.tweener.to;
    step.target->GetTransform().SetLocalPosition(glm::dvec3(glm::vec3(v)));
  }
};

class ScaleKind : public TweenKind<TweenScale> {
  void SetValues(nTweenGroup& group, nTweener& step, TweenScale& tween, bool isRevert) override {
    const nTweenData& d = step.tweener;
    // The w of `to` is a switch for updateTable and has no part in the scale.
    tween.updateTable = d.to.w == 1;
    glm::vec3 a = isRevert ? glm::vec3(d.to) : glm::vec3(d.from);
    tween.from = group.fromNow ? tween.value() : a;
    tween.to = isRevert ? glm::vec3(d.from) : glm::vec3(d.to);
  }
  void SetState(nTweenGroup& group, nTweener& step, bool isRevert) override {
    (void)group;
    glm::vec4 v = isRevert ? step.tweener.from : step.tweener.to;
    step.target->GetTransform().SetLocalScale(glm::vec3(v));
  }
};

class RotationKind : public TweenKind<TweenRotation> {
  void SetValues(nTweenGroup& group, nTweener& step, TweenRotation& tween, bool isRevert) override {
    const nTweenData& d = step.tweener;
    glm::vec3 current = tween.GetTransform().LocalEulerAngles();
    // Brings each angle into the range from 0 up to but not including 360. std::fmod keeps the
    // sign of its first argument, so one call is not enough: -90 stays -90, becomes 270 by the
    // addition, and stays 270. For 450 the steps are 90, 450 and 90.
    for (int i = 0; i < 3; ++i)
      current[i] = std::fmod(std::fmod(current[i], 360.0f) + 360.0f, 360.0f);
    glm::vec3 a = isRevert ? glm::vec3(d.to) : glm::vec3(d.from);
    // Just the current angles are wrapped; the step's own angles are used as they were entered, so
    // a turn beyond 360 degrees keeps its size.
    tween.from = group.fromNow ? current : a;
    tween.to = isRevert ? glm::vec3(d.from) : glm::vec3(d.to);
  }
  void SetState(nTweenGroup& group, nTweener& step, bool isRevert) override {
    (void)group;
    glm::vec4 v = isRevert ? step.tweener.from : step.tweener.to;
    step.target->GetTransform().SetLocalEulerAngles(glm::vec3(v));
  }
};

// Uses the x part alone for the alpha; the other parts of both vectors are ignored.
class AlphaKind : public TweenKind<TweenAlpha> {
  void SetValues(nTweenGroup& group, nTweener& step, TweenAlpha& tween, bool isRevert) override {
    const nTweenData& d = step.tweener;
    tween.from = group.fromNow ? tween.value() : (isRevert ? d.to.x : d.from.x);
    tween.to = isRevert ? d.from.x : d.to.x;
  }
  void SetState(nTweenGroup& group, nTweener& step, bool isRevert) override {
    (void)group;
    SetObjectAlpha(*step.target, isRevert ? step.tweener.from.x : step.tweener.to.x);
  }
};

class ColorKind : public TweenKind<TweenColor> {
  void SetValues(nTweenGroup& group, nTweener& step, TweenColor& tween, bool isRevert) override {
    const nTweenData& d = step.tweener;
    glm::vec4 a = isRevert ? d.to : d.from;
    glm::vec4 b = isRevert ? d.from : d.to;
    // The step's w is not used as an alpha: both of its colours are made opaque. The current
    // colour is taken whole, so with fromNow a half transparent target also moves to full alpha.
    tween.from = group.fromNow ? tween.value() : glm::vec4(glm::vec3(a), 1);
    tween.to = glm::vec4(glm::vec3(b), 1);
  }
  void SetState(nTweenGroup& group, nTweener& step, bool isRevert) override {
    (void)group;
    glm::vec4 v = isRevert ? step.tweener.from : step.tweener.to;
    SetObjectColor(*step.target, glm::vec4(glm::vec3(v), 1));
  }
};

// Serves both width and height. The sizes are whole numbers held in x, so 99.9 becomes 99, and the
// updateTable switch is the w of `from`, where ScaleKind reads the w of `to`.
template <class T>
class SideKind : public TweenKind<T> {
  void SetValues(nTweenGroup& group, nTweener& step, T& tween, bool isRevert) override {
    const nTweenData& d = step.tweener;
    tween.updateTable = d.from.w == 1;
    tween.from = group.fromNow ? tween.value() : IntOf(isRevert ? d.to.x : d.from.x);
    tween.to = IntOf(isRevert ? d.from.x : d.to.x);
  }
  void SetState(nTweenGroup& group, nTweener& step, bool isRevert) override {
    (void)group;
    int v = IntOf(isRevert ? step.tweener.from.x : step.tweener.to.x);
    if (Ref<UIWidget> w = step.target->GetComponent<UIWidget>()) {
      // Chosen at compile time, so each version holds one of the two calls. A T other than
      // TweenWidth falls to the height.
      if constexpr (std::is_same_v<T, TweenWidth>) {
        w->SetWidth(v);
      } else {
        w->SetHeight(v);
      }
    }
  }
};

// A kind that moves one float by the scalar rule; `Apply` sets its start or end state.
template <class T>
class ScalarKind : public TweenKind<T> {
 protected:
  void SetValues(nTweenGroup& group, nTweener& step, T& tween, bool isRevert) override {
    const nTweenData& d = step.tweener;
    tween.from = group.fromNow ? tween.value() : (isRevert ? d.to.x : d.from.x);
    tween.to = isRevert ? d.from.x : d.to.x;
  }
  void SetState(nTweenGroup& group, nTweener& step, bool isRevert) override {
    (void)group;
    Apply(*step.target, isRevert ? step.tweener.from.x : step.tweener.to.x);
  }
  // Called with a target that exists. The implementations below look for the component they set
  // and leave a target without it unchanged.
  virtual void Apply(engine::SceneObject& target, float v) = 0;
};

class SliderKind : public ScalarKind<TweenSlider> {
  void Apply(engine::SceneObject& target, float v) override {
    if (Ref<UIProgressBar> bar = target.GetComponent<UIProgressBar>()) bar->SetValue(v);
  }
};

class VolumeKind : public ScalarKind<TweenVolume> {
  void Apply(engine::SceneObject& target, float v) override {
    if (Ref<engine::AudioSource> a = target.GetComponent<engine::AudioSource>()) a->SetVolume(v);
  }
};

// Since the empty overrides replace those of TweenKind, a fill that has been started runs on until
// it ends, and its tween component stays on the target.
class FillKind : public ScalarKind<TweenFill> {
  void Apply(engine::SceneObject& target, float v) override {
    if (Ref<UIBasicSprite> s = target.GetComponent<UIBasicSprite>()) s->SetFillAmount(v);
  }
  // Fills take part in neither pause, reset nor delete.
  void Pause(nTweenGroup&, nTweener&) override {}
  void Reset(nTweenGroup&, nTweener&) override {}
  void Delete(nTweenGroup&, nTweener&) override {}
};

// The camera's object is the step's target or, without one, the timeline's own object.
class OrthoSizeKind : public nTweenStepKind {
 public:
  bool Start(nTweenGroup& group, nTweener& step, bool taken, bool isRevert) override {
    (void)taken;
    // Unlike the TweenKind handlers, this one accepts a step without a target. Locate gives null
    // when no camera can be found, and then nothing starts and the hand-off is not taken.
    Ref<TweenOrthoSize> tween = Locate(group, step);
    if (!tween) return false;
    const nTweenData& d = step.tweener;
    tween->from = group.fromNow ? tween->value() : (isRevert ? d.to.x : d.from.x);
    tween->to = isRevert ? d.from.x : d.to.x;
    return nTweenStepKinds::StartTween(group, step, tween.Get(), isRevert);
  }
  void SetState(nTweenGroup& group, nTweener& step, bool isRevert) override {
    engine::SceneObject& go = step.target ? *step.target : group.Object();
    // Sets the camera directly and adds no tween for it. The object's own camera comes before that
    // of the enclosing screen, the same preference as in Locate.
    engine::Camera* camera = go.GetComponent<engine::Camera>().Get();
    if (camera == nullptr) camera = ScreenCamera(go);
    if (camera != nullptr) {
      camera->SetOrthographicSize(isRevert ? step.tweener.from.x : step.tweener.to.x);
    }
  }
  void Pause(nTweenGroup& group, nTweener& step) override {
    if (Ref<TweenOrthoSize> t = Locate(group, step)) t->SetEnabled(false);
  }
  void Reset(nTweenGroup& group, nTweener& step) override {
    if (Ref<TweenOrthoSize> t = Locate(group, step)) {
      t->ResetToBeginning();
      t->SetEnabled(false);
    }
  }
  void Delete(nTweenGroup& group, nTweener& step) override {
    if (Ref<TweenOrthoSize> t = Locate(group, step)) {
      t->Scene().DestroyImmediate(Ref<engine::Component>(t));
    }
  }

 private:
  // Finds the tween in a fixed order: one already on the object, a new one if the object has a
  // camera, then one on the object of the screen's camera. The tween is added beside the camera it
  // is to drive, which may be another object than the step's target. Start, Pause, Reset and
  // Delete all come through here and so agree on the component.
  static Ref<TweenOrthoSize> Locate(nTweenGroup& group, nTweener& step) {
    engine::SceneObject& go = step.target ? *step.target : group.Object();
    if (Ref<TweenOrthoSize> t = go.GetComponent<TweenOrthoSize>()) return t;
    if (go.GetComponent<engine::Camera>()) return go.AddComponent<TweenOrthoSize>();
    // Without a camera of its own: the camera of the enclosing screen's interface.
    if (engine::Camera* camera = ScreenCamera(go)) {
      engine::SceneObject& owner = camera->Object();
      // Looks again on the camera's object, since an earlier step may have put a tween there
      // already; steps that fall back to one screen camera share it.
      Ref<TweenOrthoSize> t = owner.GetComponent<TweenOrthoSize>();
      return t ? t : owner.AddComponent<TweenOrthoSize>();
    }
    return nullptr;
  }
};

class PanelClipSizeKind : public TweenKind<TweenPanelClipSize> {
  void SetValues(nTweenGroup& group, nTweener& step, TweenPanelClipSize& tween,
                 bool isRevert) override {
    const nTweenData& d = step.tweener;
    glm::vec2 a = isRevert ? glm::vec2(d.to) : glm::vec2(d.from);
    tween.from = group.fromNow ? tween.value() : a;
    tween.to = isRevert ? glm::vec2(d.from) : glm::vec2(d.to);
  }
  void SetState(nTweenGroup& group, nTweener& step, bool isRevert) override {
    (void)group;
    glm::vec4 v = isRevert ? step.tweener.from : step.tweener.to;
    if (Ref<UIPanel> panel = step.target->GetComponent<UIPanel>()) {
      // Keeps the region's x and y and replaces the size held in z and w. A region of (10, 20,
      // 300, 200) with a step value of (400, 100) becomes (10, 20, 400, 100).
      glm::vec4 region = panel->baseClipRegion();
      panel->SetBaseClipRegion(glm::vec4(region.x, region.y, v.x, v.y));
    }
  }
  // Clip sizes take part in neither pause, reset nor delete.
  void Pause(nTweenGroup&, nTweener&) override {}
  void Reset(nTweenGroup&, nTweener&) override {}
  void Delete(nTweenGroup&, nTweener&) override {}
};

class DelayKind : public nTweenStepKind {
 public:
  bool Start(nTweenGroup& group, nTweener& step, bool taken, bool isRevert) override {
    (void)taken;
    // A reference, because the chosen duration is written into the step, where StartTween reads
    // it.
    nTweenData& d = step.tweener;
    // Both bounds must be above zero to count; otherwise the step keeps the duration it has.
    if (d.from.x > 0 && d.to.x > 0) {
      if (d.from.x == d.to.x) {
        d.duration = d.from.x;
      } else {
        // One generator for each thread, seeded the first time a random delay is drawn there and
        // then kept for later draws.
        static thread_local std::mt19937 random{std::random_device{}()};
        float lo = std::min(d.from.x, d.to.x);
        float hi = std::max(d.from.x, d.to.x);
        // With bounds 1 and 3 the delay lasts at least 1 and less than 3 before the group's speed
        // is applied. Either bound may be the larger, as they were sorted above. They stay
        // unchanged in the step, so each start draws a new duration.
        d.duration = std::uniform_real_distribution<float>(lo, hi)(random);
      }
    }
    Ref<TweenDelay> tween = GetOrAdd<TweenDelay>(*step.target);
    // Passed on without a check, since StartTween turns a null tween away itself.
    return nTweenStepKinds::StartTween(group, step, tween.Get(), isRevert);
  }
  void Delete(nTweenGroup& group, nTweener& step) override {
    (void)group;
    DeleteComponent<TweenDelay>(step);
  }
};

class VisibleKind : public nTweenStepKind {
 public:
  bool Start(nTweenGroup& group, nTweener& step, bool taken, bool isRevert) override {
    (void)taken;
    Ref<TweenVisible> tween = GetOrAdd<TweenVisible>(*step.target);
    if (!tween) return false;
    tween->updateTable = step.tweener.to.y == 1;
    // Forward, 1 shows the target and 0 hides it; backward, 1 hides it and 0 shows it. The tween
    // holds this value and applies it when it finishes.
    tween->value = isRevert ? step.tweener.to.x == 0 : step.tweener.to.x == 1;
    return nTweenStepKinds::StartTween(group, step, tween.Get(), isRevert);
  }
  void SetState(nTweenGroup& group, nTweener& step, bool isRevert) override {
    (void)group;
    // The comparison flips the result for backward play: with to.x of 1 the target is shown
    // forward and hidden backward.
    step.target->SetActive((step.tweener.to.x == 1) != isRevert);
  }
  void Pause(nTweenGroup& group, nTweener& step) override {
    (void)group;
    PauseComponent<TweenVisible>(step);
  }
  void Delete(nTweenGroup& group, nTweener& step) override {
    (void)group;
    DeleteComponent<TweenVisible>(step);
  }
};

class SendMessageKind : public nTweenStepKind {
 public:
  bool Start(nTweenGroup& group, nTweener& step, bool taken, bool isRevert) override {
    (void)taken;
    Ref<TweenSendMessage> tween = GetOrAdd<TweenSendMessage>(*step.target);
    if (!tween) return false;
    // Set before StartTween, because a tween without duration finishes inside that call and sends
    // its messages there.
    tween->messages = step.tweener.onFinished;
    return nTweenStepKinds::StartTween(group, step, tween.Get(), isRevert);
  }
};

// An instant kind whose action is a function of the step.
class InstantKind : public nTweenStepKind {
 public:
  using Action = void (*)(nTweenGroup& group, nTweener& step, bool isRevert);
  // A kind made without a state function ignores jumps to a state; one made without an action does
  // nothing on start but hand off.
  explicit InstantKind(Action action, Action state = nullptr) : action_(action), state_(state) {}
  bool Start(nTweenGroup& group, nTweener& step, bool taken, bool isRevert) override {
    // The action runs before the hand-off, so whatever the timeline starts next finds its effect
    // in place. Most actions use step.target directly, so their steps need one.
    if (action_ != nullptr) action_(group, step, isRevert);
    return nTweenStepKinds::HandOffNow(group, step, taken, isRevert);
  }
  void SetState(nTweenGroup& group, nTweener& step, bool isRevert) override {
    if (state_ != nullptr && step.target) state_(group, step, isRevert);
  }

 private:
  Action action_;
  Action state_;
};

void ClearChildren(nTweenGroup& group, nTweener& step, bool isRevert) {
  (void)group, (void)isRevert;
  engine::Transform& t = step.target->GetTransform();
  // The children are gathered before the first is destroyed, because destroying may change the
  // child list that the index walks over.
  std::vector<Ref<engine::SceneObject>> children;
  children.reserve(static_cast<std::size_t>(t.ChildCount()));
  for (int i = 0; i < t.ChildCount(); ++i) children.emplace_back(&t.GetChild(i).Object());
  for (const Ref<engine::SceneObject>& child : children) {
    if (child) child->Scene().Destroy(child);
  }
}

// The depth comes from from.x in both directions, so backward play does not restore an earlier
// depth.
void SetCameraDepth(nTweenGroup& group, nTweener& step, bool isRevert) {
  (void)group, (void)isRevert;
  if (Ref<engine::Camera> camera = step.target->GetComponent<engine::Camera>()) {
    camera->SetDepth(step.tweener.from.x);
  }
}

void SetWidgetDepth(nTweenGroup& group, nTweener& step, bool isRevert) {
  (void)group, (void)isRevert;
  if (Ref<UIWidget> w = step.target->GetComponent<UIWidget>())
    w->SetDepth(IntOf(step.tweener.from.x));
}

// Serves both as action and as state, so a jump to a state also starts or stops the other
// timeline. A target without a timeline is left alone.
void ControlTimeline(nTweenGroup& group, nTweener& step, bool isRevert) {
  (void)group;
  Ref<nTweenGroup> other = step.target->GetComponent<nTweenGroup>();
  if (!other) return;
  // A to.x of 1 starts the other timeline forward and stops it backward; 0 does the opposite.
  bool start = isRevert ? step.tweener.to.x == 0 : step.tweener.to.x == 1;
  if (start) {
    other->OnStart(false, 1);
  } else {
    other->StopImmediate();
  }
}

void PlayAudio(nTweenGroup& group, nTweener& step, bool isRevert) {
  (void)group, (void)isRevert;
  const Ptr<ITimelineAudio>& audio = nTweenStepKinds::Audio();
  int id = IntOf(step.tweener.from.x);
  // Ids below 1 mean no sound. As from.x is truncated, 0.9 counts as 0 and plays nothing.
  if (!audio || id < 1) return;
  // A sound still playing is left to go on and is not started over.
  if (!audio->IsPlaying(id, ITimelineAudio::kExtraType)) {
    audio->Play(id, ITimelineAudio::kExtraType, false);
  }
}

void StopAudio(nTweenGroup& group, nTweener& step, bool isRevert) {
  (void)group, (void)isRevert;
  const Ptr<ITimelineAudio>& audio = nTweenStepKinds::Audio();
  // Acts only if from.y truncates to 0; with other values the step just hands off.
  if (audio && IntOf(step.tweener.from.y) == 0) audio->Stop(0);
}

// Reads the id from x, the type from y and the loop switch from z. A `from` of (12, 0, 1) plays
// sound 12 looped as kExtraType, since type 0 stands for that default.
void PlayAudioEx(nTweenGroup& group, nTweener& step, bool isRevert) {
  (void)group, (void)isRevert;
  const Ptr<ITimelineAudio>& audio = nTweenStepKinds::Audio();
  int id = IntOf(step.tweener.from.x);
  if (!audio || id < 1) return;
  int type = IntOf(step.tweener.from.y);
  if (type == 0) type = ITimelineAudio::kExtraType;
  bool loop = IntOf(step.tweener.from.z) == 1;
  if (!audio->IsPlaying(id, type)) audio->Play(id, type, loop);
}

// Reports the condition whose id is in from.x as met when from.y is exactly 1, and as not met
// otherwise. Without a registered guide nothing is reported, and the step still hands off.
void ReportGuideCondition(nTweenGroup& group, nTweener& step, bool isRevert) {
  (void)group, (void)isRevert;
  if (const Ptr<ITimelineGuide>& guide = nTweenStepKinds::Guide()) {
    guide->UpdateGuideCondition(ITimelineGuide::kTimelineConditionType, IntOf(step.tweener.from.x),
                                step.tweener.from.y == 1);
  }
}

class LineMoveKind : public nTweenStepKind {
 public:
  bool Start(nTweenGroup& group, nTweener& step, bool taken, bool isRevert) override {
    Ref<nTweenHelper> helper = GetOrAdd<nTweenHelper>(*step.target);
    if (!helper) return false;
    // The helper plays in both cases. It gets the hand-off only if no other step has taken it and
    // this step asks for it, and the result tells the group which case it was.
    if (taken || !step.callback) {
      helper->Play();
      return false;
    }
    helper->Play(group.HandOff(isRevert));
    return true;
  }
};

// Loads a template or effect by resource id under the target; the timeline owns what arrives.
// The hand-off does not wait for the load.
void LoadPrefab(nTweenGroup& group, nTweener& step, bool isRevert) {
  (void)isRevert;
  // Without a loader nothing is loaded, yet the timeline goes on, because InstantKind hands off
  // whatever this function does.
  Ptr<core::IResourceLoader> loader = core::VTServices::Find<core::IResourceLoader>();
  if (!loader) return;
  core::IResourceLoader::Request request;
  // The step's `from` holds the request: (501, 3100, 2) loads id 501 of resource type 2 and gives
  // it render queue 3100.
  request.id = IntOf(step.tweener.from.x);
  request.resType = IntOf(step.tweener.from.z);
  request.priority = nTweenStepKinds::kPrefabLoadPriority;
  request.firstPool = true;
  request.worldSpace = false;
  Ref<nTweenGroup> owner(&group);
  Ref<engine::SceneObject> target = step.target;
  // Read out now because the callback may run after this call, when the reference to the step need
  // not be valid any more. For the same reason it captures the group and target as Refs.
  int queue = IntOf(step.tweener.from.y);
  loader->Load(request, Unbound<void(core::PoolUnitResult)>(
                            [owner, target, queue](const core::PoolUnitResult& result) {
                              if (result.error || !result.object) return;
                              // Noted with the timeline before it is placed, so the timeline owns
                              // the object even if the target is null and the placing is skipped.
                              if (owner) owner->_instObjs.push_back(result.object);
                              if (target) {
                                core::TransformExtension::Default(result.object->GetTransform(),
                                                                  &target->GetTransform(), true);
                              }
                              // A queue of 0 means that the step sets none, and the object gets no
                              // RenderQueueSetting.
                              if (queue != 0) {
                                Ref<RenderQueueSetting> setting =
                                    GetOrAdd<RenderQueueSetting>(*result.object);
                                if (setting) setting->rendQ = queue;
                              }
                            }));
}

// Switches the shine of the target's sprite, else of its texture.
void SetShine(engine::SceneObject& target, bool shine) {
  // The sprite comes first: on a target with both, the texture is left as it is.
  if (Ref<UISprite> sprite = target.GetComponent<UISprite>()) {
    VTPralUtils::SetSpriteShiny(sprite, shine);
  } else if (Ref<UITexture> texture = target.GetComponent<UITexture>()) {
    VTPralUtils::SetTextureShiny(texture, shine);
  }
}

void StartShine(nTweenGroup& group, nTweener& step, bool isRevert) {
  (void)group, (void)isRevert;
  // Played backward it shines as forward; only its start state is the opposite.
  SetShine(*step.target, step.tweener.to.x == 1);
}

void ShineState(nTweenGroup& group, nTweener& step, bool isRevert) {
  (void)group;
  // Reverses the switch for the backward state: with to.x of 1 the target shines after a forward
  // jump and not after a backward one.
  SetShine(*step.target, (step.tweener.to.x == 1) != isRevert);
}

// Has the enclosing screen focus the target; the hand-off follows the focus.
class FocusKind : public nTweenStepKind {
 public:
  bool Start(nTweenGroup& group, nTweener& step, bool taken, bool isRevert) override {
    if (!step.target) return false;
    ITimelineScreen* screen = EnclosingScreen(*step.target);
    if (screen == nullptr) return false;
    // Left empty when another step has the hand-off or this one does not ask for it; the screen is
    // still told to focus the target.
    Callback<void()> done;
    if (!taken && step.callback) done = group.HandOff(isRevert);
    screen->FocusTimelineTarget(step.target, std::move(done), step.tweener.duration);
    return false;
  }
};

class DestroyKind : public nTweenStepKind {
 public:
  bool Start(nTweenGroup& group, nTweener& step, bool taken, bool isRevert) override {
    (void)group, (void)taken, (void)isRevert;
    // The hand-off is not taken even if the step's `callback` is set, so the timeline needs
    // another step to carry it on.
    step.target->Scene().Destroy(step.target);
    return false;
  }
  // A jump to a state destroys nothing: the step's target goes only when the step plays, and
  // never the timeline's own object, which would take every other step with it.
  void Delete(nTweenGroup& group, nTweener& step) override { (void)group, (void)step; }
};

}  // namespace

void TweenVisible::OnUpdate(float factor, bool isFinished) {
  (void)factor;
  // Nothing changes while the tween runs, so the step's delay and duration together set how long
  // the switch is held back.
  if (isFinished) Object().SetActive(value);
}

void TweenSendMessage::OnUpdate(float factor, bool isFinished) {
  (void)factor;
  // Waits for the end as well, so the messages go out once the tween has run its time and not at
  // its start.
  if (isFinished && messages) EventDelegate::Execute(messages);
}

void nTweenStepKinds::Register(nTweenStyle style, std::unique_ptr<nTweenStepKind> kind) {
  // The built-in kinds go in first. Otherwise there would be no map to write to, and a map holding
  // just the new kind would keep Find from installing the rest. A kind already registered for the
  // style is destroyed, so pointers to it from Find end here.
  if (sKinds == nullptr) InstallBuiltIn();
  (*sKinds)[static_cast<int>(style)] = std::move(kind);
}

nTweenStepKind* nTweenStepKinds::Find(nTweenStyle style) {
  if (sKinds == nullptr) InstallBuiltIn();
  auto found = sKinds->find(static_cast<int>(style));
  // Null for a style without a handler. The map keeps ownership, and the pointer holds until the
  // style is registered again or Reset is called.
  return found == sKinds->end() ? nullptr : found->second.get();
}

void nTweenStepKinds::Reset() {
  delete sKinds;
  // A null map is what makes the next Find or Register install the built-in kinds again. Kinds
  // registered by others are gone then, as are the audio and guide services, and have to be
  // supplied anew.
  sKinds = nullptr;
  sAudio.Reset();
  sGuide.Reset();
}

void nTweenStepKinds::InstallBuiltIn() {
  // Overwrites the pointer without freeing an old map, so it may be called only while sKinds is
  // null, which Find and Register check first.
  sKinds = new std::map<int, std::unique_ptr<nTweenStepKind>>();
  auto& kinds = *sKinds;
  kinds[static_cast<int>(nTweenStyle::Position)] = std::make_unique<PositionKind>();
  kinds[static_cast<int>(nTweenStyle::Scale)] = std::make_unique<ScaleKind>();
  kinds[static_cast<int>(nTweenStyle::Rotation)] = std::make_unique<RotationKind>();
  kinds[static_cast<int>(nTweenStyle::Alpha)] = std::make_unique<AlphaKind>();
  kinds[static_cast<int>(nTweenStyle::Color)] = std::make_unique<ColorKind>();
  kinds[static_cast<int>(nTweenStyle::Width)] = std::make_unique<SideKind<TweenWidth>>();
  kinds[static_cast<int>(nTweenStyle::Height)] = std::make_unique<SideKind<TweenHeight>>();
  kinds[static_cast<int>(nTweenStyle::Delay)] = std::make_unique<DelayKind>();
  kinds[static_cast<int>(nTweenStyle::Slider)] = std::make_unique<SliderKind>();
  kinds[static_cast<int>(nTweenStyle::Volume)] = std::make_unique<VolumeKind>();
  kinds[static_cast<int>(nTweenStyle::Fill)] = std::make_unique<FillKind>();
  kinds[static_cast<int>(nTweenStyle::CameraOrthoSize)] = std::make_unique<OrthoSizeKind>();
  kinds[static_cast<int>(nTweenStyle::PanelClipSize)] = std::make_unique<PanelClipSizeKind>();
  kinds[static_cast<int>(nTweenStyle::Visible)] = std::make_unique<VisibleKind>();
  kinds[static_cast<int>(nTweenStyle::SendMessage)] = std::make_unique<SendMessageKind>();
  kinds[static_cast<int>(nTweenStyle::Destroy)] = std::make_unique<DestroyKind>();
  kinds[static_cast<int>(nTweenStyle::LineMove)] = std::make_unique<LineMoveKind>();
  kinds[static_cast<int>(nTweenStyle::ClearChild)] = std::make_unique<InstantKind>(&ClearChildren);
  kinds[static_cast<int>(nTweenStyle::CameraDepth)] =
      std::make_unique<InstantKind>(&SetCameraDepth);
  // Without an action this style changes nothing; it is still registered so that its steps hand
  // off and the timeline goes on.
  kinds[static_cast<int>(nTweenStyle::LockCamera)] = std::make_unique<InstantKind>(nullptr);
  kinds[static_cast<int>(nTweenStyle::WidgetDepth)] =
      std::make_unique<InstantKind>(&SetWidgetDepth);
  kinds[static_cast<int>(nTweenStyle::AnimCtrl)] =
      std::make_unique<InstantKind>(&ControlTimeline, &ControlTimeline);
  kinds[static_cast<int>(nTweenStyle::PlayAudio)] = std::make_unique<InstantKind>(&PlayAudio);
  kinds[static_cast<int>(nTweenStyle::StopAudio)] = std::make_unique<InstantKind>(&StopAudio);
  kinds[static_cast<int>(nTweenStyle::PlayAudioEx)] = std::make_unique<InstantKind>(&PlayAudioEx);
  kinds[static_cast<int>(nTweenStyle::GuideCondition)] =
      std::make_unique<InstantKind>(&ReportGuideCondition);
  kinds[static_cast<int>(nTweenStyle::PrefabLoad)] = std::make_unique<InstantKind>(&LoadPrefab);
  kinds[static_cast<int>(nTweenStyle::Shiny)] =
      std::make_unique<InstantKind>(&StartShine, &ShineState);
  kinds[static_cast<int>(nTweenStyle::Focus)] = std::make_unique<FocusKind>();
}

// Sets up and plays the tween of a step, and returns true when the step has taken the hand-off.
// The caller must have set the start and end values already. The tween may sit on another object
// than the step's target, so the object is read from the tween.
bool nTweenStepKinds::StartTween(nTweenGroup& group, nTweener& step, UITweener* tween,
                                 bool isRevert) {
  if (tween == nullptr) return false;
  engine::SceneObject& go = tween->Object();
  // An inactive object is switched on so that its tween can play. A TweenVisible is the exception,
  // as showing or hiding the object is its own task and must wait for its end.
  if (!go.ActiveSelf() && dynamic_cast<TweenVisible*>(tween) == nullptr) go.SetActive(true);
  // A speed of 0 counts as 1, which avoids a division by zero. At speed 2, a delay of 0.5 and a
  // duration of 2 become 0.25 and 1.
  float speed = group._Speed != 0 ? group._Speed : 1.0f;
  const nTweenData& d = step.tweener;
  tween->delay = d.delay / speed;
  tween->duration = d.duration / speed;
  tween->style = d.style;
  tween->animationCurve = d.animationCurve;
  tween->ignoreTimeScale = true;
  tween->ResetToBeginning();
  // Forward for both directions: backward play comes from the swapped start and end values, and
  // not from running the tween in reverse.
  tween->PlayForward();
  // The component may be left from an earlier play, so its old finish callbacks are cleared before
  // this play's own is set.
  tween->RemoveAllOnFinished();
  if (step.callback) {
    // A tween of no duration has already ended inside PlayForward; it hands on now rather than
    // leave its group waiting for a finish that has passed.
    if (!tween->Enabled()) {
      Callback<void()> handOff = group.HandOff(isRevert);
      handOff();
      return true;
    }
    tween->SetOnFinished(group.HandOff(isRevert));
    return true;
  }
  // A step that does not ask for the hand-off ends in the group's `empty` instead, and the result
  // tells the group that it was not taken.
  tween->SetOnFinished(Bind(&group, &nTweenGroup::empty));
  return false;
}

bool nTweenStepKinds::HandOffNow(nTweenGroup& group, nTweener& step, bool taken, bool isRevert) {
  // Checking `taken` keeps several instant steps of one group from each handing on: the first that
  // asks for it does so, and the later ones return false.
  if (taken || !step.callback) return false;
  Callback<void()> handOff = group.HandOff(isRevert);
  // Runs within this call, so whatever the hand-off starts has already begun when the step's Start
  // returns.
  handOff();
  return true;
}

}  // namespace vt::ui
