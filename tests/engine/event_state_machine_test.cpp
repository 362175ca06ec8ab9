/*
 * Runs a small state machine by hand, with its animation, method and transition callbacks writing
 * to a log that the tests compare. Entering a state runs its actions in order, and an action may
 * hold back the rest until an animation ends or enough time has been ticked. Nothing advances by
 * itself: the tests call Start first, then supply events, ends of animations and time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/event_state_machine.h"
#include "support/log_expectations.h"

namespace vt::engine {
namespace {

using Kind = StateMachineAction::Kind;

// A soldier's reactions: hurt plays and returns to idle, death plays, waits and vanishes.
Ptr<StateMachineDefinition> Soldier() {
  auto definition = MakePtr<StateMachineDefinition>();
  definition->startState = "idle";
  // Each entry is a name, the actions run on entry, and the state's own transitions. The true on
  // hurt's Play holds back the DONE that follows until that animation ends.
  definition->states = {
      {"idle", {{Kind::Play, "idle", 0.1f}}, {}},
      {"hurt", {{Kind::Play, "hurt", 0, true}, {Kind::Send, "DONE"}}, {{"DONE", "idle"}}},
      {"die", {{Kind::Play, "die"}, {Kind::Wait, "", 1.0f}, {Kind::Call, "Vanish"}}, {}},
      {"win", {{Kind::Play, "win"}}, {{"HURT", "win"}}},
  };
  // Valid in any state unless the state answers the same event itself, as win does with HURT.
  definition->fromAnyState = {{"DIE", "die"}, {"HURT", "hurt"}, {"RESET", "idle"}, {"WIN", "win"}};
  // Throws on a bad definition, so a mistyped state name here fails at once.
  definition->Validate("soldier");
  return definition;
}

class EventStateMachineTest : public ::testing::Test {
 protected:
  EventStateMachineTest() : machine(Soldier()) {
    machine.playAnimation =
        Unbound<bool(const std::string&, float)>([this](const std::string& state, float fade) {
          log.push_back("play " + state);
          return true;
        });
    machine.callMethod = Unbound<void(const std::string&)>(
        [this](const std::string& method) { log.push_back("call " + method); });
    machine.onTransition =
        Unbound<void(const std::string&, const std::string&, const std::string&)>(
            [this](const std::string& from, const std::string& to, const std::string& event) {
              log.push_back(from + ">" + to);
            });
  }

  EventStateMachine machine;
  std::vector<std::string> log;
};

TEST_F(EventStateMachineTest, TransitionsOnNamedEventsAndRunsActions) {
  machine.Start();
  EXPECT_EQ(machine.CurrentState(), "idle");
  EXPECT_TRUE(machine.SendEvent("HURT"));
  EXPECT_EQ(machine.CurrentState(), "hurt");
  machine.AnimationEnded("idle");  // not the one it waits for
  EXPECT_EQ(machine.CurrentState(), "hurt");
  // Releases the held Send; DONE is then matched by hurt's own transition to idle.
  machine.AnimationEnded("hurt");
  EXPECT_EQ(machine.CurrentState(), "idle");
  // No state handles FLY, so the event is refused and the state stays.
  EXPECT_FALSE(machine.SendEvent("FLY"));
  EXPECT_TRUE(machine.SendEvent("WIN"));
  EXPECT_TRUE(machine.SendEvent("HURT"));  // the win state keeps its own answer to HURT
  EXPECT_EQ(machine.CurrentState(), "win");
  // The first entry has an empty source, as nothing precedes the start state. win>win shows that a
  // transition to the same state enters it again and replays its actions.
  EXPECT_EQ(log,
            (std::vector<std::string>{">idle", "play idle", "idle>hurt", "play hurt", "hurt>idle",
                                      "play idle", "idle>win", "play win", "win>win", "play win"}));
}

TEST_F(EventStateMachineTest, WaitsHoldLaterActionsAndLeavingCancelsThem) {
  machine.Start();
  machine.SendEvent("DIE");
  // Half of the one-second wait has passed, so Vanish is still held back; the next tick brings the
  // total to 1.1.
  machine.Tick(0.5f);
  EXPECT_EQ(log.back(), "play die");
  machine.Tick(0.6f);
  EXPECT_EQ(log.back(), "call Vanish");
  // Revived before the wait ends: the old state's steps never run.
  machine.SendEvent("DIE");
  // DIE entered the state afresh with a new wait, and RESET leaves it before any time passes. The
  // tick of 5 below would be long enough to finish that wait if it still counted.
  machine.SendEvent("RESET");
  log.clear();
  machine.Tick(5);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(machine.CurrentState(), "idle");
}

TEST_F(EventStateMachineTest, EventsSentByListenersWaitTheirTurn) {
  std::vector<std::string> seen;
  machine.AddEnterListener("hurt", Unbound<void()>([&] {
                             seen.push_back("enter hurt in " + machine.CurrentState());
                             // Sent while hurt is still being entered, so it is queued; the next
                             // line still sees hurt.
                             machine.SendEvent("DIE");
                             seen.push_back("still " + machine.CurrentState());
                           }));
  machine.AddExitListener("hurt", Unbound<void()>([&] { seen.push_back("exit hurt"); }));
  machine.Start();
  machine.SendEvent("HURT");
  // The queue is emptied before the outer SendEvent returns, so the machine has already reached
  // die.
  EXPECT_EQ(machine.CurrentState(), "die");
  EXPECT_EQ(seen, (std::vector<std::string>{"enter hurt in hurt", "still hurt", "exit hurt"}));
}

TEST(EventStateMachineLoopTest, EndlessEventChainIsCutAndLogged) {
  auto definition = MakePtr<StateMachineDefinition>();
  definition->startState = "a";
  // Each state sends GO on entry and answers it by going to the other, so Start would never return
  // if the chain were not cut.
  definition->states = {{"a", {{Kind::Send, "GO"}}, {{"GO", "b"}}},
                        {"b", {{Kind::Send, "GO"}}, {{"GO", "a"}}}};
  EventStateMachine machine(definition);
  vt::testing::ExpectLoggedError expected("keep changing state");
  machine.Start();
  EXPECT_TRUE(machine.Started());
}

TEST(StateMachineDefinitionTest, RejectsTransitionsToUnknownStates) {
  StateMachineDefinition definition;
  definition.startState = "idle";
  definition.states = {{"idle", {}, {{"GO", "nowhere"}}}};
  EXPECT_THROW(definition.Validate("soldier.fsm"), ArgumentError);
  // Removes the first fault, so the second throw can only come from the start state.
  definition.states[0].transitions.clear();
  definition.startState = "missing";
  EXPECT_THROW(definition.Validate("soldier.fsm"), ArgumentError);
}

}  // namespace
}  // namespace vt::engine
