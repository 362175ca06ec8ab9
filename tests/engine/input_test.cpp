/*
 * Checks the input state at two levels: the first tests feed Input directly, while the SDL ones
 * push events onto SDL's own queue and let SdlInputSource translate them for an Input. Events take
 * effect as soon as they are fed, and BeginFrame then drops what lasts a single frame, such as
 * presses, releases and typed text, while held keys and open touches stay.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/sdl_input_source.h"

namespace vt::engine {
namespace {

TEST(InputTest, PressesAndReleasesLastOneFrame) {
  Input input;
  input.KeyEvent(KeyCode::Escape, true);
  input.KeyEvent(KeyCode::Escape, true, true);  // the keyboard's repeat
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(input.GetKey(KeyCode::Escape));
  input.BeginFrame();
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(input.GetKeyTyped(KeyCode::Escape));
  // The same repeat in a later frame counts as typed but not as down, since the key never came up.
  input.KeyEvent(KeyCode::Escape, true, true);
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));  // a repeat is no new press
  EXPECT_TRUE(input.GetKeyTyped(KeyCode::Escape));
  EXPECT_TRUE(input.GetKey(KeyCode::Escape));
  input.KeyEvent(KeyCode::Escape, false);
  EXPECT_TRUE(input.BackPressed());
  input.BeginFrame();
  EXPECT_FALSE(input.BackPressed());
  EXPECT_FALSE(input.AnyKey());

  // A click within one frame shows both its press and its release.
  input.MouseButtonEvent(0, true, {10, 20});
  input.MouseButtonEvent(0, false, {10, 20});
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  // Press and release are kept apart from the held state, so a click within one frame leaves both
  // set and the button up.
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_EQ(input.MousePosition(), glm::vec2(10, 20));
  EXPECT_FALSE(input.GetMouseButtonDown(7));
}

TEST(InputTest, TouchPhasesAcrossFrames) {
  Input input;
  input.TouchEvent(3, TouchPhase::Began, {100, 100});
  input.TouchEvent(3, TouchPhase::Moved, {110, 100});
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);  // a move does not hide the start
  input.BeginFrame();
  // A finger with no event in the new frame rests: BeginFrame turns Began into Stationary and
  // keeps the touch.
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  input.TouchEvent(3, TouchPhase::Moved, {120, 90});
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(10, -10));
  input.TouchEvent(3, TouchPhase::Ended, {120, 90});
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  input.BeginFrame();
  EXPECT_EQ(input.TouchCount(), 0);

  // A tap quicker than a frame: began in this frame, ended in the next, then gone.
  input.TouchEvent(5, TouchPhase::Began, {1, 2});
  input.TouchEvent(5, TouchPhase::Ended, {1, 2});
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  input.BeginFrame();
  EXPECT_EQ(input.TouchCount(), 0);
  EXPECT_THROW(input.GetTouch(0), OutOfRangeError);
}

// Pushes SDL events and hands what comes off the queue to the source, as the window does.
class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Both callbacks write to one log, so a test can check their order as well as their content.
    input.onTextCommitted = Unbound<void(const std::string&)>(
        [this](const std::string& text) { log.push_back("commit " + text); });
    input.onCompositionChanged =
        Unbound<void(const std::string&, int)>([this](const std::string& text, int cursor) {
          log.push_back("compose " + text + " " + std::to_string(cursor));
        });
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  void Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) source.Handle(event);
  }
  void PushEditing(const char* text, int start) {
    SDL_Event event{};
    event.type = SDL_TEXTEDITING;
    // Copies at most one byte less than the array holds; the zeroed event supplies the terminator,
    // and longer text is cut.
    std::strncpy(event.edit.text, text, sizeof event.edit.text - 1);
    event.edit.start = start;
    SDL_PushEvent(&event);
  }
  void PushEditingExt(const char* text, int start) {
    SDL_Event event{};
    event.type = SDL_TEXTEDITING_EXT;
    // The receiver of this event type frees the text with SDL_free, so it must be an SDL
    // allocation and not the caller's pointer.
    event.editExt.text = SDL_strdup(text);
    event.editExt.start = start;
    SDL_PushEvent(&event);
  }
  void PushText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    SDL_PushEvent(&event);
  }

  Input input;
  SdlInputSource source{input};
  std::vector<std::string> log;
};

TEST_F(SdlInputTest, ComposesAndCommitsChineseText) {
  input.StartTextInput();
  PushEditing("zhong", 5);
  PushEditing("中", 1);
  // Both edits are handled in one go; the later replaces the earlier, yet the log below has both.
  Pump();
  EXPECT_EQ(input.CompositionString(), "中");
  EXPECT_EQ(input.CompositionCursor(), 1);
  // A long composition, past the 32 bytes of a plain event; the caret after the sixth
  // character, which lies beyond the basic plane (two UTF-16 units).
  std::string sentence = "中文输入法𠀀正在组合一句很长的话";
  PushEditingExt(sentence.c_str(), 6);
  Pump();
  EXPECT_EQ(input.CompositionString(), sentence);
  // Five characters of one unit and a sixth of two: 5 + 2 = 7.
  EXPECT_EQ(input.CompositionCursor(), 7);
  PushText("中文");
  Pump();
  EXPECT_EQ(input.InputString(), "中文");
  EXPECT_EQ(input.CompositionString(), "");
  PushText("!");
  Pump();
  EXPECT_EQ(input.InputString(), "中文!");
  input.BeginFrame();
  EXPECT_EQ(input.InputString(), "");
  // A commit empties the composition without a compose entry of its own.
  EXPECT_EQ(log,
            (std::vector<std::string>{"compose zhong 5", "compose 中 1",
                                      "compose " + sentence + " 7", "commit 中文", "commit !"}));
  // Closing text entry drops a composition left open.
  PushEditing("wen", 3);
  Pump();
  input.StopTextInput();
  EXPECT_EQ(input.CompositionString(), "");
}

TEST_F(SdlInputTest, MouseKeysAndFingersInScreenPoints) {
  // The events below name no window, so this size is what turns their places into screen points.
  source.SetFallbackSize(1280, 720);
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = 100;
  event.button.y = 0;  // the top row of the window
  SDL_PushEvent(&event);
  // Cleared because SDL_Event is a union: the mouse fields would otherwise show through in the key
  // event.
  event = {};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLK_AC_BACK;
  SDL_PushEvent(&event);
  event = {};
  event.type = SDL_FINGERDOWN;
  event.tfinger.fingerId = 9;
  event.tfinger.x = 0.25f;
  event.tfinger.y = 0.75f;
  SDL_PushEvent(&event);
  Pump();
  EXPECT_TRUE(input.GetMouseButtonDown(static_cast<int>(MouseButton::Left)));
  // The centre of the pixel, with y counted from the bottom: 100 + 0.5 and 720 - 0 - 0.5.
  EXPECT_EQ(input.MousePosition(), glm::vec2(100.5f, 719.5f));
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
  ASSERT_EQ(input.TouchCount(), 1);
  // Fingers come as fractions of the window, y from the top: 0.25 * 1280 = 320 and (1 - 0.75) *
  // 720 = 180.
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(320, 180));
  EXPECT_EQ(SdlInputSource::TranslateKey('q'), KeyCode::Q);
  EXPECT_FALSE(input.ScreenKeyboardAvailable());  // a desktop has none
  // Holds only while F1 to F3 follow one another in KeyCode.
  EXPECT_EQ(SdlInputSource::TranslateKey(SDLK_F3), static_cast<KeyCode>(int(KeyCode::F1) + 2));
}

}  // namespace
}  // namespace vt::engine
