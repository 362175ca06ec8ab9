#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "app/config/vt_user_info.h"
#include "peer/peer_server.h"
#include "protocol/runtime/record_codec.h"
#include "protocol/session/login.h"
#include "startup/screens/login_component.h"
#include "support/journey.h"
#include "support/log_expectations.h"

// The second start of an installation: the agreement once accepted is not asked again, and the
// account the first start made signs in by itself, so the player only enters.
namespace vt::startup {
namespace {

using vt::testing::StartupRoad;

class SecondStartJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    installation_ =
        std::filesystem::temp_directory_path() / ("vtq-installation-" + std::to_string(seed()));
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(installation_, ignored);
  }
  vt::testing::Journey::Options Installation() {
    return {.loginScenario = "first_start_login.json",
            .gameScenario = "sign_in_game.json",
            .dataDir = installation_};
  }

  std::filesystem::path installation_;
};

TEST_F(SecondStartJourney, TheRememberedAccountSignsInByItself) {
  {
    vt::testing::Journey first(Installation());
    first.Start();
    StartupRoad(first).FastStartToWorldMap();
  }
  EXPECT_TRUE(app::VTUserInfo::UserName().empty()) << "a new process starts with nothing read";

  vt::testing::Journey second(Installation());
  second.Start();
  StartupRoad road(second);
  // No agreement this time: the update check goes straight to the login screen.
  road.PassUpdateCheck();
  EXPECT_NE(second.TopSceneId(), StartupRoad::kAgreementScene);
  ASSERT_TRUE(road.WaitForPage<ServerScript>()) << "the remembered account signs in by itself";
  ASSERT_TRUE(second.WaitForRequest(second.LoginPeer(), StartupRoad::kLoginRequest));
  // The account answer and the server answer fill the page.
  EXPECT_TRUE(second.WaitUntil(
      [&] { return second.TextIn(road.PagePart(), ServerScript::ServerNameLabel) == "Luoyang"; }));
  std::vector<messages::LoginRequest> logins;
  for (const peer::PeerRequest& request : second.LoginPeer().Peer().Requests()) {
    if (request.id != StartupRoad::kLoginRequest) continue;
    protocol::RecordCodec::Deserialize(request.payload, logins.emplace_back());
  }
  ASSERT_EQ(logins.size(), 1u) << "one sign-in, with no tap";
  EXPECT_EQ(logins[0].ReqType(), 0);
  EXPECT_EQ(logins[0].UserName().Str(), "guest1001");
  EXPECT_EQ(logins[0].Password().Str(), "k3y-f0r-guest") << "the stored password";
  EXPECT_EQ(app::VTUserInfo::UserName(), "guest1001");
  road.EnterGame();
}

}  // namespace
}  // namespace vt::startup
