#include <gtest/gtest.h>

#include "startup/screens/vt_runtime_logger.h"
#include "startup_screen_test.h"

namespace vt::startup {
namespace {

class RuntimeLogTest : public testing::StartupScreenTest {
 protected:
  ~RuntimeLogTest() override { RuntimeLogHelper::ServerURL.clear(); }
  std::string Field(const engine::HttpRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.form) {
      if (key == name) return value;
    }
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
  EXPECT_EQ(Field(web.requests[0], "LogType"), "1");
  EXPECT_EQ(Field(web.requests[0], "LogMessage"), "bag is full");
  EXPECT_EQ(Field(web.requests[1], "LogType"), "4");
  EXPECT_EQ(Field(web.requests[1], "ExtraMessage"), "");
}

}  // namespace
}  // namespace vt::startup

#include "startup/screens/device_info.h"

namespace vt::startup {
namespace {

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
