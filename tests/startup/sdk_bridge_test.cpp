/*
 * Drives the static calls of VTGameSdkPlugin against a recording SDK entry and checks the JSON
 * text that arrives there. The fixture's sdk object keeps the calls by method name, hands back
 * prepared values and plays the SDK's answers through Answer. Several texts are compared as whole
 * strings, so the order of the keys counts as much as the values. The forced login type and the
 * publisher sit in the shared SDKInfo, so a test sets them before the call that depends on them.
 */
#include <gtest/gtest.h>

#include "app/config/vt_device_info.h"
#include "app/config/vt_user_info.h"
#include "startup/sdk/sdk_constant.h"
#include "startup_test.h"
#include "support/log_expectations.h"

namespace vt::startup {
namespace {

using json = nlohmann::ordered_json;

class SdkBridgeTest : public testing::StartupTest {};

TEST_F(SdkBridgeTest, LoginSendsTheForcedTypeAfterItsEventAndQuickLoginAlwaysSends998) {
  // The forced type 2 must win over the 3 passed in. Numbers travel as JSON strings.
  SDKInfo::Instance()->mCallSdkLoginType = 2;
  VTGameSdkPlugin::login(3);
  ASSERT_EQ(sdk->Of("login").size(), 1u);
  EXPECT_EQ(sdk->Of("login")[0].argument, R"({"loginType":"2"})");

  int first = 0;
  int second = 0;
  VTGameSdkPlugin::qucikLogin(Unbound<void()>([&] { ++first; }));
  // Only the latest quick login keeps its callback: the one failure answer below leaves first at 0
  // and raises second to 1. This call is the third login, hence index 2.
  VTGameSdkPlugin::qucikLogin(Unbound<void()>([&] { ++second; }));
  EXPECT_EQ(sdk->Of("login")[2].argument, R"({"loginType":"998"})");
  sdk->Answer("Login", SdkConstant::CODE_QuickLoginFail);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(SdkBridgeTest, PayOrderAndQueryCarryTheRolePart) {
  app::VTUserInfo::SetUserName("player");
  app::VTUserInfo::GameServerId = 12;
  VTGameSdkPlugin::payOrder(600, 7, 3);
  json order = sdk->Of("payOrder").at(0).Json();
  EXPECT_EQ(order["amount"], "600");
  EXPECT_EQ(order["goodsId"], "7");
  EXPECT_EQ(order["shopId"], "3");
  EXPECT_FALSE(order.contains("payOrderUrl"));
  EXPECT_EQ(order["accountName"], "player");
  EXPECT_EQ(order["serverId"], "12");
  // A clan-less player has an empty clan name, not none.
  EXPECT_EQ(order["partyName"], "");
  // ordered_json keeps the keys as they were sent. A plain nlohmann::json sorts them and would put
  // accountName ahead of amount.
  EXPECT_EQ(order.begin().key(), "amount");

  VTGameSdkPlugin::payQuery();
  json query = sdk->Of("payQuery").at(0).Json();
  EXPECT_EQ(query.begin().key(), "userId");
  EXPECT_FALSE(query.contains("accountName"));
}

TEST_F(SdkBridgeTest, PagesSendTheirPropertiesOnlyWhenNamesAndValuesPair) {
  VTGameSdkPlugin::enterUI(2000, {"Push"}, {std::string("True")});
  // Five names meet four values, so no property is sent at all, not even the first four.
  VTGameSdkPlugin::enterUI(2002, {"a", "b", "c", "d", "e"},
                           {std::string("1"), true, int64_t{3}, {}});
  VTGameSdkPlugin::SetPushEnable(false);
  VTGameSdkPlugin::ShareSocialPlatform("t", "", "", "", "u");
  auto calls = sdk->Of("enterUI");
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].argument, R"({"uiType":"2000","Push":"True"})");
  EXPECT_EQ(calls[1].argument, R"({"uiType":"2002"})");
  EXPECT_EQ(calls[2].argument, R"({"uiType":"2000","Push":"False"})");
  EXPECT_EQ(calls[3].argument,
            R"({"uiType":"2002","shareTitle":"t","shareText":"","shareImagePath":"",)"
            R"("shareImageUrl":"","shareUrl":"u"})");
}

TEST_F(SdkBridgeTest, TheStartParameterReadsTheStartTexts) {
  struct Case {
    std::map<int32_t, std::string> texts;
    std::string expected;
  };
  const std::string device = app::VTDeviceInfo::DeviceUniqueIdentifier();
  // Each text has a fixed key: 0 to 3 give queryVerifiedInfo, sendUserInfoUrl,
  // EnableUncaughtException and EnableBugly. A missing key leaves its property out. Key 2 is a
  // switch: "maybe" reads as "true", "False" as "false".
  std::vector<Case> cases = {
      {{}, R"({"deviceId":")" + device + R"("})"},
      {{{0, "q"}, {2, "maybe"}},
       R"({"deviceId":")" + device +
           R"(","queryVerifiedInfo":"q","EnableUncaughtException":"true"})"},
      {{{0, "q"}, {1, "u"}, {2, "False"}, {3, "b"}},
       R"({"deviceId":")" + device +
           R"(","queryVerifiedInfo":"q","sendUserInfoUrl":"u","EnableUncaughtException":"false",)"
           R"("EnableBugly":"b"})"},
  };
  for (const Case& c : cases) {
    Constants([&](data::ConstStringDict& dict) {
      Map<int32_t, protocol::String> texts = Map<int32_t, protocol::String>::Make();
      for (const auto& [key, text] : c.texts) texts.Set(key, text);
      dict.SetStrDDicts(Map<int32_t, Map<int32_t, protocol::String>>{{310, texts}});
    });
    EXPECT_EQ(VTGameSdkPlugin::getInitParam(), c.expected);
  }
}

TEST_F(SdkBridgeTest, ExtraValuesAnswerThePublisherAndVersionWithoutAsking) {
  sdk->values["getExtraValue"] = "from-sdk";
  EXPECT_EQ(VTGameSdkPlugin::getExtraValue(SdkConstant::ExtraValueType_ClientVersion), "2.2.415");
  EXPECT_EQ(VTGameSdkPlugin::getExtraValue(SdkConstant::ExtraValueType_Publisher), "from-sdk");
  SDKInfo::Instance()->mPublisher = 2001;
  EXPECT_EQ(VTGameSdkPlugin::getExtraValue(SdkConstant::ExtraValueType_Publisher), "2001");
  // Three reads lead to one call: just the publisher read made before mPublisher was set reached
  // the SDK.
  EXPECT_EQ(sdk->Of("getExtraValue").size(), 1u);
  EXPECT_EQ(sdk->Of("getExtraValue")[0].argument, "1002");
}

TEST_F(SdkBridgeTest, WithoutAnEntryClassCallsDoNothingAndValuesAreDefaults) {
  VTGameSdkPlugin::SetEntry(nullptr);
  int inited = 0;
  VTGameSdkPlugin::Init(Unbound<void(std::string)>([&](const std::string&) { ++inited; }));
  EXPECT_EQ(VTGameSdkPlugin::getExtraValue(101), "");
  EXPECT_EQ(VTGameSdkPlugin::getAssetString("a.txt"), "");
  EXPECT_FALSE(VTGameSdkPlugin::isAssetExist("a.txt"));
  EXPECT_FALSE(VTGameSdkPlugin::getAssetBytes("a.txt"));
  EXPECT_FALSE(VTGameSdkPlugin::getInstallPath());
  EXPECT_EQ(VTGameSdkPlugin::GetPlatformOsVersion(), 0);
  // The ready callback stays silent without an entry, so start code must not wait for it.
  EXPECT_EQ(inited, 0);
}

}  // namespace
}  // namespace vt::startup
