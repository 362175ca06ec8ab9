#pragma once

#include <string>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "engine/describe/value.h"
#include "engine/scene/component.h"

namespace vt::engine {
class CloneMap;
}

namespace vt::ui {

class EventDelegate;

// The callback lists of controls, tweeners and timelines: shared, possibly absent, safe to
// change while being run.
using EventDelegateList = List<Ptr<EventDelegate>>;

// One entry of a control's callback list: a direct callback, or a named method of a component
// with its parameters, as UI templates store them. Named methods are those the component's
// description lists (callable by name).
class EventDelegate {
 public:
  using Callback = vt::Callback<void()>;

  // Where an argument of a named method comes from: a fixed value, a field of an object's
  // component, or the object itself.
  class Parameter {
   public:
    Parameter() = default;
    explicit Parameter(engine::Value value) : mValue(std::move(value)) {}
    Parameter(Ref<engine::Component> component, std::string fieldName)
        : obj(std::move(component)), field(std::move(fieldName)) {}

    Ref<engine::Component> obj;
    std::string field;
    engine::Value mValue;
    bool cached = false;

    engine::Value value() const;
  };

  EventDelegate() = default;
  explicit EventDelegate(Callback call) { Set(std::move(call)); }
  EventDelegate(Ref<engine::Component> target, std::string methodName) {
    Set(std::move(target), std::move(methodName));
  }

  bool oneShot = false;

  const Ref<engine::Component>& target() const { return mTarget; }
  const std::string& methodName() const { return mMethodName; }
  std::vector<Parameter>& parameters() { return mParameters; }
  const std::vector<Parameter>& parameters() const { return mParameters; }
  bool isValid() const;
  bool isRaw() const { return mRawDelegate; }
  const Callback& callback() const { return mCachedCallback; }

  void Set(Callback call);
  void Set(Ref<engine::Component> target, std::string methodName);
  void Clear();

  // Runs the entry; false when nothing was called.
  bool Execute();
  bool Execute(const engine::Value& arg, bool useCache);
  bool ExecuteNoCache(const std::vector<engine::Value>& args);

  // The same callback, or the same target and method.
  bool operator==(const EventDelegate& other) const;
  bool operator==(const Callback& call) const;

  // The list forms; a null list does nothing (and warns when added to).
  static void Execute(EventDelegateList& list);
  static void Execute(EventDelegateList& list, const engine::Value& arg, bool useCache);
  static void ExecuteNoCache(EventDelegateList& list, const std::vector<engine::Value>& args);
  static bool IsValid(const EventDelegateList& list);
  static Ptr<EventDelegate> Set(EventDelegateList& list, Callback call);
  static void Set(EventDelegateList& list, const Ptr<EventDelegate>& del);
  static Ptr<EventDelegate> Add(EventDelegateList& list, Callback call, bool oneShot = false);
  static void Add(EventDelegateList& list, const Ptr<EventDelegate>& ev, bool oneShot);
  static bool Remove(EventDelegateList& list, const Callback& call);
  static bool Remove(EventDelegateList& list, const Ptr<EventDelegate>& ev);
  // For a cloned control: the entries of `from` that call named methods (those a template
  // bound) are added to `to`, calling the clone's own components. Direct callbacks belong to
  // whoever set them and stay with the original.
  static void CopyNamed(const EventDelegateList& from, EventDelegateList& to,
                        const engine::CloneMap& map);

  static constexpr const char* kNullListWarning =
      "Attempting to add a callback to a list that's null";

 private:
  void Cache();
  bool Invoke(const engine::Value& arg);
  template <class Run>
  static void Walk(EventDelegateList& list, Run run);

  Ref<engine::Component> mTarget;
  std::string mMethodName;
  std::vector<Parameter> mParameters;
  Callback mCachedCallback;
  bool mRawDelegate = false;
  bool mCached = false;
  bool mTakesValue = false;
  bool mHasMethod = false;
  std::vector<engine::Value> mArgs;
};

}  // namespace vt::ui
