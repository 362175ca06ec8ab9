/*
 * Checks where SDKInfo gets its values: the SDK's start text, built-in values for an empty text,
 * and the constants. The fields hold what was read, while getters such as LoginType and Zone first
 * ask whether the installed version is under review and then answer for the game's own account.
 * The tests share one instance through SDKInfo::Instance and write its fields directly. The
 * installed version they compare with is 2.2.415.
 */
#include <gtest/gtest.h>

#include "app/config/vt_device_info.h"
#include "app/config/vt_game_info.h"
#include "protocol/config/app_info.h"
#include "startup/sdk/sdk_info.h"
#include "startup_test.h"
#include "support/log_expectations.h"

namespace vt::startup {
namespace {

class SdkInfoTest : public testing::StartupTest {};

TEST_F(SdkInfoTest, AnEmptyTextGivesTheBuildWithoutSdkAndAFreshOneSignsInThroughTheSdk) {
  Ptr<SDKInfo> info = SDKInfo::Instance();
  EXPECT_TRUE(info->UseSdkLogin());
  EXPECT_EQ(info->Zone(), -1);
  EXPECT_EQ(info->mPublisher, 0);

  // An empty text is no error: it selects a fixed set of values with publisher 1.
  info->Init("");
  EXPECT_EQ(info->mPublisher, 1);
  EXPECT_EQ(info->LoginType(), 1);
  EXPECT_EQ(info->mPayType, 10);
  EXPECT_EQ(info->mClientType, 11);
  EXPECT_FALSE(info->UseSdkLogin());
}

TEST_F(SdkInfoTest, NumbersCountWhenNotZeroAndSwitchesAlways) {
  Ptr<SDKInfo> info = SDKInfo::Instance();
  info->InitWithNet(R"({"Publisher":2001,"UseSdkLogin":true,"packageName":"p.one"})");
  // A second text merges into the first. The 0 and the empty packageName are skipped, so 2001 and
  // "p.one" remain, while LoginType 3 is taken over.
  info->InitWithNet(R"({"Publisher":0,"LoginType":3,"packageName":""})");
  EXPECT_EQ(info->mPublisher, 2001);
  EXPECT_EQ(info->LoginType(), 3);
  EXPECT_EQ(info->PackageName(), "p.one");
  // The second text has no "UseSdkLogin": the switch reads off.
  EXPECT_FALSE(info->UseSdkLogin());
  EXPECT_EQ(info->GetLoginReqType(), 1);

  vt::testing::ExpectLoggedError badText("parse");
  info->InitWithNet("{not json");
  // A text that does not parse is logged and leaves the earlier values alone.
  EXPECT_EQ(info->mPublisher, 2001);
}

TEST_F(SdkInfoTest, PublisherKinds) {
  struct Case {
    int32_t publisher;
    bool rilk;
    bool self;
  };
  // The two kinds are independent: 105 is both, 1006 neither. 999 and 1000 mark the upper edge of
  // the self publishers, and a negative number still counts as one.
  for (Case c : {Case{1005, true, false}, Case{105, true, true}, Case{1006, false, false},
                 Case{-5, false, true}, Case{999, false, true}, Case{1000, false, false}}) {
    SDKInfo::Instance()->mPublisher = c.publisher;
    EXPECT_EQ(SDKInfo::IsRILKPublisher(), c.rilk) << c.publisher;
    EXPECT_EQ(SDKInfo::IsSelfPublisher(), c.self) << c.publisher;
  }
}

TEST_F(SdkInfoTest, TheInstalledVersionUnderReviewSignsInWithTheOwnAccount) {
  Ptr<SDKInfo> info = SDKInfo::Instance();
  // Each value differs from what a version under review reports, so the checks after the switch
  // cannot pass by accident: 3 and 4 become 1, true becomes false, zone 7 becomes 0.
  info->InitWithNet(R"({"Publisher":2001,"LoginType":3,"LoginReqType":4,"UseSdkLogin":true})");
  info->SetZone(7);
  EXPECT_FALSE(SDKInfo::IsVerifyingSoftware());
  EXPECT_EQ(info->GetLoginReqType(), 4);

  auto publisher = MakePtr<data::VTPublisherInfo>();
  publisher->SetVerifingVersion("2.2.415");
  app::VTGameInfo::SetPublisherExtraInfo(publisher);
  EXPECT_TRUE(SDKInfo::IsVerifyingSoftware());
  EXPECT_EQ(info->LoginType(), 1);
  EXPECT_EQ(info->LoginReqType(), 1);
  EXPECT_EQ(info->GetLoginReqType(), 1);
  EXPECT_FALSE(info->UseSdkLogin());
  EXPECT_EQ(info->Zone(), 0);

  // Changing the object that was handed over is enough, with no second SetPublisherExtraInfo.
  // Versions must match exactly: 2.2.416 does not cover the installed 2.2.415.
  publisher->SetVerifingVersion("2.2.416");
  EXPECT_FALSE(SDKInfo::IsVerifyingSoftware());
}

TEST_F(SdkInfoTest, WithoutPublisherInformationTheReviewVersionComesFromTheConstants) {
  Constants([](data::ConstStringDict& dict) {
    dict.SetStrDDicts(Map<int32_t, Map<int32_t, protocol::String>>{
        {SDKInfo::kReviewVersionByPublisher, Map<int32_t, protocol::String>{{2001, "2.2.415"}}},
        {SDKInfo::kSoftwareVersionByPublisher, Map<int32_t, protocol::String>{{0, "ISBN-0"}}}});
  });
  SDKInfo::Instance()->mPublisher = 2001;
  EXPECT_TRUE(SDKInfo::IsVerifyingSoftware());
  // Under review no registration text shows.
  EXPECT_EQ(SDKInfo::GetSoftwareVersion(), "");

  // 2034 has no review entry, so it is not under review, and its registration text comes from key
  // 0.
  SDKInfo::Instance()->mPublisher = 2034;
  EXPECT_FALSE(SDKInfo::IsVerifyingSoftware());
  EXPECT_EQ(SDKInfo::GetSoftwareVersion(), "ISBN-0");
  // Pay state without its table: open.
  EXPECT_EQ(SDKInfo::GetPayState(), 1);
}

TEST_F(SdkInfoTest, TheOpenUserIdFallsBackToTheDeviceIdentifier) {
  Ptr<SDKInfo> info = SDKInfo::Instance();
  EXPECT_EQ(info->OpenUserId(), app::VTDeviceInfo::DeviceUniqueIdentifier());
  info->SetOpenUserId("open-1");
  EXPECT_EQ(info->OpenUserId(), "open-1");
}

}  // namespace
}  // namespace vt::startup
