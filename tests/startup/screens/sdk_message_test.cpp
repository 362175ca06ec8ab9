/*
 * Plays SDK and web-page messages into the receiving code and checks what comes out. A memory
 * report goes in as text through the component, is parsed, and leaves as a struct on the shared
 * simple-event signal, where a listener collects it. Launch data and server keys go straight into
 * static functions, one of which also fills a static access token. The signal and the token are
 * shared by the whole process, so the tests undo what they did to them before they end.
 */
#include <any>
#include <vector>

#include <gtest/gtest.h>

#include "startup/screens/vt_game_sdk_callback.h"
#include "support/engine_fixture.h"
#include "ui/framework/binding/vt_simple_signals.h"

namespace vt::startup {
namespace {

class Reports final : public Trackable, public ui::ISignalReceiver {
 public:
  void OnHandleSignal(const std::any& arg) override {
    // The pointer form of any_cast gives null for a payload of another type, so a foreign signal
    // is skipped instead of throwing.
    if (const auto* info = std::any_cast<VTDeviceMonitorInfo>(&arg)) got.push_back(*info);
  }
  std::vector<VTDeviceMonitorInfo> got;
};

class SdkMessageTest : public vt::testing::EngineTest {};

TEST_F(SdkMessageTest, MemoryReportsBecomeDeviceEventsAndMalformedOnesAreDropped) {
  Reports reports;
  ui::VTSimpleEvent::Instance()->Add(reports, kDeviceMonitorEvent);
  Ref<VTGameSdkCallback> receiver = Scene().CreateObject("sdk")->AddComponent<VTGameSdkCallback>();
  // The text is the maximum, a comma, then the used amount. One field, letters or three fields
  // raise no event, so four calls leave one report.
  receiver->OnDevMemMonitor("4096,3500");
  receiver->OnDevMemMonitor("4096");
  receiver->OnDevMemMonitor("a,b");
  receiver->OnDevMemMonitor("1,2,3");
  ASSERT_EQ(reports.got.size(), 1u);
  EXPECT_EQ(reports.got[0].max, 4096);
  EXPECT_EQ(reports.got[0].used, 3500);
  receiver->OnEnv("");  // nothing at all
  ui::VTSimpleEvent::Instance()->Remove(reports, kDeviceMonitorEvent);
}

TEST(WebGLCommonSdkTest, ReadsThePagesDataAndTheServerKey) {
  WebGLCommonSdk::Facts facts;
  ASSERT_TRUE(WebGLCommonSdk::Init(
      R"({"Publisher": 42001, "ExtraData": "accessToken#t0k3n@xLoginReq#7#xpid"})", facts));
  EXPECT_EQ(facts.publisher, 42001) << "the unpaired last part is ignored";
  EXPECT_EQ(facts.loginReqType, 7);
  // The page's data names neither a login type nor a pay type, so both keep their defaults.
  EXPECT_EQ(facts.loginType, WebGLCommonSdk::kDefaultLoginType);
  EXPECT_EQ(facts.payType, WebGLCommonSdk::kDefaultPayType);
  EXPECT_EQ(WebGLCommonSdk::accessToken, "t0k3n");
  EXPECT_FALSE(WebGLCommonSdk::Init("[]", facts));

  EXPECT_EQ(WebGLCommonSdk::ServerIdOf("1203"), 1203);
  // A leading letter is skipped, so "s1203" gives 1203; a key without digits gives 0.
  EXPECT_EQ(WebGLCommonSdk::ServerIdOf("s1203"), 1203);
  EXPECT_EQ(WebGLCommonSdk::ServerIdOf("abc"), 0);
  EXPECT_EQ(WebGLCommonSdk::ServerIdOf(""), 0);
  WebGLCommonSdk::accessToken.clear();
}

}  // namespace
}  // namespace vt::startup
