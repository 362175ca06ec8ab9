/*
 * Stores one-shot callbacks for a role's motions and runs them when their moment comes. Callbacks
 * added directly enter a live list, while those bound from another event wait in a cache list that
 * joins the live one at the next call of its kind. The events and their lists come from pools, so
 * an event must be taken through Create before it is filled and must not be used after Release. A
 * separate receiver passes an animator's end-of-clip events on to a handler.
 */
#include "actors/vtf_action_event.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"

#include "core/logging/x_logger.h"
#include "core/pools/collection_pools.h"

namespace vt::actors {
namespace {

using EntryPool = core::ListPool<Ptr<VTFActionEventAgr>>;

void Append(const VTFActionEvent::Entries& list, VTFActionEvent::OnActionEvent action,
            VTFActionEvent::ObjectArray args) {
  // The list is used unchecked, so the event must hold its lists, as one from Create does.
  list->push_back(VTFActionEventAgr::Create(std::move(action), std::move(args)));
}

bool Fire(const VTFActionEvent::Entries& live, const VTFActionEvent::Entries& cache,
          const Ref<VTFAIRole>& host) {
  if (!live) return false;
  // The cache joins once, before the loop. With A live and B cached, A runs and then B; if A binds
  // C, C waits for the next call, but if A adds D to the live list, D runs after B in this one.
  if (cache && !cache->empty()) {
    live->insert(live->end(), cache->begin(), cache->end());
    cache->clear();
  }
  bool took = false;
  while (!live->empty()) {
    Ptr<VTFActionEventAgr> entry = live->front();
    // Taken out before it runs, so neither a nested call nor a callback that throws can make it
    // run twice. The local Ptr keeps the entry alive meanwhile.
    live->erase(live->begin());
    took = true;
    if (entry) entry->OnAction(host);
  }
  // Also true for a null entry or one without a callback: it tells that something was taken, not
  // that something ran.
  return took;
}

// Adds the entries to the target without emptying the source, so the source must be given up
// afterwards, as BindingEvent does.
void Move(const VTFActionEvent::Entries& from, const VTFActionEvent::Entries& to) {
  if (!from || from->empty() || !to) return;
  to->insert(to->end(), from->begin(), from->end());
}

}  // namespace

Ptr<VTFActionEventAgr> VTFActionEventAgr::Create(OnActionEvent action, ObjectArray args) {
  auto entry = MakePtr<VTFActionEventAgr>();
  entry->onAction = std::move(action);
  entry->args = std::move(args);
  return entry;
}

void VTFActionEventAgr::OnAction(const Ref<VTFAIRole>& host) const {
  if (onAction) onAction(host, args);
}

// Run by the pool for an event being taken; all eight lists are replaced, so none of the
// references left from its last use stay in place.
void VTFActionEvent::TakeLists(VTFActionEvent& event) {
  event.inPool_ = false;
  for (Entries* list :
       {&event.onActive, &event.onUpdate, &event.onStop, &event.onStopMotion, &event.cacheActive,
        &event.cacheUpdate, &event.cacheStop, &event.cacheStopMotion}) {
    *list = EntryPool::Get();
  }
}

void VTFActionEvent::GiveListsBack(VTFActionEvent& event) {
  event.inPool_ = true;
  // The event keeps its references until its next take replaces them.
  for (const Entries& list :
       {event.onActive, event.onUpdate, event.onStop, event.onStopMotion, event.cacheActive,
        event.cacheUpdate, event.cacheStop, event.cacheStopMotion}) {
    if (list) EntryPool::Release(list);
  }
}

Ptr<VTFActionEvent> VTFActionEvent::Create() {
  return pool_.Get();
}

void VTFActionEvent::Release(Ptr<VTFActionEvent> event) {
  if (!event) return;
  // The flag is raised when the pool takes the event back and lowered at the next take, so a
  // repeated release is caught here even if other events were released in between.
  if (event->inPool_) {
    core::XLogger::LogFormat("ObjectPool Release Error [{0}]", {"VTFActionEvent"});
    return;
  }
  pool_.Release(std::move(event));
}

Ptr<VTFActionEvent> VTFActionEvent::Clone(Ptr<VTFActionEvent> event) {
  // A null source still yields a usable event, just an empty one. Otherwise the source is
  // released, so the caller must go on with the copy.
  Ptr<VTFActionEvent> copy = Create();
  copy->BindingEvent(std::move(event));
  return copy;
}

void VTFActionEvent::BindingEvent(Ptr<VTFActionEvent> event) {
  if (!event) return;
  // Goes to the waiting lists, not the live ones, so a call of the same kind that is already
  // running does not pick these up.
  Move(event->onActive, cacheActive);
  Move(event->onUpdate, cacheUpdate);
  Move(event->onStop, cacheStop);
  Move(event->onStopMotion, cacheStopMotion);
  Release(std::move(event));
}

Ptr<VTFActionEvent> VTFActionEventExtension::AddActiveEvent(const Event& event,
                                                            OnActionEvent action,
                                                            ObjectArray args) {
  // Joins the live list, so an entry added by a running active callback is still run in that same
  // call.
  Append(event->onActive, std::move(action), std::move(args));
  return event;
}

Ptr<VTFActionEvent> VTFActionEventExtension::AddUpdateEvent(const Event& event,
                                                            OnActionEvent action,
                                                            ObjectArray args) {
  Append(event->onUpdate, std::move(action), std::move(args));
  return event;
}

Ptr<VTFActionEvent> VTFActionEventExtension::AddStopEvent(const Event& event, OnActionEvent action,
                                                          ObjectArray args) {
  Append(event->onStop, std::move(action), std::move(args));
  return event;
}

Ptr<VTFActionEvent> VTFActionEventExtension::AddStopMotionEvent(const Event& event,
                                                                OnActionEvent action,
                                                                ObjectArray args) {
  Append(event->onStopMotion, std::move(action), std::move(args));
  return event;
}

bool VTFActionEventExtension::CallActive(const Event& event, const Ref<VTFAIRole>& host) {
  // A null event gives false, the same answer as an event with nothing to run.
  return event && Fire(event->onActive, event->cacheActive, host);
}

bool VTFActionEventExtension::CallUpdate(const Event& event, const Ref<VTFAIRole>& host) {
  return event && Fire(event->onUpdate, event->cacheUpdate, host);
}

bool VTFActionEventExtension::CallStop(const Event& event, const Ref<VTFAIRole>& host) {
  return event && Fire(event->onStop, event->cacheStop, host);
}

bool VTFActionEventExtension::CallStopMotion(const Event& event, const Ref<VTFAIRole>& host) {
  return event && Fire(event->onStopMotion, event->cacheStopMotion, host);
}

void VTFAnimationEventReceiver::Listen(engine::Animator& animator) {
  // Later calls do nothing, even with a different animator.
  if (listening_) return;
  listening_ = true;
  animator.AddEventListener(kEventName, Bind(this, [this](const engine::ClipEvent& event) {
                              const auto* value = std::get_if<std::int64_t>(&event.parameter);
                              // A parameter that is not an integer is reported as 0, so the
                              // handler hears of the clip's end all the same.
                              OnAnimatorEventEnd(value ? static_cast<int>(*value) : 0);
                            }));
}

void VTFAnimationEventReceiver::OnAnimatorEventEnd(int value) {
  // Without a handler the event is dropped, not kept for one that is set later.
  if (onEvent) onEvent(value);
}

}  // namespace vt::actors
