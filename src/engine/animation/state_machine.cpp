/*
 * Lets a scene object run an `EventStateMachine`. Animation plays and method calls leave through
 * the two callbacks set in `Build`; animation ends come back through a listener on the animator,
 * and `Update` feeds in game time. `Build` makes a fresh machine without starting it, so
 * `SetDefinition` or `Start` does that, whichever comes second.
 */
#include "engine/animation/state_machine.h"

#include "base/log.h"
#include "engine/animation/animator.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"

namespace vt::engine {

void StateMachine::Register(ComponentRegistry& registry) {
  registry.Register<StateMachine>([](ComponentDescriber<StateMachine>& d) {
    d.Method("SendEvent", &StateMachine::SendEventByName);
  });
}

void StateMachine::SetDefinition(StateMachineDefinitionPtr definition) {
  definition_ = std::move(definition);
  Build();
  if (started_ && machine_) machine_->Start();
}

void StateMachine::Build() {
  machine_.reset();
  if (!definition_) return;
  machine_ = std::make_unique<EventStateMachine>(definition_);
  machine_->playAnimation = Bind(this, &StateMachine::PlayAnimation);
  machine_->callMethod = Bind(this, &StateMachine::CallMethod);
}

// Shares the definition but builds a machine of its own, because the callbacks bind `this`; the
// source's current state is not carried over.
void StateMachine::OnCloned(const Component& source, const CloneMap& map) {
  definition_ = static_cast<const StateMachine&>(source).definition_;
  Build();
}

void StateMachine::Start() {
  // Set first, so an event sent by a method called while the machine starts goes straight to it
  // instead of into `early_`.
  started_ = true;
  if (!machine_) return;
  machine_->Start();
  auto early = std::move(early_);
  early_.clear();
  for (const std::string& event : early) machine_->SendEvent(event);
}

void StateMachine::OnDestroy() {
  machine_.reset();
}

bool StateMachine::SendEvent(std::string_view event) {
  if (!machine_) return false;
  if (!started_) {
    early_.emplace_back(event);
    // A queued event answers true before it is known whether the start state takes it.
    return true;
  }
  return machine_->SendEvent(event);
}

void StateMachine::SendEventByName(const Value& event) {
  SendEvent(event.AsString());
}

const std::string& StateMachine::CurrentState() const {
  static const std::string kNone;
  return machine_ ? machine_->CurrentState() : kNone;
}

void StateMachine::Update() {
  if (machine_) machine_->Tick(static_cast<float>(Scene().GetTime().DeltaTime()));
}

bool StateMachine::PlayAnimation(const std::string& state, float fadeSeconds) {
  Ref<Animator> animator = GetComponentInChildren<Animator>();
  if (!animator) {
    LogWarning("{}: state machine plays \"{}\" but the model has no animator", Object().Name(),
               state);
    return false;
  }
  // Adds the listener once while the same animator stays in use; adding it on each play would
  // report one end several times.
  if (animator != listenedAnimator_) {
    listenedAnimator_ = animator;
    animator->AddStateEndListener("", Bind(this, &StateMachine::OnAnimatorStateEnd));
  }
  return fadeSeconds > 0 ? animator->CrossFade(state, fadeSeconds) : animator->Play(state);
}

void StateMachine::OnAnimatorStateEnd(const std::string& state) {
  if (machine_) machine_->AnimationEnded(state);
}

void StateMachine::CallMethod(const std::string& method) {
  Object().SendMessage(method);
}

}  // namespace vt::engine
