/*
 * Checks what the client reports about itself: log lines, its public address, the device facts and
 * the frame rate. Log lines and address lookups are read from the recorded web requests, the
 * device report from the game requests and the frame rate from a label. Log addresses, device
 * parts and one-time flags are shared static state, so the tests set them first and put them back
 * afterwards.
 */
#include <gtest/gtest.h>

#include "core/settings/deployment_settings.h"
#include "engine/time/clock.h"
#include "startup/screens/vt_runtime_logger.h"
#include "startup_screen_test.h"

namespace vt::startup {
namespace {

class RuntimeLogTest : public testing::StartupScreenTest {
 protected:
  // The address is static; left set, it would let lines out in a later test that expects none.
  ~RuntimeLogTest() override { RuntimeLogHelper::ServerURL.clear(); }
  std::string Field(const engine::HttpRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.form) {
      if (key == name) return value;
    }
    // A marker instead of an empty text, so that a field sent empty, such as ExtraMessage of a
    // warning, differs from one not sent.
    return "<none>";
  }
};

TEST_F(RuntimeLogTest, LinesGoOutByLevelAndOnlyWithAnAddress) {
  core::XLoggerMessage line;
  line.type = core::LogType::Error;
  line.text = "bag is full";
  VTRuntimeLogger::Instance().HandleMessage(line);
  Step();
  EXPECT_TRUE(web.requests.empty()) << "no address: nothing leaves";

  RuntimeLogHelper::ServerURL = "http://10.0.0.5:9080/RuntimeLog";
  VTRuntimeLogger::Instance().HandleMessage(line);
  line.type = core::LogType::Warning;
  line.text = "slow frame";
  VTRuntimeLogger::Instance().HandleMessage(line);
  Step();
  ASSERT_EQ(web.requests.size(), 2u);
  EXPECT_EQ(web.requests[0].method, engine::HttpMethod::Post);
  // Errors go out as type 1 and warnings as type 4. The line handled before the address was set is
  // not sent later, so two requests remain.
  EXPECT_EQ(Field(web.requests[0], "LogType"), "1");
  EXPECT_EQ(Field(web.requests[0], "LogMessage"), "bag is full");
  EXPECT_EQ(Field(web.requests[1], "LogType"), "4");
  EXPECT_EQ(Field(web.requests[1], "ExtraMessage"), "");
}

TEST_F(RuntimeLogTest, TheDeploymentNamesTheAddressALineGoesTo) {
  // A copy, not a reference: the settings are replaced below and put back afterwards.
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
  core::DeploymentSettings saved = core::Deployment();
  // Parsing on top of the saved settings changes the log address alone. ServerURL stays empty
  // here, so the line must find its address in the deployment.
  core::SetDeployment(
      core::ParseDeploymentSettings("runtime_log_url = http://10.0.0.5:9080/RuntimeLog\n", saved));
  RuntimeLogHelper::SendError("lost");
  Step();
  // Restored before the ASSERT checks, because a failing one leaves the test at once.
  core::SetDeployment(saved);
  ASSERT_EQ(web.requests.size(), 1u);
  ASSERT_EQ(web.requests[0].urls.size(), 1u);
  EXPECT_EQ(web.requests[0].urls[0], "http://10.0.0.5:9080/RuntimeLog");
  EXPECT_EQ(Field(web.requests[0], "LogMessage"), "lost");
}

}  // namespace
}  // namespace vt::startup

#include "startup/screens/device_info.h"

namespace vt::startup {
namespace {

// A failed lookup is not remembered, so the second call asks again and cuts the address out of the
// page's markup. That makes two requests; the third call answers from memory.
TEST_F(RuntimeLogTest, ThePublicAddressIsLookedUpUntilOneAnswers) {
  WANIpv4Checker::ResetForTests();
  WANIpv4Checker::Urls = {"https://echo.example/ip"};
  EXPECT_FALSE(WANIpv4Checker::WANIpv4()) << "the echo service is down";
  web.pages["https://echo.example/ip"] = "<html>Your address is 198.51.100.23</html>";
  EXPECT_EQ(WANIpv4Checker::WANIpv4().value_or(""), "198.51.100.23") << "asked again";
  EXPECT_EQ(web.requests.size(), 2u);
  WANIpv4Checker::WANIpv4();
  EXPECT_EQ(web.requests.size(), 2u) << "a known address is not asked for again";
  WANIpv4Checker::ResetForTests();
}

}  // namespace
}  // namespace vt::startup

#include "app/platform/app_platform.h"
#include "engine/platform/device_info.h"
#include "protocol/session/data_collection.h"

namespace vt::startup {
namespace {

// Returns facts the test can edit, so the report is compared with known values and not with the
// machine running the test.
class FixedDevice final : public engine::DeviceInfo {
 public:
  engine::DeviceFacts facts;
  engine::DeviceFacts Facts() override { return facts; }
  engine::NetworkReachability Reachability() override {
    return engine::NetworkReachability::ViaLocalAreaNetwork;
  }
  void SetGraphicsFacts(engine::GraphicsFacts graphics) override { facts.graphics = graphics; }
};

TEST_F(RuntimeLogTest, TheDeviceReportCarriesTheDevicesFactsAndGoesOutOnce) {
  FixedDevice device;
  device.facts.operatingSystem = "Linux 6.1 (Debian 12)";
  device.facts.processorType = "Test CPU";
  device.facts.processorCount = 6;
  device.facts.systemMemoryMegabytes = 16000;
  device.facts.screenWidth = 1920;
  device.facts.deviceName = "alices-laptop";
  device.facts.graphics.vendor = "Mesa";
  device.facts.graphics.shaderLevel = 50;
  // The device is a local object, so the saved parts are attached again before it goes out of
  // scope.
  app::AppPlatformParts saved = app::AppPlatform::Parts();
  app::AppPlatformParts parts = saved;
  parts.device = &device;
  app::AppPlatform::Attach(parts);
  // The flag allows one report. It is raised here in case an earlier call used it up, and raised
  // again at the end for later tests.
  DeviceInfo::sendDeviceInfo = true;

  DeviceInfo::GetDeviceInfo();
  auto report = ExpectRequest<messages::DataCollectionRequest>(57);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->OperatingSystem().Str(), "Linux 6.1 (Debian 12)");
  EXPECT_EQ(report->ProcessorType().Str(), "Test CPU");
  EXPECT_EQ(report->ProcessorCount(), 6);
  EXPECT_EQ(report->SystemMemorySize(), 16000);
  EXPECT_EQ(report->ScreenWidth(), 1920);
  EXPECT_EQ(report->GraphicsDeviceVendor().Str(), "Mesa");
  EXPECT_EQ(report->GraphicsShaderLevel(), 50);
  EXPECT_EQ(report->DeviceName().Str(), "") << "the machine's own name is not reported";

  TakeRequests();
  DeviceInfo::GetDeviceInfo();
  EXPECT_TRUE(TakeRequests().empty()) << "a second answer sends none";
  app::AppPlatform::Attach(saved);
  DeviceInfo::sendDeviceInfo = true;
}

}  // namespace
}  // namespace vt::startup

#include "startup/screens/vt_runtime_tracker.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::startup {
namespace {

TEST_F(RuntimeLogTest, TheFrameRateShowsTheLastIntervalAndTheAverageSinceWaking) {
  Ref<engine::SceneObject> display = Scene().CreateObject("fps");
  Ref<ui::UILabel> label = display->AddComponent<ui::UILabel>();
  Ref<VTRuntimeTracker> tracker = display->AddComponent<VTRuntimeTracker>();
  tracker->labelInfo = label;
  const engine::Time& clock = GetEngine().GetTime();
  // Read with no step since the tracker was added, so these match the time and frame at which it
  // woke.
  double woke = clock.UnscaledTime();
  int64_t start = clock.FrameCount();
  // Without elapsed time there is no rate, and the call must not move the starting point either:
  // the next one counts 30 frames in one second, not 25.
  tracker->Refresh(woke, start + 5);
  EXPECT_EQ(label->text(), "") << "no time has passed: no update";
  tracker->Refresh(woke + 1, start + 30);
  EXPECT_EQ(label->text(), "FPS:30.00 Average:30.00");
  // Ten frames in the last second give 10, while 40 frames over the two seconds since waking give
  // 20.
  tracker->Refresh(woke + 2, start + 40);
  EXPECT_EQ(label->text(), "FPS:10.00 Average:20.00");
  EXPECT_FLOAT_EQ(tracker->averageFps, 20);
}

TEST_F(RuntimeLogTest, AnErrorLineCarriesTheCallStack) {
  RuntimeLogHelper::ServerURL = "http://10.0.0.5:9080/RuntimeLog";
  RuntimeLogHelper::SendError("lost");
  Step();
  ASSERT_EQ(web.requests.size(), 1u);
  std::string trace = Field(web.requests[0], "ExtraMessage");
  // Searching backwards from position 0 can match only there, so this checks that the trace starts
  // with a frame mark.
  EXPECT_EQ(trace.rfind('#', 0), 0u) << trace;
  EXPECT_NE(trace.find(":0-0 "), std::string::npos) << trace;
  EXPECT_EQ(trace.find('/'), std::string::npos) << "no folder of the machine: " << trace;
}

}  // namespace
}  // namespace vt::startup
