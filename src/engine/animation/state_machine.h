#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/event_state_machine.h"
#include "engine/scene/component.h"

namespace vt::engine {

class Animator;
class ComponentRegistry;

// An event-driven state machine on a scene object, authored with its model (a soldier reacts to
// "DIE", "HURT", "READY"...). Its plays go to the object's `Animator` and wait for its state
// ends; its calls are messages by name to the object's components; its waits run on game time.
// Events sent before it starts are kept and taken once it has entered its start state.
class StateMachine : public Component {
 public:
  void SetDefinition(StateMachineDefinitionPtr definition);
  const StateMachineDefinitionPtr& Definition() const { return definition_; }

  // Takes the event's transition; false when it means nothing in the current state.
  bool SendEvent(std::string_view event);
  const std::string& CurrentState() const;
  // Null until a definition is set.
  EventStateMachine* Machine() { return machine_.get(); }

  static void Register(ComponentRegistry& registry);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnCloned(const Component& source, const CloneMap& map) override;

 private:
  void Build();
  bool PlayAnimation(const std::string& state, float fadeSeconds);
  void CallMethod(const std::string& method);
  void OnAnimatorStateEnd(const std::string& state);
  void SendEventByName(const Value& event);

  StateMachineDefinitionPtr definition_;
  std::unique_ptr<EventStateMachine> machine_;
  Ref<Animator> listenedAnimator_;
  bool started_ = false;
  std::vector<std::string> early_;  // events sent before the start
};

}  // namespace vt::engine
