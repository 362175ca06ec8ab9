#pragma once

#include <any>
#include <functional>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_base_mono.h"
#include "core/pools/object_pool.h"

namespace vt::engine {
class Animator;
}

namespace vt::actors {

class VTFAIRole;

// One callback hung on what a battle role does, with the arguments it is handed.
class VTFActionEventAgr {
 public:
  using ObjectArray = std::vector<std::any>;
  using OnActionEvent = std::function<void(const Ref<VTFAIRole>& host, const ObjectArray& args)>;

  OnActionEvent onAction;
  ObjectArray args;

  static Ptr<VTFActionEventAgr> Create(OnActionEvent action, ObjectArray args = {});
  // Runs the callback, when there is one, with the host role and the arguments.
  void OnAction(const Ref<VTFAIRole>& host) const;
  void Release() {}
};

// The one-shot callbacks a caller hangs on a role's next motion, move or action: run when it
// starts, on every step of a move, when it stops and when the playing clip ends. Each entry
// runs at most once. Events are pooled, since a battle starts several motions per role a second;
// an event handed to a role belongs to it, which releases it after taking its callbacks.
class VTFActionEvent {
 public:
  using Entries = Ptr<std::vector<Ptr<VTFActionEventAgr>>>;
  using OnActionEvent = VTFActionEventAgr::OnActionEvent;
  using ObjectArray = VTFActionEventAgr::ObjectArray;

  Entries onActive;
  Entries onUpdate;
  Entries onStop;
  Entries onStopMotion;
  // Entries bound from another event, waiting for the next call of their kind.
  Entries cacheActive;
  Entries cacheUpdate;
  Entries cacheStop;
  Entries cacheStopMotion;

  // A fresh event from the pool, all its lists empty.
  static Ptr<VTFActionEvent> Create();
  // Back to the pool; null is ignored, and the pool refuses an event released twice in a row.
  static void Release(Ptr<VTFActionEvent> event);
  // A new event holding the callbacks of `event` for its next calls; `event` is released.
  static Ptr<VTFActionEvent> Clone(Ptr<VTFActionEvent> event);
  static core::ObjectPool<VTFActionEvent>& Pool() { return pool_; }

  // Moves the live callbacks of `event` into this event's waiting lists and releases `event`.
  // Bound entries wait for the next call of their kind, so a callback that binds a new one of
  // its own kind does not run it again at once.
  void BindingEvent(Ptr<VTFActionEvent> event);

 private:
  // True while the event lies in the pool, so that a second release is refused wherever it
  // falls, not only right after the first: two events must never share their lists.
  bool inPool_ = false;

  static void TakeLists(VTFActionEvent& event);
  static void GiveListsBack(VTFActionEvent& event);
  static inline core::ObjectPool<VTFActionEvent> pool_{&TakeLists, &GiveListsBack};
};

// The chainable operations that fill an event and fire it.
class VTFActionEventExtension {
 public:
  using Event = Ptr<VTFActionEvent>;
  using OnActionEvent = VTFActionEvent::OnActionEvent;
  using ObjectArray = VTFActionEvent::ObjectArray;

  static Event AddActiveEvent(const Event& event, OnActionEvent action, ObjectArray args = {});
  static Event AddUpdateEvent(const Event& event, OnActionEvent action, ObjectArray args = {});
  static Event AddStopEvent(const Event& event, OnActionEvent action, ObjectArray args = {});
  static Event AddStopMotionEvent(const Event& event, OnActionEvent action, ObjectArray args = {});

  // Whether the event has the list at all, not whether it holds entries.
  static bool HasActive(const Event& event) { return event && event->onActive; }
  static bool HasUpdate(const Event& event) { return event && event->onUpdate; }
  static bool HasStop(const Event& event) { return event && event->onStop; }
  static bool HasStopMotion(const Event& event) { return event && event->onStopMotion; }

  // Each fires its kind: waiting entries join the live ones, then every entry is taken and run
  // in order, those added meanwhile included. True when at least one entry was taken. A callback
  // that throws leaves the entries after it for the next call.
  static bool CallActive(const Event& event, const Ref<VTFAIRole>& host);
  static bool CallUpdate(const Event& event, const Ref<VTFAIRole>& host);
  static bool CallStop(const Event& event, const Ref<VTFAIRole>& host);
  static bool CallStopMotion(const Event& event, const Ref<VTFAIRole>& host);
};

// Forwards the end-of-clip events of the animator on its object ("OnAnimatorEventEnd" with an
// integer) to whoever plays that animator: the battle role sets `onEvent`.
class VTFAnimationEventReceiver : public core::VTMono {
 public:
  std::function<void(int)> onEvent;

  // Hears `animator`'s events of that name from now on, for as long as this component lives;
  // once (a clone listens anew to its own animator).
  void Listen(engine::Animator& animator);
  void OnAnimatorEventEnd(int value);

  static constexpr const char* kEventName = "OnAnimatorEventEnd";

 private:
  bool listening_ = false;
};

}  // namespace vt::actors
