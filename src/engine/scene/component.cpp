/*
 * Passes a component's requests on to its object and scene, after checks on its own flags.
 * Changing the enabled flag records it and lets the scene work out which hooks are due. Routines
 * and calls by name are held by the scene's runner with this component as their owner, so those
 * calls need a component that already sits on an object.
 */
#include "engine/scene/component.h"

#include "base/log.h"
#include "engine/describe/component_registry.h"
#include "engine/routines/routine_runner.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vt::engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
  return Object().GetTransform();
}

Scene& Component::Scene() const {
  return Object().Scene();
}

std::string Component::TypeName() const {
  return description_ != nullptr ? description_->Name() : ShortTypeName(typeid(*this));
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an object there is no scene to tell; the flag is kept and read by a later refresh.
  if (object_ != nullptr && !destroyed_) Scene().RefreshComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
  return !destroyed_ && enabled_ && object_ != nullptr && object_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (destroyed_ || object_ == nullptr || !object_->ActiveInHierarchy()) {
    LogWarning("routine not started: {} on '{}' is {}", TypeName(),
               object_ ? object_->Name() : std::string(), destroyed_ ? "destroyed" : "inactive");
    return RoutineHandle();
  }
  return Scene().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  Scene().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
  Scene().Routines().StopAllOf(*this);
}

void Component::Invoke(std::string_view name, double delay) {
  if (destroyed_) return;
  // An interval of 0 stands for a single call, which is why `InvokeRepeating` must refuse it.
  Scene().Routines().Invoke(*this, name, delay, 0.0);
}

void Component::InvokeRepeating(std::string_view name, double delay, double interval) {
  if (destroyed_) return;
  // Written as a negated comparison so that NaN, which compares false with everything, is refused
  // too.
  if (!(interval > 0.0)) throw ArgumentError("a repeating call needs an interval above 0");
  Scene().Routines().Invoke(*this, name, delay, interval);
}

void Component::CancelInvoke(std::string_view name) {
  Scene().Routines().CancelInvoke(*this, name);
}

void Component::CancelInvoke() {
  Scene().Routines().CancelInvokes(*this);
}

bool Component::IsInvoking(std::string_view name) const {
  return Scene().Routines().IsInvoking(*this, name);
}

bool Component::IsInvoking() const {
  return Scene().Routines().IsInvoking(*this);
}

void Component::SendMessage(std::string_view name, const Value& argument) const {
  Object().SendMessage(name, argument);
}

}  // namespace vt::engine
