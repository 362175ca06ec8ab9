#include <gtest/gtest.h>

#include "core/prefs/vt_prefs.h"
#include "core/settings/deployment_settings.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "main/client_host.h"
#include "peer/peer_server.h"
#include "startup/screens/login_component.h"
#include "startup/screens/login_helper.h"
#include "support/journey.h"
#include "support/log_expectations.h"
#include "ui/toolkit/controls/ui_popup_list.h"
#include "ui/toolkit/text/ui_label.h"

// The login screen of the test publisher (publisher 1) carries the login-server chooser: it
// connects to the server it shows, keeps the choice, and a pick returns to the login screen.
namespace vt::startup {
namespace {

using vt::testing::StartupRoad;

// The desktop SDK answers as the test publisher's SDK while it lives.
struct TestPublisher {
  core::DeploymentSettings saved = core::Deployment();
  TestPublisher() {
    core::DeploymentSettings test = saved;
    test.desktopSdkInfo = R"({"Publisher":1,"ClientType":11,"LoginType":1,"PayType":10})";
    core::SetDeployment(test);
  }
  ~TestPublisher() { core::SetDeployment(saved); }
};

// The chooser on the login screen; null while there is none.
Ref<LoginHelper> Chooser(vt::testing::Journey& journey) {
  for (const Ref<engine::SceneObject>& root : journey.Client().GetEngine().Scene().RootObjects()) {
    if (!root) continue;
    for (const Ref<LoginHelper>& found : root->GetComponentsInChildren<LoginHelper>(false)) {
      if (found) return found;
    }
  }
  return nullptr;
}

TEST(LoginChooserJourney, TheTestPublisherSignsInThroughTheChosenServer) {
  TestPublisher publisher;
  vt::testing::Journey journey(
      {.loginScenario = "first_start_login.json", .gameScenario = "sign_in_game.json"});
  journey.Start();
  StartupRoad road(journey);
  road.AcceptAgreement();
  road.PassUpdateCheck();
  Ref<LoginHelper> helper;
  ASSERT_TRUE(journey.WaitUntil([&] { return bool(helper = Chooser(journey)); }))
      << "publisher 1 has the chooser";
  Ref<engine::SceneObject> chooser(&helper->Object());
  const std::string address = "127.0.0.1:" + std::to_string(journey.LoginPeer().Port());
  EXPECT_EQ(journey.TextIn(chooser, LoginHelper::AddressLabel), address);
  EXPECT_EQ(core::VTUtility::Prefs::GetString(LoginHelper::PP_URLPopList), address);

  // Signing in goes to the server the chooser connected to.
  ASSERT_TRUE(road.WaitForPage<FastGameScript>());
  journey.TapIn(road.PagePart(), StartupRoad::kFastStartButton);
  ASSERT_TRUE(road.WaitForPage<ServerScript>()) << "the chosen server answers";

  // The list's other entry is no address: picking it changes nothing.
  journey.TapIn(chooser, LoginHelper::AddressList);
  Ref<engine::SceneObject> list = journey.FindElementIn(chooser, LoginHelper::AddressList);
  Ref<ui::UIPopupList> popup = list ? list->GetComponent<ui::UIPopupList>() : nullptr;
  ASSERT_TRUE(popup && popup->isOpen()) << "a tap opens the list";
  ASSERT_EQ(popup->entries().size(), 2u);
  journey.TapPart(popup->entries()[0]);
  journey.Step(10);
  EXPECT_EQ(core::VTUtility::Prefs::GetString(LoginHelper::PP_URLPopList), address);
  EXPECT_TRUE(road.WaitForPage<ServerScript>()) << "still signed in on the login screen";
}

TEST(LoginChooserJourney, OtherPublishersHaveNoChooser) {
  vt::testing::Journey journey(
      {.loginScenario = "first_start_login.json", .gameScenario = "sign_in_game.json"});
  journey.Start();
  StartupRoad road(journey);
  road.AcceptAgreement();
  road.PassUpdateCheck();
  ASSERT_TRUE(road.WaitForPage<FastGameScript>());
  EXPECT_FALSE(Chooser(journey));
  journey.TapIn(road.PagePart(), StartupRoad::kFastStartButton);
  ASSERT_TRUE(road.WaitForPage<ServerScript>());
  // "Click to choose another server", under the server's name: a tap on the name opens the list.
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return journey.TextIn(road.PagePart(), ServerScript::ServerNameLabel) == "Luoyang"; }));
  journey.TapIn(road.PagePart(), ServerScript::ServerNameLabel);
  EXPECT_TRUE(road.WaitForPage<ServerListViewer>()) << "the server's name takes no tap";
}

}  // namespace
}  // namespace vt::startup
