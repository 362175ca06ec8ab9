/*
 * Loads animator controllers and state machines from JSON text and checks the objects that come
 * out. Two well-formed samples cover clips, curves, events, states, actions and transitions; a
 * table of faulty texts covers the refusals. Each load is given a file name, which has to come
 * back in the error message when the text is refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/event_state_machine.h"

namespace vt::engine {
namespace {

// The "attack" clip has no length, so its last event at 0.8 has to supply one. The "idle" clip
// pairs a cubic curve on a node path with a named float curve on the empty path.
constexpr const char* kController = R"({
  "clips": [
    {"name": "idle", "length": 1, "loop": true,
     "curves": [{"path": "body/arm", "property": "rotation.z",
                 "keys": [{"time": 0, "value": 0, "curve": "cubic", "out": 0},
                          {"time": 1, "value": 30, "in": 0}]},
                {"path": "", "property": "float", "name": "_Glow",
                 "keys": [{"time": 0, "value": 1, "curve": "constant"}]}]},
    {"name": "attack", "events": [{"time": 0.4, "function": "Hit", "int": 2},
                                  {"time": 0.8, "function": "OnAnimatorEventEnd", "int": 1234567891}]}
  ],
  "states": [{"name": "101", "clip": "idle"}, {"name": "201", "clip": "attack", "speed": 1.5}]
})";

// The played names are not looked up while loading: the machine is read without any controller, so
// "hurt" and "die" need not exist here.
constexpr const char* kMachine = R"({
  "start": "ready",
  "states": [
    {"name": "ready", "actions": [{"play": "101", "fade": 0.2}]},
    {"name": "hurt", "actions": [{"play": "hurt", "waitForEnd": true}, {"send": "DONE"}],
     "on": {"DONE": "ready"}},
    {"name": "dead", "actions": [{"play": "die"}, {"wait": 2}, {"call": "Vanish"}]}
  ],
  "anyState": {"DIE": "dead", "HURT": "hurt", "RESET": "ready"}
})";

TEST(AnimationFilesTest, ControllerFileGivesStatesClipsCurvesAndEvents) {
  auto controller = AnimatorController::FromJson(kController, "hero.anim");
  ASSERT_EQ(controller->States().size(), 2u);
  // The file names no default, so the first state listed becomes it.
  EXPECT_EQ(controller->DefaultState()->name, "101");
  // States can be looked up by the hash of their name as well as by the name itself, as done for
  // "101" below.
  const AnimatorStateData* attack = controller->FindState(Animator::StringToHash("201"));
  ASSERT_NE(attack, nullptr);
  EXPECT_FLOAT_EQ(attack->speed, 1.5f);
  EXPECT_FLOAT_EQ(attack->clip->Length(), 0.8f);  // grown to its last event
  ASSERT_EQ(attack->clip->Events().size(), 2u);
  // An integer event parameter is held as a 64-bit value; std::get throws if the variant holds
  // another type.
  EXPECT_EQ(std::get<std::int64_t>(attack->clip->Events()[1].parameter), 1234567891);
  const AnimationClip& idle = *controller->FindState("101")->clip;
  EXPECT_TRUE(idle.Looping());
  ASSERT_EQ(idle.Curves().size(), 2u);
  EXPECT_EQ(idle.Curves()[0].path, "body/arm");
  // Both tangents are 0, so the cubic passes through the midpoint of 0 and 30 at half time.
  EXPECT_FLOAT_EQ(idle.Curves()[0].curve.Evaluate(0.5f), 15);
  EXPECT_EQ(idle.Curves()[1].propertyName, "_Glow");
  EXPECT_EQ(controller->Clips().size(), 2u);
}

TEST(AnimationFilesTest, StateMachineFileGivesStatesActionsAndTransitions) {
  auto machine = StateMachineDefinition::FromJson(kMachine, "soldier.fsm");
  EXPECT_EQ(machine->startState, "ready");
  ASSERT_EQ(machine->states.size(), 3u);
  const StateMachineStateData* dead = machine->Find("dead");
  ASSERT_EQ(dead->actions.size(), 3u);
  EXPECT_EQ(dead->actions[1].kind, StateMachineAction::Kind::Wait);
  EXPECT_FLOAT_EQ(dead->actions[1].seconds, 2);
  EXPECT_TRUE(machine->Find("hurt")->actions[0].waitForEnd);
  // Target answers from the state's own transitions and from those open to any state: DONE works
  // in "hurt" only, so "ready" gets null for it, while DIE works from "ready" too.
  EXPECT_EQ(machine->Target("hurt", "DONE")->name, "ready");
  EXPECT_EQ(machine->Target("ready", "DIE")->name, "dead");
  EXPECT_EQ(machine->Target("ready", "DONE"), nullptr);
}

TEST(AnimationFilesTest, BadFilesNameTheFileAndTheFault) {
  struct Case {
    bool machine;
    const char* text;
    const char* fault;
  };
  // `machine` picks the loader. Each text carries one fault, and `fault` is a piece of the message
  // that must describe it, so a text refused for some other reason fails the test.
  const Case cases[] = {
      {false, "[1, 2]", "not a JSON object"},
      {false, R"({"clips": [{"name": "a", "curves": [{"property": "colour.r"}]}]})",
       "unknown property"},
      {false, R"({"states": [{"name": "101", "clip": "none"}]})", "unknown clip"},
      {false, R"({"clips": [{"name": "a", "loop": "yes"}]})", "boolean"},
      {true, R"({"start": "a", "states": [{"name": "a", "actions": [{"jump": 1}]}]})",
       "none of play"},
      {true, R"({"start": "a", "states": [{"name": "a"}], "anyState": {"GO": "b"}})",
       "unknown state"},
      {true, R"({"states": []})", "\"start\" missing"},
  };
  for (const Case& c : cases) {
    try {
      if (c.machine) {
        StateMachineDefinition::FromJson(c.text, "broken.file");
      } else {
        AnimatorController::FromJson(c.text, "broken.file");
      }
      // Reached only when the loader did not throw. An exception of a type other than
      // ArgumentError is not caught here and fails the test as well.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ArgumentError& error) {
      std::string message = error.what();
      EXPECT_NE(message.find("broken.file"), std::string::npos) << message;
      EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace vt::engine
