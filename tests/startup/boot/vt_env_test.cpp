#include "startup/boot/vt_env.h"

#include <gtest/gtest.h>

#include "core/services/vt_services.h"
#include "core/singletons/vt_singleton_helper.h"
#include "startup/boot/startup_steps.h"

namespace vt::startup {
namespace {

// The start-up services as the launch words reach them.
class RecordingSteps final : public IStartupSteps {
 public:
  void FixBugs() override {}
  void Bootstrap() override {}
  void SetEnableRuntimeLog(bool on) override { runtimeLog.push_back(on); }
  void InitSdkInfo(std::string_view json) override { sdkInfo.emplace_back(json); }
  void RegisterRuntimeLogger() override {}
  void OnSdkMonitorSetup() override {}

  std::vector<bool> runtimeLog;
  std::vector<std::string> sdkInfo;
};

class VTEnvTest : public ::testing::Test {
 protected:
  VTEnvTest() { core::VTServices::Instance()->Register<IStartupSteps>(steps_); }
  ~VTEnvTest() override {
    // The recording steps go with the test, so that a later install puts the client's own.
    core::VTServices::Instance()->Register<IStartupSteps>(nullptr);
    core::VTSingletonHelper::Release();
  }

  Ptr<RecordingSteps> steps_ = MakePtr<RecordingSteps>();
};

TEST_F(VTEnvTest, TheLaunchWordsSetTheRuntimeLogAndTheSdkInformation) {
  struct Case {
    std::vector<std::string> words;
    bool log;
    std::vector<std::string> sdkInfo;
  } cases[] = {
      {{"DEBUG=true", R"(sdkInfo={"channel":"7"})"}, true, {R"({"channel":"7"})"}},
      {{"debug=\"true\""}, true, {}},             // quotes are taken off a plain value
      {{"debug=true", "debug=false"}, true, {}},  // the first word of a name counts
      {{"debugger=1"}, false, {}},
      {{"sdkInfo="}, false, {}},  // a name with nothing after it has no value
      {{}, false, {}},
  };
  for (const Case& c : cases) {
    steps_->runtimeLog.clear();
    steps_->sdkInfo.clear();
    VTEnv::SetEnableRuntimeLog(true);
    VTEnv::ParseCommand(c.words);
    EXPECT_EQ(VTEnv::EnableRuntimeLog(), c.log) << ::testing::PrintToString(c.words);
    EXPECT_EQ(steps_->runtimeLog, std::vector<bool>{c.log});
    EXPECT_EQ(steps_->sdkInfo, c.sdkInfo);
  }
}

TEST_F(VTEnvTest, ValuesReadAsTextJsonAndNumbers) {
  std::vector<std::string> words{R"(sdkInfo:{"a":"b"})", "count=42", "level=x1"};
  EXPECT_EQ(VTEnv::GetArgStringJson(words, VTEnv::ST_SdkInfo), R"({"a":"b"})");
  EXPECT_EQ(VTEnv::GetArgString(words, VTEnv::ST_SdkInfo), "{a:b}");
  EXPECT_EQ(VTEnv::GetArgI32(words, "count"), 42);
  EXPECT_EQ(VTEnv::GetArgI32(words, "level"), 0);
  EXPECT_EQ(VTEnv::GetArgI32(words, "missing"), 0);
}

}  // namespace
}  // namespace vt::startup
