#include <gtest/gtest.h>

#include "features/player/console/runtime_profiler.h"
#include "support/feature_test.h"

namespace vt::player {
namespace {

class RuntimeProfilerTest : public vt::testing::FeatureTest {
 protected:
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
  console->LogHandler("supplies low again", "", LogLevel::Warning);
  EXPECT_EQ(console->_fpsColor, RuntimeProfiler::kRed);
  EXPECT_EQ(console->_infoLogCount, 1);
  EXPECT_EQ(console->_warningLogCount, 2);
  EXPECT_EQ(console->_errorLogCount, 1);
  console->_showWarningLog = false;
  EXPECT_EQ(console->VisibleEntries().size(), 2u);
  console->Clear();
  EXPECT_TRUE(console->_logInformations.empty());
  EXPECT_EQ(console->_fpsColor, RuntimeProfiler::kWhite);
  EXPECT_EQ(console->_currentLogIndex, -1);
}

TEST_F(RuntimeProfilerTest, TheLogIsBoundedAndTheSelectionFollowsItsEntry) {
  for (int i = 0; i < RuntimeProfiler::kMaxEntries; ++i)
    console->LogHandler("line " + std::to_string(i), "", LogLevel::Info);
  console->_currentLogIndex = 10;
  console->LogHandler("one more", "", LogLevel::Info);
  EXPECT_EQ(console->_logInformations.size(), static_cast<size_t>(RuntimeProfiler::kMaxEntries));
  EXPECT_EQ(console->_logInformations.front().message, "line 1");
  EXPECT_EQ(console->_logInformations[console->_currentLogIndex].message, "line 10");
}

TEST_F(RuntimeProfilerTest, TheFirstFrameRateCountsFromStartUpAndOffCapturesNothing) {
  // Created ten seconds after start-up, four frames a second: the first frame measures over
  // the whole ten seconds, which truncates to 0; the next second is measured right.
  EXPECT_EQ(console->FpsText(), "FPS:0");
  console->CountFrame(10.25);
  EXPECT_EQ(console->_fps, 0);
  for (double t : {10.5, 10.75, 11.0, 11.25}) console->CountFrame(t);
  EXPECT_EQ(console->_fps, 4);
  EXPECT_EQ(console->FpsText(), "FPS:4");
  console->AllowDebugging = false;
  console->LogHandler("ignored", "", LogLevel::Error);
  EXPECT_TRUE(console->_logInformations.empty());
  EXPECT_EQ(RuntimeProfiler::QualitySuffix(0, 1), " [最低]");
  EXPECT_EQ(RuntimeProfiler::QualitySuffix(2, 3), " [最高]");
  EXPECT_EQ(RuntimeProfiler::QualitySuffix(1, 3), "");
}

TEST_F(RuntimeProfilerTest, TheFrameRateButtonExpandsAndShrinksInPlace) {
  console->_windowRect.x = 300;
  console->ToggleExpansion();
  EXPECT_EQ(console->_windowRect.width, 1700);
  EXPECT_EQ(console->_windowRect.height, 800);
  console->ToggleExpansion();
  EXPECT_EQ(console->_windowRect.width, 130);
  EXPECT_EQ(console->_windowRect.x, 300);
}

}  // namespace
}  // namespace vt::player
