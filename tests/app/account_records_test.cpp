/*
 * Checks the account, game, device and cache records that the app keeps during or between runs.
 * Account values pass through an in-memory copy and a stored one: the preferences, or the
 * credential store for the password and inheritance code. ResetForTests drops the in-memory copy
 * to imitate a new run, so a read after it shows what was really stored. Publisher settings come
 * instead from the app information or straight from SetPublisherExtraInfo, while FakeSdk supplies
 * the review state and notes what is handed to it.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "app/config/const_dict.h"
#include "app/config/game_cache.h"
#include "app/config/vt_device_info.h"
#include "app/services/app_services.h"
#include "core/prefs/vt_prefs.h"
#include "core/serialize/vt_serialize.h"
#include "core/settings/deployment_settings.h"
#include "core/utility/security.h"
#include "protocol/item/pay.h"
#include "protocol/session/hints.h"
#include "support/app_test.h"
#include "support/log_expectations.h"

namespace vt::app {
namespace {

namespace Prefs = core::VTUtility::Prefs;

class FakeSdk final : public ISdkInfo {
 public:
  bool IsVerifyingSoftware() override { return underReview; }
  std::string ClientVersion() override { return version; }
  int32_t PublisherId() override { return 0; }
  std::string PackageName() override { return {}; }
  void InitWithNet(std::string_view sdkInfo) override { initText = sdkInfo; }
  void SetDisableChannelSDK(bool disable) override { channelDisabled = disable; }
  std::optional<std::string> GetInstallPath() override { return std::nullopt; }

  bool underReview = false;
  std::string version;
  std::string initText;
  // Optional, so that a call with false can be told from no call at all.
  std::optional<bool> channelDisabled;
};

class AccountRecordsTest : public testing::AppTest {
 protected:
  AccountRecordsTest() { core::VTServices::Instance()->Register<ISdkInfo>(sdk); }
  Ptr<FakeSdk> sdk = MakePtr<FakeSdk>();
};

TEST_F(AccountRecordsTest, ClearPasswordOfAnOlderBuildMovesToTheProtectedStore) {
  Prefs::SetString(VTUserInfo::PP_Password, "hunter2");
  // The read itself does the move, so the checks of both stores have to come after it.
  EXPECT_EQ(VTUserInfo::Password(), "hunter2");
  EXPECT_EQ(Prefs::GetString(VTUserInfo::PP_Password, "?"), "");
  EXPECT_EQ(Credentials().Get(VTUserInfo::kPasswordCredential), "hunter2");

  VTUserInfo::ResetForTests();
  EXPECT_EQ(VTUserInfo::Password(), "hunter2");  // now from the protected store
}

TEST_F(AccountRecordsTest, CredentialsAreNeverWrittenInTheClear) {
  VTUserInfo::SetPassword("secret-1");
  VTUserInfo::SetInheritanceCode("CODE-9");
  Restart();
  // The raw file is searched, rather than asking Prefs by key, so that a value written under some
  // other key would be found too.
  std::ifstream prefsFile(DataFolder() / "prefs.json");
  std::string text((std::istreambuf_iterator<char>(prefsFile)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("secret-1"), std::string::npos);
  EXPECT_EQ(text.find("CODE-9"), std::string::npos);
  VTUserInfo::ResetForTests();
  EXPECT_EQ(VTUserInfo::InheritanceCode(), "CODE-9");

  VTUserInfo::ClearUserNamePasswordInheritanceCode();
  VTUserInfo::ResetForTests();
  EXPECT_EQ(VTUserInfo::Password(), "");
  EXPECT_EQ(VTUserInfo::InheritanceCode(), "");
  EXPECT_EQ(VTUserInfo::InheritanceCodeState(), VTUserInfo::kStateNotLoaded);
}

TEST_F(AccountRecordsTest, HighestValuesOnlyRiseEvenBeforeTheStoredOneWasRead) {
  VTUserInfo::SetMaxPlayerLevel(30);
  VTUserInfo::SetMaxPlayerLevel(25);
  EXPECT_EQ(VTUserInfo::MaxPlayerLevel(), 30);
  EXPECT_EQ(Prefs::GetInt(VTUserInfo::PP_User_MaxPlayerLevel, 0), 30);

  // A new run: the cache is empty, and a lower value must not replace the stored 30.
  VTUserInfo::ResetForTests();
  // The setter has to look at the stored value before comparing: against an empty cache 12 would
  // pass for a new high.
  VTUserInfo::SetMaxPlayerLevel(12);
  EXPECT_EQ(VTUserInfo::MaxPlayerLevel(), 30);
  EXPECT_EQ(Prefs::GetInt(VTUserInfo::PP_User_MaxPlayerLevel, 0), 30);
}

TEST_F(AccountRecordsTest, EmptyNamesKeepTheStoredOnesAndTheFirstAnswerOfOldAccountHolds) {
  // This first answer is remembered, so it stays false after a name and password are stored;
  // HasOldAccount looks at the present state and turns true.
  EXPECT_FALSE(VTUserInfo::IsOldAccountThisTime());
  VTUserInfo::SetUserName("liu");
  VTUserInfo::SetPassword("pw");
  EXPECT_FALSE(VTUserInfo::IsOldAccountThisTime());
  EXPECT_TRUE(VTUserInfo::HasOldAccount());

  VTUserInfo::GameServerId = 4;
  VTUserInfo::Reset();
  EXPECT_EQ(VTUserInfo::GameServerId, -1);
  EXPECT_EQ(VTUserInfo::UserName(), "liu");  // read back from the preferences
  EXPECT_EQ(VTUserInfo::Password(), "pw");
}

TEST_F(AccountRecordsTest, PublisherSwitchesWithoutAndWithPublisherInformation) {
  EXPECT_EQ(VTGameInfo::AnnouncementPrefabId(), 60221);
  EXPECT_EQ(VTGameInfo::DefaultLang(), "zh-CN");
  EXPECT_EQ(VTGameInfo::LoginComponentId(), 0);
  EXPECT_FALSE(VTGameInfo::EnableDeleteAccount());
  EXPECT_EQ(VTGameInfo::ConfigurationMainVersion(), "p5");
  sdk->underReview = true;
  EXPECT_TRUE(VTGameInfo::EnableDeleteAccount());

  auto info = MakePtr<data::VTPublisherInfo>();
  // 0 counts as not set, so the announcement id falls back to 60221 and the review layout to the
  // ordinary 7.
  info->SetAnnouncementPrefabId(0);
  info->SetLoginComponentId(7);
  info->SetVerifingLoginComponentId(0);
  info->SetEnableQuickLogin(true);
  VTGameInfo::SetPublisherExtraInfo(info);
  EXPECT_EQ(VTGameInfo::AnnouncementPrefabId(), 60221);
  EXPECT_EQ(VTGameInfo::LoginComponentId(), 7);  // under review, but no review layout
  EXPECT_FALSE(VTGameInfo::EnableQuickLogin());
  // VTGameInfo holds the same object, so this change takes effect without setting the information
  // again; with a review layout present, 9 wins over 7.
  info->SetVerifingLoginComponentId(9);
  EXPECT_EQ(VTGameInfo::LoginComponentId(), 9);
}

TEST_F(AccountRecordsTest, TestVersionComparesTheClientVersion) {
  auto info = MakePtr<data::VTPublisherInfo>();
  VTGameInfo::SetPublisherExtraInfo(info);
  struct Case {
    const char* testVersion;
    bool expected;
  };
  for (const Case& c : {Case{"2.3.0", true}, Case{"2.2.415", false}, Case{"", false}}) {
    info->SetTestVersion(c.testVersion);
    EXPECT_EQ(VTGameInfo::IsTestVersion(), c.expected) << c.testVersion;
  }
}

TEST_F(AccountRecordsTest, PublisherInformationIsReadFromTheFirstAppInformationOnly) {
  std::string json = R"({"sdkInfo":"abc","disableChannelSDK":true,"forceLang":"zh-TW"})";
  auto appInfo = MakePtr<data::VTAPPInfo>();
  // The text must be encrypted with the key VTGameInfo itself uses, since SetAppInfo deciphers it
  // before reading the JSON.
  appInfo->SetExtraInfo(core::VTUtility::DesEncrypt(json, VTGameInfo::EncryKey()));
  VTGameInfo::SetAppInfo(appInfo);
  ASSERT_TRUE(VTGameInfo::PublisherExtraInfo());
  EXPECT_EQ(VTGameInfo::ForceLang(), "zh-TW");
  EXPECT_EQ(sdk->initText, "abc");
  EXPECT_EQ(sdk->channelDisabled, true);

  auto later = MakePtr<data::VTAPPInfo>();
  later->SetExtraInfo(
      core::VTUtility::DesEncrypt(R"({"forceLang":"Korean"})", VTGameInfo::EncryKey()));
  // The second information is well formed and still changes nothing, because the first one is
  // already held.
  VTGameInfo::SetAppInfo(later);
  EXPECT_EQ(VTGameInfo::ForceLang(), "zh-TW");
}

TEST_F(AccountRecordsTest, UndecipherableExtraInfoLeavesEveryDefault) {
  // Has to exist before SetAppInfo runs, so that the error logged there is counted as expected.
  testing::ExpectLoggedError expected("decipher");
  auto appInfo = MakePtr<data::VTAPPInfo>();
  appInfo->SetExtraInfo("not-base64-des");
  VTGameInfo::SetAppInfo(appInfo);
  EXPECT_FALSE(VTGameInfo::PublisherExtraInfo());
  EXPECT_EQ(VTGameInfo::DefaultLang(), "zh-CN");
}

TEST_F(AccountRecordsTest, DebugFileMakesATestBuildOnlyWhenItSaysTrue) {
  std::filesystem::create_directories(VTLConst::DownloadRootPath());
  for (auto [text, expected] : {std::pair{" True\n", true}, std::pair{"yes", false}}) {
    // Drops what the previous round left in VTGameInfo, so that the file is read again.
    VTGameInfo::ResetForTests();
    // The stream is a temporary that closes at the end of the statement, so the text is written
    // before IsTest reads it; opening the file again replaces the earlier text. The space, line
    // end and capital letter around true do not matter.
    std::ofstream(VTLConst::DownloadRootPath() + "/debug.ini") << text;
    EXPECT_EQ(VTGameInfo::IsTest(), expected) << text;
  }
}

TEST_F(AccountRecordsTest, DeviceIdIsWithheldUntilTheAgreementIsAccepted) {
  AppPlatformParts parts = AppPlatform::Parts();
  parts.deviceUniqueIdentifier = std::string(80, 'd');
  AppPlatform::Attach(parts);
  // The refusal is not remembered: the same call gives the id once the agreement is accepted, cut
  // from 80 to 64 characters.
  EXPECT_EQ(VTDeviceInfo::DeviceUniqueIdentifier(), "invalid");
  Prefs::SetInt(UserAgreementPrefsKey(), 1);
  EXPECT_EQ(VTDeviceInfo::DeviceUniqueIdentifier(), std::string(64, 'd'));
}

TEST_F(AccountRecordsTest, ClearingTheGameCacheKeepsPayChildSwapAndFightingPanel) {
  GameCache::payResponse = MakePtr<messages::PayResponse>();
  GameCache::AnnResp = MakePtr<messages::SystemAnnouncesResponse>();
  GameCache::ChildSwap = true;
  GameCache::IsFightingPanel = true;
  GameCache::BarbarianFocus = true;
  GameCache::Clear();
  EXPECT_TRUE(GameCache::payResponse);
  EXPECT_FALSE(GameCache::AnnResp);
  EXPECT_TRUE(GameCache::ChildSwap);
  EXPECT_TRUE(GameCache::IsFightingPanel);
  EXPECT_FALSE(GameCache::BarbarianFocus);
  // These static values survive Clear, so the test has to put them back itself or they would reach
  // the tests that follow.
  GameCache::payResponse = nullptr;
  GameCache::ChildSwap = false;
  GameCache::IsFightingPanel = false;
}

}  // namespace
}  // namespace vt::app
