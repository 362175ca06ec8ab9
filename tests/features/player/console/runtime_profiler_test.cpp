/*
 * Checks the debug console without drawing a pixel: its log, its frame counter and its window
 * passes. The first tests call the console's methods and read its fields, while the later ones
 * hand it a RecordingGui, which writes down what a pass draws and answers chosen buttons as
 * clicked. A click takes effect within the pass that draws the button, and its result on the
 * layout is looked for in the next pass. The console draws nothing unless both isRunProfiler and
 * AllowDebugging are on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "features/player/console/runtime_profiler.h"
#include "support/feature_test.h"

namespace vt::player {
namespace {

class RuntimeProfilerTest : public vt::testing::FeatureTest {
 protected:
  // The component type is described to the registry before an object is given one, and each test
  // gets a new console with an empty log.
  RuntimeProfilerTest() {
    RuntimeProfiler::Describe(Scene().Registry());
    console = Scene().CreateObject("console")->AddComponent<RuntimeProfiler>();
  }
  Ref<RuntimeProfiler> console;
};

TEST_F(RuntimeProfilerTest, RedBeatsYellowFatalColoursNothingAndClearStartsAgain) {
  console->LogHandler("troops moved", "", LogLevel::Info);
  EXPECT_EQ(console->_fpsColor, RuntimeProfiler::kWhite);
  console->LogHandler("supplies low", "", LogLevel::Warning);
  EXPECT_EQ(console->_fpsColor, RuntimeProfiler::kYellow);
  console->LogHandler("city lost", "", LogLevel::Error);
  // A warning after the error must not take the colour back to yellow: the colour keeps the worst
  // level seen until Clear, whatever comes last.
  console->LogHandler("supplies low again", "", LogLevel::Warning);
  EXPECT_EQ(console->_fpsColor, RuntimeProfiler::kRed);
  EXPECT_EQ(console->_infoLogCount, 1);
  EXPECT_EQ(console->_warningLogCount, 2);
  EXPECT_EQ(console->_errorLogCount, 1);
  console->_showWarningLog = false;
  // Of the four entries the two warnings are filtered out, leaving one info and one error. The
  // filter affects the view alone; the counts above it do not depend on it.
  EXPECT_EQ(console->VisibleEntries().size(), 2u);
  console->Clear();
  EXPECT_TRUE(console->_logInformation.empty());
  EXPECT_EQ(console->_fpsColor, RuntimeProfiler::kWhite);
  // An index of -1 means that no entry is selected. Clear has to set it, since any old index would
  // point past the end of the empty log.
  EXPECT_EQ(console->_currentLogIndex, -1);
}

TEST_F(RuntimeProfilerTest, TheLogIsBoundedAndTheSelectionFollowsItsEntry) {
  for (int i = 0; i < RuntimeProfiler::kMaxEntries; ++i)
    console->LogHandler("line " + std::to_string(i), "", LogLevel::Info);
  console->_currentLogIndex = 10;
  console->LogHandler("one more", "", LogLevel::Info);
  EXPECT_EQ(console->_logInformation.size(), static_cast<size_t>(RuntimeProfiler::kMaxEntries));
  EXPECT_EQ(console->_logInformation.front().message, "line 1");
  EXPECT_EQ(console->_logInformation[console->_currentLogIndex].message, "line 10");
}

TEST_F(RuntimeProfilerTest, TheFirstFrameRateCountsFromStartUpAndOffCapturesNothing) {
  // Created ten seconds after start-up, four frames a second: the first frame measures over
  // the whole ten seconds, which truncates to 0; the next second is measured right.
  EXPECT_EQ(console->FpsText(), "FPS:0");
  // One frame over 10.25 seconds is about 0.1, which truncates to 0. The measurement then starts
  // again from 10.25.
  console->CountFrame(10.25);
  EXPECT_EQ(console->_fps, 0);
  // The first three times lie less than a second after 10.25 and only add to the count. At 11.25 a
  // full second has passed with 4 frames, giving 4.
  for (double t : {10.5, 10.75, 11.0, 11.25}) console->CountFrame(t);
  EXPECT_EQ(console->_fps, 4);
  EXPECT_EQ(console->FpsText(), "FPS:4");
  console->AllowDebugging = false;
  console->LogHandler("ignored", "", LogLevel::Error);
  EXPECT_TRUE(console->_logInformation.empty());
  // The arguments are the level and the number of levels. With a single level, 0 is both lowest
  // and highest, and the lowest wins; with three, 2 is the highest and 1 gets no suffix.
  EXPECT_EQ(RuntimeProfiler::QualitySuffix(0, 1), " [最低]");
  EXPECT_EQ(RuntimeProfiler::QualitySuffix(2, 3), " [最高]");
  EXPECT_EQ(RuntimeProfiler::QualitySuffix(1, 3), "");
}

TEST_F(RuntimeProfilerTest, TheFrameRateButtonExpandsAndShrinksInPlace) {
  // The position is moved away from its default, so a toggle that replaced the whole rectangle
  // instead of its size would be noticed.
  console->_windowRect.x = 300;
  console->ToggleExpansion();
  EXPECT_EQ(console->_windowRect.width, 1700);
  EXPECT_EQ(console->_windowRect.height, 800);
  console->ToggleExpansion();
  EXPECT_EQ(console->_windowRect.width, 130);
  EXPECT_EQ(console->_windowRect.x, 300);
}

// Notes what a pass draws, in order, and clicks the buttons it is told to.
class RecordingGui final : public IConsoleGui {
 public:
  ConsoleRect Window(int, ConsoleRect rect, const std::string& title,
                     const std::function<void()>& content) override {
    // The title is noted before the content runs, so the window comes first in the list. This is
    // also why a press that expands the window changes the title only from the next pass.
    drawn.push_back("window " + title);
    content();
    return rect;
  }
  void DragWindow(ConsoleRect) override {}
  bool Button(const std::string& text, float, float) override {
    drawn.push_back("button " + text);
    colours[text] = colour;
    // Erasing returns how many entries went, so a button counts as clicked once and the click is
    // used up. The text must match exactly, and a click on a button that is not drawn stays
    // waiting for a later pass.
    return clicks.erase(text) > 0;
  }
  bool Toggle(bool on, const std::string& text) override {
    drawn.push_back("toggle " + text + (on ? " on" : " off"));
    colours[text] = colour;
    // Returns the new state, flipped if a click was waiting. Clicks and colours go by the bare
    // text, while the drawn list adds the word in front and the state behind.
    return clicks.erase(text) > 0 ? !on : on;
  }
  void Label(const std::string& text) override {
    drawn.push_back(text);
    colours[text] = colour;
  }
  void Box() override {}
  void FlexibleSpace() override {}
  void BeginHorizontal() override {}
  void EndHorizontal() override {}
  void BeginVertical(const std::string&) override {}
  void EndVertical() override {}
  glm::vec2 BeginScrollView(glm::vec2 position, const std::string&, float) override {
    return position;
  }
  void EndScrollView() override {}
  void SetContentColor(const glm::vec4& value) override { colour = value; }

  // One pass, clicking `click` when it is drawn.
  std::vector<std::string> Pass(RuntimeProfiler& console, const std::string& click = "") {
    drawn.clear();
    if (!click.empty()) clicks.insert(click);
    console.OnGUI(*this);
    return drawn;
  }
  bool Drew(const std::string& text) const {
    return std::find(drawn.begin(), drawn.end(), text) != drawn.end();
  }

  std::vector<std::string> drawn;
  std::set<std::string> clicks;
  std::map<std::string, glm::vec4> colours;
  glm::vec4 colour{1, 1, 1, 1};
};

TEST_F(RuntimeProfilerTest, TheWindowShowsOnlyWithBothSwitchesAndTheButtonExpandsIt) {
  RecordingGui gui;
  EXPECT_TRUE(gui.Pass(*console).empty()) << "not running: nothing drawn";
  console->isRunProfiler = true;
  console->LogHandler("supplies low", "", LogLevel::Warning);
  // The whole list is compared, so the shrunk window may hold nothing but its one button.
  EXPECT_EQ(gui.Pass(*console), (std::vector<std::string>{"window DEBUGGER", "button FPS:0"}));
  EXPECT_EQ(gui.colours["FPS:0"], RuntimeProfiler::kYellow);
  gui.Pass(*console, "FPS:0");
  EXPECT_TRUE(console->_expansion);
  // A second pass without a click is needed, because the one that took the click had already been
  // drawn under the old title.
  gui.Pass(*console);
  EXPECT_EQ(gui.drawn[0], "window RuntimeProfiler");
  for (const char* tab : {"Console", "Memory", "System", "Screen", "Quality", "Environment"}) {
    EXPECT_TRUE(gui.Drew(std::string("button ") + tab)) << tab;
  }
  EXPECT_EQ(gui.colours["Console"], RuntimeProfiler::kWhite) << "the current tab";
  EXPECT_EQ(gui.colours["Memory"], RuntimeProfiler::kGrey);
  console->AllowDebugging = false;
  EXPECT_TRUE(gui.Pass(*console).empty());
}

TEST_F(RuntimeProfilerTest, TheLogTabFiltersColoursAndKeepsAHiddenSelection) {
  RecordingGui gui;
  console->isRunProfiler = true;
  console->_expansion = true;
  console->LogHandler("troops moved", "at march()", LogLevel::Info);
  console->LogHandler("city lost", "at siege()", LogLevel::Error);
  gui.Pass(*console);
  EXPECT_TRUE(gui.Drew("toggle Info [1] on"));
  EXPECT_TRUE(gui.Drew("toggle Warning [0] on"));
  EXPECT_TRUE(gui.Drew("toggle Error [1] on"));
  EXPECT_TRUE(gui.Drew("toggle Fatal [0] on"));
  EXPECT_EQ(gui.colours["[Error] "], RuntimeProfiler::kRed);
  EXPECT_EQ(gui.colours["[Info] "], RuntimeProfiler::kWhite);
  console->_currentLogIndex = 1;
  gui.Pass(*console, "Error [1]");  // the filter goes off
  EXPECT_FALSE(console->_showErrorLog);
  gui.Pass(*console);
  // Drew matches whole texts, so the list's line "city lost" and the detail text that begins with
  // the same words are told apart.
  EXPECT_FALSE(gui.Drew("city lost")) << "hidden from the list";
  EXPECT_TRUE(gui.Drew("city lost\r\n\r\nat siege()")) << "still the selected entry";
  EXPECT_EQ(gui.colours["Error [1]"], RuntimeProfiler::kGrey);
  gui.Pass(*console, "Clear");
  EXPECT_TRUE(console->_logInformation.empty());
}

TEST_F(RuntimeProfilerTest, TheInformationTabsShowTheFactsAndRunTheirActions) {
  RecordingGui gui;
  console->isRunProfiler = true;
  console->_expansion = true;
  int unloaded = 0, collected = 0, quits = 0, fullScreens = 0;
  engine::DeviceFacts facts;
  facts.systemMemoryMegabytes = 16000;
  facts.processorCount = 8;
  facts.graphics.vendorId = 4318;
  facts.screenDpi = 96;
  // The facts are captured by copy, so changes made to the local variable after this line would
  // not reach the console. The counters below are captured by reference, since the test reads them
  // afterwards.
  console->environment.facts = [facts] { return facts; };
  console->environment.resolution = [] { return std::string("1280 x 720 @ 60Hz"); };
  console->environment.unloadUnused = [&] { ++unloaded; };
  console->environment.collectGarbage = [&] { ++collected; };
  console->environment.quit = [&] { ++quits; };
  console->environment.toggleFullScreen = [&] { ++fullScreens; };
  console->environment.productName = "VT-Q";

  // Choosing a tab takes a pass of its own; the tab's content is then looked for, or clicked, in
  // the pass that follows.
  gui.Pass(*console, "System");
  gui.Pass(*console);
  EXPECT_TRUE(gui.Drew("系统内存：16000MB"));
  EXPECT_TRUE(gui.Drew("处理器数量：8"));
  EXPECT_TRUE(gui.Drew("显卡供应商标识码：4318"));
  EXPECT_TRUE(gui.Drew("设备类型：Unknown"));
  gui.Pass(*console, "Memory");
  gui.Pass(*console, "卸载未使用的资源");
  gui.Pass(*console, "使用GC垃圾回收");
  EXPECT_EQ(unloaded, 1);
  EXPECT_EQ(collected, 1);
  gui.Pass(*console, "Screen");
  gui.Pass(*console, "全屏");
  // The facts are read from the same pass that clicked the full screen button, as the drawn list
  // stands until the next pass begins.
  EXPECT_TRUE(gui.Drew("DPI：96"));
  EXPECT_TRUE(gui.Drew("分辨率：1280 x 720 @ 60Hz"));
  EXPECT_EQ(fullScreens, 1);
  gui.Pass(*console, "Quality");
  // With a single quality level there is nothing higher to go to, so the level must stay at 0 and
  // not run past the end of the list.
  gui.Pass(*console, "提升一级图形质量");
  EXPECT_TRUE(gui.Drew("图形质量：Default [最低]")) << "the only level is the lowest";
  EXPECT_EQ(console->environment.qualityLevel, 0);
  gui.Pass(*console, "Environment");
  gui.Pass(*console, "退出程序");
  EXPECT_TRUE(gui.Drew("项目名称：VT-Q"));
  EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace vt::player
