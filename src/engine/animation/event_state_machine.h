#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"

namespace vt::engine {

// One step a state runs when it is entered. Steps run in order; a wait, or a play that waits
// for its animation's end, holds the steps after it.
struct StateMachineAction {
  enum class Kind {
    Play,  // play animation state `name` (cross-fading over `seconds` when above 0)
    Wait,  // wait `seconds` of game time
    Send,  // send event `name` to this machine
    Call,  // call method `name` on the object's components
  };
  Kind kind = Kind::Play;
  std::string name;
  float seconds = 0;
  bool waitForEnd = false;  // Play: hold the next steps until the animation state ends
};

struct StateMachineTransition {
  std::string event;
  std::string target;
};

struct StateMachineStateData {
  std::string name;
  std::vector<StateMachineAction> actions;
  std::vector<StateMachineTransition> transitions;
};

// The authored shape of an event-driven state machine: its states, the transitions taken on
// named events from each state and from any state, and the state it starts in.
struct StateMachineDefinition {
  // Reads a state machine file (JSON) and validates it; errors throw ArgumentError naming
  // `fileName`:
  //   {"start": "ready",
  //    "states": [{"name": "hurt", "actions": [{"play": "hurt", "fade": 0.1, "waitForEnd": true},
  //                                           {"wait": 0.5}, {"call": "Flash"}, {"send": "DONE"}],
  //                "on": {"DONE": "ready"}}, ...],
  //    "anyState": {"DIE": "dead", "HURT": "hurt"}}
  static Ptr<StateMachineDefinition> FromJson(std::string_view text, std::string_view fileName);

  std::vector<StateMachineStateData> states;
  std::vector<StateMachineTransition> fromAnyState;
  std::string startState;

  const StateMachineStateData* Find(std::string_view name) const;
  // The state an event leads to from `state`: its own transitions first, then those from any
  // state; null when the event means nothing there.
  const StateMachineStateData* Target(std::string_view state, std::string_view event) const;
  // Throws ArgumentError naming `what` when a transition or the start names no state.
  void Validate(std::string_view what) const;
};

using StateMachineDefinitionPtr = Ptr<const StateMachineDefinition>;

// Runs a state machine definition: takes transitions on events, calls enter and exit
// listeners, and steps through each state's actions. Events sent while it is busy (from a
// listener or an action) wait their turn, so listeners never see a half-made transition. The
// owner connects it to time, an animator and the object's methods.
class EventStateMachine : public Trackable {
 public:
  explicit EventStateMachine(StateMachineDefinitionPtr definition);
  ~EventStateMachine() override;

  const StateMachineDefinition& Definition() const { return *definition_; }

  // Enters the start state (again, when already started).
  void Start();
  bool Started() const { return current_ != nullptr; }
  const std::string& CurrentState() const;

  // Takes the event's transition; false when it means nothing in the current state. While
  // busy, the event is queued and true is returned.
  bool SendEvent(std::string_view event);
  // Game time passed, for waits.
  void Tick(float seconds);
  // An animation state ended, for plays that wait for it.
  void AnimationEnded(std::string_view state);

  void AddEnterListener(std::string_view state, Callback<void()> listener);
  void AddExitListener(std::string_view state, Callback<void()> listener);
  Callback<void(const std::string& from, const std::string& to, const std::string& event)>
      onTransition;

  // How the actions reach the outside world. `playAnimation` answers whether the animation
  // started; a play that waits for its end goes on at once when it did not.
  Callback<bool(const std::string& state, float fadeSeconds)> playAnimation;
  Callback<void(const std::string& method)> callMethod;

  // A chain of transitions longer than this in one call is a loop in the definition.
  static constexpr int kMaxTransitionsPerCall = 64;

 private:
  struct Listener {
    std::string state;
    bool enter;
    Callback<void()> call;
  };

  void Enter(const StateMachineStateData& state, const std::string& event);
  void RunActions();
  void Drain();
  void Notify(const std::string& state, bool enter);

  StateMachineDefinitionPtr definition_;
  const StateMachineStateData* current_ = nullptr;
  std::size_t nextAction_ = 0;
  float waitLeft_ = 0;
  std::string waitingForAnimation_;
  std::vector<std::string> queue_;
  std::vector<Listener> listeners_;
  bool busy_ = false;
  std::uint64_t entries_ = 0;  // counts state entries, so a step can tell it was left
};

}  // namespace vt::engine
