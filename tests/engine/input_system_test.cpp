/*
 * Drives the engine's input with injected events and checks the state each frame shows. Raw
 * injections wait in the input system until a frame is stepped, while the injection helper steps
 * frames itself through the callback it is given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "support/engine_fixture.h"
#include "support/input_injection.h"

namespace vt::engine {
namespace {

class InputSystemTest : public vt::testing::EngineTest {
 protected:
  InputSystem input{GetEngine()};
  // Must follow input, which its initializer uses.
  vt::testing::InputInjection inject{input, [this] { Step(); }};
};

TEST_F(InputSystemTest, InjectedEventsArriveInTheNextFrameAndLastOneFrame) {
  input.InjectKey(KeyCode::Escape, true);
  EXPECT_FALSE(input.GetInput().GetKey(KeyCode::Escape));  // not before the frame
  Step();
  EXPECT_TRUE(input.GetInput().GetKeyDown(KeyCode::Escape));
  Step();
  EXPECT_FALSE(input.GetInput().GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(input.GetInput().GetKey(KeyCode::Escape));
  input.InjectKey(KeyCode::Escape, false);
  Step();
  // Back is reported in the frame that releases Escape.
  EXPECT_TRUE(input.GetInput().BackPressed());

  inject.Key(KeyCode::Home);
  EXPECT_FALSE(input.GetInput().GetKey(KeyCode::Home));
  inject.Drag({0, 0}, {100, 50}, 4);
  EXPECT_EQ(input.GetInput().MousePosition(), glm::vec2(100, 50));
  // Still true without a further Step: the helper returns in the frame of the release.
  EXPECT_TRUE(input.GetInput().GetMouseButtonUp(0));
}

TEST_F(InputSystemTest, ComposedChineseTextIsCommittedByTyping) {
  std::vector<std::string> commits;
  input.GetInput().StartTextInput();
  input.GetInput().onTextCommitted =
      Unbound<void(const std::string&)>([&](const std::string& text) { commits.push_back(text); });
  inject.Compose("ni hao");
  EXPECT_EQ(input.GetInput().CompositionString(), "ni hao");
  inject.Compose("你好");
  EXPECT_EQ(input.GetInput().CompositionString(), "你好");
  // Counted in characters, not bytes: the two take six bytes in UTF-8.
  EXPECT_EQ(input.GetInput().CompositionCursor(), 2);
  inject.Type("你好");
  EXPECT_EQ(input.GetInput().InputString(), "你好");
  EXPECT_EQ(input.GetInput().CompositionString(), "");
  Step();
  EXPECT_EQ(input.GetInput().InputString(), "");
  // One entry: the two compositions never reached the commit callback.
  EXPECT_EQ(commits, (std::vector<std::string>{"你好"}));
}

}  // namespace
}  // namespace vt::engine
