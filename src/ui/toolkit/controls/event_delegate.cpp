/*
 * Holds and runs the entries of callback lists, each either a direct callback or a component's
 * method found by name through its description. The single-entry forms resolve the entry once with
 * Cache and then run the callback or go through Invoke. The list forms share Walk, which tolerates
 * entries that change the list while it runs. Adding compares entries first, so the same callback
 * or the same target and method is not added twice.
 */
#include "ui/toolkit/controls/event_delegate.h"

#include "base/log.h"
#include "engine/describe/component_description.h"
#include "engine/scene/clone_map.h"

namespace vt::ui {

// The fixed value wins over the object. Without a field name the object itself is the value;
// otherwise the field is read afresh on each call. A missing object, description or field gives a
// null value.
engine::Value EventDelegate::Parameter::value() const {
  if (!mValue.IsNull()) return mValue;
  engine::Component* component = obj.Get();
  if (component == nullptr) return engine::Value();
  if (field.empty()) return engine::Value(obj);
  const engine::ComponentDescription* d = component->Description();
  const engine::FieldDescription* f = d != nullptr ? d->FindField(field) : nullptr;
  return f != nullptr ? f->get(*component) : engine::Value();
}

// For a named entry this checks only that there is a target and a name, not that the description
// lists the method, so Execute can still return false on a valid entry.
bool EventDelegate::isValid() const {
  if (mRawDelegate) return static_cast<bool>(mCachedCallback);
  return mTarget && !mMethodName.empty();
}

// Dropping mCached matters: the next run must look the method up again for the new target. oneShot
// is left as it was.
void EventDelegate::Clear() {
  mTarget = nullptr;
  mMethodName.clear();
  mParameters.clear();
  mCachedCallback = nullptr;
  mRawDelegate = false;
  mCached = false;
  mHasMethod = false;
  mTakesValue = false;
  mArgs.clear();
}

// An empty callback leaves the entry cleared, so it counts as neither direct nor valid.
void EventDelegate::Set(Callback call) {
  Clear();
  if (!call) return;
  // A callback is kept as it is: bound callbacks already skip an owner that is gone.
  mCachedCallback = std::move(call);
  mRawDelegate = true;
  mCached = true;
}

void EventDelegate::Set(Ref<engine::Component> target, std::string methodName) {
  Clear();
  mTarget = std::move(target);
  mMethodName = std::move(methodName);
}

// Keeps only flags, not the method description, which Invoke looks up on every call. The result,
// found or not, stands until Clear.
void EventDelegate::Cache() {
  mCached = true;
  if (mRawDelegate) return;
  engine::Component* target = mTarget.Get();
  const engine::ComponentDescription* d = target != nullptr ? target->Description() : nullptr;
  const engine::MethodDescription* m = d != nullptr ? d->FindMethod(mMethodName) : nullptr;
  mHasMethod = m != nullptr;
  mTakesValue = m != nullptr && m->takesValue;
}

// True means the method was called, even if it threw: the exception is logged and goes no further.
// False means the target or method could not be found.
bool EventDelegate::Invoke(const engine::Value& arg) {
  engine::Component* target = mTarget.Get();
  if (target == nullptr) return false;
  const engine::ComponentDescription* d = target->Description();
  const engine::MethodDescription* m = d != nullptr ? d->FindMethod(mMethodName) : nullptr;
  if (m == nullptr) return false;
  try {
    m->call(*target, arg);
  } catch (const std::exception& error) {
    LogError("Error calling {}.{}: {}", target->TypeName(), mMethodName, error.what());
  }
  return true;
}

bool EventDelegate::Execute() {
  if (!mCached) Cache();
  if (mRawDelegate) {
    if (!mCachedCallback.IsAlive()) return false;
    mCachedCallback();
    return true;
  }
  if (!mHasMethod) return false;
  engine::Value arg;
  // Only the first parameter is passed on, and its value is read at the time of the call.
  if (mTakesValue && !mParameters.empty()) arg = mParameters[0].value();
  return Invoke(arg);
}

bool EventDelegate::Execute(const engine::Value& arg, bool useCache) {
  if (!mCached) Cache();
  // A direct callback takes no argument, so arg is dropped, and in this overload it runs only with
  // useCache set.
  if (useCache && mRawDelegate && mCachedCallback) {
    if (!mCachedCallback.IsAlive()) return false;
    mCachedCallback();
    return true;
  }
  if (mRawDelegate || !mHasMethod) return false;
  if (arg.IsNull()) return Invoke(engine::Value());
  if (useCache) {
    // The one-element argument array is kept for later calls, its element replaced each time.
    if (mArgs.size() != 1) mArgs.assign(1, engine::Value());
    mArgs[0] = arg;
    return Invoke(mArgs[0]);
  }
  return Invoke(arg);
}

bool EventDelegate::ExecuteNoCache(const std::vector<engine::Value>& args) {
  if (!mCached) Cache();
  if (mRawDelegate) {
    if (!mCachedCallback.IsAlive()) return false;
    mCachedCallback();
    return true;
  }
  if (!mHasMethod) return false;
  // Methods take at most one value, so elements after the first are ignored.
  return Invoke(args.empty() ? engine::Value() : args[0]);
}

// A direct entry never equals a named one. Parameters and oneShot play no part in the comparison.
bool EventDelegate::operator==(const EventDelegate& other) const {
  if (mRawDelegate || other.mRawDelegate) {
    return mRawDelegate == other.mRawDelegate && mCachedCallback == other.mCachedCallback;
  }
  return mTarget == other.mTarget && mMethodName == other.mMethodName;
}

bool EventDelegate::operator==(const Callback& call) const {
  return mRawDelegate && mCachedCallback == call;
}

template <class Run>
void EventDelegate::Walk(EventDelegateList& list, Run run) {
  if (!list) return;
  for (int i = 0; i < list.Count();) {
    // This copy of the pointer keeps the entry alive if it removes itself from the list while
    // running.
    Ptr<EventDelegate> del = list[i];
    if (!del) {
      ++i;
      continue;
    }
    run(*del);
    if (i >= list.Count()) break;
    // The entry may have removed itself (or others) while running: only a one-shot entry that
    // is still in its place is taken out, and the index then stays.
    if (list[i] != del) continue;
    if (del->oneShot) {
      list.RemoveAt(i);
      continue;
    }
    ++i;
  }
}

void EventDelegate::Execute(EventDelegateList& list) {
  Walk(list, [](EventDelegate& del) { GuardedCall("EventDelegate", [&] { del.Execute(); }); });
}

void EventDelegate::Execute(EventDelegateList& list, const engine::Value& arg, bool useCache) {
  Walk(list, [&](EventDelegate& del) {
    GuardedCall("EventDelegate", [&] { del.Execute(arg, useCache); });
  });
}

void EventDelegate::ExecuteNoCache(EventDelegateList& list,
                                   const std::vector<engine::Value>& args) {
  Walk(list, [&](EventDelegate& del) {
    GuardedCall("EventDelegate", [&] { del.ExecuteNoCache(args); });
  });
}

bool EventDelegate::IsValid(const EventDelegateList& list) {
  if (!list) return false;
  for (const Ptr<EventDelegate>& del : list.Items()) {
    if (del && del->isValid()) return true;
  }
  return false;
}

// Replaces the whole list with one entry, which is returned so that the caller can adjust it or
// remove it later.
Ptr<EventDelegate> EventDelegate::Set(EventDelegateList& list, Callback call) {
  if (!list) return nullptr;
  list.Clear();
  auto del = MakePtr<EventDelegate>(std::move(call));
  list.Add(del);
  return del;
}

// Unlike Add, this stores the given entry itself, so later changes to it show in the list. A null
// entry just empties the list.
void EventDelegate::Set(EventDelegateList& list, const Ptr<EventDelegate>& del) {
  if (!list) return;
  list.Clear();
  if (del) list.Add(del);
}

Ptr<EventDelegate> EventDelegate::Add(EventDelegateList& list, Callback call, bool oneShot) {
  if (!list) {
    LogWarning("{}", kNullListWarning);
    return nullptr;
  }
  for (const Ptr<EventDelegate>& del : list.Items()) {
    // The existing entry is returned unchanged, so its own oneShot stays even if a different one
    // was asked for.
    if (del && *del == call) return del;
  }
  auto del = MakePtr<EventDelegate>(std::move(call));
  del->oneShot = oneShot;
  list.Add(del);
  return del;
}

void EventDelegate::Add(EventDelegateList& list, const Ptr<EventDelegate>& ev, bool oneShot) {
  if (!ev) return;
  // A direct entry is added through its callback, which gives the list a new entry instead of
  // sharing this one.
  if (ev->mRawDelegate || !ev->mTarget || ev->mMethodName.empty()) {
    Add(list, ev->mCachedCallback, oneShot);
    return;
  }
  if (!list) {
    LogWarning("{}", kNullListWarning);
    return;
  }
  for (const Ptr<EventDelegate>& del : list.Items()) {
    // Parameters are not compared: the same target and method with other parameters counts as
    // present and is not added.
    if (del && *del == *ev) return;
  }
  auto copy = MakePtr<EventDelegate>(ev->mTarget, ev->mMethodName);
  copy->oneShot = oneShot;
  copy->mParameters = ev->mParameters;
  list.Add(copy);
}

void EventDelegate::CopyNamed(const EventDelegateList& from, EventDelegateList& to,
                              const engine::CloneMap& map) {
  if (!from) return;
  for (const Ptr<EventDelegate>& del : from.Items()) {
    if (!del || del->mRawDelegate || !del->mTarget) continue;
    auto copy = MakePtr<EventDelegate>(map.Map(del->mTarget), del->mMethodName);
    copy->mParameters = del->mParameters;
    // Parameter objects are mapped as well as the target, or the clone's calls would read their
    // arguments from the original's components.
    for (Parameter& parameter : copy->mParameters) parameter.obj = map.Map(parameter.obj);
    Add(to, copy, del->oneShot);
  }
}

bool EventDelegate::Remove(EventDelegateList& list, const Callback& call) {
  if (!list) return false;
  for (int i = 0; i < list.Count(); ++i) {
    if (list[i] && *list[i] == call) {
      list.RemoveAt(i);
      return true;
    }
  }
  return false;
}

// Matches by equality, not identity, so a separate entry with the same target and method removes
// the first one like it.
bool EventDelegate::Remove(EventDelegateList& list, const Ptr<EventDelegate>& ev) {
  if (!list || !ev) return false;
  for (int i = 0; i < list.Count(); ++i) {
    if (list[i] && *list[i] == *ev) {
      list.RemoveAt(i);
      return true;
    }
  }
  return false;
}

}  // namespace vt::ui
