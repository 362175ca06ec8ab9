/*
 * Drives the session side of the start-up through its public seams and checks the stored user
 * data, recorded requests, posted events and scripted SDK calls that result. Server answers are
 * either handed to the session environment directly or wrapped and run through the response
 * registry, as a network answer would be. The fixture installs the start-up on top of the shared
 * test services and uninstalls it before the base fixture resets its static state. Publisher data
 * and the login method are set inside a test, since they decide which branch the session takes.
 */
#include <gtest/gtest.h>

#include "app/config/vt_game_info.h"
#include "app/config/vt_user_info.h"
#include "net/login_cases.h"
#include "net/request_factory.h"
#include "net/request_wrapper.h"
#include "net/response_case_registry.h"
#include "net/session_environment.h"
#include "protocol/config/app_info.h"
#include "protocol/message_ids.h"
#include "protocol/session/login.h"
#include "protocol/session/open_platform.h"
#include "startup/screens/startup_screens_install.h"
#include "startup/sdk/social_platform_mgr.h"
#include "startup/sdk/vt_firebase_support.h"
#include "startup/startup_install.h"
#include "startup/startup_services.h"
#include "startup_test.h"

namespace vt::startup {
namespace {

class StartupSessionTest : public testing::StartupTest {
 protected:
  StartupSessionTest() {
    StartupInstall::Install();
    // Set again after the install, so the scripted SDK is the entry whatever the install put
    // there.
    VTGameSdkPlugin::SetEntry(sdk);
  }
  ~StartupSessionTest() override { StartupInstall::Uninstall(); }

  static Ptr<messages::AccountResponse> Account(const char* name, const char* password) {
    auto account = MakePtr<messages::AccountResponse>();
    account->SetUserName(name);
    account->SetPassword(password);
    return account;
  }
};

TEST_F(StartupSessionTest, TheAccountAnswerStoresTheAccountUnlessACodeWasMade) {
  net::ISessionEnvironment& session = net::SessionEnvironment::Get();
  EXPECT_TRUE(session.OnAccount(Account("player", "secret")));
  EXPECT_EQ(app::VTUserInfo::UserName(), "player");
  EXPECT_EQ(app::VTUserInfo::Password(), "secret");

  auto made = Account("other", "other-secret");
  // A code together with the create flag marks an answer that made a code. The code is then
  // stored, the call returns false, and the name from the first answer, "player", stays.
  made->SetInheritanceCode("CODE-1");
  made->SetIs_create_inheritanceCode(true);
  EXPECT_FALSE(session.OnAccount(made));
  EXPECT_EQ(app::VTUserInfo::UserName(), "player");
  EXPECT_EQ(app::VTUserInfo::InheritanceCode(), "CODE-1");
}

TEST_F(StartupSessionTest, WithTheSdkAccountVariantOnlyTheOwnAccountIsStored) {
  auto publisher = MakePtr<data::VTPublisherInfo>();
  publisher->SetIsSelfFirebase(true);
  app::VTGameInfo::SetPublisherExtraInfo(publisher);
  SDKInfo::Instance()->mPublisher = 2001;
  VTFirebaseSupport::SetMethod(VTFirebaseSupport::ELoginMethod::Firebase);
  net::SessionEnvironment::Get().OnAccount(Account("sdk-user", "sdk-secret"));
  // While the login method is Firebase, the SDK's account is not taken over, so the name is still
  // empty.
  EXPECT_EQ(app::VTUserInfo::UserName(), "");
  EXPECT_EQ(net::SessionEnvironment::Get().Identity().loginReqType,
            SDKInfo::Instance()->GetLoginReqType());
  VTFirebaseSupport::SetMethod(VTFirebaseSupport::ELoginMethod::Self);
  // Nothing but the method has changed since the check above, so the identity follows the current
  // method at the time it is asked.
  EXPECT_EQ(net::SessionEnvironment::Get().Identity().loginReqType, 1);
}

TEST_F(StartupSessionTest, TheEntryAsksForTheSocialPlatformsWhenThePublisherOffersThem) {
  constexpr auto kOpenPlatform = static_cast<int16_t>(messages::RequestId::OpenPlatform);
  net::SessionEnvironment::Get().OnEntryDone();
  // Without publisher data, finishing the entry sends no request; the count of 1 below therefore
  // belongs to the second call alone.
  EXPECT_TRUE(requests->Of(kOpenPlatform).empty());
  auto publisher = MakePtr<data::VTPublisherInfo>();
  publisher->SetEnableSocialPlatform(true);
  app::VTGameInfo::SetPublisherExtraInfo(publisher);
  net::SessionEnvironment::Get().OnEntryDone();
  EXPECT_EQ(requests->Of(kOpenPlatform).size(), 1u);

  auto answer = MakePtr<messages::VTQ_OpenPlatformResponse>();
  auto entry = MakePtr<messages::OpenPlatform>();
  // Id 47 in the answer is what makes Telegram available from the manager once the registered case
  // has run.
  entry->SetPlatformId(47);
  answer->SetOpenPlatform(entry);
  auto rw = MakePtr<net::ResponseWrapper>();
  rw->responseType = static_cast<int16_t>(messages::ResponseId::OpenPlatform);
  rw->response = answer;
  net::ResponseCaseRegistry::Instance()->Run(rw);
  EXPECT_TRUE(SocialPlatformMgr::Instance()->Get(SocialPlatform::Telegram));
}

TEST_F(StartupSessionTest, TheServerEntryAndTheServerChoiceEachPostTheirEventOnce) {
  // Created before anything can post, because its constructor swaps in the recording HTTP client
  // and sets a log address; without an address no event is sent.
  testing::EventLog posts;
  // The login screens hear the answers, as in the client.
  InstallScreenServices();
  net::LoginCases::Install();

  auto entry = MakePtr<messages::ServerResponse>();
  entry->SetServer_id(3);
  auto rw = MakePtr<net::ResponseWrapper>();
  rw->responseType = static_cast<int16_t>(messages::ResponseId::Server);
  rw->response = entry;
  net::ResponseCaseRegistry::Instance()->Run(rw);
  EXPECT_EQ(posts.events, (std::vector<std::string>{"81"})) << "no login screen is open";

  net::RequestFactory::SendServerRequest(1, 3, 0);
  // Comparing the whole list also shows that the choice did not post "81" a second time.
  EXPECT_EQ(posts.events, (std::vector<std::string>{"81", "90"}));
  EXPECT_EQ(app::VTUserInfo::GameServerId, 3);
}

TEST_F(StartupSessionTest, TheLifeCycleAndSdkServicesAreFoundThroughTheRegistry) {
  auto services = FindStartupService<ISdkServices>();
  ASSERT_TRUE(services);
  EXPECT_EQ(services->UserAgreementPrefsKey(), "PP_UserAgreement_0");
  EXPECT_EQ(services->LogoId(), 100007);
  ASSERT_TRUE(FindStartupService<ILifeCycle>());
  ASSERT_TRUE(FindStartupService<ISignIn>());
  // The request passes from the sign-in service to the SDK entry, where the script records it as
  // one "login" call.
  FindStartupService<ISignIn>()->Login(ISignIn::kLoginSdk);
  EXPECT_EQ(sdk->Of("login").size(), 1u);
}

}  // namespace
}  // namespace vt::startup

#include "app/config/vt_const.h"
#include "core/prefs/vt_prefs.h"
#include "startup/boot/startup_steps.h"

namespace vt::startup {
namespace {

TEST_F(StartupSessionTest, TheStartRecordsTheBuildAndTellsTheBootstrapEachTime) {
  namespace Prefs = core::VTUtility::Prefs;
  Ptr<startup::IStartupSteps> steps = core::VTServices::Find<startup::IStartupSteps>();
  ASSERT_TRUE(steps);
  // A differing stored value makes the write visible: FixBugs must replace it with the current
  // client version.
  Prefs::SetString("PP_ENGINE_VERSION", "an older build");
  steps->FixBugs();
  EXPECT_EQ(Prefs::GetString("PP_ENGINE_VERSION", ""), app::VTBaseVersion::ClientVersion);
  EXPECT_TRUE(sdk->Of("resetBootstrap").empty()) << "recording the build resets nothing";
  // Two starts give two resets, so the call must not be guarded to run once per process.
  for (int start = 0; start < 2; ++start) steps->Bootstrap();
  EXPECT_EQ(sdk->Of("resetBootstrap").size(), 2u);
}

}  // namespace
}  // namespace vt::startup
