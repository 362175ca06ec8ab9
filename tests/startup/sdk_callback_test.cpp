/*
 * Plays SDK answers into VTGameSdkCallbackHandler and checks what the game does with them. An
 * answer is an envelope with a callbackType, a numeric code written as text and, for some kinds, a
 * message. Sign-ins end in a login request, seen through requests, payments in tracking events,
 * seen as "monitor" calls on sdk. The zone and extra values land in SDKInfo, and what is kept of a
 * token is looked up in the preferences.
 */
#include <gtest/gtest.h>

#include <utility>

#include "app/config/vt_user_info.h"
#include "app/platform/app_platform.h"
#include "core/prefs/vt_prefs.h"
#include "engine/platform/credential_store.h"
#include "protocol/message_ids.h"
#include "protocol/session/login.h"
#include "startup/sdk/sdk_constant.h"
#include "startup_test.h"
#include "support/log_expectations.h"

namespace vt::startup {
namespace {

namespace Sdk = SdkConstant;
constexpr int16_t kLoginRequest = static_cast<int16_t>(messages::RequestId::Login);

class SdkCallbackTest : public testing::StartupTest {
 protected:
  SdkCallbackTest() {
    // UseSdkLogin has to be named here, because a text without it reads as off.
    SDKInfo::Instance()->InitWithNet(R"({"Publisher":2001,"UseSdkLogin":true})");
  }

  // Uses EXPECT because gtest's ASSERT macros need a function returning void. Null comes back when
  // nothing was sent, so callers that read fields assert the pointer first.
  Ptr<messages::LoginRequest> OnlyLogin() {
    auto sent = requests->Of(kLoginRequest);
    EXPECT_EQ(sent.size(), 1u);
    return sent.empty() ? nullptr : PtrCast<messages::LoginRequest>(sent[0]->request);
  }
  // Tracking switched on: an application id and switch 1 of the tracking table.
  void EnableTracking() {
    Constants([](data::ConstStringDict& dict) {
      // The id stands under key 0 although the publisher is 2001, so tracking has to fall back to
      // the common entry.
      dict.SetStrDDicts(Map<int32_t, Map<int32_t, protocol::String>>{
          {VTGameSdkMonitor::kAppIdByPublisher, Map<int32_t, protocol::String>{{0, "app"}}}});
      dict.SetI32DDicts(Map<int32_t, Map<int32_t, int32_t>>{
          {VTGameSdkMonitor::kSwitches, Map<int32_t, int32_t>{{1, 1}}}});
    });
  }
  // Returns the tracking events since the recording began, not just the newest ones, so counts add
  // up over a test.
  std::vector<nlohmann::ordered_json> Tracked() {
    std::vector<nlohmann::ordered_json> events;
    for (const auto& call : sdk->Of("monitor")) events.push_back(call.Json());
    return events;
  }
};

TEST_F(SdkCallbackTest, ASignInWithItsThreeValuesSendsTheLoginRequest) {
  sdk->Answer("Login", Sdk::CODE_SuccessExtraData,
              R"({"userName":"uid-1","password":"token-1","extraData":"open-1"})");
  Ptr<messages::LoginRequest> login = OnlyLogin();
  ASSERT_TRUE(login);
  EXPECT_EQ(login->ReqType(), 0);
  EXPECT_EQ(login->UserName().Str(), "uid-1");
  EXPECT_EQ(login->Password().Str(), "token-1");
  // The third value travels in the NewPassword field. Without a zone mZone stays -1, and the three
  // sign-in values are not copied into SdkExtraDict.
  EXPECT_EQ(login->NewPassword().Str(), "open-1");
  EXPECT_EQ(SDKInfo::Instance()->mZone, -1);
  EXPECT_EQ(SDKInfo::Instance()->SdkExtraDict.Count(), 0);
  EXPECT_EQ(app::VTUserInfo::SdkUserName(), "uid-1");
}

TEST_F(SdkCallbackTest, AZoneMovesTheSignInToItsLoginServer) {
  sdk->Answer("Login", Sdk::CODE_SuccessExtraData,
              R"({"userName":"u","password":"p","extraData":"e","zone":"7","vip":"x"})");
  // The zone is kept twice: as the number 7 for choosing the server and as the text "7" beside the
  // other extra keys.
  EXPECT_EQ(SDKInfo::Instance()->mZone, 7);
  EXPECT_EQ(SDKInfo::Instance()->SdkExtraDict.Get("zone"), "7");
  EXPECT_EQ(SDKInfo::Instance()->SdkExtraDict.Get("vip"), "x");
  EXPECT_TRUE(OnlyLogin());
}

TEST_F(SdkCallbackTest, AZoneThatIsNoNumberIsKeptOnlyAsAnExtraValue) {
  sdk->Answer("Login", Sdk::CODE_SuccessExtraData,
              R"({"userName":"u","password":"p","extraData":"e","zone":"x"})");
  // "x" does not parse, so the zone stays at -1, yet the sign-in itself still goes out.
  EXPECT_EQ(SDKInfo::Instance()->mZone, -1);
  EXPECT_EQ(SDKInfo::Instance()->SdkExtraDict.Get("zone"), "x");
  EXPECT_TRUE(OnlyLogin());
}

TEST_F(SdkCallbackTest, ASignInWithoutItsExtraDataSendsNothing) {
  // Has to be in place before the answer is played, since the error is logged while the answer is
  // handled.
  vt::testing::ExpectLoggedError missing("extraData");
  sdk->Answer("Login", Sdk::CODE_SuccessExtraData, R"({"userName":"u","password":"p"})");
  EXPECT_TRUE(requests->Of(kLoginRequest).empty());
}

TEST_F(SdkCallbackTest, WithoutValuesTheSdkIsAskedAndAGivenTokenStaysOutOfThePreferences) {
  sdk->values["getExtraValue"] = "";
  VTGameSdkCallbackHandler::sendLoginRequest("", "", "");
  auto asked = sdk->Of("getExtraValue");
  // One question for each missing value, in order from 101 to 103. All three come back empty here.
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].argument, "101");
  EXPECT_EQ(asked[2].argument, "103");

  sdk->calls.clear();
  // One given value is enough to keep the SDK from being asked, even with the other two empty.
  VTGameSdkCallbackHandler::sendLoginRequest("", "token-only", "");
  EXPECT_TRUE(sdk->Of("getExtraValue").empty());
  // There is an SDK user now, but the token itself is not kept in the clear.
  EXPECT_FALSE(app::VTUserInfo::SdkUserName().empty());
  EXPECT_EQ(app::VTUserInfo::SdkUserName().find("token-only"), std::string::npos);
}

TEST_F(SdkCallbackTest, TheRilkPublisherKeepsItsTokenInTheCredentialStoreAndOnlyActsOnSuccess) {
  // 1005 is one of the publishers for which IsRILKPublisher holds.
  SDKInfo::Instance()->mPublisher = 1005;
  for (int code :
       {Sdk::CODE_Cancel, Sdk::CODE_Error, Sdk::CODE_ReLogin, Sdk::CODE_QuickLoginFail}) {
    sdk->Answer("Login", code, "message");
  }
  EXPECT_TRUE(requests->Of(kLoginRequest).empty());

  VTGameSdkCallbackHandler::sendLoginRequest("open-5", "secret-token", "");
  namespace Prefs = core::VTUtility::Prefs;
  EXPECT_EQ(Prefs::GetString(VTGameSdkCallbackHandler::kRilkOpenId), "open-5");
  EXPECT_FALSE(Prefs::GetString(VTGameSdkCallbackHandler::kRilkTokenTime).empty());
  // The open id and the time may stand in the preferences, the token may not. RilkToken must still
  // find it, so writing or reading it through kRilkToken breaks one of these two checks.
  EXPECT_FALSE(Prefs::HasKey(VTGameSdkCallbackHandler::kRilkToken));
  EXPECT_EQ(VTGameSdkCallbackHandler::RilkToken(), "secret-token");
}

TEST_F(SdkCallbackTest, PaymentResultsAreTrackedOnlyWhenTrackingIsOn) {
  sdk->Answer("Pay", Sdk::CODE_Success, R"({"tradeNo":"T1","amount":"600","goodsId":"7"})");
  // The answer is dropped, not saved for later: once tracking is on, the list below holds just the
  // two answers that follow.
  EXPECT_TRUE(Tracked().empty());

  EnableTracking();
  // The amount "abc" is no number and is reported as "-1" in P2, while goodsId "7" passes. The
  // failure below is the reverse: goodsId "x" gives P1 "-1" and the amount 600 passes.
  sdk->Answer("Pay", Sdk::CODE_Success,
              R"({"tradeNo":"T1","amount":"abc","goodsId":"7","productId":"p","productName":"n"})");
  sdk->Answer("Pay", Sdk::CODE_Error, R"({"tradeNo":"T2","amount":"600","goodsId":"x"})");
  auto events = Tracked();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].dump(),
            R"({"eventId":"213","P1":"7","P2":"-1","P3":"T1","P4":"p","P5":"n"})");
  // A failure names no product.
  EXPECT_EQ(events[1].dump(),
            R"({"eventId":"212","P1":"-1","P2":"600","P3":"T2","P4":null,"P5":null})");
}

TEST_F(SdkCallbackTest, AnOrderWithoutItsNumberIsTrackedUnderTheLocalTime) {
  EnableTracking();
  sdk->Answer("PayOrder", Sdk::CODE_Success, R"({"amount":"600"})");
  auto events = Tracked();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["eventId"], "210");
  EXPECT_EQ(events[0]["P2"], "600");
  // Only the length is checked, because the time differs from run to run.
  EXPECT_EQ(events[0]["P1"].get<std::string>().size(), 19u);
}

TEST_F(SdkCallbackTest, MalformedEnvelopesThrowAndOtherKindsAreIgnored) {
  auto handler = VTGameSdkCallbackHandler::Instance();
  // Three ways to be malformed: no JSON, no callbackType, and a code that is not a number. The
  // last one shows that the code is converted even though it is sent as text.
  EXPECT_ANY_THROW(handler->OnGameSdkCallback("not json"));
  EXPECT_ANY_THROW(handler->OnGameSdkCallback(R"({"code":"10"})"));
  EXPECT_ANY_THROW(handler->OnGameSdkCallback(R"({"callbackType":"Login","code":"ten"})"));
  // These envelopes carry no message, which is no error for their kinds.
  handler->OnGameSdkCallback(R"({"callbackType":"ChangeScreenState","code":"10"})");
  handler->OnGameSdkCallback(R"({"callbackType":"InputKeyCode","code":"4"})");
  handler->OnGameSdkCallback(R"({"callbackType":"CallExit","code":"11"})");
  EXPECT_TRUE(requests->sent.empty());
}

TEST_F(SdkCallbackTest, TheStartAnswerHandsTheInformationToTheReadyCallback) {
  std::string info;
  VTGameSdkPlugin::Init(
      Unbound<void(std::string)>([&](std::string text) { info = std::move(text); }));
  sdk->Answer("InitSDK", Sdk::CODE_Success, "ignored");
  // CODE_Success does not count as ready and does not use up the callback, which still fires for
  // CODE_SuccessExtraData.
  EXPECT_EQ(info, "");
  sdk->Answer("InitSDK", Sdk::CODE_SuccessExtraData, R"({"Publisher":3})");
  EXPECT_EQ(info, R"({"Publisher":3})");
}

}  // namespace
}  // namespace vt::startup
