/*
 * Reads a state machine definition from JSON and runs it one transition at a time. Start,
 * SendEvent, Tick and AnimationEnded drive it: they hold busy_ while listeners and actions run,
 * then Drain works through the events queued meanwhile. Enter switches the state and RunActions
 * walks its steps, stopping at a wait or a waiting play until Tick or AnimationEnded resumes from
 * nextAction_. current_ points into the definition, whose states must therefore stay in place
 * while a machine uses them.
 */
#include "engine/animation/event_state_machine.h"

#include <fmt/format.h>

#include "base/error.h"
#include "base/log.h"
#include "engine/animation/animation_json_reader.h"

namespace vt::engine {

namespace {

// A missing map is allowed and gives no transitions; a value that is not an object, or a target
// that is not a string, fails.
std::vector<StateMachineTransition> ReadTransitions(const AnimationJsonReader& reader,
                                                    const Json& json, const char* key) {
  std::vector<StateMachineTransition> transitions;
  auto found = json.find(key);
  if (found == json.end()) return transitions;
  if (!found->is_object()) reader.Fail(fmt::format("\"{}\" is not a map of events", key));
  for (const auto& [event, target] : found->items()) {
    if (!target.is_string()) reader.Fail(fmt::format("event \"{}\" names no state", event));
    transitions.push_back({event, target.get<std::string>()});
  }
  return transitions;
}

// The first of play, wait, send and call found in the object decides the kind, so one holding both
// play and wait becomes a play and its wait is ignored.
StateMachineAction ReadAction(const AnimationJsonReader& reader, const Json& json) {
  using Kind = StateMachineAction::Kind;
  StateMachineAction action;
  if (json.contains("play")) {
    action.kind = Kind::Play;
    action.name = reader.Text(json, "play");
    action.seconds = reader.Number(json, "fade", 0);
    action.waitForEnd = json.value("waitForEnd", false);
  } else if (json.contains("wait")) {
    action.kind = Kind::Wait;
    action.seconds = reader.Number(json, "wait", 0);
  } else if (json.contains("send")) {
    action.kind = Kind::Send;
    action.name = reader.Text(json, "send");
  } else if (json.contains("call")) {
    action.kind = Kind::Call;
    action.name = reader.Text(json, "call");
  } else {
    reader.Fail("an action is none of play, wait, send, call");
  }
  return action;
}

}  // namespace

Ptr<StateMachineDefinition> StateMachineDefinition::FromJson(std::string_view text,
                                                             std::string_view fileName) {
  AnimationJsonReader reader(fileName);
  Json json = ParseAnimationJson(reader, text);
  auto definition = MakePtr<StateMachineDefinition>();
  // Exceptions from the JSON library itself, such as for a waitForEnd that is not a boolean, are
  // passed to reader.Fail like the errors found by hand.
  try {
    definition->startState = reader.Text(json, "start", true);
    for (const Json& entry : reader.List(json, "states")) {
      StateMachineStateData state;
      state.name = reader.Text(entry, "name", true);
      for (const Json& action : reader.List(entry, "actions")) {
        state.actions.push_back(ReadAction(reader, action));
      }
      state.transitions = ReadTransitions(reader, entry, "on");
      definition->states.push_back(std::move(state));
    }
    definition->fromAnyState = ReadTransitions(reader, json, "anyState");
  } catch (const Json::exception& error) {
    reader.Fail(error.what());
  }
  // Done once all states are read, so a transition may name a state that comes later in the file.
  definition->Validate(fileName);
  return definition;
}

const StateMachineStateData* StateMachineDefinition::Find(std::string_view name) const {
  for (const StateMachineStateData& state : states) {
    if (state.name == name) return &state;
  }
  return nullptr;
}

const StateMachineStateData* StateMachineDefinition::Target(std::string_view state,
                                                            std::string_view event) const {
  // A state's own transition hides the any-state one for the same event: if "hurt" maps HURT to
  // "ready" and anyState maps HURT to "hurt", the machine goes to "ready".
  if (const StateMachineStateData* from = Find(state)) {
    for (const StateMachineTransition& transition : from->transitions) {
      if (transition.event == event) return Find(transition.target);
    }
  }
  for (const StateMachineTransition& transition : fromAnyState) {
    if (transition.event == event) return Find(transition.target);
  }
  return nullptr;
}

// Once this has passed, a null from Target for an existing state means that the event has no
// transition there, not that its target is missing.
void StateMachineDefinition::Validate(std::string_view what) const {
  if (Find(startState) == nullptr) {
    throw ArgumentError(fmt::format("{}: start state \"{}\" is not a state", what, startState));
  }
  auto check = [&](const StateMachineTransition& transition) {
    if (Find(transition.target) == nullptr) {
      throw ArgumentError(fmt::format("{}: event \"{}\" leads to unknown state \"{}\"", what,
                                      transition.event, transition.target));
    }
  };
  for (const StateMachineStateData& state : states) {
    for (const auto& transition : state.transitions) check(transition);
  }
  for (const auto& transition : fromAnyState) check(transition);
}

EventStateMachine::EventStateMachine(StateMachineDefinitionPtr definition)
    : definition_(std::move(definition)) {
  if (!definition_) ThrowNull("state machine definition");
  queue_.reserve(4);
}

EventStateMachine::~EventStateMachine() {
  ReleaseRefs();
}

const std::string& EventStateMachine::CurrentState() const {
  // Static, because a reference is returned and there is no state name to refer to before the
  // start.
  static const std::string kNone;
  return current_ != nullptr ? current_->name : kNone;
}

void EventStateMachine::Start() {
  const StateMachineStateData* start = definition_->Find(definition_->startState);
  if (start == nullptr) {
    LogError("state machine: start state \"{}\" is not a state", definition_->startState);
    return;
  }
  if (busy_) {
    // Started from a listener: take it as an event of its own after the one under way.
    queue_.emplace_back();
    return;
  }
  busy_ = true;
  Enter(*start, "");
  busy_ = false;
  Drain();
}

// True while busy means only that the event was queued. It is looked up when Drain reaches it, and
// may lead nowhere by then.
bool EventStateMachine::SendEvent(std::string_view event) {
  if (current_ == nullptr) return false;
  if (busy_) {
    queue_.emplace_back(event);
    return true;
  }
  const StateMachineStateData* target = definition_->Target(current_->name, event);
  if (target == nullptr) return false;
  busy_ = true;
  Enter(*target, std::string(event));
  busy_ = false;
  Drain();
  return true;
}

void EventStateMachine::Drain() {
  int transitions = 0;
  while (!queue_.empty() && !busy_) {
    std::string event = std::move(queue_.front());
    queue_.erase(queue_.begin());
    // An empty string is the start request that Start queues. Targets are looked up only now,
    // because earlier events in the queue may have changed the state.
    const StateMachineStateData* target = event.empty()
                                              ? definition_->Find(definition_->startState)
                                              : definition_->Target(CurrentState(), event);
    if (target == nullptr) continue;
    // Events without a target are not counted, nor is the entry made before Drain was called. The
    // 64th transition is still taken; the 65th clears the queue, so two states that keep sending
    // each other on cannot hang the caller.
    if (++transitions > kMaxTransitionsPerCall) {
      LogError("state machine: events keep changing state (at \"{}\"); the rest are dropped",
               CurrentState());
      queue_.clear();
      return;
    }
    busy_ = true;
    Enter(*target, event);
    busy_ = false;
  }
}

// Exit listeners run while current_ is still the old state, onTransition and the enter listeners
// once it is the new one, and the actions last. Resetting the step position and both waits drops
// whatever the old state was holding, so entering the same state again begins at its first step.
void EventStateMachine::Enter(const StateMachineStateData& state, const std::string& event) {
  std::string from = CurrentState();
  if (current_ != nullptr) Notify(from, false);
  current_ = &state;
  ++entries_;
  nextAction_ = 0;
  waitLeft_ = 0;
  waitingForAnimation_.clear();
  onTransition(from, state.name, event);
  Notify(state.name, true);
  RunActions();
}

void EventStateMachine::Notify(const std::string& state, bool enter) {
  // A listener may add listeners; walk by index over the ones there now.
  std::size_t count = listeners_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (listeners_[i].enter == enter && listeners_[i].state == state) {
      // Copied first, because a listener that adds another can make listeners_ reallocate while
      // the call is running.
      Callback<void()> call = listeners_[i].call;
      call();
    }
  }
  // Left until after the loop, since erasing inside it would shift the indexes still to be
  // visited.
  std::erase_if(listeners_, [](const Listener& listener) { return !listener.call.IsAlive(); });
}

void EventStateMachine::RunActions() {
  std::uint64_t entry = entries_;
  while (current_ != nullptr && nextAction_ < current_->actions.size()) {
    // The index moves on before the step runs, so resuming after a wait continues with the
    // following step instead of waiting again.
    const StateMachineAction& action = current_->actions[nextAction_++];
    switch (action.kind) {
      case StateMachineAction::Kind::Play:
        if (playAnimation(action.name, action.seconds) && action.waitForEnd) {
          waitingForAnimation_ = action.name;
          return;
        }
        break;
      case StateMachineAction::Kind::Wait:
        if (action.seconds > 0) {
          waitLeft_ = action.seconds;
          return;
        }
        break;
      case StateMachineAction::Kind::Send:
        // busy_ is held whenever steps run, so the event can only be queued here; the caller's
        // Drain takes it after this method returns.
        queue_.push_back(action.name);
        // An event that leaves the state ends its steps; one that means nothing here does not.
        if (definition_->Target(current_->name, action.name) != nullptr) return;
        break;
      case StateMachineAction::Kind::Call: callMethod(action.name); break;
    }
    if (entries_ != entry) return;  // an action changed the state
  }
}

void EventStateMachine::Tick(float seconds) {
  if (current_ == nullptr || waitLeft_ <= 0 || busy_) return;
  waitLeft_ -= seconds;
  if (waitLeft_ > 0) return;
  // Time beyond the wait is not carried over: with 0.5 left, a tick of 0.7 ends the wait, and a
  // wait that follows gets its full length.
  waitLeft_ = 0;
  busy_ = true;
  RunActions();
  busy_ = false;
  Drain();
}

void EventStateMachine::AnimationEnded(std::string_view state) {
  if (current_ == nullptr || busy_ || waitingForAnimation_.empty() ||
      waitingForAnimation_ != state) {
    return;
  }
  // Cleared before the steps go on, because the next play may store a new name to wait for.
  waitingForAnimation_.clear();
  busy_ = true;
  RunActions();
  busy_ = false;
  Drain();
}

// The name is not checked against the definition, so a listener for an unknown state is never
// called. Adding one for a state already entered does not call it until the next entry.
void EventStateMachine::AddEnterListener(std::string_view state, Callback<void()> listener) {
  listeners_.push_back({std::string(state), true, std::move(listener)});
}

void EventStateMachine::AddExitListener(std::string_view state, Callback<void()> listener) {
  listeners_.push_back({std::string(state), false, std::move(listener)});
}

}  // namespace vt::engine
